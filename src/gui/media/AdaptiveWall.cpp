#include "gui/media/AdaptiveWall.h"

#include "toolkit/core/Log.h"

#include <algorithm>
#include <utility>

namespace
{

QString selectorName(const LearnedStreamKey &key)
{
    return key.selector.isEmpty() ? QStringLiteral("default") : key.selector;
}

} // namespace

AdaptiveWall::AdaptiveWall(AdaptiveWallHost &host, const QSharedPointer<AdaptiveSwitchClock> &clock) : m_host(host)
{
    setClock(clock);
}

void AdaptiveWall::setClock(const QSharedPointer<AdaptiveSwitchClock> &clock)
{
    m_clock = clock ? clock : AdaptiveSwitchClock::steady();
    m_marksLookedAtMs = m_clock->nowMs();
}

bool AdaptiveWall::isSwitching(QObject *cell) const
{
    return cell && m_entries.contains(cell) && m_host.isHolding(cell);
}

const CellStreamSwitch *AdaptiveWall::unit(QObject *cell) const
{
    const auto it = cell ? m_entries.constFind(cell) : m_entries.cend();
    return it != m_entries.cend() ? &it->unit : nullptr;
}

void AdaptiveWall::holdCell(QObject *cell, bool toConfigured)
{
    // A hidden cell has no picture to hold, one that failed shows its error, and only a camera's switch
    // between its variants goes back when the new stream fails.
    if (!cell || !m_host.mayHold(cell, toConfigured) || (!m_host.adaptivePreference() && !toConfigured))
        return;
    Entry &entry = m_entries[cell];
    if (entry.cell != cell)
        entry = Entry();
    entry.cell = cell;
    entry.unit.stop();
    entry.bound = false;
    entry.fallbacks = 0;
    entry.acquisition.clear();
    entry.hold = m_host.hold(cell);
}

void AdaptiveWall::bound(QObject *cell, const CellStreamChoice &choice, const QSharedPointer<QObject> &acquisition,
                         uint64_t play, bool camera, quint64 watch)
{
    if (!cell)
        return;
    auto it = m_entries.find(cell);
    // An entry whose cell is gone was a destroyed cell's, whose address this
    // new cell took before the tick cleared it: it is not this cell's.
    if (it != m_entries.end() && it->cell != cell) {
        m_entries.erase(it);
        it = m_entries.end();
    }
    const bool held = it != m_entries.end() && it->hold != 0 && m_host.isHolding(cell);
    // A play the choice did not make is no switch of its own: a hold on it
    // ends with its first key picture, or with its error or deadline. A
    // camera with nothing else to play plays as without the preference.
    const bool managed =
        choice.decided && choice.variantCount > 1 && acquisition && camera && m_host.adaptivePreference();
    if (!managed && !held) {
        if (it != m_entries.end())
            m_entries.erase(it);
        return;
    }
    if (it == m_entries.end()) {
        it = m_entries.insert(cell, Entry());
        it->cell = cell;
    }
    if (!held)
        it->hold = watch;
    it->bound = true;
    it->acquisition = acquisition;
    // The deadline follows the longest key interval seen on the variant, or the longer wait it earned.
    const LearnedStreamSizes::Entry learned = m_learned.find(choice.key);
    it->unit.start(play, choice.key, managed, held, learned.keyIntervalMs, nowMs(), learned.keyWaitMs);
    m_host.setTicking(true);
}

void AdaptiveWall::cellShown(QObject *cell, quint64 hold)
{
    const auto it = cell ? m_entries.find(cell) : m_entries.end();
    if (it == m_entries.end() || it->hold != hold || !it->bound)
        return;
    // The variant shows pictures: whatever failed before, it is marked no more.
    m_learned.liftMark(it->unit.key());
    carryOut(cell, it->unit.keyPicture(it->unit.play(), nowMs()));
}

void AdaptiveWall::cellFailed(QObject *cell, quint64 hold, CellFailure failure)
{
    const auto it = cell ? m_entries.find(cell) : m_entries.end();
    if (it == m_entries.end() || it->hold != hold || !it->bound)
        return;
    const int64_t now = nowMs();
    if (failure == CellFailure::Undecoded) {
        carryOut(cell, it->unit.undecoded(it->unit.play(), now));
        return;
    }
    CellStreamSwitch::Outcome outcome = it->unit.error(it->unit.play(), now, failure == CellFailure::NoAnswer);
    // Whatever the unit makes of it, an error never leaves the held picture up.
    if (outcome.action == CellStreamSwitch::Action::None && m_host.isHolding(cell)) {
        outcome.action = CellStreamSwitch::Action::ShowError;
        outcome.key = it->unit.key();
    }
    carryOut(cell, outcome);
}

void AdaptiveWall::cellStoppedDecoding(QObject *cell)
{
    const auto it = cell ? m_entries.find(cell) : m_entries.end();
    if (it == m_entries.end() || it->cell != cell || !it->bound || !m_host.adaptivePreference())
        return;
    carryOut(cell, it->unit.stoppedDecoding(it->unit.play(), nowMs()));
}

void AdaptiveWall::report(const LearnedStreamSizeEvent &event)
{
    if (event.kind == LearnedStreamSizeEvent::Learned) {
        if (event.keyIntervalMs > 0) {
            m_learned.learnKeyInterval(event.key, event.keyIntervalMs);
        } else {
            m_learned.learn(event.key, event.size);
            // Once a run: a variant whose pictures are shaped otherwise than the configured stream's
            // would show the scene cut or squeezed.
            if (aspectDiffersFromConfigured(event.key, event.size) && m_learned.markAspectDiffers(event.key))
                giveUpVariantEverywhere(event.key, "sends pictures of another aspect than the configured stream");
        }
    }
    if (event.play == 0)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->unit.play() != event.play || !it->cell)
            continue;
        QObject *cell = it->cell.data();
        const int64_t now = nowMs();
        CellStreamSwitch::Outcome outcome;
        switch (event.kind) {
        case LearnedStreamSizeEvent::Failed:
            outcome = it->unit.error(event.play, now, event.reason == LearnedStreamSizeEvent::NoAnswer);
            break;
        case LearnedStreamSizeEvent::Started:
            outcome = it->unit.sessionStarted(event.play, now);
            break;
        case LearnedStreamSizeEvent::KeyPicture:
        case LearnedStreamSizeEvent::Pictures:
            // Received is not shown: a key picture counts once the cell reports it shown.
            outcome = it->unit.picture(event.play, now, event.kind == LearnedStreamSizeEvent::KeyPicture);
            break;
        case LearnedStreamSizeEvent::Learned:
            if (event.keyIntervalMs <= 0)
                outcome = it->unit.picture(event.play, now);
            break;
        case LearnedStreamSizeEvent::Lost:
            streamLost(cell);
            return;
        }
        carryOut(cell, outcome);
        return;
    }
}

void AdaptiveWall::streamLost(QObject *cell)
{
    const auto it = m_entries.find(cell);
    if (it == m_entries.end() || it->unit.state() != CellStreamSwitch::State::Playing || m_host.isHolding(cell) ||
        !m_host.adaptivePreference() || !m_host.choiceChanges(cell, false))
        return;
    const LearnedStreamKey key = it->unit.key();
    TkCore::logDebug("[GUI] Device #%u, channel %s: profile %s was lost; the cell reconnects to what its size "
                     "chooses",
                     key.deviceId, qPrintable(key.channel), qPrintable(selectorName(key)));
    it->unit.stop();
    it->bound = false;
    it->hold = 0;
    it->acquisition.clear();
    m_host.replayAfterPause(cell);
}

void AdaptiveWall::deviceRead(uint32_t deviceId)
{
    // What its streams showed in plays (sizes, key intervals, marks) is no property the device's answer can
    // change: it all holds. Its cells that found nothing to play choose again. Only those: the
    // properties are read again at each selection of a cell.
    if (m_host.adaptivePreference())
        lookAgainAtDevice(deviceId, true);
}

void AdaptiveWall::dwell(QObject *cell, int64_t lookAgainMs)
{
    const auto it = cell ? m_entries.find(cell) : m_entries.end();
    if (it == m_entries.end() || lookAgainMs <= 0)
        return;
    it->lookAgainAtMs = nowMs() + lookAgainMs;
    m_host.setTicking(true);
}

void AdaptiveWall::tick()
{
    const int64_t now = nowMs();
    // The marks that ended: their cameras' cells that found nothing to play choose again. A cell that plays
    // is not restarted for it (its picture would stand still through the switch): the variant may be chosen
    // again at its next play.
    if (now > m_marksLookedAtMs) {
        QList<uint32_t> devices;
        for (const LearnedStreamKey &key : m_learned.marksEndedBetween(m_marksLookedAtMs, now))
            if (!devices.contains(key.deviceId))
                devices.append(key.deviceId);
        m_marksLookedAtMs = now;
        if (m_host.adaptivePreference())
            for (uint32_t device : std::as_const(devices))
                lookAgainAtDevice(device, true);
    }
    const QList<QObject *> cells = m_entries.keys();
    for (QObject *key : cells) {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            continue;
        QObject *cell = it->cell.data();
        if (!cell) {
            m_entries.erase(it);
            continue;
        }
        if (!it->bound) {
            // Held, waiting for its binding.
            if (!m_host.isHolding(cell))
                m_entries.erase(it);
            continue;
        }
        // Stopped, hidden, its media replaced: its switch is over.
        const QSharedPointer<QObject> acquisition = it->acquisition.toStrongRef();
        if (!acquisition || !m_host.playsAcquisition(cell, acquisition.data())) {
            it->unit.stop();
            if (it->silent)
                m_host.setCameraSilent(cell, false);
            m_entries.erase(it);
            continue;
        }

        // The dwell that kept the cell on its variant is over: it chooses again as the trigger would have.
        if (it->lookAgainAtMs > 0 && now >= it->lookAgainAtMs) {
            it->lookAgainAtMs = 0;
            if (it->unit.state() == CellStreamSwitch::State::Playing && restartOnNewChoice(cell, true, true))
                continue;
        }
        CellStreamSwitch::Outcome outcome;
        const CellStreamSwitch::State state = it->unit.state();
        if (state == CellStreamSwitch::State::Playing)
            it->fallbacks = 0;
        if (state == CellStreamSwitch::State::Switching && it->hold != 0 && !m_host.awaitsPicture(cell))
            // The key picture was shown; its report is on its way.
            outcome = it->unit.keyPicture(it->unit.play(), now);
        else if (state == CellStreamSwitch::State::Failed && !m_host.isErrorShown(cell))
            outcome = it->unit.answered(now);
        else
            outcome = it->unit.tick(now);
        carryOut(cell, outcome);
        // A held picture never stands still without a word.
        if (const auto after = m_entries.find(key); after != m_entries.end() && after->cell == cell)
            if (const bool silent = after->unit.isSilentAt(now) && m_host.isHolding(cell); silent != after->silent) {
                after->silent = silent;
                m_host.setCameraSilent(cell, silent);
            }
    }
    // Nothing to watch: the clock rests until the next switch or mark.
    bool watching = m_learned.nextMarkEndAfter(now) > 0;
    for (auto it = m_entries.cbegin(); it != m_entries.cend() && !watching; ++it)
        watching = !it->bound || it->lookAgainAtMs > 0 || it->unit.state() == CellStreamSwitch::State::Switching ||
                   it->unit.state() == CellStreamSwitch::State::Failed;
    if (!watching)
        m_host.setTicking(false);
}

void AdaptiveWall::markFailed(QObject *cell, const LearnedStreamKey &key, const char *why, bool silence)
{
    if (key.deviceId == 0)
        return;
    const int64_t markedMs = m_learned.markFailed(key, nowMs());
    if (markedMs <= 0)
        return;
    m_recentMarks.append({key, nowMs(), cell, silence});
    if (markedMs == AdaptiveStream::FailedVariantMs)
        TkCore::logWarning("[GUI] Device #%u, channel %s: profile %s %s; not chosen again for %d minutes", key.deviceId,
                           qPrintable(key.channel), qPrintable(selectorName(key)), why, int(markedMs / 60000));
    else
        TkCore::logWarning("[GUI] Device #%u, channel %s: profile %s %s again; not chosen again for %d minutes",
                           key.deviceId, qPrintable(key.channel), qPrintable(selectorName(key)), why,
                           int(markedMs / 60000));
}

QList<QPointer<QObject>> AdaptiveWall::cameraDown(const LearnedStreamKey &key)
{
    QList<QPointer<QObject>> fellBack;
    const int64_t now = nowMs();
    for (auto it = m_recentMarks.begin(); it != m_recentMarks.end();) {
        const int64_t waitMs = AdaptiveStream::twoKeyIntervalsMs(m_learned.find(it->key).keyIntervalMs);
        if (now - it->atMs > waitMs) {
            it = m_recentMarks.erase(it);
            continue;
        }
        // A variant of the same camera that failed just before (this one, or the one it fell back from) without
        // any picture: the camera went down under it. Pictures that did not decode prove that it answered.
        if (it->key.deviceId == key.deviceId && it->key.channel == key.channel && !it->silence) {
            it = m_recentMarks.erase(it);
            continue;
        }
        if (it->key.deviceId == key.deviceId && it->key.channel == key.channel) {
            m_learned.unmarkFailed(it->key);
            TkCore::logWarning("[GUI] Device #%u, channel %s: profile %s failed as its camera went down; marked no "
                               "more",
                               it->key.deviceId, qPrintable(it->key.channel), qPrintable(selectorName(it->key)));
            if (it->cell && !fellBack.contains(it->cell))
                fellBack.append(it->cell);
            it = m_recentMarks.erase(it);
            continue;
        }
        ++it;
    }
    return fellBack;
}

void AdaptiveWall::carryOut(QObject *cell, const CellStreamSwitch::Outcome &outcome)
{
    if (!cell || outcome.action == CellStreamSwitch::Action::None)
        return;
    const QPointer<QObject> guard(cell);
    const LearnedStreamKey &key = outcome.key;
    switch (outcome.action) {
    case CellStreamSwitch::Action::None:
        return;
    case CellStreamSwitch::Action::ShowError: {
        QList<QPointer<QObject>> fellBack;
        if (outcome.cameraDown) {
            TkCore::logWarning("[GUI] Device #%u, channel %s: the camera %s; no profile marked", key.deviceId,
                               qPrintable(key.channel), outcome.why);
            fellBack = cameraDown(key);
        }
        m_host.showError(cell);
        // Watched until it answers again.
        if (outcome.cameraDown)
            m_host.setTicking(true);
        // The cells that fell back from a variant marked no more choose again now: their acquisitions' retries
        // then reconnect to what their size chooses, not to the fallback.
        for (const QPointer<QObject> &other : std::as_const(fellBack))
            if (other && m_host.hasAcquisition(other.data()))
                restartOnNewChoice(other.data(), false);
        return;
    }
    case CellStreamSwitch::Action::ChooseAgain:
        restartOnNewChoice(cell, true);
        return;
    case CellStreamSwitch::Action::DropHold:
        m_host.dropPicture(cell);
        return;
    case CellStreamSwitch::Action::GiveUp:
        break;
    }
    if (outcome.mark)
        markFailed(cell, key, outcome.why, !outcome.undecodable);
    if (outcome.waitLonger && key.deviceId != 0) {
        m_learned.waitLonger(key, nowMs(), outcome.waitedMs);
        TkCore::logWarning("[GUI] Device #%u, channel %s: profile %s %s (%d s); waited for longer at its next play",
                           key.deviceId, qPrintable(key.channel), qPrintable(selectorName(key)), outcome.why,
                           int(outcome.waitedMs / 1000));
    }
    m_host.setTicking(true);
    // One fallback keeps the held picture; after that the cell shows what it plays.
    bool keepHold = outcome.keepHold;
    if (const auto it = m_entries.find(cell); it != m_entries.end())
        keepHold = keepHold && it->fallbacks++ == 0;
    if (!keepHold && m_host.isHolding(cell))
        m_host.showError(cell);
    if (guard && restartOnNewChoice(cell, keepHold))
        return;
    // Nothing else to play: a cell whose stream failed, or that still holds a
    // picture, shows its error as any cell does, and its acquisition retries
    // on its own as it always did; one that plays, late, goes on playing.
    if (!guard)
        return;
    const auto it = m_entries.find(cell);
    if (!outcome.error && !m_host.isHolding(cell)) {
        if (it != m_entries.end())
            it->unit.stop();
        return;
    }
    if (it != m_entries.end())
        it->unit.nothingLeft();
    if (!m_host.isErrorShown(cell))
        m_host.showError(cell);
}

bool AdaptiveWall::restartOnNewChoice(QObject *cell, bool hold, bool automatic)
{
    // Without another variant to go to (a camera pinned to its configured
    // stream), the acquisition retries on its own as it always did.
    if (!m_host.choiceChanges(cell, automatic))
        return false;
    const auto it = m_entries.find(cell);
    if (it != m_entries.end()) {
        it->unit.stop();
        it->bound = false;
        it->acquisition.clear();
        // Still in its hold, the cell keeps the picture it held, under a new number.
        if (hold && m_host.isHolding(cell))
            it->hold = m_host.hold(cell);
        else
            it->hold = 0;
    }
    if ((it == m_entries.end() || it->hold == 0) && hold)
        holdCell(cell);
    m_host.replay(cell);
    return true;
}

void AdaptiveWall::lookAgainAtDevice(uint32_t deviceId, bool failedOnly)
{
    for (QObject *cell : m_host.cellsOfDevice(deviceId)) {
        if (failedOnly) {
            const CellStreamSwitch *switchUnit = unit(cell);
            if (!switchUnit || switchUnit->state() != CellStreamSwitch::State::Failed)
                continue;
        }
        const QPointer<QObject> guarded(cell);
        if (!m_lookAgainQueue.contains(guarded))
            m_lookAgainQueue.append(guarded);
    }
    if (!m_lookAgainQueue.isEmpty())
        m_host.setLookingAgain(true);
}

void AdaptiveWall::lookAgainAtNextCell()
{
    // One cell a turn: a wall of cameras coming back is not restarted at once.
    while (!m_lookAgainQueue.isEmpty()) {
        const QPointer<QObject> cell = m_lookAgainQueue.takeFirst();
        if (!cell || !m_host.hasAcquisition(cell.data()) || !m_host.adaptivePreference())
            continue;
        if (restartOnNewChoice(cell.data(), true))
            break;
    }
    if (m_lookAgainQueue.isEmpty())
        m_host.setLookingAgain(false);
}

void AdaptiveWall::giveUpVariantEverywhere(const LearnedStreamKey &key, const char *why)
{
    if (key.deviceId == 0)
        return;
    TkCore::logWarning("[GUI] Device #%u, channel %s: profile %s %s; not chosen again in this run", key.deviceId,
                       qPrintable(key.channel), qPrintable(selectorName(key)), why);
    // The cells bound to the variant, looked up first: each replay changes the tables.
    QList<QPointer<QObject>> cells;
    for (QObject *cell : m_host.cellsPlaying(key))
        cells.append(cell);
    for (const QPointer<QObject> &cell : std::as_const(cells)) {
        if (!cell)
            continue;
        const bool hold = m_host.isHolding(cell.data());
        restartOnNewChoice(cell.data(), hold || !m_host.isErrorShown(cell.data()));
    }
}

bool AdaptiveWall::aspectDiffersFromConfigured(const LearnedStreamKey &key, const QSize &size) const
{
    if (key.deviceId == 0 || size.isEmpty())
        return false;
    LearnedStreamKey configuredKey;
    QSize configured;
    if (!m_host.configuredOf(key, &configuredKey, &configured))
        return false;
    const LearnedStreamSizes::Entry top = m_learned.find(configuredKey);
    if (!top.size.isEmpty())
        configured = top.size;
    return !configured.isEmpty() &&
           !AdaptiveStreamPolicy::sameAspect(size.width(), size.height(), configured.width(), configured.height());
}

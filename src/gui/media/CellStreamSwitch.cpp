#include "gui/media/CellStreamSwitch.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr const char *UndecodedWhy = "sends pictures that do not decode";
constexpr const char *NoKeyPictureWhy = "showed no key picture in time";
} // namespace

void CellStreamSwitch::start(uint64_t play, const LearnedStreamKey &key, bool managed, bool held, int64_t keyIntervalMs,
                             int64_t nowMs, int64_t earnedWaitMs)
{
    m_play = play;
    m_key = key;
    m_sawPictures = false;
    m_keyReceived = false;
    m_cameraDown = false;
    // A variant without its camera is nothing the choice can follow.
    const bool untracked = managed && key.deviceId == 0;
    m_managed = managed && !untracked;
    m_held = held && !untracked;
    m_startedMs = -1;
    m_deadlineMs = 0;
    if (!m_managed && !m_held) {
        m_state = State::Idle;
        m_setupDeadlineMs = 0;
        return;
    }
    m_state = State::Switching;
    m_waitMs = std::max(AdaptiveStream::switchTimeoutMs(keyIntervalMs), earnedWaitMs);
    // Held or not, the set-up has a bound of its own, and the key picture's
    // wait counts from the session's start: a slow set-up eats nothing of it.
    m_setupDeadlineMs = nowMs + SetupMaxMs;
}

CellStreamSwitch::Outcome CellStreamSwitch::sessionStarted(uint64_t play, int64_t nowMs)
{
    if (play != m_play || m_state != State::Switching || m_startedMs >= 0)
        return {};
    m_startedMs = nowMs;
    // The acquisition's picture watchdog waits at least as long for an attempt's first key picture: the
    // switch's own wait decides.
    m_deadlineMs = nowMs + m_waitMs;
    return {};
}

CellStreamSwitch::Outcome CellStreamSwitch::picture(uint64_t play, int64_t nowMs, bool key)
{
    if (play != m_play || m_state != State::Switching)
        return {};
    m_sawPictures = true;
    m_keyReceived = m_keyReceived || key;
    // A session that reports no start of its own started with its first picture.
    return sessionStarted(play, nowMs);
}

CellStreamSwitch::Outcome CellStreamSwitch::keyPicture(uint64_t play, int64_t)
{
    if (play != m_play)
        return {};
    if (m_state == State::Switching || m_state == State::Failed) {
        m_state = State::Playing;
        m_held = false;
    }
    return {};
}

CellStreamSwitch::Outcome CellStreamSwitch::undecoded(uint64_t play, int64_t)
{
    if (play != m_play || m_state != State::Switching)
        return {};
    Outcome outcome = giveUp(true, false, UndecodedWhy);
    outcome.undecodable = true;
    return outcome;
}

CellStreamSwitch::Outcome CellStreamSwitch::stoppedDecoding(uint64_t play, int64_t)
{
    if (play != m_play || m_state != State::Playing || !m_managed)
        return {};
    Outcome outcome = giveUp(true, false, UndecodedWhy);
    outcome.undecodable = true;
    return outcome;
}

CellStreamSwitch::Outcome CellStreamSwitch::error(uint64_t play, int64_t, bool unanswered)
{
    if (play != m_play)
        return {};
    switch (m_state) {
    case State::Switching:
        // No answer says nothing of the variant: the camera is down.
        if (unanswered && !m_sawPictures)
            return cameraDown(true);
        if (!m_sawPictures)
            return giveUp(true, true, "failed");
        // It sent pictures: a lost stream, retried where it is; the held
        // picture would be a stale one.
        m_state = State::Playing;
        if (std::exchange(m_held, false)) {
            Outcome outcome;
            outcome.action = Action::ShowError;
            outcome.key = m_key;
            return outcome;
        }
        return {};
    case State::Failed:
        // The camera that was down answers, and this variant fails: it is the variant's.
        if (m_cameraDown && !unanswered)
            return giveUp(true, true, "failed");
        return {};
    case State::Idle:
    case State::Playing:
        return {};
    }
    return {};
}

CellStreamSwitch::Outcome CellStreamSwitch::tick(int64_t nowMs)
{
    if (m_state != State::Switching)
        return {};
    if (m_startedMs < 0)
        return nowMs < m_setupDeadlineMs ? Outcome() : cameraDown(false);
    if (nowMs < m_deadlineMs)
        return {};
    // Pictures without a key picture: a camera whose key picture comes once in a minute may only have been
    // joined mid-way, so the variant is waited for longer next time before it is marked. Silence, or a key
    // picture received and never shown, marks it.
    if (m_sawPictures && !m_keyReceived && m_waitMs < AdaptiveStream::SwitchTimeoutMaxMs) {
        const int64_t waited = m_waitMs;
        Outcome outcome = giveUp(false, false, NoKeyPictureWhy);
        outcome.waitLonger = m_managed;
        outcome.waitedMs = waited;
        return outcome;
    }
    return giveUp(true, false, NoKeyPictureWhy);
}

CellStreamSwitch::Outcome CellStreamSwitch::answered(int64_t)
{
    if (m_state != State::Failed)
        return {};
    m_state = State::Playing;
    m_cameraDown = false;
    Outcome outcome;
    outcome.action = Action::ChooseAgain;
    outcome.key = m_key;
    return outcome;
}

void CellStreamSwitch::nothingLeft()
{
    m_state = State::Failed;
    m_cameraDown = false;
    m_held = false;
    m_deadlineMs = 0;
}

void CellStreamSwitch::stop()
{
    m_state = State::Idle;
    m_held = false;
    m_deadlineMs = 0;
    m_startedMs = -1;
    m_sawPictures = false;
    m_keyReceived = false;
    m_cameraDown = false;
}

CellStreamSwitch::Outcome CellStreamSwitch::cameraDown(bool error)
{
    Outcome outcome;
    // A play the choice did not make ends its hold as at any deadline; its acquisition's own error shows.
    outcome.action = m_managed || error ? Action::ShowError : Action::DropHold;
    outcome.key = m_key;
    outcome.error = true;
    outcome.cameraDown = true;
    outcome.why = "does not answer";
    m_held = false;
    m_deadlineMs = 0;
    // A play the choice did not make is retried where it is; a managed one
    // chooses again once the camera answers.
    m_state = m_managed ? State::Failed : State::Playing;
    m_cameraDown = m_managed;
    return outcome;
}

CellStreamSwitch::Outcome CellStreamSwitch::giveUp(bool mark, bool error, const char *why)
{
    Outcome outcome;
    if (!m_managed) {
        // Nothing to mark nor to fall back to: the hold ends, with the
        // cell's error when the stream failed; its retries go on.
        outcome.action = error ? Action::ShowError : Action::DropHold;
        outcome.key = m_key;
        outcome.error = error;
        outcome.why = why;
        m_state = State::Playing;
        m_held = false;
        m_deadlineMs = 0;
        return outcome;
    }
    outcome.action = Action::GiveUp;
    outcome.key = m_key;
    outcome.mark = mark;
    // An error ends the hold: the held picture would pass for a live one.
    outcome.error = error;
    outcome.showError = error && m_held;
    outcome.keepHold = m_held && !error;
    m_held = outcome.keepHold;
    outcome.why = why;
    // Until the manager restarts the cell (start) or finds nothing else
    // (nothingLeft), no further report of this play counts.
    m_state = State::Idle;
    m_deadlineMs = 0;
    return outcome;
}

const char *CellStreamSwitch::stateName(State state)
{
    switch (state) {
    case State::Idle:
        return "idle";
    case State::Switching:
        return "switching";
    case State::Playing:
        return "playing";
    case State::Failed:
        return "failed";
    }
    return "";
}

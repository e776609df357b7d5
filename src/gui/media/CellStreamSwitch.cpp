#include "gui/media/CellStreamSwitch.h"

#include <algorithm>
#include <utility>

void CellStreamSwitch::start(uint64_t play, const LearnedStreamKey &key, bool managed, bool held, int64_t keyIntervalMs,
                             int64_t nowMs)
{
    m_play = play;
    m_key = key;
    m_sawPictures = false;
    // A variant without its camera is nothing the choice can follow.
    const bool untracked = managed && key.deviceId == 0;
    m_managed = managed && !untracked;
    m_held = held && !untracked;
    m_startMs = nowMs;
    m_keyIntervalKnown = keyIntervalMs > 0;
    if (!m_managed && !m_held) {
        m_state = State::Idle;
        m_deadlineMs = 0;
        return;
    }
    m_state = State::Switching;
    m_keyIntervalMs = keyIntervalMs;
    // A new play's wait starts with its first picture.
    m_deadlineMs = m_held ? nowMs + AdaptiveStream::switchTimeoutMs(keyIntervalMs) : 0;
}

CellStreamSwitch::Outcome CellStreamSwitch::picture(uint64_t play, int64_t nowMs)
{
    if (play != m_play || m_state != State::Switching)
        return {};
    if (!std::exchange(m_sawPictures, true) && m_deadlineMs == 0) {
        m_startMs = nowMs;
        m_deadlineMs = nowMs + AdaptiveStream::switchTimeoutMs(m_keyIntervalMs);
    }
    // A stream whose key interval nobody measured yet may send its key picture
    // late (a smart codec's): it is waited for while its pictures keep coming.
    if (!m_keyIntervalKnown)
        m_deadlineMs = std::max(m_deadlineMs, std::min(nowMs + AdaptiveStream::SwitchSilenceMs,
                                                       m_startMs + AdaptiveStream::SwitchUnknownKeyMaxMs));
    return {};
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
    return giveUp(true, false, "sends pictures that do not decode");
}

CellStreamSwitch::Outcome CellStreamSwitch::error(uint64_t play, int64_t)
{
    if (play != m_play)
        return {};
    switch (m_state) {
    case State::Switching:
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
    case State::Idle:
    case State::Playing:
    case State::Failed:
        return {};
    }
    return {};
}

CellStreamSwitch::Outcome CellStreamSwitch::tick(int64_t nowMs)
{
    if (m_state != State::Switching || m_deadlineMs == 0 || nowMs < m_deadlineMs)
        return {};
    // Silence, or pictures past the cap without a key picture.
    return giveUp(true, false, "showed no key picture in time");
}

CellStreamSwitch::Outcome CellStreamSwitch::answered(int64_t)
{
    if (m_state != State::Failed)
        return {};
    m_state = State::Playing;
    Outcome outcome;
    outcome.action = Action::ChooseAgain;
    outcome.key = m_key;
    return outcome;
}

void CellStreamSwitch::nothingLeft()
{
    m_state = State::Failed;
    m_held = false;
    m_deadlineMs = 0;
}

void CellStreamSwitch::stop()
{
    m_state = State::Idle;
    m_held = false;
    m_deadlineMs = 0;
    m_sawPictures = false;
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

#pragma once
// One camera cell's way from the stream it plays to the variant it was told to
// play: the wait for the new session's first key picture (with the old picture
// held, or from nothing on a new play), its deadline, the fallback when the
// variant fails before its first picture, and the error state when nothing is
// left to fall back to. A pure machine on the switch clock's milliseconds: the
// manager feeds it what the cell and its acquisition report and carries out
// what it answers (mark the variant, restart the cell, show the error).

#include "gui/media/AdaptiveStreamSelection.h"

#include <cstdint>

class CellStreamSwitch
{
public:
    enum class State {
        // Nothing the adaptive choice manages plays (the preference off, a
        // recording server's stream, a stopped cell).
        Idle,
        // Waiting for the new session's first key picture, before a deadline.
        Switching,
        // The variant showed its first picture: its later errors are a lost
        // stream, retried on the same variant as without the preference.
        Playing,
        // Nothing left to fall back to: the cell shows its error and its
        // acquisition retries.
        Failed,
    };

    enum class Action {
        None,
        // Give the variant up: mark it (when `mark`), choose again and restart
        // the cell on what the choice gives; with nothing else to play, call
        // nothingLeft() and show the error.
        GiveUp,
        // The hold ends and the cell shows its error.
        ShowError,
        // The camera answers again after its failure: choose again.
        ChooseAgain,
        // A play the choice did not make (back to the configured stream as the
        // preference is turned off) passed its deadline: the held picture goes
        // and the cell shows what it plays, as without the hold.
        DropHold,
    };

    struct Outcome {
        Action action = Action::None;
        // The variant given up.
        LearnedStreamKey key;
        // Only a failure before the first picture marks a variant.
        bool mark = false;
        // The cell still holds its old picture through the fallback.
        bool keepHold = false;
        // The hold ends and the error shows at once, before any fallback.
        bool showError = false;
        // The variant failed (rather than being late or undecodable).
        bool error = false;
        // For the log: what the variant did.
        const char *why = "";
    };

    // A play of `key` is bound to the cell (`play` names it in later reports).
    // managed: the adaptive choice ran for it; held: the cell holds the
    // picture of what it played before. A held play the choice did not make
    // has a deadline too, and nothing to fall back to.
    void start(uint64_t play, const LearnedStreamKey &key, bool managed, bool held, int64_t keyIntervalMs,
               int64_t nowMs);
    // A picture of the new session that is no key picture.
    Outcome picture(uint64_t play, int64_t nowMs);
    // The new session's first key picture was shown.
    Outcome keyPicture(uint64_t play, int64_t nowMs);
    // The new session's first pictures do not decode.
    Outcome undecoded(uint64_t play, int64_t nowMs);
    // The acquisition failed (an error frame, the error state, its picture
    // watchdog) before or after pictures, as the state says.
    Outcome error(uint64_t play, int64_t nowMs);
    // The clock moved on: a deadline passed. A picture reported before the
    // tick, in the same turn of the event loop, wins over the deadline.
    Outcome tick(int64_t nowMs);
    // The cell in its error state shows pictures again.
    Outcome answered(int64_t nowMs);
    // After a GiveUp, nothing else could be chosen: the cell shows its error.
    void nothingLeft();
    // The cell stopped, was hidden, its media replaced or its device edited.
    void stop();

    State state() const { return m_state; }
    uint64_t play() const { return m_play; }
    const LearnedStreamKey &key() const { return m_key; }
    bool isHeld() const { return m_held; }
    // 0 when none runs (nor does one for a new play before its first picture).
    int64_t deadlineMs() const { return m_state == State::Switching ? m_deadlineMs : 0; }
    static const char *stateName(State state);

private:
    Outcome giveUp(bool mark, bool error, const char *why);

    State m_state = State::Idle;
    bool m_managed = false;
    uint64_t m_play = 0;
    LearnedStreamKey m_key;
    bool m_held = false;
    bool m_sawPictures = false;
    bool m_keyIntervalKnown = false;
    int64_t m_keyIntervalMs = 0;
    int64_t m_startMs = 0;
    int64_t m_deadlineMs = 0;
};

#pragma once
// One camera cell's way from the stream it plays to the variant it was told to
// play: the wait for the new session's first key picture shown (with the old
// picture held, or from nothing on a new play), its deadlines (the set-up's,
// then the key picture's from the session's start), the fallback when the
// variant fails before its first picture, and the error state when nothing is
// left to fall back to or the camera does not answer. A pure machine on the
// switch clock's milliseconds: the wall feeds it what the cell and its
// acquisition report and carries out what it answers (mark the variant,
// restart the cell, show the error).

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
        // Nothing left to fall back to, or the camera does not answer: the
        // cell shows its error and its acquisition retries.
        Failed,
    };

    enum class Action {
        None,
        // Give the variant up: mark it (when `mark`), choose again and restart
        // the cell on what the choice gives; with nothing else to play, call
        // nothingLeft() and show the error.
        GiveUp,
        // The hold ends and the cell shows its error (the camera's, when
        // cameraDown: no variant is marked and the cell chooses again once
        // it answers).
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
        // The camera did not answer: the failure is no variant's.
        bool cameraDown = false;
        // Its pictures came and did not decode: the camera answered, whatever happens to it next.
        bool undecodable = false;
        // Its data came without a key picture within a wait shorter than the longest: no mark, the variant's
        // next play waits longer (waitedMs: this one's wait).
        bool waitLonger = false;
        int64_t waitedMs = 0;
        // For the log: what the variant did.
        const char *why = "";
    };

    // From the binding to the session's start (the answer to its PLAY, or a
    // first picture): past it without an answer, the camera is down.
    static constexpr int64_t SetupMaxMs = 10000;

    // A play of `key` is bound to the cell (`play` names it in later reports).
    // managed: the adaptive choice ran for it; held: the cell holds the
    // picture of what it played before. A held play the choice did not make
    // has a deadline too, and nothing to fall back to. The key picture's wait
    // follows the key interval learned (0: unknown), or the longer one the
    // variant earned (earnedWaitMs).
    void start(uint64_t play, const LearnedStreamKey &key, bool managed, bool held, int64_t keyIntervalMs,
               int64_t nowMs, int64_t earnedWaitMs = 0);
    // The session started (its PLAY was answered): the wait for the first
    // key picture counts from here.
    Outcome sessionStarted(uint64_t play, int64_t nowMs);
    // A picture of the new session received (not yet shown; key: a key
    // picture); it also starts the wait of a session that reports no start of
    // its own.
    Outcome picture(uint64_t play, int64_t nowMs, bool key = false);
    // The new session's first key picture was shown by the cell.
    Outcome keyPicture(uint64_t play, int64_t nowMs);
    // The new session's first pictures do not decode.
    Outcome undecoded(uint64_t play, int64_t nowMs);
    // The pictures of the variant that plays stopped decoding: given up as a new session's that do not decode
    // (a play the choice did not make is retried where it is).
    Outcome stoppedDecoding(uint64_t play, int64_t nowMs);
    // The acquisition failed (an error frame, the error state, its picture
    // watchdog) before or after pictures, as the state says; unanswered: the
    // camera gave no answer at all.
    Outcome error(uint64_t play, int64_t nowMs, bool unanswered = false);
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
    // The session of the play started (its wait for the key picture runs).
    bool hasStarted() const { return m_startedMs >= 0; }
    // A held picture whose new stream brought nothing at all past the short wait: its camera does not answer.
    bool isSilentAt(int64_t nowMs) const
    {
        return m_state == State::Switching && m_held && !m_sawPictures &&
               nowMs - (m_setupDeadlineMs - SetupMaxMs) >= AdaptiveStream::KeyPictureNoticeMs;
    }
    // The next deadline: the set-up's before the session's start, then the key picture's; 0 when none runs.
    int64_t deadlineMs() const
    {
        return m_state != State::Switching ? 0 : m_startedMs < 0 ? m_setupDeadlineMs : m_deadlineMs;
    }
    static const char *stateName(State state);

private:
    Outcome giveUp(bool mark, bool error, const char *why);
    // error: the acquisition reported it (rather than the set-up's bound passing).
    Outcome cameraDown(bool error);

    State m_state = State::Idle;
    bool m_managed = false;
    uint64_t m_play = 0;
    LearnedStreamKey m_key;
    bool m_held = false;
    bool m_sawPictures = false;
    bool m_keyReceived = false;
    // Failed as the camera did not answer: a failure once it answers is the variant's.
    bool m_cameraDown = false;
    // The key picture's wait from the session's start.
    int64_t m_waitMs = 0;
    // Of the binding, then of the session's start (-1 before it).
    int64_t m_setupDeadlineMs = 0;
    int64_t m_startedMs = -1;
    int64_t m_deadlineMs = 0;
};

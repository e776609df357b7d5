// A camera cell's switch between the variants of its stream, as one table of
// event sequences on a hand clock: what each report of the cell or of its
// acquisition leads to (nothing, give the variant up, show the error, choose
// again) and the state the cell is left in.

#include "gui/media/CellStreamSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Action = CellStreamSwitch::Action;
using State = CellStreamSwitch::State;

// Each value stands for one call on the unit under test, made in the switch of the table test
// below. A new value needs its case there, or its step calls nothing and compares an empty
// outcome.
enum class Event {
    // A play made by the adaptive choice with no old picture on screen. Its give-ups therefore
    // never expect keepHold, whatever ended the wait.
    Start,
    // The same play while the previous picture is still held. Silence up to the deadline keeps
    // that hold for the next variant, while an error before the first picture ends it.
    StartHeld,
    // A held play that the choice did not make: at its deadline the hold is dropped and the state
    // becomes Playing, with no variant given up.
    BackHeld,
    // The session started (its PLAY answered).
    Started,
    // A picture that is no key picture does not end the switch. It matters in three ways: it
    // starts the wait if no Started came before it, it turns a later error into a lost stream, and
    // it can make a missed deadline earn a longer wait instead of a mark.
    Picture,
    // Ends the switch: the state becomes Playing and the deadline no longer counts, so a Tick at
    // the very same millisecond does nothing.
    Key,
    // First pictures that fail to decode end the switch without waiting for the deadline: a
    // give-up for a play of the choice, a dropped hold for a BackHeld one.
    Undecoded,
    // The pictures of the variant that plays stopped decoding.
    StoppedDecoding,
    // The result depends on what came before: a marked give-up before any picture, a shown error
    // after a picture under a hold, and nothing once the key picture has come. In the Failed state
    // it gives the variant up after an Unanswered, but changes nothing after NothingLeft.
    Error,
    // An error without any answer of the camera.
    Unanswered,
    // An error that carries the number of the play before the current one, so it must leave the
    // running switch as it is.
    StaleError,
    // Only the clock moves. Deadlines are inclusive: with the default wait from 0, a Tick at
    // Default - 1 does nothing and one at Default acts.
    Tick,
    // Takes a Failed cell out of its error: the outcome is ChooseAgain and the state is Playing
    // straight away, before any new start.
    Answered,
    // Follows a give-up when no other variant can be tried. It moves the unit from Idle to Failed,
    // where later errors and ticks change nothing.
    NothingLeft,
    // Returns the unit to Idle in the middle of a switch; a later tick past the old deadline, or
    // an error of the same play, then gives no action.
    Stop
};

// The rows fill this aggregate by position, so the order of the fields is part of the table. A new
// field belongs at the end with a default: put in the middle, it would shift the values of the
// longer rows, and false and 0 convert to each other without a compile error.
struct Step {
    // Milliseconds after the sequence's start.
    int64_t atMs;
    Event event;
    Action action;
    // The state after the event was handled, not the one it arrived in.
    State state;
    // For a GiveUp: marked, the hold kept, the error shown at once.
    bool mark = false;
    // True where a held play runs out of time or its first pictures do not decode, so the old
    // picture can stay while another variant is tried.
    bool keepHold = false;
    // True only for a held variant that fails by an error before its first picture. The same error
    // on a play without a hold is expected with false.
    bool showError = false;
    // For Start and StartHeld: the learned key interval.
    int64_t keyIntervalMs = 0;
    // For a ShowError: the camera's failure, no variant's.
    bool cameraDown = false;
    // For a GiveUp: no mark, the variant's next play waits longer.
    bool waitLonger = false;
    // For Start and StartHeld: the wait the variant earned.
    int64_t earnedWaitMs = 0;
};

// The steps of one sequence run in order on one unit, so a row depends on the rows before it.
// Nothing carries over to the next sequence.
struct Sequence {
    const char *name;
    std::vector<Step> steps;
};

// Gives the action as text, so that a failed comparison prints words instead of the number of an
// enum value.
const char *actionName(Action action)
{
    switch (action) {
    case Action::None:
        return "none";
    case Action::GiveUp:
        return "give up";
    case Action::ShowError:
        return "show error";
    case Action::ChooseAgain:
        return "choose again";
    case Action::DropHold:
        return "drop the hold";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler that checks enum switches can report an enumerator added without its text.
    return "";
}

TEST(CellStreamSwitch, TransitionTable)
{
    // Offset 0 of a row reaches the unit as 1000000, so the table never passes a clock time of 0,
    // the value deadlineMs gives in the test below when there is no deadline.
    constexpr int64_t T0 = 1000000;
    // The wait for a key picture when neither an interval was learned nor a longer wait earned,
    // that is when both are 0 in the start row.
    constexpr int64_t Default = AdaptiveStream::SwitchTimeoutDefaultMs;
    // The wait runs from the session's start, not from the play. With a learned interval of 12000
    // and Started at 1500, it lasts 12000 + 2000 = 14000, so the deadline is 15500. An interval of
    // 1000 is raised to SwitchTimeoutMinMs and one of 60000 is cut to SwitchTimeoutMaxMs. Before
    // Started or a first picture, only SetupMaxMs limits the play.
    const std::vector<Sequence> sequences = {
        {"a maximise whose variant is refused by name: the error ends the hold at once and marks the variant",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {300, Event::Error, Action::GiveUp, State::Idle, true, false, true},
          // Nothing else to play: the cell shows its error, and its retries' errors change nothing.
          {300, Event::NothingLeft, Action::None, State::Failed},
          {5000, Event::Error, Action::None, State::Failed},
          {60000, Event::Tick, Action::None, State::Failed},
          // The camera answers again: the cell leaves its error and chooses again.
          {90000, Event::Answered, Action::ChooseAgain, State::Playing}}},
        {"a maximise whose camera went away: the camera's error, no variant marked; back, the cell chooses again",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {300, Event::Unanswered, Action::ShowError, State::Failed, false, false, false, 0, true},
          {5000, Event::Unanswered, Action::None, State::Failed},
          {60000, Event::Tick, Action::None, State::Failed},
          {80000, Event::Answered, Action::ChooseAgain, State::Playing}}},
        {"a camera that was down answers and its variant fails: that is the variant's",
         {{0, Event::Start, Action::None, State::Switching},
          {400, Event::Unanswered, Action::ShowError, State::Failed, false, false, false, 0, true},
          {9000, Event::Error, Action::GiveUp, State::Idle, true, false, false}}},
        {"a fallback restart has a deadline like any switch",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {Default, Event::Tick, Action::GiveUp, State::Idle, true, true},
          {Default, Event::StartHeld, Action::None, State::Switching},
          {Default + 100, Event::Started, Action::None, State::Switching},
          {2 * Default + 99, Event::Tick, Action::None, State::Switching},
          {2 * Default + 100, Event::Tick, Action::GiveUp, State::Idle, true, true},
          {2 * Default + 100, Event::NothingLeft, Action::None, State::Failed}}},
        {"grid started while the cameras were unreachable: the camera's failure, no mark",
         {{0, Event::Start, Action::None, State::Switching},
          {200, Event::Unanswered, Action::ShowError, State::Failed, false, false, false, 0, true}}},
        {"a new play whose variant the camera refuses: marked",
         {{0, Event::Start, Action::None, State::Switching},
          {200, Event::Error, Action::GiveUp, State::Idle, true, false, false}}},
        {"an error after pictures is a lost stream: no mark, the held picture goes",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {500, Event::Picture, Action::None, State::Switching},
          {900, Event::Error, Action::ShowError, State::Playing},
          {Default + 1000, Event::Tick, Action::None, State::Playing}}},
        {"an error after the key picture is a lost stream, retried where it is",
         {{0, Event::Start, Action::None, State::Switching},
          {400, Event::Key, Action::None, State::Playing},
          {3000, Event::Error, Action::None, State::Playing}}},
        {"a set-up that never ends: the camera's failure at the set-up's bound",
         {{0, Event::Start, Action::None, State::Switching},
          {CellStreamSwitch::SetupMaxMs - 1, Event::Tick, Action::None, State::Switching},
          {CellStreamSwitch::SetupMaxMs, Event::Tick, Action::ShowError, State::Failed, false, false, false, 0, true}}},
        {"a slow set-up eats nothing of the key picture's wait, held or not",
         {{0, Event::StartHeld, Action::None, State::Switching, false, false, false, 1000},
          {6000, Event::Started, Action::None, State::Switching},
          {6000 + AdaptiveStream::SwitchTimeoutMinMs - 1, Event::Tick, Action::None, State::Switching},
          {6000 + AdaptiveStream::SwitchTimeoutMinMs, Event::Tick, Action::GiveUp, State::Idle, true, true}}},
        {"a sub-stream of P pictures only on a new play is given up unmarked, its wait from the session's start, "
         "and waited for longer next time",
         {{0, Event::Start, Action::None, State::Switching},
          {1500, Event::Started, Action::None, State::Switching},
          {1700, Event::Picture, Action::None, State::Switching},
          {5000, Event::Picture, Action::None, State::Switching},
          {1500 + Default - 1, Event::Tick, Action::None, State::Switching},
          {1500 + Default, Event::Tick, Action::GiveUp, State::Idle, false, false, false, 0, false, true}}},
        {"a session that reports no start of its own starts its wait with its first picture",
         {{0, Event::Start, Action::None, State::Switching},
          {3000, Event::Picture, Action::None, State::Switching},
          {3000 + Default - 1, Event::Tick, Action::None, State::Switching},
          {3000 + Default, Event::Tick, Action::GiveUp, State::Idle, false, false, false, 0, false, true}}},
        {"an unknown key interval waits the default, then pictures without a key picture earn a longer wait",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {2000, Event::Picture, Action::None, State::Switching},
          {6000, Event::Picture, Action::None, State::Switching},
          {7500, Event::Picture, Action::None, State::Switching},
          {Default - 1, Event::Tick, Action::None, State::Switching},
          {Default, Event::Tick, Action::GiveUp, State::Idle, false, true, false, 0, false, true}}},
        {"silence after the session's start marks the variant at once",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {Default, Event::Tick, Action::GiveUp, State::Idle, true, true}}},
        {"a learned key interval of 12 s is waited for as the interval and 2 s",
         {{0, Event::StartHeld, Action::None, State::Switching, false, false, false, 12000},
          {1500, Event::Started, Action::None, State::Switching},
          {1600, Event::Picture, Action::None, State::Switching},
          {1500 + 13999, Event::Tick, Action::None, State::Switching},
          {1500 + 13000, Event::Key, Action::None, State::Playing},
          {1500 + 14000, Event::Tick, Action::None, State::Playing}}},
        {"a learned key interval of a minute is waited for, then the variant is marked",
         {{0, Event::StartHeld, Action::None, State::Switching, false, false, false, 60000},
          {0, Event::Started, Action::None, State::Switching},
          {500, Event::Picture, Action::None, State::Switching},
          {AdaptiveStream::SwitchTimeoutMaxMs - 1, Event::Tick, Action::None, State::Switching},
          {AdaptiveStream::SwitchTimeoutMaxMs, Event::Tick, Action::GiveUp, State::Idle, true, true}}},
        {"an earned wait is waited for, and the longest one that shows no key picture marks the variant",
         {{0, Event::Start, Action::None, State::Switching, false, false, false, 0, false, false, 16000},
          {0, Event::Started, Action::None, State::Switching},
          {900, Event::Picture, Action::None, State::Switching},
          {15999, Event::Tick, Action::None, State::Switching},
          {16000, Event::Tick, Action::GiveUp, State::Idle, false, false, false, 0, false, true},
          {20000, Event::Start, Action::None, State::Switching, false, false, false, 0, false, false,
           AdaptiveStream::SwitchTimeoutMaxMs},
          {20000, Event::Started, Action::None, State::Switching},
          {20100, Event::Picture, Action::None, State::Switching},
          {20000 + AdaptiveStream::SwitchTimeoutMaxMs - 1, Event::Tick, Action::None, State::Switching},
          {20000 + AdaptiveStream::SwitchTimeoutMaxMs, Event::Tick, Action::GiveUp, State::Idle, true}}},
        {"a key picture and the deadline in the same turn: the picture wins",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {Default, Event::Key, Action::None, State::Playing},
          {Default, Event::Tick, Action::None, State::Playing}}},
        {"first pictures that do not decode give the variant up, the picture still held",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {300, Event::Undecoded, Action::GiveUp, State::Idle, true, true}}},
        {"a variant that plays and stops decoding is given up as a new play's that does not decode, nothing held",
         {{0, Event::Start, Action::None, State::Switching},
          {400, Event::Key, Action::None, State::Playing},
          {60000, Event::StoppedDecoding, Action::GiveUp, State::Idle, true, false, false}}},
        {"pictures that stop decoding before the first key picture are no playing variant's",
         {{0, Event::Start, Action::None, State::Switching},
          {400, Event::StoppedDecoding, Action::None, State::Switching}}},
        {"a play the choice did not make that stops decoding is retried where it is",
         {{0, Event::BackHeld, Action::None, State::Switching},
          {900, Event::Key, Action::None, State::Playing},
          {60000, Event::StoppedDecoding, Action::None, State::Playing}}},
        {"the stopped stream's last errors are no report of the new play",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {100, Event::StaleError, Action::None, State::Switching},
          {200, Event::Key, Action::None, State::Playing}}},
        {"a cell stopped, hidden or replaced during a switch: nothing follows",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {100, Event::Stop, Action::None, State::Idle},
          {Default, Event::Tick, Action::None, State::Idle},
          {Default, Event::Error, Action::None, State::Idle}}},
        {"a second switch asked while one waits starts a wait of its own",
         {{0, Event::StartHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {3000, Event::StartHeld, Action::None, State::Switching},
          {3000, Event::Started, Action::None, State::Switching},
          {Default, Event::Tick, Action::None, State::Switching},
          {3000 + Default, Event::Tick, Action::GiveUp, State::Idle, true, true}}},
        // BackHeld: a cell on a sub-stream goes back to its configured stream
        // as the preference is turned off, holding its picture.
        {"back to the configured stream: the hold ends at its deadline, nothing marked or tried",
         {{0, Event::BackHeld, Action::None, State::Switching},
          {0, Event::Started, Action::None, State::Switching},
          {Default - 1, Event::Tick, Action::None, State::Switching},
          {Default, Event::Tick, Action::DropHold, State::Playing},
          {Default + 1000, Event::Error, Action::None, State::Playing}}},
        {"back to the configured stream: its key picture ends the hold",
         {{0, Event::BackHeld, Action::None, State::Switching},
          {900, Event::Key, Action::None, State::Playing},
          {Default, Event::Tick, Action::None, State::Playing}}},
        {"back to the configured stream: its error ends the hold at once and shows",
         {{0, Event::BackHeld, Action::None, State::Switching},
          {300, Event::Error, Action::ShowError, State::Playing},
          {Default, Event::Tick, Action::None, State::Playing}}},
        {"back to the configured stream: first pictures that do not decode end the hold",
         {{0, Event::BackHeld, Action::None, State::Switching},
          {300, Event::Undecoded, Action::DropHold, State::Playing}}},
    };
    for (const Sequence &sequence : sequences) {
        // Adds the sequence's sentence to each failure inside the loop, as all the sequences share
        // the same few expectations.
        SCOPED_TRACE(sequence.name);
        CellStreamSwitch unit;
        const LearnedStreamKey key{7, QStringLiteral("1"), QStringLiteral("102")};
        // Number of the current play, raised by each start. Reports carry it, which lets the unit
        // tell them from those of an earlier play.
        uint64_t play = 0;
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step &step = sequence.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            const int64_t now = T0 + step.atMs;
            // Start, StartHeld, BackHeld, NothingLeft and Stop return no outcome, so this default
            // one is compared for them. That is why their rows expect Action::None.
            CellStreamSwitch::Outcome outcome;
            switch (step.event) {
            case Event::Start:
            case Event::StartHeld:
                // The increment comes before the call: the first play is 1, and the reports after
                // it pass the same number. The third argument says that the adaptive choice made
                // the play, the fourth that a picture is held.
                unit.start(++play, key, true, step.event == Event::StartHeld, step.keyIntervalMs, now,
                           step.earnedWaitMs);
                break;
            case Event::BackHeld:
                // Not the choice's play, but a held one. The hold alone is enough to enter
                // Switching and to get a deadline.
                unit.start(++play, key, false, true, step.keyIntervalMs, now);
                break;
            case Event::Started:
                // Sets the deadline anew from now. With Started at 6000, the six seconds of set-up
                // take nothing from the wait that follows.
                outcome = unit.sessionStarted(play, now);
                break;
            case Event::Picture:
                outcome = unit.picture(play, now);
                break;
            case Event::Key:
                outcome = unit.keyPicture(play, now);
                break;
            case Event::Undecoded:
                outcome = unit.undecoded(play, now);
                break;
            case Event::StoppedDecoding:
                outcome = unit.stoppedDecoding(play, now);
                break;
            case Event::Error:
                outcome = unit.error(play, now);
                break;
            case Event::Unanswered:
                // The last argument marks an error without any answer, which before the first
                // picture is put down to the camera: the variant is not given up and the cell goes
                // to Failed.
                outcome = unit.error(play, now, true);
                break;
            case Event::StaleError:
                // After a single start this passes 0, a number that no start has used.
                outcome = unit.error(play - 1, now);
                break;
            case Event::Tick:
                outcome = unit.tick(now);
                break;
            case Event::Answered:
                outcome = unit.answered(now);
                break;
            case Event::NothingLeft:
                unit.nothingLeft();
                break;
            case Event::Stop:
                unit.stop();
                break;
            }
            // Checked after every step, also where nothing should happen, so an action that comes
            // too early fails at its own step and not at a later one.
            EXPECT_STREQ(actionName(outcome.action), actionName(step.action));
            EXPECT_STREQ(CellStreamSwitch::stateName(unit.state()), CellStreamSwitch::stateName(step.state));
            // The flags are compared only for the action they belong to. A flag set in a row with
            // another action would go unchecked.
            if (step.action == Action::GiveUp) {
                EXPECT_EQ(outcome.mark, step.mark);
                EXPECT_EQ(outcome.keepHold, step.keepHold);
                EXPECT_EQ(outcome.showError, step.showError);
                EXPECT_EQ(outcome.waitLonger, step.waitLonger);
                // The outcome must name the variant that was started, since the mark or the longer
                // wait applies to that key.
                EXPECT_TRUE(outcome.key == key);
            }
            // False is a real expectation here: an error after a held play's first picture is
            // shown as a lost stream, not as the camera's failure.
            if (step.action == Action::ShowError)
                EXPECT_EQ(outcome.cameraDown, step.cameraDown);
        }
    }
}

// A play the adaptive choice did not make (the preference off, a recording
// server's stream) that holds no picture has no deadline and gives nothing up.
TEST(CellStreamSwitch, APlayTheChoiceDidNotMakeIsLeftAlone)
{
    CellStreamSwitch unit;
    // Both flags are false, unlike BackHeld, where the hold alone starts a switch.
    unit.start(1, LearnedStreamKey{7, QString(), QStringLiteral("101")}, false, false, 0, 0);
    EXPECT_EQ(unit.state(), State::Idle);
    EXPECT_EQ(unit.deadlineMs(), 0);
    // The number is that of the current play, so the error is not ignored for being stale: there
    // is simply no switch to end.
    EXPECT_EQ(unit.error(1, 10).action, Action::None);
    // Twice the longest wait for a key picture, so a deadline set by that wait would have passed.
    EXPECT_EQ(unit.tick(AdaptiveStream::SwitchTimeoutMaxMs * 2).action, Action::None);
}

} // namespace

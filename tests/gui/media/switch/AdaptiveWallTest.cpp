// The adaptive wall as one table of event sequences on a hand clock, against
// a fake of the manager: which variant each camera cell plays, what it shows
// (its error, a held picture) and which variants are marked, as the cells and
// their plays report pictures, key pictures shown, undecoded pictures and
// failures (with their reasons), and as the clock passes the deadlines.

#include "gui/media/AdaptiveWall.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Named: the program is built as one unit with the other tables.
namespace AdaptiveWallTable
{

// Time stands still until a test assigns now. The manager and the wall share one instance through
// a QSharedPointer, so a write through manager.clock is what the wall reads at its next call.
class HandClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return now; }
    // Equal to T0, so a new manager already stands at the start of a sequence before its first
    // step sets the clock.
    int64_t now = 1000000;
};

constexpr uint32_t Device = 7;
// The two keys differ only in their last part, and that part is the profile number in the expected
// log lines: "profile 101" is this one and "profile 102" is SubKey. Changing either string breaks
// those fragments.
const LearnedStreamKey MainKey{Device, QStringLiteral("1"), QStringLiteral("101")};
const LearnedStreamKey SubKey{Device, QStringLiteral("1"), QStringLiteral("102")};

// A camera cell as the manager keeps it: what it plays, whether it is shown
// alone (its size then chooses the configured stream), its hold and its error.
struct FakeCell {
    // The address of this object is the cell's identity in every call between the wall and the
    // host. It is held by pointer so that the address stays the same wherever the FakeCell itself
    // is stored; it also makes the cell movable but not copyable.
    std::unique_ptr<QObject> object = std::make_unique<QObject>();
    bool shownAlone = false;
    LearnedStreamKey plays;
    // Written by choiceChanges and read by replay. A replay that does not follow a choiceChanges
    // would start whatever key was left here before.
    LearnedStreamKey next;
    // Null while the cell plays nothing: before its first play, and from a hold until the replay
    // that follows it.
    QSharedPointer<QObject> acquisition;
    // Drawn from lastPlay, so no two plays of a manager share a number, even in different cells.
    // It goes out with each event that post sends.
    uint64_t play = 0;
    // The number the wall gets back with cellShown and cellFailed. It is renewed by a hold, or by
    // a start that finds no hold; a start during a hold keeps the hold's number.
    quint64 reports = 0;
    bool holding = false;
    // True from a start or a hold until a picture is shown, the error is shown or the picture is
    // dropped. The Shown event does nothing unless it is set.
    bool awaiting = false;
    // A new play does not clear it: the error stays up through start and goes only with a shown
    // picture or the Back event. That is why a fallback can be expected as 'S' with the error
    // still true.
    bool errorShown = false;
    int replaysAfterPause = 0;
    bool silent = false;
};

class FakeManager : public AdaptiveWallHost
{
public:
    // The wall's constructor gets the clock, so clock must stay declared above wall, as members
    // are initialised in the order of declaration. The counters and flags declared below wall get
    // their initial values only after its constructor has run.
    explicit FakeManager(int cellCount) : clock(QSharedPointer<HandClock>::create()), wall(*this, clock)
    {
        // The only resize. References to cells are kept across calls that start new plays, so the
        // vector must not grow later.
        cells.resize(size_t(cellCount));
    }

    // An unknown object fails the test without stopping it, and the first cell stands in so that
    // the call can return. This needs at least one cell, as front on an empty vector is undefined.
    FakeCell &cellOf(QObject *object)
    {
        for (FakeCell &cell : cells)
            if (cell.object.get() == object)
                return cell;
        ADD_FAILURE() << "no such cell";
        return cells.front();
    }
    // The size's choice, without the variants marked now.
    LearnedStreamKey choose(const FakeCell &cell) const
    {
        const LearnedStreamKey &preferred = cell.shownAlone ? MainKey : SubKey;
        const LearnedStreamKey &other = cell.shownAlone ? SubKey : MainKey;
        // The mark is judged against the hand clock at the moment of choosing, so an ended mark
        // needs no tick to count as over. With SubKey marked at 320, a small cell still gets
        // MainKey at 320 + Mark - 1 and gets SubKey at 320 + Mark.
        if (!wall.learned().find(preferred).isKeptOutAt(clock->now))
            return preferred;
        if (!wall.learned().find(other).isKeptOutAt(clock->now))
            return other;
        // With both variants kept out the cell must still play something, so it gets the
        // configured stream whatever its size.
        return MainKey;
    }
    // A play of the cell on key, bound as the manager binds it.
    void start(FakeCell &cell, const LearnedStreamKey &key)
    {
        cell.plays = key;
        // A fresh object for each play, so that playsAcquisition no longer matches the pointer of
        // the play it replaces.
        cell.acquisition = QSharedPointer<QObject>::create();
        cell.play = ++lastPlay;
        // A hold has already drawn the report number and set awaiting, and this play is the one
        // that must end that hold, so the number is kept. With two cells just played, both
        // counters stand at 2; maximising one takes report number 3 in hold and play number 3
        // here, with the report number left at 3.
        if (!cell.holding) {
            cell.reports = ++lastReports;
            cell.awaiting = true;
        }
        CellStreamChoice choice;
        choice.decided = true;
        // Only the sub-stream counts as adapted; a play on MainKey is the configured stream, even
        // when the cell fell back to it.
        choice.adapted = key == SubKey;
        choice.key = key;
        choice.variantCount = 2;
        // Comes last, so that whatever the wall asks the host about this cell during the call is
        // answered from the new play and not from the one before.
        wall.bound(cell.object.get(), choice, cell.acquisition, cell.play, true, cell.reports);
    }
    // Maximise or restore: a cell whose choice changes is held and played again.
    void showAlone(FakeCell &cell, bool alone)
    {
        cell.shownAlone = alone;
        // This call also stores the choice in next, which the replay below plays. An unchanged
        // choice leaves the running play alone: a restore of a cell that already fell back to the
        // sub-stream starts nothing.
        if (!choiceChanges(cell.object.get(), false))
            return;
        // Must come before the replay: start looks at holding to decide whether to keep the hold's
        // report number or draw a new one.
        wall.holdCell(cell.object.get());
        replay(cell.object.get());
    }
    void turn(int64_t atMs)
    {
        clock->now = atMs;
        // The deadlines are checked at exactly the given time, which lets the table test the last
        // millisecond before a deadline and the deadline itself.
        wall.tick();
        // The wall sets and clears lookingAgain through setLookingAgain, so cells that wait their
        // turn to choose again all do so within this one step. The loop ends only when the wall
        // clears the flag.
        while (lookingAgain)
            wall.lookAgainAtNextCell();
    }
    // Key and play number are read from the cell at the time of the call, so the report is always
    // one of its current play. The default reason is the one Event::Failed relies on; NoAnswer has
    // to be passed.
    void post(FakeCell &cell, LearnedStreamSizeEvent::Kind kind,
              LearnedStreamSizeEvent::Reason reason = LearnedStreamSizeEvent::VariantFailed)
    {
        wall.report(LearnedStreamSizeEvent(cell.plays, kind, cell.play, reason));
    }

    bool adaptivePreference() const override { return true; }
    bool mayHold(QObject *object, bool) const override
    {
        // A cell that shows its error, or has no acquisition, has no picture worth keeping. A
        // restore under an error therefore meets a refusal here, and a play started without a hold
        // draws a new report number. An unknown object is just refused, without failing the test
        // as cellOf would.
        for (const FakeCell &cell : cells)
            if (cell.object.get() == object)
                return cell.acquisition && !cell.errorShown;
        return false;
    }
    quint64 hold(QObject *object) override
    {
        FakeCell &cell = cellOf(object);
        // From here until the replay the cell has no acquisition, so hasAcquisition is false and
        // cellsOfDevice leaves it out.
        cell.acquisition.reset();
        cell.holding = true;
        cell.awaiting = true;
        cell.reports = ++lastReports;
        // The same number is kept in the cell, and the test hands it back when the held cell shows
        // a picture or fails.
        return cell.reports;
    }
    // The const_cast lets the const queries share cellOf, which returns a cell that can be
    // changed; they only read through it.
    bool isHolding(QObject *object) const override { return const_cast<FakeManager *>(this)->cellOf(object).holding; }
    bool awaitsPicture(QObject *object) const override
    {
        return const_cast<FakeManager *>(this)->cellOf(object).awaiting;
    }
    void showError(QObject *object) override
    {
        FakeCell &cell = cellOf(object);
        // Ends the hold and the wait but leaves the acquisition in place: the play goes on behind
        // the error, so the camera can still come back on it.
        cell.holding = cell.awaiting = false;
        cell.errorShown = true;
    }
    bool isErrorShown(QObject *object) const override
    {
        return const_cast<FakeManager *>(this)->cellOf(object).errorShown;
    }
    void dropPicture(QObject *object) override
    {
        FakeCell &cell = cellOf(object);
        // Ends the hold without an error, so the next start draws its own report number and waits
        // afresh.
        cell.holding = cell.awaiting = false;
    }
    bool hasAcquisition(QObject *object) const override
    {
        return !const_cast<FakeManager *>(this)->cellOf(object).acquisition.isNull();
    }
    bool playsAcquisition(QObject *object, const QObject *acquisition) const override
    {
        return const_cast<FakeManager *>(this)->cellOf(object).acquisition.data() == acquisition;
    }
    bool choiceChanges(QObject *object, bool) override
    {
        FakeCell &cell = cellOf(object);
        // Stored even when the answer is no change. The second argument is ignored: the fake
        // chooses by size and marks alone.
        cell.next = choose(cell);
        return !(cell.next == cell.plays);
    }
    void replay(QObject *object) override
    {
        FakeCell &cell = cellOf(object);
        start(cell, cell.next);
    }
    void setCameraSilent(QObject *object, bool silent) override { cellOf(object).silent = silent; }
    void replayAfterPause(QObject *object) override
    {
        // The pause itself is not simulated: the new play starts at once at the current clock
        // time, and the count is what tells it apart from an immediate replay.
        ++cellOf(object).replaysAfterPause;
        replay(object);
    }
    QList<QObject *> cellsOfDevice(uint32_t deviceId) const override
    {
        QList<QObject *> list;
        // Only cells with an acquisition count as being on the device, so a cell between its hold
        // and its replay is not listed.
        for (const FakeCell &cell : cells)
            if (deviceId == Device && cell.acquisition)
                list.append(cell.object.get());
        return list;
    }
    QList<QObject *> cellsPlaying(const LearnedStreamKey &key) const override
    {
        QList<QObject *> list;
        // Goes by the key alone. A held cell still counts under its old key until the replay gives
        // it another.
        for (const FakeCell &cell : cells)
            if (cell.plays == key)
                list.append(cell.object.get());
        return list;
    }
    // The answer is always that nothing is known, and the output pointers are left untouched.
    bool configuredOf(const LearnedStreamKey &, LearnedStreamKey *, QSize *) const override { return false; }
    void setTicking(bool on) override { ticking = on; }
    void setLookingAgain(bool on) override { lookingAgain = on; }

    std::vector<FakeCell> cells;
    QSharedPointer<HandClock> clock;
    // Declared after cells and clock, so it is destroyed before them and they are still alive
    // while its destructor runs.
    AdaptiveWall wall;
    uint64_t lastPlay = 0;
    // Counted apart from lastPlay because the two drift: a hold draws a report number without a
    // play, and a held start draws a play number without a report number.
    quint64 lastReports = 0;
    bool ticking = false;
    bool lookingAgain = false;
};

enum class Event {
    // A new play of the cell on the sub-stream.
    Play,
    // Shown alone, the cell prefers the configured stream; Restore makes it prefer the sub-stream
    // again. Either one plays anew only if the choice differs from what plays now.
    Maximise,
    Restore,
    // What the cell's play reports: its session's start (PLAY answered), a
    // picture received (no key picture), a key picture received, a failure
    // before pictures (the camera answered, or not).
    Started,
    Picture,
    KeyReceived,
    Failed,
    NoAnswer,
    // The stream was lost after its pictures (the acquisition retries after its pause).
    Lost,
    // What the cell reports: its first key picture shown, first pictures undecoded, its hold's acquisition
    // failed without an answer.
    Shown,
    Undecoded,
    HeldNoAnswer,
    // What the cell reports of the variant it plays: its pictures stopped decoding.
    StoppedDecoding,
    // The camera answers again: the cell shows pictures, its error goes.
    Back,
    // The key interval learned on the configured stream (keyMs).
    LearnMainKey,
    // The sub-stream's size and key interval (keyMs) learned by an earlier play of it.
    LearnSub,
    // A layout of the cell's grid: it chooses again at its size, and a new choice plays (its picture held).
    Layout,
    // Does nothing of its own. Every step ends with a turn of the clock, so this is a step in
    // which only time passes.
    Tick,
};

struct Step {
    // Counted from T0, not from the step before, so the steps of a sequence must be listed in
    // rising order or the clock would run backwards.
    int64_t atMs;
    Event event;
    int cell;
    // After the step: what the cell plays ('M' the configured stream, 'S' the sub-stream), whether it shows its
    // error, and how many marks were logged so far.
    char plays;
    bool error;
    // Counts the log lines that say a variant is not chosen again, over all cells since the
    // sequence began. It never falls: a mark that is lifted or has ended leaves it as it was.
    int marks;
    // A log fragment counted at this step (with its count).
    const char *logged = nullptr;
    // An exact total since the sequence began, not the number at this step. Zero with a fragment
    // asserts that the line was never logged; the second 60 minute mark expects 2 because the
    // first line still counts.
    int loggedCount = 0;
    // Read only by LearnMainKey and LearnSub; other events ignore it.
    int64_t keyMs = 0;
};

struct Sequence {
    const char *name;
    // Must be greater than the highest cell index in the steps, as the index is used unchecked.
    int cells;
    std::vector<Step> steps;
};

constexpr int64_t T0 = 1000000;
// The expected log text spells this out as 8 s, and some steps are written with plain numbers that
// fit it: 8200 comes just after 100 + Default, and 16000 and 32000 are its doublings. Changing the
// default means changing those too.
constexpr int64_t Default = AdaptiveStream::SwitchTimeoutDefaultMs;
// The first mark, 5 minutes in the log. Repeated failures give 5, 10, 20, 40 and then 60 minutes,
// that is 1, 2, 4, 8 and 12 times this value. Added up they give the 1, 3, 7, 15 and 27 times Mark
// at which the doubling sequence tries the sub-stream again.
constexpr int64_t Mark = AdaptiveStream::FailedVariantMs;
// How long a held cell waits when nothing at all comes from its new play. A maximise at 1000 with
// a silent camera shows the error at 1000 + SetupBound, and nothing is marked.
constexpr int64_t SetupBound = CellStreamSwitch::SetupMaxMs;

TEST(AdaptiveWall, SequencesOnTheSwitchClock)
{
    // Matches both endings of that line, the one that marks the variant and the one that only says
    // it is waited for longer. The marks column of the step tells which was meant.
    const char *noKey = "showed no key picture in time";
    // Deadlines are derived from the first report of a play, not from its start. With a first
    // picture at 500 the wait ends at 500 + Default, and the pictures at 1000 and 6000 do not
    // extend it. An unmarked fallback then keeps the variant out for as long as it was waited for,
    // so a layout gets it back at 500 + 2 * Default, and its next wait is 16 s. Most deadlines are
    // tested in pairs, one millisecond early and exactly on time.
    const std::vector<Sequence> sequences = {
        {"a camera down during a maximise is the camera's failure: no mark; back, the variant its size chooses",
         2,
         {{0, Event::Play, 0, 'S', false, 0},
          {0, Event::Play, 1, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {400, Event::Shown, 1, 'S', false, 0},
          {1000, Event::Maximise, 1, 'M', false, 0},
          {1300, Event::NoAnswer, 1, 'M', true, 0, "does not answer; no profile marked", 1},
          {21300, Event::Tick, 1, 'M', true, 0},
          {21300, Event::Back, 1, 'M', false, 0},
          {21400, Event::Tick, 1, 'M', false, 0},
          {22000, Event::Restore, 1, 'S', false, 0},
          {22000, Event::Tick, 0, 'S', false, 0}}},
        {"cameras down across a maximise and a restore: no mark, back on their sub-streams",
         2,
         {{0, Event::Play, 0, 'S', false, 0},
          {0, Event::Play, 1, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {400, Event::Shown, 1, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1000 + SetupBound, Event::Tick, 0, 'M', true, 0, "does not answer; no profile marked", 1},
          {12000, Event::Restore, 0, 'S', true, 0},
          {12100, Event::NoAnswer, 0, 'S', true, 0},
          {12100, Event::NoAnswer, 1, 'S', false, 0},
          {12000 + SetupBound, Event::Tick, 0, 'S', true, 0},
          {23000, Event::Back, 0, 'S', false, 0},
          {23100, Event::Tick, 0, 'S', false, 0}}},
        {"a camera killed during a maximise once it answered: the fallback finds it down, so the mark was the camera's",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1500, Event::Failed, 0, 'S', true, 1},
          // The mark goes, and the cell that fell back from it chooses again before its acquisition retries.
          {1600, Event::NoAnswer, 0, 'M', true, 1, "failed as its camera went down; marked no more", 1},
          {1700, Event::NoAnswer, 0, 'M', true, 1, "failed as its camera went down; marked no more", 1},
          {21600, Event::Tick, 0, 'M', true, 1},
          // Back, the cell chooses again: the configured stream its size chooses.
          {21600, Event::Back, 0, 'M', false, 1},
          {22000, Event::Shown, 0, 'M', false, 1}}},
        {"a camera that goes down after its variant's pictures did not decode keeps that mark: they prove it "
         "answered",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {320, Event::Undecoded, 0, 'M', false, 1, "sends pictures that do not decode", 1},
          {400, Event::NoAnswer, 0, 'M', true, 1, "does not answer; no profile marked", 1},
          {400, Event::Tick, 0, 'M', true, 1, "marked no more", 0},
          {20400, Event::Back, 0, 'M', false, 1},
          {20500, Event::Tick, 0, 'M', false, 1, "marked no more", 0}}},
        {"a cell that fell back to its configured stream reconnects, once the mark is over, to the variant its size "
         "chooses, as a new play after the retry's pause",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {320, Event::Undecoded, 0, 'M', false, 1, "sends pictures that do not decode", 1},
          {500, Event::Shown, 0, 'M', false, 1},
          // Lost while the mark holds: retried where it is.
          {20000, Event::Lost, 0, 'M', false, 1, "was lost; the cell reconnects", 0},
          {320 + Mark + 1000, Event::Tick, 0, 'M', false, 1},
          {320 + Mark + 2000, Event::Lost, 0, 'S', false, 1, "profile 101 was lost; the cell reconnects", 1},
          {320 + Mark + 3000, Event::Shown, 0, 'S', false, 1}}},
        {"a cell that never fell back reconnects to its own variant: its acquisition retries where it is",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {5000, Event::Lost, 0, 'S', false, 0, "was lost", 0},
          {6000, Event::Lost, 0, 'S', false, 0, "was lost", 0}}},
        {"a held cell's report that its camera does not answer: no mark, and no fallback",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1200, Event::HeldNoAnswer, 0, 'M', true, 0},
          {1300, Event::NoAnswer, 0, 'M', true, 0},
          {30000, Event::Tick, 0, 'M', true, 0}}},
        {"a variant the camera refuses by name is marked, and the cell falls back showing the error",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1300, Event::Failed, 0, 'S', true, 1, "profile 101 failed; not chosen again for 5 minutes", 1}}},
        {"a new play on a sub-stream of P pictures only falls back unmarked at each wait, each next play waiting "
         "twice as long, and is marked once a minute's wait shows no key picture",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {500, Event::Picture, 0, 'S', false, 0},
          {1000, Event::Picture, 0, 'S', false, 0},
          {6000, Event::Picture, 0, 'S', false, 0},
          {500 + Default - 1, Event::Tick, 0, 'S', false, 0},
          {500 + Default, Event::Tick, 0, 'M', false, 0, "in time (8 s); waited for longer at its next play", 1},
          // Out of the choice for as long as it was waited for.
          {500 + 2 * Default - 1, Event::Layout, 0, 'M', false, 0},
          {500 + 2 * Default, Event::Layout, 0, 'S', false, 0},
          {600 + 2 * Default, Event::Picture, 0, 'S', false, 0},
          {600 + 2 * Default + 15999, Event::Tick, 0, 'S', false, 0},
          {600 + 2 * Default + 16000, Event::Tick, 0, 'M', false, 0, "in time (16 s); waited for longer", 1},
          {600 + 2 * Default + 32000, Event::Layout, 0, 'S', false, 0},
          {700 + 2 * Default + 32000, Event::Picture, 0, 'S', false, 0},
          {700 + 2 * Default + 64000, Event::Tick, 0, 'M', false, 0, "in time (32 s); waited for longer", 1},
          {700 + 2 * Default + 96000, Event::Layout, 0, 'S', false, 0},
          {800 + 2 * Default + 96000, Event::Picture, 0, 'S', false, 0},
          {800 + 2 * Default + 96000 + AdaptiveStream::SwitchTimeoutMaxMs - 1, Event::Tick, 0, 'S', false, 0},
          {800 + 2 * Default + 96000 + AdaptiveStream::SwitchTimeoutMaxMs, Event::Tick, 0, 'M', false, 1,
           "showed no key picture in time; not chosen again for 5 minutes", 1}}},
        {"a session that starts and sends nothing the cell can show is given up from its PLAY's answer",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {1500, Event::Started, 0, 'S', false, 0},
          {1500 + Default - 1, Event::Tick, 0, 'S', false, 0},
          {1500 + Default, Event::Tick, 0, 'M', false, 1, noKey, 1}}},
        {"a slow set-up before the PLAY's answer eats nothing of the held wait; a first picture restarts nothing",
         1,
         {{0, Event::LearnMainKey, 0, '-', false, 0, nullptr, 0, 1000},
          {0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {7000, Event::Started, 0, 'M', false, 0},
          {7500, Event::Picture, 0, 'M', false, 0},
          {7000 + AdaptiveStream::switchTimeoutMs(1000) - 1, Event::Tick, 0, 'M', false, 0},
          {7000 + AdaptiveStream::switchTimeoutMs(1000), Event::Tick, 0, 'S', false, 0, "waited for longer", 1}}},
        {"key pictures received that never decode are no key picture shown: the variant is given up",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {320, Event::Undecoded, 0, 'M', false, 1, "sends pictures that do not decode", 1}}},
        {"a size and key interval learned of a sub-stream that does not decode lift no mark: a layout keeps the "
         "configured stream until the mark ends",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {320, Event::Undecoded, 0, 'M', false, 1, "sends pictures that do not decode", 1},
          {340, Event::LearnSub, 0, 'M', false, 1, nullptr, 0, 1000},
          {400, Event::Layout, 0, 'M', false, 1},
          {500, Event::Shown, 0, 'M', false, 1},
          {320 + Mark - 1, Event::Layout, 0, 'M', false, 1},
          {320 + Mark, Event::Layout, 0, 'S', false, 1}}},
        {"a picture shown from a marked variant lifts its mark",
         2,
         {{0, Event::Play, 0, 'S', false, 0},
          {0, Event::Play, 1, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {320, Event::Undecoded, 0, 'M', false, 1, "sends pictures that do not decode", 1},
          {340, Event::LearnSub, 0, 'M', false, 1, nullptr, 0, 1000},
          {400, Event::Layout, 0, 'M', false, 1},
          {500, Event::Shown, 1, 'S', false, 1},
          {600, Event::Layout, 0, 'S', false, 1}}},
        {"a mark that ends restarts no cell that plays: the variant is chosen again at the next maximise and restore",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {100, Event::Started, 0, 'S', false, 0},
          {100 + Default, Event::Tick, 0, 'M', false, 1, noKey, 1},
          {8200, Event::Shown, 0, 'M', false, 1},
          {100 + Default + Mark, Event::Tick, 0, 'M', false, 1},
          {100 + Default + Mark + 60000, Event::Tick, 0, 'M', false, 1},
          {100 + Default + Mark + 61000, Event::Maximise, 0, 'M', false, 1},
          {100 + Default + Mark + 62000, Event::Restore, 0, 'S', false, 1},
          {100 + Default + Mark + 62400, Event::Shown, 0, 'S', false, 1}}},
        {"key pictures received and never shown reach the deadline",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {300, Event::KeyReceived, 0, 'S', false, 0},
          {300 + Default, Event::Tick, 0, 'M', false, 1, noKey, 1}}},
        {"a slow set-up eats nothing of a held switch's wait",
         1,
         {{0, Event::LearnMainKey, 0, '-', false, 0, nullptr, 0, 1000},
          {0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1000 + AdaptiveStream::switchTimeoutMs(1000), Event::Tick, 0, 'M', false, 0},
          {6500, Event::Picture, 0, 'M', false, 0},
          {8000, Event::Shown, 0, 'M', false, 0},
          {20000, Event::Tick, 0, 'M', false, 0}}},
        {"a cell playing its sub-stream whose pictures stop decoding: marked, it plays the main stream without a hold",
         2,
         {{0, Event::Play, 0, 'S', false, 0},
          {0, Event::Play, 1, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {400, Event::Shown, 1, 'S', false, 0},
          {60000, Event::StoppedDecoding, 0, 'M', false, 1,
           "profile 102 sends pictures that do not decode; not chosen again for 5 minutes", 1},
          {60000, Event::Tick, 1, 'S', false, 1},
          {60500, Event::Shown, 0, 'M', false, 1},
          // The main stream that plays after it, stopping too, has nothing left to go to: retried where it is.
          {90000, Event::StoppedDecoding, 0, 'M', false, 2, "profile 101 sends pictures that do not decode", 1},
          {90000, Event::Tick, 0, 'M', false, 2}}},
        {"a maximise whose main stream's key picture is further than the unknown interval's wait falls back "
         "unmarked; the next maximise waits twice as long and shows it",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {400, Event::Shown, 0, 'S', false, 0},
          {1000, Event::Maximise, 0, 'M', false, 0},
          {1100, Event::Picture, 0, 'M', false, 0},
          {5000, Event::Picture, 0, 'M', false, 0},
          {9000, Event::Picture, 0, 'M', false, 0},
          {1100 + Default - 1, Event::Tick, 0, 'M', false, 0},
          {1100 + Default, Event::Tick, 0, 'S', false, 0, "profile 101 showed no key picture in time (8 s)", 1},
          {1100 + Default + 300, Event::Shown, 0, 'S', false, 0},
          {1100 + Default + 600, Event::Restore, 0, 'S', false, 0},
          {1100 + 2 * Default, Event::Maximise, 0, 'M', false, 0},
          {1200 + 2 * Default, Event::Picture, 0, 'M', false, 0},
          {1200 + 2 * Default + 2 * Default - 1, Event::Tick, 0, 'M', false, 0},
          {1200 + 2 * Default + 12000, Event::Shown, 0, 'M', false, 0},
          {1200 + 2 * Default + 2 * Default, Event::Tick, 0, 'M', false, 0, "waited for longer", 1}}},
        {"a variant that fails each time its mark ends has its mark doubled up to an hour, one line a doubling",
         1,
         {{0, Event::Play, 0, 'S', false, 0},
          {100, Event::Started, 0, 'S', false, 0},
          {100 + Default, Event::Tick, 0, 'M', false, 1, "not chosen again for 5 minutes", 1},
          {8200, Event::Shown, 0, 'M', false, 1},
          // The cell's next play after each end of the mark tries the sub-stream again, which fails again.
          {100 + Default + Mark, Event::Layout, 0, 'S', false, 1},
          {100 + Default + Mark, Event::Started, 0, 'S', false, 1},
          {100 + 2 * Default + Mark, Event::Tick, 0, 'M', false, 2, "again; not chosen again for 10 minutes", 1},
          {100 + 2 * Default + Mark + 100, Event::Shown, 0, 'M', false, 2},
          {100 + 2 * Default + 3 * Mark, Event::Layout, 0, 'S', false, 2},
          {100 + 2 * Default + 3 * Mark, Event::Started, 0, 'S', false, 2},
          {100 + 3 * Default + 3 * Mark, Event::Tick, 0, 'M', false, 3, "again; not chosen again for 20 minutes", 1},
          {100 + 3 * Default + 3 * Mark + 100, Event::Shown, 0, 'M', false, 3},
          {100 + 3 * Default + 7 * Mark, Event::Layout, 0, 'S', false, 3},
          {100 + 3 * Default + 7 * Mark, Event::Started, 0, 'S', false, 3},
          {100 + 4 * Default + 7 * Mark, Event::Tick, 0, 'M', false, 4, "again; not chosen again for 40 minutes", 1},
          {100 + 4 * Default + 7 * Mark + 100, Event::Shown, 0, 'M', false, 4},
          {100 + 4 * Default + 15 * Mark, Event::Layout, 0, 'S', false, 4},
          {100 + 4 * Default + 15 * Mark, Event::Started, 0, 'S', false, 4},
          {100 + 5 * Default + 15 * Mark, Event::Tick, 0, 'M', false, 5, "again; not chosen again for 60 minutes", 1},
          {100 + 5 * Default + 15 * Mark + 100, Event::Shown, 0, 'M', false, 5},
          {100 + 5 * Default + 27 * Mark, Event::Layout, 0, 'S', false, 5},
          {100 + 5 * Default + 27 * Mark, Event::Started, 0, 'S', false, 5},
          {100 + 6 * Default + 27 * Mark, Event::Tick, 0, 'M', false, 6, "again; not chosen again for 60 minutes", 2}}},
    };
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // One capture for each sequence, so the expected counts start from zero. It is declared
        // before the manager and so outlives it.
        TvTest::LogCapture capture;
        // A new manager brings a new wall, clock and counters, so that each sequence can be read
        // and changed on its own.
        FakeManager manager(sequence.cells);
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step &step = sequence.steps[i];
            // The index starts at zero and, with the sequence's name, finds the failing row in the
            // table.
            SCOPED_TRACE("step " + std::to_string(i));
            FakeCell &cell = manager.cells[size_t(step.cell)];
            // Set before the event, so that the wall dates the report at this step. Left to the
            // turn below, the event would carry the time of the step before and each deadline
            // would begin too early.
            manager.clock->now = T0 + step.atMs;
            switch (step.event) {
            case Event::Play:
                // Starts on the sub-stream directly, without asking for the size's choice or
                // looking at marks.
                manager.start(cell, SubKey);
                break;
            case Event::Maximise:
            case Event::Restore:
                // Both events go through the same path, and only the flag for being shown alone
                // differs.
                manager.showAlone(cell, step.event == Event::Maximise);
                break;
            case Event::Started:
                manager.post(cell, LearnedStreamSizeEvent::Started);
                break;
            case Event::Picture:
                // A picture that is no key picture shows nothing, so the cell goes on awaiting and
                // any hold stays.
                manager.post(cell, LearnedStreamSizeEvent::Pictures);
                break;
            case Event::KeyReceived:
                manager.post(cell, LearnedStreamSizeEvent::KeyPicture);
                break;
            case Event::Failed:
                manager.post(cell, LearnedStreamSizeEvent::Failed);
                break;
            case Event::NoAnswer:
                // The reason is all that differs from Failed, and the outcome turns on it: at a
                // maximise, Failed marks the variant and falls back to 'S', while NoAnswer stays
                // on 'M' with the error and no mark.
                manager.post(cell, LearnedStreamSizeEvent::Failed, LearnedStreamSizeEvent::NoAnswer);
                break;
            case Event::Lost: {
                // Both values are taken before the report, as the wall may replay the cell within
                // that call. A loss during the mark stays on 'M' and expects 0 replays; the one at
                // 320 + Mark + 2000 moves from 'M' to 'S' and expects 1.
                const int before = cell.replaysAfterPause;
                const LearnedStreamKey was = cell.plays;
                manager.post(cell, LearnedStreamSizeEvent::Lost);
                // A reconnection on another variant is a new play after the retry's pause, never an immediate one.
                EXPECT_EQ(cell.replaysAfterPause - before, cell.plays == was ? 0 : 1) << "replays after the pause";
                break;
            }
            case Event::Shown:
                // Only the first picture after a start or a hold is reported; a cell that awaits
                // nothing tells the wall nothing.
                if (cell.awaiting) {
                    // Cleared before the wall is told, so that its questions during the call
                    // already find a cell that shows its picture.
                    cell.awaiting = cell.holding = false;
                    cell.errorShown = false;
                    manager.wall.cellShown(cell.object.get(), cell.reports);
                }
                break;
            case Event::Undecoded:
                // The test changes none of the cell's flags here; the error or the fallback
                // expected afterwards comes from the wall's own calls to the host.
                manager.wall.cellFailed(cell.object.get(), cell.reports, AdaptiveWall::CellFailure::Undecoded);
                break;
            case Event::StoppedDecoding:
                // Takes no report number, as this concerns a play already shown and not one that
                // is awaited.
                manager.wall.cellStoppedDecoding(cell.object.get());
                EXPECT_FALSE(cell.holding) << "a picture that stopped is not held through the switch";
                break;
            case Event::HeldNoAnswer:
                manager.wall.cellFailed(cell.object.get(), cell.reports, AdaptiveWall::CellFailure::NoAnswer);
                break;
            case Event::Back:
                // Only the error goes, and the wall is not told. Whatever the cell plays next is
                // decided in the turn that ends this step or a later one.
                cell.errorShown = false;
                break;
            case Event::LearnMainKey:
                // The empty size makes this a report of the key interval alone. It names MainKey
                // itself because it can come before any play, when the cell has no key to report
                // under.
                manager.wall.report(LearnedStreamSizeEvent(MainKey, QSize(), false, step.keyMs));
                break;
            case Event::LearnSub:
                // Size and interval arrive as two reports, the size first. Neither says that a
                // picture was shown, so a mark on the sub-stream must outlast both.
                manager.wall.report(LearnedStreamSizeEvent(SubKey, QSize(640, 360), false));
                manager.wall.report(LearnedStreamSizeEvent(SubKey, QSize(), false, step.keyMs));
                break;
            case Event::Layout:
                // Passing the flag the cell already has leaves marks as the only thing that can
                // alter the choice.
                manager.showAlone(cell, cell.shownAlone);
                break;
            case Event::Tick:
                break;
            }
            // Run after each event, so that deadlines due now and cells waiting to choose again
            // are settled before the checks.
            manager.turn(T0 + step.atMs);
            // A dash skips the check for steps before the first play. The comparison below calls
            // anything that is not MainKey an 'S', so an unplayed cell would otherwise pass for
            // one on the sub-stream.
            if (step.plays != '-')
                EXPECT_EQ(cell.plays == MainKey ? 'M' : 'S', step.plays);
            EXPECT_EQ(cell.errorShown, step.error);
            // The exact count also catches a mark logged twice, for example once for each cell
            // that plays the variant.
            EXPECT_EQ(capture.count("not chosen again"), step.marks) << capture.linesWith("not chosen again");
            if (step.logged)
                EXPECT_EQ(capture.count(step.logged), step.loggedCount) << step.logged;
        }
    }
}

} // namespace AdaptiveWallTable

namespace AdaptiveWallTable
{

// A maximise or restore holds the cell's last picture: once the short wait is over with nothing at all from the
// new stream, the cell says that its camera does not answer, until data comes or the error shows.
TEST(AdaptiveWall, AHeldPictureWhoseCameraSendsNothingSaysSoPastTheShortWait)
{
    // Both cases share the steps up to the notice and then part: one ends it by data, the other by
    // the error.
    for (const bool dataComes : {true, false}) {
        SCOPED_TRACE(dataComes ? "data comes after 5 s" : "nothing comes");
        FakeManager manager(1);
        FakeCell &cell = manager.cells[0];
        manager.clock->now = T0;
        manager.start(cell, SubKey);
        manager.wall.cellShown(cell.object.get(), cell.reports);
        manager.showAlone(cell, true);
        // Stops the whole test if there is no hold, since every later check is about a held
        // picture.
        ASSERT_TRUE(cell.holding);
        // The hold began at T0, so the notice is due at T0 + KeyPictureNoticeMs exactly; one
        // millisecond earlier the cell must not yet say anything.
        manager.turn(T0 + AdaptiveStream::KeyPictureNoticeMs - 1);
        EXPECT_FALSE(cell.silent);
        manager.turn(T0 + AdaptiveStream::KeyPictureNoticeMs);
        EXPECT_TRUE(cell.silent);
        if (dataComes) {
            manager.post(cell, LearnedStreamSizeEvent::Started);
            manager.post(cell, LearnedStreamSizeEvent::Pictures);
            manager.turn(T0 + 5000);
            EXPECT_FALSE(cell.silent);
            // Data ends the notice but not the hold: no key picture has been shown yet, so the old
            // picture stays up.
            EXPECT_TRUE(cell.holding);
        } else {
            manager.turn(T0 + SetupBound);
            // With nothing received by the set-up bound the error takes the place of the notice,
            // so the two are not shown together.
            EXPECT_TRUE(cell.errorShown);
            EXPECT_FALSE(cell.silent);
        }
    }
}

} // namespace AdaptiveWallTable

// The metadata analysis of recorded files, on AVI files written by the
// program's AVI writer and read back through the program's access modules:
// which stretches of frames become motion events, when they are handed over,
// stops, failures and the log lines.

#include "gui/search/metadata/FileController.h"
#include "MetadataFiles.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/search/metadata/MetadataSearchCriteria.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"
#include "support/QStoppable.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace FileControllerTestCases
{

using namespace MetadataTest;

// One event as its frame times, in milliseconds after T0.
struct Span {
    int64_t first;
    int64_t last;
    bool operator==(const Span &) const = default;
};

// Lets a failed comparison print the spans as "10000-11000" instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Span &s)
{
    return out << s.first << "-" << s.last;
}

// Microseconds are cut down to whole milliseconds: T0 + 11 s and 999000 microseconds gives 11 *
// 1000 + 999 = 11999.
int64_t msOf(const TkCore::Timeval &t)
{
    return (t.seconds() - T0) * 1000 + t.microseconds() / 1000;
}

// Receives the events of an analysis and keeps them in the order they are handed over; `spans()`
// turns them into values a test can compare.
class CollectingHandler : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override
    {
        events.append(event);
        // Called after the event is stored, so a callback that asks for a stop does not lose the
        // event that triggered it.
        if (onEvent)
            onEvent();
    }
    std::vector<Span> spans() const
    {
        std::vector<Span> out;
        for (const QSharedPointer<RecordingEvent> &e : events)
            out.push_back({msOf(e->getFirstFrameTime()), msOf(e->getLastFrameTime())});
        return out;
    }
    QList<QSharedPointer<RecordingEvent>> events;
    std::function<void()> onEvent;
};

// Asks to stop from the given poll on (the analysis polls once per frame).
class CountingStoppable : public QStoppable
{
public:
    // Two ways to stop meet here: the poll count, and the base class's own flag set through
    // `setMustStop()`. With `stopAtPoll` at 0 just the flag counts. The `>=` keeps the answer true
    // for later polls as well.
    bool mustStop() override
    {
        ++polls;
        if (stopAtPoll > 0 && polls >= stopAtPoll)
            return true;
        return QStoppable::mustStop();
    }
    int polls = 0;
    int stopAtPoll = 0;
};

// Whole-second range bounds: the worker's begin at 0 and end at 999999 microseconds.
TkCore::Timeval beginAt(int64_t seconds)
{
    return TkCore::Timeval(T0 + seconds, 0);
}
TkCore::Timeval endAt(int64_t seconds)
{
    return TkCore::Timeval(T0 + seconds, 999999);
}

// The merge gap and both bounds are whole seconds, the bounds counted from T0, while frame times
// are milliseconds. A bound that is not given is left as the criteria's constructor set it. An end
// of 11 becomes 11.999999 s, so a frame at 11999 is inside and one at 12000 is outside.
MetadataSearchCriteria criteriaOf(int32_t mergeGap, std::optional<int64_t> begin = std::nullopt,
                                  std::optional<int64_t> end = std::nullopt)
{
    MetadataSearchCriteria c;
    c.mergeGap = mergeGap;
    if (begin)
        c.begin = beginAt(*begin);
    if (end)
        c.end = endAt(*end);
    c.area = searchedArea();
    return c;
}

// Each test writes an AVI file with `recording()`, runs `analyze()` on the stream made from it and
// reads the result from `handler`. The handler collects over all calls of a test, so a test that
// analyses several files clears it in between.
class FileControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // A missing test picture stops the test here rather than showing up later as a recording
        // that cannot be written.
        ASSERT_FALSE(picture().empty());
    }
    QSharedPointer<NamedStreamDevice> recording(const std::string &name, const std::vector<Frame> &frames,
                                                int gridBits = GridBits)
    {
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(writeRecording(path, frames, gridBits));
        return ModelController::createFileStream(QString::fromStdString(path));
    }
    bool analyze(const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria &criteria,
                 QStoppable *stoppable = nullptr)
    {
        return FileController::analyzeFile(stream, &criteria, &handler, stoppable);
    }

    TvTest::TempDir dir;
    CollectingHandler handler;
};

} // namespace FileControllerTestCases
using namespace FileControllerTestCases;

// The table fixes where an event begins and ends. With no merge gap it ends at the last matching
// frame, not at the miss that closes it. The last event needs no miss after it: the end of the
// file hands it over.
TEST_F(FileControllerTest, StretchesOfMatchingFramesBecomeMotionEvents)
{
    using G = Grid;
    const struct {
        const char *name;
        // A frame without blocks repeats the previous result. After the match at 10000, those at
        // 10040 and 10080 extend the event to 10080; after the miss at 10120, those at 10160 and
        // 10200 start nothing, and the next event is 10240 alone.
        std::vector<Frame> frames;
        // The merge gap counts from the last match, not from the extended end. With a gap of 1 s
        // and a match at 10000, the miss at 10900 extends the event. The one at 11100 closes it,
        // being 1100 ms after the match although just 200 ms after the previous miss.
        MetadataSearchCriteria criteria;
        // The range end cuts differently with a merge gap. For an end of 11 s and matches at 11000
        // and 12500, a gap of 2 gives 11000-12500, while a gap of 0 gives 11000-11000.
        std::vector<Span> events;
    } cases[] = {
        {"three matches then none",
         {{10000, G::Match}, {10500, G::Match}, {11000, G::Match}, {11200, G::Miss}, {11400, G::Miss}},
         criteriaOf(0, 0, 100),
         {{10000, 11000}}},
        {"a miss within the merge gap extends, one beyond it closes",
         {{10000, G::Match}, {10900, G::Miss}, {11100, G::Miss}, {11300, G::Match}, {11400, G::Miss}},
         criteriaOf(1),
         {{10000, 10900}, {11300, 11400}}},
        {"without a merge gap the miss closes at once",
         {{10000, G::Match}, {10900, G::Miss}, {11100, G::Miss}},
         criteriaOf(0),
         {{10000, 10000}}},
        {"a match after the range extends with a merge gap",
         {{11000, G::Match}, {12500, G::Match}, {15000, G::Miss}},
         criteriaOf(2, 0, 11),
         {{11000, 12500}}},
        {"a match after the range closes without a merge gap",
         {{11000, G::Match}, {12500, G::Match}, {14000, G::Miss}},
         criteriaOf(0, 0, 11),
         {{11000, 11000}}},
        {"frames without blocks continue a match and close a miss",
         {{10000, G::Match},
          {10040, G::None},
          {10080, G::None},
          {10120, G::Miss},
          {10160, G::None},
          {10200, G::None},
          {10240, G::Match},
          {10280, G::Miss}},
         criteriaOf(0),
         {{10000, 10080}, {10240, 10240}}},
        {"both bounds, the end at its last microsecond",
         {{9500, G::Match}, {10000, G::Match}, {11999, G::Match}, {12000, G::Match}, {12040, G::Miss}},
         criteriaOf(0, 10, 11),
         {{10000, 11999}}},
        {"audio frames are not examined",
         {{10000, G::Match}, {10100, G::Audio}, {10200, G::Miss}, {10300, G::Audio}, {10400, G::Match}},
         criteriaOf(0),
         {{10000, 10000}, {10400, 10400}}},
        {"no bounds", {{1000, G::Match}, {2000, G::Match}}, criteriaOf(0), {{1000, 2000}}},
        {"a begin only", {{1000, G::Match}, {2000, G::Match}}, criteriaOf(0, 2), {{2000, 2000}}},
        {"an end only", {{1000, G::Match}, {2000, G::Match}}, criteriaOf(0, std::nullopt, 1), {{1000, 1000}}},
        {"the last event is handed over at the end of the file",
         {{10000, G::Miss}, {10500, G::Match}, {11000, G::Match}},
         criteriaOf(0),
         {{10500, 11000}}},
    };
    // Numbers the files so that each case writes and reads its own.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Events of the case before would otherwise be counted into this one's spans.
        handler.events.clear();
        const QSharedPointer<NamedStreamDevice> stream = recording("case" + std::to_string(n++) + ".avi", c.frames);
        EXPECT_TRUE(analyze(stream, c.criteria));
        EXPECT_EQ(handler.spans(), c.events);
        for (const QSharedPointer<RecordingEvent> &e : handler.events)
            EXPECT_EQ(e->getType(), RecordingEvent::TypeMotion);
    }
}

// An area that selects no block is no error: the analysis reads the file and succeeds, but no
// frame can match, although two frames here match the usual area.
TEST_F(FileControllerTest, AreaWithoutBlocksFindsNothing)
{
    const QSharedPointer<NamedStreamDevice> stream =
        recording("all.avi", {{10000, Grid::Match}, {10500, Grid::Match}, {11000, Grid::Miss}});
    const struct {
        const char *name;
        TkCore::Block8 area;
    } areas[] = {
        {"clear grid", TkCore::Block8(GridBits)},
        {"four blocks", TkCore::Block8(4)},
        {"null", TkCore::Block8()},
    };
    for (const auto &a : areas) {
        SCOPED_TRACE(a.name);
        MetadataSearchCriteria criteria = criteriaOf(5);
        // Replaces the usual area that `criteriaOf()` filled in.
        criteria.area = a.area;
        EXPECT_TRUE(analyze(stream, criteria));
        EXPECT_TRUE(handler.events.isEmpty());
    }
}

// Both directions are covered, and the extra blocks of the larger grid must not change the result:
// the matches at 10000 and 10040 form one event, and the miss at 10080 closes it.
TEST_F(FileControllerTest, GridsOfOtherSizesThanTheAreaAreComparedUpToTheSmaller)
{
    // A file's grid larger than the area was compared past the area's end.
    const struct {
        const char *name;
        int fileBits;
        int areaBits;
    } sizes[] = {{"file grid larger", GridBits, 64}, {"file grid smaller", 64, GridBits}};
    int n = 0;
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.name);
        handler.events.clear();
        const QSharedPointer<NamedStreamDevice> stream =
            recording("sizes" + std::to_string(n++) + ".avi",
                      {{10000, Grid::Match}, {10040, Grid::Match}, {10080, Grid::Miss}}, s.fileBits);
        MetadataSearchCriteria criteria = criteriaOf(0);
        // The area gets its own size here, independent of the grid size written to the file.
        criteria.area = searchedArea(s.areaBits);
        EXPECT_TRUE(analyze(stream, criteria));
        EXPECT_EQ(handler.spans(), (std::vector<Span>{{10000, 10040}}));
    }
}

TEST_F(FileControllerTest, MergeGapIsInSeconds)
{
    // Forty seconds merges the pauses of a recording whose matches are seconds apart into one event.
    std::vector<Frame> frames;
    // Ten matches, at 10000, 13000 and so on up to 37000. Were the gap of 40 read as milliseconds,
    // each pause of 3000 ms would split them into ten events.
    for (int64_t s = 0; s < 30; s += 3)
        frames.push_back({10000 + s * 1000, Grid::Match});
    // This miss at 40000 comes 3 s after the last match, within the gap, so it extends the event
    // to 40000.
    frames.push_back({10000 + 30000, Grid::Miss});
    const QSharedPointer<NamedStreamDevice> stream = recording("merge.avi", frames);
    EXPECT_TRUE(analyze(stream, criteriaOf(40)));
    EXPECT_EQ(handler.spans(), (std::vector<Span>{{10000, 40000}}));
}

TEST_F(FileControllerTest, EventIsHandedOverAtTheFrameThatBreaksIt)
{
    const QSharedPointer<NamedStreamDevice> stream = recording("break.avi", {{10000, Grid::Match},
                                                                             {10500, Grid::Match},
                                                                             {11000, Grid::Match},
                                                                             {11200, Grid::Miss},
                                                                             {11400, Grid::Match},
                                                                             {11600, Grid::Match}});
    // A stop asked when the first event arrives: had it come at the end of the
    // file, the read would have succeeded.
    CountingStoppable stoppable;
    // The miss at 11200 ends the first event, and its delivery sets the stop flag. The analysis
    // then aborts with frames still to read, so the matches at 11400 and 11600 never become a
    // second event.
    handler.onEvent = [&] { stoppable.setMustStop(); };
    // The capture has to exist before the analysis starts, since the log lines are written during
    // it.
    QtMessageCapture capture;
    EXPECT_FALSE(analyze(stream, criteriaOf(0), &stoppable));
    EXPECT_EQ(handler.spans(), (std::vector<Span>{{10000, 11000}}));
    EXPECT_GE(capture.count(QtDebugMsg, QStringLiteral("[FileController] Aborting metadata stream search")), 1);
}

// A stop differs from the end of the file: the event still open is thrown away, not handed over,
// and the analysis reports failure.
TEST_F(FileControllerTest, StopAbortsTheReadAndDropsThePendingEvent)
{
    std::vector<Frame> frames;
    for (int i = 0; i < 100; ++i)
        frames.push_back({10000 + i * 40, Grid::Match});
    const QSharedPointer<NamedStreamDevice> stream = recording("stop.avi", frames);
    CountingStoppable stoppable;
    // Every frame matches, so by the tenth poll an event is open and none has been delivered yet.
    stoppable.stopAtPoll = 10;
    QtMessageCapture capture;
    EXPECT_FALSE(analyze(stream, criteriaOf(0), &stoppable));
    EXPECT_TRUE(handler.events.isEmpty());
    // With 100 frames and one poll per frame, fewer than 100 polls show that the file was not read
    // to its end. The exact number is left open.
    EXPECT_LT(stoppable.polls, 100) << "the access was aborted";
    EXPECT_GE(capture.count(QtDebugMsg, QStringLiteral("[FileController] Aborting metadata stream search")), 1);
    // Result 1 stands for the aborted read; a complete one logs 0 and an address that cannot be
    // opened logs 2.
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[FileController] End of file analyze with result 1")), 1);

    // Without the stop, the same file gives its one event.
    stoppable.stopAtPoll = 0;
    // The same object can be used again: `polls` goes on counting, but the 0 switches the poll
    // limit off, and the base flag was never set in this test.
    EXPECT_TRUE(analyze(stream, criteriaOf(0), &stoppable));
    // The last of the 100 frames is at 10000 + 99 * 40 = 13960.
    EXPECT_EQ(handler.spans(), (std::vector<Span>{{10000, 10000 + 99 * 40}}));
}

TEST_F(FileControllerTest, LogLinesNameTheFileAndTheResult)
{
    const QSharedPointer<NamedStreamDevice> stream = recording("log.avi", {{10000, Grid::Match}});
    QtMessageCapture capture;
    EXPECT_TRUE(analyze(stream, criteriaOf(0)));
    // Built with the same `ForLog` form the log line is expected to use, so the comparison holds
    // however that form writes the address.
    const QString url = QString::fromUtf8(stream->streamUrl().toString(TkCore::Url::ForLog).c_str());
    EXPECT_TRUE(url.endsWith(QString::fromStdString(dir.file("log.avi")))) << url.toStdString();
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[FileController] Starting analyze of ") + url), 1);
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[FileController] End of file analyze with result 0")), 1);
}

// The stream starts as a file stream and is then given a host, a user and a password, so that its
// address has credentials to mask. The unknown protocol makes the analysis fail before any frame
// is examined.
TEST_F(FileControllerTest, AddressNoAccessModuleServesFailsWithResultTwoAndAMaskedPassword)
{
    const QSharedPointer<NamedStreamDevice> stream = ModelController::createFileStream(QStringLiteral("/x/y.avi"));
    ASSERT_TRUE(stream->getNamedDevice()->getDevice());
    TkDevice::Device *device = stream->getNamedDevice()->getDevice().data();
    device->setAccessHostname(TkCore::String("127.0.0.1"));
    device->setAccessUsername(TkCore::String("operator"));
    device->setAccessPassword(TkCore::String(TvTest::Secrets::DevicePassword));
    // A protocol number of no known protocol: a URL without a scheme.
    stream->getDeviceContext()->setAccessProtocol(99);
    QtMessageCapture capture;
    EXPECT_FALSE(analyze(stream, criteriaOf(0)));
    EXPECT_TRUE(handler.events.isEmpty());
    EXPECT_EQ(capture.count(QtDebugMsg, QStringLiteral("[FileController] End of file analyze with result 2")), 1);
    // Records that the start line was seen. Without it, the loop would pass even if the line were
    // never logged.
    bool started = false;
    for (const auto &m : capture.messages()) {
        // Every captured message is checked for the password, not just the lines of the file
        // controller.
        EXPECT_FALSE(m.second.contains(QLatin1String(TvTest::Secrets::DevicePassword))) << m.second.toStdString();
        if (m.second.startsWith(QStringLiteral("[FileController] Starting analyze of "))) {
            started = true;
            // The user name stays readable while the password is replaced by eight asterisks.
            EXPECT_TRUE(m.second.contains(QStringLiteral("operator:********@"))) << m.second.toStdString();
        }
    }
    EXPECT_TRUE(started);
}

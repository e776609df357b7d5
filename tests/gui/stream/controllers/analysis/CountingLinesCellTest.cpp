// The program's own motion analysers and object tracker run by a stream cell:
// ffmpeg clips of a box crossing the vertical counting line drawn on the
// cell's lines overlay, handed to a bound cell frame by frame or played live
// by a generic-stream device through an acquisition thread; the motion grid
// the cell stores in the frames it shows.
#include "../CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/events/StreamEvents.h"
#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/modules/ModuleProperties.h"
#include "media/types/FrameBuffer.h"
#include "model/MediaItemAtomic.h"
#include "support/Peer.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/TestNames.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/AnalysisClips.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>

#include <span>

namespace
{

using namespace CellTest;
using FhTest::BoxMotion;

// 125 frames at 25 fps: the box is absent for the first second.
constexpr size_t kClipFrames = 125;
// Tracked objects at once for each box of a clip, at most (the tracker makes one of a box).
constexpr int kObjectsPerBox = 2;
// Working picture of the motion passes: 640 x 360 scaled to 320 x 240, a
// 32 x 32 grid of 7.5 lines a block row. The box's rows 160..199 of 360 are
// block rows 14..17; one block row of margin either side.
constexpr int kGridSide = 32;
constexpr int kBandFirstRow = 14 - 1;
constexpr int kBandLastRow = 17 + 1;

// What the cell posts to itself after each line pass: the counters of the first line.
struct LinesPosted {
    int first = 0;
    int second = 0;
    bool sameView = false;
};

class LinesEventRecorder : public QObject
{
public:
    explicit LinesEventRecorder(QObject *view) : m_view(view) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::StreamLinesComputed) {
            takeHandedOverEvent(event);
            auto *computed = static_cast<QStreamLinesComputedEvent *>(event);
            LinesPosted posted;
            posted.sameView = computed->view.data() == m_view;
            if (!computed->lines.isEmpty() && computed->lines.first()) {
                posted.first = computed->lines.first()->firstCount;
                posted.second = computed->lines.first()->secondCount;
            }
            QMutexLocker locker(&m_mutex);
            m_posted.append(posted);
        }
        return false;
    }

    QList<LinesPosted> posted()
    {
        QMutexLocker locker(&m_mutex);
        return m_posted;
    }

private:
    QObject *m_view;
    QMutex m_mutex;
    QList<LinesPosted> m_posted;
};

std::vector<QSharedPointer<FrameObject>> clipFrames(const std::string &inputs, bool h264)
{
    std::vector<QSharedPointer<FrameObject>> frames;
    for (auto &buffer : FhTest::clipBuffers(inputs, h264))
        frames.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
    return frames;
}

class AnalysisCell : public CellFixture
{
protected:
    // The registry's analyser rows with or without the zipfian preference.
    static void install(bool zipfian)
    {
        TkCore::Properties properties;
        if (zipfian)
            properties.setString(ModuleProperties::ZipfianEnabled, "true");
        ASSERT_TRUE(AcqTest::replaceModules(std::span<const AcqTest::ModuleReplacement>(), properties));
    }

    // A new cell on the fixture's view, with one counting line from (0.5, 0)
    // to (0.5, 1) on the lines overlay and its 1204 events recorded.
    void makeCountingCell()
    {
        dropCell();
        linesView()->setLines({TkCore::CrossLineF(0.5f, 0.0f, 0.5f, 1.0f)});
        makeCell();
        recorder = std::make_unique<LinesEventRecorder>(view.get());
        controller->installEventFilter(recorder.get());
    }

    void dropCell()
    {
        if (controller) {
            controller->removeEventFilter(recorder.get());
            controller.reset();
            processEvents();
        }
    }

    QStreamLinesView *linesView() const { return view->getOverlayView()->getLinesView(); }

    // The size of the tracker's own list of moving objects; -1 before the first line pass.
    int trackedObjects() const
    {
        auto *tracker = dynamic_cast<HarrisDetectorObjectTrackingModuleContext *>(controller->frameHandler().tracker());
        return tracker ? int(tracker->movingObjects().count()) : -1;
    }

    std::unique_ptr<LinesEventRecorder> recorder;
};

struct CrossingCase {
    const char *what;
    bool h264;
    BoxMotion motion;
    bool checkered;
    bool twoBoxes;
    int first;
    int second;
};

// One case per clip: each runs a few hundred frames through both analysers.
class CountingLine : public AnalysisCell, public ::testing::WithParamInterface<CrossingCase>
{
};

// Left to right goes to firstCount, right to left to secondCount.
const CrossingCase kCrossingCases[] = {
    {"MJPEG left to right", false, BoxMotion::LeftToRight, false, false, 1, 0},
    {"H.264 left to right", true, BoxMotion::LeftToRight, false, false, 1, 0},
    {"MJPEG right to left", false, BoxMotion::RightToLeft, false, false, 0, 1},
    {"H.264 right to left", true, BoxMotion::RightToLeft, false, false, 0, 1},
    {"checkered box", false, BoxMotion::LeftToRight, true, false, 1, 0},
    {"two boxes opposite ways", false, BoxMotion::LeftToRight, false, true, 1, 1},
    {"still box", false, BoxMotion::Still, false, false, 0, 0},
};

TEST_P(CountingLine, CountsEachCrossingOnceOnItsSideAndPostsTheCounters)
{
    install(true);
    setVideoOutputFlags(VideoOutputFlag::LineCrossing);
    const CrossingCase &c = GetParam();
    SCOPED_TRACE(c.what);
    const auto frames =
        clipFrames(c.twoBoxes ? FhTest::twoBoxClipInputs() : FhTest::boxClipInputs(c.motion, c.checkered), c.h264);
    ASSERT_EQ(frames.size(), kClipFrames);
    makeCountingCell();
    const int paintedBefore = painted();
    int maxObjects = 0;
    int framesWithoutGrid = 0;
    for (const auto &frame : frames) {
        feed(frame);
        // The 1204 event hands the counters to the overlay before the next frame reads them.
        processEvents();
        maxObjects = std::max(maxObjects, trackedObjects());
        if (!frame->frame()->hasMotionBlocks())
            ++framesWithoutGrid;
    }

    // Every frame is analysed, shown and carries the line pass's grid.
    // At least: a slow run may also repaint the last picture once the new
    // cell's canvas shows.
    EXPECT_GE(painted() - paintedBefore, int(kClipFrames));
    EXPECT_EQ(framesWithoutGrid, 0);
    ASSERT_NE(dynamic_cast<ZipfianEstimationMotionDetectionModuleContext *>(controller->frameHandler().analyser()),
              nullptr);
    ASSERT_NE(trackedObjects(), -1) << "the tracker ran";
    // The tracker's list is replaced every frame, never appended to: each
    // moving box is one object or two, a still box none.
    const int boxes = c.twoBoxes ? 2 : 1;
    EXPECT_LE(maxObjects, kObjectsPerBox * boxes);
    if (c.motion == BoxMotion::Still)
        EXPECT_EQ(maxObjects, 0);
    else
        EXPECT_GE(maxObjects, boxes);

    // One 1204 event a frame, for this view, the last with the clip's counts.
    const QList<LinesPosted> posted = recorder->posted();
    ASSERT_EQ(posted.size(), qsizetype(kClipFrames));
    EXPECT_TRUE(std::all_of(posted.begin(), posted.end(), [](const LinesPosted &p) { return p.sameView; }));
    EXPECT_EQ(posted.last().first, c.first);
    EXPECT_EQ(posted.last().second, c.second);
    // Counters never go back.
    for (qsizetype i = 1; i < posted.size(); ++i) {
        EXPECT_GE(posted[i].first, posted[i - 1].first) << "frame " << i;
        EXPECT_GE(posted[i].second, posted[i - 1].second) << "frame " << i;
    }

    // The counters are back on the overlay, the line where it was drawn
    // (which counter goes to which integer: OverlayShowsSecondCountFirst).
    ASSERT_EQ(linesView()->lines().size(), 1);
    const TkCore::CrossLineF line = linesView()->lines().first();
    EXPECT_EQ(std::minmax(line.startValue, line.endValue), std::minmax(c.first, c.second));
    EXPECT_FLOAT_EQ(line.start.x, 0.5f);
    EXPECT_FLOAT_EQ(line.start.y, 0.0f);
    EXPECT_FLOAT_EQ(line.end.x, 0.5f);
    EXPECT_FLOAT_EQ(line.end.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clips, CountingLine, ::testing::ValuesIn(kCrossingCases),
                         [](const ::testing::TestParamInfo<CrossingCase> &info) {
                             return TvTest::alnumName(info.param.what);
                         });

// The overlay's first integer (shown beside the line's start) is secondCount,
// its second firstCount, both into the analysis and back.
TEST_F(AnalysisCell, OverlayShowsSecondCountFirst)
{
    install(true);
    setVideoOutputFlags(VideoOutputFlag::LineCrossing);
    const struct {
        const char *what;
        BoxMotion motion;
        int first;
        int second;
    } cases[] = {{"left to right", BoxMotion::LeftToRight, 1, 0}, {"right to left", BoxMotion::RightToLeft, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = clipFrames(FhTest::boxClipInputs(c.motion, false), false);
        makeCountingCell();
        // Counts the operator already had: 7 on the start side, 3 on the end side.
        TkCore::CrossLineF drawn(0.5f, 0.0f, 0.5f, 1.0f);
        drawn.startValue = 7;
        drawn.endValue = 3;
        linesView()->setLines({drawn});
        for (const auto &frame : frames) {
            feed(frame);
            processEvents();
        }
        const QList<LinesPosted> posted = recorder->posted();
        ASSERT_FALSE(posted.isEmpty());
        EXPECT_EQ(posted.last().second, 7 + c.second);
        EXPECT_EQ(posted.last().first, 3 + c.first);
        const TkCore::CrossLineF line = linesView()->lines().value(0);
        EXPECT_EQ(line.startValue, 7 + c.second);
        EXPECT_EQ(line.endValue, 3 + c.first);
    }
}

TEST_F(AnalysisCell, LiveMjpegStreamOfAGenericStreamCountsOneCrossing)
{
    install(true);
    setVideoOutputFlags(VideoOutputFlag::LineCrossing);
    int port = 0;
    auto server = AcqTest::startMjpegGraphServer(port, FhTest::boxGraph(), "/box.mjpg");
    ASSERT_TRUE(server);
    makeCountingCell();

    auto device = QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream());
    device->setAccessHostname("127.0.0.1");
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(IAccessProtocol::Http);
    context->setAccessPort(port);
    context->setRequestUri("/box.mjpg");
    ASSERT_TRUE(startLive(device, context, QStringLiteral("box")));

    // The box appears after a second and crosses x = 320 at about 2.8 s; it has
    // left the picture at about 5.2 s.
    const auto counted = [&] {
        const QList<LinesPosted> posted = recorder->posted();
        return std::any_of(posted.begin(), posted.end(), [](const LinesPosted &p) { return p.first + p.second > 0; });
    };
    const bool crossed = waitFor(counted, 20000);
    QElapsedTimer after;
    after.start();
    // The box's way out of the picture, and at least 25 pictures shown: a
    // loaded machine may need longer for those than the stream's 3.5 s.
    waitFor([&] { return after.elapsed() >= 3500 && painted() >= 25; }, 20000);
    const int shown = painted();
    stopLive();
    processEvents();

    ASSERT_TRUE(crossed) << shown << " frames shown";
    EXPECT_GE(shown, 25);
    // The counters the 1204 events carried. Frames that arrive together are
    // analysed before the GUI thread hands the last counters to the overlay,
    // so a count may be lost and come back from a later event
    // (CountsSurviveFramesAnalysedBeforeTheOverlayIsUpdated): the highest
    // values are the crossings the tracker counted.
    const QList<LinesPosted> posted = recorder->posted();
    int highestFirst = 0;
    int highestSecond = 0;
    std::string changes;
    for (qsizetype i = 0; i < posted.size(); ++i) {
        const LinesPosted before = i > 0 ? posted[i - 1] : LinesPosted();
        highestFirst = std::max(highestFirst, posted[i].first);
        highestSecond = std::max(highestSecond, posted[i].second);
        if (posted[i].first != before.first || posted[i].second != before.second)
            changes += " #" + std::to_string(i) + ":" + std::to_string(posted[i].first) + "/" +
                       std::to_string(posted[i].second);
    }
    // Left to right: firstCount.
    EXPECT_EQ(highestFirst, 1) << changes;
    EXPECT_EQ(highestSecond, 0) << changes;
}

// Frames analysed one after the other before the GUI thread has run (frames
// arriving together on a live stream, a busy GUI thread) each start from the
// overlay's last counters: the crossing counted in one must survive the next.
TEST_F(AnalysisCell, CountsSurviveFramesAnalysedBeforeTheOverlayIsUpdated)
{
    install(true);
    setVideoOutputFlags(VideoOutputFlag::LineCrossing);
    const auto frames = clipFrames(FhTest::boxClipInputs(BoxMotion::LeftToRight, false), false);
    makeCountingCell();
    for (const auto &frame : frames)
        feed(frame);
    processEvents();
    const TkCore::CrossLineF line = linesView()->lines().value(0);
    EXPECT_EQ(line.startValue + line.endValue, 1);
    ASSERT_FALSE(recorder->posted().isEmpty());
    EXPECT_EQ(recorder->posted().last().first, 1);
}

TEST_F(AnalysisCell, WithoutTheZipfianPreferenceTheLinePassFailsAndHidesTheFrames)
{
    install(false);
    setVideoOutputFlags(VideoOutputFlag::LineCrossing);
    const auto frames = clipFrames(FhTest::boxClipInputs(BoxMotion::LeftToRight, false), false);
    makeCountingCell();
    AcqTest::QtLogCapture log;
    for (size_t i = 0; i < 10; ++i) {
        feed(frames[i]);
        processEvents();
    }
    EXPECT_EQ(painted(), 0);
    EXPECT_EQ(log.count("[GUI] Cannot do motion detection"), 10);
    EXPECT_TRUE(recorder->posted().isEmpty());
    EXPECT_FALSE(frames[0]->frame()->hasMotionBlocks());
}

// Display flag 8 alone: the motion analyser's grid lands in the frames shown.
TEST_F(AnalysisCell, FramesShownCarryTheMotionGridWithinTheBoxBand)
{
    setVideoOutputFlags(VideoOutputFlag::MotionBlocks);
    for (const bool zipfian : {true, false}) {
        SCOPED_TRACE(zipfian ? "zipfian" : "frame-difference");
        // The registry's modules are replaced: no context of the old ones may outlive them.
        dropCell();
        install(zipfian);
        const auto frames = clipFrames(FhTest::boxClipInputs(BoxMotion::LeftToRight, false), false);
        ASSERT_EQ(frames.size(), kClipFrames);
        makeCountingCell();
        int marked = 0;
        int outside = 0;
        int notShown = 0;
        for (const auto &frame : frames) {
            feed(frame);
            processEvents();
            const QSharedPointer<VideoFrame> shown = controller->getLastVideoFrame();
            if (!shown || shown->frame() != frame) {
                ++notShown;
                continue;
            }
            const QSharedPointer<Frame> f = frame->frame();
            ASSERT_TRUE(f->hasMotionBlocks());
            const TkCore::Block8 &blocks = f->motionBlocks();
            for (int b = 0; b < kGridSide * kGridSide; ++b) {
                if (!blocks.testBit(b))
                    continue;
                ++marked;
                const int row = b / kGridSide;
                if (row < kBandFirstRow || row > kBandLastRow)
                    ++outside;
            }
        }
        EXPECT_EQ(notShown, 0);
        EXPECT_GT(marked, 50);
        EXPECT_EQ(outside, 0);
        // No line pass ran: no tracker, no 1204 event.
        EXPECT_EQ(controller->frameHandler().tracker(), nullptr);
        EXPECT_TRUE(recorder->posted().isEmpty());
        IVideoAnalyserModuleContext *analyser = controller->frameHandler().analyser();
        if (zipfian)
            EXPECT_NE(dynamic_cast<ZipfianEstimationMotionDetectionModuleContext *>(analyser), nullptr);
        else
            EXPECT_NE(dynamic_cast<FrameDifferenceMotionDetectionModuleContext *>(analyser), nullptr);
    }
}

} // namespace

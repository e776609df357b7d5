// The cell's operations in the GUI thread and its decoding and output choices:
// binding, the resets and the release, the zoom level answered, the current
// time reported only where it counts, the decoder and output choice table.
#include "CellTestSupport.h"

#include "acquisition/StreamViewControllerHooks.h"
#include "acquisition/render/VideoOutputParams.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QImageCanvas.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QtMessageCapture.h"

#include <QSignalSpy>

namespace
{

using namespace CellTest;

class FakeGrid : public IMediaGridIndex
{
public:
    explicit FakeGrid(int index) : index(index) {}
    int getGridIndex() const override { return index; }
    int index;
};

int countText(const QtMessageCapture &capture, const char *text)
{
    int n = 0;
    for (const auto &m : capture.messages())
        n += m.second == QString::fromLatin1(text) ? 1 : 0;
    return n;
}

enum class StreamKind { Camera, GenericStream, RecordingServer, File };

// A stream of a device of that kind; a file is a generic stream without access protocol.
QSharedPointer<NamedStreamDevice> streamOfKind(StreamKind kind)
{
    auto device = NamedDevice::create();
    const int categories[] = {NamedDevice::CategoryCamera, NamedDevice::CategoryGenericStream,
                              NamedDevice::CategoryRecordingServer, NamedDevice::CategoryGenericStream};
    device->setCategory(categories[int(kind)]);
    auto stream = NamedStreamDevice::create(device);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setAccessProtocol(kind == StreamKind::File ? 0 : 1);
    stream->setDeviceContext(context);
    return stream;
}

// Registers the manager's fake for a test's scope.
class RegisteredCellServices
{
public:
    explicit RegisteredCellServices(IStreamCellServices *services) { IStreamCellServices::set(services); }
    ~RegisteredCellServices() { IStreamCellServices::set(nullptr); }
    RegisteredCellServices(const RegisteredCellServices &) = delete;
    RegisteredCellServices &operator=(const RegisteredCellServices &) = delete;
};

class Operations : public CellFixture
{
protected:
    // A new software-decoding cell reset for play, as a cell of the given grid.
    void makeCellOfGrid(FakeGrid *grid)
    {
        QStreamViewController::setDefaultHwAccelKind(0);
        controller = QStreamViewController::create(view.get(), nullptr);
        controller->setGridViewController(grid);
        controller->resetBeforePlay();
    }
};

TEST_F(Operations, DecoderChoicesAsATable)
{
    const char *fisheye = "[GUI] Hardware acceleration is disable for fisheye, fallback to software processing";
    const char *undecoded = "[GUI] Unable to decode the frame";
    const char *fallback = "[GUI] Fallback to software processing";
    const char *noHardware = "[GUI] Unable to found a hardware decoder, fallback to software processing";
    const struct {
        const char *name;
        int kind;
        bool fisheyeStream;
        bool undecodable;
        std::vector<std::pair<const char *, int>> logged;
        bool forceSoftware;
        bool shown;
    } cases[] = {
        {"fisheye, kind 4", 4, true, false, {{fisheye, 1}, {noHardware, 0}}, true, true},
        {"decode failure, kind 0", 0, false, true, {{undecoded, 2}, {fallback, 0}}, false, false},
        {"decode failure, kind 1", 1, false, true, {{undecoded, 2}, {fallback, 2}}, true, false},
        {"no hardware decoder, kind 1", 1, false, false, {{noHardware, 1}}, true, true},
        {"no hardware decoder, kind 4", 4, false, false, {{noHardware, 1}}, true, true},
        {"kind 0", 0, false, false, {{noHardware, 0}, {fallback, 0}}, false, true},
    };
    for (const auto &c : cases) {
        QtMessageCapture capture;
        makeCell(c.kind);
        if (c.fisheyeStream)
            stream->setImageMode(StreamCell::FisheyeImageMode);
        for (int i = 0; i < 2; ++i)
            feed(c.undecodable ? undecodableVideoFrame() : copyOf(jpegFrames()[size_t(i)]));
        for (const auto &[text, count] : c.logged)
            EXPECT_EQ(countText(capture, text), count) << c.name << ": " << text;
        EXPECT_EQ(controller->isForceSoftware(), c.forceSoftware) << c.name;
        EXPECT_EQ(bool(controller->getLastVideoFrame()), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(controller->getLastVideoFrame()->accelerationKind(), c.forceSoftware ? 0 : c.kind) << c.name;
        }
        controller.reset();
        processEvents();
    }
}

// A playing cell whose pictures stop decoding keeps its last picture while
// its acquisition retries: once its stream went on for as long as a switch
// waits without a decoded picture, the information text says that its
// pictures do not decode, until one decodes again.
TEST_F(Operations, APlayingCellWhosePicturesStopDecodingSaysSo)
{
    view->setStreamTitles(61, QStringLiteral("Camera"), QString());
    view->setMediaInfosVisible(true);
    makeCell();
    const QString notice = QStreamView::tr("Pictures do not decode");
    const auto at = [](QSharedPointer<FrameObject> frame, int64_t ms) {
        TkCore::Timeval time;
        time.setMsecs(1700000000000 + ms);
        frame->frame()->setFrameTime(time);
        return frame;
    };
    const auto says = [&] {
        view->updateStatistics(1000);
        return view->getMediaInfosView()->text().contains(notice);
    };
    const struct {
        int64_t atMs;
        bool decodes;
        bool said;
    } steps[] = {
        {0, true, false},
        {40, false, false},
        {StreamCell::UndecodedNoticeMaxMs - 1, false, false},
        {StreamCell::UndecodedNoticeMaxMs, false, true},
        {StreamCell::UndecodedNoticeMaxMs + 2000, false, true},
        {StreamCell::UndecodedNoticeMaxMs + 2040, true, false},
        {StreamCell::UndecodedNoticeMaxMs + 2080, false, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.atMs);
        feed(at(step.decodes ? copyOf(jpegFrames()[0]) : undecodableVideoFrame(), step.atMs));
        EXPECT_EQ(says(), step.said) << view->getMediaInfosView()->text().toStdString();
    }
    EXPECT_TRUE(bool(controller->getLastVideoFrame())) << "the last picture stays";
}

// The notice's wait follows the key frames the cell is given, decoded or not, on the stream's own times: twice
// the longest interval between two and 2 s, at least 4 s and at most 8 s; before a second key frame, 8 s.
TEST_F(Operations, TheUndecodedNoticeWaitsForTheKeyIntervalTheCellIsGiven)
{
    const QString notice = QStreamView::tr("Pictures do not decode");
    const auto at = [](QSharedPointer<FrameObject> frame, int64_t ms, bool key) {
        TkCore::Timeval time;
        time.setMsecs(1700000000000 + ms);
        frame->frame()->setFrameTime(time);
        frame->frame()->setKeyFrame(key);
        return frame;
    };
    const struct {
        const char *name;
        // Decoded key pictures, then key frames that do not decode (every one a key frame: the times of both).
        std::vector<int64_t> decodedKeys, undecodedKeys;
        // From the last decoded picture.
        int64_t waitMs;
    } cases[] = {
        {"a key picture a second", {0, 1000, 2000}, {3000}, 4000},
        {"within the lower bound", {0, 200, 400}, {}, 4000},
        {"2.5 s", {0, 2500}, {5000}, 7000},
        {"the longest interval", {0, 1000, 3000, 4000}, {5000}, 6000},
        {"a long one counts at most 8 s", {0, 5000}, {10000}, 8000},
        {"one key picture only", {0}, {}, 8000},
        {"a key frame that does not decode counts", {0, 1000}, {4000}, 8000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view->clearPicture();
        makeCell();
        view->setMediaInfosVisible(true);
        for (int64_t ms : c.decodedKeys)
            feed(at(copyOf(jpegFrames()[0]), ms, true));
        for (int64_t ms : c.undecodedKeys)
            feed(at(undecodableVideoFrame(), ms, true));
        const int64_t last = c.decodedKeys.back();
        const auto saysAt = [&](int64_t ms) {
            feed(at(undecodableVideoFrame(), ms, false));
            view->updateStatistics(1000);
            return view->getMediaInfosView()->text().contains(notice);
        };
        EXPECT_FALSE(saysAt(last + c.waitMs - 1)) << view->getMediaInfosView()->text().toStdString();
        EXPECT_TRUE(saysAt(last + c.waitMs)) << view->getMediaInfosView()->text().toStdString();
        controller.reset();
        processEvents();
    }
}

// The acquisition's picture watchdog ends an attempt whose data came and did not decode: the camera answers, so
// the cell shows no error of it; its last picture stays, with the notice that says it is the last one, and
// whoever switches the cell's variants hears of it once.
TEST_F(Operations, AnAttemptEndedAsItsPicturesDoNotDecodeKeepsThePictureWithTheNotice)
{
    view->setStreamTitles(61, QStringLiteral("Camera"), QString());
    view->setMediaInfosVisible(true);
    makeCell();
    QSignalSpy undecoded(controller.data(), &QStreamViewController::picturesUndecoded);
    feed(copyOf(jpegFrames()[0]));
    processEvents();
    ASSERT_EQ(painted(), 1);
    const QSharedPointer<VideoFrame> shown = controller->getLastVideoFrame();
    ASSERT_TRUE(shown);

    const struct {
        const char *name;
        bool undecoded;
        bool kept, inError;
    } cases[] = {{"the watchdog's", true, true, false}, {"any other error", false, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QSharedPointer<FrameObject> error = statusFrame(Frame::StatusError);
        error->frame()->setUndecoded(c.undecoded);
        feed(error);
        processEvents();
        view->updateStatistics(1000);
        EXPECT_EQ(controller->getLastVideoFrame() == shown, c.kept);
        EXPECT_EQ(view->isInError(), c.inError);
        EXPECT_EQ(controller->isErrorShown(), c.inError);
        if (!c.inError) {
            EXPECT_TRUE(view->getMediaInfosView()->text().startsWith(
                QLatin1Char(' ') + QStreamView::tr("Pictures do not decode: last picture shown") +
                QLatin1String(" | Camera")))
                << view->getMediaInfosView()->text().toStdString();
            EXPECT_EQ(undecoded.count(), 1);
            // Once, however many attempts end so.
            feed(error);
            processEvents();
            EXPECT_EQ(undecoded.count(), 1);
        }
    }
}

TEST_F(Operations, CodecChangeGivesTheHardwareDecoderANewChance)
{
    QtMessageCapture capture;
    makeCell(1);
    feed(copyOf(jpegFrames()[0]));
    ASSERT_TRUE(controller->isForceSoftware());
    feed(copyOf(jpegFrames()[1]));
    EXPECT_EQ(countText(capture, "[GUI] Unable to found a hardware decoder, fallback to software processing"), 1);
    feed(copyOf(h264Frames()[0]));
    EXPECT_EQ(countText(capture, "[GUI] Unable to found a hardware decoder, fallback to software processing"), 2)
        << "the new codec was tried with the configured kind again";
    EXPECT_TRUE(controller->isForceSoftware());
}

TEST_F(Operations, OutputChoiceOncePerResetAndQtRenderingWithoutAModule)
{
    const char *forced = "[GUI] Force usage of Qt rendering for video output";
    const char *noModule = "[GUI] No video output module found, will use the Qt rendering";
    const struct {
        int kind;
        const char *logged;
    } cases[] = {{0, forced}, {2, noModule}, {3, noModule}, {1, forced}};
    for (const auto &c : cases) {
        QtMessageCapture capture;
        makeCell(c.kind);
        feed(copyOf(jpegFrames()[0]));
        feed(copyOf(jpegFrames()[1]));
        processEvents();
        EXPECT_EQ(countText(capture, c.logged), 1) << c.kind;
        EXPECT_FALSE(controller->getOutputContext()) << c.kind;
        EXPECT_FALSE(controller->isOutputSelectionPending());
        EXPECT_GE(painted(), 1) << c.kind << ": rendered with Qt";
        controller->resetBeforePlay();
        EXPECT_TRUE(controller->isOutputSelectionPending());
        feed(copyOf(jpegFrames()[2]));
        EXPECT_EQ(countText(capture, c.logged), 2) << c.kind << ": once more after the reset";
        controller.reset();
        processEvents();
    }
}

TEST_F(Operations, QtRenderingStaysOnForKindZero)
{
    makeCell(0);
    EXPECT_TRUE(controller->isQtRendering());
    controller->setQtRendering(false);
    EXPECT_TRUE(controller->isQtRendering());
    EXPECT_TRUE(view->getImageCanvas()->isQtPainted());
    controller.reset();
    makeCell(2);
    EXPECT_FALSE(controller->isQtRendering());
    controller->setQtRendering(true);
    EXPECT_TRUE(controller->isQtRendering());
}

TEST_F(Operations, BindingGivesTheHandlerTheStreamAndTheRequestTheMountLocation)
{
    QStreamViewController::setDefaultHwAccelKind(0);
    controller = QStreamViewController::create(view.get(), nullptr);
    stream = NamedStreamDevice::create({});
    stream->setId(77);
    stream->setImageMode(StreamCell::FisheyeImageMode);
    stream->setImageLocation(0);
    item = MediaItemAtomic::create(stream);
    controller->bindAcquisition(item, {}, QStringLiteral("salt"));
    EXPECT_EQ(controller->getNamedStreamDevice(), stream);
    EXPECT_EQ(controller->getStreamHandler()->streamId(), 77);
    EXPECT_EQ(controller->getStreamHandler()->encryptionSalt(), QStringLiteral("salt"));
    EXPECT_EQ(controller->getStreamHandler()->controller(), controller.staticCast<StreamViewControllerHooks>());
    EXPECT_FALSE(controller->getRenderParams().viewPoint.isEmpty());
    EXPECT_FALSE(controller->hasAcquisition());

    // Without a stream the handler keeps its previous identity.
    controller->bindAcquisition(MediaItemAtomic::create(QSharedPointer<NamedProgramDevice>()), {}, QString());
    EXPECT_EQ(controller->getStreamHandler()->streamId(), 77);
    EXPECT_FALSE(controller->getNamedStreamDevice());
}

// Changing how pictures fill their cells shows the last picture again, fitted the new way.
TEST_F(Operations, FitWindowAndKeepAspectRatioActionsRenderTheLastPictureAgain)
{
    QApplicationGUIModels models;
    QWindowMain window(&models, QStringLiteral("Talvenor-viewer"), false);
    QStreamViewController::setDefaultHwAccelKind(0);
    controller = QStreamViewController::create(view.get(), &window);
    stream = NamedStreamDevice::create({});
    item = MediaItemAtomic::create(stream);
    controller->resetBeforePlay();
    controller->bindAcquisition(item, {}, QString());
    feed(copyOf(jpegFrames()[0]));
    processEvents();
    QApplicationActions *actions = window.getApplicationActions();
    for (QAction *action : {actions->getActionVideoFitWindow(), actions->getActionVideoKeepAspectRatio()}) {
        const int before = painted();
        action->trigger();
        processEvents();
        EXPECT_GT(painted(), before) << action->text().toStdString();
    }
    controller->releaseMediaItem();
    controller.reset();
}

TEST_F(Operations, ZoomLevelAndTimeBarExclusion)
{
    makeCell();
    EXPECT_EQ(controller->getZoomLevel(), 100);
    EXPECT_FALSE(controller->isExcludedFromTimeBar());
    controller->toggleExcludedFromTimeBar();
    EXPECT_TRUE(controller->isExcludedFromTimeBar());
    controller->releaseMediaItem();
    EXPECT_FALSE(controller->isExcludedFromTimeBar());
}

TEST_F(Operations, RenderRequestCarriesTheExclusionTheSearchPlayerAndTheOverlayFlag)
{
    const struct {
        int grid;
        bool excluded;
    } cases[] = {{0, false}, {0, true}, {1, false}};
    for (const auto &c : cases) {
        FakeGrid grid(c.grid);
        makeCellOfGrid(&grid);
        controller->bindAcquisition(MediaItemAtomic::create(NamedStreamDevice::create({})), {}, QString());
        feed(copyOf(jpegFrames()[0]));
        if (c.excluded)
            controller->toggleExcludedFromTimeBar();
        const VideoOutputParams request = controller->getRenderParams();
        EXPECT_EQ(request.showIndicator, c.excluded) << c.grid;
        EXPECT_EQ(request.hideDoubtRemoval, c.grid == 1) << c.grid;
        EXPECT_EQ(request.hideFlagBlocks, !view->isViewOverlayNeeded());
        controller.reset();
        processEvents();
    }
}

// A camera cannot replay: while the others replay recordings its cell goes on
// showing live pictures, whose times would carry the bar away from the time
// replayed. Recording servers and files replay.
TEST_F(Operations, CurrentTimeIsReportedForTheMainGridOnlyAndNotByALiveOnlyStreamWhileReplaying)
{
    const struct {
        const char *name;
        int grid;
        StreamKind kind;
        bool live;
        bool reported;
    } cases[] = {
        {"camera live", 0, StreamKind::Camera, true, true},
        {"camera while replaying", 0, StreamKind::Camera, false, false},
        {"generic stream while replaying", 0, StreamKind::GenericStream, false, false},
        {"recording server live", 0, StreamKind::RecordingServer, true, true},
        {"recording server while replaying", 0, StreamKind::RecordingServer, false, true},
        {"file while replaying", 0, StreamKind::File, false, true},
        {"grid 1", 1, StreamKind::RecordingServer, true, false},
        {"grid 1 while replaying", 1, StreamKind::RecordingServer, false, false},
        {"grid 10", 10, StreamKind::Camera, true, false},
    };
    FakeCellServices services;
    const RegisteredCellServices registered(&services);
    for (const auto &c : cases) {
        services.live = c.live;
        FakeGrid grid(c.grid);
        makeCellOfGrid(&grid);
        controller->bindAcquisition(MediaItemAtomic::create(streamOfKind(c.kind)), {}, QString());
        EXPECT_EQ(controller->reportsCurrentTime(), c.reported) << c.name;
        const int before = int(playback.calls().size());
        Q_EMIT view->frameInfosReceived(qint64(4102444800), 250000u);
        const QStringList calls = playback.calls().mid(before);
        if (c.reported)
            EXPECT_EQ(calls, QStringList{QStringLiteral("updateCurrentTime 0 4102444800 250000")}) << c.name;
        else
            EXPECT_TRUE(calls.isEmpty()) << c.name;
        controller.reset();
        processEvents();
    }
}

TEST_F(Operations, ReleaseDropsTheFramesTheItemAndTheDecoder)
{
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    ASSERT_TRUE(controller->getCurrentFrame());
    controller->releaseMediaItem();
    EXPECT_FALSE(controller->getCurrentFrame());
    EXPECT_FALSE(controller->getLastVideoFrame());
    EXPECT_FALSE(controller->getMediaItem());
    EXPECT_FALSE(controller->getNamedStreamDevice());
    EXPECT_FALSE(controller->frameHandler().hasDecoder());
}

TEST_F(Operations, ContentInformationGoesToTheManagerWithTheView)
{
    makeCell();
    StreamViewContentInfos infos;
    infos.title = QStringLiteral("export");
    StreamViewControllerHooks *hooks = controller.data();
    hooks->updateContentInfos(infos);
    EXPECT_TRUE(playback.calls().contains(QStringLiteral("updateContentInfos export")));
}

} // namespace

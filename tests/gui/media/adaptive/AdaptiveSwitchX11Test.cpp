// A camera cell switched to another variant of its stream by a maximise, a
// restore, a settled zoom or a resize, end to end on a real X server (Xvfb
// started by this program): the real main window and manager, a HikVision
// camera read from the fake device (streaming channels k01 at 1920x1080 and
// k02 at 640x360) and the RTSP peer serving those channels' paths. What is
// checked is what the peer is asked for, what the switching cell shows
// meanwhile (sampled at each poll: its picture, its error state) and the
// fallback of a variant that fails, times out or has another aspect. The
// switches run on a clock the test moves by hand, the display as the program
// starts it (pictures fitted to their cell).

#include "AdaptiveX11Fixture.h"

#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "support/CaseReport.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"
#include "support/media/CodecMedia.h"

#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <mutex>

namespace
{

using namespace AdaptiveX11;

// The camera's cell in the grids of four; the other three are of input 2.
constexpr int Switched = 1;
// Sixteen cells leave the main stream a small share of a loaded machine (several
// runs at once on two cores, the sanitizer build): its pictures come slowly.
constexpr int MainIn16Ms = 90000;

// The switch clock on the steady clock, which a test may move ahead: the waits run in real time, as the key
// pictures of the peer's cameras come, and a wait no test sits through is jumped.
class SteadyClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return TkCore::monotonicMsecs() + jumped.load(); }
    std::atomic<int64_t> jumped{0};
};

// The camera's main stream in what the wall learns.
const LearnedStreamKey MainKey{1, QStringLiteral("1"), QStringLiteral("101")};

// What a cell shows, looked at on every sample: a picture (some row not
// black), the picture's rows as tall a share of the canvas as at the first
// look (no bars where the picture was) with no black row among them, no error.
class CellWatch
{
public:
    explicit CellWatch(QStreamViewController *cell) : m_cell(cell) {}

    void sample()
    {
        ++samples;
        if (!m_cell) {
            ++blank;
            return;
        }
        if (m_cell->isErrorShown())
            ++errors;
        auto *view = qobject_cast<QStreamView *>(m_cell->getMediaView());
        QWidget *canvas = view && view->getImageCanvas() ? view->getImageCanvas()->canvasWidget() : nullptr;
        if (!canvas || canvas->width() < 16 || canvas->height() < 16) {
            ++blank;
            return;
        }
        const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int first = -1;
        int last = -1;
        int blackInside = 0;
        int blackRun = 0;
        for (int y = 0; y < shot.height(); ++y) {
            if (blackRow(shot, y)) {
                ++blackRun;
                continue;
            }
            if (first < 0)
                first = y;
            else
                blackInside += blackRun;
            blackRun = 0;
            last = y;
        }
        if (first < 0) {
            ++blank;
            return;
        }
        const double share = double(last - first + 1) / shot.height();
        if (pictureShare < 0)
            pictureShare = share;
        // A row or two of rounding where the scaled picture meets the border.
        if (blackInside > 2 || share < pictureShare - 0.03) {
            if (bars++ == 0)
                firstBars = "rows " + std::to_string(first) + " to " + std::to_string(last) + " of a " +
                            std::to_string(shot.width()) + "x" + std::to_string(shot.height()) + " canvas" +
                            (m_cell->isHoldingForSwitch() ? " in the hold" : "");
        }
    }
    std::string text() const
    {
        return std::to_string(samples) + " samples: " + std::to_string(blank) + " blank, " + std::to_string(bars) +
               " with bars, " + std::to_string(errors) + " in error (picture share " + std::to_string(pictureShare) +
               "), first bars: " + firstBars;
    }

    int samples = 0;
    int blank = 0;
    int bars = 0;
    int errors = 0;
    double pictureShare = -1;
    std::string firstBars;

private:
    static bool blackRow(const QImage &shot, int y)
    {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if (qRed(line[x]) > 24 || qGreen(line[x]) > 24 || qBlue(line[x]) > 24)
                return false;
        return true;
    }

    QPointer<QStreamViewController> m_cell;
};

// The program's decoder on a machine of 8 CPUs, where a large stream at 30 fps opens on frame threads. Of each
// H.265 decoder it says how many key frames it was given up to its first picture and the threads it ran then.
class EightCpuDecoder : public AVCodecModule
{
public:
    struct FirstPicture {
        int keyFrames = 0;
        int frameThreads = 0;
        bool out = false;
    };

    explicit EightCpuDecoder(TkThreading::IModuleThreading *threading)
        : AVCodecModule(threading, &CodecMedia::eightCpuMachine())
    {
    }
    bool decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params) override
    {
        const bool done = AVCodecModule::decodeToQueue(context, buffer, params);
        auto *c = dynamic_cast<AVCodecModuleContext *>(context);
        if (!c || !buffer || c->dataType.code() != DataType::VideoHEVC)
            return done;
        std::lock_guard<std::mutex> lock(mutex());
        std::vector<std::pair<const void *, FirstPicture>> &list = decoders();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto &entry) { return entry.first == context; });
        if (it == list.end())
            it = list.insert(list.end(), {context, FirstPicture()});
        FirstPicture &first = it->second;
        if (first.out)
            return done;
        first.keyFrames += buffer->isKeyFrame() ? 1 : 0;
        if (context->hasDecodedFrame()) {
            first.out = true;
            first.frameThreads = c->threadKind == DecoderThreads::Kind::Frame ? c->threadCount : 0;
        }
        return done;
    }
    // The H.265 decoders made since the last call, in order.
    static std::vector<FirstPicture> taken()
    {
        std::lock_guard<std::mutex> lock(mutex());
        std::vector<FirstPicture> out;
        for (const auto &entry : decoders())
            out.push_back(entry.second);
        return out;
    }
    static void clear()
    {
        std::lock_guard<std::mutex> lock(mutex());
        decoders().clear();
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::pair<const void *, FirstPicture>> &decoders()
    {
        static std::vector<std::pair<const void *, FirstPicture>> list;
        return list;
    }
};

const AcqTest::ModuleReplacement EightCpuModules[] = {
    {"AVCodecModule", &createModule<EightCpuDecoder>},
};

class AdaptiveSwitch : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (HasFatalFailure())
            return;
        clock = QSharedPointer<HandClock>::create();
        // The program's display at start-up: pictures fill their cell.
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow);
    }
    void TearDown() override
    {
        IStreamCellServices::set(nullptr);
        services.reset();
        if (manager)
            manager->setSwitchClock(nullptr);
        Fixture::TearDown();
        // A stream holds its device and the device its streams.
        if (otherDevice)
            otherDevice->clearStreams();
        // Once no cell decodes with them.
        if (std::exchange(eightCpus, false))
            AcqTest::restoreModules(EightCpuModules);
    }
    // The program's modules with its decoder on a machine of 8 CPUs (before anything of the program starts).
    void onEightCpus()
    {
        ASSERT_TRUE(AcqTest::replaceModules(EightCpuModules));
        eightCpus = true;
        EightCpuDecoder::clear();
    }

    // The peer with these aliases of input 1's channels (input 2's are on
    // /h264hd and /h264sub), the camera's sub-streams of that size (0x0: not
    // said); the mounts held are kept prepared by clients of the peer's own,
    // whose frames say whether the peer streams.
    void start(const std::vector<std::string> &input1, int subWidth = 640, int subHeight = 360,
               std::initializer_list<const char *> held = {"/h264hd", "/h264sub"},
               const std::vector<std::string> &peerOptions = {})
    {
        DeviceTest::HikVisionCameraShape shape;
        shape.inputs = 2;
        shape.subWidth = subWidth;
        shape.subHeight = subHeight;
        std::vector<std::string> options = {"--alias", std::string(Main2) + "=/h264hd", "--alias",
                                            std::string(Sub2) + "=/h264sub"};
        for (const std::string &alias : input1) {
            options.push_back("--alias");
            options.push_back(alias);
        }
        options.insert(options.end(), peerOptions.begin(), peerOptions.end());
        startPeers(shape, options, held);
        if (HasFatalFailure())
            return;
        openManagerWindow();
        manager->setSwitchClock(clock);
        // What a cell's wheel and smart stream ask of the manager.
        services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        IStreamCellServices::set(services.get());
        device = camera(1);
    }
    void startWithBothChannels() { start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264sub"}); }

    // A grid of `count` cells (a 2x2 unless said): the camera's input 1 in
    // cell 1, input 2 around it.
    void playGrid(int count = 4)
    {
        auto items = MediaItemAtomicList::create();
        for (int i = 0; i < count; ++i)
            items->addStream(i == Switched ? stream(10, 1, "101") : stream(uint32_t(20 + i), 2, "201"));
        QPlayStreamsParams params = MediaTest::newPlay();
        manager->playMediaItems(items, params);
        ASSERT_EQ(cells(0), count);
    }
    // The preference on, the 2x2 of playGrid on the sub-streams: every cell
    // showing them, their four sessions open.
    void playSubGrid(Describes &describes)
    {
        getPreferences()->setStreamProfileAdaptive(true);
        playGrid();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(allShow(QStringLiteral("640x360")));
        ASSERT_TRUE(describes.readUntil(
            [&] {
                return describes.sessions({Sub1, Sub2}) == 4;
            },
            EventWithinMs))
            << describes.text();
    }
    // The preference off, one cell playing input 1's main stream on /h264stopsdecoding, showing its pictures,
    // its acquisition under the program's own picture watchdog.
    QSharedPointer<AcquisitionThread>
    playAloneAStreamThatStopsDecoding(const std::vector<std::string> &peerOptions = {})
    {
        start({std::string(Main1) + "=/h264stopsdecoding"}, 640, 360, {}, peerOptions);
        if (HasFatalFailure())
            return {};
        getPreferences()->setStreamProfileAdaptive(false);
        auto items = MediaItemAtomicList::create();
        items->addStream(stream(10, 1, "101"));
        manager->playMediaItems(items, MediaTest::newPlay());
        EXPECT_EQ(cells(0), 1);
        if (cells(0) != 1 || !showsPictures(0, QStringLiteral("640x360"), PicturesToShow))
            return {};
        watchdogs.stop();
        const QSharedPointer<AcquisitionThread> acquisition = cell(0, 0)->getAcquisition();
        if (acquisition)
            acquisition->setPictureWatchdog(AcquisitionThread::DefaultPictureTimeoutMs, 0);
        return acquisition;
    }
    // The peer's /h264stopsdecoding stops decoding; what the peer was asked before is forgotten.
    void stopDecoding(Describes &describes)
    {
        ASSERT_EQ(::kill(rtsp.pid(), SIGHUP), 0);
        ASSERT_EQ(rtsp.waitForLine("STOPS DECODING ", EventWithinMs), "/h264stopsdecoding") << rtsp.lastLines();
        describes.clear();
    }
    QList<QSharedPointer<AcquisitionThread>> acquisitions() const
    {
        QList<QSharedPointer<AcquisitionThread>> list;
        for (int i = 0; i < cells(0); ++i)
            list.append(cell(0, i)->getAcquisition());
        return list;
    }
    void toggleMaximised(int i)
    {
        manager->toggleMaximizedCell(cell(0, i).data(), true, QPlayStreamsParams(false, false));
    }
    // Cell i shows this size and `pictures` pictures more, sampled on the way
    // by watch when one is given.
    bool showsPictures(int i, const QString &size, int pictures, CellWatch *watch = nullptr,
                       int timeoutMs = EventWithinMs)
    {
        const std::function<void()> look = watch ? std::function<void()>([watch] { watch->sample(); }) : nullptr;
        return Fixture::showsPictures(i, size, pictures, look, timeoutMs);
    }
    bool allShow(const QString &size)
    {
        bool ok = true;
        for (int i = 0; i < cells(0); ++i)
            ok = showsPictures(i, i == Switched ? size : QStringLiteral("640x360"), PicturesToShow) && ok;
        return ok;
    }
    void wheel(int i, bool in)
    {
        QWidget *view = cell(0, i)->getMediaView();
        const QPoint at(view->width() / 2, view->height() / 2);
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    // The main window at this size, its grid laid out for it, and the grid
    // played again as the window's reload after a resize does.
    void resizeWindow(QSize size)
    {
        QMediaGridView *gridView = grid(0)->getMediaGridView();
        const QSize before = gridView->size();
        window->resize(size);
        EXPECT_TRUE(waitFor([&] { return gridView->size() != before; }, 5000)) << "grid still " << before.width();
        QPlayStreamsParams request(false, false);
        request.setNewStreams(false);
        manager->applyPlayState(request);
        manager->replayGridAfterResize(request);
    }

    // The 2x2 on its sub-streams, cell 1 maximised as the camera goes down (signalled: the test takes it down
    // once the maximise is asked for; otherwise the peer does it on its own), its error shown, until the camera
    // is back. The program's events go on meanwhile: what the wall learns while the camera is down is its pace.
    void maximiseAsTheCameraGoesDown(bool signalled)
    {
        Describes describes(rtsp);
        playSubGrid(describes);
        ASSERT_FALSE(HasFatalFailure());
        retryPauseStepMs = 100;
        toggleMaximised(Switched);
        ASSERT_FALSE(grid(0)->areAllCellsVisible());
        if (signalled)
            ASSERT_EQ(::kill(rtsp.pid(), SIGUSR2), 0);
        ASSERT_FALSE(rtsp.waitForLine("DOWN ", EventWithinMs).empty()) << rtsp.lastLines();
        EXPECT_TRUE(waitFor([&] { return streamCell(Switched)->isErrorShown(); }, EventWithinMs));
        ASSERT_TRUE(waitFor([&] { return !rtsp.waitForLine("UP ", 10).empty(); }, EventWithinMs)) << rtsp.lastLines();
    }
    // Input 1's main stream on the peer's `mount`, a camera whose key picture comes every 12 s or every
    // minute, kept encoding by a client of the peer's own so that the program joins it between two key
    // pictures; its sub-stream on /h264sub. The switches run on the steady clock, the acquisitions under the
    // program's own picture watchdog.
    void startOnALongKeyIntervalCamera(const char *mount)
    {
        programWatchdog = true;
        start({std::string(Main1) + "=" + mount, std::string(Sub1) + "=/h264sub"}, 640, 360, {"/h264sub", mount});
        if (HasFatalFailure())
            return;
        keyMount = mount;
        manager->setSwitchClock(steady);
    }
    // Past the peer's next key picture of that mount by afterMs: its next one is as much nearer.
    bool afterNextKeyPicture(int afterMs)
    {
        // What the peer said before is past.
        while (!rtsp.waitForLine("", 20).empty()) {
        }
        if (rtsp.waitForLine("KEY ", EventWithinMs) != keyMount) {
            ADD_FAILURE() << "no key picture of " << keyMount << "; " << rtsp.lastLines();
            return false;
        }
        QElapsedTimer since;
        since.start();
        return waitFor([&] { return since.elapsed() >= afterMs; }, afterMs + EventWithinMs);
    }
    // Cell Switched maximised shows the main stream, without a blank or an error, after `fallbacks` unmarked
    // fallbacks of it.
    void expectMaximisedOnTheMainStreamAfter(int fallbacks, const TvTest::LogCapture &capture)
    {
        CellWatch watch(streamCell(Switched));
        EXPECT_TRUE(maximisedUntilSwitched(watch));
        EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
        EXPECT_EQ(watch.blank, 0) << watch.text();
        EXPECT_EQ(watch.errors, 0) << watch.text();
        EXPECT_EQ(capture.count("channel 1: profile 101 "), fallbacks) << capture.linesWith("channel 1: profile 101 ");
        EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
    }
    // Cell Switched maximised, sampled by watch until its switch ends.
    bool maximisedUntilSwitched(CellWatch &watch)
    {
        toggleMaximised(Switched);
        EXPECT_FALSE(grid(0)->areAllCellsVisible());
        return waitFor(
            [&] {
                watch.sample();
                return !manager->isCellSwitching(streamCell(Switched));
            },
            EventWithinMs);
    }
    // Cell Switched selected, as before each maximise from the screen: the manager reads its device's properties
    // again.
    void selectCell(const QtMessageCapture &messages)
    {
        const auto reads = [&] {
            int n = 0;
            for (const auto &[type, text] : messages.messages())
                n += text.startsWith(QLatin1String("[Controller] Update device properties for device #1 ")) ? 1 : 0;
            return n;
        };
        const int before = reads();
        QMediaGridView *gridView = grid(0)->getMediaGridView();
        auto *view = qobject_cast<QAbstractMediaView *>(cell(0, Switched)->getMediaView());
        ASSERT_TRUE(gridView && view);
        if (gridView->getSelectedMediaView() == view)
            gridView->unselectMediaView(view);
        gridView->selectMediaView(view);
        // Its answer reaches the manager as an event.
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(reads(), before) << "the selection read no properties";
    }
    const QString waitingNotice = QStreamView::tr("Waiting for the camera's key picture");
    const QString undecodedNotice = QStreamView::tr("Pictures do not decode");
    // How cell i waited for a key picture, looked at on each poll: when (since the start given) its information
    // text first said that it waits for the camera's key picture, and whether it ever said that its pictures do
    // not decode, or showed an error.
    struct KeyWait {
        QElapsedTimer since;
        qint64 noticeAtMs = -1;
        bool undecoded = false;
        bool error = false;
        std::string text() const
        {
            return "notice at " + std::to_string(noticeAtMs) + " ms, undecoded " + std::to_string(undecoded) +
                   ", error " + std::to_string(error);
        }
    };
    void sample(int i, KeyWait &wait)
    {
        QStreamView *view = viewOf(i);
        QStreamViewController *c = streamCell(i);
        if (!view || !c)
            return;
        const QString text = shownSize(view);
        if (wait.noticeAtMs < 0 && text.contains(waitingNotice))
            wait.noticeAtMs = wait.since.elapsed();
        wait.undecoded = wait.undecoded || text.contains(undecodedNotice);
        wait.error = wait.error || view->isInError() || c->isErrorShown();
    }
    // Its pictures stop decoding before the wall starts (the peer's SIGHUP) when stopDecoding.
    // dataWithoutKey: its data comes and no key picture ever (the cell says from 4 s on that it waits for one).
    void startsOnABrokenSubStream(const char *mount, const std::string &warning, bool stopDecoding = false,
                                  bool dataWithoutKey = false);

    QSharedPointer<HandClock> clock;
    const QSharedPointer<SteadyClock> steady = QSharedPointer<SteadyClock>::create();
    std::string keyMount;
    std::unique_ptr<QMediaItemManagerCellServices> services;
    bool eightCpus = false;
    // A second device's cameras; an RTSP peer of cameras of its own.
    QSharedPointer<NamedDevice> otherDevice;
    TvTest::PeerProcess ownPeer;
};

// With the preference on, a maximise moves only the camera's cell from its
// sub-stream to its main stream, in one session each, with its last picture on
// screen until the main stream's first; the hidden cells stop and start again
// on the restore.
TEST_F(AdaptiveSwitch, AMaximiseSwitchesTheCellToTheMainStreamWithoutABlankOrBarsAndTheRestoreBack)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    describes.clear();

    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    CellWatch watch(switched);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), PicturesToShow, &watch));
    ASSERT_GT(watch.pictureShare, 0);
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(manager->isCellSwitching(switched));
    // The switch ends at the main stream's first picture, and the pictures go on.
    EXPECT_TRUE(waitFor(
        [&] {
            watch.sample();
            return !manager->isCellSwitching(switched);
        },
        EventWithinMs));
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
    EXPECT_EQ(watch.blank, 0) << watch.text();
    EXPECT_EQ(watch.bars, 0) << watch.text();
    EXPECT_EQ(watch.errors, 0) << watch.text();
    EXPECT_TRUE(describes.readUntil(
        [&] {
            return describes.count({Main1}) >= 1 && describes.teardowns({Sub1, Sub2}) >= 4;
        },
        EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.teardowns({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Main1}), 1) << describes.text();
    EXPECT_EQ(describes.teardowns({Sub2}), 3) << describes.text();
    EXPECT_EQ(describes.count({Sub1, Sub2, Main2}), 0) << describes.text();
    EXPECT_EQ(describes.sessions({Main1}), 1) << describes.text();
    describes.clear();

    // Back: the camera's cell returns to its sub-stream the same way, the
    // hidden cells start again; its picture fills the cell as before.
    CellWatch back(switched);
    back.pictureShare = watch.pictureShare;
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), PicturesToShow, &back));
    EXPECT_EQ(back.blank, 0) << back.text();
    EXPECT_EQ(back.bars, 0) << back.text();
    EXPECT_EQ(back.errors, 0) << back.text();
    EXPECT_TRUE(allShow(QStringLiteral("640x360")));
    EXPECT_TRUE(describes.readUntil(
        [&] {
            return describes.sessions({Sub1, Sub2}) == 4 && describes.teardowns({Main1}) >= 1;
        },
        EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Sub2}), 3) << describes.text();
    EXPECT_EQ(describes.teardowns({Main1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Main1, Main2}), 0) << describes.text();
}

// A maximise to a main stream that a machine of 8 CPUs decodes on 2 frame threads (a 6 MP camera at 30 fps
// that sends its parameter sets once, a key picture every 12): the held switch gives the decoder the key
// picture's group, so the key picture comes out with the next frame, before the second key frame, and the
// switch ends on it.
TEST_F(AdaptiveSwitch, AMaximiseToAMainStreamOnFrameThreadsShowsItsKeyPictureBeforeTheNextKeyFrame)
{
    onEightCpus();
    ASSERT_FALSE(HasFatalFailure());
    start({std::string(Main1) + "=/h265once6mp", std::string(Sub1) + "=/h264sub"}, 640, 360, {"/h264hd", "/h264sub"},
          {"--h265-once"});
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(waitFor([&] { return !manager->isCellSwitching(switched); }, EventWithinMs));
    // Three groups: the decoder's threads are timed again at the key pictures that follow.
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("3072x2048"), 3 * 12));
    const std::vector<EightCpuDecoder::FirstPicture> decoders = EightCpuDecoder::taken();
    ASSERT_EQ(decoders.size(), 1u);
    EXPECT_TRUE(decoders.front().out);
    EXPECT_EQ(decoders.front().frameThreads, 2);
    EXPECT_EQ(decoders.front().keyFrames, 1) << "key frames given before the first picture came out";
    EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
    EXPECT_EQ(capture.count("", TkCore::LogLevelError), 0) << capture.linesWith("", TkCore::LogLevelError);
}

// A wheel zoom of one cell settles on the main stream, and back at 100 % on
// the sub-stream; the other visible cells keep their sessions.
TEST_F(AdaptiveSwitch, AWheelZoomSettlesOnTheMainStreamAndBackAtFullSizeWithoutRestartingTheOtherCells)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    const QList<QSharedPointer<AcquisitionThread>> before = acquisitions();
    QStreamViewController *zoomed = streamCell(Switched);
    ASSERT_NE(zoomed, nullptr);
    struct Step {
        bool in;
        const char *from;
        const char *to;
        const char *size;
    };
    const Step steps[] = {{true, Sub1, Main1, "1920x1080"}, {false, Main1, Sub1, "640x360"}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.to);
        describes.clear();
        CellWatch watch(zoomed);
        const QWeakPointer<AcquisitionThread> stopped = zoomed->getAcquisition();
        wheel(Switched, step.in);
        // The zoom settles on its own timer.
        EXPECT_TRUE(waitFor(
            [&] {
                watch.sample();
                describes.readAvailable();
                return describes.count({step.to}) >= 1;
            },
            EventWithinMs))
            << describes.text() << " at zoom " << zoomed->getZoomLevel();
        EXPECT_TRUE(showsPictures(Switched, QString::fromLatin1(step.size), PicturesToShow, &watch));
        EXPECT_TRUE(describes.readUntil([&] { return describes.teardowns({step.from}) >= 1; }, EventWithinMs))
            << teardownReport(describes, step.from, stopped) << "\n"
            << rtsp.lastLines();
        EXPECT_EQ(describes.count({step.to}), 1) << describes.text();
        EXPECT_EQ(describes.teardowns({step.from}), 1) << describes.text();
        EXPECT_EQ(watch.blank, 0) << watch.text();
        EXPECT_EQ(watch.errors, 0) << watch.text();
        // No other cell restarted.
        EXPECT_EQ(describes.requests({Main2, Sub2}), 0) << describes.text();
        const QList<QSharedPointer<AcquisitionThread>> now = acquisitions();
        for (int i : {0, 2, 3})
            EXPECT_EQ(now[i], before[i]) << "cell " << i;
    }
    EXPECT_EQ(zoomed->getZoomLevel(), 100);
}

// Resizes of the main window across the threshold within the dwell of the
// automatic trigger switch the cell once; past the dwell it switches again.
TEST_F(AdaptiveSwitch, ResizesAcrossTheThresholdWithinTheDwellSwitchTheCellOnce)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    auto items = MediaItemAtomicList::create();
    items->addStream(stream(10, 1, "101"));
    QPlayStreamsParams params = MediaTest::newPlay();
    manager->playMediaItems(items, params);
    ASSERT_EQ(cells(0), 1);
    ASSERT_TRUE(showsPictures(0, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(describes.readUntil([&] { return describes.sessions({Main1}) == 1; }, EventWithinMs))
        << describes.text();
    describes.clear();
    const QSize large(MediaTest::ManagerWindowWidth, MediaTest::ManagerWindowHeight);
    const QSize small(560, 440);
    // Past the dwell of the play: the first resize switches.
    clock->now += AdaptiveStream::AutomaticDwellMs;
    resizeWindow(small);
    ASSERT_TRUE(showsPictures(0, QStringLiteral("640x360"), PicturesToShow));
    QSharedPointer<AcquisitionThread> acquisition = cell(0, 0)->getAcquisition();
    // Back and forth within the dwell: the cell keeps its session.
    for (const QSize &size : {large, small, large}) {
        SCOPED_TRACE(size.width());
        clock->now += 1000;
        resizeWindow(size);
        EXPECT_EQ(cell(0, 0)->getAcquisition(), acquisition);
    }
    EXPECT_TRUE(showsPictures(0, QStringLiteral("640x360"), PicturesToShow));
    // Past it, large again: the main stream.
    clock->now += AdaptiveStream::AutomaticDwellMs;
    resizeWindow(small);
    resizeWindow(large);
    EXPECT_TRUE(showsPictures(0, QStringLiteral("1920x1080"), PicturesToShow));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Main1}) >= 1; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Main1}), 1) << describes.text();
    EXPECT_EQ(describes.sessions({Main1, Sub1}), 1) << describes.text();
}

// With the preference off a maximise, its restore and a zoom leave the camera's
// session alone: its paths see no request at all.
TEST_F(AdaptiveSwitch, WithThePreferenceOffAMaximiseAndAZoomSendTheCameraNoRequest)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    getPreferences()->setStreamProfileAdaptive(false);
    Describes describes(rtsp);
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(describes.readUntil(
        [&] {
            return describes.sessions({Main1, Main2}) == 4;
        },
        EventWithinMs))
        << describes.text();
    describes.clear();
    QStreamViewController *camera = streamCell(Switched);
    const QSharedPointer<AcquisitionThread> acquisition = camera->getAcquisition();
    CellWatch watch(camera);
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
    for (bool in : {true, false}) {
        wheel(Switched, in);
        EXPECT_TRUE(waitFor(
            [&] {
                watch.sample();
                return !camera->smartStreamTimer().isActive();
            },
            EventWithinMs));
        EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
    }
    EXPECT_EQ(camera->getZoomLevel(), 100);
    EXPECT_EQ(camera->getAcquisition(), acquisition);
    // The hidden cells came back, and what the peer was asked by then is all there is.
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Main2}) >= 3; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.requests({Main1, Sub1}), 0) << describes.text();
    EXPECT_EQ(watch.blank, 0) << watch.text();
    EXPECT_EQ(watch.errors, 0) << watch.text();
}

// A sub-stream that never yields a key picture: the restore switches the
// maximised cell onto it, the hold keeps the main stream's last picture, and
// at its time-out on the switch clock the cell goes back to the main stream
// with one warning; its data came, so it is not marked.
TEST_F(AdaptiveSwitch, ASwitchToASubStreamWithoutAKeyPictureTimesOutAndGoesBack)
{
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/garbage264"});
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    // Played with the preference off: every cell on its configured stream.
    getPreferences()->setStreamProfileAdaptive(false);
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    getPreferences()->setStreamProfileAdaptive(true);
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    ASSERT_TRUE(describes.readUntil([&] { return describes.sessions({Main1}) == 1; }, EventWithinMs))
        << describes.text();
    describes.clear();
    QStreamViewController *switched = streamCell(Switched);
    CellWatch watch(switched);
    watch.sample();
    TvTest::LogCapture capture;
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(manager->isCellSwitching(switched));
    ASSERT_TRUE(describes.readUntil([&] { return describes.count({Sub1}) >= 1; }, EventWithinMs)) << describes.text();
    // The wait counts from the session's start (its first picture received).
    ASSERT_TRUE(waitFor(
        [&] {
            const CellStreamSwitch *unit = manager->cellSwitch(switched);
            return unit && unit->hasStarted();
        },
        EventWithinMs));
    ASSERT_TRUE(othersSettled(Switched));
    // Its data comes without a key picture: from 4 s on the cell says so over the picture it holds.
    EXPECT_TRUE(waitFor(
        [&] {
            watch.sample();
            QStreamView *view = viewOf(Switched);
            return view && shownSize(view).contains(waitingNotice);
        },
        EventWithinMs));
    // Just short of the time-out the cell still waits on the sub-stream.
    clock->now += AdaptiveStream::SwitchTimeoutDefaultMs - 1;
    EXPECT_TRUE(showsPictures(0, QStringLiteral("640x360"), PicturesToShow, &watch));
    EXPECT_TRUE(manager->isCellSwitching(switched));
    EXPECT_EQ(capture.count("showed no key picture in time"), 0) << capture.linesWith("showed no key picture");
    clock->now += 1;
    const std::string line = "[GUI] Device #1, channel 1: profile 102 showed no key picture in time (8 s); waited for "
                             "longer at its next play";
    EXPECT_TRUE(waitFor(
        [&] {
            watch.sample();
            return capture.contains(line);
        },
        EventWithinMs))
        << ::testing::PrintToString(capture.texts());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Main1}) >= 1 && describes.teardowns({Sub1}) >= 1; },
                                    EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.count({Main1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.sessions({Main1, Sub1}), 1) << describes.text();
    // Its data came: left out unmarked, waited for longer at its next play.
    EXPECT_EQ(capture.count("showed no key picture in time"), 1) << capture.linesWith("showed no key picture");
    EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
    EXPECT_EQ(watch.blank, 0) << watch.text();
    EXPECT_EQ(watch.errors, 0) << watch.text();
}

// A peer without the sub-stream's path (404): the cell tries it once, warns
// once and plays the main stream; within the five minutes a maximise and
// restore leave the sub-stream alone, and past them too (the restored cell
// would hold its picture still through the try); a new layout tries it again
// and, failing again, it is left alone for ten.
TEST_F(AdaptiveSwitch, ASubStreamThePeerDoesNotServeIsTriedOnceThenNotForFiveMinutes)
{
    start({std::string(Main1) + "=/h264hd"});
    ASSERT_FALSE(HasFatalFailure());
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    TvTest::LogCapture capture;
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(allShow(QStringLiteral("1920x1080")));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Main1}) >= 1 && describes.count({Sub2}) >= 3; },
                                    EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Main1}), 1) << describes.text();
    const std::string line = "[GUI] Device #1, channel 1: profile 102 failed; not chosen again for 5 minutes";
    EXPECT_EQ(capture.count(line), 1) << ::testing::PrintToString(capture.texts());
    EXPECT_EQ(capture.count("not chosen again"), 1) << capture.linesWith("not chosen again");
    describes.clear();
    // Within the five minutes.
    ASSERT_TRUE(othersSettled(Switched));
    clock->now += AdaptiveStream::FailedVariantMs - 60000;
    toggleMaximised(Switched);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    toggleMaximised(Switched);
    ASSERT_TRUE(allShow(QStringLiteral("1920x1080")));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Sub2}) >= 3; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.requests({Main1, Sub1}), 0) << describes.text();
    // Past them, the restore leaves it alone too; the next layout tries it again.
    ASSERT_TRUE(othersSettled(Switched));
    clock->now += 60000;
    toggleMaximised(Switched);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    toggleMaximised(Switched);
    ASSERT_TRUE(allShow(QStringLiteral("1920x1080")));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Sub2}) >= 6; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.requests({Sub1}), 0) << describes.text();
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Sub1}) >= 1; }, EventWithinMs)) << describes.text();
    // Failed again: its mark is twice as long.
    EXPECT_TRUE(waitFor(
        [&] {
            return capture.count("[GUI] Device #1, channel 1: profile 102 failed again; not chosen again for 10 "
                                 "minutes") == 1;
        },
        EventWithinMs))
        << capture.linesWith("not chosen again");
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
}

// A sub-stream whose size the camera does not say, learned as 640x480 beside
// a 1920x1080 main stream: marked once for the run, the cell goes back to the
// main stream and stays there.
TEST_F(AdaptiveSwitch, AnUnknownSizeSubStreamOfAnotherAspectIsMarkedOnceAndTheCellGoesBack)
{
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264"}, 0, 0, {"/h264hd", "/h264sub", "/h264"});
    ASSERT_FALSE(HasFatalFailure());
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    TvTest::LogCapture capture;
    // Tiles small enough for a variant of unknown size: a 4x4.
    playGrid(16);
    ASSERT_FALSE(HasFatalFailure());
    const std::string line = "[GUI] Device #1, channel 1: profile 102 sends pictures of another aspect than the "
                             "configured stream; not chosen again in this run";
    EXPECT_TRUE(waitFor([&] { return capture.contains(line); }, EventWithinMs))
        << ::testing::PrintToString(capture.texts());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, nullptr, MainIn16Ms));
    EXPECT_TRUE(describes.readUntil([&] { return describes.count({Main1}) >= 1 && describes.teardowns({Sub1}) >= 1; },
                                    EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Main1}), 1) << describes.text();
    describes.clear();
    // For the run: a maximise and restore past five minutes leave it out.
    ASSERT_TRUE(othersSettled(Switched));
    clock->now += AdaptiveStream::FailedVariantMs + 60000;
    toggleMaximised(Switched);
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, nullptr, MainIn16Ms));
    toggleMaximised(Switched);
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, nullptr, MainIn16Ms));
    EXPECT_TRUE(describes.readUntil(
        [&] {
            return describes.count({Sub2, Main2}) >= 15;
        },
        EventWithinMs))
        << describes.text();
    EXPECT_EQ(describes.requests({Main1, Sub1}), 0) << describes.text();
    EXPECT_EQ(capture.count("not chosen again"), 1) << capture.linesWith("not chosen again");
}

// The colour bars of the peer's cameras as the screen shows a cell, read from
// the window's pixels: a picture fitted to its cell has its top bars end at
// two thirds of the cell's height and each bar a seventh of its width; a
// picture drawn at another size (a crop from its centre, a picture taller or
// wider than the cell) has them elsewhere.
class FittedBars
{
public:
    FittedBars(QWidget *window, QStreamViewController *cell) : m_window(window), m_cell(cell) {}

    void sample()
    {
        auto *view = m_cell ? qobject_cast<QStreamView *>(m_cell->getMediaView()) : nullptr;
        QWidget *canvas = view && view->getImageCanvas() ? view->getImageCanvas()->canvasWidget() : nullptr;
        if (!m_window || !canvas || !canvas->isVisible() || canvas->width() < 64 || canvas->height() < 64)
            return;
        const QPoint at = canvas->mapTo(m_window, QPoint(0, 0));
        const QImage shot = m_window->screen()
                                ->grabWindow(m_window->winId(), at.x(), at.y(), canvas->width(), canvas->height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        if (shot.size() != canvas->size())
            return;
        const int end = topBarsEnd(shot);
        const int bar = widestInnerRun(shot, shot.height() / 3);
        // No bars at all (black before a first picture, an error): nothing to measure.
        if (end < 0 || bar < 0)
            return;
        ++measured;
        const bool rows = std::abs(end - shot.height() * 2 / 3) > shot.height() / 25 + 2;
        const bool columns = std::abs(bar - shot.width() / 7) > shot.width() / 50 + 3;
        if (rows || columns) {
            if (wrong++ == 0)
                firstWrong = "top bars end at row " + std::to_string(end) + ", a bar " + std::to_string(bar) +
                             " columns wide in a " + std::to_string(shot.width()) + "x" +
                             std::to_string(shot.height()) + " cell" +
                             (m_cell->isHoldingForSwitch() ? " in the hold" : "");
        }
    }
    std::string text() const
    {
        return std::to_string(measured) + " looks measured, " + std::to_string(wrong) +
               " at another size; the first: " + firstWrong;
    }

    int measured = 0;
    int wrong = 0;
    std::string firstWrong;

private:
    static bool near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 90;
    }
    // The first row below the top third whose middle column is no longer the colour of the top bars there;
    // -1 when the top third is black.
    static int topBarsEnd(const QImage &shot)
    {
        const int x = shot.width() / 2;
        const QRgb top = shot.pixel(x, shot.height() / 3);
        if (qRed(top) + qGreen(top) + qBlue(top) < 60)
            return -1;
        for (int y = shot.height() / 3; y < shot.height(); ++y)
            if (!near(shot.pixel(x, y), top))
                return y;
        return shot.height();
    }
    // The widest run of one colour along the row that touches neither side; -1 when there is none.
    static int widestInnerRun(const QImage &shot, int y)
    {
        int widest = -1;
        int start = 0;
        for (int x = 1; x <= shot.width(); ++x) {
            if (x < shot.width() && near(shot.pixel(x, y), shot.pixel(x - 1, y)))
                continue;
            if (start > 0 && x < shot.width())
                widest = std::max(widest, x - start);
            start = x;
        }
        return widest;
    }

    QPointer<QWidget> m_window;
    QPointer<QStreamViewController> m_cell;
};

// Restores at every phase of the key interval: the cell's picture held across
// its switch back to the sub-stream is drawn fitted to the cell it is held in,
// then the sub-stream's; at no look is a picture of another size on screen.
// The grid lays the cells out in steps, and the main stream's frame in
// progress may have been fitted to a step's size.
TEST_F(AdaptiveSwitch, ARestoreDrawsNoPictureAtAnotherSizeThanItsCells)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    // A 4x4: its small cells make the restore's change of size the largest.
    getPreferences()->setStreamProfileAdaptive(true);
    playGrid(16);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < cells(0); ++i)
        ASSERT_TRUE(showsPictures(i, QStringLiteral("640x360"), 2, nullptr, MainIn16Ms));
    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    FittedBars bars(window.get(), switched);
    constexpr int Restores = 20;
    // Pictures of a key interval (25 at 25 fps), spread over the restores.
    constexpr int PicturesPerKeyInterval = 25;
    // The switch ends at the new stream's first picture, the screen looked at meanwhile.
    const auto switchedLooked = [&] {
        return waitFor(
            [&] {
                bars.sample();
                return !manager->isCellSwitching(switched);
            },
            EventWithinMs);
    };
    for (int i = 0; i < Restores; ++i) {
        toggleMaximised(Switched);
        ASSERT_FALSE(grid(0)->areAllCellsVisible());
        ASSERT_TRUE(switchedLooked());
        ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"),
                                  1 + i * PicturesPerKeyInterval / Restores % PicturesPerKeyInterval, nullptr,
                                  MainIn16Ms));
        toggleMaximised(Switched);
        ASSERT_TRUE(grid(0)->areAllCellsVisible());
        ASSERT_TRUE(switchedLooked());
        ASSERT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), 2, nullptr, MainIn16Ms));
        bars.sample();
    }
    EXPECT_GT(bars.measured, Restores);
    EXPECT_EQ(bars.wrong, 0) << bars.text();
}

// The marks logged and not taken back since the capture began.
int marksHeld(const TvTest::LogCapture &capture)
{
    return capture.count("not chosen again") - capture.count("marked no more");
}

// The camera goes down as a maximise switches its cell to the main stream and
// answers again 20 s later: the cell shows the camera's error meanwhile, no
// variant is marked, and within 10 s of its return the maximised cell plays
// the main stream its size chooses; restored, every cell its sub-stream.
TEST_F(AdaptiveSwitch, ACameraDownDuringAMaximiseIsBackOnTheVariantsItsCellsChooseWithoutAMark)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    maximiseAsTheCameraGoesDown(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, nullptr, 10000));
    EXPECT_EQ(marksHeld(capture), 0) << capture.linesWith("not chosen again");
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(allShow(QStringLiteral("640x360")));
    EXPECT_EQ(marksHeld(capture), 0) << capture.linesWith("not chosen again");
}

// A 4x4 of sixteen cameras, twelve of them (the inputs of one device, on an
// RTSP peer of their own) going down for 22 s as cell 1 is maximised and
// coming back after its restore; the other four, of another device on a peer
// that stays up, play on. Within 10 s of their return the twelve play their
// sub-streams again, nothing marked.
TEST_F(AdaptiveSwitch, TwelveOfSixteenCamerasDownAcrossAMaximiseAndARestoreAreBackOnTheirSubStreams)
{
    constexpr int Down = 12;
    constexpr int Up = 4;
    constexpr int BackWithinMs = 10000;
    DeviceTest::HikVisionCameraShape shape;
    shape.inputs = Down;
    std::vector<std::string> options = DeviceTest::hikVisionRtspPeerOptions(Down);
    options.insert(options.end(), {"--down-seconds", "22"});
    startPeers(shape, options, {});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> upArgv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port",
                                       "0"};
    for (const std::string &option : DeviceTest::hikVisionRtspPeerOptions(Up))
        upArgv.push_back(option);
    ASSERT_TRUE(ownPeer.start(upArgv));
    const int upPort = ownPeer.waitForPort();
    ASSERT_GT(upPort, 0);
    // Its shared sub-stream kept prepared across the maximise that stops its cells.
    ASSERT_TRUE(hold("/h264sub", &ownPeer, upPort));
    openManagerWindow();
    manager->setSwitchClock(clock);
    services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
    IStreamCellServices::set(services.get());
    QSharedPointer<NamedDevice> other = camera(2);
    device = camera(1);
    otherDevice = other;
    auto items = MediaItemAtomicList::create();
    for (int i = 0; i < Down; ++i)
        items->addStream(stream(uint32_t(100 + i), i + 1, DeviceTest::hikVisionChannelId(i + 1, 1).c_str()));
    std::swap(device, other);
    for (int i = 0; i < Up; ++i) {
        QSharedPointer<NamedStreamDevice> s =
            stream(uint32_t(200 + i), i + 1, DeviceTest::hikVisionChannelId(i + 1, 1).c_str());
        s->getDeviceContext()->setAccessPort(upPort);
        items->addStream(s);
    }
    std::swap(device, other);
    getPreferences()->setStreamProfileAdaptive(true);
    manager->playMediaItems(items, MediaTest::newPlay());
    ASSERT_EQ(cells(0), Down + Up);
    for (int i = 0; i < cells(0); ++i)
        ASSERT_TRUE(showsPictures(i, QStringLiteral("640x360"), 2, nullptr, MainIn16Ms));
    retryPauseStepMs = 100;
    TvTest::LogCapture capture;
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    ASSERT_EQ(::kill(rtsp.pid(), SIGUSR2), 0);
    ASSERT_FALSE(rtsp.waitForLine("DOWN ", EventWithinMs).empty()) << rtsp.lastLines();
    EXPECT_TRUE(waitFor([&] { return streamCell(Switched)->isErrorShown(); }, EventWithinMs));
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_FALSE(rtsp.waitForLine("UP ", EventWithinMs).empty()) << rtsp.lastLines();
    // Within 10 s of the return every camera of the peer is asked for its
    // sub-stream and none for its main stream; how soon their pictures come
    // then is the loaded peer's pace.
    Describes describes(rtsp);
    std::vector<std::string> subs;
    std::vector<std::string> mains;
    for (int input = 1; input <= Down; ++input) {
        subs.push_back("/Streaming/channels/" + DeviceTest::hikVisionChannelId(input, 2));
        mains.push_back("/Streaming/channels/" + DeviceTest::hikVisionChannelId(input, 1));
    }
    const auto askedFor = [&](const std::vector<std::string> &paths) {
        return int(std::count_if(paths.begin(), paths.end(),
                                 [&](const std::string &path) { return describes.count({path.c_str()}) > 0; }));
    };
    ASSERT_TRUE(describes.readUntil([&] { return askedFor(subs) == Down; }, BackWithinMs)) << describes.text();
    ASSERT_EQ(askedFor(mains), 0) << describes.text();
    for (int i = 0; i < cells(0); ++i)
        EXPECT_TRUE(showsPictures(i, QStringLiteral("640x360"), 2, nullptr, MainIn16Ms)) << "cell " << i;
    describes.readAvailable();
    EXPECT_EQ(askedFor(mains), 0) << describes.text();
    EXPECT_EQ(marksHeld(capture), 0) << capture.linesWith("not chosen again");
}

// A camera behind a slow link (each answer of its set-up 1.5 s late, on an
// RTSP peer of its own): a maximise's held switch to its main stream waits
// for the key picture from the session's start, whatever time the set-up
// took on the switch clock, short of the set-up's own bound.
TEST_F(AdaptiveSwitch, ASlowSetUpEatsNothingOfAHeldSwitchsWaitForTheKeyPicture)
{
    startWithBothChannels();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ownPeer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0",
                               "--answer-delay", "1.5", "--alias", std::string(Main1) + "=/h264hd", "--alias",
                               std::string(Sub1) + "=/h264sub"}));
    const int slowPort = ownPeer.waitForPort();
    ASSERT_GT(slowPort, 0);
    getPreferences()->setStreamProfileAdaptive(true);
    auto items = MediaItemAtomicList::create();
    for (int i = 0; i < 4; ++i) {
        QSharedPointer<NamedStreamDevice> s = i == Switched ? stream(10, 1, "101") : stream(uint32_t(20 + i), 2, "201");
        if (i == Switched)
            s->getDeviceContext()->setAccessPort(slowPort);
        items->addStream(s);
    }
    manager->playMediaItems(items, MediaTest::newPlay());
    ASSERT_EQ(cells(0), 4);
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    TvTest::LogCapture capture;
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    ASSERT_FALSE(
        ownPeer.waitForLine("REQUEST DESCRIBE rtsp://127.0.0.1:" + std::to_string(slowPort) + Main1, EventWithinMs)
            .empty())
        << ownPeer.lastLines();
    ASSERT_TRUE(manager->isCellSwitching(streamCell(Switched)));
    ASSERT_TRUE(othersSettled(Switched));
    clock->now += AdaptiveStream::SwitchTimeoutDefaultMs + 1;
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
}

// The acquisitions' warning of an attempt given up without a decoded picture, counted in Qt's messages.
int noDecodedPictureWarnings(const QtMessageCapture &messages)
{
    int n = 0;
    for (const auto &[type, text] : messages.messages())
        n += text.contains(QLatin1String("No decoded picture")) ? 1 : 0;
    return n;
}

// A camera whose key picture comes every 12 s, joined between two: once a maximise played its main stream for two
// key intervals, each later maximise (its cell selected first, which reads the device's properties again) waits, under
// the program's own picture watchdog, for the main stream's next key picture however far it is, and shows it: no error,
// no mark, and from 4 s on the cell says over the picture it holds that it waits for the camera's key picture.
TEST_F(AdaptiveSwitch, AMaximiseToAMainStreamOfALearnedLongKeyIntervalShowsItsNextKeyPictureWhateverItsPhase)
{
    startOnALongKeyIntervalCamera("/h264hd12");
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    QtMessageCapture messages;
    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    // Learned: maximised 7 s before a key picture (within the unknown interval's wait), played for two intervals.
    // Where a loaded machine's set-up misses that key picture, the variant falls back unmarked and the next
    // maximise waits twice as long.
    const auto learned = [&] { return manager->getLearnedStreamSizes().find(MainKey).keyIntervalMs >= 11000; };
    for (int tries = 0; tries < 2 && !learned(); ++tries) {
        capture.clear();
        if (tries > 0) {
            toggleMaximised(Switched);
            ASSERT_TRUE(grid(0)->areAllCellsVisible());
            ASSERT_TRUE(
                waitFor([&] { return !manager->getLearnedStreamSizes().find(MainKey).isKeptOutAt(steady->nowMs()); },
                        EventWithinMs));
        }
        ASSERT_TRUE(afterNextKeyPicture(5000));
        selectCell(messages);
        toggleMaximised(Switched);
        ASSERT_TRUE(waitFor([&] { return learned() || capture.contains("waited for longer"); }, EventWithinMs))
            << capture.linesWith("profile 101");
    }
    ASSERT_TRUE(learned()) << manager->getLearnedStreamSizes().find(MainKey).keyIntervalMs << " ms learned; "
                           << capture.linesWith("profile 101");
    ASSERT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    capture.clear();
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    const struct {
        const char *name;
        int afterKeyMs;
    } cases[] = {
        {"a maximise 9 s before the next key picture", 3000},
        {"11 s before", 1000},
        {"1 s before", 11000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(afterNextKeyPicture(c.afterKeyMs));
        CellWatch watch(switched);
        KeyWait wait;
        wait.since.start();
        selectCell(messages);
        toggleMaximised(Switched);
        ASSERT_FALSE(grid(0)->areAllCellsVisible());
        EXPECT_TRUE(waitFor(
            [&] {
                watch.sample();
                sample(Switched, wait);
                return !manager->isCellSwitching(switched);
            },
            EventWithinMs));
        const qint64 shownAtMs = wait.since.elapsed();
        EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow, &watch));
        EXPECT_EQ(watch.blank, 0) << watch.text();
        EXPECT_EQ(watch.errors, 0) << watch.text();
        EXPECT_FALSE(wait.undecoded) << wait.text();
        EXPECT_FALSE(wait.error) << wait.text();
        // Held more than 4 s: said from then on (its frames' times count from its first frame, after the press).
        if (12000 - c.afterKeyMs > AdaptiveStream::SwitchTimeoutDefaultMs) {
            EXPECT_GE(wait.noticeAtMs, AdaptiveStream::KeyPictureNoticeMs - 1000) << wait.text();
            EXPECT_GE(wait.noticeAtMs, 0) << wait.text() << ", shown at " << shownAtMs << " ms";
            EXPECT_LT(wait.noticeAtMs, shownAtMs) << wait.text();
        }
        EXPECT_FALSE(shownSize(viewOf(Switched)).contains(waitingNotice));
        toggleMaximised(Switched);
        ASSERT_TRUE(grid(0)->areAllCellsVisible());
        ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    }
    EXPECT_EQ(capture.count("channel 1: profile 101 "), 0) << capture.linesWith("channel 1: profile 101 ");
    EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
    EXPECT_EQ(noDecodedPictureWarnings(messages), 0);
}

// Before the key interval of a camera whose key picture comes every 12 s is known, a maximise whose key picture is
// 11 s away gives the main stream up at the unknown interval's wait, 8 s, unmarked: the cell goes back to its
// sub-stream, and the next maximise at the same phase, once the main stream is chosen again, waits twice as long
// and shows it.
TEST_F(AdaptiveSwitch, AMaximiseBeforeALongKeyIntervalIsKnownFallsBackUnmarkedAndTheNextOneWaitsLongerAndShowsIt)
{
    startOnALongKeyIntervalCamera("/h264hd12");
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    ASSERT_TRUE(afterNextKeyPicture(1000));
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    const std::string fallback = "[GUI] Device #1, channel 1: profile 101 showed no key picture in time (8 s); waited "
                                 "for longer at its next play";
    EXPECT_TRUE(waitFor([&] { return capture.contains(fallback); }, EventWithinMs)) << capture.linesWith("profile 1");
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), PicturesToShow));
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    // Left out of the choice for as long as it was waited for.
    ASSERT_TRUE(waitFor([&] { return !manager->getLearnedStreamSizes().find(MainKey).isKeptOutAt(steady->nowMs()); },
                        EventWithinMs));
    ASSERT_TRUE(afterNextKeyPicture(1000));
    expectMaximisedOnTheMainStreamAfter(1, capture);
}

// A camera whose key picture comes once a minute, joined just after one: each maximise before its next key picture
// gives the main stream up unmarked at its wait, each next one waiting twice as long (8, 16 and 32 s, jumped on the
// switch clock), and the fourth waits the minute and the margin in real time and shows the key picture.
TEST_F(AdaptiveSwitch, AMainStreamOfAKeyPictureAMinuteIsShownByTheFourthMaximiseAtTheLatest)
{
    startOnALongKeyIntervalCamera("/h264hd60");
    ASSERT_FALSE(HasFatalFailure());
    // The peer encoded the mount's first key picture as its own client came: the next one comes a minute later.
    QElapsedTimer sinceKey;
    sinceKey.start();
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    QStreamViewController *switched = streamCell(Switched);
    ASSERT_NE(switched, nullptr);
    for (const int64_t waitMs : {int64_t(8000), int64_t(16000), int64_t(32000)}) {
        SCOPED_TRACE(waitMs);
        toggleMaximised(Switched);
        ASSERT_FALSE(grid(0)->areAllCellsVisible());
        ASSERT_TRUE(waitFor(
            [&] {
                const CellStreamSwitch *unit = manager->cellSwitch(switched);
                return unit && unit->state() == CellStreamSwitch::State::Switching && unit->hasStarted();
            },
            EventWithinMs));
        // Its data comes without a key picture: the cell says so from 4 s on, in real time.
        KeyWait wait;
        wait.since.start();
        EXPECT_TRUE(waitFor(
            [&] {
                sample(Switched, wait);
                return wait.noticeAtMs >= 0;
            },
            EventWithinMs));
        EXPECT_GE(wait.noticeAtMs, AdaptiveStream::KeyPictureNoticeMs - 1000) << wait.text();
        const std::string fallback = "[GUI] Device #1, channel 1: profile 101 showed no key picture in time (" +
                                     std::to_string(waitMs / 1000) + " s); waited for longer at its next play";
        steady->jumped += waitMs;
        EXPECT_TRUE(waitFor([&] { return capture.contains(fallback); }, EventWithinMs))
            << capture.linesWith("profile 1");
        EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), 2));
        toggleMaximised(Switched);
        ASSERT_TRUE(grid(0)->areAllCellsVisible());
        ASSERT_TRUE(allShow(QStringLiteral("640x360")));
        // Out of the choice for as long as it was waited for.
        ASSERT_TRUE(othersSettled(-1));
        steady->jumped += waitMs;
    }
    const qint64 fourthAtMs = sinceKey.elapsed();
    SCOPED_TRACE("the fourth maximise " + std::to_string(fourthAtMs) + " ms after the key picture");
    expectMaximisedOnTheMainStreamAfter(3, capture);
}

// A new play of a camera whose key picture comes every 12 s, just after one, in a cell of its own, under the
// program's own picture watchdog: from 4 s on the empty cell says that it waits for the camera's key picture, and
// never that its pictures do not decode nor that it cannot reach the camera. With the preference off the key
// picture comes and is shown; with it on, the unknown interval's wait gives the main stream up unmarked for the
// sub-stream.
TEST_F(AdaptiveSwitch, ANewPlayBetweenTwoKeyPicturesSaysThatItWaitsForTheKeyPictureAndNeverThatItDoesNotDecode)
{
    startOnALongKeyIntervalCamera("/h264hd12");
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        bool adaptive;
        const char *size;
    } cases[] = {{true, "640x360"}, {false, "1920x1080"}};
    uint32_t id = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.adaptive ? "preference on" : "preference off");
        getPreferences()->setStreamProfileAdaptive(c.adaptive);
        TvTest::LogCapture capture;
        QtMessageCapture messages;
        auto items = MediaItemAtomicList::create();
        items->addStream(stream(id++, 1, "101"));
        ASSERT_TRUE(afterNextKeyPicture(500));
        KeyWait wait;
        wait.since.start();
        manager->playMediaItems(items, MediaTest::newPlay());
        ASSERT_EQ(cells(0), 1);
        // Said until its first picture (the information text read at each poll: no count of pictures meanwhile).
        EXPECT_TRUE(waitFor(
            [&] {
                sample(0, wait);
                QStreamView *view = viewOf(0);
                return wait.noticeAtMs >= 0 && view && !shownSize(view).contains(waitingNotice);
            },
            EventWithinMs))
            << wait.text();
        EXPECT_TRUE(showsPictures(0, QLatin1String(c.size), PicturesToShow));
        EXPECT_GE(wait.noticeAtMs, AdaptiveStream::KeyPictureNoticeMs - 1000) << wait.text();
        EXPECT_FALSE(wait.undecoded) << wait.text();
        EXPECT_FALSE(wait.error) << wait.text();
        EXPECT_EQ(noDecodedPictureWarnings(messages), 0);
        EXPECT_EQ(capture.count("profile 101 showed no key picture in time (8 s); waited for longer"),
                  c.adaptive ? 1 : 0)
            << capture.linesWith("channel 1: profile 101 ");
        EXPECT_EQ(capture.count("not chosen again"), 0) << capture.linesWith("not chosen again");
        manager->stopStreams(0);
    }
}

// A wall started on a sub-stream that shows no picture: the cells of the
// other input show theirs, and cell 1 shows the camera's main stream within
// the switch's deadline on the switch clock, counted from the session's
// start, with one warning, this one, that says why. The sub-stream is set up
// once, and each cell logs its choice once, cell 1 twice (the sub-stream,
// then the main one).
void AdaptiveSwitch::startsOnABrokenSubStream(const char *mount, const std::string &warning, bool stopDecoding,
                                              bool dataWithoutKey)
{
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=" + mount});
    ASSERT_FALSE(HasFatalFailure());
    if (stopDecoding) {
        ASSERT_EQ(::kill(rtsp.pid(), SIGHUP), 0);
        ASSERT_EQ(rtsp.waitForLine("STOPS DECODING ", EventWithinMs), mount) << rtsp.lastLines();
    }
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    TvTest::LogCapture capture;
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    for (int i : {0, 2, 3})
        ASSERT_TRUE(showsPictures(i, QStringLiteral("640x360"), PicturesToShow));
    QStreamViewController *cell = streamCell(Switched);
    const auto marked = [&] { return capture.contains("channel 1: profile 102 "); };
    ASSERT_TRUE(waitFor(
        [&] {
            const CellStreamSwitch *unit = manager->cellSwitch(cell);
            return (unit && unit->hasStarted()) || marked();
        },
        EventWithinMs));
    if (!marked()) {
        ASSERT_TRUE(othersSettled(Switched));
        if (dataWithoutKey)
            EXPECT_TRUE(waitFor(
                [&] {
                    QStreamView *view = viewOf(Switched);
                    return view && shownSize(view).contains(waitingNotice);
                },
                EventWithinMs));
        // Just short of the deadline the wait has not run out.
        clock->now += AdaptiveStream::SwitchTimeoutDefaultMs - 1;
        QTest::qWait(3 * QMediaItemManager::SwitchCheckMs);
        EXPECT_EQ(capture.count("showed no key picture in time"), 0) << capture.linesWith("not chosen again");
        clock->now += 1;
    }
    EXPECT_TRUE(waitFor(marked, EventWithinMs)) << capture.linesWith("not chosen again");
    EXPECT_TRUE(capture.contains(warning)) << capture.linesWith("not chosen again");
    // Its first picture within a switch's wait of the mark, the hand clock standing still.
    EXPECT_TRUE(
        showsPictures(Switched, QStringLiteral("1920x1080"), 1, nullptr, AdaptiveStream::SwitchTimeoutDefaultMs));
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    // Once (a loaded peer may fail the main stream's own first session besides).
    EXPECT_EQ(capture.count("channel 1: profile 102 "), 1) << capture.linesWith("not chosen again");
    EXPECT_TRUE(describes.readUntil([&] { return describes.setups({Main1}) >= 1; }, EventWithinMs)) << describes.text();
    EXPECT_EQ(describes.setups({Sub1}), 1) << describes.text();
    for (int i = 0; i < cells(0); ++i) {
        const std::string line = "[GUI] Stream #" + std::to_string(i == Switched ? 10 : 20 + i) + ": profile ";
        EXPECT_EQ(capture.count(line), i == Switched ? 2 : 1) << capture.linesWith("[GUI] Stream #");
    }
}

TEST_F(AdaptiveSwitch, AWallStartedOnASubStreamWithoutKeyPicturesShowsTheMainStreamAtTheDeadline)
{
    // Its data comes: left out unmarked, waited for longer at its next play.
    startsOnABrokenSubStream("/h264ponly",
                             "[GUI] Device #1, channel 1: profile 102 showed no key picture in time (8 s); waited for "
                             "longer at its next play",
                             false, true);
}

// Its key pictures arrive and never decode: never taken as shown, the decoder's
// refusal of the first gives the sub-stream up.
TEST_F(AdaptiveSwitch, AWallStartedOnASubStreamWhoseKeyPicturesDoNotDecodeShowsTheMainStream)
{
    startsOnABrokenSubStream("/h264badkey", "[GUI] Device #1, channel 1: profile 102 sends pictures that do not "
                                            "decode; not chosen again for 5 minutes");
}

// Its parameter sets parse (its size is read) and its slices never decode:
// the size learned lifts no mark.
TEST_F(AdaptiveSwitch, AWallStartedOnASubStreamWhoseSlicesDoNotDecodeShowsTheMainStreamAndSetsItUpOnce)
{
    startsOnABrokenSubStream("/h264stopsdecoding",
                             "[GUI] Device #1, channel 1: profile 102 sends pictures that do not decode; not chosen "
                             "again for 5 minutes",
                             true);
}

// A maximise to a main stream whose parameter sets parse and whose slices
// never decode: the cell goes back to its sub-stream, its picture held,
// within a switch's wait, with one warning; the main stream is set up once,
// and a restore and a maximise within its mark leave it alone.
TEST_F(AdaptiveSwitch, AMaximiseToAMainStreamWhoseSlicesDoNotDecodeGoesBackAndSetsItUpOnce)
{
    start({std::string(Main1) + "=/h264hdspoiled", std::string(Sub1) + "=/h264sub"});
    ASSERT_FALSE(HasFatalFailure());
    Describes describes(rtsp);
    playSubGrid(describes);
    ASSERT_FALSE(HasFatalFailure());
    describes.clear();
    QStreamViewController *switched = streamCell(Switched);
    CellWatch watch(switched);
    watch.sample();
    TvTest::LogCapture capture;
    const std::string line = "[GUI] Device #1, channel 1: profile 101 sends pictures that do not decode; not chosen "
                             "again for 5 minutes";
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(waitFor(
        [&] {
            watch.sample();
            return capture.contains(line);
        },
        EventWithinMs))
        << capture.linesWith("not chosen again");
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), 1, &watch, AdaptiveStream::SwitchTimeoutDefaultMs));
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), PicturesToShow, &watch));
    EXPECT_EQ(watch.blank, 0) << watch.text();
    EXPECT_EQ(watch.errors, 0) << watch.text();
    // Within the mark, a restore and a maximise.
    ASSERT_TRUE(othersSettled(Switched));
    toggleMaximised(Switched);
    ASSERT_TRUE(grid(0)->areAllCellsVisible());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    toggleMaximised(Switched);
    ASSERT_FALSE(grid(0)->areAllCellsVisible());
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("640x360"), PicturesToShow));
    describes.drain(1000);
    EXPECT_EQ(describes.setups({Main1}), 1) << describes.text();
    EXPECT_EQ(capture.count("not chosen again"), 1) << capture.linesWith("not chosen again");
}

// The camera goes down as it refuses the PLAY of a maximise's main stream,
// before any picture of it: the main stream failed and was marked, the cell
// fell back to its sub-stream, which found the camera down, so the mark was
// the camera's. The cell chooses again before its acquisition retries: the
// first DESCRIBE after the camera's return asks for the main stream its size
// chooses, which then plays, and no mark is held.
TEST_F(AdaptiveSwitch, ACameraDownAtAMaximisesPlayIsAskedFirstForTheVariantItsCellsSizeChooses)
{
    // No session of the peer's own: none streams as the camera goes down.
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264sub"}, 640, 360, {},
          {"--down-seconds", "4", "--down-at-play", Main1});
    ASSERT_FALSE(HasFatalFailure());
    TvTest::LogCapture capture;
    maximiseAsTheCameraGoesDown(false);
    ASSERT_FALSE(HasFatalFailure());
    const std::string describe = rtsp.waitForLine("REQUEST DESCRIBE ", EventWithinMs);
    EXPECT_EQ(TvTest::parseRtspRequestLine("DESCRIBE " + describe).path, Main1)
        << describe << "; " << capture.linesWith("[GUI] Device");
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    EXPECT_EQ(marksHeld(capture), 0) << capture.linesWith("not chosen again");
}

// A cell playing its one stream (the preference off: no switch) whose pictures stop decoding, their data still
// coming: once a switch's wait passed without a decoded picture its information text says so, before the
// acquisition's picture watchdog (the program's own) gives the session up.
TEST_F(AdaptiveSwitch, APlayingCellWhosePicturesStopDecodingSaysSoBeforeTheWatchdog)
{
    ASSERT_TRUE(playAloneAStreamThatStopsDecoding());
    Describes describes(rtsp);
    stopDecoding(describes);
    ASSERT_FALSE(HasFatalFailure());
    const QString notice = QStreamView::tr("Pictures do not decode");
    QString text;
    bool given = false;
    EXPECT_TRUE(waitFor(
        [&] {
            QStreamView *view = viewOf(0);
            text = view ? shownSize(view) : QString();
            describes.readAvailable();
            given = streamCell(0)->isErrorShown() || describes.count({Main1}) > 0;
            return given || text.contains(notice);
        },
        StreamCell::UndecodedNoticeMaxMs + AcquisitionThread::DefaultPictureTimeoutMs));
    EXPECT_FALSE(given) << "the session was given up first; " << describes.text();
    EXPECT_TRUE(text.contains(notice)) << text.toStdString();
}

// The peer's /h264stopsdecoding sends a key picture a second. Once it stops decoding, a cell says so within a
// switch's wait for that interval (and the time its frames take to come on a loaded machine), far from the 8 s
// of an unknown interval.
const int64_t UndecodedNoticeWithinMs = AdaptiveStream::switchTimeoutMs(1000) + 2000;

// Cell i shows no error (its camera answers and sends) at each poll until done; false when done does not come.
bool noErrorUntil(const std::function<QStreamView *()> &view, QStreamViewController *cell,
                  const std::function<bool()> &done, bool &error, int timeoutMs = EventWithinMs)
{
    return waitFor(
               [&] {
                   QStreamView *shown = view();
                   error = error || cell->isErrorShown() || (shown && shown->isInError());
                   return error || done();
               },
               timeoutMs) &&
           !error;
}

// The preference off, a cell playing its one stream when its pictures stop decoding while the camera goes on
// sending: its information text says so first, that the picture is the last one, within a switch's wait for
// the key interval it was given; it never says the camera cannot be reached, neither then nor when the picture
// watchdog (the program's own) ends the attempt and the stream is asked for again, whose pictures do not decode
// either.
TEST_F(AdaptiveSwitch, ACellWhosePicturesStopDecodingSaysSoWithinTheKeyIntervalsWaitAndNeverThatTheCameraIsDown)
{
    const QSharedPointer<AcquisitionThread> acquisition = playAloneAStreamThatStopsDecoding();
    ASSERT_TRUE(acquisition);
    // The retry comes soon after the watchdog.
    acquisition->setPauseStepMs(100);
    QStreamViewController *played = streamCell(0);
    const auto view = [&] { return viewOf(0); };
    const QString notice =
        QLatin1Char(' ') + QStreamView::tr("Pictures do not decode: last picture shown") + QLatin1String(" |");
    QString text;
    const auto says = [&] {
        QStreamView *shown = view();
        text = shown ? shownSize(shown) : QString();
        return text.startsWith(notice);
    };
    Describes describes(rtsp);
    QElapsedTimer stopped;
    stopped.start();
    stopDecoding(describes);
    ASSERT_FALSE(HasFatalFailure());
    bool error = false;
    EXPECT_TRUE(noErrorUntil(view, played, says, error)) << "error shown: " << error << "; " << text.toStdString();
    EXPECT_LE(stopped.elapsed(), UndecodedNoticeWithinMs) << text.toStdString();
    // The watchdog ends the attempt (10 s without a picture, data coming), the stream is asked for again and its
    // frames come again: the notice stands throughout.
    int framesAfterRetry = 0;
    EXPECT_TRUE(noErrorUntil(
        view, played,
        [&] {
            describes.readAvailable();
            if (!says())
                return false;
            if (describes.count({Main1}) > 0 && view()->rates().videoFrameRate > 0)
                ++framesAfterRetry;
            return framesAfterRetry >= 3;
        },
        error))
        << "error shown: " << error << "; " << text.toStdString() << "; " << describes.text();
    EXPECT_TRUE(says()) << text.toStdString();
}

// The same after the camera was down 4 s and back (a new attempt of the acquisition, the cell bound as before):
// the outage is no key interval, the notice comes within the wait for the stream's own.
TEST_F(AdaptiveSwitch, ACellWhosePicturesStopDecodingAfterTheCameraWasDownAndBackSaysSoWithinTheKeyIntervalsWait)
{
    const QSharedPointer<AcquisitionThread> acquisition = playAloneAStreamThatStopsDecoding({"--down-seconds", "4"});
    ASSERT_TRUE(acquisition);
    // The retry comes soon after the camera's return.
    acquisition->setPauseStepMs(100);
    ASSERT_EQ(::kill(rtsp.pid(), SIGUSR2), 0);
    ASSERT_FALSE(rtsp.waitForLine("DOWN ", EventWithinMs).empty()) << rtsp.lastLines();
    ASSERT_FALSE(rtsp.waitForLine("UP ", EventWithinMs).empty()) << rtsp.lastLines();
    // Back, for a few key intervals of its own (a key picture a second).
    ASSERT_TRUE(waitFor([&] { return !streamCell(0)->isErrorShown(); }, EventWithinMs));
    ASSERT_TRUE(showsPictures(0, QStringLiteral("640x360"), 3 * 25));
    ASSERT_EQ(cell(0, 0)->getAcquisition(), acquisition);
    Describes describes(rtsp);
    QElapsedTimer stopped;
    stopped.start();
    stopDecoding(describes);
    ASSERT_FALSE(HasFatalFailure());
    QString text;
    EXPECT_TRUE(waitFor(
        [&] {
            QStreamView *view = viewOf(0);
            text = view ? shownSize(view) : QString();
            return text.contains(undecodedNotice);
        },
        EventWithinMs))
        << text.toStdString();
    EXPECT_LE(stopped.elapsed(), UndecodedNoticeWithinMs) << text.toStdString();
}

// The preference on, a cell playing the camera's sub-stream when its pictures stop decoding: the variant is
// marked as a new play's that does not decode would be, within a switch's wait for its key interval, and the
// cell plays the main stream, without ever saying that the camera cannot be reached.
TEST_F(AdaptiveSwitch, ACellWhoseSubStreamStopsDecodingPlaysTheMainStream)
{
    start({std::string(Main1) + "=/h264hd", std::string(Sub1) + "=/h264stopsdecoding"});
    ASSERT_FALSE(HasFatalFailure());
    getPreferences()->setStreamProfileAdaptive(true);
    TvTest::LogCapture capture;
    playGrid();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(allShow(QStringLiteral("640x360")));
    QStreamViewController *played = streamCell(Switched);
    ASSERT_TRUE(waitFor(
        [&] {
            const CellStreamSwitch *unit = manager->cellSwitch(played);
            return unit && unit->state() == CellStreamSwitch::State::Playing;
        },
        EventWithinMs));
    const char *mark = "[GUI] Device #1, channel 1: profile 102 sends pictures that do not decode; not chosen again "
                       "for 5 minutes";
    Describes describes(rtsp);
    QElapsedTimer stopped;
    stopped.start();
    stopDecoding(describes);
    ASSERT_FALSE(HasFatalFailure());
    const auto view = [&] { return viewOf(Switched); };
    bool error = false;
    EXPECT_TRUE(noErrorUntil(
        view, played, [&] { return capture.contains(mark); }, error))
        << "error shown: " << error << "; " << capture.linesWith("not chosen again");
    EXPECT_LE(stopped.elapsed(), UndecodedNoticeWithinMs) << capture.linesWith("not chosen again");
    QString text;
    EXPECT_TRUE(noErrorUntil(
        view, played,
        [&] {
            QStreamView *shown = view();
            text = shown ? shownSize(shown) : QString();
            return text.contains(QStringLiteral("1920x1080"));
        },
        error))
        << "error shown: " << error << "; " << text.toStdString();
    EXPECT_TRUE(showsPictures(Switched, QStringLiteral("1920x1080"), PicturesToShow));
    describes.readAvailable();
    EXPECT_GE(describes.count({Main1}), 1) << describes.text();
    EXPECT_EQ(describes.count({Sub1}), 0) << describes.text();
    EXPECT_EQ(capture.count("not chosen again"), 1) << capture.linesWith("not chosen again");
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(
        new TvTest::XServerEnvironment("test_gui_media_adaptive_switch_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}

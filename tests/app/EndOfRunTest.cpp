// The end of a run while four cells play live: by the tool bar's Quit, by
// SIGTERM, and by the restart that ends a user session. Every acquisition
// must have ended before the cells and the main window are deleted (a frame
// delivered afterwards reaches freed memory), and the run after a restart
// starts with nothing left of the first one.

#include "GateConfiguration.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ThreadKeeper.h"
#include "app/EntryPoint.h"
#include "app/SignalQuit.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramFlags.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/gui/Eventually.h"
#include "support/gui/ShownPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <csignal>

namespace EndOfRunCases
{

using namespace GateTest;

// The ids tie the steps together: SetUp gives them to the streams, playAndWatch looks the streams
// up by them and writes them into the play request, where 14 becomes "S14;".
constexpr uint32_t SmallRtspId = 14;
inline const char *const SmallRtspName = "Small RTSP";
constexpr uint32_t SilentRtspId = 15;
inline const char *const SilentRtspName = "Silent RTSP";
constexpr uint32_t SilentMjpegId = 16;
inline const char *const SilentMjpegName = "Silent MJPEG";
// Has to equal the number of ids playFourAndWatch passes: it says how many cells must show
// pictures and how many deletions are expected.
constexpr int LiveCells = 4;
// Counted from the click on Quit; a window that still exists after these 30 seconds marks the Quit
// as ignored.
constexpr int QuitWithinMs = 30000;
constexpr int PlayWithinMs = 15000;
// Pictures each cell shows before the run is ended.
constexpr int PicturesBeforeEnd = 3;

enum class Ending { Quit, Sigterm, Restart };

// What the deletions of the cells and of the window saw.
struct Deletions {
    // Counted from the destroyed signals, so a cell that is never deleted leaves the number short
    // and fails the run.
    int views = 0;
    int windows = 0;
    // Acquisition threads still running, or still in the pool, at a deletion.
    int runningAtDeletion = 0;
    // Sums the pool's size over the deletions: one thread that stays pooled while four cells and
    // the window go adds 5, not 1. Only zero has a clear meaning, and the same holds for the
    // running threads.
    int pooledAtDeletion = 0;
};

using TvTest::eventually;

// Fixture whose members carry the evidence out of a run: playAndWatch fills acquisitions and
// connects to the destroyed signals, these fill deletions while the run tears down, and
// expectEveryAcquisitionEndedFirst reads the result after runApplication has returned. Nothing is
// recorded for a run in which playAndWatch gave false.
class EndOfRun : public AppTest::StartupTest
{
protected:
    void SetUp() override
    {
        AppTest::StartupTest::SetUp();
        // The peers come first because the gate device is built with their ports.
        ASSERT_TRUE(peers.start());
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(0);
        set.preferences->setServicePort(servicePort);
        QSharedPointer<NamedDevice> gate = makeGate(peers.rtspPort, peers.mjpegPort);
        auto small =
            addVideoStream(gate, SmallRtspId, SmallRtspName, IAccessProtocol::Rtsp, peers.rtspPort, "/h264small", 4);
        small->getDeviceContext()->setAccessOptions(TkDevice::DeviceContext::AccessOptionRtpOverTcp);
        // Listening without a port number lets the system choose a free one, so serverPort() is
        // usable only from here on and the silent streams have to be added afterwards.
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        addVideoStream(gate, SilentRtspId, SilentRtspName, IAccessProtocol::Rtsp, silent.serverPort(), "/bars", 5)
            ->getDeviceContext()
            ->setAccessOptions(TkDevice::DeviceContext::AccessOptionRtpOverTcp);
        // Shares the server with the silent RTSP stream, so playing both gives at least two
        // connections on one listener.
        addVideoStream(gate, SilentMjpegId, SilentMjpegName, IAccessProtocol::Http, silent.serverPort(), "/bars.mjpg",
                       6);
        set.devices->append(gate);
        // The streams reach the run through this folder: playAndWatch later finds them by id in
        // the device list of the running program, so the folder is written before any run starts.
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }
    void TearDown() override
    {
        // The quit request and the restart flag belong to the process, not to the fixture; left
        // set, they would still be there for the next test in the same executable.
        SignalQuit::reset();
        setRestartRequested(false);
        AppTest::StartupTest::TearDown();
    }

    bool playFourAndWatch(QWindowMain *window)
    {
        return playAndWatch(window, {BarsRtspId, BallRtspId, BarsMjpegId, SmallRtspId}, LiveCells);
    }

    // Plays the streams in grid 0 and waits until the first 'showing' cells
    // show pictures and every other one's acquisition runs; watches the
    // deletion of the cells and of the window.
    bool playAndWatch(QWindowMain *window, const QList<uint32_t> &ids, int showing)
    {
        // Both exist for a run, so this is called from inside its main loop; if either is missing,
        // the caller gets false and has to end the run itself.
        QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
        QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
        if (!manager || !devices)
            return false;
        auto items = MediaItemAtomicList::create();
        // Built in the same order as the items, for example "S15;S16;" for the two silent streams.
        // The wait below counts on that order when it takes the first cells as the ones that must
        // show pictures.
        QString identifier;
        for (uint32_t id : ids) {
            QSharedPointer<NamedStreamDevice> stream = devices->getStreamById(id);
            if (!stream)
                return false;
            items->addStream(stream);
            identifier += QStringLiteral("S%1;").arg(id);
        }
        QPlayStreamsParams request(true, false);
        request.setGridIdentifier(0);
        request.setNewStreams(true);
        request.setMediaItemsIdentifier(QMediaItemsIdentifier::fromString(identifier));
        manager->playMediaItems(items, request);

        TvTest::ShownPictures shown;
        QList<QStreamView *> views;
        QList<QPointer<AcquisitionThread>> threads;
        const bool playing = eventually(
            [&] {
                // Each attempt starts from empty lists, because one that fails at the third cell
                // has already added two views and two threads, which would otherwise be listed
                // twice.
                views.clear();
                threads.clear();
                QMediaGridViewController *grid = manager->getGridController(0);
                if (!grid || grid->getCellCount() != ids.size())
                    return false;
                for (int i = 0; i < ids.size(); ++i) {
                    auto cell = grid->getMediaViewController(i).dynamicCast<QStreamViewController>();
                    auto *view = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                    // With three ids and showing = 1, cell 0 needs three pictures while cells 1
                    // and 2 pass on to the thread check alone.
                    if (!view || (i < showing && shown.of(view) < PicturesBeforeEnd))
                        return false;
                    // A thread held in a request to a silent camera counts as running too, which
                    // is what lets a cell without pictures pass.
                    QSharedPointer<AcquisitionThread> thread = cell->getAcquisition();
                    if (!thread || !thread->isRunning())
                        return false;
                    views << view;
                    // Guarded pointers, since the run may delete a thread object before the cells
                    // go; the pointer is then null and counts as ended.
                    threads << QPointer<AcquisitionThread>(thread.data());
                }
                return true;
            },
            PlayWithinMs);
        if (!playing)
            return false;
        acquisitions = threads;
        // Reads the members at the time of each deletion, not copies made now, so a test that
        // clears them between runs gets counts of the new run only.
        const auto check = [this] {
            for (const QPointer<AcquisitionThread> &thread : std::as_const(acquisitions))
                deletions.runningAtDeletion += thread && thread->isRunning() ? 1 : 0;
            deletions.pooledAtDeletion += AcquisitionThreadPool::instance()->count();
        };
        // The signal comes from the QObject destructor, when the QStreamView part is already gone;
        // the handler therefore touches the counters and threads but never the view.
        for (QStreamView *view : std::as_const(views))
            QObject::connect(view, &QObject::destroyed, [this, check] {
                ++deletions.views;
                check();
            });
        QObject::connect(window, &QObject::destroyed, [this, check] {
            ++deletions.windows;
            check();
        });
        return true;
    }

    // The operator's Quit on the tool bar. A Quit that ends nothing fails the
    // test instead of holding it (the timer goes with the window).
    bool clickQuit(QWindowMain *window)
    {
        // The button is found by its action, so its text or icon doesn't matter, and a hidden one
        // is passed over because an operator couldn't click it.
        for (QToolButton *button : window->getToolBar()->findChildren<QToolButton *>())
            if (button->defaultAction() == window->getApplicationActions()->getActionQuit() && button->isVisible()) {
                // If it fires, it also leaves the main loop, so that runApplication can return and
                // the test can report quitIgnored.
                QTimer::singleShot(QuitWithinMs, window, [this] {
                    quitIgnored = true;
                    QCoreApplication::exit(0);
                });
                button->click();
                return true;
            }
        return false;
    }

    // One run that plays four cells and ends as asked; false when it never played.
    bool endPlayingRun(ApplicationRunView &view, Ending ending)
    {
        if (!playFourAndWatch(view.window))
            return false;
        switch (ending) {
        case Ending::Quit:
            return clickQuit(view.window);
        case Ending::Sigterm:
            // raise runs the handler in this thread before it returns. A SignalQuit must be
            // installed by then, as the default action of SIGTERM would kill the whole test
            // process.
            return ::raise(SIGTERM) == 0;
        case Ending::Restart:
            // What the main-window controller's quit does in a user session.
            setRestartRequested(true);
            // The restart flag is set before the close so that it already stands when the run
            // ends; runLoop is expected to answer it with a second run.
            QWindowMain::closeApplication();
            return true;
        }
        return false;
    }

    // Takes the counts as an argument rather than from the fixture, so that the restart test can
    // check a saved copy of its first run.
    static void expectEveryAcquisitionEndedFirst(const Deletions &seen, qsizetype watched, int cells = LiveCells)
    {
        EXPECT_EQ(seen.views, cells);
        EXPECT_EQ(seen.windows, 1);
        EXPECT_EQ(seen.runningAtDeletion, 0) << "an acquisition still ran when a cell or the window went";
        EXPECT_EQ(seen.pooledAtDeletion, 0) << "the pool still held a thread when a cell or the window went";
        // Guards against an empty success: with no thread watched, the number still running at a
        // deletion would be zero whatever happened.
        EXPECT_EQ(watched, cells);
        EXPECT_EQ(AcquisitionThreadPool::instance()->count(), 0);
        EXPECT_EQ(ThreadKeeper::pendingCount(), 0);
    }

    GatePeers peers;
    // Takes connections and never answers: a camera that hangs.
    QTcpServer silent;
    CfgTest::DeviceFactoryScope factory;
    Deletions deletions;
    bool quitIgnored = false;
    QList<QPointer<AcquisitionThread>> acquisitions;
};

TEST_F(EndOfRun, QuitWhileFourCellsPlayEndsEveryAcquisitionBeforeTheCellsAndTheWindowGo)
{
    bool played = false;
    runHooks.mainLoopStarting = [&](ApplicationRunView &view) {
        // The hook is called before the main loop runs, where an exit would have no effect. The
        // zero timer moves the work to the loop's first events, so both the waiting and the exit
        // work.
        QTimer::singleShot(0, view.application, [&] {
            played = endPlayingRun(view, Ending::Quit);
            if (!played)
                QCoreApplication::exit(0);
        });
    };
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(runApplication(*application, true, false, runHooks));
    ASSERT_TRUE(played) << "the four cells did not play";
    EXPECT_FALSE(quitIgnored) << "Quit did not end the run";
    expectEveryAcquisitionEndedFirst(deletions, acquisitions.size());
    const QStringList lines = logLines();
    QString missing;
    // The wait for the pool has to be logged after the main loop is left and before the shutdown.
    EXPECT_TRUE(inOrder(lines,
                        {QStringLiteral("[GUI] Closing application"), QStringLiteral("[Main] Exiting the main loop"),
                         QStringLiteral("[Main] Waiting end of acquisitions thread pool"),
                         QStringLiteral("[Main] Shutdown application")},
                        &missing))
        << missing.toStdString();
}

TEST_F(EndOfRun, SigtermWhileFourCellsPlayEndsEveryAcquisitionBeforeTheCellsAndTheWindowGo)
{
    // Lives until the end of the test, so the handler is in place for the whole run.
    SignalQuit signalQuit;
    ASSERT_TRUE(signalQuit.isInstalled());
    bool played = false;
    runHooks.mainLoopStarting = [&](ApplicationRunView &view) {
        QTimer::singleShot(0, view.application, [&] {
            played = endPlayingRun(view, Ending::Sigterm);
            if (!played)
                QCoreApplication::exit(0);
        });
    };
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(runApplication(*application, true, false, runHooks));
    ASSERT_TRUE(played) << "the four cells did not play";
    EXPECT_TRUE(SignalQuit::requested());
    expectEveryAcquisitionEndedFirst(deletions, acquisitions.size());
    EXPECT_TRUE(inOrder(logLines(),
                        {QStringLiteral("[Main] Quit signal received"), QStringLiteral("[Main] Exiting the main loop"),
                         QStringLiteral("[Main] Shutdown application")}));
}

// Cameras that take the connection and never answer hold their
// acquisitions in their requests: Quit still ends them, before their cells go.
TEST_F(EndOfRun, QuitWhileTwoCellsWaitForSilentCamerasEndsEveryAcquisitionBeforeTheCellsGo)
{
    bool played = false;
    int silentConnections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        // Takes every waiting connection until the call gives null. The sockets stay open as
        // children of the server and are neither read nor written, so the clients keep waiting for
        // an answer.
        while (QTcpSocket *socket = silent.nextPendingConnection()) {
            socket->setParent(&silent);
            ++silentConnections;
        }
    });
    runHooks.mainLoopStarting = [&](ApplicationRunView &view) {
        QTimer::singleShot(0, view.application, [&] {
            // A running thread alone doesn't prove that a camera was asked, so the connections are
            // waited for as well; "at least two" leaves room for a client that connects again.
            played = playAndWatch(view.window, {BarsRtspId, SilentRtspId, SilentMjpegId}, 1) &&
                     eventually([&] { return silentConnections >= 2; }, PlayWithinMs);
            if (!played || !clickQuit(view.window))
                QCoreApplication::exit(0);
        });
    };
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(runApplication(*application, true, false, runHooks));
    ASSERT_TRUE(played) << "the bars did not play or the silent cameras were not asked";
    EXPECT_FALSE(quitIgnored) << "Quit did not end the run";
    expectEveryAcquisitionEndedFirst(deletions, acquisitions.size(), 3);
}

// The second run of the loop finds no cell, thread or play state of the
// first, and plays again.
TEST_F(EndOfRun, RestartWhileFourCellsPlayStartsTheNextRunClean)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ProgramOptions options;
    options.autostart = true;
    int runs = 0;
    bool played = false;
    // The -1 values mean "never read": if the second run's hook is not reached, the expected zeros
    // for threads and cells fail instead of passing by chance.
    struct SecondRun {
        int pooled = -1;
        int pending = -1;
        int cells = -1;
        int viewMode = -1;
        int playState = -1;
        bool playsAgain = false;
    } second;
    Deletions first;
    qsizetype firstWatched = 0;
    // Called by runLoop once for each run; it installs the hook that suits the run's number before
    // it starts the application.
    const auto runFunction = [&](QApplication &app, bool autostart, bool forceQt) {
        ++runs;
        if (runs == 1) {
            runHooks.mainLoopStarting = [&](ApplicationRunView &view) {
                QTimer::singleShot(0, view.application, [&] {
                    played = endPlayingRun(view, Ending::Restart);
                    if (!played)
                        QCoreApplication::exit(0);
                });
            };
        } else {
            // ffmpeg's HTTP server serves one client: a new one on the same port, as a camera takes a new client.
            peers.mjpeg.reset();
            // The port must stay the same because the seeded configuration names it, and the old
            // server has to be gone before the new one can take it.
            peers.mjpeg =
                AcqTest::startMjpegServer(peers.mjpegPort, PeerFrameRate, "smptebars=size=640x360", "/bars.mjpg");
            runHooks.mainLoopStarting = [&](ApplicationRunView &view) {
                // Before anything of this run is played.
                second.pooled = AcquisitionThreadPool::instance()->count();
                second.pending = ThreadKeeper::pendingCount();
                QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
                QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                // A missing grid gives -1 and so isn't mistaken for an empty one.
                second.cells = grid ? grid->getCellCount() : -1;
                second.viewMode = view.window->getViewMode();
                second.playState = view.window->getPlayState();
                // Copied at this point because the first run's cells and window should be gone,
                // and before the timer below clears the members for the second run.
                first = deletions;
                firstWatched = acquisitions.size();
                QTimer::singleShot(0, view.application, [&] {
                    // Without the reset the second run would add to the first: eight views and two
                    // windows instead of four and one. Clearing the threads also keeps a second
                    // run that never plays from passing with the old list.
                    acquisitions.clear();
                    deletions = {};
                    second.playsAgain = playFourAndWatch(view.window);
                    // Clicked even when the cells did not play again, since the second run has to
                    // end for runLoop to return.
                    clickQuit(view.window);
                });
            };
        }
        return runApplication(app, autostart, forceQt, runHooks);
    };
    EXPECT_EQ(EntryPoint::runLoop(*application, options, runFunction), 0);
    ASSERT_TRUE(played) << "the four cells of the first run did not play";
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(second.pooled, 0);
    EXPECT_EQ(second.pending, 0);
    EXPECT_EQ(second.cells, 0);
    EXPECT_EQ(second.viewMode, ViewMode::MediaList);
    EXPECT_EQ(second.playState, PlayState::Stopped);
    EXPECT_TRUE(second.playsAgain) << "the second run did not play the four cells";
    EXPECT_FALSE(quitIgnored) << "Quit did not end the second run";
    {
        // The inner block ends this trace, so failures of the second run don't carry the first
        // run's label.
        SCOPED_TRACE("first run");
        expectEveryAcquisitionEndedFirst(first, firstWatched);
    }
    SCOPED_TRACE("second run");
    expectEveryAcquisitionEndedFirst(deletions, acquisitions.size());
}

} // namespace EndOfRunCases

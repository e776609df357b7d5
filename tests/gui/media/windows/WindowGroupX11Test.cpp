// Detached windows on a real X server (Xvfb started by this program, no
// window manager): a group of four windows of the RTSP peer's bars, each
// where its entry says, the time from the call to the last first picture,
// the real placement check, the peer connections a close and the group's
// stop end; and how many replays one second of dragging a window's size causes.

#include "WindowTestSupport.h"

#include "e2e/FirstLivePicture.h"
#include "gui/stream/QStreamView.h"
#include "model/Preferences.h"
#include "support/CaseReport.h"
#include "support/gui/XServerEnvironment.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

using StateTest::waitFor;
using WindowTest::groupOf;
using WindowTest::WindowFixture;

namespace
{

// Local ports of this process's established TCP connections to the port on 127.0.0.1 (a connection kept keeps its
// local port), taken from its own sockets: the kernel's table of connections is the whole machine's, and one read
// of it while other programs open and close connections may list a connection twice and leave another out.
QSet<int> localPortsTo(int port)
{
    QSet<int> ports;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
            peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK) || ntohs(peer.sin_port) != port)
            continue;
        tcp_info info{};
        length = sizeof info;
        sockaddr_in local{};
        socklen_t localLength = sizeof local;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_ESTABLISHED &&
            getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) == 0)
            ports.insert(ntohs(local.sin_port));
    }
    return ports;
}

int connectionsTo(int port)
{
    return int(localPortsTo(port).size());
}

// Waits until this process holds count connections to the port; false at once when a read finds more (a stream
// acquired twice), or when the time runs out.
bool holdsConnections(int port, int count, int timeoutMs)
{
    int now = 0;
    return waitFor([&] { return (now = connectionsTo(port)) >= count; }, timeoutMs) && now == count;
}

class WindowsOnX11 : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        WindowFixture::SetUp();
        ASSERT_TRUE(peers.startRtsp());
    }
    QSharedPointer<WindowGroupItem> barsEntry(uint32_t id, int16_t rank, const QRect &place) const
    {
        auto stream =
            MediaTest::makeStream(id, id, QStringLiteral("Bars %1").arg(id), peers.rtspPort, QStringLiteral("/bars"));
        stream->setType(NamedStreamDevice::TypeVideo);
        return QSharedPointer<WindowGroupItem>::create(stream, WindowGroupItem::ScreenNormal, place.x(), place.y(),
                                                       place.width(), place.height(), 0, rank);
    }
    QStreamView *viewOf(int grid) const
    {
        QMediaGridViewController *controller = manager->getGridController(grid);
        if (!controller || controller->getMediaViewControllers().isEmpty())
            return nullptr;
        return qobject_cast<QStreamView *>(controller->getMediaViewController(0)->getMediaView());
    }
    // Pictures the grid's first cell painted in the current second (the view counts again from 0 each second).
    int pictures(int grid) const
    {
        QStreamView *view = viewOf(grid);
        return view ? view->displayedPictures() : 0;
    }
    // Waits for a picture of the grid's first cell that came after this call, by the time stamp the picture was
    // given on its way in (a count per second may be no higher in the next second even when pictures came).
    bool showsAPictureFromNow(int grid, int timeoutMs)
    {
        const qint64 momentUs = QDateTime::currentMSecsSinceEpoch() * 1000;
        return waitFor([&] { return latestPictureUs(grid) >= momentUs; }, timeoutMs);
    }
    // The time stamp of the latest picture the grid's current first cell showed since it was first asked about.
    qint64 latestPictureUs(int grid)
    {
        Watch &watch = watches[grid];
        QStreamView *view = viewOf(grid);
        if (view && view != watch.view) {
            // A replay's new cell: its pictures only.
            QObject::disconnect(watch.connection);
            watch.view = view;
            watch.latestUs = -1;
            watch.connection = QObject::connect(view, &QStreamView::frameInfosReceived, &receiver,
                                                [&watch, view](qint64 seconds, quint32 microseconds) {
                                                    if (watch.view == view)
                                                        watch.latestUs = std::max(
                                                            watch.latestUs, seconds * 1000000 + qint64(microseconds));
                                                });
        }
        return watch.latestUs;
    }

    FirstPicture::Peers peers;
    struct Watch {
        QPointer<QStreamView> view;
        QMetaObject::Connection connection;
        qint64 latestUs = -1;
    };
    // Kept in place: the connections hold their addresses.
    std::map<int, Watch> watches;
    QObject receiver;
};

} // namespace

TEST_F(WindowsOnX11, AGroupOfFourWindowsShowsTheBarsWhereItsEntriesSay)
{
    const QRect places[] = {{0, 0, 640, 400}, {640, 0, 640, 400}, {0, 400, 640, 400}, {640, 400, 640, 400}};
    WindowGroupItemList entries;
    for (int i = 0; i < 4; ++i)
        entries << barsEntry(uint32_t(70 + i), int16_t(i + 1), places[i]);
    manager->setWindowIntervals(QMediaItemWindowController::PlacementCheckMs,
                                QMediaItemWindowController::PositionSaveMs);

    QElapsedTimer clock;
    clock.start();
    manager->playWindowGroup(groupOf(entries));
    ASSERT_EQ(windowNumbers(), (QList<int>{10, 11, 12, 13}));
    ASSERT_TRUE(waitFor(
        [&] {
            for (int grid = 10; grid <= 13; ++grid)
                if (pictures(grid) < 1)
                    return false;
            return true;
        },
        20000));
    const qint64 lastFirstPicture = clock.elapsed();
    std::cout << "[ MEASURED ] four windows: last first picture " << lastFirstPicture << " ms after the call\n";
    RecordProperty("last_first_picture_ms", int(lastFirstPicture));

    // The real placement check finds every window where its entry says.
    ASSERT_TRUE(waitFor([&] { return windowOf(13)->isReady(); }, 3000));
    for (int i = 0; i < 4; ++i) {
        QWidget *widget = windowOf(10 + i)->getWindow();
        EXPECT_EQ(QRect(widget->pos(), widget->size()), places[i]) << i;
        EXPECT_TRUE(widget->isVisible()) << i;
    }
    // One connection per window, waited for: a resize after placement may be restarting one.
    EXPECT_TRUE(holdsConnections(peers.rtspPort, 4, 20000));

    // The operator closes one window: its connection ends, the others stay.
    windowOf(10)->close();
    MediaTest::flushDeferredDeletes();
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 3; }, 5000));
    EXPECT_EQ(windowNumbers(), (QList<int>{11, 12, 13}));
    // The others keep showing the bars (a resize after placement may have restarted one).
    EXPECT_TRUE(showsAPictureFromNow(11, 10000));
    EXPECT_TRUE(showsAPictureFromNow(13, 10000));

    manager->stopWindowGroup();
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 0; }, 5000));
    EXPECT_TRUE(windowNumbers().isEmpty());
}

TEST_F(WindowsOnX11, AWindowsStopAndReloadsLeaveTheMainGridsConnectionAlone)
{
    // Highest quality: the resolution does not follow the cell size; the
    // adaptive preference, on for a new configuration, is off until the end.
    manager->setStreamProfileMode(2);
    getPreferences()->setStreamProfileAdaptive(false);
    auto streams = NamedStreamDeviceList::create();
    streams->append(barsEntry(60, 1, QRect())->getStream());
    manager->playMediaItems(MediaItemAtomicList::createFromStreams(streams), QPlayStreamsParams(true, false));
    ASSERT_TRUE(waitFor([&] { return pictures(0) >= 1; }, 20000));
    const QSet<int> mainConnection = localPortsTo(peers.rtspPort);
    ASSERT_EQ(mainConnection.size(), 1);

    manager->playWindowGroup(groupOf({barsEntry(70, 1, QRect(640, 0, 640, 400))}));
    ASSERT_TRUE(waitFor([&] { return pictures(10) >= 1; }, 20000));
    EXPECT_TRUE(holdsConnections(peers.rtspPort, 2, 20000));
    manager->stopStreams(10);
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 1; }, 5000));
    EXPECT_EQ(localPortsTo(peers.rtspPort), mainConnection);

    // A size-independent acquisition keeps running through a reload, and so
    // does a camera's in the mode that sizes a recording server's stream by
    // the cell (with the adaptive preference off, it plays one stream).
    for (int mode : {2, 0}) {
        manager->setStreamProfileMode(mode);
        manager->reloadStreams();
        QTest::qWait(500);
        EXPECT_EQ(localPortsTo(peers.rtspPort), mainConnection) << mode;
    }
    // One that follows the cell size restarts: a camera with the preference on.
    const QSharedPointer<Preferences> saved = getPreferences();
    setPreferences(Preferences::create());
    getPreferences()->setStreamProfileAdaptive(true);
    manager->reloadStreams();
    setPreferences(saved);
    EXPECT_TRUE(waitFor(
        [&] {
            const QSet<int> now = localPortsTo(peers.rtspPort);
            return now.size() == 1 && now != mainConnection;
        },
        10000));
    // The restarted acquisition's first picture, given the time of the first pictures.
    EXPECT_TRUE(showsAPictureFromNow(0, 20000));
}

// The rule stays (each resize event of a placed window replays its grid);
// this counts what one second of dragging at about 60 steps a second causes.
TEST_F(WindowsOnX11, OneSecondOfDraggingTheSizeReplaysOncePerResize)
{
    manager->playWindowGroup(groupOf({barsEntry(70, 1, QRect(100, 100, 640, 400))}));
    const auto window = windowOf(10);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([&] { return pictures(10) >= 1; }, 20000));
    window->onTimer();

    // A replay lays out fresh copies of the window's items.
    int plays = 0;
    GridItems seen = gridItems();
    int steps = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        ++steps;
        window->getWindow()->resize(640 + steps % 40, 400 + steps % 40);
        TvTest::syncX();
        QTest::qWait(16);
        const GridItems now = gridItems();
        if (now.value(10) != seen.value(10))
            ++plays;
        seen = now;
    }
    std::cout << "[ MEASURED ] one second of dragging: " << steps << " size steps, " << plays << " replays\n";
    RecordProperty("drag_steps", steps);
    RecordProperty("drag_replays", plays);
    EXPECT_GE(plays, 1);
    EXPECT_LE(plays, steps + 1);
    // Still showing the bars afterwards: the first picture of the last replay's acquisition, given the time of the
    // first pictures.
    EXPECT_TRUE(showsAPictureFromNow(10, 20000));
}

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_windows_x11", "1280x800x24"));
    return RUN_ALL_TESTS();
}

// Detached windows on a real X server (Xvfb started by this program, no
// window manager): a group of four windows of the RTSP peer's bars, each
// where its entry says, the time from the call to the last first picture,
// the real placement check, the peer connections a close and the group's
// stop end; and how many replays one second of dragging a window's size causes.

#include "WindowTestSupport.h"

#include "e2e/FirstLivePicture.h"
#include "gui/stream/QStreamView.h"
#include "support/gui/XServerEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>

#include <iostream>

using StateTest::waitFor;
using WindowTest::groupOf;
using WindowTest::WindowFixture;

namespace
{

// Established TCP connections of this process to the port on 127.0.0.1.
// Local ports of the established TCP connections of this process to the
// port on 127.0.0.1: a connection kept keeps its local port.
QSet<QString> localPortsTo(int port)
{
    QSet<QString> ports;
    QFile table(QStringLiteral("/proc/self/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return ports;
    const QString remote = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    table.readLine();
    while (!table.atEnd()) {
        const QStringList fields = QString::fromLatin1(table.readLine()).simplified().split(QLatin1Char(' '));
        if (fields.size() > 3 && fields.at(2) == remote && fields.at(3) == QLatin1String("01"))
            ports.insert(fields.at(1));
    }
    return ports;
}

int connectionsTo(int port)
{
    QFile table(QStringLiteral("/proc/self/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QString remote = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    int count = 0;
    table.readLine();
    while (!table.atEnd()) {
        const QStringList fields = QString::fromLatin1(table.readLine()).simplified().split(QLatin1Char(' '));
        if (fields.size() > 3 && fields.at(2) == remote && fields.at(3) == QLatin1String("01"))
            ++count;
    }
    return count;
}

class WindowsOnX11 : public WindowFixture
{
protected:
    void SetUp() override
    {
        if (!TvTest::whyNoDisplay().empty())
            GTEST_SKIP() << TvTest::whyNoDisplay();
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
    int pictures(int grid) const
    {
        QMediaGridViewController *controller = manager->getGridController(grid);
        if (!controller || controller->getMediaViewControllers().isEmpty())
            return 0;
        auto *view = qobject_cast<QStreamView *>(controller->getMediaViewController(0)->getMediaView());
        return view ? view->displayedPictures() : 0;
    }

    FirstPicture::Peers peers;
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
    EXPECT_EQ(connectionsTo(peers.rtspPort), 4);

    // The operator closes one window: its connection ends, the others stay.
    windowOf(10)->close();
    MediaTest::flushDeferredDeletes();
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 3; }, 5000));
    EXPECT_EQ(windowNumbers(), (QList<int>{11, 12, 13}));
    // The others keep showing the bars (a resize after placement may have restarted one).
    EXPECT_TRUE(waitFor([&] { return pictures(11) >= 1 && pictures(13) >= 1; }, 10000));

    manager->stopWindowGroup();
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 0; }, 5000));
    EXPECT_TRUE(windowNumbers().isEmpty());
}

TEST_F(WindowsOnX11, AWindowsStopAndReloadsLeaveTheMainGridsConnectionAlone)
{
    // Highest quality: the resolution does not follow the cell size.
    manager->setStreamProfileMode(2);
    auto streams = NamedStreamDeviceList::create();
    streams->append(barsEntry(60, 1, QRect())->getStream());
    manager->playMediaItems(MediaItemAtomicList::createFromStreams(streams), QPlayStreamsParams(true, false));
    ASSERT_TRUE(waitFor([&] { return pictures(0) >= 1; }, 20000));
    const QSet<QString> mainConnection = localPortsTo(peers.rtspPort);
    ASSERT_EQ(mainConnection.size(), 1);

    manager->playWindowGroup(groupOf({barsEntry(70, 1, QRect(640, 0, 640, 400))}));
    ASSERT_TRUE(waitFor([&] { return pictures(10) >= 1; }, 20000));
    EXPECT_EQ(connectionsTo(peers.rtspPort), 2);
    manager->stopStreams(10);
    EXPECT_TRUE(waitFor([&] { return connectionsTo(peers.rtspPort) == 1; }, 5000));
    EXPECT_EQ(localPortsTo(peers.rtspPort), mainConnection);

    // A size-independent acquisition keeps running through a reload.
    manager->reloadStreams();
    QTest::qWait(500);
    EXPECT_EQ(localPortsTo(peers.rtspPort), mainConnection);
    // One that follows the cell size restarts.
    manager->setStreamProfileMode(0);
    manager->reloadStreams();
    EXPECT_TRUE(waitFor(
        [&] {
            const QSet<QString> now = localPortsTo(peers.rtspPort);
            return now.size() == 1 && now != mainConnection;
        },
        10000));
    const int before = pictures(0);
    EXPECT_TRUE(waitFor([&] { return pictures(0) > before; }, 10000));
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
    // Still showing the bars afterwards.
    const int before = pictures(10);
    EXPECT_TRUE(waitFor([&] { return pictures(10) > before; }, 10000));
}

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_windows_x11", "1280x800x24"));
    return RUN_ALL_TESTS();
}

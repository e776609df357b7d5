// The operator's double click on a stream of the media list, in the real
// program on a virtual X server: the configuration's "Gate" seeded through the
// database layer into a temporary HOME, the positions of the entries and of
// the cell taken from an in-process run of the same window at the same size
// (which plays the same stream), an xdotool double click, the bars checked on
// a root-window grab kept as a PNG; then the tool bar's Servers entry shows
// the servers view and stops the play, and its Quit ends the run in order.

#include "GateConfiguration.h"
#include "ProgramSupport.h"
#include "ScreenChecks.h"
#include "StartupFixture.h"

#include "ConfigTestFixtures.h"

#include "acquisition/render/VideoOutputParams.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/views/QServersView.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "support/IdleConnections.h"
#include "support/gui/Eventually.h"
#include "support/gui/ShownPictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

namespace
{

using namespace GateTest;

constexpr const char *WindowTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr int PlayWithinMs = 10000;
// Qt's double-click interval is 400 ms: single clicks are kept further apart.
// The servers view on the screen against its in-process grab: per channel, and
// the share of its pixels that must match (a caret or a hover may differ).
constexpr int ViewTolerance = 24;
constexpr double ViewMatchShare = 0.97;

// Where the entries and the playing cell are, relative to the window.
struct Spots {
    QSize window;
    QPoint category;
    QPoint source;
    QPoint entry;
    QRect cell;
    QRect canvas;
    QRect picture;
    QRect box;
    bool played = false;
    // The display flags keep the picture's aspect ratio (the operator's "Keep aspect ratio"; not the start-up's).
    bool keepAspect = false;
    // The tool bar's Servers and Quit entries, and the servers view they lead to.
    QPoint servers;
    QPoint quit;
    QRect serversView;
    QImage serversImage;
};

QRect inWindow(QWidget *widget, QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

using AppTest::clickEntry;
using AppTest::toolBarEntry;
using TvTest::eventually;

class LivePlayProgram : public AppTest::StartupTest
{
protected:
    // Gate in the configuration folder's database, start-up items off.
    void seedGate(int rtspPort, int mjpegPort)
    {
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        set.preferences->setStartupItemsMode(0);
        set.preferences->setServicePort(servicePort);
        set.devices->append(makeGate(rtspPort, mjpegPort));
        ASSERT_TRUE(TvTest::seedConfigurationFolder(configuration(), set));
        set.release();
    }

    // The same window at the same size in this process: the positions of
    // "Other sources", "Gate" and "Bars RTSP", and where the cell shows it.
    Spots spotsOf(const QSize &size)
    {
        Spots spots;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            QWindowMain *window = view.window;
            window->setWindowState(Qt::WindowNoState);
            window->resize(size);
            QTest::qWait(200);
            spots.window = window->size();
            QMediaSelectorView *panel = window->getMediaSelectorView();
            spots.category =
                clickEntry(panel->getCategoryView(), QStringLiteral("Other sources"), window, Qt::MatchExactly);
            spots.source = clickEntry(panel->getServerView(), QString::fromLatin1(GateName), window, Qt::MatchExactly);
            spots.entry =
                clickEntry(panel->getDataView(), QString::fromLatin1(BarsRtspName), window, Qt::MatchExactly, true);
            QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
            TvTest::ShownPictures shown;
            QSharedPointer<QStreamViewController> cell;
            QStreamView *cellView = nullptr;
            spots.played = eventually(
                [&] {
                    QMediaGridViewController *grid = manager ? manager->getGridController(0) : nullptr;
                    cell = grid && grid->getCellCount() == 1
                               ? grid->getMediaViewController(0).dynamicCast<QStreamViewController>()
                               : nullptr;
                    cellView = cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
                    return cellView && shown.of(cellView) >= 5;
                },
                PlayWithinMs);
            if (!spots.played)
                return;
            QWidget *canvas = cellView->getImageCanvas()->canvasWidget();
            spots.cell = inWindow(cellView, window);
            spots.canvas = inWindow(canvas, window);
            const TkCore::Rect r = cell->getVideoRect();
            spots.picture = QRect(r.x, r.y, r.width, r.height).translated(spots.canvas.topLeft());
            spots.box = inWindow(cellView->getMediaInfosView(), window);
            spots.keepAspect = videoOutputFlags() & VideoOutputFlag::KeepAspectRatio;

            QApplicationActions *actions = window->getApplicationActions();
            QToolButton *serversEntry = toolBarEntry(window, actions->getActionViewServers());
            QToolButton *quitEntry = toolBarEntry(window, actions->getActionQuit());
            if (!serversEntry || !quitEntry)
                return;
            spots.servers = serversEntry->mapTo(window, serversEntry->rect().center());
            spots.quit = quitEntry->mapTo(window, quitEntry->rect().center());
            QTest::mouseClick(serversEntry, Qt::LeftButton);
            QServersView *serversView = window->getServersView();
            if (!eventually([&] { return window->getViewMode() == ViewMode::Servers && serversView->isVisible(); },
                            PlayWithinMs))
                return;
            QTest::qWait(300);
            spots.serversView = inWindow(serversView, window);
            spots.serversImage = serversView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }));
        return spots;
    }

    CfgTest::DeviceFactoryScope factory;
    GatePeers peers;
};

// The area of the screenshot against a grab of the same widget: enough of
// its pixels alike per channel.
::testing::AssertionResult matchesGrab(const QImage &shot, const QRect &area, const QImage &grab)
{
    if (grab.size() != area.size())
        return ::testing::AssertionFailure()
               << "grab of " << grab.width() << "x" << grab.height() << " for an area of " << ScreenCheck::text(area);
    if (!shot.rect().contains(area))
        return ::testing::AssertionFailure() << ScreenCheck::text(area) << " is off the screenshot";
    qint64 alike = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            alike += ScreenCheck::near(shot.pixel(area.x() + x, area.y() + y), grab.pixel(x, y), ViewTolerance) ? 1 : 0;
    const double share = double(alike) / (double(area.width()) * area.height());
    if (share >= ViewMatchShare)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << share * 100 << " % of " << ScreenCheck::text(area)
                                         << " look like the servers view";
}

TEST_F(LivePlayProgram, DoubleClickPlaysTheBarsInGridZeroServersStopsThemAndQuitEndsInOrder)
{
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    for (const char *tool : {"xwininfo", "xdotool", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    ASSERT_TRUE(peers.startRtsp());
    // Only the RTSP bars play here: the MJPEG stream's port stays closed.
    seedGate(peers.rtspPort, TvTest::freeTcpPort());

    // The positions, from this process's run of the window at the program's size (before the program starts: one
    // run at a time in a HOME).
    const QSize size(ApplicationConstants::DefaultWindowWidth, ApplicationConstants::DefaultWindowHeight);
    const Spots spots = spotsOf(size);
    ASSERT_EQ(spots.window, size);
    ASSERT_FALSE(spots.entry.isNull()) << "no Bars RTSP entry in the in-process run";
    EXPECT_TRUE(spots.played) << "the in-process run did not play Bars RTSP";

    const QProcessEnvironment environment = programEnvironment(x.display);
    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    ASSERT_TRUE(AppTest::mainWindowShown(viewer, x, WindowTitle));
    QThread::msleep(500);
    // Without a window manager the window keeps the size it asked for.
    const QRect window = AppTest::settledWindowGeometry(x, QString::fromLatin1(WindowTitle));
    ASSERT_EQ(window.size(), size);

    const QPoint origin = window.topLeft();
    SCOPED_TRACE(QStringLiteral("window at %1,%2; category at %3,%4, source at %5,%6, entry at %7,%8")
                     .arg(origin.x())
                     .arg(origin.y())
                     .arg(spots.category.x())
                     .arg(spots.category.y())
                     .arg(spots.source.x())
                     .arg(spots.source.y())
                     .arg(spots.entry.x())
                     .arg(spots.entry.y())
                     .toStdString());
    x.click(origin + spots.category);
    x.click(origin + spots.source);
    x.click(origin + spots.entry, true);
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    x.grabRoot(artefacts + QStringLiteral("/program-after-double-click.png"));
    ASSERT_TRUE(
        viewer.waitForLine(QStringLiteral("[Acquisition] Stream #%1: Starting acquisition thread").arg(BarsRtspId),
                           AppTest::FirstPlayWithinMs))
        << viewer.output.toStdString();

    // The bars on the screen: grabbed until they show (or the play's bound passed), then checked and kept.
    const QString file = artefacts + QStringLiteral("/program-double-click.png");
    if (spots.played) {
        const QRect cell = spots.cell.translated(origin);
        const QRect canvas = spots.canvas.translated(origin);
        const QRect picture = spots.picture.translated(origin);
        const QRect box = spots.box.translated(origin);
        QImage shot;
        eventually(
            [&] {
                shot = x.grabRoot(file) ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
                return !shot.isNull() && ScreenCheck::barsAt(shot, picture, RtspBarLevel);
            },
            PlayWithinMs);
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(ScreenCheck::barsAt(shot, picture, RtspBarLevel));
        // The start-up's display flags fit the picture to the whole cell; with "Keep aspect ratio" it keeps its 16:9.
        EXPECT_TRUE(ScreenCheck::pictureFitted(picture, canvas,
                                               spots.keepAspect ? QSize(BarsWidth, BarsHeight) : canvas.size()));
        EXPECT_TRUE(ScreenCheck::uniformBands(shot, canvas, picture, {box}));
        EXPECT_TRUE(ScreenCheck::infoBox(shot, cell, box));

        // A thousand idle connections to the command service while the bars play: the program keeps playing,
        // a fresh client is answered once an idle session ends, and the program's descriptors stay bounded.
        const qint64 pid = viewer.process.processId();
        auto descriptors = [pid] {
            return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .size();
        };
        const qsizetype descriptorsBefore = descriptors();
        QProcess holder;
        ASSERT_TRUE(TvTest::holdIdleConnections(holder, temp, servicePort));
        QByteArray status;
        QElapsedTimer waited;
        waited.start();
        while (status != "OK" && waited.elapsed() < 90000) {
            QTcpSocket fresh;
            fresh.connectToHost(QHostAddress::LocalHost, quint16(servicePort));
            if (fresh.waitForConnected(5000)) {
                fresh.write("STATUS");
                while (status.isEmpty() && fresh.waitForReadyRead(2000))
                    status += fresh.readAll();
            }
            if (status != "OK") {
                status.clear();
                QThread::msleep(500);
            }
        }
        EXPECT_EQ(status, QByteArray("OK"));
        EXPECT_LE(descriptors(), descriptorsBefore + 16 + 8) << "refused connections hold no descriptor";
        QImage during;
        EXPECT_TRUE(eventually(
            [&] {
                during = x.grabRoot(file) ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
                return !during.isNull() && ScreenCheck::barsAt(during, picture, RtspBarLevel);
            },
            PlayWithinMs))
            << "the bars stopped during the connection flood";
        holder.closeWriteChannel();
        EXPECT_TRUE(holder.waitForFinished(20000));
    }

    // The Servers entry: the servers view where the video was, and the play stopped.
    ASSERT_FALSE(spots.servers.isNull()) << "no Servers entry in the in-process run";
    ASSERT_FALSE(spots.serversImage.isNull()) << "the in-process run did not show the servers view";
    const QString barsEnded = QStringLiteral("[Acquisition] Stream #%1: Ending acquisition thread").arg(BarsRtspId);
    x.click(origin + spots.servers);
    EXPECT_TRUE(viewer.waitForLine(barsEnded, PlayWithinMs)) << viewer.output.toStdString();
    const QString serversFile = artefacts + QStringLiteral("/program-servers.png");
    const QRect serversView = spots.serversView.translated(origin);
    QImage serversShot;
    const bool serversShown = eventually(
        [&] {
            serversShot =
                x.grabRoot(serversFile) ? QImage(serversFile).convertToFormat(QImage::Format_RGB32) : QImage();
            return !serversShot.isNull() && matchesGrab(serversShot, serversView, spots.serversImage);
        },
        PlayWithinMs);
    spots.serversImage.save(artefacts + QStringLiteral("/program-servers-expected.png"));
    ASSERT_FALSE(serversShot.isNull());
    EXPECT_TRUE(serversShown) << matchesGrab(serversShot, serversView, spots.serversImage).message();
    if (spots.played) {
        EXPECT_FALSE(ScreenCheck::barsAt(serversShot, spots.picture.translated(origin), RtspBarLevel))
            << "the bars still show after Servers";
    }

    // Quit: the program ends by itself, in order, with status 0.
    ASSERT_FALSE(spots.quit.isNull()) << "no Quit entry in the in-process run";
    x.click(origin + spots.quit);
    EXPECT_EQ(viewer.waitForEnd(), 0) << viewer.output.toStdString();
    const QStringList lines = viewer.lines();
    QString missing;
    EXPECT_TRUE(
        inOrder(lines, QStringList{QStringLiteral("[GUI] Closing application")} + AppTest::ShutdownLines, &missing))
        << missing.toStdString();
    // Servers stopped the play before Quit was clicked.
    const qsizetype closing = lines.indexOf(QStringLiteral("[GUI] Closing application"));
    const qsizetype ended = lines.indexOf(barsEnded);
    EXPECT_TRUE(ended >= 0 && ended < closing) << "the bars' acquisition did not end before Quit";
    // Every acquisition thread that started ended before the shutdown's end.
    const qsizetype end = lines.indexOf(QStringLiteral("[Main] Shutdown application"));
    static const QRegularExpression started(
        QStringLiteral("^\\[Acquisition\\] Stream #(\\d+): Starting acquisition thread$"));
    int threads = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = started.match(lines.at(i));
        if (!m.hasMatch())
            continue;
        ++threads;
        const QString ending = QStringLiteral("[Acquisition] Stream #%1: Ending acquisition thread").arg(m.captured(1));
        const qsizetype endedAt = lines.indexOf(ending, i);
        EXPECT_TRUE(endedAt > i && endedAt < end) << ending.toStdString();
    }
    EXPECT_GE(threads, 1);
}

} // namespace

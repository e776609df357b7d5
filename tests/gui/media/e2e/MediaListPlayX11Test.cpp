// The operator's double click in the media list, end to end on a real X
// server (Xvfb started by this program, no window manager): the main window
// with its holders' controllers and managers as the start-up makes them, the
// configuration's "Gate" filled into the media model by the real fillers, the
// peers of its streams. Double clicks come through the X server (xdotool) and
// as Qt events (QTest); what the grid shows is checked on the screen, and the
// screenshots are kept.
#include "GateConfiguration.h"
#include "ScreenChecks.h"
#include "WindowMainSupport.h"

#include "ConfigTestFixtures.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ThreadKeeper.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/events/DatabaseEvents.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/stream/grid/GridTestSupport.h"
#include "model/NamedDevice.h"
#include "support/CaseReport.h"
#include "support/QtMessageCapture.h"
#include "support/acquisition/LivePeers.h"
#include "support/gui/Eventually.h"
#include "support/gui/ShownPictures.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QScreen>
#include <QStandardItem>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{

using namespace GateTest;

// The start-up's category rows.
struct CategoryRow {
    const char *text;
    int mask;
};
const CategoryRow kCategories[] = {{"All", 254},        {"Servers", 8}, {"Mosaics", 2}, {"Cycles", 16},
                                   {"Multi-views", 32}, {"Maps", 128},  {"Devices", 4}, {"Other sources", 64}};
constexpr const char *OtherSources = "Other sources";
constexpr int KindRole = Qt::UserRole + 1;

constexpr int PlayWithinMs = 10000;
constexpr int ErrorWithinMs = 3000;
constexpr int RecoveryWithinMs = 15000;
// The acquisitions' threads end within their release bound (5 s), or soon after it.
constexpr int ThreadsEndWithinMs = 15000;
constexpr int BallGrabGapMs = 500;
constexpr double BallMovesMorePx = 5.0;
constexpr double MinFrameRate = 8.0;
constexpr double MaxFrameRate = 12.0;
// Stream time over which the shown rate is taken, and the wait for it.
constexpr qint64 RateWindowUs = 5000000;
constexpr int RateWithinMs = 30000;
// Qt's default double-click interval is 400 ms: single clicks are kept further apart.
constexpr int ClickGapMs = 600;
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;
// How far around a cell the screen must not change with it.
constexpr int OutsideMargin = 24;

enum class Delivery { XServer, QtEvents };

void PrintTo(Delivery d, std::ostream *os)
{
    *os << (d == Delivery::XServer ? "xdotool" : "QTest");
}

using TvTest::eventually;

int processThreadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

QStringList threadNameList()
{
    QStringList names;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

// The names of the process's threads, for a failure's message.
QString threadNames()
{
    return threadNameList().join(QLatin1Char(','));
}

// The acquisitions' threads: named after their stream ("AT_11", "ASTM_11"), as are the threads they start, which
// take their starter's name.
QStringList acquisitionThreads()
{
    QStringList found;
    for (const QString &name : threadNameList())
        if (name.startsWith(QLatin1String("AT_")) || name.startsWith(QLatin1String("AST")))
            found << name;
    return found;
}

QImage screen()
{
    TvTest::syncX();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &image, const QString &name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_MEDIA_ARTEFACTS), image, name);
}

// What the X server's root window shows, as the import tool writes it.
void keepRootWindow(const QString &name)
{
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        return;
    QDir().mkpath(QStringLiteral(TV_MEDIA_ARTEFACTS));
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QStringLiteral(TV_MEDIA_ARTEFACTS "/") + name + QStringLiteral("-root.png")});
}

// Records the preference events the media list posts (1300) in the GUI thread.
class PreferenceEvents : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Type(1300))
            return QObject::event(event);
        auto *preferences = static_cast<QDatabasePreferencesEvent *>(event);
        if (preferences->isChanged(QDatabasePreferencesEvent::ChangeStartupItems))
            startupItems << preferences->startupItems.toString();
        return true;
    }
    QStringList startupItems;
};

class MediaListPlayOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        ASSERT_TRUE(peers.start());
        savedFlags = videoOutputFlags();
        // The start-up's flags (centre, fit window) with "Keep aspect ratio" on, as the operator sets it: the
        // pictures keep their 16:9 within the cells.
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);

        gate = makeGate(peers.rtspPort, peers.mjpegPort);
        configuration.devices->append(gate);
        configuration.install();
        for (const CategoryRow &row : kCategories) {
            auto *item = new QStandardItem(QString::fromLatin1(row.text));
            item->setData(row.mask, KindRole);
            item->setEditable(false);
            models.getCategoryModel()->appendRow(item);
        }
        QStandardItemModel *media = models.getMediaModel();
        media->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        GUIModelController::appendNamedDevices(media, configuration.devices);
        media->sort(0, Qt::AscendingOrder);

        window = WindowMainTest::makeWindow(&models);
        QApplicationGUIControllers::init(window.get(), &models);
        QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel());
        manager = QApplicationGUIManagers::getMediaItemManager();
        selector = QApplicationGUIControllers::getMediaSelectorViewController();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(selector, nullptr);
        selector->setPreferencesReceiver(&preferenceEvents);
        window->resize(WindowWidth, WindowHeight);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TvTest::syncX();
        threadsBefore = processThreadCount();
        threadNamesBefore = threadNames();
        paintCounter.setInterval(5);
        QObject::connect(&paintCounter, &QTimer::timeout, [this] { countPictures(); });
        paintCounter.start();
    }

    void TearDown() override
    {
        paintCounter.stop();
        shownPictures.clear();
        if (manager)
            manager->stopAllGrids();
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        GridTest::flushDeferredDeletes();
        configuration.release();
        if (savedFlags)
            setVideoOutputFlags(*savedFlags);
    }

    QMediaSelectorView *panel() const { return window->getMediaSelectorView(); }
    AcquisitionThreadPool *pool() const
    {
        return manager->getAcquisitionPool() ? manager->getAcquisitionPool() : AcquisitionThreadPool::instance();
    }
    QMediaGridViewController *mainGrid() const { return manager->getGridController(0); }

    static QModelIndex find(QAbstractItemView *view, const QString &text)
    {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return {};
        const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    // The entry once the view lists it: a click through the X server reaches the view some time after xdotool ends.
    static QModelIndex shown(QAbstractItemView *view, const QString &text)
    {
        QModelIndex index;
        eventually(
            [&] {
                index = find(view, text);
                return index.isValid();
            },
            PlayWithinMs);
        return index;
    }

    // The entry's centre on the screen, from its visual rectangle.
    static QPoint centreOf(QAbstractItemView *view, const QModelIndex &index)
    {
        view->scrollTo(index);
        return view->viewport()->mapToGlobal(view->visualRect(index).center());
    }

    static void xdotool(const QStringList &arguments)
    {
        QProcess::execute(QStringLiteral("xdotool"), arguments);
        TvTest::syncX();
    }

    void click(Delivery delivery, QWidget *widget, const QPoint &local)
    {
        if (delivery == Delivery::XServer) {
            const QPoint global = widget->mapToGlobal(local);
            xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
        } else {
            QTest::mouseClick(widget, Qt::LeftButton, {}, local);
        }
        QTest::qWait(ClickGapMs);
    }

    void clickEntry(Delivery delivery, QAbstractItemView *view, const QModelIndex &index)
    {
        view->scrollTo(index);
        click(delivery, view->viewport(), view->visualRect(index).center());
    }

    void doubleClickEntry(Delivery delivery, QAbstractItemView *view, const QModelIndex &index)
    {
        if (delivery == Delivery::XServer) {
            const QPoint global = centreOf(view, index);
            xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                     QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
        } else {
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            // A double click is a press and release, then a second press that Qt reports as the double click.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // The category "Other sources", then the source "Gate", as the operator chooses them.
    void chooseGate(Delivery delivery)
    {
        const QModelIndex category = find(panel()->getCategoryView(), QString::fromLatin1(OtherSources));
        ASSERT_TRUE(category.isValid());
        clickEntry(delivery, panel()->getCategoryView(), category);
        const QModelIndex source = shown(panel()->getServerView(), QString::fromLatin1(GateName));
        ASSERT_TRUE(source.isValid());
        clickEntry(delivery, panel()->getServerView(), source);
        ASSERT_TRUE(shown(panel()->getDataView(), QString::fromLatin1(BarsRtspName)).isValid())
            << "the view list does not show the streams of Gate";
    }

    // "Other sources", then a double click on "Gate": its three video streams play.
    void playGate(Delivery delivery = Delivery::QtEvents)
    {
        const QModelIndex category = find(panel()->getCategoryView(), QString::fromLatin1(OtherSources));
        ASSERT_TRUE(category.isValid());
        clickEntry(delivery, panel()->getCategoryView(), category);
        const QModelIndex source = shown(panel()->getServerView(), QString::fromLatin1(GateName));
        ASSERT_TRUE(source.isValid());
        doubleClickEntry(delivery, panel()->getServerView(), source);
    }

    QSharedPointer<NamedStreamDevice> stream(uint32_t id) const { return gate->getStreams()->getById(id); }

    QList<QSharedPointer<QStreamViewController>> streamCells() const
    {
        QList<QSharedPointer<QStreamViewController>> cells;
        if (QMediaGridViewController *grid = mainGrid())
            for (int i = 0; i < grid->getCellCount(); ++i)
                if (auto cell = grid->getMediaViewController(i).dynamicCast<QStreamViewController>())
                    cells << cell;
        return cells;
    }

    QSharedPointer<QStreamViewController> cellOf(uint32_t streamId) const
    {
        for (const auto &cell : streamCells())
            if (cell->getNamedStreamDevice() && cell->getNamedStreamDevice()->getId() == streamId)
                return cell;
        return {};
    }

    static QStreamView *viewOf(const QSharedPointer<QStreamViewController> &cell)
    {
        return cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr;
    }

    // Pictures the cell's view painted since it was first counted (read every 5 ms by paintCounter too).
    int pictures(const QSharedPointer<QStreamViewController> &cell)
    {
        QStreamView *view = viewOf(cell);
        if (!view)
            return 0;
        countPictures();
        return shownPictures.of(view);
    }
    bool painting(const QSharedPointer<QStreamViewController> &cell, int count = 10) { return pictures(cell) >= count; }
    void countPictures()
    {
        for (const auto &cell : streamCells()) {
            if (QStreamView *view = viewOf(cell))
                shownPictures.of(view);
        }
    }

    // The cell's rectangles on the screen: the cell, its canvas, the picture it reports, its information box.
    struct CellGeometry {
        QRect cell;
        QRect canvas;
        QRect picture;
        QRect box;
    };
    static CellGeometry geometryOf(const QSharedPointer<QStreamViewController> &cell)
    {
        CellGeometry g;
        QStreamView *view = viewOf(cell);
        if (!view)
            return g;
        QWidget *canvas = view->getImageCanvas()->canvasWidget();
        g.cell = ScreenCheck::onScreen(view);
        g.canvas = ScreenCheck::onScreen(canvas);
        const TkCore::Rect r = cell->getVideoRect();
        g.picture = QRect(r.x, r.y, r.width, r.height).translated(g.canvas.topLeft());
        g.box = ScreenCheck::onScreen(view->getMediaInfosView());
        return g;
    }

    // A screenshot after the cell painted two more pictures.
    QImage freshScreen(const QSharedPointer<QStreamViewController> &cell)
    {
        const int before = pictures(cell);
        EXPECT_TRUE(eventually([&] { return pictures(cell) >= before + 2; }, PlayWithinMs))
            << "no new picture in the cell for its screenshot";
        return screen();
    }

    // The stream's pictures the cell shows a second of the stream's own time: the view reports the time stamp the
    // stream gave each picture it shows. Pictures held up while the machine was busy and shown together afterwards
    // keep the time stamps they were sent with, so a catch-up is no faster stream; a stream shown at more pictures a
    // second than it was made at still is. The peer stamps each picture with a time of its own, so a picture handed
    // to the canvas with the time stamp of the one before (a picture delivered twice, or cut in parts) is a repeat.
    struct Rate {
        double perSecond = 0;
        int pictures = 0;
        int repeats = 0;
        qint64 spanUs = 0;
        QString infos;
    };
    Rate measuredRate(const QSharedPointer<QStreamViewController> &cell)
    {
        Rate rate;
        QStreamView *view = viewOf(cell);
        if (!view)
            return rate;
        qint64 lastUs = -1;
        QObject receiver;
        QObject::connect(view, &QStreamView::frameInfosReceived, &receiver, [&](qint64 seconds, quint32 microseconds) {
            const qint64 time = seconds * 1000000 + qint64(microseconds);
            if (lastUs >= 0 && time == lastUs)
                ++rate.repeats;
            if (lastUs >= 0 && time != lastUs) {
                ++rate.pictures;
                // A step back (the stream's clock set by its first sender report) spans nothing.
                rate.spanUs += std::max<qint64>(time - lastUs, 0);
            }
            lastUs = time;
        });
        eventually([&] { return rate.spanUs >= RateWindowUs; }, RateWithinMs);
        rate.infos = view->getMediaInfosView()->text();
        if (rate.spanUs > 0)
            rate.perSecond = rate.pictures * 1e6 / double(rate.spanUs);
        return rate;
    }

    // The screen checks of one bars cell.
    void expectBarsCell(const QImage &shot, const QSharedPointer<QStreamViewController> &cell, int level,
                        const char *what)
    {
        SCOPED_TRACE(what);
        const CellGeometry g = geometryOf(cell);
        EXPECT_TRUE(ScreenCheck::pictureFitted(g.picture, g.canvas));
        EXPECT_TRUE(ScreenCheck::uniformBands(shot, g.canvas, g.picture, {g.box}));
        EXPECT_TRUE(ScreenCheck::barsAt(shot, g.picture, level));
        EXPECT_TRUE(ScreenCheck::infoBox(shot, g.cell, g.box));
    }

    // Around the cell, within the window, the screen is the same with the cell hidden: the cell drew nothing beyond
    // its rectangle.
    void expectNothingOutside(const QImage &shot, const QSharedPointer<QStreamViewController> &cell)
    {
        QStreamView *view = viewOf(cell);
        const QRect rect = ScreenCheck::onScreen(view);
        const QRect around = rect.adjusted(-OutsideMargin, -OutsideMargin, OutsideMargin, OutsideMargin)
                                 .intersected(ScreenCheck::onScreen(window.get()));
        view->hide();
        const QImage without = screen();
        view->show();
        TvTest::syncX();
        EXPECT_TRUE(ScreenCheck::unchangedOutside(without, shot, around, rect));
    }

    GatePeers peers;
    CfgTest::DeviceFactoryScope factory;
    TvTest::ProgramObjectsGuard objects;
    TvTest::ConfigurationSet configuration = TvTest::ConfigurationSet::empty();
    WindowMainTest::WindowEnvironment environment;
    std::optional<uint32_t> savedFlags;
    QSharedPointer<NamedDevice> gate;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QMediaItemManager *manager = nullptr;
    QMediaSelectorViewController *selector = nullptr;
    PreferenceEvents preferenceEvents;
    int threadsBefore = -1;
    QString threadNamesBefore;
    TvTest::ShownPictures shownPictures;
    QTimer paintCounter;
};

class DoubleClickOnX11 : public MediaListPlayOnX11, public ::testing::WithParamInterface<Delivery>
{
};

TEST_P(DoubleClickOnX11, BarsRtspPlaysLiveInGridZero)
{
    const Delivery delivery = GetParam();
    const char *name = delivery == Delivery::XServer ? "double-click-xdotool" : "double-click-qtest";
    QtMessageCapture messages;
    chooseGate(delivery);
    const QModelIndex entry = find(panel()->getDataView(), QString::fromLatin1(BarsRtspName));
    doubleClickEntry(delivery, panel()->getDataView(), entry);

    // The media list's part: the start-up item posted, the video view shown.
    EXPECT_TRUE(eventually([&] { return !preferenceEvents.startupItems.isEmpty(); }, PlayWithinMs));
    EXPECT_EQ(preferenceEvents.startupItems, QStringList{QStringLiteral("S%1;").arg(BarsRtspId)});
    EXPECT_TRUE(window->getApplicationActions()->getActionViewVideo()->isChecked());
    EXPECT_EQ(window->getViewMode(), 1);

    const QSharedPointer<NamedStreamDevice> bars = stream(BarsRtspId);
    ASSERT_TRUE(eventually([&] { return painting(cellOf(BarsRtspId)); }, PlayWithinMs))
        << "grid 0 holds " << (mainGrid() ? mainGrid()->getCellCount() : -1) << " cells";
    QMediaGridViewController *grid = mainGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getCellCount(), 1);
    const QSharedPointer<QStreamViewController> cell = cellOf(BarsRtspId);
    EXPECT_EQ(cell->getNamedStreamDevice(), bars);
    // One running acquisition thread, whose listeners are the cell and the wall's "stream size" listener,
    // which learns the stream's key interval for as long as it plays.
    ASSERT_EQ(pool()->count(), 1);
    const QSharedPointer<AcquisitionThread> thread = pool()->threads().first();
    EXPECT_EQ(thread->streamId(), int(BarsRtspId));
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(thread->listenerCount(), 2);
    EXPECT_TRUE(thread->listener(QStringLiteral("stream size")));
    EXPECT_EQ(thread->listener(cell->name()).data(), static_cast<FrameListener *>(cell.data()));
    EXPECT_TRUE(cell->hasAcquisition());
    EXPECT_EQ(cell->getAcquisition(), thread);

    // What the screen shows of that moment.
    const QImage shot = freshScreen(cell);
    keep(shot, QString::fromLatin1(name));
    keepRootWindow(QString::fromLatin1(name));
    expectBarsCell(shot, cell, RtspBarLevel, name);
    expectNothingOutside(shot, cell);

    const Rate rate = measuredRate(cell);
    EXPECT_GE(rate.spanUs, RateWindowUs) << rate.pictures << " pictures";
    EXPECT_GE(rate.perSecond, MinFrameRate) << rate.pictures << " pictures over " << rate.spanUs << " us of the stream";
    EXPECT_LE(rate.perSecond, MaxFrameRate) << rate.pictures << " pictures over " << rate.spanUs << " us of the stream";
    EXPECT_EQ(rate.repeats, 0) << "pictures handed with the time stamp of the one before, beside " << rate.pictures
                               << " of their own";
    EXPECT_TRUE(rate.infos.contains(QStringLiteral("640x360"))) << rate.infos.toStdString();
    int decodeFailures = 0;
    for (const auto &m : messages.messages())
        decodeFailures += m.second.contains(QStringLiteral("Unable to decode")) ? 1 : 0;
    EXPECT_EQ(decodeFailures, 0);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, DoubleClickOnX11, ::testing::Values(Delivery::XServer, Delivery::QtEvents),
                         [](const ::testing::TestParamInfo<Delivery> &info) {
                             return std::string(info.param == Delivery::XServer ? "xdotool" : "qtest");
                         });

TEST_F(MediaListPlayOnX11, DeviceDoubleClickPlaysItsThreeVideoStreamsInTwoByTwoWithTheBarsAndAMovingBall)
{
    playGate(Delivery::XServer);

    EXPECT_TRUE(eventually([&] { return !preferenceEvents.startupItems.isEmpty(); }, PlayWithinMs));
    EXPECT_EQ(preferenceEvents.startupItems, QStringList{QStringLiteral("D%1;").arg(GateId)});
    ASSERT_TRUE(eventually(
        [&] { return painting(cellOf(BarsRtspId)) && painting(cellOf(BallRtspId)) && painting(cellOf(BarsMjpegId)); },
        PlayWithinMs))
        << streamCells().size() << " stream cells";
    EXPECT_EQ(mainGrid()->getCellCount(), 3);

    // Three of the four quarters of the grid, the fourth empty.
    const QRect gridRect = ScreenCheck::onScreen(window->getMediaGridView());
    QList<int> xs, ys;
    for (const auto &cell : streamCells()) {
        const QRect r = ScreenCheck::onScreen(viewOf(cell));
        EXPECT_LE(r.width(), gridRect.width() / 2 + 1);
        EXPECT_LE(r.height(), gridRect.height() / 2 + 1);
        if (!xs.contains(r.x()))
            xs << r.x();
        if (!ys.contains(r.y()))
            ys << r.y();
    }
    EXPECT_EQ(xs.size(), 2);
    EXPECT_EQ(ys.size(), 2);

    const QImage shot = freshScreen(cellOf(BarsMjpegId));
    keep(shot, QStringLiteral("device-two-by-two"));
    keepRootWindow(QStringLiteral("device-two-by-two"));
    expectBarsCell(shot, cellOf(BarsRtspId), RtspBarLevel, "RTSP bars");
    expectBarsCell(shot, cellOf(BarsMjpegId), MjpegBarLevel, "MJPEG bars");

    // The ball moves between two grabs half a second apart.
    // Below the information box, whose white text is as bright as the disc.
    const CellGeometry ball = geometryOf(cellOf(BallRtspId));
    const QRect disc = ball.picture.intersected(
        QRect(ball.picture.left(), ball.box.bottom() + 1, ball.picture.width(), ball.picture.height()));
    const auto first = ScreenCheck::brightCentroid(freshScreen(cellOf(BallRtspId)), disc);
    QTest::qWait(BallGrabGapMs);
    const auto second = ScreenCheck::brightCentroid(freshScreen(cellOf(BallRtspId)), disc);
    ASSERT_TRUE(first && second) << "no bright disc in the ball cell";
    const QPointF moved = *second - *first;
    EXPECT_GT(std::hypot(moved.x(), moved.y()), BallMovesMorePx)
        << "centroid " << first->x() << "," << first->y() << " then " << second->x() << "," << second->y();
}

TEST_F(MediaListPlayOnX11, AClickOnACellGivesItTheSelectionBorderAndNoOtherCellABorderChange)
{
    playGate();
    ASSERT_TRUE(eventually(
        [&] { return painting(cellOf(BarsRtspId)) && painting(cellOf(BallRtspId)) && painting(cellOf(BarsMjpegId)); },
        PlayWithinMs));
    const QImage before = freshScreen(cellOf(BarsMjpegId));
    QStreamView *chosen = viewOf(cellOf(BarsMjpegId));
    click(Delivery::XServer, chosen, QPoint(chosen->width() / 2, chosen->height() / 2));
    ASSERT_TRUE(eventually([&] { return chosen->isSelected(); }, PlayWithinMs)) << "a click selected no cell";
    const QImage after = freshScreen(cellOf(BarsMjpegId));
    keep(after, QStringLiteral("device-cell-selected"));
    EXPECT_TRUE(ScreenCheck::border(after, ScreenCheck::onScreen(chosen), true));
    for (uint32_t other : {BarsRtspId, BallRtspId}) {
        const QRect r = ScreenCheck::onScreen(viewOf(cellOf(other)));
        EXPECT_TRUE(ScreenCheck::border(before, r, false)) << other;
        EXPECT_TRUE(ScreenCheck::border(after, r, false)) << other;
    }
}

TEST_F(MediaListPlayOnX11, RtspPeerLossShowsTheBarsCellsErrorStateWithinThreeSeconds)
{
    playGate();
    ASSERT_TRUE(
        eventually([&] { return painting(cellOf(BarsRtspId)) && painting(cellOf(BarsMjpegId)); }, PlayWithinMs));
    const QSharedPointer<QStreamViewController> bars = cellOf(BarsRtspId);
    // The peer goes away (stopped by its pid): the RTSP bars over TCP end at once.
    peers.stopRtsp();
    ASSERT_TRUE(eventually([&] { return viewOf(bars)->isInError(); }, ErrorWithinMs));
    const QImage shot = freshScreen(cellOf(BarsMjpegId));
    keep(shot, QStringLiteral("rtsp-peer-lost"));
    const CellGeometry g = geometryOf(bars);
    EXPECT_TRUE(ScreenCheck::uniform(shot, g.canvas, {g.box}));
    EXPECT_FALSE(viewOf(bars)->getMediaInfosView()->text().isEmpty());
    EXPECT_TRUE(ScreenCheck::infoBox(shot, g.cell, g.box));
}

TEST_F(MediaListPlayOnX11, RtspPeerLossLeavesTheMjpegCellPlayingAndThePeersReturnBringsTheBarsBack)
{
    playGate();
    ASSERT_TRUE(
        eventually([&] { return painting(cellOf(BarsRtspId)) && painting(cellOf(BarsMjpegId)); }, PlayWithinMs));
    const QSharedPointer<QStreamViewController> bars = cellOf(BarsRtspId);
    const QSharedPointer<QStreamViewController> mjpeg = cellOf(BarsMjpegId);
    const int port = peers.rtspPort;

    peers.stopRtsp();
    ASSERT_TRUE(eventually([&] { return viewOf(bars)->isInError(); }, RecoveryWithinMs))
        << "the bars cell shows no error after its peer went";
    // While the MJPEG cell shows five more pictures, over a second at least, the bars cell shows none.
    const int barsPainted = pictures(bars);
    const int mjpegBefore = pictures(mjpeg);
    QElapsedTimer gone;
    gone.start();
    EXPECT_TRUE(
        eventually([&] { return pictures(mjpeg) >= mjpegBefore + 5 && gone.elapsed() >= 1000; }, RecoveryWithinMs))
        << "the MJPEG cell stopped with the RTSP peer: " << pictures(mjpeg) - mjpegBefore << " pictures";
    EXPECT_EQ(pictures(bars), barsPainted) << "pictures of a peer that is gone";
    const QImage lost = freshScreen(mjpeg);
    keep(lost, QStringLiteral("rtsp-peer-lost-mjpeg-plays"));
    expectBarsCell(lost, mjpeg, MjpegBarLevel, "MJPEG bars while RTSP is lost");

    // Back on the same port: the live play's acquisition restarts after its pause.
    ASSERT_TRUE(peers.startRtsp(port));
    const int painted = pictures(bars);
    QElapsedTimer back;
    back.start();
    EXPECT_TRUE(
        eventually([&] { return !viewOf(bars)->isInError() && pictures(bars) >= painted + 5; }, RecoveryWithinMs))
        << "no bars " << back.elapsed() << " ms after the peer came back";
    const QImage recovered = freshScreen(bars);
    keep(recovered, QStringLiteral("rtsp-peer-back"));
    expectBarsCell(recovered, bars, RtspBarLevel, "RTSP bars back");
}

TEST_F(MediaListPlayOnX11, StopStreamsOfGridZeroEndsEveryAcquisitionAndEmptiesTheGrid)
{
    chooseGate(Delivery::QtEvents);
    const QModelIndex entry = find(panel()->getDataView(), QString::fromLatin1(BarsRtspName));
    doubleClickEntry(Delivery::QtEvents, panel()->getDataView(), entry);
    ASSERT_TRUE(eventually([&] { return painting(cellOf(BarsRtspId)); }, PlayWithinMs));
    // The first play starts the libraries' own threads for the rest of the run (the software OpenGL's, Qt's thread
    // pool): the count before the play is taken once they are there and the first play's own threads have ended.
    manager->stopStreams(0);
    ASSERT_TRUE(eventually([&] { return acquisitionThreads().isEmpty() && ThreadKeeper::pendingCount() == 0; },
                           ThreadsEndWithinMs))
        << "threads of the first play after its stop: " << acquisitionThreads().join(QLatin1Char(',')).toStdString();
    threadsBefore = processThreadCount();
    threadNamesBefore = threadNames();
    selector->playSelectedItem(entry);
    ASSERT_TRUE(eventually([&] { return painting(cellOf(BarsRtspId)); }, PlayWithinMs));

    manager->stopStreams(0);
    EXPECT_EQ(pool()->count(), 0);
    EXPECT_EQ(mainGrid()->getCellCount(), 0);
    EXPECT_TRUE(streamCells().isEmpty());
    EXPECT_EQ(window->getPlayState(), 3);
    // The acquisition's threads end; the process is back to its count before the play.
    EXPECT_TRUE(eventually([&] { return processThreadCount() <= threadsBefore; }, ThreadsEndWithinMs))
        << processThreadCount() << " threads, " << threadsBefore << " before the play: " << threadNames().toStdString()
        << " (before: " << threadNamesBefore.toStdString() << ")";
    GridTest::flushDeferredDeletes();
    const QImage shot = screen();
    keep(shot, QStringLiteral("stopped"));
    EXPECT_TRUE(ScreenCheck::uniform(shot, ScreenCheck::onScreen(window->getMediaGridView())));
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_play_x11", "1280x1024x24"));
    return RUN_ALL_TESTS();
}

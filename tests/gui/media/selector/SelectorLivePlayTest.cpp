// The media list's plays through the real media item manager, created by the
// managers holder as the start-up does, against an ffmpeg MJPEG server of
// colour bars: the cells, acquisitions, view and start-up items that a double
// click, a device and the Play action give, and the stand-in event filter's
// play of a media list.
#include "MediaSelectorSupport.h"
#include "e2e/FirstLivePicture.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "app/events/StreamEvents.h"
#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "support/gui/ShownPictures.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace SelectorTest;

namespace
{

// The device test builds its expected start-up item from this id, so 50 gives "D50;".
constexpr uint32_t kGateId = 50;

// Builds a stream of the gate whose context holds port, path and protocol but no host. The host
// name is set on the gate's driver in SetUp, so both streams reach the same local server.
QSharedPointer<NamedStreamDevice> mjpegStream(const QSharedPointer<NamedDevice> &gate, uint32_t id, const QString &name,
                                              int port, int type)
{
    auto stream = NamedStreamDevice::create(gate);
    stream->setId(id);
    stream->setName(name);
    stream->setType(type);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType(type == NamedStreamDevice::TypeAudio ? "audio" : "video");
    context->setAccessProtocol(IAccessProtocol::Http);
    context->setAccessPort(port);
    context->setRequestUri("/bars.mjpg");
    stream->setDeviceContext(context);
    // The stream was created with the gate as its parent and the gate now holds the stream too.
    // This cycle is why TearDown clears the device list by hand.
    gate->addStream(stream);
    return stream;
}

} // namespace

// Fixture in which little is faked: window, controller, grid manager and acquisition pool are the
// real ones, and just the message presenter and the preferences receiver are recorders.
// Preferences, managers holder and pool are reached through global functions, so TearDown has to
// put them back or empty them for the next test.
class SelectorLivePlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        ASSERT_TRUE(peers.startMjpeg());
        // The current preferences are kept and a fresh object takes their place, so no test reads
        // or changes settings left by another one. TearDown restores them.
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());

        gate = NamedDevice::create();
        gate->setId(kGateId);
        gate->setName(QStringLiteral("Gate"));
        gate->setCategory(3);
        auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::GenericStream());
        driver->setAccessHostname("127.0.0.1");
        gate->setDevice(driver);
        // Two streams with different ids share one server address. That lets one device fill two
        // cells, and the pool is expected to count two acquisitions for them, not one per address.
        bars = mjpegStream(gate, 501, QStringLiteral("Bars MJPEG"), peers.mjpegPort, NamedStreamDevice::TypeVideo);
        barsAgain =
            mjpegStream(gate, 502, QStringLiteral("Bars MJPEG again"), peers.mjpegPort, NamedStreamDevice::TypeVideo);
        devices = NamedDeviceList::create();
        devices->append(gate);

        // Each category row carries its mask under TypeRole, and selectCategory below works on the
        // rows added here, so the model is filled before the controller exists.
        for (const CategoryRow &row : kCategories) {
            auto *item = new QStandardItem(QString::fromLatin1(row.text));
            item->setData(row.mask, QMediaStreamItem::TypeRole);
            models.getCategoryModel()->appendRow(item);
        }
        models.getMediaModel()->appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
        GUIModelController::appendNamedDevices(models.getMediaModel(), devices);
        models.getMediaModel()->sort(0);

        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1024, 768);
        window->show();
        // The holder is given the window and the search results model, so both must exist first.
        // The media item manager can be fetched only after this call has succeeded.
        ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
        manager = QApplicationGUIManagers::getMediaItemManager();
        ASSERT_NE(manager, nullptr);
        controller = std::make_unique<QMediaSelectorViewController>();
        // Both recorders are set before init(), so whatever the controller reports from then on
        // lands in them.
        controller->setMessagePresenter(&presenter);
        controller->setPreferencesReceiver(&stored);
        controller->init(window->getMediaSelectorView(), window.get(), &models);
        controller->selectCategory(7); // Other sources: the generic-stream device
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The manager is still null when init() failed in SetUp, because TearDown runs after a
        // failed assertion there as well.
        if (manager)
            manager->stopAllGrids();
        // Teardown goes against the order of creation: the controller, which points at window and
        // models, goes first, then the managers that were given the window, and the window last.
        // Deferred deletes are flushed after each stage, as no event loop runs here to do it.
        controller.reset();
        QApplicationGUIManagers::dispose();
        MediaTest::flushDeferredDeletes();
        AcquisitionThreadPool *pool = AcquisitionThreadPool::instance();
        // The pool is a single instance shared by the whole process. An acquisition left in it
        // would raise the counts the next test compares with 1 or 2, so it is stopped and emptied
        // under its lock.
        pool->lock(QStringLiteral("Main"));
        pool->stopAll();
        pool->clear();
        pool->unlock(QStringLiteral("Main"));
        window.reset();
        MediaTest::flushDeferredDeletes();
        setPreferences(savedPreferences);
        // Devices and their streams hold each other.
        devices->clearAll();
    }

    QMediaGridViewController *mainGrid() const { return manager->getGridController(QMediaItemManager::MainGrid); }
    // Gives one entry per cell: the stream's id, or "-" for a cell without a stream. An empty list
    // therefore means that the grid has no cells at all, not that its cells are idle.
    QStringList playedStreams() const
    {
        QStringList ids;
        for (const auto &cell : mainGrid()->getMediaViewControllers()) {
            const auto &item = cell ? cell->getMediaItem() : QSharedPointer<MediaItemAtomic>();
            ids << (item && item->stream ? QString::number(item->stream->getId()) : QStringLiteral("-"));
        }
        // The grid's table is not in position order.
        ids.sort();
        return ids;
    }
    // A grid without cells also gives true, so the tests check playedStreams() before this.
    bool allBound() const
    {
        for (const auto &cell : mainGrid()->getMediaViewControllers()) {
            if (!cell || !cell->hasAcquisition())
                return false;
        }
        return true;
    }
    QCompactCategorizedListView *list() const { return window->getMediaSelectorView()->getListView(); }
    // Rows depend on the sorting and filtering of the proxy, so the row is found by comparing the
    // stream pointers behind it. A stream that the current source selection hides gives an invalid
    // index.
    QModelIndex viewRowOf(const QSharedPointer<NamedStreamDevice> &stream)
    {
        auto *proxy = controller->getStreamFilterProxyModel();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(
                models.getMediaModel()->itemFromIndex(proxy->mapToSource(proxy->index(row, 0))));
            if (item && item->getNamedStreamDevice() == stream)
                return proxy->index(row, 0);
        }
        return {};
    }
    QStringList startupItems()
    {
        // The preference events are posted, not sent. Delivering them here makes them visible
        // without running the event loop. The recorder is not cleared, so the result covers the
        // whole test so far.
        QCoreApplication::sendPostedEvents(&stored);
        QStringList items;
        for (const auto &event : stored.events) {
            if (event.mask == QDatabasePreferencesEvent::ChangeStartupItems)
                items << event.startupItems;
        }
        return items;
    }

    FirstPicture::Peers peers;
    QSharedPointer<Preferences> savedPreferences;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedDevice> gate;
    QSharedPointer<NamedStreamDevice> bars, barsAgain;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    // Belongs to the managers holder and must not be used after dispose().
    QMediaItemManager *manager = nullptr;
    RecordingPresenter presenter;
    PreferencesRecorder stored;
    // Declared last so that it is destroyed before the models, window and recorders it has
    // pointers to, even without the reset in TearDown.
    std::unique_ptr<QMediaSelectorViewController> controller;
};

TEST_F(SelectorLivePlay, DoubleClickOnAStreamPlaysItLiveInTheMainGrid)
{
    // The source "Gate" is the only one: choose it so its streams show.
    const QModelIndex source = controller->getMediaCategoryProxyModel()->index(0, 0);
    ASSERT_TRUE(source.isValid());
    list()->getServerView()->selectionModel()->select(source, QItemSelectionModel::ClearAndSelect);
    window->setViewMode(ViewMode::MediaList);
    QApplication::processEvents();
    QDataListView *data = list()->getDataView();
    ASSERT_TRUE(data->isVisible());
    // Item views may put off their layout. Without forcing it, visualRect() could return an empty
    // or outdated rectangle and the clicks would miss the entry.
    data->doItemsLayout();
    const QModelIndex entry = viewRowOf(bars);
    ASSERT_TRUE(entry.isValid());
    const QRect rect = data->visualRect(entry);
    ASSERT_FALSE(rect.isEmpty());
    // Shows that the mouse events became exactly one doubleClicked signal, so a failure further
    // down lies in the playing and not in the clicking.
    QSignalSpy doubleClicks(data, &QAbstractItemView::doubleClicked);
    ASSERT_EQ(data->indexAt(rect.center()), entry);
    // QTest's double click on a widget is the double-click event alone: the
    // press and release of the first click come before it, as from a mouse.
    QTest::mouseClick(data->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(data->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseRelease(data->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ASSERT_EQ(doubleClicks.size(), 1);

    ASSERT_EQ(playedStreams(), QStringList({QStringLiteral("501")}));
    EXPECT_TRUE(allBound());
    EXPECT_EQ(AcquisitionThreadPool::instance()->count(), 1);
    EXPECT_TRUE(window->getApplicationActions()->getActionViewVideo()->isChecked());
    EXPECT_EQ(window->getViewMode(), ViewMode::Video);
    EXPECT_EQ(startupItems(), QStringList({QStringLiteral("S501;")}));
    EXPECT_TRUE(presenter.texts.isEmpty());
    auto *view = qobject_cast<QStreamView *>(mainGrid()->getMediaViewControllers().value(0)->getMediaView());
    ASSERT_NE(view, nullptr);
    // A bound acquisition does not prove that anything is decoded. Counting the pictures that the
    // view has shown covers the whole way from the server to the screen.
    TvTest::ShownPictures shown;
    EXPECT_TRUE(FirstPicture::waitFor([&] { return shown.of(view) >= FirstPicture::PicturesToPaint; },
                                      FirstPicture::FirstPicturesMs))
        << shown.of(view) << " pictures";
}

TEST_F(SelectorLivePlay, DeviceThenPlayActionThenStopLeaveTheGridAsAsked)
{
    const QModelIndex source = controller->getMediaCategoryProxyModel()->index(0, 0);
    // The signal is emitted directly, as the mouse path is covered by the test above. One device
    // gives a cell for each of its two streams, but a single start-up item.
    emit list()->getServerView()->doubleClicked(source);
    EXPECT_EQ(playedStreams(), QStringList({QStringLiteral("501"), QStringLiteral("502")}));
    EXPECT_TRUE(allBound());
    EXPECT_EQ(AcquisitionThreadPool::instance()->count(), 2);
    EXPECT_EQ(startupItems(), QStringList({QStringLiteral("D%1;").arg(kGateId)}));

    // The Play action with one stream chosen replaces the layout.
    list()->getServerView()->selectionModel()->select(source, QItemSelectionModel::ClearAndSelect);
    list()->getDataView()->selectionModel()->select(viewRowOf(barsAgain), QItemSelectionModel::ClearAndSelect);
    window->getApplicationActions()->getActionVideoPlay()->trigger();
    EXPECT_EQ(playedStreams(), QStringList({QStringLiteral("502")}));
    EXPECT_TRUE(allBound());
    // The count falls from 2 to 1, so the acquisitions of the replaced cells have left the pool as
    // well.
    EXPECT_EQ(AcquisitionThreadPool::instance()->count(), 1);

    manager->stopStreams(QMediaItemManager::MainGrid);
    // Empty rather than a list of "-": stopping removes the cells themselves.
    EXPECT_TRUE(playedStreams().isEmpty());
    EXPECT_EQ(AcquisitionThreadPool::instance()->count(), 0);
}

TEST_F(SelectorLivePlay, EventFilterPlaysACarriedMediaListWithItsPattern)
{
    QGUIEventFilter filter;
    filter.setWindowMain(window.get());
    auto items = MediaItemAtomicList::create();
    items->addStream(bars);
    items->addStream(barsAgain);
    QStreamPlayEvent play(items);
    play.patternId = 4;
    // Installed on the application object, the filter sees the event sent to that object.
    // sendEvent() returns after delivery, so the event can live on the stack and the grid can be
    // checked at once.
    qApp->installEventFilter(&filter);
    QCoreApplication::sendEvent(qApp, &play);
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(playedStreams(), QStringList({QStringLiteral("501"), QStringLiteral("502")}));
    EXPECT_TRUE(allBound());
    EXPECT_EQ(mainGrid()->getPatternId(), 4);
    EXPECT_EQ(window->getViewMode(), ViewMode::Video);
}

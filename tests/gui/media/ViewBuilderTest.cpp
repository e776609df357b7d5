// The media view builder: widget and controller per item type, map cells on
// clones of their map, filling map cells, reading map pictures in and out of a
// user session, the acquisition thread of a cell, buffering, overview modes
// and finding the stream cell of a stream.
#include "MediaTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/VideoTypes.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/media/QMapImageViewController.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "model/NamedProgramDevice.h"
#include "model/Preferences.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{

constexpr int StreamType = QMediaViewHelper::MediaTypeStream;
constexpr int MapType = QMediaViewHelper::MediaTypeMap;

// PNG keeps colours exactly, so a pixel read back can be compared with the colour given here. The
// buffer writes straight into the returned array.
QByteArray pngBytes(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// False when the file can't be opened or was written only in part. The file closes on return, so
// the caller can read it at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The position is passed on as it is: image map tests give fractions such as 0.25 and 0.5, the
// geographic one gives degrees close to the view, 45.1 and 5.4.
QSharedPointer<MapImageItem> placedItem(int id, double x, double y)
{
    auto item = QSharedPointer<MapImageItem>::create();
    item->setId(id);
    item->setPosition(x, y);
    return item;
}

// Preferences of the test (a tile host nobody serves), the maps folder and the
// map tile cache in a temporary folder and no user session; all put back
// afterwards.
class ViewBuilder : public ::testing::Test
{
protected:
    // Each global is saved before it is replaced, since TearDown puts back just what was saved
    // here.
    void SetUp() override
    {
        savedPreferences = getPreferences();
        // A new object rather than changes to the current one, so whatever a test sets on the
        // preferences goes away with it.
        auto preferences = Preferences::create();
        preferences->setMapServiceHost(QStringLiteral("127.0.0.1:9"));
        setPreferences(preferences);
        savedMaps = getMapsDirectory();
        savedUserMaps = getUserMapsDirectory();
        folder = QString::fromStdString(temp.path());
        // Both map folders point to the same place, so a picture lands in the temporary folder
        // whichever of the two is in use.
        setMapsDirectory(QDir(folder));
        AppPathsTesting::setUserMapsDirectory(QDir(folder));
        savedMapCache = getMapCacheDirectory();
        AppPathsTesting::setMapCacheDirectory(QDir(folder + QStringLiteral("/map_cache")));
    }
    // The session flag is not saved but simply switched off. The flush comes last yet still runs
    // before the fixture's members are destroyed, so cells deleted late find the grid, its
    // controller and the window alive.
    void TearDown() override
    {
        setUserSessionActive(false);
        setMapsDirectory(savedMaps);
        AppPathsTesting::setUserMapsDirectory(savedUserMaps);
        AppPathsTesting::setMapCacheDirectory(savedMapCache);
        setPreferences(savedPreferences);
        MediaTest::flushDeferredDeletes();
    }

    // Plays an item the way the grid would: widget first, then its place in the grid, then the
    // controller. Null when the item has no widget type. For a map item this also swaps
    // item->mapImage for a clone. The controller is not registered at a grid index, so the caller
    // holds it and releases its item.
    QSharedPointer<QAbstractMediaViewController> build(const QSharedPointer<MediaItemAtomic> &item,
                                                       bool keepMapPosition = false)
    {
        QAbstractMediaView *view = QMediaViewHelper::createMediaView(item, &grid);
        if (!view)
            return {};
        gridController.addMediaView(view);
        return QMediaViewHelper::createMediaViewController(item, view, &gridController, &window, keepMapPosition);
    }

    // Declared first and so destroyed last: the folder outlasts the widgets and controllers below.
    TvTest::TempDir temp;
    QString folder;
    QSharedPointer<Preferences> savedPreferences;
    QDir savedMaps;
    QDir savedUserMaps;
    QDir savedMapCache;
    QMainWindow window;
    QMediaGridView grid{0};
    // Takes the addresses of the grid and the window, so it has to be declared after both; it is
    // then destroyed before them.
    QMediaGridViewController gridController{&grid, &window};
};

// Runs each kind of item through type lookup, widget and controller. Items that are neither stream
// nor map must give no widget, and the loop ends there for them.
TEST_F(ViewBuilder, WidgetAndControllerFollowTheItemType)
{
    struct Case {
        const char *what;
        // A function rather than a ready item, so each item is made when its case runs. Building a
        // controller changes a map item in place.
        std::function<QSharedPointer<MediaItemAtomic>()> item;
        int mediaType;
        int mapKind; // -1 not a map view
        bool streamController;
    };
    // A map of the unnamed type 7 is expected to be shown like an image map, kind 0; only the
    // geographic type gives kind 1.
    const std::vector<Case> cases = {
        {"stream", [] { return MediaItemAtomic::create(MediaTest::makeStream(1, 11, QStringLiteral("A"))); },
         StreamType, -1, true},
        {"image map", [] { return MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage)); }, MapType, 0,
         false},
        {"geographic map", [] { return MediaItemAtomic::create(MediaTest::makeMap(3, MapImage::TypeGeographic)); },
         MapType, 1, false},
        {"map of another type", [] { return MediaItemAtomic::create(MediaTest::makeMap(4, 7)); }, MapType, 0, false},
        {"program", [] { return MediaItemAtomic::create(QSharedPointer<NamedProgramDevice>::create()); },
         QMediaViewHelper::MediaTypeNone, -1, false},
        {"nothing", [] { return MediaItemAtomic::create(QSharedPointer<NamedStreamDevice>()); },
         QMediaViewHelper::MediaTypeNone, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QSharedPointer<MediaItemAtomic> item = c.item();
        EXPECT_EQ(QMediaViewHelper::getMediaViewType(item), c.mediaType);
        EXPECT_EQ(QMediaViewHelper::hasStream(item), c.mediaType == StreamType);
        // The widget is also a child of the grid. Deleting it here takes it out of the grid's
        // children, so it is not deleted twice.
        std::unique_ptr<QAbstractMediaView> view(QMediaViewHelper::createMediaView(item, &grid));
        if (c.mediaType == QMediaViewHelper::MediaTypeNone) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->parentWidget(), &grid);
        EXPECT_EQ(view->getViewType(), c.mediaType);
        if (c.mapKind >= 0) {
            auto *mapView = qobject_cast<QMapImageView *>(view.get());
            ASSERT_NE(mapView, nullptr);
            EXPECT_EQ(mapView->getMapKind(), c.mapKind);
        } else {
            EXPECT_NE(qobject_cast<QStreamView *>(view.get()), nullptr);
        }
        auto controller =
            QMediaViewHelper::createMediaViewController(item, view.get(), &gridController, &window, false);
        ASSERT_FALSE(controller.isNull());
        EXPECT_EQ(controller->getViewType(), c.mediaType);
        EXPECT_EQ(controller->getMediaView(), view.get());
        EXPECT_EQ(controller->getWindowMain(), &window);
        EXPECT_EQ(controller->getGridViewController(), &gridController);
        EXPECT_EQ(controller->getGridIndex(), 0);
        EXPECT_EQ(controller->getMediaItem(), item);
        // The two casts are checked as opposites: a controller must be of exactly one of the two
        // classes.
        EXPECT_EQ(qobject_cast<QStreamViewController *>(controller.data()) != nullptr, c.streamController);
        EXPECT_EQ(qobject_cast<QMapImageViewController *>(controller.data()) != nullptr, !c.streamController);
        // The cell lets go of its item while its widget still exists; only then do the controller
        // and the widget go. The flush carries out deletions still waiting, so none runs during
        // the next case.
        controller->releaseMediaItem();
        controller.reset();
        view.reset();
        MediaTest::flushDeferredDeletes();
    }
}

// The controller is chosen by the widget's type and not by the item alone: a playable map with a
// widget of type 5, or with no widget, gives null.
TEST_F(ViewBuilder, AWidgetOfAnotherTypeGetsNoController)
{
    MediaTest::PlainCell other(5);
    auto item = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
    // Keeps the map's identity from before the call, to show afterwards that the item still points
    // to the same object.
    const auto configured = item->mapImage;
    EXPECT_TRUE(QMediaViewHelper::createMediaViewController(item, &other, &gridController, &window, false).isNull());
    // Nothing was set on it, not even a clone of the map.
    EXPECT_EQ(item->mapImage, configured);
    EXPECT_TRUE(QMediaViewHelper::createMediaViewController(item, nullptr, &gridController, &window, false).isNull());
}

// One configured map plays in two cells. Each item must end up with a map of its own, so that
// moving one cell changes neither the other cell nor the configuration.
TEST_F(ViewBuilder, TwoCellsOfOneMapWorkOnTheirOwnClones)
{
    auto configured = MediaTest::makeMap(9, MapImage::TypeGeographic);
    configured->getItems()->append(placedItem(1, 0.25, 0.5));
    // Moved in an earlier cell: a new play shows the stored view again.
    configured->setCurrentLatitude(10.0);
    // Latitude 10 and zoom 3 differ from the stored 48.85 and 12, so the checks below can tell a
    // reset view from a copied one.
    configured->setCurrentZoom(3);
    auto first = MediaItemAtomic::create(configured);
    auto second = MediaItemAtomic::create(configured);
    auto list = MediaItemAtomicList::create();
    list->append(first);

    auto a = build(first);
    auto b = build(second);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // These compare pointers: three different objects are needed, the configured map and one clone
    // per cell.
    ASSERT_NE(first->mapImage, configured);
    ASSERT_NE(second->mapImage, configured);
    ASSERT_NE(first->mapImage, second->mapImage);
    // The item is changed in place: lists sharing it see the clone.
    EXPECT_EQ(list->at(0)->mapImage, first->mapImage);
    EXPECT_EQ(qSharedPointerObjectCast<QMapImageViewController>(a)->getMapImage(), first->mapImage);
    // Placed items are copied too.
    ASSERT_EQ(first->mapImage->getItems()->size(), 1);
    EXPECT_NE(first->mapImage->getItems()->at(0), configured->getItems()->at(0));
    // Reset to the stored view.
    EXPECT_DOUBLE_EQ(first->mapImage->getCurrentLatitude(), 48.85);
    EXPECT_EQ(first->mapImage->getCurrentZoom(), 12);

    // Panning one cell moves neither the other nor the configuration.
    first->mapImage->setCurrentLatitude(-20.0);
    first->mapImage->setCurrentZoom(5);
    // Three places, three values: the first cell is now at -20, the second still at the stored
    // 48.85 and the configuration at its earlier 10.
    EXPECT_DOUBLE_EQ(second->mapImage->getCurrentLatitude(), 48.85);
    EXPECT_DOUBLE_EQ(configured->getCurrentLatitude(), 10.0);
    EXPECT_EQ(configured->getCurrentZoom(), 3);
    a->releaseMediaItem();
    b->releaseMediaItem();
}

// With keepMapPosition the clone takes over the current view, here -33, 151 and zoom 9. Without it
// the clone starts from the stored view, 48.85, 2.35 and zoom 12.
TEST_F(ViewBuilder, ThePlayOfTheBackActionKeepsTheMapPosition)
{
    auto carried = MediaTest::makeMap(9, MapImage::TypeImage);
    carried->setCurrentLatitude(-33.0);
    carried->setCurrentLongitude(151.0);
    carried->setCurrentZoom(9);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        // The same map serves both rounds. This works because the cell gets a clone and the
        // carried map keeps its moved position.
        auto item = MediaItemAtomic::create(carried);
        auto cell = build(item, keep);
        ASSERT_FALSE(cell.isNull());
        ASSERT_NE(item->mapImage, carried);
        EXPECT_DOUBLE_EQ(item->mapImage->getCurrentLatitude(), keep ? -33.0 : 48.85);
        EXPECT_DOUBLE_EQ(item->mapImage->getCurrentLongitude(), keep ? 151.0 : 2.35);
        EXPECT_EQ(item->mapImage->getCurrentZoom(), keep ? 9 : 12);
        cell->releaseMediaItem();
    }
}

// Goes from the item to the finished widget: title, picture path and placed items, with nothing
// logged on the way.
TEST_F(ViewBuilder, AnImageMapCellGetsItsTitlePictureAndItems)
{
    auto map = MediaTest::makeMap(9, MapImage::TypeImage, QStringLiteral("Ground floor"));
    map->getItems()->append(placedItem(1, 0.25, 0.5));
    map->getItems()->append(placedItem(2, 0.75, 0.5));
    // The file name holds the map id padded to four digits, so 9 becomes 0009. Other tests rely on
    // the same function to put a picture where the loader looks.
    const QString path = getMapImageFilePath(9);
    ASSERT_TRUE(path.endsWith(QStringLiteral("/mapimage_0009.jpg"))) << path.toStdString();
    // The format comes from the data, whatever the name says.
    ASSERT_TRUE(writeFile(path, pngBytes(QColor(10, 200, 30))));

    QMapImageView view(0);
    // Starts capturing before the load, so a warning from any step of it would be counted below.
    QtMessageCapture capture;
    QMediaViewHelper::updateMediaView(&view, MediaItemAtomic::create(map));
    EXPECT_EQ(view.getMapTitle(), QStringLiteral("Ground floor"));
    auto *style = qobject_cast<QImageMapStyle *>(view.getMapStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->getImagePath(), path);
    EXPECT_EQ(view.getMapStyle()->getItems().size(), 2);
    EXPECT_EQ(capture.messages().size(), 0u);

    // Nothing is cached: a second call reads the file again and replaces the items.
    QFile::remove(path);
    // Two items and not four: the second call replaces them instead of adding to them, even though
    // the picture can no longer be read.
    QMediaViewHelper::loadMapImageView(&view, map);
    EXPECT_EQ(view.getMapStyle()->getItems().size(), 2);
}

// A picture that can't be loaded costs a warning but not the rest of the cell. The counts add up
// over the calls, 1, 2 and then 3, because one capture spans them all.
TEST_F(ViewBuilder, AMissingMapPictureIsLoggedOncePerCallAndTheItemsStillShow)
{
    auto map = MediaTest::makeMap(8, MapImage::TypeImage);
    map->getItems()->append(placedItem(1, 0.5, 0.5));
    const QString path = getMapImageFilePath(8);
    const QString warning = QStringLiteral("[QMediaViewHelper] Cannot load image for map from ") + path;
    QMapImageView view(0);
    QtMessageCapture capture;
    QMediaViewHelper::loadMapImageView(&view, map);
    EXPECT_EQ(capture.count(QtWarningMsg, warning), 1);
    QMediaViewHelper::loadMapImageView(&view, map);
    EXPECT_EQ(capture.count(QtWarningMsg, warning), 2);
    EXPECT_EQ(view.getMapStyle()->getItems().size(), 1);
    // The map was made without a name, so the title falls back to its id.
    EXPECT_EQ(view.getMapTitle(), QStringLiteral("Map #8"));

    // Not a picture: the same.
    ASSERT_TRUE(writeFile(path, QByteArrayLiteral("not a picture")));
    // The file now exists but can't be decoded. The warning is the same text as for a missing
    // file, which brings the count to 3.
    QMediaViewHelper::loadMapImageView(&view, map);
    EXPECT_EQ(capture.count(QtWarningMsg, warning), 3);
}

// The cell must open at the map's current view, 45, 5.5 and zoom 10, and not at the stored 48.85,
// 2.35 and 12 that makeMap sets.
TEST_F(ViewBuilder, AGeographicMapCellGetsTheCurrentViewAndBackground)
{
    auto map = MediaTest::makeMap(7, MapImage::TypeGeographic);
    map->setCurrentLatitude(45.0);
    map->setCurrentLongitude(5.5);
    map->setCurrentZoom(10);
    map->setBackground(MapImage::BackgroundSatellite);
    map->getItems()->append(placedItem(3, 45.1, 5.4));
    QMapImageView view(1);
    view.resize(320, 240);
    QtMessageCapture capture;
    QMediaViewHelper::loadMapImageView(&view, map);
    auto *slippy = qobject_cast<QOSMMapStyle *>(view.getMapStyle());
    ASSERT_NE(slippy, nullptr);
    // The coordinates are compared with a small tolerance, which leaves room for rounding in the
    // map style; the zoom is a whole number and must match exactly.
    EXPECT_NEAR(slippy->getLatitude(), 45.0, 1e-6);
    EXPECT_NEAR(slippy->getLongitude(), 5.5, 1e-6);
    EXPECT_EQ(slippy->getZoom(), 10);
    EXPECT_EQ(slippy->getMapType(), MapImage::BackgroundSatellite);
    EXPECT_EQ(view.getMapStyle()->getItems().size(), 1);
    // No picture file is read for a geographic map.
    for (const auto &m : capture.messages())
        EXPECT_FALSE(m.second.startsWith(QStringLiteral("[QMediaViewHelper]"))) << m.second.toStdString();
}

// Whether a file is deciphered depends on the session and not on its content. The same two files
// are read both ways, and a plain file read during a session gives no bytes at all.
TEST_F(ViewBuilder, MapPicturesAreReadPlainOrDecipheredDuringAUserSession)
{
    const QByteArray plain = pngBytes(QColor(200, 10, 10));
    // The test enciphers with the stored password key, and the reader has to arrive at the same
    // plain bytes during a session.
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QByteArray enciphered = cipher.encryptToByteArray(plain);
    // Without this check a cipher that changed nothing would let the deciphering cases pass for no
    // reason.
    ASSERT_NE(enciphered, plain);
    const QString plainPath = folder + QStringLiteral("/plain.jpg");
    const QString cipheredPath = folder + QStringLiteral("/ciphered.jpg");
    ASSERT_TRUE(writeFile(plainPath, plain));
    ASSERT_TRUE(writeFile(cipheredPath, enciphered));

    struct Case {
        const char *what;
        bool session;
        QString path;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"plain file, no session", false, plainPath, plain},
        {"enciphered file, no session: its bytes", false, cipheredPath, enciphered},
        {"enciphered file, session", true, cipheredPath, plain},
        {"plain file, session: empty", true, plainPath, QByteArray()},
        {"missing file", false, folder + QStringLiteral("/none.jpg"), QByteArray()},
        {"missing file, session", true, folder + QStringLiteral("/none.jpg"), QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, because the flag is global and the list switches back and forth
        // between the two states.
        setUserSessionActive(c.session);
        // A missing file is expected to give an empty array. QByteArray's comparison does not tell
        // null from empty, so either passes.
        EXPECT_EQ(QMediaViewHelper::readMapImageFile(c.path), c.expected);
    }

    // A user session's map cell shows its enciphered picture.
    setUserSessionActive(true);
    auto map = MediaTest::makeMap(6, MapImage::TypeImage);
    // The picture is written enciphered under the map's own name, so the load goes through the
    // path lookup and the deciphering together.
    ASSERT_TRUE(writeFile(getMapImageFilePath(6), enciphered));
    QMapImageView view(0);
    view.resize(200, 200);
    view.show();
    QtMessageCapture capture;
    QMediaViewHelper::loadMapImageView(&view, map);
    EXPECT_EQ(capture.messages().size(), 0u);
    // Lets the shown widget handle its pending events before it is grabbed.
    QApplication::processEvents();
    const QImage shot = view.getMapWidget()->grab().toImage();
    // The picture has a single colour, so its centre shows that colour at any scale. It would not
    // if the enciphered bytes had been taken for the picture.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(200, 10, 10));
}

// Buffering needs sound and a stream. If the stream has a context, it must also not ask for
// exactly one image, a speed or backward playback; a stream without a context counts as plain
// forward play.
TEST_F(ViewBuilder, BufferingNeedsTheSoundAndAForwardContinuousStream)
{
    struct Case {
        const char *what;
        bool volume;
        bool stream;
        bool context;
        int frameCount;
        int speed;
        // Only the backward flag turns buffering off. The last case sets the value 4, a different
        // flag, and must still buffer.
        int flags;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"sound off", false, true, true, 0, 0, 0, false},
        {"sound on, forward", true, true, true, 0, 0, 0, true},
        {"sound on, no context", true, true, false, 0, 0, 0, true},
        {"no stream", true, false, false, 0, 0, 0, false},
        {"one image", true, true, true, 1, 0, 0, false},
        {"several images", true, true, true, 5, 0, 0, true},
        {"a speed", true, true, true, 0, 4, 0, false},
        {"backward", true, true, true, 0, 0, TkDevice::DeviceContext::PlaybackBackward, false},
        {"another playback flag", true, true, true, 0, 0, 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QSharedPointer<MediaItemAtomic> item;
        if (c.stream) {
            auto stream = MediaTest::makeStream(1, 11, QStringLiteral("A"));
            if (c.context) {
                stream->getDeviceContext()->setFrameCount(c.frameCount);
                stream->getDeviceContext()->setSpeed(c.speed);
                stream->getDeviceContext()->setPlaybackFlags(c.flags);
            } else {
                // Takes away the context that makeStream set, for the case that has none.
                stream->setDeviceContext({});
            }
            item = MediaItemAtomic::create(stream);
        } else {
            // A map item stands for "no stream". Sound is on in that case, so only the missing
            // stream can explain the result.
            item = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
        }
        EXPECT_EQ(QMediaViewHelper::isBufferingEnabled(c.volume, item), c.expected);
    }
}

// Overwriting needs the "always" preference and a request without a quality, a resolution or a
// start time. Any one of these three is enough to fall back to "if empty".
TEST_F(ViewBuilder, OverviewModeFollowsThePreferenceAndTheRequest)
{
    struct Case {
        const char *what;
        bool always;
        std::function<void(TkDevice::DeviceContext &)> request;
        int expected;
    };
    const auto none = [](TkDevice::DeviceContext &) {};
    const std::vector<Case> cases = {
        {"if_empty", false, none, StreamCell::OverviewIfEmpty},
        {"if_empty with a quality", false, [](TkDevice::DeviceContext &c) { c.setQuality(3); },
         StreamCell::OverviewIfEmpty},
        {"always, live", true, none, StreamCell::OverviewOverwrite},
        {"always with a quality", true, [](TkDevice::DeviceContext &c) { c.setQuality(3); },
         StreamCell::OverviewIfEmpty},
        {"always with a resolution", true,
         [](TkDevice::DeviceContext &c) { c.setResolution(TkDevice::IVideoResolution(1280, 720)); },
         StreamCell::OverviewIfEmpty},
        {"always with a start time", true,
         [](TkDevice::DeviceContext &c) { c.setStartTime(TkCore::Timeval(1700000000, 0)); },
         StreamCell::OverviewIfEmpty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        getPreferences()->setOverviewGenerateAlways(c.always);
        auto stream = MediaTest::makeStream(1, 11, QStringLiteral("A"));
        // Changes the stream's context before the cell is built, so the cell and the call under
        // test both see the finished request.
        c.request(*stream->getDeviceContext());
        auto item = MediaItemAtomic::create(stream);
        auto cell = build(item);
        auto *streamCell = qobject_cast<QStreamViewController *>(cell.data());
        ASSERT_NE(streamCell, nullptr);
        // Start from the other mode to see the change.
        streamCell->setOverviewMode(c.expected == 1 ? 2 : 1);
        // The mode set above is 2 when 1 is expected and 1 otherwise, so it never equals the
        // expected one. A call that did nothing would fail the check below.
        QMediaViewHelper::applyOverviewMode(cell, item);
        EXPECT_EQ(streamCell->getOverviewMode(), c.expected);
        cell->releaseMediaItem();
    }
    // A map cell: nothing to set and nothing breaks.
    auto mapItem = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
    auto mapCell = build(mapItem);
    // Neither call has a result to check; the test only needs to get past them, with a cell of the
    // wrong kind and with none at all.
    QMediaViewHelper::applyOverviewMode(mapCell, mapItem);
    QMediaViewHelper::applyOverviewMode({}, mapItem);
    // The preference's read lock is free again.
    EXPECT_TRUE(getPreferences()->tryLockForWrite());
    // The successful try above took the write lock, so it has to be given back before anything
    // else uses the preferences.
    getPreferences()->unlock();
}

// The thread object is created but not started. Its parameters are compared with the stream: ids,
// name and port are equal, while device and context must be other objects, so the acquisition does
// not work on the configuration itself.
TEST_F(ViewBuilder, AStreamCellsAcquisitionWorksOnClonesAndFeedsTheCellsHandler)
{
    auto stream = MediaTest::makeStream(4, 44, QStringLiteral("Entrance"));
    auto item = MediaItemAtomic::create(stream);
    auto cell = build(item);
    auto *streamCell = qobject_cast<QStreamViewController *>(cell.data());
    ASSERT_NE(streamCell, nullptr);

    auto thread = QMediaViewHelper::createAcquisitionThread(item, cell);
    ASSERT_FALSE(thread.isNull());
    EXPECT_FALSE(thread->isRunning());
    const QSharedPointer<AcquisitionParams> params = thread->params();
    ASSERT_FALSE(params.isNull());
    EXPECT_EQ(params->deviceId(), 4);
    EXPECT_EQ(params->streamId(), 44);
    EXPECT_EQ(params->name(), QStringLiteral("Entrance"));
    ASSERT_FALSE(params->device().isNull());
    // Compares pointers: the parameters must hold a driver other than the configured one.
    EXPECT_NE(params->device(), stream->getNamedDevice()->getDevice());
    ASSERT_FALSE(params->context().isNull());
    EXPECT_NE(params->context(), stream->getDeviceContext());
    EXPECT_EQ(params->context()->accessPort(), stream->getDeviceContext()->accessPort());
    // The handler, unlike device and context, must be the very one of the cell, since this is how
    // the acquisition's output reaches it.
    EXPECT_EQ(params->streamHandler(), streamCell->getStreamHandler());

    // Without a controller: no handler. Without a stream: no thread.
    auto bare = QMediaViewHelper::createAcquisitionThread(item, {});
    // The item alone is enough for a thread; the controller only adds the handler.
    ASSERT_FALSE(bare.isNull());
    EXPECT_TRUE(bare->params()->streamHandler().isNull());
    EXPECT_TRUE(QMediaViewHelper::createAcquisitionThread(
                    MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage)), cell)
                    .isNull());

    // Binding and listening reach stream cells only.
    QMediaViewHelper::bindStreamViewController(cell, item, thread, QString());
    EXPECT_EQ(cell->getAcquisition(), thread);
    QMediaViewHelper::addFrameListener(thread, cell);
    // Shows that the stream cell was added. The same count after the map cell's turn below shows
    // that the map cell was not.
    EXPECT_EQ(thread->listenerCount(), 1);
    auto mapItem = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
    auto mapCell = build(mapItem);
    QMediaViewHelper::bindStreamViewController(mapCell, mapItem, thread, QStringLiteral("x"));
    // The stream's thread and a text were offered to the map cell, and it must have taken neither
    // as an acquisition.
    EXPECT_FALSE(mapCell->hasAcquisition());
    QMediaViewHelper::addFrameListener(thread, mapCell);
    EXPECT_EQ(thread->listenerCount(), 1);

    // Binding an empty thread takes the acquisition away from the cell first, so the cell no
    // longer refers to the thread when that is disposed of.
    QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
    cell->releaseMediaItem();
    thread->dispose();
    bare->dispose();
}

// Fills the main grid with a map, another stream and the wanted stream, in this order, so the
// search has to skip a cell without a stream and a cell with the wrong one. The same stream also
// plays in two other grids, which must not be found.
TEST_F(ViewBuilder, FindsTheStreamCellByIdentityInTheMainGridOnly)
{
    auto stream = MediaTest::makeStream(1, 11, QStringLiteral("A"));
    auto other = MediaTest::makeStream(2, 12, QStringLiteral("B"));
    // The same ids, another object.
    auto clone = MediaTest::makeStream(1, 11, QStringLiteral("A"));

    auto mapItem = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
    gridController.setMediaViewController(0, build(mapItem));
    auto otherItem = MediaItemAtomic::create(other);
    auto otherCell = build(otherItem);
    // Bound without an acquisition: the search goes by the stream and needs no thread.
    QMediaViewHelper::bindStreamViewController(otherCell, otherItem, {}, QString());
    gridController.setMediaViewController(1, otherCell);
    auto item = MediaItemAtomic::create(stream);
    auto cell = build(item);
    QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
    gridController.setMediaViewController(2, cell);

    // The same stream played in the search-panel player and a detached window.
    QMediaGridView playerGrid(1);
    QMediaGridViewController player(&playerGrid, &window);
    QMediaGridView detachedGrid(10);
    QMediaGridViewController detached(&detachedGrid, &window);
    // Each grid gets its own item and controller for the one shared stream object. Identity alone
    // would match here too, so only the choice of grid keeps these cells out.
    for (QMediaGridViewController *g : {&player, &detached}) {
        auto elsewhere = MediaItemAtomic::create(stream);
        QAbstractMediaView *view = QMediaViewHelper::createMediaView(elsewhere, g->getMediaGridView());
        g->addMediaView(view);
        auto c = QMediaViewHelper::createMediaViewController(elsewhere, view, g, &window, false);
        QMediaViewHelper::bindStreamViewController(c, elsewhere, {}, QString());
        g->setMediaViewController(0, c);
    }

    // The keys are the grids' ids, and 0 is the main one. A QHash has no fixed order, so a search
    // that simply took the first match could not be relied on.
    const QHash<int, QMediaGridViewController *> grids = {{0, &gridController}, {1, &player}, {10, &detached}};
    EXPECT_EQ(QMediaViewHelper::findStreamViewController(grids, stream), cell.data());
    EXPECT_EQ(QMediaViewHelper::findStreamViewController(grids, other), otherCell.data());
    // The clone has the same ids and name as the stream in cell 2 but is another object, so it
    // must not match.
    EXPECT_EQ(QMediaViewHelper::findStreamViewController(grids, clone), nullptr);
    EXPECT_EQ(QMediaViewHelper::findStreamViewController(grids, {}), nullptr);
    const QHash<int, QMediaGridViewController *> withoutMain = {{1, &player}, {10, &detached}};
    // Both remaining grids do hold the stream, yet without key 0 the answer is null.
    EXPECT_EQ(QMediaViewHelper::findStreamViewController(withoutMain, stream), nullptr);

    // The player and detached grids are locals and go at the end of this test, before TearDown.
    // Their controllers are cleared while grids and window still exist.
    for (QMediaGridViewController *g : {&gridController, &player, &detached})
        g->clearMediaViewControllers();
}

// Dropping the last reference in a foreign thread must not run a QObject's destructor there. The
// deletion has to wait for the thread the object belongs to, here the one running the test.
TEST_F(ViewBuilder, ObjectsLetGoInAnotherThreadAreDeletedInTheirOwn)
{
    auto stream = MediaTest::makeStream(5, 55, QStringLiteral("Yard"));
    auto thread = QMediaViewHelper::createAcquisitionThread(MediaItemAtomic::create(stream), {});
    ASSERT_FALSE(thread.isNull());
    // The copy keeps the parameters alive after the acquisition thread object is let go on the
    // next line, so the reference held here can be the last one.
    QSharedPointer<AcquisitionParams> params = thread->params();
    thread.reset();
    auto mapItem = MediaItemAtomic::create(MediaTest::makeMap(2, MapImage::TypeImage));
    QSharedPointer<QAbstractMediaViewController> mapCell = build(mapItem);
    ASSERT_FALSE(mapCell.isNull());

    QThread *const gui = QThread::currentThread();
    // Written without a lock: the other thread is joined before this is read, and the flush runs
    // in the test's own thread.
    std::vector<QThread *> deletedIn;
    // QPointers turn null when their object is destroyed, so they show whether it lives without
    // keeping it alive.
    const QPointer<QObject> paramsObject(params.data());
    const QPointer<QObject> cellObject(mapCell.data());
    // The connection names no receiver, so the function runs directly in the thread that destroys
    // the object, which is just the thread to be recorded.
    for (QObject *object : {static_cast<QObject *>(params.data()), static_cast<QObject *>(mapCell.data())})
        QObject::connect(object, &QObject::destroyed, [&deletedIn] { deletedIn.push_back(QThread::currentThread()); });

    // The last references go in a thread of another kind, as in an acquisition thread.
    std::thread other([params = std::move(params), mapCell = std::move(mapCell)]() mutable {
        // The references were moved into this function, which leaves the test's own pointers
        // empty. These resets therefore drop them in the foreign thread and not later in the test.
        params.reset();
        mapCell.reset();
    });
    // After the join both resets are certainly done, so objects that are still alive are waiting
    // for their own thread and not for the other one.
    other.join();
    EXPECT_TRUE(paramsObject);
    EXPECT_TRUE(cellObject);
    EXPECT_TRUE(deletedIn.empty());
    MediaTest::flushDeferredDeletes();
    EXPECT_FALSE(paramsObject);
    EXPECT_FALSE(cellObject);
    // Exactly two entries: each object was destroyed once, and both during the flush.
    ASSERT_EQ(deletedIn.size(), 2u);
    EXPECT_EQ(deletedIn[0], gui);
    EXPECT_EQ(deletedIn[1], gui);
}

// Checks the stream id and the name in the information box, then the cases where a part is
// missing: the device, the widget or a widget of the right type.
TEST_F(ViewBuilder, AStreamCellGetsItsTitles)
{
    auto stream = MediaTest::makeStream(3, 33, QStringLiteral("Lobby"));
    QStreamView view;
    QMediaViewHelper::updateMediaView(&view, MediaItemAtomic::create(stream));
    EXPECT_EQ(view.getStreamId(), 33);
    view.setMediaInfosVisible(true);
    // The box is made visible and the statistics updated once before its text is read, since the
    // name is looked for in that text.
    view.updateStatistics(1000);
    EXPECT_TRUE(view.getMediaInfosView()->text().contains(QStringLiteral("Lobby")))
        << view.getMediaInfosView()->text().toStdString();
    // A stream without its device still gets its own title.
    auto orphan = MediaTest::makeStream(3, 34, QStringLiteral("Orphan"));
    // Takes the device away after the stream was built, so the titles have to come from the stream
    // alone.
    orphan->setNamedDevice({});
    QStreamView orphanView;
    QMediaViewHelper::updateMediaView(&orphanView, MediaItemAtomic::create(orphan));
    EXPECT_EQ(orphanView.getStreamId(), 34);
    // Widgets and items that do not match are left alone.
    QMediaViewHelper::updateMediaView(nullptr, MediaItemAtomic::create(stream));
    MediaTest::PlainCell plain(5);
    // A stream item on a widget that is not a stream view. There is nothing to compare; the call
    // just has to return.
    QMediaViewHelper::updateMediaView(&plain, MediaItemAtomic::create(stream));
}

} // namespace

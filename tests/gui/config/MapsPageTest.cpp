// The maps page against a database of the test's own: the map styles it puts
// on the widget, the pictures it reads and writes, item placement, the form's
// checks, save, save-new and delete with their failures.

#include "MemberPagesFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/paths/AppPaths.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "gui/config/QConfigMapsImageController.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/main/views/MapTestSupport.h"
#include "gui/main/views/QSelectMapDialog.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "support/QError.h"
#include "support/QtMessageCapture.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QProcess>
#include <QProgressBar>
#include <QSlider>

#include <csignal>
#include <sys/resource.h>

namespace
{

using ConfigTest::MemberPagesTest;

// Adds a local tile server and map settings that point at it to the base fixture, which provides
// the map, the wall, the devices and the database. Tests usually put their data and pictures in
// place first, call open(), then act through maps() and read the result from mapsPage(). Neither
// accessor is usable before open(), as both go through the dialog or the controller.
class MapsPageTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside the base set-up returns only from that function, so the
        // check after this call is what stops this one from going on with a half-made fixture.
        MemberPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        // The server has to be running before the next line, since the guard takes the host and
        // port from it. When the start fails, the assertion leaves here and settings stays null.
        ASSERT_TRUE(tiles.start());
        settings = std::make_unique<MapViewsTest::MapSettingsGuard>(tiles.hostPort(), QStringLiteral("http"));
    }
    void TearDown() override
    {
        // The base tear-down comes first, so the map settings still hold while it runs. The reset
        // afterwards also works when set-up stopped early and no guard was made.
        MemberPagesTest::TearDown();
        settings.reset();
    }

    QConfigMapsImage *mapsPage() const { return dialog->mapsImagePage(); }
    QConfigMapsImageController &maps() { return controller->mapsController(); }
    // Gives null when the widget's current style is of another class, which is how the tests tell
    // an image map from a tile map. The style is looked up afresh on each call: showing another
    // map can put a different object on the widget, so don't keep the pointer across a change of
    // map.
    template <class Style> Style *style() const
    {
        return qobject_cast<Style *>(mapsPage()->mapWidget()->getMapStyle());
    }

    // A picture made by ffmpeg ("jpg" or "png" by the path's suffix).
    QString picture(const QString &name, const char *size = "64x48")
    {
        const QString path = QString::fromStdString(temp.path()) + QLatin1Char('/') + name;
        // Blocks until ffmpeg ends. A program that cannot be started or that crashes gives a
        // negative code, so it fails the expectation below like any other error. The path is
        // returned even then. The brightness is random noise and one colour channel is set from
        // the name: a hash of 500 leaves 500 % 224 = 52, so the channel is 16 + 52 = 68. The other
        // channel stays at 128.
        const int code = QProcess::execute(QStringLiteral("ffmpeg"),
                                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            // The name colours the picture: two names, two different files.
                                            QStringLiteral("nullsrc=s=%1,geq=random(1)*255:%2:128")
                                                .arg(QLatin1String(size))
                                                .arg(16 + int(qHash(name) % 224)),
                                            QStringLiteral("-frames:v"), QStringLiteral("1"), path});
        EXPECT_EQ(code, 0) << name.toStdString();
        return path;
    }
    // A file that cannot be opened reads as empty, so comparing it with a real picture fails the
    // expectation instead of stopping the test.
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool copyTo(const QString &from, const QString &to)
    {
        // QFile::copy() neither creates folders nor replaces a file, so the folder is made and an
        // old target removed first. When the source is missing the result is false, and the old
        // target is gone all the same.
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::remove(to);
        return QFile::copy(from, to);
    }
    // Makes the first row whose text contains the name current, which has the page show that map.
    // The ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well. Because a part of the text is enough, "Plan" still finds a map that has been renamed
    // to "Plan 1".
    void selectMap(const QString &name)
    {
        QTreeView *list = mapsPage()->listView();
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchContains);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setCurrentIndex(found.first());
    }
    QString currentMapText() const { return mapsPage()->listView()->currentIndex().data().toString(); }
    // Reads the top-level rows alone; the streams below a device are not in the result.
    QStringList treeTexts() const
    {
        QStringList out;
        const QAbstractItemModel *model = mapsPage()->mediaView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    void selectInTree(const QStringList &texts)
    {
        QTreeView *tree = mapsPage()->mediaView();
        QAbstractItemModel *model = tree->model();
        // Each call replaces the earlier choice. The loop then adds row by row, since Select
        // without Clear keeps what is already selected. The match goes by the start of the text,
        // so a device is found even when its row shows more than its name, and it searches child
        // rows too.
        tree->selectionModel()->clearSelection();
        for (const QString &text : texts) {
            const QModelIndexList found =
                model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty()) << text.toStdString();
            tree->selectionModel()->select(found.first(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // A tile map in memory, in the program-wide list and the media model.
    QSharedPointer<MapImage> tileMap(const QString &name, double latitude, double longitude, int zoom)
    {
        auto made = MapImage::create();
        made->setName(name);
        made->setType(MapImage::TypeGeographic);
        made->setBackground(MapImage::BackgroundSatellite);
        made->setLatitude(latitude);
        made->setLongitude(longitude);
        made->setZoom(zoom);
        // The row is stored before the map joins the list and the media model, so that a later
        // save or deletion through the page has a row to work on. The page's list follows the
        // media model, so this may be called before open() or after it.
        DatabaseInstance instance(QStringLiteral("test_tiles"));
        DatabaseController *db = instance.getController();
        EXPECT_TRUE(db->open());
        EXPECT_TRUE(db->saveMapImage(made, false));
        db->close();
        getMapImageList()->append(made);
        GUIModelController::appendMapImage(models.getMediaModel(), made);
        return made;
    }
    QString mapRows(const QString &where) const
    {
        // The count comes back as text. A query that fails gives an empty string, which equals
        // neither "0" nor "1", so a broken condition cannot pass for a count of nothing.
        return rows(QStringLiteral("SELECT count(*) FROM map_image WHERE %1").arg(where)).value(0);
    }

    // Declared before settings and therefore destroyed after it, as members go in reverse order:
    // the server outlives the settings that name it.
    MapViewsTest::TileServer tiles;
    std::unique_ptr<MapViewsTest::MapSettingsGuard> settings;
};

TEST_F(MapsPageTest, WiringPutsAnImageStyleAndListsMapsAndTheMediaKindsOfTheMask)
{
    // No map is chosen here: the page has an image style from the start, before any selection.
    open();
    EXPECT_NE(style<QImageMapStyle>(), nullptr);
    QAbstractItemModel *list = mapsPage()->listView()->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_TRUE(list->index(0, 0).data().toString().contains(QStringLiteral("Plan")));
    // The separator keeps the end of one row and the start of the next from forming a name
    // together, so that one search over the joined text covers all rows.
    const QString tree = treeTexts().join('|');
    for (const char *shown : {"Front door", "Yard", "Hall", "Plan"})
        EXPECT_TRUE(tree.contains(QLatin1String(shown))) << shown;
    for (const char *hidden : {"Tour", "Night", "Wall"})
        EXPECT_FALSE(tree.contains(QLatin1String(hidden))) << hidden;
}

TEST_F(MapsPageTest, ShowingAnImageMapLoadsItsPictureAndOnlyTheItemsWithATarget)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("plan.jpg")), stored));
    auto placed = MapImageItem::create();
    placed->setStream(frontVideo);
    placed->setPosition(0.25, 0.75);
    map->addItem(placed);
    {
        // The shared pointer in this block is dropped at its end, which leaves the link without a
        // target while the item itself stays on the map.
        auto gone = MapImage::create();
        auto link = MapImageItem::create();
        link->setMapImage(gone);
        map->addItem(link);
    }
    open();

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));

    QImageMapStyle *image = style<QImageMapStyle>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getImagePath(), stored);
    EXPECT_TRUE(image->hasMap());
    EXPECT_EQ(mapsPage()->name(), QStringLiteral("Plan"));
    // The map holds two items by now, and the one without a target is not handed to the widget. An
    // image map's positions are fractions of the picture, so 0.25 and 0.75 come back just as they
    // were set.
    const QList<QMapImageItem> items = mapsPage()->mapItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_NEAR(items[0].getX(), 0.25, 1e-6);
    EXPECT_NEAR(items[0].getY(), 0.75, 1e-6);
    // Filling the form from a map does not count as a change, so Save stays off until something is
    // edited.
    EXPECT_FALSE(mapsPage()->saveButton()->isEnabled());
    EXPECT_TRUE(mapsPage()->removeButton()->isEnabled());
    EXPECT_TRUE(mapsPage()->addButton()->isEnabled());

    // The next save drops the item without target.
    TvTest::ModalBoxFixture boxes;
    // Saving takes the items from the form, where the one without a target never arrived. The map
    // therefore goes from two items to one, in memory and in the table alike.
    maps().saveForm();
    EXPECT_TRUE(messages(boxes).isEmpty());
    ASSERT_EQ(map->getItems()->size(), 1);
    EXPECT_EQ(map->getItems()->at(0)->getStream(), frontVideo);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT count(*) FROM map_image_item WHERE map_image_id = %1").arg(map->getId())).value(0),
        QStringLiteral("1"));
}

// A map shown again takes its decoded picture over while the file is the same
// one, unchanged; a picture written over it under the same name is read again.
TEST_F(MapsPageTest, AMapShownAgainShowsThePictureItsFileHoldsNow)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("first.png")), stored));
    open();
    // The two grabs are compared pixel by pixel, so the page is given a fixed size and is shown
    // before the first one.
    mapsPage()->resize(800, 600);
    mapsPage()->show();
    QMapWidget *widget = mapsPage()->mapWidget();
    const auto shown = [widget] { return widget->grab().toImage(); };

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    const QImage first = shown();
    ASSERT_FALSE(first.isNull());
    // Cancelling shows the current map again, which is what reads its file anew. Selecting the row
    // a second time would not do, because a row that is already current sends no change signal.
    maps().cancelForm();
    EXPECT_EQ(shown(), first);

    // The second picture differs in colour from the first: the name colours it.
    ASSERT_TRUE(copyTo(picture(QStringLiteral("second.png")), stored));
    // The path is the same as before and only the file behind it has changed, so a picture kept by
    // path alone would still equal the first grab.
    maps().cancelForm();
    EXPECT_NE(shown(), first);
    EXPECT_EQ(style<QImageMapStyle>()->getImagePath(), stored);
}

TEST_F(MapsPageTest, ABadPictureLogsTheWarningAndShowsAnEmptyMap)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    QDir().mkpath(QFileInfo(stored).absolutePath());
    {
        QFile file(stored);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    open();
    // Started after open(), so only what is logged while the map is being selected is looked
    // through.
    QtMessageCapture capture;

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));

    bool warned = false;
    for (const auto &message : capture.messages())
        warned |= message.first == QtWarningMsg &&
                  message.second == QStringLiteral("[QSelectMapDialog] Bad image for map image (%1)").arg(stored);
    EXPECT_TRUE(warned);
    ASSERT_NE(style<QImageMapStyle>(), nullptr);
    // The style keeps the path although nothing could be decoded from it, so the page still knows
    // which file belongs to the map.
    EXPECT_EQ(style<QImageMapStyle>()->getImagePath(), stored);
}

TEST_F(MapsPageTest, ATileMapTakesTheServerFromThePreferencesAndTheViewFromTheMap)
{
    tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    open();

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));

    QOSMMapStyle *slippy = style<QOSMMapStyle>();
    ASSERT_NE(slippy, nullptr);
    EXPECT_NEAR(slippy->getLatitude(), 48.85, 1e-6);
    EXPECT_NEAR(slippy->getLongitude(), 2.35, 1e-6);
    EXPECT_EQ(slippy->getZoom(), 16);
    EXPECT_EQ(slippy->getMapType(), MapImage::BackgroundSatellite);
    // The tiles come from the server of the preferences and are kept in the cache folder of the settings.
    QDeadlineTimer deadline(20000);
    // Tile requests go out through the event loop, so events are handled in slices of up to 50 ms
    // until the first request reaches the server. The 20 seconds are only an upper bound: the loop
    // normally ends much earlier.
    while (tiles.paths().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(tiles.paths().isEmpty());
    auto *cache = qobject_cast<QNetworkDiskCache *>(slippy->tileMap()->networkManager()->cache());
    ASSERT_NE(cache, nullptr);
    // QNetworkDiskCache puts a slash at the end of the folder it is given, hence the one added to
    // the expected path.
    EXPECT_EQ(cache->cacheDirectory(), settings->cachePath() + QLatin1Char('/'));
}

TEST_F(MapsPageTest, AtZoom14OrBelowTheWarningShowsAndTheItemControlsAreDisabled)
{
    tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    open();
    mapsPage()->show();
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));
    QOSMMapStyle *slippy = style<QOSMMapStyle>();
    ASSERT_NE(slippy, nullptr);
    const QList<QSlider *> sliders = mapsPage()->findChildren<QSlider *>();
    ASSERT_FALSE(sliders.isEmpty());

    struct Case {
        int zoom;
        bool warning;
    };
    // The limit lies between 14 and 15. The order makes each step reverse the one before: from the
    // 16 of the map to 14 (shown), 15 (hidden), 10 (shown) and 16 (hidden). A warning that is
    // stuck in either state therefore fails.
    for (const Case c : {Case{14, true}, Case{15, false}, Case{10, true}, Case{16, false}}) {
        SCOPED_TRACE(c.zoom);
        slippy->setPosition(48.85, 2.35, c.zoom);
        // The position is set from code, so the signal is sent by hand to have the page look at
        // the zoom again.
        emit slippy->displayChanged();
        EXPECT_EQ(mapsPage()->angleWarningLabel()->isVisibleTo(mapsPage()), c.warning);
        if (c.warning) {
            for (QSlider *slider : sliders)
                EXPECT_FALSE(slider->isEnabled());
        }
        // Moving the view changes what would be stored for the map, so Save is on with the warning
        // and without it.
        EXPECT_TRUE(mapsPage()->saveButton()->isEnabled());
    }
}

TEST_F(MapsPageTest, ItemsStartAtThePictureCentreOnAnImageMapAndAtTheViewCentreOnATileMap)
{
    tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    open();
    TvTest::ModalBoxFixture boxes;

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    ASSERT_NO_FATAL_FAILURE(selectInTree({QStringLiteral("Hall"), QStringLiteral("Yard")}));
    maps().appendSelectedItems();
    // Both devices start at 0.5, 0.5 because an image map counts in fractions of the picture,
    // whatever its size in pixels.
    QList<QMapImageItem> items = mapsPage()->mapItems();
    ASSERT_EQ(items.size(), 2);
    for (const QMapImageItem &item : items) {
        EXPECT_NEAR(item.getX(), 0.5, 1e-6);
        EXPECT_NEAR(item.getY(), 0.5, 1e-6);
    }
    EXPECT_TRUE(mapsPage()->saveButton()->isEnabled());

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));
    ASSERT_NO_FATAL_FAILURE(selectInTree({QStringLiteral("Hall")}));
    maps().appendSelectedItems();
    // Only the new item is there: the two that were placed on "Plan" and never saved do not follow
    // to the next map. On a tile map x is the longitude and y the latitude, so the view's centre
    // reads as 2.35, 48.85.
    items = mapsPage()->mapItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_NEAR(items[0].getX(), 2.35, 1e-4);
    EXPECT_NEAR(items[0].getY(), 48.85, 1e-4);
    EXPECT_TRUE(messages(boxes).isEmpty());
}

TEST_F(MapsPageTest, OnATileMapADeviceWithItsOwnPositionKeepsItAndTheOthersStartAtTheViewCentre)
{
    // Set before open() and together with the flag that says the device has a position of its own;
    // the hall is left without one and serves as the other case.
    yard->setHasPosition(true);
    yard->setLatitude(48.8606);
    yard->setLongitude(2.3376);
    tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    open();
    TvTest::ModalBoxFixture boxes;

    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));
    ASSERT_NO_FATAL_FAILURE(selectInTree({QStringLiteral("Yard"), QStringLiteral("Hall")}));
    maps().appendSelectedItems();
    const QList<QMapImageItem> items = mapsPage()->mapItems();
    ASSERT_EQ(items.size(), 2);
    // The items are counted by place, so the test does not depend on their order. The two places
    // are more than 0.01 apart on both axes and the tolerance is 0.0001, so one item cannot count
    // for both.
    int own = 0;
    int centred = 0;
    for (const QMapImageItem &item : items) {
        if (std::abs(item.getX() - 2.3376) < 1e-4 && std::abs(item.getY() - 48.8606) < 1e-4)
            ++own;
        else if (std::abs(item.getX() - 2.35) < 1e-4 && std::abs(item.getY() - 48.85) < 1e-4)
            ++centred;
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(centred, 1);
    EXPECT_TRUE(messages(boxes).isEmpty());
}

TEST_F(MapsPageTest, TheFillChecksTheNameAndThePicture)
{
    const QString chosen = picture(QStringLiteral("chosen.jpg"));
    open();
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    struct Case {
        const char *what;
        int nameLength;
        QString picturePath;
        const char *message;
    };
    // A name of 100 characters passes and one of 101 is refused, so the limit is inclusive. The
    // last two cases have a short name, which leaves the picture as the only reason for a refusal.
    // The path ending in ".gone" is never created.
    const Case cases[] = {
        {"100 characters", 100, chosen, nullptr},
        {"101 characters", 101, chosen, "The field name is too long."},
        {"no picture", 4, QString(), "No map is selected"},
        {"missing picture", 4, chosen + QStringLiteral(".gone"), "Unable to find the map image file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mapsPage()->setName(QString(c.nameLength, QLatin1Char('n')));
        // The pixmap is empty in each case, including the one that is accepted: the check goes by
        // the path and the file, not by a decoded picture.
        style<QImageMapStyle>()->setImage(c.picturePath, QPixmap());
        // The form is filled into a copy, so a refusal halfway cannot touch the map in use. The
        // last expectation of the loop checks exactly that.
        const QSharedPointer<MapImage> copy = map->clone();
        QError error;
        const bool filled = maps().fillMapImageFromForm(copy, &error);
        EXPECT_EQ(filled, c.message == nullptr);
        EXPECT_EQ(error.message(), c.message ? QString::fromLatin1(c.message) : QString());
        // A name that is too long is refused before it is written, so the copy still has the old
        // one.
        if (c.nameLength > 100)
            EXPECT_EQ(copy->getName(), QStringLiteral("Plan"));
        EXPECT_EQ(map->getName(), QStringLiteral("Plan"));
    }
}

TEST_F(MapsPageTest, SavingCopiesTheChosenPictureUnderTheJpgNameAndNeverItsOwnStoredPicture)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("old.jpg")), stored));
    const QString chosen = picture(QStringLiteral("chosen.png"));
    auto placed = MapImageItem::create();
    placed->setStream(frontVideo);
    map->addItem(placed);
    open();
    TvTest::ModalBoxFixture boxes;
    int changes = 0;
    QObject::connect(map.data(), &AbstractModel::dataChanged, [&changes] { ++changes; });
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));

    mapsPage()->setName(QStringLiteral("Ground floor"));
    style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
    // Switched on by hand, so that the expectation after the save sees the button go off and not
    // merely stay off.
    mapsPage()->saveButton()->setEnabled(true);
    maps().saveForm();

    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(mapRows(QStringLiteral("name = 'Ground floor' AND type = 0")), QStringLiteral("1"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT count(*) FROM map_image_item WHERE map_image_id = %1").arg(map->getId())).value(0),
        QStringLiteral("1"));
    EXPECT_EQ(map->getName(), QStringLiteral("Ground floor"));
    // The save announces the change of the map once, although the name, the items and the picture
    // are all handled in it.
    EXPECT_EQ(changes, 1);
    // The id is padded with zeros to four digits: id 7 gives mapimage_0007.jpg.
    EXPECT_TRUE(stored.endsWith(QStringLiteral("mapimage_%1.jpg").arg(map->getId(), 4, 10, QLatin1Char('0'))));
    // The chosen file is a PNG and the stored name ends in .jpg. Equal bytes show that the file is
    // copied as it is and not converted.
    EXPECT_EQ(bytes(stored), bytes(chosen));
    EXPECT_FALSE(mapsPage()->saveButton()->isEnabled());

    // Shown again, the map's picture is its own stored file: nothing is copied.
    const QDateTime written = QFileInfo(stored).lastModified();
    // Showing the map again replaces the chosen path in the style by the stored one. Source and
    // target of the next save are then the same file.
    ASSERT_NO_FATAL_FAILURE(maps().showMapImage(mapsPage()->listView()->currentIndex()));
    ASSERT_EQ(style<QImageMapStyle>()->getImagePath(), stored);
    // With the chosen picture gone, a save that still tried to copy it would fail and show a
    // message.
    QFile::remove(chosen);
    maps().saveForm();
    EXPECT_TRUE(messages(boxes).isEmpty());
    // Holds for any file with content. An empty or missing one is compared with "x" and fails, so
    // the picture must have survived the second save.
    EXPECT_EQ(bytes(stored), bytes(stored).isEmpty() ? QByteArray("x") : bytes(stored));
    EXPECT_EQ(QFileInfo(stored).lastModified(), written);
}

TEST_F(MapsPageTest, SaveNewStoresTheMapWritesItsIdBackAndMakesItCurrent)
{
    const QString chosen = picture(QStringLiteral("garden.jpg"));
    open();
    TvTest::ModalBoxFixture boxes;

    maps().switchModeAddMedia();
    // A map that does not exist yet cannot take items, so both item buttons are off until the
    // save-new has made it current.
    EXPECT_FALSE(mapsPage()->addButton()->isEnabled());
    EXPECT_FALSE(mapsPage()->removeButton()->isEnabled());
    mapsPage()->setName(QStringLiteral("Garden"));
    style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
    maps().saveNewForm();

    EXPECT_TRUE(messages(boxes).isEmpty());
    // The id is read from the table and then looked up in the list in memory. Finding the map
    // under it shows that the id given by the database was written back to the object.
    const QString id = rows(QStringLiteral("SELECT id FROM map_image WHERE name = 'Garden'")).value(0);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(getMapImageList()->size(), 2);
    const QSharedPointer<MapImage> made = getMapImageList()->getById(id.toUInt());
    ASSERT_TRUE(made);
    EXPECT_TRUE(currentMapText().contains(QStringLiteral("Garden")));
    EXPECT_EQ(bytes(TsHelper::getMapImageFilePath(made)), bytes(chosen));
    EXPECT_FALSE(mapsPage()->saveButton()->isEnabled());
    EXPECT_TRUE(mapsPage()->removeButton()->isEnabled());
}

TEST_F(MapsPageTest, AFailedCommitChangesNothingInMemory)
{
    const QString chosen = picture(QStringLiteral("garden.jpg"));
    open();
    TvTest::ModalBoxFixture boxes;
    ConfigTest::FailInstanceStep hooks;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);

    // The step says what is to fail and the instance name on which connection, so the page's other
    // database work goes on as usual. A step is used up once it has been met, which is why it is
    // set again for the second half.
    hooks.step = ConfigTest::FailInstanceStep::Commit;
    hooks.instance = QStringLiteral("config_savenewMapImage");
    maps().switchModeAddMedia();
    mapsPage()->setName(QStringLiteral("Garden"));
    style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
    maps().saveNewForm();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("Cannot update database.")});
    // The new map joins the list and the view only after a successful commit, so nothing has to be
    // taken back here, and the inserted row is rolled back.
    EXPECT_EQ(getMapImageList()->size(), 1);
    EXPECT_EQ(mapsPage()->listView()->model()->rowCount(), 1);
    EXPECT_EQ(mapRows(QStringLiteral("name = 'Garden'")), QStringLiteral("0"));

    // Cleared so that the second comparison sees the message of the save alone.
    boxes.clear();
    hooks.step = ConfigTest::FailInstanceStep::Commit;
    hooks.instance = QStringLiteral("config_save_map_image");
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    mapsPage()->setName(QStringLiteral("Renamed"));
    style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
    maps().saveForm();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("Cannot update database.")});
    EXPECT_EQ(map->getName(), QStringLiteral("Plan"));
    // The map had no stored picture before, so its absence shows that the copy comes after the
    // commit and is not reached when that fails.
    EXPECT_FALSE(QFileInfo::exists(TsHelper::getMapImageFilePath(map)));
    // Save stays on: the form still holds the unsaved change and the operator can try again.
    EXPECT_TRUE(mapsPage()->saveButton()->isEnabled());
}

// Each refusal of the database during a save, a save-new or a deletion shows
// the page's message and leaves the map, its uses and the lists as they were.
TEST_F(MapsPageTest, StatementAndTransactionFailuresReportThePagesMessagesAndChangeNothing)
{
    using Step = ConfigTest::FailInstanceStep;
    enum Operation { Save, SaveNew, Delete };
    // A case fails in one of two ways. With a trigger, SQLite refuses the statement itself;
    // without one, the step makes the connection fail at open, begin or commit. A refused update
    // or insert has a message of its own, while a refused delete shows the general one, as a
    // failed begin or commit does.
    struct Case {
        const char *name;
        const char *trigger; // a trigger of the test's own, or
        Step::Step step;     // a fault of the connection
        Operation operation;
        QString message;
    };
    const QString update = QStringLiteral("Cannot update database.");
    const Case cases[] = {
        {"update", "BEFORE UPDATE ON map_image", Step::None, Save, QStringLiteral("Cannot update map in database.")},
        {"save: no open", nullptr, Step::Open, Save, QStringLiteral("Cannot open the database.")},
        {"save: no begin", nullptr, Step::Begin, Save, update},
        {"insert", "BEFORE INSERT ON map_image", Step::None, SaveNew, QStringLiteral("Cannot add map in database.")},
        {"save-new: no begin", nullptr, Step::Begin, SaveNew, update},
        {"delete", "BEFORE DELETE ON map_image", Step::None, Delete, update},
        {"delete: no open", nullptr, Step::Open, Delete, QStringLiteral("Cannot open the database.")},
        {"delete: no begin", nullptr, Step::Begin, Delete, update},
        {"delete: no commit", nullptr, Step::Commit, Delete, update},
    };
    const QString chosen = picture(QStringLiteral("garden.jpg"));
    open();
    Step hooks;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    // Taken once before the loop. Each case must end with the same content, so a case that left
    // something behind would show up at its own end.
    const QString dump = TvTest::logicalDump(databasePath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger) {
            // A connection of the test's own, closed at the end of this block before the page
            // starts to work. For "update" the text becomes CREATE TRIGGER refuse BEFORE UPDATE ON
            // map_image BEGIN SELECT RAISE(ABORT, 'no'); END, which aborts any update of that
            // table.
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                      .arg(QLatin1String(c.trigger))));
        }
        hooks.step = c.step;
        TvTest::ModalBoxFixture boxes;
        if (c.operation == SaveNew) {
            hooks.instance = QStringLiteral("config_savenewMapImage");
            maps().switchModeAddMedia();
            mapsPage()->setName(QStringLiteral("Garden"));
            style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
            maps().saveNewForm();
        } else {
            hooks.instance =
                QString::fromLatin1(c.operation == Save ? "config_save_map_image" : "config_delete_map_image");
            ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
            if (c.operation == Save) {
                mapsPage()->setName(QStringLiteral("Renamed"));
                style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
                maps().saveForm();
            } else {
                maps().deleteSelectedMedia();
            }
        }
        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        // A step falls back to None once it has struck. Any other value would mean that the
        // operation never reached it and failed for another reason. In the trigger cases it is
        // None from the start.
        EXPECT_EQ(hooks.step, Step::None) << "the fault was met";
        EXPECT_EQ(map->getName(), QStringLiteral("Plan"));
        EXPECT_EQ(getMapImageList()->size(), 1);
        EXPECT_EQ(wall->getItems().size(), 4) << "the map's window stays";
        EXPECT_EQ(mediaModelTexts().count(QStringLiteral("Plan")), 1);
        EXPECT_EQ(mapsPage()->listView()->model()->rowCount(), 1);
        EXPECT_FALSE(QFileInfo::exists(TsHelper::getMapImageFilePath(map)));
        // The trigger goes before the dumps are compared, and the next case needs the name
        // "refuse" to be free again.
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
        EXPECT_EQ(TvTest::logicalDump(databasePath()), dump);
    }
    // The hooks object lives on this function's stack, so the manager must let go of it before the
    // function returns.
    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
}

// The picture is written beside the old one and renamed over it: a copy that
// cannot be written whole (a file-size limit below the new picture) keeps the old one.
TEST_F(MapsPageTest, AFailedPictureCopyKeepsTheOldPictureAndReportsIt)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("old.jpg")), stored));
    const QByteArray old = bytes(stored);
    const QString large = picture(QStringLiteral("large.png"), "1200x1200");
    const qint64 largeSize = QFileInfo(large).size();
    // The size limit set below holds for each file the process writes, the database included, and
    // the same save has to get its row through. A picture of over 1 MiB puts the limit, half its
    // size, at 512 KiB or more while the picture itself still cannot be written whole.
    ASSERT_GT(largeSize, 1024 * 1024);
    open();
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    mapsPage()->setName(QStringLiteral("Plan B"));
    style<QImageMapStyle>()->setImage(large, QPixmap());

    struct rlimit saved {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write goes past the limit. Ignored, it lets
    // the write fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard one stays as it was, so an ordinary process can
    // raise the soft limit back afterwards.
    limited.rlim_cur = rlim_t(largeSize / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    maps().saveForm();
    // Put back right after the save and before any expectation, so that the test's own output and
    // files are not held to the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("Error to copy the picture.")});
    // The old bytes are complete, not cut off: the new picture fails while it is still a separate
    // file, before the rename.
    EXPECT_EQ(bytes(stored), old);
    // The database change stays.
    EXPECT_EQ(mapRows(QStringLiteral("name = 'Plan B'")), QStringLiteral("1"));
}

TEST_F(MapsPageTest, DeletingAnImageMapRemovesItsItemsRowPictureAndWindows)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("plan.jpg")), stored));
    auto town = tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    // A second map links to the one being deleted. Its item has to go as well, or it would be left
    // pointing at a map that no longer exists.
    auto link = MapImageItem::create();
    link->setMapImage(map);
    town->addItem(link);
    open();
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    const uint32_t id = map->getId();

    maps().deleteSelectedMedia();

    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(mapRows(QStringLiteral("id = %1").arg(id)), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(stored));
    EXPECT_FALSE(getMapImageList()->getById(id));
    EXPECT_FALSE(mediaModelTexts().join('|').contains(QStringLiteral("Plan")));
    // The wall starts with four windows, one of which shows this map.
    EXPECT_EQ(wall->getItems().size(), 3);
    EXPECT_TRUE(town->getItems()->isEmpty());
    // Ready for a new map.
    EXPECT_FALSE(mapsPage()->addButton()->isEnabled());
    EXPECT_TRUE(mapsPage()->createButton()->isVisibleTo(mapsPage()));
}

TEST_F(MapsPageTest, DeletingATileMapRemovesNoFile)
{
    auto town = tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    const QString path = TsHelper::getMapImageFilePath(town);
    // Puts a file where this map's picture would be if it were an image map. Its survival shows
    // that the deletion goes by the type of the map and not by whether such a file exists.
    ASSERT_TRUE(copyTo(picture(QStringLiteral("other.jpg")), path));
    open();
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));

    maps().deleteSelectedMedia();

    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(mapRows(QStringLiteral("name = 'Town'")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(MapsPageTest, AFailedPictureRemovalLogsTheDebugLineAndReportsCannotUpdateDatabase)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    // A folder in the picture's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(stored));
    open();
    TvTest::ModalBoxFixture boxes;
    QtMessageCapture capture;
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));

    maps().deleteSelectedMedia();

    // The picture is removed after the row, so a failure at this point is reported but does not
    // bring the map back.
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("Cannot update database.")});
    bool logged = false;
    for (const auto &message : capture.messages())
        logged |= message.first == QtDebugMsg && message.second == QStringLiteral("[GUI] Cannot delete map image");
    EXPECT_TRUE(logged);
    // The database change stays.
    EXPECT_EQ(mapRows(QStringLiteral("name = 'Plan'")), QStringLiteral("0"));
}

TEST_F(MapsPageTest, ARejectedMapDialogChangesNothing)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("plan.jpg")), stored));
    open();
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    // Kept to compare the pointer: after a rejection the widget must still have the very same
    // style object, not an equal one built anew.
    QAbstractMapStyle *before = mapsPage()->mapWidget()->getMapStyle();
    TvTest::ModalBoxFixture boxes;
    // The answer is prepared first, because showMapDialog() returns only when the dialog has been
    // closed.
    boxes.answerNextWithReject();

    maps().showMapDialog();

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records().first().className, QStringLiteral("QSelectMapDialog"));
    EXPECT_EQ(mapsPage()->mapWidget()->getMapStyle(), before);
    EXPECT_EQ(style<QImageMapStyle>()->getImagePath(), stored);
    EXPECT_FALSE(mapsPage()->saveButton()->isEnabled());
}

// Fault: "Select map" asked the tile server for tiles while it showed a map
// picture. The dialog of a tile map still asks for them.
TEST_F(MapsPageTest, TheMapDialogAsksForTilesOnlyForATileMap)
{
    ASSERT_TRUE(copyTo(picture(QStringLiteral("plan.jpg")), TsHelper::getMapImageFilePath(map)));
    tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    open();
    const struct {
        const char *map;
        bool tiles;
    } cases[] = {{"Plan", false}, {"Town", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.map);
        ASSERT_NO_FATAL_FAILURE(selectMap(QString::fromLatin1(c.map)));
        // The page's own tiles come first.
        for (QDeadlineTimer settle(1000); !settle.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Requests made by the page before the dialog opens are in this number already, so the
        // difference taken later belongs to the dialog.
        const qsizetype before = tiles.paths().size();
        qsizetype asked = 0;
        TvTest::ModalBoxFixture boxes;
        // Runs while the dialog is open. For a tile map it waits up to 20 seconds and ends with
        // the first new request. For a picture nothing should arrive, so the whole 1.5 seconds
        // pass before the count is taken.
        boxes.answerNextWith([&](QWidget *box) {
            QDeadlineTimer deadline(c.tiles ? 20000 : 1500);
            while (tiles.paths().size() == before && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            asked = tiles.paths().size() - before;
            // The box arrives as a plain QWidget, so the dialog's reject slot is called by name.
            QMetaObject::invokeMethod(box, "reject");
        });
        maps().showMapDialog();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(asked > 0, c.tiles) << asked << " tiles asked";
    }
}

TEST_F(MapsPageTest, AnAcceptedMapDialogStartsFromACopyAndGivesThePageTheChosenPicture)
{
    const QString stored = TsHelper::getMapImageFilePath(map);
    ASSERT_TRUE(copyTo(picture(QStringLiteral("plan.jpg")), stored));
    const QString chosen = picture(QStringLiteral("chosen.jpg"));
    auto placed = MapImageItem::create();
    placed->setStream(frontVideo);
    map->addItem(placed);
    open();
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
    TvTest::ModalBoxFixture boxes;
    // Both start with values that the expectations below refuse. If the dialog never opens, or is
    // of another class, the test fails instead of passing on untouched variables.
    int itemsInDialog = -1;
    bool dialogEditable = true;
    boxes.answerNextWith([&](QWidget *box) {
        auto *dialog = qobject_cast<QSelectMapDialog *>(box);
        if (!dialog)
            return;
        itemsInDialog = int(dialog->getMapWidget()->getMapStyle()->getItems().size());
        dialogEditable = dialog->getMapWidget()->isEditable();
        // Sets the picture on the dialog's own style; the page gets it only through accepting.
        dialog->getImageMapStyle()->setImage(chosen, QPixmap(chosen));
        dialog->accept();
    });

    maps().showMapDialog();

    EXPECT_EQ(itemsInDialog, 1);
    EXPECT_FALSE(dialogEditable);
    ASSERT_NE(style<QImageMapStyle>(), nullptr);
    EXPECT_EQ(style<QImageMapStyle>()->getImagePath(), chosen);
    // The item placed on the map is still there after the change of picture, and the page's widget
    // stays editable although the dialog's was not.
    EXPECT_EQ(mapsPage()->mapItems().size(), 1);
    EXPECT_TRUE(mapsPage()->mapWidget()->isEditable());
    EXPECT_TRUE(mapsPage()->saveButton()->isEnabled());
    // The page's own picture file is untouched until a save.
    EXPECT_NE(bytes(stored), bytes(chosen));
}

// ---- in a user session: nothing is written to the database, the configuration
// goes to the session server once per change, the picture is stored enciphered.

class MapsSessionTest : public MapsPageTest
{
protected:
    static void SetUpTestSuite()
    {
        // One server serves all tests of the suite. Whether it started is only noted here and
        // asserted in each test's SetUp(), where a failure is reported for the test concerned.
        server = new TvTest::UserSessionPeer();
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        MapsPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(serverStarted);
        // The server is shared, so the requests and scripted answers of an earlier test are
        // cleared before this one counts its own.
        ASSERT_TRUE(server->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before the next line installs another connector, so that TearDown() can put the
        // earlier one back.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        session.emplace(server->port);
    }
    void TearDown() override
    {
        // Undone in reverse order: the page goes while the session still stands, then the session,
        // and the earlier connector returns last.
        MapsPageTest::TearDown();
        session.reset();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }
    // The bar's values while it shows, and whether it is hidden at the end.
    void recordProgress()
    {
        QObject::connect(mapsPage()->progressBar(), &QProgressBar::valueChanged,
                         [this](int value) { progress << value; });
    }
    // Counts the requests that finish an upload, so one complete upload of the configuration gives
    // 1 however many requests came before it.
    int uploads() const { return int(server->requestsTo(UserSessionServiceController::FinalizePath).size()); }

    static TvTest::UserSessionPeer *server;
    static bool serverStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
    // Optional so that a test can end the session and begin a new one midway, as the loop over
    // refused uploads does.
    std::optional<ConfigTest::SessionScope> session;
    QList<int> progress;
};

TvTest::UserSessionPeer *MapsSessionTest::server = nullptr;
bool MapsSessionTest::serverStarted = false;

TEST_F(MapsSessionTest, SaveNewRunsNoStatementTakesTheNextIdUploadsOnceAndStoresThePictureEnciphered)
{
    const QString chosen = picture(QStringLiteral("garden.jpg"));
    open();
    TvTest::ModalBoxFixture boxes;
    recordProgress();
    // A hash of the whole file, stricter than a dump of its content: any write that alters the
    // file at all would show.
    const QByteArray before = TvTest::fileHash(databasePath());
    // No database hands out an id in a session, so the new map takes the largest one in the list
    // plus one: with 1 as the largest, it becomes 2.
    const uint32_t largest = getMapImageList()->getMaxId();

    maps().switchModeAddMedia();
    mapsPage()->setName(QStringLiteral("Garden"));
    style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
    maps().saveNewForm();

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(TvTest::fileHash(databasePath()), before);
    ASSERT_EQ(getMapImageList()->size(), 2);
    const QSharedPointer<MapImage> made = getMapImageList()->getById(largest + 1);
    ASSERT_TRUE(made);
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(progress, (QList<int>{10, 20, 50, 70, 100}));
    EXPECT_FALSE(mapsPage()->progressBar()->isVisibleTo(mapsPage()));
    const QString stored = TsHelper::getMapImageFilePath(made);
    // The two checks belong together. The stored bytes differ from the chosen picture, and reading
    // them through the helper gives the picture back, so the file is enciphered and not damaged.
    EXPECT_NE(bytes(stored), bytes(chosen));
    EXPECT_EQ(QMediaViewHelper::readMapImageFile(stored), bytes(chosen));
}

TEST_F(MapsSessionTest, DeleteRunsNoStatementUploadsOnceAndAFailingUploadShowsItsMessage)
{
    open();
    TvTest::ModalBoxFixture boxes;
    recordProgress();
    const QByteArray before = TvTest::fileHash(databasePath());
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));

    maps().deleteSelectedMedia();

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(TvTest::fileHash(databasePath()), before);
    EXPECT_TRUE(getMapImageList()->isEmpty());
    EXPECT_EQ(uploads(), 1);
    // A deletion has no picture to store, so the bar goes straight from 10 to 100 where a save-new
    // passes through 20, 50 and 70.
    EXPECT_EQ(progress, (QList<int>{10, 100}));
    EXPECT_FALSE(mapsPage()->progressBar()->isVisibleTo(mapsPage()));

    // A failing upload fails the deletion with the upload's own message.
    auto town = tileMap(QStringLiteral("Town"), 48.85, 2.35, 16);
    // The failure is set at the request that opens an upload, after the successful deletion has
    // been counted.
    ASSERT_TRUE(server->script(UserSessionServiceController::CreatePath, 500));
    ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Town")));
    QError error;
    QTreeView *list = mapsPage()->listView();
    // deleteMapImage() takes an index of the source model, while the view's current index belongs
    // to the proxy. It is mapped back and moved to the first column.
    const QModelIndex source = maps().listProxyModel()->mapToSource(list->currentIndex()).siblingAtColumn(0);
    // The deletion is called directly so that its QError can be read here instead of in a message
    // box. The caller then has to open and close the connection itself.
    DatabaseInstance instance(QStringLiteral("config_delete_map_image"));
    ASSERT_TRUE(instance.getController()->open());
    EXPECT_FALSE(maps().deleteMapImage(instance, source, &error));
    instance.getController()->close();
    EXPECT_EQ(error.message(), QStringLiteral("The configuration could not be saved on the user session server."));
    EXPECT_FALSE(mapsPage()->progressBar()->isVisibleTo(mapsPage()));
}

// A session server whose refusal says why.
class RefusalWithText : public UserSessionServiceController
{
public:
    // The address only fills the constructor: saveConfig() below answers by itself and sends
    // nothing.
    RefusalWithText() : UserSessionServiceController(QUrl(QStringLiteral("http://127.0.0.1:1"))) {}
    bool saveConfig(QError *error) override
    {
        error->setMessage(QStringLiteral("Quota of the session exceeded."));
        return false;
    }
};

// Fault: a refused upload after the picture copy had failed showed only the
// copy's message, or, when the refusal had a text, only that text: the
// operator could not tell that the map was not kept on the session server,
// or that its picture was not copied. Both are named, the refusal on a line
// of its own.
TEST_F(MapsSessionTest, ARefusedUploadAfterAFailedPictureCopyIsNamedOnItsOwnLine)
{
    const QString chosen = picture(QStringLiteral("garden.jpg"));
    // A folder where the picture goes: the copy cannot be written.
    const auto blockPicture = [](uint32_t mapId) {
        // A picture file already there is removed first, since a folder cannot be made in its
        // place. When an earlier case has left the folder, the removal fails harmlessly and
        // mkpath() still reports success.
        const QString path = getMapImageFilePath(mapId);
        QFile::remove(path);
        return QDir().mkpath(path);
    };
    const struct {
        const char *name;
        bool create;
        bool withText;
        QString refusal;
    } cases[] = {
        {"Save, a refusal without a text", false, false, ConfigTest::kUploadRefused},
        {"Save, a refusal with a text", false, true, QStringLiteral("Quota of the session exceeded.")},
        {"Create, a refusal without a text", true, false, ConfigTest::kUploadRefused},
        {"Create, a refusal with a text", true, true, QStringLiteral("Quota of the session exceeded.")},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh session on a cleared server, so neither the replaced controller
        // nor a scripted answer carries over and the request count starts at zero.
        session.reset();
        ASSERT_TRUE(server->reset());
        session.emplace(server->port);
        if (c.withText)
            setUserSessionServiceController(QSharedPointer<RefusalWithText>::create());
        else
            ASSERT_TRUE(server->script(UserSessionServiceController::FinalizePath, 500));
        open();
        TvTest::ModalBoxFixture boxes;
        // The number makes each name new: "Plan 1", "Plan 2", "Garden 3", "Garden 4". The name
        // check below therefore cannot be met by what an earlier case saved.
        const QString name = (c.create ? QStringLiteral("Garden %1") : QStringLiteral("Plan %1")).arg(++index);
        const uint32_t largest = getMapImageList()->getMaxId();
        if (c.create) {
            // The new map's id is worked out ahead as the largest plus one, so the folder stands
            // at the path before the map exists.
            ASSERT_TRUE(blockPicture(largest + 1));
            maps().switchModeAddMedia();
        } else {
            ASSERT_TRUE(blockPicture(map->getId()));
            ASSERT_NO_FATAL_FAILURE(selectMap(QStringLiteral("Plan")));
        }
        mapsPage()->setName(name);
        style<QImageMapStyle>()->setImage(chosen, QPixmap(chosen));
        if (c.create)
            maps().saveNewForm();
        else
            maps().saveForm();

        // The copy's message comes first and the refusal follows after a line break, with the
        // server's own text when it gave one and the general text otherwise.
        EXPECT_EQ(messages(boxes), QStringList({QStringLiteral("Error to copy the picture.\n") + c.refusal}));
        // The map stays as saved in memory.
        const QSharedPointer<MapImage> saved = c.create ? getMapImageList()->getById(largest + 1) : map;
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->getName(), name);
        EXPECT_FALSE(mapsPage()->progressBar()->isVisibleTo(mapsPage()));
        // The controller with a text refuses without contacting the server, hence no request. In
        // the other cases exactly one arrives: the upload is tried although the picture copy has
        // failed, and it is not repeated.
        EXPECT_EQ(server->requestsTo(UserSessionServiceController::FinalizePath).size(), c.withText ? 0u : 1u);
    }
}

} // namespace

/*
 * Gives a test a temporary folder with an SQLite file, saves one linked set of objects there and
 * puts those same objects into the program-wide lists and the media model. SetUp directs the
 * program's directories to that folder, starts the database and then calls buildConfiguration;
 * TearDown empties the lists before it stops the database. The static helpers read or select a
 * page's rows, mostly by text, while rows() queries the database file, so a test can compare view,
 * model and storage. FailInstanceStep supplies connection hooks that make one chosen database step
 * fail.
 */
#pragma once
// The set-up of the member-list pages' tests (cycles, window groups, mosaics):
// a local database of the test's own holding a configuration written here
// through the database layer, the program-wide lists and the shared media
// model loaded from it as start-up loads them, and the dialog over them.

#include "ConfigControllersFixture.h"

#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "devices/server/ModelController.h"
#include "gui/config/QConfigCyclesController.h"
#include "gui/config/QConfigMosaicsController.h"
#include "gui/config/QConfigWindowGroupsController.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/widgets/QIconLineEdit.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/database/DatabaseTestSupport.h"
#include "support/gui/ModalBoxFixture.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace ConfigTest
{

// Fails the next open, begin or commit of one named instance's connection.
struct FailInstanceStep : DatabaseConnectionHooks {
    // One step is armed at a time; while this is None, take() lets everything through.
    enum Step { None, Open, Begin, Commit } step = None;
    QString instance;
    bool take(Step at, const QString &connectionName)
    {
        // Matches on the end of the connection name, underscore included: with instance
        // "test_setup", a name ending in "_test_setup" matches and one ending in "_other" does
        // not.
        if (step != at || !connectionName.endsWith(QLatin1Char('_') + instance))
            return false;
        // Disarms before reporting the failure, so a retry of the same step goes through unless
        // the test arms it again.
        step = None;
        return true;
    }
    bool failOpen(const QString &connectionName) override { return take(Open, connectionName); }
    bool failBegin(const QString &connectionName) override { return take(Begin, connectionName); }
    bool failCommit(const QString &connectionName) override { return take(Commit, connectionName); }
};

class MemberPagesTest : public ConfigControllersTest
{
protected:
    void SetUp() override
    {
        ConfigControllersTest::SetUp();
        QDir().mkpath(folder());
        // The directories are set before init(), so that the database starts in the temporary
        // folder and not in the user's own.
        initApplicationDirectories(QDir(folder()));
        database.setDataDirectory(QDir(folder()));
        // The assignment inside the assertion is intended: it records for TearDown whether there
        // is a database to dispose of. GoogleTest runs TearDown even after a fatal failure in
        // SetUp.
        ASSERT_TRUE(databaseOpen = database.init());
        // A failed ASSERT inside buildConfiguration only returns from that method; this wrapper
        // makes SetUp stop as well, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(buildConfiguration());
    }
    void TearDown() override
    {
        // The hooks are passed as a plain pointer, and an object declared in a test body is
        // already destroyed by now, so the manager must let go of it before any further database
        // work.
        if (DatabaseManager *manager = DatabaseInstance::getLocalManager())
            manager->setConnectionHooks(nullptr);
        ConfigControllersTest::TearDown();
        // The lists outlive the test, so they are emptied here, from holders to held: groups refer
        // to cycles, mosaics, maps and streams, cycles to mosaics, and devices come last. The null
        // checks matter when SetUp stopped before the lists were set.
        if (const QSharedPointer<WindowGroupList> &groups = getWindowGroupList())
            groups->clearAll();
        if (const QSharedPointer<CycleStreamDeviceList> &cycles = getCycleStreamDeviceList())
            cycles->clearAll();
        if (const QSharedPointer<MosaicMediaList> &mosaics = getMosaicMediaList())
            mosaics->clearAll();
        if (const QSharedPointer<MapImageList> &maps = getMapImageList()) {
            // Each map drops its items while it can still be reached through the list; clear()
            // then removes only the list's own references.
            for (const QSharedPointer<MapImage> &map : *maps)
                map->clearItems();
            maps->clear();
        }
        if (const QSharedPointer<NamedDeviceList> &list = getNamedDeviceList())
            list->clearAll();
        if (databaseOpen)
            database.dispose();
        // Comes last, after dispose(), and also runs when init() failed.
        DatabaseInstance::destroyLocalManager();
    }

    QString folder() const { return QString::fromStdString(temp.path()) + QStringLiteral("/config"); }
    // The file that rows() opens; it lies in the folder given to setDataDirectory.
    QString databasePath() const { return folder() + QStringLiteral("/db.sqlite"); }

    // Two cameras (video, audio and IO-port streams; a video stream), a mosaic
    // of two cells, two cycles, a window group with windows of the four kinds
    // and stored geometry, and an image map.
    void buildConfiguration()
    {
        // Saving goes from the referred to the referring: devices, streams, map, mosaic, cycles,
        // window group. Keep that order when adding objects, so that whatever an item points to is
        // already stored.
        DatabaseInstance instance(QStringLiteral("test_setup"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        front = makeDevice(0, 2, kActiCamera, QStringLiteral("Front door"));
        yard = makeDevice(0, 2, kActiCamera, QStringLiteral("Yard"));
        // Devices are stored before their streams because storedStream() passes the device's id to
        // saveStream().
        for (QSharedPointer<NamedDevice> *device : {&front, &yard})
            ASSERT_TRUE(db->saveDevice(*device, false));
        frontVideo = storedStream(db, front, QStringLiteral("Front video"), 1);
        frontAudio = storedStream(db, front, QStringLiteral("Front mic"), 2);
        frontBell = storedStream(db, front, QStringLiteral("Front bell"), 3);
        yardVideo = storedStream(db, yard, QStringLiteral("Yard video"), 1);

        map = MapImage::create();
        map->setName(QStringLiteral("Plan"));
        ASSERT_TRUE(db->saveMapImage(map, false));

        hall = MosaicMedia::create();
        hall->setName(QStringLiteral("Hall"));
        hall->setPatternId(2000);
        hall->addStream(1, frontVideo);
        hall->addStream(2, yardVideo);
        // The items are saved only if the mosaic itself was, since && stops at the first failure;
        // the cycles and the window group below follow the same pattern.
        ASSERT_TRUE(db->saveMosaic(hall, false) && db->saveMosaicItems(hall));

        tour = CycleStreamDevice::create();
        tour->setName(QStringLiteral("Tour"));
        tour->setDelay(20);
        tour->addItem(CycleStreamDeviceItem(1, frontVideo));
        // A mosaic as second item gives Tour both kinds of member, a stream and a nested mosaic,
        // while Night has a single stream.
        tour->addItem(CycleStreamDeviceItem(2, hall));
        ASSERT_TRUE(db->saveCycle(tour, false) && db->saveCycleItems(tour));
        night = CycleStreamDevice::create();
        night->setName(QStringLiteral("Night"));
        night->addItem(CycleStreamDeviceItem(1, yardVideo));
        ASSERT_TRUE(db->saveCycle(night, false) && db->saveCycleItems(night));

        wall = WindowGroup::create();
        wall->setName(QStringLiteral("Wall"));
        // The four windows differ in position, size and last argument (1 to 4), so values swapped
        // between two windows show up in a comparison.
        wall->addItem(QSharedPointer<WindowGroupItem>::create(frontVideo, int16_t(1), 10, 20, 640, 480, 0, int16_t(1)));
        wall->addItem(QSharedPointer<WindowGroupItem>::create(tour, int16_t(2), 30, 40, 320, 240, 0, int16_t(2)));
        wall->addItem(QSharedPointer<WindowGroupItem>::create(hall, int16_t(0), 50, 60, 800, 600, 0, int16_t(3)));
        wall->addItem(QSharedPointer<WindowGroupItem>::create(map, int16_t(1), 70, 80, 400, 300, 0, int16_t(4)));
        ASSERT_TRUE(db->saveWindowGroup(wall, false) && db->saveWindowGroupItems(wall));
        db->close();

        // The lists take the very objects saved above and do not read them back, so front, hall or
        // tour in a test is the same object as the entry in the list, and a change to one is seen
        // through the other.
        auto devices = NamedDeviceList::create();
        devices->append(front);
        devices->append(yard);
        setNamedDeviceList(devices);
        auto mosaics = MosaicMediaList::create();
        mosaics->append(hall);
        setMosaicMediaList(mosaics);
        auto cycles = CycleStreamDeviceList::create();
        cycles->append(tour);
        cycles->append(night);
        setCycleStreamDeviceList(cycles);
        auto groups = WindowGroupList::create();
        groups->append(wall);
        setWindowGroupList(groups);
        auto maps = MapImageList::create();
        maps->append(map);
        setMapImageList(maps);

        QStandardItemModel *media = models.getMediaModel();
        GUIModelController::appendNamedDevices(media, devices);
        GUIModelController::appendMosaics(media, mosaics);
        GUIModelController::appendCycles(media, cycles);
        GUIModelController::appendWindowGroups(media, groups);
        GUIModelController::appendMapImages(media, maps);
        // Sorting comes after all the appends, so a row's number does not follow the order in
        // which it was added. Look rows up by text.
        media->sort(0, Qt::AscendingOrder);
    }

    // Creates a stream, stores it under the device's id and then attaches it to the device, so
    // that file and memory agree.
    static QSharedPointer<NamedStreamDevice>
    storedStream(DatabaseController *db, const QSharedPointer<NamedDevice> &device, const QString &name, int type)
    {
        auto stream = NamedStreamDevice::create(device);
        stream->setName(name);
        stream->setType(type);
        // EXPECT and not ASSERT, because ASSERT macros can only be used in functions returning
        // void. After a failed save the stream is still attached and returned.
        EXPECT_TRUE(db->saveStream(device->getId(), stream, false));
        device->addStream(stream);
        return stream;
    }

    // The row of the page list (a proxy index) whose text is that text.
    static QModelIndex listRow(QConfigMediaCollectionPage *page, const QString &text)
    {
        const QAbstractItemModel *model = page->listView()->model();
        // Looks through the top-level rows for one hit and compares the whole text: "Tour" does
        // not find "Tour 2". No hit gives an invalid index.
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    static void selectRow(QConfigMediaCollectionPage *page, const QString &text)
    {
        const QModelIndex row = listRow(page, text);
        // On failure this leaves only the helper; a caller that must not go on has to wrap the
        // call in ASSERT_NO_FATAL_FAILURE. The same holds for selectMedia().
        ASSERT_TRUE(row.isValid()) << text.toStdString();
        page->listView()->setCurrentIndex(row);
    }
    static QStringList listTexts(QConfigMediaCollectionPage *page)
    {
        QStringList out;
        // Reads the view's model, so the texts come in the order in which the page presents them.
        const QAbstractItemModel *model = page->listView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    // The media tree's rows by text, children after their parent ("Front door/Front video").
    static QStringList mediaTexts(QConfigMediaCollectionPage *page)
    {
        QStringList out;
        const QAbstractItemModel *model = page->mediaView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex parent = model->index(row, 0);
            out << parent.data().toString();
            // Goes two levels deep, parents and their direct children; anything below that is not
            // listed.
            for (int child = 0; child < model->rowCount(parent); ++child)
                out << parent.data().toString() + QLatin1Char('/') + model->index(child, 0, parent).data().toString();
        }
        return out;
    }
    static QStringList memberTexts(QConfigMediaCollectionPage *page)
    {
        QStringList out;
        const QAbstractItemModel *model = page->itemView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    // Selects rows of the media tree by text ("Parent" or "Parent/Child"), in that order.
    static void selectMedia(QConfigMediaCollectionPage *page, const QStringList &paths)
    {
        QTreeView *tree = page->mediaView();
        QAbstractItemModel *model = tree->model();
        // Starts from nothing, so that the result holds just the requested paths and no rows left
        // from an earlier call.
        tree->selectionModel()->clearSelection();
        for (const QString &path : paths) {
            const QStringList parts = path.split(QLatin1Char('/'));
            QModelIndex found;
            // The first top-level row that starts with the wanted text is taken, so "Night" would
            // also accept a "Night 2" standing before it. If that parent lacks the wanted child,
            // the search goes on with the next row.
            for (int row = 0; row < model->rowCount() && !found.isValid(); ++row) {
                const QModelIndex parent = model->index(row, 0);
                // A device row shows its brand after its name.
                if (!parent.data().toString().startsWith(parts.first()))
                    continue;
                if (parts.size() == 1) {
                    found = parent;
                    break;
                }
                // Children are compared by their full text. For "Front door/Front mic" the parent
                // matches by its beginning, then "Front mic" must be equal.
                for (int child = 0; child < model->rowCount(parent); ++child)
                    if (model->index(child, 0, parent).data().toString() == parts.last())
                        found = model->index(child, 0, parent);
            }
            // Paths handled before a missing one stay selected when this returns.
            ASSERT_TRUE(found.isValid()) << path.toStdString();
            // Select without Clear adds to the selection, which is how several paths end up
            // selected together.
            tree->selectionModel()->select(found, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Takes row numbers, not texts, and replaces the earlier selection. A number past the end
    // gives an invalid index and selects nothing, without a failed assertion.
    static void selectMembers(QConfigMediaCollectionPage *page, const QList<int> &rows)
    {
        QTreeView *view = page->itemView();
        view->selectionModel()->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList messages(const TvTest::ModalBoxFixture &boxes) const
    {
        QStringList out;
        for (const TvTest::ModalBoxRecord &record : boxes.records())
            if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
                out << record.text;
        return out;
    }
    QStringList rows(const QString &statement) const
    {
        // Opens the file by its path for this one call, bypassing DatabaseController, so a test
        // checks what was stored and not what the objects in memory say.
        TvTest::SqliteFile file(databasePath());
        return file.rows(statement);
    }
    QStringList mediaModelTexts() const
    {
        QStringList out;
        // The cast lets this const method reach the model; it only reads from it, and only the
        // top-level rows.
        QStandardItemModel *media = const_cast<QApplicationGUIModels &>(models).getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row)
            out << media->item(row, 0)->text();
        return out;
    }

    // Declared ahead of homeGuard, whose initialiser reads its path. Members are destroyed in
    // reverse order, so the folder also outlives the database object and both guards.
    TvTest::TempDir temp;
    TvTest::HomeGuard homeGuard{QString::fromStdString(temp.path())};
    TvTest::AppGlobalsGuard globals;
    DatabaseApplication database;
    // Stays false until init() has succeeded, and keeps TearDown from disposing of a database that
    // never started.
    bool databaseOpen = false;

    QSharedPointer<NamedDevice> front;
    QSharedPointer<NamedDevice> yard;
    QSharedPointer<NamedStreamDevice> frontVideo;
    QSharedPointer<NamedStreamDevice> frontAudio;
    QSharedPointer<NamedStreamDevice> frontBell;
    QSharedPointer<NamedStreamDevice> yardVideo;
    QSharedPointer<MapImage> map;
    QSharedPointer<MosaicMedia> hall;
    QSharedPointer<CycleStreamDevice> tour;
    QSharedPointer<CycleStreamDevice> night;
    QSharedPointer<WindowGroup> wall;
};

} // namespace ConfigTest

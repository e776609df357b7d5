/*
 * Free builders make entries, mosaics, cycles and groups out of dead streams; WindowFixture plays
 * groups through the inherited manager and reads back which windows, acquisitions and items
 * resulted. SetUp installs the presenter before a test body runs. The database is a separate step:
 * openDatabase inserts the rows and gives the entries the ids that row() later looks up. Plays are
 * detected by comparing two snapshots of item pointers, one stored by markPlays and one taken
 * inside playedGrids.
 */
#pragma once
// The manager fixture with what detached windows add: a presenter for the
// window group question, window groups of dead streams, mosaics, cycles and
// maps, a local database on a temporary file holding the group's rows, and
// the grids the manager played since a mark.

#include "StateTestSupport.h"

#include "DatabaseTestFixtures.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseInstance.h"
#include "gui/media/QMediaItemWindowController.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"

#include <QDir>
#include <QList>
#include <QMap>

namespace WindowTest
{

// Notes each question as "title: text" and returns the preset answer at once, so a test sets
// answer before the action and reads questions after it.
class QuestionPresenter : public QWindowGroupPresenter
{
public:
    bool confirmCloseWindows(const QString &title, const QString &text) override
    {
        questions << title + QStringLiteral(": ") + text;
        return answer;
    }
    QStringList questions;
    bool answer = true;
};

// The defaults put every entry at 100,100 with a size of 400x300, so entries that must differ in
// place need their own x and y.
inline QSharedPointer<WindowGroupItem> streamEntry(uint32_t streamId, int16_t rank, int x = 100, int y = 100,
                                                   int width = 400, int height = 300)
{
    return QSharedPointer<WindowGroupItem>::create(StateTest::deadStream(streamId), WindowGroupItem::ScreenNormal, x, y,
                                                   width, height, 0, rank);
}

inline QSharedPointer<MosaicMedia> mosaicOf(uint32_t id, int patternId, std::initializer_list<uint32_t> streams)
{
    auto mosaic = MosaicMedia::create();
    mosaic->setId(id);
    mosaic->setPatternId(patternId);
    // Ranks count from 1 in the order given: streams {7, 9} become rank 1 and rank 2.
    int16_t rank = 1;
    for (uint32_t stream : streams)
        mosaic->addStream(rank++, StateTest::deadStream(stream));
    return mosaic;
}

// One stream per rank; stream ids are base + rank.
inline QSharedPointer<CycleStreamDevice> cycleOf(uint32_t id, std::initializer_list<int16_t> ranks, uint32_t base = 300,
                                                 int delay = 5)
{
    auto cycle = CycleStreamDevice::create();
    cycle->setId(id);
    cycle->setDelay(delay);
    // With the default base, ranks {1, 3} give streams 301 and 303, so a gap in the ranks is also
    // a gap in the ids.
    for (int16_t rank : ranks)
        cycle->addItem(CycleStreamDeviceItem(rank, StateTest::deadStream(base + uint32_t(rank))));
    return cycle;
}

inline QSharedPointer<WindowGroup> groupOf(const WindowGroupItemList &entries)
{
    auto group = WindowGroup::create();
    // The same id as the window_group row that openDatabase inserts; all groups built here share
    // it.
    group->setId(1);
    for (const QSharedPointer<WindowGroupItem> &entry : entries)
        group->addItem(entry);
    return group;
}

class WindowFixture : public StateTest::ManagerFixture
{
protected:
    void SetUp() override
    {
        StateTest::ManagerFixture::SetUp();
        // The manager gets the address of a fixture member, so the fixture keeps ownership. The
        // base SetUp comes first because manager is dereferenced here without a check.
        manager->setWindowGroupPresenter(&question);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, hence the check. Stopping
        // precedes the flush, so that deletions it defers run before the base TearDown.
        if (manager)
            manager->stopWindowGroup();
        MediaTest::flushDeferredDeletes();
        StateTest::ManagerFixture::TearDown();
        // The test's own handle on the file goes before the database is disposed. databaseOpen is
        // set once init() has succeeded, so tests without a database skip dispose().
        sqlite.reset();
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
    }

    // The local database with a group and one row per entry; the entries get their row ids.
    void openDatabase(const WindowGroupItemList &entries)
    {
        database.setDataDirectory(QDir(QString::fromStdString(dir.path())));
        // A failed ASSERT leaves this function alone; the calling test runs on unless it checks
        // HasFatalFailure().
        ASSERT_TRUE(database.init());
        databaseOpen = true;
        sqlite = std::make_unique<TvTest::SqliteFile>(database.getDatabaseFilePath());
        ASSERT_TRUE(sqlite->exec(QStringLiteral("INSERT INTO window_group (id, name) VALUES (1, 'Wall')")));
        for (const QSharedPointer<WindowGroupItem> &entry : entries) {
            // Item type and item id are 1 in every row, whatever the entry shows: the rows serve
            // to check geometry, screen and rank.
            ASSERT_TRUE(sqlite->exec(QStringLiteral("INSERT INTO window_group_item (window_group_id, item_type, "
                                                    "item_id, posX, posY, width, height, screen, `rank`) VALUES "
                                                    "(1, 1, 1, %1, %2, %3, %4, %5, %6)")
                                         .arg(entry->getPosX())
                                         .arg(entry->getPosY())
                                         .arg(entry->getWidth())
                                         .arg(entry->getHeight())
                                         .arg(entry->getScreen())
                                         .arg(entry->getRank())));
            // The highest id belongs to the row just inserted as long as ids ascend, so this read
            // has to come before the next insert.
            entry->setId(sqlite->text(QStringLiteral("SELECT max(id) FROM window_group_item")).toInt());
        }
    }
    // x|y|width|height|screen of the entry's row.
    QString row(const QSharedPointer<WindowGroupItem> &entry)
    {
        // Needs openDatabase first: until then sqlite is null and the entry has no row id from it.
        return sqlite->text(
            QStringLiteral("SELECT posX || '|' || posY || '|' || width || '|' || height || '|' || screen FROM "
                           "window_group_item WHERE id=%1")
                .arg(entry->getId()));
    }

    QSharedPointer<QMediaItemWindowController> windowOf(int grid) const
    {
        // A null pointer when no window has this number.
        return manager->getWindowControllers().value(grid);
    }
    QList<int> windowNumbers() const
    {
        QList<int> numbers = manager->getWindowControllers().keys();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // Plays one entry into a new window, as a group of one does.
    QSharedPointer<QMediaItemWindowController> openWindowFor(const QSharedPointer<WindowGroupItem> &entry)
    {
        // The new window is found by difference: {2, 3} before and {2, 3, 4} after gives window 4.
        // Null comes back when no new number appears, also if a window was reused.
        const QList<int> before = windowNumbers();
        manager->playWindowGroup(groupOf({entry}));
        for (int number : windowNumbers())
            if (!before.contains(number))
                return windowOf(number);
        return nullptr;
    }
    QList<QSharedPointer<AcquisitionThread>> acquisitions(int grid) const
    {
        // One element per cell, null where the cell is missing or has no acquisition, so list
        // positions match cell positions. An unknown grid gives an empty list.
        QList<QSharedPointer<AcquisitionThread>> list;
        if (QMediaGridViewController *controller = manager->getGridController(grid))
            for (const QSharedPointer<QAbstractMediaViewController> &cell : controller->getMediaViewControllers())
                list << (cell && cell->hasAcquisition() ? cell->getAcquisition() : nullptr);
        return list;
    }
    // Each play lays out fresh copies of the items it was given: a grid
    // holding other item objects than at the mark was played since.
    using GridItems = QMap<int, QList<QSharedPointer<MediaItemAtomic>>>;
    GridItems gridItems() const
    {
        GridItems items;
        // Grids 0 and 1 are asked whether or not windows exist. A grid without items gets no key
        // in the result.
        QList<int> grids{0, 1};
        grids += manager->getWindowControllers().keys();
        for (int grid : grids)
            if (const QSharedPointer<MediaItemAtomicList> list = manager->getMediaItems(grid))
                for (const QSharedPointer<MediaItemAtomic> &item : *list)
                    items[grid] << item;
        return items;
    }
    void markPlays() { playMark = gridItems(); }
    int playedGrids() const
    {
        // Lists are compared by pointer. With {0: [A]} at the mark and {0: [B], 2: [C]} now, the
        // result is 2; a grid emptied since the mark does not count.
        const GridItems now = gridItems();
        int played = 0;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!it.value().isEmpty() && it.value() != playMark.value(it.key()))
                ++played;
        return played;
    }

    void setTimeBarCommon(bool common)
    {
        environment.preferences->lockForWrite();
        environment.preferences->setTimebarCommon(common);
        environment.preferences->unlock();
    }

    QuestionPresenter question;
    // Held, so that no item of the mark is freed and its address reused.
    GridItems playMark;
    // Declared before database and sqlite, thus destroyed after both, as they work on a file
    // inside it.
    TvTest::TempDir dir;
    DatabaseApplication database;
    bool databaseOpen = false;
    std::unique_ptr<TvTest::SqliteFile> sqlite;
};

} // namespace WindowTest

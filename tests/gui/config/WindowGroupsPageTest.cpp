// The window-groups page: windows of four kinds, "Unknown" rows, the windows'
// geometry across a save, and a deletion that touches nothing else.
#include "MemberPagesFixture.h"

#include "gui/models/QMediaStreamItem.h"

#include <QLabel>

namespace
{

using ConfigTest::MemberPagesTest;

// The tests share the stored group "Wall", with its windows on a camera stream, a cycle, a mosaic
// and a map. They change it through the page's own buttons, then compare three places: the
// widgets, the objects in memory and the database rows.
class WindowGroupsPageTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        MemberPagesTest::SetUp();
        open();
    }
    QConfigWindowGroups *groups() const { return dialog->windowGroupsPage(); }
    QConfigWindowGroupsController &controllerOfPage() { return controller->windowGroupsController(); }

    // Builds a throwaway item to get the text the models would show, so the expectations follow
    // the item's own formatting instead of repeating it as literals.
    template <class T> static QString textOf(const QSharedPointer<T> &object)
    {
        return QMediaStreamItem(object).text();
    }

    // Reads the table itself, not the group in memory, so a save that updated just the object
    // would be noticed. Sorting by rank makes the list position the rank minus one: value(2) is
    // the window of rank 3.
    QStringList storedWindows() const
    {
        return rows(QStringLiteral("SELECT item_type, item_id, posX, posY, width, height, screen, rank FROM "
                                   "window_group_item WHERE window_group_id=%1 ORDER BY rank")
                        .arg(wall->getId()));
    }
    // Builds a row in the column order of storedWindows(), with geometry standing for posX, posY,
    // width, height and screen. For example, window(3, 7, "30|40|320|240|2", 2) gives
    // "3|7|30|40|320|240|2|2". A column added to that query must be added here too.
    QString window(int type, uint32_t id, const char *geometry, int rank) const
    {
        return QStringLiteral("%1|%2|%3|%4").arg(type).arg(id).arg(QLatin1String(geometry)).arg(rank);
    }
};

TEST_F(WindowGroupsPageTest, ListTreeAndMembersOfTheFourKinds)
{
    EXPECT_EQ(controllerOfPage().listProxyModel()->kindMask(), 512);
    // The two masks share no bit (512 & 9599 is 0), so the kind shown in the list is not offered
    // again among the media.
    EXPECT_EQ(controllerOfPage().mediaProxyModel()->kindMask(), 9599);
    EXPECT_EQ(listTexts(groups()), QStringList({"Wall"}));
    selectRow(groups(), QStringLiteral("Wall"));
    EXPECT_EQ(groups()->name(), QStringLiteral("Wall"));
    EXPECT_EQ(memberTexts(groups()), QStringList({textOf(frontVideo), textOf(tour), textOf(hall), textOf(map)}));

    // Every kind the tree offers is appended.
    controllerOfPage().switchModeAddMedia();
    // A fatal assertion inside a helper leaves the helper alone, not the test. The wrapper stops
    // the test here, before the click acts on a wrong selection.
    ASSERT_NO_FATAL_FAILURE(
        selectMedia(groups(), {"Yard/" + textOf(yardVideo), textOf(hall), textOf(night), textOf(map)}));
    groups()->appendItemsButton()->click();
    // Only the four appended rows are expected: switching to the add mode has dropped the members
    // of "Wall" shown before.
    EXPECT_EQ(memberTexts(groups()), QStringList({textOf(yardVideo), textOf(hall), textOf(night), textOf(map)}));
}

TEST_F(WindowGroupsPageTest, WindowsKeepTheirGeometryAcrossASaveAndNewOnesStartAtZero)
{
    const QStringList before = storedWindows();
    // Every window has its own geometry, so values swapped between windows would show. The test
    // stops here if the starting rows differ, because the later expectations are built on them.
    ASSERT_EQ(before,
              QStringList(
                  {window(1, frontVideo->getId(), "10|20|640|480|1", 1), window(3, tour->getId(), "30|40|320|240|2", 2),
                   window(2, hall->getId(), "50|60|800|600|0", 3), window(4, map->getId(), "70|80|400|300|1", 4)}));
    selectRow(groups(), QStringLiteral("Wall"));
    groups()->setName(QStringLiteral("Main wall"));
    // The cycle's window moves down one place; a new window joins at the end.
    selectMembers(groups(), {1});
    // Member rows count from 0 and ranks from 1: the cycle goes from row 1 to row 2, so its rank
    // becomes 3 and the mosaic's 2. Its 30|40|320|240|2 must travel with it rather than stay with
    // the place.
    groups()->moveSelectedItemDown();
    ASSERT_NO_FATAL_FAILURE(selectMedia(groups(), {"Yard/" + textOf(yardVideo)}));
    groups()->appendItemsButton()->click();
    TvTest::ModalBoxFixture boxes;
    groups()->saveButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    EXPECT_EQ(
        storedWindows(),
        QStringList({window(1, frontVideo->getId(), "10|20|640|480|1", 1),
                     window(2, hall->getId(), "50|60|800|600|0", 2), window(3, tour->getId(), "30|40|320|240|2", 3),
                     window(4, map->getId(), "70|80|400|300|1", 4), window(1, yardVideo->getId(), "0|0|0|0|0", 5)}));
    EXPECT_EQ(wall->getName(), QStringLiteral("Main wall"));
    // Fatal, because at(2) below needs the index to exist.
    ASSERT_EQ(wall->getItems().size(), 5);
    EXPECT_EQ(wall->getItems().at(2)->getSize(), QSize(320, 240));
    EXPECT_EQ(wall->getItems().at(2)->getScreen(), 2);

    // A second save of the shown group keeps them again.
    groups()->cancelButton()->click();
    groups()->setName(QStringLiteral("Wall"));
    groups()->saveButton()->click();
    // This save starts from what the first one left in memory, so geometry written to the database
    // but lost from the object would turn up here as changed values. value() gives an empty string
    // for a missing row, which fails the comparison without stopping the program.
    EXPECT_EQ(storedWindows().value(2), window(3, tour->getId(), "30|40|320|240|2", 3));
}

TEST_F(WindowGroupsPageTest, UnknownWindowsShowAndRefuseTheSave)
{
    auto broken = WindowGroup::create();
    broken->setId(wall->getId());
    broken->setName(QStringLiteral("Broken"));
    // An item created without any medium is what the page shows as "Unknown".
    broken->addItem(WindowGroupItem::create());
    broken->getItems().first()->setRank(1);
    broken->addItem(QSharedPointer<WindowGroupItem>::create(yardVideo, int16_t(0), 0, 0, 0, 0, 0, int16_t(2)));
    // Copies into the existing object instead of replacing it, so the holders of this pointer see
    // the new content. The signal then announces the change, and the next selection looks the row
    // up by its new name.
    wall->copyFrom(broken);
    emit wall->dataChanged();
    selectRow(groups(), QStringLiteral("Broken"));
    EXPECT_EQ(memberTexts(groups()), QStringList({"Unknown", textOf(yardVideo)}));

    // Taken just before the refused save, to prove that it writes neither rows nor ranks.
    const QStringList stored = storedWindows();
    TvTest::ModalBoxFixture boxes;
    groups()->setName(QStringLiteral("Renamed"));
    groups()->saveButton()->click();
    EXPECT_EQ(messages(boxes), QStringList({"Invalid item selected."}));
    EXPECT_TRUE(groups()->saveButton()->isEnabled());
    EXPECT_EQ(storedWindows(), stored);
    EXPECT_EQ(wall->getName(), QStringLiteral("Broken"));

    // Without the row the group saves.
    boxes.clear();
    selectMembers(groups(), {0});
    groups()->removeItemsButton()->click();
    groups()->saveButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    // Ranks are given anew from the row positions: the camera's window was second and is stored
    // with rank 1 once the row above it is gone.
    EXPECT_EQ(storedWindows(), QStringList({window(1, yardVideo->getId(), "0|0|0|0|0", 1)}));
}

TEST_F(WindowGroupsPageTest, NewGroupsRefuseUnknownRowsAndLongNames)
{
    struct Case {
        const char *name;
        QString groupName;
        bool unknownRow;
        // Empty when the group is expected to be created.
        QString message;
    };
    // The lengths sit on both sides of the limit: 100 characters pass and 101 are refused. An
    // empty name is accepted.
    const Case cases[] = {
        {"unknown row", QStringLiteral("Pair"), true, QStringLiteral("Invalid item selected.")},
        {"101 characters", QString(101, QLatin1Char('w')), false, QStringLiteral("The field name is too long.")},
        {"empty name", QString(), false, QString()},
        {"100 characters", QString(100, QLatin1Char('w')), false, QString()},
    };
    // Starts at 1 for "Wall" and grows with the accepted cases only, so the counts expected after
    // the four cases are 1, 1, 2 and 3.
    int stored = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the form afresh, since a refused case leaves its name and rows behind.
        controllerOfPage().switchModeAddMedia();
        groups()->setName(c.groupName);
        ASSERT_NO_FATAL_FAILURE(selectMedia(groups(), {textOf(hall)}));
        groups()->appendItemsButton()->click();
        if (c.unknownRow)
            controllerOfPage().memberModel()->appendRow(new QMediaStreamItem(QStringLiteral("Unknown")));
        TvTest::ModalBoxFixture boxes;
        groups()->createButton()->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages(boxes).isEmpty());
            ++stored;
            EXPECT_EQ(rows(QStringLiteral("SELECT name FROM window_group ORDER BY id")).last(), c.groupName);
        } else {
            EXPECT_EQ(messages(boxes), QStringList({c.message}));
            // isVisibleTo() asks about the button's own state within the page, whether or not the
            // page is on screen. A refusal must leave the page in the add mode.
            EXPECT_TRUE(groups()->createButton()->isVisibleTo(groups()));
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM window_group")), QStringList({QString::number(stored)}));
        EXPECT_EQ(getWindowGroupList()->size(), stored);
    }
}

TEST_F(WindowGroupsPageTest, DeletingAGroupLeavesCyclesMosaicsAndMapsAlone)
{
    // Kept before the deletion, because the queries afterwards still need the identifier.
    const QString id = QString::number(wall->getId());
    selectRow(groups(), QStringLiteral("Wall"));
    TvTest::ModalBoxFixture boxes;
    groups()->removeButton()->click();
    EXPECT_TRUE(boxes.records().isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM window_group WHERE id=") + id).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM window_group_item WHERE window_group_id=") + id).isEmpty());
    EXPECT_TRUE(getWindowGroupList()->isEmpty());
    EXPECT_FALSE(mediaModelTexts().contains(QStringLiteral("Wall")));
    EXPECT_EQ(tour->getItems().size(), 2);
    EXPECT_EQ(hall->getItems().size(), 2);
    EXPECT_EQ(getCycleStreamDeviceList()->size(), 2);
    EXPECT_EQ(getMosaicMediaList()->size(), 1);
    EXPECT_EQ(getMapImageList()->size(), 1);
    // Two of the three rows belong to the cycle checked above, the third to the other cycle.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cycle_item")), QStringList({"3"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM mosaic_item")), QStringList({"2"}));
    EXPECT_FALSE(groups()->removeButton()->isEnabled()) << "no row left";
}

} // namespace

namespace
{

TEST_F(WindowGroupsPageTest, StatementFailuresReportThePagesMessagesAndChangeNothing)
{
    struct Case {
        const char *name;
        const char *trigger;
        int operation; // 0 save, 1 save-new, 2 delete
        QString message;
    };
    // ABORT undoes just the refused statement in SQLite, and earlier ones of the same transaction
    // stand until a rollback. The cases refusing the windows' rows therefore also check that the
    // group's own row is put back.
    const Case cases[] = {
        {"update", "BEFORE UPDATE ON window_group", 0, QStringLiteral("Cannot update window group in database.")},
        {"windows", "BEFORE INSERT ON window_group_item", 0, QStringLiteral("Cannot update window group in database.")},
        {"insert", "BEFORE INSERT ON window_group", 1, QStringLiteral("Cannot add window group in database.")},
        {"new windows", "BEFORE INSERT ON window_group_item", 1,
         QStringLiteral("Cannot add window group in database.")},
        {"delete", "BEFORE DELETE ON window_group", 2, QStringLiteral("Cannot delete window group from the database.")},
    };
    // Taken before any trigger exists. Each case drops its trigger before comparing, so the dumps
    // describe the same state and the next case can create "refuse" again.
    const QString dump = TvTest::logicalDump(databasePath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The trigger is created without TEMP, so it is stored in the database file and also
            // fires for the page's own connection.
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                      .arg(QLatin1String(c.trigger))));
        }
        TvTest::ModalBoxFixture boxes;
        if (c.operation == 1) {
            controllerOfPage().switchModeAddMedia();
            groups()->setName(QStringLiteral("New"));
            ASSERT_NO_FATAL_FAILURE(selectMedia(groups(), {textOf(hall)}));
            groups()->appendItemsButton()->click();
            groups()->createButton()->click();
        } else {
            selectRow(groups(), QStringLiteral("Wall"));
            // The name is changed before the deletion too, so a failed delete must not let the
            // edited name reach the group.
            groups()->setName(QStringLiteral("Renamed"));
            (c.operation == 0 ? groups()->saveButton() : groups()->removeButton())->click();
        }
        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        EXPECT_EQ(wall->getName(), QStringLiteral("Wall"));
        EXPECT_EQ(wall->getItems().size(), 4);
        EXPECT_EQ(getWindowGroupList()->size(), 1);
        // Exactly one: the group has neither vanished from the media tree nor been added twice.
        EXPECT_EQ(mediaModelTexts().count(QStringLiteral("Wall")), 1);
        TvTest::SqliteFile file(databasePath());
        ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        EXPECT_EQ(TvTest::logicalDump(databasePath()), dump);
    }
}

TEST_F(WindowGroupsPageTest, TheIdentifierTextCarriesThePrefix)
{
    selectRow(groups(), QStringLiteral("Wall"));
    bool found = false;
    // Searches the page's labels by text, so the test depends on no widget name. A group with
    // identifier 5 must show "W5".
    for (QLabel *label : groups()->findChildren<QLabel *>())
        found = found || label->text() == QStringLiteral("W%1").arg(wall->getId());
    EXPECT_TRUE(found);
}

} // namespace

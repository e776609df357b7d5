// The editing scheme of the member-list pages, through the cycles page, and
// the cycles page's own fields: the list and the media tree, the filter, the
// form, the add mode, appending and removing members, save, save-new and
// delete against the test's own database, and every failure message.
#include "MemberPagesFixture.h"

#include "app/controller/ApplicationController.h"
#include "gui/models/QMediaStreamItem.h"
#include "support/QError.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>

namespace
{

using ConfigTest::FailInstanceStep;
using ConfigTest::MemberPagesTest;

// Page tests over the configuration the base fixture builds, in which Tour holds a video stream
// and a mosaic and Night is the other cycle. The tests mostly act through the page's own widgets,
// then compare three places that must agree: the page, the objects in memory, and the rows read
// back from the test database.
class CyclesPageTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it creates the cycles, cameras and mosaic, so the dialog
        // opens on a complete configuration.
        MemberPagesTest::SetUp();
        open();
    }
    QConfigCycles *cycles() const { return dialog->cyclesPage(); }
    QConfigCyclesController &controllerOfPage() { return controller->cyclesController(); }

    // The expected text comes from a temporary tree item, so the tests follow whatever label the
    // item class gives a stream or mosaic instead of repeating its format.
    static QString textOf(const QSharedPointer<NamedStreamDevice> &stream) { return QMediaStreamItem(stream).text(); }
    static QString textOf(const QSharedPointer<MosaicMedia> &mosaic) { return QMediaStreamItem(mosaic).text(); }

    // The visible identifier label of the form ("C12").
    QString idText() const
    {
        // The label is found by its text alone: a C with a digit right after it. "C12" matches,
        // while a word such as "Cycle" fails on its second character. The size check comes before
        // the access to character 1, so a bare "C" is skipped without reading past its end. With
        // no match the result is a null string.
        for (QLabel *label : cycles()->findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1Char('C')) && label->text().size() > 1 && label->text()[1].isDigit())
                return label->text();
        return QString();
    }
    bool inMediaTree(const QString &text) const
    {
        const QAbstractItemModel *model = cycles()->mediaView()->model();
        // The recursive flag reaches the streams below their device rows, and one hit is enough.
        // Matching is by prefix, so a negative answer is the stronger one: no row even begins with
        // the text.
        return !model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith | Qt::MatchRecursive)
                    .isEmpty();
    }
};

TEST_F(CyclesPageTest, WiringHidesTheIdentifierRowAndShowsOnlyThePagesKinds)
{
    const QList<QLabel *> labels = cycles()->findChildren<QLabel *>();
    // isHidden() reports that the label itself was hidden, which a plain visibility check could
    // not tell apart from a page that is not on screen.
    for (QLabel *label : labels)
        if (label->text() == QStringLiteral("Id:"))
            EXPECT_TRUE(label->isHidden());
    // The list's mask is the single bit 256. The media mask, 8319, is 8192 + 127 and so lacks that
    // bit: the two proxies share no kind, which fits Tour being absent from the media tree below.
    EXPECT_EQ(controllerOfPage().listProxyModel()->kindMask(), 256);
    EXPECT_EQ(controllerOfPage().mediaProxyModel()->kindMask(), 8319);
    EXPECT_EQ(listTexts(cycles()), QStringList({"Night", "Tour"}));
    EXPECT_TRUE(inMediaTree(textOf(hall)));
    EXPECT_TRUE(inMediaTree(QStringLiteral("Front door")));
    EXPECT_TRUE(inMediaTree(textOf(frontVideo)));
    EXPECT_TRUE(inMediaTree(textOf(frontAudio)));
    // The bell is only filtered out of the view. It still exists under its device, as the append
    // test shows when the whole device is added.
    EXPECT_FALSE(inMediaTree(textOf(frontBell))) << "IO-port streams are not offered";
    EXPECT_FALSE(inMediaTree(QStringLiteral("Tour")));
    EXPECT_FALSE(inMediaTree(QStringLiteral("Wall")));
    EXPECT_FALSE(inMediaTree(QStringLiteral("Plan")));
}

TEST_F(CyclesPageTest, FilterIsACaseInsensitiveRegularExpression)
{
    struct Case {
        const char *filter;
        QStringList shown;
    };
    // "^t" finds Tour only if the caret anchors and case is ignored. "o|i" takes Tour by its o and
    // Night by its i. The empty filter runs after "zzz" has emptied the list, so it also shows
    // that clearing the text brings every row back.
    const Case cases[] = {
        {"^t", {"Tour"}}, {"NIGHT", {"Night"}}, {"o|i", {"Night", "Tour"}}, {"zzz", {}}, {"", {"Night", "Tour"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        cycles()->filterLineEdit()->setText(QString::fromLatin1(c.filter));
        EXPECT_EQ(listTexts(cycles()), c.shown);
    }
}

TEST_F(CyclesPageTest, ShowingACycleFillsTheFormAndAnInvalidRowKeepsIt)
{
    selectRow(cycles(), QStringLiteral("Tour"));
    EXPECT_EQ(idText(), QStringLiteral("C%1").arg(tour->getId()));
    EXPECT_EQ(cycles()->name(), QStringLiteral("Tour"));
    EXPECT_EQ(cycles()->delay(), 20);
    // The comparison is ordered, so it checks the members' sequence as well: the video stream
    // first, the mosaic second.
    EXPECT_EQ(memberTexts(cycles()), QStringList({textOf(frontVideo), textOf(hall)}));
    EXPECT_TRUE(cycles()->removeButton()->isEnabled());
    EXPECT_TRUE(cycles()->addButton()->isEnabled());
    // Filling the form must not count as an edit, so both buttons stay off until the user changes
    // something.
    EXPECT_FALSE(cycles()->saveButton()->isEnabled());
    EXPECT_FALSE(cycles()->cancelButton()->isEnabled());
    // isVisibleTo() asks whether the button would show if the page did, so the check does not
    // depend on which page the dialog displays. Save and Create are alternatives: one is visible
    // for an existing cycle, the other in add mode.
    EXPECT_TRUE(cycles()->saveButton()->isVisibleTo(cycles()));
    EXPECT_FALSE(cycles()->createButton()->isVisibleTo(cycles()));
    EXPECT_TRUE(cycles()->mediaView()->isEnabled());

    // No current row: Remove and the form off, the content kept.
    controllerOfPage().showCycleForm(QModelIndex());
    EXPECT_FALSE(cycles()->removeButton()->isEnabled());
    EXPECT_TRUE(cycles()->addButton()->isEnabled());
    EXPECT_FALSE(cycles()->mediaView()->isEnabled());
    EXPECT_EQ(cycles()->name(), QStringLiteral("Tour"));
    EXPECT_EQ(memberTexts(cycles()).size(), 2);
}

TEST_F(CyclesPageTest, AddModeClearsTheSelectionTheFormAndTheMembers)
{
    // Tour is selected first so that there is a name, a current row and two members to clear. On
    // an empty form the checks below would pass without proving anything.
    selectRow(cycles(), QStringLiteral("Tour"));
    cycles()->addButton()->click();
    EXPECT_FALSE(cycles()->listView()->currentIndex().isValid());
    EXPECT_FALSE(cycles()->addButton()->isEnabled());
    EXPECT_FALSE(cycles()->removeButton()->isEnabled());
    EXPECT_TRUE(cycles()->createButton()->isVisibleTo(cycles()));
    EXPECT_FALSE(cycles()->saveButton()->isVisibleTo(cycles()));
    EXPECT_TRUE(cycles()->mediaView()->isEnabled());
    EXPECT_TRUE(cycles()->name().isEmpty());
    EXPECT_TRUE(memberTexts(cycles()).isEmpty());
}

TEST_F(CyclesPageTest, AppendingFollowsTheRowKinds)
{
    // Declared before the first click, so its record covers every append of the test when it is
    // checked at the end.
    TvTest::ModalBoxFixture boxes;
    controllerOfPage().switchModeAddMedia();
    struct Case {
        const char *name;
        QStringList selected;
        QStringList appended;
    };
    // A path with a slash names a child row below its parent. In the second case the device and
    // one of its own streams are both selected, and the result is still three members, not four:
    // the device already brings that stream in.
    const Case cases[] = {
        // Every stream child, the IO port the tree hides included, in child order.
        {"device", {"Front door"}, {textOf(frontVideo), textOf(frontAudio), textOf(frontBell)}},
        {"device with one of its streams",
         {"Front door", "Front door/" + textOf(frontVideo)},
         {textOf(frontVideo), textOf(frontAudio), textOf(frontBell)}},
        {"stream", {"Yard/" + textOf(yardVideo)}, {textOf(yardVideo)}},
        {"mosaic", {textOf(hall)}, {textOf(hall)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Entering add mode again empties the member list. Without it the "stream" case would find
        // the three members of the case before it plus its own.
        controllerOfPage().switchModeAddMedia();
        // An ASSERT inside the helper only returns from the helper. The wrapper stops the test
        // too, so a failed selection is not followed by a misleading append.
        ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), c.selected));
        cycles()->appendItemsButton()->click();
        EXPECT_EQ(memberTexts(cycles()), c.appended);
    }
    // The same stream twice gives two members.
    controllerOfPage().switchModeAddMedia();
    // Duplicates are dropped only within one append. Here the same selection is added by two
    // separate clicks, and each click adds its own member.
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Yard/" + textOf(yardVideo)}));
    cycles()->appendItemsButton()->click();
    cycles()->appendItemsButton()->click();
    EXPECT_EQ(memberTexts(cycles()), QStringList({textOf(yardVideo), textOf(yardVideo)}));
    EXPECT_TRUE(messages(boxes).isEmpty());
}

TEST_F(CyclesPageTest, ARowWithoutMediaItemIsReportedAndTheOthersAreStillAppended)
{
    TvTest::ModalBoxFixture boxes;
    // A plain QStandardItem carries no stream, device or mosaic, which is what the append must
    // detect. The model takes ownership of the row.
    models.getMediaModel()->appendRow(new QStandardItem(QStringLiteral("Loose row")));
    controllerOfPage().switchModeAddMedia();
    // The loose row is selected together with a good one, so the test can tell a skipped row from
    // an abandoned append.
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Loose row", textOf(hall)}));
    cycles()->appendItemsButton()->click();
    EXPECT_EQ(messages(boxes), QStringList({"Problem to find the current item."}));
    EXPECT_EQ(memberTexts(cycles()), QStringList({textOf(hall)}));
}

TEST_F(CyclesPageTest, RemovingRowsZeroAndTwoOfThreeLeavesTheFormerRowOne)
{
    controllerOfPage().switchModeAddMedia();
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Front door"}));
    cycles()->appendItemsButton()->click();
    // The row numbers used next only make sense with exactly three members: video, audio and bell,
    // in that order.
    ASSERT_EQ(memberTexts(cycles()).size(), 3);
    // The rows are not adjacent, so the order of removal matters. Taking row 0 first moves the
    // bell from row 2 to row 1, and a later removal of row 2 would then miss it and leave two
    // members.
    selectMembers(cycles(), {0, 2});
    cycles()->removeItemsButton()->click();
    EXPECT_EQ(memberTexts(cycles()), QStringList({textOf(frontAudio)}));
}

TEST_F(CyclesPageTest, SaveWritesThroughACloneAndTheLiveCycleFollowsAfterTheCommit)
{
    selectRow(cycles(), QStringLiteral("Tour"));
    // The spy watches the live Tour object, not the form, so it counts how often the rest of the
    // program hears of the change.
    QSignalSpy changed(tour.data(), &AbstractModel::dataChanged);
    cycles()->setName(QStringLiteral("Around"));
    cycles()->setDelay(15);
    // Row 0 is the video stream. Removing it leaves the mosaic, and the yard's stream is then
    // appended after it, which gives the order expected in the database below.
    selectMembers(cycles(), {0});
    cycles()->removeItemsButton()->click();
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Yard/" + textOf(yardVideo)}));
    cycles()->appendItemsButton()->click();
    TvTest::ModalBoxFixture boxes;
    cycles()->saveButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    const QString id = QString::number(tour->getId());
    EXPECT_EQ(rows(QStringLiteral("SELECT name, delay FROM cycle WHERE id=") + id), QStringList({"Around|15"}));
    // Members are stored in form order with ranks starting at 1: the mosaic (type 2) moved up to
    // rank 1 and the new stream (type 1) got rank 2.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT item_type, item_id, rank FROM cycle_item WHERE cycle_id=%1 ORDER BY rank").arg(id)),
        QStringList({QStringLiteral("2|%1|1").arg(hall->getId()), QStringLiteral("1|%1|2").arg(yardVideo->getId())}));
    // Name, delay and members all changed, yet listeners must be told once, not once per field.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tour->getName(), QStringLiteral("Around"));
    EXPECT_EQ(tour->getDelay(), 15);
    EXPECT_EQ(getCycleStreamDeviceList()->getById(tour->getId())->getName(), QStringLiteral("Around"));
    EXPECT_FALSE(cycles()->saveButton()->isEnabled());
    // The media list's row follows, and the model is sorted again.
    const QStringList media = mediaModelTexts();
    EXPECT_TRUE(media.contains(QStringLiteral("Around")));
    // As Tour the row sorted after Night, as Around it must come before. The comparison fails if
    // the text is updated without sorting again.
    EXPECT_LT(media.indexOf(QStringLiteral("Around")), media.indexOf(QStringLiteral("Night")));
    EXPECT_EQ(listTexts(cycles()), QStringList({"Around", "Night"}));
    // Shown again: the stored values.
    cycles()->cancelButton()->click();
    // Cancel after a save reloads the cycle, so it must give the new 15 and not the 20 the form
    // showed at first.
    EXPECT_EQ(cycles()->delay(), 15);
}

TEST_F(CyclesPageTest, DelayTextsAndNameLengths)
{
    struct Case {
        const char *name;
        QString nameText;
        QString delayText;
        QString stored; // "name|delay" or empty when refused
        QString message;
    };
    const QString hundred(100, QLatin1Char('n'));
    // The cases run one after another on the same cycle. The delay limit follows from the
    // conversion to milliseconds: 2147483 s is 2147483000 ms and fits an int, whose maximum is
    // 2147483647, while 2147484 s would be 2147484000 ms and overflow. Larger values are lowered
    // to the limit, not refused. Empty, zero and non-numeric texts are all saved as 10.
    const Case cases[] = {
        {"empty delay", QStringLiteral("A"), QString(), QStringLiteral("A|10"), QString()},
        {"zero delay", QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("A|10"), QString()},
        {"text delay", QStringLiteral("A"), QStringLiteral("soon"), QStringLiteral("A|10"), QString()},
        {"15", QStringLiteral("A"), QStringLiteral("15"), QStringLiteral("A|15"), QString()},
        // Bounded by what the player's timer can wait (int milliseconds).
        {"longest delay", QStringLiteral("A"), QStringLiteral("2147483"), QStringLiteral("A|2147483"), QString()},
        {"one second more", QStringLiteral("A"), QStringLiteral("2147484"), QStringLiteral("A|2147483"), QString()},
        {"largest int", QStringLiteral("A"), QStringLiteral("2147483647"), QStringLiteral("A|2147483"), QString()},
        {"100 characters", hundred, QStringLiteral("15"), hundred + QStringLiteral("|15"), QString()},
        // The database stores the empty text for an unnamed cycle.
        {"empty name", QString(), QStringLiteral("15"), QStringLiteral("|15"), QString()},
        {"101 characters", hundred + QLatin1Char('n'), QStringLiteral("30"), QString(),
         QStringLiteral("The field name is too long.")},
    };
    selectRow(cycles(), QStringLiteral("Night"));
    const QString id = QString::number(night->getId());
    // Holds what the database must contain after each case. A refused save leaves it alone, so the
    // 101-character case expects the row of the case before it, "|15", and not its own values.
    QString lastStored = QStringLiteral("Night|10");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ModalBoxFixture boxes;
        cycles()->setName(c.nameText);
        // The text goes straight into the line edit because setDelay() takes a number and could
        // not enter "soon" or an empty text. The field is picked as the last line edit of the
        // page, so adding another one after it would break this line.
        cycles()->findChildren<QLineEdit *>().last()->setText(c.delayText);
        cycles()->saveButton()->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages(boxes).isEmpty());
            lastStored = c.stored;
        } else {
            EXPECT_EQ(messages(boxes), QStringList({c.message}));
            // After a refusal the edits are still unsaved, so Save has to stay available for a
            // corrected name.
            EXPECT_TRUE(cycles()->saveButton()->isEnabled());
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT name, delay FROM cycle WHERE id=") + id), QStringList({lastStored}));
        // The live object is compared with the same text as the row, so a refused name must not
        // have reached memory either.
        EXPECT_EQ(night->getName() + QLatin1Char('|') + QString::number(night->getDelay()), lastStored);
    }
}

TEST_F(CyclesPageTest, SaveNewTakesTheDatabasesIdAndBecomesCurrent)
{
    controllerOfPage().switchModeAddMedia();
    // Only the name is set. The delay is left untouched, and the stored row must then show 10.
    cycles()->setName(QStringLiteral("Alpha"));
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Yard/" + textOf(yardVideo), textOf(hall)}));
    cycles()->appendItemsButton()->click();
    TvTest::ModalBoxFixture boxes;
    cycles()->createButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    // The row is looked up by name because the id is not known before the database assigns it. It
    // is then cut from the first field and used to check the members, the list and the label.
    const QStringList stored = rows(QStringLiteral("SELECT id, name, delay FROM cycle WHERE name='Alpha'"));
    ASSERT_EQ(stored.size(), 1);
    const uint32_t id = stored.first().section(QLatin1Char('|'), 0, 0).toUInt();
    EXPECT_EQ(stored.first(), QStringLiteral("%1|Alpha|10").arg(id));
    // Both rows were selected in one go: the stream became member 1 and the mosaic member 2, so
    // type and rank happen to run in step.
    EXPECT_EQ(rows(QStringLiteral("SELECT item_type, rank FROM cycle_item WHERE cycle_id=%1 ORDER BY rank").arg(id)),
              QStringList({"1|1", "2|2"}));
    const QSharedPointer<CycleStreamDevice> made = getCycleStreamDeviceList()->getById(id);
    ASSERT_TRUE(made);
    EXPECT_EQ(getCycleStreamDeviceList()->size(), 3);
    EXPECT_EQ(cycles()->listView()->currentIndex().data().toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(idText(), QStringLiteral("C%1").arg(id));
    EXPECT_FALSE(cycles()->createButton()->isVisibleTo(cycles()));
    EXPECT_TRUE(cycles()->addButton()->isEnabled());
    EXPECT_FALSE(cycles()->saveButton()->isEnabled());
    EXPECT_EQ(listTexts(cycles()), QStringList({"Alpha", "Night", "Tour"}));
}

TEST_F(CyclesPageTest, DeleteRemovesTheCycleItsWindowsAndShowsTheNextRow)
{
    selectRow(cycles(), QStringLiteral("Night"));
    // The id is taken before the deletion, since every query afterwards needs it.
    const QString tourId = QString::number(tour->getId());
    TvTest::ModalBoxFixture boxes;
    selectRow(cycles(), QStringLiteral("Tour"));
    cycles()->removeButton()->click();
    // All recorded boxes are checked here, not just their messages, so a confirmation question
    // would fail the test as well.
    EXPECT_TRUE(boxes.records().isEmpty()) << "no question, no message";
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM cycle WHERE id=") + tourId).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT rank FROM cycle_item WHERE cycle_id=") + tourId).isEmpty());
    EXPECT_TRUE(
        rows(QStringLiteral("SELECT id FROM window_group_item WHERE item_type=3 AND item_id=") + tourId).isEmpty());
    // The wall starts with four windows, one of them showing Tour. Counting the rest makes sure
    // the deletion did not take the whole group's windows.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM window_group_item")), QStringList({"3"}));
    // In memory: the group keeps its other windows; the list and the media model lose the cycle.
    EXPECT_EQ(wall->getItems().size(), 3);
    for (const QSharedPointer<WindowGroupItem> &window : wall->getItems())
        EXPECT_FALSE(window->getCycle());
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(tourId.toUInt()));
    EXPECT_FALSE(mediaModelTexts().contains(QStringLiteral("Tour")));
    EXPECT_EQ(listTexts(cycles()), QStringList({"Night"}));
    // Tour was the last row, so the selection has to fall back to the remaining one, and the form
    // has to follow it.
    EXPECT_EQ(cycles()->listView()->currentIndex().data().toString(), QStringLiteral("Night"));
    EXPECT_EQ(cycles()->name(), QStringLiteral("Night"));
}

TEST_F(CyclesPageTest, AGroupLeftWithoutWindowsByACycleDeletionStays)
{
    // A group showing only the cycle.
    {
        // The group is written through a connection of the test's own, closed again before the
        // page does its deletion.
        DatabaseInstance instance(QStringLiteral("test_more"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        auto only = WindowGroup::create();
        only->setName(QStringLiteral("Only night"));
        only->addItem(QSharedPointer<WindowGroupItem>::create(night, int16_t(0), 0, 0, 0, 0, 0, int16_t(1)));
        // The group row is saved before its windows, and the && keeps the windows from being
        // written if that fails.
        ASSERT_TRUE(db->saveWindowGroup(only, false) && db->saveWindowGroupItems(only));
        db->close();
        // The page knows nothing of this direct write, so the group is also put into the list in
        // memory and into the media model, as a loaded configuration would have it.
        getWindowGroupList()->append(only);
        GUIModelController::appendWindowGroup(models.getMediaModel(), only);
    }
    selectRow(cycles(), QStringLiteral("Night"));
    cycles()->removeButton()->click();
    const QSharedPointer<WindowGroup> only = getWindowGroupList()->last();
    // The only window went with the cycle. The empty group itself must survive in memory, in the
    // media model and in the database.
    EXPECT_TRUE(only->getItems().isEmpty());
    EXPECT_TRUE(mediaModelTexts().contains(QStringLiteral("Only night")));
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM window_group WHERE id=%1").arg(only->getId())),
              QStringList({"Only night"}));
}

// Every failure of the common table and of the page's own: the message, and
// nothing changed in memory or in the database.
TEST_F(CyclesPageTest, FailuresReportTheirMessageAndChangeNothing)
{
    enum Operation { Save, SaveNew, Delete };
    struct Case {
        const char *name;
        Operation operation;
        const char *trigger;         // made to fail by a trigger of the test's own
        FailInstanceStep::Step step; // or by the connection hooks
        QString message;
    };
    // Each case sets either a trigger or a hook step, never both. "entries refused" lets the
    // cycle's own row be updated and refuses only its member rows, so the unchanged dump requires
    // the save to be undone as a whole.
    const Case cases[] = {
        {"update refused", Save, "BEFORE UPDATE ON cycle", FailInstanceStep::None,
         QStringLiteral("Cannot update cycle in database.")},
        {"entries refused", Save, "BEFORE INSERT ON cycle_item", FailInstanceStep::None,
         QStringLiteral("Cannot update cycle in database.")},
        {"insert refused", SaveNew, "BEFORE INSERT ON cycle", FailInstanceStep::None,
         QStringLiteral("Cannot add cycle in database.")},
        {"delete refused", Delete, "BEFORE DELETE ON cycle", FailInstanceStep::None,
         QStringLiteral("Cannot delete cycle from the database.")},
        {"save: no open", Save, nullptr, FailInstanceStep::Open, QStringLiteral("Cannot open the database.")},
        {"save: no begin", Save, nullptr, FailInstanceStep::Begin, QStringLiteral("Cannot update database.")},
        {"save: no commit", Save, nullptr, FailInstanceStep::Commit, QStringLiteral("Cannot update database.")},
        {"new: no open", SaveNew, nullptr, FailInstanceStep::Open, QStringLiteral("Cannot open the database.")},
        {"new: no begin", SaveNew, nullptr, FailInstanceStep::Begin, QStringLiteral("Cannot update database.")},
        {"new: no commit", SaveNew, nullptr, FailInstanceStep::Commit, QStringLiteral("Cannot update database.")},
        {"delete: no open", Delete, nullptr, FailInstanceStep::Open, QStringLiteral("Cannot open the database.")},
        {"delete: no begin", Delete, nullptr, FailInstanceStep::Begin, QStringLiteral("Cannot update database.")},
        {"delete: no commit", Delete, nullptr, FailInstanceStep::Commit, QStringLiteral("Cannot update database.")},
    };
    // One hook object serves the whole loop. The manager is given its address, so setting step and
    // instance below is enough to arm the next case.
    FailInstanceStep hooks;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    // Taken once before the loop, so every case is compared with the same starting state and a
    // trace left by an earlier case would show too.
    const QString dumpBefore = TvTest::logicalDump(databasePath());
    const QStringList mediaBefore = mediaModelTexts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger) {
            // The file object lives only in this block, so the test's own connection is gone
            // before the page writes. RAISE(ABORT) undoes just the refused statement and leaves
            // the transaction open, so the page has to roll back the rest itself.
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      .arg(QLatin1String(c.trigger))));
        }
        hooks.step = c.step;
        // The connection name limits the failure to the operation under test; each of the three
        // operations opens its connection under a different name.
        hooks.instance = QString::fromLatin1(c.operation == Save      ? "config_savecycle"
                                             : c.operation == SaveNew ? "config_savenewcycle"
                                                                      : "config_deletecycle");
        // New for each case, so a message or a change signal is counted only against the case that
        // caused it.
        TvTest::ModalBoxFixture boxes;
        QSignalSpy changed(tour.data(), &AbstractModel::dataChanged);
        if (c.operation == SaveNew) {
            controllerOfPage().switchModeAddMedia();
            cycles()->setName(QStringLiteral("Alpha"));
            ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {textOf(hall)}));
            cycles()->appendItemsButton()->click();
            cycles()->createButton()->click();
            EXPECT_TRUE(cycles()->createButton()->isVisibleTo(cycles())) << "still adding";
        } else {
            // Selecting Tour also takes the page out of the add mode that a failed SaveNew case
            // leaves behind.
            selectRow(cycles(), QStringLiteral("Tour"));
            if (c.operation == Save) {
                cycles()->setName(QStringLiteral("Renamed"));
                cycles()->saveButton()->click();
                EXPECT_TRUE(cycles()->saveButton()->isEnabled());
                EXPECT_EQ(cycles()->name(), QStringLiteral("Renamed")) << "the form keeps its edits";
            } else {
                cycles()->removeButton()->click();
            }
        }
        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        // The hook clears its step when it strikes. A step still set here would mean the
        // connection never got that far and the message came from something else.
        EXPECT_EQ(hooks.step, FailInstanceStep::None);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(tour->getName(), QStringLiteral("Tour"));
        EXPECT_EQ(getCycleStreamDeviceList()->size(), 2);
        EXPECT_EQ(mediaModelTexts(), mediaBefore);
        // The window showing Tour is still the fourth one. Windows may be dropped from memory only
        // once the deletion is committed.
        EXPECT_EQ(wall->getItems().size(), 4) << "no purge before a commit";
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            // The trigger has to go before the next case, which creates one under the same name.
            ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
        EXPECT_EQ(TvTest::logicalDump(databasePath()), dumpBefore);
    }
    // With the faults gone, a new cycle takes the next id of the table: the
    // rolled-back inserts left nothing behind.
    hooks.step = FailInstanceStep::None;
    controllerOfPage().switchModeAddMedia();
    cycles()->setName(QStringLiteral("Alpha"));
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {textOf(hall)}));
    cycles()->appendItemsButton()->click();
    TvTest::ModalBoxFixture boxes;
    cycles()->createButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    // Night has the highest id in the table, so the next one is one more. An insert left over from
    // a failed SaveNew case would push the new cycle further up.
    EXPECT_EQ(rows(QStringLiteral("SELECT id FROM cycle WHERE name='Alpha'")),
              QStringList({QString::number(night->getId() + 1)}));
}

} // namespace

namespace
{

// A click in the media tree or the member list previews a stored stream's
// overview; a row without stream clears the preview.
TEST_F(CyclesPageTest, ClickedStreamsPreviewTheirOverviewAndOtherRowsClearIt)
{
    const QString picture = ApplicationController::getPictureOverviewSizedPath(frontVideo, 0, 0);
    ASSERT_FALSE(picture.isEmpty());
    QDir().mkpath(QFileInfo(picture).absolutePath());
    // A real image is needed, because a file that cannot be decoded would give a null pixmap.
    // ffmpeg draws one 160x100 frame of its test pattern and must be on the path: execute()
    // returns a nonzero value if it cannot start or fails.
    ASSERT_EQ(QProcess::execute(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                           "testsrc=size=160x100", "-frames:v", "1", picture}),
              0);
    // Any label with a picture counts as the preview. This works as long as no other label on the
    // page carries a pixmap, otherwise the negative checks would fail.
    auto preview = [&] {
        for (QLabel *label : cycles()->findChildren<QLabel *>())
            if (!label->pixmap().isNull())
                return true;
        return false;
    };
    selectRow(cycles(), QStringLiteral("Tour"));
    QTreeView *tree = cycles()->mediaView();
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {"Front door/" + textOf(frontVideo)}));
    // Selecting a row from code does not emit clicked(), so the signal is sent by hand with the
    // index of the selected row.
    emit tree->clicked(tree->selectionModel()->selectedRows().value(0));
    EXPECT_TRUE(preview());
    // The stream's picture is showing at this point, so the mosaic row has something to clear.
    ASSERT_NO_FATAL_FAILURE(selectMedia(cycles(), {textOf(hall)}));
    emit tree->clicked(tree->selectionModel()->selectedRows().value(0));
    EXPECT_FALSE(preview());
    // The member list: row 0 is the stream, row 1 the mosaic.
    QTreeView *members = cycles()->itemView();
    emit members->clicked(members->model()->index(0, 0));
    // The preview has to come back here, or the mosaic click that follows would prove nothing.
    EXPECT_TRUE(preview());
    emit members->clicked(members->model()->index(1, 0));
    EXPECT_FALSE(preview());
    // An invalid index stands for a click that hits no row; it must be accepted and leave the
    // preview empty.
    emit members->clicked(QModelIndex());
    EXPECT_FALSE(preview());
}

} // namespace

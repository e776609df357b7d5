// The mosaics page: the pattern combo box and its preview, the cells and the
// fill that skips rows, the device restriction and the selection the dialog
// asks for, and deletions that take the mosaic out of cycles, window groups
// and maps.
#include "MemberPagesFixture.h"

#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/QMediaGridView.h"
#include "support/QError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace
{

using ConfigTest::MemberPagesTest;

// Opens the dialog for every test after the base fixture is ready. The tests then compare three
// places that must agree: the page's widgets, the program-wide lists and media model, and the rows
// in the database file.
class MosaicsPageTest : public MemberPagesTest
{
protected:
    void SetUp() override
    {
        MemberPagesTest::SetUp();
        open();
    }
    QConfigMosaics *mosaics() const { return dialog->mosaicsPage(); }
    QConfigMosaicsController &controllerOfPage() { return controller->mosaicsController(); }

    // Takes the text from a temporary item, so expected texts follow the item's own wording
    // instead of repeating it here.
    template <class T> static QString textOf(const QSharedPointer<T> &object)
    {
        return QMediaStreamItem(object).text();
    }

    // A mosaic written to the database, listed and in the media model.
    QSharedPointer<MosaicMedia> addMosaic(const QString &name, const std::function<void(MosaicMedia &)> &cells)
    {
        // Bypasses the page, so every place has to be filled by hand: the database first, then the
        // list, then the media model. The row is saved before its cells, and the && skips the
        // cells if that fails.
        auto mosaic = MosaicMedia::create();
        mosaic->setName(name);
        cells(*mosaic);
        DatabaseInstance instance(QStringLiteral("test_more"));
        DatabaseController *db = instance.getController();
        // EXPECT rather than ASSERT, since the fatal googletest macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(db->open());
        EXPECT_TRUE(db->saveMosaic(mosaic, false) && db->saveMosaicItems(mosaic));
        db->close();
        getMosaicMediaList()->append(mosaic);
        GUIModelController::appendMosaic(models.getMediaModel(), mosaic);
        return mosaic;
    }
    QModelIndex mediaRowOf(const QSharedPointer<MosaicMedia> &mosaic) const
    {
        // The const_cast is needed because this method is const while the model is fetched through
        // a non-const reference; the loop itself changes nothing.
        QStandardItemModel *media = const_cast<QApplicationGUIModels &>(models).getMediaModel();
        for (int row = 0; row < media->rowCount(); ++row) {
            auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row, 0));
            if (item && item->getMosaicMedia() == mosaic)
                return media->index(row, 0);
        }
        // A mosaic without a row gives an invalid index, so callers that expect a row notice it
        // through the controller's answer.
        return QModelIndex();
    }
    // Gives one text per cell, its columns joined by a bar and sorted by rank. A stream in fourth
    // place reads "1|id|4" and a map in seventh place "2|id|7".
    QStringList storedCells(const QSharedPointer<MosaicMedia> &mosaic) const
    {
        return rows(QStringLiteral("SELECT item_type, item_id, rank FROM mosaic_item WHERE mosaic_id=%1 ORDER BY rank")
                        .arg(mosaic->getId()));
    }
    // Counts the items in the preview's grid layout, which is 0 while the default pattern is
    // chosen.
    int previewCells() const { return mosaics()->patternPreview()->getGridLayout()->count(); }
};

TEST_F(MosaicsPageTest, PatternComboListsTheDefaultAndTheNineteenCodesAndFillingItStartsNothing)
{
    const QComboBox *combo = mosaics()->patternComboBox();
    const QStringList expectedTexts = {
        "-- Default mosaic",      "2 stream(s) mosaic",     "2 stream(s) mosaic (1)", "3 stream(s) mosaic",
        "3 stream(s) mosaic (1)", "3 stream(s) mosaic (2)", "4 stream(s) mosaic",     "4 stream(s) mosaic (1)",
        "5 stream(s) mosaic",     "5 stream(s) mosaic (1)", "6 stream(s) mosaic",     "6 stream(s) mosaic (1)",
        "6 stream(s) mosaic (2)", "7 stream(s) mosaic",     "7 stream(s) mosaic (1)", "8 stream(s) mosaic",
        "8 stream(s) mosaic (1)", "8 stream(s) mosaic (2)", "9 stream(s) mosaic",     "9 stream(s) mosaic (1)"};
    EXPECT_EQ(texts(combo), expectedTexts);
    const QList<QVariant> codes = data(combo);
    // The default entry carries null data, which tells it apart from the real patterns. The codes
    // checked below match their texts: index 5 is "3 stream(s) mosaic (2)" with 3002, and the last
    // is "9 stream(s) mosaic (1)" with 9001.
    EXPECT_TRUE(codes.first().isNull());
    EXPECT_EQ(codes.value(1).toInt(), 2000);
    EXPECT_EQ(codes.value(5).toInt(), 3002);
    EXPECT_EQ(codes.last().toInt(), 9001);
    // Filling the combo box changes its current index, which must not count as an edit: the save
    // button stays disabled and no preview is drawn.
    EXPECT_FALSE(mosaics()->saveButton()->isEnabled());
    EXPECT_EQ(previewCells(), 0);
    EXPECT_EQ(controllerOfPage().listProxyModel()->kindMask(), 1);
    EXPECT_EQ(controllerOfPage().mediaProxyModel()->kindMask(), 29822);
}

TEST_F(MosaicsPageTest, ChoosingAPatternPreviewsItsCellsAndTheDefaultLeavesThePreviewEmpty)
{
    selectRow(mosaics(), QStringLiteral("Hall"));
    QComboBox *combo = mosaics()->patternComboBox();
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 stream(s) mosaic"));
    // Looks the entry up by its code, so the test does not depend on its position. Code 4000 must
    // give four preview cells, and choosing it counts as an edit that enables saving.
    combo->setCurrentIndex(combo->findData(4000));
    EXPECT_EQ(previewCells(), 4);
    EXPECT_TRUE(mosaics()->saveButton()->isEnabled());
    combo->setCurrentIndex(0);
    EXPECT_EQ(previewCells(), 0);
    // The default stores pattern id 0.
    mosaics()->saveButton()->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT mosaic_pattern_id FROM mosaic WHERE id=%1").arg(hall->getId())),
              QStringList({"0"}));
    EXPECT_EQ(hall->getPatternId(), 0);
}

TEST_F(MosaicsPageTest, AnUnknownStoredPatternShowsTheDefault)
{
    // 1234 is not one of the combo box's codes. It is set on the object in memory before the row
    // is selected, as the page takes the pattern over at selection.
    hall->setPatternId(1234);
    selectRow(mosaics(), QStringLiteral("Hall"));
    EXPECT_EQ(mosaics()->patternComboBox()->currentIndex(), 0);
}

TEST_F(MosaicsPageTest, CellsAreSavedAsTheyAreAndRowsWithoutCellKindAreSkipped)
{
    selectRow(mosaics(), QStringLiteral("Hall"));
    QComboBox *combo = mosaics()->patternComboBox();
    combo->setCurrentIndex(combo->findData(4000));
    // Nine cells on a four-cell pattern: Hall's two, two devices' streams, a map and a
    // stream twice, and a text row the fill skips.
    ASSERT_NO_FATAL_FAILURE(selectMedia(mosaics(), {"Front door", "Yard", textOf(map)}));
    mosaics()->appendItemsButton()->click();
    // Put straight into the member model, as row 8. Hall's cells hold rows 1 and 2, the devices'
    // streams 3 to 6 and the map 7, so the stream added twice afterwards lands on rows 9 and 10.
    controllerOfPage().memberModel()->appendRow(new QMediaStreamItem(QStringLiteral("Unknown")));
    // The path with the slash selects a single stream below its device, where "Yard" alone stood
    // for the whole device.
    ASSERT_NO_FATAL_FAILURE(selectMedia(mosaics(), {"Yard/" + textOf(yardVideo)}));
    mosaics()->appendItemsButton()->click();
    // The second click adds the same stream again; duplicates are allowed and each becomes a cell
    // of its own.
    mosaics()->appendItemsButton()->click();
    ASSERT_EQ(memberTexts(mosaics()).size(), 10);
    TvTest::ModalBoxFixture boxes;
    mosaics()->saveButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    const QStringList cells = storedCells(hall);
    // Ten member rows give nine cells, and nine is more than the pattern's four: neither the
    // surplus nor the text row stops the save. The list index and the rank part after the gap, so
    // index 7 holds rank 9.
    ASSERT_EQ(cells.size(), 9);
    // Hall's own two cells, then the appended ones in order.
    EXPECT_EQ(cells.value(3), QStringLiteral("1|%1|4").arg(frontAudio->getId()));
    EXPECT_EQ(cells.value(4), QStringLiteral("1|%1|5").arg(frontBell->getId()));
    EXPECT_EQ(cells.value(6), QStringLiteral("2|%1|7").arg(map->getId()));
    EXPECT_EQ(cells.value(7), QStringLiteral("1|%1|9").arg(yardVideo->getId())) << "the skipped row keeps its rank";
    EXPECT_EQ(rows(QStringLiteral("SELECT mosaic_pattern_id FROM mosaic WHERE id=%1").arg(hall->getId())),
              QStringList({"4000"}));
    EXPECT_EQ(hall->getItems().size(), 9);

    // No cell at all saves too.
    selectMembers(mosaics(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    mosaics()->removeItemsButton()->click();
    mosaics()->saveButton()->click();
    // The selection covered all ten member rows, the text row included, so the save had nothing to
    // write and had to remove the nine stored cells.
    EXPECT_TRUE(storedCells(hall).isEmpty());
    EXPECT_TRUE(hall->getItems().isEmpty());
    // Saving without cells is not a purge: only purgeEmptyMosaic() removes a mosaic for being
    // empty.
    EXPECT_TRUE(getMosaicMediaList()->getById(hall->getId())) << "an empty mosaic is kept";
}

TEST_F(MosaicsPageTest, SaveNewWritesTheMosaicAndItsCells)
{
    controllerOfPage().switchModeAddMedia();
    // Switching to the add mode resets the pattern to the default, which is why the new row below
    // is stored with pattern 0.
    EXPECT_EQ(mosaics()->patternComboBox()->currentIndex(), 0);
    mosaics()->setName(QStringLiteral("Entrance"));
    ASSERT_NO_FATAL_FAILURE(selectMedia(mosaics(), {"Yard/" + textOf(yardVideo), textOf(map)}));
    mosaics()->appendItemsButton()->click();
    TvTest::ModalBoxFixture boxes;
    mosaics()->createButton()->click();
    EXPECT_TRUE(messages(boxes).isEmpty());
    ASSERT_EQ(getMosaicMediaList()->size(), 2);
    // A new mosaic is appended, so it is the last one in the list; Hall stays first.
    const QSharedPointer<MosaicMedia> made = getMosaicMediaList()->last();
    EXPECT_NE(made->getId(), 0u);
    EXPECT_EQ(rows(QStringLiteral("SELECT name, mosaic_pattern_id FROM mosaic WHERE id=%1").arg(made->getId())),
              QStringList({"Entrance|0"}));
    EXPECT_EQ(storedCells(made), QStringList({QStringLiteral("1|%1|1").arg(yardVideo->getId()),
                                              QStringLiteral("2|%1|2").arg(map->getId())}));
    // After creation the page selects the new mosaic in its list, so the user goes on with the
    // object just made.
    EXPECT_EQ(mosaics()->listView()->currentIndex().data().toString(), QStringLiteral("Entrance"));
}

TEST_F(MosaicsPageTest, DeviceRestrictionListsOnlyMosaicsWithAStreamOfTheDevice)
{
    addMosaic(QStringLiteral("Plan only"), [&](MosaicMedia &m) { m.addMapImage(1, map); });
    addMosaic(QStringLiteral("Yard only"), [&](MosaicMedia &m) { m.addStream(1, yardVideo); });
    // Hall has streams of both devices and passes either filter. "Plan only" holds just a map and
    // belongs to no device, so it shows up again once the filter is 0, which lifts the
    // restriction.
    controllerOfPage().setDeviceFilter(int(front->getId()));
    EXPECT_EQ(listTexts(mosaics()), QStringList({"Hall"}));
    controllerOfPage().setDeviceFilter(int(yard->getId()));
    EXPECT_EQ(listTexts(mosaics()), QStringList({"Hall", "Yard only"}));
    controllerOfPage().setDeviceFilter(0);
    EXPECT_EQ(listTexts(mosaics()), QStringList({"Hall", "Plan only", "Yard only"}));

    // Selecting a mosaic of the media model makes it current and shows it.
    const QSharedPointer<MosaicMedia> yardOnly = getMosaicMediaList()->last();
    // The index belongs to the media model, not to the list shown on the page, so the controller
    // has to find the matching list row itself.
    controller->selectMosaic(mediaRowOf(yardOnly));
    EXPECT_EQ(mosaics()->listView()->currentIndex().data().toString(), QStringLiteral("Yard only"));
    EXPECT_EQ(mosaics()->name(), QStringLiteral("Yard only"));
    EXPECT_EQ(memberTexts(mosaics()), QStringList({textOf(yardVideo)}));
}

TEST_F(MosaicsPageTest, DeletingAMosaicTakesItOutOfCyclesWindowGroupsAndMapsAndDeletesNoEmptiedContainer)
{
    // A cycle holding only the mosaic stays, empty.
    auto onlyHall = CycleStreamDevice::create();
    onlyHall->setName(QStringLiteral("Only hall"));
    onlyHall->addItem(CycleStreamDeviceItem(1, hall));
    {
        DatabaseInstance instance(QStringLiteral("test_more"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->saveCycle(onlyHall, false) && db->saveCycleItems(onlyHall));
        auto item = MapImageItem::create();
        // The mosaic is placed on the map before saveMapImageItems(), so the use to be removed
        // exists both in memory and in the database.
        item->setMosaic(hall);
        map->addItem(item);
        ASSERT_TRUE(db->saveMapImageItems(map));
        db->close();
    }
    // The cycle was saved without the page, so the list and the media model have to learn of it
    // here; otherwise the delete would not find it in memory.
    getCycleStreamDeviceList()->append(onlyHall);
    GUIModelController::appendCycle(models.getMediaModel(), onlyHall);

    // Kept as text up front, as the queries after the delete still need the identifier.
    const QString id = QString::number(hall->getId());
    selectRow(mosaics(), QStringLiteral("Hall"));
    TvTest::ModalBoxFixture boxes;
    mosaics()->removeButton()->click();
    EXPECT_TRUE(boxes.records().isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM mosaic WHERE id=") + id).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT rank FROM mosaic_item WHERE mosaic_id=") + id).isEmpty());
    // Type numbers differ between tables: here type 2 goes with a mosaic's identifier, while in
    // mosaic_item type 2 goes with a map's.
    EXPECT_TRUE(rows(QStringLiteral("SELECT rank FROM cycle_item WHERE item_type=2 AND item_id=") + id).isEmpty());
    EXPECT_TRUE(getMosaicMediaList()->isEmpty());
    EXPECT_FALSE(mediaModelTexts().contains(QStringLiteral("Hall")));
    // The cycle loses one of its two items and the window group below one of its four. The cycle
    // list still counts three, the two of the fixture and the one added here, so the emptied one
    // was not deleted along.
    EXPECT_EQ(tour->getItems().size(), 1);
    EXPECT_TRUE(onlyHall->getItems().isEmpty());
    EXPECT_TRUE(mediaModelTexts().contains(QStringLiteral("Only hall")));
    EXPECT_EQ(getCycleStreamDeviceList()->size(), 3);
    EXPECT_EQ(wall->getItems().size(), 3);
    EXPECT_TRUE(map->getItems()->isEmpty());
}

TEST_F(MosaicsPageTest, AnEmptiedMosaicIsPurgedUnderItsOwnInstanceAndAFullOneStays)
{
    QError error;
    // True means that nothing failed, not that something was deleted: a mosaic with cells is left
    // alone and no error is set.
    EXPECT_TRUE(controllerOfPage().purgeEmptyMosaic(mediaRowOf(hall), &error));
    EXPECT_FALSE(error.hasError());
    EXPECT_EQ(getMosaicMediaList()->size(), 1);

    // A refused delete reports the purge's own message and keeps the mosaic.
    hall->clearItems();
    ConfigTest::FailInstanceStep hooks;
    // The fault is tied to an instance name, so it strikes the connection the purge opens under
    // that name and not the test's own.
    hooks.instance = QStringLiteral("config_purgeemptymosaic");
    hooks.step = ConfigTest::FailInstanceStep::Commit;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    EXPECT_FALSE(controllerOfPage().purgeEmptyMosaic(mediaRowOf(hall), &error));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot update database."));
    EXPECT_EQ(getMosaicMediaList()->size(), 1);
    {
        // The trigger aborts the DELETE statement itself, so this failure comes before the commit
        // and has a message of its own. The block closes the test's connection before the purge
        // opens another.
        TvTest::SqliteFile file(databasePath());
        ASSERT_TRUE(file.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON mosaic BEGIN SELECT RAISE(ABORT, 'no'); END")));
    }
    // Clears the message of the previous failure, so that the next check cannot pass on an old
    // text.
    error = QString();
    EXPECT_FALSE(controllerOfPage().purgeEmptyMosaic(mediaRowOf(hall), &error));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot delete mosaic in database."));
    {
        TvTest::SqliteFile file(databasePath());
        ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
    }
    error = QString();
    EXPECT_TRUE(controllerOfPage().purgeEmptyMosaic(mediaRowOf(hall), &error));
    EXPECT_FALSE(error.hasError());
    // Once nothing refuses the delete, the same call removes the mosaic from the list, the
    // database and the media model. The failed attempts before it left everything in place for
    // this retry.
    EXPECT_TRUE(getMosaicMediaList()->isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM mosaic")).isEmpty());
    EXPECT_FALSE(mediaModelTexts().contains(QStringLiteral("Hall")));
    EXPECT_EQ(tour->getItems().size(), 1) << "the purge took the mosaic out of the cycle";
}

} // namespace

namespace
{

TEST_F(MosaicsPageTest, StatementFailuresReportThePagesMessagesAndChangeNothing)
{
    // Each case uses one kind of fault: either a trigger that aborts a statement, with the step
    // None, or a null trigger and a connection step that fails.
    struct Case {
        const char *name;
        const char *trigger;                     // a trigger of the test's own, or
        ConfigTest::FailInstanceStep::Step step; // a fault of the connection
        int operation;                           // 0 save, 1 save-new, 2 delete
        QString message;
    };
    using Step = ConfigTest::FailInstanceStep;
    // Saving is tested at both of its statements, the mosaic's row and its cells, which share one
    // message. Deleting has a message each for the statement and for opening, while begin and
    // commit share theirs.
    const Case cases[] = {
        {"update", "BEFORE UPDATE ON mosaic", Step::None, 0, QStringLiteral("Cannot update mosaic in database.")},
        {"cells", "BEFORE INSERT ON mosaic_item", Step::None, 0, QStringLiteral("Cannot update mosaic in database.")},
        {"insert", "BEFORE INSERT ON mosaic", Step::None, 1, QStringLiteral("Cannot add mosaic in database.")},
        {"new cells", "BEFORE INSERT ON mosaic_item", Step::None, 1, QStringLiteral("Cannot add mosaic in database.")},
        {"delete", "BEFORE DELETE ON mosaic", Step::None, 2, QStringLiteral("Cannot delete mosaic from the database.")},
        {"delete: no open", nullptr, Step::Open, 2, QStringLiteral("Cannot open the database.")},
        {"delete: no begin", nullptr, Step::Begin, 2, QStringLiteral("Cannot update database.")},
        {"delete: no commit", nullptr, Step::Commit, 2, QStringLiteral("Cannot update database.")},
    };
    Step hooks;
    // Ties the faults to the delete's instance, so the save and save-new cases run with hooks
    // installed but untouched by them.
    hooks.instance = QStringLiteral("config_deletemosaic");
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    // Taken before the first trigger exists. Every case is compared with this one dump, so a
    // change left behind by an earlier case would show as well.
    const QString dump = TvTest::logicalDump(databasePath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                      .arg(QLatin1String(c.trigger))));
        }
        // Set anew in each round, because a fault that has struck puts the step back to None.
        hooks.step = c.step;
        TvTest::ModalBoxFixture boxes;
        if (c.operation == 1) {
            controllerOfPage().switchModeAddMedia();
            mosaics()->setName(QStringLiteral("New"));
            // One member is enough, but it is needed: without a cell, no INSERT on mosaic_item
            // would run and the "new cells" trigger would never fire.
            ASSERT_NO_FATAL_FAILURE(selectMedia(mosaics(), {textOf(map)}));
            mosaics()->appendItemsButton()->click();
            mosaics()->createButton()->click();
        } else {
            selectRow(mosaics(), QStringLiteral("Hall"));
            // The delete cases type a new name too, which shows that an unsaved edit does not
            // reach the object when the delete fails.
            mosaics()->setName(QStringLiteral("Renamed"));
            (c.operation == 0 ? mosaics()->saveButton() : mosaics()->removeButton())->click();
        }
        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        // None shows that the planned fault really struck, so the message was not caused by
        // something else. In the trigger cases the step was None from the start.
        EXPECT_EQ(hooks.step, Step::None);
        // Nothing ran ahead of the commit: the mosaic, its uses and the lists stay.
        EXPECT_EQ(hall->getName(), QStringLiteral("Hall"));
        EXPECT_EQ(getMosaicMediaList()->size(), 1);
        EXPECT_EQ(tour->getItems().size(), 2);
        EXPECT_EQ(wall->getItems().size(), 4);
        EXPECT_EQ(mediaModelTexts().count(QStringLiteral("Hall")), 1);
        // The trigger has to go before the dump is compared, so that the schema is the same as
        // when the dump was taken.
        if (c.trigger) {
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
        // Shows the rollback. In the "new cells" case the mosaic's row is inserted before the
        // cell's INSERT aborts, so the dumps match only if that row is undone too.
        EXPECT_EQ(TvTest::logicalDump(databasePath()), dump);
    }
}

TEST_F(MosaicsPageTest, TheIdentifierTextCarriesThePrefix)
{
    selectRow(mosaics(), QStringLiteral("Hall"));
    bool found = false;
    // Searches every label below the page, so the test does not depend on where the identifier is
    // shown. For identifier 3 the text would be "M3".
    for (QLabel *label : mosaics()->findChildren<QLabel *>())
        found = found || label->text() == QStringLiteral("M%1").arg(hall->getId());
    EXPECT_TRUE(found);
}

} // namespace

namespace
{

// The pages' empty checks as the purge of a deleted stream runs them: the
// mosaic, cycle and window group whose only member it was go, from the
// database too; a cycle saved empty beforehand stays; the pages show their
// current objects again.
TEST_F(MosaicsPageTest, AStreamsPurgeDeletesTheContainersItEmptiedAndNoOther)
{
    // Builds one container per kind with the yard stream as its only member; for cycles the
    // fixture's Night plays that part. The cycle "Saved empty" is the counterexample that must
    // survive.
    const QSharedPointer<MosaicMedia> yardOnly =
        addMosaic(QStringLiteral("Yard only"), [&](MosaicMedia &m) { m.addStream(1, yardVideo); });
    auto group = WindowGroup::create();
    group->setName(QStringLiteral("Yard wall"));
    group->addItem(QSharedPointer<WindowGroupItem>::create(yardVideo, int16_t(0), 0, 0, 0, 0, 0, int16_t(1)));
    auto empty = CycleStreamDevice::create();
    empty->setName(QStringLiteral("Saved empty"));
    {
        DatabaseInstance instance(QStringLiteral("test_more"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->saveWindowGroup(group, false) && db->saveWindowGroupItems(group));
        ASSERT_TRUE(db->saveCycle(empty, false));
        // The stream's row goes; the schema's triggers take its member rows.
        ASSERT_TRUE(db->deleteStream(yardVideo->getId()));
        db->close();
    }
    // The database has already lost the stream, but the objects put into the lists here still hold
    // it. Taking it out of memory is left to the purge calls below.
    getWindowGroupList()->append(group);
    GUIModelController::appendWindowGroup(models.getMediaModel(), group);
    getCycleStreamDeviceList()->append(empty);
    GUIModelController::appendCycle(models.getMediaModel(), empty);
    // Night is made the current cycle on purpose, so the purge deletes the very object the page is
    // showing.
    selectRow(dialog->cyclesPage(), QStringLiteral("Night"));

    QError error;
    const int id = int(yardVideo->getId());
    // One purge call per kind of container, all run after the stream's row is gone. The first
    // three share an error object, checked once at the end; the call for maps reports nothing.
    EXPECT_TRUE(controller->purgeStreamFromMosaics(id, &error));
    EXPECT_TRUE(controller->purgeStreamFromCycles(id, &error));
    EXPECT_TRUE(controller->purgeStreamFromWindowGroups(id, &error));
    controller->purgeStreamFromMapImages(id);
    EXPECT_FALSE(error.hasError()) << error.message().toStdString();

    EXPECT_FALSE(getMosaicMediaList()->getById(yardOnly->getId()));
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(night->getId()));
    EXPECT_FALSE(getWindowGroupList()->getById(group->getId()));
    EXPECT_TRUE(getCycleStreamDeviceList()->getById(empty->getId())) << "saved empty, held no such stream";
    // Hall loses the yard stream but keeps its other cell, so it is not empty and stays, in the
    // list and in the database.
    EXPECT_EQ(hall->getItems().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM mosaic ORDER BY name")), QStringList({"Hall"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM cycle ORDER BY name")), QStringList({"Saved empty", "Tour"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM window_group")), QStringList({"Wall"}));
    // The media model is checked separately, since a container gone from the lists and the
    // database could still be offered there for selection.
    const QStringList media = mediaModelTexts();
    EXPECT_FALSE(media.contains(QStringLiteral("Yard only")));
    EXPECT_FALSE(media.contains(QStringLiteral("Night")));
    EXPECT_FALSE(media.contains(QStringLiteral("Yard wall")));
    // The cycles page moved to another cycle and shows it.
    EXPECT_EQ(dialog->cyclesPage()->name(), dialog->cyclesPage()->listView()->currentIndex().data().toString());
}

} // namespace

// The purges with their empty checks against a database of the test's own:
// the containers left empty by the deletion go, those saved empty stay, and a
// failed check leaves its message while the later ones still run.

#include "MemberPagesFixture.h"

#include "gui/config/QConfigMapsImageController.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "support/QError.h"

namespace
{

using ConfigTest::MemberPagesTest;

// Builds containers in the database and mirrors them in the program's lists and the media model,
// then deletes a member's row and runs the controller's purges. The tests check that database,
// lists, model and open pages agree afterwards. In most of them the order is fixed: the side
// containers are built first, the pages open on them, the stream's row is deleted, and the purge
// runs last. The containers are held by shared pointers, so a test can still ask for their ids and
// items after a purge took them out of the lists. The last test purges a mosaic's memberships
// instead and needs no side containers.
class PurgesDatabaseTest : public MemberPagesTest
{
protected:
    // A stream of its own, the only member of a mosaic, a cycle, a window group and a map.
    void buildSideContainers()
    {
        // The assertions in here return from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with null side containers.
        DatabaseInstance instance(QStringLiteral("test_side"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        side = storedStream(db, yard, QStringLiteral("Side"), 1);
        sideMosaic = MosaicMedia::create();
        sideMosaic->setName(QStringLiteral("Side mosaic"));
        sideMosaic->addStream(1, side);
        // The container's row is saved before its items, and the && skips the items when the row
        // could not be saved. The group and the map below follow the same order.
        ASSERT_TRUE(db->saveMosaic(sideMosaic, false) && db->saveMosaicItems(sideMosaic));
        sideCycle = storedCycle(db, QStringLiteral("Side cycle"), {CycleStreamDeviceItem(1, side)});
        sideGroup = WindowGroup::create();
        sideGroup->setName(QStringLiteral("Side group"));
        sideGroup->addItem(QSharedPointer<WindowGroupItem>::create(side, int16_t(0), 0, 0, 0, 0, 0, int16_t(1)));
        ASSERT_TRUE(db->saveWindowGroup(sideGroup, false) && db->saveWindowGroupItems(sideGroup));
        sideMap = MapImage::create();
        sideMap->setName(QStringLiteral("Side map"));
        auto item = MapImageItem::create();
        item->setStream(side);
        sideMap->addItem(item);
        ASSERT_TRUE(db->saveMapImage(sideMap, false) && db->saveMapImageItems(sideMap));
        db->close();
        // Saving fills the database alone. The lists and the media model get the same objects by
        // hand, and after the save, because the tests look them up by the id of their stored row.
        getMosaicMediaList()->append(sideMosaic);
        getCycleStreamDeviceList()->append(sideCycle);
        getWindowGroupList()->append(sideGroup);
        getMapImageList()->append(sideMap);
        QStandardItemModel *media = models.getMediaModel();
        GUIModelController::appendMosaic(media, sideMosaic);
        GUIModelController::appendCycle(media, sideCycle);
        GUIModelController::appendWindowGroup(media, sideGroup);
        GUIModelController::appendMapImage(media, sideMap);
        // Puts the rows in name order. The purge walks them by position, so the order decides
        // which container is checked first.
        media->sort(0, Qt::AscendingOrder);
    }
    QSharedPointer<CycleStreamDevice> storedCycle(DatabaseController *db, const QString &name,
                                                  const QList<CycleStreamDeviceItem> &entries)
    {
        auto cycle = CycleStreamDevice::create();
        cycle->setName(name);
        for (const CycleStreamDeviceItem &entry : entries)
            cycle->addItem(entry);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. With no entries this stores a cycle without members, which one test
        // relies on.
        EXPECT_TRUE(db->saveCycle(cycle, false) && db->saveCycleItems(cycle));
        return cycle;
    }
    // The stream's row deleted as the devices page deletes it (the triggers take its member rows).
    void deleteStreamRow(const QSharedPointer<NamedStreamDevice> &stream)
    {
        // Touches the database alone: the containers in memory still hold the stream when this
        // returns, and taking it out of them is the work left to the purge.
        DatabaseInstance instance(QStringLiteral("test_delete_stream"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->deleteStream(stream->getId()));
        db->close();
    }
    // The purges of a deleted stream in the callers' order.
    bool purgeStream(uint32_t id, QError *error)
    {
        bool result = controller->purgeStreamFromMosaics(int(id), error);
        // The purge stands left of the && so that it runs even after an earlier one failed. If the
        // mosaics give false and the cycles true, the result stays false, yet cycles and groups
        // have both been purged.
        result = controller->purgeStreamFromCycles(int(id), error) && result;
        result = controller->purgeStreamFromWindowGroups(int(id), error) && result;
        // The maps have no say in the result: a map left without items is kept, so no deletion can
        // fail here.
        controller->purgeStreamFromMapImages(int(id));
        return result;
    }
    QString count(const char *table, const QString &name) const
    {
        // The name goes into the SQL literal as it is, so it must hold no apostrophe.
        const QStringList found =
            rows(QStringLiteral("SELECT count(*) FROM %1 WHERE name = '%2'").arg(QLatin1String(table), name));
        // A query that returns no row gives an empty text, which equals neither "0" nor "1", so
        // the comparison in the test fails instead of passing by accident.
        return found.value(0);
    }

    // Null until buildSideContainers() has run; a test that skips it must not use these five.
    QSharedPointer<NamedStreamDevice> side;
    QSharedPointer<MosaicMedia> sideMosaic;
    QSharedPointer<CycleStreamDevice> sideCycle;
    QSharedPointer<WindowGroup> sideGroup;
    QSharedPointer<MapImage> sideMap;
};

TEST_F(PurgesDatabaseTest, DeletingTheOnlyMemberDeletesTheMosaicCycleAndGroupWhileTheMapStaysWithoutItems)
{
    ASSERT_NO_FATAL_FAILURE(buildSideContainers());
    open();
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(deleteStreamRow(side));
    QError error;

    // Each side container goes from one member to none, which is what brings on the empty check
    // for the mosaic, the cycle and the group.
    EXPECT_TRUE(purgeStream(side->getId(), &error));

    EXPECT_FALSE(error.hasError()) << error.message().toStdString();
    EXPECT_EQ(count("mosaic", QStringLiteral("Side mosaic")), QStringLiteral("0"));
    EXPECT_EQ(count("cycle", QStringLiteral("Side cycle")), QStringLiteral("0"));
    EXPECT_EQ(count("window_group", QStringLiteral("Side group")), QStringLiteral("0"));
    EXPECT_EQ(count("map_image", QStringLiteral("Side map")), QStringLiteral("1"));
    const QStringList texts = mediaModelTexts();
    for (const char *gone : {"Side mosaic", "Side cycle", "Side group"})
        EXPECT_FALSE(texts.join('|').contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("Side map")));
    // The map's one item is gone from the object in memory too, while its row, its list entry and
    // its model row remain.
    EXPECT_TRUE(sideMap->getItems()->isEmpty());
    EXPECT_FALSE(getMosaicMediaList()->getById(sideMosaic->getId()));
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(sideCycle->getId()));
    EXPECT_FALSE(getWindowGroupList()->getById(sideGroup->getId()));
    EXPECT_TRUE(getMapImageList()->getById(sideMap->getId()));
    // The stored configuration's other containers keep their members.
    EXPECT_EQ(hall->getItems().size(), 2);
    // Night has a single member, the nearest case to an emptied cycle: it must survive because
    // that member is another stream.
    EXPECT_EQ(night->getItems().size(), 1);
    EXPECT_EQ(wall->getItems().size(), 4);
    EXPECT_TRUE(messages(boxes).isEmpty());
}

// A container saved without members is not the deletion's business: only the
// containers the purge removed a member from get the empty check.
TEST_F(PurgesDatabaseTest, ContainersSavedEmptyStayWhenAnotherItemIsDeleted)
{
    ASSERT_NO_FATAL_FAILURE(buildSideContainers());
    QSharedPointer<CycleStreamDevice> empty;
    QSharedPointer<WindowGroup> emptyGroup;
    {
        DatabaseInstance instance(QStringLiteral("test_empty"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        empty = storedCycle(db, QStringLiteral("Empty cycle"), {});
        emptyGroup = WindowGroup::create();
        emptyGroup->setName(QStringLiteral("Empty group"));
        // The group's row is saved and no items follow, so it has no members from the start.
        ASSERT_TRUE(db->saveWindowGroup(emptyGroup, false));
        db->close();
    }
    // Both must be known to the lists and the model as well, or the purge would have no chance to
    // delete them and the test would prove nothing.
    getCycleStreamDeviceList()->append(empty);
    getWindowGroupList()->append(emptyGroup);
    GUIModelController::appendCycle(models.getMediaModel(), empty);
    GUIModelController::appendWindowGroup(models.getMediaModel(), emptyGroup);
    open();
    ASSERT_NO_FATAL_FAILURE(deleteStreamRow(side));
    QError error;

    EXPECT_TRUE(purgeStream(side->getId(), &error));

    EXPECT_EQ(count("cycle", QStringLiteral("Empty cycle")), QStringLiteral("1"));
    EXPECT_EQ(count("window_group", QStringLiteral("Empty group")), QStringLiteral("1"));
    EXPECT_TRUE(getCycleStreamDeviceList()->getById(empty->getId()));
    EXPECT_TRUE(getWindowGroupList()->getById(emptyGroup->getId()));
    EXPECT_TRUE(mediaModelTexts().join('|').contains(QStringLiteral("Empty cycle")));
    // Shows that the empty check did run in this purge: Side cycle went from one member to none
    // and was deleted, while Empty cycle lost none and stayed.
    EXPECT_EQ(count("cycle", QStringLiteral("Side cycle")), QStringLiteral("0"));
}

// Rows are visited from the last to the first: the later cycle's check fails,
// the earlier one's succeeds; the result is the last check's, the message stays.
TEST_F(PurgesDatabaseTest, AFailedEmptyCheckLeavesItsMessageWhileALaterOneSucceeds)
{
    ASSERT_NO_FATAL_FAILURE(buildSideContainers());
    QSharedPointer<CycleStreamDevice> last;
    {
        DatabaseInstance instance(QStringLiteral("test_more"));
        DatabaseController *db = instance.getController();
        ASSERT_TRUE(db->open());
        // The name sorts after "Side cycle", so a walk from the last row to the first meets this
        // cycle first, and its failure comes before the other's success.
        last = storedCycle(db, QStringLiteral("Zulu cycle"), {CycleStreamDeviceItem(1, side)});
        db->close();
    }
    getCycleStreamDeviceList()->append(last);
    GUIModelController::appendCycle(models.getMediaModel(), last);
    // Sorted again after the append, since the test depends on the order of these two rows.
    models.getMediaModel()->sort(0, Qt::AscendingOrder);
    open();
    TvTest::ModalBoxFixture boxes;
    {
        TvTest::SqliteFile file(databasePath());
        // Makes the database refuse the deletion of this one cycle: the trigger fires for its id
        // alone, and ABORT undoes the statement, so the row stays. Other cycles can still be
        // deleted.
        ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON cycle WHEN old.id = %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(last->getId())));
    }
    ASSERT_NO_FATAL_FAILURE(deleteStreamRow(side));
    QError error;

    // Zulu cycle's check fails and sets the message, then Side cycle's succeeds and gives true. A
    // caller that looks at the result alone would miss the failure; the error has to be read as
    // well.
    EXPECT_TRUE(controller->purgeStreamFromCycles(int(side->getId()), &error));

    EXPECT_EQ(error.message(), QStringLiteral("Cannot delete cycle from the database."));
    EXPECT_EQ(count("cycle", QStringLiteral("Zulu cycle")), QStringLiteral("1"));
    EXPECT_EQ(count("cycle", QStringLiteral("Side cycle")), QStringLiteral("0"));
    // The cycle that could not be deleted stays in the list too, so memory still matches the
    // database.
    EXPECT_TRUE(getCycleStreamDeviceList()->getById(last->getId()));
    // The caller shows the message; the purge itself shows none.
    EXPECT_TRUE(messages(boxes).isEmpty());
}

// The rows the pages showed go with their containers: each form shows the
// list's current row after the purge, or none.
TEST_F(PurgesDatabaseTest, APageWhoseShownContainerWasDeletedShowsTheListsCurrentRow)
{
    ASSERT_NO_FATAL_FAILURE(buildSideContainers());
    open();
    TvTest::ModalBoxFixture boxes;
    // The maps page is left out because the purge keeps an emptied map, so its row does not go.
    const QList<std::pair<QConfigMediaCollectionPage *, QString>> shown = {
        {dialog->mosaicsPage(), QStringLiteral("Side mosaic")},
        {dialog->cyclesPage(), QStringLiteral("Side cycle")},
        {dialog->windowGroupsPage(), QStringLiteral("Side group")}};
    for (const auto &[page, row] : shown) {
        ASSERT_NO_FATAL_FAILURE(selectRow(page, row));
        // Makes sure the form really shows the container about to go; without this the checks
        // after the purge could pass on a form that never showed it.
        ASSERT_EQ(page->name(), row);
    }
    ASSERT_NO_FATAL_FAILURE(deleteStreamRow(side));
    QError error;

    EXPECT_TRUE(purgeStream(side->getId(), &error));

    for (const auto &[page, row] : shown) {
        SCOPED_TRACE(row.toStdString());
        EXPECT_FALSE(listRow(page, row).isValid());
        const QModelIndex current = page->listView()->currentIndex();
        // Which row becomes current is left open. If there is one, the form must carry its name
        // and not the deleted container's; if there is none, nothing may be offered for removal.
        if (current.isValid())
            EXPECT_EQ(page->name(), current.data().toString());
        else
            EXPECT_FALSE(page->removeButton()->isEnabled());
    }
    EXPECT_TRUE(messages(boxes).isEmpty());
}

// Here the purged item is a mosaic that is itself a member of other containers. Each container but
// the map keeps other members, so none is deleted and the forms only have to list what is left.
TEST_F(PurgesDatabaseTest, PageFormsShowThePurgedObjectsAgain)
{
    open();
    ASSERT_NO_FATAL_FAILURE(selectRow(dialog->cyclesPage(), QStringLiteral("Tour")));
    ASSERT_EQ(memberTexts(dialog->cyclesPage()).size(), 2);
    ASSERT_NO_FATAL_FAILURE(selectRow(dialog->windowGroupsPage(), QStringLiteral("Wall")));
    ASSERT_EQ(memberTexts(dialog->windowGroupsPage()).size(), 4);
    auto item = MapImageItem::create();
    item->setMosaic(hall);
    // Added to the map in memory without saving, and before the row is made current, so that the
    // form is filled with the item.
    map->addItem(item);
    QTreeView *mapList = dialog->mapsImagePage()->listView();
    mapList->setCurrentIndex(mapList->model()->index(0, 0));
    ASSERT_EQ(dialog->mapsImagePage()->mapItems().size(), 1);

    controller->purgeMosaicFromCycles(int(hall->getId()));
    controller->purgeMosaicFromWindowGroups(int(hall->getId()));
    controller->purgeMosaicFromMapImages(int(hall->getId()));

    EXPECT_EQ(memberTexts(dialog->cyclesPage()).size(), 1);
    // Four members less Hall leaves three: Tour stays in Wall, although Tour itself has just lost
    // Hall.
    EXPECT_EQ(memberTexts(dialog->windowGroupsPage()).size(), 3);
    EXPECT_TRUE(dialog->mapsImagePage()->mapItems().isEmpty());
}

} // namespace

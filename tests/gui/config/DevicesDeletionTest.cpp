// "Remove" under the devices tree against a database of the test's own: a
// stream, a device or a program goes from the database (the schema's
// triggers take what names it), the overview folders, the tree, the lists in
// memory and the containers that used it; a failing step changes nothing; in
// a user session nothing is written and the configuration is uploaded.
#include "DeletionFixture.h"

#include "support/FileOverrides.h"
#include "support/QtMessageCapture.h"

#include <functional>

namespace
{

using ConfigTest::DeletionTest;
using ConfigTest::FailInstanceStep;

// Adds to the fixture a Remove driven by row text and a view of the rules on both sides. The
// session tests below inherit both helpers through WithUserSession.
class DevicesDeletionTest : public DeletionTest
{
protected:
    // Goes through the page's own button, so a test covers the whole path from the click. An
    // ASSERT in a void helper leaves just that helper, which is why callers wrap this in
    // ASSERT_NO_FATAL_FAILURE.
    void remove(const QString &row)
    {
        // Stops before the click when the row cannot be selected; otherwise Remove would act on
        // whichever row was current before.
        ASSERT_NO_FATAL_FAILURE(select(row));
        page()->removeButton()->click();
    }
    // Whether each rule is in memory and in the database, "key:memory/stored".
    QStringList ruleStates() const
    {
        // The keys are walked in a fixed order, so callers can compare the result with a literal
        // list. A rule gone from both sides gives "F6:0/0", one kept on both "F7:1/1", and
        // "F6:0/1" would betray a row left behind in the database.
        QStringList out;
        const QSet<int> stored = storedActionIds();
        for (const char *key : {"1", "F6", "F7", "F8", "F9"}) {
            // Stays -1 when the rule is found neither in memory nor in the table, and then reads
            // as not stored.
            int id = -1;
            bool inMemory = false;
            for (const QSharedPointer<DeviceAction> &action : *getDeviceActionList())
                if (action->getEventId() == QLatin1String(key)) {
                    id = action->getId();
                    inMemory = true;
                }
            // A rule that has left memory can no longer give its id, so the id is looked up by
            // event id. Without this a surviving row would be reported as 0 and a mismatch would
            // go unseen.
            if (!inMemory)
                for (const QString &row :
                     rows(QStringLiteral("SELECT id FROM device_action WHERE event_id = '%1'").arg(QLatin1String(key))))
                    id = row.toInt();
            out << QStringLiteral("%1:%2/%3").arg(QLatin1String(key)).arg(inMemory).arg(stored.contains(id));
        }
        return out;
    }
};

// The front video is used by a mosaic, a cycle, a window group, a map and a rule, so one deletion
// exercises each kind of reference. The database, the pictures, the tree and the memory are
// checked separately because each could lag behind the others.
TEST_F(DevicesDeletionTest, RemovingAStreamTakesItsRowFilesTreeRowListEntryAndUses)
{
    open();
    TvTest::ModalBoxFixture boxes;
    const uint32_t id = frontVideo->getId();

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front video")));

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_stream WHERE id = %1").arg(id)), "0");
    // An item_id can belong to a stream or to a program, so the type must be part of the filter: 1
    // goes with streams here, 3 with the program in the Siren test.
    for (const char *table : {"mosaic_item", "cycle_item", "window_group_item", "map_image_item"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE item_type = 1 AND item_id = %2")
                            .arg(QLatin1String(table))
                            .arg(id)),
                  "0")
            << table;
    EXPECT_TRUE(existingOverviews(frontVideo).isEmpty()) << existingOverviews(frontVideo).join('|').toStdString();
    EXPECT_EQ(existingOverviews(yardVideo).size(), 2) << "another stream's pictures stay";
    EXPECT_FALSE(treeHas(QStringLiteral("Front video")));
    EXPECT_TRUE(treeHas(QStringLiteral("Front mic")));
    EXPECT_FALSE(front->getStreamById(id));
    // The device had three streams (video, mic and bell), so two remain.
    EXPECT_EQ(front->getStreams()->size(), 2);
    // Its cell, entry, window and map item go; the containers keep their other members.
    EXPECT_EQ(hall->getItems().size(), 2);
    // The size alone would not tell which member went. Asking to remove the stream once more and
    // getting 0 shows that no cell still names it.
    EXPECT_EQ(hall->removeStream(int(id)), 0);
    EXPECT_EQ(tour->getItems().size(), 1);
    EXPECT_EQ(wall->getItems().size(), 3);
    EXPECT_EQ(map->removeItemsWithStream(int(id)), 0);
    EXPECT_EQ(map->getItems()->size(), 2);
    // The rule playing it went with its row; the others stay.
    EXPECT_EQ(ruleStates(), QStringList({"1:1/1", "F6:0/0", "F7:1/1", "F8:1/1", "F9:1/1"}));
}

// Night holds the yard's video alone, so purging that stream leaves the cycle empty, and the
// emptied cycle must go from the database, the list in memory and the media tree.
TEST_F(DevicesDeletionTest, RemovingTheOnlyMemberOfACycleDeletesTheEmptiedCycle)
{
    open();
    TvTest::ModalBoxFixture boxes;

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Yard video")));

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cycle WHERE name = 'Night'")), "0");
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(night->getId()));
    EXPECT_FALSE(mediaModelTexts().contains(QStringLiteral("Night")));
    // Hall loses a cell to the same purge but still has two of its three members, so its row must
    // stay: it is being empty that deletes a container, not being touched.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM mosaic WHERE name = 'Hall'")), "1");
    EXPECT_EQ(hall->getItems().size(), 2) << "the front stream and the program stay";
    EXPECT_TRUE(yard->getStreams()->isEmpty());
    EXPECT_TRUE(existingOverviews(yardVideo).isEmpty());
}

TEST_F(DevicesDeletionTest, RemovingADeviceTakesItsRowsChildrenListEntryPicturesAndUses)
{
    open();
    TvTest::ModalBoxFixture boxes;
    const uint32_t id = front->getId();
    // A copy of the list, not a reference: its shared pointers keep the streams alive after the
    // device is gone, so their picture paths can still be asked for below.
    const QList<QSharedPointer<NamedStreamDevice>> streams = *front->getStreams();

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front door")));

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    const QString device = QString::number(id);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device WHERE id = ") + device), "0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_properties WHERE device_id = ") + device), "0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_stream WHERE device_id = ") + device), "0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_program WHERE device_id = ") + device), "0");
    // Of Hall's three cells, the front video's and the Siren's go with the device; 3 - 2 = 1.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM mosaic_item")), "1") << "the yard's cell alone stays";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device WHERE id = %1").arg(yard->getId())), "1");
    // The row and its children go from the tree; the device from the program-wide list.
    for (const char *gone : {"Front door", "Front video", "Front mic", "Front bell", "Siren"})
        EXPECT_FALSE(treeHas(QLatin1String(gone))) << gone;
    EXPECT_TRUE(treeHas(QStringLiteral("Yard video")));
    EXPECT_FALSE(getNamedDeviceList()->getById(id));
    EXPECT_TRUE(getNamedDeviceList()->getById(yard->getId()));
    for (const QSharedPointer<NamedStreamDevice> &stream : streams)
        EXPECT_TRUE(existingOverviews(stream).isEmpty()) << stream->getName().toStdString();
    EXPECT_EQ(existingOverviews(yardVideo).size(), 2);
    // Each stream is purged, the program too (its cell went with the triggers), and the device from the map.
    ASSERT_EQ(hall->getItems().size(), 1);
    // Returns 1, so the one cell left is the yard's. The call takes that cell out, so it has to
    // come after the size check.
    EXPECT_EQ(hall->removeStream(int(yardVideo->getId())), 1);
    EXPECT_EQ(tour->getItems().size(), 1);
    EXPECT_EQ(wall->getItems().size(), 3);
    EXPECT_TRUE(map->getItems()->isEmpty());
    // Memory keeps exactly the rules whose rows the triggers kept.
    EXPECT_EQ(ruleStates(), QStringList({"1:0/0", "F6:0/0", "F7:1/1", "F8:1/1", "F9:1/1"}));
}

TEST_F(DevicesDeletionTest, RemovingAProgramTakesItsRowListEntryCellAndMapItem)
{
    open();
    TvTest::ModalBoxFixture boxes;
    const uint32_t id = siren->getId();

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Siren")));

    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_program WHERE id = %1").arg(id)), "0");
    // No id is needed in the filter: the Siren's is the one program cell in the database, so a
    // count of 0 is enough.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM mosaic_item WHERE item_type = 3")), "0");
    EXPECT_FALSE(treeHas(QStringLiteral("Siren")));
    EXPECT_TRUE(treeHas(QStringLiteral("Front video")));
    EXPECT_FALSE(front->getProgramById(id));
    EXPECT_EQ(hall->getItems().size(), 2);
    EXPECT_EQ(hall->removeProgram(int(id)), 0);
    EXPECT_EQ(map->removeItemsWithProgram(int(id)), 0);
    EXPECT_EQ(map->getItems()->size(), 2);
}

// Having nothing to delete counts as success for deleteCurrentMediaItem: it returns true and
// leaves the error unset, both for a row of another kind and for an invalid index.
TEST_F(DevicesDeletionTest, ARowHoldingNoDeviceStreamOrProgramDeletesNothing)
{
    open();
    TvTest::ModalBoxFixture boxes;
    const QStringList before = mediaTree();
    // Shared by both calls below, so the single hasError() check after them covers the two.
    QError error;

    const QModelIndex mosaicRow = mediaIndex([this](QMediaStreamItem *item) { return item->getMosaicMedia() == hall; });
    ASSERT_TRUE(mosaicRow.isValid());
    EXPECT_TRUE(devices().deleteCurrentMediaItem(mosaicRow, &error));
    EXPECT_TRUE(devices().deleteCurrentMediaItem(QModelIndex(), &error));

    EXPECT_FALSE(error.hasError()) << error.message().toStdString();
    EXPECT_EQ(mediaTree(), before);
    EXPECT_TRUE(getMosaicMediaList()->getById(hall->getId()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM mosaic")), "1");
    EXPECT_TRUE(messages(boxes).isEmpty());

    // Remove without a current row says so.
    page()->devicesView()->setCurrentIndex(QModelIndex());
    devices().deleteCurrentDeviceItem();
    // The silence ends here: the same missing row that deleteCurrentMediaItem accepts quietly is
    // reported to the operator by deleteCurrentDeviceItem.
    EXPECT_EQ(messages(boxes), QStringList({"Problem to find the current item."}));
    EXPECT_EQ(mediaTree(), before);
}

// Each database step made to fail: the Part's message, and nothing else
// changed: no row, no picture, no tree row, no list entry, no container member.
TEST_F(DevicesDeletionTest, AFailingDatabaseStepShowsItsMessageAndChangesNothing)
{
    open();
    TvTest::ModalBoxFixture boxes;
    FailInstanceStep hook;
    // Installed after open(), so loading the configuration runs without the hook.
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hook);
    const QString streamMessage = QStringLiteral("Cannot delete stream device from the database.");
    const QString deviceMessage = QStringLiteral("Cannot delete device from the database.");
    struct Case {
        const char *name;
        const char *row;
        // When this is empty, the failure comes from the hook through step and instance instead;
        // each case uses one of the two ways.
        QString trigger; // a statement-level failure
        FailInstanceStep::Step step;
        const char *instance;
        QString message;
    };
    // ABORT undoes the refused statement but leaves the transaction open, so rows deleted earlier
    // in it come back only through a rollback. The trigger fires per row, so the table must hold a
    // row that the deletion reaches.
    const QString refuse = QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const Case cases[] = {
        {"stream statement", "Front video", refuse.arg(QLatin1String("device_stream")), FailInstanceStep::None, "",
         streamMessage},
        {"stream open", "Front video", {}, FailInstanceStep::Open, "config_deletestream", streamMessage},
        {"stream commit", "Front video", {}, FailInstanceStep::Commit, "config_deletestream", streamMessage},
        // The device row goes first: its property rows failing must bring it back.
        {"device properties statement", "Front door", refuse.arg(QLatin1String("device_properties")),
         FailInstanceStep::None, "", deviceMessage},
        {"device begin", "Front door", {}, FailInstanceStep::Begin, "config_deletedevice", deviceMessage},
        {"device commit", "Front door", {}, FailInstanceStep::Commit, "config_deletedevice", deviceMessage},
        {"program statement", "Siren", refuse.arg(QLatin1String("device_program")), FailInstanceStep::None, "",
         QStringLiteral("Cannot delete device program from the database.")},
    };
    // Flattens everything a deletion may touch into one list of strings, so a single comparison
    // covers the tree, nine tables, the lists in memory and the pictures, and a mismatch prints
    // what differs.
    const auto state = [this] {
        QStringList out = mediaTree();
        for (const char *table : {"device", "device_properties", "device_stream", "device_program", "mosaic_item",
                                  "cycle_item", "window_group_item", "map_image_item", "device_action"})
            out << QLatin1String(table) + QLatin1Char('=') +
                       count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
        // Sizes are enough, since a deletion can only shrink these lists. They would drop if
        // memory were purged before the database had committed.
        out << QStringLiteral("lists=%1/%2/%3/%4/%5/%6/%7")
                   .arg(getNamedDeviceList()->size())
                   .arg(front->getStreams()->size())
                   .arg(front->getPrograms()->size())
                   .arg(hall->getItems().size())
                   .arg(tour->getItems().size())
                   .arg(wall->getItems().size())
                   .arg(map->getItems()->size());
        out << QStringLiteral("actions=%1").arg(getDeviceActionList()->size());
        out << existingOverviews(frontVideo) << existingOverviews(frontAudio);
        return out;
    };
    // Taken once, before the loop: damage done by one case would also show in those after it, and
    // each case can rely on finding its row still there.
    const QStringList before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's message, so the comparison below sees exactly one.
        boxes.clear();
        if (!c.trigger.isEmpty()) {
            // Scoped to this block, so this handle on the file is destroyed before Remove is
            // clicked.
            TvTest::SqliteFile file(databasePath());
            ASSERT_TRUE(file.exec(c.trigger));
        }
        hook.instance = QString::fromLatin1(c.instance);
        hook.step = c.step;

        ASSERT_NO_FATAL_FAILURE(remove(QLatin1String(c.row)));

        EXPECT_EQ(messages(boxes), QStringList({c.message}));
        EXPECT_EQ(state(), before);
        // The hook puts step back to None when it fires. A step still armed means that the named
        // instance was not reached, and the unchanged state would prove nothing. In the trigger
        // cases step is None from the start, and the message shows that the failure happened.
        EXPECT_EQ(hook.step, FailInstanceStep::None) << "the failure was reached";
        // Disarms a hook that did not fire, so that it cannot fail a later case.
        hook.step = FailInstanceStep::None;
        if (!c.trigger.isEmpty()) {
            TvTest::SqliteFile file(databasePath());
            // The trigger is stored in the database file under one fixed name. Left there, it
            // would make the next CREATE TRIGGER fail and refuse the final deletion too.
            ASSERT_TRUE(file.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
    }
    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);

    // The device kept by a failure is still the stored one: a later deletion takes it.
    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front door")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device WHERE id = %1").arg(front->getId())), "0");
    EXPECT_FALSE(getNamedDeviceList()->getById(front->getId()));
}

// Takes the write permission of the folder holding a file for the test's
// life: nobody removes the file from it, root neither while its file
// overrides are off (WithoutFileOverrides).
class UnremovableFile
{
public:
    // Removing a file changes its folder's entries, so the folder's mode decides, not the file's.
    // The mode is saved before the body changes it.
    explicit UnremovableFile(const QString &path)
        : m_folder(QFileInfo(path).absolutePath()), m_mode(QFile::permissions(m_folder))
    {
        // Read and execute stay, so the file can still be found and listed; a folder of mode 0755
        // becomes 0500.
        m_set = QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~UnremovableFile()
    {
        // Restored only if it was changed, so that the folder can be emptied again after the test.
        if (m_set)
            QFile::setPermissions(m_folder, m_mode);
    }
    bool isSet() const { return m_set; }

private:
    // Must stay declared before m_mode: members are initialised in declaration order, and m_mode
    // is read from this path.
    QString m_folder;
    QFileDevice::Permissions m_mode;
    bool m_set = false;
};

// Unlike a failing database step, a picture that cannot be removed does not undo the deletion: the
// operator gets a message, the log a warning, and the stream is gone all the same.
TEST_F(DevicesDeletionTest, AnOverviewThatCannotBeRemovedLeavesTheStreamDeletedWithTheWarningAndTheMessage)
{
    open();
    TvTest::ModalBoxFixture boxes;
    const QString stuck = ApplicationController::getPictureOverviewBasePath(frontVideo);
    // Declared before asAnyUser and therefore destroyed after it: the overrides are back by the
    // time the folder's mode is restored.
    UnremovableFile guard(stuck);
    ASSERT_TRUE(guard.isSet()) << "the folder's mode could not be changed";
    // Run as root, the folder's mode holds too.
    TvTest::WithoutFileOverrides asAnyUser;
    ASSERT_TRUE(asAnyUser.applied());
    QtMessageCapture capture;
    const uint32_t id = frontVideo->getId();

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front video")));

    EXPECT_EQ(messages(boxes), QStringList({QStringLiteral("File cannot be deleted: ") + stuck}));
    EXPECT_EQ(
        capture.count(QtWarningMsg, QStringLiteral("[QConfigDevicesController::deleteCurrentMediaItem] cannot remove "
                                                   "overviews for stream #%1")
                                        .arg(id)),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM device_stream WHERE id = %1").arg(id)), "0");
    EXPECT_FALSE(treeHas(QStringLiteral("Front video")));
    EXPECT_FALSE(front->getStreamById(id));
    EXPECT_EQ(wall->getItems().size(), 3) << "the purges ran";
}

class DevicesDeletionSessionTest : public ConfigTest::WithUserSession<DevicesDeletionTest>
{
protected:
    void SetUp() override
    {
        WithUserSession::SetUp();
        // A fatal failure in the base SetUp merely returns from it, so without this check open()
        // would run on a half-built session.
        if (HasFatalFailure())
            return;
        open();
        // Hashed after open(), so anything written while opening is not taken for the work of a
        // deletion.
        hashBefore = TvTest::fileHash(databasePath());
    }

    QByteArray hashBefore;
};

TEST_F(DevicesDeletionSessionTest, EachDeletionRunsNoStatementAndUploadsOnce)
{
    TvTest::ModalBoxFixture boxes;
    const uint32_t streamId = frontVideo->getId();

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front video")));
    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    // The count runs on through the test: 1 after the stream, 2 after the device, although the
    // device takes its remaining streams and its program with it.
    EXPECT_EQ(uploads(), 1);
    EXPECT_FALSE(front->getStreamById(streamId));
    EXPECT_FALSE(treeHas(QStringLiteral("Front video")));
    EXPECT_EQ(wall->getItems().size(), 3);

    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front door")));
    EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
    EXPECT_EQ(uploads(), 2);
    EXPECT_FALSE(getNamedDeviceList()->getById(front->getId()));
    EXPECT_FALSE(treeHas(QStringLiteral("Front door")));
    // Hall goes from three cells to two with the front video, then to one with the device, which
    // leaves the yard's.
    EXPECT_EQ(hall->getItems().size(), 1) << "the program's cell went too";
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore) << "no statement ran";
}

// A deletion whose purges empty a cycle or a window group deletes them with
// it and still uploads the configuration once.
TEST_F(DevicesDeletionSessionTest, ADeletionThatEmptiesCyclesAndWindowGroupsUploadsOnce)
{
    // A window of the yard's video alone and one of the front bell alone.
    QSharedPointer<WindowGroupList> groups = WindowGroupList::create();
    // Each group goes into two lists: the program-wide one, where the purge must find it, and a
    // local one that is handed to the tree model below.
    const auto groupOf = [&](uint32_t id, const QString &name, const QSharedPointer<NamedStreamDevice> &stream) {
        QSharedPointer<WindowGroup> group = WindowGroup::create();
        // Fixed ids, so the groups can be looked up by number once they are deleted.
        group->setId(id);
        group->setName(name);
        group->addItem(QSharedPointer<WindowGroupItem>::create(stream, int16_t(1), 10, 20, 640, 480, 0, int16_t(1)));
        groups->append(group);
        getWindowGroupList()->append(group);
    };
    groupOf(50, QStringLiteral("Side"), yardVideo);
    groupOf(51, QStringLiteral("Porch"), frontBell);
    // SetUp has already opened the configuration, so groups made afterwards need their tree rows
    // added by hand. Without them, the later check that the names are gone would pass for nothing.
    GUIModelController::appendWindowGroups(models.getMediaModel(), groups);
    models.getMediaModel()->sort(0, Qt::AscendingOrder);

    struct Case {
        const char *row;
        QStringList gone; // the emptied containers deleted with it
    };
    // The yard's video is the sole member of both Night and Side, so one click deletes a stream, a
    // cycle and a window group. The front bell goes with its device and empties Porch.
    const Case cases[] = {
        {"Yard video", {"Night", "Side"}},
        {"Front door", {"Porch"}},
    };
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        TvTest::ModalBoxFixture boxes;
        ASSERT_NO_FATAL_FAILURE(remove(QString::fromLatin1(c.row)));
        EXPECT_TRUE(messages(boxes).isEmpty()) << messages(boxes).join('|').toStdString();
        // Exactly one more upload per click, 1 and then 2; an upload for each emptied container
        // would give 3 after the first case.
        EXPECT_EQ(uploads(), ++expected);
        for (const QString &gone : c.gone)
            EXPECT_FALSE(mediaModelTexts().contains(gone)) << gone.toStdString();
    }
    EXPECT_FALSE(getCycleStreamDeviceList()->getById(night->getId()));
    EXPECT_FALSE(getWindowGroupList()->getById(50));
    EXPECT_FALSE(getWindowGroupList()->getById(51));
    // Wall loses the front video's window but keeps others, so it must survive.
    EXPECT_TRUE(getWindowGroupList()->getById(wall->getId()));
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore) << "no statement ran";
}

TEST_F(DevicesDeletionSessionTest, AFailingUploadGivesItsMessageAndFalseWhileTheDeletionStays)
{
    // This one script covers both deletions below: the direct call and the one through the button
    // each meet the 500 answer.
    ASSERT_TRUE(server->script(UserSessionServiceController::CreatePath, 500));
    TvTest::ModalBoxFixture boxes;
    const QModelIndex row =
        mediaIndex([this](QMediaStreamItem *item) { return item->getNamedStreamDevice() == frontAudio; });
    ASSERT_TRUE(row.isValid());
    QError error;

    // Called directly because the return value and the error cannot be seen through the button.
    EXPECT_FALSE(devices().deleteCurrentMediaItem(row, &error));

    EXPECT_EQ(error.message(), QStringLiteral("The configuration could not be saved on the user session server."));
    // The failed upload is not rolled back: the stream stays out of memory and out of the tree, so
    // what the operator sees is ahead of what the server holds.
    EXPECT_FALSE(front->getStreamById(frontAudio->getId()));
    EXPECT_FALSE(treeHas(QStringLiteral("Front mic")));
    EXPECT_EQ(TvTest::fileHash(databasePath()), hashBefore);

    // Through the button the operator sees the message.
    ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Front bell")));
    EXPECT_EQ(messages(boxes), QStringList({"The configuration could not be saved on the user session server."}));
    EXPECT_FALSE(treeHas(QStringLiteral("Front bell")));
}

} // namespace

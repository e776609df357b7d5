// Device actions (hot keys, joystick buttons, identifier calls) and the
// user-session dataset records.
#include "model/DeviceAction.h"
#include "model/UserSessionDataset.h"

#include <gtest/gtest.h>

namespace
{
// The default deviceId makes this a keyboard rule. Passing a device id gives the same event text
// to that device instead, and the lookup tests rely on that difference.
QSharedPointer<DeviceAction> keyAction(int id, const QString &eventId, int deviceId = DeviceAction::NoDevice)
{
    auto action = DeviceAction::create();
    action->setId(id);
    action->setDeviceId(deviceId);
    action->setEventType(DeviceAction::EventTypeTrigger);
    action->setEventId(eventId);
    action->setActionType(DeviceAction::ActionSnapshot);
    // setEventId leaves the key sequence untouched, so without this call the action would keep an
    // empty sequence and getByKeySequence could not find it by its text.
    action->updateKeySequence();
    return action;
}

// Sets no event id and does not update the key sequence, so the sequence stays empty. The
// empty-sequence lookup test depends on that.
QSharedPointer<DeviceAction> identifierAction(int id, const QString &identifier)
{
    auto action = DeviceAction::create();
    action->setId(id);
    action->setEventType(DeviceAction::EventTypeTrigger);
    action->setCustomIdentifier(identifier);
    action->setActionType(DeviceAction::ActionStopVideo);
    return action;
}

// The dataset id is left at its default of 0, so a test can see which dataset operation changes
// it.
QSharedPointer<UserSessionDatasetFile> datasetFile(uint32_t id, const QString &checksum)
{
    auto file = UserSessionDatasetFile::create();
    file->setId(id);
    file->setChecksum(checksum);
    return file;
}

// The time is signed, so tests can pass moments before 1970 as negative seconds.
QSharedPointer<UserSessionDataset> datasetCreatedAt(uint32_t id, int64_t seconds)
{
    auto dataset = UserSessionDataset::create();
    dataset->setId(id);
    dataset->setCreatedTimestamp(seconds);
    return dataset;
}
} // namespace

// Device actions.

TEST(DeviceActionTest, NewActionHasNoTriggerAndIsIncomplete)
{
    auto action = DeviceAction::create();
    // -1 means "no id" here because 0 can be a real one: the completeness table below accepts
    // action id 0 as a target.
    EXPECT_EQ(action->getId(), -1);
    EXPECT_EQ(action->getDeviceId(), -1);
    EXPECT_EQ(action->getActionId(), -1);
    EXPECT_EQ(action->getEventType(), 0);
    EXPECT_EQ(action->getActionType(), 0);
    EXPECT_TRUE(action->getEventId().isEmpty());
    EXPECT_TRUE(action->getCustomIdentifier().isEmpty());
    EXPECT_TRUE(action->getKeySequence().isEmpty());
    EXPECT_FALSE(DeviceAction::isComplete(action));
    // A null pointer is a valid argument and counts as incomplete, so callers need no check of
    // their own.
    EXPECT_FALSE(DeviceAction::isComplete({}));
}

TEST(DeviceActionTest, CompletenessRules)
{
    // Together the rows say that an action needs a non-zero event type, an event id or a custom
    // identifier, a non-zero action type and, for most types, an action id other than -1. For
    // example, type 4 on F5 is incomplete with action id -1 and complete with 7, while type 13 is
    // complete with -1.
    const struct {
        int eventType;
        const char *eventId;
        const char *customIdentifier;
        int actionType;
        int actionId;
        bool complete;
    } cases[] = {
        {2, "F5", "", 13, -1, true}, {2, "F5", "", 4, -1, false},  {2, "F5", "", 4, 7, true},
        {1, "", "42", 8, -1, true},  {0, "F5", "", 13, -1, false}, {2, "", "", 13, -1, false},
        {2, "F5", "", 0, 7, false},  {2, "3", "", 7, 0, true},     {1, "F1", "", 12, -1, false},
        {1, "F1", "", 12, 2, true},
    };
    for (const auto &c : cases) {
        auto action = DeviceAction::create();
        // The table feeds plain integers to the setters, so it also covers 0, which getActionTypes
        // does not list.
        action->setEventType(c.eventType);
        action->setEventId(QString::fromLatin1(c.eventId));
        action->setCustomIdentifier(QString::fromLatin1(c.customIdentifier));
        action->setActionType(c.actionType);
        action->setActionId(c.actionId);
        EXPECT_EQ(DeviceAction::isComplete(action), c.complete)
            << c.eventType << " '" << c.eventId << "' '" << c.customIdentifier << "' " << c.actionType << " "
            << c.actionId;
    }
    // Without a target id only the five actions that need none are complete.
    for (int type : DeviceAction::getActionTypes()) {
        // keyAction already supplies the trigger and the event id and leaves the action id at -1,
        // so the action type set next is all that decides the result.
        auto action = keyAction(1, QStringLiteral("F9"));
        action->setActionType(type);
        // Type 12 sits between the targetless types but does need a target, so a range test from 8
        // to 13 would be wrong here.
        const bool targetless = type == 8 || type == 9 || type == 10 || type == 11 || type == 13;
        EXPECT_EQ(DeviceAction::isComplete(action), targetless) << type;
    }
}

TEST(DeviceActionTest, ActionTypesAreOneToThirteenInOrder)
{
    // QList compares element by element, so the order is checked as well as the content. A new
    // action type has to be added here, and to the targetless set above if it works without an
    // action id.
    EXPECT_EQ(DeviceAction::getActionTypes(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(DeviceActionTest, KeySequenceFollowsTheEventIdOnlyOnUpdate)
{
    auto action = DeviceAction::create();
    action->setEventId(QStringLiteral("Ctrl+F2"));
    // Setting the event id stores the text alone; the sequence stays empty until updateKeySequence
    // parses it.
    EXPECT_TRUE(action->getKeySequence().isEmpty());
    action->updateKeySequence();
    const QKeySequence ctrlF2(Qt::CTRL | Qt::Key_F2);
    EXPECT_EQ(action->getKeySequence().matches(ctrlF2), QKeySequence::ExactMatch);
    EXPECT_NE(action->getKeySequence().matches(QKeySequence(Qt::Key_F2)), QKeySequence::ExactMatch);
    // PortableText gives the same "Ctrl+F2" on each platform, whereas the native form may use
    // symbols or translated names.
    EXPECT_EQ(action->getKeySequence().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+F2"));

    action->setEventId(QStringLiteral("F5"));
    // The two fields now disagree: the event id says F5 while the sequence is still Ctrl+F2. Code
    // that changes the event id must call updateKeySequence before it relies on key lookups.
    EXPECT_EQ(action->getKeySequence(), ctrlF2);
}

TEST(DeviceActionTest, CloneCopiesEveryFieldIntoANewAction)
{
    // The fields get values other than the defaults of a new action, so one that clone left out
    // would show up as -1, 0 or empty.
    auto action = keyAction(12, QStringLiteral("Alt+F4"), 3);
    action->setCustomIdentifier(QStringLiteral("77"));
    action->setActionType(DeviceAction::ActionPlayStream);
    action->setActionId(9);
    auto copy = action->clone();
    // If clone returned the same object, the comparisons below would pass without proving
    // anything, so the test stops here in that case.
    ASSERT_NE(copy.data(), action.data());
    EXPECT_EQ(copy->getId(), 12);
    EXPECT_EQ(copy->getDeviceId(), 3);
    EXPECT_EQ(copy->getEventType(), DeviceAction::EventTypeTrigger);
    EXPECT_EQ(copy->getEventId(), QStringLiteral("Alt+F4"));
    EXPECT_EQ(copy->getCustomIdentifier(), QStringLiteral("77"));
    EXPECT_EQ(copy->getActionType(), DeviceAction::ActionPlayStream);
    EXPECT_EQ(copy->getActionId(), 9);
    EXPECT_EQ(copy->getKeySequence(), QKeySequence(Qt::ALT | Qt::Key_F4));
    // Changing the copy and reading the original back shows that they share no state for this
    // field.
    copy->setActionId(1);
    EXPECT_EQ(action->getActionId(), 9);
}

TEST(DeviceActionListTest, KeySequenceLookupTakesTheFirstKeyboardAction)
{
    // Actions 1, 3 and 4 carry the text Ctrl+F2. Action 1 is skipped because it belongs to device
    // 4, and 3 comes before 4, so the lookup must return 3.
    auto list = DeviceActionList::create();
    list->append(keyAction(1, QStringLiteral("Ctrl+F2"), 4)); // a joystick's rule with the same text
    list->append(keyAction(2, QStringLiteral("F5")));
    list->append(keyAction(3, QStringLiteral("Ctrl+F2")));
    list->append(keyAction(4, QStringLiteral("Ctrl+F2")));
    list->append(keyAction(5, QStringLiteral("3"), 7)); // joystick button 3
    list->append(identifierAction(6, QStringLiteral("42")));

    auto found = list->getByKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F2));
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getId(), 3);
    EXPECT_EQ(list->getByKeySequence(QKeySequence(Qt::Key_F5))->getId(), 2);
    // A button number parses as a key, but belongs to its joystick.
    EXPECT_TRUE(list->getByKeySequence(QKeySequence(Qt::Key_3)).isNull());
    // A sequence that no rule uses gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_TRUE(list->getByKeySequence(QKeySequence(Qt::Key_F6)).isNull());
    // Partial matches do not count.
    EXPECT_TRUE(
        list->getByKeySequence(QKeySequence::fromString(QStringLiteral("Ctrl+F2, A"), QKeySequence::PortableText))
            .isNull());
}

TEST(DeviceActionListTest, EmptyKeySequenceFindsNoIdentifierCallRule)
{
    // The rule's own sequence is empty and so equals the one searched for. A plain comparison
    // would return it, so the lookup has to rule out the empty case.
    auto list = DeviceActionList::create();
    list->append(identifierAction(1, QStringLiteral("42")));
    EXPECT_TRUE(list->getByKeySequence(QKeySequence()).isNull());
}

TEST(DeviceActionListTest, CustomIdentifierLookupTakesTheLastExactMatch)
{
    auto list = DeviceActionList::create();
    // A new action has id -1, but an empty list still reports that it holds no such id.
    EXPECT_FALSE(list->containsId(-1));
    EXPECT_TRUE(list->getByCustomIdentifier(QStringLiteral("42")).isNull());
    list->append(identifierAction(1, QStringLiteral("42")));
    list->append(identifierAction(2, QStringLiteral("ABC")));
    list->append(identifierAction(3, QStringLiteral("42")));
    list->append(keyAction(4, QStringLiteral("F1")));
    // Actions 1 and 3 both have "42" and the later one wins, the reverse of the key sequence
    // lookup. Reordering the list can therefore change which rule an identifier call runs.
    EXPECT_EQ(list->getByCustomIdentifier(QStringLiteral("42"))->getId(), 3);
    // Case counts: "abc" does not find "ABC". The check for "4" below shows that a prefix of "42"
    // is no match either.
    EXPECT_TRUE(list->getByCustomIdentifier(QStringLiteral("abc")).isNull());
    EXPECT_EQ(list->getByCustomIdentifier(QStringLiteral("ABC"))->getId(), 2);
    EXPECT_TRUE(list->getByCustomIdentifier(QStringLiteral("4")).isNull());
    EXPECT_TRUE(list->containsId(4));
    EXPECT_FALSE(list->containsId(5));
}

// User-session datasets.

TEST(UserSessionDatasetTest, Defaults)
{
    auto dataset = UserSessionDataset::create();
    EXPECT_EQ(dataset->getId(), 0u);
    EXPECT_EQ(dataset->getCreatedTimestamp(), 0);
    // isNull is stricter than isEmpty: a string set to "" would fail here, so these defaults are
    // strings that were never set.
    EXPECT_TRUE(dataset->getApplicationVersion().isNull());
    // The file list exists from the start, so callers can append to it without creating one.
    ASSERT_FALSE(dataset->getFiles().isNull());
    EXPECT_TRUE(dataset->getFiles()->isEmpty());

    auto file = UserSessionDatasetFile::create();
    EXPECT_EQ(file->getId(), 0u);
    EXPECT_EQ(file->getDatasetId(), 0u);
    EXPECT_TRUE(file->getChecksum().isNull());
    EXPECT_TRUE(file->getDataType().isNull());
    EXPECT_TRUE(file->getFileType().isNull());
    EXPECT_TRUE(file->getFileName().isNull());
    EXPECT_FALSE(file->isContentMissing());
    EXPECT_TRUE(file->getContents().isEmpty());
}

TEST(UserSessionDatasetTest, DatasetIdFollowsSetIdSetFilesAndAddFileOnly)
{
    auto dataset = UserSessionDataset::create();
    auto a = datasetFile(1, QStringLiteral("a"));
    auto b = datasetFile(2, QStringLiteral("b"));
    dataset->addFile(a);
    dataset->addFile(b);
    // Both files were added while the dataset id was 0. setId must pass the new id on to the files
    // it already holds, or they would keep 0.
    dataset->setId(7);
    EXPECT_EQ(a->getDatasetId(), 7u);
    EXPECT_EQ(b->getDatasetId(), 7u);

    auto later = datasetFile(3, QStringLiteral("c"));
    // The stale 99 shows that addFile overwrites whatever dataset id the file had.
    later->setDatasetId(99);
    dataset->addFile(later);
    EXPECT_EQ(later->getDatasetId(), 7u);

    // Changes made around the dataset's own operations stay as they are.
    a->setDatasetId(5);
    auto direct = datasetFile(4, QStringLiteral("d"));
    direct->setDatasetId(11);
    // getFiles returns the dataset's own list, so this append goes around addFile and the file
    // keeps its 11. Code that wants the ids in step has to use addFile, setFiles or setId.
    dataset->getFiles()->append(direct);
    EXPECT_EQ(a->getDatasetId(), 5u);
    EXPECT_EQ(direct->getDatasetId(), 11u);

    // setFiles shares the caller's list and renumbers its files.
    auto files = UserSessionDatasetFileList::create();
    auto taken = datasetFile(5, QStringLiteral("e"));
    files->append(taken);
    dataset->setFiles(files);
    // Both pointers refer to one list, so later changes through the caller's pointer also show in
    // the dataset.
    EXPECT_EQ(dataset->getFiles(), files);
    EXPECT_EQ(taken->getDatasetId(), 7u);
    // A null list is replaced by an empty one, which keeps the rule that getFiles does not return
    // null after setFiles.
    dataset->setFiles({});
    ASSERT_FALSE(dataset->getFiles().isNull());
    EXPECT_TRUE(dataset->getFiles()->isEmpty());
}

TEST(UserSessionDatasetListTest, LatestIsTheFirstOfTheNewest)
{
    auto list = UserSessionDatasetList::create();
    // An empty list has no latest dataset and returns null.
    EXPECT_TRUE(list->getLatest().isNull());
    list->append(datasetCreatedAt(1, 100));
    list->append(datasetCreatedAt(2, 300));
    list->append(datasetCreatedAt(3, 300));
    list->append(datasetCreatedAt(4, -5));
    // Datasets 2 and 3 tie at 300 and the earlier one stays, so a later dataset must be strictly
    // newer to replace it. Dataset 4 is last in the list but oldest, so position alone does not
    // decide.
    EXPECT_EQ(list->getLatest()->getId(), 2u);

    // Signed 64-bit times: past 2038 and before 1970.
    auto far = UserSessionDatasetList::create();
    // Read as unsigned, -1 would be the largest possible time and dataset 1 would win.
    far->append(datasetCreatedAt(1, -1));
    // The constant is widened to 64 bits before the shift, since shifting a 32-bit int by 33 is
    // undefined. The result, 8589934592, does not fit in 32 bits.
    far->append(datasetCreatedAt(2, int64_t{1} << 33));
    EXPECT_EQ(far->getLatest()->getId(), 2u);
}

TEST(UserSessionDatasetFileListTest, FindByChecksumIsExactAndTakesTheFirst)
{
    auto files = UserSessionDatasetFileList::create();
    EXPECT_TRUE(files->findByChecksum(QStringLiteral("ab")).isNull());
    files->append(datasetFile(1, QStringLiteral("9e107d9d372bb6826bd81d3542a419d6")));
    files->append(datasetFile(2, QStringLiteral("e4d909c290d0fb1ca068ffaddf22cbd0")));
    files->append(datasetFile(3, QStringLiteral("9e107d9d372bb6826bd81d3542a419d6")));
    // Files 1 and 3 share this checksum, and the first in list order is returned.
    EXPECT_EQ(files->findByChecksum(QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"))->getId(), 1u);
    // The comparison is case-sensitive, so a caller must use the same letter case as the stored
    // checksum. A leading part of it, as on the next line, finds nothing.
    EXPECT_TRUE(files->findByChecksum(QStringLiteral("9E107D9D372BB6826BD81D3542A419D6")).isNull());
    EXPECT_TRUE(files->findByChecksum(QStringLiteral("9e107d9d")).isNull());
}

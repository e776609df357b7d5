// The device-actions flag and the three preference readers that sit with the
// application event filter.
#include "gui/main/views/GUIEventFilterFunctions.h"

#include "model/Preferences.h"

#include <gtest/gtest.h>

// The flag belongs to no object, so its value outlives a test; the last setter call puts it back
// to true for whatever runs next.
TEST(DeviceActionsFlag, TrueAtStartAndFollowsItsSetter)
{
    EXPECT_TRUE(isDeviceActionsEnabled());
    setDeviceActionsEnabled(false);
    EXPECT_FALSE(isDeviceActionsEnabled());
    // A second false in a row must leave the flag false, which shows that the setter stores its
    // argument and does not toggle.
    setDeviceActionsEnabled(false);
    EXPECT_FALSE(isDeviceActionsEnabled());
    setDeviceActionsEnabled(true);
    EXPECT_TRUE(isDeviceActionsEnabled());
}

// One stored key with the result of all three readers, so a row also shows that a key leaves the
// other two readers at 863, 1 and 0.
struct PreferenceReaderCase {
    const char *key;
    const char *stored; // null: the key is absent
    int viewInfos;
    int viewMode;
    int itemSize;
};

TEST(EventFilterPreferenceReaders, StoredValuesMapAsTheMediaListExpects)
{
    // The view mode is 1 for a missing key or "0" and 0 for the other values here, even "-1". Item
    // sizes 1 and 2 pass through, while "3" and "-2" fall back to 0.
    const PreferenceReaderCase cases[] = {
        {nullptr, nullptr, 863, 1, 0},
        {"settings.streamlist.view.mode", "0", 863, 1, 0},
        {"settings.streamlist.view.mode", "1", 863, 0, 0},
        {"settings.streamlist.view.mode", "2", 863, 0, 0},
        {"settings.streamlist.view.mode", "-1", 863, 0, 0},
        {"settings.streamlist.item.size", "0", 863, 1, 0},
        {"settings.streamlist.item.size", "1", 863, 1, 1},
        {"settings.streamlist.item.size", "2", 863, 1, 2},
        {"settings.streamlist.item.size", "3", 863, 1, 0},
        {"settings.streamlist.item.size", "-2", 863, 1, 0},
        {"settings.visualization.viewinfos", "0", 0, 1, 0},
        {"settings.visualization.viewinfos", "5", 5, 1, 0},
    };
    for (const PreferenceReaderCase &c : cases) {
        // Building a std::string from a null pointer is undefined, hence the two checks for the
        // row without a key.
        SCOPED_TRACE(std::string(c.key ? c.key : "none") + "=" + (c.stored ? c.stored : ""));
        auto preferences = QSharedPointer<Preferences>::create();
        if (c.key)
            preferences->setValue(QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        EXPECT_EQ(preferencesViewInfos(preferences), c.viewInfos);
        EXPECT_EQ(preferencesStreamListViewMode(preferences), c.viewMode);
        EXPECT_EQ(preferencesStreamListItemSize(preferences), c.itemSize);
    }
}

TEST(EventFilterPreferenceReaders, NullPreferencesReadAsEmptyOnes)
{
    const QSharedPointer<Preferences> none;
    EXPECT_EQ(preferencesViewInfos(none), 863);
    EXPECT_EQ(preferencesStreamListViewMode(none), 1);
    EXPECT_EQ(preferencesStreamListItemSize(none), 0);
}

/*
 * Checks the process-wide objects and flags behind the free get and set functions: what they hold
 * before anything runs, how long a shared object lives when its pointer is set again or replaced,
 * and whether changed flags go back. This state outlives a single test, so the tests that change
 * it hold an AppGlobalsGuard, while the first test only reads. Preferences objects with a counting
 * deleter make deletions visible to the lifetime tests.
 */
#include "app/paths/ProgramGlobals.h"
#include "model/Preferences.h"
#include "support/app/AppGlobalsGuard.h"

#include <gtest/gtest.h>

namespace
{

// Runs first in its process (the guard of every other test puts the values back).
TEST(ProgramGlobals, ValuesBeforeAnyRun)
{
    EXPECT_TRUE(getPreferences().isNull());
    EXPECT_TRUE(getServiceInfosList().isNull());
    EXPECT_TRUE(getNamedDeviceList().isNull());
    EXPECT_TRUE(getNamedProgramDeviceList().isNull());
    EXPECT_TRUE(getMosaicMediaList().isNull());
    EXPECT_TRUE(getCycleStreamDeviceList().isNull());
    EXPECT_TRUE(getWindowGroupList().isNull());
    EXPECT_TRUE(getDeviceActionList().isNull());
    EXPECT_TRUE(getMapImageList().isNull());
    EXPECT_TRUE(getRecordingExportList().isNull());
    EXPECT_TRUE(getRecordingExportDownloadList().isNull());
    EXPECT_TRUE(getFastTaskThread().isNull());
    EXPECT_TRUE(getLongTaskThread().isNull());
    EXPECT_TRUE(getDeviceManagerThread().isNull());
    EXPECT_TRUE(getCommandServiceThread().isNull());
    EXPECT_TRUE(getAudioOutputThread().isNull());
    EXPECT_TRUE(getUserSessionServiceController().isNull());
    EXPECT_TRUE(isSyncThreadEnabled());
    EXPECT_TRUE(canRetryStartup());
    EXPECT_FALSE(isRestartRequested());
    EXPECT_FALSE(isUserSessionActive());
    EXPECT_TRUE(getAllowedVideoInputFormats().isEmpty());
    EXPECT_TRUE(getAllowedAudioInputFormats().isEmpty());
    EXPECT_EQ(getVideoRenderingBackend(), 0);
    EXPECT_EQ(getFisheyeRenderer(), 0);
    EXPECT_EQ(getThemeColorHex(), QStringLiteral("4E67A1"));
    EXPECT_EQ(getThemeColorName(), QStringLiteral("#4E67A1"));
    EXPECT_EQ(getThemeColorValue(), QStringLiteral("0x4E67A1"));
    EXPECT_EQ(DisplayConstants::MediaActionsIconSize, QSize(16, 16));
    EXPECT_EQ(DisplayConstants::StreamControlIconSize, QSize(16, 16));
    EXPECT_EQ(DisplayConstants::MediaViewIconSize, QSize(16, 16));
    EXPECT_EQ(DisplayConstants::MagneticSliderColor, Qt::darkGray);
    EXPECT_EQ(DisplayConstants::TransformationCropAndFisheye, 3);
    EXPECT_EQ(DisplayConstants::TransformationAll, 7);
    EXPECT_STREQ(AppIdentity::ApplicationName, "Talvenor Viewer");
    EXPECT_STREQ(AppIdentity::ApplicationVersion, "4.4.1");
    EXPECT_STREQ(AppIdentity::ApplicationIdentifier, "Talvenor-viewer");
}

// The count is a function-local static shared by the whole process, so a test that reads it must
// set it to 0 first.
struct Counted {
    static int &deleted()
    {
        static int count = 0;
        return count;
    }
};

QSharedPointer<Preferences> countedPreferences()
{
    // The deleter runs when the last reference goes, so the count rises once per object, and the
    // object is still really deleted.
    return QSharedPointer<Preferences>(new Preferences, [](Preferences *p) {
        ++Counted::deleted();
        delete p;
    });
}

TEST(ProgramGlobals, SettingTheHeldPointerKeepsTheObject)
{
    TvTest::AppGlobalsGuard globals;
    Counted::deleted() = 0;
    setPreferences(countedPreferences());
    Preferences *held = getPreferences().data();
    // Sets the pointer from its own getter. A setter that let go of the old reference before
    // taking the new one could delete the object here, and the count would be 1.
    setPreferences(getPreferences());
    EXPECT_EQ(Counted::deleted(), 0);
    EXPECT_EQ(getPreferences().data(), held);
    // The same check with a separate copy, which holds a second reference during the call.
    const QSharedPointer<Preferences> copy = getPreferences();
    setPreferences(copy);
    EXPECT_EQ(Counted::deleted(), 0);
}

TEST(ProgramGlobals, ReplacingTheLastReferenceDeletesTheOldObject)
{
    TvTest::AppGlobalsGuard globals;
    Counted::deleted() = 0;
    setPreferences(countedPreferences());
    {
        // While the global is null this copy is the only owner. It is handed back before the scope
        // ends, which leaves the global as sole owner again.
        const QSharedPointer<Preferences> other = getPreferences();
        setPreferences(QSharedPointer<Preferences>());
        EXPECT_EQ(Counted::deleted(), 0) << "a caller's copy keeps it";
        setPreferences(other);
    }
    // Nobody else holds the first object now, so replacing it makes the count 1; clearing the
    // pointer below deletes the second object and makes it 2.
    setPreferences(countedPreferences());
    EXPECT_EQ(Counted::deleted(), 1);
    setPreferences(QSharedPointer<Preferences>());
    EXPECT_EQ(Counted::deleted(), 2);
}

TEST(ProgramGlobals, FlagsKeepWhatIsSetAndTheGuardPutsThemBack)
{
    {
        // The inner scope ends the guard's life before the last four checks, which read the values
        // it put back.
        TvTest::AppGlobalsGuard globals;
        setRestartRequested(true);
        clearStartupRetry();
        setSyncThreadEnabled(false);
        setAllowedVideoInputFormats({QStringLiteral("MJPEG")});
        EXPECT_TRUE(isRestartRequested());
        EXPECT_FALSE(canRetryStartup());
        EXPECT_FALSE(isSyncThreadEnabled());
        EXPECT_EQ(getAllowedVideoInputFormats(), QStringList{QStringLiteral("MJPEG")});
    }
    EXPECT_FALSE(isRestartRequested());
    EXPECT_TRUE(canRetryStartup());
    EXPECT_TRUE(isSyncThreadEnabled());
    EXPECT_TRUE(getAllowedVideoInputFormats().isEmpty());
}

} // namespace

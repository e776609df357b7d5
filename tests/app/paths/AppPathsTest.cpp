#include "app/paths/AppPaths.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"

#include <QDir>
#include <QFileInfo>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class AppFolders : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return base + QLatin1Char('/') + relative; }

    TvTest::AppGlobalsGuard globals;
    TvTest::TempDir temp;
    const QString base = QString::fromStdString(temp.path()) + QStringLiteral("/config");
};

struct FolderRow {
    const QDir (*getter)();
    const char *relative;
};

const FolderRow SharedRows[] = {
    {getConfigurationDirectory, ""},
    {getLogsDirectory, "logs"},
    {getOverviewDirectory, "overview"},
    {getExportDirectory, "export"},
    {getScreencastDirectory, "screencast"},
    {getMapsDirectory, "maps"},
    {getCacheDirectory, "cache"},
    {getHttpCacheDirectory, "cache/http"},
    {getMapCacheDirectory, "cache/map"},
    {getReportsDirectory, "reports"},
    {getSearchEventHistoriesDirectory, "search_event_histories"},
    {getSoundDirectory, "sound"},
    {getUsersSessionsDirectory, "users_sessions"},
    {getUserOverviewDirectory, "users_sessions/overview"},
    {getUserMapsDirectory, "users_sessions/maps"},
    {getUserSoundDirectory, "users_sessions/sound"},
    {getUserExportDirectory, "users_sessions/export"},
};

TEST_F(AppFolders, InitGivesTheTableAndCreatesNothing)
{
    initApplicationDirectories(QDir(base));
    for (const FolderRow &row : SharedRows) {
        const QString relative = QString::fromLatin1(row.relative);
        EXPECT_EQ(QDir::cleanPath(row.getter().path()), relative.isEmpty() ? base : path(relative)) << row.relative;
    }
    EXPECT_FALSE(QFileInfo::exists(base));
}

TEST_F(AppFolders, UserSessionSwitchesOnlyTheFourFolders)
{
    initApplicationDirectories(QDir(base));
    setUserSessionActive(true);
    initUserSessionDirectories(QStringLiteral("0b5a7c1e-uuid"));
    const QString user = QStringLiteral("users_sessions/0b5a7c1e-uuid/");
    EXPECT_EQ(getOverviewDirectory().path(), path(user + "overview"));
    EXPECT_EQ(getMapsDirectory().path(), path(user + "maps"));
    EXPECT_EQ(getSoundDirectory().path(), path(user + "sound"));
    EXPECT_EQ(getExportDirectory().path(), path(user + "export"));
    EXPECT_EQ(getUserOverviewDirectory().path(), path(user + "overview"));
    EXPECT_EQ(getUsersSessionsDirectory().path(), path("users_sessions/0b5a7c1e-uuid"));
    EXPECT_EQ(getLogsDirectory().path(), path("logs"));
    EXPECT_EQ(getScreencastDirectory().path(), path("screencast"));
    EXPECT_EQ(getHttpCacheDirectory().path(), path("cache/http"));
    EXPECT_EQ(getSearchEventHistoriesDirectory().path(), path("search_event_histories"));
    EXPECT_FALSE(QFileInfo::exists(base));
}

TEST_F(AppFolders, RestartedRunAfterASessionUsesTheFoldersDirectlyInUsersSessions)
{
    initApplicationDirectories(QDir(base));
    setUserSessionActive(true);
    initUserSessionDirectories(QStringLiteral("u1"));
    initApplicationDirectories(QDir(base));
    EXPECT_TRUE(isUserSessionActive());
    EXPECT_EQ(getOverviewDirectory().path(), path("users_sessions/overview"));
    EXPECT_EQ(getMapsDirectory().path(), path("users_sessions/maps"));
    EXPECT_EQ(getSoundDirectory().path(), path("users_sessions/sound"));
    EXPECT_EQ(getExportDirectory().path(), path("users_sessions/export"));
}

TEST_F(AppFolders, WithoutSessionTheSharedFoldersAndTheFlagStartsFalse)
{
    AppPathsTesting::resetUserSessionFlag();
    EXPECT_FALSE(isUserSessionActive());
    initApplicationDirectories(QDir(base));
    initUserSessionDirectories(QStringLiteral("u1"));
    EXPECT_EQ(getSoundDirectory().path(), path("sound"));
    EXPECT_EQ(getUserSoundDirectory().path(), path("users_sessions/u1/sound"));
}

// The working folder changes: these run serially in this one binary.
TEST_F(AppFolders, FontFilePathRows)
{
    const QString work = QString::fromStdString(temp.path()) + QStringLiteral("/work");
    // A folder name beyond ASCII keeps its letters in the path.
    const QString application = QString::fromStdString(temp.path()) + QString::fromUtf8("/appli-\u00e9t\u00e9");
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QDir::setCurrent(work));
    setApplicationDirectory(QDir(application));

    // Neither folder: empty, and looked up again at the next call.
    AppPathsTesting::resetFontFilePath();
    EXPECT_TRUE(getFontFilePath().isEmpty());

    // Only the application folder's "fonts" (no font file in it).
    ASSERT_TRUE(QDir().mkpath(application + QStringLiteral("/fonts")));
    EXPECT_EQ(getFontFilePath(), (application + QStringLiteral("/fonts/DejaVuSerif.ttf")).toUtf8());

    // "./fonts" wins, but a path once found is kept.
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/fonts")));
    EXPECT_EQ(getFontFilePath(), (application + QStringLiteral("/fonts/DejaVuSerif.ttf")).toUtf8());
    AppPathsTesting::resetFontFilePath();
    EXPECT_EQ(getFontFilePath(), QByteArray("./fonts/DejaVuSerif.ttf"));
}

TEST_F(AppFolders, DefaultAlarmSoundIsAlwaysAbsolute)
{
    const QString work = QString::fromStdString(temp.path()) + QStringLiteral("/work");
    const QString application = QString::fromStdString(temp.path()) + QStringLiteral("/app");
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QDir::setCurrent(work));
    setApplicationDirectory(QDir(application));

    EXPECT_EQ(getDefaultAlarmSoundFilePath(), application + QStringLiteral("/sound/01_Alarm_01.wav"));
    EXPECT_TRUE(QDir::isAbsolutePath(getDefaultAlarmSoundFilePath()));

    setApplicationDirectory(QDir(QStringLiteral("relative-app")));
    EXPECT_TRUE(QDir::isAbsolutePath(getDefaultAlarmSoundFilePath()));

    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/sound")));
    EXPECT_EQ(getDefaultSoundDirectory().path(), QStringLiteral("./sound"));
    EXPECT_EQ(getDefaultAlarmSoundFilePath(), work + QStringLiteral("/sound/01_Alarm_01.wav"));
}

// Acquisition, task and GUI threads all ask for folders at once; each call
// works on its own QDir, so the lazily resolved absolute paths never race.
TEST_F(AppFolders, ManyThreadsResolveTheFoldersAtOnce)
{
    initApplicationDirectories(QDir(base));
    AppPathsTesting::resetFontFilePath();
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const FolderRow &row = SharedRows[(t + i) % std::size(SharedRows)];
                const QString relative = QString::fromLatin1(row.relative);
                if (row.getter().absolutePath() != (relative.isEmpty() ? base : path(relative)))
                    ++wrong[t];
                if (getFontFilePath() != getFontFilePath())
                    ++wrong[t];
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

} // namespace

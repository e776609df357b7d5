#include "app/paths/ConfigurationDirectory.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

class ConfigurationFolder : public ::testing::Test
{
protected:
    QString home() const { return QString::fromStdString(temp.path()); }
    QString at(const QString &relative) const { return home() + QLatin1Char('/') + relative; }

    TvTest::TempDir temp;
    TvTest::HomeGuard homeGuard{QString::fromStdString(temp.path())};
};

// Records what migratePaths is asked for.
struct RecordingController {
    int calls = 0;
    QString former;
    QString current;
    bool migratePaths(const QDir &from, const QDir &to)
    {
        ++calls;
        former = from.path();
        current = to.path();
        return true;
    }
};

TEST_F(ConfigurationFolder, BothFoldersKeepTheNewOneAndLeaveTheOldAlone)
{
    ASSERT_TRUE(QDir().mkpath(at("Talvenor/Talvenor-viewer")));
    ASSERT_TRUE(QDir().mkpath(at("Brovanel-client")));
    QFile marker(at("Brovanel-client/db.sqlite"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    ConfigurationDirectory directory;
    QDir out;
    EXPECT_TRUE(directory.init(out));
    EXPECT_EQ(out.path(), at("Talvenor/Talvenor-viewer"));
    EXPECT_FALSE(directory.isMoved());
    EXPECT_TRUE(QFileInfo::exists(at("Brovanel-client/db.sqlite")));
    RecordingController controller;
    EXPECT_TRUE(directory.migratePaths(controller));
    EXPECT_EQ(controller.calls, 0);
}

TEST_F(ConfigurationFolder, OldFolderOnlyIsMovedWithItsContent)
{
    ASSERT_TRUE(QDir().mkpath(at("Brovanel-client/maps")));
    QFile file(at("Brovanel-client/maps/mapimage_0001.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture");
    file.close();

    QtMessageCapture messages;
    ConfigurationDirectory directory;
    QDir out;
    EXPECT_TRUE(directory.init(out));
    EXPECT_EQ(out.path(), at("Talvenor/Talvenor-viewer"));
    EXPECT_TRUE(directory.isMoved());
    EXPECT_FALSE(QFileInfo::exists(at("Brovanel-client")));
    QFile moved(at("Talvenor/Talvenor-viewer/maps/mapimage_0001.jpg"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("picture"));
    EXPECT_EQ(
        messages.count(QtDebugMsg, QStringLiteral("[Main] Moving old configuration path: ") + at("Brovanel-client")),
        1);

    RecordingController controller;
    EXPECT_TRUE(directory.migratePaths(controller));
    EXPECT_EQ(controller.calls, 1);
    EXPECT_EQ(controller.former, at("Brovanel-client"));
    EXPECT_EQ(controller.current, at("Talvenor/Talvenor-viewer"));

    // A later start finds the new folder and rewrites nothing.
    ConfigurationDirectory later;
    EXPECT_TRUE(later.init(out));
    EXPECT_FALSE(later.isMoved());
    RecordingController again;
    EXPECT_TRUE(later.migratePaths(again));
    EXPECT_EQ(again.calls, 0);
}

TEST_F(ConfigurationFolder, NeitherFolderCreatesTwoEmptyFolders)
{
    ConfigurationDirectory directory;
    QDir out;
    EXPECT_TRUE(directory.init(out));
    EXPECT_FALSE(directory.isMoved());
    EXPECT_TRUE(QFileInfo(at("Talvenor/Talvenor-viewer")).isDir());
    EXPECT_TRUE(QDir(at("Talvenor/Talvenor-viewer")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(at("Talvenor")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Talvenor-viewer")});
    EXPECT_EQ(directory.getNewDirectory().path(), out.path());
}

TEST_F(ConfigurationFolder, ParentThatCannotBeCreatedGivesFalseTheCriticalLineAndOut)
{
    // A file where the parent folder should be.
    QFile blocker(at("Talvenor"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QtMessageCapture messages;
    ConfigurationDirectory directory;
    QDir out;
    EXPECT_FALSE(directory.init(out));
    EXPECT_EQ(out.path(), at("Talvenor/Talvenor-viewer"));
    EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Main] Cannot create parent configuration directory")), 1);
}

TEST_F(ConfigurationFolder, FindOldDirectoryLeavesOutUntouchedWithoutOne)
{
    ConfigurationDirectory directory;
    QDir out(QStringLiteral("/untouched"));
    EXPECT_FALSE(directory.findOldDirectory(out));
    EXPECT_EQ(out.path(), QStringLiteral("/untouched"));
    ASSERT_TRUE(QDir().mkpath(at("Brovanel-client")));
    EXPECT_TRUE(directory.findOldDirectory(out));
    EXPECT_EQ(out.path(), at("Brovanel-client"));
}

TEST_F(ConfigurationFolder, FolderIsOwnerOnlyWhetherMadeMovedOrFound)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
                                               QFileDevice::ExeUser;
    const QFileDevice::Permissions wide =
        ownerOnly | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    struct Case {
        const char *name;
        const char *prepared; // a folder made beforehand with wide bits, or none
    };
    const Case cases[] = {
        {"made", nullptr},
        {"moved", "Brovanel-client"},
        {"found", "Talvenor/Talvenor-viewer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(at(QStringLiteral("Talvenor"))).removeRecursively();
        if (c.prepared) {
            ASSERT_TRUE(QDir().mkpath(at(QString::fromLatin1(c.prepared))));
            ASSERT_TRUE(QFile::setPermissions(at(QString::fromLatin1(c.prepared)), wide));
        }
        ConfigurationDirectory directory;
        QDir out;
        ASSERT_TRUE(directory.init(out));
        EXPECT_EQ(QFileInfo(out.absolutePath()).permissions(), ownerOnly);
    }
}

} // namespace

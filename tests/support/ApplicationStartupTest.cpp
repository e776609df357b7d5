#include "support/QApplicationStartup.h"
#include "support/QFileShortcut.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace
{

class ApplicationStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.path() + "/config"));
    }
    void TearDown() override
    {
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    std::string entry() const { return folder.path() + "/config/autostart/Talvenor-viewer.desktop"; }

    TvTest::TempDir folder;
    QByteArray savedConfig;
};

std::string execLine(const std::string &content)
{
    const size_t at = content.find("\nExec=");
    if (at == std::string::npos)
        return std::string();
    const size_t end = content.find('\n', at + 1);
    return content.substr(at + 6, end - at - 6);
}

TEST_F(ApplicationStartupTest, RegisterFollowUnregister)
{
    QApplicationStartup startup;
    startup.setName(QStringLiteral("Talvenor-viewer"));
    EXPECT_FALSE(startup.isRegistered());
    EXPECT_FALSE(startup.unregisterStartup());

    ASSERT_TRUE(startup.registerStartup());
    const std::string content = TvTest::readFile(entry());
    EXPECT_EQ(0u, content.find("[Desktop Entry]\n"));
    EXPECT_NE(std::string::npos, content.find("\nType=Application\n"));
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    EXPECT_EQ("\"" + program + "\" ", execLine(content));
    EXPECT_TRUE(startup.isRegistered());

    EXPECT_TRUE(startup.unregisterStartup());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(entry())));
    EXPECT_FALSE(startup.isRegistered());
    EXPECT_FALSE(startup.unregisterStartup());
}

TEST_F(ApplicationStartupTest, EntryContentDecidesRegistration)
{
    struct Case {
        const char *name;
        const char *content;
        bool registered;
    };
    const Case cases[] = {
        {"quoted program", "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/tv\" \n", true},
        {"empty Exec", "[Desktop Entry]\nType=Application\nExec=\n", false},
        {"Exec of another group", "[Desktop Action x]\nExec=/usr/bin/tv\n", false},
        {"no Exec", "[Desktop Entry]\nType=Application\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("config/autostart/Talvenor-viewer.desktop", c.content);
        EXPECT_EQ(c.registered, QApplicationStartup::readRunValue(QStringLiteral("Talvenor-viewer")));
    }
    for (const char *name : {"", ".", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(
            QApplicationStartup::writeRunValue(QString::fromLatin1(name), QStringLiteral("/bin/true"), QString()));
        EXPECT_FALSE(QApplicationStartup::readRunValue(QString::fromLatin1(name)));
        EXPECT_FALSE(QApplicationStartup::deleteRunValue(QString::fromLatin1(name)));
    }
}

TEST_F(ApplicationStartupTest, ExecIsQuotedByDesktopEntryRules)
{
    struct Case {
        const char *program;
        const char *arguments;
        const char *exec;
    };
    const Case cases[] = {
        {"/opt/tv/viewer", "", R"("/opt/tv/viewer" )"},
        {"/opt/tv dir/a\"b$c\\d%e`f", "", R"("/opt/tv dir/a\\"b\\$c\\\\d%%e\\`f" )"},
        {"/opt/tv/viewer", "--no-autostart \"x y\"", R"("/opt/tv/viewer" "--no-autostart" "x y")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        ASSERT_TRUE(QApplicationStartup::writeRunValue(QStringLiteral("Talvenor-viewer"), QString::fromUtf8(c.program),
                                                       QString::fromUtf8(c.arguments)));
        EXPECT_EQ(std::string(c.exec), execLine(TvTest::readFile(entry())));
        EXPECT_TRUE(QApplicationStartup::readRunValue(QStringLiteral("Talvenor-viewer")));
    }
}

TEST_F(ApplicationStartupTest, LauncherInExistingFolderOnly)
{
    const QString link = QString::fromStdString(folder.path() + "/Open export.desktop");
    ASSERT_TRUE(QFileShortcut::createShortcut(QStringLiteral("/media/export/viewer"), QStringLiteral("--export a.avi"),
                                              QStringLiteral("/media/export"), QStringLiteral("/media/export/tv.png"),
                                              link));
    const std::string content = TvTest::readFile(link.toStdString());
    EXPECT_EQ(R"("/media/export/viewer" "--export" "a.avi")", execLine(content));
    EXPECT_NE(std::string::npos, content.find("\nName=Open export\n"));
    EXPECT_NE(std::string::npos, content.find("\nPath=/media/export\n"));
    EXPECT_NE(std::string::npos, content.find("\nIcon=/media/export/tv.png\n"));
    EXPECT_TRUE(QFileInfo(link).isExecutable());

    const QString missing = QString::fromStdString(folder.path() + "/absent/Open export.desktop");
    EXPECT_FALSE(QFileShortcut::createShortcut(QStringLiteral("/media/export/viewer"), QString(), QString(), QString(),
                                               missing));
    EXPECT_EQ(QFileShortcut::Failure, QFileShortcut::create(QStringLiteral("/media/export/viewer"), QString(),
                                                            QString(), QStringLiteral("d"), QString(), missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace

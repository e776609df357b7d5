// The program as `cmake --install` lays it out: each case installs this build folder with prefix /usr into a
// DESTDIR under its temp folder and looks at the tree, its launcher and the installed program at work.

#include "ProgramSupport.h"
#include "model/Preferences.h"
#include "support/NetNamespace.h"
#include "support/TempDir.h"
#include "support/config/ConfigImportSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{

using AppTest::askCommandService;

constexpr const char AppId[] = "example.talvenor.viewer";
constexpr const char PrivateDir[] = "usr/lib/talvenor-viewer";
constexpr const char FontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const QList<int> IconSizes = {16, 24, 32, 48, 64, 128, 256};

QString sourceDir()
{
    return qEnvironmentVariable("TV_SOURCE_DIR", QStringLiteral(TV_SOURCE_DIR_DEFAULT));
}

struct ToolRun {
    int code = -1;
    QString output;
};

ToolRun runTool(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                const QString &folder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1000, QString::fromUtf8(process.readAll())};
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    return {code, QString::fromUtf8(process.readAll())};
}

// What a link holds, as written (Qt's symLinkTarget resolves it).
QString linkText(const QString &link)
{
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(length)));
}

// Every file and link under root, as paths relative to it (folders left out).
QStringList treeFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << QDir(root).relativeFilePath(it.filePath());
    }
    // Dangling links are files for the listing too.
    QDirIterator links(root, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (links.hasNext()) {
        links.next();
        const QFileInfo info = links.fileInfo();
        if (info.isSymLink() && !info.exists())
            files << QDir(root).relativeFilePath(links.filePath());
    }
    files.sort();
    files.removeDuplicates();
    return files;
}

// Names, sizes, times and permissions of every entry: what a run must leave as it found it.
QStringList treeListing(const QString &root)
{
    QStringList listing;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        listing << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QDir(root).relativeFilePath(it.filePath()))
                       .arg(info.isSymLink() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(int(info.permissions()), 0, 16)
                       .arg(info.symLinkTarget());
    }
    listing.sort();
    return listing;
}

// Item 1's list for prefix /usr, the fallback theme's files as the source tree has them.
QStringList expectedFiles()
{
    const QString lib = QString::fromLatin1(PrivateDir);
    const QString id = QString::fromLatin1(AppId);
    QStringList files{QStringLiteral("usr/bin/talvenor-viewer"),
                      lib + "/talvenor-viewer",
                      lib + "/fonts/DejaVuSerif.ttf",
                      lib + "/sound/01_Alarm_01.wav",
                      "usr/share/applications/" + id + ".desktop",
                      "usr/share/metainfo/" + id + ".metainfo.xml",
                      "usr/share/icons/hicolor/scalable/apps/" + id + ".svg",
                      QStringLiteral("usr/share/man/man1/talvenor-viewer.1"),
                      QStringLiteral("usr/share/doc/talvenor-viewer/copyright"),
                      QStringLiteral("usr/share/doc/talvenor-viewer/changelog.Debian.gz")};
    for (int size : IconSizes)
        files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    const QString theme = sourceDir() + "/resources/icons_themes/app_default";
    for (const QString &file : treeFiles(theme))
        files << lib + "/icons_themes/app_default/" + file;
    files.sort();
    return files;
}

// Gives the calling thread, and the programs it starts, a mount namespace of its own whose /tmp is empty but for the
// folder keep, mounted back where it was (when it lies under /tmp): a program there finds nothing that another run
// left in the machine's /tmp. Empty, or why it could not be made.
std::string privateTmpKeeping(const std::string &keep)
{
    const auto failed = [](const char *what) { return std::string(what) + ": " + std::strerror(errno); };
    if (::unshare(CLONE_NEWNS) != 0)
        return failed("cannot make a mount namespace");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed("cannot make the mounts private");
    const int folder = ::open(keep.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return failed("cannot open the test's folder");
    std::string why;
    if (::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        why = failed("cannot mount a /tmp of its own");
    if (why.empty() && keep.rfind("/tmp/", 0) == 0) {
        const std::string source = "/proc/self/fd/" + std::to_string(folder);
        if (!QDir().mkpath(QString::fromStdString(keep)))
            why = "cannot make " + keep + " in the new /tmp";
        else if (::mount(source.c_str(), keep.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            why = failed("cannot mount the test's folder back");
    }
    ::close(folder);
    return why;
}

// A viewer's command service answers STATUS on the port within msecs.
bool answersStatus(int port, int msecs)
{
    return AppTest::waitUntil([port] { return askCommandService(port, "STATUS") == "OK"; }, msecs);
}

// A DESTDIR with this build folder installed into it, prefix /usr.
class Installed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = QString::fromStdString(temp.path()) + "/root";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), root);
        const ToolRun install = runTool(QStringLiteral(TV_CMAKE_COMMAND),
                                        {QStringLiteral("--install"), QStringLiteral(TV_INSTALL_BUILD_DIR),
                                         QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                        environment);
        ASSERT_EQ(install.code, 0) << install.output.toStdString();
    }
    void TearDown() override
    {
        // A tree made read-only for a run must go with the temp folder.
        QDirIterator it(QString::fromStdString(temp.path()), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString path(const QString &relative) const { return root + "/" + relative; }
    QString privateDir() const { return path(QString::fromLatin1(PrivateDir)); }
    QString desktopFile() const
    {
        return path(QStringLiteral("usr/share/applications/%1.desktop").arg(QString::fromLatin1(AppId)));
    }
    QString desktopValue(const QString &key) const
    {
        QFile file(desktopFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(key + "="))
                return line.mid(key.size() + 1);
        return {};
    }
    // The environment of a run of the installed program: home, runtime and temporary folders of this test, its
    // bin folder first, and a command service port of its own seeded into the home's configuration: the default
    // port is any other viewer's on the machine.
    QProcessEnvironment runEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString base = QString::fromStdString(temp.path());
        for (const char *folder : {"/home", "/run", "/tmp"}) {
            QDir().mkpath(base + folder);
            QFile::setPermissions(base + folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        if (servicePort == 0) {
            servicePort = TvTest::freeListeningPort();
            TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
            set.preferences->setServicePort(servicePort);
            EXPECT_TRUE(TvTest::seedConfigurationFolder(configurationFolder(), set));
        }
        environment.insert(QStringLiteral("HOME"), base + "/home");
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + "/run");
        environment.insert(QStringLiteral("TMPDIR"), base + "/tmp");
        environment.insert(QStringLiteral("PATH"),
                           path(QStringLiteral("usr/bin")) + ":" + environment.value(QStringLiteral("PATH")));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
        return environment;
    }
    // Where a user's configuration goes, in the home of runEnvironment.
    QString configurationFolder() const
    {
        return QString::fromStdString(temp.path()) + "/home/Talvenor/Talvenor-viewer";
    }

    TvTest::TempDir temp;
    QString root;
    // The command service port of this test's runs, seeded by the first runEnvironment.
    int servicePort = 0;
};

TEST_F(Installed, HoldsExactlyTheListedFiles)
{
    EXPECT_EQ(treeFiles(root), expectedFiles());
    // The links: bin's to the private folder, the font's to the fonts-dejavu-core file.
    EXPECT_EQ(linkText(path("usr/bin/talvenor-viewer")), QStringLiteral("../lib/talvenor-viewer/talvenor-viewer"));
    const QString fontLink = linkText(privateDir() + "/fonts/DejaVuSerif.ttf");
    EXPECT_EQ(QDir::cleanPath(QStringLiteral("/usr/lib/talvenor-viewer/fonts/") + fontLink),
              QString::fromLatin1(FontFile))
        << fontLink.toStdString();
    EXPECT_TRUE(QFileInfo(privateDir() + "/talvenor-viewer").isExecutable());
    for (int size : IconSizes) {
        const QImage icon(path(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    }
}

TEST_F(Installed, LauncherAndAppStreamFileValidateAndNameTheInstalledFiles)
{
    for (const char *tool : {"desktop-file-validate", "appstreamcli"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    const ToolRun desktop = runTool(QStringLiteral("desktop-file-validate"), {desktopFile()});
    EXPECT_EQ(desktop.code, 0);
    EXPECT_EQ(desktop.output.trimmed(), QString()) << desktop.output.toStdString();
    const QString metainfo = path(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId));
    // The organisation's domain is under a reserved top-level domain, which the validator does not know.
    const ToolRun appstream =
        runTool(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--override"),
                 QStringLiteral("cid-maybe-not-rdns=pedantic"), metainfo});
    EXPECT_EQ(appstream.code, 0) << appstream.output.toStdString();
    static const QRegularExpression issue(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(appstream.output.contains(issue)) << appstream.output.toStdString();
    QFile xml(metainfo);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(AppId)));
    EXPECT_TRUE(text.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));

    // Exec names the installed link (found through the bin folder), Icon the installed icons.
    const QString exec = desktopValue(QStringLiteral("Exec"));
    const QString found =
        QStandardPaths::findExecutable(exec.section(QLatin1Char(' '), 0, 0), {path(QStringLiteral("usr/bin"))});
    EXPECT_EQ(found, path(QStringLiteral("usr/bin/talvenor-viewer"))) << exec.toStdString();
    const QString icon = desktopValue(QStringLiteral("Icon"));
    EXPECT_EQ(icon, QString::fromLatin1(AppId));
    for (int size : IconSizes)
        EXPECT_TRUE(
            QFile::exists(path(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon))))
            << size;
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
    // The keys a menu shows and sorts by: a value, or the entries it must hold.
    const struct {
        const char *key;
        QStringList holds;
    } keys[] = {{"Name", {"Talvenor Viewer"}},
                {"GenericName", {}},
                {"Comment", {}},
                {"Type", {"Application"}},
                {"Categories", {"AudioVideo", "Video"}},
                {"Keywords", {"camera", "network"}},
                {"StartupWMClass", {"Talvenor Viewer"}}};
    for (const auto &k : keys) {
        const QString value = desktopValue(QString::fromLatin1(k.key));
        EXPECT_FALSE(value.isEmpty()) << k.key;
        const QStringList entries = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &wanted : k.holds)
            EXPECT_TRUE(entries.contains(wanted)) << k.key << " lacks " << wanted.toStdString();
    }
}

TEST_F(Installed, ManualPageNamesEveryOptionOfTheUsage)
{
    const ToolRun help =
        runTool(path(QStringLiteral("usr/bin/talvenor-viewer")), {QStringLiteral("--help")}, runEnvironment());
    EXPECT_EQ(help.code, 255);
    QStringList options;
    static const QRegularExpression prefix(QStringLiteral("^.*?\\(Thread \\d+\\) "));
    static const QRegularExpression option(QStringLiteral("^\\s+(--[a-z-]+)"));
    for (QString line : help.output.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = option.match(line.remove(prefix));
        if (match.hasMatch())
            options << match.captured(1);
    }
    EXPECT_EQ(options.size(), 5) << help.output.toStdString();
    QFile page(path(QStringLiteral("usr/share/man/man1/talvenor-viewer.1")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // roff writes a dash as "\-".
    const QString text = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const QString &name : options)
        EXPECT_TRUE(text.contains(QStringLiteral(".B ") + name + "\n")) << name.toStdString();
}

// Started through the bin link from a folder that holds plug-in folders of its own and non-folders named as the
// program's data folders, with a fresh home (its configuration holds only a command service port of its own): the
// installed files only, nothing loaded from the working folder, and nothing under the prefix changed.
TEST_F(Installed, ProgramRunsFromAnyFolderWithItsOwnFilesOnly)
{
    // The link's target, as the fonts-dejavu-core package puts it on the real system.
    QDir().mkpath(path(QStringLiteral("usr/share/fonts/truetype/dejavu")));
    ASSERT_TRUE(QFile::link(QString::fromLatin1(FontFile), path(QString::fromLatin1(FontFile).mid(1))));
    const QString decoy = QString::fromStdString(temp.path()) + "/work";
    for (const char *folder : {"platforms", "imageformats", "iconengines", "sqldrivers", "xcbglintegrations"}) {
        QDir().mkpath(decoy + "/" + folder);
        QFile plugin(decoy + "/" + folder + "/libqdecoy.so");
        ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
        plugin.write("not a plug-in");
    }
    for (const char *name : {"fonts", "sound", "icons_themes"}) {
        QFile file(decoy + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const bool root_user = ::geteuid() == 0;
    if (!root_user) {
        // As root a read-only folder proves nothing; as a normal user it is one more check.
        QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        QStringList entries{root};
        while (it.hasNext())
            entries << it.next();
        // Deepest first: a folder loses its write bit after its entries.
        std::reverse(entries.begin(), entries.end());
        for (const QString &entry : entries) {
            const QFileDevice::Permissions permissions = QFile::permissions(entry);
            QFile::setPermissions(entry, permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                         QFileDevice::WriteGroup | QFileDevice::WriteOther));
        }
    }
    const QStringList before = treeListing(root);

    struct Case {
        const char *lang;
        // Qt's own catalogue of that language comes from qt6-translations-l10n.
        const char *absentLine;
    };
    for (const Case &c : {Case{"C.UTF-8", nullptr}, Case{"fr_FR.UTF-8", "[Main] No toolkit catalogue for fr"}}) {
        SCOPED_TRACE(c.lang);
        QProcessEnvironment environment = runEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LANGUAGE"));
        // Qt names every plug-in folder it looks in.
        environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        QProcess viewer;
        viewer.setProcessEnvironment(environment);
        viewer.setProcessChannelMode(QProcess::MergedChannels);
        viewer.setWorkingDirectory(decoy);
        viewer.start(path(QStringLiteral("usr/bin/talvenor-viewer")), {});
        QString output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(QStringLiteral("[Main] Starting the main loop")) && timer.elapsed() < 90000 &&
               viewer.state() != QProcess::NotRunning) {
            viewer.waitForReadyRead(200);
            output += QString::fromUtf8(viewer.readAll());
        }
        ASSERT_TRUE(output.contains(QStringLiteral("[Main] Starting the main loop"))) << output.toStdString();
        viewer.terminate();
        EXPECT_TRUE(viewer.waitForFinished(60000));
        output += QString::fromUtf8(viewer.readAll());
        EXPECT_EQ(viewer.exitCode(), 0) << output.toStdString();

        const QString lib = privateDir();
        for (const QString &line : {"[Main] Application dir path is: " + lib,
                                    "[Main] Fallback icon theme: " + lib + "/icons_themes/app_default",
                                    "[Main] Overlay font: " + lib + "/fonts/DejaVuSerif.ttf",
                                    "[Main] Alarm sound: " + lib + "/sound/01_Alarm_01.wav"})
            EXPECT_TRUE(output.contains(line + "\n")) << line.toStdString() << "\n" << output.toStdString();
        EXPECT_FALSE(output.contains(decoy)) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("CRITICAL:"))) << output.toStdString();
        if (c.absentLine)
            EXPECT_FALSE(output.contains(QString::fromLatin1(c.absentLine))) << output.toStdString();
        // Its configuration is read where a user's is: the command service listens on the port seeded there.
        EXPECT_TRUE(output.contains(QStringLiteral("[CommandService] Starting command service: %1\n").arg(servicePort)))
            << output.toStdString();
        EXPECT_TRUE(QDir(configurationFolder() + "/logs").exists());
        EXPECT_EQ(treeListing(root), before);
        EXPECT_EQ(QDir(decoy).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 8);
    }
}

// The installed program started by a user who already runs a viewer started by hand: its configuration sets no port
// (the default one), and without XDG_RUNTIME_DIR its single-instance lock lies in the default runtime folder. Both run
// in network and /tmp namespaces of this case, so that the default port and folder are theirs alone. The program
// started as the test starts it listens on its own port, takes its own lock, and logs nothing critical.
TEST_F(Installed, ProgramRunsBesideAViewerOfTheSameUserOnTheDefaultPortAndRuntimeFolder)
{
    TV_REQUIRE_NET_NAMESPACE();
    constexpr int DefaultPort = 25001;
    const QString program = path(QStringLiteral("usr/bin/talvenor-viewer"));
    QProcessEnvironment mine = runEnvironment();
    mine.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    mine.remove(QStringLiteral("DISPLAY"));
    QProcessEnvironment byHand = QProcessEnvironment::systemEnvironment();
    const QString otherHome = QString::fromStdString(temp.path()) + "/by-hand";
    QDir().mkpath(otherHome);
    byHand.insert(QStringLiteral("HOME"), otherHome);
    byHand.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_PLUGIN_PATH"})
        byHand.remove(QString::fromLatin1(name));
    const std::string defaultLock = "/tmp/talvenor-runtime-" + std::to_string(::geteuid()) + "/Talvenor-viewer.lock";

    std::string why;
    const bool ran = TvTest::runInNetNamespace(
        [&] {
            const std::string mounts = privateTmpKeeping(temp.path());
            ASSERT_EQ(mounts, std::string());
            AppTest::ProgramProcess other(program, byHand);
            ASSERT_TRUE(other.waitForLine(QStringLiteral("[Main] Starting the main loop"), AppTest::FirstPlayWithinMs))
                << "waited for the main loop of the viewer started by hand; it wrote:\n"
                << other.output.toStdString();
            ASSERT_TRUE(answersStatus(DefaultPort, 30000))
                << "waited for STATUS answered on the default port " << DefaultPort << "; the viewer wrote:\n"
                << other.output.toStdString();
            ASSERT_TRUE(QFile::exists(QString::fromStdString(defaultLock))) << defaultLock;

            AppTest::ProgramProcess viewer(program, mine);
            const bool mainLoop =
                viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"), AppTest::FirstPlayWithinMs);
            // The service listens from its own thread, which may start after the main loop.
            const bool listens = mainLoop && answersStatus(servicePort, 30000);
            const int code = viewer.terminate();
            EXPECT_TRUE(mainLoop) << "waited for the main loop; the program wrote:\n" << viewer.output.toStdString();
            EXPECT_TRUE(listens) << "waited for STATUS answered on port " << servicePort << "; the program wrote:\n"
                                 << viewer.output.toStdString();
            EXPECT_EQ(code, 0) << viewer.output.toStdString();
            EXPECT_FALSE(viewer.output.contains(QStringLiteral("CRITICAL:"))) << viewer.output.toStdString();
            EXPECT_TRUE(viewer.output.contains(
                QStringLiteral("[CommandService] Starting command service: %1\n").arg(servicePort)))
                << viewer.output.toStdString();

            // The viewer started by hand is left as it was.
            EXPECT_EQ(askCommandService(DefaultPort, "STATUS"), QByteArray("OK"));
            EXPECT_EQ(other.terminate(), 0) << other.output.toStdString();
            EXPECT_FALSE(other.output.contains(QStringLiteral("CRITICAL:"))) << other.output.toStdString();
            EXPECT_TRUE(other.output.contains(
                QStringLiteral("[CommandService] Starting command service: %1\n").arg(DefaultPort)))
                << other.output.toStdString();
        },
        &why);
    ASSERT_TRUE(ran) << why;
}

// The launcher's Exec started on a virtual X server: its window's WM_CLASS class is the launcher's StartupWMClass.
TEST_F(Installed, LauncherStartsTheProgramWhoseWindowClassItNames)
{
    for (const char *tool : {"Xvfb", "xdotool", "xprop", "xwininfo"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " missing";
    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    QProcessEnvironment environment = runEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString exec = desktopValue(QStringLiteral("Exec"));
    ASSERT_FALSE(exec.isEmpty());
    // A client of the display first: its answer says the server takes connections.
    const auto answers = [&] {
        QProcess probe;
        QProcessEnvironment probeEnvironment = QProcessEnvironment::systemEnvironment();
        probeEnvironment.insert(QStringLiteral("DISPLAY"), x.display);
        probe.setProcessEnvironment(probeEnvironment);
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_NONE")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    };
    QElapsedTimer waited;
    waited.start();
    while (!answers() && waited.elapsed() < 60000)
        QThread::msleep(100);
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::MergedChannels);
    viewer.setWorkingDirectory(QString::fromStdString(temp.path()));
    QString windowId;
    QString output;
    // Another user's tests starting and ending X servers beside these can leave a
    // display number's connection refused for a moment: the start is tried again
    // when the program says so (a launcher fault ends otherwise).
    for (int attempt = 0; attempt < 3 && windowId.isEmpty(); ++attempt) {
        // The desktop runs Exec's program through PATH, as here.
        viewer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + exec});
        QElapsedTimer timer;
        timer.start();
        while (windowId.isEmpty() && timer.elapsed() < 90000 && viewer.state() != QProcess::NotRunning) {
            windowId = x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), QStringLiteral("Talvenor Viewer")})
                           .section(QLatin1Char('\n'), 0, 0)
                           .trimmed();
            if (windowId.isEmpty())
                viewer.waitForReadyRead(300);
        }
        if (windowId.isEmpty()) {
            viewer.waitForFinished(5000);
            output = QString::fromUtf8(viewer.readAll());
            if (!output.contains(QStringLiteral("could not connect to display")))
                break;
            QThread::msleep(500);
        }
    }
    ASSERT_FALSE(windowId.isEmpty()) << output.toStdString();
    const QString wmClass =
        x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("WM_CLASS")});
    // WM_CLASS(STRING) = "instance", "class"
    static const QRegularExpression value(QStringLiteral("=\\s*\"([^\"]*)\",\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch match = value.match(wmClass);
    ASSERT_TRUE(match.hasMatch()) << wmClass.toStdString();
    EXPECT_EQ(match.captured(2), desktopValue(QStringLiteral("StartupWMClass")));
    EXPECT_EQ(match.captured(2), QStringLiteral("Talvenor Viewer"));
    viewer.terminate();
    EXPECT_TRUE(viewer.waitForFinished(60000));
}

} // namespace

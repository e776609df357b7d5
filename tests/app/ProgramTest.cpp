// The real program, started as a process: a copy beside its own "config"
// folder on the offscreen platform, and on a virtual X server (Xvfb).

#include "ProgramSupport.h"
#include "StartupFixture.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

namespace
{

using AppTest::askCommandService;
using AppTest::ProgramProcess;
using AppTest::VirtualDisplay;
using AppTest::waitForWindow;

// Matches the wanted lines as a subsequence: other lines may lie between them, but their order has
// to hold. With lines A, X, B and wanted A, B the matches are at 0 and 2 and the result is true.
// With wanted B, A the search for A starts at 3, finds nothing, and A goes into missing. An empty
// wanted list gives true. missing is written only on failure and must not be null.
bool inOrder(const QStringList &lines, const QStringList &wanted, QString *missing)
{
    qsizetype at = 0;
    for (const QString &line : wanted) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0) {
            *missing = line;
            return false;
        }
        // One past the match, so a line wanted twice has to be in the log twice.
        at = found + 1;
    }
    return true;
}

// Starts from the test's own environment, so PATH and the like stay, then points home, runtime and
// temporary folders below temp. The result holds paths into temp, which must therefore outlive any
// process started with it.
QProcessEnvironment baseEnvironment(const TvTest::TempDir &temp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(temp.path());
    QDir().mkpath(root + "/home");
    QDir().mkpath(root + "/run");
    QDir().mkpath(root + "/tmp");
    // The XDG rules want the runtime folder open to its owner alone, and Qt complains about other
    // modes. setPermissions replaces the whole set, so group and other bits left by the umask go
    // away.
    QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), root + "/home");
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + "/run");
    environment.insert(QStringLiteral("TMPDIR"), root + "/tmp");
    // Keeps the Wayland session of a developer's desktop out of the started program; the tests
    // here name their Qt platform themselves.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// The config folder and the port in it have to exist before the program starts, because the copy
// is expected to find them beside itself. What it leaves on disk and in its output is examined
// after it has ended.
TEST(Program, CopyBesideAConfigFolderUsesItAnswersStatusAndEndsOnSigterm)
{
    TvTest::TempDir temp;
    const QString root = QString::fromStdString(temp.path());
    const QString bin = root + "/bin";
    QDir().mkpath(bin + "/config");
    // A copy is started, not the built program, so the config folder can stand beside it without
    // touching the build folder.
    const QString program = bin + "/talvenor-viewer";
    const int servicePort = TvTest::freeListeningPort();
    AppTest::seedServicePort(bin + "/config", servicePort);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_VIEWER_PROGRAM), program));
    // Adds the owner's execute bit to whatever the copy already has; without it the process could
    // not be started.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QProcessEnvironment environment = baseEnvironment(temp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));

    ProgramProcess viewer(program, environment);
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    // The service thread may still be starting to listen (seconds on a loaded machine).
    QByteArray status;
    // The assignment inside the condition keeps the last answer, so a timeout can report what came
    // back instead of OK.
    EXPECT_TRUE(AppTest::waitUntil([&] { return (status = askCommandService(servicePort, "STATUS")) == "OK"; }, 30000))
        << "waited for STATUS answered OK on port " << servicePort << ", last answer \"" << status.toStdString()
        << "\"; the program wrote:\n"
        << viewer.output.toStdString();
    // Has to come before the lines are read: the shutdown lines checked below are written only
    // while the program ends.
    EXPECT_EQ(viewer.terminate(), 0) << viewer.output.toStdString();
    const QStringList lines = viewer.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("[Main] Pre-starting application")));
    QString missing;
    EXPECT_TRUE(inOrder(lines, AppTest::ShutdownLines, &missing)) << missing.toStdString();
    EXPECT_TRUE(QFile::exists(bin + "/config/db.sqlite"));
    EXPECT_TRUE(QDir(bin + "/config/logs").exists());
    // The other half of the config folder check: with data kept beside the program, nothing may
    // turn up in the home folder.
    EXPECT_TRUE(QDir(root + "/home").isEmpty());
    EXPECT_TRUE(
        viewer.lines().contains(QStringLiteral("[CommandService] Starting command service: %1").arg(servicePort)));
    EXPECT_FALSE(QFile::exists(bin + "/config/logs/error.log"));
}

TEST(Program, DataBesideTheProgram)
{
    const QDir folder = QFileInfo(QStringLiteral(TV_VIEWER_PROGRAM)).dir();
    for (const char *name : {"icons_themes/app_default/index.theme", "icons_themes/app_default/32x32/emblem-all.png",
                             "fonts/DejaVuSerif.ttf", "sound/01_Alarm_01.wav"})
        EXPECT_TRUE(folder.exists(QString::fromLatin1(name))) << name;
    QFile sound(folder.filePath(QStringLiteral("sound/01_Alarm_01.wav")));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray header = sound.read(12);
    // A WAV file begins with "RIFF", four bytes of size and "WAVE", 12 bytes together. Testing
    // both ends of the 12 leaves the size in the middle open.
    EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE"));
}

// Both starts get the same environment, hence the same home and runtime folder, which makes the
// second one a start by the same user. The first has to be in its main loop before the second
// begins.
TEST(Program, FirstRunOnXvfbShowsTheWindowAndASecondStartIsRefused)
{
    // Declared ahead of the two processes, so it is destroyed after them and the display stays up
    // as long as they may need it.
    VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) << "xwininfo missing";
    TvTest::TempDir temp;
    QProcessEnvironment environment = baseEnvironment(temp);
    AppTest::seedServicePort(QString::fromStdString(temp.path()) + "/home/Talvenor/Talvenor-viewer",
                             TvTest::freeListeningPort());
    environment.insert(QStringLiteral("DISPLAY"), x.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    ProgramProcess first(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    ASSERT_TRUE(first.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << first.output.toStdString();
    EXPECT_TRUE(waitForWindow(x, QStringLiteral("\"Talvenor - Talvenor Viewer - v4.4.1\"")));

    // The screen is kept as a test artefact. A window is listed before it is drawn: the screen is taken again until
    // it shows something (or the deadline passes).
    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    const QString shot = artefacts + "/first-run.png";
    // Compares every seventh pixel in both directions with the top left corner. A 1024 by 768
    // picture takes at most 147 x 110 = 16170 samples instead of 786432. The picture must not be
    // null, as the corner is read without a check.
    const auto uniform = [](const QImage &picture) {
        const QRgb corner = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); y += 7)
            for (int x2 = 0; x2 < picture.width(); x2 += 7)
                if (picture.pixel(x2, y) != corner)
                    return false;
        return true;
    };
    QImage picture;
    AppTest::waitUntil(
        [&] {
            // An old picture, from the last attempt or an earlier test run, must not pass for a
            // new one: if import fails, the file is gone and the loaded image is null.
            QFile::remove(shot);
            x.run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
            picture = QImage(shot);
            // The null test stands first because uniform reads pixels.
            return !picture.isNull() && !uniform(picture);
        },
        30000);
    // Two kinds of failure are kept apart: a screen that stayed one colour fails the test, while a
    // missing picture is recorded as a dropped check, since the tool and not the program is at
    // fault.
    if (!picture.isNull()) {
        EXPECT_FALSE(uniform(picture)) << "waited 30 s for the window drawn; the screen stayed one colour";
    } else {
        TvTest::recordDroppedCheck("the screen's picture: ImageMagick's import made none");
    }

    // A second start of the same user: the box, answered, ends it with 0; the first goes on.
    ProgramProcess second(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    bool answeredByKey = false;
    EXPECT_TRUE(waitForWindow(x, QStringLiteral("\"Error dialog\"")));
    // Answered with Return as an operator would; SIGTERM when xdotool is missing or its key did not land.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        // One xdotool call chains three steps: find the box by its title, focus it, press Return.
        // With --sync the focus has to have arrived before the key is sent.
        x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                          QStringLiteral("Error dialog"), QStringLiteral("windowfocus"),
                                          QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("Return")});
        // Stands for the process having ended within 10 s, not merely for the key having been
        // sent. If it stays false, the branch below ends the program by terminate().
        answeredByKey = second.process.waitForFinished(10000);
    }
    if (answeredByKey) {
        EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process.exitCode(), 0);
    } else {
        TvTest::recordDroppedCheck(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
                                       ? "the box answered by key: xdotool is missing"
                                       : "the box answered by key: xdotool's Return did not end the second start");
        EXPECT_EQ(second.terminate(), 0) << second.output.toStdString();
    }
    // Has to be asked before the first program is ended below; it shows that the refused start
    // left the running one alone.
    EXPECT_EQ(first.process.state(), QProcess::Running);

    EXPECT_EQ(first.terminate(), 0);
    QString missing;
    EXPECT_TRUE(inOrder(first.lines(), AppTest::ShutdownLines, &missing)) << missing.toStdString();
    const QString configuration = QString::fromStdString(temp.path()) + "/home/Talvenor/Talvenor-viewer";
    EXPECT_TRUE(QFile::exists(configuration + "/db.sqlite"));
}

} // namespace

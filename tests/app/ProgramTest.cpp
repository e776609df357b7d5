// The real program, started as a process: a copy beside its own "config"
// folder on the offscreen platform, and on a virtual X server (Xvfb).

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

constexpr int CommandServicePort = 25001;

class ProgramProcess
{
public:
    ProgramProcess(const QString &program, const QProcessEnvironment &environment)
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
    }
    ~ProgramProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // Waits until the output holds the line (or the program ended).
    bool waitForLine(const QString &line, int msecs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < msecs) {
            output += QString::fromUtf8(process.readAll());
            if (output.contains(line))
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }
    int terminate()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(60000))
            return -1000;
        output += QString::fromUtf8(process.readAll());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }
    QStringList lines() const
    {
        QStringList list;
        static const QRegularExpression prefix(QStringLiteral("^.*?\\(Thread \\d+\\) "));
        for (QString line : output.split(QLatin1Char('\n')))
            list << line.remove(prefix);
        return list;
    }

    QProcess process;
    QString output;
};

bool inOrder(const QStringList &lines, const QStringList &wanted, QString *missing)
{
    qsizetype at = 0;
    for (const QString &line : wanted) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0) {
            *missing = line;
            return false;
        }
        at = found + 1;
    }
    return true;
}

QByteArray askCommandService(const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), CommandServicePort);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    socket.waitForBytesWritten(5000);
    QByteArray answer;
    while (answer.isEmpty() && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer;
}

const QStringList kShutdownLines = {"[Main] Exiting the main loop",
                                    "[Main] Waiting end of command service thread",
                                    "[Main] Waiting end of long task thread",
                                    "[Main] Waiting end of fast task thread",
                                    "[Main] Waiting end of device manager thread",
                                    "[Main] Waiting end of acquisitions thread pool",
                                    "[Main] Waiting end of the audio output thread",
                                    "[Main] Disposing module list",
                                    "[Main] Disposing database",
                                    "[Main] Shutdown application"};

QProcessEnvironment baseEnvironment(const TvTest::TempDir &temp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(temp.path());
    QDir().mkpath(root + "/home");
    QDir().mkpath(root + "/run");
    QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), root + "/home");
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + "/run");
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

TEST(Program, CopyBesideAConfigFolderUsesItAnswersStatusAndEndsOnSigterm)
{
    TvTest::TempDir temp;
    const QString root = QString::fromStdString(temp.path());
    const QString bin = root + "/bin";
    QDir().mkpath(bin + "/config");
    const QString program = bin + "/talvenor-viewer";
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_VIEWER_PROGRAM), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QProcessEnvironment environment = baseEnvironment(temp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));

    ProgramProcess viewer(program, environment);
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    // The service thread may still be starting to listen.
    QByteArray status;
    for (int i = 0; i < 50 && status.isEmpty(); ++i) {
        status = askCommandService("STATUS");
        if (status.isEmpty())
            QThread::msleep(100);
    }
    EXPECT_EQ(status, QByteArray("OK"));
    EXPECT_EQ(viewer.terminate(), 0) << viewer.output.toStdString();
    const QStringList lines = viewer.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("[Main] Pre-starting application")));
    QString missing;
    EXPECT_TRUE(inOrder(lines, kShutdownLines, &missing)) << missing.toStdString();
    EXPECT_TRUE(QFile::exists(bin + "/config/db.sqlite"));
    EXPECT_TRUE(QDir(bin + "/config/logs").exists());
    EXPECT_TRUE(QDir(root + "/home").isEmpty());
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
    EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE"));
}

// A display of our own: Xvfb picks a free display number and tells it on a pipe.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24")});
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(10000))
            number += server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay()
    {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
    QString run(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        tool.waitForFinished(20000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QProcess server;
    QString display;
};

bool waitForWindow(const VirtualDisplay &x, const QString &title, int msecs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs) {
        if (x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}).contains(title))
            return true;
        QThread::msleep(200);
    }
    return false;
}

TEST(Program, FirstRunOnXvfbShowsTheWindowAndASecondStartIsRefused)
{
    VirtualDisplay x;
    if (x.display.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "Xvfb or xwininfo missing";
    TvTest::TempDir temp;
    QProcessEnvironment environment = baseEnvironment(temp);
    environment.insert(QStringLiteral("DISPLAY"), x.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    ProgramProcess first(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    ASSERT_TRUE(first.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << first.output.toStdString();
    EXPECT_TRUE(waitForWindow(x, QStringLiteral("\"Talvenor - Talvenor Viewer - v4.4.1\"")));
    QThread::msleep(500);

    // The screen is kept as a test artefact.
    const QString artefacts = QStringLiteral(TV_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const QString shot = artefacts + "/first-run.png";
    QFile::remove(shot);
    x.run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
    const QImage picture(shot);
    if (!picture.isNull()) {
        const QRgb corner = picture.pixel(0, 0);
        bool uniform = true;
        for (int y = 0; y < picture.height() && uniform; y += 7)
            for (int x2 = 0; x2 < picture.width() && uniform; x2 += 7)
                uniform = picture.pixel(x2, y) == corner;
        EXPECT_FALSE(uniform);
    }

    // A second start of the same user: the box, answered, ends it with 0; the first goes on.
    ProgramProcess second(QStringLiteral(TV_VIEWER_PROGRAM), environment);
    EXPECT_TRUE(waitForWindow(x, QStringLiteral("\"Error dialog\"")));
    EXPECT_EQ(second.terminate(), 0) << second.output.toStdString();
    EXPECT_EQ(first.process.state(), QProcess::Running);

    EXPECT_EQ(first.terminate(), 0);
    QString missing;
    EXPECT_TRUE(inOrder(first.lines(), kShutdownLines, &missing)) << missing.toStdString();
    const QString configuration = QString::fromStdString(temp.path()) + "/home/Talvenor/Talvenor-viewer";
    EXPECT_TRUE(QFile::exists(configuration + "/db.sqlite"));
}

} // namespace

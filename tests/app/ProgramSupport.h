#pragma once
// The real program as a process of a test, and a virtual X server for it.

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>

#include "support/Peer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

namespace AppTest
{

#ifdef TV_ARTEFACT_DIR
// Where a case keeps the screens it took, for people to look at and for its own read-back: the build folder's
// Testing/artefacts, or the folder TV_ARTEFACT_DIR names (a copy of the test program run beside another on the same
// build folder keeps its own there, since a case reads back the file it wrote).
inline QString artefactFolder()
{
    return qEnvironmentVariable("TV_ARTEFACT_DIR", QStringLiteral(TV_ARTEFACT_DIR));
}
#endif

// What SIGTERM and Quit give, in this order.
inline const QStringList ShutdownLines = {"[Main] Exiting the main loop",
                                          "[Main] Waiting end of command service thread",
                                          "[Main] Waiting end of long task thread",
                                          "[Main] Waiting end of fast task thread",
                                          "[Main] Waiting end of device manager thread",
                                          "[Main] Waiting end of acquisitions thread pool",
                                          "[Main] Waiting end of the audio output thread",
                                          "[Main] Disposing module list",
                                          "[Main] Disposing database",
                                          "[Main] Shutdown application"};

// The program's first cell loads the OpenGL driver in the GUI thread before the play goes on: under a second on an
// idle machine, up to 23 s on a loaded one, as the software driver runs a thread on every core of the machine in turn.
// A wait for the program's first play ends as soon as it starts.
constexpr int FirstPlayWithinMs = 90000;

class ProgramProcess
{
public:
    ProgramProcess(const QString &program, const QProcessEnvironment &environment)
    {
        process.setProcessEnvironment(withXcbSanitizerOptions(environment));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
    }
    // The program may open a real X connection: under the sanitizers it needs
    // the option tests/support/XcbSanitizerOptions.h gives the test programs
    // (libxkbcommon-x11's unterminated atom names), which it lacks.
    // It also goes without GLX there (the raster canvas draws): on AMD Zen
    // processors Mesa's software driver keeps its CPU topology for the life of
    // the process, and the driver is unloaded when the program closes its
    // display, before the leak check, which then reports that allocation with
    // no library to tell it from one of ours. The plain pass keeps OpenGL.
    static QProcessEnvironment withXcbSanitizerOptions(QProcessEnvironment environment)
    {
        const QString key = QStringLiteral("ASAN_OPTIONS");
        if (environment.contains(key)) {
            environment.insert(key, environment.value(key) + QStringLiteral(":intercept_strndup=0"));
            environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        }
        return environment;
    }
    ~ProgramProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // Waits until the output holds the line (or the program ended); the default deadline is the program's start on
    // a loaded machine.
    bool waitForLine(const QString &line, int msecs = FirstPlayWithinMs)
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
    // Waits for the program to end by itself: its exit code, -1000 when it
    // still runs, -2000 when it crashed.
    int waitForEnd(int msecs = 60000)
    {
        if (!process.waitForFinished(msecs) && process.state() != QProcess::NotRunning)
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

// A display of our own: Xvfb on a free display number (TvTest::startXvfb); empty, and why in why, when none.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            why = "Xvfb missing";
            return;
        }
        display = QString::fromStdString(
            TvTest::startXvfb(server, {"-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, &why));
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

    // The geometry of the first window whose name holds the title (xdotool); empty when none.
    QRect windowGeometry(const QString &title) const
    {
        const QString shell = run(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   title, QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
        QHash<QString, int> values;
        for (const QString &line : shell.split(QLatin1Char('\n'))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && !values.contains(line.left(eq)))
                values.insert(line.left(eq), line.mid(eq + 1).toInt());
        }
        if (!values.contains(QStringLiteral("WIDTH")))
            return {};
        return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                     values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    }
    // A left click, or a double click, at the screen position (xdotool), then the pause a person leaves after it.
    void click(const QPoint &at, bool twice = false, int pauseMs = 600) const
    {
        QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click")};
        if (twice)
            arguments << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                      << QStringLiteral("60");
        arguments << QStringLiteral("1");
        run(QStringLiteral("xdotool"), arguments);
        QThread::msleep(pauseMs);
    }
    // The root window as a PNG file (ImageMagick's import).
    bool grabRoot(const QString &file) const
    {
        QFile::remove(file);
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        return QFile::exists(file);
    }

    TvTest::PeerProcess server;
    QString display;
    std::string why;
};

// The deadlines of these waits hold on a machine loaded by other runs; each ends as soon as its state is seen.
inline bool waitForWindow(const VirtualDisplay &x, const QString &title, int msecs = 60000)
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

// The geometry of the visible window of that title once it holds still: a window is listed before it is mapped,
// and the window manager moves and maximises it after; empty when it is not seen within msecs.
inline QRect settledWindowGeometry(const VirtualDisplay &x, const QString &title, int msecs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    QRect last;
    while (timer.elapsed() < msecs) {
        const QRect now = x.windowGeometry(title);
        if (!now.isEmpty() && now == last)
            return now;
        last = now;
        QThread::msleep(300);
    }
    return {};
}

// The started program's main loop runs and its window of that title is on the display.
inline ::testing::AssertionResult mainWindowShown(ProgramProcess &viewer, const VirtualDisplay &x, const char *title)
{
    if (!viewer.waitForLine(QStringLiteral("[Main] Starting the main loop")))
        return ::testing::AssertionFailure() << "waited for \"[Main] Starting the main loop\"; the program wrote:\n"
                                             << viewer.output.toStdString();
    if (!waitForWindow(x, QStringLiteral("\"%1\"").arg(QString::fromLatin1(title))))
        return ::testing::AssertionFailure()
               << "waited for the window \"" << title << "\"; the display holds:\n"
               << x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}).toStdString()
               << "the program wrote:\n"
               << viewer.output.toStdString();
    return ::testing::AssertionSuccess();
}

// The command service's answer to one request on a port of 127.0.0.1; empty when none comes.
inline QByteArray askCommandService(int port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    socket.waitForBytesWritten(5000);
    QByteArray answer;
    while (answer.isEmpty() && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer;
}

// Polls the condition every 200 ms; false when msecs pass first.
inline bool waitUntil(const std::function<bool()> &condition, int msecs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > msecs)
            return false;
        QThread::msleep(200);
    }
    return true;
}

// The openbox window manager on the test's display (TvTest::startOpenbox), stopped with it.
class WindowManager
{
public:
    explicit WindowManager(const VirtualDisplay &x)
    {
        std::string reason;
        running = TvTest::startOpenbox(process, x.display.toStdString(), &reason);
        why = QString::fromStdString(reason);
    }
    TvTest::PeerProcess process;
    bool running = false;
    QString why;
};

} // namespace AppTest

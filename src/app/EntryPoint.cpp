#include "app/EntryPoint.h"

#include "acquisition/ThreadKeeper.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "app/Application.h"
#include "app/SignalQuit.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppIdentity.h"
#include "app/paths/ProgramFlags.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/TaskThread.h"
#include "support/ApplicationLog.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/Thread.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// Drops the program-wide thread and service references while the
// application object still exists, instead of in static destructors.
void dropThreadGlobals()
{
    setCommandServiceThread({});
    setLongTaskThread({});
    setFastTaskThread({});
    setDeviceManagerThread({});
    setAudioOutputThread({});
    setUserSessionServiceController({});
}

// Only the two options that answer and end, read without logging.
ProgramOptions readQueryOptions(int argc, char **argv)
{
    ProgramOptions options;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        options.help = options.help || argument == QLatin1String("--help");
        options.version = options.version || argument == QLatin1String("--version");
    }
    return options;
}

// Writes the answer of "--help" or "--version" on the standard output. A
// write that fails (a full disk, a closed output) is said on the standard
// error, as GNU programs do, and answers false: the output is not there.
bool writeAnswer(const QStringList &lines, const char *programPath)
{
    int error = 0;
    for (const QString &line : lines)
        if (std::printf("%s\n", line.toLocal8Bit().constData()) < 0 && error == 0)
            error = errno;
    if (std::fflush(stdout) != 0 && error == 0)
        error = errno;
    if (std::ferror(stdout) == 0 && error == 0)
        return true;
    const char *slash = programPath ? std::strrchr(programPath, '/') : nullptr;
    const char *name =
        slash ? slash + 1 : (programPath && *programPath ? programPath : AppIdentity::ApplicationIdentifier);
    std::fprintf(stderr, "%s: write error: %s\n", name, std::strerror(error != 0 ? error : EIO));
    return false;
}

} // namespace

namespace EntryPoint
{

ProgramOptions readOptions(const QStringList &arguments)
{
    ProgramOptions options;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--disable-sync-thread")) {
            TkCore::logDebug("[Main] Disabling sync thread");
            options.disableSyncThread = true;
        } else if (argument == QLatin1String("--no-autostart")) {
            TkCore::logDebug("[Main] Disable autostart streams");
            options.autostart = false;
        } else if (argument == QLatin1String("--force-qt-rendering")) {
            options.forceQtRendering = true;
        } else if (argument == QLatin1String("--help")) {
            options.help = true;
        } else if (argument == QLatin1String("--version")) {
            options.version = true;
        }
    }
    return options;
}

ProgramOptions readOptions(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return readOptions(arguments);
}

QStringList usageLines()
{
    return {QStringLiteral("Usage: Talvenor Viewer [OPTION...]"),
            QStringLiteral("Options:"),
            QStringLiteral("  --help                Show this help"),
            QStringLiteral("  --disable-sync-thread  Disable synchronization thread"),
            QStringLiteral("  --no-autostart         Disable streams autostarting"),
            QStringLiteral("  --force-qt-rendering   Force Qt rendering"),
            QStringLiteral("  --version              Show the version")};
}

QString versionLine()
{
    return QString::fromLatin1(AppIdentity::ApplicationName) + QLatin1Char(' ') +
           QString::fromLatin1(AppIdentity::ApplicationVersion);
}

int runLoop(QApplication &application, const ProgramOptions &options, const RunFunction &run)
{
    for (;;) {
        setRestartRequested(false);
        const bool succeeded = run(application, options.autostart, options.forceQtRendering);
        if (SignalQuit::requested())
            break;
        if (ThreadKeeper::pendingCount() != 0) {
            // A thread outlived its wait: a new run would meet it. The process ends instead.
            qCritical("[Main] %d thread(s) still running after the shutdown; no restart", ThreadKeeper::pendingCount());
            break;
        }
        if (!succeeded && canRetryStartup()) {
            clearStartupRetry();
            continue;
        }
        if (!succeeded)
            clearStartupRetry();
        if (!isRestartRequested())
            break;
    }
    return 0;
}

int programMain(int argc, char **argv)
{
    // "--help" and "--version" answer on the standard output alone, before
    // anything is logged and without a display, as a command's users expect.
    const ProgramOptions early = readQueryOptions(argc, argv);
    if (early.help || early.version) {
        const QStringList lines = early.help ? usageLines() : QStringList{versionLine()};
        if (!writeAnswer(lines, argc > 0 ? argv[0] : nullptr))
            return EXIT_FAILURE;
        return early.help ? -1 : 0;
    }
    // 1.
    TkCore::setLogHandler(consoleTkLogHandler);
    TkThreading::installThreadNamingHandler();
    // 2.
    TkCore::logDebug("[Main] Pre-starting application");
    // 3.
    const ProgramOptions options = readOptions(argc, argv);
    if (options.disableSyncThread)
        setSyncThreadEnabled(false);
    // 4. "--help" was answered before anything else.
    // 5. No "." among the library paths: Qt would load plug-ins from whatever folder the program is started in.
    // Qt's own defaults already hold the program's folder.
    auto application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(AppIdentity::ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppIdentity::ApplicationVersion));
    QCoreApplication::setOrganizationName(QString::fromLatin1(AppIdentity::OrganizationName));
    QCoreApplication::setOrganizationDomain(QStringLiteral("https://") +
                                            QString::fromLatin1(AppIdentity::OrganizationDomain));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Talvenor-viewer.png")));
    // The installed launcher's name, which desktops match to the running program.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppIdentity::DesktopId));
    // 6, 7.
    ApplicationController::initDataPaths();
    ApplicationController::installProviders();
    TkCore::logDebug("[Main] Application dir path is: %s",
                     QCoreApplication::applicationDirPath().toLocal8Bit().constData());

    int code = 0;
    {
        SignalQuit signalQuit;
        code = runLoop(*application, options, [](QApplication &app, bool autostart, bool forceQtRendering) {
            return runApplication(app, autostart, forceQtRendering);
        });
    }
    const bool threadsLeft = ThreadKeeper::pendingCount() != 0;
    dropThreadGlobals();
    application.reset();
    TkThreading::removeThreadNamingHandler();
    closeLogFiles();
    if (threadsLeft) {
        // A thread that outlived its bounded wait still runs: the static
        // destructors must not run under it. The shutdown is done and the logs
        // closed, so the process ends here.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

} // namespace EntryPoint

#pragma once
// One run of the program, from the splash screen to the end of the shutdown.
// A run never throws and never ends the process: a failing step is recorded,
// the steps that need it are skipped, the failure is shown and what ran is
// undone in order.

#include <QString>

#include <functional>

class QApplication;
class QApplicationGUIModels;
class QGUIEventFilter;
class QTimer;
class QWindowMain;

namespace ApplicationConstants
{
// Role of a category row's media-kind mask.
inline constexpr int CategoryMaskRole = 0x0100 + 1; // Qt::UserRole + 1
inline constexpr int DefaultWindowWidth = 1024;
inline constexpr int DefaultWindowHeight = 800;
inline constexpr const char SplashPicture[] = ":/logos/logo-about.jpg";
inline constexpr const char StyleSheet[] = ":/stylesheet.css";
inline constexpr const char FallbackIconTheme[] = "app_default";
inline constexpr const char SecretsFileName[] = "secrets.ini";
// The start-up lock's wait; tests shorten it.
inline constexpr int StartupLockWaitMsecs = 30000;
} // namespace ApplicationConstants

// What a run has built, for the hooks tests and tools use.
struct ApplicationRunView {
    QApplication *application = nullptr;
    QApplicationGUIModels *models = nullptr;
    QWindowMain *window = nullptr;
    QGUIEventFilter *eventFilter = nullptr;
    QTimer *purgeTimer = nullptr;
    bool modelsReady = false;
    bool userAborted = false;
    bool sessionActive = false;
    QString errorText;
};

// What the caller of a run watches or changes in it (tests and tools); a default one for the program.
struct ApplicationRunHooks {
    // Called in the GUI thread right before the main loop starts.
    std::function<void(ApplicationRunView &)> mainLoopStarting;
    // Called before the failure box or, without one, before the shutdown (after the main loop, if any).
    std::function<void(ApplicationRunView &)> beforeShutdown;
    // How long the start waits for the start-up lock of another run.
    int startupLockWait = ApplicationConstants::StartupLockWaitMsecs;
};

// autostart false: "--no-autostart" was given; forceQtRendering: "--force-qt-rendering".
bool runApplication(QApplication &application, bool autostart, bool forceQtRendering,
                    const ApplicationRunHooks &hooks = {});

#include "gui/main/QWindowMainController.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/MainControllersConstants.h"
#include "gui/main/views/QWindowMain.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QDateTime>

struct QWindowMainController::SessionCheck {
};

QWindowMainController::Intervals QWindowMainController::defaultIntervals()
{
    using namespace MainControllersConstants;
    return {ScreencastIntervalMsecs, ViewSessionAbortMsecs,   ViewSessionAbortCountdownSecs,
            ReloadStreamsDelayMsecs, SplitterStoreDelayMsecs, SessionStatusIntervalMsecs};
}

QWindowMainController::QWindowMainController(QObject *parent)
    : QObject(parent), m_intervals(defaultIntervals()), m_sessionCheck(std::make_unique<SessionCheck>())
{
}

QWindowMainController::~QWindowMainController() = default;

void QWindowMainController::setIntervals(const Intervals &intervals)
{
    m_intervals = intervals;
}

void QWindowMainController::init(QWindowMain *window)
{
    mainWindow = window;
}

void QWindowMainController::windowMainCloseRequested(QCloseEvent *) {}
void QWindowMainController::windowMainMouseMoved(QMouseEvent *) {}
void QWindowMainController::mediaGridViewFocused(QFocusEvent *) {}
void QWindowMainController::mediaGridViewResized(QResizeEvent *) {}
void QWindowMainController::windowMainKeyPressed(QKeyEvent *) {}
void QWindowMainController::windowMainKeyReleased(QKeyEvent *) {}
void QWindowMainController::startViewSession() {}
void QWindowMainController::stopViewSession() {}
void QWindowMainController::stopScreencastTimer()
{
    screencastTimer.stop();
}
void QWindowMainController::showIdentifierCallDialog() {}

QString QWindowMainController::makeViewSessionName(const QDateTime &start, const QByteArray &machineIdentifier)
{
    return start.toString(QStringLiteral("yyyyMMddhhmmss")) + QString::number(machineHash(machineIdentifier), 16);
}

qint32 QWindowMainController::machineHash(const QByteArray &machineIdentifier)
{
    Q_UNUSED(machineIdentifier);
    return 0;
}

bool QWindowMainController::isSessionCheckRunning() const
{
    return false;
}

void QWindowMainController::waitForSessionCheck() {}

void QWindowMainController::onViewStreamCtrlVisibilityChanged() {}
void QWindowMainController::shortcutPreviousTriggered() {}
void QWindowMainController::shortcutNextTriggered() {}
void QWindowMainController::doWindowGrabbing() {}
void QWindowMainController::doReloadStreams() {}

void QWindowMainController::doPurgeLog()
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), new QPurgeLogEvent());
}

void QWindowMainController::abortViewSession() {}
void QWindowMainController::customIdentifierCalled(const QString &) {}
void QWindowMainController::customIdentifierDialogFinished(int) {}
bool QWindowMainController::tryQuitApplication()
{
    return false;
}
void QWindowMainController::setActivateScreenCast(bool) {}
void QWindowMainController::streamGridSplitterMoved(int, int) {}
void QWindowMainController::endStreamGridSplitterMoved() {}
void QWindowMainController::refreshUserSessionStatus() {}
void QWindowMainController::applySessionStatus(bool, const QString &) {}

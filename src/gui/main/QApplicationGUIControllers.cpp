#include "gui/main/holders/QApplicationGUIControllers.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/QWindowMain.h"
#include "gui/main/QWindowMainController.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

QWindowMainController::QWindowMainController(QWindowMain *window, QObject *parent) : QObject(parent), m_window(window)
{
}

QWindowMainController::~QWindowMainController() = default;

void QWindowMainController::doPurgeLog()
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), new QPurgeLogEvent());
}

bool QApplicationGUIControllers::init(QWindowMain *window, QApplicationGUIModels *models)
{
    Q_UNUSED(models);
    if (!window)
        return false;
    dispose();
    s_instance = new QApplicationGUIControllers();
    s_instance->m_windowMain = new QWindowMainController(window, s_instance);
    return true;
}

void QApplicationGUIControllers::dispose()
{
    delete s_instance;
    s_instance = nullptr;
}

QApplicationGUIControllers::~QApplicationGUIControllers() = default;

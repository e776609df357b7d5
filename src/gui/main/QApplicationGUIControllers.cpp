#include "gui/main/QApplicationGUIControllers.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QWindowMain.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

namespace
{
QApplicationGUIControllers *g_controllers = nullptr;
}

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
    g_controllers = new QApplicationGUIControllers();
    g_controllers->m_windowMain = new QWindowMainController(window, g_controllers);
    return true;
}

void QApplicationGUIControllers::dispose()
{
    delete g_controllers;
    g_controllers = nullptr;
}

QApplicationGUIControllers *QApplicationGUIControllers::instance()
{
    return g_controllers;
}

QApplicationGUIControllers::~QApplicationGUIControllers() = default;

QWindowMainController *QApplicationGUIControllers::getWindowMainController()
{
    return g_controllers ? g_controllers->m_windowMain : nullptr;
}

QServersViewController *QApplicationGUIControllers::getServersViewController()
{
    return g_controllers ? g_controllers->m_serversView : nullptr;
}

void QApplicationGUIControllers::setServersViewController(QServersViewController *controller, QObject *asObject)
{
    if (!g_controllers)
        return;
    if (asObject)
        asObject->setParent(g_controllers);
    g_controllers->m_serversView = controller;
}

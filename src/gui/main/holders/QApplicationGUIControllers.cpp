#include "gui/main/holders/QApplicationGUIControllers.h"

QApplicationGUIControllers *QApplicationGUIControllers::s_instance = nullptr;

QApplicationGUIControllers *QApplicationGUIControllers::instance()
{
    return s_instance;
}

QWindowMainController *QApplicationGUIControllers::getWindowMainController()
{
    return s_instance ? s_instance->m_windowMain : nullptr;
}

QServersViewController *QApplicationGUIControllers::getServersViewController()
{
    return s_instance ? s_instance->m_serversView : nullptr;
}

void QApplicationGUIControllers::setServersViewController(QServersViewController *controller, QObject *asObject)
{
    if (!s_instance)
        return;
    if (asObject)
        asObject->setParent(s_instance);
    s_instance->m_serversView = controller;
}

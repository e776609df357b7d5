#include "gui/main/holders/QApplicationGUIControllers.h"

QApplicationGUIControllers *QApplicationGUIControllers::s_instance = nullptr;
QWindowMainController *QApplicationGUIControllers::s_windowMain = nullptr;
QServersViewController *QApplicationGUIControllers::s_serversView = nullptr;

QApplicationGUIControllers *QApplicationGUIControllers::instance()
{
    return s_instance;
}

QWindowMainController *QApplicationGUIControllers::getWindowMainController()
{
    return s_windowMain;
}

QServersViewController *QApplicationGUIControllers::getServersViewController()
{
    return s_serversView;
}

void QApplicationGUIControllers::setServersViewController(QServersViewController *controller, QObject *asObject)
{
    if (!s_instance)
        return;
    if (asObject)
        asObject->setParent(s_instance);
    s_serversView = controller;
}

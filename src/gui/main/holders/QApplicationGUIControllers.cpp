#include "gui/main/holders/QApplicationGUIControllers.h"

QApplicationGUIControllers *QApplicationGUIControllers::s_instance = nullptr;
QApplicationActionsController *QApplicationGUIControllers::s_actions = nullptr;
QWindowMainController *QApplicationGUIControllers::s_windowMain = nullptr;
QSearchPanelViewController *QApplicationGUIControllers::s_searchPanel = nullptr;
QServersViewController *QApplicationGUIControllers::s_serversView = nullptr;
QMediaSelectorViewController *QApplicationGUIControllers::s_mediaSelector = nullptr;
IMediaListServices *QApplicationGUIControllers::s_mediaListServices = nullptr;
QStreamCtrlViewController *QApplicationGUIControllers::s_streamCtrl = nullptr;
QStreamCtrlTimeBarViewController *QApplicationGUIControllers::s_streamCtrlTimeBar = nullptr;
QStreamCtrlActionsViewController *QApplicationGUIControllers::s_streamCtrlActions = nullptr;
QStreamCtrlMediaViewController *QApplicationGUIControllers::s_streamCtrlMedia = nullptr;
ISearchPanelServices *QApplicationGUIControllers::s_searchPanelServices = nullptr;

QApplicationGUIControllers *QApplicationGUIControllers::instance()
{
    return s_instance;
}

QApplicationActionsController *QApplicationGUIControllers::getApplicationActionsController()
{
    return s_actions;
}

QSearchPanelViewController *QApplicationGUIControllers::getSearchPanelViewController()
{
    return s_searchPanel;
}

QWindowMainController *QApplicationGUIControllers::getWindowMainController()
{
    return s_windowMain;
}

QMediaSelectorViewController *QApplicationGUIControllers::getMediaSelectorViewController()
{
    return s_mediaSelector;
}

IMediaListServices *QApplicationGUIControllers::getMediaListServices()
{
    return s_mediaListServices;
}

void QApplicationGUIControllers::setMediaListServices(IMediaListServices *services)
{
    s_mediaListServices = services;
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

QStreamCtrlViewController *QApplicationGUIControllers::getStreamCtrlViewController()
{
    return s_streamCtrl;
}

QStreamCtrlTimeBarViewController *QApplicationGUIControllers::getStreamCtrlTimeBarViewController()
{
    return s_streamCtrlTimeBar;
}

ISearchPanelServices *QApplicationGUIControllers::getSearchPanelServices()
{
    return s_searchPanelServices;
}

void QApplicationGUIControllers::setSearchPanelServices(ISearchPanelServices *services)
{
    s_searchPanelServices = services;
}

QStreamCtrlActionsViewController *QApplicationGUIControllers::getStreamCtrlActionsViewController()
{
    return s_streamCtrlActions;
}

QStreamCtrlMediaViewController *QApplicationGUIControllers::getStreamCtrlMediaViewController()
{
    return s_streamCtrlMedia;
}

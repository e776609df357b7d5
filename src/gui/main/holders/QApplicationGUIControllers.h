#pragma once
// The program-wide holder of the main window's nine controllers. The storage
// and the accessors live here; init, dispose and the destructor belong to
// gui_main, which creates the controllers. Every accessor answers null
// outside the span between init and dispose.

#include <QObject>

class IMediaListServices;
class ISearchPanelServices;
class QApplicationActionsController;
class QApplicationGUIModels;
class QMediaSelectorViewController;
class QServersViewController;
class QStreamCtrlActionsViewController;
class QStreamCtrlMediaViewController;
class QStreamCtrlTimeBarViewController;
class QStreamCtrlViewController;
class QWindowMain;
class QWindowMainController;
class QSearchPanelViewController;

class QApplicationGUIControllers : public QObject
{
public:
    static bool init(QWindowMain *window, QApplicationGUIModels *models);
    static void dispose();
    static QApplicationGUIControllers *instance();

    static QApplicationActionsController *getApplicationActionsController();
    static QWindowMainController *getWindowMainController();
    static QMediaSelectorViewController *getMediaSelectorViewController();
    static QServersViewController *getServersViewController();
    // The media list's replay of its selection; null while none is registered
    // (tests register fakes).
    static IMediaListServices *getMediaListServices();
    static void setMediaListServices(IMediaListServices *services);
    // The stream control bar's controllers, made by the holder's set-up.
    static QStreamCtrlViewController *getStreamCtrlViewController();
    static QStreamCtrlTimeBarViewController *getStreamCtrlTimeBarViewController();
    // The PTZ panel's and the media panel's controllers, made by the holder's set-up.
    static QStreamCtrlActionsViewController *getStreamCtrlActionsViewController();
    static QStreamCtrlMediaViewController *getStreamCtrlMediaViewController();
    static QSearchPanelViewController *getSearchPanelViewController();
    // The search panel's operations for the control bar; null while none is
    // registered (tests register fakes).
    static ISearchPanelServices *getSearchPanelServices();
    static void setSearchPanelServices(ISearchPanelServices *services);
    // Takes the controller as a child of the holder.
    static void setServersViewController(QServersViewController *controller, QObject *asObject);

private:
    QApplicationGUIControllers() = default;
    ~QApplicationGUIControllers() override;

    // Plain statics, not members: the accessors compile and link without the
    // class's virtual table, which lives with its destructor in gui_main.
    static QApplicationGUIControllers *s_instance;
    static QApplicationActionsController *s_actions;
    static QWindowMainController *s_windowMain;
    static QMediaSelectorViewController *s_mediaSelector;
    static IMediaListServices *s_mediaListServices;
    static QServersViewController *s_serversView;
    static QStreamCtrlViewController *s_streamCtrl;
    static QStreamCtrlTimeBarViewController *s_streamCtrlTimeBar;
    static QStreamCtrlActionsViewController *s_streamCtrlActions;
    static QStreamCtrlMediaViewController *s_streamCtrlMedia;
    static QSearchPanelViewController *s_searchPanel;
    static ISearchPanelServices *s_searchPanelServices;
};

#pragma once
// The program-wide holder of the main window's controllers. For now it holds
// the main-window controller and, once start-up hands it over, the servers
// view controller; the other controllers come with their panels. The storage
// and the accessors live here; init, dispose and the destructor belong to the
// start-up (gui_main), which creates the controllers.

#include <QObject>

class QApplicationGUIModels;
class QServersViewController;
class QWindowMain;
class QWindowMainController;

class QApplicationGUIControllers : public QObject
{
public:
    static bool init(QWindowMain *window, QApplicationGUIModels *models);
    static void dispose();
    static QApplicationGUIControllers *instance();

    static QWindowMainController *getWindowMainController();
    static QServersViewController *getServersViewController();
    // Takes the controller as a child of the holder.
    static void setServersViewController(QServersViewController *controller, QObject *asObject);

private:
    QApplicationGUIControllers() = default;
    ~QApplicationGUIControllers() override;

    static QApplicationGUIControllers *s_instance;

    QWindowMainController *m_windowMain = nullptr;
    QServersViewController *m_serversView = nullptr;
};

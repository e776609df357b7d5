#pragma once
// The program-wide holder of the main window's controllers. For now it holds
// the main-window controller and, once start-up hands it over, the servers
// view controller; the other controllers come with their panels.

#include <QObject>

class QApplicationGUIModels;
class QServersViewController;
class QWindowMain;

class QWindowMainController : public QObject
{
    Q_OBJECT

public:
    explicit QWindowMainController(QWindowMain *window, QObject *parent = nullptr);
    ~QWindowMainController() override;

public Q_SLOTS:
    // Has the fast task thread purge the logs folder (nothing without that thread).
    void doPurgeLog();

private:
    QWindowMain *m_window;
};

class QApplicationGUIControllers : public QObject
{
    Q_OBJECT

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

    QWindowMainController *m_windowMain = nullptr;
    QServersViewController *m_serversView = nullptr;
};

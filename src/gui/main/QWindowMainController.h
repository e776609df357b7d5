#pragma once
// Stand-in of the main-window controller until the main window exists: the
// log purge the start-up's timer triggers.

#include <QObject>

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

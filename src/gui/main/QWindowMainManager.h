#pragma once
// Stops everything the main window shows: the event search, talk-back, the
// actions window, the export range, every grid's streams and the cycle, and
// leaves full screen.

#include <QObject>
#include <QPointer>

class QWindowMain;

class QWindowMainManager : public QObject
{
    Q_OBJECT

public:
    explicit QWindowMainManager(QObject *parent = nullptr);
    ~QWindowMainManager() override;

    void setMainWindow(QWindowMain *window);
    QWindowMain *getMainWindow() const { return mainWindow; }

    void stopAll();

private:
    QPointer<QWindowMain> mainWindow;
};

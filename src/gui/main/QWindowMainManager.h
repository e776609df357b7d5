#pragma once
// Stops everything the main window shows: the event search, talk-back, the
// actions window, the export range, every grid's streams and the cycle, and
// leaves full screen.

#include <QObject>
#include <QPointer>

#include <functional>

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

    // Told the name of each step of stopAll as it begins (tests record the order).
    void setStepObserver(const std::function<void(const char *)> &observer) { m_stepObserver = observer; }

private:
    void step(const char *name);

    QPointer<QWindowMain> mainWindow;
    std::function<void(const char *)> m_stepObserver;
};

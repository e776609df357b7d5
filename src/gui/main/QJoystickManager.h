#pragma once
// The GUI thread's receiver of joystick input: the device manager thread posts
// one joystick event (1700) per button change or axis move. Axis moves go to
// the PTZ target, released buttons to the hot-key handler (the application
// event filter), which looks up the device action bound to that button of
// that joystick and posts it. Only while the main window is the active
// window, except the centring of the axes: a stop always goes out.

#include <QObject>
#include <QPointer>

class IJoystickPTZTarget;
class QKeySequenceDetectorHandler;
class QWindowMain;

class QJoystickManager : public QObject
{
    Q_OBJECT

public:
    explicit QJoystickManager(QObject *parent = nullptr);
    ~QJoystickManager() override;

    void setWindowMain(QWindowMain *window);
    QWindowMain *getWindowMain() const { return m_window; }
    // Not owned.
    void setHandler(QKeySequenceDetectorHandler *handler) { m_handler = handler; }
    QKeySequenceDetectorHandler *getHandler() const { return m_handler; }
    // Not owned. Null until the PTZ manager exists: axis moves then go nowhere.
    void setPTZTarget(IJoystickPTZTarget *target) { m_ptzTarget = target; }
    IJoystickPTZTarget *getPTZTarget() const { return m_ptzTarget; }

protected:
    void customEvent(QEvent *event) override;

private:
    QPointer<QWindowMain> m_window;
    QKeySequenceDetectorHandler *m_handler = nullptr;
    IJoystickPTZTarget *m_ptzTarget = nullptr;
};

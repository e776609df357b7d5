#pragma once
// Stand-in of the joystick manager until joystick control exists: keeps the
// event filter it is given.

#include <QObject>

class QGUIEventFilter;

class QJoystickManager : public QObject
{
    Q_OBJECT

public:
    explicit QJoystickManager(QObject *parent = nullptr);
    ~QJoystickManager() override;

    void setEventFilter(QGUIEventFilter *filter) { m_filter = filter; }
    QGUIEventFilter *eventFilter() const { return m_filter; }

private:
    QGUIEventFilter *m_filter = nullptr;
};

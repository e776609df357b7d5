#pragma once
// The program-wide holder of the GUI managers. For now: the media item
// manager and the joystick manager; the others come with their panels.

#include <QObject>

class QGUIEventFilter;
class QMediaItemManager;
class QStandardItemModel;
class QWindowMain;

// Stand-in of the joystick manager until joystick control exists: keeps the
// event filter it is given.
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

class QApplicationGUIManagers : public QObject
{
    Q_OBJECT

public:
    // Does nothing when the holder exists.
    static bool init(QWindowMain *window, QStandardItemModel *searchResults);
    static void dispose();
    static QMediaItemManager *getMediaItemManager();
    static QJoystickManager *getJoystickManager();

private:
    QApplicationGUIManagers() = default;
    ~QApplicationGUIManagers() override;

    QMediaItemManager *m_mediaItems = nullptr;
    QJoystickManager *m_joystick = nullptr;
};

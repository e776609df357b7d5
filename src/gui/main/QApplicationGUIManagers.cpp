#include "gui/main/holders/QApplicationGUIManagers.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/QJoystickManager.h"
#include "gui/media/QMediaItemManager.h"

QJoystickManager::QJoystickManager(QObject *parent) : QObject(parent) {}

QJoystickManager::~QJoystickManager() = default;

bool QApplicationGUIManagers::init(QWindowMain *window, QStandardItemModel *searchResults)
{
    Q_UNUSED(window);
    Q_UNUSED(searchResults);
    if (s_instance)
        return true;
    s_instance = new QApplicationGUIManagers();
    s_instance->m_mediaItems = new QMediaItemManager(s_instance);
    s_instance->m_joystick = new QJoystickManager(s_instance);
    // The device manager thread posts joystick input to this receiver.
    setJoystickManagerReceiver(s_instance->m_joystick);
    return true;
}

void QApplicationGUIManagers::dispose()
{
    if (!s_instance)
        return;
    if (getJoystickManagerReceiver() == s_instance->m_joystick)
        setJoystickManagerReceiver(nullptr);
    delete s_instance;
    s_instance = nullptr;
}

QApplicationGUIManagers::~QApplicationGUIManagers() = default;

#include "gui/main/QApplicationGUIManagers.h"

#include "app/paths/ProgramObjects.h"
#include "gui/media/QMediaItemManager.h"

namespace
{
QApplicationGUIManagers *g_managers = nullptr;
}

QJoystickManager::QJoystickManager(QObject *parent) : QObject(parent) {}

QJoystickManager::~QJoystickManager() = default;

bool QApplicationGUIManagers::init(QWindowMain *window, QStandardItemModel *searchResults)
{
    Q_UNUSED(window);
    Q_UNUSED(searchResults);
    if (g_managers)
        return true;
    g_managers = new QApplicationGUIManagers();
    g_managers->m_mediaItems = new QMediaItemManager(g_managers);
    g_managers->m_joystick = new QJoystickManager(g_managers);
    // The device manager thread posts joystick input to this receiver.
    setJoystickManagerReceiver(g_managers->m_joystick);
    return true;
}

void QApplicationGUIManagers::dispose()
{
    if (!g_managers)
        return;
    if (getJoystickManagerReceiver() == g_managers->m_joystick)
        setJoystickManagerReceiver(nullptr);
    delete g_managers;
    g_managers = nullptr;
}

QApplicationGUIManagers::~QApplicationGUIManagers() = default;

QMediaItemManager *QApplicationGUIManagers::getMediaItemManager()
{
    return g_managers ? g_managers->m_mediaItems : nullptr;
}

QJoystickManager *QApplicationGUIManagers::getJoystickManager()
{
    return g_managers ? g_managers->m_joystick : nullptr;
}

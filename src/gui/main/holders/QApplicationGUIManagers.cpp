/*
 * Keeps the pointers through which the GUI reaches its managers, and the interfaces by which lower
 * libraries call up into them. All of them start null, and the accessors hand back whatever is
 * stored without a check, so callers test for null. The manager pointers have no setter here. The
 * interface pointers are set and cleared by their setters, three through atomics and three as
 * plain globals for the GUI thread.
 */
#include "gui/main/holders/QApplicationGUIManagers.h"

#include <atomic>

QApplicationGUIManagers *QApplicationGUIManagers::s_instance = nullptr;
QPreferencesManager *QApplicationGUIManagers::s_preferences = nullptr;
QMediaItemManager *QApplicationGUIManagers::s_mediaItems = nullptr;
QPTZManager *QApplicationGUIManagers::s_ptz = nullptr;
QJoystickManager *QApplicationGUIManagers::s_joystick = nullptr;
QSearchModeManager *QApplicationGUIManagers::s_searchMode = nullptr;
QSearchEventManager *QApplicationGUIManagers::s_searchEvents = nullptr;
QWindowMainManager *QApplicationGUIManagers::s_windowMain = nullptr;

namespace
{
// Constant-initialised, so a read during start-up, before any registration, finds null.
std::atomic<IMediaPlaybackServices *> g_playbackServices{nullptr};
std::atomic<ISearchModeServices *> g_searchModeServices{nullptr};
std::atomic<ISearchEventServices *> g_searchEventServices{nullptr};
// Not atomic: setting and reading these three must stay in the GUI thread, or the two would race.
IMediaControlServices *g_mediaControlServices = nullptr;
IFisheyeViewServices *g_fisheyeViewServices = nullptr;
IMediaDeviceServices *g_mediaDeviceServices = nullptr;
} // namespace

QPreferencesManager *QApplicationGUIManagers::getPreferencesManager()
{
    return s_preferences;
}

QSearchModeManager *QApplicationGUIManagers::getSearchModeManager()
{
    return s_searchMode;
}

QSearchEventManager *QApplicationGUIManagers::getSearchEventManager()
{
    return s_searchEvents;
}

QWindowMainManager *QApplicationGUIManagers::getWindowMainManager()
{
    return s_windowMain;
}

QMediaItemManager *QApplicationGUIManagers::getMediaItemManager()
{
    return s_mediaItems;
}

QJoystickManager *QApplicationGUIManagers::getJoystickManager()
{
    return s_joystick;
}

QPTZManager *QApplicationGUIManagers::getPTZManager()
{
    return s_ptz;
}

IMediaPlaybackServices *QApplicationGUIManagers::getMediaPlaybackServices()
{
    // Pairs with the release store in the setter: a thread that sees the new pointer also sees the
    // writes made to the object before it was registered. It doesn't keep the object alive.
    return g_playbackServices.load(std::memory_order_acquire);
}

void QApplicationGUIManagers::setMediaPlaybackServices(IMediaPlaybackServices *services)
{
    // Replaces the previous registration without deleting it, as ownership stays with the caller.
    // Passing null unregisters.
    g_playbackServices.store(services, std::memory_order_release);
}

ISearchModeServices *QApplicationGUIManagers::getSearchModeServices()
{
    return g_searchModeServices.load(std::memory_order_acquire);
}

void QApplicationGUIManagers::setSearchModeServices(ISearchModeServices *services)
{
    g_searchModeServices.store(services, std::memory_order_release);
}

ISearchEventServices *QApplicationGUIManagers::getSearchEventServices()
{
    return g_searchEventServices.load(std::memory_order_acquire);
}

void QApplicationGUIManagers::setSearchEventServices(ISearchEventServices *services)
{
    g_searchEventServices.store(services, std::memory_order_release);
}

IMediaControlServices *QApplicationGUIManagers::getMediaControlServices()
{
    return g_mediaControlServices;
}

void QApplicationGUIManagers::setMediaControlServices(IMediaControlServices *services)
{
    // The last caller wins; nothing is queued or counted.
    g_mediaControlServices = services;
}

IFisheyeViewServices *QApplicationGUIManagers::getFisheyeViewServices()
{
    return g_fisheyeViewServices;
}

void QApplicationGUIManagers::setFisheyeViewServices(IFisheyeViewServices *services)
{
    g_fisheyeViewServices = services;
}

IMediaDeviceServices *QApplicationGUIManagers::getMediaDeviceServices()
{
    return g_mediaDeviceServices;
}

void QApplicationGUIManagers::setMediaDeviceServices(IMediaDeviceServices *services)
{
    g_mediaDeviceServices = services;
}

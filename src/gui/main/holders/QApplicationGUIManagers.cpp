#include "gui/main/holders/QApplicationGUIManagers.h"

#include <atomic>

QApplicationGUIManagers *QApplicationGUIManagers::s_instance = nullptr;

namespace
{
std::atomic<IMediaPlaybackServices *> g_playbackServices{nullptr};
std::atomic<ISearchModeServices *> g_searchModeServices{nullptr};
} // namespace

QMediaItemManager *QApplicationGUIManagers::getMediaItemManager()
{
    return s_instance ? s_instance->m_mediaItems : nullptr;
}

QJoystickManager *QApplicationGUIManagers::getJoystickManager()
{
    return s_instance ? s_instance->m_joystick : nullptr;
}

IMediaPlaybackServices *QApplicationGUIManagers::getMediaPlaybackServices()
{
    return g_playbackServices.load(std::memory_order_acquire);
}

void QApplicationGUIManagers::setMediaPlaybackServices(IMediaPlaybackServices *services)
{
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

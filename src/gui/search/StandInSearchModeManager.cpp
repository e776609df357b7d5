/*
 * Logs each setter call as text and keeps two values, the mode and the panel's visibility; the
 * display setters leave nothing but their log line.
 */
#include "gui/search/StandInSearchModeManager.h"

StandInSearchModeManager::StandInSearchModeManager(QObject *parent) : QObject(parent) {}

StandInSearchModeManager::~StandInSearchModeManager() = default;

void StandInSearchModeManager::init(QWindowMain *window)
{
    m_window = window;
}

void StandInSearchModeManager::setSearchMode(int mode)
{
    m_calls << QStringLiteral("setSearchMode(%1)").arg(mode);
    // Pairs with the acquire load in getSearchMode: a thread that reads the new mode also sees
    // what this thread wrote before the store. A relaxed store would not promise that.
    m_mode.store(mode, std::memory_order_release);
}

void StandInSearchModeManager::setSearchPanelVisible(bool visible)
{
    m_calls << QStringLiteral("setSearchPanelVisible(%1)").arg(visible ? 1 : 0);
    m_panelVisible = visible;
}

void StandInSearchModeManager::setSearchView(int view)
{
    m_calls << QStringLiteral("setSearchView(%1)").arg(view);
}

void StandInSearchModeManager::setAlarmSoundEnabled(bool enabled)
{
    m_calls << QStringLiteral("setAlarmSoundEnabled(%1)").arg(enabled ? 1 : 0);
}

void StandInSearchModeManager::setEventProviderVisible(bool visible)
{
    m_calls << QStringLiteral("setEventProviderVisible(%1)").arg(visible ? 1 : 0);
}

void StandInSearchModeManager::setEventFiltersVisible(bool visible)
{
    m_calls << QStringLiteral("setEventFiltersVisible(%1)").arg(visible ? 1 : 0);
}

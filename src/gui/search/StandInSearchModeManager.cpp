#include "gui/search/StandInSearchModeManager.h"

#include "app/events/DatabaseEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/search/StandInSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QAction>

namespace
{
void postPreferences(QDatabasePreferencesEvent *event)
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), event);
    else
        delete event;
}

QAction *searchModeAction(QApplicationActions *actions, int mode)
{
    if (!actions)
        return nullptr;
    switch (mode) {
    case ISearchModeServices::ModeNone:
        return actions->getActionSearchModeNone();
    case ISearchModeServices::ModeArea:
        return actions->getActionSearchModeArea();
    case ISearchModeServices::ModeDoubtRemoval:
        return actions->getActionSearchModeDoubtRemoval();
    case ISearchModeServices::ModeCashRegister:
        return actions->getActionSearchModeCashRegister();
    case ISearchModeServices::ModePlateReading:
        return actions->getActionSearchModeLicensePlate();
    case ISearchModeServices::ModeExternalEvents:
        return actions->getActionSearchModeExternalEvents();
    case ISearchModeServices::ModeShapeSearch:
        return actions->getActionSearchModeShape();
    case ISearchModeServices::ModeHeatMap:
        return actions->getActionSearchModeHeatMap();
    case ISearchModeServices::ModeBookmarks:
        return actions->getActionSearchModeBookMarks();
    default:
        return nullptr;
    }
}
} // namespace

StandInSearchModeManager::StandInSearchModeManager(QObject *parent) : QObject(parent) {}

StandInSearchModeManager::~StandInSearchModeManager() = default;

void StandInSearchModeManager::init(QWindowMain *window)
{
    m_window = window;
}

void StandInSearchModeManager::setSearchMode(int mode)
{
    m_calls << QStringLiteral("setSearchMode(%1)").arg(mode);
    if (mode < ModeNone || mode > ModeBookmarks) {
        qWarning("[GUI] Search mode %d unknown: ignored", mode);
        return;
    }
    m_mode.store(mode, std::memory_order_release);
    if (m_window) {
        if (QAction *action = searchModeAction(m_window->getApplicationActions(), mode))
            action->setChecked(true);
        if (QSearchPanelView *panel = m_window->getSearchPanelView())
            panel->setSearchMode(mode, TsHelper::getSearchModeName(mode));
    }
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchMode);
    event->searchMode = mode;
    postPreferences(event);
}

void StandInSearchModeManager::setSearchPanelVisible(bool visible)
{
    m_calls << QStringLiteral("setSearchPanelVisible(%1)").arg(visible ? 1 : 0);
    m_panelVisible = visible;
    if (m_window) {
        m_window->setSearchPanelVisible(visible);
        if (QApplicationActions *actions = m_window->getApplicationActions())
            if (QAction *action = actions->getActionSearchPanelVisible())
                action->setChecked(visible);
    }
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchPanelVisible);
    event->searchPanelVisible = visible;
    postPreferences(event);
}

void StandInSearchModeManager::setSearchView(int view)
{
    m_calls << QStringLiteral("setSearchView(%1)").arg(view);
    if (StandInSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setSearchView(view);
}

void StandInSearchModeManager::setAlarmSoundEnabled(bool enabled)
{
    m_calls << QStringLiteral("setAlarmSoundEnabled(%1)").arg(enabled ? 1 : 0);
    if (m_window)
        if (QApplicationActions *actions = m_window->getApplicationActions())
            if (QAction *action = actions->getActionSoundAlerts())
                action->setChecked(enabled);
    if (StandInSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setAlarmSoundEnabled(enabled);
}

void StandInSearchModeManager::setEventProviderVisible(bool visible)
{
    m_calls << QStringLiteral("setEventProviderVisible(%1)").arg(visible ? 1 : 0);
    if (StandInSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setEventProviderVisible(visible);
}

void StandInSearchModeManager::setEventFiltersVisible(bool visible)
{
    m_calls << QStringLiteral("setEventFiltersVisible(%1)").arg(visible ? 1 : 0);
    if (StandInSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setEventFiltersVisible(visible);
}

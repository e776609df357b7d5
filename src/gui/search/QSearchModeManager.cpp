#include "gui/search/QSearchModeManager.h"

#include "acquisition/render/VideoOutputParams.h"
#include "app/events/DatabaseEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QAction>
#include <QToolButton>

namespace
{
void postModePreferences(QDatabasePreferencesEvent *event)
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), event);
    else
        delete event;
}

QAction *modeAction(QApplicationActions *actions, int mode)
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

QSearchModeManager::QSearchModeManager() = default;

QSearchModeManager::~QSearchModeManager() = default;

void QSearchModeManager::init(QWindowMain *window)
{
    m_window = window;
    m_panel = window ? window->getSearchPanelView() : nullptr;
}

QIcon QSearchModeManager::modeIcon(int mode)
{
    switch (mode) {
    case ModeNone:
        return QIconFallbackLoader::fromTheme(QStringLiteral("motion-search"), QIcon());
    case ModeArea:
        return QIconFallbackLoader::fromTheme(QStringLiteral("area-search"), QIcon());
    case ModeDoubtRemoval:
        return QIconFallbackLoader::fromTheme(QStringLiteral("doubt-removal"), QIcon());
    case ModeCashRegister:
        return QIconFallbackLoader::fromTheme(QStringLiteral("cash-drawer"), QIcon());
    case ModePlateReading:
        return QIconFallbackLoader::icon(QStringLiteral("license-plate-reading"), QIcon());
    case ModeExternalEvents:
        return QIconFallbackLoader::fromTheme(QStringLiteral("motion-search"), QIcon());
    case ModeShapeSearch:
        return QIconFallbackLoader::fromTheme(QStringLiteral("shape-search"), QIcon());
    case ModeHeatMap:
        return QIconFallbackLoader::fromTheme(QStringLiteral("heat-map"), QIcon());
    case ModeBookmarks:
        return QIconFallbackLoader::icon(QStringLiteral("book-mark"), QIcon());
    default:
        return QIcon();
    }
}

void QSearchModeManager::setSearchPanelVisible(bool visible)
{
    if (m_window) {
        m_window->setSearchPanelVisible(visible);
        if (QApplicationActions *actions = m_window->getApplicationActions())
            if (QAction *action = actions->getActionSearchPanelVisible())
                action->setChecked(visible);
    }
    if (getFastTaskThread()) {
        auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchPanelVisible);
        event->searchPanelVisible = visible;
        postModePreferences(event);
    }
}

void QSearchModeManager::setSearchMode(int mode)
{
    const int old = m_mode.exchange(mode, std::memory_order_acq_rel);
    const bool changed = old != mode;
    QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager();
    if (search) {
        search->cancelEventSearch();
        search->clearResults();
    }

    QApplicationActions *actions = m_window ? m_window->getApplicationActions() : nullptr;
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    QSearchPanelViewController *panelController = QApplicationGUIControllers::getSearchPanelViewController();
    QAction *autoUpdate = actions ? actions->getActionSearchAutoUpdate() : nullptr;
    if (mode == ModeNone) {
        if (bar)
            bar->setEventNavigationEnabled(false);
    } else if (isInModes(mode, EventListModes)) {
        if (bar)
            bar->setEventNavigationEnabled(true);
        if (autoUpdate) {
            autoUpdate->setEnabled(true);
            autoUpdate->setChecked(true);
        }
    } else {
        if (bar)
            bar->setEventNavigationEnabled(true);
        if (m_panel && m_panel->getSearchButton())
            m_panel->getSearchButton()->setVisible(true);
        if (autoUpdate) {
            autoUpdate->setEnabled(false);
            autoUpdate->setChecked(false);
        }
    }

    if (QAction *action = modeAction(actions, mode))
        action->setChecked(true);
    const QIcon icon = modeIcon(mode);
    if (mode == ModeCashRegister && panelController)
        panelController->setDisplayMode(0);

    const QString name = TsHelper::getSearchModeName(mode);
    if (m_panel)
        m_panel->setSearchMode(mode, name);
    if (bar)
        bar->setSearchModeButton(icon, name);
    if (actions && actions->getActionSearchPanelVisible())
        actions->getActionSearchPanelVisible()->setEnabled(mode != ModeNone);

    if ((changed || mode == ModeNone) && bar)
        bar->clearEventRanges();
    if (changed)
        setSearchPanelVisible(mode != ModeNone && mode != ModeHeatMap);

    if (actions && actions->getActionAnalyzeDisplayDoubtRemoval())
        actions->getActionAnalyzeDisplayDoubtRemoval()->setChecked(mode == ModeDoubtRemoval);
    if (m_panel && m_panel->getSearchButton())
        m_panel->getSearchButton()->setVisible(mode == ModeShapeSearch);

    bool heatMapSwitch = false;
    if (changed) {
        if (bar)
            bar->setExcludeButtonEnabled(isInModes(mode, ExcludeButtonModes));
        heatMapSwitch = old == ModeHeatMap || mode == ModeHeatMap;
    }

    if (m_window)
        if (QMediaGridView *grid = m_window->getMediaGridView())
            grid->setActiveCell(grid->getSelectedMediaView(), mode == ModeArea ? 1 : 0);

    uint32_t flags = videoOutputFlags();
    const auto apply = [&flags](uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); };
    apply(DoubtRemovalFlag, mode == ModeDoubtRemoval);
    apply(PlateReadingFlag, mode == ModePlateReading);
    apply(ExternalEventsFlag, mode == ModeExternalEvents);
    setVideoOutputFlags(flags);

    if (search) {
        search->updateSearchEventAutoUpdate(false);
        if (isInModes(mode, EventListModes))
            search->scheduleStartEventSearch(0);
    }

    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager()) {
        if (heatMapSwitch) {
            QPlayStreamsParams request(false, false);
            request.setNewStreams(false);
            items->playStreams(request);
        } else {
            items->refreshGrid(0);
        }
    }

    if (getFastTaskThread()) {
        auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchMode);
        event->searchMode = mode;
        postModePreferences(event);
    }
}

void QSearchModeManager::setSearchEventDisplayMode(int displayMode)
{
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setDisplayMode(displayMode);
}

void QSearchModeManager::setSoundAlertsEnabled(bool enabled)
{
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setSoundAlertsChecked(enabled);
}

void QSearchModeManager::setEventFiltersVisible(bool visible)
{
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setEventFilterVisible(visible);
}

void QSearchModeManager::setEventProviderVisible(bool visible)
{
    if (QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController())
        panel->setEventProviderVisible(visible);
}

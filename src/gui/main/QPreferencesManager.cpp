#include "gui/main/QPreferencesManager.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "model/Preferences.h"

#include <QAction>
#include <QComboBox>

namespace
{
std::function<void()> g_readLockedHook;

struct StoredDisplay {
    int streamProfileMode = 0;
    bool searchPanelVisible = false;
    int searchView = 0;
    bool alarmSound = false;
    bool eventProviderVisible = false;
    bool eventFiltersVisible = true;
    int savedSearchMode = 0;
    int startupSearchMode = 0;
};
} // namespace

QPreferencesManager::QPreferencesManager(QObject *parent) : QObject(parent) {}

QPreferencesManager::~QPreferencesManager() = default;

void QPreferencesManager::setReadLockedHook(const std::function<void()> &hook)
{
    g_readLockedHook = hook;
}

void QPreferencesManager::init(QWindowMain *window)
{
    mainWindow = window;

    // Read under the lock, apply after it: selecting the quality entry plays
    // the streams again, which reads the preferences itself, and the lock is
    // not recursive (a waiting writer would block that second read for good).
    StoredDisplay stored;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        stored.streamProfileMode = preferences->getStreamProfileMode();
        stored.searchPanelVisible = preferences->isSearchPanelVisible();
        stored.searchView = preferences->getSearchView();
        stored.alarmSound = preferences->isAlarmSoundEnabled();
        stored.eventProviderVisible = preferences->isEventProviderVisible();
        stored.eventFiltersVisible = preferences->isEventFiltersVisible();
        stored.savedSearchMode = preferences->getSearchMode();
        stored.startupSearchMode = preferences->getSearchStartupMode();
        if (g_readLockedHook)
            g_readLockedHook();
        preferences->unlock();
    }

    if (window) {
        QStreamCtrlView *ctrlView = window->getStreamCtrlView();
        QStreamCtrlImageCtrlBar *bar = ctrlView ? ctrlView->getImageCtrlBar() : nullptr;
        if (QComboBox *quality = bar ? bar->getImageQualityComboBox() : nullptr) {
            for (int i = 0; i < quality->count(); ++i) {
                if (quality->itemData(i).toInt() == stored.streamProfileMode) {
                    quality->setCurrentIndex(i);
                    break;
                }
            }
        }
        if (QApplicationActions *actions = window->getApplicationActions())
            if (QAction *action = actions->getActionSearchPanelVisible())
                action->setChecked(stored.searchPanelVisible);
        window->setSearchPanelVisible(stored.searchPanelVisible);
    }

    QSearchModeManager *searchMode = QApplicationGUIManagers::getSearchModeManager();
    if (searchMode) {
        searchMode->setSearchEventDisplayMode(stored.searchView);
        searchMode->setSoundAlertsEnabled(stored.alarmSound);
        searchMode->setEventProviderVisible(stored.eventProviderVisible);
        searchMode->setEventFiltersVisible(stored.eventFiltersVisible);
    }

    const int mode = stored.startupSearchMode != 0 ? stored.savedSearchMode : 0;
    if (searchMode) {
        searchMode->setSearchMode(mode);
        // Heat map shows on the cells, not in the panel.
        searchMode->setSearchPanelVisible(mode != ISearchModeServices::ModeNone &&
                                          mode != ISearchModeServices::ModeHeatMap);
    }

    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
        items->setStreamProfileMode(stored.streamProfileMode);
}

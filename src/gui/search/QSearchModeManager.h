#pragma once
// Keeper of the search mode (0 none ... 8 bookmarks) and the one place where a
// mode change is applied to the whole window: actions, icons, panel, time-bar
// ranges, overlay flags, the next search and the grid. Acquisition threads
// read the mode, so it is an atomic. GUI thread otherwise.

#include "gui/stream/controllers/ISearchModeServices.h"

#include <QObject>
#include <QPointer>

#include <atomic>

class QIcon;
#include "gui/main/views/QWindowMain.h"
#include "gui/search/views/QSearchPanelView.h"

class QSearchModeManager : public QObject, public ISearchModeServices
{
    Q_OBJECT

public:
    // Mode sets, as bit masks over the mode number.
    static constexpr int EventListModes = 0x13E;
    static constexpr int AutoUpdateModes = 0x13C;
    static constexpr int ExcludeButtonModes = 0x17E;
    // Overlay bits of the video output flags switched by the mode.
    static constexpr unsigned DoubtRemovalFlag = 16;
    static constexpr unsigned PlateReadingFlag = 64;
    static constexpr unsigned ExternalEventsFlag = 256;

    // Whether mode (any int) is in the set 'mask'.
    static bool isInModes(int mode, int mask) { return mode >= 0 && mode <= 8 && ((mask >> mode) & 1) != 0; }

    QSearchModeManager();
    ~QSearchModeManager() override;

    void init(QWindowMain *window);

    int getSearchMode() const override { return m_mode.load(std::memory_order_acquire); }
    bool isEventListMode() const { return isInModes(getSearchMode(), EventListModes); }

    void setSearchPanelVisible(bool visible);
    void setSearchMode(int mode);
    // Forwarded to the search panel controller; nothing without one.
    void setSearchEventDisplayMode(int displayMode);
    void setSoundAlertsEnabled(bool enabled);
    void setEventFiltersVisible(bool visible);
    void setEventProviderVisible(bool visible);

    static QIcon modeIcon(int mode);

private:
    QPointer<QWindowMain> m_window;
    QPointer<QSearchPanelView> m_panel;
    std::atomic<int> m_mode{ModeArea};
};

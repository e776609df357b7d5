#pragma once
// Stand-in for the search mode manager until the search panel's controllers
// exist. Setting the mode checks its action, shows it on the search panel and
// stores it; the panel's visibility likewise; the panel's display settings go
// to the panel controller when it exists. Every call is recorded in order.
// Acquisition threads read the mode, so it is an atomic.

#include "gui/main/views/QWindowMain.h"
#include "gui/stream/controllers/ISearchModeServices.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>

class StandInSearchModeManager : public QObject, public ISearchModeServices
{
    Q_OBJECT

public:
    explicit StandInSearchModeManager(QObject *parent = nullptr);
    ~StandInSearchModeManager() override;

    void init(QWindowMain *window);

    int getSearchMode() const override { return m_mode.load(std::memory_order_acquire); }
    // 0..8; anything else is refused with a warning.
    void setSearchMode(int mode);
    void setSearchPanelVisible(bool visible);
    bool isSearchPanelVisible() const { return m_panelVisible; }

    // Forwarded to the search panel controller when it exists.
    void setSearchView(int view);
    void setAlarmSoundEnabled(bool enabled);
    void setEventProviderVisible(bool visible);
    void setEventFiltersVisible(bool visible);

    // Every call, e.g. "setSearchMode(7)" or "setSearchPanelVisible(0)".
    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    QPointer<QWindowMain> m_window;
    QStringList m_calls;
    bool m_panelVisible = false;
    std::atomic<int> m_mode{ModeNone};
};

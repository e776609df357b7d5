#pragma once
// Stand-in for the search mode manager until the search panel's controllers
// exist: the mode is a value the start-up and tests set; nothing else follows
// a change. Acquisition threads read it, so it is an atomic.

#include "gui/stream/controllers/ISearchModeServices.h"

#include <QObject>

#include <atomic>

class StandInSearchModeManager : public QObject, public ISearchModeServices
{
    Q_OBJECT

public:
    explicit StandInSearchModeManager(QObject *parent = nullptr);
    ~StandInSearchModeManager() override;

    int getSearchMode() const override { return m_mode.load(std::memory_order_acquire); }
    void setSearchMode(int mode) { m_mode.store(mode, std::memory_order_release); }

private:
    std::atomic<int> m_mode{ModeNone};
};

#pragma once
// The manager and the search panel as a live cell reads them while it plays:
// playing, no sound, plate lock free, no search mode. Set in the GUI managers
// for the object's lifetime.

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"

#include <QObject>

namespace MediaTest
{

class LivePlaybackServices : public IMediaPlaybackServices, public ISearchModeServices
{
public:
    LivePlaybackServices()
    {
        QApplicationGUIManagers::setMediaPlaybackServices(this);
        QApplicationGUIManagers::setSearchModeServices(this);
    }
    ~LivePlaybackServices() override
    {
        QApplicationGUIManagers::setMediaPlaybackServices(nullptr);
        QApplicationGUIManagers::setSearchModeServices(nullptr);
    }
    LivePlaybackServices(const LivePlaybackServices &) = delete;
    LivePlaybackServices &operator=(const LivePlaybackServices &) = delete;

    bool isPlaying() const override { return true; }
    bool isSoundEnabled() const override { return false; }
    bool isPlateOverviewLocked() const override { return false; }
    void updateContentInfos(QObject *, const StreamViewContentInfos &) override {}
    QObject *dataFrameReceiver() override { return &receiver; }
    void updateCurrentTime(int, qint64, quint32) override {}
    int getSearchMode() const override { return ISearchModeServices::ModeNone; }

    QObject receiver;
};

} // namespace MediaTest

#pragma once
// The PTZ manager's and panels' surroundings: the fake recording server with
// two PTZ channels (11 and 12) whose capabilities a test chooses, the
// manager's up-calls answered by a fake of the media item manager, a clock
// that runs only when a test steps it, and the fast task thread on demand.

#include "devices/server/client/ModelControllerFixture.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/stream/controllers/PTZScheduler.h"
#include "model/Preferences.h"
#include "services/threads/PtzPendingRequests.h"
#include "services/threads/TaskThread.h"

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PTZTest
{

// Steps of virtual time; a shot fires when a step reaches its due time, in due order.
class ManualScheduler : public PTZScheduler
{
public:
    int singleShot(int ms, QObject *context, std::function<void()> call) override;
    void cancel(int shot) override;
    void advance(int ms);
    int now() const { return m_now; }
    int pendingCount() const { return int(m_shots.size()); }

private:
    struct Shot {
        int due;
        int id;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::vector<Shot> m_shots;
    int m_now = 0;
    int m_next = 1;
};

// What the media item manager answers the PTZ manager and the panels.
class FakeMediaDevices : public IMediaDeviceServices
{
public:
    bool isLiveMode() const override { return live; }
    bool isPlaying() const override { return playing; }
    QSharedPointer<QAbstractMediaViewController> getCurrentViewController(int grid) const override
    {
        return grid == 0 ? cell : QSharedPointer<QAbstractMediaViewController>();
    }
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice(int grid) const override
    {
        return grid == 0 ? stream : QSharedPointer<NamedStreamDevice>();
    }
    void showErrorInfoMessage(const QString &text) override { messages << text; }
    QWidget *getMainGridWidget() const override { return gridWidget; }
    void stopCycle() override { ++cycleStops; }
    bool accessDoor(int id) override { return door(QStringLiteral("access %1").arg(id)); }
    bool lockDoor(int id) override { return door(QStringLiteral("lock %1").arg(id)); }
    bool unlockDoor(int id) override { return door(QStringLiteral("unlock %1").arg(id)); }
    void activateOutputPort(int id, int duration) override
    {
        door(QStringLiteral("activate %1 %2").arg(id).arg(duration));
    }
    void deactivateOutputPort(int id, int duration) override
    {
        door(QStringLiteral("deactivate %1 %2").arg(id).arg(duration));
    }

    bool door(const QString &what)
    {
        operations << what;
        return operationResult;
    }

    bool live = true;
    bool playing = true;
    QSharedPointer<QAbstractMediaViewController> cell;
    QSharedPointer<NamedStreamDevice> stream;
    QWidget *gridWidget = nullptr;
    QStringList messages;
    QStringList operations;
    bool operationResult = true;
    int cycleStops = 0;
};

// Property lines of one PTZ channel: "pan.continuous" and the like set to
// true, "continuous.mode=timer" as it stands.
std::string ptzChannel(int index, const std::vector<std::string> &keys);

class PTZFixture : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's channels 11 and 12 with these PTZ keys.
    void setCapabilities(const std::vector<std::string> &channel11, const std::vector<std::string> &channel12 = {});
    // The server device's whole property set, as "key=value" lines.
    void setProperties(const std::string &text);
    QSharedPointer<NamedStreamDevice> makeStream(const char *channelId);
    void setInverted(bool inverted);
    void startTaskThread();
    // Returns once the task thread handled every event posted before (a port
    // command's wait lets the sync through before the command ends).
    void syncTaskThread();
    // The PTZ requests the fake saw, without the id's prefix when it is channel 11's.
    static std::vector<std::string> ptzRequests();

    FakeMediaDevices media;
    ManualScheduler clock;
    QSharedPointer<NamedStreamDevice> camera11;
    QSharedPointer<NamedStreamDevice> camera12;
    QSharedPointer<Preferences> preferences;

private:
    QSharedPointer<Preferences> m_previousPreferences;
    QSharedPointer<TaskThread> m_previousFast;
    QSharedPointer<TaskThread> m_task;
    std::unique_ptr<QObject> m_syncPoint;
    IMediaDeviceServices *m_previousServices = nullptr;
};

} // namespace PTZTest

/*
 * Drives PTZ tests without real time or real hardware: a virtual clock runs delayed calls when
 * stepped, and a fixture swaps the global preferences, fast task thread and media device services
 * for its own. SetUp saves each of these before replacing it and TearDown puts them back, so both
 * must run for every test. Capabilities go in as property text, from ptzChannel through
 * setCapabilities to setProperties on the server device. startTaskThread must come before
 * syncTaskThread, which posts to the sync point it creates.
 */
#include "PTZTestSupport.h"

#include "devices/model/DeviceProperties.h"
#include "support/QEventHandOver.h"

#include <QCoreApplication>

#include <algorithm>
#include <future>

namespace PTZTest
{

int ManualScheduler::singleShot(int ms, QObject *context, std::function<void()> call)
{
    const int id = m_next++;
    m_shots.push_back({m_now + ms, id, context, std::move(call)});
    return id;
}

void ManualScheduler::cancel(int shot)
{
    m_shots.erase(std::remove_if(m_shots.begin(), m_shots.end(), [shot](const Shot &s) { return s.id == shot; }),
                  m_shots.end());
}

void ManualScheduler::advance(int ms)
{
    const int end = m_now + ms;
    for (;;) {
        // The earliest shot is searched afresh on each pass, because a call may add or cancel
        // shots. Equal due times go by id, so in scheduling order. From now = 100, advance(50)
        // also runs a shot that a call at 120 sets for 30 ms later, as 150 is not past the end.
        auto next = std::min_element(m_shots.begin(), m_shots.end(), [](const Shot &a, const Shot &b) {
            return a.due != b.due ? a.due < b.due : a.id < b.id;
        });
        if (next == m_shots.end() || next->due > end)
            break;
        // Taken out before the call: the callback may change m_shots, which would invalidate the
        // iterator, and a shot must fire once.
        Shot shot = *next;
        m_shots.erase(next);
        m_now = shot.due;
        // A shot whose context object has been destroyed is dropped, since QPointer is then null;
        // so is one scheduled with a null context.
        if (shot.context)
            shot.call();
    }
    m_now = end;
}

std::string ptzChannel(int index, const std::vector<std::string> &keys)
{
    std::string text;
    for (const std::string &key : keys) {
        // Gives "pan.continuous" at index 0 the line device.ptz.channels[0].pan.continuous=true,
        // while "continuous.mode=timer" keeps its own value.
        const std::string line = key.find('=') == std::string::npos ? key + "=true" : key;
        text += "device.ptz.channels[" + std::to_string(index) + "]." + line + "\n";
    }
    return text;
}

namespace
{
class SyncEvent : public QEvent
{
public:
    explicit SyncEvent(std::promise<void> *reached) : QEvent(QEvent::User), reached(reached) {}
    std::promise<void> *reached;
};

class SyncPoint : public QObject
{
protected:
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        static_cast<SyncEvent *>(event)->reached->set_value();
    }
};
} // namespace

void PTZFixture::SetUp()
{
    ModelTest::ModelControllerTest::SetUp();
    ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));
    m_previousPreferences = getPreferences();
    preferences = Preferences::create();
    setPreferences(preferences);
    m_previousFast = getFastTaskThread();
    setFastTaskThread({});
    m_previousServices = QApplicationGUIManagers::getMediaDeviceServices();
    QApplicationGUIManagers::setMediaDeviceServices(&media);
    camera11 = makeStream("11");
    camera12 = makeStream("12");
    media.stream = camera11;
}

void PTZFixture::TearDown()
{
    if (m_task && m_task->isRunning()) {
        m_task->exit(0);
        EXPECT_TRUE(m_task->wait(30000));
    }
    m_syncPoint.reset();
    m_task.reset();
    // The pending count belongs to a shared instance, so what a test left open is worked off here
    // and the next test starts at zero.
    while (PtzPendingRequests::instance()->count() > 0)
        PtzPendingRequests::instance()->requestDone();
    PtzPendingRequests::instance()->setFisheyeRefreshEnabled(false);
    setFastTaskThread(m_previousFast);
    QApplicationGUIManagers::setMediaDeviceServices(m_previousServices);
    setPreferences(m_previousPreferences);
    media.stream.reset();
    media.cell.reset();
    camera11.reset();
    camera12.reset();
    ModelTest::ModelControllerTest::TearDown();
}

void PTZFixture::setCapabilities(const std::vector<std::string> &channel11, const std::vector<std::string> &channel12)
{
    setProperties("device.channels.count=2\ndevice.channels[0].id=11\ndevice.channels[1].id=12\n" +
                  ptzChannel(0, channel11) + ptzChannel(1, channel12));
}

void PTZFixture::setProperties(const std::string &text)
{
    TkDevice::DeviceProperties properties;
    for (const QString &line : QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        properties.setString(TkCore::String(line.left(eq).toUtf8().constData()),
                             TkCore::String(line.mid(eq + 1).toUtf8().constData()));
    }
    server->getDevice()->setProperties(properties);
}

QSharedPointer<NamedStreamDevice> PTZFixture::makeStream(const char *channelId)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
    stream->setId(uint32_t(std::atoi(channelId)));
    stream->setType(NamedStreamDevice::TypeVideo);
    stream->getDeviceContext()->setChannelId(TkCore::String(channelId));
    return stream;
}

void PTZFixture::setInverted(bool inverted)
{
    preferences->lockForWrite();
    preferences->setJoystickAxisInverted(inverted);
    preferences->unlock();
}

void PTZFixture::startTaskThread()
{
    m_task = QSharedPointer<TaskThread>::create();
    m_syncPoint = std::make_unique<SyncPoint>();
    // Moved before the thread starts, so that events posted to it are handled in the task thread
    // and not in the test's.
    m_syncPoint->moveToThread(m_task.get());
    m_task->start();
    setFastTaskThread(m_task);
    syncTaskThread();
}

void PTZFixture::syncTaskThread()
{
    std::promise<void> reached;
    std::future<void> done = reached.get_future();
    postHandedOverEvent(m_syncPoint.get(), new SyncEvent(&reached));
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

std::vector<std::string> PTZFixture::ptzRequests()
{
    std::vector<std::string> out;
    for (const DeviceTest::LoggedRequest &request : peer->requestsTo("/service/ptz_control"))
        out.push_back(request.query);
    return out;
}

} // namespace PTZTest

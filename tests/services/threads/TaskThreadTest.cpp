// Every task of the task thread on a real running thread: the fake recording
// server sees the device requests, recorders stand in for the receivers and
// hooks of the application above.

#include "ExportDownloadFixture.h"

#include "acquisition/audio/AudioEvents.h"
#include "acquisition/frames/Frame.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/events/StreamEvents.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseController.h"
#include "services/threads/PtzPendingRequests.h"
#include "services/workers/LoadingWorkers.h"
#include "services/workers/ServiceHooks.h"
#include "support/ApplicationLog.h"
#include "support/QEventHandOver.h"
#include "support/QtMessageCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

namespace TaskThreadTestCases
{

using namespace ExportTest;

// Far more than the 5000 bytes the fake server sends before it stalls, so 295000 bytes are still
// missing when the shutdown cuts the transfer.
constexpr size_t FileSizeForShutdown = 300000;

// Keeps the signature states posted to it, in order.
class StateRecorder : public QObject
{
public:
    std::vector<int> states;

protected:
    // The recorder belongs to the test thread, so its vector needs no lock: the events wait in the
    // queue until sync() or waitFor() delivers them. The type is checked before the cast because
    // other events can arrive here too.
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        if (event->type() == QEvent::Type(QUserEvent::StreamUpdateSignatureState))
            states.push_back(static_cast<QStreamUpdateSignatureStateEvent *>(event)->state);
    }
};

class FisheyeRecorder : public IFisheyeViewController, public QEnableSharedFromThis<FisheyeRecorder>
{
public:
    // sharedFromThis() works only for an object owned by a QSharedPointer, so recorders are made
    // with QSharedPointer::create(). The weak handle does not keep the recorder alive, and that
    // lets a receiver notice a controller that is gone.
    QWeakPointer<IFisheyeViewController> fisheyeControllerHandle() override { return sharedFromThis(); }
    void updateFisheyePTZ(bool render, float pan, float tilt, float zoom, bool absolute) override
    {
        calls.push_back({render, pan, tilt, zoom, absolute});
        ++(*count);
    }
    struct Call {
        bool render;
        float pan, tilt, zoom;
        bool absolute;
    };
    std::vector<Call> calls;
    // Has to be set before an event is posted, since updateFisheyePTZ() uses it without a check.
    // It points outside the recorder so that a test can still read the number after the recorder
    // was destroyed.
    std::atomic<int> *count = nullptr;
};

// Reached in the task thread once every event posted before it was handled.
class SyncEvent : public QEvent
{
public:
    explicit SyncEvent(std::promise<void> *reached) : QEvent(QEvent::User), reached(reached) {}
    // Not owned. The promise lives on the stack of sync(), which does not return before it is set.
    std::promise<void> *reached;
};

// Casts whatever custom event it gets without looking at the type, so nothing but a SyncEvent may
// be posted to it.
class SyncPoint : public QObject
{
protected:
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        static_cast<SyncEvent *>(event)->reached->set_value();
    }
};

class TaskThreadRun : public ExportDownloadTest
{
protected:
    // Replaces global receivers, hooks and services, keeping the earlier values for TearDown. The
    // user session is cleared because preferences are not written to the database while one is
    // open.
    void SetUp() override
    {
        ExportDownloadTest::SetUp();
        previousReceiver = getStreamCtrlViewControllerReceiver();
        previousOverview = ServiceHooks::saveStreamOverviewHook();
        previousSignature = ServiceHooks::checkFileSignatureHook();
        previousSession = getUserSessionServiceController();
        previousLogFolder = logFolder();
        previousFisheye = PtzPendingRequests::instance()->isFisheyeRefreshEnabled();
        setUserSessionServiceController({});
        setStreamCtrlViewControllerReceiver(&states);
        ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));
        ASSERT_TRUE(peer->answer("/service/audio_control", 200, "ok"));
        ASSERT_TRUE(peer->answer("/service/device/ioport_control", 200, "ok"));
        stream = NamedStreamDevice::create(server);
        stream->setId(9);
        // The requests name this channel, not the stream's own id: the id=11 in the expected
        // queries comes from here, and the 9 above appears in none of them.
        stream->getDeviceContext()->setChannelId(TkCore::String("11"));
    }
    // The thread is stopped first, so that no event is still being handled while the hooks and
    // receivers it uses are put back.
    void TearDown() override
    {
        stopThread();
        // The counter is shared by the whole process. A move left over from a failed test would
        // keep the count above zero, and the next test's newest move would then not be taken for
        // the latest.
        while (PtzPendingRequests::instance()->count() > 0)
            PtzPendingRequests::instance()->requestDone();
        PtzPendingRequests::instance()->setFisheyeRefreshEnabled(previousFisheye);
        setStreamCtrlViewControllerReceiver(previousReceiver);
        ServiceHooks::setSaveStreamOverviewHook(previousOverview);
        ServiceHooks::setCheckFileSignatureHook(previousSignature);
        setUserSessionServiceController(previousSession);
        setLogFolder(previousLogFolder);
        stream.reset();
        ExportDownloadTest::TearDown();
    }
    // The sync point is moved into the task thread so that its events share a queue with those of
    // the task. Events of equal priority leave that queue in the order they were posted, whatever
    // their receiver, so anything posted before the start is handled before the closing sync()
    // returns.
    void startThread()
    {
        syncPoint = std::make_unique<SyncPoint>();
        syncPoint->moveToThread(task.get());
        task->start();
        sync();
    }
    // Can be called twice: a test may stop the thread itself, and TearDown then finds it no longer
    // running. The sync point goes last, because a QObject must not be deleted from outside while
    // its own thread still handles events.
    void stopThread()
    {
        if (task->isRunning()) {
            // The class's own exit marks the thread as stopping first.
            task->exit(-1);
            ASSERT_TRUE(task->wait(30000));
        }
        syncPoint.reset();
    }
    // Returns once the thread handled every event posted before, then delivers what it posted here.
    void sync()
    {
        // An event of our own rather than a blocking queued call: the thread checker sees its order.
        std::promise<void> reached;
        std::future<void> done = reached.get_future();
        postHandedOverEvent(syncPoint.get(), new SyncEvent(&reached));
        done.wait();
        QCoreApplication::sendPostedEvents();
    }
    // A task that waits in a local event loop (IO ports, downloads) lets a
    // later sync() through before it ends: those are waited for by their effect.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return true;
    }
    void post(QEvent *event) { postHandedOverEvent(task.get(), event); }
    // A PTZ request as the PTZ manager posts it: counted first.
    void postPTZ(QEvent *event)
    {
        // Counting after the post would let the thread take the move while the count is still 0.
        // takeRequest() answers false then, and the move would be dropped as outdated.
        PtzPendingRequests::instance()->requestPosted();
        post(event);
    }
    // An IO output of the server on channel "21".
    QSharedPointer<NamedStreamDevice> outputPort()
    {
        // The driver describes the port in two lists, and both entries use index 0. The id 21
        // there equals the channel id given to the stream below, so the two have to change
        // together.
        QSharedPointer<TkDevice::Device> driver = server->getDevice();
        driver->setProperty(TkCore::String("device.channels.count"), TkCore::String("1"));
        driver->setProperty(TkCore::String("device.channels[0].id"), TkCore::String("21"));
        driver->setProperty(TkCore::String("device.channels[0].type"), TkCore::String("ioport"));
        driver->setProperty(TkCore::String("device.ioport.channels[0].type"), TkCore::String("output"));
        QSharedPointer<NamedStreamDevice> port = NamedStreamDevice::create(server);
        port->setId(21);
        port->getDeviceContext()->setChannelId(TkCore::String("21"));
        port->getDeviceContext()->setType(TkCore::String("ioport"));
        return port;
    }

    std::unique_ptr<TaskThread> task = std::make_unique<TaskThread>();
    std::unique_ptr<SyncPoint> syncPoint;
    StateRecorder states;
    QSharedPointer<NamedStreamDevice> stream;

private:
    QObject *previousReceiver = nullptr;
    ServiceHooks::SaveStreamOverview previousOverview;
    ServiceHooks::CheckFileSignature previousSignature;
    QSharedPointer<UserSessionServiceController> previousSession;
    QString previousLogFolder;
    bool previousFisheye = false;
};

} // namespace TaskThreadTestCases
using namespace TaskThreadTestCases;

TEST_F(TaskThreadRun, OnlyTheNewestOfQueuedContinuousMovesIsSent)
{
    // All three are posted before the thread starts, so the first is taken while two newer ones
    // are counted. With a running thread, speed 1 might be sent before speed 2 was posted. Only
    // p_speed=3 may reach the server.
    for (int speed = 1; speed <= 3; ++speed)
        postPTZ(new QStreamMovePTZContinuousEvent(stream, speed, -speed, 0));
    startThread();
    EXPECT_EQ(queriesTo("/service/ptz_control"),
              std::vector<std::string>{"id=11&action=move_continuous_start&p_speed=3&t_speed=-3&z_speed=0"});
    EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
}

TEST_F(TaskThreadRun, PTZMovesReachTheCamera)
{
    startThread();
    // The fractions used here, such as 0.25 and 0.125, are exact in binary, so they turn into text
    // without rounding digits. A continuous move with all speeds at 0 is sent as a stop.
    const struct {
        std::function<QEvent *(const QSharedPointer<NamedStreamDevice> &)> make;
        const char *query;
    } cases[] = {
        {[](auto &s) { return new QStreamMovePTZContinuousEvent(s, 0, 0, 0); }, "id=11&action=move_continuous_stop"},
        {[](auto &s) { return new QStreamMovePTZRelEvent(s, 3, -2, 1); }, "id=11&action=move_rel&p=3&t=-2&z=1"},
        {[](auto &s) { return new QStreamMovePTZPointEvent(s, 0.25f, -0.5f); }, "id=11&action=move&x=0.25&y=-0.5"},
        {[](auto &s) { return new QStreamMovePTZAreaEvent(s, -0.25f, 0.125f, 0.5f, -0.5f); },
         "id=11&action=move_area&x1=-0.25&y1=0.125&x2=0.5&y2=-0.5"},
    };
    for (const auto &c : cases) {
        // Each case compares the complete list of queries, so the requests of the case before must
        // be gone. The answer is then set again for the emptied server.
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/service/ptz_control", 200, "ok"));
        postPTZ(c.make(stream));
        sync();
        EXPECT_EQ(queriesTo("/service/ptz_control"), std::vector<std::string>{c.query});
        EXPECT_EQ(PtzPendingRequests::instance()->count(), 0);
    }
}

TEST_F(TaskThreadRun, SignatureCheckPostsCheckingThenTheVerdict)
{
    std::vector<std::pair<std::string, std::string>> asked;
    ServiceHooks::setCheckFileSignatureHook([&](const TkCore::String &file, const TkCore::String &signature) {
        asked.emplace_back(file.c_str(), signature.c_str());
        return std::string(signature.c_str()) == "good";
    });
    startThread();
    // State 1 comes first in each case. The hook's true then gives 2 and its false gives 3, while
    // the first case ends with 0 and does not ask the hook at all. That is why three cases lead to
    // two recorded calls.
    const struct {
        const char *signature;
        std::vector<int> states;
    } cases[] = {{"", {1, 0}}, {"good", {1, 2}}, {"bad", {1, 3}}};
    for (const auto &c : cases) {
        // The recorder lives as long as the fixture, so the states of the previous case have to go
        // before the next comparison.
        states.states.clear();
        post(new QStreamCheckSignatureEvent(TkCore::String("/exports/a.avi"), TkCore::String(c.signature)));
        sync();
        EXPECT_EQ(states.states, c.states) << c.signature;
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.front().first, "/exports/a.avi");
}

TEST_F(TaskThreadRun, FisheyeRefreshCallsOnlyALivingControllerWhenAsked)
{
    std::atomic<int> calls{0};
    startThread();
    // Either a running refresh or the force flag is enough for a call. With both off the event is
    // dropped.
    const struct {
        bool refreshRunning;
        bool force;
        int calls;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}};
    for (const auto &c : cases) {
        const auto controller = QSharedPointer<FisheyeRecorder>::create();
        controller->count = &calls;
        calls = 0;
        PtzPendingRequests::instance()->setFisheyeRefreshEnabled(c.refreshRunning);
        post(new QStreamUpdateFisheyePTZEvent(controller.data(), true, c.force));
        sync();
        EXPECT_EQ(calls.load(), c.calls) << c.refreshRunning << c.force;
        if (c.calls) {
            ASSERT_EQ(controller->calls.size(), 1u);
            EXPECT_TRUE(controller->calls[0].render);
            EXPECT_TRUE(controller->calls[0].absolute);
        }
    }
    // Caught: a refresh queued for a cell that closed reached a destroyed controller.
    calls = 0;
    PtzPendingRequests::instance()->setFisheyeRefreshEnabled(true);
    auto gone = QSharedPointer<FisheyeRecorder>::create();
    gone->count = &calls;
    // The event is built while the controller still exists, because it is given the plain pointer.
    // After the reset below the recorder is destroyed, and the count kept outside it shows whether
    // anyone called it.
    QEvent *event = new QStreamUpdateFisheyePTZEvent(gone.data(), false, true);
    gone.reset();
    post(event);
    sync();
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(TaskThreadRun, IOPortCommandsReachTheDeviceInTheOrderPostedAndLogAFailure)
{
    const QSharedPointer<NamedStreamDevice> port = outputPort();
    startThread();
    // The activation's answer is held: the deactivation posted meanwhile is
    // delivered inside the activation's wait, and must not be sent before it ends.
    ASSERT_TRUE(peer->route(R"({"path": "/service/device/ioport_control", "query": "id=21&action=activate&duration=1500",
                               "status": 200, "body": "ok", "chunked": true, "chunk_size": 1, "gate": "port"})"));
    post(new QStreamIOPortActivateEvent(port, 1500));
    // Waits until the activation has reached the server, so that the deactivation is surely posted
    // while the first answer is still held.
    ASSERT_TRUE(waitFor([] { return queriesTo("/service/device/ioport_control").size() == 1; }));
    post(new QStreamIOPortDeactivateEvent(port, -1));
    // The condition never holds, so this is a 300 ms pause that still processes events. It gives a
    // deactivation sent too early the time to show up at the server.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(queriesTo("/service/device/ioport_control").size(), 1u) << "the deactivation overtook the activation";
    ASSERT_TRUE(peer->release("port"));
    ASSERT_TRUE(waitFor([] { return queriesTo("/service/device/ioport_control").size() == 2; }));
    EXPECT_EQ(queriesTo("/service/device/ioport_control"),
              (std::vector<std::string>{"id=21&action=activate&duration=1500", "id=21&action=deactivate"}));

    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/device/ioport_control", 500, "no"));
    QtMessageCapture log;
    // A duration of -1 leaves the parameter out of the request: the query is id=21&action=activate
    // here, against duration=1500 above.
    post(new QStreamIOPortActivateEvent(port, -1));
    post(new QStreamIOPortDeactivateEvent(port, -1));
    // Waits for the two warnings rather than for sync(), which can return while a port command is
    // still waiting for its answer. Each failure has to be logged once, and the failed activation
    // must not stop the deactivation behind it.
    ASSERT_TRUE(waitFor([&] {
        return log.count(QtWarningMsg, QStringLiteral("[TaskThread] Cannot activate port #21")) == 1 &&
               log.count(QtWarningMsg, QStringLiteral("[TaskThread] Cannot deactivate port #21")) == 1;
    }));
    EXPECT_EQ(queriesTo("/service/device/ioport_control"),
              (std::vector<std::string>{"id=21&action=activate", "id=21&action=deactivate"}));
}

TEST_F(TaskThreadRun, AudioPresetIsPlayedOnTheDevice)
{
    startThread();
    post(new QAudioPresetEvent(stream, QStringLiteral("Gate é")));
    sync();
    EXPECT_EQ(queriesTo("/service/audio_control").size(), 1u);
    const std::string query = queriesTo("/service/audio_control").at(0);
    // The query is searched for parts only. The name is compared up to the "Gate", which leaves
    // the encoding of the space and the accented letter out of this test.
    EXPECT_NE(query.find("action=play_preset"), std::string::npos) << query;
    EXPECT_NE(query.find("name=Gate"), std::string::npos) << query;
}

TEST_F(TaskThreadRun, OverviewFrameGoesToTheHookWithItsFlag)
{
    struct Seen {
        QSharedPointer<NamedStreamDevice> stream;
        QSharedPointer<Frame> frame;
        bool overwrite = false;
        int calls = 0;
    } seen;
    // Called in the task thread. The values it stores are read after sync(), when the event has
    // been handled. Stream and frame are compared as pointers, so the hook has to receive the very
    // objects that were posted.
    ServiceHooks::setSaveStreamOverviewHook([&](const QSharedPointer<NamedStreamDevice> &s,
                                                const QSharedPointer<Frame> &f, bool overwrite, QError *, QString *) {
        seen.stream = s;
        seen.frame = f;
        seen.overwrite = overwrite;
        ++seen.calls;
        return false;
    });
    const QSharedPointer<Frame> frame(new Frame(1, 0));
    startThread();
    post(new QStreamOverviewEvent(stream, frame, true));
    sync();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.stream, stream);
    EXPECT_EQ(seen.frame, frame);
    EXPECT_TRUE(seen.overwrite);
}

TEST_F(TaskThreadRun, LogPurgeRemovesOldFilesAndThoseBeyondTheSizeLimit)
{
    const std::string logs = dir.file("logs");
    // truncate makes sparse files, so the two 6 GB logs take hardly any disk space. The newest two
    // names add up to about 6 GB and the third brings the total to about 12 GB, so the limit lies
    // between these sums.
    ASSERT_EQ(TvTest::runCommand("mkdir -p '" + logs + "' && cd '" + logs +
                                 "' && touch -d '40 days ago' 2026-01-01.log && touch -d '2 days ago' 2026-01-02.log "
                                 "&& truncate -s 6000000000 2026-01-03.log && truncate -s 6000000000 2026-01-04.log "
                                 "&& echo recent > 2026-01-05.log"),
              0);
    setLogFolder(QString::fromStdString(logs));
    startThread();
    post(new QPurgeLogEvent());
    sync();
    QStringList left = QDir(QString::fromStdString(logs)).entryList(QDir::Files, QDir::Name);
    // Newest name first: 05 and 04 stay within the limit, 03 passes it, 02 comes after it, 01 is too old.
    EXPECT_EQ(left, (QStringList{QStringLiteral("2026-01-04.log"), QStringLiteral("2026-01-05.log")}));
}

TEST_F(TaskThreadRun, PreferencesFollowTheChangeMaskAndTheWholeMapIsSaved)
{
    QSharedPointer<Preferences> preferences = getPreferences();
    // A value is written when its change bit is set and its startup mode is 1. The second case has
    // the bits without the modes and the third the modes without the bits, and neither may write.
    const struct {
        int startupItemsMode;
        int searchStartupMode;
        int mask;
        bool itemsWritten;
        bool searchModeWritten;
    } cases[] = {
        {1, 1, QDatabasePreferencesEvent::ChangeStartupItems | QDatabasePreferencesEvent::ChangeSearchMode, true, true},
        {0, 0, QDatabasePreferencesEvent::ChangeStartupItems | QDatabasePreferencesEvent::ChangeSearchMode, false,
         false},
        {1, 1, 0, false, false},
    };
    startThread();
    for (const auto &c : cases) {
        preferences->setStartupItemsMode(c.startupItemsMode);
        preferences->setSearchStartupMode(c.searchStartupMode);
        preferences->setSearchMode(0);
        preferences->setStartupItems(QMediaItemsIdentifier());
        const QString before = preferences->getStartupItems().toString();
        // The two extra bits are set in each case, so there is always a change to save, even when
        // the case's own mask is 0.
        auto *event = new QDatabasePreferencesEvent(c.mask | QDatabasePreferencesEvent::ChangeAreaSizes |
                                                    QDatabasePreferencesEvent::ChangeSearchPanelWidth);
        event->startupItems = QMediaItemsIdentifier::fromString(QStringLiteral("M3;D5;"));
        event->searchMode = 3;
        event->areaSizes = {120, 340, 56};
        event->searchPanelWidth = 410;
        post(event);
        sync();
        preferences->lockForRead();
        EXPECT_EQ(preferences->getStartupItems().toString() != before, c.itemsWritten) << c.mask;
        EXPECT_EQ(preferences->getSearchMode(), c.searchModeWritten ? 3 : 0) << c.mask;
        EXPECT_EQ(preferences->getStreamListAreaSizes(), (QList<int>{120, 340, 56}));
        EXPECT_EQ(preferences->getSearchPanelWidth(), 410);
        preferences->unlock();
        EXPECT_EQ(
            sqlite->text(QStringLiteral("SELECT value FROM preferences WHERE key = 'settings.streamlist.area.sizes'")),
            QStringLiteral("120;340;56"));
        // The event carries no startup mode; it was set on the preferences in memory alone.
        // Finding it in the database shows that the save writes the whole map and not just the
        // changed keys.
        EXPECT_EQ(sqlite->text(QStringLiteral(
                      "SELECT value FROM preferences WHERE key = 'settings.visualization.search.startup.mode'")),
                  QString::number(c.searchStartupMode));
    }
}

// Each of the 13 change bits writes its own preference and no other.
TEST_F(TaskThreadRun, EachChangeBitWritesItsOwnPreferenceOnly)
{
    using E = QDatabasePreferencesEvent;
    using P = Preferences;
    const QSharedPointer<Preferences> preferences = getPreferences();
    // Takes an int, so the boolean preferences turn into "0" or "1" and can be compared as text
    // like the others.
    const auto text = [](int value) { return QString::number(value); };
    const struct {
        int bit;
        const char *name;
        std::function<QString(const P &)> read;
        // What the event below carries, as read back.
        QString written;
    } fields[] = {
        {E::ChangeStartupItems, "startup items", [](const P &p) { return p.getStartupItems().toString(); },
         QStringLiteral("M3;D5;")},
        {E::ChangeSearchMode, "search mode", [&](const P &p) { return text(p.getSearchMode()); }, QStringLiteral("3")},
        {E::ChangeEventBlocksDisplay, "event blocks", [&](const P &p) { return text(p.isEventBlocksDisplayed()); },
         QStringLiteral("1")},
        {E::ChangeStreamProfileMode, "profile mode", [&](const P &p) { return text(p.getStreamProfileMode()); },
         QStringLiteral("2")},
        {E::ChangeStreamListViewMode, "list view mode", [&](const P &p) { return text(p.getStreamListViewMode()); },
         QStringLiteral("1")},
        {E::ChangeStreamListItemSize, "list item size", [&](const P &p) { return text(p.getStreamListItemSize()); },
         QStringLiteral("77")},
        {E::ChangeAreaSizes, "area sizes",
         [](const P &p) {
             QStringList sizes;
             for (int size : p.getStreamListAreaSizes())
                 sizes << QString::number(size);
             return sizes.join(QLatin1Char(';'));
         },
         QStringLiteral("120;340;56")},
        {E::ChangeSearchPanelVisible, "search panel", [&](const P &p) { return text(p.isSearchPanelVisible()); },
         QStringLiteral("1")},
        {E::ChangeSearchView, "search view", [&](const P &p) { return text(p.getSearchView()); }, QStringLiteral("2")},
        {E::ChangeAlarmSound, "alarm sound", [&](const P &p) { return text(p.isAlarmSoundEnabled()); },
         QStringLiteral("1")},
        {E::ChangeSearchPanelWidth, "panel width", [&](const P &p) { return text(p.getSearchPanelWidth()); },
         QStringLiteral("410")},
        {E::ChangeEventProviderVisible, "provider", [&](const P &p) { return text(p.isEventProviderVisible()); },
         QStringLiteral("1")},
        {E::ChangeEventFiltersVisible, "filters", [&](const P &p) { return text(p.isEventFiltersVisible()); },
         QStringLiteral("0")},
    };
    int every = 0;
    for (const auto &f : fields)
        every |= f.bit;
    // The bits add up to 8191, that is 13 ones. A missing or doubled row leaves a bit out and
    // fails here. A new change bit needs a row of its own and a 14 in this line.
    EXPECT_EQ(every, (1 << 13) - 1) << "one row per bit";

    startThread();
    for (const auto &changed : fields) {
        SCOPED_TRACE(changed.name);
        preferences->lockForWrite();
        // With these two modes at 0 the startup items and the search mode would not be written
        // even with their bits set, and their rows would fail.
        preferences->setStartupItemsMode(1);
        preferences->setSearchStartupMode(1);
        preferences->setStartupItems(QMediaItemsIdentifier());
        preferences->setSearchMode(0);
        // Each starting value differs from the one the event carries, for example 40 against 77
        // for the item size and true against false for the filters. With equal values a wrong
        // write would go unnoticed.
        preferences->setEventBlocksDisplayed(false);
        preferences->setStreamProfileMode(0);
        preferences->setStreamListViewMode(0);
        preferences->setStreamListItemSize(40);
        preferences->setStreamListAreaSizes({1, 2, 3});
        preferences->setSearchPanelVisible(false);
        preferences->setSearchView(0);
        preferences->setAlarmSoundEnabled(false);
        preferences->setSearchPanelWidth(200);
        preferences->setEventProviderVisible(false);
        preferences->setEventFiltersVisible(true);
        QStringList before;
        for (const auto &f : fields)
            before << f.read(*preferences);
        preferences->unlock();

        // One bit is set, but all the fields are filled in below. A handler that ignored the mask
        // would therefore change a neighbouring preference, and the comparison with "before" would
        // show it.
        auto *event = new QDatabasePreferencesEvent(changed.bit);
        event->startupItems = QMediaItemsIdentifier::fromString(QStringLiteral("M3;D5;"));
        event->searchMode = 3;
        event->eventBlocksDisplay = true;
        event->streamProfileMode = 2;
        event->streamListViewMode = 1;
        event->streamListItemSize = 77;
        event->areaSizes = {120, 340, 56};
        event->searchPanelVisible = true;
        event->searchView = 2;
        event->alarmSound = true;
        event->searchPanelWidth = 410;
        event->eventProviderVisible = true;
        event->eventFiltersVisible = false;
        post(event);
        sync();

        preferences->lockForRead();
        for (size_t i = 0; i < std::size(fields); ++i) {
            const QString now = fields[i].read(*preferences);
            // "changed" refers to an element of the same array, so comparing addresses finds its
            // row. That row must show the event's value and the other twelve what they held
            // before.
            if (&fields[i] == &changed)
                EXPECT_EQ(now.toStdString(), fields[i].written.toStdString()) << fields[i].name;
            else
                EXPECT_EQ(now.toStdString(), before[int(i)].toStdString()) << fields[i].name << " changed too";
        }
        preferences->unlock();
    }
}

TEST_F(TaskThreadRun, PreferencesStayInMemoryWhileAUserSessionIsOpen)
{
    startThread();
    // An existing session service is enough to keep the change out of the local database; the test
    // needs no login. TearDown puts the previous service back.
    setUserSessionServiceController(QSharedPointer<UserSessionServiceController>::create(QUrl()));
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchPanelWidth);
    event->searchPanelWidth = 333;
    post(event);
    sync();
    getPreferences()->lockForRead();
    EXPECT_EQ(getPreferences()->getSearchPanelWidth(), 333);
    getPreferences()->unlock();
    // Compared for inequality, since the row may be missing or hold an earlier width. What matters
    // is that 333 did not get there.
    EXPECT_NE(
        sqlite->text(QStringLiteral("SELECT value FROM preferences WHERE key = 'settings.gui.searchpanel.width'")),
        QStringLiteral("333"));
}

TEST_F(TaskThreadRun, PreferencesThatCannotBeStoredAreLogged)
{
    startThread();
    // The test's own reader is closed first, then the database and its manager are taken away, so
    // the task finds nothing to open when it handles the event.
    sqlite.reset();
    database.dispose();
    DatabaseInstance::destroyLocalManager();
    QtMessageCapture log;
    post(new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchPanelWidth));
    sync();
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[QGUIEventFilter] Cannot open database")), 1);
    // Brings the database back for the teardown of the base fixture. The reader is opened anew on
    // the path that is valid after init().
    ASSERT_TRUE(database.init());
    sqlite = std::make_unique<TvTest::SqliteFile>(database.getDatabaseFilePath());
}

TEST_F(TaskThreadRun, OtherTypesAreOnlyLoggedAndTheThreadSaysWhenItStartsAndStops)
{
    // Created before the thread starts, otherwise the starting line would be missed.
    QtMessageCapture log;
    startThread();
    post(new QStreamPlayEvent(stream));
    sync();
    // Stopped here rather than in TearDown, because the stopping line has to be in the log before
    // it is counted.
    stopThread();
    EXPECT_EQ(log.count(QtDebugMsg, QStringLiteral("[Task] Event received: 1201")), 1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Task] Starting task thread")), 1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Task] Stopping task thread")), 1);
    EXPECT_TRUE(peer->log().empty());
}

TEST_F(TaskThreadRun, DownloadEventsConsumeTheListInOrderWhateverExportTheyCarry)
{
    // Caught: the second event, delivered inside the first transfer's wait, ran a second transfer nested in it.
    serveExport(pattern(100), "\"disposition\":\"first.avi\"", 31);
    serveExport(pattern(200), "\"disposition\":\"second.avi\"", 32);
    const QSharedPointer<RecordingExport> first = queueExport(12, 31);
    const QSharedPointer<RecordingExport> second = queueExport(13, 32);
    startThread();
    // Both events carry the second export although the first one is ahead of it in the list. The
    // event is just a signal to go on, and the list decides what is downloaded: id=31 before
    // id=32.
    post(new QDownloadRecordingExportEvent(second));
    post(new QDownloadRecordingExportEvent(second));
    ASSERT_TRUE(waitFor([&] { return second->getDownloadStatus() == RecordingExport::DownloadDone; }));
    EXPECT_EQ(queriesTo("/export/download"), (std::vector<std::string>{"id=31", "id=32"}));
    EXPECT_EQ(first->getDownloadFilePath(), exportFolder + QStringLiteral("/DL12_first.avi"));
    EXPECT_EQ(second->getDownloadFilePath(), exportFolder + QStringLiteral("/DL13_second.avi"));
}

TEST_F(TaskThreadRun, ShutdownLeavesCutAndQueuedDownloadsWaitingWithTheirBytes)
{
    // Caught: the thread's exit ended the transfer as stopped, and the next start never resumed it.
    ModelController::setCallTimeouts(120000, 120000);
    // Two ways to end the thread have to leave the same result: its own exit(), which marks it as
    // stopping, and prepareExit() followed by the exit() of the base class.
    for (const bool throughBase : {false, true}) {
        SCOPED_TRACE(throughBase ? "prepareExit, then QThread::exit" : "TaskThread::exit");
        ASSERT_TRUE(peer->reset());
        serveExport(pattern(FileSizeForShutdown), "\"stall_after\":5000", 31);
        // The second round uses the same export ids. Rows and partial file of the first round are
        // removed so that its 5000 bytes cannot satisfy the wait below. The thread is new as well,
        // since the old one has been told to stop.
        sqlite->exec(QStringLiteral("DELETE FROM recording_export"));
        QFile::remove(temporaryPath(12));
        task = std::make_unique<TaskThread>();
        const QSharedPointer<RecordingExport> cut = queueExport(12, 31);
        const QSharedPointer<RecordingExport> queued = queueExport(13, 32);
        startThread();
        post(new QDownloadRecordingExportEvent(cut));
        post(new QDownloadRecordingExportEvent(queued));
        // At 5000 bytes the server has gone silent, so the shutdown meets a transfer that is
        // waiting for data and a second export that is still queued.
        ASSERT_TRUE(waitFor([&] { return QFileInfo(temporaryPath(12)).size() >= 5000; }));
        QElapsedTimer clock;
        clock.start();
        if (throughBase) {
            task->prepareExit();
            // exit() is not virtual, so the cast selects the version of QThread, which knows
            // nothing of the stopping mark. prepareExit() has to come before it.
            static_cast<QThread *>(task.get())->exit(-1);
            ASSERT_TRUE(task->wait(30000));
        } else {
            stopThread();
        }
        // The call timeouts were raised to 120 seconds, so an end within 20 shows that the exit
        // broke the transfer off and did not wait for a timeout.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(cut->getDownloadStatus(), RecordingExport::DownloadWaiting);
        EXPECT_EQ(queued->getDownloadStatus(), RecordingExport::DownloadWaiting);
        EXPECT_EQ(readAll(temporaryPath(12)), pattern(5000));
        // Both rows hold status 1, waiting. The cut export also keeps the path of its partial
        // file, while the queued one was never begun and has no path. The single query id=31 below
        // confirms that.
        EXPECT_EQ(row(12), QStringLiteral("1|") + temporaryPath(12));
        EXPECT_EQ(row(13), QStringLiteral("1|<null>"));
        EXPECT_EQ(queriesTo("/export/download"), std::vector<std::string>{"id=31"});
    }
}

TEST_F(TaskThreadRun, ListedExportIsDownloadedSavedAndReadBackWithItsSize)
{
    serveExport(pattern(2048), "\"disposition\":\"Gate-night.avi\"", 31);
    QSharedPointer<RecordingExportList> listed = RecordingExportList::create();
    LoadRecordingExportListWorker lister(server, listed, nullptr);
    QWorkerThread::execWorker(&lister, true);
    ASSERT_TRUE(lister.status());
    const QSharedPointer<RecordingExport> chosen = listed->getByRemoteId(int(server->getId()), 31);
    ASSERT_TRUE(chosen);

    // What the servers view does: the export gets its row, waits for download and is announced.
    chosen->setDownloadStatus(RecordingExport::DownloadWaiting);
    {
        DatabaseInstance instance(QStringLiteral("test_servers_view"));
        DatabaseController *controller = instance.getLocalController();
        ASSERT_TRUE(controller && controller->open());
        QSharedPointer<RecordingExport> record = chosen;
        ASSERT_TRUE(controller->saveRecordingExport(record));
        controller->close();
    }
    // Saving gives the export its row id, which becomes part of the file name: id 5 would give
    // DL5_Gate-night.avi.
    ASSERT_NE(chosen->getId(), 0u);
    // The global long task thread is held by a shared pointer, so the fixture gives up its own. A
    // fresh thread that is never started takes its place, because TearDown calls stopThread(),
    // which uses the pointer without a check.
    QSharedPointer<TaskThread> longThread(task.release());
    task = std::make_unique<TaskThread>();
    const QSharedPointer<TaskThread> previous = getLongTaskThread();
    setLongTaskThread(longThread);
    longThread->start();
    {
        QMutexLocker locker(getRecordingExportDownloadListMutex());
        getRecordingExportDownloadList()->append(chosen);
    }
    postHandedOverEvent(getLongTaskThread().get(), new QDownloadRecordingExportEvent(chosen));
    // The result is kept and asserted after the thread has ended and the previous one is back. An
    // ASSERT at this point would leave the test's thread installed for the tests that follow.
    const bool done = waitFor([&] { return chosen->getDownloadStatus() == RecordingExport::DownloadDone; });
    longThread->exit(-1);
    longThread->wait();
    setLongTaskThread(previous);
    ASSERT_TRUE(done);

    const QString final = exportFolder + QStringLiteral("/DL%1_Gate-night.avi").arg(chosen->getId());
    EXPECT_EQ(readAll(final), pattern(2048));
    // Status 3 is a finished download, and the stored path is now the final file instead of the
    // temporary one.
    EXPECT_EQ(row(chosen->getId()), QStringLiteral("3|") + final);

    // As at start-up.
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    // The loader is given the known devices, so the server has to be in the list before the
    // exports are read. A finished export belongs in "all" but not in "waiting", which holds those
    // still to be downloaded.
    devices->append(server);
    QSharedPointer<RecordingExportList> all = RecordingExportList::create();
    QSharedPointer<RecordingExportList> waiting = RecordingExportList::create();
    {
        DatabaseInstance instance(QStringLiteral("test_startup"));
        DatabaseController *controller = instance.getLocalController();
        ASSERT_TRUE(controller && controller->open());
        ASSERT_TRUE(controller->loadRecordingExports(devices, all, waiting));
        controller->close();
    }
    devices->clear();
    const QSharedPointer<RecordingExport> loaded = all->getById(chosen->getId());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_EQ(loaded->getDownloadedFileSize(), 2048);
    EXPECT_TRUE(waiting->isEmpty());
}

TEST_F(TaskThreadRun, DownloadListIsSharedSafelyWithTheThreadThatFillsIt)
{
    // Exports without server: each is taken, fails at once and is saved.
    constexpr int Count = 60;
    startThread();
    // Keeps a reference to each export, so the status can still be read after the thread has taken
    // the export off the list. It is complete before the filler starts and is not changed after
    // that.
    std::vector<QSharedPointer<RecordingExport>> made;
    for (int i = 0; i < Count; ++i) {
        QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
        recordingExport->setId(uint32_t(100 + i));
        recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
        made.push_back(recordingExport);
    }
    std::thread filler([&] {
        for (const QSharedPointer<RecordingExport> &recordingExport : made) {
            {
                // The lock covers the append alone and is released before the event is posted. The
                // append comes first, so that the thread finds an entry when the event arrives;
                // the other way round it could look at a list that is still empty.
                QMutexLocker locker(getRecordingExportDownloadListMutex());
                downloadList->append(recordingExport);
            }
            postHandedOverEvent(task.get(), new QDownloadRecordingExportEvent(recordingExport));
        }
    });
    filler.join();
    // The exports have no server, so error is the expected end for all 60. One that was lost or
    // skipped would stay at waiting and let the wait run out.
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(made.begin(), made.end(), [](const QSharedPointer<RecordingExport> &e) {
            return e->getDownloadStatus() == RecordingExport::DownloadError;
        });
    }));
    // The task thread is still running here, so even this last look at the list is made under the
    // lock.
    QMutexLocker locker(getRecordingExportDownloadListMutex());
    EXPECT_TRUE(downloadList->isEmpty());
}

#pragma once
// The media item manager on a real main window (offscreen) with an
// acquisition pool of its own, for the tests and benchmarks that play through
// it: a mix-in the test fixtures derive from next to their own base (plain,
// the recording-server fake's, the PTZ one), streams nobody answers, the
// recording server's imported streams, the usual play request, and a wait on
// the GUI thread.

#include "MediaTestSupport.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ThreadKeeper.h"
#include "app/events/SearchEvents.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/ServiceIntervals.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <arpa/inet.h>
#include <atomic>

#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace MediaTest
{

// Search mode as the cells and the manager read it.
class SearchModeFake : public ISearchModeServices
{
public:
    int getSearchMode() const override { return mode.load(); }
    std::atomic<int> mode{ModeNone};
};

// The search event manager as the manager calls it: every call by name, the
// scheduled delays, the live results it receives; the setters report a
// change as the real one does.
class SearchEventsFake : public QObject, public ISearchEventServices
{
public:
    void startPlayTimer() override { calls << QStringLiteral("startPlayTimer"); }
    void resetSearch() override { calls << QStringLiteral("resetSearch"); }
    void refreshSearchStreams() override { calls << QStringLiteral("refreshSearchStreams"); }
    void scheduleStartEventSearch(int delayMs) override
    {
        calls << QStringLiteral("scheduleStartEventSearch(%1)").arg(delayMs);
        delays << delayMs;
    }
    void restartEventSearch(bool immediately) override
    {
        calls << QStringLiteral("restartEventSearch(%1)").arg(immediately);
    }
    void updateSearchEventAutoUpdate(bool forceStop) override
    {
        calls << QStringLiteral("updateSearchEventAutoUpdate(%1)").arg(forceStop);
    }
    void selectStream(const QSharedPointer<NamedStreamDevice> &stream, bool *changed) override
    {
        calls << QStringLiteral("selectStream");
        if (changed && stream != selected)
            *changed = true;
        selected = stream;
    }
    void deselectStream(bool *changed) override
    {
        calls << QStringLiteral("deselectStream");
        if (changed && selected)
            *changed = true;
        selected.reset();
    }
    void setArea(const TkCore::Block8 &, bool *) override { calls << QStringLiteral("setArea"); }
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &streams, bool *changed) override
    {
        calls << QStringLiteral("setExcludedStreams");
        if (changed && streams != excluded)
            *changed = true;
        excluded = streams;
    }
    void selectEventAt(const QDateTime &date, bool *found) override
    {
        calls << QStringLiteral("selectEventAt");
        lastDate = date;
        if (found)
            *found = answerFound;
    }
    void clearSelectedEvent() override { calls << QStringLiteral("clearSelectedEvent"); }
    QObject *searchEventLiveReceiver() override { return this; }

    QStringList calls;
    QList<int> delays;
    QList<SearchEventSharedList> live;
    QSharedPointer<NamedStreamDevice> selected;
    QSharedPointer<MediaItemAtomicList> excluded;
    QDateTime lastDate;
    bool answerFound = true;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::SearchEventLive) {
            takeHandedOverEvent(event);
            live.append(static_cast<QSearchEventLiveEvent *>(event)->getList());
        }
    }
};

// Both fakes, installed as the program's search services while they live.
class SearchServicesFake
{
public:
    SearchServicesFake()
    {
        QApplicationGUIManagers::setSearchModeServices(&mode);
        QApplicationGUIManagers::setSearchEventServices(&events);
    }
    ~SearchServicesFake()
    {
        QApplicationGUIManagers::setSearchEventServices(nullptr);
        QApplicationGUIManagers::setSearchModeServices(nullptr);
    }
    SearchServicesFake(const SearchServicesFake &) = delete;
    SearchServicesFake &operator=(const SearchServicesFake &) = delete;

    SearchModeFake mode;
    SearchEventsFake events;
};

inline constexpr int ManagerWindowWidth = 1024;
inline constexpr int ManagerWindowHeight = 768;

class ManagerWindow
{
public:
    ManagerWindow() = default;
    ManagerWindow(const ManagerWindow &) = delete;
    ManagerWindow &operator=(const ManagerWindow &) = delete;
    virtual ~ManagerWindow() { closeManagerWindow(); }

    // Shows the window in video mode and initialises the manager on it;
    // beforeInit runs between the manager's construction and its init (the
    // presenter, preferences read at init). A window made by the caller
    // replaces the default one.
    void openManagerWindow(QSize size = QSize(ManagerWindowWidth, ManagerWindowHeight),
                           const std::function<void()> &beforeInit = {},
                           std::unique_ptr<QWindowMain> madeWindow = nullptr)
    {
        window = madeWindow ? std::move(madeWindow)
                            : std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(size);
        window->show();
        window->setViewMode(ViewMode::Video);
        manager = std::make_unique<QMediaItemManager>();
        manager->setAcquisitionPool(&pool);
        if (beforeInit)
            beforeInit();
        manager->init(window.get());
        QApplication::processEvents();
    }

    // Stops every grid and acquisition before the window goes; safe twice.
    void closeManagerWindow()
    {
        if (manager) {
            manager->getWindowControllers().clear();
            manager->stopAllGrids();
        }
        manager.reset();
        MediaTest::flushDeferredDeletes();
        pool.lock(QStringLiteral("Main"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("Main"));
        window.reset();
        MediaTest::flushDeferredDeletes();
        // Threads let go of while they still ran end before the test does:
        // none of them logs into the next test's capture.
        waitUntilNoThreadKept();
    }
    static void waitUntilNoThreadKept()
    {
        QDeadlineTimer deadline(ThreadsEndWithinMs);
        while (ThreadKeeper::pendingCount() > 0 && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }
    static constexpr int ThreadsEndWithinMs = 60000;

    QMediaGridViewController *grid(int id) const { return manager ? manager->getGridController(id) : nullptr; }
    int cells(int id) const { return grid(id) ? int(grid(id)->getMediaViewControllers().size()) : -1; }
    QSharedPointer<QAbstractMediaViewController> cell(int id, int position) const
    {
        return grid(id) ? grid(id)->getMediaViewController(position) : nullptr;
    }
    QStreamCtrlView *controlView() const { return window ? window->getStreamCtrlView() : nullptr; }

    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    AcquisitionThreadPool pool;
    std::unique_ptr<QMediaItemManager> manager;
};

// The manager beside a recording-server fake's fixture (its model
// controller's or one derived from it): the server's periodic
// synchronisation held off so that only plays synchronise, the server's
// streams added by addServerStreams before the window opens, and taken off
// again at the end.
inline constexpr int ServerSyncHeldMs = 3600000;

template <class ServerFixture> class ManagerOnServer : public ServerFixture, protected ManagerWindow
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (this->HasFatalFailure())
            return;
        previousSyncMs = ServiceIntervals::serverSyncMs();
        ServiceIntervals::setServerSyncMs(ServerSyncHeldMs);
        addServerStreams();
        openManagerWindow(QSize(800, 600));
    }
    void TearDown() override
    {
        closeManagerWindow();
        if (previousSyncMs >= 0)
            ServiceIntervals::setServerSyncMs(previousSyncMs);
        if (this->server)
            this->server->getStreams()->clear();
        ServerFixture::TearDown();
    }
    virtual void addServerStreams() {}

    int previousSyncMs = -1;
};

// A new play of these items into a grid, live unless a start time is set.
inline QPlayStreamsParams newPlay(int grid = 0, bool newStreams = true)
{
    QPlayStreamsParams params(true, false);
    params.setGridIdentifier(grid);
    params.setNewStreams(newStreams);
    return params;
}

inline QSharedPointer<MediaItemAtomicList> itemsOf(const QList<QSharedPointer<NamedStreamDevice>> &streams)
{
    auto items = MediaItemAtomicList::create();
    for (const QSharedPointer<NamedStreamDevice> &stream : streams)
        items->addStream(stream);
    return items;
}

// A port on 127.0.0.1 that takes connections and never answers: a camera
// there neither plays nor fails while a test looks (on port 1 it fails).
class SilentPort
{
public:
    SilentPort() : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(fd, 64) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentPort()
    {
        if (fd >= 0)
            ::close(fd);
    }
    SilentPort(const SilentPort &) = delete;
    SilentPort &operator=(const SilentPort &) = delete;

    int port = -1;

private:
    int fd = -1;
};

// A port of 127.0.0.1 that refuses every connection: bound, never listening.
class RefusingPort
{
public:
    RefusingPort() : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~RefusingPort() { release(); }
    // The port is given back: whoever binds it next (the camera's server
    // coming up) serves it.
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    int port = -1;

private:
    int fd = -1;
};

// A video stream on port 1 where nobody answers: its acquisition runs and
// retries without a peer until it is stopped.
// Its device has the stream's id unless told.
inline QSharedPointer<NamedStreamDevice> deadStream(uint32_t id, uint32_t deviceId = 0)
{
    auto stream = makeStream(deviceId ? deviceId : id, id, QStringLiteral("Stream %1").arg(id), 1);
    stream->setType(NamedStreamDevice::TypeVideo);
    return stream;
}

inline QSharedPointer<MediaItemAtomicList> deadStreams(int count, uint32_t firstId)
{
    auto items = MediaItemAtomicList::create();
    for (int i = 0; i < count; ++i)
        items->addStream(deadStream(firstId + uint32_t(i)));
    return items;
}

// A recording server's imported video stream on one of its channels, added
// to the server's streams.
inline QSharedPointer<NamedStreamDevice> serverStream(const QSharedPointer<NamedDevice> &server, uint32_t id,
                                                      uint32_t channel)
{
    auto stream = NamedStreamDevice::create(server);
    stream->setId(id);
    stream->setType(NamedStreamDevice::TypeVideo);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setChannelId(TkCore::String::number(channel));
    context->setAccessProtocol(1);
    stream->setDeviceContext(context);
    stream->setImported(true);
    server->addStream(stream);
    return stream;
}

// Runs the GUI thread's events until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace MediaTest

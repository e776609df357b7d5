#pragma once
// What the adaptive stream tests on a real X server share: the real main
// window and manager, a HikVision camera whose properties the real loader
// reads from the fake device, the RTSP peer serving its streaming channels'
// paths from its mounts, and what the peer is asked for, read from its output.

#include "ManagerFixture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/RtspRequestLine.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/HikVisionFakeCamera.h"
#include "support/gui/ShownPictures.h"
#include "support/gui/XServerEnvironment.h"
#include "toolkit/core/Log.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWeakPointer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AdaptiveX11
{

// How long a wait for an event of the peer or of the program lasts: long
// enough for a machine running several of these programs at once, each wait
// ending as soon as its event comes. A wait that runs out says which side
// stalled (see Fixture::peerReport).
constexpr int EventWithinMs = 90000;
constexpr int PicturesToShow = 10;
constexpr int RtspAccess = 3;
constexpr int32_t RtpOverTcp = 0x1;
constexpr const char *MainPaths[] = {"/Streaming/channels/101", "/Streaming/channels/1"};
constexpr const char *SubPaths[] = {"/Streaming/channels/102", "/Streaming/channels/2"};
// The camera's input 1 and input 2 streaming channels, main and sub.
constexpr const char *Main1 = "/Streaming/channels/101";
constexpr const char *Sub1 = "/Streaming/channels/102";
constexpr const char *Main2 = "/Streaming/channels/201";
constexpr const char *Sub2 = "/Streaming/channels/202";

// The switch clock the test moves by hand.
class HandClock : public AdaptiveSwitchClock
{
public:
    int64_t nowMs() const override { return now.load(); }
    std::atomic<int64_t> now{1000000};
};

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The RTSP peer's requests: its DESCRIBEs (those answered 404 too) and TEARDOWNs by path, the sessions
// of each path open now (its DESCRIBEs less its TEARDOWNs), and every request
// but the keep-alives, read from the peer's output as they come.
class Describes
{
public:
    explicit Describes(TvTest::PeerProcess &peer) : m_peer(peer) {}
    // Reads what the peer says until it stays silent for quietMs.
    void drain(int quietMs)
    {
        while (readOne(quietMs)) {
        }
    }
    // Reads what the peer said by now, waiting for it a poll's time at most
    // (a wait shorter than a millisecond or two reads nothing new).
    void readAvailable()
    {
        while (readOne(20)) {
        }
    }
    // Reads until the counts satisfy done (false when they do not within
    // timeoutMs), then what follows until the peer is quiet.
    bool readUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < timeoutMs)
            readOne(200);
        drain(500);
        return done();
    }
    int count(std::initializer_list<const char *> paths) const { return sum(m_counts, paths); }
    int teardowns(std::initializer_list<const char *> paths) const { return sum(m_teardowns, paths); }
    int setups(std::initializer_list<const char *> paths) const { return sum(m_setups, paths); }
    int sessions(std::initializer_list<const char *> paths) const { return sum(m_sessions, paths); }
    // Connections of sessions on these paths the peer saw close, and those of them closed without a TEARDOWN.
    int closes(std::initializer_list<const char *> paths) const { return sum(m_closes, paths); }
    int closesWithoutTeardown(std::initializer_list<const char *> paths) const { return sum(m_bareCloses, paths); }
    int main() const { return count({MainPaths[0], MainPaths[1]}); }
    int sub() const { return count({SubPaths[0], SubPaths[1]}); }
    // Requests of any method but GET_PARAMETER (a session's keep-alive) on these paths.
    int requests(std::initializer_list<const char *> paths) const { return sum(m_requests, paths); }
    std::string text() const
    {
        std::string out = "DESCRIBE ";
        for (const auto &[path, n] : m_counts)
            out += path + " x" + std::to_string(n) + "; ";
        out += "SETUP ";
        for (const auto &[path, n] : m_setups)
            out += path + " x" + std::to_string(n) + "; ";
        out += "TEARDOWN ";
        for (const auto &[path, n] : m_teardowns)
            out += path + " x" + std::to_string(n) + "; ";
        out += "open ";
        for (const auto &[path, n] : m_sessions)
            out += path + " x" + std::to_string(n) + "; ";
        out += "closed ";
        for (const auto &[path, n] : m_closes)
            out += path + " x" + std::to_string(n) + " (" + std::to_string(sum(m_bareCloses, {path.c_str()})) +
                   " without TEARDOWN); ";
        return out;
    }
    // Forgets the requests counted so far, not the open sessions.
    void clear()
    {
        m_counts.clear();
        m_teardowns.clear();
        m_setups.clear();
        m_requests.clear();
        m_closes.clear();
        m_bareCloses.clear();
    }

private:
    static int sum(const std::map<std::string, int> &counts, std::initializer_list<const char *> paths)
    {
        int total = 0;
        for (const char *path : paths) {
            const auto it = counts.find(path);
            total += it == counts.end() ? 0 : it->second;
        }
        return total;
    }
    bool readOne(int ms)
    {
        // "REQUEST DESCRIBE rtsp://127.0.0.1:port/path auth=0 session=0", or for a path without a mount
        // (answered 404) "NOT FOUND DESCRIBE /path", for a connection that closed "CLOSED /path teardown=0";
        // other lines are passed over.
        const std::string line = m_peer.waitForLine("", ms);
        if (line.empty())
            return false;
        static const std::string Request = "REQUEST ";
        static const std::string NotFound = "NOT FOUND DESCRIBE ";
        static const std::string Closed = "CLOSED ";
        if (line.compare(0, Closed.size(), Closed) == 0) {
            const size_t space = line.find(' ', Closed.size());
            const std::string path = line.substr(Closed.size(), space - Closed.size());
            ++m_closes[path];
            if (line.find(" teardown=0") != std::string::npos)
                ++m_bareCloses[path];
            return true;
        }
        if (line.compare(0, NotFound.size(), NotFound) == 0) {
            const std::string path = line.substr(NotFound.size());
            ++m_counts[path];
            ++m_requests[path];
            return true;
        }
        if (line.compare(0, Request.size(), Request) != 0)
            return true;
        const TvTest::RtspRequestLine request = TvTest::parseRtspRequestLine(line.substr(Request.size()));
        const std::string &method = request.method;
        const std::string &path = request.path;
        if (method != "GET_PARAMETER")
            ++m_requests[path];
        if (method == "DESCRIBE") {
            ++m_counts[path];
            ++m_sessions[path];
        } else if (method == "SETUP") {
            ++m_setups[path];
        } else if (method == "TEARDOWN") {
            ++m_teardowns[path];
            --m_sessions[path];
        }
        return true;
    }

private:
    TvTest::PeerProcess &m_peer;
    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_teardowns;
    std::map<std::string, int> m_setups;
    std::map<std::string, int> m_sessions;
    std::map<std::string, int> m_requests;
    std::map<std::string, int> m_closes;
    std::map<std::string, int> m_bareCloses;
};

// The peers (the fake device and the RTSP peer) and the manager on the main
// window; a test starts the peers with the camera and paths it needs.
class Fixture : public AcqTest::ModuleConnectorTest, protected MediaTest::ManagerWindow
{
protected:
    static void consoleBelowDebug(int level, const char *text)
    {
        if (level < TkCore::LogLevelDebug)
            TkCore::consoleLogHandler(level, text);
    }
    void SetUp() override
    {
        // What the accesses say (a refused request, a lost connection) is in the output of a failed test.
        savedLogHandler = TkCore::logHandler();
        TkCore::setLogHandler(&consoleBelowDebug);
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        AcqTest::ModuleConnectorTest::SetUp();
        if (HasFatalFailure())
            return;
        // A wall of sixteen streams on a machine running several of these
        // programs at once may go longer than the picture watchdog's ten
        // seconds without a picture; these tests are about the choice and
        // the switches, not the watchdog: each acquisition of the manager
        // gets one as long as the waits, soon after the manager made it
        // (unless the test keeps the program's own, programWatchdog).
        watchdogs.setInterval(50);
        QObject::connect(&watchdogs, &QTimer::timeout, [this] {
            for (const QSharedPointer<AcquisitionThread> &thread : pool.threads()) {
                if (!programWatchdog)
                    thread->setPictureWatchdog(EventWithinMs, 0);
                if (retryPauseStepMs > 0)
                    thread->setPauseStepMs(retryPauseStepMs);
            }
        });
        watchdogs.start();
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        savedFlags = videoOutputFlags();
    }
    void TearDown() override
    {
        watchdogs.stop();
        // The windows go with their grids before the manager's fixture stops the rest.
        if (manager)
            manager->stopWindowGroup();
        closeManagerWindow();
        setVideoOutputFlags(savedFlags);
        // A stream holds its device and the device its streams.
        if (device)
            device->clearStreams();
        if (savedPreferences)
            setPreferences(savedPreferences);
        AcqTest::ModuleConnectorTest::TearDown();
        TkCore::setLogHandler(savedLogHandler);
    }

    // The fake device answering as the camera shaped so, and the RTSP peer
    // with these options (its --alias list); the mounts held are kept prepared.
    void startPeers(const DeviceTest::HikVisionCameraShape &shape, const std::vector<std::string> &options,
                    std::initializer_list<const char *> held = {"/h264hd", "/h264sub"})
    {
        ASSERT_TRUE(devicePeer.start());
        ASSERT_TRUE(DeviceTest::addHikVisionCameraRoutes(devicePeer, shape));
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                         "--port", "0"};
        for (const std::string &option : options)
            argv.push_back(option);
        ASSERT_TRUE(rtsp.start(argv));
        rtspPort = rtsp.waitForPort();
        ASSERT_GT(rtspPort, 0) << rtsp.lastLines();
        // A client of the peer's own on each shared mount: its frames say
        // whether the peer streams while a wait runs (see peerReport).
        for (const char *mount : held)
            ASSERT_TRUE(hold(mount)) << mount;
    }
    // The usual camera of `inputs` inputs, every channel on its mount.
    void startPeers(int inputs = 2)
    {
        DeviceTest::HikVisionCameraShape shape;
        shape.inputs = inputs;
        startPeers(shape, DeviceTest::hikVisionRtspPeerOptions(shape.inputs));
    }

    // The camera, its properties read from the fake device as the program reads them.
    QSharedPointer<NamedDevice> camera(uint32_t id)
    {
        auto named = NamedDevice::create();
        named->setId(id);
        named->setName(QStringLiteral("Camera %1").arg(id));
        auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::HikVisionCamera());
        driver->setAccessHostname("127.0.0.1");
        driver->setAccessPort(devicePeer.port());
        named->setDevice(driver);
        QError error;
        EXPECT_TRUE(ApplicationController::updateDeviceProperties(
            named, TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), error))
            << error.message().toStdString();
        return named;
    }
    // A stream of the camera's input on its streaming channel (null: codec-less).
    QSharedPointer<NamedStreamDevice> stream(uint32_t id, int input, const char *codec)
    {
        auto s = NamedStreamDevice::create(device);
        s->setId(id);
        s->setName(QStringLiteral("Stream %1").arg(id));
        s->setType(NamedStreamDevice::TypeVideo);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setType("video");
        context->setChannelId(TkCore::String::number(input));
        context->setAccessProtocol(RtspAccess);
        context->setAccessPort(rtspPort);
        context->setAccessOptions(RtpOverTcp);
        context->setCodec(codec ? TkCore::String(codec) : TkCore::String());
        s->setDeviceContext(context);
        device->addStream(s);
        return s;
    }
    QList<QStreamView *> views(int grid) const
    {
        QList<QStreamView *> list;
        for (int i = 0; i < cells(grid); ++i)
            if (auto *view = qobject_cast<QStreamView *>(cell(grid, i)->getMediaView()))
                list << view;
        return list;
    }
    // The size in the information box of the view.
    static QString shownSize(QStreamView *view)
    {
        view->setMediaInfosVisible(true);
        view->updateStatistics(1000);
        return view->getMediaInfosView()->text();
    }
    // Every cell shows pictures, and its information box the size given. The
    // views are looked up at each look: a play gives the grid new views, and
    // the one just asked for may not have laid them out yet.
    void expectShown(int grid, const QString &size)
    {
        ASSERT_EQ(views(grid).size(), cells(grid));
        TvTest::ShownPictures shown;
        const std::map<std::string, long> before = peerFrames();
        EXPECT_TRUE(waitFor(
            [&] {
                const QList<QStreamView *> list = views(grid);
                for (QStreamView *view : list)
                    if (shown.of(view) < PicturesToShow)
                        return false;
                return list.size() == cells(grid);
            },
            EventWithinMs))
            << shownCounts(grid, shown) << "; " << peerReport(before);
        for (int i = 0; i < cells(grid); ++i) {
            QString text;
            EXPECT_TRUE(waitFor(
                [&] {
                    const QList<QStreamView *> list = views(grid);
                    if (i >= list.size())
                        return false;
                    text = shownSize(list[i]);
                    return text.contains(size);
                },
                5000))
                << text.toStdString();
        }
    }

    // A client of the peer's own on the mount: an ffmpeg that reads its video
    // and writes how many frames it got to a progress file once a second.
    // The pictures each cell of the grid showed.
    std::string shownCounts(int grid, TvTest::ShownPictures &shown) const
    {
        std::string out = "pictures shown:";
        for (QStreamView *view : views(grid))
            out += " " + std::to_string(shown.of(view));
        return out;
    }

    // On another peer than the fixture's when given (and its port).
    bool hold(const std::string &mount, TvTest::PeerProcess *peer = nullptr, int port = 0)
    {
        TvTest::PeerProcess &server = peer ? *peer : rtsp;
        Holder holder;
        holder.mount = mount;
        holder.process = std::make_unique<TvTest::PeerProcess>();
        std::string name = mount;
        std::replace(name.begin(), name.end(), '/', '_');
        holder.progress = progressDir.filePath(QString::fromStdString(name + ".progress")).toStdString();
        const std::string url = "rtsp://127.0.0.1:" + std::to_string(peer ? port : rtspPort) + mount;
        if (!progressDir.isValid() || !holder.process->start({"ffmpeg",
                                                              "-nostdin",
                                                              "-hide_banner",
                                                              "-loglevel",
                                                              "fatal",
                                                              "-progress",
                                                              holder.progress,
                                                              "-stats_period",
                                                              "1",
                                                              "-rtsp_transport",
                                                              "tcp",
                                                              "-i",
                                                              url,
                                                              "-map",
                                                              "0:v",
                                                              "-c",
                                                              "copy",
                                                              "-f",
                                                              "null",
                                                              "-"}))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < EventWithinMs) {
            const std::string play = server.waitForLine("REQUEST PLAY ", 1000);
            if (play.find(mount + "/") != std::string::npos || play.find(mount + " ") != std::string::npos) {
                holders.push_back(std::move(holder));
                return true;
            }
            if (!server.running() || !holder.process->running())
                return false;
        }
        return false;
    }

    // The frames each of the peer's own clients got by now, by mount.
    std::map<std::string, long> peerFrames() const
    {
        std::map<std::string, long> frames;
        for (const Holder &holder : holders) {
            QFile file(QString::fromStdString(holder.progress));
            long last = 0;
            if (file.open(QIODevice::ReadOnly))
                for (const QByteArray &line : file.readAll().split('\n'))
                    if (line.startsWith("frame="))
                        last = line.mid(6).trimmed().toLong();
            frames[holder.mount] = last;
        }
        return frames;
    }
    // Whether the peer or the program stalled since `before` (a peerFrames()
    // taken when the wait began): the peer's own clients got frames of every
    // mount meanwhile, or not.
    std::string peerReport(const std::map<std::string, long> &before) const
    {
        std::string out = rtsp.running() ? "the RTSP peer runs" : "the RTSP peer has ended";
        std::string stalled;
        for (const auto &[mount, frames] : peerFrames()) {
            const auto it = before.find(mount);
            const long meanwhile = frames - (it == before.end() ? 0 : it->second);
            if (meanwhile <= 0)
                stalled += (stalled.empty() ? "" : ", ") + mount;
            out += "; its own client of " + mount + " got " + std::to_string(meanwhile) + " frames during the wait (" +
                   std::to_string(frames) + " in all)";
        }
        if (holders.empty())
            return out;
        if (!rtsp.running())
            return out + ": the peer stalled";
        return out + (stalled.empty() ? ": the peer streamed every mount, the program stalled"
                                      : ": the peer stalled on " + stalled);
    }

    // Which side stalled when the TEARDOWN of a session the program stopped (its acquisition `stopped`,
    // looked at without keeping it) did not come: the program's acquisition still runs, or it ended and the
    // peer saw the session's connection close without a TEARDOWN, or with one it did not print, or not at all.
    static std::string teardownReport(const Describes &describes, const char *path,
                                      const QWeakPointer<AcquisitionThread> &stopped)
    {
        const QSharedPointer<AcquisitionThread> acquisition = stopped.toStrongRef();
        const bool runs = acquisition && acquisition->isRunning();
        std::string out = describes.text() + "; the program's acquisition of " + path +
                          (runs          ? " still runs"
                           : acquisition ? " has ended"
                                         : " is gone");
        if (describes.closesWithoutTeardown({path}) > 0)
            return out + "; the peer saw its connection close without a TEARDOWN: the program's TEARDOWN was lost";
        if (describes.closes({path}) > 0)
            return out + "; the peer saw its connection close after a TEARDOWN it did not print: the peer stalled";
        return out + (runs ? "; the peer saw no close of its connection: the program stalled"
                           : "; the peer saw no close of its connection: the peer stalled");
    }

    // Of grid 0: cell i, its view and its switch.
    QStreamViewController *streamCell(int i) const { return qobject_cast<QStreamViewController *>(cell(0, i).data()); }
    QStreamView *viewOf(int i) const
    {
        const QSharedPointer<QAbstractMediaViewController> c = cell(0, i);
        return c ? qobject_cast<QStreamView *>(c->getMediaView()) : nullptr;
    }
    // Cell i of grid 0 shows this size and `pictures` pictures more; each poll runs look first when given.
    bool showsPictures(int i, const QString &size, int pictures, const std::function<void()> &look = {},
                       int timeoutMs = EventWithinMs)
    {
        TvTest::ShownPictures shown;
        shown.of(viewOf(i));
        QString text;
        const std::map<std::string, long> before = peerFrames();
        const bool ok = waitFor(
            [&] {
                if (look)
                    look();
                QStreamView *view = viewOf(i);
                if (!view || shown.of(view) < pictures)
                    return false;
                text = shownSize(view);
                return text.contains(size);
            },
            timeoutMs);
        EXPECT_TRUE(ok) << "cell " << i << " shows " << text.toStdString() << " after " << shown.of(viewOf(i))
                        << " pictures; " << peerReport(before);
        return ok;
    }
    // Every cell of grid 0 but `watched` (-1: every one) done with its switch (its first key picture shown, or
    // its error): a jump of the switch clock then ends only the wait the test is about.
    bool othersSettled(int watched)
    {
        int waiting = -1;
        const bool ok = waitFor(
            [&] {
                for (int i = 0; i < cells(0); ++i) {
                    const CellStreamSwitch *unit = i == watched ? nullptr : manager->cellSwitch(streamCell(i));
                    if (unit && unit->state() == CellStreamSwitch::State::Switching) {
                        waiting = i;
                        return false;
                    }
                }
                return true;
            },
            EventWithinMs);
        EXPECT_TRUE(ok) << "cell " << waiting << " still waits for its key picture";
        return ok;
    }

    struct Holder {
        std::string mount;
        std::string progress;
        std::unique_ptr<TvTest::PeerProcess> process;
    };
    DeviceTest::DevicePeer devicePeer;
    TvTest::PeerProcess rtsp;
    QTemporaryDir progressDir;
    QTimer watchdogs;
    // When set, the acquisitions' pause between failed attempts is made of steps this long (a test of a camera's
    // return looks at what the choice does, not at the production pause).
    int retryPauseStepMs = 0;
    // When set, the acquisitions keep the program's own picture watchdog: a test of how long a stream is waited
    // for, which the long one would hide.
    bool programWatchdog = false;
    TkCore::LogHandler savedLogHandler = nullptr;
    std::vector<Holder> holders;
    int rtspPort = -1;
    QSharedPointer<NamedDevice> device;
    QSharedPointer<Preferences> savedPreferences;
    uint32_t savedFlags = 0;
};

} // namespace AdaptiveX11

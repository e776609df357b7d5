#pragma once
// What the live grid benchmarks share: the CPUs main() splits between the grid
// (the program and Xvfb) and the RTSP peer, the peer itself (started once for
// the run, its shared mounts held prepared by a client of its own), the wait
// for the cells' first pictures, the fake HikVision device and its cameras
// (main stream 101 on /h264hd, sub-stream 102 on /h264sub), the full-screen
// main window whose grid the media item manager plays with the adaptive
// preference on, and the run's own X display.
#include "ManagerFixture.h"
#include "MediaTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/ProgramObjects.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/HikVisionFakeCamera.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSize>
#include <QSplitter>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace CameraWall
{

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
inline const QSize Screen(ScreenWidth, ScreenHeight);

// RTP over the RTSP connection for both (the access options' bit): sixteen
// 1080p streams over UDP lose packets on a loaded machine, which would measure
// the losses.
constexpr int32_t RtpOverTcp = 0x1;

// Pictures every stream shows (or decodes) before the measured seconds.
constexpr int WarmUpPictures = 25;
constexpr int WarmUpMs = 30000;

// Further options of the peer, set before it starts (--h265-file mounts of pictures made beforehand).
inline std::vector<std::string> g_peerOptions;

// The CPUs main() gives the grid (this process and Xvfb) and the peer.
inline std::vector<int> g_gridCpus;
inline int g_peerCpu = -1;
inline pid_t g_xvfbPid = -1;

inline std::string cpuList(const std::vector<int> &cpus)
{
    std::string text;
    for (size_t i = 0; i < cpus.size();) {
        size_t j = i;
        while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1)
            ++j;
        text += (text.empty() ? "" : ",") + std::to_string(cpus[i]);
        if (j > i)
            text += "-" + std::to_string(cpus[j]);
        i = j + 1;
    }
    return text;
}

inline cpu_set_t cpuSet(const std::vector<int> &cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus)
        CPU_SET(cpu, &set);
    return set;
}

// Every thread of process pid onto cpus (a thread started later inherits its
// starter's set).
inline bool pinProcess(pid_t pid, const std::vector<int> &cpus)
{
    const cpu_set_t set = cpuSet(cpus);
    std::error_code error;
    bool pinned = true;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        pinned = sched_setaffinity(pid_t(std::atoi(task.path().filename().c_str())), sizeof set, &set) == 0 && pinned;
    return pinned && !error;
}

// Marks the row failed with the reason, when there is one.
inline bool skippedFor(benchmark::State &state, const std::string &why)
{
    if (why.empty())
        return false;
    state.SkipWithError(why.c_str());
    return true;
}

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The times this process's threads whose names start with prefix gave up their CPU to wait (voluntary context
// switches, summed): how often they were woken.
inline long long threadWakeups(const std::string &prefix)
{
    long long sum = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                sum += std::atoll(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
    }
    return sum;
}

// Another process's CPU time (user and system, all its threads), 0 when it has gone.
inline double processCpuSeconds(pid_t pid)
{
    return TvTest::processCpuSeconds(pid);
}

// The RTSP peer, started once for the whole run on the peer's CPU, its error
// output kept in a file for the report of its death. While a mount's rows run,
// one client of its own (ffmpeg copying the stream, on the peer's CPU too)
// keeps the mount's shared media prepared: the server's media is then never
// torn down and built again between the rows, where GStreamer's RTSP server
// was seen to die of an assertion.
class Peer
{
public:
    // The run's peer on a port of its own choice and the peer's CPU; a
    // camera's own server on the port given (one the bench keeps refused
    // until then), or on the CPUs given, with options of its own.
    Peer() = default;
    explicit Peer(int port, std::vector<int> cpus = {}, std::vector<std::string> options = {})
        : m_listen(port), m_cpus(std::move(cpus)), m_options(std::move(options))
    {
    }

    int port()
    {
        if (m_port == 0) {
            m_errors = m_folder.file("peer-stderr.txt");
            // The HikVision cameras' channel paths too (aliases of the mounts).
            std::string aliases;
            for (const std::string &option : DeviceTest::hikVisionRtspPeerOptions(1))
                aliases += " " + TvTest::shellQuote(option);
            for (const std::vector<std::string> *options : {&g_peerOptions, &m_options})
                for (const std::string &option : *options)
                    aliases += " " + TvTest::shellQuote(option);
            const std::string command =
                "exec /usr/bin/python3 " + TvTest::shellQuote(TvTest::sourceDir() + "/tests/peers/rtsp_peer.py") +
                " --port " + std::to_string(m_listen) + aliases + " 2>" + TvTest::shellQuote(m_errors);
            const std::vector<int> cpus = m_cpus.empty() ? std::vector<int>{g_peerCpu} : m_cpus;
            m_port = m_process.start({"/bin/sh", "-c", command}, cpus) ? m_process.waitForPort() : -1;
            if (m_port <= 0)
                m_port = -1;
        }
        return m_port;
    }
    pid_t pid() const { return m_process.pid(); }
    std::string url(const std::string &mount) { return "rtsp://127.0.0.1:" + std::to_string(port()) + mount; }

    // Empty when the peer serves and the mount is held; otherwise why not.
    std::string hold(const std::string &mount)
    {
        if (port() <= 0 || !m_process.running())
            return failure();
        // The request lines it wrote so far are left behind: a row counts its own.
        m_process.waitForLine("\x01", 20);
        if (m_held == mount && m_holder.running())
            return {};
        m_holder.stop();
        m_held.clear();
        if (!m_holder.start({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "fatal", "-rtsp_transport", "tcp", "-i",
                             url(mount), "-map", "0:v", "-c", "copy", "-f", "null", "-"},
                            {g_peerCpu}))
            return "ffmpeg, the client that holds " + mount + " prepared, could not be started";
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const std::string play = m_process.waitForLine("REQUEST PLAY ", 1000);
            if (play.find(mount + "/") != std::string::npos || play.find(mount + " ") != std::string::npos)
                break;
            if (!m_process.running())
                return failure();
            if (!m_holder.running() || waited.elapsed() > WarmUpMs)
                return "the client that holds " + mount + " prepared did not start playing";
        }
        m_held = mount;
        return {};
    }

    // The requests the peer logged since the last look ("DESCRIBE rtsp://host:port/path ..."), waiting at most 2 ms
    // for more.
    std::vector<std::string> requests()
    {
        readOutput();
        return std::exchange(m_requests, {});
    }

    // The camera's server goes down for its --down-seconds (SIGUSR2): its sessions end and its port refuses
    // connections, then it listens on it again.
    bool goDown() const { return m_process.pid() > 0 && ::kill(m_process.pid(), SIGUSR2) == 0; }
    // The times it said it went down ("DOWN <seconds>") and that it came back ("UP <port>") so far.
    int downs()
    {
        readOutput();
        return m_downs;
    }
    int ups()
    {
        readOutput();
        return m_ups;
    }

    // The camera's server dies at once (SIGKILL): its sessions end without
    // a word and new ones are refused. Returns once it has gone.
    void kill()
    {
        if (m_process.pid() > 0)
            ::kill(m_process.pid(), SIGKILL);
        m_holder.stop();
        m_process.stop();
    }

    // Empty while the peer and its held client run.
    std::string check() const
    {
        if (!m_process.running())
            return failure();
        if (!m_held.empty() && !m_holder.running())
            return "the client that holds " + m_held + " prepared has ended";
        return {};
    }

    // The end of what the peer wrote on its error output so far.
    std::string errorOutput() const
    {
        std::string errors = TvTest::readFile(m_errors);
        if (errors.size() > 4000)
            errors = "..." + errors.substr(errors.size() - 4000);
        return errors;
    }

private:
    // What the peer wrote since the last look, waiting at most 2 ms for more.
    void readOutput()
    {
        if (m_port <= 0)
            return;
        for (std::string line; !(line = m_process.waitForLine("", 2)).empty();) {
            if (line.rfind("REQUEST ", 0) == 0)
                m_requests.push_back(line.substr(std::strlen("REQUEST ")));
            else if (line.rfind("DOWN ", 0) == 0)
                ++m_downs;
            else if (line.rfind("UP ", 0) == 0)
                ++m_ups;
        }
    }

    std::string failure() const
    {
        std::string text = m_port < 0 ? "the RTSP peer did not start" : "the RTSP peer died";
        std::string errors = TvTest::readFile(m_errors);
        if (errors.size() > 4000)
            errors = "..." + errors.substr(errors.size() - 4000);
        return errors.empty() ? text : text + "; its error output:\n" + errors;
    }

    TvTest::TempDir m_folder;
    std::string m_errors;
    TvTest::PeerProcess m_process;
    TvTest::PeerProcess m_holder;
    std::string m_held;
    int m_listen = 0;
    std::vector<int> m_cpus;
    std::vector<std::string> m_options;
    int m_port = 0;
    std::vector<std::string> m_requests;
    int m_downs = 0;
    int m_ups = 0;
};

Peer &peer()
{
    static Peer instance;
    return instance;
}

// Keeps the GUI thread's events going until the condition or the time-out.
inline bool serveUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Serves the GUI thread until the grid has its cells and each has shown its
// first pictures; empty when it has and its cells are of the size asked,
// otherwise why not. views() gives the grid's views as they are now.
inline std::string awaitFirstPictures(const std::function<QList<QStreamView *>()> &views, int cells, const QSize &cell,
                                      QList<QStreamView *> &list, const std::function<int(QStreamView *)> &shownBy = {})
{
    const auto shown = [&](QStreamView *view) { return shownBy ? shownBy(view) : view->displayedPictures(); };
    const bool playing = serveUntil(
        [&] {
            list = views();
            if (list.size() != cells)
                return false;
            for (QStreamView *view : std::as_const(list))
                if (shown(view) < WarmUpPictures)
                    return false;
            return true;
        },
        WarmUpMs);
    if (const std::string why = peer().check(); !why.empty())
        return why;
    if (!playing) {
        std::string shown = "the cells did not show pictures (" + std::to_string(list.size()) + " cells of " +
                            std::to_string(cells) + "; shown/received a second):";
        for (QStreamView *view : std::as_const(list)) {
            view->updateStatistics(1000);
            shown += " " + std::to_string(view->displayedPictures()) + "/" +
                     std::to_string(int(view->rates().videoFrameRate));
        }
        return shown;
    }
    const QSize size = list.first()->size();
    if (size != cell)
        return "a cell is " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", not " +
               std::to_string(cell.width()) + "x" + std::to_string(cell.height());
    return {};
}

// A bare row: the mount, the number of decodes, whether they are the baseline
// (a clean stream), and the grid rows they are compared with: {counter prefix,

constexpr const char *SubMount = "/h264sub";
constexpr const char *SubSelector = "102";
constexpr int SubWidth = 640;
constexpr int SubHeight = 360;

// An adaptive row: its figures' name, its cameras and the size each cell must have.
struct AdaptiveRow {
    const char *name;
    int cameras;
    QSize cell;
};

// The fake HikVision device the cameras load their properties from (device
// information, video inputs, streaming channels 101 and 102 with their
// sizes), started once for the run; its requests go through the program's
// own HTTP connector, as the program's loaders do.
class HikVisionDevice
{
public:
    // Empty when it answers; otherwise why not.
    std::string start()
    {
        if (m_started)
            return {};
        if (!m_peer.start())
            return "the fake HikVision device did not start";
        if (!DeviceTest::addHikVisionCameraRoutes(m_peer))
            return "the fake HikVision device refused its routes";
        ModuleHttpConnector::install(nullptr);
        m_started = true;
        return {};
    }
    int port() const { return m_peer.port(); }

private:
    DeviceTest::DevicePeer m_peer;
    bool m_started = false;
};

HikVisionDevice &hikVisionDevice()
{
    static HikVisionDevice instance;
    return instance;
}

// A stream of the camera's device (its channel 1 on its main stream) as the
// operator places it in a cell, under its own stream id.
inline QSharedPointer<NamedStreamDevice> cameraStream(const QSharedPointer<NamedDevice> &device, uint32_t streamId,
                                                      int rtspPort)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setId(streamId);
    stream->setName(device->getName());
    stream->setType(NamedStreamDevice::TypeVideo);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setChannelId("1");
    context->setCodec("101");
    context->setAccessProtocol(IAccessProtocol::Rtsp);
    context->setAccessPort(rtspPort);
    context->setAccessOptions(RtpOverTcp);
    stream->setDeviceContext(context);
    return stream;
}

// Camera id (its device's id too) as an operator configures it: channel 1 on
// its main stream over RTSP from the peer's port, its properties loaded from
// the fake device; null with the reason when the load fails.
inline QSharedPointer<NamedStreamDevice> hikVisionCamera(uint32_t id, int rtspPort, std::string *why)
{
    auto device = NamedDevice::create();
    device->setId(id);
    device->setName(QStringLiteral("Camera %1").arg(id));
    auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::HikVisionCamera());
    driver->setAccessHostname("127.0.0.1");
    driver->setAccessPort(hikVisionDevice().port());
    device->setDevice(driver);
    if (!driver->loadProperties(TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0),
                                false)) {
        *why = "camera " + std::to_string(id) + " did not load its properties from the fake HikVision device";
        return {};
    }
    return cameraStream(device, id, rtspPort);
}

// The main window full screen on the display, its grid 0 played by the
// manager with the adaptive preference on (restored after).
struct AdaptiveWall : MediaTest::ManagerWindow {
    explicit AdaptiveWall(const AdaptiveRow &row) : row(row)
    {
        savedPreferences = getPreferences();
        QSharedPointer<Preferences> preferences = Preferences::create();
        preferences->setStreamProfileAdaptive(true);
        setPreferences(preferences);
        savedFlags = videoOutputFlags();
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
        openManagerWindow(Screen);
        // No search mode, so no search panel beside the grid, as the program
        // has it (hidden as its search mode manager hides it).
        if (auto *splitter = window->findChild<QSplitter *>(QStringLiteral("StreamGridSplitter")))
            if (QWidget *panel = splitter->widget(1))
                panel->hide();
        window->enterFullscreen();
    }
    ~AdaptiveWall() override
    {
        closeManagerWindow();
        setVideoOutputFlags(savedFlags);
        setPreferences(savedPreferences);
    }

    QList<QStreamView *> views() const
    {
        QList<QStreamView *> list;
        for (int i = 0; i < cells(0); ++i)
            if (const QSharedPointer<QAbstractMediaViewController> shown = cell(0, i))
                if (auto *view = qobject_cast<QStreamView *>(shown->getMediaView()))
                    list << view;
        return list;
    }

    // Plays the cameras until every cell has shown its first pictures; empty
    // when they do, otherwise why not.
    std::string start(QList<QStreamView *> &list)
    {
        if (std::string why = play(); !why.empty())
            return why;
        return awaitFirstPictures([this] { return views(); }, row.cameras, row.cell, list);
    }

    // Plays the cameras (each on the peer's port, or its own in
    // cameraPorts); empty when the play started, otherwise why not.
    std::string play()
    {
        // The window takes the screen before the play sizes its cells.
        QMediaGridView *shownGrid = grid(0) ? grid(0)->getMediaGridView() : nullptr;
        if (!shownGrid || !serveUntil([&] { return window->size() == Screen && shownGrid->size() == Screen; }, 5000))
            return "the main window's grid is not the whole screen" +
                   (shownGrid
                        ? " (" + std::to_string(shownGrid->width()) + "x" + std::to_string(shownGrid->height()) + ")"
                        : std::string());
        if (std::string why = hikVisionDevice().start(); !why.empty())
            return why;
        const int port = cameraPorts.size() < size_t(row.cameras) ? peer().port() : 0;
        for (uint32_t id = 1; id <= uint32_t(row.cameras); ++id) {
            std::string why;
            const auto own = cameraPorts.find(id);
            const auto twin = twins.find(int(id) - 1);
            QSharedPointer<NamedStreamDevice> camera =
                twin != twins.end() && twin->second < id
                    ? cameraStream(cameras[int(twin->second) - 1]->getNamedDevice(), id,
                                   cameras[int(twin->second) - 1]->getDeviceContext()->accessPort())
                    : hikVisionCamera(id, own != cameraPorts.end() ? own->second : port, &why);
            if (!camera)
                return why;
            cameras << camera;
        }
        QPlayStreamsParams params = MediaTest::newPlay();
        manager->playMediaItems(MediaTest::itemsOf(cameras), params);
        // Its statistics pass starts each view's count again every second:
        // stopped, the count covers the measured seconds.
        manager->stopMediaInfosTimer();
        return {};
    }

    // The cells whose acquisition plays the sub-stream and whose play learned
    // its size from its pictures.
    int cellsOnSub() const
    {
        int count = 0;
        for (int i = 0; i < cells(0); ++i) {
            const QSharedPointer<QAbstractMediaViewController> shown = cell(0, i);
            const QSharedPointer<AcquisitionThread> thread = shown ? shown->getAcquisition() : nullptr;
            if (!thread || !thread->params() || !thread->params()->context() || i >= cameras.size())
                continue;
            const TkCore::String codec = thread->params()->context()->codec();
            const LearnedStreamSizes::Entry learned = manager->getLearnedStreamSizes().find(
                AdaptiveStreamSelection::keyOf(cameras[i], TkCore::String(SubSelector)));
            if (!codec.isNull() && std::strcmp(codec.c_str(), SubSelector) == 0 &&
                learned.size == QSize(SubWidth, SubHeight))
                ++count;
        }
        return count;
    }

    const AdaptiveRow row;
    QSharedPointer<Preferences> savedPreferences;
    uint32_t savedFlags = 0;
    QList<QSharedPointer<NamedStreamDevice>> cameras;
    // The cameras (by id) whose RTSP server is not the run's peer.
    std::map<uint32_t, int> cameraPorts;
    // The cells (by index) that show again the camera of an earlier cell (by its id), as a stream of their own.
    std::map<int, uint32_t> twins;
};

// A display of the run's own: Xvfb picks a free display number and tells it.
class VirtualDisplay
{
public:
    bool start()
    {
        if (!server.start({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                           std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24"}))
            return false;
        display = server.waitForLine("");
        return !display.empty();
    }
    TvTest::PeerProcess server;
    std::string display;
};

// Keeps the last CPU of the process's set for the peer (and the client that
// holds its shared media prepared) and moves the process onto the others,
// before Xvfb, the application or any thread starts, so that all of them
// inherit the grid's CPUs; false once it has said why not.
inline bool takeCpus(const char *program)
{
    cpu_set_t given;
    if (sched_getaffinity(0, sizeof given, &given) != 0) {
        std::perror((std::string(program) + ": sched_getaffinity").c_str());
        return false;
    }
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &given))
            cpus.push_back(cpu);
    if (cpus.size() < 2) {
        std::fprintf(stderr,
                     "%s: runs on %zu CPU; it needs 2 or more, the last for the RTSP peer and the "
                     "others for the grid and Xvfb (taskset -c 0-4 gives the grid four and the peer one)\n",
                     program, cpus.size());
        return false;
    }
    g_peerCpu = cpus.back();
    cpus.pop_back();
    g_gridCpus = cpus;
    const cpu_set_t grid = cpuSet(g_gridCpus);
    if (sched_setaffinity(0, sizeof grid, &grid) != 0) {
        std::perror((std::string(program) + ": sched_setaffinity").c_str());
        return false;
    }
    std::fprintf(stderr, "%s: the grid and Xvfb on CPUs %s, the RTSP peer on CPU %d\n", program,
                 cpuList(g_gridCpus).c_str(), g_peerCpu);
    return true;
}

// Starts the run's X display and points the application at it; false once it
// has said why not.
inline bool startDisplay(const char *program, VirtualDisplay &x)
{
    if (!x.start()) {
        std::fprintf(stderr, "%s: Xvfb did not start\n", program);
        return false;
    }
    g_xvfbPid = x.server.pid();
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(x.display));
    std::fprintf(stderr, "%s: on display :%s\n", program, x.display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace CameraWall

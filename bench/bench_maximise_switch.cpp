// A camera cell of a 4 x 4 wall maximised and restored through the media item
// manager, as the operator's double click does it, on a virtual X server: the
// real main window full screen, HikVision cameras of the fake device (main
// stream 101 at 1920x1080 on the RTSP peer's "/h264hd", sub-stream 102 at
// 640x360 on "/h264sub", both a key picture a second: key-int-max=25 at 25
// fps in the peer's pipelines), RTP over the RTSP connection.
//
// Each row plays the wall, then maximises one cell and restores it ten times,
// each maximise 0, 100 ... 900 ms after a key picture of the main stream (seen
// by a session of the bench's own on /h264hd, kept open for the whole run so
// that the peer's shared encoding runs), and settles a digital zoom of another
// cell in and out. The cell stays maximised until it has shown ten clean
// pictures, and every cell shows ten pictures after the restore before the
// next maximise. Counters:
//   switch_ms_median, switch_ms_max  from the maximise to the first shown picture
//                                    of the maximised size in that cell (the
//                                    picture's size, or the cell's switchShown
//                                    when it comes first); target at most the
//                                    key interval plus 300 ms (target_ms);
//   clean_switch_ms_median, _max     the same to its first picture from the new
//                                    session's first key picture on (the shared
//                                    encoding's first after the session's PLAY,
//                                    as the bench's own session sees it), and
//   smeared_pictures                 the pictures of the maximised size shown
//                                    before it (decoded without their key);
//   blank_samples                    that cell read back from the screen every
//                                    20 ms until that clean picture (both the Qt
//                                    canvas and the native output draw there):
//                                    no picture or a black one; target 0;
//   longest_gap_ms                   the longest time between two shown
//                                    pictures of that cell during a switch;
//   restore_ms_max                   from the restore to the cell's first
//                                    picture of the variant it then plays;
//   visible_cells_restarted          for the settled zoom in and out, the other
//                                    cells (all visible before and after) whose
//                                    acquisition changed or for which the peer
//                                    saw a DESCRIBE; target 0;
//   main_describes, switch_signals   the peer's DESCRIBEs of the main stream
//                                    over the ten maximises and restores (the
//                                    baseline's hidden cells restart on it at
//                                    each restore) and the cell's switchShown
//                                    signals;
//   key_interval_ms                  the main stream's key interval as the
//                                    bench's own session measured it (median).
// The peer's shared encoding gives a key picture soon after a new session's
// PLAY (the bench's own session sees it too), so the phase of the maximise
// within the key interval weighs less than a camera's fixed interval would.
// Rows: "sub_to_main" (the adaptive preference on, the sound off: the wall on
// the sub-stream, a maximise switches the cell to the main stream),
// "sub_to_main_sound" (the same with the sound on, which adds the stream
// buffering), and the baseline "preference_off" (the wall on the main stream,
// so a maximise changes no stream: its switch is the next picture, and a row
// whose pictures did not come fails).
//
//
// Two rows look at cameras that go away and come back:
//   BM_KilledDuringMaximise  the maximised cell's camera has an RTSP peer of
//                            its own, killed (SIGKILL) at once after the
//                            maximise, before the new session's first key
//                            picture: error_ms_on / error_ms_off, the
//                            medians of three repetitions of each arm
//                            (alternated, the preference off first), from
//                            the kill to the cell showing its error with
//                            nothing held; error_ms_on_after_play the same
//                            with the camera's main stream encoding before
//                            the maximise and the kill 100 ms after the new
//                            session's PLAY, still before its key picture
//                            (its session lost rather than refused); the
//                            row fails when a preference's arm takes more
//                            than the baseline's and 1 s (target_ms), when
//                            any shows no error within 60 s, or when the cell
//                            holds a picture again after its error
//                            (held_after_error, over the 5 s after it;
//                            error_left counts the looks at a cell that no
//                            longer showed its error then).
//   BM_LateCameras           the wall's cameras refuse every connection when
//                            the grid starts (a bound port nobody listens
//                            on): a refused camera is down, not a broken
//                            variant, so every cell shows its camera's error
//                            and no variant is given up (warnings, target
//                            0); their RTSP peer starts on that port two
//                            minutes later. subs_after_up_ms: from the
//                            peer's start until every cell plays its
//                            sub-stream and shows its pictures; target an
//                            acquisition's pause between two refused
//                            attempts (retry_pause_ms), which the cells wait
//                            for, and 10 s (target_ms). The manager's switch
//                            clock runs at real time while anything happens
//                            and speed_up times faster while every cell only
//                            shows its error (the acquisitions' retries run
//                            on real time). came_up_ms, subs_after_ms: when
//                            the peer listened and the cells played their
//                            sub-streams, from the grid's start on the switch
//                            clock; main_plays, sub_plays: the PLAYs the late
//                            peer served (main_plays target 0).
//   BM_CameraDownThroughRestore  the maximised cell's camera (shown in a
//                            second cell too) has an RTSP peer of its own,
//                            which goes down for 20 s at once after the
//                            maximise, its port refusing connections; the
//                            operator restores while it is down. back_ms_*:
//                            from its return to each of its cells' first
//                            picture of its own variant (the sub-stream its
//                            small cells choose; the configured stream in
//                            the baseline "preference_off"), within 10 s
//                            (back_within_10s), no variant marked (marks),
//                            as its counters say.
//
// main() keeps the last CPU of its set for the peer (and the client that holds
// its sub-stream prepared) and runs itself and Xvfb on the others: run it as
// `taskset -c 0-4 bench_maximise_switch` for four CPUs and one for the peer.
#include "BenchMain.h"
#include "CameraWall.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "devices/model/DeviceContext.h"
#include "gui/media/CellStreamSwitch.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/Preferences.h"
#include "support/LogCapture.h"
#include "support/RtspRequestLine.h"
#include "support/acquisition/LivePeers.h"
#include "support/gui/ShownPictures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{

using namespace CameraWall;

constexpr const char *MainMount = "/h264hd";
constexpr const char *MainPath = "/Streaming/channels/101";
constexpr const char *SubPath = "/Streaming/channels/102";
// The peer's key interval on both mounts.
constexpr int KeyIntervalMs = 1000;
constexpr int TargetSlackMs = 300;
constexpr int Maximises = 10;
constexpr int PhaseStepMs = 100;
// An inner cell of the 4 x 4 is maximised, its neighbour zoomed.
constexpr int MaximisedCell = 5;
constexpr int ZoomedCell = 6;
constexpr int PollMs = 5;
// The peer's PLAY is read from its output a little after it answered it.
constexpr int PlaySlackMs = 40;
constexpr int ReadEveryMs = 20;
// A picture seen this much before its cell's switchShown is its key picture.
constexpr int SignalSlackMs = 20;
constexpr int SampleMs = 20;
// A switch or restore that takes longer fails the row.
constexpr int SwitchWithinMs = 10000;
constexpr int SettleWithinMs = 30000;
// After a settled zoom, how long restarts of other cells are looked for.
constexpr int ZoomWatchMs = 1500;
// Pictures the maximised cell shows before its restore, and every cell after it before the next maximise.
constexpr int SettledPictures = 10;

double nowMs()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) /
           1000.0;
}

// The bench's own session on the main stream: libavformat's RTSP client
// reading its packets (nothing decoded), which notes when each key picture
// arrives.
class KeyWatch
{
public:
    void start(const std::string &url)
    {
        if (!m_worker.joinable())
            m_worker = std::thread([this, url] { run(url); });
    }
    void stop()
    {
        m_stopping = true;
        if (m_worker.joinable())
            m_worker.join();
    }
    int keys() const { return m_keys.load(); }
    double lastKeyMs() const { return m_lastKeyMs.load(); }
    bool failed() const { return m_failed.load(); }
    // The first key picture that arrived at or after the time given (0 while none has).
    double firstKeyAfterMs(double ms) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::lower_bound(m_times.begin(), m_times.end(), ms);
        return it == m_times.end() ? 0 : *it;
    }
    // The median time between two key pictures seen so far (0 before two).
    double intervalMs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_intervals.empty())
            return 0;
        std::vector<double> sorted = m_intervals;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

private:
    void run(const std::string &url)
    {
        AVFormatContext *input = nullptr;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "timeout", "10000000", 0);
        av_dict_set(&options, "rtsp_transport", "tcp", 0);
        const bool opened = avformat_open_input(&input, url.c_str(), nullptr, &options) >= 0;
        av_dict_free(&options);
        const int index = opened ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
        if (index < 0) {
            m_failed = true;
            if (input)
                avformat_close_input(&input);
            return;
        }
        AVPacket *packet = av_packet_alloc();
        double last = 0;
        while (!m_stopping && av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == index && (packet->flags & AV_PKT_FLAG_KEY)) {
                const double now = nowMs();
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    if (last > 0)
                        m_intervals.push_back(now - last);
                    m_times.push_back(now);
                }
                last = now;
                m_lastKeyMs = now;
                ++m_keys;
            }
            av_packet_unref(packet);
        }
        if (!m_stopping)
            m_failed = true;
        av_packet_free(&packet);
        avformat_close_input(&input);
    }

    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_failed{false};
    std::atomic<int> m_keys{0};
    std::atomic<double> m_lastKeyMs{0};
    mutable std::mutex m_mutex;
    std::vector<double> m_intervals;
    std::vector<double> m_times;
};

KeyWatch &keyWatch()
{
    static KeyWatch instance;
    return instance;
}

// Whether a new session of libavformat's own on the mount gets a key picture
// within timeoutMs, and when.
std::string freshSession(const std::string &mount, int timeoutMs)
{
    const double start = nowMs();
    AVFormatContext *input = avformat_alloc_context();
    // The read gives up at the deadline.
    struct Deadline {
        double end;
    } deadline{start + timeoutMs};
    input->interrupt_callback.callback = [](void *opaque) {
        return nowMs() > static_cast<Deadline *>(opaque)->end ? 1 : 0;
    };
    input->interrupt_callback.opaque = &deadline;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    const std::string url = peer().url(mount);
    const bool opened = avformat_open_input(&input, url.c_str(), nullptr, &options) >= 0;
    av_dict_free(&options);
    if (!opened)
        return "a new session of the bench's own on " + mount + " did not open";
    const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    double key = 0;
    AVPacket *packet = av_packet_alloc();
    while (index >= 0 && key == 0 && av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == index && (packet->flags & AV_PKT_FLAG_KEY))
            key = nowMs();
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    return "a new session of the bench's own on " + mount +
           (key > 0 ? " got a key picture in " + std::to_string(int(key - start)) + " ms"
                    : " got no key picture in " + std::to_string(timeoutMs) + " ms");
}

// For a row's failure: whether the peer's shared encodings still reach the
// bench's own session and new sessions.
std::string ownSession()
{
    const double last = keyWatch().lastKeyMs();
    return "the bench's own session on /h264hd saw its last key picture " +
           (last > 0 ? std::to_string(int(nowMs() - last)) + " ms ago" : std::string("never")) + "; " +
           freshSession(MainMount, 5000) + "; " + freshSession(SubMount, 5000);
}

// The peer's requests by method and path, read from its output as they come.
class Requests
{
public:
    // The run's peer's, unless another is given.
    explicit Requests(Peer *from = nullptr) : m_peer(from) {}

    // At most every ReadEveryMs unless forced: each look waits a moment for
    // the peer's output on the GUI thread.
    void read(bool force = false)
    {
        const double now = nowMs();
        if (!force && now < m_lastRead + ReadEveryMs)
            return;
        m_lastRead = now;
        for (const std::string &line : (m_peer ? *m_peer : peer()).requests()) {
            const TvTest::RtspRequestLine request = TvTest::parseRtspRequestLine(line);
            ++m_counts[request.method + " " + request.path];
        }
    }
    int count(const std::string &method, const char *path) const
    {
        const auto it = m_counts.find(method + " " + path);
        return it == m_counts.end() ? 0 : it->second;
    }
    // For a row's failure: the sessions of the wall's cameras still open at
    // the peer (DESCRIBEs less TEARDOWNs) and the PLAYs, by stream.
    std::string sessions()
    {
        read(true);
        std::string text;
        for (const char *path : {MainPath, SubPath})
            text += std::string(text.empty() ? "" : ", ") + path + ": " +
                    std::to_string(count("DESCRIBE", path) - count("TEARDOWN", path)) + " open of " +
                    std::to_string(count("DESCRIBE", path)) + ", " + std::to_string(count("PLAY", path)) + " PLAYs";
        return text;
    }

private:
    Peer *m_peer = nullptr;
    std::map<std::string, int> m_counts;
    double m_lastRead = 0;
};

// A row: its figures' name, the adaptive preference, the sound, and the size
// of what the maximised cell and the grid's cells show.
struct SwitchRow {
    const char *name;
    bool adaptive;
    bool sound;
    QSize maximised;
    QSize grid;
};

// The wall, its cell services installed as the program's start-up installs
// them (the wheel's zoom asks them), and what the row looks at.
struct SwitchWall : CameraWall::AdaptiveWall {
    explicit SwitchWall(const SwitchRow &row)
        : CameraWall::AdaptiveWall(AdaptiveRow{row.name, 16, QSize(ScreenWidth / 4, ScreenHeight / 4)}), row(row)
    {
        getPreferences()->setStreamProfileAdaptive(row.adaptive);
        services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        IStreamCellServices::set(services.get());
        if (row.sound)
            manager->toggleVolume();
    }
    ~SwitchWall() override
    {
        IStreamCellServices::set(nullptr);
        services.reset();
    }

    QStreamViewController *controller(int i) const { return qobject_cast<QStreamViewController *>(cell(0, i).data()); }
    QStreamView *view(int i) const
    {
        const QSharedPointer<QAbstractMediaViewController> shown = cell(0, i);
        return shown ? qobject_cast<QStreamView *>(shown->getMediaView()) : nullptr;
    }
    QSharedPointer<AcquisitionThread> acquisition(int i) const
    {
        const QSharedPointer<QAbstractMediaViewController> shown = cell(0, i);
        return shown ? shown->getAcquisition() : nullptr;
    }
    std::string codecOf(int i) const
    {
        const QSharedPointer<AcquisitionThread> thread = acquisition(i);
        if (!thread || !thread->params() || !thread->params()->context() ||
            thread->params()->context()->codec().isNull())
            return "-";
        return thread->params()->context()->codec().c_str();
    }
    // The size of the picture the cell's view last received, from its
    // (hidden) information box.
    bool receives(int i, const QSize &size) const
    {
        QStreamView *shown = view(i);
        if (!shown || !shown->getMediaInfosView())
            return false;
        shown->updateMediaInfos();
        return shown->getMediaInfosView()->text().contains(
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    }
    // The size of the pictures of a variant.
    QSize sizeOf(const std::string &codec) const
    {
        return codec == SubSelector ? QSize(SubWidth, SubHeight) : row.maximised;
    }
    // What the cell plays and shows, for a row's failure.
    std::string state(int i) const
    {
        QStreamView *shown = view(i);
        if (!shown)
            return "no view";
        shown->updateMediaInfos();
        return "plays " + codecOf(i) + ", " + (shown->isVisible() ? "visible" : "hidden") + ", " +
               std::to_string(shown->width()) + "x" + std::to_string(shown->height()) + ", error " +
               std::to_string(shown->isInError()) + ", infos \"" +
               (shown->getMediaInfosView() ? shown->getMediaInfosView()->text().toStdString() : std::string()) + "\"";
    }
    void wheel(int i, bool in)
    {
        QWidget *shown = view(i);
        if (!shown)
            return;
        const QPoint at(shown->width() / 2, shown->height() / 2);
        QWheelEvent event(QPointF(at), QPointF(shown->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown, &event);
    }

    const SwitchRow row;
    std::unique_ptr<QMediaItemManagerCellServices> services;
    Requests requests;
    TvTest::ShownPictures shown;
};

// Whether the cell shows no picture on the screen: a row of it at a third of
// its height (through the test pattern's bars, none of them black) read back
// from the X server, blank when fewer than half of its pixels are lit.
bool blankOnScreen(QWidget *view)
{
    if (!view || !view->isVisible() || view->width() < 2)
        return true;
    const QPoint at = view->mapToGlobal(QPoint(0, view->height() / 3));
    const QImage line = QGuiApplication::primaryScreen()
                            ->grabWindow(0, at.x(), at.y(), view->width(), 1)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (line.width() < 2)
        return true;
    int lit = 0;
    int all = 0;
    for (int x = 0; x < line.width(); x += 4, ++all) {
        const QRgb pixel = line.pixel(x, 0);
        if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 48)
            ++lit;
    }
    return lit * 2 < all;
}

// Serves the GUI thread's own event loop, calling tick every PollMs, until
// tick says done or timeoutMs runs out; false on the time-out.
bool serveTicks(const std::function<bool()> &tick, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    bool done = false;
    const double end = nowMs() + timeoutMs;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        done = tick();
        if (done || nowMs() > end)
            loop.quit();
    });
    timer.start(PollMs);
    loop.exec();
    return done;
}

// The figures of a row's maximises.
struct SwitchFigures {
    std::vector<double> switchMs;
    std::vector<double> cleanMs;
    std::vector<double> restoreMs;
    int smearedPictures = 0;
    int blankSamples = 0;
    int samples = 0;
    double longestGapMs = 0;
    int switchSignals = 0;
};

// Serves until every cell of the wall (each that counted takes, when given)
// has shown SettledPictures pictures more than it had (counts); false when
// they did not within SettleWithinMs.
bool cellsShowAgain(SwitchWall &wall, std::vector<int> &counts, const std::function<bool(int)> &counted = {})
{
    counts.clear();
    for (int i = 0; i < 16; ++i)
        counts.push_back(wall.shown.of(wall.view(i)));
    return serveTicks(
        [&] {
            wall.requests.read();
            for (int i = 0; i < 16; ++i)
                if ((!counted || counted(i)) && wall.shown.of(wall.view(i)) < counts[size_t(i)] + SettledPictures)
                    return false;
            return true;
        },
        SettleWithinMs);
}

// Maximises the cell delayMs after a key picture of the main stream, waits
// for its first picture of the maximised size, restores it and waits for its
// picture of the grid's size and every cell's pictures; empty when all came,
// otherwise why not.
std::string maximiseOnce(SwitchWall &wall, int delayMs, SwitchFigures &figures)
{
    const int keys = keyWatch().keys();
    if (!serveTicks(
            [&] {
                wall.requests.read();
                return keyWatch().keys() > keys;
            },
            5 * KeyIntervalMs))
        return "the bench's own session on " + std::string(MainMount) + " saw no key picture";
    const double key = keyWatch().lastKeyMs();
    serveTicks(
        [&] {
            wall.requests.read();
            return nowMs() >= key + delayMs;
        },
        delayMs + 100);
    QStreamViewController *controller = wall.controller(MaximisedCell);
    if (!controller)
        return "the maximised cell is no stream cell";
    double signalled = 0;
    const QMetaObject::Connection connection = QObject::connect(controller, &QStreamViewController::switchShown,
                                                                controller, [&signalled](quint64, QSize, QString) {
                                                                    if (signalled == 0)
                                                                        signalled = nowMs();
                                                                });
    int before = wall.shown.of(wall.view(MaximisedCell));
    wall.requests.read(true);
    const int played = wall.requests.count("PLAY", MainPath);
    const double start = nowMs();
    wall.manager->toggleMaximizedCell(controller, true, QPlayStreamsParams(false, false));
    double shownAt = 0;
    double cleanAt = 0;
    // The key picture the cell's new session starts from: the shared encoding's
    // first after its PLAY (none while the cell keeps its session).
    double firstKey = 0;
    double playSeen = 0;
    double lastPicture = start;
    double nextSample = start;
    int mainPictures = 0;
    // The pictures of the maximised size shown, by the time they were seen.
    std::vector<std::pair<double, int>> mainShown;
    // Clean from the new session's first key picture on: the cell's own
    // switchShown when it comes (posted just after its paint), the key picture
    // the bench's own session saw otherwise. Without a new session (the
    // baseline) every picture is a clean one.
    const auto isClean = [&](double at) {
        if (signalled > 0)
            return at >= signalled - SignalSlackMs;
        return (!wall.row.adaptive && playSeen == 0) || (firstKey > 0 && at >= firstKey);
    };
    const bool switched = serveTicks(
        [&] {
            const double now = nowMs();
            if (playSeen == 0 && wall.requests.count("PLAY", MainPath) > played)
                playSeen = now;
            if (playSeen > 0 && firstKey == 0)
                firstKey = keyWatch().firstKeyAfterMs(playSeen - PlaySlackMs);
            QStreamView *view = wall.view(MaximisedCell);
            // Before the pictures are looked at: the first look samples too.
            if (cleanAt == 0 && now >= nextSample) {
                ++figures.samples;
                if (blankOnScreen(view))
                    ++figures.blankSamples;
                nextSample = now + SampleMs;
            }
            const int count = wall.shown.of(view);
            if (count > before) {
                figures.longestGapMs = std::max(figures.longestGapMs, now - lastPicture);
                lastPicture = now;
                if (wall.receives(MaximisedCell, wall.row.maximised)) {
                    if (shownAt == 0)
                        shownAt = now;
                    mainShown.emplace_back(now, count - before);
                    if (cleanAt == 0 && isClean(now))
                        cleanAt = now;
                    if (cleanAt > 0)
                        mainPictures += count - before;
                }
                before = count;
            }
            if (signalled > 0 && shownAt == 0)
                shownAt = signalled;
            if (signalled > 0 && cleanAt == 0)
                cleanAt = signalled;
            // The cell stays maximised until it has shown a few clean pictures.
            return cleanAt > 0 && mainPictures >= SettledPictures;
        },
        SwitchWithinMs);
    QObject::disconnect(connection);
    if (!switched)
        return "the maximised cell showed no clean pictures of its size within " + std::to_string(SwitchWithinMs) +
               " ms (" + wall.state(MaximisedCell) + ", " + std::to_string(mainPictures) +
               " clean pictures; sessions " + wall.requests.sessions() + "; " + ownSession() + ")";
    figures.switchMs.push_back((signalled > 0 ? std::min(shownAt, signalled) : shownAt) - start);
    figures.cleanMs.push_back(cleanAt - start);
    for (const auto &[at, pictures] : mainShown)
        if (!isClean(at))
            figures.smearedPictures += pictures;
    if (signalled > 0)
        ++figures.switchSignals;
    std::fprintf(stderr,
                 "bench_maximise_switch: %s: maximised %d ms after a key picture: %.0f ms to its first picture of "
                 "its size, %.0f ms to its first from a key picture (PLAY seen at %.0f ms, its first key picture at "
                 "%.0f ms)%s\n",
                 wall.row.name, delayMs, figures.switchMs.back(), figures.cleanMs.back(),
                 playSeen > 0 ? playSeen - start : -1.0, firstKey > 0 ? firstKey - start : -1.0,
                 signalled > 0 ? " (signalled)" : "");

    wall.requests.read(true);
    const int describedSub = wall.requests.count("DESCRIBE", SubPath);
    const int playedSub = wall.requests.count("PLAY", SubPath);
    const double restore = nowMs();
    before = wall.shown.of(wall.view(MaximisedCell));
    wall.manager->toggleMaximizedCell(controller, true, QPlayStreamsParams(false, false));
    double restoredAt = 0;
    if (!serveTicks(
            [&] {
                wall.requests.read();
                const int count = wall.shown.of(wall.view(MaximisedCell));
                // With the sound on the selected cell may keep the main stream.
                if (count > before && wall.receives(MaximisedCell, wall.sizeOf(wall.codecOf(MaximisedCell))))
                    restoredAt = nowMs();
                before = count;
                return restoredAt > 0;
            },
            SwitchWithinMs))
        return "the restored cell showed no picture of what it plays within " + std::to_string(SwitchWithinMs) +
               " ms (" + wall.state(MaximisedCell) + "; the peer saw " +
               std::to_string((wall.requests.read(true), wall.requests.count("DESCRIBE", SubPath)) - describedSub) +
               " DESCRIBEs and " + std::to_string(wall.requests.count("PLAY", SubPath) - playedSub) +
               " PLAYs of the sub-stream since the restore; sessions " + wall.requests.sessions() + "; " +
               ownSession() + "; its error output: " + peer().errorOutput() + ")";
    figures.restoreMs.push_back(restoredAt - restore);
    std::fprintf(stderr, "bench_maximise_switch: %s: restored: %.0f ms to a picture of what it plays\n", wall.row.name,
                 figures.restoreMs.back());
    // The hidden cells start again: every cell plays before the next maximise.
    std::vector<int> counts;
    if (!cellsShowAgain(wall, counts)) {
        std::string text = "the cells did not all show pictures again after the restore (cell: codec, pictures):";
        for (int i = 0; i < 16; ++i)
            text += " " + std::to_string(i) + ": " + wall.codecOf(i) + ", " +
                    std::to_string(wall.shown.of(wall.view(i)) - counts[size_t(i)]) + ";";
        wall.requests.read(true);
        return text + " the peer saw " + std::to_string(wall.requests.count("DESCRIBE", SubPath) - describedSub) +
               " DESCRIBEs and " + std::to_string(wall.requests.count("PLAY", SubPath) - playedSub) +
               " PLAYs of the sub-stream since the restore; sessions " + wall.requests.sessions() + "; " + ownSession();
    }
    return {};
}

// A digital zoom of a cell of the wall settled in, then out again to 100 %:
// the other cells (all visible before and after) that restarted, by their
// acquisition or the peer's DESCRIBEs of the sub-stream beyond the zoomed
// cell's own; -1 with the reason when the zoom did not settle.
int zoomRestarts(SwitchWall &wall, std::string &why)
{
    QStreamViewController *zoomed = wall.controller(ZoomedCell);
    if (!zoomed) {
        why = "the zoomed cell is no stream cell";
        return -1;
    }
    std::set<int> restarted;
    int describedOthers = 0;
    for (const bool in : {true, false}) {
        std::vector<QSharedPointer<AcquisitionThread>> before;
        for (int i = 0; i < 16; ++i)
            before.push_back(wall.acquisition(i));
        wall.requests.read(true);
        const int described = wall.requests.count("DESCRIBE", SubPath);
        wall.wheel(ZoomedCell, in);
        if ((zoomed->getZoomLevel() > 100) != in) {
            why = "the wheel left the zoom at " + std::to_string(zoomed->getZoomLevel()) + " %";
            return -1;
        }
        // Settled: the zoom's timer has run and the zoomed cell shows what its
        // size asks for (the main stream zoomed in, with the preference on),
        // or zoomed out what it plays then.
        const int start = wall.shown.of(wall.view(ZoomedCell));
        if (!serveTicks(
                [&] {
                    wall.requests.read();
                    return !zoomed->smartStreamTimer().isActive() &&
                           wall.shown.of(wall.view(ZoomedCell)) > start + SettledPictures &&
                           wall.receives(ZoomedCell, in ? wall.row.maximised : wall.sizeOf(wall.codecOf(ZoomedCell)));
                },
                SwitchWithinMs)) {
            why = std::string("the zoom ") + (in ? "in" : "out") + " did not settle on pictures of its size";
            return -1;
        }
        serveTicks(
            [&] {
                wall.requests.read();
                return false;
            },
            ZoomWatchMs);
        for (int i = 0; i < 16; ++i)
            if (i != ZoomedCell && wall.acquisition(i) != before[size_t(i)])
                restarted.insert(i);
        // Zoomed out, the zoomed cell itself may go back to the sub-stream.
        const int own = !in && wall.row.adaptive ? 1 : 0;
        wall.requests.read(true);
        describedOthers += std::max(0, wall.requests.count("DESCRIBE", SubPath) - described - own);
    }
    return std::max(int(restarted.size()), describedOthers);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peer serves, the bench's own session on the main stream gets its key
// pictures and the sub-stream is held prepared; false once the row is skipped.
bool peerReady(benchmark::State &state)
{
    if (peer().port() <= 0) {
        skippedFor(state, peer().check());
        return false;
    }
    keyWatch().start(peer().url(MainMount));
    if (!serveUntil([] { return keyWatch().keys() >= 2 || keyWatch().failed(); }, WarmUpMs) || keyWatch().failed()) {
        state.SkipWithError("the bench's own session on /h264hd did not get its key pictures");
        return false;
    }
    return !skippedFor(state, peer().hold(SubMount));
}

// Whether the peer serves a row: false (the row skipped with why) otherwise.
bool peerServesRow(benchmark::State &state)
{
    if (!peerReady(state))
        return false;
    // A peer whose shared encoding stalled under an earlier row serves no row.
    if (nowMs() - keyWatch().lastKeyMs() > 3 * KeyIntervalMs) {
        state.SkipWithError(ownSession().c_str());
        return false;
    }
    return true;
}

// The row's wall started, every cell on the variant the row plays: false (the row skipped with why) otherwise.
bool startRowWall(benchmark::State &state, const SwitchRow &row, SwitchWall &wall, QList<QStreamView *> &views)
{
    if (const std::string why = wall.start(views); !why.empty()) {
        state.SkipWithError((why + "; " + ownSession()).c_str());
        return false;
    }
    const std::string played = row.adaptive ? SubSelector : "101";
    for (int i = 0; i < 16; ++i)
        if (wall.codecOf(i) != played) {
            std::string selected = "none";
            for (int j = 0; j < 16; ++j)
                if (wall.view(j) && wall.view(j)->isSelected())
                    selected = std::to_string(j);
            state.SkipWithError(("cell " + std::to_string(i) + " plays " + wall.codecOf(i) + ", not " + played +
                                 " (the grid's selected cell: " + selected + ")")
                                    .c_str());
            return false;
        }
    return true;
}

void BM_MaximiseSwitch(benchmark::State &state, const SwitchRow &row)
{
    if (!peerServesRow(state))
        return;
    SwitchWall wall(row);
    QList<QStreamView *> views;
    if (!startRowWall(state, row, wall, views))
        return;
    std::fprintf(stderr, "bench_maximise_switch: measuring %s\n", row.name);
    SwitchFigures figures;
    int mainDescribes = 0;
    int visibleRestarted = 0;
    for (auto _ : state) {
        const double begin = nowMs();
        wall.requests.read(true);
        const int described = wall.requests.count("DESCRIBE", MainPath);
        for (int i = 0; i < Maximises; ++i)
            if (skippedFor(state, maximiseOnce(wall, (i * PhaseStepMs) % KeyIntervalMs, figures)))
                return;
        wall.requests.read(true);
        mainDescribes = wall.requests.count("DESCRIBE", MainPath) - described;
        std::string why;
        visibleRestarted = zoomRestarts(wall, why);
        if (skippedFor(state, why))
            return;
        state.SetIterationTime((nowMs() - begin) / 1000.0);
    }
    if (skippedFor(state, peer().check()))
        return;
    if (keyWatch().failed()) {
        state.SkipWithError("the bench's own session on /h264hd ended");
        return;
    }
    state.counters["switch_ms_median"] = median(figures.switchMs);
    state.counters["switch_ms_max"] = *std::max_element(figures.switchMs.begin(), figures.switchMs.end());
    state.counters["switch_ms_min"] = *std::min_element(figures.switchMs.begin(), figures.switchMs.end());
    state.counters["clean_switch_ms_median"] = median(figures.cleanMs);
    state.counters["clean_switch_ms_max"] = *std::max_element(figures.cleanMs.begin(), figures.cleanMs.end());
    state.counters["smeared_pictures"] = figures.smearedPictures;
    state.counters["target_ms"] = KeyIntervalMs + TargetSlackMs;
    state.counters["blank_samples"] = figures.blankSamples;
    state.counters["samples"] = figures.samples;
    state.counters["longest_gap_ms"] = figures.longestGapMs;
    state.counters["restore_ms_max"] = *std::max_element(figures.restoreMs.begin(), figures.restoreMs.end());
    state.counters["visible_cells_restarted"] = visibleRestarted;
    state.counters["main_describes"] = mainDescribes;
    state.counters["switch_signals"] = figures.switchSignals;
    state.counters["key_interval_ms"] = keyWatch().intervalMs();
}

const QSize MainSize(1920, 1080);
const QSize SubSize(SubWidth, SubHeight);

BENCHMARK_CAPTURE(BM_MaximiseSwitch, sub_to_main, SwitchRow{"sub_to_main", true, false, MainSize, SubSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MaximiseSwitch, sub_to_main_sound, SwitchRow{"sub_to_main_sound", true, true, MainSize, SubSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MaximiseSwitch, preference_off, SwitchRow{"preference_off", false, false, MainSize, MainSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ---- A camera that goes away during a maximise

// Repetitions of each arm, alternated (the baseline first).
constexpr int KilledRepetitions = 3;
// A cell that shows no error by then fails the row.
constexpr int ErrorWithinMs = 60000;
// The preference's arm shows its error within the baseline's time and this.
constexpr int ErrorSlackMs = 1000;
// After its error, how long the cell is watched for a held picture coming back.
constexpr int AfterErrorMs = 5000;
// A kill after the new session's PLAY comes this long after it (about two
// pictures at 25 a second).
constexpr int PlayBeforeKillMs = 100;
// Tries of a kill after the new session's PLAY, whose key picture may come first.
constexpr int MissedTries = 5;

// One arm's figures.
struct KilledFigures {
    std::vector<double> errorMs;
    // Looks after the error at a cell that held a picture again, or no longer showed its error.
    int heldAfterError = 0;
    int errorLeft = 0;
};

// When the camera is killed: at once after the maximise (the new session
// refused), or a moment after the new session's PLAY, still before its first
// key picture (its session lost, after its first pictures or before them).
enum class Kill { AtOnce, AfterPlay };

// The maximised cell's camera on a peer of its own, the others on the run's
// peer: the wall plays, the cell is maximised and, before the new session's
// first key picture, its camera's server is killed. Adds the time from the
// kill to the cell's error (shown, nothing held); empty when it came or when
// the key picture came before the new session's pictures could be seen
// (missed, for another try), otherwise why not.
std::string killDuringMaximise(bool adaptive, Kill kill, KilledFigures &figures, bool &missed)
{
    const char *arm = !adaptive              ? "preference_off"
                      : kill == Kill::AtOnce ? "preference_on"
                                             : "preference_on_after_play";
    missed = false;
    Peer own(0, g_gridCpus);
    if (own.port() <= 0)
        return std::string("the killed camera's own RTSP peer did not start: ") + own.check();
    // Its main stream's encoding runs before the maximise: the new session
    // starts between two key pictures.
    if (kill == Kill::AfterPlay)
        if (const std::string why = own.hold(MainMount); !why.empty())
            return "the killed camera's own peer: " + why;
    SwitchWall wall(SwitchRow{arm, adaptive, false, MainSize, adaptive ? SubSize : MainSize});
    wall.cameraPorts[uint32_t(MaximisedCell) + 1] = own.port();
    Requests ownRequests(&own);
    QList<QStreamView *> views;
    if (const std::string why = wall.start(views); !why.empty())
        return why + "; " + ownSession();
    for (int i = 0; i < 16; ++i)
        if (wall.codecOf(i) != (adaptive ? SubSelector : "101"))
            return "cell " + std::to_string(i) + " plays " + wall.codecOf(i) + ", not " +
                   (adaptive ? SubSelector : "101");
    ownRequests.read(true);
    if (ownRequests.count("PLAY", adaptive ? SubPath : MainPath) < 1)
        return "the killed camera's own peer served no PLAY of what the cell plays";
    QStreamViewController *controller = wall.controller(MaximisedCell);
    if (!controller)
        return "the maximised cell is no stream cell";
    wall.manager->toggleMaximizedCell(controller, true, QPlayStreamsParams(false, false));
    const bool switching = wall.manager->isCellSwitching(controller);
    if (kill == Kill::AfterPlay) {
        // The new session's PLAY and a moment (the shared encoding sends its
        // pictures from the PLAY on), while the cell still holds.
        const double maximised = nowMs();
        const int played = ownRequests.count("PLAY", MainPath);
        double playAt = 0;
        serveTicks(
            [&] {
                ownRequests.read(true);
                const double now = nowMs();
                if (playAt == 0 && ownRequests.count("PLAY", MainPath) > played)
                    playAt = now;
                QStreamViewController *cell = wall.controller(MaximisedCell);
                return !cell || !cell->isHoldingForSwitch() || (playAt > 0 && now >= playAt + PlayBeforeKillMs);
            },
            SwitchWithinMs);
        QStreamViewController *cell = wall.controller(MaximisedCell);
        if (playAt == 0 || !cell || !cell->isHoldingForSwitch()) {
            missed = true;
            std::fprintf(
                stderr,
                "bench_maximise_switch: %s: the cell left its hold %.0f ms after the maximise, %s; tried "
                "again\n",
                arm, nowMs() - maximised,
                playAt > 0
                    ? ("its new session's PLAY seen at " + std::to_string(int(playAt - maximised)) + " ms").c_str()
                    : "before its new session's PLAY was seen");
            return {};
        }
        std::fprintf(stderr, "bench_maximise_switch: %s: its new session's PLAY seen %.0f ms after the maximise\n", arm,
                     playAt - maximised);
    }
    const double killed = nowMs();
    own.kill();
    double errorAt = 0;
    bool heldBeforeError = false;
    serveTicks(
        [&] {
            const double now = nowMs();
            QStreamViewController *cell = wall.controller(MaximisedCell);
            if (!cell)
                return false;
            const bool holding = cell->isHoldingForSwitch();
            if (errorAt == 0) {
                heldBeforeError = heldBeforeError || holding;
                if (cell->isErrorShown() && !holding)
                    errorAt = now;
                return false;
            }
            if (holding)
                ++figures.heldAfterError;
            else if (!cell->isErrorShown())
                ++figures.errorLeft;
            return now >= errorAt + AfterErrorMs;
        },
        ErrorWithinMs + AfterErrorMs);
    QStreamViewController *cell = wall.controller(MaximisedCell);
    const CellStreamSwitch *unit = cell ? wall.manager->cellSwitch(cell) : nullptr;
    const std::string unitState = unit ? CellStreamSwitch::stateName(unit->state()) : "none";
    if (errorAt == 0)
        return std::string(arm) + ": the cell whose camera was killed during its maximise showed no error within " +
               std::to_string(ErrorWithinMs) + " ms (" + wall.state(MaximisedCell) + ", holding " +
               std::to_string(cell && cell->isHoldingForSwitch()) + ", error " +
               std::to_string(cell && cell->isErrorShown()) + ", its switch " + unitState + ")";
    figures.errorMs.push_back(errorAt - killed);
    std::fprintf(stderr,
                 "bench_maximise_switch: %s: camera killed during the maximise%s: its error shown %.0f ms after "
                 "the kill%s; then its switch %s, %s\n",
                 arm, switching ? " (switching)" : "", figures.errorMs.back(),
                 heldBeforeError ? " (held its picture until then)" : "", unitState.c_str(),
                 wall.state(MaximisedCell).c_str());
    return {};
}

void BM_KilledDuringMaximise(benchmark::State &state)
{
    if (!peerReady(state))
        return;
    std::fprintf(stderr, "bench_maximise_switch: measuring killed_during_maximise\n");
    KilledFigures on;
    KilledFigures onAfterPlay;
    KilledFigures off;
    for (auto _ : state) {
        const double begin = nowMs();
        for (int i = 0; i < KilledRepetitions; ++i)
            for (const auto &[adaptive, kill, figures] :
                 {std::tuple<bool, Kill, KilledFigures *>{false, Kill::AtOnce, &off},
                  {true, Kill::AtOnce, &on},
                  {true, Kill::AfterPlay, &onAfterPlay}}) {
                bool missed = true;
                for (int tries = 0; missed && tries < MissedTries; ++tries)
                    if (skippedFor(state, killDuringMaximise(adaptive, kill, *figures, missed)))
                        return;
                if (missed) {
                    state.SkipWithError("the maximised cell's key picture came before its new session's PLAY "
                                        "and a moment, in every try");
                    return;
                }
            }
        state.SetIterationTime((nowMs() - begin) / 1000.0);
    }
    if (skippedFor(state, peer().check()))
        return;
    const double onMs = median(on.errorMs);
    const double onAfterPlayMs = median(onAfterPlay.errorMs);
    const double offMs = median(off.errorMs);
    state.counters["error_ms_on"] = onMs;
    state.counters["error_ms_on_after_play"] = onAfterPlayMs;
    state.counters["error_ms_off"] = offMs;
    state.counters["error_ms_on_max"] = *std::max_element(on.errorMs.begin(), on.errorMs.end());
    state.counters["error_ms_on_after_play_max"] =
        *std::max_element(onAfterPlay.errorMs.begin(), onAfterPlay.errorMs.end());
    state.counters["error_ms_off_max"] = *std::max_element(off.errorMs.begin(), off.errorMs.end());
    state.counters["target_ms"] = offMs + ErrorSlackMs;
    state.counters["held_after_error"] = on.heldAfterError + onAfterPlay.heldAfterError + off.heldAfterError;
    state.counters["error_left"] = on.errorLeft + onAfterPlay.errorLeft + off.errorLeft;
    for (const auto &[name, ms] :
         {std::pair<const char *, double>{"at once", onMs}, {"after its new session's PLAY", onAfterPlayMs}})
        if (ms > offMs + ErrorSlackMs) {
            state.SkipWithError(("with the preference on and the camera killed " + std::string(name) +
                                 ", the cell showed its error " + std::to_string(int(ms)) +
                                 " ms after the kill (median), more than the " + std::to_string(int(offMs)) +
                                 " ms it took with the preference off and " + std::to_string(ErrorSlackMs) + " ms")
                                    .c_str());
            return;
        }
    if (on.heldAfterError + onAfterPlay.heldAfterError + off.heldAfterError > 0)
        state.SkipWithError("a cell held a picture again after it showed its error");
}

BENCHMARK(BM_KilledDuringMaximise)
    ->Name("BM_KilledDuringMaximise")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ---- A wall whose cameras come up late

// The switch clock of the late cameras' row: real time while anything
// happens on the wall, faster while it only waits.
class WallClock : public AdaptiveSwitchClock
{
public:
    WallClock() : m_anchor(steadyMs()), m_base(int64_t(m_anchor)) {}
    int64_t nowMs() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return at(steadyMs());
    }
    void setRate(double rate)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double now = steadyMs();
        m_base = at(now);
        m_anchor = now;
        m_rate = rate;
    }

private:
    static double steadyMs()
    {
        return double(std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count()) /
               1000.0;
    }
    int64_t at(double now) const { return m_base + int64_t((now - m_anchor) * m_rate); }

    mutable std::mutex m_mutex;
    double m_anchor;
    int64_t m_base;
    double m_rate = 1;
};

// The clock's speed while the wall waits (every cell in its error).
constexpr double WaitSpeedUp = 20;
// The cameras come up this long after the grid started.
constexpr int64_t CameraUpMs = 120000;
// An acquisition's pause between two refused attempts.
constexpr int RetryPauseMs = AcquisitionThread::PauseSteps * AcquisitionThread::DefaultPauseStepMs;
// A row whose cells are not on their sub-streams this long after their
// cameras came up fails.
constexpr int64_t SubsAfterUpWithinMs = RetryPauseMs + 10000;
// Each step's own bound, in real time.
constexpr int StepWithinMs = 60000;

constexpr const char *GiveUpWarning = "not chosen again for 5 minutes";

void BM_LateCameras(benchmark::State &state)
{
    const auto clock = QSharedPointer<WallClock>::create();
    MediaTest::RefusingPort refusing;
    if (refusing.port <= 0) {
        state.SkipWithError("no refused port");
        return;
    }
    // The cameras' server, once it has come up: it outlives the wall.
    std::unique_ptr<Peer> late;
    std::unique_ptr<Requests> lateRequests;
    SwitchWall wall(SwitchRow{"late_cameras", true, false, MainSize, SubSize});
    for (uint32_t id = 1; id <= 16; ++id)
        wall.cameraPorts[id] = refusing.port;
    wall.manager->setSwitchClock(clock);
    struct ClockBack {
        QMediaItemManager *manager;
        ~ClockBack() { manager->setSwitchClock(nullptr); }
    } clockBack{wall.manager.get()};
    TvTest::LogCapture capture;
    // Every cell's state, for a failure.
    const auto states = [&] {
        std::string text;
        for (int i = 0; i < 16; ++i) {
            QStreamViewController *cell = wall.controller(i);
            const CellStreamSwitch *unit = cell ? wall.manager->cellSwitch(cell) : nullptr;
            text += " " + std::to_string(i) + ": " + wall.codecOf(i) + " " +
                    (unit ? CellStreamSwitch::stateName(unit->state()) : "-") +
                    (cell && cell->isErrorShown() ? " error" : "") +
                    (cell && cell->isHoldingForSwitch() ? " holding" : "") + ";";
        }
        return text + " " + std::to_string(capture.count(GiveUpWarning)) + " warnings";
    };
    const auto switching = [&] {
        for (int i = 0; i < 16; ++i) {
            QStreamViewController *cell = wall.controller(i);
            const CellStreamSwitch *unit = cell ? wall.manager->cellSwitch(cell) : nullptr;
            if (unit && unit->state() == CellStreamSwitch::State::Switching)
                return true;
        }
        return false;
    };
    std::fprintf(stderr, "bench_maximise_switch: measuring late_cameras\n");
    int64_t start = 0;
    int64_t cameUp = 0;
    int64_t subsAt = 0;
    int warnings = 0;
    for (auto _ : state) {
        const double begin = nowMs();
        start = clock->nowMs();
        if (skippedFor(state, wall.play()))
            return;
        // Refused: every cell in its camera's error, no switch waiting.
        if (!serveTicks(
                [&] {
                    for (int i = 0; i < 16; ++i)
                        if (!wall.controller(i) || !wall.controller(i)->isErrorShown())
                            return false;
                    return !switching();
                },
                StepWithinMs)) {
            state.SkipWithError(("the refused cameras' cells did not all show their error:" + states()).c_str());
            return;
        }
        warnings = capture.count(GiveUpWarning);
        std::fprintf(stderr, "bench_maximise_switch: late_cameras: refused, in their error after %lld ms:%s\n",
                     (long long)(clock->nowMs() - start), states().c_str());
        clock->setRate(WaitSpeedUp);
        serveTicks([&] { return clock->nowMs() >= start + CameraUpMs; }, StepWithinMs);
        clock->setRate(1);
        // The cameras' server starts on their port.
        refusing.release();
        late = std::make_unique<Peer>(refusing.port);
        if (late->port() != refusing.port) {
            state.SkipWithError(("the cameras' RTSP peer did not start on their port: " + late->check()).c_str());
            return;
        }
        cameUp = clock->nowMs() - start;
        lateRequests = std::make_unique<Requests>(late.get());
        // Every cell on its sub-stream, showing its pictures.
        std::vector<QSharedPointer<AcquisitionThread>> on(16);
        std::vector<int> since(16, 0);
        if (!serveTicks(
                [&] {
                    lateRequests->read();
                    bool all = true;
                    for (int i = 0; i < 16; ++i) {
                        QStreamViewController *cell = wall.controller(i);
                        const QSharedPointer<AcquisitionThread> thread = wall.acquisition(i);
                        const int count = wall.shown.of(wall.view(i));
                        if (!cell || !thread || wall.codecOf(i) != SubSelector) {
                            all = false;
                            continue;
                        }
                        if (thread != on[size_t(i)]) {
                            on[size_t(i)] = thread;
                            since[size_t(i)] = count;
                        }
                        all = all && !cell->isHoldingForSwitch() && !cell->isErrorShown() &&
                              count >= since[size_t(i)] + SettledPictures && wall.receives(i, SubSize);
                    }
                    return all;
                },
                StepWithinMs)) {
            state.SkipWithError(("the cells did not all play their sub-streams once their cameras came up (at " +
                                 std::to_string(cameUp) + " ms, now " + std::to_string(clock->nowMs() - start) +
                                 " ms):" + states() + "; " + lateRequests->sessions())
                                    .c_str());
            return;
        }
        subsAt = clock->nowMs() - start;
        std::fprintf(stderr,
                     "bench_maximise_switch: late_cameras: came up at %lld ms, on the sub-streams at %lld ms:%s\n",
                     (long long)cameUp, (long long)subsAt, states().c_str());
        state.SetIterationTime((nowMs() - begin) / 1000.0);
    }
    if (!lateRequests)
        return;
    lateRequests->read(true);
    state.counters["subs_after_up_ms"] = double(subsAt - cameUp);
    state.counters["target_ms"] = double(SubsAfterUpWithinMs);
    state.counters["retry_pause_ms"] = RetryPauseMs;
    state.counters["subs_after_ms"] = double(subsAt);
    state.counters["came_up_ms"] = double(cameUp);
    state.counters["warnings"] = capture.count(GiveUpWarning);
    state.counters["warnings_refused"] = warnings;
    state.counters["main_plays"] = lateRequests->count("PLAY", MainPath);
    state.counters["sub_plays"] = lateRequests->count("PLAY", SubPath);
    state.counters["speed_up"] = WaitSpeedUp;
    if (capture.count(GiveUpWarning) > 0)
        state.SkipWithError(("the refused cameras gave up variants: " + capture.linesWith(GiveUpWarning)).c_str());
    else if (subsAt - cameUp > SubsAfterUpWithinMs)
        state.SkipWithError(("the cells were on their sub-streams " + std::to_string(subsAt - cameUp) +
                             " ms after their cameras came up, past an acquisition's retry pause and 10 s")
                                .c_str());
}

BENCHMARK(BM_LateCameras)->Name("BM_LateCameras")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ---- A camera down through a restore

// The camera's server stays down this long after it went down, its port
// refusing connections, as a camera that restarts does.
constexpr int DownSeconds = 20;
// The maximised cell's camera, on a peer of its own, shows in a second cell
// too: hidden while the first is maximised.
constexpr uint32_t DownCamera = uint32_t(MaximisedCell) + 1;
constexpr int TwinCell = 10;
constexpr int DownCells[] = {MaximisedCell, TwinCell};
// The operator looks at the maximised cell's error this long before the restore.
constexpr int RestoreAfterErrorMs = 2000;
// Its cells are back on their own variant within this of its return; a row
// whose cells are not back by the longer bound fails.
constexpr int BackWithinMs = 10000;
constexpr int BackBoundMs = 60000;

// The figures of a camera down through a restore.
struct DownFigures {
    // From going down to the maximised cell's error, nothing held.
    double errorMs = 0;
    bool switching = false;
    // Of each of the camera's cells, from its return to the cell's first
    // picture of its own variant.
    std::map<int, double> backMs;
    int blankSamples = 0;
    int samples = 0;
    int visibleRestarted = 0;
    // The camera's streams its own peer was asked for after its return.
    int mainDescribes = 0;
    int subDescribes = 0;
};

// The wall plays with the camera of the maximised cell (and of TwinCell) on
// its own peer; the cell is maximised and the camera goes down at once, its
// cell shows its error and the operator restores while it is down. From the
// camera's return: when each of its cells shows a picture of the variant it
// plays (the one its size chooses; with the preference off the configured
// stream), not in its error and holding nothing, and screen samples of those
// cells from then until each shows SettledPictures pictures; the other cells
// (their cameras up throughout, all visible after the restore) whose
// acquisition changed or for which the run's peer saw a DESCRIBE after they
// played again. Empty when the cells came back, otherwise why not.
std::string downThroughRestore(SwitchWall &wall, Peer &own, Requests &ownRequests, DownFigures &figures)
{
    QStreamViewController *controller = wall.controller(MaximisedCell);
    if (!controller)
        return "the maximised cell is no stream cell";
    wall.manager->toggleMaximizedCell(controller, true, QPlayStreamsParams(false, false));
    figures.switching = wall.manager->isCellSwitching(controller);
    const double down = nowMs();
    if (!own.goDown() || !serveTicks([&] { return own.downs() > 0; }, StepWithinMs))
        return "the camera's own peer did not go down: " + (own.check().empty() ? own.errorOutput() : own.check());
    double errorAt = 0;
    if (!serveTicks(
            [&] {
                QStreamViewController *cell = wall.controller(MaximisedCell);
                if (errorAt == 0 && cell && cell->isErrorShown() && !cell->isHoldingForSwitch())
                    errorAt = nowMs();
                return errorAt > 0 && nowMs() >= errorAt + RestoreAfterErrorMs;
            },
            ErrorWithinMs))
        return "the maximised cell whose camera went down showed no error within " + std::to_string(ErrorWithinMs) +
               " ms (" + wall.state(MaximisedCell) + ")";
    figures.errorMs = errorAt - down;
    wall.manager->toggleMaximizedCell(controller, true, QPlayStreamsParams(false, false));
    const auto ofCamera = [](int i) {
        return std::find(std::begin(DownCells), std::end(DownCells), i) != std::end(DownCells);
    };
    // The other cameras' cells, hidden during the maximise, play again.
    std::vector<int> counts;
    if (!cellsShowAgain(wall, counts, [&](int i) { return !ofCamera(i); }))
        return "the other cameras' cells did not all show pictures again after the restore; sessions " +
               wall.requests.sessions();
    if (own.ups() > 0)
        return "the camera came back before the other cameras' cells played again after the restore";
    std::vector<QSharedPointer<AcquisitionThread>> before;
    for (int i = 0; i < 16; ++i)
        before.push_back(wall.acquisition(i));
    wall.requests.read(true);
    const int described = wall.requests.count("DESCRIBE", MainPath) + wall.requests.count("DESCRIBE", SubPath);
    if (!serveTicks(
            [&] {
                wall.requests.read();
                return own.ups() > 0;
            },
            DownSeconds * 1000 + StepWithinMs))
        return "the camera's own peer did not come back: " + (own.check().empty() ? own.errorOutput() : own.check());
    const double up = nowMs();
    ownRequests.read(true);
    const int mainsBefore = ownRequests.count("DESCRIBE", MainPath);
    const int subsBefore = ownRequests.count("DESCRIBE", SubPath);
    const std::string variant = wall.row.adaptive ? SubSelector : "101";
    const QSize size = wall.sizeOf(variant);
    std::map<int, int> atReturn;
    for (int i : DownCells)
        atReturn[i] = wall.shown.of(wall.view(i));
    std::map<int, int> atBack;
    double nextSample = up;
    const bool settled = serveTicks(
        [&] {
            wall.requests.read();
            ownRequests.read();
            const double now = nowMs();
            const bool sample = now >= nextSample;
            if (sample)
                nextSample = now + SampleMs;
            bool all = true;
            for (int i : DownCells) {
                QStreamViewController *cell = wall.controller(i);
                const int count = wall.shown.of(wall.view(i));
                if (figures.backMs.count(i) == 0) {
                    if (cell && !cell->isErrorShown() && !cell->isHoldingForSwitch() && wall.codecOf(i) == variant &&
                        count > atReturn[i] && wall.receives(i, size)) {
                        figures.backMs[i] = now - up;
                        atBack[i] = count;
                    }
                    all = false;
                    continue;
                }
                if (sample && count < atBack[i] + SettledPictures) {
                    ++figures.samples;
                    if (blankOnScreen(wall.view(i)))
                        ++figures.blankSamples;
                }
                all = all && count >= atBack[i] + SettledPictures;
            }
            return all;
        },
        BackBoundMs);
    if (!settled) {
        std::string text = "the camera's cells were not all back on " + variant + " within " +
                           std::to_string(BackBoundMs) + " ms of its return:";
        for (int i : DownCells)
            text += " cell " + std::to_string(i) + " " + wall.state(i) + ";";
        ownRequests.read(true);
        return text + " its own peer was asked for its main stream " +
               std::to_string(ownRequests.count("DESCRIBE", MainPath) - mainsBefore) + " times and its sub-stream " +
               std::to_string(ownRequests.count("DESCRIBE", SubPath) - subsBefore) + " times since";
    }
    for (int i : DownCells)
        if (wall.codecOf(i) != variant)
            return "cell " + std::to_string(i) + " left " + variant + " once back on it: " + wall.state(i);
    // A moment more for the other cells' restarts.
    serveTicks(
        [&] {
            wall.requests.read();
            return false;
        },
        ZoomWatchMs);
    std::set<int> restarted;
    for (int i = 0; i < 16; ++i)
        if (!ofCamera(i) && wall.acquisition(i) != before[size_t(i)])
            restarted.insert(i);
    wall.requests.read(true);
    figures.visibleRestarted =
        std::max(int(restarted.size()),
                 wall.requests.count("DESCRIBE", MainPath) + wall.requests.count("DESCRIBE", SubPath) - described);
    ownRequests.read(true);
    figures.mainDescribes = ownRequests.count("DESCRIBE", MainPath) - mainsBefore;
    figures.subDescribes = ownRequests.count("DESCRIBE", SubPath) - subsBefore;
    std::fprintf(stderr,
                 "bench_maximise_switch: %s: camera down during the maximise%s, its error %.0f ms after; back %.0f "
                 "ms (cell %d) and %.0f ms (cell %d) after its return; asked for its main stream %d times and its "
                 "sub-stream %d times since\n",
                 wall.row.name, figures.switching ? " (switching)" : "", figures.errorMs, figures.backMs[MaximisedCell],
                 MaximisedCell, figures.backMs[TwinCell], TwinCell, figures.mainDescribes, figures.subDescribes);
    return {};
}

// A row of a camera down through a restore (downThroughRestore). Counters:
//   back_ms_maximised, back_ms_other, back_ms_max  from the camera's return to
//                                                 its cells' first pictures of
//                                                 their own variant (the
//                                                 maximised cell, the one
//                                                 hidden during the maximise);
//   back_within_10s                               1 when all came within
//                                                 BackWithinMs (target_ms);
//   marks                                         the variants marked and not
//                                                 taken back; target 0;
//   blank_samples, samples                        those cells blank on the
//                                                 screen once back; target 0;
//   visible_cells_restarted                       the other cells restarted
//                                                 after the restore; target 0;
//   error_ms                                      from going down to the
//                                                 maximised cell's error;
//   main_describes, sub_describes                 the camera's streams asked
//                                                 for after its return;
//   retry_pause_ms                                an acquisition's pause
//                                                 between two refused
//                                                 attempts, which the return
//                                                 waits for.
// A row fails when its cells are not back or a variant is marked, and with
// the preference on when they are not back within BackWithinMs.
void BM_CameraDownThroughRestore(benchmark::State &state, const SwitchRow &row)
{
    if (!peerServesRow(state))
        return;
    Peer own(0, g_gridCpus, {"--down-seconds", std::to_string(DownSeconds)});
    if (own.port() <= 0) {
        state.SkipWithError(("the camera's own RTSP peer did not start: " + own.check()).c_str());
        return;
    }
    SwitchWall wall(row);
    wall.cameraPorts[DownCamera] = own.port();
    wall.twins[TwinCell] = DownCamera;
    QList<QStreamView *> views;
    if (!startRowWall(state, row, wall, views))
        return;
    std::fprintf(stderr, "bench_maximise_switch: measuring a camera down through a restore, %s\n", row.name);
    Requests ownRequests(&own);
    TvTest::LogCapture capture;
    DownFigures figures;
    for (auto _ : state) {
        const double begin = nowMs();
        if (skippedFor(state, downThroughRestore(wall, own, ownRequests, figures)))
            return;
        state.SetIterationTime((nowMs() - begin) / 1000.0);
    }
    if (skippedFor(state, peer().check()) || skippedFor(state, own.check()))
        return;
    double backMax = 0;
    for (const auto &[cell, ms] : figures.backMs)
        backMax = std::max(backMax, ms);
    const int marks = capture.count("not chosen again") - capture.count("marked no more");
    state.counters["back_ms_maximised"] = figures.backMs[MaximisedCell];
    state.counters["back_ms_other"] = figures.backMs[TwinCell];
    state.counters["back_ms_max"] = backMax;
    state.counters["back_within_10s"] = backMax <= BackWithinMs ? 1 : 0;
    state.counters["target_ms"] = BackWithinMs;
    state.counters["marks"] = marks;
    state.counters["blank_samples"] = figures.blankSamples;
    state.counters["samples"] = figures.samples;
    state.counters["visible_cells_restarted"] = figures.visibleRestarted;
    state.counters["error_ms"] = figures.errorMs;
    state.counters["main_describes"] = figures.mainDescribes;
    state.counters["sub_describes"] = figures.subDescribes;
    state.counters["retry_pause_ms"] = RetryPauseMs;
    if (marks > 0)
        state.SkipWithError(("the camera down through a restore left " + std::to_string(marks) +
                             " variants marked: " + capture.linesWith("not chosen again"))
                                .c_str());
    else if (row.adaptive && backMax > BackWithinMs)
        state.SkipWithError(("the camera's cells were back on their own variant " + std::to_string(int(backMax)) +
                             " ms after its return (cell " + std::to_string(MaximisedCell) + " " +
                             std::to_string(int(figures.backMs[MaximisedCell])) + " ms, cell " +
                             std::to_string(TwinCell) + " " + std::to_string(int(figures.backMs[TwinCell])) +
                             " ms), past " + std::to_string(BackWithinMs) + " ms")
                                .c_str());
}

// The baseline first: its cells come back on their configured stream.
BENCHMARK_CAPTURE(BM_CameraDownThroughRestore, preference_off,
                  SwitchRow{"down_preference_off", false, false, MainSize, MainSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_CameraDownThroughRestore, preference_on,
                  SwitchRow{"down_preference_on", true, false, MainSize, SubSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ---- The viewer's memory over many maximises

// Cycles of a memory row, and the cycle after which the second half starts.
constexpr int MemoryCycles = 100;
constexpr int MemoryHalf = 50;
// A row whose resident memory grows by at most this a cycle over its last
// half has levelled: the slope of a line fitted through that half's looks,
// as the allocator's arenas move by tens of MB either way between two.
constexpr double LevelledMbPerCycle = 0.2;
// The heap's allocations in use levelled the same way at this: what the
// cycles leave behind, apart from the allocator's keeping. The pictures in
// flight move it by a few MB between two looks; a 640x360 picture left
// behind each cycle is 0.35 MB.
constexpr double LevelledHeapMbPerCycle = 0.1;
// The memory is looked at (and logged) every so many cycles.
constexpr int MemoryLookEvery = 5;

constexpr double Mb = 1024.0 * 1024.0;

// Fields of /proc/self/status in MB (VmRSS, and its anonymous and shared
// parts RssAnon and RssShmem); 0 for a field that cannot be read.
struct Resident {
    double total = 0;
    double anonymous = 0;
    double shared = 0;
};

Resident residentMb()
{
    Resident resident;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        for (const auto &[field, into] : {std::pair<const char *, double *>{"VmRSS:", &resident.total},
                                          {"RssAnon:", &resident.anonymous},
                                          {"RssShmem:", &resident.shared}})
            if (line.rfind(field, 0) == 0)
                *into = double(std::atoll(line.c_str() + std::strlen(field))) / 1024.0;
    return resident;
}

// The allocator's arenas (glibc gives threads arenas of their own, up to
// eight a CPU), from malloc_info's report; 0 when it cannot be had.
int heapArenas()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *report = open_memstream(&text, &size);
    if (!report)
        return 0;
    const bool written = malloc_info(0, report) == 0;
    std::fclose(report);
    int arenas = 0;
    for (const char *at = text; written && at && (at = std::strstr(at, "<heap nr=")); ++at)
        ++arenas;
    std::free(text);
    return arenas;
}

// What the process holds at one look: resident memory, the heap's
// allocations still in use and what it keeps free (mallinfo2, all arenas)
// and its arenas, the widgets, the threads, the acquisitions.
struct MemoryLook {
    Resident resident;
    double heapMb = 0;
    double heapFreeMb = 0;
    int arenas = 0;
    int widgets = 0;
    int threads = 0;
    int acquisitions = 0;
};

// The least-squares slope of what through the looks of cycles from..to, a cycle.
double slopePerCycle(const std::vector<std::pair<int, MemoryLook>> &looks, int from, int to,
                     double (*what)(const MemoryLook &))
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto &[cycle, look] : looks)
        if (cycle >= from && cycle <= to) {
            const double y = what(look);
            n += 1;
            sx += cycle;
            sy += y;
            sxx += double(cycle) * cycle;
            sxy += cycle * y;
        }
    const double spread = n * sxx - sx * sx;
    return spread > 0 ? (n * sxy - sx * sy) / spread : 0;
}

MemoryLook lookAtMemory(const SwitchWall &wall)
{
    MemoryLook look;
    look.resident = residentMb();
    const struct mallinfo2 heap = mallinfo2();
    look.heapMb = double(heap.uordblks + heap.hblkhd) / Mb;
    look.heapFreeMb = double(heap.fordblks) / Mb;
    look.arenas = heapArenas();
    look.widgets = int(QApplication::allWidgets().size());
    std::error_code error;
    for ([[maybe_unused]] const auto &task : std::filesystem::directory_iterator("/proc/self/task", error))
        ++look.threads;
    look.acquisitions = wall.pool.count();
    return look;
}

// The row of the figures' first maximises (sub_to_main or preference_off)
// played MemoryCycles times on one wall: the process's resident memory and
// heap before the first maximise, after MemoryHalf cycles and after all of
// them, each look once every cell shows its pictures again after the
// restore, the manager's statistics pass running. The bench is the viewer
// here (the manager, its cells and their acquisitions in this process; the
// peer is a process of its own). Counters:
//   rss_mb_before, rss_mb_half, rss_mb_after   VmRSS at the three looks;
//   rss_mb_per_cycle_first, _last              its growth a cycle over the
//                                              first and the last half (the
//                                              looks' difference);
//   rss_mb_slope_last, heap_mb_slope_last      the slope a cycle of a line
//                                              through the last half's looks
//                                              (every MemoryLookEvery cycles);
//   levels                                     1 when rss_mb_slope_last is at
//                                              most LevelledMbPerCycle;
//   heap_levels                                1 when heap_mb_slope_last is
//                                              at most LevelledHeapMbPerCycle;
//   rss_mb_after_trim                          VmRSS at the end once the
//                                              allocator handed back its free
//                                              memory (malloc_trim);
//   heap_mb_*, heap_free_mb_*, arenas_*        the heap's allocations in use
//                                              and the free memory its arenas
//                                              keep (mallinfo2), and their
//                                              number: what tells a leak from
//                                              the allocator's keeping;
//   widgets_*, threads_*                       the live widgets and threads.
// Each arm is best run in a process of its own (--benchmark_filter), as an
// earlier row leaves the allocator its arenas.
void BM_MaximiseMemory(benchmark::State &state, const SwitchRow &row)
{
    if (!peerServesRow(state))
        return;
    SwitchWall wall(row);
    QList<QStreamView *> views;
    if (!startRowWall(state, row, wall, views))
        return;
    // Its statistics pass every second, as the program runs it (the pictures
    // are counted across its restarts of the views' counts).
    wall.manager->startMediaInfosTimer();
    std::fprintf(stderr, "bench_maximise_switch: measuring the memory of %s over %d cycles\n", row.name, MemoryCycles);
    const auto log = [&](int cycle, const MemoryLook &look) {
        std::fprintf(
            stderr,
            "bench_maximise_switch: %s memory after %d cycles: %.1f MB resident (%.1f anonymous, %.1f shared), "
            "heap %.1f MB in use and %.1f MB free in %d arenas, %d widgets, %d threads, %d acquisitions\n",
            row.name, cycle, look.resident.total, look.resident.anonymous, look.resident.shared, look.heapMb,
            look.heapFreeMb, look.arenas, look.widgets, look.threads, look.acquisitions);
    };
    std::vector<std::pair<int, MemoryLook>> looks;
    SwitchFigures figures;
    for (auto _ : state) {
        const double begin = nowMs();
        looks.emplace_back(0, lookAtMemory(wall));
        log(0, looks.back().second);
        for (int cycle = 1; cycle <= MemoryCycles; ++cycle) {
            if (skippedFor(state, maximiseOnce(wall, (cycle * PhaseStepMs) % KeyIntervalMs, figures)))
                return;
            if (cycle % MemoryLookEvery == 0 || cycle == MemoryHalf || cycle == MemoryCycles) {
                looks.emplace_back(cycle, lookAtMemory(wall));
                log(cycle, looks.back().second);
            }
        }
        state.SetIterationTime((nowMs() - begin) / 1000.0);
    }
    if (skippedFor(state, peer().check()))
        return;
    const auto at = [&](int cycle) {
        const auto it =
            std::find_if(looks.begin(), looks.end(), [cycle](const auto &look) { return look.first == cycle; });
        return it != looks.end() ? it->second : MemoryLook{};
    };
    const MemoryLook before = at(0);
    const MemoryLook half = at(MemoryHalf);
    const MemoryLook after = at(MemoryCycles);
    if (before.resident.total <= 0) {
        state.SkipWithError("VmRSS could not be read from /proc/self/status");
        return;
    }
    const double firstPerCycle = (half.resident.total - before.resident.total) / MemoryHalf;
    const double lastPerCycle = (after.resident.total - half.resident.total) / (MemoryCycles - MemoryHalf);
    state.counters["cycles"] = MemoryCycles;
    state.counters["rss_mb_before"] = before.resident.total;
    state.counters["rss_mb_half"] = half.resident.total;
    state.counters["rss_mb_after"] = after.resident.total;
    state.counters["rss_mb_per_cycle_first"] = firstPerCycle;
    state.counters["rss_mb_per_cycle_last"] = lastPerCycle;
    const double rssSlope =
        slopePerCycle(looks, MemoryHalf, MemoryCycles, [](const MemoryLook &look) { return look.resident.total; });
    state.counters["rss_mb_slope_last"] = rssSlope;
    const double heapSlope =
        slopePerCycle(looks, MemoryHalf, MemoryCycles, [](const MemoryLook &look) { return look.heapMb; });
    state.counters["heap_mb_slope_last"] = heapSlope;
    state.counters["levels"] = rssSlope <= LevelledMbPerCycle ? 1 : 0;
    state.counters["heap_levels"] = heapSlope <= LevelledHeapMbPerCycle ? 1 : 0;
    state.counters["heap_mb_before"] = before.heapMb;
    state.counters["heap_mb_half"] = half.heapMb;
    state.counters["heap_mb_after"] = after.heapMb;
    state.counters["heap_free_mb_before"] = before.heapFreeMb;
    state.counters["heap_free_mb_half"] = half.heapFreeMb;
    state.counters["heap_free_mb_after"] = after.heapFreeMb;
    state.counters["arenas_before"] = before.arenas;
    state.counters["arenas_after"] = after.arenas;
    // What of the growth is free memory the allocator kept: the last look,
    // once it has handed back what it can.
    malloc_trim(0);
    state.counters["rss_mb_after_trim"] = residentMb().total;
    state.counters["widgets_before"] = before.widgets;
    state.counters["widgets_after"] = after.widgets;
    state.counters["threads_before"] = before.threads;
    state.counters["threads_after"] = after.threads;
    state.counters["switch_ms_median"] = median(figures.switchMs);
}

// The baseline first: its wall plays the main stream, a maximise changes no stream.
BENCHMARK_CAPTURE(BM_MaximiseMemory, preference_off, SwitchRow{"preference_off", false, false, MainSize, MainSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MaximiseMemory, sub_to_main, SwitchRow{"sub_to_main", true, false, MainSize, SubSize})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (!takeCpus("bench_maximise_switch"))
        return 1;
    VirtualDisplay x;
    if (!startDisplay("bench_maximise_switch", x))
        return 1;
    const int result = TvBench::runBenchmarks<QApplication>(argc, argv, [] {
        std::string why;
        if (!AcqTest::registerRealModules(&why))
            std::fprintf(stderr, "bench_maximise_switch: %s\n", why.c_str());
    });
    keyWatch().stop();
    return result;
}

// Live 1080p25 H.264 streams of the project's RTSP peer shown in the real grid
// view (grid controller, view builder, acquisition pool, stream cells with Qt
// rendering, as the layout plays a view) on a virtual X server, against bare
// decodes of the same streams in the same run: libavformat's RTSP client and
// libavcodec, one thread each. The argument is the measured seconds.
//
// The peer's "/h264hd" mount (one encoding shared by every client) is a
// camera's stream: one slice a picture, a key picture a second. The bare
// decodes are the baseline only while they decode it cleanly: a row fails when
// they see other than one key picture a second, or when libavcodec conceals or
// reports an error (counted before the log's repeat limiter). Rows:
//   grid4x4     sixteen cells in a 4 x 4 grid on 1920x1080 against sixteen
//               bare decodes: grid_vs_bare_per_picture, per-cell pictures a
//               second, bare_concealments;
//   one_full,   one camera on the whole 1920x1080 window and in a cell of
//   one_cell    1904x1071, against one bare decode: one_vs_bare_per_picture
//               (the larger of the two) and the GUI thread's share;
//   two_cores   the 4 x 4 grid on two of the grid's CPUs, served by a real
//               event loop: the slowest cell's pictures a second and the
//               lateness of a 10 ms timer (99th percentile);
//   grid4x4_x11, the 4 x 4 grid and one camera full window on the native
//   one_full_x11 X11 output (the "Direct Draw" choice) instead of Qt's canvas,
//               its pictures counted as the renderer presents them;
//   sliced4x4   the same pictures in 4 slices ("/h264hdslices"): the grid's
//               robustness figure; its bare decodes conceal and are no
//               baseline;
//   adaptive4x4, HikVision cameras configured on their main stream (101,
//   6x6, 8x8    /h264hd) with a sub-stream (102, /h264sub), played by the
//               media item manager with the adaptive preference on: the
//               cells on the sub-stream (cells_on_sub), the slowest cell's
//               pictures a second (min_cell_fps), and the cost a picture
//               against sixteen bare decodes of each stream
//               (grid_vs_bare_main, grid_vs_bare_sub: BM_BareDecodesSub).
// Every row reports the whole process's CPU time per stream-second
// (cpu_per_stream_s) and per picture, Xvfb's and the peer's CPU, and how
// often a stream's receiving thread was woken a second
// (stream_thread_wakeups_per_s).
//
// The big-picture rows (h265_3840x2160_25_full, _30_full, _25_cell,
// _30_cell): one 3840x2160 H.265 camera at 25 or 30 pictures a second
// (P-pictures only, a moving detailed picture at 12 Mb/s, made by ffmpeg at
// the start of the run and played in a loop by the peer), shown full window
// at 1920x1080 and in a 3840x2160 cell: fps_per_stream, the decoder threads
// the program chose (from its log) and the delay its frame threads add
// (decoder_threads, frame_thread_delay_ms: those it ends with, after its decode
// was measured; frame_thread_delay_max_ms: the most it had), and how late the
// pictures reach their views against their own times (picture_late_max_ms and
// _p99_ms beside late_bound_ms, the most delay plus one picture interval, and
// late_within_bound); their floor decodes
// with the same threads and scales in as many slices. h265_3840x2160_30_replacing
// starts the 30 fps stream in one slice without rows that decode apart (frame
// threads or none, its decode timed), in a full-window cell that plays the 1080p
// camera, as a maximise replaces a cell's stream: the same figures, its lateness
// from the new stream's first picture on (late_within_bound), no floor.
//
// Each display row is followed by its floor (BM_FloorDecodes, same name): as
// many decodes of the same stream as the row has cells, each in one thread
// with libavcodec and then converted and scaled with libswscale to the size
// and pixel format the row's cells scaled to (read from the scaler's own log
// line during the row) with the scaler flags the program chooses; vs_floor is
// the row's CPU a picture against the floor's. A shown picture is always
// decoded and scaled: what is above the floor is the program's own. Each row
// runs once more right after its floor (BM_RowAfterFloor, same name), so that
// the floor is measured between the row's two spans: vs_floor, reported there,
// is the mean of the two spans against it (a drift of the machine's speed
// over the minute moves both sides alike), and row_before_vs_floor and
// row_after_vs_floor each span's own; gui_vs_floor is the GUI thread's CPU a
// picture (the paint of the pictures) in the two spans against the floor.
//
// main() keeps the last CPU of its set for the peer (and the client that holds
// its shared media prepared) and runs itself and Xvfb on the others: run it as
// `taskset -c 0-4 bench_grid_display` for four grid CPUs and one for the peer.
#include "BenchMain.h"
#include "CameraWall.h"
#include "LivePlaybackServices.h"
#include "ManagerFixture.h"
#include "MediaTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramObjects.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/AdaptiveStreamSelection.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "media/filters/ScaleFilterChoice.h"
#include "media/modules/FFmpegGlue.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/HikVisionFakeCamera.h"
#include "toolkit/core/Log.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QSplitter>
#include <QThread>
#include <QTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

using namespace CameraWall;

constexpr const char *CleanMount = "/h264hd";
constexpr const char *SlicedMount = "/h264hdslices";
// The probe of the GUI thread's latency in the two-core row.
constexpr int ProbeIntervalMs = 10;

// libavcodec's complaints, counted as they reach the program's FFmpeg log glue
// and before its repeat limiter leaves any out: concealed pictures and errors.
class DecoderComplaints final : public IAVLogObserver
{
public:
    struct Counts {
        int64_t concealments = 0;
        int64_t errors = 0;
        Counts operator-(const Counts &other) const
        {
            return {concealments - other.concealments, errors - other.errors};
        }
    };
    void onAVLogLine(const void *context, int level, const char *format, const char *) override
    {
        const AVClass *avClass = context ? *static_cast<const AVClass *const *>(context) : nullptr;
        if (!avClass || !avClass->class_name || std::strcmp(avClass->class_name, "AVCodecContext") != 0)
            return;
        if (std::strncmp(format, "concealing", 10) == 0)
            ++m_concealments;
        else if (level <= AV_LOG_ERROR)
            ++m_errors;
        else
            return;
        m_last.store(format);
    }
    Counts counts() const { return {m_concealments.load(), m_errors.load()}; }
    // The format of the last complaint (libavcodec's own literal), for a row's error text.
    std::string last() const
    {
        std::string text = m_last.load() ? m_last.load() : "";
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

private:
    std::atomic<int64_t> m_concealments{0};
    std::atomic<int64_t> m_errors{0};
    std::atomic<const char *> m_last{nullptr};
};

DecoderComplaints &complaints()
{
    // Never destroyed: FFmpeg may still log while statics are torn down.
    static DecoderComplaints *counter = new DecoderComplaints();
    return *counter;
}

// A grid row: its figures' name, the mount its cells play, their number, the
// window's size and the size each cell must have.
struct GridRow {
    const char *name;
    const char *mount;
    int streams;
    QSize window;
    QSize cell;
    // The rendering back-end the cells draw with: 0 Qt's canvas, 2 the native X11 output ("Direct Draw").
    int backend = 0;
    // The stream's pictures a second, for the rows of pictures made beforehand (0: the peer's live mounts).
    int fps = 0;
    // The mount the cell plays before the row's stream takes its place, as a maximise switches a cell to the
    // camera's main stream (null: the row's stream plays from the start).
    const char *playing = nullptr;
};

// The grid rows' figures, for the bare decodes that follow (by row and seconds).
struct GridFigures {
    double cpuPerStreamSecond = 0;
    double cpuPerPicture = 0;
    // The GUI thread's part of it (its paint of the pictures), a picture.
    double guiPerPicture = 0;
    // What the cells scaled to: the size and pixel format most scalers were made for.
    int scaledWidth = 0;
    int scaledHeight = 0;
    std::string scaledFormat;
    // The decoder threads the program chose for the row's streams (from its log), and whether they are slice threads.
    int decoderThreads = 1;
    bool sliceThreads = false;
    // The most frame threads it ran with in the row (a stream's first open may give more than it ends with).
    int mostFrameThreads = 1;
};
std::map<std::string, GridFigures> g_grid;
// The floors' cost a picture (seconds), by their row's figures key.
std::map<std::string, double> g_floor;

std::string figuresKey(const char *row, int64_t seconds)
{
    return std::string(row) + "/" + std::to_string(seconds);
}

// The bare rows' cost a picture (seconds), by mount, decodes and seconds; only
// those that were a clean baseline.
std::map<std::string, double> g_bare;

std::string bareKey(const char *mount, int streams, int64_t seconds)
{
    return std::string(mount) + "/" + std::to_string(streams) + "/" + std::to_string(seconds);
}

// One stream read by libavformat and decoded by libavcodec on one thread;
// for a floor, each picture then converted and scaled by libswscale in the
// same thread into a picture of its own, laid out as the program's (lines
// of the width rounded up to 32 pixels).
struct ScaleTarget {
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    // The program's decoder threads for the stream; the scale runs in as many slices.
    int threads = 1;
    bool sliceThreads = false;
};

class BareDecode
{
public:
    void start(const std::string &url, const ScaleTarget &scale = {})
    {
        target = scale;
        worker = std::thread([this, url] { run(url); });
    }
    void stop()
    {
        stopping = true;
        if (worker.joinable())
            worker.join();
    }
    std::atomic<int> decoded{0};
    std::atomic<int> keys{0};
    std::atomic<bool> failed{false};

private:
    void run(const std::string &url)
    {
        // A stop ends a read or an open that waits on the peer.
        AVFormatContext *input = avformat_alloc_context();
        if (!input) {
            failed = true;
            return;
        }
        input->interrupt_callback.callback = [](void *self) {
            return static_cast<BareDecode *>(self)->stopping.load() ? 1 : 0;
        };
        input->interrupt_callback.opaque = this;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "timeout", "10000000", 0);
        av_dict_set(&options, "rtsp_transport", "tcp", 0);
        if (avformat_open_input(&input, url.c_str(), nullptr, &options) < 0) {
            av_dict_free(&options);
            failed = true;
            return;
        }
        av_dict_free(&options);
        const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodec *codec = index >= 0 ? avcodec_find_decoder(input->streams[index]->codecpar->codec_id) : nullptr;
        AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!context || avcodec_parameters_to_context(context, input->streams[index]->codecpar) < 0) {
            failed = true;
        } else {
            context->thread_count = 1;
            context->flags |= AV_CODEC_FLAG_LOW_DELAY;
            if (target.threads > 1) {
                // As the program decodes a large picture: frame threads run only without the low-delay flag.
                context->thread_count = target.threads;
                context->thread_type = target.sliceThreads ? FF_THREAD_SLICE : FF_THREAD_FRAME;
                if (!target.sliceThreads)
                    context->flags &= ~AV_CODEC_FLAG_LOW_DELAY;
            }
            failed = avcodec_open2(context, codec, nullptr) < 0;
        }
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        SwsContext *sws = nullptr;
        std::vector<uint8_t> scaled;
        int scaledStride = 0;
        while (!failed && !stopping && av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0)
                while (avcodec_receive_frame(context, frame) >= 0) {
                    if (frame->key_frame)
                        ++keys;
                    if (target.width > 0 && !scale(frame, sws, scaled, scaledStride))
                        failed = true;
                    ++decoded;
                }
            av_packet_unref(packet);
        }
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&input);
    }

    // The program's scale of a picture to its cell: one packed plane (BGRA) with the flags it chooses.
    bool scale(const AVFrame *frame, SwsContext *&sws, std::vector<uint8_t> &scaled, int &stride)
    {
        const bool sliced = target.threads > 1 && int64_t(frame->width) * frame->height > int64_t(1920) * 1080;
        if (!sws) {
            const TkCore::Size from(frame->width, frame->height);
            const TkCore::Size to(target.width, target.height);
            const int flags = scaleFilterFor(from, to).flags;
            if (sliced) {
                sws = sws_alloc_context();
                if (sws && (av_opt_set_int(sws, "srcw", frame->width, 0) < 0 ||
                            av_opt_set_int(sws, "srch", frame->height, 0) < 0 ||
                            av_opt_set_int(sws, "src_format", frame->format, 0) < 0 ||
                            av_opt_set_int(sws, "dstw", target.width, 0) < 0 ||
                            av_opt_set_int(sws, "dsth", target.height, 0) < 0 ||
                            av_opt_set_int(sws, "dst_format", target.format, 0) < 0 ||
                            av_opt_set_int(sws, "sws_flags", flags, 0) < 0 ||
                            av_opt_set_int(sws, "threads", target.threads, 0) < 0 ||
                            sws_init_context(sws, nullptr, nullptr) < 0)) {
                    sws_freeContext(sws);
                    sws = nullptr;
                }
            } else {
                sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), target.width,
                                     target.height, target.format, flags, nullptr, nullptr, nullptr);
            }
            const int bytesPerPixel = av_get_padded_bits_per_pixel(av_pix_fmt_desc_get(target.format)) / 8;
            stride = (target.width + 31) / 32 * 32 * std::max(bytesPerPixel, 1);
            scaled.assign(size_t(stride) * size_t(target.height), 0);
        }
        if (!sws)
            return false;
        if (sliced) {
            AVFrame *out = av_frame_alloc();
            if (!out)
                return false;
            out->format = target.format;
            out->width = target.width;
            out->height = target.height;
            out->data[0] = scaled.data();
            out->linesize[0] = stride;
            out->buf[0] = av_buffer_create(
                scaled.data(), scaled.size(), [](void *, uint8_t *) {}, nullptr, 0);
            const bool done = out->buf[0] && sws_scale_frame(sws, out, frame) >= 0;
            av_frame_free(&out);
            return done;
        }
        uint8_t *planes[4] = {scaled.data()};
        int strides[4] = {stride};
        return sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides) > 0;
    }

    std::thread worker;
    std::atomic<bool> stopping{false};
    ScaleTarget target;
};

// grid row}; with a name, the largest per-picture ratio is reported under it too.
struct BareRow {
    const char *mount;
    int streams;
    bool baseline;
    std::vector<std::pair<const char *, const char *>> compared;
    const char *largest = nullptr;
};

void BM_BareDecodes(benchmark::State &state, const BareRow &row)
{
    if (skippedFor(state, peer().hold(row.mount)))
        return;
    const std::string url = peer().url(row.mount);
    std::vector<std::unique_ptr<BareDecode>> decodes;
    for (int i = 0; i < row.streams; ++i) {
        decodes.push_back(std::make_unique<BareDecode>());
        decodes.back()->start(url);
    }
    const auto allDecoding = [&] {
        for (const auto &d : decodes)
            if (d->failed || d->decoded < WarmUpPictures)
                return false;
        return true;
    };
    QElapsedTimer warmUp;
    warmUp.start();
    while (!allDecoding() && warmUp.elapsed() < WarmUpMs)
        QThread::msleep(20);
    if (!allDecoding()) {
        for (auto &d : decodes)
            d->stop();
        const std::string why = peer().check();
        state.SkipWithError(why.empty() ? "the bare decodes did not start" : why.c_str());
        return;
    }
    const int seconds = int(state.range(0));
    double cpu = 0;
    double wall = 0;
    double peerCpu = 0;
    int pictures = 0;
    std::vector<int> keys(decodes.size(), 0);
    DecoderComplaints::Counts complained;
    std::fprintf(stderr, "bench_grid_display: measuring the bare decodes of %s\n", row.mount);
    for (auto _ : state) {
        int before = 0;
        for (size_t i = 0; i < decodes.size(); ++i) {
            before += decodes[i]->decoded;
            keys[i] -= decodes[i]->keys;
        }
        const DecoderComplaints::Counts complaintsBefore = complaints().counts();
        const double cpuBefore = processCpuSeconds();
        const double peerBefore = processCpuSeconds(peer().pid());
        QElapsedTimer timer;
        timer.start();
        QThread::msleep(ulong(seconds) * 1000);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        cpu += processCpuSeconds() - cpuBefore;
        peerCpu += processCpuSeconds(peer().pid()) - peerBefore;
        wall += elapsed;
        complained = complaints().counts() - complaintsBefore;
        for (size_t i = 0; i < decodes.size(); ++i) {
            pictures += decodes[i]->decoded;
            keys[i] += decodes[i]->keys;
        }
        pictures -= before;
        state.SetIterationTime(elapsed);
    }
    for (auto &d : decodes)
        d->stop();
    if (skippedFor(state, peer().check()))
        return;
    int allKeys = 0;
    int oddKeys = -1;
    for (int k : keys) {
        allKeys += k;
        // One a second: what a one-second GOP gives in the measured seconds.
        if (std::abs(double(k) - wall) > 1 + 0.1 * wall)
            oddKeys = k;
    }
    const double perStreamSecond = cpu / (row.streams * wall);
    const double perPicture = pictures > 0 ? cpu / pictures : 0;
    state.counters["cpu_per_stream_s"] = perStreamSecond;
    state.counters["fps_per_stream"] = double(pictures) / (row.streams * wall);
    state.counters["cpu_ms_per_picture"] = perPicture * 1000;
    state.counters["key_pictures_per_s"] = double(allKeys) / (row.streams * wall);
    state.counters["pictures_per_key"] = allKeys > 0 ? double(pictures) / allKeys : 0;
    state.counters["bare_concealments"] = double(complained.concealments);
    state.counters["bare_decode_errors"] = double(complained.errors);
    state.counters["peer_cpu_load"] = peerCpu / wall;
    double largest = 0;
    for (const auto &[prefix, gridRow] : row.compared) {
        const auto it = g_grid.find(figuresKey(gridRow, seconds));
        if (it == g_grid.end())
            continue;
        if (it->second.cpuPerStreamSecond > 0 && perStreamSecond > 0)
            state.counters[std::string(prefix) + "_vs_bare"] = it->second.cpuPerStreamSecond / perStreamSecond;
        // The peer's encoder may fall behind 25 pictures a second on a loaded
        // machine, and not by the same amount in both runs: per picture as well.
        if (it->second.cpuPerPicture > 0 && perPicture > 0) {
            const double ratio = it->second.cpuPerPicture / perPicture;
            state.counters[std::string(prefix) + "_vs_bare_per_picture"] = ratio;
            largest = std::max(largest, ratio);
        }
    }
    if (row.largest && largest > 0)
        state.counters[row.largest] = largest;
    if (!row.baseline)
        return;
    // A decode that conceals or drops slices does less than a clean one, and a
    // stream of more key pictures is another stream: neither is a baseline.
    char why[400] = {};
    if (complained.concealments > 0 || complained.errors > 0)
        std::snprintf(why, sizeof why,
                      "the bare decodes of %s are not clean: %lld concealed pictures and %lld errors from libavcodec "
                      "in %.1f s, no baseline (the last: \"%s\")",
                      row.mount, static_cast<long long>(complained.concealments),
                      static_cast<long long>(complained.errors), wall, complaints().last().c_str());
    else if (oddKeys >= 0)
        std::snprintf(why, sizeof why,
                      "the bare decodes of %s saw %d key pictures in %.1f s on a stream (one a second expected, %.2f "
                      "a second over all), no baseline",
                      row.mount, oddKeys, wall, double(allKeys) / (row.streams * wall));
    if (why[0])
        state.SkipWithError(why);
    else
        g_bare[bareKey(row.mount, row.streams, seconds)] = perPicture;
}

// The sizes and formats the program's scalers are made for while a row plays, from the scaler's own log line
// ("[VideoFilter::swscale] Creating swscale filter (1920x1080:YUV420P) => (480x270:BGRA)"); every line goes on
// to the handler that was there.
class ScalerSizes
{
public:
    ScalerSizes()
    {
        std::lock_guard<std::mutex> lock(mutex());
        previous() = TkCore::logHandler();
        targets().clear();
        threads() = {1, false};
        mostFrameThreads() = 1;
        TkCore::setLogHandler(&ScalerSizes::handler);
    }
    ~ScalerSizes() { TkCore::setLogHandler(previous()); }
    // The most frequent target; empty when no scaler was made.
    static void mostFrequent(GridFigures &figures)
    {
        std::lock_guard<std::mutex> lock(mutex());
        figures.decoderThreads = threads().first;
        figures.sliceThreads = threads().second;
        figures.mostFrameThreads = mostFrameThreads();
        int best = 0;
        for (const auto &[key, count] : targets())
            if (count > best) {
                best = count;
                char format[32] = {};
                std::sscanf(key.c_str(), "%dx%d:%31s", &figures.scaledWidth, &figures.scaledHeight, format);
                figures.scaledFormat = format;
            }
    }

private:
    static void handler(int level, const char *text)
    {
        static const char tag[] = "[VideoFilter::swscale] Creating swscale filter (";
        if (text && std::strncmp(text, tag, sizeof tag - 1) == 0)
            if (const char *to = std::strstr(text, "=> (")) {
                std::string key(to + 4);
                key = key.substr(0, key.find(')'));
                std::lock_guard<std::mutex> lock(mutex());
                ++targets()[key];
            }
        static const char codec[] = "[Codec::avcodec] Stream ";
        if (text && std::strncmp(text, codec, sizeof codec - 1) == 0) {
            int stream = 0;
            int count = 0;
            char kind[16] = {};
            int width = 0;
            int height = 0;
            if (std::sscanf(text + sizeof codec - 1, "%d: %d %15s threads for %dx%d", &stream, &count, kind, &width,
                            &height) == 5) {
                std::lock_guard<std::mutex> lock(mutex());
                // A large stream's threads may change at a key picture once its decode was measured: the last
                // count is the one it runs with.
                threads() = {count, std::strcmp(kind, "slice") == 0};
                if (std::strcmp(kind, "frame") == 0)
                    mostFrameThreads() = std::max(mostFrameThreads(), count);
            } else if (std::sscanf(text + sizeof codec - 1, "%d: one thread for %dx%d", &stream, &width, &height) ==
                       3) {
                std::lock_guard<std::mutex> lock(mutex());
                threads() = {1, false};
            }
            // A large stream's choices and its measured decode, for the run's notes.
            if (std::strstr(text, "decoded in ") || int64_t(width) * height > int64_t(1920) * 1080)
                std::fprintf(stderr, "bench_grid_display: %s\n", text);
        }
        if (TkCore::LogHandler next = previous())
            next(level, text);
    }
    static std::pair<int, bool> &threads()
    {
        static std::pair<int, bool> t{1, false};
        return t;
    }
    static int &mostFrameThreads()
    {
        static int most = 1;
        return most;
    }
    static std::mutex &mutex()
    {
        static std::mutex *m = new std::mutex();
        return *m;
    }
    static TkCore::LogHandler &previous()
    {
        static TkCore::LogHandler h = nullptr;
        return h;
    }
    static std::map<std::string, int> &targets()
    {
        static auto *t = new std::map<std::string, int>();
        return *t;
    }
};

// The floor of a display row: as many decodes of the row's stream as it has cells, each scaled as the row's
// cells were, in one thread, in the same run.
struct FloorRow {
    const char *gridRow;
    const char *mount;
    int streams;
    // Whether it is a baseline: its decodes must be clean (the sliced mount's conceal, like its bare decodes).
    bool baseline = true;
};

void BM_FloorDecodes(benchmark::State &state, const FloorRow &row)
{
    const int seconds = int(state.range(0));
    const auto grid = g_grid.find(figuresKey(row.gridRow, seconds));
    if (grid == g_grid.end() || grid->second.scaledWidth <= 0) {
        state.SkipWithError("its display row did not run (or scaled nothing) in this run: no floor to compare");
        return;
    }
    std::string formatName = grid->second.scaledFormat;
    std::transform(formatName.begin(), formatName.end(), formatName.begin(), ::tolower);
    const ScaleTarget target{grid->second.scaledWidth, grid->second.scaledHeight, av_get_pix_fmt(formatName.c_str()),
                             grid->second.decoderThreads, grid->second.sliceThreads};
    if (target.format == AV_PIX_FMT_NONE) {
        state.SkipWithError(("no FFmpeg pixel format for the cells' " + grid->second.scaledFormat).c_str());
        return;
    }
    if (skippedFor(state, peer().hold(row.mount)))
        return;
    // The scalers are made as the program makes them.
    preferScalersWithoutGathers();
    const std::string url = peer().url(row.mount);
    std::vector<std::unique_ptr<BareDecode>> decodes;
    for (int i = 0; i < row.streams; ++i) {
        decodes.push_back(std::make_unique<BareDecode>());
        decodes.back()->start(url, target);
    }
    const auto allDecoding = [&] {
        for (const auto &d : decodes)
            if (d->failed || d->decoded < WarmUpPictures)
                return false;
        return true;
    };
    QElapsedTimer warmUp;
    warmUp.start();
    while (!allDecoding() && warmUp.elapsed() < WarmUpMs)
        QThread::msleep(20);
    if (!allDecoding()) {
        for (auto &d : decodes)
            d->stop();
        const std::string why = peer().check();
        state.SkipWithError(why.empty() ? "the floor's decodes did not start" : why.c_str());
        return;
    }
    double cpu = 0;
    double wall = 0;
    int pictures = 0;
    const DecoderComplaints::Counts complaintsBefore = complaints().counts();
    std::fprintf(stderr, "bench_grid_display: measuring the floor of %s (%s to %dx%d %s)\n", row.gridRow, row.mount,
                 target.width, target.height, grid->second.scaledFormat.c_str());
    for (auto _ : state) {
        int before = 0;
        for (const auto &d : decodes)
            before += d->decoded;
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        QThread::msleep(ulong(seconds) * 1000);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        cpu += processCpuSeconds() - cpuBefore;
        wall += elapsed;
        for (const auto &d : decodes)
            pictures += d->decoded;
        pictures -= before;
        state.SetIterationTime(elapsed);
    }
    // What the decodes complained of while measured, not as they stop.
    const DecoderComplaints::Counts complained = complaints().counts() - complaintsBefore;
    for (auto &d : decodes)
        d->stop();
    if (skippedFor(state, peer().check()))
        return;
    const double perPicture = pictures > 0 ? cpu / pictures : 0;
    state.counters["fps_per_stream"] = double(pictures) / (row.streams * wall);
    state.counters["floor_concealments"] = double(complained.concealments);
    state.counters["floor_decode_errors"] = double(complained.errors);
    state.counters["floor_cpu_ms_per_picture"] = perPicture * 1000;
    state.counters["grid_cpu_ms_per_picture"] = grid->second.cpuPerPicture * 1000;
    state.counters["decoder_threads"] = target.threads;
    state.counters["scaled_width"] = target.width;
    state.counters["scaled_height"] = target.height;
    if (perPicture > 0) {
        state.counters["row_before_vs_floor"] = grid->second.cpuPerPicture / perPicture;
        g_floor[figuresKey(row.gridRow, seconds)] = perPicture;
    }
    // A floor that conceals or fails does less than a clean decode and scale: no baseline.
    if (row.baseline && (complained.concealments > 0 || complained.errors > 0)) {
        char why[400] = {};
        std::snprintf(why, sizeof why,
                      "the floor's decodes of %s are not clean: %lld concealed pictures and %lld errors, no baseline "
                      "(the last: \"%s\")",
                      row.mount, static_cast<long long>(complained.concealments),
                      static_cast<long long>(complained.errors), complaints().last().c_str());
        state.SkipWithError(why);
    }
}

// What the cells ask of the program while they play live: playing, no sound,
// no search mode.
using Services = MediaTest::LivePlaybackServices;

// Grid 0 of a window playing the streams as the layout does it: a view and a
// controller per cell from the view builder, an acquisition thread each in the
// pool, pictures fitted in the square layout.
struct Viewer {
    explicit Viewer(const GridRow &row) : row(row)
    {
        savedBackend = getVideoRenderingBackend();
        setVideoRenderingBackend(row.backend);
        savedFlags = videoOutputFlags();
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
        window.setCentralWidget(grid);
        window.resize(row.window);
        window.show();
        QApplication::processEvents();
    }
    ~Viewer()
    {
        pool.lock(QStringLiteral("StopStreamList"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("StopStreamList"));
        for (int i = 0; i < cells.size(); ++i)
            QMediaViewHelper::bindStreamViewController(cells[i], items->at(i), {}, QString());
        gridController.clearMediaItems();
        gridController.clearMediaViewControllers();
        gridController.deleteMediaViews();
        cells.clear();
        for (const QSharedPointer<AcquisitionThread> &thread : std::as_const(threads))
            if (thread)
                thread->dispose();
        threads.clear();
        MediaTest::flushDeferredDeletes();
        setVideoOutputFlags(savedFlags);
        setVideoRenderingBackend(savedBackend);
    }
    void play(int port)
    {
        QString identifier;
        pool.lock(QStringLiteral("PlayStreamList"));
        for (uint32_t id = 1; id <= uint32_t(row.streams); ++id) {
            auto stream = MediaTest::makeStream(id, id, QStringLiteral("Camera %1").arg(id), port,
                                                QString::fromLatin1(row.playing ? row.playing : row.mount));
            stream->setType(NamedStreamDevice::TypeVideo);
            stream->getDeviceContext()->setAccessOptions(RtpOverTcp);
            auto item = MediaItemAtomic::create(stream);
            items->append(item);
            identifier += QStringLiteral("S%1;").arg(id);
            QAbstractMediaView *widget = QMediaViewHelper::createMediaView(item, grid);
            gridController.addMediaView(widget);
            auto cell = QMediaViewHelper::createMediaViewController(item, widget, &gridController, &window, false);
            gridController.setMediaViewController(int(id) - 1, cell);
            QMediaViewHelper::updateMediaView(widget, item);
            auto thread = QMediaViewHelper::createAcquisitionThread(item, cell);
            QMediaViewHelper::bindStreamViewController(cell, item, thread, QString());
            QMediaViewHelper::applyOverviewMode(cell, item);
            if (thread && thread->prepare()) {
                QMediaViewHelper::addFrameListener(thread, cell);
                pool.addThread(thread);
            }
            cells << cell;
            threads << thread;
        }
        gridController.addToHistory(QMediaItemsIdentifier::fromString(identifier));
        gridController.setMediaItems(items);
        gridController.setDisplayedMediaItems(items);
        pool.startAll(QThread::LowestPriority);
        pool.unlock(QStringLiteral("PlayStreamList"));
        gridController.setGridDescription(false, QMediaGridViewDescription());
        QApplication::processEvents();
    }
    // Pictures each view presented: the Qt canvas counts its paints; the native output draws without Qt, so
    // its pictures are counted as the renderer hands each one's information to the view.
    std::vector<int> presentedBy(const QList<QStreamView *> &list) const
    {
        if (row.backend != 2)
            return shown(list);
        std::vector<int> counts;
        for (QStreamView *view : list) {
            const auto it = presented.find(view);
            counts.push_back(it == presented.end() ? 0 : it->second->load());
        }
        return counts;
    }
    void countPresented()
    {
        for (QStreamView *view : views()) {
            auto counter = std::make_shared<std::atomic<int>>(0);
            presented[view] = counter;
            QObject::connect(
                view, &QStreamView::frameInfosReceived, view, [counter](qint64, quint32) { ++*counter; },
                Qt::DirectConnection);
        }
    }
    // For the rows of a known rate: when each picture was handed to its view (the monotonic clock) against its
    // own time, while recording is on.
    struct Presentations {
        std::mutex mutex;
        bool recording = false;
        std::vector<std::pair<double, double>> samples;
    };
    std::shared_ptr<Presentations> presentations = std::make_shared<Presentations>();
    void recordPresentations()
    {
        for (QStreamView *view : views()) {
            auto record = presentations;
            QObject::connect(
                view, &QStreamView::frameInfosReceived, view,
                [record](qint64 seconds, quint32 microseconds) {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::lock_guard<std::mutex> lock(record->mutex);
                    if (record->recording)
                        record->samples.emplace_back(double(now.tv_sec) + double(now.tv_nsec) / 1e9,
                                                     double(seconds) + double(microseconds) / 1e6);
                },
                Qt::DirectConnection);
        }
    }
    // How much later than the earliest (its 1st percentile) each picture was handed on, against its own time: the
    // largest and the 99th percentile, in milliseconds.
    std::pair<double, double> lateness()
    {
        std::lock_guard<std::mutex> lock(presentations->mutex);
        std::vector<double> offsets;
        for (const auto &[wall, time] : presentations->samples)
            offsets.push_back(wall - time);
        if (offsets.empty())
            return {0, 0};
        std::sort(offsets.begin(), offsets.end());
        // Against the 1st percentile: one picture handed on early (the first after a wait) sets no reference.
        const double earliest = offsets[size_t(0.01 * double(offsets.size()))];
        const double p99 = offsets[std::min(offsets.size() - 1, size_t(0.99 * double(offsets.size())))];
        return {(offsets.back() - earliest) * 1000, (p99 - earliest) * 1000};
    }
    QList<QStreamView *> views() const
    {
        QList<QStreamView *> list;
        for (const auto &cell : cells)
            if (auto *view = qobject_cast<QStreamView *>(cell->getMediaView()))
                list << view;
        return list;
    }
    // The cell's stream replaced by the mount's, as a maximise replaces a cell's sub-stream by the camera's
    // main stream: the running acquisition stops and a new one plays in the same cell.
    void replace(int index, const char *mount)
    {
        const QSharedPointer<QAbstractMediaViewController> cell = cells.at(index);
        pool.lock(QStringLiteral("StopStreamList"));
        if (const QSharedPointer<AcquisitionThread> running = threads.at(index)) {
            pool.stopThreads({running}, false);
            pool.releaseThreads({running}, false);
        }
        pool.unlock(QStringLiteral("StopStreamList"));
        cell->stopAcquisition();
        const uint32_t id = uint32_t(items->size()) + 1;
        auto stream = MediaTest::makeStream(id, id, QStringLiteral("Camera %1").arg(id), peer().port(),
                                            QString::fromLatin1(mount));
        stream->setType(NamedStreamDevice::TypeVideo);
        stream->getDeviceContext()->setAccessOptions(RtpOverTcp);
        auto item = MediaItemAtomic::create(stream);
        items->replace(index, item);
        auto thread = QMediaViewHelper::createAcquisitionThread(item, cell);
        QMediaViewHelper::bindStreamViewController(cell, item, thread, QString());
        QMediaViewHelper::applyOverviewMode(cell, item);
        pool.lock(QStringLiteral("PlayStreamList"));
        if (thread && thread->prepare()) {
            QMediaViewHelper::addFrameListener(thread, cell);
            pool.addThread(thread);
        }
        threads.replace(index, thread);
        pool.startAll(QThread::LowestPriority);
        pool.unlock(QStringLiteral("PlayStreamList"));
        QApplication::processEvents();
    }
    static std::vector<int> shown(const QList<QStreamView *> &list)
    {
        std::vector<int> counts;
        for (QStreamView *view : list)
            counts.push_back(view->displayedPictures());
        return counts;
    }
    // Plays the streams until every cell has shown its first pictures; empty
    // when they do, otherwise why not.
    std::string start(QList<QStreamView *> &list)
    {
        const int port = peer().port();
        play(port);
        if (row.fps > 0 && !row.playing)
            recordPresentations();
        if (row.backend != 2)
            return awaitFirstPictures([this] { return views(); }, row.streams, row.cell, list);
        countPresented();
        return awaitFirstPictures([this] { return views(); }, row.streams, row.cell, list,
                                  [this](QStreamView *view) { return presentedBy({view}).front(); });
    }

    const GridRow row;
    uint32_t savedFlags = 0;
    int savedBackend = 0;
    Services services;
    QMainWindow window;
    QMediaGridView *grid = new QMediaGridView(0);
    QMediaGridViewController gridController{grid, &window};
    AcquisitionThreadPool pool;
    QSharedPointer<MediaItemAtomicList> items = MediaItemAtomicList::create();
    QList<QSharedPointer<QAbstractMediaViewController>> cells;
    QList<QSharedPointer<AcquisitionThread>> threads;
    std::map<QStreamView *, std::shared_ptr<std::atomic<int>>> presented;
};

// The names of the threads that receive the streams (one a stream).
constexpr const char *StreamThreadPrefix = "ASTM_";

// What a grid row measures around its measured seconds.
struct GridSpan {
    void begin(const QList<QStreamView *> &views)
    {
        shown = count(views);
        complained = complaints().counts();
        cpu = processCpuSeconds();
        guiCpu = threadCpuSeconds();
        xvfbCpu = processCpuSeconds(g_xvfbPid);
        peerCpu = processCpuSeconds(peer().pid());
        streamWakeups = threadWakeups(StreamThreadPrefix);
        timer.start();
    }
    void end(const QList<QStreamView *> &views)
    {
        wall = double(timer.nsecsElapsed()) / 1e9;
        cpu = processCpuSeconds() - cpu;
        guiCpu = threadCpuSeconds() - guiCpu;
        xvfbCpu = processCpuSeconds(g_xvfbPid) - xvfbCpu;
        peerCpu = processCpuSeconds(peer().pid()) - peerCpu;
        streamWakeups = threadWakeups(StreamThreadPrefix) - streamWakeups;
        complained = complaints().counts() - complained;
        const std::vector<int> now = count(views);
        for (size_t i = 0; i < now.size(); ++i)
            shown[i] = now[i] - shown[i];
    }
    int pictures() const
    {
        int sum = 0;
        for (int n : shown)
            sum += n;
        return sum;
    }
    // The figures every grid row reports.
    void report(benchmark::State &state, const QList<QStreamView *> &views) const
    {
        const int all = pictures();
        const double streams = double(shown.size());
        state.counters["cpu_per_stream_s"] = cpu / (streams * wall);
        state.counters["fps_per_stream"] = double(all) / (streams * wall);
        state.counters["slowest_cell_fps"] = double(*std::min_element(shown.begin(), shown.end())) / wall;
        state.counters["fastest_cell_fps"] = double(*std::max_element(shown.begin(), shown.end())) / wall;
        state.counters["cpu_ms_per_picture"] = all > 0 ? cpu / all * 1000 : 0;
        state.counters["gui_thread_share"] = cpu > 0 ? guiCpu / cpu : 0;
        state.counters["xvfb_cpu_ms_per_picture"] = all > 0 ? xvfbCpu / all * 1000 : 0;
        state.counters["peer_cpu_load"] = peerCpu / wall;
        // How often each stream's receiving thread was woken a second: its packets, its timers and its loop's
        // own wake-ups.
        state.counters["stream_thread_wakeups_per_s"] = double(streamWakeups) / (streams * wall);
        state.counters["grid_concealments"] = double(complained.concealments);
        state.counters["grid_decode_errors"] = double(complained.errors);
        const QSize cell = views.first()->size();
        state.counters["cell_width"] = cell.width();
        state.counters["cell_height"] = cell.height();
    }

    // The pictures each view presented so far.
    std::function<std::vector<int>(const QList<QStreamView *> &)> count = &Viewer::shown;
    std::vector<int> shown;
    DecoderComplaints::Counts complained;
    double cpu = 0;
    double guiCpu = 0;
    double xvfbCpu = 0;
    double peerCpu = 0;
    long long streamWakeups = 0;
    double wall = 0;
    QElapsedTimer timer;
};

// A row's figures for the bare decodes and the floor that follow it.
void storeFigures(const std::string &key, const GridSpan &span, int streams)
{
    const int pictures = span.pictures();
    GridFigures figures;
    figures.cpuPerStreamSecond = span.cpu / (streams * span.wall);
    figures.cpuPerPicture = pictures > 0 ? span.cpu / pictures : 0;
    figures.guiPerPicture = pictures > 0 ? span.guiCpu / pictures : 0;
    ScalerSizes::mostFrequent(figures);
    g_grid[key] = figures;
}

// The measured seconds of a grid row, served by the GUI thread's own event
// loop as the program is: a loop that polls and sleeps wakes the thread 500
// times a second, which cost one camera about 1.5 ms a picture (of 10) that
// the program does not spend.
void measureServed(benchmark::State &state, const QList<QStreamView *> &views, int seconds, GridSpan &span)
{
    for (auto _ : state) {
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        span.begin(views);
        end.start(seconds * 1000);
        loop.exec();
        span.end(views);
        state.SetIterationTime(span.wall);
    }
}

void BM_GridDisplay(benchmark::State &state, const GridRow &row)
{
    if (skippedFor(state, peer().hold(row.mount)))
        return;
    ScalerSizes scalers;
    Viewer viewer(row);
    QList<QStreamView *> views;
    if (skippedFor(state, viewer.start(views)))
        return;
    const auto recording = [&viewer](bool on) {
        std::lock_guard<std::mutex> lock(viewer.presentations->mutex);
        viewer.presentations->recording = on;
    };
    if (row.playing) {
        // The row's stream in place of the one the cell plays, as a maximise replaces a cell's stream: its
        // decoder plans its threads at its first open while the cell plays, and every picture it shows is
        // recorded from the first.
        state.counters["pictures_before"] = Viewer::shown(views).front();
        viewer.recordPresentations();
        recording(true);
        viewer.replace(0, row.mount);
        const bool playing = serveUntil(
            [&] {
                std::lock_guard<std::mutex> lock(viewer.presentations->mutex);
                return viewer.presentations->samples.size() >= size_t(WarmUpPictures);
            },
            WarmUpMs);
        if (skippedFor(state, peer().check()))
            return;
        if (!playing) {
            state.SkipWithError("the cell did not show the pictures of the stream that replaced its own");
            return;
        }
    }
    const int seconds = int(state.range(0));
    GridSpan span;
    span.count = [&viewer](const QList<QStreamView *> &list) { return viewer.presentedBy(list); };
    // Told on the error stream, for a profiler to attach to the measured seconds alone.
    std::fprintf(stderr, "bench_grid_display: measuring the grid %s\n", row.name);
    recording(true);
    measureServed(state, views, seconds, span);
    recording(false);
    if (skippedFor(state, peer().check()))
        return;
    span.report(state, views);
    storeFigures(figuresKey(row.name, seconds), span, row.streams);
    if (row.fps > 0) {
        const GridFigures &figures = g_grid[figuresKey(row.name, seconds)];
        state.counters["decoder_threads"] = figures.decoderThreads;
        state.counters["slice_threads"] = figures.sliceThreads ? 1 : 0;
        // N frame threads show each picture N-1 intervals later; slice threads add nothing. The delay of the
        // threads the stream ends with, and of the most it had (from its first open, while its decode was timed).
        const double delayMs = figures.sliceThreads ? 0 : double(figures.decoderThreads - 1) * 1000.0 / row.fps;
        const double mostDelayMs = double(figures.mostFrameThreads - 1) * 1000.0 / row.fps;
        state.counters["frame_thread_delay_ms"] = delayMs;
        state.counters["frame_thread_delay_max_ms"] = mostDelayMs;
        // No picture later than the most frame threads' delay plus one picture interval.
        const auto [lateMax, late99] = viewer.lateness();
        state.counters["picture_late_max_ms"] = lateMax;
        state.counters["picture_late_p99_ms"] = late99;
        state.counters["late_bound_ms"] = mostDelayMs + 1000.0 / row.fps;
        state.counters["late_within_bound"] = lateMax <= mostDelayMs + 1000.0 / row.fps ? 1 : 0;
    }
}

// The grid on two of its CPUs (Xvfb with it), served by the GUI thread's own
// event loop as the program runs: how evenly the cells are thinned and how
// late the GUI thread answers a 10 ms timer.
void BM_GridOnTwoCores(benchmark::State &state, const GridRow &row)
{
    if (g_gridCpus.size() < 2) {
        state.SkipWithError("two CPUs for the grid besides the peer's are needed: run it on three or more");
        return;
    }
    if (skippedFor(state, peer().hold(row.mount)))
        return;
    const std::vector<int> two(g_gridCpus.begin(), g_gridCpus.begin() + 2);
    struct Pinned {
        explicit Pinned(const std::vector<int> &cpus)
        {
            pinned = pinProcess(getpid(), cpus) && pinProcess(g_xvfbPid, cpus);
        }
        ~Pinned()
        {
            pinProcess(getpid(), g_gridCpus);
            pinProcess(g_xvfbPid, g_gridCpus);
        }
        bool pinned = false;
    } pinned(two);
    if (!pinned.pinned) {
        state.SkipWithError("the grid could not be moved onto two CPUs");
        return;
    }
    ScalerSizes scalers;
    Viewer viewer(row);
    QList<QStreamView *> views;
    if (skippedFor(state, viewer.start(views)))
        return;
    const int seconds = int(state.range(0));
    GridSpan span;
    std::vector<double> lateMs;
    std::fprintf(stderr, "bench_grid_display: measuring the grid %s on CPUs %s\n", row.name, cpuList(two).c_str());
    for (auto _ : state) {
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Armed again at each time-out: its lateness is the GUI thread's delay.
        QTimer probe;
        probe.setSingleShot(true);
        probe.setTimerType(Qt::PreciseTimer);
        QElapsedTimer armed;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            lateMs.push_back(double(armed.nsecsElapsed()) / 1e6 - ProbeIntervalMs);
            armed.start();
            probe.start(ProbeIntervalMs);
        });
        span.begin(views);
        end.start(seconds * 1000);
        armed.start();
        probe.start(ProbeIntervalMs);
        loop.exec();
        span.end(views);
        state.SetIterationTime(span.wall);
    }
    if (skippedFor(state, peer().check()))
        return;
    span.report(state, views);
    storeFigures(figuresKey("two_cores", seconds), span, row.streams);
    state.counters["cpus"] = double(two.size());
    std::sort(lateMs.begin(), lateMs.end());
    const auto percentile = [&](double p) {
        return lateMs.empty() ? 0 : lateMs[std::min(lateMs.size() - 1, size_t(p * double(lateMs.size())))];
    };
    state.counters["timer_late_p50_ms"] = percentile(0.5);
    state.counters["timer_late_p99_ms"] = percentile(0.99);
    state.counters["timer_late_max_ms"] = lateMs.empty() ? 0 : lateMs.back();
}

// A display row once more, right after its floor: the floor is then measured between the row's two spans, and
// vs_floor is the mean of the two spans' cost a picture against it. The machine's speed drifts over a minute (on a
// shared virtual machine the same row's two spans were seen 15 % apart, Xvfb's and the peer's CPU a picture moving
// with them), and a floor measured only after its row takes that drift for the program's own cost; with the floor
// between the spans a steady drift moves both sides alike. Each span's own ratio is reported beside it.
template <class Row>
void BM_RowAfterFloor(benchmark::State &state, void (*measure)(benchmark::State &, const Row &), const Row &row,
                      const char *figures)
{
    const std::string key = figuresKey(figures, state.range(0));
    const auto before = g_grid.find(key);
    const auto floor = g_floor.find(key);
    if (before == g_grid.end() || before->second.cpuPerPicture <= 0 || floor == g_floor.end()) {
        state.SkipWithError("the row's first span or its floor did not run in this run: nothing to bracket");
        return;
    }
    const double beforePerPicture = before->second.cpuPerPicture;
    const double beforeGui = before->second.guiPerPicture;
    measure(state, row);
    if (state.error_occurred())
        return;
    const auto after = g_grid.find(key);
    if (after == g_grid.end() || after->second.cpuPerPicture <= 0) {
        state.SkipWithError("the row's second span showed no picture");
        return;
    }
    const double afterPerPicture = after->second.cpuPerPicture;
    state.counters["floor_cpu_ms_per_picture"] = floor->second * 1000;
    state.counters["row_before_vs_floor"] = beforePerPicture / floor->second;
    state.counters["row_after_vs_floor"] = afterPerPicture / floor->second;
    state.counters["vs_floor"] = (beforePerPicture + afterPerPicture) / 2 / floor->second;
    // The floor never puts a picture on the screen: how much of what lies above it is the GUI thread's paint.
    state.counters["gui_vs_floor"] = (beforeGui + after->second.guiPerPicture) / 2 / floor->second;
}

const GridRow Grid4x4{"grid4x4", CleanMount, 16, Screen, QSize(ScreenWidth / 4, ScreenHeight / 4)};
const GridRow OneFull{"one_full", CleanMount, 1, Screen, Screen};
// A picture scaled by 0.99, where a scaler does the most for the least.
const GridRow OneCell{"one_cell", CleanMount, 1, QSize(1904, 1071), QSize(1904, 1071)};
const GridRow Sliced4x4{"sliced4x4", SlicedMount, 16, Screen, QSize(ScreenWidth / 4, ScreenHeight / 4)};
// The same on the native X11 output (the "Direct Draw" choice).
const GridRow Grid4x4X11{"grid4x4_x11", CleanMount, 16, Screen, QSize(ScreenWidth / 4, ScreenHeight / 4), 2};
const GridRow OneFullX11{"one_full_x11", CleanMount, 1, Screen, Screen, 2};

// 3840x2160 H.265 from a file the run makes, played by the peer in a loop.
constexpr const char *Uhd25Mount = "/h265uhd25";
constexpr const char *Uhd30Mount = "/h265uhd30";
// The 30 fps stream in one slice, without rows that decode apart, as most cameras code it: frame threads or none.
constexpr const char *Uhd30OneSliceMount = "/h265uhd30one";
const QSize Uhd(3840, 2160);
const GridRow Uhd25Full{"h265_3840x2160_25_full", Uhd25Mount, 1, Screen, Screen, 0, 25};
const GridRow Uhd30Full{"h265_3840x2160_30_full", Uhd30Mount, 1, Screen, Screen, 0, 30};
const GridRow Uhd25Cell{"h265_3840x2160_25_cell", Uhd25Mount, 1, Uhd, Uhd, 0, 25};
const GridRow Uhd30Cell{"h265_3840x2160_30_cell", Uhd30Mount, 1, Uhd, Uhd, 0, 30};
// The 30 fps stream in place of the 1080p camera a full-window cell plays.
const GridRow Uhd30Replacing{"h265_3840x2160_30_replacing", Uhd30OneSliceMount, 1, Screen, Screen, 0, 30, CleanMount};

// Two seconds of a moving detailed picture, P-pictures only after the first, at 12 Mb/s: made once for the run
// (in a folder that lives as long as the run) and given to the peer as its mounts.
bool makeUhdClips()
{
    static TvTest::TempDir folder;
    struct Clip {
        const char *mount;
        int fps;
        const char *params;
    };
    for (const auto &[mount, fps, params] :
         {Clip{Uhd25Mount, 25, ""}, Clip{Uhd30Mount, 30, ""}, Clip{Uhd30OneSliceMount, 30, ":wpp=0"}}) {
        const std::string file = folder.file(std::string(mount + 1) + ".hevc");
        const std::string rate = std::to_string(fps);
        const std::string frames = std::to_string(2 * fps);
        if (TvTest::runFfmpeg("-f lavfi -i testsrc2=size=3840x2160:rate=" + rate + " -frames:v " + frames +
                              " -c:v libx265 -preset ultrafast -x265-params log-level=none:bframes=0:keyint=" + frames +
                              ":min-keyint=" + frames +
                              ":scenecut=0:bitrate=12000:vbv-maxrate=12000:vbv-bufsize=12000" + params +
                              " -pix_fmt yuv420p -f hevc " + TvTest::shellQuote(file) + " 2>&1") != 0)
            return false;
        g_peerOptions.push_back("--h265-file");
        g_peerOptions.push_back(std::string(mount) + "=" + file + "@" + rate);
    }
    return true;
}

// The clean mount's rows first, the sliced mount's last: each mount is held
// prepared once, for all its rows.
BENCHMARK_CAPTURE(BM_GridDisplay, grid4x4, Grid4x4)
    ->Arg(3)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, grid4x4, FloorRow{"grid4x4", CleanMount, 16})
    ->Arg(3)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, grid4x4, BM_GridDisplay, Grid4x4, "grid4x4")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BareDecodes, grid4x4, BareRow{CleanMount, 16, true, {{"grid", "grid4x4"}}})
    ->Arg(3)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, one_full, OneFull)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, one_full, FloorRow{"one_full", CleanMount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, one_full, BM_GridDisplay, OneFull, "one_full")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, one_cell, OneCell)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, one_cell, FloorRow{"one_cell", CleanMount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, one_cell, BM_GridDisplay, OneCell, "one_cell")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(
    BM_BareDecodes, one,
    BareRow{CleanMount, 1, true, {{"one_full", "one_full"}, {"one_cell", "one_cell"}}, "one_vs_bare_per_picture"})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, grid4x4_x11, Grid4x4X11)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, grid4x4_x11, FloorRow{"grid4x4_x11", CleanMount, 16})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, grid4x4_x11, BM_GridDisplay, Grid4x4X11, "grid4x4_x11")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, one_full_x11, OneFullX11)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, one_full_x11, FloorRow{"one_full_x11", CleanMount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, one_full_x11, BM_GridDisplay, OneFullX11, "one_full_x11")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridOnTwoCores, grid4x4, Grid4x4)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, two_cores, FloorRow{"two_cores", CleanMount, 16})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, two_cores, BM_GridOnTwoCores, Grid4x4, "two_cores")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, sliced4x4, Sliced4x4)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, sliced4x4, FloorRow{"sliced4x4", SlicedMount, 16, false})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, sliced4x4, BM_GridDisplay, Sliced4x4, "sliced4x4")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BareDecodes, sliced4x4, BareRow{SlicedMount, 16, false, {{"grid", "sliced4x4"}}})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The big pictures: each row followed by its floor, at the same decoder threads.
BENCHMARK_CAPTURE(BM_GridDisplay, h265_3840x2160_25_full, Uhd25Full)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, h265_3840x2160_25_full, FloorRow{"h265_3840x2160_25_full", Uhd25Mount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, h265_3840x2160_25_full, BM_GridDisplay, Uhd25Full, "h265_3840x2160_25_full")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, h265_3840x2160_25_cell, Uhd25Cell)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, h265_3840x2160_25_cell, FloorRow{"h265_3840x2160_25_cell", Uhd25Mount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, h265_3840x2160_25_cell, BM_GridDisplay, Uhd25Cell, "h265_3840x2160_25_cell")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, h265_3840x2160_30_full, Uhd30Full)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, h265_3840x2160_30_full, FloorRow{"h265_3840x2160_30_full", Uhd30Mount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, h265_3840x2160_30_full, BM_GridDisplay, Uhd30Full, "h265_3840x2160_30_full")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, h265_3840x2160_30_cell, Uhd30Cell)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, h265_3840x2160_30_cell, FloorRow{"h265_3840x2160_30_cell", Uhd30Mount, 1})
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, h265_3840x2160_30_cell, BM_GridDisplay, Uhd30Cell, "h265_3840x2160_30_cell")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplay, h265_3840x2160_30_replacing, Uhd30Replacing)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The adaptive rows: HikVision cameras configured on their main stream (101,
// 1920x1080, the peer's "/h264hd"), whose sub-stream (102, 640x360,
// "/h264sub") their properties name, played as a layout plays them: through
// the media item manager with the adaptive preference on, so that the policy
// chooses each cell's variant where the manager chooses it and the cell is
// bound to what it chose. Their bare decodes of /h264sub are the floor.
constexpr int MeasuredSeconds = 10;

// The bare decodes of the sub-stream: the adaptive grid's floor.
void BM_BareDecodesSub(benchmark::State &state, const BareRow &row)
{
    BM_BareDecodes(state, row);
}

void BM_GridDisplayAdaptive(benchmark::State &state, const AdaptiveRow &row)
{
    if (skippedFor(state, peer().hold(SubMount)))
        return;
    ScalerSizes scalers;
    CameraWall::AdaptiveWall wall(row);
    QList<QStreamView *> views;
    if (skippedFor(state, wall.start(views)))
        return;
    const int seconds = int(state.range(0));
    GridSpan span;
    std::fprintf(stderr, "bench_grid_display: measuring the adaptive grid %s\n", row.name);
    measureServed(state, views, seconds, span);
    if (skippedFor(state, peer().check()))
        return;
    span.report(state, views);
    storeFigures(figuresKey(row.name, seconds), span, row.cameras);
    state.counters["min_cell_fps"] = state.counters["slowest_cell_fps"];
    state.counters["cells_on_sub"] = wall.cellsOnSub();
    // Against the clean bare decodes of this run (BM_BareDecodes/grid4x4 and
    // BM_BareDecodesSub), a picture for a picture: sixteen decodes of the main
    // stream and sixteen of the sub-stream.
    const int pictures = span.pictures();
    const double perPicture = pictures > 0 ? span.cpu / pictures : 0;
    const std::pair<const char *, const char *> baselines[] = {{"grid_vs_bare_main", CleanMount},
                                                               {"grid_vs_bare_sub", SubMount}};
    std::string missing;
    for (const auto &[counter, mount] : baselines) {
        const auto it = g_bare.find(bareKey(mount, 16, seconds));
        if (it != g_bare.end() && it->second > 0)
            state.counters[counter] = perPicture / it->second;
        else
            missing += std::string(missing.empty() ? "" : ", ") + mount;
    }
    // A bare row that was no clean baseline has failed itself; one left out
    // of the run (a filter) leaves its ratio out.
    if (!missing.empty())
        std::fprintf(stderr, "bench_grid_display: %s: no clean bare decodes of %s over %d s in this run\n", row.name,
                     missing.c_str(), seconds);
}

const AdaptiveRow Adaptive4x4{"adaptive4x4", 16, QSize(ScreenWidth / 4, ScreenHeight / 4)};
const AdaptiveRow Adaptive6x6{"adaptive6x6", 36, QSize(ScreenWidth / 6, ScreenHeight / 6)};
const AdaptiveRow Adaptive8x8{"adaptive8x8", 64, QSize(ScreenWidth / 8, ScreenHeight / 8)};

// After the other rows: /h264sub is held prepared once, for its bare decodes
// and the adaptive rows; the main stream's baseline is BM_BareDecodes/grid4x4.
BENCHMARK_CAPTURE(BM_BareDecodesSub, grid4x4, BareRow{SubMount, 16, true, {}})
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplayAdaptive, adaptive4x4, Adaptive4x4)
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, adaptive4x4, FloorRow{"adaptive4x4", SubMount, 16})
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, adaptive4x4, BM_GridDisplayAdaptive, Adaptive4x4, "adaptive4x4")
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplayAdaptive, adaptive6x6, Adaptive6x6)
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, adaptive6x6, FloorRow{"adaptive6x6", SubMount, 36})
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, adaptive6x6, BM_GridDisplayAdaptive, Adaptive6x6, "adaptive6x6")
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GridDisplayAdaptive, adaptive8x8, Adaptive8x8)
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FloorDecodes, adaptive8x8, FloorRow{"adaptive8x8", SubMount, 64})
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RowAfterFloor, adaptive8x8, BM_GridDisplayAdaptive, Adaptive8x8, "adaptive8x8")
    ->Arg(MeasuredSeconds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (!takeCpus("bench_grid_display"))
        return 1;
    if (!makeUhdClips()) {
        std::fprintf(stderr, "bench_grid_display: ffmpeg could not make the 3840x2160 H.265 clips\n");
        return 1;
    }
    VirtualDisplay x;
    if (!startDisplay("bench_grid_display", x))
        return 1;
    return TvBench::runBenchmarks<QApplication>(argc, argv, [] {
        std::string why;
        if (!AcqTest::registerRealModules(&why))
            std::fprintf(stderr, "bench_grid_display: %s\n", why.c_str());
        // The bare decodes log through the program's glue too, which counts
        // libavcodec's complaints for every row.
        installAVLogCallback();
        setAVLogObserver(&complaints());
    });
}

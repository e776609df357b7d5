// Sixteen live 1080p25 H.264 streams of the project's RTSP peer (its "/h264hd"
// mount, one encoding shared by every client) shown in a 4 x 4 grid of the
// real grid view (grid controller, view builder, acquisition pool, stream
// cells with Qt rendering, as the layout plays a view) on a virtual X server, against sixteen bare decodes
// of the same streams in the same run: libavformat's RTSP client and
// libavcodec, one thread each. Each reports the whole process's CPU time per
// stream-second (cpu_per_stream_s) and the pictures shown or decoded per
// second of one stream; the bare decodes, which run after the grid, also the
// grid's CPU time against theirs (grid_vs_bare) and per picture
// (grid_vs_bare_per_picture). The argument is the measured seconds.
#include "BenchMain.h"
#include "LivePlaybackServices.h"
#include "MediaTestSupport.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/QMediaItemsIdentifier.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int Streams = 16;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr const char *Mount = "/h264hd";
// RTP over the RTSP connection for both (the access options' bit): sixteen
// 1080p streams over UDP lose packets on a loaded machine, which would measure
// the losses.
constexpr int32_t RtpOverTcp = 0x1;
// Pictures every stream shows (or decodes) before the measured seconds.
constexpr int WarmUpPictures = 25;
constexpr int WarmUpMs = 30000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The peer, started once for the whole run.
int peerPort()
{
    static TvTest::PeerProcess peer;
    static const int port = [] {
        if (!peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0"}))
            return -1;
        return peer.waitForPort();
    }();
    return port;
}

std::string streamUrl()
{
    return "rtsp://127.0.0.1:" + std::to_string(peerPort()) + Mount;
}

// The grid's figures, for the comparison with the bare decodes that follow.
double g_gridCpuPerStreamSecond = 0;
double g_gridCpuPerPicture = 0;

// One stream read by libavformat and decoded by libavcodec on one thread.
class BareDecode
{
public:
    void start(const std::string &url)
    {
        worker = std::thread([this, url] { run(url); });
    }
    void stop()
    {
        stopping = true;
        if (worker.joinable())
            worker.join();
    }
    std::atomic<int> decoded{0};
    std::atomic<bool> failed{false};

private:
    void run(const std::string &url)
    {
        AVFormatContext *input = nullptr;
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
            failed = avcodec_open2(context, codec, nullptr) < 0;
        }
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        while (!failed && !stopping && av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0)
                while (avcodec_receive_frame(context, frame) >= 0)
                    ++decoded;
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&input);
    }

    std::thread worker;
    std::atomic<bool> stopping{false};
};

// Keeps the GUI thread's events going until the condition or the time-out.
bool serveUntil(const std::function<bool()> &done, int timeoutMs)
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

void BM_BareDecodes(benchmark::State &state)
{
    const std::string url = streamUrl();
    if (peerPort() <= 0) {
        state.SkipWithError("the RTSP peer did not start");
        return;
    }
    std::vector<std::unique_ptr<BareDecode>> decodes;
    for (int i = 0; i < Streams; ++i) {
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
        state.SkipWithError("the bare decodes did not start");
        return;
    }
    const int seconds = int(state.range(0));
    double cpu = 0;
    double wall = 0;
    int pictures = 0;
    std::fprintf(stderr, "bench_grid_display: measuring the bare decodes\n");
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
    for (auto &d : decodes)
        d->stop();
    const double perStreamSecond = cpu / (Streams * wall);
    const double perPicture = pictures > 0 ? cpu / pictures : 0;
    state.counters["cpu_per_stream_s"] = perStreamSecond;
    state.counters["fps_per_stream"] = double(pictures) / (Streams * wall);
    state.counters["cpu_ms_per_picture"] = perPicture * 1000;
    if (g_gridCpuPerStreamSecond > 0 && perStreamSecond > 0)
        state.counters["grid_vs_bare"] = g_gridCpuPerStreamSecond / perStreamSecond;
    // The peer's encoder may fall behind 25 pictures a second on a loaded
    // machine, and not by the same amount in both runs: per picture as well.
    if (g_gridCpuPerPicture > 0 && perPicture > 0)
        state.counters["grid_vs_bare_per_picture"] = g_gridCpuPerPicture / perPicture;
}

// What the cells ask of the program while they play live: playing, no sound,
// no search mode.
using Services = MediaTest::LivePlaybackServices;

// Grid 0 of a full-screen window playing the sixteen streams as the layout
// does it: a view and a controller per cell from the view builder, an
// acquisition thread each in the pool, pictures fitted in the square layout.
struct Viewer {
    Viewer()
    {
        savedFlags = videoOutputFlags();
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
        window.setCentralWidget(grid);
        window.resize(ScreenWidth, ScreenHeight);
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
    }
    void play(int port)
    {
        QString identifier;
        pool.lock(QStringLiteral("PlayStreamList"));
        for (uint32_t id = 1; id <= Streams; ++id) {
            auto stream =
                MediaTest::makeStream(id, id, QStringLiteral("Camera %1").arg(id), port, QString::fromLatin1(Mount));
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
    QList<QStreamView *> views() const
    {
        QList<QStreamView *> list;
        for (const auto &cell : cells)
            if (auto *view = qobject_cast<QStreamView *>(cell->getMediaView()))
                list << view;
        return list;
    }
    static int shown(const QList<QStreamView *> &list)
    {
        int sum = 0;
        for (QStreamView *view : list)
            sum += view->displayedPictures();
        return sum;
    }

    uint32_t savedFlags = 0;
    Services services;
    QMainWindow window;
    QMediaGridView *grid = new QMediaGridView(0);
    QMediaGridViewController gridController{grid, &window};
    AcquisitionThreadPool pool;
    QSharedPointer<MediaItemAtomicList> items = MediaItemAtomicList::create();
    QList<QSharedPointer<QAbstractMediaViewController>> cells;
    QList<QSharedPointer<AcquisitionThread>> threads;
};

void BM_GridDisplay(benchmark::State &state)
{
    const int port = peerPort();
    if (port <= 0) {
        state.SkipWithError("the RTSP peer did not start");
        return;
    }
    Viewer viewer;
    viewer.play(port);
    QList<QStreamView *> views;
    const bool playing = serveUntil(
        [&] {
            views = viewer.views();
            if (views.size() != Streams)
                return false;
            for (QStreamView *view : std::as_const(views))
                if (view->displayedPictures() < WarmUpPictures)
                    return false;
            return true;
        },
        WarmUpMs);
    if (!playing) {
        std::string shown = "the sixteen cells did not show pictures (shown/received a second):";
        for (QStreamView *view : std::as_const(views)) {
            view->updateStatistics(1000);
            shown += " " + std::to_string(view->displayedPictures()) + "/" +
                     std::to_string(int(view->rates().videoFrameRate));
        }
        state.SkipWithError(shown.c_str());
        return;
    }
    const int seconds = int(state.range(0));
    double cpu = 0;
    double wall = 0;
    int pictures = 0;
    // Told on the error stream, for a profiler to attach to the measured seconds alone.
    std::fprintf(stderr, "bench_grid_display: measuring the grid\n");
    for (auto _ : state) {
        const int before = Viewer::shown(views);
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        serveUntil([&] { return timer.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        cpu += processCpuSeconds() - cpuBefore;
        wall += elapsed;
        pictures += Viewer::shown(views) - before;
        state.SetIterationTime(elapsed);
    }
    const double perStreamSecond = cpu / (Streams * wall);
    state.counters["cpu_per_stream_s"] = perStreamSecond;
    state.counters["fps_per_stream"] = double(pictures) / (Streams * wall);
    const double perPicture = pictures > 0 ? cpu / pictures : 0;
    state.counters["cpu_ms_per_picture"] = perPicture * 1000;
    g_gridCpuPerStreamSecond = perStreamSecond;
    g_gridCpuPerPicture = perPicture;
    const QSize cell = views.first()->size();
    state.counters["cell_width"] = cell.width();
    state.counters["cell_height"] = cell.height();
}
BENCHMARK(BM_GridDisplay)->Arg(3)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// After the grid: a new session of the shared mount after sixteen have left is
// better served to libavformat, which retries, than to the cells.
BENCHMARK(BM_BareDecodes)->Arg(3)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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

} // namespace

int main(int argc, char **argv)
{
    VirtualDisplay x;
    if (!x.start()) {
        std::fprintf(stderr, "bench_grid_display: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(x.display));
    std::fprintf(stderr, "bench_grid_display: on display :%s\n", x.display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return TvBench::runBenchmarks<QApplication>(argc, argv, [] {
        std::string why;
        if (!AcqTest::registerRealModules(&why))
            std::fprintf(stderr, "bench_grid_display: %s\n", why.c_str());
    });
}

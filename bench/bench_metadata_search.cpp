// The motion search of a recorded file: FileController::analyzeFile over a
// one-hour 25 fps AVI with 1024-block grids (two seconds of motion in the
// searched area every ten seconds), against reading the same file's frames
// through the same access module and demultiplexer with a handler that only
// frees them. The AVI is written at start in a temporary folder.

#include "BenchMain.h"
#include "MetadataFiles.h"
#include "acquisition/AccessStart.h"
#include "app/paths/AppPaths.h"
#include "app/registry/ModuleRegistry.h"
#include "devices/server/ModelController.h"
#include "gui/search/metadata/FileController.h"
#include "gui/search/metadata/MetadataSearchCriteria.h"
#include "media/modules/ModulesController.h"
#include "media/modules/StreamHandler.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "model/NamedStreamDevice.h"
#include "records/DataHandlers.h"
#include "support/TempDir.h"
#include "toolkit/core/Properties.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

using namespace MetadataTest;

constexpr int64_t FrameMs = 40;
constexpr int64_t Frames = 3600 * 1000 / FrameMs;
constexpr int64_t CycleFrames = 250;
constexpr int64_t MotionFrames = 50;

struct Recording {
    TvTest::TempDir dir;
    QSharedPointer<NamedStreamDevice> stream;
    bool ok = false;

    void write()
    {
        std::vector<Frame> frames;
        frames.reserve(size_t(Frames));
        for (int64_t i = 0; i < Frames; ++i)
            frames.push_back({i * FrameMs, i % CycleFrames < MotionFrames ? Grid::Match : Grid::Miss});
        const std::string path = dir.file("hour.avi");
        ok = writeRecording(path, frames);
        stream = ModelController::createFileStream(QString::fromStdString(path));
    }
};

Recording *recording = nullptr;

class CountingEvents : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &) override { ++events; }
    int64_t events = 0;
};

// The chain without the analysis: every frame is freed as it comes.
class FreeingHandler : public StreamHandler
{
public:
    bool onPacketized(FrameBuffer *buffer, FrameMeta *meta) override
    {
        delete buffer;
        delete meta;
        ++frames;
        return true;
    }
    int64_t frames = 0;
};

void BM_AnalyzeFile(benchmark::State &state)
{
    if (!recording->ok) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    MetadataSearchCriteria criteria;
    criteria.area = searchedArea();
    criteria.mergeGap = 1;
    int64_t events = 0;
    for (auto _ : state) {
        CountingEvents handler;
        if (!FileController::analyzeFile(recording->stream, &criteria, &handler, nullptr))
            state.SkipWithError("the analysis failed");
        events = handler.events;
    }
    state.counters["events"] = double(events);
    state.counters["frames/s"] = benchmark::Counter(double(Frames), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadFramesOnly(benchmark::State &state)
{
    if (!recording->ok) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    const TkCore::Url url = recording->stream->streamUrl();
    int64_t frames = 0;
    for (auto _ : state) {
        FreeingHandler handler;
        std::unique_ptr<IAccessModuleContext> context(ModulesController::instance()->createAccessContext(url, 0));
        if (!context) {
            state.SkipWithError("no access module");
            return;
        }
        context->setHandler(&handler);
        int32_t flags = 0;
        if (startAccessWithRetry(context.get(), url, &flags) != 0)
            state.SkipWithError("the read failed");
        frames = handler.frames;
    }
    state.counters["frames"] = double(frames);
    state.counters["frames/s"] = benchmark::Counter(double(Frames), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReadFramesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalyzeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        static Recording made;
        // The access modules keep their files in the program's folders: here the temporary one.
        initApplicationDirectories(QDir(QString::fromStdString(made.dir.file("configuration"))));
        QDir().mkpath(getHttpCacheDirectory().path());
        ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties());
        std::fprintf(stderr, "Writing the one-hour recording...\n");
        made.write();
        recording = &made;
    });
}

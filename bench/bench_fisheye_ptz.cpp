// The paused fisheye virtual PTZ view: a 1920x1080 fisheye picture shown in a
// 640x640 cell in the perspective PTZ view, re-rendered with a new command
// (the fisheye refresh of a held joystick, every 40 ms) through the cell's
// updateFisheyePTZ on the processor's dewarping with Qt rendering, against the
// fisheye filter alone on the same decoded picture.
#include "BenchMain.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/frames/IVideoFilterHelper.h"
#include "app/registry/ModuleRegistry.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "media/modules/ModulesController.h"
#include "media/filters/IVideoFilterParams.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "support/media/MediaClips.h"
#include "toolkit/core/Properties.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int CellSize = 640;

QSharedPointer<FrameObject> fisheyeFrame()
{
    static const QSharedPointer<FrameObject> frame = [] {
        auto buffers = FhTest::h264Buffers(
            FhTest::makeMedia("-f lavfi -i testsrc2=size=1920x1080:rate=25 -vf v360=input=flat:output=fisheye "
                              "-frames:v 1 -c:v libx264 -g 1 -bf 0 -pix_fmt yuv420p -f h264",
                              "h264"));
        return FrameObject::create(new Frame(Frame::TypeMedia, buffers.at(0).release(), nullptr));
    }();
    return QSharedPointer<FrameObject>::create(frame->frame());
}

void BM_PausedFisheyePtzRerender(benchmark::State &state)
{
    QStreamViewController::setDefaultHwAccelKind(0);
    QStreamView view;
    view.resize(CellSize, CellSize);
    view.show();
    QSharedPointer<QStreamViewController> cell = QStreamViewController::create(&view, nullptr);
    auto stream = NamedStreamDevice::create({});
    stream->setId(1);
    cell->resetBeforePlay();
    cell->bindAcquisition(MediaItemAtomic::create(stream), {}, QString());
    cell->forceVideoTransformation(StreamCell::FisheyePtzMode);
    QSharedPointer<FrameObject> frame = fisheyeFrame();
    cell->onFrame(nullptr, frame, nullptr);
    if (!cell->getLastVideoFrame())
        state.SkipWithError("the fisheye picture was not shown");
    int step = 0;
    for (auto _ : state) {
        // A held joystick: the command moves a little at every refresh.
        cell->updateFisheyePTZ(false, float(step++ % 8), 1.0f, 150.0f, false);
        cell->updateFisheyePTZ(true);
    }
    cell.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PausedFisheyePtzRerender)->Unit(benchmark::kMillisecond);

// The baseline: the fisheye filter alone, the same picture into the same size.
void BM_FisheyeFilterAlone(benchmark::State &state)
{
    FrameHandler decoder(QStringLiteral("bench"));
    QSharedPointer<FrameObject> object = fisheyeFrame();
    QSharedPointer<FrameDecoded> picture;
    if (!decoder.decode(object, picture) || !picture) {
        state.SkipWithError("decoding failed");
        return;
    }
    IVideoFilterParams request;
    request.addFeatures(VideoFilterFeature::Fisheye);
    request.setFisheyeMode(uint32_t(IVideoFilterHelper::fisheyeMode(QStringLiteral("fisheye_to_persp_ptz"))));
    request.setZoom(150);
    request.setJoystick(true);
    request.size = TkCore::Size(CellSize, CellSize);
    request.format = picture->pixmap()->format();
    int step = 0;
    for (auto _ : state) {
        request.setPointerX(step++ % 8);
        request.setPointerY(1);
        QSharedPointer<FrameDecoded> out;
        if (!decoder.filterPixmap(picture, request, out, FrameHandler::DefaultFilterOption))
            state.SkipWithError("dewarping failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FisheyeFilterAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [] { ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties()); });
}

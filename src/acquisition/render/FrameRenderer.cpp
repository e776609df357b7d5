/*
 * Draws one decoded video frame into a view or an output window. A render plan collects the sizes,
 * the target and a single filter request while the steps run in a fixed order: transformation,
 * zoom and pan, selection box, fitting to the window, overlays, optional fisheye dewarping, then
 * the filter and the presentation. Zoom, pointer and drag state survive between frames in the
 * VideoOutputContext passed by the caller, which is how a pan continues from the last render.
 * Accelerated frames not drawn by Qt go to an output context under its lock, the others to the Qt
 * view.
 */
#include "acquisition/render/FrameRenderer.h"

#include "acquisition/frames/IVideoFilterHelper.h"
#include "acquisition/render/QPicturePixmapImage.h"
#include "acquisition/render/RenderOverlays.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/GeometryF.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

constexpr int32_t NoZoom = 100;
inline constexpr const char *SelectionColor = "0xFF0000";

bool hasArea(const TkCore::Size &size)
{
    return size.width > 0 && size.height > 0;
}

// Pointer position as a fraction of a view side; a view without pixels gives its middle.
float viewFraction(int32_t position, int32_t side)
{
    return side > 0 ? float(position) / float(side) : 0.5f;
}

int32_t truncToInt(double value)
{
    // Converting a NaN, an infinity or an out-of-range double to int is undefined in C++, so those
    // are caught first: 3e9 becomes 2147483647, NaN becomes 0, and -2.7 truncates to -2.
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// Centres rect in the view, halves truncated as the view's pointer mapping expects.
void centreInView(TkCore::Rect &rect, int32_t vw, int32_t vh)
{
    // Moves by an offset, so rect is expected to start at the origin. In a view 1920 wide a rect
    // 960 wide moves by 1919 / 2 - 480 = 479.
    rect.translate((vw - 1) / 2 - rect.width / 2, (vh - 1) / 2 - rect.height / 2);
}

// Scope guard for the output context's lock, so that early returns release it too. The context
// must not be null and must outlive the guard; copying is barred because a copy would unlock
// twice.
class OutputLock
{
public:
    explicit OutputLock(IVideoOutputModuleContext *context) : m_context(context) { m_context->lock(); }
    ~OutputLock() { m_context->unlock(); }
    OutputLock(const OutputLock &) = delete;
    OutputLock &operator=(const OutputLock &) = delete;

private:
    IVideoOutputModuleContext *m_context;
};

// Step 4 of the render: the zoom window and the pan.
void applyZoom(IVideoFilterParams &filterRequest, VideoOutputContext &context, const VideoOutputParams &request,
               const TkCore::Size &outSize, TkCore::Rect &rect, int32_t vw, int32_t vh)
{
    const int32_t px = request.pointerX;
    const int32_t py = request.pointerY;
    if (request.zoom == NoZoom) {
        // The window goes back to the whole picture with its centre at 0.5, 0.5, so a later zoom
        // starts from there and not from an old pan.
        if (context.zoom != NoZoom || context.frameSize != outSize) {
            context.zoom = NoZoom;
            context.frameSize = outSize;
            context.zoomCenter = TkCore::PointF(0.5f, 0.5f);
        }
        if (context.pointerX != px || context.pointerY != py) {
            context.pointerX = px;
            context.pointerY = py;
        }
        if (videoOutputFlags() & VideoOutputFlag::Center)
            centreInView(rect, vw, vh);
        return;
    }

    // The zoom is a percentage: 200 gives 2.0. The caller has replaced zooms below 1, so zf is
    // above zero where it divides.
    const float zf = float(request.zoom) / 100.0f;
    filterRequest.addFeatures(VideoFilterFeature::Crop);
    // The window of the last render, in fractions of the picture.
    TkCore::RectF r(context.zoomCenter.x - 0.5f, context.zoomCenter.y - 0.5f, 1.0f, 1.0f);
    // The stored centre and the last zoom are enough to rebuild the window: centre 0.375, 0.5 at
    // zoom 200 gives x from 0.125 to 0.625 and y from 0.25 to 0.75. A stored zoom of 0 or less
    // counts as the whole picture.
    r.scaleCentered(context.zoom > 0 ? 100.0f / float(context.zoom) : 1.0f);

    if (request.showZoomOverview)
        filterRequest.addFeatures(VideoFilterFeature::Overview);
    addZoomText(filterRequest, request.zoom);

    filterRequest.zoomRect = TkCore::Rect(0, 0, outSize.width, outSize.height);
    bool changed = context.frameSize != outSize;
    if (context.zoom != request.zoom) {
        // The spot under the pointer stays under the pointer.
        const float fx = viewFraction(px, vw);
        const float fy = viewFraction(py, vh);
        // From zoom 100 to 200 with the pointer at 0.25, 0.5 of the view and the whole picture
        // shown: the picture point is 0.25, 0.5, the window shrinks to 0.5 by 0.5, and its corner
        // moves to 0.25 - 0.25 * 0.5 = 0.125 and 0.5 - 0.5 * 0.5 = 0.25.
        const TkCore::PointF p = r.pointAt(fx, fy);
        r.setSize(1.0f / zf, 1.0f / zf);
        r.moveTo(float(double(p.x) - double(fx) * r.width), float(double(p.y) - double(fy) * r.height));
        changed = true;
    } else if (context.pointerX != px || context.pointerY != py) {
        // Without this, the first movement of a new drag would be measured from where the previous
        // one ended and the picture would jump.
        if (context.dragOriginX != request.dragOriginX || context.dragOriginY != request.dragOriginY) {
            // A new drag: it starts from its own origin.
            context.dragOriginX = request.dragOriginX;
            context.dragOriginY = request.dragOriginY;
            context.pointerX = request.dragOriginX;
            context.pointerY = request.dragOriginY;
        }
        // The window moves against the pointer, which makes the picture follow it. A drag of 480
        // to the right in a view 1920 wide gives -0.25; at zoom 200 the window moves by -0.25 *
        // 0.5 = -0.125 of the picture.
        const float dx = vw > 0 ? float(context.pointerX - px) / float(vw) : 0.0f;
        const float dy = vh > 0 ? float(context.pointerY - py) / float(vh) : 0.0f;
        r.translate(float(double(dx) * r.width), float(double(dy) * r.height));
        changed = true;
    }
    r.keepInside(0.0f, 0.0f, 1.0f, 1.0f);

    // Fractions become pixels of the unfitted picture: for 1920 x 1080, a window at 0.125, 0.25
    // and zoom 200 becomes 240, 270 with size 960 x 540.
    filterRequest.zoomRect.translate(truncToInt(double(r.x) * outSize.width), truncToInt(double(r.y) * outSize.height));
    filterRequest.zoomRect.width = truncToInt(double(filterRequest.zoomRect.width) * double(1.0f / zf));
    filterRequest.zoomRect.height = truncToInt(double(filterRequest.zoomRect.height) * double(1.0f / zf));

    // Stored only after the window has been brought back inside the picture, so the next render
    // rebuilds this same window. With nothing changed the state stays untouched and rounding
    // cannot make the window drift.
    if (changed) {
        context.pointerX = px;
        context.pointerY = py;
        context.zoom = request.zoom;
        context.frameSize = outSize;
        context.zoomCenter = r.center();
    }

    if (zf > 1.0f) {
        const TkCore::Rect &zr = filterRequest.zoomRect;
        rect.scaleCentered(zf);
        rect.translateCentered(zr.x + zr.width / 2, zr.y + zr.height / 2);
    } else if (videoOutputFlags() & VideoOutputFlag::Center) {
        centreInView(rect, vw, vh);
    }
}

// Presents through a picture given to the canvas or shown by the output
// context (acceleration kinds 1, 3, 4 and the toolkit canvas).
void presentPicture(IVideoFilterModuleContext *filter, TkImage::PicturePixmap *src, IVideoFilterParams &filterRequest,
                    const TkCore::Size &outSize, IVideoOutputModuleContext *out, IRenderView *view,
                    IRenderCanvas *canvas, const VideoFrame &frame, const TkCore::Size &pictureSize,
                    int32_t canvasFlags, bool infosFirst, TkCore::PerfMeasure *perf)
{
    filterRequest.format = TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA);
    // A canvas may supply the target; if it gives none, the filter allocates one. Either way this
    // function owns target until it is handed on, and deletes it when the filter fails.
    TkImage::PicturePixmap *target = canvas ? canvas->createPixmap(outSize) : nullptr;
    const bool ok =
        target ? filter->filter(src, filterRequest, target) : filter->filterToNew(src, filterRequest, &target);
    // The accelerated kinds time the filter whatever its outcome, the canvas only a success.
    if (perf && !infosFirst)
        perf->step(FrameRenderer::StepFilter);
    if (!ok || !target) {
        delete target;
        return;
    }
    if (perf && infosFirst)
        perf->step(FrameRenderer::StepFilter);

    const auto reportInfos = [&] {
        if (!frame.isRepeated() && view)
            view->setFrameInfos(frame.packetTime(), pictureSize, canvasFlags);
    };
    if (infosFirst)
        reportInfos();
    if (out) {
        bool keeps;
        {
            // Showing the picture and asking whether it is kept happen under one lock, so the
            // answer belongs to this picture. When the context keeps it, ownership has passed and
            // deleting it here would free a picture still in use.
            OutputLock lock(out);
            out->showPixmap(target, 0);
            keeps = out->keepsPixmaps();
        }
        if (!keeps)
            delete target;
    } else if (view) {
        QSharedPointer<TkImage::PicturePixmap> shared(target);
        view->setPicture(QSharedPointer<QPicturePixmapImage>(QPicturePixmapImage::create(shared)));
    } else {
        delete target;
    }
    if (!infosFirst)
        reportInfos();
}

// Writes straight into the locked picture of the output context.
void presentInOutput(IVideoFilterModuleContext *filter, TkImage::PicturePixmap *src, IVideoFilterParams &filterRequest,
                     const TkCore::Size &outSize, IVideoOutputModuleContext *out, IRenderView *view,
                     const VideoFrame &frame, const TkCore::Size &pictureSize, int32_t canvasFlags,
                     TkCore::PerfMeasure *perf)
{
    // Held to the end of the function: the prepared size, the locked picture and the display call
    // must belong together, and another thread could otherwise prepare the context for a new size
    // in between.
    OutputLock lock(out);
    if (!out->prepare(outSize)) {
        qCritical("%s", FrameRenderer::PrepareFailedMessage);
        return;
    }
    TkImage::PicturePixmap *locked = out->lockPixmap();
    if (!locked) {
        qCritical("%s", FrameRenderer::LockFailedMessage);
        return;
    }
    filterRequest.format = out->preferredPixmapFormat();
    if (!filter->filter(src, filterRequest, locked)) {
        out->unlockPixmap();
        return;
    }
    if (perf)
        perf->step(FrameRenderer::StepFilter);
    out->unlockPixmap();
    if (!frame.isRepeated() && view)
        view->setFrameInfos(frame.packetTime(), pictureSize, canvasFlags);
    out->display((videoOutputFlags() & VideoOutputFlag::Center) ? VideoOutputDisplay::Centered : 0);
}

// What one render works out step by step, from the picture to the target it is presented in.
struct RenderPlan {
    TkImage::PicturePixmap *picture = nullptr;
    TkCore::Size srcSize;
    // Size of the filtered picture.
    TkCore::Size outSize;
    IVideoFilterParams filterRequest{VideoFilterFeature::Conversion | VideoFilterFeature::Scale};
    bool fisheye = false;
    // The OpenGL canvas gave the size: the picture is not fitted to the window.
    bool glSize = false;
    IRenderView *view = nullptr;
    // A non-null canvas implies a non-null view, because the canvas is obtained from the view;
    // later steps rely on this when they switch the canvas type.
    IRenderCanvas *canvas = nullptr;
    int32_t vw = 0;
    int32_t vh = 0;
    // Set for an accelerated frame that is not drawn by Qt.
    IVideoOutputModuleContext *out = nullptr;
    // The whole video in view pixels.
    TkCore::Rect rect;
};

// The crop of a half-picture transformation, or the canvas size of a fisheye one on the OpenGL canvas.
void applyTransformation(RenderPlan &plan, const QString &transformation)
{
    if (transformation.isEmpty())
        return;
    if (transformation == QLatin1String("crop_left") || transformation == QLatin1String("left") ||
        transformation == QLatin1String("crop_right") || transformation == QLatin1String("right")) {
        IVideoFilterParams &filterRequest = plan.filterRequest;
        filterRequest.addFeatures(VideoFilterFeature::Crop);
        // Half of 1920 is 960, and the right half starts at 960. An odd width truncates, 1921
        // giving 960; a width of 1 gives 0, and the caller then stops the render.
        filterRequest.viewRect = TkCore::Rect(0, 0, truncToInt(double(plan.srcSize.width) * 0.5), plan.srcSize.height);
        if (transformation.endsWith(QLatin1String("right")))
            filterRequest.viewRect.translateX(filterRequest.viewRect.width);
        plan.outSize = filterRequest.viewRect.size();
    } else if (transformation.startsWith(QLatin1String("fisheye"))) {
        plan.fisheye = true;
        if (plan.canvas && plan.canvas->supportsCanvasType(RenderCanvasType::OpenGL)) {
            plan.outSize = plan.canvas->outputSize(plan.srcSize);
            plan.glSize = true;
        }
    }
}

void addSelectionBox(IVideoFilterParams &filterRequest, const VideoOutputParams &params)
{
    if (!params.hasSelection())
        return;
    const QRect &s = params.selection;
    filterRequest.addFeatures(VideoFilterFeature::Boxes);
    // QRect's right and bottom name the last pixel inside, hence the + 1: left 10 and width 100
    // give right 109, and 109 - 10 + 1 = 100.
    filterRequest.addBox(
        IVideoFilterParamsBox(TkCore::Rect(s.left(), s.top(), s.right() - s.left() + 1, s.bottom() - s.top() + 1),
                              false, TkCore::String(SelectionColor)));
}

// Fits the picture to the output window or the canvas, keeping its aspect ratio when asked.
void fitToView(RenderPlan &plan)
{
    if (plan.glSize || !(videoOutputFlags() & VideoOutputFlag::FitWindow))
        return;
    TkCore::Size target;
    if (plan.out) {
        OutputLock lock(plan.out);
        target = plan.out->windowSize();
    } else if (plan.canvas) {
        target = TkCore::Size(plan.canvas->canvasWidth(), plan.canvas->canvasHeight());
    }
    TkCore::Size &outSize = plan.outSize;
    const TkCore::Size unfitted = outSize;
    if (videoOutputFlags() & VideoOutputFlag::KeepAspectRatio) {
        // The smaller ratio makes the whole picture fit: 1920 x 1080 in a target of 960 x 700
        // gives min(0.5, 0.648) = 0.5 and a picture of 960 x 540. A target side of 0 gives an
        // empty picture, which the caller does not draw. The caller has checked that outSize has
        // pixels, so neither divisor is 0.
        const float c =
            std::min(float(target.width) / float(outSize.width), float(target.height) / float(outSize.height));
        plan.rect.scaleCentered(c);
        outSize = TkCore::Size(truncToInt(std::floor(double(outSize.width) * double(c))),
                               truncToInt(std::floor(double(outSize.height) * double(c))));
    } else {
        plan.rect.scaleCentered(float(target.width) / float(outSize.width),
                                float(target.height) / float(outSize.height));
        // Each side follows the target by itself. A target of 801 x 600 leaves this branch
        // unchanged and ends as 800 x 600 below, while plan.rect is not narrowed with it.
        outSize = target;
    }
    // libswscale scales to an odd width in RGB with full-width chroma, several times the time of
    // the even width: the picture is scaled one pixel narrower, centred as before, and the Qt
    // canvas or the output context paints the column beside it as it paints the bands. A
    // conversion keeps its size.
    if (outSize != unfitted && outSize.width > 1 && outSize.width % 2 != 0)
        outSize.width -= 1;
}

// A plain picture goes to the default canvas without dewarping.
void prepareDefaultCanvas(const RenderPlan &plan)
{
    if (!plan.canvas)
        return;
    // Default parameters replace the fisheye request that an earlier frame may have left on the
    // canvas.
    plan.canvas->setFilterParams(IVideoFilterParams());
    if (!plan.out && !plan.canvas->supportsCanvasType(RenderCanvasType::Default))
        plan.view->setCanvasType(RenderCanvasType::Default, false);
}

IVideoFilterParams fisheyeRequestFor(const VideoOutputParams &params, int32_t mode, const TkCore::Size &outSize)
{
    IVideoFilterParams fisheyeRequest;
    if (mode != 0) {
        fisheyeRequest.addFeatures(VideoFilterFeature::Fisheye);
        fisheyeRequest.setFisheyeMode(uint32_t(mode));
        fisheyeRequest.setPointerX(params.fisheyePointerX);
        fisheyeRequest.setPointerY(params.fisheyePointerY);
        fisheyeRequest.setZoom(params.fisheyeZoom);
        fisheyeRequest.setViewPoint(IVideoFilterHelper::viewPoint(params.viewPoint));
        fisheyeRequest.setPointerReleased(!params.fisheyeDragging);
        fisheyeRequest.setJoystick(params.fisheyeJoystick);
    }
    fisheyeRequest.size = outSize;
    return fisheyeRequest;
}

// Hands the dewarping to the OpenGL canvas, or dewarps with the fisheye filter into dewarped
// (src then points at it). False when nothing is left to draw.
bool prepareFisheye(RenderPlan &plan, StreamViewStreamHandler *handler, const VideoFrame &frame,
                    const VideoOutputParams &params, TkImage::PicturePixmap *&src,
                    std::unique_ptr<TkImage::PicturePixmap> &dewarped, TkCore::PerfMeasure *perf)
{
    const int32_t mode = IVideoFilterHelper::fisheyeMode(params.transformation);
    const IVideoFilterParams fisheyeRequest = fisheyeRequestFor(params, mode, plan.outSize);
    IRenderCanvas *canvas = plan.canvas;
    bool onCanvas = false;
    if (!plan.out && canvas) {
        // Only this one mode is left to the OpenGL canvas, and only when no output context is
        // used; the other modes, or a refused switch, go through the dewarping filter below.
        if (mode == FrameRenderer::CanvasFisheyeMode) {
            if (canvas->supportsCanvasType(RenderCanvasType::OpenGL)) {
                onCanvas = true;
            } else {
                onCanvas = plan.view->setCanvasType(RenderCanvasType::OpenGL, false);
                if (onCanvas)
                    plan.outSize = canvas->outputSize(plan.srcSize);
            }
        } else if (!canvas->supportsCanvasType(RenderCanvasType::Default)) {
            plan.view->setCanvasType(RenderCanvasType::Default, false);
        }
    }
    if (canvas)
        canvas->setFilterParams(fisheyeRequest);
    if (!onCanvas) {
        TkImage::PicturePixmap *picture = plan.picture;
        // Input and output format are both that of the decoded picture, so the render filter,
        // which is looked up with that format, also fits the dewarped picture.
        QSharedPointer<IVideoFilterModuleContext> dewarp = handler->transformationFilter(
            StreamViewFilterRequest(frame.accelerationKind(), fisheyeRequest), picture->format(), picture->format());
        if (!dewarp) {
            qWarning("%s", FrameRenderer::NoFisheyeFilterMessage);
        } else {
            TkImage::PicturePixmap *made = nullptr;
            const bool ok = dewarp->filterToNew(picture, fisheyeRequest, &made);
            // Takes ownership even when the filter failed. src moves to the result only on
            // success; otherwise the decoded picture is drawn as it is, without dewarping.
            dewarped.reset(made);
            if (ok && made)
                src = made;
            if (perf)
                perf->step(FrameRenderer::StepPreTransformation);
        }
    }
    return hasArea(plan.outSize);
}

// Runs the render filter on src and presents the result along the path of the frame's acceleration kind.
void filterAndPresent(RenderPlan &plan, StreamViewStreamHandler *handler, const VideoFrame &frame,
                      TkImage::PicturePixmap *src, const TkImage::PixmapFormat &outputFormat, TkCore::PerfMeasure *perf)
{
    QSharedPointer<IVideoFilterModuleContext> filter =
        handler->renderFilter(StreamViewFilterRequest(0, plan.filterRequest), plan.picture->format(), outputFormat);
    if (!filter)
        return;
    IVideoOutputModuleContext *out = plan.out;
    int32_t canvasFlags = 0;
    if (filter->module() && filter->module()->kind() != 0)
        canvasFlags |= RenderCanvasFlag::FilterKind;
    if (out && out->module() && out->module()->kind() != 0)
        canvasFlags |= RenderCanvasFlag::OutputKind;

    IVideoFilterParams &filterRequest = plan.filterRequest;
    filterRequest.size = plan.outSize;
    // For these three kinds the filtered picture is handed over as an object. Other frames are
    // written straight into the output context when there is one, and go to the Qt view when not.
    switch (frame.accelerationKind()) {
    case AccelerationKind::VDPAU:
    case AccelerationKind::Direct2D:
    case AccelerationKind::Direct3D11:
        presentPicture(filter.data(), src, filterRequest, plan.outSize, out, plan.view, plan.canvas, frame,
                       plan.srcSize, canvasFlags, false, perf);
        break;
    default:
        if (out)
            presentInOutput(filter.data(), src, filterRequest, plan.outSize, out, plan.view, frame, plan.srcSize,
                            canvasFlags, perf);
        else
            presentPicture(filter.data(), src, filterRequest, plan.outSize, nullptr, plan.view, plan.canvas, frame,
                           plan.srcSize, canvasFlags, true, perf);
        break;
    }
}

} // namespace

void renderVideoFrame(StreamViewStreamHandler *handler, VideoOutputContext &context,
                      const TkImage::PixmapFormat &outputFormat, const QSharedPointer<VideoFrame> &frame,
                      const VideoOutputParams &request, TkCore::Rect &videoRect, TkCore::PerfMeasure *perf)
{
    if (!handler || !frame || !frame->frame() || !frame->frame()->frame() || !frame->decodedFrame())
        return;
    RenderPlan plan;
    plan.picture = frame->decodedFrame()->pixmap();
    if (!plan.picture)
        return;
    const Frame &source = *frame->frame()->frame();
    plan.srcSize = plan.picture->size();
    if (!hasArea(plan.srcSize))
        return;
    plan.outSize = plan.srcSize;
    plan.view = frame->view();
    plan.canvas = plan.view ? plan.view->getImageCanvas() : nullptr;
    plan.vw = plan.view ? plan.view->viewWidth() : 0;
    plan.vh = plan.view ? plan.view->viewHeight() : 0;

    // A request zoom below 1 % has no window; it is drawn unzoomed.
    VideoOutputParams checkedRequest;
    const VideoOutputParams *params = &request;
    if (request.zoom < 1) {
        // The request is const, so the corrected zoom goes into a copy. A zoom of 0 would
        // otherwise make zf 0 and its reciprocal infinite.
        checkedRequest = request;
        checkedRequest.zoom = NoZoom;
        params = &checkedRequest;
    }

    // The order matters: the zoom window is measured on the cropped picture, fitting then scales
    // the rectangle the zoom has placed, and the overlays need the fitted size.
    applyTransformation(plan, params->transformation);
    if (!hasArea(plan.outSize))
        return;
    plan.rect = TkCore::Rect(0, 0, plan.outSize.width, plan.outSize.height);
    applyZoom(plan.filterRequest, context, *params, plan.outSize, plan.rect, plan.vw, plan.vh);
    addSelectionBox(plan.filterRequest, *params);

    if (frame->accelerationKind() != AccelerationKind::None && !frame->isQtRendering())
        plan.out = frame->outputContext().data();
    fitToView(plan);
    // Written before the size check, so the caller learns the rectangle even when nothing is
    // drawn; the earlier returns leave videoRect as it was.
    videoRect = plan.rect;
    // A window or canvas without pixels (not laid out yet, minimised) has nothing to draw into.
    if (!hasArea(plan.outSize))
        return;

    addRenderOverlays(plan.filterRequest, context, *params, *source.frameMeta(), plan.srcSize, plan.outSize,
                      videoOutputFlags());

    TkImage::PicturePixmap *src = plan.picture;
    // Owns the dewarped picture that src may point to, so it must live until filterAndPresent has
    // returned.
    std::unique_ptr<TkImage::PicturePixmap> dewarped;
    if (!plan.fisheye)
        prepareDefaultCanvas(plan);
    else if (!prepareFisheye(plan, handler, *frame, *params, src, dewarped, perf))
        return;
    filterAndPresent(plan, handler, *frame, src, outputFormat, perf);
}

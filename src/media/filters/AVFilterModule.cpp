/*
 * Crops, scales and decorates video pictures with a libavfilter graph described by text.
 * buildFilterGraphText() turns a request into that text, buildGraph() parses it between a buffer
 * source and a buffer sink, and filter() copies the input into a reusable source frame, pushes it
 * in and takes the result out. The context keeps the graph together with the input size, input
 * format and request it was built for, and filter() rebuilds it when one of them changes. Boxes
 * are drawn after the graph where possible, so that moving them costs no rebuild. A
 * PicturePixmapAvFilterScale can take over the resulting frame without a copy.
 */
#include "media/filters/AVFilterModule.h"

#include "media/filters/BoxDrawing.h"
#include "media/filters/ScaleFilterChoice.h"
#include "media/modules/FFmpegGlue.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace
{
// The graph text can grow to 63999 characters, one less than this, to leave room for the
// terminator.
constexpr size_t GraphTextSize = 64000;
constexpr int MaxPlanes = 4;
// 256 MiB, or 268435456 bytes; adopt() refuses a larger plane instead of trying to allocate it.
constexpr size_t MaxPlaneBytes = size_t(256) << 20;

const char *pixelFormatName(const TkImage::PixmapFormat &format)
{
    const char *name = av_get_pix_fmt_name(AVPixelFormat(avPixelFormatFromPixmapFormat(format)));
    // FFmpeg has no name for an invalid format. The "none" only keeps the text printable, as
    // buildGraph() does not parse a graph whose output format is below 0.
    return name ? name : "none";
}

const char *orEmpty(const TkCore::String &text)
{
    return text.isNull() ? "" : text.c_str();
}

// Both sides must pass: an output of 160x120 or 640x100 gets no overview, logo or texts, whatever
// the request says.
bool isLarge(const IVideoFilterParams &request)
{
    return request.size.width >= 161 && request.size.height >= 121;
}

bool hasCropFilter(const IVideoFilterParams &request)
{
    return request.hasFeature(VideoFilterFeature::Crop) && request.hasCrop();
}

// The overview needs an active crop as well as a zoom. That guarantees at least one filter on the
// main branch after the split, which can carry the [main] label the overlay reads.
bool hasOverview(const IVideoFilterParams &request)
{
    return request.hasFeature(VideoFilterFeature::Overview) && hasCropFilter(request) && !request.zoomRect.isNull() &&
           isLarge(request);
}

bool hasLogoFilter(const IVideoFilterParams &request)
{
    return request.hasFeature(VideoFilterFeature::Logo) && request.hasLogo() && isLarge(request);
}

// Builds the text with the joining and label rules; every addition is cut at the buffer's end.
class GraphText
{
public:
    void join()
    {
        // Trailing spaces are skipped to find the last real character. No comma is added to an
        // empty text or after a semicolon, where a new chain begins, so callers can join without
        // knowing what came before.
        const size_t last = m_text.find_last_not_of(' ');
        if (last != std::string::npos && m_text[last] != ';')
            append(",");
    }
    void label(const std::string &name)
    {
        // A label goes in whole or not at all; the 2 counts its brackets. An empty name writes
        // nothing, which is how the callers leave two neighbouring filters connected by the comma
        // alone.
        if (!name.empty() && m_text.size() + name.size() + 2 <= GraphTextSize - 1)
            m_text += "[" + name + "]";
    }
    void append(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (m_text.size() >= GraphTextSize - 1)
            return;
        char buffer[GraphTextSize];
        va_list args;
        va_start(args, format);
        // The limit is the room left in the whole text, not the size of this buffer.
        std::vsnprintf(buffer, GraphTextSize - m_text.size(), format, args);
        va_end(args);
        m_text += buffer;
    }
    std::string &text() { return m_text; }

private:
    std::string m_text;
};

// Copies the input into the context's source frame, which is reused while nothing else refers to it.
bool fillSourceFrame(AVFilterModuleContext *context, TkImage::PicturePixmap *input)
{
    // The frame is kept from call to call, so pictures of the same size and format need no new
    // allocation once the previous result has been let go.
    const int format = avPixelFormatFromPixmapFormat(input->format());
    if (format < 0 || input->width() <= 0 || input->height() <= 0)
        return false;
    if (!context->sourceFrame && !(context->sourceFrame = av_frame_alloc()))
        return false;
    AVFrame *frame = context->sourceFrame;
    // Still referenced by the graph or by a picture handed out (a pass-through result): a new buffer.
    if (frame->buf[0] && (frame->width != input->width() || frame->height != input->height() ||
                          frame->format != format || !av_frame_is_writable(frame)))
        av_frame_unref(frame);
    if (!frame->buf[0]) {
        frame->width = input->width();
        frame->height = input->height();
        frame->format = format;
        if (av_frame_get_buffer(frame, 0) < 0) {
            // Leaves an empty frame behind, without the size set above, so the next call allocates
            // afresh.
            av_frame_unref(frame);
            TkCore::logError("[Codec::avfilter] Cannot allocate the source frame");
            return false;
        }
    }
    const uint8_t *planes[MaxPlanes] = {};
    int strides[MaxPlanes] = {};
    const int count = std::min(input->planeCount(), MaxPlanes);
    for (int plane = 0; plane < count; ++plane) {
        planes[plane] = input->planes()[plane];
        strides[plane] = input->strides()[plane];
        if (!planes[plane])
            return false;
    }
    // Copies line by line with separate strides for each side, so the input's line padding may
    // differ from the frame's.
    av_image_copy(frame->data, frame->linesize, planes, strides, AVPixelFormat(format), input->width(),
                  input->height());
    frame->pts = 0;
    return true;
}

// Copies the visible part of a filtered frame into output; own, when given, is output with planes still to make.
bool copyFrame(const AVFrame &result, TkImage::PicturePixmap *output, PicturePixmapAvFilterScale *own)
{
    // The picture's planes are allocated here with the frame's own strides, so they have to exist
    // before the target pointers are read below.
    if (own && !own->adopt(result.linesize))
        return false;
    const int planes = std::min(output->planeCount(), MaxPlanes);
    for (int plane = 0; plane < planes; ++plane) {
        uint8_t *target = output->planes()[plane];
        const uint8_t *source = result.data[plane];
        const int32_t targetStride = output->stride(plane);
        const int sourceStride = result.linesize[plane];
        // A negative stride, which FFmpeg uses for pictures stored bottom-up, is refused as well:
        // the copy below only steps forward.
        if (!target || !source || targetStride <= 0 || sourceStride <= 0)
            return false;
        // Limited by both pictures, so a frame higher than the output is cut and a lower one is
        // not read past its last line.
        const int lines =
            std::min(output->planeLineCount(plane), output->format().planeLineCount(plane, result.height));
        // Only the visible bytes of a line are read: a cropped frame points into the middle of its
        // buffer, so the padding after its last line may lie past the end of that buffer.
        const int visible = av_image_get_linesize(AVPixelFormat(result.format), result.width, plane);
        if (visible <= 0)
            return false;
        const size_t bytes = size_t(std::min({targetStride, sourceStride, visible}));
        for (int line = 0; line < lines; ++line)
            std::memcpy(target + size_t(line) * size_t(targetStride), source + size_t(line) * size_t(sourceStride),
                        bytes);
    }
    return true;
}
} // namespace

// Escapes a value twice, as the parser unwraps it twice. A colon in "a:b" becomes "a\:b" for the
// option list, and the outer pass doubles the backslash to give "a\\:b". A comma means nothing to
// the inner level and gets a single backslash from the outer one.
std::string escapeFilterGraphValue(const char *value)
{
    // Inner level: the filter's option list; outer level: the graph description. Both read a
    // backslash as "take the next character as it is" and quotes as quoting.
    std::string inner;
    // A null value counts as an empty one. Stopping at the terminator also matters for strchr,
    // which would find a zero character in any set.
    for (const char *c = value ? value : ""; *c; ++c) {
        if (std::strchr("\\':", *c))
            inner += '\\';
        inner += *c;
    }
    std::string outer;
    for (char c : inner) {
        if (std::strchr("\\'[],;", c))
            outer += '\\';
        outer += c;
    }
    return outer;
}

// Tells whether filter() can paint the boxes onto the finished picture. With a logo it cannot: the
// graph lays the logo over the boxes, and boxes drawn later would cover it.
bool drawsBoxesOutsideGraph(const IVideoFilterParams &request, const TkImage::PixmapFormat &outputFormat)
{
    if (!BoxDrawing::supportsFormat(outputFormat) || hasLogoFilter(request))
        return false;
    for (const IVideoFilterParamsBox &box : request.boxes) {
        // "invert" is a special word of the drawbox filter that inverts the picture under the box
        // instead of naming a colour. One such box keeps the whole list in the graph.
        if (!box.color.isNull() && std::strcmp(box.color.c_str(), "invert") == 0)
            return false;
    }
    return true;
}

// The corner the overview inset covers, or an empty rectangle without one. A 1280x720 output gives
// a 256x144 inset at 1014,566. The 0.2 and the margin of 10 must match those in
// buildFilterGraphText(), or boxes drawn later would run into the inset or stop short of it.
TkCore::Rect overviewInsetRect(const IVideoFilterParams &request)
{
    if (!hasOverview(request))
        return TkCore::Rect();
    const int width = int(request.size.width * 0.2);
    const int height = int(request.size.height * 0.2);
    return TkCore::Rect(request.size.width - width - 10, request.size.height - height - 10, width, height);
}

namespace
{
// The picture part the crop filter keeps: the zoom inside the view, else the view.
TkCore::Rect filterCropRect(const IVideoFilterParams &request)
{
    TkCore::Rect cropRect = request.viewRect;
    if (!request.zoomRect.isNull()) {
        cropRect = request.zoomRect;
        if (!request.viewRect.isNull()) {
            // The zoom is relative to the view, the crop to the whole picture. A view at 100,50
            // with a zoom at 20,10 is cropped from 120,60.
            cropRect.x += request.viewRect.x;
            cropRect.y += request.viewRect.y;
        }
    }
    return cropRect;
}

// One drawbox filter per box, chained.
void appendBoxFilters(GraphText &g, const IVideoFilterParams &request, bool drawboxThickness)
{
    bool first = true;
    for (const IVideoFilterParamsBox &box : request.boxes) {
        if (!first)
            g.join();
        first = false;
        // Colours come from the request, so they are escaped like other text; a stray colon or
        // comma would otherwise end the option or the filter.
        const std::string color = escapeFilterGraphValue(box.color.c_str());
        // "t=fill" rather than half the width: half of an odd width leaves the middle column undrawn.
        if (box.filled && drawboxThickness)
            g.append(" drawbox=x=%d:y=%d:w=%d:h=%d:t=fill:color=%s ", box.rect.x, box.rect.y, box.rect.width,
                     box.rect.height, color.c_str());
        else
            g.append(" drawbox=%d:%d:%d:%d:%s ", box.rect.x, box.rect.y, box.rect.width, box.rect.height,
                     color.c_str());
    }
}

// One drawtext filter per text, chained, placed by the text's position flags.
void appendTextFilters(GraphText &g, const IVideoFilterParams &request)
{
    bool first = true;
    for (const IVideoFilterParamsText &text : request.texts) {
        if (!first)
            g.join();
        first = false;
        const int32_t position = text.position();
        // Bits 1 and 4 pick left and right, bits 16 and 64 top and bottom, and no bit means
        // centred. A position of 68 (64 + 4) is the bottom right corner; when both bits of a pair
        // are set, left or top wins.
        const char *x = (position & 1) ? "20" : (position & 4) ? "main_w-20-text_w" : "(main_w-text_w)/2";
        const char *y = (position & 16) ? "20" : (position & 64) ? "main_h-20-text_h" : "(main_h-text_h)/2";
        // "expansion=none" draws the text as it is, so a percent sign in it does not start one of
        // drawtext's expressions. Without a box colour the box is switched off, and the colour
        // given is only there to keep the option valid.
        g.append("drawtext=fontfile=%s:text=%s:fontcolor=%s:shadowcolor=%s:shadowx=1:shadowy=1:box=%d:"
                 "boxcolor=%s:fontsize=%d:x=%s:y=%s:expansion=none",
                 escapeFilterGraphValue(orEmpty(text.fontFile())).c_str(),
                 escapeFilterGraphValue(orEmpty(text.text())).c_str(),
                 escapeFilterGraphValue(orEmpty(text.fontColor())).c_str(),
                 escapeFilterGraphValue(orEmpty(text.shadowColor())).c_str(), text.boxColor().isNull() ? 0 : 1,
                 escapeFilterGraphValue(text.boxColor().isNull() ? "0x000000" : text.boxColor().c_str()).c_str(),
                 text.fontSize(), x, y);
    }
}

// The overview inset's own branch: the view scaled down with the zoomed part marked in red.
void appendOverviewBranch(GraphText &g, const IVideoFilterParams &request, const TkCore::Size &viewSize,
                          int overviewWidth, int overviewHeight)
{
    const std::string input = "split";
    const std::string output = "overlay";
    // The semicolon ends the main chain, so the join that follows adds no comma. The branch starts
    // from the split output that the main chain left open.
    g.append(";");
    g.join();
    g.label(input);
    if (!request.viewRect.isNull())
        g.append(" crop=%d:%d:%d:%d, ", request.viewRect.width, request.viewRect.height, request.viewRect.x,
                 request.viewRect.y);
    // An empty view counts as one pixel, which avoids a division by zero.
    const long double viewWidth = viewSize.width ? viewSize.width : 1;
    const long double viewHeight = viewSize.height ? viewSize.height : 1;
    // The zoom is mapped from view to inset coordinates: with a view 1280 wide and an inset 256
    // wide, a zoom at x 320 is marked at 64.
    const int markX = int(request.zoomRect.x / viewWidth * overviewWidth);
    const int markY = int(overviewHeight * (request.zoomRect.y / viewHeight));
    const int markW = int(request.zoomRect.width / viewWidth * overviewWidth);
    const int markH = int(request.zoomRect.height / viewHeight * overviewHeight);
    g.append(" scale=%d:%d, drawbox=0:0:%d:%d:black@0xBF, drawbox=%d:%d:%d:%d:red@0x7F ", overviewWidth, overviewHeight,
             overviewWidth, overviewHeight, markX, markY, markW, markH);
    g.label(output);
}

} // namespace

// Writes the graph as text in a fixed order: crop, scale, boxes, texts, overview overlay, logo,
// format. For a crop and a format filter the result looks like "[in] crop=640:360:0:0 ,
// format=pix_fmts=yuv420p [out]". The steps depend on that order, as each one decides the label
// for whatever comes next.
std::string buildFilterGraphText(const TkCore::Size &inputSize, const IVideoFilterParams &request,
                                 const TkImage::PixmapFormat &outputFormat, bool drawboxThickness, bool hasFormatFilter,
                                 bool boxesOutside)
{
    const bool large = isLarge(request);
    const bool crop = hasCropFilter(request);
    const bool overview = hasOverview(request);
    const bool scale = request.hasFeature(VideoFilterFeature::Scale) && !request.size.isNull();
    const bool boxes = !boxesOutside && request.hasFeature(VideoFilterFeature::Boxes) && request.hasBoxes();
    const bool texts = request.hasFeature(VideoFilterFeature::Texts) && request.hasTexts() && large;
    const bool logo = hasLogoFilter(request);
    const bool format = hasFormatFilter;

    TkCore::Size viewSize = request.viewRect.isNull() ? inputSize : request.viewRect.size();
    const TkCore::Rect cropRect = filterCropRect(request);
    // The same size as in overviewInsetRect(); change the two together.
    const int overviewWidth = int(request.size.width * 0.2);
    const int overviewHeight = int(request.size.height * 0.2);

    GraphText g;
    std::string input = "in";
    std::string output = "out";
    std::string end;
    if (overview) {
        // Only one of the two split outputs is labelled, for the overview branch. The other flows
        // through the comma into the crop, and the main branch then has to finish with [main].
        g.append("[%s] split [split]", input.c_str());
        input.clear();
        end = "main";
    }
    if (crop) {
        g.join();
        g.label(input);
        g.append(" crop=%d:%d:%d:%d ", cropRect.width, cropRect.height, cropRect.x, cropRect.y);
        // Only the last step of the main branch writes the end label. If another one follows, the
        // name stays empty and the comma connects them; a label in the middle would cut the chain.
        input = (!scale && !boxes && !texts) ? end : std::string();
        g.label(input);
    }
    if (scale) {
        g.join();
        g.label(input);
        // The scaler is chosen by the size that really reaches it, which after a crop is the
        // cropped one.
        const TkCore::Size scaled = crop ? cropRect.size() : inputSize;
        g.append(" scale=%d:%d:sws_flags=%s", request.size.width, request.size.height,
                 scaleFilterFor(scaled, request.size).name);
        input = (!boxes && !texts) ? end : std::string();
        g.label(input);
    }
    if (boxes) {
        g.join();
        g.label(input);
        appendBoxFilters(g, request, drawboxThickness);
        input = !texts ? end : std::string();
        g.label(input);
    }
    if (texts) {
        g.join();
        g.label(input);
        appendTextFilters(g, request);
        input = end;
        g.label(input);
    }
    input = end;
    if (overview) {
        g.join();
        g.append("[main] [overlay] overlay=%d:%d ", request.size.width - overviewWidth - 10,
                 request.size.height - overviewHeight - 10);
        // A format filter still to come takes over the [out] label.
        input = format ? std::string() : output;
        g.label(input);
    }
    // The picture so far is named [logo_in] and the logo file is read by a chain of its own,
    // scaled to 240x110 and laid 30 pixels from the top and right edges.
    if (logo)
        g.append(" [logo_in]; movie=%s, scale=240:110 [logo]; [logo_in][logo] overlay=main_w-overlay_w-30:30 ",
                 escapeFilterGraphValue(request.logoFile().c_str()).c_str());
    if (format) {
        g.join();
        g.label(input);
        g.append(" format=pix_fmts=%s ", pixelFormatName(outputFormat));
        input = output;
        g.label(input);
    }
    if (overview)
        appendOverviewBranch(g, request, viewSize, overviewWidth, overviewHeight);
    // With nothing to do, FFmpeg's "null" filter passes the picture through, as an empty
    // description cannot be parsed.
    if (g.text().empty())
        g.text() = "null";
    return g.text();
}

PicturePixmapAvFilterScale::PicturePixmapAvFilterScale(const TkImage::PixmapFormat &format, int32_t width,
                                                       int32_t height)
    : PicturePixmap(format, width, height)
{
}

PicturePixmapAvFilterScale::~PicturePixmapAvFilterScale()
{
    release();
}

void PicturePixmapAvFilterScale::release()
{
    // The planes either point into m_frame or were allocated one by one in adopt(). This must be
    // noted before av_frame_free() clears the pointer, since freeing planes that belong to a frame
    // would corrupt the heap.
    const bool frameOwned = m_frame != nullptr;
    av_frame_free(&m_frame);
    for (int plane = 0; plane < MaxPlanes; ++plane) {
        if (!frameOwned)
            std::free(m_planes[plane]);
        m_planes[plane] = nullptr;
        m_strides[plane] = 0;
    }
}

int32_t PicturePixmapAvFilterScale::planeStride(int plane) const
{
    return isPlane(plane) ? m_strides[plane] : 0;
}

int32_t PicturePixmapAvFilterScale::stride(int plane) const
{
    return isPlane(plane) ? m_strides[plane] : 0;
}

// Allocates planes for a copy, using the given line sizes as strides. After a failure the planes
// made so far stay with the picture until the next release(), which also runs in the destructor.
bool PicturePixmapAvFilterScale::adopt(const int *lineSizes)
{
    release();
    const int count = std::min(planeCount(), MaxPlanes);
    for (int plane = 0; plane < count; ++plane) {
        if (lineSizes[plane] <= 0)
            return false;
        m_strides[plane] = lineSizes[plane];
        const size_t bytes = planeSize(plane);
        if (bytes == 0 || bytes > MaxPlaneBytes)
            return false;
        m_planes[plane] = static_cast<uint8_t *>(std::malloc(bytes));
        if (!m_planes[plane])
            return false;
    }
    return true;
}

// Takes over the frame's buffers instead of copying them. Every refusal comes before the move, so
// on false the frame is still whole and copyFrame() can read it; on true it is left empty.
bool PicturePixmapAvFilterScale::adoptFrame(AVFrame *frame)
{
    // A buffer shared with the graph (a pass-through of the input) would change
    // under the picture; readers take stride x lines bytes, and a cropped frame
    // may end before that.
    if (!frame || !av_frame_is_writable(frame) || !avFramePlanesFit(frame, *this, 0))
        return false;
    const int count = std::min(planeCount(), MaxPlanes);
    AVFrame *own = av_frame_alloc();
    if (!own)
        return false;
    av_frame_move_ref(own, frame);
    // The old planes are dropped only when the new frame is certain, and before m_frame is set,
    // because release() would free it.
    release();
    m_frame = own;
    for (int plane = 0; plane < count; ++plane) {
        m_planes[plane] = own->data[plane];
        m_strides[plane] = own->linesize[plane];
    }
    return true;
}

AVFilterModuleContext::~AVFilterModuleContext()
{
    // The graph goes with its source and sink filters, which are therefore not freed separately.
    // Both calls accept a null pointer.
    avfilter_graph_free(&graph);
    av_frame_free(&sourceFrame);
}

AVFilterModule::AVFilterModule(TkThreading::IModuleThreading *threading) : IVideoFilterModule("avfilter", threading) {}

AVFilterModule::~AVFilterModule() = default;

bool AVFilterModule::onInitialize()
{
    auto *data = new AVFilterModulePrivate(this);
    setPrivate(data);
    installAVLogCallback();
    TkCore::logInfo("[Codec::avfilter] Module has been correctly initialized");
    TkCore::logInfo("[Codec::avfilter] License: %s", avfilter_license());
    TkCore::logDebug("[Codec::avfilter] Configuration: %s", avfilter_configuration());
    // Looks through the options of the installed drawbox filter for one beginning with "t", the
    // sign that a thickness can be given. appendBoxFilters() writes "t=fill" only then, since an
    // unknown option would make the whole graph fail. The option table ends at an entry without a
    // name.
    const AVFilter *drawbox = avfilter_get_by_name("drawbox");
    if (drawbox && drawbox->priv_class && drawbox->priv_class->option) {
        for (const AVOption *option = drawbox->priv_class->option; option->name; ++option) {
            if (option->name[0] == 't' || option->name[0] == 'T') {
                data->drawboxThickness = true;
                break;
            }
        }
    }
    return true;
}

void AVFilterModule::onDispose()
{
    // Gives back the log callback taken in onInitialize().
    releaseAVLogCallback();
    TkCore::logInfo("[Codec::avfilter] Module disposed");
}

IVideoFilterModuleContext *AVFilterModule::createContext()
{
    auto *context = new AVFilterModuleContext(this);
    // Each context gets its own copy of the flag, so building a graph does not have to go back to
    // the module.
    if (auto *data = dynamic_cast<AVFilterModulePrivate *>(modulePrivate()))
        context->drawboxThickness = data->drawboxThickness;
    return context;
}

// Builds the context's graph from the request. On failure the context is left without a graph, so
// the next filter() call tries again.
bool AVFilterModule::buildGraph(AVFilterModuleContext *context, TkImage::PicturePixmap *input,
                                const IVideoFilterParams &params, const TkImage::PixmapFormat &outputFormat,
                                bool boxesOutside)
{
    context->outputFormat = params.format;
    const std::string text = buildFilterGraphText(input->size(), params, outputFormat, context->drawboxThickness,
                                                  avfilter_get_by_name("format") != nullptr, boxesOutside);
    if (context->option())
        TkCore::logDebugLong("[Codec::avfilter] Creating filter chain: %s", text.c_str());

    const int inputAv = avPixelFormatFromPixmapFormat(input->format());
    const int outputAv = avPixelFormatFromPixmapFormat(outputFormat);
    bool ok = false;
    AVFilterInOut *outputs = nullptr;
    AVFilterInOut *inputs = nullptr;
    context->graph = avfilter_graph_alloc();
    if (context->graph && inputAv >= 0 && outputAv >= 0) {
        // FFmpeg wants the thread count set before the first filter is added.
        context->graph->nb_threads = 1;
        char args[512];
        std::snprintf(args, sizeof(args), "video_size=%dx%d:pix_fmt=%s:time_base=1/30", input->width(), input->height(),
                      av_get_pix_fmt_name(AVPixelFormat(inputAv)));
        context->bufferSource = nullptr;
        context->bufferSink = nullptr;
        if (avfilter_graph_create_filter(&context->bufferSource, avfilter_get_by_name("buffer"), "in", args, nullptr,
                                         context->graph) < 0) {
            context->bufferSource = nullptr;
            TkCore::logError("[Codec::avfilter] Cannot create buffer source");
        } else {
            // The sink is allocated and initialized in separate steps, because its list of
            // accepted formats has to be set in between. Allowing just one format makes the graph
            // deliver the output's format even without a format filter.
            AVFilterContext *sink =
                avfilter_graph_alloc_filter(context->graph, avfilter_get_by_name("buffersink"), "out");
            const AVPixelFormat formats[] = {AVPixelFormat(outputAv), AV_PIX_FMT_NONE};
            if (!sink || av_opt_set_int_list(sink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN) < 0 ||
                avfilter_init_str(sink, nullptr) < 0)
                TkCore::logError("[Codec::avfilter] Cannot create buffer sink");
            else
                context->bufferSink = sink;
        }
        if (context->bufferSource && context->bufferSink) {
            // The names are seen from the described graph's surroundings: "outputs" is the
            // source's open output, which feeds the label [in], and "inputs" is the sink's open
            // input, which receives [out].
            outputs = avfilter_inout_alloc();
            inputs = avfilter_inout_alloc();
            if (outputs && inputs) {
                // The names must come from FFmpeg's allocator, as avfilter_inout_free() frees them
                // with the entries.
                outputs->name = av_strdup("in");
                outputs->filter_ctx = context->bufferSource;
                outputs->pad_idx = 0;
                outputs->next = nullptr;
                inputs->name = av_strdup("out");
                inputs->filter_ctx = context->bufferSink;
                inputs->pad_idx = 0;
                inputs->next = nullptr;
                preferScalersWithoutGathers();
                // The parser replaces both lists with whatever it left unconnected, so they are
                // passed by address and freed below on every path.
                if (avfilter_graph_parse_ptr(context->graph, text.c_str(), &inputs, &outputs, nullptr) < 0)
                    TkCore::logError("[Codec::avfilter] Cannot parse graph");
                else if (avfilter_graph_config(context->graph, nullptr) < 0)
                    TkCore::logError("[Codec::avfilter] Cannot graph config");
                else
                    ok = true;
            }
        }
    }
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (!ok) {
        avfilter_graph_free(&context->graph);
        context->bufferSource = nullptr;
        context->bufferSink = nullptr;
        TkCore::logDebug("[Codec::avfilter] Cannot initialize filters");
        TkCore::logError("[Codec::avfilter] Unable to get avfilter context");
        return false;
    }
    // The key for reuse, stored only after success; filter() compares later calls with it.
    context->inputSize = input->size();
    context->inputFormat = input->format();
    context->request = params;
    context->boxesOutside = boxesOutside;
    ++context->buildCount;
    if (context->option())
        TkCore::logDebug("[Codec::avfilter] Creating avfilter filter (%dx%d:%s) => (%dx%d:%s)", input->width(),
                         input->height(), input->format().name(), params.size.width, params.size.height,
                         context->outputFormat.name());
    return true;
}

// Puts one picture through the graph and fills output. The graph is checked first and the source
// frame filled after that, so a request that cannot be built costs no copy.
bool AVFilterModule::filter(IVideoFilterModuleContext *base, TkImage::PicturePixmap *input,
                            const IVideoFilterParams &params, TkImage::PicturePixmap *output)
{
    auto *context = static_cast<AVFilterModuleContext *>(base);
    if (!context || !input || !output)
        return false;
    // Boxes drawn outside the graph are no part of it: a request that changes only its boxes keeps the graph.
    const bool boxesOutside = drawsBoxesOutsideGraph(params, output->format());
    if (context->graph) {
        const bool sameInput = input->size() == context->inputSize && input->format() == context->inputFormat;
        // With the boxes outside, moving one keeps the graph. If a box then takes the colour
        // "invert", boxesOutside changes and the graph is rebuilt with the boxes in it.
        const bool sameRequest =
            boxesOutside == context->boxesOutside &&
            (boxesOutside ? params.equalsIgnoringBoxes(context->request) : params == context->request);
        if (!sameInput || !sameRequest) {
            if (context->option())
                TkCore::logDebug("[Codec::avfilter] Deleting previous context that is no more usable");
            // This also sets the pointer to null, which is what triggers the rebuild below.
            avfilter_graph_free(&context->graph);
        }
    }
    if (!context->graph && !buildGraph(context, input, params, output->format(), boxesOutside))
        return false;

    if (!fillSourceFrame(context, input))
        return false;
    AVFrame *result = av_frame_alloc();
    bool ok = false;
    if (result &&
        av_buffersrc_add_frame_flags(context->bufferSource, context->sourceFrame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0 &&
        av_buffersink_get_frame(context->bufferSink, result) >= 0) {
        // Read now, because adoptFrame() empties the result when it takes it over and the box
        // drawing still needs the size.
        const TkCore::Size resultSize(result->width, result->height);
        auto *own = dynamic_cast<PicturePixmapAvFilterScale *>(output);
        // A picture of our own takes the graph's frame as it is; any other gets a copy.
        ok = (own && own->adoptFrame(result)) || copyFrame(*result, output, own);
        // Drawing order: the graph draws its boxes after crop and scale, before the texts and before it
        // lays the overview inset over the corner. Drawn here, the boxes come after the texts (a box now
        // covers a text it crosses) but still stay under the inset, whose area they leave alone.
        if (ok && boxesOutside && params.hasFeature(VideoFilterFeature::Boxes) && params.hasBoxes())
            BoxDrawing::drawBoxes(*output, params.boxes, context->drawboxThickness, resultSize,
                                  overviewInsetRect(params));
    }
    av_frame_free(&result);
    return ok;
}

// Filters into a new picture that starts without planes; filter() gives it either the graph's
// frame or planes of its own.
bool AVFilterModule::filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                                 const IVideoFilterParams &params, TkImage::PicturePixmap **output)
{
    auto *picture = new PicturePixmapAvFilterScale(params.format, params.size.width, params.size.height);
    const bool result = filter(context, input, params, picture);
    // The picture is handed over even when filtering failed, so the caller has to delete it
    // whatever the result.
    if (output)
        *output = picture;
    else
        delete picture;
    return result;
}

#pragma once
// Every request feature but dewarping and polygons in one libavfilter graph,
// described as a graph text, built once and kept while input and request stay
// the same. Boxes are drawn into the finished picture instead (BoxDrawing.h) when
// the output format allows it, so that boxes changing every frame never rebuild
// the graph.

#include "media/modules/IVideoFilterModule.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"

#include <string>

struct AVFilterGraph;
struct AVFilterContext;
struct AVFrame;

// Output picture of filterToNew: planes are made when a filtered frame arrives,
// or are the filtered frame's own when nothing else shares them.
class PicturePixmapAvFilterScale : public TkImage::PicturePixmap
{
public:
    PicturePixmapAvFilterScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height);
    ~PicturePixmapAvFilterScale() override;

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;
    int32_t stride(int plane) const override;
    // Takes the frame's line sizes as strides and allocates the planes; false when one cannot be made.
    bool adopt(const int *lineSizes);
    // Takes over the frame's buffers (frame is left empty) when they hold the whole picture and
    // nothing else refers to them; false, and frame untouched, otherwise.
    bool adoptFrame(AVFrame *frame);
    // Whether the planes are a filtered frame's buffers rather than copies.
    bool holdsFrame() const { return m_frame != nullptr; }

private:
    void release();

    uint8_t *m_planes[4] = {};
    int32_t m_strides[4] = {};
    AVFrame *m_frame = nullptr;
};

class AVFilterModulePrivate : public IModulePrivate
{
public:
    explicit AVFilterModulePrivate(IModule *module) : IModulePrivate(module) {}
    ~AVFilterModulePrivate() override = default;
    bool drawboxThickness = false;
};

class AVFilterModuleContext : public IVideoFilterModuleContext
{
public:
    explicit AVFilterModuleContext(IModule *module) : IVideoFilterModuleContext(module) {}
    ~AVFilterModuleContext() override;

    AVFilterGraph *graph = nullptr;
    AVFilterContext *bufferSource = nullptr;
    AVFilterContext *bufferSink = nullptr;
    // The input is copied into this frame, reused from one call to the next while the graph
    // holds no reference to it: a fresh copy per frame costs page faults whenever the C
    // library hands the block back to the system in between.
    AVFrame *sourceFrame = nullptr;
    TkCore::Size inputSize;
    TkImage::PixmapFormat inputFormat;
    // The request the graph was built for, boxes included (with boxesOutside they are no part of the graph).
    IVideoFilterParams request;
    TkImage::PixmapFormat outputFormat;
    bool drawboxThickness = false;
    // The graph was built without its boxes: they are drawn into the output picture.
    bool boxesOutside = false;
    // How many graphs this context has built.
    int buildCount = 0;
};

// The graph text for one input size and request; outputFormat is the format of the output picture.
// With boxesOutside the text leaves the boxes out (the caller draws them into the result).
std::string buildFilterGraphText(const TkCore::Size &inputSize, const IVideoFilterParams &request,
                                 const TkImage::PixmapFormat &outputFormat, bool drawboxThickness,
                                 bool hasFormatFilter = true, bool boxesOutside = false);
// Whether filter draws the request's boxes itself rather than in the graph: the output format is one
// BoxDrawing supports, no logo is laid over the picture (it must cover the boxes) and no box asks
// for drawbox's "invert" colour.
bool drawsBoxesOutsideGraph(const IVideoFilterParams &request, const TkImage::PixmapFormat &outputFormat);
// The overview inset the graph lays over the picture's bottom-right corner, or a null rectangle.
TkCore::Rect overviewInsetRect(const IVideoFilterParams &request);
// Puts a value into a filter option of a graph text so that nothing in it is read as syntax of
// either level (option list and graph).
std::string escapeFilterGraphValue(const char *value);

class AVFilterModule : public IVideoFilterModule
{
public:
    explicit AVFilterModule(TkThreading::IModuleThreading *threading = nullptr);
    ~AVFilterModule() override;

    int32_t capabilities() const override { return 63; }
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    bool onInitialize() override;
    void onDispose() override;
    IVideoFilterModuleContext *createContext() override;
    bool filter(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                TkImage::PicturePixmap *output) override;
    bool filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                     const IVideoFilterParams &params, TkImage::PicturePixmap **output) override;

private:
    bool buildGraph(AVFilterModuleContext *context, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                    const TkImage::PixmapFormat &outputFormat, bool boxesOutside);
};

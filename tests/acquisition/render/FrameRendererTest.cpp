// The frame renderer of a stream cell: where the video lands in the view, what
// the filter is asked for, and each way of presenting the picture (toolkit
// canvas, canvas-supplied pictures, video output context), with the real
// swscale/avfilter modules of the registry and a capturing view and canvas.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/FrameHandlerTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/RenderingCell.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/render/FrameRenderer.h"
#include "acquisition/render/QPicturePixmapImage.h"
#include "acquisition/render/VideoFrame.h"
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/modules/ModulesController.h"
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMutex>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using Calls = std::vector<std::string>;

// Canvas of a kind (1 default, 2 OpenGL) that can supply pictures and records what it was told.
class CapturingCanvas : public IRenderCanvas
{
public:
    bool supportsCanvasType(int32_t kind) const override { return kind == type; }
    void setFilterParams(const IVideoFilterParams &params) override
    {
        ++filterParamsCalls;
        lastFisheyeMode = params.fisheyeMode();
    }
    // On the OpenGL canvas the size is fixed at 512 x 512 whatever the source, so the size of a
    // shown picture tells which canvas type the renderer asked.
    TkCore::Size outputSize(const TkCore::Size &source) override
    {
        return type == RenderCanvasType::OpenGL ? glOutputSize : source;
    }
    TkImage::PicturePixmap *createPixmap(const TkCore::Size &size) override
    {
        // Null tells the renderer that the canvas has no picture to offer and that it must make
        // its own.
        if (!suppliesPixmaps)
            return nullptr;
        auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), size.width,
                                                         size.height);
        // Only the address is kept, to compare with the picture shown later. The canvas does not
        // own the pixmap and must not read it through this list.
        supplied.push_back(pixmap);
        return pixmap;
    }
    int32_t canvasWidth() const override { return width; }
    int32_t canvasHeight() const override { return height; }

    int32_t type = RenderCanvasType::Default;
    int32_t width = 640;
    int32_t height = 480;
    TkCore::Size glOutputSize{512, 512};
    bool suppliesPixmaps = false;
    std::vector<const TkImage::PicturePixmap *> supplied;
    int filterParamsCalls = 0;
    uint32_t lastFisheyeMode = 0;
};

// The stream view of a cell: keeps the last picture and the frame information.
class CapturingView : public IRenderView
{
public:
    IRenderCanvas *getImageCanvas() override { return &canvas; }
    // Each request is recorded before it is judged, so a refused switch and one to the current
    // type also appear in switches. With openGLAllowed false, a request for type 2 leaves {2} in
    // the list and the canvas at type 1.
    bool setCanvasType(int32_t kind, bool) override
    {
        switches.push_back(kind);
        if (canvas.type == kind)
            return true;
        if (kind == RenderCanvasType::OpenGL && !openGLAllowed)
            return false;
        canvas.type = kind;
        return true;
    }
    void setPicture(const QSharedPointer<QPicturePixmapImage> &picture) override
    {
        // In the live test, pictures arrive while the test thread waits and reads, so the writers
        // here and the readers below share this mutex.
        std::lock_guard<std::mutex> lock(mutex);
        ++pictures;
        // Keeps the QImage part of the picture; a null picture is counted too and leaves a null
        // image.
        last = picture ? QImage(*picture) : QImage();
        lastPixmap = picture ? picture->pixmap().data() : nullptr;
    }
    void setFrameInfos(const TkCore::Timeval &time, const TkCore::Size &size, int32_t flags) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++infos;
        infoTime = time;
        infoSize = size;
        infoFlags = flags;
    }
    int32_t viewWidth() const override { return width; }
    int32_t viewHeight() const override { return height; }

    // Returns a copy taken under the lock, so the caller can examine it while further pictures
    // come in.
    QImage lastPicture()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return last;
    }
    int pictureCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pictures;
    }

    CapturingCanvas canvas;
    int32_t width = 640;
    int32_t height = 480;
    // The fisheye rendering preference.
    bool openGLAllowed = true;
    std::vector<int32_t> switches;
    std::mutex mutex;
    int pictures = 0;
    QImage last;
    const TkImage::PicturePixmap *lastPixmap = nullptr;
    int infos = 0;
    TkCore::Timeval infoTime;
    TkCore::Size infoSize;
    // No render reports -1, so this value means that setFrameInfos() was not called.
    int32_t infoFlags = -1;
};

// Locks of output contexts, recorded in the module's call list.
class RecordingMutex : public TkThreading::IMutex
{
public:
    explicit RecordingMutex(Calls &calls) : m_calls(calls) {}
    // Nothing is really locked: the call is only noted. A wrong order therefore shows up as a
    // wrong call list instead of a deadlock.
    void lock() override { m_calls.push_back("lock"); }
    void unlock() override { m_calls.push_back("unlock"); }

private:
    Calls &m_calls;
};

class RecordingThreading : public TkThreading::IModuleThreading
{
public:
    explicit RecordingThreading(Calls &calls) : m_calls(calls) {}
    // All mutexes write to the one list of the module, which places lock and unlock among the
    // module's own calls.
    TkThreading::IMutex *createMutex() override { return new RecordingMutex(m_calls); }

private:
    Calls &m_calls;
};

class CapturingOutputContext : public IVideoOutputModuleContext
{
public:
    CapturingOutputContext(IVideoOutputModule *module, IVideoOutputModule::Window window)
        : IVideoOutputModuleContext(module, window)
    {
    }
    // Made by prepare(), lent out by lockPixmap() and owned here, so a test can still read the
    // pixels after the render.
    std::unique_ptr<TkImage::PicturePixmapDefault> surface;
};

// An output module drawing into memory, with the answers a test sets.
class CapturingOutputModule : public IVideoOutputModule
{
public:
    // The base class receives the address of m_threading before that member is built, so it may
    // store the pointer but must not call through it during construction.
    explicit CapturingOutputModule(int32_t kind = 2)
        : IVideoOutputModule("capturing-output", &m_threading), m_kind(kind), m_threading(calls)
    {
    }
    int32_t kind() const override { return m_kind; }
    bool supports() const override { return true; }
    // Decides who owns a picture passed to showPixmap(): true means the module, false means the
    // caller, who deletes it afterwards.
    bool keepsPixmaps() const override { return keeps; }
    IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *) override
    {
        return new CapturingOutputContext(this, window);
    }
    TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *) override { return format; }
    const TkCore::Size &windowSize(IVideoOutputModuleContext *) override
    {
        calls.push_back("windowSize");
        return window;
    }
    bool prepare(IVideoOutputModuleContext *context, const TkCore::Size &size) override
    {
        // Recorded before the answer is given, so a refused prepare still appears in the list.
        calls.push_back("prepare " + std::to_string(size.width) + "x" + std::to_string(size.height));
        if (!prepares)
            return false;
        // A new surface on each call, in the format the module prefers at that moment; the one
        // before it is freed.
        static_cast<CapturingOutputContext *>(context)->surface.reset(
            new TkImage::PicturePixmapDefault(format, size.width, size.height));
        return true;
    }
    TkImage::PicturePixmap *lockPixmap(IVideoOutputModuleContext *context) override
    {
        // The attempt is recorded even when null is returned. The renderer is then expected to
        // leave out unlockPixmap, as nothing was locked.
        calls.push_back("lockPixmap");
        return locks ? static_cast<CapturingOutputContext *>(context)->surface.get() : nullptr;
    }
    void unlockPixmap(IVideoOutputModuleContext *) override { calls.push_back("unlockPixmap"); }
    void updateGeometry(IVideoOutputModuleContext *) override { calls.push_back("updateGeometry"); }
    bool clear(IVideoOutputModuleContext *) override
    {
        calls.push_back("clear");
        return true;
    }
    bool display(IVideoOutputModuleContext *, int32_t flags) override
    {
        calls.push_back("display " + std::to_string(flags));
        return true;
    }
    bool showPixmap(IVideoOutputModuleContext *, TkImage::PicturePixmap *pixmap, int32_t flags) override
    {
        calls.push_back("showPixmap " + std::to_string(flags));
        // When the module keeps pictures it takes over the pointer. Otherwise it must copy,
        // because the caller deletes its picture and shown would be left pointing at freed memory.
        shown.reset(keeps ? pixmap : new TkImage::PicturePixmapDefault(*pixmap));
        return true;
    }

    Calls calls;
    TkCore::Size window{800, 450};
    TkImage::PixmapFormat format{TkImage::PixmapFormat::BGRA};
    bool prepares = true;
    bool locks = true;
    bool keeps = false;
    std::unique_ptr<TkImage::PicturePixmap> shown;

private:
    int32_t m_kind;
    RecordingThreading m_threading;
};

// Cells of 80 x 60 pixels, each in a colour of its own: (column * 30, row * 30, 200).
QRgb cellColour(int column, int row)
{
    // A 640 x 480 picture has columns and rows 0 to 7, so components reach 7 * 30 = 210 and
    // neighbouring cells differ by 30, well over the tolerances used. qRgb() keeps 8 bits, so from
    // column 9 on the colours wrap (270 becomes 14).
    return qRgb(column * 30, row * 30, 200);
}

QSharedPointer<FrameDecoded> cellPicture(int32_t width, int32_t height)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Steps by the stride, since a line may be longer than its visible pixels.
        uint8_t *line = pixmap->data() + y * pixmap->stride(0);
        for (int32_t x = 0; x < width; ++x) {
            const QRgb c = cellColour(x / 80, y / 60);
            // BGRA lies in memory as blue, green, red, alpha. Alpha is set to opaque.
            line[4 * x] = uint8_t(qBlue(c));
            line[4 * x + 1] = uint8_t(qGreen(c));
            line[4 * x + 2] = uint8_t(qRed(c));
            line[4 * x + 3] = 0xFF;
        }
    }
    auto decoded = QSharedPointer<FrameDecoded>::create(DataType::video(DataType::VideoJPEG));
    decoded->setPixmap(pixmap);
    decoded->setSize(width, height);
    return decoded;
}

// The packet time is one second after the frame time: a frame of 1000 s carries a packet time of
// 1001 s, which lets a test see which of the two was reported.
QSharedPointer<FrameObject> mediaFrame(const TkCore::Timeval &frameTime)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), 16);
    auto *meta = new FrameMeta;
    meta->setTimestamp(frameTime);
    auto object = FrameObject::create(new Frame(Frame::TypeMedia, buffer, meta));
    object->frame()->setPacketTime(TkCore::Timeval(frameTime.seconds() + 1, frameTime.microseconds()));
    return object;
}

// Compares channel by channel and ignores alpha; scaling and colour conversion may shift values a
// little.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

std::string rgbText(QRgb c)
{
    return "(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + ")";
}

// Rectangles are compared as text so that a failure prints all four numbers.
std::string rectText(const TkCore::Rect &r)
{
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + ")";
}

// The display flag word is program-wide: each test sets it and gives it back.
class FlagWord
{
public:
    // The old word is saved in the initialiser, before the body overwrites it. In the cases below,
    // bit 1 centres the video, bit 2 fits it to the target and bit 4 keeps the aspect while
    // fitting.
    explicit FlagWord(uint32_t flags) : m_saved(videoOutputFlags()) { setVideoOutputFlags(flags); }
    ~FlagWord() { setVideoOutputFlags(m_saved); }

private:
    uint32_t m_saved;
};

// Real swscale/avfilter/videodraw, the recording fisheye filter and the real
// codecs and access modules in the registry for the suite.
class FrameRendering : public FhTest::RegistryTest
{
protected:
    // A failure to register the real modules is only noted here with its reason. The live test
    // asserts on it; the others run regardless.
    static void SetUpTestSuite()
    {
        // The access factories stay in place for the suite's registration below.
        s_live = AcqTest::registerRealModules(&s_whyNotLive);
        FhTest::RegistryTest::SetUpTestSuite();
    }

    // Each call makes a new frame with time 1000 s, so a second render is not a repeat unless a
    // test marks it as one.
    QSharedPointer<VideoFrame> frameFor(const QSharedPointer<FrameDecoded> &picture, int32_t accelerationKind = 0,
                                        const QSharedPointer<IVideoOutputModuleContext> &out = {})
    {
        auto frame = QSharedPointer<VideoFrame>::create(&view, out);
        frame->setFrame(mediaFrame(TkCore::Timeval(1000, 0)));
        frame->setDecodedFrame(picture);
        frame->setAccelerationKind(accelerationKind);
        return frame;
    }

    // Renders like the cell: the request copied under the cell mutex, then the render without it.
    void render(const QSharedPointer<VideoFrame> &frame, const VideoOutputParams &cellRequest,
                TkImage::PixmapFormat outputFormat = TkImage::PixmapFormat::BGRA)
    {
        VideoOutputParams request;
        {
            QMutexLocker lock(&cellMutex);
            // The render works on this copy, so nothing it does to the request reaches the
            // caller's.
            request = cellRequest;
        }
        renderVideoFrame(&handler, context, outputFormat, frame, request, rect, nullptr);
    }

    static bool s_live;
    static std::string s_whyNotLive;
    QMutex cellMutex;
    // Takes the address of cellMutex, which is therefore declared first and destroyed last.
    StreamViewStreamHandler handler{&cellMutex};
    // Carries the zoom state from one render to the next within a test; each test starts with a
    // new one.
    VideoOutputContext context;
    CapturingView view;
    // Starts at values no case expects, so a render that leaves the rectangle unset is noticed. It
    // also carries over between the renders of a test.
    TkCore::Rect rect{-1, -1, -1, -1};
};

bool FrameRendering::s_live = false;
std::string FrameRendering::s_whyNotLive;

// --- Where the video lands ---------------------------------------------------

TEST_F(FrameRendering, VideoRectangleAndProducedSizeFollowTheFlagWordAndTheTransformation)
{
    // Centred: (801 - 640) / 2 = 80 and (601 - 480) / 2 = 60. Fitted keeping the aspect: 1600 x
    // 1200 into 800 x 450 scales by 450 / 1200 to 600 x 450. With the fit bit, the expected offset
    // is half the difference between picture and fitted size: (1600 - 600) / 2 = 500 and (1200 -
    // 450) / 2 = 375.
    const struct {
        const char *name;
        TkCore::Size picture;
        TkCore::Size viewSize;
        TkCore::Size canvasSize;
        uint32_t flags;
        const char *transformation;
        TkCore::Rect expectedRect;
        TkCore::Size expectedSize;
    } cases[] = {
        {"centred", {640, 480}, {801, 601}, {801, 601}, 1, "", {80, 60, 640, 480}, {640, 480}},
        {"not centred", {640, 480}, {801, 601}, {801, 601}, 0, "", {0, 0, 640, 480}, {640, 480}},
        {"fit keeping aspect", {1600, 1200}, {800, 450}, {800, 450}, 2 | 4, "", {500, 375, 600, 450}, {600, 450}},
        {"fit stretched", {1600, 1200}, {800, 450}, {800, 450}, 2, "", {400, 375, 800, 450}, {800, 450}},
        // A scale to an odd width is made one pixel narrower (libswscale's even widths are far cheaper).
        {"fit keeping aspect, odd width",
         {1920, 1080},
         {2000, 1072},
         {2000, 1072},
         2 | 4,
         "",
         {7, 4, 1905, 1071},
         {1904, 1071}},
        {"fit stretched, odd width", {1600, 1200}, {801, 450}, {801, 450}, 2, "", {399, 375, 801, 450}, {800, 450}},
        {"fit to its own odd width", {641, 480}, {641, 480}, {641, 480}, 2 | 4, "", {0, 0, 641, 480}, {641, 480}},
        {"left half, width truncated",
         {641, 480},
         {641, 480},
         {641, 480},
         0,
         "crop_left",
         {0, 0, 320, 480},
         {320, 480}},
        {"right half", {641, 480}, {641, 480}, {641, 480}, 0, "right", {0, 0, 320, 480}, {320, 480}},
        {"unknown transformation", {640, 480}, {640, 480}, {640, 480}, 0, "mirror", {0, 0, 640, 480}, {640, 480}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case and given back at the end of the iteration.
        FlagWord flags(c.flags);
        view.width = c.viewSize.width;
        view.height = c.viewSize.height;
        view.canvas.width = c.canvasSize.width;
        view.canvas.height = c.canvasSize.height;
        VideoOutputParams request;
        request.transformation = QString::fromLatin1(c.transformation);
        render(frameFor(cellPicture(c.picture.width, c.picture.height)), request);
        // The rectangle keeps the full fitted width even where the picture is made narrower: 801
        // against 800 in the stretched odd case. Only a real scaling is rounded, so 641 shown at
        // its own size stays 641.
        EXPECT_EQ(rectText(rect), rectText(c.expectedRect));
        const QImage shown = view.lastPicture();
        EXPECT_EQ(shown.width(), c.expectedSize.width);
        EXPECT_EQ(shown.height(), c.expectedSize.height);
    }
}

TEST_F(FrameRendering, HalvesShowTheirOwnPartOfThePicture)
{
    FlagWord flags(0);
    VideoOutputParams request;
    request.transformation = QStringLiteral("crop_left");
    render(frameFor(cellPicture(640, 480)), request);
    QImage left = view.lastPicture();
    request.transformation = QStringLiteral("crop_right");
    render(frameFor(cellPicture(640, 480)), request);
    QImage right = view.lastPicture();
    ASSERT_EQ(left.size(), QSize(320, 480));
    ASSERT_EQ(right.size(), QSize(320, 480));
    // Both halves are sampled at the same place. In the left one (40, 30) lies in cell (0, 0); in
    // the right one it is picture column 360, and 360 / 80 gives cell 4. Likewise (280, 450) is
    // column 600 of the picture, cell (7, 7).
    EXPECT_TRUE(near(left.pixel(40, 30), cellColour(0, 0), 4)) << rgbText(left.pixel(40, 30));
    EXPECT_TRUE(near(right.pixel(40, 30), cellColour(4, 0), 4)) << rgbText(right.pixel(40, 30));
    EXPECT_TRUE(near(right.pixel(280, 450), cellColour(7, 7), 4)) << rgbText(right.pixel(280, 450));
}

TEST_F(FrameRendering, ZoomKeepsTheSpotUnderThePointerAndShowsTheCropScaled)
{
    FlagWord flags(0);
    // At 200 the crop is half the picture each way. The spot under the pointer stays put when the
    // crop starts at half the pointer position: 320 gives 320 - 320 / 2 = 160, 0 gives 0 and 640
    // gives 320.
    const struct {
        const char *name;
        int32_t pointerX, pointerY;
        // Top-left of the crop in picture pixels; the crop is 320 x 240.
        int32_t cropX, cropY;
    } cases[] = {
        {"centre", 320, 240, 160, 120},
        {"top-left corner", 0, 0, 0, 0},
        {"bottom-right corner", 640, 480, 320, 240},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Zooming from 100 to 200.
        context = VideoOutputContext();
        // A first render at 100 gives the new context a zoom and a frame size to start from, so
        // the next one is a change of zoom and not a first render.
        render(frameFor(cellPicture(640, 480)), VideoOutputParams());
        VideoOutputParams request;
        request.zoom = 200;
        // The overview would be drawn over the picture and could cover sampled pixels.
        request.showZoomOverview = false;
        request.pointerX = c.pointerX;
        request.pointerY = c.pointerY;
        render(frameFor(cellPicture(640, 480)), request);
        const QImage shown = view.lastPicture();
        ASSERT_EQ(shown.size(), QSize(640, 480));
        // Each 80 x 60 cell of the crop covers 160 x 120 pixels: sample the middles
        // (away from the zoom text at the bottom left).
        for (int oy = 60; oy < 360; oy += 120)
            for (int ox = 80; ox < 640; ox += 160) {
                // A shown pixel maps to half its offset inside the crop. For the centre case at
                // (80, 60): (160 + 40) / 80 = 2 and (120 + 30) / 60 = 2, so cell (2, 2) is
                // expected.
                const QRgb expected = cellColour((c.cropX + ox / 2) / 80, (c.cropY + oy / 2) / 60);
                EXPECT_TRUE(near(shown.pixel(ox, oy), expected, 6))
                    << "at " << ox << "," << oy << ": " << rgbText(shown.pixel(ox, oy)) << " not " << rgbText(expected);
            }
        EXPECT_EQ(context.zoom, 200);
        EXPECT_EQ(context.frameSize, TkCore::Size(640, 480));
    }
}

TEST_F(FrameRendering, PanStopsAtThePictureEdgeAndUnzoomResetsTheZoomState)
{
    FlagWord flags(0);
    VideoOutputParams request;
    request.zoom = 200;
    request.showZoomOverview = false;
    request.pointerX = 320;
    request.pointerY = 240;
    // Zooming with the pointer in the middle leaves the centre at 0.5, the starting point for the
    // drag.
    render(frameFor(cellPicture(640, 480)), request);
    EXPECT_FLOAT_EQ(context.zoomCenter.x, 0.5f);

    // A drag far to the right moves the window left until it meets the edge.
    request.dragOriginX = 320;
    request.dragOriginY = 240;
    // Only x moves away from the drag origin, so the vertical centre must stay at 0.5.
    request.pointerX = 320 + 5000;
    render(frameFor(cellPicture(640, 480)), request);
    // At 200 the window is half as wide as the picture, so its centre can come no nearer to the
    // edge than a quarter of the width.
    EXPECT_FLOAT_EQ(context.zoomCenter.x, 0.25f);
    EXPECT_FLOAT_EQ(context.zoomCenter.y, 0.5f);
    const QImage shown = view.lastPicture();
    // The window now covers columns 0 to 319 and rows 120 to 359. Shown pixel (80, 60) is picture
    // pixel (40, 150), in cell (0, 2).
    EXPECT_TRUE(near(shown.pixel(80, 60), cellColour(0, 2), 6)) << rgbText(shown.pixel(80, 60));

    request.zoom = 100;
    render(frameFor(cellPicture(640, 480)), request);
    EXPECT_EQ(context.zoom, 100);
    // Going back to 100 must forget the panned centre; otherwise the next zoom would start from
    // 0.25.
    EXPECT_FLOAT_EQ(context.zoomCenter.x, 0.5f);
    EXPECT_EQ(rectText(rect), rectText(TkCore::Rect(0, 0, 640, 480)));
}

TEST_F(FrameRendering, FirstRenderOfANewContextResetsItsZoomState)
{
    FlagWord flags(0);
    // A new context holds a marker in place of a zoom, by which the first render is told from a
    // later change.
    EXPECT_EQ(context.zoom, VideoOutputContext::NeverRenderedZoom);
    render(frameFor(cellPicture(320, 240)), VideoOutputParams());
    EXPECT_EQ(context.zoom, 100);
    EXPECT_EQ(context.frameSize, TkCore::Size(320, 240));
}

TEST_F(FrameRendering, SelectionIsOutlinedInRed)
{
    FlagWord flags(0);
    VideoOutputParams request;
    // A QRect made from two points includes both, so this one is 100 x 50 and its last row is 149.
    // That is why the bottom line is looked for at y 149 and the left one at x 100.
    request.selection = QRect(QPoint(100, 100), QPoint(199, 149));
    render(frameFor(cellPicture(640, 480)), request);
    const QImage shown = view.lastPicture();
    EXPECT_TRUE(near(shown.pixel(100, 120), qRgb(255, 0, 0), 8)) << rgbText(shown.pixel(100, 120));
    EXPECT_TRUE(near(shown.pixel(150, 149), qRgb(255, 0, 0), 8)) << rgbText(shown.pixel(150, 149));
    // Pixel (150, 125) lies in cell (1, 2), clear of the outline.
    EXPECT_TRUE(near(shown.pixel(150, 125), cellColour(1, 2), 6)) << "inside stays as it was";
}

// --- Presentation paths ------------------------------------------------------

TEST_F(FrameRendering, ToolkitCanvasGetsABgraPictureAndTheFrameInformation)
{
    FlagWord flags(0);
    auto out = QSharedPointer<IVideoOutputModuleContext>();
    // None of these rows has an output context, so whatever the acceleration kind, the picture
    // must reach the view through setPicture(), once and as a 32-bit RGB image.
    const struct {
        const char *name;
        int32_t kind;
        bool qtRendering;
        bool suppliesPixmaps;
    } cases[] = {
        {"no acceleration", 0, false, false},
        {"accelerated but painted by the toolkit", 2, true, false},
        {"VDPAU without output context", 1, false, false},
        {"Direct2D into a canvas-supplied picture", 3, false, true},
        {"no acceleration into a canvas-supplied picture", 0, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view.pictures = 0;
        view.infos = 0;
        // The view lives through all the cases, so its counters and lists are reset to make the
        // checks hold for one render.
        view.canvas.supplied.clear();
        view.canvas.suppliesPixmaps = c.suppliesPixmaps;
        auto frame = frameFor(cellPicture(320, 240), c.kind);
        frame->setQtRendering(c.qtRendering);
        render(frame, VideoOutputParams());
        ASSERT_EQ(view.pictureCount(), 1);
        const QImage shown = view.lastPicture();
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), QSize(320, 240));
        EXPECT_TRUE(near(shown.pixel(100, 70), cellColour(1, 1), 4)) << rgbText(shown.pixel(100, 70));
        EXPECT_EQ(view.infos, 1);
        EXPECT_EQ(view.infoTime.seconds(), 1001) << "the packet time of the frame";
        EXPECT_EQ(view.infoSize, TkCore::Size(320, 240));
        EXPECT_EQ(view.infoFlags, 0);
        if (c.suppliesPixmaps) {
            ASSERT_EQ(view.canvas.supplied.size(), 1u);
            // Equal addresses show that the canvas's own pixmap was filled and handed back, with
            // no copy in between.
            EXPECT_EQ(view.lastPixmap, view.canvas.supplied[0]) << "the filter wrote into the canvas's picture";
        }
    }
}

TEST_F(FrameRendering, RepeatedRenderShowsThePictureWithoutReportingTheFrameAgain)
{
    FlagWord flags(0);
    auto frame = frameFor(cellPicture(320, 240));
    render(frame, VideoOutputParams());
    // The same frame drawn again, for instance after a change of zoom, must update the picture but
    // not count as a newly arrived frame.
    frame->setRepeated(true);
    render(frame, VideoOutputParams());
    EXPECT_EQ(view.pictureCount(), 2);
    EXPECT_EQ(view.infos, 1);
}

TEST_F(FrameRendering, OutputContextIsWrittenUnderItsLockFromPrepareToDisplay)
{
    // Writing runs from prepare to display under one lock. Fitting needs the window size first,
    // which is read under a lock of its own and released before the target is worked out. The
    // number after display is 1 when the centre bit is set and 0 otherwise. Where prepare or
    // lockPixmap fails, the lock must still be released and nothing displayed.
    const struct {
        const char *name;
        uint32_t flags;
        bool prepares;
        bool locks;
        Calls expected;
        // The log message expected on failure; null marks the cases that must succeed.
        const char *critical;
        TkCore::Size window = TkCore::Size(800, 450);
    } cases[] = {
        {"shown centred",
         1,
         true,
         true,
         {"lock", "prepare 320x240", "lockPixmap", "unlockPixmap", "display 1", "unlock"},
         nullptr},
        {"shown at the top left",
         0,
         true,
         true,
         {"lock", "prepare 320x240", "lockPixmap", "unlockPixmap", "display 0", "unlock"},
         nullptr},
        {"fitted to the output window",
         2 | 4,
         true,
         true,
         {"lock", "windowSize", "unlock", "lock", "prepare 600x450", "lockPixmap", "unlockPixmap", "display 0",
          "unlock"},
         nullptr},
        // An odd width is scaled to the even one below it, as for the Qt canvas: the output paints the column.
        {"stretched to an odd output window",
         2,
         true,
         true,
         {"lock", "windowSize", "unlock", "lock", "prepare 800x450", "lockPixmap", "unlockPixmap", "display 0",
          "unlock"},
         nullptr,
         TkCore::Size(801, 450)},
        {"refused prepare", 0, false, true, {"lock", "prepare 320x240", "unlock"}, FrameRenderer::PrepareFailedMessage},
        {"no picture to lock",
         0,
         true,
         false,
         {"lock", "prepare 320x240", "lockPixmap", "unlock"},
         FrameRenderer::LockFailedMessage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FlagWord flags(c.flags);
        CapturingOutputModule module;
        module.prepares = c.prepares;
        module.locks = c.locks;
        module.window = c.window;
        // Declared after the module, so the context, which was given the module's pointer, is
        // destroyed before it. The module draws into memory, so the window value 1 does not have
        // to name a real window.
        QSharedPointer<IVideoOutputModuleContext> out(module.createContext(IVideoOutputModule::Window(1), nullptr));
        view.pictures = 0;
        view.infos = 0;
        AcqTest::QtLogCapture log;
        // The fitting cases get a picture larger than the window so that scaling really happens:
        // 1600 x 1200 becomes 600 x 450, or 800 x 450 when stretched.
        auto picture = c.flags & 2 ? cellPicture(1600, 1200) : cellPicture(320, 240);
        render(frameFor(picture, AccelerationKind::DirectDraw, out), VideoOutputParams());
        // The whole list is compared, so an extra, missing or misplaced call fails the case as
        // well.
        EXPECT_EQ(module.calls, c.expected);
        EXPECT_EQ(view.pictureCount(), 0) << "the canvas is not used";
        if (c.critical) {
            EXPECT_EQ(log.count(c.critical), 1);
            // A frame that could not be drawn must not be reported to the view as shown.
            EXPECT_EQ(view.infos, 0);
        } else {
            EXPECT_EQ(view.infos, 1);
            EXPECT_EQ(view.infoFlags, RenderCanvasFlag::OutputKind) << "an output module of kind 2";
            auto *surface = static_cast<CapturingOutputContext *>(out.data())->surface.get();
            ASSERT_NE(surface, nullptr);
            // Pixel (10, 10) of a BGRA surface: ten strides down and 4 bytes per pixel across,
            // with red at index 2.
            const uint8_t *px = surface->data() + 10 * surface->stride(0) + 4 * 10;
            EXPECT_TRUE(near(qRgb(px[2], px[1], px[0]), cellColour(0, 0), 4));
        }
    }
}

TEST_F(FrameRendering, OutputContextWritesInItsPreferredFormat)
{
    FlagWord flags(0);
    CapturingOutputModule module;
    // Set before the render, because prepare() makes the surface in this format. The renderer is
    // given the same format below, so what it writes matches the surface.
    module.format = TkImage::PixmapFormat(TkImage::PixmapFormat::RGB24);
    QSharedPointer<IVideoOutputModuleContext> out(module.createContext(IVideoOutputModule::Window(1), nullptr));
    render(frameFor(cellPicture(320, 240), AccelerationKind::DirectDraw, out), VideoOutputParams(),
           TkImage::PixmapFormat::RGB24);
    auto *surface = static_cast<CapturingOutputContext *>(out.data())->surface.get();
    ASSERT_NE(surface, nullptr);
    // RGB24 takes 3 bytes per pixel with red first, so the indexes run 0, 1, 2 here. Pixel (100,
    // 70) is in cell (1, 1).
    const uint8_t *px = surface->data() + 70 * surface->stride(0) + 3 * 100;
    EXPECT_TRUE(near(qRgb(px[0], px[1], px[2]), cellColour(1, 1), 4));
}

TEST_F(FrameRendering, AcceleratedKindsHandTheirPictureToTheOutputContext)
{
    FlagWord flags(0);
    // Both ownership rules must give the same calls. Following the wrong one would free the
    // picture twice or leak it.
    for (bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "module keeps pictures" : "caller deletes pictures");
        CapturingOutputModule module(0);
        module.keeps = keeps;
        QSharedPointer<IVideoOutputModuleContext> out(module.createContext(IVideoOutputModule::Window(1), nullptr));
        view.pictures = 0;
        view.infos = 0;
        render(frameFor(cellPicture(320, 240), AccelerationKind::Direct3D11, out), VideoOutputParams());
        // The finished picture is passed over whole, so there is no prepare and no surface to
        // lock; the single call still sits between lock and unlock.
        EXPECT_EQ(module.calls, (Calls{"lock", "showPixmap 0", "unlock"}));
        ASSERT_TRUE(module.shown);
        EXPECT_EQ(module.shown->format(), TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA));
        EXPECT_EQ(module.shown->size(), TkCore::Size(320, 240));
        EXPECT_EQ(view.pictureCount(), 0);
        EXPECT_EQ(view.infos, 1);
        EXPECT_EQ(view.infoFlags, 0) << "filter and output modules of kind 0";
    }
}

TEST_F(FrameRendering, ZeroSizeTargetSkipsTheRender)
{
    // The fit bits make the target depend on the canvas or window, so a size of 0 x 0 leaves
    // nothing to scale to. The word is changed again further down, and this object still gives
    // back the value from before the test.
    FlagWord flags(2 | 4);
    // A canvas not laid out yet.
    view.canvas.width = 0;
    view.canvas.height = 0;
    render(frameFor(cellPicture(640, 480)), VideoOutputParams());
    EXPECT_EQ(view.pictureCount(), 0);
    EXPECT_EQ(view.infos, 0);

    // An output window without pixels: nothing is prepared.
    CapturingOutputModule module;
    module.window = TkCore::Size(0, 0);
    QSharedPointer<IVideoOutputModuleContext> out(module.createContext(IVideoOutputModule::Window(1), nullptr));
    render(frameFor(cellPicture(640, 480), AccelerationKind::DirectDraw, out), VideoOutputParams());
    // The size is asked for and the lock released; the render then ends before any prepare, which
    // would have been given an empty size.
    EXPECT_EQ(module.calls, (Calls{"lock", "windowSize", "unlock"}));

    // A half of a one-pixel-wide picture has no width.
    setVideoOutputFlags(0);
    VideoOutputParams request;
    request.transformation = QStringLiteral("crop_left");
    // Half of a width of 1 is 1 / 2 = 0 in whole numbers, which must end the render as an empty
    // target does.
    render(frameFor(cellPicture(1, 10)), request);
    EXPECT_EQ(view.pictureCount(), 0);
}

TEST_F(FrameRendering, ZeroSizedViewDoesNotBreakTheZoomWindow)
{
    // The bits for fitting are left out, so the picture keeps its own size and is still shown
    // once, although the view has no pixels to place the pointer in.
    FlagWord flags(1);
    view.width = 0;
    view.height = 0;
    VideoOutputParams request;
    request.zoom = 400;
    request.pointerX = 10;
    request.pointerY = 10;
    render(frameFor(cellPicture(640, 480)), request);
    EXPECT_EQ(view.pictureCount(), 1);
    EXPECT_FLOAT_EQ(context.zoomCenter.x, 0.5f) << "a view without pixels zooms at its middle";
}

// --- Fisheye -----------------------------------------------------------------

TEST_F(FrameRendering, FisheyeDewarpsOnTheOpenGLCanvasOrWithTheFisheyeFilter)
{
    FlagWord flags(0);
    // Mode 9, the PTZ view, is left to the OpenGL canvas when it can be had: no software filter
    // runs and the picture is 512 x 512. When the switch is refused, the filter dewarps once at
    // 320 x 240. The other modes use the filter on the default canvas. The quad view starts on
    // OpenGL and ends on the default canvas, yet its picture has the 512 x 512 of the OpenGL one.
    const struct {
        const char *name;
        const char *transformation;
        int32_t canvasType;
        bool openGLAllowed;
        std::vector<int32_t> switches;
        int32_t canvasAfter;
        int softwareDewarps;
        uint32_t mode;
        TkCore::Size shownSize;
    } cases[] = {
        {"PTZ view switches to OpenGL", "fisheye_to_persp_ptz", 1, true, {2}, 2, 0, 9, {512, 512}},
        {"PTZ view already on OpenGL", "fisheye_to_persp_ptz", 2, true, {}, 2, 0, 9, {512, 512}},
        {"PTZ view without OpenGL", "fisheye_to_persp_ptz", 1, false, {2}, 1, 1, 9, {320, 240}},
        {"other mode back to the default canvas", "fisheye_to_quadview", 2, true, {1}, 1, 1, 4, {512, 512}},
        {"other mode on the default canvas", "fisheye_to_persp1", 1, true, {}, 1, 1, 5, {320, 240}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the program, so counts of earlier cases must be dropped first.
        FhTest::recorder() = FhTest::Recorder();
        view.canvas.type = c.canvasType;
        view.openGLAllowed = c.openGLAllowed;
        view.switches.clear();
        view.pictures = 0;
        VideoOutputParams request;
        request.transformation = QString::fromLatin1(c.transformation);
        render(frameFor(cellPicture(320, 240)), request);
        EXPECT_EQ(view.switches, c.switches);
        EXPECT_EQ(view.canvas.type, c.canvasAfter);
        EXPECT_EQ(FhTest::recorder().fisheyeFilters, c.softwareDewarps);
        // When the canvas dewarps, the recording filter is not used and has no mode to compare.
        if (c.softwareDewarps) {
            EXPECT_EQ(FhTest::recorder().fisheyeMode, c.mode);
        }
        EXPECT_EQ(view.canvas.lastFisheyeMode, c.mode) << "the canvas gets the fisheye request";
        ASSERT_EQ(view.pictureCount(), 1);
        EXPECT_EQ(view.lastPicture().size(), QSize(c.shownSize.width, c.shownSize.height));
    }
}

// A fisheye row whose module makes no contexts: the renderer finds no filter to dewarp with.
class ContextlessFisheye : public IVideoFilterModule
{
public:
    explicit ContextlessFisheye(TkThreading::IModuleThreading *t) : IVideoFilterModule("fisheye-correction", t) {}
    int32_t capabilities() const override { return 64; }
    // Accepts every pair of formats, so the missing context is the only thing that keeps this
    // filter from being used.
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override { return nullptr; }
};

// The same table is given to replaceModules() and later to restoreModules(), so both act on the
// same row.
const AcqTest::ModuleReplacement ContextlessFisheyeRow[] = {
    {"FisheyeCorrectionFilterModule", &createModule<ContextlessFisheye>},
};

// Top half bright, bottom half dark, neutral chroma: a view of the upper half of the lens shows only bright.
QSharedPointer<FrameDecoded> halvesPicture(int32_t width, int32_t height)
{
    auto *pixmap =
        new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P), width, height);
    for (int32_t y = 0; y < height; ++y)
        std::memset(pixmap->planeData(0) + y * pixmap->stride(0), y < height / 2 ? 200 : 40, size_t(width));
    std::memset(pixmap->planeData(1), 128, pixmap->planeSize(1));
    std::memset(pixmap->planeData(2), 128, pixmap->planeSize(2));
    auto decoded = QSharedPointer<FrameDecoded>::create(DataType::video(DataType::VideoJPEG));
    decoded->setPixmap(pixmap);
    decoded->setSize(width, height);
    return decoded;
}

TEST_F(FrameRendering, TheRegistrysFisheyeFilterDewarpsOnTheCanvas)
{
    // The suite's registry holds a recording fisheye filter that only notes its use. It is taken
    // down here and set up again at the end, because the other tests of the suite rely on it.
    FlagWord flags(0);
    // The real filters with the registry's own fisheye row.
    FhTest::RegistryTest::TearDownTestSuite();
    const struct {
        const char *transformation;
        bool bright;
    } cases[] = {{"fisheye_to_persp1", true}, {"fisheye_to_persp3", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.transformation);
        AcqTest::QtLogCapture log;
        VideoOutputParams request;
        request.transformation = QString::fromLatin1(c.transformation);
        QMutex mutex;
        // A handler made after the registry changed, so no filter that the fixture's handler may
        // hold from before is used. Its mutex is declared first because the handler takes its
        // address.
        StreamViewStreamHandler fresh(&mutex);
        view.pictures = 0;
        renderVideoFrame(&fresh, context, TkImage::PixmapFormat::BGRA, frameFor(halvesPicture(320, 240)), request, rect,
                         nullptr);
        EXPECT_EQ(log.count(FrameRenderer::NoFisheyeFilterMessage), 0);
        ASSERT_EQ(view.pictureCount(), 1);
        const QImage shown = view.lastPicture();
        // The middle and four points 8 pixels in from the corners must all agree, which shows that
        // the view lies wholly within one half of the lens picture.
        for (const QPoint &point :
             {QPoint(shown.width() / 2, shown.height() / 2), QPoint(8, 8), QPoint(shown.width() - 8, 8),
              QPoint(8, shown.height() - 8), QPoint(shown.width() - 8, shown.height() - 8)}) {
            const int red = qRed(shown.pixel(point));
            // The two checks together leave no room for a grey in between: a red of 100 is neither
            // above 150 nor below 80 and fails one of them for either kind of view.
            EXPECT_EQ(red > 150, c.bright) << point.x() << "," << point.y() << " red " << red;
            EXPECT_EQ(red < 80, !c.bright) << point.x() << "," << point.y() << " red " << red;
        }
    }
    FhTest::RegistryTest::SetUpTestSuite();
}

TEST_F(FrameRendering, WithoutAFisheyeFilterThePictureIsShownWithoutDewarping)
{
    FlagWord flags(0);
    // The real filters with a fisheye row whose module makes no contexts.
    FhTest::RegistryTest::TearDownTestSuite();
    // Asserted because with another fisheye row in place the test would not reach the case it is
    // about.
    ASSERT_TRUE(AcqTest::replaceModules(ContextlessFisheyeRow));
    {
        // The inner block ends the handler's life before the module rows are put back below.
        AcqTest::QtLogCapture log;
        VideoOutputParams request;
        request.transformation = QStringLiteral("fisheye_to_persp1");
        QMutex mutex;
        StreamViewStreamHandler fresh(&mutex);
        renderVideoFrame(&fresh, context, TkImage::PixmapFormat::BGRA, frameFor(cellPicture(320, 240)), request, rect,
                         nullptr);
        // The missing filter is reported once and the render goes on, showing the picture
        // undistorted.
        EXPECT_EQ(log.count(FrameRenderer::NoFisheyeFilterMessage), 1);
        ASSERT_EQ(view.pictureCount(), 1);
        EXPECT_TRUE(near(view.lastPicture().pixel(100, 70), cellColour(1, 1), 4)) << "shown as it came";
    }
    // The row is put back before the suite registers its modules again; otherwise the later tests
    // would start from the replaced row.
    AcqTest::restoreModules(ContextlessFisheyeRow, false);
    FhTest::RegistryTest::SetUpTestSuite();
}

TEST_F(FrameRendering, PlainRenderOnAnOpenGLCanvasGoesBackToTheDefaultCanvas)
{
    FlagWord flags(0);
    view.canvas.type = RenderCanvasType::OpenGL;
    render(frameFor(cellPicture(320, 240)), VideoOutputParams());
    // A request without a transformation needs no OpenGL, so exactly one switch, to type 1, is
    // expected, and the canvas is told mode 0 so that it stops dewarping.
    EXPECT_EQ(view.switches, (std::vector<int32_t>{1}));
    EXPECT_EQ(view.canvas.type, RenderCanvasType::Default);
    EXPECT_EQ(view.canvas.lastFisheyeMode, 0u);
}

// --- End to end --------------------------------------------------------------

TEST_F(FrameRendering, LiveMjpegColourBarsAreAcquiredDecodedAndRenderedOntoTheCanvas)
{
    ASSERT_TRUE(s_live) << s_whyNotLive;
    FlagWord flags(0);
    // Passed to the server as 0 and used afterwards as the port the camera connects to, so the
    // server has to be started first.
    int port = 0;
    auto server = AcqTest::startMjpegServer(port, 10, "smptebars=size=640x480", "/bars.mjpg");
    ASSERT_TRUE(server);

    auto cell = QSharedPointer<AcqTest::RenderingCell>::create(&view);
    auto thread = AcqTest::makeAcquisitionThread(
        AcqTest::makeCamera("/bars.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(), 61,
        QStringLiteral("bars"), QSharedPointer<AcqTest::TestStreamHandler>::create(),
        AcquisitionThread::DefaultPauseStepMs);
    ASSERT_TRUE(thread->prepare());
    // The cell listens before the pool starts the thread, so it gets the frames from the first one
    // on.
    thread->addListener(cell);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);

    // The result is kept and asserted only after the shutdown. Leaving the test here would destroy
    // the pool and the view with the thread still running.
    const bool enough = AcqTest::waitUntil([&] { return cell->rendered >= 5; }, 10000);
    pool.stopAll();
    pool.clear();
    thread->dispose();
    ASSERT_TRUE(enough) << cell->rendered << " frames rendered";

    // Read after the threads have stopped, so the picture and the frame information can no longer
    // change between the checks.
    const QImage shown = view.lastPicture();
    ASSERT_EQ(shown.format(), QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(640, 480));
    EXPECT_EQ(view.infoSize, TkCore::Size(640, 480));
    // The seven bars of the top part, 75 % white, yellow, cyan, green, magenta, red, blue.
    const QRgb bars[] = {qRgb(191, 191, 191), qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                         qRgb(191, 0, 191),   qRgb(191, 0, 0),   qRgb(0, 0, 191)};
    for (int i = 0; i < 7; ++i) {
        // The middle of each bar, counted in fourteenths of the width: bar 0 at 640 / 14 = 45 and
        // bar 6 at 13 * 640 / 14 = 594.
        const int x = (2 * i + 1) * 640 / 14;
        // The tolerance is wider than elsewhere because JPEG coding and the conversion from YUV
        // both shift the colours; the bars differ by 191 in at least one channel.
        EXPECT_TRUE(near(shown.pixel(x, 100), bars[i], 24)) << "bar " << i << ": " << rgbText(shown.pixel(x, 100));
    }
}

} // namespace

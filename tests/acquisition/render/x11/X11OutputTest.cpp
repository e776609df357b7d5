// The native video output on a real X server (Xvfb started here on a free
// display): frames rendered by renderVideoFrame into the output context of the
// registry's "directx" module show in a native toolkit window, centred with
// black borders or at the top left, read back from the server; resizing,
// input left to the toolkit's window, a re-created native window, and a
// 16-bit server whose visual is refused.
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/render/FrameRenderer.h"
#include "acquisition/render/IRenderView.h"
#include "acquisition/render/QPicturePixmapImage.h"
#include "acquisition/render/VideoFrame.h"
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"
#include "media/modules/ModulesController.h"
#include "media/output/video/DirectDrawX11.h"
#include "media/output/video/DirectXModule.h"
#include "media/types/PicturePixmap.h"
#include "support/LogCapture.h"
#include "support/QIModuleThreading.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// Set by XServerEnvironment before the first test. An empty name means that no server started, and
// g_whyNoDisplay then holds the reason each test reports.
std::string g_display;
std::string g_whyNoDisplay;

// Xvfb and the application object on its xcb platform, made only when the
// tests run (not when they are listed).
class XServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // It must not reset when its last client leaves, or the next one may find it gone.
        g_display = TvTest::startXvfb(m_server, {"-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"},
                                      &g_whyNoDisplay);
        // Not a fatal failure: GoogleTest would then report every test as skipped. Each fails on g_whyNoDisplay.
        if (g_display.empty()) {
            ADD_FAILURE() << g_whyNoDisplay;
            // Leaves m_app null, so no code that needs the application object may run; the fixture
            // checks g_display first.
            return;
        }
        // QGuiApplication picks its platform and connects to the display while it is constructed,
        // so both variables have to be set before that.
        qputenv("DISPLAY", g_display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, which
        // is longer than this function, hence the statics.
        static int argc = 1;
        static char name[] = "test_acquisition_render_x11";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override
    {
        // The application closes its connection while the server is still there. Stopping the
        // server first would break the connection under the toolkit.
        m_app.reset();
        m_server.stop();
    }

private:
    TvTest::PeerProcess m_server;
    std::unique_ptr<QGuiApplication> m_app;
};

// The toolkit's own connection, or null when the platform is not X11. It is borrowed, so callers
// must not disconnect it.
xcb_connection_t *toolkitConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Until the server has handled everything the toolkit sent.
void syncToolkit()
{
    // Pending events come first, since handling them may send further requests that the round trip
    // should cover.
    QCoreApplication::processEvents();
    // A server handles the requests of one connection in order, so this reply arrives after
    // everything sent before it. The focus itself is of no interest, and the reply is freed
    // because xcb allocates it.
    if (xcb_connection_t *c = toolkitConnection())
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// BGRA colour bars, eight over the width.
uint32_t barColour(int32_t x, int32_t width)
{
    // The words are written as alpha, red, green, blue, which lie in little-endian memory as B, G,
    // R, A.
    static const uint32_t bars[] = {0xFFFFFFFFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFF00FF00u,
                                    0xFFFF00FFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF102030u};
    // Integer division picks the bar. At width 640, x 79 gives 632 / 640 = 0, x 80 gives 1 and x
    // 639 gives 7. An x equal to the width would index past the table.
    return bars[x * 8 / width];
}

// Builds a decoded frame without a decoder, so each expected colour on screen can be computed with
// barColour().
QSharedPointer<FrameDecoded> colourBars(int32_t width, int32_t height)
{
    auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = barColour(x, width);
            std::memcpy(pixmap->data() + size_t(y) * pixmap->stride(0) + 4 * x, &c, 4);
        }
    auto decoded = QSharedPointer<FrameDecoded>::create(DataType::video(DataType::VideoJPEG));
    // The pixmap is handed over as a raw pointer and not deleted here.
    decoded->setPixmap(pixmap);
    decoded->setSize(width, height);
    return decoded;
}

// Supplies the timestamp and the media type that go with a picture. The 16 buffer bytes are never
// filled, as the picture itself comes from colourBars().
QSharedPointer<FrameObject> mediaFrame()
{
    auto *meta = new FrameMeta;
    meta->setTimestamp(TkCore::Timeval(1000, 0));
    return FrameObject::create(
        new Frame(Frame::TypeMedia, new FrameBuffer(DataType::video(DataType::VideoJPEG), 16), meta));
}

// The cell's view: its size follows the native window; the canvas is unused
// while an output context presents.
class WindowView : public IRenderView, public IRenderCanvas
{
public:
    // Keeps a reference, so the window has to outlive the view.
    explicit WindowView(QWindow &window) : m_window(window) {}
    IRenderCanvas *getImageCanvas() override { return this; }
    bool setCanvasType(int32_t kind, bool) override { return kind == RenderCanvasType::Default; }
    // Only counted: a picture arriving here would mean that the frame went to the canvas and not
    // to the output context.
    void setPicture(const QSharedPointer<QPicturePixmapImage> &) override { ++canvasPictures; }
    void setFrameInfos(const TkCore::Timeval &, const TkCore::Size &, int32_t) override {}
    // Asked from the window on every call, so a resize shows without telling the view.
    int32_t viewWidth() const override { return m_window.width(); }
    int32_t viewHeight() const override { return m_window.height(); }
    bool supportsCanvasType(int32_t kind) const override { return kind == RenderCanvasType::Default; }
    void setFilterParams(const IVideoFilterParams &) override {}
    // Leaves the size unchanged, so a 640 x 480 picture is meant to cover just that many pixels of
    // the window.
    TkCore::Size outputSize(const TkCore::Size &source) override { return source; }
    TkImage::PicturePixmap *createPixmap(const TkCore::Size &) override { return nullptr; }
    int32_t canvasWidth() const override { return m_window.width(); }
    int32_t canvasHeight() const override { return m_window.height(); }

    int canvasPictures = 0;

private:
    QWindow &m_window;
};

// Sets the shared display flags for one scope. The destructor puts the old word back even when a
// fatal assertion leaves the test early.
class FlagWord
{
public:
    // The initializer runs before the body, so the old word is saved before it is replaced.
    explicit FlagWord(uint32_t flags) : m_saved(videoOutputFlags()) { setVideoOutputFlags(flags); }
    ~FlagWord() { setVideoOutputFlags(m_saved); }

private:
    uint32_t m_saved;
};

// The server's pixels of a window, read on a connection of the test's own.
class ScreenReader
{
public:
    // Window ids are valid across the whole server, so a window made on the toolkit's connection
    // can be read on this one. xcb_connect does not return null on failure; ok() tells.
    explicit ScreenReader(const std::string &display) : m_conn(xcb_connect(display.c_str(), nullptr)) {}
    ~ScreenReader() { xcb_disconnect(m_conn); }
    bool ok() const { return !xcb_connection_has_error(m_conn); }
    xcb_connection_t *connection() const { return m_conn; }

    // BGRX words of a width x height area at 0, 0 of window; empty on failure.
    std::vector<uint32_t> read(xcb_window_t window, int32_t width, int32_t height)
    {
        // The window must be viewable and the area must lie within it and on the screen, or the
        // server answers with an error and image is null. Visible child windows are part of the
        // image, which is how the output's picture is seen through the cell window.
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_conn, xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
        std::vector<uint32_t> pixels;
        // Four bytes per pixel are expected, 1,920,000 for 800 x 600. A shorter reply leaves the
        // vector empty, and for that reason callers check its size before indexing.
        if (image && xcb_get_image_data_length(image) >= width * height * 4) {
            pixels.resize(size_t(width) * height);
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * 4);
        }
        // Also reached with a null image, which free() accepts.
        free(image);
        return pixels;
    }

private:
    xcb_connection_t *m_conn;
};

std::string hex(uint32_t v)
{
    char text[16];
    // The top byte is masked off because a 24-bit window does not define it: 0xFFFFFF00 becomes
    // "FFFF00". Text also makes a failed comparison readable as a colour.
    std::snprintf(text, sizeof text, "%06X", v & 0xFFFFFF);
    return text;
}

// Gives each test a shown 800 x 600 window and an output context on it. render() sends a picture
// through the real render path, and windowPixels() reads back what the server shows.
class X11Output : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // s_registered stays false here, but SetUp checks the display first and so reports the
        // actual cause.
        if (g_display.empty())
            return;
        s_registered = AcqTest::registerRealModules(&s_why);
    }

    void SetUp() override
    {
        ASSERT_FALSE(g_display.empty()) << g_whyNoDisplay;
        ASSERT_TRUE(s_registered) << s_why;
        window.resize(800, 600);
        window.show();
        QElapsedTimer waited;
        waited.start();
        // Exposure is reported by an event, so the loop has to process events while it waits.
        // After ten seconds it gives up and the assertion below fails.
        while (!window.isExposed() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(window.isExposed());
        // The output uses a connection of its own, and requests on two connections have no fixed
        // order. The window must be known to the server before its id is used there.
        syncToolkit();
        out.reset(ModulesController::instance()->createVideoOutputContext(IVideoOutputModule::Window(window.winId()),
                                                                          VideoLookupOptions(2), 0));
    }

    // Runs one frame through renderVideoFrame() into out. The context and rect are members, so a
    // second call in the same test continues from the state the first one left.
    void render(int32_t width, int32_t height)
    {
        auto frame = QSharedPointer<VideoFrame>::create(&view, out);
        frame->setFrame(mediaFrame());
        frame->setDecodedFrame(colourBars(width, height));
        frame->setAccelerationKind(AccelerationKind::DirectDraw);
        VideoOutputParams request;
        {
            QMutexLocker lock(&cellMutex);
            // Copied under the mutex that the handler shares, and the block ends before rendering:
            // QMutex is not recursive, so holding it on would block any lock the handler takes in
            // this thread.
            request = cellRequest;
        }
        renderVideoFrame(&handler, context, out->preferredPixmapFormat(), frame, request, rect, nullptr);
    }

    // The output's pictures travel on a connection of its own: the next lock
    // of its surface returns once the server has drawn the last one.
    static void settle(IVideoOutputModuleContext *output)
    {
        if (!output)
            return;
        // The picture may only be locked between lock() and unlock() of the context.
        output->lock();
        // Without a surface there is nothing drawn to wait for and nothing to unlock.
        if (output->lockPixmap())
            output->unlockPixmap();
        output->unlock();
    }

    // Reads the cell window at its current size. A test that has emptied out passes its own
    // output, so that the wait applies to the one that drew.
    std::vector<uint32_t> windowPixels(IVideoOutputModuleContext *output = nullptr)
    {
        settle(output ? output : out.data());
        ScreenReader reader(g_display);
        return reader.read(xcb_window_t(window.winId()), window.width(), window.height());
    }

    // Registration happens once for the whole suite, so its result is shared by all the fixture's
    // instances.
    static bool s_registered;
    static std::string s_why;
    // The order of the members matters: view refers to window and handler to cellMutex, so each is
    // declared after what it uses.
    QWindow window;
    WindowView view{window};
    QMutex cellMutex;
    StreamViewStreamHandler handler{&cellMutex};
    VideoOutputContext context;
    VideoOutputParams cellRequest;
    TkCore::Rect rect;
    // Last, so that it is destroyed first, while the native window under it still exists.
    QSharedPointer<IVideoOutputModuleContext> out;
};

bool X11Output::s_registered = false;
std::string X11Output::s_why;

TEST_F(X11Output, RegistryGivesTheRealModuleOnTheXcbPlatform)
{
    ASSERT_TRUE(out);
    EXPECT_STREQ(out->module()->name(), "directx");
    EXPECT_TRUE(dynamic_cast<DirectXModuleContext *>(out.data()));
    EXPECT_FALSE(static_cast<DirectXModuleContext *>(out.data())->threadAborted);
    EXPECT_EQ(out->windowSize(), TkCore::Size(800, 600));
}

TEST_F(X11Output, ColourBarsShowCentredWithBlackBordersOrAtTheTopLeft)
{
    ASSERT_TRUE(out);
    // Flag 1 is Center. The centred offsets are (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    const struct {
        const char *name;
        uint32_t flags;
        int32_t x0, y0;
    } cases[] = {{"centred", 1, 80, 60}, {"top left", 0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the old flags return before the next case sets its own.
        FlagWord flags(c.flags);
        // A fresh output each time: its main window is black until a picture lands.
        out.reset();
        // The old output was dropped beforehand: with a single reset() the new context would be
        // created while the old one still had its windows in the cell.
        out.reset(ModulesController::instance()->createVideoOutputContext(IVideoOutputModule::Window(window.winId()),
                                                                          VideoLookupOptions(2), 0));
        ASSERT_TRUE(out);
        TvTest::LogCapture log;
        render(640, 480);
        EXPECT_EQ(log.count("", TkCore::LogLevelError), 0);
        EXPECT_EQ(view.canvasPictures, 0) << "the output context presents, not the canvas";
        const std::vector<uint32_t> pixels = windowPixels();
        ASSERT_EQ(pixels.size(), 800u * 600u);
        // The row length of 800 holds because the size was asserted just above.
        auto at = [&](int32_t x, int32_t y) { return hex(pixels[size_t(y) * 800 + x]); };
        for (int32_t bar = 0; bar < 8; ++bar) {
            // The middle of each 80 pixel bar, for example 280 for bar 3, well away from the edges
            // between colours.
            const int32_t x = bar * 80 + 40;
            EXPECT_EQ(at(c.x0 + x, c.y0 + 240), hex(barColour(x, 640))) << "bar " << bar;
        }
        // Together with the opposite corner this shows that the picture is neither scaled nor cut:
        // the first pixel is white and the last one 102030.
        EXPECT_EQ(at(c.x0, c.y0), hex(barColour(0, 640)));
        EXPECT_EQ(at(c.x0 + 639, c.y0 + 479), hex(barColour(639, 640)));
        if (c.flags & 1) {
            // Points directly outside the picture on all four sides: it covers columns 80 to 719
            // and rows 60 to 539, so 79, 720, 59 and 540 must already be black. The other two are
            // window corners.
            for (auto [x, y] : {std::pair{0, 0}, {79, 300}, {720, 300}, {799, 599}, {400, 59}, {400, 540}})
                EXPECT_EQ(at(x, y), "000000") << x << "," << y;
        } else {
            // The main window is black where no picture lands.
            EXPECT_EQ(at(700, 300), "000000");
            EXPECT_EQ(at(300, 550), "000000");
        }
    }
}

TEST_F(X11Output, ResizedWindowIsFollowedAfterUpdateGeometry)
{
    ASSERT_TRUE(out);
    FlagWord flags(1);
    render(640, 480);
    window.resize(1000, 700);
    syncToolkit();
    QElapsedTimer waited;
    waited.start();
    // The toolkit learns its new size from an event, so the width changes only after events have
    // been processed.
    while (window.width() != 1000 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The output asks the server for the size on another connection, so everything the toolkit
    // sent has to be handled first.
    syncToolkit();
    out->lock();
    // Called between lock() and unlock() like the other work on the output.
    out->updateGeometry();
    out->unlock();
    EXPECT_EQ(out->windowSize(), TkCore::Size(1000, 700));
    render(640, 480);
    const std::vector<uint32_t> pixels = windowPixels();
    ASSERT_EQ(pixels.size(), 1000u * 700u);
    auto at = [&](int32_t x, int32_t y) { return hex(pixels[size_t(y) * 1000 + x]); };
    // The new offsets are (1000 - 640) / 2 = 180 and (700 - 480) / 2 = 110.
    EXPECT_EQ(at(180, 110), hex(barColour(0, 640)));
    EXPECT_EQ(at(180 + 639, 110 + 479), hex(barColour(639, 640)));
    // Again the pixels next to the picture, which now ends before column 820 and row 590, and two
    // far corners, one of them outside the old window size.
    for (auto [x, y] : {std::pair{179, 300}, {820, 300}, {500, 109}, {500, 590}, {999, 699}, {0, 0}})
        EXPECT_EQ(at(x, y), "000000") << x << "," << y;
}

// X passes an input event up to the parent when a window has not selected it. The output's windows
// cover the cell, so they must select none for the toolkit to receive mouse and keys.
TEST_F(X11Output, OutputWindowsTakeNoInputSoTheCellWindowGetsIt)
{
    ASSERT_TRUE(out);
    FlagWord flags(1);
    render(640, 480);
    ScreenReader reader(g_display);
    xcb_connection_t *c = reader.connection();
    const uint32_t input = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                           XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_ENTER_WINDOW |
                           XCB_EVENT_MASK_LEAVE_WINDOW;
    // Walks the window tree from the cell downwards. The cell itself is not checked, as the
    // toolkit does select input on it.
    std::vector<xcb_window_t> pending{xcb_window_t(window.winId())};
    int outputWindows = 0;
    while (!pending.empty()) {
        const xcb_window_t w = pending.back();
        pending.pop_back();
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        ASSERT_TRUE(tree);
        // Points into the tree reply, so the reply can be freed only after the loop.
        const xcb_window_t *kids = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
            ASSERT_TRUE(attributes);
            // all_event_masks joins the selections of every client, so those made on the output's
            // connection are visible from this one.
            EXPECT_EQ(attributes->all_event_masks & input, 0u) << "window " << kids[i];
            // Viewable means that the window and all its ancestors are mapped, so windows left
            // hidden do not pass.
            EXPECT_EQ(attributes->map_state, XCB_MAP_STATE_VIEWABLE);
            free(attributes);
            pending.push_back(kids[i]);
            ++outputWindows;
        }
        free(tree);
    }
    EXPECT_EQ(outputWindows, 2) << "the main window and the video window";
}

TEST_F(X11Output, RecreatedNativeWindowTakesTheLostSurfacePath)
{
    ASSERT_TRUE(out);
    FlagWord flags(1);
    render(640, 480);
    // The server destroys child windows together with their parent, so the output loses its own
    // windows here without being told by the test.
    window.destroy();
    syncToolkit();
    TvTest::LogCapture log;
    render(640, 480);
    render(640, 480);
    // At least one of the two renders has to report the loss; the exact number is left open.
    EXPECT_GE(log.count("[VideoOutput::DirectDraw] Cannot restore surface (error 0x88760239: DDERR_NOHWND)"), 1);
    // Gives the toolkit window a native window again before the output is torn down.
    window.create();
    window.show();
    syncToolkit();
    out.reset(); // the window thread ends although its windows went with the old native window
    // The capture has to be still active during the reset above, because the message is written
    // while the context goes away.
    EXPECT_TRUE(log.contains("[VideoOutput::DirectX] Stopping window event thread"));
}

TEST_F(X11Output, PlainTransferWithoutSharedMemoryShowsTheSamePicture)
{
    // Declared before the module that points to it, so it is destroyed after it.
    QIModuleThreading threading;
    DirectDrawX11::Options options;
    // Forces the slower path even though the server runs on this machine and could share memory.
    options.sharedMemory = false;
    DirectXModule module(&threading, DirectDrawX11::makePlatform(options));
    ASSERT_TRUE(module.initialize());
    // Removes the fixture's output, so that only the windows of the plain one lie in the cell.
    out.reset();
    {
        TvTest::LogCapture log;
        std::unique_ptr<IVideoOutputModuleContext> plain(
            module.createContext(IVideoOutputModule::Window(window.winId()), nullptr));
        EXPECT_TRUE(log.contains("plain transfer"));
        // An odd width, whose lines are shorter than the surface pitch.
        const int32_t width = 651, height = 470;
        // Without renderVideoFrame() the test keeps the order itself: lock, prepare, lock the
        // picture, fill it, unlock it, display, unlock.
        plain->lock();
        ASSERT_TRUE(plain->prepare(TkCore::Size(width, height)));
        TkImage::PicturePixmap *picture = plain->lockPixmap();
        ASSERT_TRUE(picture);
        // A line has 651 * 4 = 2604 bytes of pixels and padding after them. A transfer that
        // ignored the padding would shift each row against the one before.
        EXPECT_GT(picture->stride(0), width * 4);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t c = barColour(x, width);
                std::memcpy(picture->data() + size_t(y) * picture->stride(0) + 4 * x, &c, 4);
            }
        plain->unlockPixmap();
        EXPECT_TRUE(plain->display(1));
        plain->unlock();
        EXPECT_EQ(log.count("", TkCore::LogLevelError), 0);
        const std::vector<uint32_t> pixels = windowPixels(plain.get());
        ASSERT_EQ(pixels.size(), 800u * 600u);
        auto at = [&](int32_t x, int32_t y) { return hex(pixels[size_t(y) * 800 + x]); };
        // Integer division drops the half pixel: (800 - 651) / 2 = 74 and (600 - 470) / 2 = 65, so
        // the right border is one pixel wider than the left.
        const int32_t mx = (800 - width) / 2, my = (600 - height) / 2;
        // Columns 81 and 82 lie on either side of the first bar edge, as 81 * 8 = 648 is below 651
        // and 82 * 8 = 656 is above it. A picture shifted by one pixel fails there.
        for (auto [x, y] : {std::pair{0, 0}, {650, 0}, {0, 469}, {650, 469}, {81, 200}, {82, 200}, {325, 235}})
            EXPECT_EQ(at(mx + x, my + y), hex(barColour(x, width))) << x << "," << y;
        EXPECT_EQ(at(mx - 1, 300), "000000");
        EXPECT_EQ(at(mx + width, 300), "000000");
        EXPECT_EQ(at(400, my + height), "000000");
    }
    // The context ended with the block above, so nothing uses the module any more when it is
    // disposed of.
    module.dispose();
}

TEST_F(X11Output, SixteenBitServerIsRefusedAtTheFirstPicture)
{
    TvTest::PeerProcess server;
    std::string why;
    const std::string display =
        TvTest::startXvfb(server, {"-screen", "0", "640x480x16", "-nolisten", "tcp", "-noreset"}, &why);
    ASSERT_FALSE(display.empty()) << why;
    QIModuleThreading threading;
    DirectDrawX11::Options options;
    options.display = display;
    // The toolkit is connected to the 24-bit server, so the output must accept a display that is
    // not the toolkit's.
    options.requireToolkitPlatform = false;
    DirectXModule module(&threading, DirectDrawX11::makePlatform(options));
    ASSERT_TRUE(module.initialize());
    // A bare window of that server stands in for the cell's.
    xcb_connection_t *c = xcb_connect(display.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c)) << display;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t cell = xcb_generate_id(c);
    // Depth and visual are copied from the root window, so the cell has 16 bits per pixel like its
    // server.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, cell, screen->root, 0, 0, 320, 240, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, cell);
    // Flushes the requests and waits for them, since the output looks the window up on a
    // connection of its own.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    {
        TvTest::LogCapture log;
        std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(cell, nullptr));
        context->lock();
        // Creating the context succeeds; the refusal shows only when a surface is needed.
        EXPECT_FALSE(context->prepare(TkCore::Size(160, 120)));
        // After a failed prepare() there is no surface, so a caller gets null and no picture to
        // write into.
        EXPECT_EQ(context->lockPixmap(), nullptr);
        context->unlock();
        EXPECT_TRUE(log.contains("[VideoOutput::DirectDraw] Create video surface RGB Bit count is 16"));
        EXPECT_TRUE(log.contains(DirectXOutput::UnableToCreateSurfaceMessage, TkCore::LogLevelError));
    }
    module.dispose();
    // Comes last, because closing this connection makes the server destroy the cell window.
    xcb_disconnect(c);
}

} // namespace

#include "support/XcbSanitizerOptions.h"

// GoogleTest removes its own flags from the arguments first. The environment only starts the
// server inside RUN_ALL_TESTS(), and GoogleTest owns and deletes it.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new XServerEnvironment);
    return RUN_ALL_TESTS();
}

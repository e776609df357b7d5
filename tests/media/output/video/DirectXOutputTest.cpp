// The native video output on the memory display: window layout of a context,
// pictures centred or at the top left, borders painted once per geometry,
// surface reuse, lost surfaces and display mode changes, set-up failures that
// give a context which refuses every frame, the stop during a display, and
// sixteen contexts at once.
#include "media/output/video/DirectDrawMemory.h"
#include "media/output/video/DirectXModule.h"
#include "support/LogCapture.h"
#include "support/QIModuleThreading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace
{

using DirectDraw::Rect;
using DirectDraw::WindowId;
using DirectDrawMemory::Display;

// Pixels are compared as whole 32-bit words, so the top byte counts too: painted black has it at
// zero, while the grey of an untouched screen has it at FF.
constexpr uint32_t Black = 0x00000000u;
constexpr uint32_t Grey = 0xFF808080u;

// Eight vertical bars over the width, one colour each (BGRA words).
uint32_t barColour(int32_t x, int32_t width)
{
    static const uint32_t bars[] = {0xFFFFFFFFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFF00FF00u,
                                    0xFFFF00FFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF102030u};
    // Integer division picks the bar: at width 640, x = 79 gives 632 / 640 = 0 and x = 80 gives 1.
    // x must stay below the width, or the index runs past the eight entries.
    return bars[x * 8 / width];
}

// Writes bars into the locked picture through its own strides, as a filter does.
bool writeBars(TkImage::PicturePixmap *picture)
{
    if (!picture || !picture->data())
        return false;
    for (int32_t y = 0; y < picture->height(); ++y) {
        // Lines are found through the stride, which can be larger than four bytes times the width;
        // writing the picture as one packed block would slant it.
        uint8_t *line = picture->data() + size_t(y) * picture->stride(0);
        for (int32_t x = 0; x < picture->width(); ++x) {
            const uint32_t c = barColour(x, picture->width());
            std::memcpy(line + 4 * x, &c, 4);
        }
    }
    return true;
}

// One frame as the renderer gives it: under the context's lock, prepare, lock,
// write, unlock, display.
bool present(IVideoOutputModuleContext *context, TkCore::Size size, int32_t flags)
{
    context->lock();
    bool shown = false;
    // A refused prepare skips the rest of the frame, but the context is still unlocked at the end,
    // so a failed frame does not block the next one.
    if (context->prepare(size)) {
        if (TkImage::PicturePixmap *picture = context->lockPixmap()) {
            // The result is kept until the picture is unlocked, since the unlock has to follow a
            // successful lock even when nothing was written, and has to come before the display.
            const bool written = writeBars(picture);
            context->unlockPixmap();
            if (written)
                shown = context->display(flags);
        }
    }
    context->unlock();
    return shown;
}

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// Gives each test its own screen in memory of 1280 x 800 and a module on top of it. The module is
// not initialised here, so a test can set faults first.
class DirectXOutputModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen is shared with the module, so faults set and counters read through this
        // pointer concern the very display the module draws on.
        display = std::make_shared<Display>(1280, 800);
        module = std::make_unique<DirectXModule>(&threading, display);
    }
    void TearDown() override
    {
        // Tests that make the initialisation fail end in another state and must not be disposed.
        if (module->state() == IModule::StateInitialized)
            module->dispose();
    }
    void initialize() { ASSERT_TRUE(module->initialize()); }
    std::unique_ptr<DirectXModuleContext> contextOn(WindowId window)
    {
        // The caller owns the returned context. It is cast to its concrete type because the tests
        // read fields such as threadAborted, windowSize and thread.
        return std::unique_ptr<DirectXModuleContext>(
            static_cast<DirectXModuleContext *>(module->createContext(window, nullptr)));
    }

    QIModuleThreading threading;
    std::shared_ptr<Display> display;
    std::unique_ptr<DirectXModule> module;
    // The cell's window: 800 x 600 at 100, 50 of the screen.
    const Rect cellRect{100, 50, 900, 650};
};

// --- Module ------------------------------------------------------------------------

TEST_F(DirectXOutputModule, ModuleAnswersAsTheVideoOutputOfKind2)
{
    initialize();
    EXPECT_STREQ(module->name(), "directx");
    EXPECT_EQ(module->kind(), 2);
    EXPECT_EQ(module->capabilities(), 0);
    EXPECT_TRUE(module->supports());
    EXPECT_FALSE(module->keepsPixmaps());
    // Without a context the answer is the default format; the BGRA answer needs a context, as
    // checked two lines on.
    EXPECT_EQ(module->preferredPixmapFormat(nullptr), TkImage::PixmapFormat());
    auto context = contextOn(display->createTopWindow(cellRect));
    EXPECT_EQ(module->preferredPixmapFormat(context.get()), TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA));
    TkImage::PicturePixmapDefault made(TkImage::PixmapFormat::BGRA, 4, 4);
    // A module that keeps no pixmaps refuses to show one, and the calls below answer false when
    // given no context.
    EXPECT_FALSE(module->showPixmap(context.get(), &made, 0));
    EXPECT_FALSE(module->prepare(nullptr, TkCore::Size(4, 4)));
    EXPECT_FALSE(module->display(nullptr, 1));
    EXPECT_FALSE(module->clear(nullptr));
}

TEST_F(DirectXOutputModule, MissingDisplaySystemFailsInitialisationWithOneErrorLine)
{
    // Must be set before initialize, which is where the display system is loaded.
    display->faults.loads = false;
    TvTest::LogCapture log;
    EXPECT_FALSE(module->initialize());
    EXPECT_EQ(module->state(), IModule::StateInitializationFailed);
    EXPECT_EQ(log.count(""), 1) << "one line, whatever its level";
    EXPECT_EQ(log.count(DirectXOutput::LibraryLoadingFailedMessage, TkCore::LogLevelError), 1);
}

TEST_F(DirectXOutputModule, X11OutputRefusesTheOffscreenPlatformWithOneErrorLine)
{
    // Built without a display argument, so this module does not use the memory display of the
    // fixture.
    DirectXModule x11(&threading);
    TvTest::LogCapture log;
    EXPECT_FALSE(x11.initialize());
    EXPECT_EQ(log.count(""), 1) << "one line, whatever its level";
    EXPECT_EQ(log.count(DirectXOutput::LibraryLoadingFailedMessage, TkCore::LogLevelError), 1);
}

TEST(DirectDrawNames, ResultCodesKeepTheirNamesAndUnknownOnesAreEmpty)
{
    EXPECT_EQ(DirectDraw::errorNameCount(), 119);
    // The last three rows have no name: zero, a code with the same 0x8876 prefix as named ones,
    // and all bits set. The answer is an empty string and not null, so it can go straight into a
    // log line.
    const struct {
        DirectDraw::Result code;
        const char *name;
    } cases[] = {
        {0x887601C2u, "DDERR_SURFACELOST"},
        {0x8876024Bu, "DDERR_WRONGMODE"},
        {0x8876021Cu, "DDERR_WASSTILLDRAWING"},
        {0x80004005u, "DDERR_GENERIC"},
        {0x80070057u, "DDERR_INVALIDPARAMS"},
        {0x8007000Eu, "DDERR_OUTOFMEMORY"},
        {0x80004001u, "DDERR_UNSUPPORTED"},
        {0x800401F0u, "DDERR_NOTINITIALIZED"},
        {0x88760005u, "DDERR_ALREADYINITIALIZED"},
        {0x887602B9u, "DDERR_NODRIVERSUPPORT"},
        {0, ""},
        {0x88760001u, ""},
        {0xFFFFFFFFu, ""},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(DirectDraw::errorName(c.code), c.name) << hex(c.code);
}

// --- Window thread ----------------------------------------------------------------

TEST_F(DirectXOutputModule, ContextPlacesABlackMainWindowAndAHiddenVideoWindowInTheCell)
{
    initialize();
    const WindowId cell = display->createTopWindow(cellRect);
    // Opened before the context is made, because the creation lines are checked as well as those
    // written at its end.
    TvTest::LogCapture log;
    auto context = contextOn(cell);
    ASSERT_TRUE(context);
    EXPECT_FALSE(context->threadAborted);
    EXPECT_FALSE(log.contains(DirectXOutput::ThreadAbortedMessage));
    EXPECT_TRUE(log.contains("[VideoOutput::DirectX] DirectX context created 0x", TkCore::LogLevelInfo));
    EXPECT_TRUE(log.contains("[VideoOutput::DirectDraw] Detected device 'memory': screen in memory"));
    EXPECT_EQ(context->windowSize, TkCore::Size(800, 600));
    EXPECT_EQ(module->windowSize(context.get()), TkCore::Size(800, 600));
    EXPECT_EQ(context->parentRect, cellRect);

    // The windows are nested: the cell holds the main window, which holds the video window. Child
    // rectangles are relative to their parent, so both start at 0, 0 although the cell lies at
    // 100, 50.
    const auto mains = display->children(cell);
    ASSERT_EQ(mains.size(), 1u);
    const auto main = display->window(mains[0]);
    EXPECT_EQ(main->rect, (Rect{0, 0, 800, 600}));
    EXPECT_TRUE(main->visible);
    EXPECT_TRUE(main->style & DirectDraw::WindowBlackBackground);
    const auto videos = display->children(mains[0]);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(display->window(videos[0])->rect, (Rect{0, 0, 800, 600}));
    EXPECT_FALSE(display->window(videos[0])->visible) << "hidden until the first picture";

    // Destroying the context stops its window thread, so the loop counter, the windows and the
    // last log lines can be checked right after it without waiting.
    context.reset();
    EXPECT_EQ(display->counters().messageLoops, 1) << "the thread pumped its messages until the stop";
    EXPECT_TRUE(display->children(cell).empty()) << "the thread took its windows away";
    EXPECT_TRUE(log.contains("[VideoOutput::DirectX] Stopping window event thread", TkCore::LogLevelInfo));
    EXPECT_TRUE(log.contains("[VideoOutput::DirectX] DirectX context destroyed 0x", TkCore::LogLevelInfo));
}

TEST_F(DirectXOutputModule, FailedSetUpGivesAContextThatRefusesEveryFrameAndNeverHangs)
{
    using Faults = Display::Faults;
    // Each row breaks one step of the set-up, in the order windows, device, primary surface, and
    // lists the error lines expected exactly once. The window steps end with a line of DirectX,
    // the later ones with a line of DirectDraw.
    const struct {
        const char *name;
        std::function<void(Faults &)> fault;
        std::vector<std::string> lines;
    } cases[] = {
        {"no window system",
         [](Faults &f) { f.windowSystem = false; },
         {"[VideoOutput::DirectX] Error to create the main window", "[VideoOutput::DirectX] Initialization failed"}},
        {"main window",
         [](Faults &f) { f.failWindowNumber = 1; },
         {"[VideoOutput::DirectX] Error to create the main window", "[VideoOutput::DirectX] Initialization failed"}},
        {"video window",
         [](Faults &f) { f.failWindowNumber = 2; },
         {"[VideoOutput::DirectX] Error to create the video window", "[VideoOutput::DirectX] Initialization failed"}},
        {"enumeration",
         [](Faults &f) { f.enumerate = DirectDraw::Err::Generic; },
         {"[VideoOutput::DirectDraw] Cannot enumerate DirectDraw devices (error 0x80004005: DDERR_GENERIC)",
          "[VideoOutput::DirectDraw] Initialization failed"}},
        {"device",
         [](Faults &f) { f.createDevice = DirectDraw::Err::OutOfMemory; },
         {"[VideoOutput::DirectDraw] Cannot create DirectDraw object (error 0x8007000E: DDERR_OUTOFMEMORY)",
          "[VideoOutput::DirectDraw] Initialization failed"}},
        {"cooperative level and caps both logged",
         [](Faults &f) {
             // Two faults at once: the failed cooperative level does not keep the capabilities
             // from being asked, so both lines appear. 225 is 0xE1, which gives the code
             // 0x887600E1 in the text.
             f.cooperativeLevel = DirectDraw::code(225);
             f.caps = DirectDraw::Err::Unsupported;
         },
         {"[VideoOutput::DirectDraw] Cannot set DirectDraw cooperative level (error 0x887600E1: "
          "DDERR_NOEXCLUSIVEMODE)",
          "[VideoOutput::DirectDraw] Cannot get DirectDraw capacity (error 0x80004001: DDERR_UNSUPPORTED)",
          "[VideoOutput::DirectDraw] Initialization failed"}},
        {"primary surface",
         [](Faults &f) { f.primary = DirectDraw::code(1); },
         {"[VideoOutput::DirectDraw] Cannot create DirectDraw primary surface (error 0x88760001: )",
          "[VideoOutput::DirectDraw] Open display failed"}},
    };
    initialize();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one display, so the fault of the previous row is cleared before the next
        // one is set.
        display->faults = Faults();
        c.fault(display->faults);
        const WindowId cell = display->createTopWindow(cellRect);
        TvTest::LogCapture log;
        auto context = contextOn(cell);
        ASSERT_TRUE(context) << "a context is returned in every case";
        EXPECT_TRUE(context->threadAborted);
        EXPECT_EQ(log.count(DirectXOutput::ThreadAbortedMessage, TkCore::LogLevelError), 1);
        for (const std::string &line : c.lines)
            EXPECT_EQ(log.count(line, TkCore::LogLevelError), 1) << line;
        // The set-up failure shows only as a flag and in the log, so callers learn of it by frames
        // that are refused, here twice in a row.
        EXPECT_FALSE(present(context.get(), TkCore::Size(64, 48), 1));
        EXPECT_FALSE(present(context.get(), TkCore::Size(64, 48), 1)) << "and on every later frame";
        context->lock();
        // Unlike a frame, a clear on an aborted context answers true, and a geometry update has to
        // return as well. Both run under the context's lock, as a caller would do it.
        EXPECT_TRUE(context->clear());
        context->updateGeometry();
        context->unlock();
        context.reset();
        EXPECT_TRUE(display->children(cell).empty());
        // The context takes away its own child windows, but the cell belongs to the test, which
        // removes it before the next case uses the same place.
        display->destroyWindow(cell);
    }
}

TEST_F(DirectXOutputModule, ClipperThatCannotBeMadeLeavesTheOutputReadyAndUnclipped)
{
    initialize();
    // The clipper belongs to the set-up of a context, so the fault can be set after the module was
    // initialised.
    display->faults.clipper = DirectDraw::Err::OutOfMemory;
    TvTest::LogCapture log;
    auto context = contextOn(display->createTopWindow(cellRect));
    EXPECT_FALSE(context->threadAborted);
    EXPECT_EQ(log.count("", TkCore::LogLevelError), 1);
    EXPECT_TRUE(log.contains("[VideoOutput::DirectDraw] Cannot create DirectDraw clipper (error 0x8007000E: "
                             "DDERR_OUTOFMEMORY)"));
    // Without flag 1 the picture goes to the top left, so the first pixel of the cell at 100, 50
    // must carry the first bar.
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 0));
    EXPECT_EQ(display->pixel(100, 50), barColour(0, 640));
}

// --- Presentation -----------------------------------------------------------------

TEST_F(DirectXOutputModule, PictureIsCentredWithBlackBordersOrAtTheTopLeft)
{
    initialize();
    // Centred in 800 x 600, a picture of 640 x 480 leaves 80 columns and 60 rows on each side: 100
    // + 80 = 180 and 50 + 60 = 110. The four fills are the bands above, below, left and right.
    const struct {
        const char *name;
        int32_t flags;
        int32_t x0, y0;
        int fills;
    } cases[] = {
        {"centred", 1, 180, 110, 4},
        {"top left", 0, 100, 50, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        display->fillScreen(Grey);
        // The counter runs on over both cases, so the difference is compared and not the total.
        const int fillsBefore = display->counters().fills;
        auto context = contextOn(display->createTopWindow(cellRect));
        ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), c.flags));
        EXPECT_EQ(display->counters().fills - fillsBefore, c.fills);
        // Corners and the bar edges of the picture, through the surface's pitch.
        for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {79, 240}, {80, 240}, {400, 300}}) {
            EXPECT_EQ(hex(display->pixel(c.x0 + x, c.y0 + y)), hex(barColour(x, 640))) << x << "," << y;
        }
        if (c.flags & 1) {
            // Beside the corners of the cell, these points touch the picture's edges: columns 179
            // and 820 lie just outside 180 to 819, rows 109 and 590 just outside 110 to 589.
            for (auto [x, y] : {std::pair{100, 50}, {179, 300}, {820, 300}, {899, 649}, {500, 109}, {500, 590}})
                EXPECT_EQ(hex(display->pixel(x, y)), hex(Black)) << x << "," << y;
        } else {
            // This point is inside the cell but beyond the picture, which ends at column 739 and
            // row 529, so it must keep the grey.
            EXPECT_EQ(hex(display->pixel(800, 600)), hex(Grey)) << "no border painting";
        }
        EXPECT_EQ(hex(display->pixel(99, 300)), hex(Grey)) << "nothing outside the cell";
        EXPECT_EQ(hex(display->pixel(500, 650)), hex(Grey)) << "nothing outside the cell";
    }
}

TEST_F(DirectXOutputModule, LockedPictureStrideIsTheSurfacePitch)
{
    initialize();
    auto context = contextOn(display->createTopWindow(cellRect));
    // An odd and an even width, because the stride seen after the unlock is rounded up to an even
    // number of pixels: 641 gives 642 x 4 = 2568 bytes, 640 gives 2560.
    for (int32_t width : {641, 640}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(context->prepare(TkCore::Size(width, 100)));
        TkImage::PicturePixmap *picture = context->lockPixmap();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->format(), TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA));
        EXPECT_EQ(picture->size(), TkCore::Size(width, 100));
        EXPECT_EQ(picture->stride(0), width * 4 + display->faults.pitchPadding);
        EXPECT_EQ(picture->planeStride(0), picture->stride(0));
        context->unlockPixmap();
        // The picture object outlives the unlock, but its pointer into the surface does not: a
        // caller who writes later finds null instead of memory that is no longer locked.
        EXPECT_EQ(picture->data(), nullptr) << "no memory kept after the unlock";
        EXPECT_EQ(picture->stride(0), (width + (width & 1)) * 4);
    }
}

TEST_F(DirectXOutputModule, BordersArePaintedOnceAfterEachGeometryChangeAndFollowTheResize)
{
    initialize();
    const WindowId cell = display->createTopWindow(cellRect);
    auto context = contextOn(cell);
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    EXPECT_EQ(display->counters().fills, 4) << "only after the first frame";

    // The window has not changed here, yet the call alone is enough to have the borders painted
    // again with the next frame, and just that one.
    context->lock();
    context->updateGeometry();
    context->unlock();
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    EXPECT_EQ(display->counters().fills, 8) << "repainted once after updateGeometry";

    // Wiping the screen makes sure that the pixels checked below come from the frame after the
    // move.
    display->fillScreen(Grey);
    // The cell is now 1000 x 700. The context takes this over when updateGeometry is called, and
    // resizes both of its windows to match.
    display->moveWindow(cell, Rect{50, 40, 1050, 740});
    context->lock();
    context->updateGeometry();
    context->unlock();
    EXPECT_EQ(context->windowSize, TkCore::Size(1000, 700));
    const WindowId main = display->children(cell).at(0);
    EXPECT_EQ(display->window(main)->rect, (Rect{0, 0, 1000, 700}));
    EXPECT_EQ(display->window(display->children(main).at(0))->rect, (Rect{0, 0, 1000, 700}));
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    EXPECT_EQ(display->counters().fills, 12);
    // The margins are (1000 - 640) / 2 = 180 and (700 - 480) / 2 = 110, counted from the new
    // corner at 50, 40.
    EXPECT_EQ(hex(display->pixel(50 + 180, 40 + 110)), hex(barColour(0, 640)));
    EXPECT_EQ(hex(display->pixel(50 + 179, 40 + 110)), hex(Black));
    EXPECT_EQ(hex(display->pixel(1049, 739)), hex(Black));
}

TEST_F(DirectXOutputModule, PictureFillingTheWindowPaintsNoBorder)
{
    initialize();
    auto context = contextOn(display->createTopWindow(cellRect));
    ASSERT_TRUE(present(context.get(), TkCore::Size(800, 600), 1));
    EXPECT_EQ(display->counters().fills, 0);
}

// An odd window width is scaled to the even width below it: the column left beside the
// picture is a band of its own, on one side only.
TEST_F(DirectXOutputModule, BandOfOnePixelOnOneSideIsPaintedBlack)
{
    initialize();
    // One pixel left over does not split in two: (800 - 799) / 2 is 0, so the picture starts at
    // the cell's corner and the whole rest falls on the far side, column 899 or row 649. A test
    // for equal bands on both sides would miss it.
    const struct {
        const char *name;
        TkCore::Size picture;
        int32_t x, y;
    } cases[] = {
        {"a column on the right", {799, 600}, 899, 300},
        {"a row at the bottom", {800, 599}, 500, 649},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        display->fillScreen(Grey);
        const int fillsBefore = display->counters().fills;
        auto context = contextOn(display->createTopWindow(cellRect));
        ASSERT_TRUE(present(context.get(), c.picture, 1));
        EXPECT_EQ(display->counters().fills - fillsBefore, 1);
        EXPECT_EQ(hex(display->pixel(c.x, c.y)), hex(Black));
        EXPECT_EQ(hex(display->pixel(100, 50)), hex(barColour(0, c.picture.width))) << "the picture at the top left";
        EXPECT_EQ(hex(display->pixel(900, 300)), hex(Grey)) << "nothing outside the cell";
    }
}

TEST_F(DirectXOutputModule, SurfaceIsMadeAgainOnlyWhenThePictureSizeChanges)
{
    initialize();
    auto context = contextOn(display->createTopWindow(cellRect));
    // Opened after the context was made, so the counts cover the frames alone.
    TvTest::LogCapture log;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(present(context.get(), TkCore::Size(320, 240), 1));
    EXPECT_EQ(display->counters().offscreens, 1);
    EXPECT_EQ(log.count("[VideoOutput::DirectDraw] Creating video surface of size (320x240)"), 1);
    EXPECT_EQ(log.count("[VideoOutput::DirectDraw] Create video surface RGB Bit count is 32"), 1);
    EXPECT_FALSE(log.contains("Destroying old video surface"));
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    // The counter includes the first surface: one for the three small frames and one for the new
    // size. The old surface is dropped just once, which the log line confirms.
    EXPECT_EQ(display->counters().offscreens, 2);
    EXPECT_EQ(log.count("[VideoOutput::DirectDraw] Destroying old video surface", TkCore::LogLevelInfo), 1);
    EXPECT_EQ(display->counters().pictureBlits, 4);
}

TEST_F(DirectXOutputModule, LostSurfacesAreRestoredAndAModeChangeReopensOnlyThePrimary)
{
    initialize();
    auto context = contextOn(display->createTopWindow(cellRect));
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));

    // The argument says whether the display mode changed too. Here it did not, so both surfaces
    // can be restored without being made anew.
    display->loseSurfaces(false);
    TvTest::LogCapture log;
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    // A copy of the counters at this moment; it is read again after the mode change below.
    auto counters = display->counters();
    EXPECT_EQ(counters.primaries, 1) << "restored in place";
    EXPECT_EQ(counters.offscreens, 1);
    EXPECT_EQ(counters.restores, 2) << "the primary in prepare, the picture surface at its lock";
    // One lock for the first frame and two for the second, as the lost surface fails the first
    // try. The check also guards the index size() - 2 below, which would wrap around on a shorter
    // list.
    ASSERT_GE(counters.lockFlags.size(), 3u);
    EXPECT_EQ(counters.lockFlags[counters.lockFlags.size() - 2], DirectDraw::LockWait | DirectDraw::LockNoSysLock);
    EXPECT_EQ(counters.lockFlags.back(), DirectDraw::LockWait);
    EXPECT_EQ(log.count("", TkCore::LogLevelError), 0);

    // After a mode change a restore is not enough for the primary surface, which has to be opened
    // again, while the picture surface is still usable once restored.
    display->loseSurfaces(true);
    // Grey again, so that the bar colour found below proves that the frame reached the screen
    // through the new primary.
    display->fillScreen(Grey);
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    counters = display->counters();
    EXPECT_EQ(counters.primaries, 2) << "a new primary surface after the mode change";
    EXPECT_EQ(counters.offscreens, 1) << "the picture surface is kept";
    EXPECT_EQ(hex(display->pixel(180, 110)), hex(barColour(0, 640))) << "the new primary is clipped to the window";
    EXPECT_EQ(log.count("", TkCore::LogLevelError), 0);
}

TEST_F(DirectXOutputModule, LockWithoutNoSysLockIsTriedWhenRefused)
{
    initialize();
    // The first try asks for a lock without the system lock. When that is refused, the same frame
    // has to go on with the plain waiting lock, with exactly two tries in all.
    display->faults.refuseNoSysLock = true;
    auto context = contextOn(display->createTopWindow(cellRect));
    ASSERT_TRUE(present(context.get(), TkCore::Size(64, 48), 0));
    EXPECT_EQ(display->counters().lockFlags,
              (std::vector<uint32_t>{DirectDraw::LockWait | DirectDraw::LockNoSysLock, DirectDraw::LockWait}));
}

TEST_F(DirectXOutputModule, RecreatedParentWindowTakesTheLostSurfacePath)
{
    initialize();
    const WindowId cell = display->createTopWindow(cellRect);
    auto context = contextOn(cell);
    ASSERT_TRUE(present(context.get(), TkCore::Size(640, 480), 1));
    // The window goes away under a living context, as when a parent is recreated. The surfaces
    // then cannot be restored for lack of a window.
    display->destroyWindow(cell);
    TvTest::LogCapture log;
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(present(context.get(), TkCore::Size(640, 480), 1));
    // One line for each of the two frames: the restore is tried again every time and the failure
    // is not remembered.
    EXPECT_EQ(log.count("[VideoOutput::DirectDraw] Cannot restore surface (error 0x88760239: DDERR_NOHWND)",
                        TkCore::LogLevelError),
              2);
    // With its windows gone, the context must still get through these calls and answer true, and
    // its destruction afterwards must come to an end.
    context->lock();
    context->updateGeometry();
    EXPECT_TRUE(context->clear());
    EXPECT_TRUE(context->display(1));
    context->unlock();
    context.reset();
}

TEST_F(DirectXOutputModule, DisplaysThatAreNotRgbOr32BitsAreRefused)
{
    initialize();
    // Pictures are written as 32-bit words, so other depths are refused before a surface is made.
    // The palette row has no RGB flag; no call failed there, hence the error code of zero with an
    // empty name.
    const struct {
        const char *name;
        uint32_t flags, bits;
        std::vector<std::string> lines;
    } cases[] = {
        {"16 bits per pixel",
         DirectDraw::PixelFormatRGB,
         16,
         {"[VideoOutput::DirectDraw] Create video surface RGB Bit count is 16",
          "[VideoOutput::DirectDraw] Cannot use a display of 16 bits per pixel, pictures have 32"}},
        {"24 bits per pixel",
         DirectDraw::PixelFormatRGB,
         24,
         {"[VideoOutput::DirectDraw] Cannot use a display of 24 bits per pixel, pictures have 32"}},
        {"palette display", 0, 8, {"[VideoOutput::DirectDraw] Cannot get DirectDraw RGB (error 0x00000000: )"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are set in every round, so nothing of the previous case remains.
        display->faults.pixelFlags = c.flags;
        display->faults.bitCount = c.bits;
        auto context = contextOn(display->createTopWindow(cellRect));
        TvTest::LogCapture log;
        EXPECT_FALSE(present(context.get(), TkCore::Size(64, 48), 1));
        for (const std::string &line : c.lines)
            EXPECT_EQ(log.count(line), 1) << line;
        // Whatever the cause, the same closing error line is written once for the refused frame,
        // beside the specific line of the case.
        EXPECT_EQ(log.count(DirectXOutput::UnableToCreateSurfaceMessage, TkCore::LogLevelError), 1);
        EXPECT_EQ(display->counters().offscreens, 0) << "no surface of the wrong depth";
    }
}

TEST_F(DirectXOutputModule, FailedBlitIsLoggedAndTheFrameLost)
{
    initialize();
    display->faults.pictureBlit = DirectDraw::Err::WasStillDrawing;
    auto context = contextOn(display->createTopWindow(cellRect));
    TvTest::LogCapture log;
    // The return value tells that the frame was handled, not that it was seen; a failed blit can
    // be noticed only through the log.
    EXPECT_TRUE(present(context.get(), TkCore::Size(64, 48), 0)) << "display still answers true";
    EXPECT_EQ(log.count("[VideoOutput::DirectDraw] Cannot Blt (error 0x8876021C: DDERR_WASSTILLDRAWING)",
                        TkCore::LogLevelError),
              1);
}

TEST_F(DirectXOutputModule, ClearPaintsTheWholeCellBlackAndShowsTheVideoWindow)
{
    initialize();
    const WindowId cell = display->createTopWindow(cellRect);
    auto context = contextOn(cell);
    context->lock();
    EXPECT_TRUE(context->clear());
    context->unlock();
    // The first child of the cell is the main window, and its first child the video window, which
    // is hidden until something is shown.
    const WindowId video = display->children(display->children(cell).at(0)).at(0);
    EXPECT_TRUE(display->window(video)->visible);
    for (auto [x, y] : {std::pair{100, 50}, {500, 300}, {899, 649}})
        EXPECT_EQ(hex(display->pixel(x, y)), hex(Black));
    // Right and bottom edges are exclusive: 899, 649 is the last pixel of the cell and 900, 650
    // already lies outside. It is grey without a fill, the state of a new screen.
    EXPECT_EQ(hex(display->pixel(900, 650)), hex(Grey));
}

// --- Stop ---------------------------------------------------------------------------

TEST_F(DirectXOutputModule, StopWaitsForADisplayInProgressAndLaterFramesAreSkipped)
{
    initialize();
    auto context = contextOn(display->createTopWindow(cellRect));
    // Prepared up front, so that the frame thread below goes straight to the display and into the
    // blit hook.
    ASSERT_TRUE(context->prepare(TkCore::Size(64, 48)));

    std::promise<void> inBlit;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    TvTest::LogCapture log;
    display->setBlitHook([&] {
        // The exchange lets just the first call signal and block. A later call passes through;
        // setting the promise a second time would throw.
        if (first.exchange(false)) {
            inBlit.set_value();
            released.wait();
            TkCore::logInfo("display ends");
        }
    });
    // This thread holds the context's lock during the whole display, and the stop has to wait for
    // it.
    std::thread frame([&] {
        context->lock();
        context->display(1);
        context->unlock();
    });
    // From here on the display is known to be inside its blit, so the stop begun next meets it
    // halfway.
    inBlit.get_future().wait();
    std::thread stopper([&] { context->stopWindowThread(); });
    // Give the stop a moment to reach the context's mutex before the display ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    frame.join();
    stopper.join();
    // The hook logs before the blit returns, and the stop logs when it notifies the thread. Their
    // order in the log therefore tells whether the stop waited.
    const auto texts = log.texts();
    const auto ends = std::find(texts.begin(), texts.end(), "display ends");
    const auto notify = std::find(texts.begin(), texts.end(), "[VideoOutput::DirectX] Notify event thread stop");
    // Both lines must exist before they are compared: a missing one would give the end iterator
    // and make the order meaningless.
    ASSERT_NE(ends, texts.end());
    ASSERT_NE(notify, texts.end());
    EXPECT_LT(ends, notify) << "the stop went on only after the display ended";

    const int blits = display->counters().pictureBlits;
    // After the stop, display and clear still answer true but draw nothing. Each leaves one
    // warning, which makes the two counted below.
    context->lock();
    EXPECT_TRUE(context->display(1));
    EXPECT_TRUE(context->clear());
    context->unlock();
    EXPECT_EQ(log.count(DirectXOutput::SkipFrameMessage, TkCore::LogLevelWarning), 2);
    EXPECT_EQ(display->counters().pictureBlits, blits);
    // The hook refers to local variables of this test, while the display belongs to the fixture
    // and lives longer, so it is taken out before they go.
    display->setBlitHook(nullptr);
}

// --- Many contexts ------------------------------------------------------------------

TEST_F(DirectXOutputModule, SixteenContextsEachDrawIntoTheirOwnCell)
{
    initialize();
    std::vector<WindowId> cells;
    std::vector<std::unique_ptr<DirectXModuleContext>> contexts;
    for (int i = 0; i < 16; ++i) {
        // A grid of four by four cells of 300 x 200, which fits the 1280 x 800 screen without
        // overlap: cell 5 starts at 300, 200 and the last one ends at 1200, 800.
        const int32_t x = (i % 4) * 300, y = (i / 4) * 200;
        cells.push_back(display->createTopWindow(Rect{x, y, x + 300, y + 200}));
    }
    // Made from several threads at once, as cells start their streams.
    std::vector<std::future<std::unique_ptr<DirectXModuleContext>>> made;
    for (WindowId cell : cells)
        made.push_back(std::async(std::launch::async, [this, cell] { return contextOn(cell); }));
    // The results are collected in the order of the cells, whichever thread finishes first, so
    // contexts[i] belongs to cells[i] in the checks below.
    for (auto &f : made)
        contexts.push_back(f.get());
    // Ids of threads that live at the same time are distinct, so sixteen entries in the set mean
    // that each context has a window thread of its own.
    std::set<std::thread::id> threads;
    for (auto &c : contexts) {
        EXPECT_FALSE(c->threadAborted);
        threads.insert(c->thread.get_id());
    }
    EXPECT_EQ(threads.size(), 16u);
    std::vector<std::thread> frames;
    for (int i = 0; i < 16; ++i)
        frames.emplace_back([&, i] {
            // Widths run from 160 to 280 in steps of 8, so each cell has its own bar edges and a
            // picture drawn into the wrong cell would show.
            for (int n = 0; n < 5; ++n)
                present(contexts[i].get(), TkCore::Size(160 + 8 * i, 120), 1);
        });
    // All frames must be over before the pixels are read.
    for (auto &t : frames)
        t.join();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const int32_t x = (i % 4) * 300, y = (i / 4) * 200;
        const int32_t width = 160 + 8 * i;
        // For i = 15 the width is 280 and the margin 10. Downwards it is (200 - 120) / 2 = 40 for
        // every cell, so the picture covers rows 40 to 159 and row 39 is still border.
        const int32_t mx = (300 - width) / 2;
        EXPECT_EQ(hex(display->pixel(x + mx, y + 40)), hex(barColour(0, width)));
        EXPECT_EQ(hex(display->pixel(x + mx + width - 1, y + 159)), hex(barColour(width - 1, width)));
        EXPECT_EQ(hex(display->pixel(x + mx - 1, y + 100)), hex(Black));
        EXPECT_EQ(hex(display->pixel(x + 150, y + 39)), hex(Black));
    }
    // Three windows for each cell: the cell itself, the main window and the video window. Once the
    // contexts are gone, the sixteen cells made by the test remain.
    EXPECT_EQ(display->windowCount(), 16 * 3);
    contexts.clear();
    EXPECT_EQ(display->windowCount(), 16);
}

} // namespace

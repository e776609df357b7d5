// Overlays of a render: the boxes and texts appended to the filter request and
// what the cell's render state keeps between frames, all in frame time.
#include "acquisition/render/RenderOverlays.h"
#include "acquisition/render/OverlayTheme.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{

using TkCore::Rect;
using TkCore::Size;
using TkCore::Timeval;

// Serves as source and output size by default, so overlays are at scale 1 unless a test passes
// other sizes, and a 4 x 4 grid gives whole 160 x 120 blocks.
const Size Out(640, 480);

struct Box {
    Rect rect;
    bool filled;
    std::string color;
};

// Keeps the order of the request, since the tests check drawing order by index. The colours become
// std::string, so the result stays valid when the request is a temporary, as in
// boxesOf(render(...)).
std::vector<Box> boxesOf(const IVideoFilterParams &r)
{
    std::vector<Box> out;
    for (const IVideoFilterParamsBox &b : r.boxes)
        out.push_back({b.rect, b.filled, b.color.c_str() ? b.color.c_str() : ""});
    return out;
}

std::vector<IVideoFilterParamsText> textsOf(const IVideoFilterParams &r)
{
    std::vector<IVideoFilterParamsText> out;
    for (const IVideoFilterParamsText &t : r.texts)
        out.push_back(t);
    return out;
}

// A null string becomes "", so a comparison through this helper cannot tell null from empty. Where
// that matters, a test has to ask isNull() itself.
std::string str(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "";
}

// Timeval takes seconds and microseconds: 10800 ms gives 10 s and 800000 us.
Timeval ms(int64_t t)
{
    return Timeval(t / 1000, (t % 1000) * 1000);
}

// A 4 x 4 grid (16 blocks of 160 x 120 on a 640 x 480 picture) with the given blocks set.
TkCore::Block8 grid16(std::initializer_list<int> bits)
{
    // The size is fixed at 16 whatever bits are set, so grid16({}) is a real grid without motion,
    // while a default Block8 is no grid at all. The tests use both.
    TkCore::Block8 g(16);
    for (int b : bits)
        g.setBit(b, true);
    return g;
}

// Blocks are attached only when the grid has a size. meta(t) therefore gives a frame without a
// grid, and meta(t, grid16({})) a frame whose grid reports no motion.
FrameMeta meta(int64_t timeMs, const TkCore::Block8 &blocks = TkCore::Block8())
{
    FrameMeta m;
    m.setTimestamp(ms(timeMs));
    if (blocks.bitCount() > 0)
        m.setBlocks(blocks, 0);
    return m;
}

// The default frame is twice the size of Out on each side, so areas are halved on their way to the
// output. The analysed area stays at 1280 x 960 even when a test passes another frame size.
TkCore::LicensePlate plate(const char *number, const Rect &area = Rect(100, 200, 50, 20),
                           const Size &frame = Size(1280, 960))
{
    return TkCore::LicensePlate(frame, Rect(0, 0, 1280, 960), area, TkCore::String(number));
}

TkCore::RecognizedObject object(const Rect &r, const Size &frame)
{
    TkCore::RecognizedObject o(TkCore::String("obj"), 1, r);
    // The constructor gets the rectangle alone; this call adds the frame size it refers to, which
    // is needed to scale the object to the output.
    o.setRect(r, frame);
    return o;
}

// One render's overlays into a fresh request, as the renderer does with its final size.
IVideoFilterParams render(VideoOutputContext &context, const VideoOutputParams &params, const FrameMeta &m,
                          uint32_t flags, const Size &out = Out, const Size &src = Out, const Rect &zoomRect = Rect())
{
    // The 3 is the starting feature mask; overlays add their own bits to it. The zoom window must
    // be in the request before addRenderOverlays runs, because positions are shifted by it. Mind
    // the order of sizes: this helper takes output then source, addRenderOverlays takes source
    // then output.
    IVideoFilterParams r(3);
    r.zoomRect = zoomRect;
    addRenderOverlays(r, context, params, m, src, out, flags);
    return r;
}

// ---- motion blocks and veil

TEST(RenderOverlaysMotion, BlocksAreDrawnInsetByOnePixelAndStored)
{
    VideoOutputContext context;
    const IVideoFilterParams r =
        render(context, VideoOutputParams(), meta(10000, grid16({0, 5, 15})), VideoOutputFlag::MotionBlocks);
    const auto boxes = boxesOf(r);
    ASSERT_EQ(boxes.size(), 3u);
    // The inset takes one pixel from the left and top only; the right and bottom edges stay on the
    // block border. Block 5 is column 1, row 1, so its cell starts at (160, 120) and the box is
    // (161, 121, 159, 119), ending at x = 319 like the cell.
    EXPECT_EQ(boxes[0].rect, Rect(1, 1, 159, 119));
    EXPECT_EQ(boxes[1].rect, Rect(161, 121, 159, 119));
    EXPECT_EQ(boxes[2].rect, Rect(481, 361, 159, 119));
    for (const Box &b : boxes) {
        EXPECT_TRUE(b.filled);
        EXPECT_EQ(b.color, "0xCCA80040");
    }
    EXPECT_TRUE(r.hasFeature(VideoFilterFeature::Boxes));
    EXPECT_EQ(context.lastMotionBlocks, grid16({0, 5, 15}));
    EXPECT_EQ(context.lastMotionTime, ms(10000));
}

// The two limits overlap by design of the expectations: blocks are held up to and including 1000
// ms after motion, and the veil starts at 1000 ms, so at 11000 both appear and at 11001 only the
// veil. A frame time 500 ms before the motion still holds the blocks and shows no veil.
TEST(RenderOverlaysMotion, BlocksHeldForOneSecondOfFrameTimeThenVeil)
{
    // After motion at 10 s, frames without motion at these frame times.
    struct Case {
        int64_t at;
        bool held;
        bool veil;
    };
    const Case cases[] = {
        {10800, true, false}, {11000, true, true},                       // exactly one second: still held, veil starts
        {11001, false, true}, {11200, false, true}, {9500, true, false}, // earlier frame time
    };
    const uint32_t flags = VideoOutputFlag::MotionBlocks | VideoOutputFlag::DoubtRemoval;
    for (const Case &c : cases) {
        // Each case needs its own context and its own motion frame first, because the second
        // render can only show blocks that the first one stored.
        VideoOutputContext context;
        render(context, VideoOutputParams(), meta(10000, grid16({5})), flags);
        const auto boxes = boxesOf(render(context, VideoOutputParams(), meta(c.at, grid16({})), flags));
        // Counts the boxes expected so far, so the veil is looked up at index 1 after a held block
        // and at index 0 without one. The final size check then rules out extra boxes.
        size_t i = 0;
        if (c.held) {
            ASSERT_GT(boxes.size(), i) << c.at;
            EXPECT_EQ(boxes[i].rect, Rect(161, 121, 159, 119)) << c.at;
            EXPECT_EQ(boxes[i].color, "0xCCA80040");
            ++i;
        }
        if (c.veil) {
            ASSERT_GT(boxes.size(), i) << c.at;
            EXPECT_EQ(boxes[i].rect, Rect(0, 0, 640, 480));
            EXPECT_TRUE(boxes[i].filled);
            EXPECT_EQ(boxes[i].color, "0xFFFFFF90");
            ++i;
        }
        EXPECT_EQ(boxes.size(), i) << c.at;
        // A frame without motion leaves the motion time alone.
        EXPECT_EQ(context.lastMotionTime, ms(10000));
    }
}

// The motion row leaves MotionBlocks clear, so it expects no box at all: motion in the frame
// suppresses the veil even though the blocks themselves are not drawn.
TEST(RenderOverlaysMotion, VeilWhileNoMotionEverSeenAndNeverOverMotion)
{
    struct Case {
        const char *what;
        TkCore::Block8 blocks;
        bool hide;
        uint32_t flags;
        bool veil;
    };
    const Case cases[] = {
        {"no motion yet", grid16({}), false, VideoOutputFlag::DoubtRemoval, true},
        {"no grid at all", TkCore::Block8(), false, VideoOutputFlag::DoubtRemoval, true},
        {"motion", grid16({3}), false, VideoOutputFlag::DoubtRemoval, false},
        {"hidden by the cell", grid16({}), true, VideoOutputFlag::DoubtRemoval, false},
        {"flag clear", grid16({}), false, 0, false},
    };
    for (const Case &c : cases) {
        VideoOutputContext context;
        VideoOutputParams params;
        params.hideDoubtRemoval = c.hide;
        const auto boxes = boxesOf(render(context, params, meta(5000, c.blocks), c.flags));
        EXPECT_EQ(boxes.size(), c.veil ? 1u : 0u) << c.what;
    }
}

// The rows add up to this rule: blocks are drawn if showBlocks is set, or if the MotionBlocks flag
// is set and hideFlagBlocks is not. Objects in the frame suppress flagged blocks, but only when
// the RecognizedObjects flag is set too. No row combines showBlocks with shown objects.
TEST(RenderOverlaysMotion, FlagBlocksShowBlocksAndObjectsDecideWhetherBlocksAreDrawn)
{
    struct Case {
        uint32_t flags;
        bool hideFlagBlocks;
        bool showBlocks;
        bool objects;
        bool drawn;
    };
    const uint32_t B = VideoOutputFlag::MotionBlocks, O = VideoOutputFlag::RecognizedObjects;
    const Case cases[] = {
        {B, false, false, false, true},     {B, true, false, false, false},  {B, true, true, false, true},
        {0, false, true, false, true},      {0, false, false, false, false}, {B | O, false, false, true, false},
        {B, false, false, true, true}, // objects present but not shown
        {B | O, false, false, false, true},
    };
    for (const Case &c : cases) {
        VideoOutputContext context;
        VideoOutputParams params;
        params.hideFlagBlocks = c.hideFlagBlocks;
        params.showBlocks = c.showBlocks;
        FrameMeta m = meta(1000, grid16({2}));
        if (c.objects) {
            TkCore::Vector<TkCore::RecognizedObject> objects;
            objects.append(object(Rect(10, 10, 20, 20), Out));
            m.setRecognizedObjects(objects);
        }
        // Counted by colour, because a row with shown objects also yields an object outline, which
        // would spoil a plain box count.
        int motionBoxes = 0;
        for (const Box &b : boxesOf(render(context, params, m, c.flags)))
            motionBoxes += b.color == "0xCCA80040";
        EXPECT_EQ(motionBoxes, c.drawn ? 1 : 0) << c.flags << c.hideFlagBlocks << c.showBlocks << c.objects;
        // Only drawn blocks are remembered; the motion time counts in any case.
        EXPECT_EQ(context.lastMotionBlocks.bitCount(), c.drawn ? 16 : 0);
        // Checked for the undrawn rows as well: the veil depends on this time, so motion must
        // count even when its blocks are hidden.
        EXPECT_EQ(context.lastMotionTime, ms(1000));
    }
}

// The window's origin is subtracted first and the result doubled. Block 5 unzoomed is (161, 121,
// 159, 119); less (160, 120) that is (1, 1), doubled (2, 2, 318, 238). Block 0 starts at (1, 1)
// and ends up at (-318, -238) with the same size, so it just fails to reach the picture and is
// dropped.
TEST(RenderOverlaysMotion, ZoomDoublesBlocksShiftsThemAndDropsThoseOutside)
{
    VideoOutputContext context;
    VideoOutputParams params;
    params.zoom = 200;
    // Zoom window of the picture's centre quarter.
    const IVideoFilterParams r = render(context, params, meta(0, grid16({0, 5, 10})), VideoOutputFlag::MotionBlocks,
                                        Out, Out, Rect(160, 120, 320, 240));
    const auto boxes = boxesOf(r);
    // Block 0 lands left of and above the picture; 5 and 10 are inside.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, Rect(2, 2, 318, 238));
    EXPECT_EQ(boxes[1].rect, Rect(322, 242, 318, 238));
}

// An output with a zero side leaves no room for blocks. The cell grid is switched on as well, so
// the first two checks cover both kinds of grid; a height of zero alone is enough to draw nothing.
TEST(RenderOverlaysMotion, GridsThatCannotBePlacedDrawNothing)
{
    VideoOutputContext context;
    VideoOutputParams params;
    params.showBlockGrid = true;
    params.blockGrid = grid16({1});
    const uint32_t flags = VideoOutputFlag::MotionBlocks;
    EXPECT_TRUE(boxesOf(render(context, params, meta(0, grid16({1})), flags, Size(0, 0))).empty());
    EXPECT_TRUE(boxesOf(render(context, params, meta(0, grid16({1})), flags, Size(640, 0))).empty());
    // A grid of 12 blocks (4 x 3) keeps only whole bytes of bits: block 11 cannot be set.
    VideoOutputContext fresh;
    TkCore::Block8 twelve(12);
    twelve.setBit(11, true);
    EXPECT_TRUE(boxesOf(render(fresh, VideoOutputParams(), meta(10, twelve), flags)).empty());
    // Eight bits fill one whole byte, so the last block can be set. Its box must end at the last
    // pixel of the picture, 639 and 479, since right() and bottom() are inclusive.
    TkCore::Block8 eight(8);
    eight.setBit(7, true);
    const auto last = boxesOf(render(fresh, VideoOutputParams(), meta(20, eight), flags));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].rect.right(), 639);
    EXPECT_EQ(last[0].rect.bottom(), 479);
}

// Cell grid blocks have no inset: block 15 is the full cell (480, 360, 160, 120), where a motion
// block would start at (481, 361). They follow the motion boxes in the request, so index 0 is
// block 5 of the frame.
TEST(RenderOverlaysGrid, CellGridDrawnUnchangedAfterMotionBlocks)
{
    VideoOutputContext context;
    VideoOutputParams params;
    params.showBlockGrid = true;
    params.blockGrid = grid16({0, 15});
    const auto boxes = boxesOf(render(context, params, meta(0, grid16({5})), VideoOutputFlag::MotionBlocks));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].color, "0xCCA80040");
    EXPECT_EQ(boxes[1].rect, Rect(0, 0, 160, 120));
    EXPECT_EQ(boxes[2].rect, Rect(480, 360, 160, 120));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(boxes[i].filled);
        EXPECT_EQ(boxes[i].color, "0xEA7D3D24");
    }
    // The context still holds the motion from the render above at the same frame time, but with no
    // flags set it is not drawn. Any box here could only come from the cell grid, which needs both
    // a set bit and showBlockGrid.
    params.blockGrid = grid16({});
    EXPECT_TRUE(boxesOf(render(context, params, meta(0), 0)).empty());
    params.blockGrid = grid16({3});
    params.showBlockGrid = false;
    EXPECT_TRUE(boxesOf(render(context, params, meta(0), 0)).empty());
}

// ---- licence plates

class RenderOverlaysPlates : public ::testing::Test
{
protected:
    // Successive calls act as successive frames of one cell, because all of them go through the
    // fixture's context. An empty plate list stands for a frame in which nothing was read.
    IVideoFilterParams frame(int64_t at, std::initializer_list<TkCore::LicensePlate> plates,
                             const VideoOutputParams &params = VideoOutputParams())
    {
        FrameMeta m = meta(at);
        for (const TkCore::LicensePlate &p : plates)
            m.addLicensePlate(p);
        return render(context, params, m, VideoOutputFlag::LicensePlates);
    }

    std::vector<std::string> heldNumbers() const
    {
        std::vector<std::string> out;
        for (const VideoOutputContextLicensePlateList &e : context.plates)
            out.push_back(str(e.plate.plateNumber()));
        return out;
    }

    // GoogleTest builds a new fixture for each test, so this starts empty there. Tests that loop
    // over cases have to reset it themselves, or entries of one case would leak into the next.
    VideoOutputContext context;
};

// Five and six characters are refused and seven accepted. ABCDEF is also too far from the held
// AB12345 to count as a reading of it, so the list must stay as it was.
TEST_F(RenderOverlaysPlates, OnlyNumbersLongerThanSixCharactersStartAnEntry)
{
    frame(0, {plate("AB123"), plate("AB12345")});
    EXPECT_EQ(heldNumbers(), std::vector<std::string>({"AB12345"}));
    frame(100, {plate("ABCDEF")});
    EXPECT_EQ(heldNumbers(), std::vector<std::string>({"AB12345"}));
}

// AB12845 differs from the held number in one character, so it updates the existing entry instead
// of adding one. The first reading's number wins; both areas and the time come from the newest
// reading.
TEST_F(RenderOverlaysPlates, SimilarReadingRefreshesAreasAndTimeButNotTheNumber)
{
    frame(0, {plate("AB12345", Rect(100, 200, 50, 20))});
    TkCore::LicensePlate later = plate("AB12845", Rect(300, 400, 60, 24));
    // Needed because plate() gives every reading the same analysed area, so without a different
    // one the refresh would not show.
    later.setAnalyzedArea(Rect(10, 20, 30, 40));
    frame(300, {later});
    ASSERT_EQ(context.plates.size(), 1u);
    const VideoOutputContextLicensePlateList &e = context.plates[0];
    EXPECT_EQ(str(e.plate.plateNumber()), "AB12345");
    EXPECT_EQ(e.plate.plateArea(), Rect(300, 400, 60, 24));
    EXPECT_EQ(e.plate.analyzedArea(), Rect(10, 20, 30, 40));
    EXPECT_EQ(e.lastSeen, ms(300));
}

// Replacing, adding or dropping a character costs one each: XYZ2345 is 3 away and matches, XYZW345
// and AB123456789 are 4 away and start a second entry. Case counts: abcd345 is 4 away, but would
// be only 2 away if case were ignored. AB1234 leaves one entry in any event, as six characters
// cannot start one.
TEST_F(RenderOverlaysPlates, EditDistanceUpToThreeMatches)
{
    const std::pair<const char *, bool> cases[] = {
        {"AB12345", true},  {"XB12345", true}, {"XY12345", true},      {"XYZ2345", true},
        {"XYZW345", false}, {"AB1234", true},  {"AB123456789", false}, {"abcd345", false},
    };
    for (const auto &[reading, same] : cases) {
        context = VideoOutputContext();
        frame(0, {plate("AB12345")});
        frame(100, {plate(reading)});
        EXPECT_EQ(context.plates.size(), same ? 1u : 2u) << reading;
    }
}

// The age is the absolute difference of frame times and must stay below 500 ms: 10499 and 9501 are
// both 499 ms away and keep the entry, 10500 and 9500 drop it. A kept entry gives two boxes, its
// analysed area and its plate area.
TEST_F(RenderOverlaysPlates, EntriesExpireAfter500MsInEitherDirection)
{
    const std::pair<int64_t, bool> cases[] = {{10499, true}, {10500, false}, {9501, true}, {9500, false}};
    for (const auto &[at, kept] : cases) {
        context = VideoOutputContext();
        frame(10000, {plate("AB12345")});
        const auto boxes = boxesOf(frame(at, {}));
        EXPECT_EQ(context.plates.size(), kept ? 1u : 0u) << at;
        EXPECT_EQ(boxes.size(), kept ? 2u : 0u) << at;
    }
}

TEST_F(RenderOverlaysPlates, AreasMappedToTheOutputWithRoundingAndTheTextBelow)
{
    // 1280 x 960 analysed, 640 x 480 produced: half, halves rounded away from zero.
    TkCore::LicensePlate p(Size(1280, 960), Rect(1, 3, 1279, 957), Rect(101, 203, 51, 21), TkCore::String("AB12345"));
    const IVideoFilterParams r = frame(0, {p});
    const auto boxes = boxesOf(r);
    ASSERT_EQ(boxes.size(), 2u);
    // Position and size are rounded separately, not edge by edge: x 0.5 becomes 1 and width 639.5
    // becomes 640. The box may thus reach one pixel beyond the 640 wide output.
    EXPECT_EQ(boxes[0].rect, Rect(1, 2, 640, 479));
    EXPECT_EQ(boxes[1].rect, Rect(51, 102, 26, 11));
    for (const Box &b : boxes) {
        EXPECT_FALSE(b.filled);
        EXPECT_EQ(b.color, "0xFF000090");
    }
    const auto texts = textsOf(r);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(str(texts[0].text()), "AB12345");
    EXPECT_EQ(texts[0].position(), 96);
    EXPECT_EQ(texts[0].fontSize(), 24);
    EXPECT_EQ(str(texts[0].fontColor()), "yellow@0xC8");
    EXPECT_EQ(str(texts[0].shadowColor()), "black");
    EXPECT_EQ(str(texts[0].boxColor()), "black");
    EXPECT_EQ(str(texts[0].fontFile()), str(OverlayTheme::overlayFontFile()));
    EXPECT_TRUE(r.hasFeature(VideoFilterFeature::Texts));
    EXPECT_TRUE(r.hasFeature(VideoFilterFeature::Boxes));
}

// Entries after the third each add one "...", so five plates end in two of them. The numbers
// differ in all seven characters, which keeps them from being merged as readings of the same
// plate.
TEST_F(RenderOverlaysPlates, TextNamesThreeNumbersThenDots)
{
    const char *numbers[] = {"AAAA111", "BBBB222", "CCCC333", "DDDD444", "EEEE555"};
    const std::pair<int, const char *> cases[] = {
        {1, "AAAA111"},
        {2, "AAAA111, BBBB222"},
        {3, "AAAA111, BBBB222, CCCC333"},
        {5, "AAAA111, BBBB222, CCCC333, ..., ..."},
    };
    for (const auto &[count, expected] : cases) {
        context = VideoOutputContext();
        FrameMeta m = meta(0);
        for (int i = 0; i < count; ++i)
            m.addLicensePlate(plate(numbers[i]));
        const auto texts = textsOf(render(context, VideoOutputParams(), m, VideoOutputFlag::LicensePlates));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(str(texts[0].text()), expected);
        // Analysed area then plate area, entry by entry.
        EXPECT_EQ(context.plates.size(), size_t(count));
    }
}

// Plate handling is skipped as a whole, not just its drawing. At 5000 ms the entry from 0 ms is
// long past its 500 ms, yet it is neither expired nor refreshed, and the new plate is not added.
TEST_F(RenderOverlaysPlates, UntouchedWhileZoomedOrFlagClear)
{
    frame(0, {plate("AB12345")});
    VideoOutputParams zoomed;
    zoomed.zoom = 200;
    const IVideoFilterParams r = frame(5000, {plate("ZZ99999")}, zoomed);
    EXPECT_TRUE(boxesOf(r).empty());
    EXPECT_TRUE(textsOf(r).empty());
    EXPECT_EQ(heldNumbers(), std::vector<std::string>({"AB12345"}));
    EXPECT_EQ(context.plates[0].lastSeen, ms(0));

    FrameMeta m = meta(5000);
    m.addLicensePlate(plate("ZZ99999"));
    EXPECT_TRUE(boxesOf(render(context, VideoOutputParams(), m, 0)).empty());
    EXPECT_EQ(heldNumbers(), std::vector<std::string>({"AB12345"}));
}

// With holdPlates set, the new reading joins the held one for this render only: two entries with
// two boxes each give four boxes, while the context keeps its single entry and its old time.
TEST_F(RenderOverlaysPlates, HeldPlatesAreDrawnButNotStored)
{
    frame(0, {plate("AB12345")});
    context.holdPlates = true;
    const IVideoFilterParams r = frame(100, {plate("CD67890")});
    EXPECT_EQ(boxesOf(r).size(), 4u);
    EXPECT_EQ(str(textsOf(r).at(0).text()), "AB12345, CD67890");
    EXPECT_EQ(heldNumbers(), std::vector<std::string>({"AB12345"}));
    EXPECT_EQ(context.plates[0].lastSeen, ms(0));
}

// Areas are scaled from the plate's own frame size, so a zero width or height leaves nothing to
// scale by. One zero side is enough to lose the boxes; the number still goes into the text.
TEST_F(RenderOverlaysPlates, PlateWithoutFrameSizeIsListedButNotPlaced)
{
    const IVideoFilterParams r = frame(
        0, {plate("AB12345", Rect(1, 1, 10, 10), Size(0, 0)), plate("CD67890", Rect(1, 1, 10, 10), Size(640, 0))});
    EXPECT_TRUE(boxesOf(r).empty());
    EXPECT_EQ(str(textsOf(r).at(0).text()), "AB12345, CD67890");
}

TEST_F(RenderOverlaysPlates, AreasWithoutSizeAreNotBoxed)
{
    // A reading without analysed area, and a plate too small to keep a side on a small output.
    TkCore::LicensePlate noArea(Size(1280, 960), Rect(), Rect(100, 200, 50, 20), TkCore::String("AB12345"));
    TkCore::LicensePlate tiny(Size(1280, 960), Rect(0, 0, 1280, 960), Rect(10, 10, 1, 1), TkCore::String("CD67890"));
    FrameMeta m = meta(0);
    m.addLicensePlate(noArea);
    m.addLicensePlate(tiny);
    IVideoFilterParams r(3);
    // Called directly because the output is 320 x 240 here, a quarter of the plates' frame. Width
    // 50 becomes 12.5 and rounds to 13, while the 1 x 1 plate becomes 0.25 and rounds to 0, so
    // only its analysed area is boxed. Both numbers stay in the text.
    addRenderOverlays(r, context, VideoOutputParams(), m, Out, Size(320, 240), VideoOutputFlag::LicensePlates);
    const auto boxes = boxesOf(r);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, Rect(25, 50, 13, 5));
    EXPECT_EQ(boxes[1].rect, Rect(0, 0, 320, 240));
    EXPECT_EQ(str(textsOf(r).at(0).text()), "AB12345, CD67890");
}

// ---- recognised objects

class RenderOverlaysObjects : public ::testing::Test
{
protected:
    // The list is set even when it is empty. An empty list means a frame without objects, which
    // leaves the held ones in place until they are too old; it does not clear them.
    IVideoFilterParams frame(int64_t at, std::initializer_list<TkCore::RecognizedObject> objects,
                             const VideoOutputParams &params = VideoOutputParams(), const Rect &zoomRect = Rect())
    {
        FrameMeta m = meta(at);
        TkCore::Vector<TkCore::RecognizedObject> list;
        for (const TkCore::RecognizedObject &o : objects)
            list.append(o);
        m.setRecognizedObjects(list);
        return render(context, params, m, VideoOutputFlag::RecognizedObjects, Out, Out, zoomRect);
    }

    VideoOutputContext context;
};

// The limit is the same as for plates, below 500 ms in either direction: 600 is 400 ms before the
// objects and holds them, 500 is 500 ms before and drops them. Expiry empties the list but leaves
// lastObjectsTime as it was.
TEST_F(RenderOverlaysObjects, ObjectsOfTheLastFrameWithObjectsHeldUnder500Ms)
{
    const std::pair<int64_t, bool> cases[] = {{1200, true}, {1499, true}, {1500, false}, {600, true}, {500, false}};
    for (const auto &[at, held] : cases) {
        context = VideoOutputContext();
        frame(1000, {object(Rect(100, 50, 200, 100), Size(1280, 960))});
        EXPECT_EQ(context.lastObjectsTime, ms(1000));
        const auto boxes = boxesOf(frame(at, {}));
        ASSERT_EQ(boxes.size(), held ? 1u : 0u) << at;
        EXPECT_EQ(context.objects.size(), held ? 1u : 0u) << at;
        EXPECT_EQ(context.lastObjectsTime, ms(1000)) << "a frame without objects keeps the time";
        if (held) {
            EXPECT_EQ(boxes[0].rect, Rect(50, 25, 100, 50));
        }
    }
}

// Objects are not matched one by one as plates are: a frame with objects replaces the whole list,
// so two boxes remain, not three, and the hold time starts again at 1100.
TEST_F(RenderOverlaysObjects, NewObjectsReplaceHeldOnes)
{
    frame(1000, {object(Rect(0, 0, 64, 48), Out)});
    const auto boxes = boxesOf(frame(1100, {object(Rect(320, 240, 64, 48), Out), object(Rect(10, 20, 30, 40), Out)}));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, Rect(320, 240, 64, 48));
    EXPECT_EQ(boxes[1].rect, Rect(10, 20, 30, 40));
    EXPECT_EQ(context.lastObjectsTime, ms(1100));
}

// Block 0 of the cell grid still appears with this zoom window, where a motion block 0 would be
// dropped. The second object goes from (0, 0) to (-320, -240) and ends left of and above the
// picture, yet its box stays in the request.
TEST_F(RenderOverlaysObjects, AlwaysOutlinedAfterFilledBoxesAndZoomCorrected)
{
    VideoOutputParams params;
    params.showBlockGrid = true;
    params.blockGrid = grid16({0});
    params.zoom = 200;
    const auto boxes = boxesOf(frame(0, {object(Rect(320, 240, 64, 48), Out), object(Rect(0, 0, 64, 48), Out)}, params,
                                     Rect(160, 120, 320, 240)));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].filled);
    // Doubled and shifted by the zoom window; no inside test for objects.
    EXPECT_EQ(boxes[1].rect, Rect(320, 240, 128, 96));
    EXPECT_EQ(boxes[2].rect, Rect(-320, -240, 128, 96));
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(boxes[i].filled);
        EXPECT_EQ(boxes[i].color, "0xFF000090");
    }
}

TEST_F(RenderOverlaysObjects, ObjectsWithoutFrameSizeAreKeptButNotPlaced)
{
    // This object has only a rectangle in fractions and no frame size, so like the one with size
    // (0, 0) it cannot be scaled to the output. Both still enter the context's list, so its size
    // can exceed the number of boxes drawn.
    TkCore::RecognizedObject fractions(TkCore::String("f"));
    fractions.setRectF(TkCore::RectF(0.1f, 0.1f, 0.5f, 0.5f));
    const auto boxes = boxesOf(frame(0, {object(Rect(1, 2, 3, 4), Size(0, 0)), fractions}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(context.objects.size(), 2u);
}

// ---- indicator, zoom text, order

TEST(RenderOverlaysIndicator, FiveBoxesFromTheRightEdge)
{
    VideoOutputContext context;
    VideoOutputParams params;
    params.showIndicator = true;
    const auto boxes = boxesOf(render(context, params, meta(0), 0));
    const std::string theme = str(OverlayTheme::getThemeColorValue());
    EXPECT_EQ(theme, "0x4E67A1");
    ASSERT_EQ(boxes.size(), 5u);
    // The first box spans the full 30 x 16 area and the others lie within it. It covers x = 604 to
    // 633, which leaves six free pixels at the right of a 640 wide output. The last box is the
    // only outline and sits on the two middle rows, 33 and 34, of rows 26 to 41.
    EXPECT_EQ(boxes[0].rect, Rect(604, 26, 30, 16));
    EXPECT_EQ(boxes[0].rect.right(), 633);
    EXPECT_EQ(boxes[1].rect, Rect(628, 26, 4, 16));
    EXPECT_EQ(boxes[2].rect, Rect(622, 26, 2, 16));
    EXPECT_EQ(boxes[3].rect, Rect(604, 26, 16, 16));
    EXPECT_EQ(boxes[4].rect, Rect(604, 33, 30, 2));
    // The entries point into theme, so that string has to outlive this array.
    const char *colors[] = {"0xBDBDBD", theme.c_str(), theme.c_str(), theme.c_str(), "0x000000"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boxes[i].color, colors[i]) << i;
        EXPECT_EQ(boxes[i].filled, i < 4) << i;
    }
    params.showIndicator = false;
    EXPECT_TRUE(boxesOf(render(context, params, meta(0), 0)).empty());
}

// The zoom is a percentage, so 125 is written as 1.25. Unlike the plate text this one has no box
// colour, which is checked with isNull() because str() would hide the difference. The exact
// feature mask shows that only the Texts bit is added.
TEST(RenderOverlaysZoomText, ZoomFactorWithTwoDecimalsBottomLeft)
{
    const std::pair<int, const char *> cases[] = {{150, "Zoom 1.50x"}, {200, "Zoom 2.00x"}, {125, "Zoom 1.25x"}};
    for (const auto &[zoom, expected] : cases) {
        IVideoFilterParams r(3);
        addZoomText(r, zoom);
        ASSERT_EQ(textsOf(r).size(), 1u);
        const IVideoFilterParamsText t = textsOf(r)[0];
        EXPECT_EQ(str(t.text()), expected);
        EXPECT_EQ(t.text().encoding(), TkCore::String::EncodingUtf8);
        EXPECT_EQ(t.position(), 65);
        EXPECT_EQ(t.fontSize(), 20);
        EXPECT_EQ(str(t.fontColor()), "yellow@0xC8");
        EXPECT_EQ(str(t.shadowColor()), "black");
        EXPECT_TRUE(t.boxColor().isNull());
        EXPECT_EQ(str(t.fontFile()), str(OverlayTheme::overlayFontFile()));
        EXPECT_EQ(r.features, 3u | VideoFilterFeature::Texts);
    }
    EXPECT_FALSE(OverlayTheme::overlayFontFile().isEmpty());
}

// The times are chosen so that everything overlaps: 1000 ms after the motion is the one moment
// when held blocks and veil both show, and the objects are then 300 ms old. The last frame carries
// no objects of its own, and the held ones do not suppress the motion blocks.
TEST(RenderOverlaysOrder, BlocksGridVeilPlatesObjectsIndicator)
{
    VideoOutputContext context;
    // Motion at 0 s, objects at 0.7 s, then one frame at 1 s that shows every overlay.
    render(context, VideoOutputParams(), meta(0, grid16({5})), VideoOutputFlag::MotionBlocks);
    FrameMeta withObjects = meta(700, grid16({}));
    TkCore::Vector<TkCore::RecognizedObject> objects;
    objects.append(object(Rect(10, 10, 20, 20), Out));
    withObjects.setRecognizedObjects(objects);
    // Without the MotionBlocks flag and with an empty grid, this frame adds objects to the context
    // and leaves the stored motion blocks and their time alone.
    render(context, VideoOutputParams(), withObjects, VideoOutputFlag::RecognizedObjects);

    VideoOutputParams params;
    params.showBlockGrid = true;
    params.blockGrid = grid16({0});
    params.showIndicator = true;
    FrameMeta last = meta(1000, grid16({}));
    last.addLicensePlate(plate("AB12345"));
    const uint32_t all = VideoOutputFlag::MotionBlocks | VideoOutputFlag::DoubtRemoval |
                         VideoOutputFlag::LicensePlates | VideoOutputFlag::RecognizedObjects;
    IVideoFilterParams r(3);
    // addZoomText writes its text at 100 percent as well, so leaving it out at normal size is up
    // to the caller. Called first, it also comes first among the texts.
    addZoomText(r, 100);
    addRenderOverlays(r, context, params, last, Out, Out, all);

    std::vector<std::string> colors;
    for (const Box &b : boxesOf(r))
        colors.push_back(b.color);
    // Eleven boxes: one motion block, one grid block, the veil, three outlines in the same colour
    // (two plate areas and the object), then the five indicator boxes.
    const std::vector<std::string> expected = {"0xCCA80040", "0xEA7D3D24", "0xFFFFFF90", "0xFF000090",
                                               "0xFF000090", "0xFF000090", "0xBDBDBD",   "0x4E67A1",
                                               "0x4E67A1",   "0x4E67A1",   "0x000000"};
    EXPECT_EQ(colors, expected);
    const auto texts = textsOf(r);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(str(texts[0].text()), "Zoom 1.00x");
    EXPECT_EQ(str(texts[1].text()), "AB12345");
}

} // namespace

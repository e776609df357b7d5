// Render request, render state and the display flag word.
#include "acquisition/render/VideoOutputContext.h"
#include "acquisition/render/VideoOutputParams.h"

#include <gtest/gtest.h>

#include <QRect>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// A request nobody has filled in asks for the whole picture at 100 percent, without selection,
// fisheye or block overlays, while the zoom overview starts switched on.
TEST(VideoOutputParams, DefaultsAreAPlainUnzoomedRequest)
{
    const VideoOutputParams p;
    EXPECT_EQ(p.dragOriginX, 0);
    EXPECT_EQ(p.dragOriginY, 0);
    EXPECT_EQ(p.pointerX, 0);
    EXPECT_EQ(p.pointerY, 0);
    EXPECT_EQ(p.zoom, 100);
    EXPECT_TRUE(p.showZoomOverview);
    EXPECT_TRUE(p.transformation.isEmpty());
    EXPECT_EQ(p.selection.left(), 0);
    EXPECT_EQ(p.selection.top(), 0);
    // QRect keeps right as left + width - 1, so an empty rectangle at 0, 0 with width 0 reads -1
    // here, and bottom likewise.
    EXPECT_EQ(p.selection.right(), -1);
    EXPECT_EQ(p.selection.bottom(), -1);
    EXPECT_FALSE(p.showIndicator);
    EXPECT_FALSE(p.hideDoubtRemoval);
    EXPECT_FALSE(p.hideFlagBlocks);
    EXPECT_FALSE(p.showBlocks);
    EXPECT_FALSE(p.showBlockGrid);
    EXPECT_EQ(p.fisheyePointerX, 0);
    EXPECT_EQ(p.fisheyePointerY, 0);
    EXPECT_EQ(p.fisheyeZoom, 0);
    EXPECT_TRUE(p.viewPoint.isEmpty());
    EXPECT_FALSE(p.fisheyeDragging);
    EXPECT_EQ(p.blockGrid.bitCount(), 0);
    EXPECT_FALSE(p.hasSelection());
    EXPECT_FALSE(p.isZoomed());
}

// Only a rectangle empty in both directions counts as no selection. With left 10 and top 20, right
// 9 and bottom 19 give none, but right 9 and bottom 30 still count although the width is 0.
TEST(VideoOutputParams, HasSelectionUnlessRightAndBottomAreOneBeforeLeftAndTop)
{
    struct Case {
        int left, top, right, bottom;
        bool selected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},      // one pixel
        {0, 0, -1, -1, false},   // null
        {10, 20, 9, 19, false},  // null elsewhere
        {10, 20, 9, 30, true},   // only the width is empty
        {10, 20, 100, 19, true}, // only the height is empty
        {5, 5, 50, 60, true},
    };
    for (const Case &c : cases) {
        VideoOutputParams p;
        // The two-point constructor keeps the corners as given without swapping them, so a right
        // edge left of the left edge reaches hasSelection() unchanged.
        p.selection = QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
        EXPECT_EQ(p.hasSelection(), c.selected) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

// The limit is strict: 100 is not zoomed and 101 is. Shrinking to 50 does not count as zoom
// either.
TEST(VideoOutputParams, IsZoomedAbove100Percent)
{
    const std::pair<int, bool> cases[] = {{100, false}, {99, false}, {50, false}, {101, true}, {200, true}};
    for (const auto &[zoom, zoomed] : cases) {
        VideoOutputParams p;
        p.zoom = zoom;
        EXPECT_EQ(p.isZoomed(), zoomed) << zoom;
    }
}

TEST(VideoOutputContext, NewContextIsMarkedNeverRendered)
{
    const VideoOutputContext c;
    // A default request has zoom 100, so a new context differs from it before the first render.
    EXPECT_EQ(c.zoom, 800);
    EXPECT_FLOAT_EQ(c.zoomCenter.x, 0.5f);
    EXPECT_FLOAT_EQ(c.zoomCenter.y, 0.5f);
    EXPECT_TRUE(c.frameSize.isNull());
    EXPECT_EQ(c.dragOriginX, 0);
    EXPECT_EQ(c.dragOriginY, 0);
    EXPECT_EQ(c.pointerX, 0);
    EXPECT_EQ(c.pointerY, 0);
    EXPECT_FALSE(c.holdPlates);
    EXPECT_TRUE(c.lastMotionTime.isNull());
    EXPECT_EQ(c.lastMotionBlocks.bitCount(), 0);
    EXPECT_TRUE(c.plates.isEmpty());
    EXPECT_TRUE(c.lastObjectsTime.isNull());
    EXPECT_TRUE(c.objects.isEmpty());
}

TEST(VideoOutputContext, HeldPlateCopiesTheReadingAndItsTime)
{
    // The analysed area is the lower half of the frame, and the plate lies inside it: 812 to 972
    // across and 700 to 740 down.
    const TkCore::LicensePlate reading(TkCore::Size(1920, 1080), TkCore::Rect(0, 540, 1920, 540),
                                       TkCore::Rect(812, 700, 160, 40), TkCore::String("AB123CD"));
    const VideoOutputContextLicensePlateList held(reading, TkCore::Timeval(12, 500000));
    EXPECT_EQ(held.plate.analyzedFrameSize(), TkCore::Size(1920, 1080));
    EXPECT_EQ(held.plate.analyzedArea().y, 540);
    EXPECT_EQ(held.plate.plateArea().x, 812);
    EXPECT_STREQ(held.plate.plateNumber().c_str(), "AB123CD");
    EXPECT_EQ(held.lastSeen, TkCore::Timeval(12, 500000));

    VideoOutputContext context;
    context.plates.append(held);
    const VideoOutputContext copy = context;
    // Fatal on purpose, since the next lines index the first entry.
    ASSERT_EQ(copy.plates.size(), 1u);
    EXPECT_STREQ(copy.plates[0].plate.plateNumber().c_str(), "AB123CD");
    EXPECT_EQ(copy.plates[0].lastSeen, TkCore::Timeval(12, 500000));
}

// The flag word is shared by the whole process, so the fixture saves it before each test and puts
// it back afterwards. TearDown also runs when a fatal assertion ends the test early.
class VideoOutputFlagWord : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = videoOutputFlags(); }
    void TearDown() override { setVideoOutputFlags(m_saved); }

private:
    uint32_t m_saved = 0;
};

TEST_F(VideoOutputFlagWord, CallersChangeSingleBitsByReadAndWriteBack)
{
    // Bits 1 and 2 make 3; adding 8 gives 11, and clearing 2 leaves 9. The setter replaces the
    // whole word, so a caller has to read it first to keep the other bits.
    setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow);
    EXPECT_EQ(videoOutputFlags(), 3u);
    setVideoOutputFlags(videoOutputFlags() | VideoOutputFlag::MotionBlocks);
    EXPECT_EQ(videoOutputFlags(), 11u);
    setVideoOutputFlags(videoOutputFlags() & ~VideoOutputFlag::FitWindow);
    EXPECT_EQ(videoOutputFlags(), 9u);
    EXPECT_EQ(VideoOutputFlag::KeepAspectRatio, 4u);
    EXPECT_EQ(VideoOutputFlag::DoubtRemoval, 16u);
    EXPECT_EQ(VideoOutputFlag::LineCrossing, 32u);
    EXPECT_EQ(VideoOutputFlag::LicensePlates, 64u);
    EXPECT_EQ(VideoOutputFlag::AnalysisReports, 128u);
    EXPECT_EQ(VideoOutputFlag::RecognizedObjects, 256u);
}

TEST_F(VideoOutputFlagWord, RendersInOtherThreadsSeeOnlyWholeWords)
{
    // The GUI thread writes while renders read: every value read is one that was written.
    const uint32_t a = 0x00000003u, b = 0x000001FCu;
    // Written before the readers start, otherwise the value left from before would count as torn.
    // The two words share no bits, so a mixture such as 0x103 equals neither.
    setVideoOutputFlags(a);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const uint32_t v = videoOutputFlags();
                if (v != a && v != b)
                    ++torn;
            }
        });
    }
    // Even rounds write b and odd ones a, so the value changes with every write.
    for (int i = 0; i < 5000; ++i)
        setVideoOutputFlags(i % 2 ? a : b);
    // The readers loop until they see this, so joining them first would never return.
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace

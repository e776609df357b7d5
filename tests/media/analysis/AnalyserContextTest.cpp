/*
 * Checks the guards that analysers run before and around their work: the context type check, the
 * picture checks and the wrapper that turns exceptions into false. Each test opens a LogCapture
 * first and then looks at both the return value and the error lines, since a refusal has to be
 * visible in the log under the caller's tag. The small context and picture classes exist only to
 * provoke refusals.
 */
#include "media/analysis/AnalyserContext.h"

#include "support/LogCapture.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class OwnContext : public IVideoAnalyserModuleContext
{
public:
    OwnContext() : IVideoAnalyserModuleContext(nullptr) {}
};

// Identical to OwnContext except for its type, so only a check of the dynamic type can tell the
// two apart.
class ForeignContext : public IVideoAnalyserModuleContext
{
public:
    ForeignContext() : IVideoAnalyserModuleContext(nullptr) {}
};

// A picture claiming a size whose plane is missing.
class PlanelessPicture : public TkImage::PicturePixmap
{
public:
    PlanelessPicture() : TkImage::PicturePixmap(TkImage::PixmapFormat(TkImage::PixmapFormat::GRAY), 16, 16) {}
    // The returned pointer is not null, but the plane it points to is. A check that tests only
    // planes() itself would let this picture through.
    const uint8_t *const *planes() const override { return &m_plane; }
    uint8_t **planes() override { return &m_plane; }
    const int32_t *strides() const override { return &m_stride; }

private:
    uint8_t *m_plane = nullptr;
    int32_t m_stride = 16;
};

} // namespace

TEST(AnalyserContextCheck, OwnContextPassesNullAndForeignAreRefusedAtErrorLevel)
{
    TvTest::LogCapture log;
    OwnContext own;
    ForeignContext foreign;
    EXPECT_EQ(AnalyserContext::contextOf<OwnContext>(&own, "[Tag]"), &own);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(AnalyserContext::contextOf<OwnContext>(nullptr, "[Tag]"), nullptr);
    EXPECT_EQ(AnalyserContext::contextOf<OwnContext>(&foreign, "[Tag]"), nullptr);
    // Two lines, one for null and one for the foreign context; the accepted context logged
    // nothing.
    EXPECT_EQ(log.count("[Tag] Invalid context", TkCore::LogLevelError), 2);
}

TEST(AnalyserContextCheck, LumaPictureNeedsPlaneSizeAndStride)
{
    TvTest::LogCapture log;
    // The stride of 12 is wider than the 8 pixels of a row, so padded rows must be accepted.
    TkImage::PicturePixmapGrey good(8, 4, 12);
    EXPECT_TRUE(AnalyserContext::checkLumaPicture(&good, "[T]"));
    EXPECT_FALSE(AnalyserContext::checkLumaPicture(nullptr, "[T]"));
    PlanelessPicture planeless;
    EXPECT_FALSE(AnalyserContext::checkLumaPicture(&planeless, "[T]"));
    EXPECT_EQ(log.count("[T] Invalid parameters", TkCore::LogLevelError), 2);
    // Width 0 with a valid stride of 8: an empty size is refused with a message of its own, which
    // is why the count above is taken first.
    TkImage::PicturePixmapGrey empty(0, 4, 8);
    EXPECT_FALSE(AnalyserContext::checkLumaPicture(&empty, "[T]"));
    EXPECT_TRUE(log.contains("[T] Invalid pixpmap size: 0x4", TkCore::LogLevelError));
}

TEST(AnalyserContextCheck, BgraPictureNeedsFourBytesPerPixel)
{
    TvTest::LogCapture log;
    TkImage::PicturePixmapDefault bgra(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), 8, 8);
    EXPECT_TRUE(AnalyserContext::checkBgraPicture(&bgra, "[C]"));
    // A valid picture, but with one byte per pixel, so the refusal is due to the format alone.
    TkImage::PicturePixmapGrey grey(8, 8);
    EXPECT_FALSE(AnalyserContext::checkBgraPicture(&grey, "[C]"));
    EXPECT_FALSE(AnalyserContext::checkBgraPicture(nullptr, "[C]"));
    EXPECT_EQ(log.count("[C] Invalid picture", TkCore::LogLevelError), 2);
}

TEST(AnalyserContextCheck, ExceptionsBecomeFalseWithAnErrorLine)
{
    TvTest::LogCapture log;
    EXPECT_TRUE(AnalyserContext::guarded("[G]", [] { return true; }));
    EXPECT_FALSE(AnalyserContext::guarded("[G]", []() -> bool {
        // Two bytes a row cannot be three channels: OpenCV throws.
        return cv::Mat(2, 2, CV_8UC1).reshape(3).empty();
    }));
    // An int is not derived from std::exception, so the wrapper must catch everything and not just
    // standard exceptions.
    EXPECT_FALSE(AnalyserContext::guarded("[G]", []() -> bool { throw 42; }));
    EXPECT_EQ(log.count("[G] Analysis failed:", TkCore::LogLevelError), 2);
}

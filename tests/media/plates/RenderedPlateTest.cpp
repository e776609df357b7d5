// Character candidates from a plate drawn by ffmpeg with a face that the
// classifier never trains on.
#include "media/plates/OpenCVImageUtils.h"
#include "media/plates/PlateCandidates.h"

#include "support/Peer.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace TvPlates;

namespace
{

// Both sizes are written out again in the ffmpeg arguments below. They have to change together, or
// the byte count check fails.
constexpr int kPlateWidth = 480;
constexpr int kPlateHeight = 120;

std::string heldOutFace()
{
    std::string path;
    // fc-match answers with the closest face when the wanted one is not installed, so a zero exit
    // code is not enough and the returned path is checked for the name as well.
    if (TvTest::runCommand("fc-match -f '%{file}' 'Nimbus Sans Narrow:style=Bold'", &path) != 0)
        return {};
    return path.find("NimbusSansNarrow-Bold") == std::string::npos ? std::string() : path;
}

} // namespace

TEST(RenderedPlate, GlyphsBecomeCandidatesButNotHyphensOrBorder)
{
    const std::string face = heldOutFace();
    ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    const std::string frame = TvTest::makeWithFfmpeg(
        "-f lavfi -i color=c=white:s=480x120 -frames:v 1 -vf \"drawbox=x=6:y=6:w=468:h=108:color=black:t=4,"
        "drawtext=fontfile='" +
            face + "':text='AB-123-CD':fontsize=72:fontcolor=black:x=40:y=(h-text_h)/2\" -pix_fmt gray -f rawvideo",
        "gray");
    ASSERT_EQ(frame.size(), size_t(kPlateWidth * kPlateHeight));
    // No clone is needed here, because the string outlives the image that points into it.
    const cv::Mat grey(kPlateHeight, kPlateWidth, CV_8UC1, const_cast<char *>(frame.data()));
    cv::Mat binary;
    binarizeForContours(grey, binary, true, false);
    std::vector<Contour> contours;
    // RETR_LIST returns outer outlines and holes alike, without any nesting, so the filter sees
    // both.
    cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    TkCore::Vector<PossibleChar> candidates;
    findPossibleChars(contours, candidates);

    // Outer glyph outlines are the tall candidates; holes of A, B and D may
    // pass too but are shorter.
    int glyphs = 0;
    int lastX = -1;
    for (const PossibleChar &c : candidates) {
        EXPECT_LT(c.width, 100) << "the border is no character";
        EXPECT_GT(c.height, 8) << "a hyphen is no character";
        EXPECT_GT(c.y, 10);
        EXPECT_LT(c.y + c.height, kPlateHeight - 10);
        if (c.height >= 40) {
            ++glyphs;
            // Two tall candidates in a row with the same x would be one glyph counted twice.
            EXPECT_NE(c.x, lastX);
            lastX = c.x;
        }
    }
    // Two letters, three digits and two letters; the two hyphens must not add to them.
    EXPECT_EQ(glyphs, 7);
}

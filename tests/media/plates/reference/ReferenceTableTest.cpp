/*
 * Tests the embedded table of plate character samples in three ways: each sample has both light
 * and dark pixels, the generator reproduces the table byte for byte, and a nearest-neighbour
 * classifier trained on the table recognises glyphs rendered from a separate font file. main()
 * sets up Qt before the tests run, because the glyph rendering depends on it.
 */
#include "media/plates/ReferenceTable.h"
#include "GlyphRenderer.h"
#include "support/CaseReport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <opencv2/ml.hpp>

#include <cstring>
#include <string>

namespace
{

using namespace ReferenceTable;

cv::Mat tableSamples()
{
    // The cast is there because cv::Mat takes a non-const pointer. The matrix is only a view of
    // the table, so nothing may write through it; convertTo puts the floats KNearest needs into
    // memory of their own.
    cv::Mat samples(kSampleCount, kSampleBytes, CV_8UC1, const_cast<uint8_t *>(ReferenceTable::samples()));
    cv::Mat floats;
    samples.convertTo(floats, CV_32F);
    return floats;
}

TEST(ReferenceTable, EverySampleHoldsInkAndBackground)
{
    for (int i = 0; i < kSampleCount; ++i) {
        const cv::Mat sample(kSampleHeight, kSampleWidth, CV_8UC1,
                             const_cast<uint8_t *>(samples() + size_t(i) * kSampleBytes));
        const int ink = cv::countNonZero(sample > 127);
        EXPECT_GT(ink, 0) << i;
        EXPECT_LT(ink, kSampleBytes) << i;
    }
}

TEST(ReferenceTable, TheGeneratorGivesTheEmbeddedBytes)
{
    std::string error;
    const std::vector<uint8_t> first = PlateReference::generateTable(&error);
    ASSERT_EQ(first.size(), size_t(kSampleCount) * kSampleBytes) << error;
    EXPECT_EQ(first, PlateReference::generateTable(&error)) << "the generator run twice";
    EXPECT_EQ(std::memcmp(first.data(), samples(), first.size()), 0) << "the committed table is the generator's";
}

TEST(ReferenceTable, HeldOutFaceFindsItsClassNearest)
{
    const std::string font = PlateReference::heldOutFontFile();
    ASSERT_FALSE(font.empty());
    cv::Ptr<cv::ml::KNearest> classifier = cv::ml::KNearest::create();
    cv::Mat labels(kSampleCount, 1, CV_32SC1, const_cast<int32_t *>(ReferenceTable::labels()));
    classifier->train(tableSamples(), cv::ml::ROW_SAMPLE, labels);
    const std::string classes = "0123456789ABCDEFGHJKLMNPQRSTVWXYZ";
    int total = 0, right = 0, near = 0, bandRight = 0, bands = 0;
    for (char c : classes + "{") {
        for (int variant = 0; variant < 6; ++variant) {
            // The third argument differs for each pair: '0' with variant 5 adds 773, '1' with
            // variant 0 adds 784.
            const PlateReference::Sample s =
                PlateReference::renderSample(font, c, 0xC0FFEE00ull + uint64_t(c) * 16 + uint64_t(variant));
            ASSERT_TRUE(s.ok) << c << variant;
            cv::Mat sample;
            s.scaled.reshape(1, 1).convertTo(sample, CV_32F);
            cv::Mat results, responses, distances;
            classifier->findNearest(sample, 1, results, responses, distances);
            const char found = char(int(responses.at<float>(0, 0)));
            if (c == '{') {
                ++bands;
                bandRight += found == '{';
                continue;
            }
            ++total;
            right += found == c;
            // KNearest gives squared distances, so the limit is about 2449 in plain distance.
            near += distances.at<float>(0, 0) < 6000000.f;
            if (found != c)
                std::printf("held out: '%c' variant %d found '%c' at %.0f\n", c, variant, found,
                            double(distances.at<float>(0, 0)));
        }
    }
    std::printf("held out: %d of %d right, %d near\n", right, total, near);
    // 33 classes by 6 variants make 198 glyphs, so at least 193 must be right and 189 near; '{' is
    // counted apart and may not miss once.
    EXPECT_GE(right * 100, total * 97);
    EXPECT_GE(near * 100, total * 95);
    EXPECT_EQ(bandRight, bands);
}

} // namespace

// The renderer needs a QGuiApplication whatever the build's GUI setting.
int main(int argc, char **argv)
{
    // Qt reads this when the application object is built, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    return RUN_ALL_TESTS();
}

#include "media/plates/OpenCVImageUtils.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace OpenCVImageUtils;

namespace
{

std::unique_ptr<TkImage::PicturePixmapGrey> pictureOf(const cv::Mat &m)
{
    return std::unique_ptr<TkImage::PicturePixmapGrey>(toPicture(m));
}

cv::Mat lineOf(std::initializer_list<int> levels)
{
    cv::Mat m(1, int(levels.size()), CV_8UC1);
    int i = 0;
    for (int v : levels)
        m.at<uint8_t>(0, i++) = uint8_t(v);
    return m;
}

// Grey levels scattered around two centres, half the pixels each.
cv::Mat twoClusters(double sigma)
{
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, sigma);
    cv::Mat m(64, 64, CV_8UC1);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            m.at<uint8_t>(r, c) = cv::saturate_cast<uint8_t>((c < 32 ? 60.0 : 190.0) + noise(rng));
    return m;
}

} // namespace

TEST(ToPicture, FloatsScaleAndSaturate)
{
    const cv::Mat m = (cv::Mat_<float>(1, 5) << 0.0f, 0.5f, 1.0f, 2.0f, -1.0f);
    const auto p = pictureOf(m);
    const int expected[] = {0, 128, 255, 255, 0};
    ASSERT_EQ(p->width(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p->data()[i], expected[i]) << i;
}

TEST(ToPicture, GreyMatrixCopiedByteForByteAndOtherTypesConverted)
{
    cv::Mat m(3, 7, CV_8UC1);
    for (int i = 0; i < 21; ++i)
        m.data[i] = uint8_t(i * 11);
    const auto p = pictureOf(m);
    EXPECT_EQ(p->width(), 7);
    EXPECT_EQ(p->height(), 3);
    EXPECT_EQ(p->stride(0), 7);
    EXPECT_EQ(0, memcmp(p->data(), m.data, 21));
    // A region of a wider matrix still lands at the picture's own stride.
    cv::Mat wide(3, 20, CV_8UC1, cv::Scalar(0));
    m.copyTo(wide(cv::Rect(5, 0, 7, 3)));
    const auto q = pictureOf(wide(cv::Rect(5, 0, 7, 3)));
    EXPECT_EQ(0, memcmp(q->data(), m.data, 21));

    const cv::Mat shorts = (cv::Mat_<int16_t>(1, 3) << -5, 100, 400);
    const auto s = pictureOf(shorts);
    EXPECT_EQ(s->data()[0], 0);
    EXPECT_EQ(s->data()[1], 100);
    EXPECT_EQ(s->data()[2], 255);
    const cv::Mat colour(2, 2, CV_8UC3, cv::Scalar(50, 50, 50));
    const auto c = pictureOf(colour);
    EXPECT_EQ(c->width(), 2);
    EXPECT_EQ(c->data()[3], 50);
}

TEST(ToMat, SharesThePicturePixels)
{
    TkImage::PicturePixmapGrey p(4, 2);
    cv::Mat m = toMat(p);
    m.setTo(cv::Scalar(9));
    EXPECT_EQ(p.data()[7], 9);
    EXPECT_EQ(m.cols, 4);
}

TEST(ContrastAndBinarize, UniformUnchangedAndDarkTextSet)
{
    const cv::Mat uniform(20, 30, CV_8UC1, cv::Scalar(120));
    EXPECT_EQ(cv::countNonZero(maximizeContrast(uniform, 3) != uniform), 0);

    cv::Mat page(60, 120, CV_8UC1, cv::Scalar(220));
    cv::rectangle(page, cv::Rect(30, 15, 6, 30), cv::Scalar(30), cv::FILLED);
    for (bool otsu : {false, true}) {
        cv::Mat binary;
        TvPlates::binarizeForContours(page, binary, true, otsu);
        EXPECT_EQ(binary.at<uint8_t>(30, 32), 255) << otsu;
        EXPECT_EQ(binary.at<uint8_t>(5, 100), 0) << otsu;
    }
}

TEST(LookUpTables, BandShiftAndPosterizeRows)
{
    struct Case {
        const char *what;
        int offset;
        int in, out;
    };
    const Case band[] = {{"band", 0, 79, 0},      {"band", 0, 80, 80},     {"band", 0, 205, 205},
                         {"band", 0, 206, 255},   {"band", 100, 200, 255}, {"band", -100, 90, 0},
                         {"shift", 10, 250, 255}, {"shift", -10, 5, 0},    {"shift", 10, 100, 110}};
    for (const Case &c : band) {
        cv::Mat out;
        if (std::string(c.what) == "band")
            stretchContrastBand(lineOf({c.in}), out, c.offset);
        else
            shiftBrightness(lineOf({c.in}), out, c.offset);
        EXPECT_EQ(out.at<uint8_t>(0, 0), c.out) << c.what << " " << c.offset << " " << c.in;
    }
    cv::Mat out;
    posterize(lineOf({0, 127, 128, 255}), out, 2);
    EXPECT_EQ(out.at<uint8_t>(0, 0), 0);
    EXPECT_EQ(out.at<uint8_t>(0, 1), 0);
    EXPECT_EQ(out.at<uint8_t>(0, 2), 255);
    EXPECT_EQ(out.at<uint8_t>(0, 3), 255);
    posterize(lineOf({64, 100}), out, 3); // step 128: 64 rounds up to 128
    EXPECT_EQ(out.at<uint8_t>(0, 0), 128);
    EXPECT_EQ(out.at<uint8_t>(0, 1), 128);
}

TEST(LookUpTables, PosterizeBelowTwoLevelsCopiesTheInput)
{
    const cv::Mat in = lineOf({3, 77, 200});
    for (int levels : {1, 0, -4}) {
        cv::Mat out;
        posterize(in, out, levels);
        EXPECT_EQ(cv::countNonZero(out != in), 0) << levels;
    }
}

TEST(LookUpTables, BrightImageKeepsItsBands)
{
    const cv::Mat bright = lineOf({50, 150, 210, 150});
    cv::Mat out;
    correctBrightness(bright, out);
    EXPECT_EQ(out.at<uint8_t>(0, 0), 0);
    EXPECT_EQ(out.at<uint8_t>(0, 1), 150);
    EXPECT_EQ(out.at<uint8_t>(0, 2), 255);
    const cv::Mat dark(8, 8, CV_8UC1, cv::Scalar(100));
    correctBrightness(dark, out);
    EXPECT_EQ(out.at<uint8_t>(0, 0), 127); // shifted by 127 - 100
}

TEST(BlockMask, AlwaysQuarterVgaSizedBlocks)
{
    for (const cv::Size size : {cv::Size(7, 5), cv::Size(640, 480), cv::Size(1280, 720)}) {
        cv::Mat grey(size, CV_8UC1, cv::Scalar(200)), out;
        blockMask(grey, out, false);
        EXPECT_EQ(out.rows, 120);
        EXPECT_EQ(out.cols, 160);
        EXPECT_EQ(cv::countNonZero(out), 120 * 160);
        blockMask(grey, out, true);
        EXPECT_EQ(cv::countNonZero(out), 0);
    }
    cv::Mat binary(8, 8, CV_8UC1, cv::Scalar(0)), reduced(2, 2, CV_8UC1);
    binary(cv::Rect(4, 0, 4, 2)).setTo(255); // 8 set pixels in the top-right block
    binary(cv::Rect(0, 4, 2, 2)).setTo(255); // 4 in the bottom-left
    reduceBlocks(binary, reduced, 4);
    EXPECT_EQ(reduced.at<uint8_t>(0, 1), 255);
    EXPECT_EQ(reduced.at<uint8_t>(1, 0), 0);
}

TEST(MaxEntropy, FlatImagesAndTwoLevels)
{
    struct Case {
        const char *what;
        int low, high, threshold;
    };
    const Case cases[] = {{"uniform", 90, 90, 0}, {"60/190", 60, 190, 0}, {"0/255", 0, 255, 255}};
    for (const Case &c : cases) {
        cv::Mat m(10, 10, CV_8UC1, cv::Scalar(c.low));
        m(cv::Rect(0, 0, 5, 10)).setTo(c.high);
        cv::Mat out;
        EXPECT_EQ(maxEntropyThreshold(m, out), c.threshold) << c.what;
        EXPECT_EQ(cv::countNonZero(out), cv::countNonZero(m > c.threshold)) << c.what;
        EXPECT_EQ(maxEntropyThreshold8U(m, out), c.threshold) << c.what;
        EXPECT_EQ(int(maxEntropyThresholdAny(m, out)), c.threshold) << c.what;
        cv::Mat floats;
        m.convertTo(floats, CV_32F);
        EXPECT_EQ(maxEntropyThreshold(floats, out), c.threshold) << c.what;
    }
}

TEST(MaxEntropy, ScatteredClustersSplitBetweenThem)
{
    const cv::Mat m = twoClusters(12.0);
    cv::Mat out;
    // Kapur's criterion lands in the valley, near the upper cluster's tail.
    const cv::Mat truth = twoClusters(0.0) > 125;
    for (int member = 0; member < 3; ++member) {
        const int t = member == 0   ? maxEntropyThreshold(m, out)
                      : member == 1 ? maxEntropyThreshold8U(m, out)
                                    : int(maxEntropyThresholdAny(m, out));
        EXPECT_GT(t, 60 + 24) << member;
        EXPECT_LT(t, 190 - 24) << member;
        EXPECT_LT(cv::countNonZero(out != truth), 64 * 64 / 100) << member;
    }
    cv::Mat colour;
    cv::Mat channels[] = {m, m, m};
    cv::merge(channels, 3, colour);
    const int t = maxEntropyThresholdAny(colour, out);
    EXPECT_EQ(out.cols, 64 * 3);
    EXPECT_GT(t, 60 + 24);
    EXPECT_LT(t, 190 - 24);
}

TEST(HistogramAndHough, OneBinEntropyAndNoSegments)
{
    const cv::Mat flat(10, 20, CV_8UC1, cv::Scalar(42));
    const cv::Mat hist = histogram(flat, 16);
    EXPECT_EQ(hist.rows, 16);
    EXPECT_FLOAT_EQ(hist.at<float>(2), 200.f);
    EXPECT_FLOAT_EQ(histogramEntropy(hist, flat.size(), 16), 0.f);
    cv::Mat halves = flat.clone();
    halves(cv::Rect(0, 0, 10, 10)).setTo(200);
    EXPECT_NEAR(histogramEntropy(histogram(halves, 16), halves.size(), 16), std::log(2.0), 1e-5);

    const cv::Mat empty(30, 40, CV_8UC1, cv::Scalar(0));
    cv::Mat drawing;
    float angle = 5.f;
    houghSkewAngle(empty, drawing, angle);
    EXPECT_FLOAT_EQ(angle, 0.f);
    EXPECT_EQ(cv::countNonZero(drawing), 30 * 40);

    cv::Mat lineImage(40, 60, CV_8UC1, cv::Scalar(0));
    cv::line(lineImage, cv::Point(5, 5), cv::Point(35, 35), cv::Scalar(255), 1);
    houghSkewAngle(lineImage, drawing, angle);
    EXPECT_NEAR(angle, 45.f, 1.0);
    EXPECT_EQ(drawing.size(), lineImage.size());
}

TEST(IsolatedPixels, SetPixelHoleAndCornerRows)
{
    struct Case {
        const char *what;
        int background;
        cv::Point pixel;
        int expected;
    };
    const Case cases[] = {
        {"isolated set pixel", 0, cv::Point(4, 4), 0},
        {"isolated hole", 255, cv::Point(4, 4), 255},
        {"corner pixel", 0, cv::Point(0, 0), 0},
    };
    for (const Case &c : cases) {
        cv::Mat m(9, 9, CV_8UC1, cv::Scalar(c.background));
        m.at<uint8_t>(c.pixel) = uint8_t(255 - c.background);
        cv::Mat out;
        cleanIsolatedPixels(m, out);
        EXPECT_EQ(out.at<uint8_t>(c.pixel), c.expected) << c.what;
        EXPECT_EQ(cv::countNonZero(out), c.background ? 81 : 0) << c.what;
    }
    cv::Mat m(9, 9, CV_8UC1, cv::Scalar(0)), out;
    m.at<uint8_t>(4, 4) = 255;
    m.at<uint8_t>(0, 8) = 255;
    m(cv::Rect(6, 6, 2, 1)).setTo(255); // a pair survives
    removeIsolatedPixels(m, out);
    EXPECT_EQ(cv::countNonZero(out), 2);
    cv::Mat hole(9, 9, CV_8UC1, cv::Scalar(255));
    hole.at<uint8_t>(4, 4) = 0;
    removeIsolatedPixels(hole, out);
    EXPECT_EQ(out.at<uint8_t>(4, 4), 0); // holes are left alone here
}

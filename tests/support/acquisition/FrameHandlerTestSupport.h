#pragma once
// What the frame handler tests share: clips made by ffmpeg (MediaClips.h),
// the registry with the real codecs and filters, and recording analysers and
// fisheye filter.

#include "acquisition/frames/FrameHandler.h"
#include "support/media/MediaClips.h"

#include <gtest/gtest.h>

#include <QSharedPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FhTest
{

// A decoded picture of the given format, every byte of plane p set to fill[p].
QSharedPointer<FrameDecoded> solidPicture(const TkImage::PixmapFormat &format, int32_t width, int32_t height,
                                          const std::vector<uint8_t> &fill);

// What the recording modules saw.
struct Recorder {
    int motionComputes = 0;
    int trackerComputes = 0;
    int reportComputes = 0;
    int fisheyeFilters = 0;
    // Behaviour of the next computes.
    bool motionFails = false;
    bool motionLeavesMask = true;
    bool trackerFails = false;
    bool reportFails = false;
    // Last values seen.
    uint32_t motionFlags = 0;
    TkCore::Size motionPictureSize;
    const TkImage::PicturePixmap *trackerPicture = nullptr;
    const TkImage::PicturePixmap *maskLeft = nullptr;
    bool reportEnabled = false;
    std::string reportDirectory;
    IPixmapEncoder *reportEncoder = nullptr;
    uint32_t fisheyeMode = 0;
    uint32_t fisheyeFeatures = 0;
};
Recorder &recorder();

// Puts the real codecs and filters and the recording modules in the registry
// for one suite (analysers with the zipfian row on, so the capability words
// 257, 769, 1281 and 1793 find the motion module) and gives the rows back
// afterwards, registered again.
class RegistryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override { recorder() = Recorder(); }
};

} // namespace FhTest

// Projection profiles cut from camera pictures and the layout texts made of
// what was read: any bytes as a profile, an area and a layout.
#include "media/plates/GraphProjection.h"
#include "media/plates/PlateFormats.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Four leading bytes set the area width, peak width, ratio and level, and the rest is halved into
// an 8-bit profile and a layout text. The profile is measured as a row or as its transposed
// column, and the windows and runs cut from it meet in one rectangle list. The layout half goes to
// the plate format functions on its own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const int areaWidth = int(data[0]) * 2;
    const int maxWidth = int(data[1] % 64);
    const float ratio = float(data[2]) / 255.f;
    const int level = data[3];
    data += 4;
    size -= 4;
    const size_t half = size / 2;
    cv::Mat row(1, int(half), CV_8UC1, const_cast<uint8_t *>(data));
    // With 4 or 5 input bytes half is 0, so the row is empty and an empty column stands in for its
    // transpose.
    const cv::Mat column = row.empty() ? cv::Mat() : row.t();
    using TvPlates::OpenCVGraphProjection;
    OpenCVGraphProjection::longestRunAbove(column, 0, 5, ratio);
    OpenCVGraphProjection::horizontalExtent(row, 0, 5, ratio);
    OpenCVGraphProjection::verticalExtent(column, 0, 5, ratio);
    std::vector<cv::Rect> windows;
    OpenCVGraphProjection::splitByPeaks(cv::Rect(3, 0, areaWidth, 9), row, maxWidth, windows);
    int typical = 0;
    TvPlates::PossibleCharRectList rects;
    rects.addAll(0, OpenCVGraphProjection::runsAbove(row, 0, 5, level, typical));
    rects.addAll(1, windows);
    rects.typicalWidth();

    const std::string layout(reinterpret_cast<const char *>(data + half), size - half);
    const TkCore::String text(layout.c_str());
    TvPlates::plateFormatForLayout(text);
    TvPlates::correctDashedPlate(text);
    return 0;
}

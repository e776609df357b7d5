#pragma once
// Dewarping of fisheye pictures: a common base with source maps and the
// equidistant lens model, the two panoramas and the perspective views.

#include "media/types/PicturePixmap.h"
#include "media/types/PixmapFormat.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace Fisheye
{
// Map entry of an output byte whose direction lands outside the input: written as black.
constexpr int32_t OutsideEntry = -1;
constexpr uint8_t BlackLuma = 16;
constexpr uint8_t BlackLumaFullRange = 0;
constexpr uint8_t NeutralChroma = 128;
// Output first planes larger than this are refused rather than mapped.
constexpr int64_t MaxMapEntries = int64_t(1) << 26;
constexpr double DegreeToRadian = 0.0174532925;
constexpr double MinViewFov = 45.0;
constexpr double MaxViewFov = 90.0;
} // namespace Fisheye

struct FisheyeVector {
    double x = 0;
    double y = 0;
    double z = 0;
};

FisheyeVector fisheyeRotateX(const FisheyeVector &v, double a);
FisheyeVector fisheyeRotateY(const FisheyeVector &v, double a);
FisheyeVector fisheyeRotateZ(const FisheyeVector &v, double a);
void fisheyeNormalize(FisheyeVector &v);
FisheyeVector fisheyeWeightedSum(double p, const FisheyeVector &a, double q, const FisheyeVector &b, double r,
                                 const FisheyeVector &c, double s, const FisheyeVector &d);

// Per-call parameters of the correction filter.
class FisheyeCorrectionExtraData
{
public:
    virtual ~FisheyeCorrectionExtraData() = default;
    bool interactive = false;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    int32_t viewPoint = -1;
    bool pointerReleased = false;
};

namespace FisheyeViewPoint
{
constexpr int32_t Floor = 0;
constexpr int32_t Wall = 1;
constexpr int32_t Ceiling = 2;
} // namespace FisheyeViewPoint

class FisheyeAlgorithm
{
public:
    FisheyeAlgorithm() = default;
    FisheyeAlgorithm(const FisheyeAlgorithm &) = delete;
    FisheyeAlgorithm &operator=(const FisheyeAlgorithm &) = delete;
    virtual ~FisheyeAlgorithm();

    virtual TkCore::Size outputSize(const TkCore::Size &input, int32_t zoom, int32_t viewPoint);
    virtual int32_t supports(const TkImage::PixmapFormat &input, const TkImage::PixmapFormat &output) const;
    virtual bool prepare(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output,
                         FisheyeCorrectionExtraData *extra) = 0;
    virtual void freeMaps();
    virtual bool apply(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output);

    bool process(TkImage::PicturePixmap *input, TkImage::PicturePixmap *output, FisheyeCorrectionExtraData *extra);

    bool hasMaps() const { return sourceMap != nullptr; }
    const int32_t *map() const { return sourceMap; }
    int64_t mapLength() const { return mapEntries; }

protected:
    // Allocates the maps for this pair of pictures; false when the pictures cannot be mapped.
    bool allocateMaps(const TkImage::PicturePixmap *input, const TkImage::PicturePixmap *output);
    // Fills the entries of output pixel (k, i) from a lens direction; outside points at black.
    void writeEntry(const TkImage::PicturePixmap *input, const TkImage::PicturePixmap *output, int32_t k, int32_t i,
                    double px, double py);

    int32_t *sourceMap = nullptr;
    int32_t *chromaSourceMap = nullptr;
    int32_t *chromaTargetMap = nullptr;
    int64_t mapEntries = 0;
};

// Geometry of the last map build.
struct FisheyeBuildKey {
    TkCore::Size inputSize;
    TkCore::Size outputSize;
    TkImage::PixmapFormat inputFormat;
    TkImage::PixmapFormat outputFormat;

    bool matches(const TkImage::PicturePixmap *input, const TkImage::PicturePixmap *output) const;
    void store(const TkImage::PicturePixmap *input, const TkImage::PicturePixmap *output);
};

class FisheyeAlgorithmFish2Pano : public FisheyeAlgorithm
{
public:
    TkCore::Size outputSize(const TkCore::Size &input, int32_t zoom, int32_t viewPoint) override;
    bool prepare(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output,
                 FisheyeCorrectionExtraData *extra) override;
    void freeMaps() override;

    float fisheyeFov = 3.1415927f;
    double rotationX = -double(3.1415927f);
    double rotationZ = 0;
    int32_t radius = -1;
    int32_t samples = 1;
    bool limitVertical = true;
    double verticalFov = 1.74532925;
    // Sample tables built, for tests: the table is kept while the geometry and the lens settings stay.
    int32_t builds = 0;

private:
    // Everything the sample positions depend on.
    struct SampleKey {
        FisheyeBuildKey pictures;
        int32_t inputStride = 0;
        int32_t radius = 0;
        int32_t samples = 0;
        float fisheyeFov = 0;
        double rotationX = 0;
        double rotationZ = 0;
        bool limitVertical = false;
        double verticalFov = 0;
    };
    bool sameSamples(const SampleKey &key, const TkImage::PicturePixmap *input,
                     const TkImage::PicturePixmap *output) const;
    // Input byte index of sample (k, m) of output pixel (j, i), or Fisheye::OutsideEntry.
    int64_t sampleIndex(int32_t w, int32_t h, int32_t inStride, int32_t wo, int32_t ho, int32_t i, int32_t j, int32_t k,
                        int32_t m) const;

    // samples * samples input indexes per output pixel, row by row.
    std::vector<int32_t> m_sampleTable;
    SampleKey m_sampleKey;
};

class FisheyeAlgorithmFrontFish2Pano : public FisheyeAlgorithm
{
public:
    TkCore::Size outputSize(const TkCore::Size &input, int32_t zoom, int32_t viewPoint) override;
    bool prepare(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output,
                 FisheyeCorrectionExtraData *extra) override;
    void freeMaps() override;

    float horizontalFov = 3.1415927f;
    double rotationX = 0;
    double rotationY = 0;
    int32_t radius = -1;
    float verticalFov = 1.7453293f;
    // Centre of the last build, for tests.
    int32_t centerX = 0;
    int32_t centerY = 0;
    int32_t builds = 0;

private:
    FisheyeBuildKey m_last;
};

// Corners and edges of a view plane of w x h pixels and a horizontal field of view in degrees.
struct FisheyeViewPlane {
    FisheyeVector corners[4];
    FisheyeVector horizontalEdge;
    FisheyeVector verticalEdge;

    void compute(const TkCore::Size &size, double fovDegrees);
    // Normalised ray through pixel (k, i) of a view of that size.
    FisheyeVector ray(const TkCore::Size &size, int32_t k, int32_t i) const;
};

class FisheyeAlgorithmFish2Persp : public FisheyeAlgorithm
{
public:
    TkCore::Size outputSize(const TkCore::Size &input, int32_t zoom, int32_t viewPoint) override;
    bool prepare(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output,
                 FisheyeCorrectionExtraData *extra) override;
    void freeMaps() override;
    // Moves the view by a pointer drag and keeps the angles in range.
    void movePointer(const FisheyeCorrectionExtraData &extra);

    double fisheyeFov = 3.14159265;
    int32_t centerX = -1;
    int32_t centerY = -1;
    int32_t radius = -1;
    double yaw = 0;
    double pan = 0;
    double tilt = 0;
    double viewFov = 90;
    TkCore::Size viewSize;
    bool viewDirty = true;
    FisheyeViewPlane plane;
    int32_t lastPointerX = -1;
    int32_t lastPointerY = -1;
    int32_t lastZoom = -1;
    // Times the rays were cast, for tests.
    int32_t rayCasts = 0;

private:
    FisheyeBuildKey m_last;
    // Angles the maps hold: a frame with the same ones needs no new rays.
    bool m_raysValid = false;
    double m_rayYaw = 0, m_rayPan = 0, m_rayTilt = 0, m_rayFov = 0;
};

struct FisheyeQuadView {
    TkCore::Size size;
    double roll = 0;
    double pan = 0;
    double tilt = 0;
    bool dirty = true;
    FisheyeViewPlane plane;
};

class FisheyeAlgorithmFish2Quadview : public FisheyeAlgorithm
{
public:
    FisheyeAlgorithmFish2Quadview();
    bool prepare(int32_t supported, TkImage::PicturePixmap *input, TkImage::PicturePixmap *output,
                 FisheyeCorrectionExtraData *extra) override;
    void freeMaps() override;

    double fisheyeFov = 3.14159265;
    int32_t centerX = -1;
    int32_t centerY = -1;
    int32_t radius = -1;
    double viewFov = 90;
    FisheyeQuadView views[4];

private:
    FisheyeBuildKey m_last;
};

#pragma once
// Motion by sigma-delta estimation of a per-pixel background and variance,
// the background moving on a Zipf schedule (the larger a pixel's variance,
// the more often it moves). Marks motion blocks and gives, on request, a
// moving-pixel mask (0 moving, 255 still) and an illustrated picture.

#include "media/modules/IVideoAnalyserModule.h"
#include "media/types/PicturePixmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zipfian
{
constexpr const char *Tag = "[MotionDetection::zipfian-estimation]";
constexpr int32_t Capabilities = 0x0701;
constexpr int Amplification = 4;
constexpr int VariancePeriod = 4;
constexpr int VarianceMin = 2;
constexpr int VarianceMax = 255;
constexpr int Lanes = 16;

// Which form runs the per-pixel steps; Auto asks the processor features
// gathered by the system information (SSE2).
enum class Variant {
    Auto,
    Scalar,
    Vector,
};

// The Zipf schedule of one call: updateThreshold = 256 / updatePeriod.
int updatePeriodOf(int frameIndex);
} // namespace Zipfian

// Lane mask of a block's last chunk on a line: the first (width mod 16) lanes on.
class SIMDMask
{
public:
    SIMDMask() = default;
    virtual ~SIMDMask() = default;
    void setWidth(int width);
    const uint8_t *data() const { return m_bytes; }

private:
    alignas(16) uint8_t m_bytes[Zipfian::Lanes] = {};
};

class ZipfianEstimationMotionDetectionParams
{
public:
    ZipfianEstimationMotionDetectionParams() = default;
    virtual ~ZipfianEstimationMotionDetectionParams() = default;

    TkImage::PicturePixmapGrey *takeMask()
    {
        maskData = nullptr;
        return mask.release();
    }
    TkImage::PicturePixmapGrey *takeIllustration()
    {
        illustrationData = nullptr;
        return illustration.release();
    }

    int amplification = Zipfian::Amplification;
    int variancePeriod = Zipfian::VariancePeriod;
    int frameIndex = 0;
    int updateThreshold = 0;
    int updatePeriod = 0;
    int movingPixels = 0;
    bool reset = false;
    TkCore::Rect blockRect;
    int linePadding = 0;
    int stride = 0;
    int length = 0;
    uint8_t *maskData = nullptr;
    uint8_t *illustrationData = nullptr;
    std::unique_ptr<TkImage::PicturePixmapGrey> illustration;
    std::unique_ptr<TkImage::PicturePixmapGrey> mask;
};

class ZipfianEstimationMotionDetectionModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit ZipfianEstimationMotionDetectionModuleContext(IModule *module);
    ~ZipfianEstimationMotionDetectionModuleContext() override;

    void setVariant(Zipfian::Variant variant) { m_variant = variant; }
    bool analyse(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);

    // State, for tests and the benchmark harness.
    const std::vector<uint8_t> &background() const { return m_background; }
    const std::vector<uint8_t> &variance() const { return m_variance; }
    const std::vector<uint8_t> &difference() const { return m_difference; }
    const std::vector<uint8_t> &motion() const { return m_motion; }
    int frameCount() const { return m_frameCount; }
    // Seeds the learned state of pixel i (test use: a known variance or background).
    void setPixelState(size_t i, uint8_t background, uint8_t variance);

private:
    bool useVector() const;
    void prepare(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params,
                 ZipfianEstimationMotionDetectionParams &work);
    void analyseBlockScalar(const uint8_t *in, const TkCore::Rect &r, const IVideoAnalyserModuleComputeParams &params,
                            ZipfianEstimationMotionDetectionParams &work);
    void analyseBlockVector(const uint8_t *in, const TkCore::Rect &r, const SIMDMask &mask,
                            const IVideoAnalyserModuleComputeParams &params,
                            ZipfianEstimationMotionDetectionParams &work);
    // One pixel's steps; returns 1 when it moves.
    int classifyPixel(size_t i, uint8_t in, const IVideoAnalyserModuleComputeParams &params,
                      const ZipfianEstimationMotionDetectionParams &work);
    void updateVariance(size_t i);
    void markBlocks(const IVideoAnalyserModuleComputeParams &params, ZipfianEstimationMotionDetectionParams &work);
    void finish(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params,
                ZipfianEstimationMotionDetectionParams &work);

    std::unique_ptr<TkImage::PicturePixmapGrey> m_previous;
    std::vector<uint8_t> m_background;
    std::vector<uint8_t> m_variance;
    std::vector<uint8_t> m_difference;
    std::vector<uint8_t> m_motion;
    int32_t m_frameCount = 0;
    TkCore::Size m_size;
    int m_stride = 0;
    std::vector<SIMDMask> m_blockMasks;
    TkCore::Size m_maskSize;
    Zipfian::Variant m_variant = Zipfian::Variant::Auto;
};

class ZipfianEstimationMotionDetectionModule : public IVideoAnalyserModule
{
public:
    explicit ZipfianEstimationMotionDetectionModule(TkThreading::IModuleThreading *threading);
    ~ZipfianEstimationMotionDetectionModule() override;

    int32_t capabilities() const override { return Zipfian::Capabilities; }
    IVideoAnalyserModuleContext *createContext() override;
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};

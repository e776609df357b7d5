#pragma once
// Harris and Stephens corners of a grey picture (the moving-pixel mask),
// looked for only inside the motion blocks marked in the grid. The working
// arrays last across frames and follow the stride and height. Gradient and
// window steps have a scalar form (window clamped at the edges) and a
// four-wide SSE3 form (window positions outside the picture skipped).

#include "media/analysis/HarrisPointsTracker.h"
#include "media/modules/IVideoAnalyserModule.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace TkImage
{
class PicturePixmap;
}

namespace HarrisCorners
{
constexpr float K = 0.06f;
constexpr double Ln256 = 5.545177444479562;
constexpr double MinimumResponse = 0.0001;
constexpr int MinimumDistance = 2;
constexpr double Sigma = 1.2;
constexpr float GradientScale = 1020.0f;

enum class Variant {
    Auto,
    Scalar,
    Vector,
};
} // namespace HarrisCorners

class HarrisDetector
{
public:
    HarrisDetector() = default;
    HarrisDetector(const HarrisDetector &) = delete;
    HarrisDetector &operator=(const HarrisDetector &) = delete;
    virtual ~HarrisDetector();

    void setVariant(HarrisCorners::Variant variant) { m_variant = variant; }
    // Appends the corners found inside the set blocks of params.blocks.
    void detect(TkImage::PicturePixmap *picture, const IVideoAnalyserModuleComputeParams &params,
                TkCore::LinkedList<TkCore::Point> &corners);

    // Corner search over the bound response array (after detect): local maxima
    // above the minimum response inside the set blocks, close ones removed.
    void findCorners(const IVideoAnalyserModuleComputeParams &params, TkCore::LinkedList<TkCore::Point> &corners);
    static double gaussian(double dx, double dy, double sigma);
    // Strictly above every neighbour inside the bound picture size.
    bool isLocalMaximum(const float *response, int x, int y) const;
    static void removeCloseCorners(std::vector<HarrisCorner> &corners, int minimumDistance);

    // Working state, for tests.
    int width() const { return m_width; }
    int height() const { return m_height; }
    const float *response() const { return m_response.get(); }
    float *response() { return m_response.get(); }
    const float *sxx() const { return m_sxx.get(); }
    const float *gradientXs() const { return m_gradientX.get(); }
    // Times the arrays were (re)allocated.
    int allocations() const { return m_allocations; }

private:
    std::vector<TkCore::Rect> setBlocks(const IVideoAnalyserModuleComputeParams &params) const;
    bool bind(TkImage::PicturePixmap *picture);
    bool allocate(TkImage::PicturePixmap *picture);
    void release();
    std::pair<float, float> gradient(int x, int y) const;
    void gradientsScalar();
    void gradientsVector();
    void windowScalar(int x, int y, const float *weights);
    void windowVector(int x, int y, const float *weights);
    bool useVector() const;

    const uint8_t *m_data = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pixelCount = 0;
    std::unique_ptr<float[]> m_sxx, m_syy, m_sxy, m_gradientX, m_gradientY, m_response;
    int m_allocations = 0;
    HarrisCorners::Variant m_variant = HarrisCorners::Variant::Auto;
};

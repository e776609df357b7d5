#include "media/analysis/HarrisDetector.h"

#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/SystemInfos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <pmmintrin.h>
#define TV_HARRIS_SSE3 1
#endif

namespace
{

constexpr int WindowRadius = 2;
constexpr int WindowSide = 2 * WindowRadius + 1;

std::unique_ptr<float[]> floats(size_t n)
{
    return std::unique_ptr<float[]>(new (std::nothrow) float[n]);
}

} // namespace

HarrisDetector::~HarrisDetector()
{
    release();
}

double HarrisDetector::gaussian(double dx, double dy, double sigma)
{
    return std::exp(-(dx * dx + dy * dy) / (2.0 * sigma * sigma)) / (2.0 * M_PI * sigma * sigma);
}

void HarrisDetector::release()
{
    m_data = nullptr;
    m_sxx.reset();
    m_syy.reset();
    m_sxy.reset();
    m_gradientX.reset();
    m_gradientY.reset();
    m_response.reset();
}

bool HarrisDetector::allocate(TkImage::PicturePixmap *picture)
{
    m_width = picture->stride(0);
    m_height = picture->height();
    m_data = picture->data();
    m_pixelCount = m_width * m_height;
    const size_t n = size_t(m_pixelCount);
    m_gradientX = floats(n);
    m_gradientY = floats(n);
    m_sxx = floats(n);
    m_syy = floats(n);
    m_sxy = floats(n);
    m_response = floats(n);
    ++m_allocations;
    if (!m_gradientX || !m_gradientY || !m_sxx || !m_syy || !m_sxy || !m_response) {
        TkCore::logError("[Tracking::harris-tracking] Cannot allocate the corner arrays for %dx%d", m_width, m_height);
        release();
        m_width = m_height = m_pixelCount = 0;
        return false;
    }
    return true;
}

bool HarrisDetector::bind(TkImage::PicturePixmap *picture)
{
    if (!picture || !picture->data() || picture->stride(0) <= 0 || picture->height() <= 0)
        return false;
    if (m_response && m_width == picture->stride(0) && m_height == picture->height()) {
        m_data = picture->data();
        return true;
    }
    release();
    return allocate(picture);
}

bool HarrisDetector::useVector() const
{
#ifdef TV_HARRIS_SSE3
    switch (m_variant) {
    case HarrisCorners::Variant::Scalar:
        return false;
    case HarrisCorners::Variant::Vector:
        return true;
    case HarrisCorners::Variant::Auto:
        break;
    }
    return TkSystemInfo::SystemInfos::instance()->hasCpuFeatures(TkSystemInfo::CpuFeatureSse3);
#else
    return false;
#endif
}

std::pair<float, float> HarrisDetector::gradient(int x, int y) const
{
    const int xl = std::max(0, x - 1), xr = std::min(m_width - 1, x + 1);
    const int yt = std::max(0, y - 1), yb = std::min(m_height - 1, y + 1);
    auto I = [this](int px, int py) { return int(m_data[size_t(py) * size_t(m_width) + size_t(px)]); };
    const int nx = I(xr, yt) + 2 * I(xr, y) + I(xr, yb) - I(xl, yt) - 2 * I(xl, y) - I(xl, yb);
    const int ny = I(xl, yb) + 2 * I(x, yb) + I(xr, yb) - I(xl, yt) - 2 * I(x, yt) - I(xr, yt);
    return {float(nx) / HarrisCorners::GradientScale, float(ny) / HarrisCorners::GradientScale};
}

void HarrisDetector::gradientsScalar()
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const size_t i = size_t(y) * size_t(m_width) + size_t(x);
            const auto g = gradient(x, y);
            m_gradientX[i] = g.first;
            m_gradientY[i] = g.second;
        }
}

void HarrisDetector::windowScalar(int x, int y, const float *weights)
{
    float sxx = 0.0f, syy = 0.0f, sxy = 0.0f;
    for (int dy = -WindowRadius; dy <= WindowRadius; ++dy) {
        const int py = std::clamp(y + dy, 0, m_height - 1);
        for (int dx = -WindowRadius; dx <= WindowRadius; ++dx) {
            const int px = std::clamp(x + dx, 0, m_width - 1);
            const size_t j = size_t(py) * size_t(m_width) + size_t(px);
            const float w = weights[(dy + WindowRadius) * WindowSide + dx + WindowRadius];
            const float gx = m_gradientX[j], gy = m_gradientY[j];
            sxx += w * gx * gx;
            syy += w * gy * gy;
            sxy += w * gx * gy;
        }
    }
    const size_t i = size_t(y) * size_t(m_width) + size_t(x);
    m_sxx[i] = sxx;
    m_syy[i] = syy;
    m_sxy[i] = sxy;
}

#ifdef TV_HARRIS_SSE3
__attribute__((target("sse3"))) void HarrisDetector::gradientsVector()
{
    const __m128 scale = _mm_set1_ps(HarrisCorners::GradientScale);
    const int whole = m_width / 4 * 4;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t *top = m_data + size_t(std::max(0, y - 1)) * size_t(m_width);
        const uint8_t *mid = m_data + size_t(y) * size_t(m_width);
        const uint8_t *bot = m_data + size_t(std::min(m_height - 1, y + 1)) * size_t(m_width);
        for (int x = 0; x < whole; x += 4) {
            alignas(16) int nx[4], ny[4];
            for (int l = 0; l < 4; ++l) {
                const int c = x + l;
                const int xl = c > 0 ? c - 1 : 0, xr = c + 1 < m_width ? c + 1 : m_width - 1;
                nx[l] = top[xr] + 2 * mid[xr] + bot[xr] - top[xl] - 2 * mid[xl] - bot[xl];
                ny[l] = bot[xl] + 2 * bot[c] + bot[xr] - top[xl] - 2 * top[c] - top[xr];
            }
            const size_t i = size_t(y) * size_t(m_width) + size_t(x);
            _mm_storeu_ps(&m_gradientX[i],
                          _mm_div_ps(_mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i *>(nx))), scale));
            _mm_storeu_ps(&m_gradientY[i],
                          _mm_div_ps(_mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i *>(ny))), scale));
        }
        for (int x = whole; x < m_width; ++x) {
            const size_t i = size_t(y) * size_t(m_width) + size_t(x);
            const auto g = gradient(x, y);
            m_gradientX[i] = g.first;
            m_gradientY[i] = g.second;
        }
    }
}

__attribute__((target("sse3"))) void HarrisDetector::windowVector(int x, int y, const float *weights)
{
    __m128 vxx = _mm_setzero_ps(), vyy = _mm_setzero_ps(), vxy = _mm_setzero_ps();
    float sxx = 0.0f, syy = 0.0f, sxy = 0.0f;
    const bool fourInside = x - WindowRadius >= 0 && x + 1 < m_width;
    for (int dy = -WindowRadius; dy <= WindowRadius; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= m_height)
            continue;
        const float *wrow = weights + (dy + WindowRadius) * WindowSide;
        const size_t row = size_t(py) * size_t(m_width);
        if (fourInside) {
            const size_t j = row + size_t(x - WindowRadius);
            const __m128 gx = _mm_loadu_ps(&m_gradientX[j]), gy = _mm_loadu_ps(&m_gradientY[j]);
            const __m128 w = _mm_loadu_ps(wrow);
            const __m128 wgx = _mm_mul_ps(w, gx);
            vxx = _mm_add_ps(vxx, _mm_mul_ps(wgx, gx));
            vyy = _mm_add_ps(vyy, _mm_mul_ps(_mm_mul_ps(w, gy), gy));
            vxy = _mm_add_ps(vxy, _mm_mul_ps(wgx, gy));
        } else {
            for (int dx = -WindowRadius; dx < WindowRadius; ++dx) {
                const int px = x + dx;
                if (px < 0 || px >= m_width)
                    continue;
                const float w = wrow[dx + WindowRadius], gx = m_gradientX[row + size_t(px)],
                            gy = m_gradientY[row + size_t(px)];
                sxx += w * gx * gx;
                syy += w * gy * gy;
                sxy += w * gx * gy;
            }
        }
        if (x + WindowRadius < m_width) {
            const size_t j = row + size_t(x + WindowRadius);
            const float w = wrow[WindowSide - 1], gx = m_gradientX[j], gy = m_gradientY[j];
            sxx += w * gx * gx;
            syy += w * gy * gy;
            sxy += w * gx * gy;
        }
    }
    // Horizontal additions of the four lanes.
    vxx = _mm_hadd_ps(vxx, vyy);
    vxy = _mm_hadd_ps(vxy, vxy);
    vxx = _mm_hadd_ps(vxx, vxy);
    alignas(16) float sums[4];
    _mm_store_ps(sums, vxx);
    const size_t i = size_t(y) * size_t(m_width) + size_t(x);
    m_sxx[i] = sums[0] + sxx;
    m_syy[i] = sums[1] + syy;
    m_sxy[i] = sums[2] + sxy;
}
#else
void HarrisDetector::gradientsVector()
{
    gradientsScalar();
}
void HarrisDetector::windowVector(int x, int y, const float *weights)
{
    windowScalar(x, y, weights);
}
#endif

bool HarrisDetector::isLocalMaximum(const float *response, int x, int y) const
{
    static const int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const float v = response[size_t(y) * size_t(m_width) + size_t(x)];
    for (const auto &o : offsets) {
        const int nx = x + o[0], ny = y + o[1];
        if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
            continue;
        if (response[size_t(ny) * size_t(m_width) + size_t(nx)] >= v)
            return false;
    }
    return true;
}

void HarrisDetector::removeCloseCorners(std::vector<HarrisCorner> &corners, int minimumDistance)
{
    for (size_t p = 0; p < corners.size(); ++p) {
        const HarrisCorner keep = corners[p];
        size_t out = 0;
        for (size_t q = 0; q < corners.size(); ++q) {
            const HarrisCorner &c = corners[q];
            const int64_t dx = c.x - keep.x, dy = c.y - keep.y;
            const int d = int(std::sqrt(double(dx * dx + dy * dy)));
            const bool removed = q != p && d < minimumDistance && !(c.response > keep.response);
            if (!removed)
                corners[out++] = c;
            else if (q < p)
                --p;
        }
        corners.resize(out);
    }
}

void HarrisDetector::detect(TkImage::PicturePixmap *picture, const IVideoAnalyserModuleComputeParams &params,
                            TkCore::LinkedList<TkCore::Point> &corners)
{
    if (!bind(picture))
        return;
    float weights[WindowSide * WindowSide];
    for (int dy = -WindowRadius; dy <= WindowRadius; ++dy)
        for (int dx = -WindowRadius; dx <= WindowRadius; ++dx)
            weights[(dy + WindowRadius) * WindowSide + dx + WindowRadius] =
                float(gaussian(dx, dy, HarrisCorners::Sigma));

    const bool vector = useVector();
    const size_t n = size_t(m_pixelCount);
    std::memset(m_sxx.get(), 0, n * sizeof(float));
    std::memset(m_syy.get(), 0, n * sizeof(float));
    std::memset(m_sxy.get(), 0, n * sizeof(float));
    if (vector)
        gradientsVector();
    else
        gradientsScalar();

    const std::vector<TkCore::Rect> rects = setBlocks(params);
    for (const TkCore::Rect &r : rects)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (vector)
                    windowVector(x, y, weights);
                else
                    windowScalar(x, y, weights);
            }

    float *response = m_response.get();
    for (size_t i = 0; i < n; ++i) {
        const float a = m_sxx[i], b = m_syy[i], c = m_sxy[i];
        const float trace = a + b;
        const float R = a * b - c * c - HarrisCorners::K * trace * trace;
        response[i] = R > 0.0f ? float(255.0 * std::log(1.0 + double(R)) / HarrisCorners::Ln256) : 0.0f;
    }

    findCorners(params, corners);
}

std::vector<TkCore::Rect> HarrisDetector::setBlocks(const IVideoAnalyserModuleComputeParams &params) const
{
    // Block rectangles are clipped to the picture: a grid finer than the
    // picture would otherwise reach outside the arrays.
    const TkCore::Size size(m_width, m_height);
    std::vector<TkCore::Rect> rects;
    for (int b = 0; b < params.blocks.bitCount(); ++b) {
        if (!params.blocks.testBit(b))
            continue;
        const TkCore::Rect r = params.blocks.blockRect(b, size);
        const int left = std::max(0, r.x), top = std::max(0, r.y);
        const int right = std::min(m_width, r.x + r.width), bottom = std::min(m_height, r.y + r.height);
        if (right > left && bottom > top)
            rects.emplace_back(left, top, right - left, bottom - top);
    }
    return rects;
}

void HarrisDetector::findCorners(const IVideoAnalyserModuleComputeParams &params,
                                 TkCore::LinkedList<TkCore::Point> &corners)
{
    if (!m_response)
        return;
    const float *response = m_response.get();
    std::vector<HarrisCorner> found;
    for (const TkCore::Rect &r : setBlocks(params))
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const float v = response[size_t(y) * size_t(m_width) + size_t(x)];
                if (double(v) > HarrisCorners::MinimumResponse && !std::isnan(v) && isLocalMaximum(response, x, y))
                    found.emplace_back(x, y, v);
            }
    removeCloseCorners(found, HarrisCorners::MinimumDistance);
    for (const HarrisCorner &c : found)
        corners.append(TkCore::Point(c.x, c.y));
}

/*
 * Compares each picture with a per-pixel background and with the picture before it, and sets the
 * bit of each block that holds enough moving pixels. The call path is compute, analyse, prepare,
 * one block routine per block, then finish. The learned state lives in the context between calls,
 * while a params object carries the schedule, counters and output pixmaps of a single call. The
 * scalar and the vector routine step the same buffers and are written to give equal results, so a
 * change to the per-pixel arithmetic belongs in both. finish has to come last, because the blocks
 * still read the previous picture and the frame count that it replaces.
 */
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"

#include "media/analysis/AnalyserContext.h"
#include "toolkit/system/SystemInfos.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
// Without this define useVector answers false and analyseBlockVector just forwards to the scalar
// form, so other processors build and run the same module.
#define TV_ZIPFIAN_SSE2 1
#endif

using namespace Zipfian;

namespace Zipfian
{

// Gives the smallest power of two that does not divide frameIndex, capped at 256. Index 1 gives 2,
// index 2 gives 4, index 64 gives 128; 0 and 128 both reach 256.
int updatePeriodOf(int frameIndex)
{
    int period = 1;
    // Zero is divisible by every period, so the bound on period is what ends the loop for index 0.
    while (frameIndex % period == 0 && period < 255)
        period *= 2;
    return period;
}

} // namespace Zipfian

// A width of 35 turns on 3 lanes. A multiple of 16 turns on none, which is harmless because
// analyseBlockVector then has no last chunk to mask.
void SIMDMask::setWidth(int width)
{
    const int on = width % Lanes;
    for (int i = 0; i < Lanes; ++i)
        m_bytes[i] = i < on ? 0xFF : 0;
}

namespace
{

// The block's rectangle for the picture size, clipped to the picture.
TkCore::Rect clippedBlock(const TkCore::Block8 &blocks, int index, const TkCore::Size &size)
{
    const TkCore::Rect r = blocks.blockRect(index, size);
    const int left = std::max(0, r.x), top = std::max(0, r.y);
    const int right = std::min(size.width, r.x + r.width), bottom = std::min(size.height, r.y + r.height);
    // A block wholly outside the picture becomes an empty rectangle, which analyse skips by its
    // width.
    if (right <= left || bottom <= top)
        return TkCore::Rect();
    return TkCore::Rect(left, top, right - left, bottom - top);
}

// Moves by at most 1 and stops on the target. The byte cannot wrap while the target lies in 0 to
// 255, since a step up needs a value below the target and a step down one above it.
inline uint8_t stepToward(uint8_t value, int target)
{
    return value < target ? uint8_t(value + 1) : value > target ? uint8_t(value - 1) : value;
}

} // namespace

ZipfianEstimationMotionDetectionModuleContext::ZipfianEstimationMotionDetectionModuleContext(IModule *module)
    : IVideoAnalyserModuleContext(module)
{
}

ZipfianEstimationMotionDetectionModuleContext::~ZipfianEstimationMotionDetectionModuleContext() = default;

// Does nothing before the first prepare, when the buffers are still empty. One bounds check serves
// both vectors because prepare gives them the same length.
void ZipfianEstimationMotionDetectionModuleContext::setPixelState(size_t i, uint8_t background, uint8_t variance)
{
    if (i < m_background.size()) {
        m_background[i] = background;
        m_variance[i] = variance;
    }
}

bool ZipfianEstimationMotionDetectionModuleContext::useVector() const
{
#ifdef TV_ZIPFIAN_SSE2
    switch (m_variant) {
    case Zipfian::Variant::Scalar:
        return false;
    // A forced Vector skips the processor check, so whoever sets it must know that SSE2 is
    // present.
    case Zipfian::Variant::Vector:
        return true;
    case Zipfian::Variant::Auto:
        break;
    }
    return TkSystemInfo::SystemInfos::instance()->hasCpuFeatures(TkSystemInfo::CpuFeatureSse2);
#else
    return false;
#endif
}

// Fills the per-call params and, when the picture layout changed, rebuilds the learned state. It
// must run before the blocks, which index the buffers and masks sized here.
void ZipfianEstimationMotionDetectionModuleContext::prepare(TkImage::PicturePixmap *picture,
                                                            IVideoAnalyserModuleComputeParams &params,
                                                            ZipfianEstimationMotionDetectionParams &work)
{
    const int w = picture->width(), h = picture->height(), s = picture->stride(0);
    const TkCore::Size size(w, h);
    // The schedule repeats after 256 counted frames. Odd indices give threshold 128, index 2 gives
    // 64, and 0 and 128 give 1. A pixel at the variance floor of 2 therefore moves its background
    // only at those last two, while one with variance 200 moves it on each frame.
    work.frameIndex = m_frameCount % 256;
    work.updatePeriod = updatePeriodOf(work.frameIndex);
    // Clamped to a byte once, here: the scalar form compares as int, the vector form as bytes.
    work.updateThreshold = std::clamp(256 / work.updatePeriod, 0, 255);
    if (params.flags & IVideoAnalyserModuleComputeParams::FlagIllustrated) {
        work.illustration = std::make_unique<TkImage::PicturePixmapGrey>(w, h);
        work.illustrationData = work.illustration->data();
    }
    if (params.flags & IVideoAnalyserModuleComputeParams::FlagMovingPixels) {
        work.mask = std::make_unique<TkImage::PicturePixmapGrey>(w, h);
        work.maskData = work.mask->data();
    }
    work.stride = s;
    work.linePadding = s - w;
    work.length = h * s;

    // The buffers are height x stride, so a new stride is a new layout.
    if (!m_previous || m_previous->width() == 0 || !(size == m_size) || s != m_stride) {
        m_size = size;
        m_stride = s;
        // Previous picture and background both start as the current picture, so the difference is
        // 0 everywhere on this frame. m_frameCount is not restarted, so the schedule carries on
        // from where it was.
        work.reset = true;
        const size_t length = size_t(work.length);
        m_previous = std::make_unique<TkImage::PicturePixmapGrey>(w, h, s);
        std::memcpy(m_previous->data(), picture->data(), length);
        m_background.assign(picture->data(), picture->data() + length);
        m_variance.assign(length, uint8_t(VarianceMin));
        // Lanes of a block's last chunk may look past the last pixel: keep them inside the buffers.
        m_background.resize(length + Lanes, 0);
        m_variance.resize(length + Lanes, uint8_t(VarianceMin));
        m_difference.assign(length + Lanes, 0);
        m_motion.assign(length + Lanes, 0);
    }
    // The masks follow the grid and the picture size, whichever changes.
    if (int(m_blockMasks.size()) != params.blocks.bitCount() || !(m_maskSize == size)) {
        m_maskSize = size;
        m_blockMasks.assign(size_t(std::max(0, params.blocks.bitCount())), SIMDMask());
        // Uses the same clipped width that analyse passes on, so a block cut by the right edge
        // gets a mask for its shortened last chunk.
        for (int b = 0; b < params.blocks.bitCount(); ++b)
            m_blockMasks[size_t(b)].setWidth(clippedBlock(params.blocks, b, size).width);
    }
}

// Moves the variance one step toward four times the difference. A difference of 10 gives target
// 40, so 2 becomes 3; a difference of 100 is capped at 255. With difference 0 a variance of 2
// would drop to 1, and the clamp brings it back to 2.
void ZipfianEstimationMotionDetectionModuleContext::updateVariance(size_t i)
{
    const int target = std::min(VarianceMax, Amplification * int(m_difference[i]));
    const uint8_t v = stepToward(m_variance[i], target);
    m_variance[i] = uint8_t(std::clamp(int(v), VarianceMin, VarianceMax));
}

// The order matters: the background steps first, the difference is taken against the stepped
// value, and the variance may then step before the final comparison. Any other order would part
// from the vector form.
int ZipfianEstimationMotionDetectionModuleContext::classifyPixel(size_t i, uint8_t in,
                                                                 const IVideoAnalyserModuleComputeParams &params,
                                                                 const ZipfianEstimationMotionDetectionParams &work)
{
    uint8_t &m = m_background[i];
    if (m_variance[i] > work.updateThreshold)
        m = stepToward(m, in);
    const int p = m_previous->data()[i];
    // The smaller distance counts, so a pixel must differ from both the background and the
    // previous picture. An object that stops soon matches the previous picture and reads as still,
    // even while the background has yet to adapt. With input 120, stepped background 81 and
    // previous 90, the result is min(39, 30) = 30.
    const int d = std::min(std::abs(int(in) - int(m)), std::abs(int(in) - p));
    // Stored before updateVariance, which reads its target from here.
    m_difference[i] = uint8_t(d);
    if (m_frameCount % work.variancePeriod == 0)
        updateVariance(i);
    // With difference 30, variance 2 and a pixel threshold of 20, 28 exceeds 20 and the pixel
    // moves. Equality counts as still.
    const int moving = d - int(m_variance[i]) > int(params.pixelThreshold) ? 1 : 0;
    m_motion[i] = uint8_t(moving);
    return moving;
}

void ZipfianEstimationMotionDetectionModuleContext::analyseBlockScalar(const uint8_t *in, const TkCore::Rect &r,
                                                                       const IVideoAnalyserModuleComputeParams &params,
                                                                       ZipfianEstimationMotionDetectionParams &work)
{
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Buffers are laid out by stride, not width, so the index must include the row padding.
        size_t i = size_t(y) * size_t(work.stride) + size_t(r.x);
        for (int x = 0; x < r.width; ++x, ++i)
            work.movingPixels += classifyPixel(i, in[i], params, work);
    }
}

#ifdef TV_ZIPFIAN_SSE2
namespace
{

struct VectorConstants {
    __m128i bias, one, two, threshold, pixelThreshold, zero;
};

// SSE2 compares bytes as signed only. Flipping the top bit of both sides maps unsigned order onto
// signed order: 200 and 100 become 72 and -28, so 100 still sorts below 200.
__attribute__((target("sse2"))) inline __m128i lessThan(__m128i a, __m128i b, __m128i bias)
{
    return _mm_cmplt_epi8(_mm_xor_si128(a, bias), _mm_xor_si128(b, bias));
}

__attribute__((target("sse2"))) inline __m128i absDiff(__m128i a, __m128i b)
{
    // Saturation turns the negative one of the two subtractions into 0, so the OR leaves the
    // absolute difference.
    return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

__attribute__((target("sse2"))) inline __m128i stepTowardV(__m128i v, __m128i target, __m128i bias, __m128i one)
{
    // The second comparison sees the already raised value. A raised lane is at most equal to its
    // target, so it is not lowered again: 5 toward 6 gives 6 and stays there.
    v = _mm_adds_epu8(v, _mm_and_si128(lessThan(v, target, bias), one));
    return _mm_subs_epu8(v, _mm_and_si128(lessThan(target, v, bias), one));
}

// One chunk of 16 pixels; lanes off in keep are left as they were. Returns the moving lanes (0/1).
__attribute__((target("sse2"))) inline __m128i chunk(const uint8_t *in, const uint8_t *prev, uint8_t *bg, uint8_t *var,
                                                     uint8_t *diff, uint8_t *mot, bool varianceStep,
                                                     const VectorConstants &k, __m128i keep)
{
    const __m128i I = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i P = _mm_loadu_si128(reinterpret_cast<const __m128i *>(prev));
    const __m128i M0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bg));
    const __m128i V0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(var));
    const __m128i D0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(diff));
    const __m128i O0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(mot));

    // Lanes whose variance exceeds the threshold take the stepped background and the rest keep the
    // old one, as in classifyPixel.
    const __m128i update = lessThan(k.threshold, V0, k.bias);
    const __m128i stepped = stepTowardV(M0, I, k.bias, k.one);
    const __m128i M = _mm_or_si128(_mm_and_si128(update, stepped), _mm_andnot_si128(update, M0));
    const __m128i D = _mm_min_epu8(absDiff(I, M), absDiff(I, P));
    __m128i V = V0;
    if (varianceStep) {
        // Two saturating doublings stand for min(255, 4 * D): 70 becomes 140, then 255. The factor
        // and the cap are built into these lines, so changing Amplification or VarianceMax means
        // changing them too.
        const __m128i d2 = _mm_adds_epu8(D, D);
        const __m128i nd = _mm_adds_epu8(d2, d2);
        V = _mm_max_epu8(stepTowardV(V0, nd, k.bias, k.one), k.two);
    }
    // Where the variance is larger than the difference this saturates to 0, which cannot exceed an
    // unsigned threshold, so the lane is still.
    const __m128i over = _mm_subs_epu8(D, V);
    const __m128i moving = _mm_and_si128(lessThan(k.pixelThreshold, over, k.bias), k.one);

    // Lanes off in keep may belong to the next block or to row padding. Storing new values there
    // would step those pixels twice in one frame. Their old bytes are still written back, so
    // neighbouring blocks must not be processed at the same time.
    auto blend = [keep](__m128i now, __m128i before) {
        return _mm_or_si128(_mm_and_si128(keep, now), _mm_andnot_si128(keep, before));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i *>(bg), blend(M, M0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(var), blend(V, V0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(diff), blend(D, D0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(mot), blend(moving, O0));
    return _mm_and_si128(moving, keep);
}

} // namespace

__attribute__((target("sse2"))) void ZipfianEstimationMotionDetectionModuleContext::analyseBlockVector(
    const uint8_t *in, const TkCore::Rect &r, const SIMDMask &mask, const IVideoAnalyserModuleComputeParams &params,
    ZipfianEstimationMotionDetectionParams &work)
{
    VectorConstants k;
    k.bias = _mm_set1_epi8(char(0x80));
    k.one = _mm_set1_epi8(1);
    k.two = _mm_set1_epi8(char(VarianceMin));
    k.threshold = _mm_set1_epi8(char(uint8_t(work.updateThreshold)));
    k.pixelThreshold = _mm_set1_epi8(char(params.pixelThreshold));
    k.zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi8(char(0xFF));
    // The aligned load relies on the alignas(16) of the mask's bytes.
    const __m128i tailMask = _mm_load_si128(reinterpret_cast<const __m128i *>(mask.data()));
    const bool varianceStep = m_frameCount % work.variancePeriod == 0;
    const uint8_t *prev = m_previous->data();
    // A width of 35 gives 32: two full chunks, with 3 pixels left for the tail.
    const int whole = r.width / Lanes * Lanes;
    const size_t length = size_t(work.length);
    __m128i sums = _mm_setzero_si128();
    for (int y = r.y; y < r.y + r.height; ++y) {
        const size_t line = size_t(y) * size_t(work.stride) + size_t(r.x);
        int x = 0;
        for (; x < whole; x += Lanes) {
            const size_t i = line + size_t(x);
            const __m128i moving = chunk(in + i, prev + i, &m_background[i], &m_variance[i], &m_difference[i],
                                         &m_motion[i], varianceStep, k, all);
            // Summing against zero adds the 0/1 bytes of each half into a 64-bit counter, so the
            // count cannot overflow a byte lane however large the block is.
            sums = _mm_add_epi64(sums, _mm_sad_epu8(moving, k.zero));
        }
        if (x == r.width)
            continue;
        const size_t i = line + size_t(x);
        // The masked chunk reads 16 pixels; at the very end of the plane the
        // scalar steps finish the line instead of reading past it.
        if (i + Lanes <= length) {
            const __m128i moving = chunk(in + i, prev + i, &m_background[i], &m_variance[i], &m_difference[i],
                                         &m_motion[i], varianceStep, k, tailMask);
            sums = _mm_add_epi64(sums, _mm_sad_epu8(moving, k.zero));
        } else {
            for (size_t j = i; j < line + size_t(r.width); ++j)
                work.movingPixels += classifyPixel(j, in[j], params, work);
        }
    }
    // Adds the two halves to the count rather than assigning it, because the scalar tail may
    // already have added pixels.
    work.movingPixels += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}
#else
void ZipfianEstimationMotionDetectionModuleContext::analyseBlockVector(const uint8_t *in, const TkCore::Rect &r,
                                                                       const SIMDMask &,
                                                                       const IVideoAnalyserModuleComputeParams &params,
                                                                       ZipfianEstimationMotionDetectionParams &work)
{
    analyseBlockScalar(in, r, params, work);
}
#endif

void ZipfianEstimationMotionDetectionModuleContext::markBlocks(const IVideoAnalyserModuleComputeParams &params,
                                                               ZipfianEstimationMotionDetectionParams &work)
{
    uint8_t *out = work.illustrationData;
    if (!out)
        return;
    const int w = m_size.width;
    for (int b = 0; b < params.blocks.bitCount(); ++b) {
        if (!params.blocks.testBit(b))
            continue;
        // Blacks out the whole clipped rectangle of each set block. Rows here are width bytes
        // apart, unlike the state buffers, since the illustration is written without padding.
        const TkCore::Rect r = clippedBlock(params.blocks, b, m_size);
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memset(out + size_t(y) * size_t(w) + size_t(r.x), 0, size_t(r.width));
    }
}

// Hands the output pixmaps to params and makes the current picture the previous one for the next
// call.
void ZipfianEstimationMotionDetectionModuleContext::finish(TkImage::PicturePixmap *picture,
                                                           IVideoAnalyserModuleComputeParams &params,
                                                           ZipfianEstimationMotionDetectionParams &work)
{
    // After a reset prepare has already copied this very picture.
    if (!work.reset)
        std::memcpy(m_previous->data(), picture->data(), size_t(work.length));
    if (work.mask)
        params.pixmaps.set(IVideoAnalyserPixmapList::MovingPixels, work.takeMask());
    if (work.illustration) {
        // Blocks are marked before takeIllustration, which clears the data pointer that markBlocks
        // writes through.
        markBlocks(params, work);
        params.pixmaps.set(IVideoAnalyserPixmapList::Illustrated, work.takeIllustration());
    }
    // Counted only on success, so a refused picture does not advance the schedule or the variance
    // period.
    ++m_frameCount;
}

bool ZipfianEstimationMotionDetectionModuleContext::analyse(TkImage::PicturePixmap *picture,
                                                            IVideoAnalyserModuleComputeParams &params)
{
    if (!AnalyserContext::checkLumaPicture(picture, Zipfian::Tag))
        return false;
    ZipfianEstimationMotionDetectionParams work;
    prepare(picture, params, work);
    if ((work.mask && !work.maskData) || (work.illustration && !work.illustrationData)) {
        TkCore::logError("%s Cannot create output pixmap", Zipfian::Tag);
        return false;
    }
    const uint8_t *in = picture->data();
    const bool vector = useVector();
    for (int b = 0; b < params.blocks.bitCount(); ++b) {
        const TkCore::Rect r = clippedBlock(params.blocks, b, m_size);
        work.blockRect = r;
        // The count is per block, so it has to restart here before either routine adds to it.
        work.movingPixels = 0;
        if (r.width <= 0)
            continue;
        if (vector)
            analyseBlockVector(in, r, m_blockMasks[size_t(b)], params, work);
        else
            analyseBlockScalar(in, r, params, work);
        // The count must exceed the threshold, not just reach it. Ignored blocks are still
        // analysed, which keeps their background and variance up to date; they are only left
        // unmarked.
        if (work.movingPixels > params.blockPixelThreshold &&
            !(params.ignoredBlocks && params.ignoredBlocks->testBit(b))) {
            params.blocks.setBit(b, true);
            ++params.blockCount;
        }
    }
    // Copies from stride-spaced rows to width-spaced ones. The picture must be in the illustration
    // before finish, which draws the marked blocks over it.
    const int w = m_size.width, h = m_size.height, s = work.stride;
    for (int y = 0; y < h; ++y) {
        const size_t src = size_t(y) * size_t(s), dst = size_t(y) * size_t(w);
        if (work.maskData)
            for (int x = 0; x < w; ++x)
                work.maskData[dst + size_t(x)] = m_motion[src + size_t(x)] ? 0 : 255;
        if (work.illustrationData)
            std::memcpy(work.illustrationData + dst, in + src, size_t(w));
    }
    finish(picture, params, work);
    return true;
}

ZipfianEstimationMotionDetectionModule::ZipfianEstimationMotionDetectionModule(TkThreading::IModuleThreading *threading)
    : IVideoAnalyserModule("zipfian-estimation", threading)
{
}

ZipfianEstimationMotionDetectionModule::~ZipfianEstimationMotionDetectionModule() = default;

// Background, variance and frame count sit in the context, so separate picture sequences need
// separate contexts or they would disturb each other's state.
IVideoAnalyserModuleContext *ZipfianEstimationMotionDetectionModule::createContext()
{
    return new ZipfianEstimationMotionDetectionModuleContext(this);
}

bool ZipfianEstimationMotionDetectionModule::compute(IVideoAnalyserModuleContext *context,
                                                     TkImage::PicturePixmap *picture,
                                                     IVideoAnalyserModuleComputeParams &params)
{
    // A context that contextOf does not return as this module's type ends the call with false,
    // before any state changes.
    auto *own = AnalyserContext::contextOf<ZipfianEstimationMotionDetectionModuleContext>(context, Zipfian::Tag);
    if (!own)
        return false;
    return AnalyserContext::guarded(Zipfian::Tag, [&] { return own->analyse(picture, params); });
}

/*
 * Remaps fisheye pictures into panoramas and flat perspective views. process() checks the formats,
 * lets prepare() work out where output pixels come from and then has apply() copy them. In most
 * variants prepare() casts one ray per output pixel and writeEntry() stores the input byte index
 * it hits, so the maps serve further frames until sizes, formats or viewing angles change. The
 * ceiling and floor panorama instead averages samples inside prepare() and leaves sourceMap null,
 * which apply() takes as nothing left to do. Map builders call freeMaps() before allocateMaps(),
 * which overwrites the pointers without deleting them.
 */
#include "media/filters/FisheyeAlgorithm.h"

#include "toolkit/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using TkImage::PicturePixmap;
using TkImage::PixmapFormat;

// A positive quarter turn takes +z to +y and +y to -z. The perspective views therefore pass their
// tilt negated.
FisheyeVector fisheyeRotateX(const FisheyeVector &v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c + v.z * s, v.z * c - v.y * s};
}

// A positive quarter turn takes +x to +z and +z to -x. In the perspective and quad views y is the
// lens axis, so this turn swings a view around the lens.
FisheyeVector fisheyeRotateY(const FisheyeVector &v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

// A positive quarter turn takes +y to +x and +x to -y.
FisheyeVector fisheyeRotateZ(const FisheyeVector &v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.y * s, v.y * c - v.x * s, v.z};
}

void fisheyeNormalize(FisheyeVector &v)
{
    const double squared = v.x * v.x + v.y * v.y + v.z * v.z;
    // A zero vector must not be divided by its length, and a NaN component fails this comparison
    // too. Both end in the reset below.
    if (squared > 0) {
        const double length = std::sqrt(squared);
        v.x /= length;
        v.y /= length;
        v.z /= length;
    } else {
        v = {};
    }
}

// Computes p*a + q*b + r*c + s*d; each weight stands before its vector in the argument list.
FisheyeVector fisheyeWeightedSum(double p, const FisheyeVector &a, double q, const FisheyeVector &b, double r,
                                 const FisheyeVector &c, double s, const FisheyeVector &d)
{
    return {p * a.x + q * b.x + r * c.x + s * d.x, p * a.y + q * b.y + r * c.y + s * d.y,
            p * a.z + q * b.z + r * c.z + s * d.z};
}

namespace
{
// Decides whether chroma maps are made and applied. For a picture with any other plane count only
// plane 0 is remapped.
bool hasThreePlanes(const PicturePixmap *picture)
{
    return picture->format().planeCount() == 3;
}

int32_t chromaDivisorX(const PixmapFormat &format)
{
    // The lower bound of 1 keeps the result usable as a divisor in writeEntry() even if the format
    // reports 0.
    return std::max(1, format.chromaWidthDivisor());
}

int32_t chromaDivisorY(const PixmapFormat &format)
{
    return std::max(1, format.chromaHeightDivisor());
}

// Fill value for pixels whose ray misses the input. The formats listed get limited-range black;
// the rest, grey and the YUVJ ones included, get the full-range value.
uint8_t blackLuma(const PixmapFormat &format)
{
    switch (format.value()) {
    case PixmapFormat::YUV420P:
    case PixmapFormat::YUV422P:
    case PixmapFormat::YUV444P:
    case PixmapFormat::NV12:
        return Fisheye::BlackLuma;
    default:
        return Fisheye::BlackLumaFullRange;
    }
}

// Every plane the maps address must exist and be as large as its stride and lines say.
bool picturesUsable(const PicturePixmap *input, const PicturePixmap *output)
{
    if (input->width() <= 0 || input->height() <= 0 || output->width() <= 0 || output->height() <= 0)
        return false;
    // A stride below the width would make the indexes of one line run into the next.
    if (!input->planeData(0) || !output->planeData(0) || input->stride(0) < input->width() ||
        output->stride(0) < output->width())
        return false;
    // Map entries are 32-bit byte indexes into the input.
    if (input->planeSize(0) > size_t(INT32_MAX))
        return false;
    if (hasThreePlanes(input) && (!input->planeData(1) || !input->planeData(2)))
        return false;
    // U and V share one target index and one source index, both computed from stride(1), so the
    // two chroma strides of a picture must be equal.
    if (hasThreePlanes(output) && (!output->planeData(1) || !output->planeData(2) ||
                                   output->stride(1) != output->stride(2) || input->stride(1) != input->stride(2)))
        return false;
    return true;
}
} // namespace

FisheyeAlgorithm::~FisheyeAlgorithm()
{
    delete[] sourceMap;
    delete[] chromaSourceMap;
    delete[] chromaTargetMap;
}

TkCore::Size FisheyeAlgorithm::outputSize(const TkCore::Size &input, int32_t, int32_t)
{
    return input;
}

// Returns 1 for a pair that can be handled and 0 otherwise: the output has the input's format, or
// is grey and takes just the luma. prepare() and apply() refuse any value but 1.
int32_t FisheyeAlgorithm::supports(const PixmapFormat &input, const PixmapFormat &output) const
{
    if (!input.isGrey() && !input.isYUV())
        return 0;
    return output == input || output.isGrey() ? 1 : 0;
}

void FisheyeAlgorithm::freeMaps()
{
    delete[] sourceMap;
    delete[] chromaSourceMap;
    delete[] chromaTargetMap;
    // The null pointers matter beyond avoiding a double delete: prepare() reads a null sourceMap
    // as "not built" and writeEntry() reads a null chromaSourceMap as "no chroma".
    sourceMap = chromaSourceMap = chromaTargetMap = nullptr;
    mapEntries = 0;
}

// Expects the maps to have been freed. On failure they stay null and mapEntries stays 0.
bool FisheyeAlgorithm::allocateMaps(const PicturePixmap *input, const PicturePixmap *output)
{
    if (!picturesUsable(input, output))
        return false;
    // One entry per byte of the output's first plane, line padding included, so apply() can run
    // through it in one flat loop. A plane of 480 lines with a stride of 704 needs 337920 entries,
    // even if the picture is just 640 wide.
    const int64_t entries = int64_t(output->planeSize(0));
    if (entries <= 0 || entries > Fisheye::MaxMapEntries)
        return false;
    // Padding bytes past the width copy the input's first byte.
    sourceMap = new int32_t[size_t(entries)]();
    // The chroma maps also have one entry per luma byte. They start as outside entries, so padding
    // positions that writeEntry() never visits are skipped by apply().
    if (hasThreePlanes(input)) {
        chromaSourceMap = new int32_t[size_t(entries)];
        chromaTargetMap = new int32_t[size_t(entries)];
        std::fill_n(chromaSourceMap, entries, Fisheye::OutsideEntry);
        std::fill_n(chromaTargetMap, entries, Fisheye::OutsideEntry);
    }
    mapEntries = entries;
    return true;
}

// Records that output pixel (k, i) shows input position (fx, fy), truncated to a whole pixel. With
// a stride of 1920, (100.7, 50.2) becomes 50 * 1920 + 100 = 96100. For 4:2:0 with a chroma stride
// of 960 the chroma source is 50 + 960 * 25 = 24050.
void FisheyeAlgorithm::writeEntry(const PicturePixmap *input, const PicturePixmap *output, int32_t k, int32_t i,
                                  double fx, double fy)
{
    const int64_t index = int64_t(i) * output->stride(0) + k;
    if (index < 0 || index >= mapEntries)
        return;
    // The range is tested while the values are still doubles, because converting a NaN or a value
    // beyond int32_t to an integer is undefined.
    const bool inside = std::isfinite(fx) && std::isfinite(fy) && fx > -1.0 && fy > -1.0 &&
                        fx < double(input->width()) && fy < double(input->height());
    const int32_t px = inside ? int32_t(fx) : 0;
    const int32_t py = inside ? int32_t(fy) : 0;
    // trunc(-0.5) is 0: a direction just outside the left or top edge still lands on it.
    if (!inside || px < 0 || py < 0 || px >= input->width() || py >= input->height())
        sourceMap[index] = Fisheye::OutsideEntry;
    else
        sourceMap[index] = px + py * input->stride(0);
    if (chromaSourceMap) {
        const int32_t sx = chromaDivisorX(input->format()), sy = chromaDivisorY(input->format());
        chromaSourceMap[index] =
            sourceMap[index] == Fisheye::OutsideEntry ? Fisheye::OutsideEntry : px / sx + input->stride(1) * (py / sy);
        // With 4:2:0 the four luma pixels of a 2x2 block all name the same chroma target. A grey
        // output has no chroma to write and gets outside entries.
        chromaTargetMap[index] = hasThreePlanes(output) ? k / sx + output->stride(1) * (i / sy) : Fisheye::OutsideEntry;
    }
}

// Copies one frame through the maps. It changes none of them, so it can be repeated for further
// frames with the same geometry.
bool FisheyeAlgorithm::apply(int32_t supported, PicturePixmap *input, PicturePixmap *output)
{
    if (supported != 1)
        return false;
    // No map means prepare() has already drawn the picture itself.
    if (!sourceMap)
        return true;
    // The loops below write up to mapEntries bytes, so an output smaller than the one the maps
    // were built for has to be refused.
    if (int64_t(output->planeSize(0)) < mapEntries || !picturesUsable(input, output))
        return false;
    const uint8_t *in0 = input->planeData(0);
    uint8_t *out0 = output->planeData(0);
    const uint8_t black = blackLuma(input->format());
    for (int64_t j = 0; j < mapEntries; ++j) {
        const int32_t source = sourceMap[j];
        out0[j] = source >= 0 ? in0[source] : black;
    }
    if (chromaSourceMap && hasThreePlanes(output)) {
        const uint8_t *in1 = input->planeData(1);
        const uint8_t *in2 = input->planeData(2);
        uint8_t *out1 = output->planeData(1);
        uint8_t *out2 = output->planeData(2);
        // Entries run in row order and the last one to name a target wins: in 4:2:0 that is the
        // bottom right pixel of a complete 2x2 block. Where that pixel lies outside the input, the
        // sample becomes neutral.
        for (int64_t j = 0; j < mapEntries; ++j) {
            const int32_t target = chromaTargetMap[j];
            if (target < 0)
                continue;
            const int32_t source = chromaSourceMap[j];
            out1[target] = source >= 0 ? in1[source] : Fisheye::NeutralChroma;
            out2[target] = source >= 0 ? in2[source] : Fisheye::NeutralChroma;
        }
    }
    return true;
}

// Entry point for one frame. prepare() has to come before apply(), since it builds or refreshes
// the maps that apply() reads, and for interactive views it also consumes the pointer input in
// extra.
bool FisheyeAlgorithm::process(PicturePixmap *input, PicturePixmap *output, FisheyeCorrectionExtraData *extra)
{
    if (!input || !output)
        return false;
    const int32_t supported = supports(input->format(), output->format());
    if (supported == 0) {
        TkCore::logError("[FisheyeCorrection] Filter to the format specified in not supported");
        return false;
    }
    if (!prepare(supported, input, output, extra)) {
        TkCore::logError("[FisheyeCorrection] Failed to prepare fisheye correction");
        return false;
    }
    return apply(supported, input, output);
}

bool FisheyeBuildKey::matches(const PicturePixmap *input, const PicturePixmap *output) const
{
    return inputSize == input->size() && outputSize == output->size() && inputFormat == input->format() &&
           outputFormat == output->format();
}

void FisheyeBuildKey::store(const PicturePixmap *input, const PicturePixmap *output)
{
    inputSize = input->size();
    outputSize = output->size();
    inputFormat = input->format();
    outputFormat = output->format();
}

// --- 360-degree panorama of a ceiling or floor camera ---

TkCore::Size FisheyeAlgorithmFish2Pano::outputSize(const TkCore::Size &input, int32_t, int32_t)
{
    // The width spans a full turn of 2 * pi, so a fisheyeFov in radians takes a proportional share
    // of it as height: 2048 pixels with a field of 3 give 2048 * 3 / 6.2832 = 977 lines. Without
    // the limit the height is half the width, for half a turn.
    const int32_t height =
        limitVertical ? int32_t(double(input.width) * double(fisheyeFov) / (2 * M_PI)) : input.width / 2;
    return {input.width, height};
}

void FisheyeAlgorithmFish2Pano::freeMaps()
{
    radius = -1;
    m_sampleTable.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well, which matters for a
    // table of up to samples * samples entries per pixel.
    m_sampleTable.shrink_to_fit();
    FisheyeAlgorithm::freeMaps();
}

// Tells whether the stored table still fits. It holds byte indexes, so the input stride counts
// along with the sizes, formats and lens settings. An empty table never matches, whatever the key
// says.
bool FisheyeAlgorithmFish2Pano::sameSamples(const SampleKey &key, const PicturePixmap *input,
                                            const PicturePixmap *output) const
{
    return !m_sampleTable.empty() && key.pictures.matches(input, output) && key.inputStride == input->stride(0) &&
           key.radius == radius && key.samples == samples && key.fisheyeFov == fisheyeFov &&
           key.rotationX == rotationX && key.rotationZ == rotationZ && key.limitVertical == limitVertical &&
           key.verticalFov == verticalFov;
}

// Casts one sample of output pixel (column j, row i) back to an input byte index, or gives
// OutsideEntry. k and m number the sample within the pixel, horizontally and vertically: with
// samples = 2, k = 1 in column 10 looks at column 10.5. Here z is the lens axis.
int64_t FisheyeAlgorithmFish2Pano::sampleIndex(int32_t w, int32_t h, int32_t inStride, int32_t wo, int32_t ho,
                                               int32_t i, int32_t j, int32_t k, int32_t m) const
{
    const double halfFov = double(fisheyeFov) / 2;
    const double theta0 = (double(k) / samples + j) / wo * 2 * M_PI;
    const double t = (double(m) / samples + i) / ho - 0.5;
    // t runs from -0.5 at the top to nearly 0.5 at the bottom, so the elevation covers
    // verticalFov, or half a turn when there is no limit.
    const double phi = limitVertical ? t * verticalFov : t * M_PI;
    FisheyeVector v{std::cos(phi) * std::cos(theta0), std::cos(phi) * std::sin(theta0), std::sin(phi)};
    v = fisheyeRotateZ(v, rotationZ);
    v = fisheyeRotateX(v, rotationX);
    const double theta = std::atan2(v.y, v.x);
    const double alpha = std::atan2(std::sqrt(v.x * v.x + v.y * v.y), v.z);
    // The distance from the centre grows linearly with the angle off the axis. With a radius of
    // 960 and a half field of 90 degrees, a ray 45 degrees off the axis lands 480 pixels out.
    const double d = radius * alpha / halfFov;
    const double fx = w / 2 + std::cos(theta) * d, fy = h / 2 + std::sin(theta) * d;
    // Written as a negated conjunction so that a NaN position is rejected too.
    if (!(fx > -1.0 && fy > -1.0 && fx < w && fy < h))
        return Fisheye::OutsideEntry;
    const int32_t px = int32_t(fx), py = int32_t(fy);
    if (px < 0 || py < 0 || px >= w || py >= h)
        return Fisheye::OutsideEntry;
    return int64_t(py) * inStride + px;
}

bool FisheyeAlgorithmFish2Pano::prepare(int32_t supported, PicturePixmap *input, PicturePixmap *output,
                                        FisheyeCorrectionExtraData *)
{
    if (supported != 1 || !picturesUsable(input, output) || samples < 1)
        return false;
    uint8_t *out0 = output->planeData(0);
    // White is what remains in pixels for which no sample falls inside the input, and in the line
    // padding.
    std::memset(out0, 255, output->planeSize(0));
    // Only the first plane is rendered: neutral chroma keeps the panorama grey instead of stale colours.
    if (hasThreePlanes(output)) {
        std::memset(output->planeData(1), Fisheye::NeutralChroma, output->planeSize(1));
        std::memset(output->planeData(2), Fisheye::NeutralChroma, output->planeSize(2));
    }
    const int32_t w = input->width(), h = input->height();
    // A negative radius means not set yet; freeMaps() puts it back to that.
    if (radius < 0)
        radius = w / 2;
    const uint8_t *in0 = input->planeData(0);
    const int32_t inStride = input->stride(0), outStride = output->stride(0);
    const int32_t wo = output->width(), ho = output->height();
    const int64_t perPixel = int64_t(samples) * samples;
    // Counted in 64 bits: 1920x960 pixels with samples = 2 already make 7372800 entries, and
    // larger settings can pass the 32-bit range before the cap is checked.
    const int64_t entries = int64_t(wo) * ho * perPixel;

    // The sample positions depend only on the geometry and the lens settings: casting them for every frame cost
    // most of the frame's time, so they are kept as a table of input indexes while those stay. A table too large
    // for 32-bit indexes or for the map cap is not kept and the samples are cast for each frame as before.
    const bool keep = entries <= Fisheye::MaxMapEntries && int64_t(input->planeSize(0)) <= INT32_MAX;
    SampleKey key;
    key.pictures.store(input, output);
    key.inputStride = inStride;
    key.radius = radius;
    key.samples = samples;
    key.fisheyeFov = fisheyeFov;
    key.rotationX = rotationX;
    key.rotationZ = rotationZ;
    key.limitVertical = limitVertical;
    key.verticalFov = verticalFov;
    if (keep && !sameSamples(m_sampleKey, input, output)) {
        m_sampleTable.resize(size_t(entries));
        int32_t *entry = m_sampleTable.data();
        // The nesting order of these loops must stay that of the drawing loops below, because an
        // entry is identified by nothing but its position in the table.
        for (int32_t i = 0; i < ho; ++i)
            for (int32_t j = 0; j < wo; ++j)
                for (int32_t k = 0; k < samples; ++k)
                    for (int32_t m = 0; m < samples; ++m)
                        *entry++ = int32_t(sampleIndex(w, h, inStride, wo, ho, i, j, k, m));
        // Stored after the table is filled, so the key describes the entries that are really
        // there.
        m_sampleKey = key;
        ++builds;
    } else if (!keep) {
        // Emptying the table also makes sameSamples() refuse it if a later request is small enough
        // to keep one.
        m_sampleTable.clear();
    }

    const int32_t *entry = keep ? m_sampleTable.data() : nullptr;
    for (int32_t i = 0; i < ho; ++i) {
        for (int32_t j = 0; j < wo; ++j) {
            int64_t sum = 0;
            int32_t count = 0;
            for (int32_t k = 0; k < samples; ++k) {
                for (int32_t m = 0; m < samples; ++m) {
                    const int64_t index = entry ? *entry++ : sampleIndex(w, h, inStride, wo, ho, i, j, k, m);
                    // Samples outside the input are left out of the average instead of counting as
                    // black. Four samples with one outside and a sum of 300 give 300 / 3 = 100, so
                    // the border of the image does not darken.
                    if (index < 0)
                        continue;
                    sum += in0[index];
                    ++count;
                }
            }
            if (count > 0)
                out0[int64_t(i) * outStride + j] = uint8_t(sum / count);
        }
    }
    return true;
}

// --- panorama of a wall camera ---

TkCore::Size FisheyeAlgorithmFrontFish2Pano::outputSize(const TkCore::Size &input, int32_t, int32_t)
{
    // Keeps the angle per pixel equal in both directions: a vertical field half the horizontal one
    // gives a picture half as high as wide.
    return {input.width, int32_t(double(input.width) * double(verticalFov) / double(horizontalFov))};
}

void FisheyeAlgorithmFrontFish2Pano::freeMaps()
{
    radius = -1;
    FisheyeAlgorithm::freeMaps();
}

bool FisheyeAlgorithmFrontFish2Pano::prepare(int32_t supported, PicturePixmap *input, PicturePixmap *output,
                                             FisheyeCorrectionExtraData *)
{
    if (supported != 1)
        return false;
    // The maps stay valid while sizes and formats do, so further frames go straight to apply().
    if (sourceMap && m_last.matches(input, output))
        return true;
    freeMaps();
    const int32_t w = input->width(), h = input->height();
    const int32_t wo = output->width(), ho = output->height();
    TkCore::logDebug("[FisheyeCorrection] Initializing frontfish to panoramic filter (%dx%d => %dx%d)", w, h, wo, ho);
    if (!allocateMaps(input, output))
        return false;
    ++builds;
    // The centre lies a tenth beyond the middle in both directions: 1920x1080 gives (1056, 594)
    // instead of (960, 540).
    centerX = int32_t((w / 2) * 1.1);
    centerY = int32_t((h / 2) * 1.1);
    // A portrait input uses half its width in full, any other input nine tenths of half its
    // height: 540 becomes 486 for 1080 lines.
    if (radius < 0)
        radius = w < h ? w / 2 : int32_t((h / 2) * 0.9);
    for (int32_t i = 0; i < ho; ++i) {
        for (int32_t j = 0; j < wo; ++j) {
            // Elevation falls from +verticalFov / 2 in the top row, while the bearing rises from
            // -horizontalFov / 2 in the left column. The middle of the picture looks along +y, the
            // lens axis here.
            const float phi = verticalFov * (0.5f - float(i) / float(ho));
            const float theta0 = (float(j) / float(wo) - 0.5f) * horizontalFov;
            FisheyeVector v{std::sin(double(theta0)) * std::cos(double(phi)),
                            std::cos(double(theta0)) * std::cos(double(phi)), std::sin(double(phi))};
            if (rotationY != 0)
                v = fisheyeRotateY(v, rotationY);
            if (rotationX != 0)
                v = fisheyeRotateX(v, rotationX);
            const double theta = std::atan2(v.z, v.x);
            const double alpha = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), v.y);
            const double d = double(float(radius * alpha)) / (double(horizontalFov) * 0.5);
            // z points up in this view while input rows count downwards, hence the minus before
            // the sine.
            writeEntry(input, output, j, i, centerX + std::cos(theta) * d, centerY - std::sin(theta) * d);
        }
    }
    // Recorded once the maps are complete; the check at the top of prepare() compares later frames
    // with it.
    m_last.store(input, output);
    return true;
}

// --- perspective views ---

void FisheyeViewPlane::compute(const TkCore::Size &size, double fovDegrees)
{
    // Places the view rectangle at distance 1 along the y axis. Half its width is the tangent of
    // half the field and half its height follows the aspect ratio: 90 degrees at 1600x1200 gives d
    // = 1 and g = 0.75.
    const double d = std::tan(fovDegrees * Fisheye::DegreeToRadian * 0.5);
    const double g = size.width > 0 ? d * size.height / size.width : 0;
    const FisheyeVector zero{}, unitY{0, 1, 0}, unitX{1, 0, 0}, unitZ{0, 0, 1};
    // Corners go round from (-d, g) over (-d, -g) and (d, -g) to (d, g). The edges below rely on
    // this order: corner 3 minus corner 0 runs along +x, corner 1 minus corner 0 along -z.
    const double xs[4] = {-d, -d, d, d};
    const double zs[4] = {g, -g, -g, g};
    for (int n = 0; n < 4; ++n)
        corners[n] = fisheyeWeightedSum(1, zero, 1, unitY, xs[n], unitX, zs[n], unitZ);
    horizontalEdge = {corners[3].x - corners[0].x, corners[3].y - corners[0].y, corners[3].z - corners[0].z};
    verticalEdge = {corners[1].x - corners[0].x, corners[1].y - corners[0].y, corners[1].z - corners[0].z};
}

// Unit direction through column k and row i. The size must not be zero in either direction, as
// both are divisors.
FisheyeVector FisheyeViewPlane::ray(const TkCore::Size &size, int32_t k, int32_t i) const
{
    const double a = double(k) / size.width;
    // Rows are counted from the bottom, and the vertical edge leads from +g to -g, so the top row
    // has negative z. z thus points down the picture, which is why the sine is added to the centre
    // row for these views.
    const double b = double(size.height - 1 - i) / size.height;
    FisheyeVector v{corners[0].x + a * horizontalEdge.x + b * verticalEdge.x,
                    corners[0].y + a * horizontalEdge.y + b * verticalEdge.y,
                    corners[0].z + a * horizontalEdge.z + b * verticalEdge.z};
    fisheyeNormalize(v);
    return v;
}

namespace
{
// Lens axis y: the input position of a turned ray.
void lensPosition(const FisheyeVector &v, double radius, double halfFov, int32_t cx, int32_t cy, double &fx, double &fy)
{
    const double theta = std::atan2(v.z, v.x);
    const double alpha = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), v.y);
    // Same linear lens model as the panoramas: with a radius of 540 and a half field of 90
    // degrees, 30 degrees off the axis is 180 pixels from the centre. A ray along the axis has d =
    // 0 and hits the centre itself.
    const double d = radius * alpha / halfFov;
    fx = cx + std::cos(theta) * d;
    fy = cy + std::sin(theta) * d;
}

// Sine and cosine of one angle in radians, for writing the fisheyeRotate formulas inline without
// evaluating them again for each pixel.
struct Turn {
    explicit Turn(double angle) : c(std::cos(angle)), s(std::sin(angle)) {}
    double c;
    double s;
};

// Corrects by one turn at most, which suits a pan changed in small steps: 370 becomes 10 and -20
// becomes 340, while 360 stays as it is.
double wrapDegrees(double angle)
{
    if (angle < 0)
        return angle + 360;
    if (angle > 360)
        return angle - 360;
    return angle;
}
} // namespace

// More than a query: a zoom other than 0 changes viewFov, may pull yaw and tilt back into range
// and marks the view plane for recomputing. It has to run before prepare() for the zoom to show in
// that frame.
TkCore::Size FisheyeAlgorithmFish2Persp::outputSize(const TkCore::Size &input, int32_t zoom, int32_t viewPoint)
{
    if (zoom != 0) {
        // Maps zoom to degrees in integer arithmetic: 100 gives 90, 300 gives 90 - 9000 / 300 =
        // 60.
        const int32_t z = 90 - (45 * zoom - 4500) / 300;
        // Just the change since the last zoom is applied. With lastZoom at -1 the first value sets
        // the reference and leaves viewFov alone; going from 100 to 300 then narrows the field by
        // 30 degrees.
        const int32_t delta = lastZoom == -1 ? 0 : lastZoom - z;
        lastZoom = z;
        if (delta != 0) {
            viewFov = std::clamp(viewFov - delta, Fisheye::MinViewFov, Fisheye::MaxViewFov);
            // Keeps the edge of the view within 90 degrees of the lens axis: a field of 60 allows
            // angles from -60 to 60. Ceiling tilts are zero or negative and floor tilts zero or
            // positive, so for those one bound is enough.
            const double low = viewFov / 2 - 90, high = 90 - viewFov / 2;
            if (viewPoint == FisheyeViewPoint::Wall) {
                yaw = std::clamp(yaw, low, high);
                tilt = std::clamp(tilt, low, high);
            } else if (viewPoint == FisheyeViewPoint::Ceiling) {
                tilt = std::max(tilt, low);
            } else if (viewPoint == FisheyeViewPoint::Floor) {
                tilt = std::min(tilt, high);
            }
            viewDirty = true;
        }
    }
    // The output shrinks with the field of view: at 90 degrees c is 2 and a 1920x1080 input gives
    // 960x540.
    const float c = float(180.0 / viewFov);
    return {int32_t(double(input.width) / double(c)), int32_t(double(input.height) / double(c))};
}

void FisheyeAlgorithmFish2Persp::freeMaps()
{
    // Negative values tell prepare() to derive centre and radius from the next input. Dropping
    // m_raysValid keeps it from taking fresh, still unfilled maps for finished ones.
    centerX = centerY = radius = -1;
    viewDirty = true;
    m_raysValid = false;
    FisheyeAlgorithm::freeMaps();
}

// Turns pointer movement into view angles in degrees. A release forgets both the pointer and the
// zoom reference; a coordinate of 0 counts as no pointer and forgets just the position.
void FisheyeAlgorithmFish2Persp::movePointer(const FisheyeCorrectionExtraData &e)
{
    int32_t mx = 0, my = 0;
    if (e.pointerReleased) {
        lastPointerX = lastPointerY = lastZoom = -1;
    } else if (e.pointerX == 0 || e.pointerY == 0) {
        lastPointerX = lastPointerY = -1;
    } else {
        // The first position after a reset is an anchor: it gives no movement, so the view does
        // not jump to where the pointer was put down.
        const bool previous = !(lastPointerX == -1 && lastPointerY == -1);
        const int32_t dx = previous ? lastPointerX - e.pointerX : 0;
        const int32_t dy = previous ? lastPointerY - e.pointerY : 0;
        lastPointerX = e.pointerX;
        lastPointerY = e.pointerY;
        // Degrees covered by a drag across the whole output: 120 for a field of 90. On a 960 pixel
        // wide output 96 pixels then make 12 degrees, and fractions of a degree are cut off.
        const float s = float(viewFov * 120 / 90);
        // Without a built output there is no scale yet.
        if (m_last.outputSize.width > 0 && m_last.outputSize.height > 0) {
            mx = int32_t(double(dx) * double(s) / m_last.outputSize.width);
            my = int32_t(double(dy) * double(s) / m_last.outputSize.height);
        }
    }
    // The same limits as in outputSize(), applied here even when nothing moved.
    const double low = viewFov / 2 - 90, high = 90 - viewFov / 2;
    switch (e.viewPoint) {
    case FisheyeViewPoint::Wall:
        yaw = std::clamp(yaw + mx, low, high);
        tilt = std::clamp(tilt + my, low, high);
        break;
    case FisheyeViewPoint::Ceiling:
        // Around a ceiling or floor camera the view may circle freely, so pan wraps rather than
        // stopping at a limit. Tilt is held between low and 0 here, and between 0 and high for the
        // floor, where pan also runs the other way.
        pan = wrapDegrees(pan + mx);
        tilt += my;
        if (tilt < low)
            tilt = low;
        else if (tilt >= 0)
            tilt = 0;
        break;
    case FisheyeViewPoint::Floor:
        pan = wrapDegrees(pan - mx);
        tilt += my;
        if (tilt <= 0)
            tilt = 0;
        else if (tilt > high)
            tilt = high;
        break;
    default:
        break;
    }
}

bool FisheyeAlgorithmFish2Persp::prepare(int32_t supported, PicturePixmap *input, PicturePixmap *output,
                                         FisheyeCorrectionExtraData *e)
{
    if (supported != 1)
        return false;
    // A new geometry needs new maps; an interactive request alone reuses the allocated ones and
    // overwrites their entries.
    const bool changed = !sourceMap || !m_last.matches(input, output);
    const bool interactive = e && e->interactive;
    if (!changed && !interactive)
        return true;
    if (changed) {
        // Must come before the centre and radius tests below, since it resets them to -1 so that
        // they follow the new input.
        freeMaps();
        TkCore::logDebug("[FisheyeCorrection] Initializing fish to perspective filter (%dx%d => %dx%d)", input->width(),
                         input->height(), output->width(), output->height());
        if (!allocateMaps(input, output))
            return false;
        if (centerX < 0)
            centerX = input->width() / 2;
        if (centerY < 0)
            centerY = input->height() / 2;
        if (radius < 0)
            radius = std::min(input->width(), input->height()) / 2;
        viewSize = output->size();
    }
    viewDirty = true;
    // Has to precede the comparison of angles below, which would otherwise miss this frame's
    // movement. After a change of size it still scales by the previous output, because m_last is
    // stored at the end.
    if (interactive)
        movePointer(*e);
    // Rays depend only on the angles and the geometry: the same ones give the same maps.
    if (!changed && m_raysValid && yaw == m_rayYaw && pan == m_rayPan && tilt == m_rayTilt && viewFov == m_rayFov)
        return true;
    ++rayCasts;
    if (viewDirty) {
        plane.compute(viewSize, viewFov);
        viewDirty = false;
    }
    // Half the lens field in radians, the unit of the angles that lensPosition() measures, whereas
    // yaw, tilt, pan and viewFov are kept in degrees.
    const double halfFov = fisheyeFov / 2;
    // The turns' sines and cosines once per frame rather than per pixel.
    const Turn yawTurn(yaw * Fisheye::DegreeToRadian), tiltTurn(-tilt * Fisheye::DegreeToRadian),
        panTurn(pan * Fisheye::DegreeToRadian);
    for (int32_t i = 0; i < output->height(); ++i) {
        for (int32_t k = 0; k < output->width(); ++k) {
            FisheyeVector v = plane.ray(viewSize, k, i);
            // The order matters: yaw and tilt move the view off the lens axis, then pan swings the
            // result around that axis. Panning first would turn the picture about its own centre
            // instead.
            if (yaw != 0)
                v = {v.x * yawTurn.c + v.y * yawTurn.s, v.y * yawTurn.c - v.x * yawTurn.s, v.z};
            if (tilt != 0)
                v = {v.x, v.y * tiltTurn.c + v.z * tiltTurn.s, v.z * tiltTurn.c - v.y * tiltTurn.s};
            if (pan != 0)
                v = {v.x * panTurn.c - v.z * panTurn.s, v.y, v.x * panTurn.s + v.z * panTurn.c};
            double fx = 0, fy = 0;
            lensPosition(v, radius, halfFov, centerX, centerY, fx, fy);
            writeEntry(input, output, k, i, fx, fy);
        }
    }
    m_last.store(input, output);
    // Set once all entries are written, together with the angles they belong to, so that an
    // unchanged view can skip the ray casting.
    m_raysValid = true;
    m_rayYaw = yaw;
    m_rayPan = pan;
    m_rayTilt = tilt;
    m_rayFov = viewFov;
    return true;
}

// --- four fixed views ---

FisheyeAlgorithmFish2Quadview::FisheyeAlgorithmFish2Quadview()
{
    // Four views a quarter turn apart around the lens axis, all tilted by 45 degrees. These angles
    // are in radians, unlike the degrees of the single perspective view.
    const double pans[4] = {0, 1.570796325, 3.14159265, -1.570796325};
    for (int n = 0; n < 4; ++n) {
        views[n].pan = pans[n];
        views[n].tilt = -0.7853981625;
    }
}

void FisheyeAlgorithmFish2Quadview::freeMaps()
{
    centerX = centerY = radius = -1;
    // The planes depend on the view sizes, which the next build sets anew.
    for (FisheyeQuadView &view : views)
        view.dirty = true;
    FisheyeAlgorithm::freeMaps();
}

bool FisheyeAlgorithmFish2Quadview::prepare(int32_t supported, PicturePixmap *input, PicturePixmap *output,
                                            FisheyeCorrectionExtraData *)
{
    if (supported != 1)
        return false;
    if (sourceMap && m_last.matches(input, output))
        return true;
    freeMaps();
    TkCore::logDebug("[FisheyeCorrection] Initializing fish to perspective filter (%dx%d => %dx%d)", input->width(),
                     input->height(), output->width(), output->height());
    if (!allocateMaps(input, output))
        return false;
    centerX = input->width() / 2;
    centerY = input->height() / 2;
    radius = std::min(input->width(), input->height()) / 2;
    const int32_t wo = output->width(), ho = output->height();
    // The first column and row of views take the rounded half and the others the remainder, so odd
    // sizes are covered without a gap: a width of 641 splits into 321 and 320.
    const int32_t hw = int32_t(std::round(float(wo) * 0.5f));
    const int32_t hh = int32_t(std::round(float(ho) * 0.5f));
    views[0].size = {hw, hh};
    views[1].size = {wo - hw, hh};
    views[2].size = {hw, ho - hh};
    views[3].size = {wo - hw, ho - hh};
    const double halfFov = double(float(fisheyeFov)) * 0.5;
    for (int32_t i = 0; i < ho; ++i) {
        for (int32_t k = 0; k < wo; ++k) {
            // Views are numbered 0 and 1 across the top, 2 and 3 across the bottom, matching the
            // sizes assigned above.
            const int n = (i < hh ? 0 : 2) + (k < hw ? 0 : 1);
            FisheyeQuadView &view = views[n];
            if (view.size.width <= 0 || view.size.height <= 0)
                continue;
            // Computed at the first pixel of a view and reused for the rest of it; the size has to
            // be known by then.
            if (view.dirty) {
                view.plane.compute(view.size, viewFov);
                view.dirty = false;
            }
            // The ray is cast in the view's own coordinates, so the offset of the right and lower
            // views is taken off first, while writeEntry() below gets the position in the whole
            // output.
            FisheyeVector v = view.plane.ray(view.size, k >= hw ? k - hw : k, i >= hh ? i - hh : i);
            if (view.roll != 0)
                v = fisheyeRotateZ(v, view.roll);
            if (view.tilt != 0)
                v = fisheyeRotateX(v, -view.tilt);
            // Pan comes last so that it swings the tilted view around the lens axis, as in the
            // single perspective view.
            if (view.pan != 0)
                v = fisheyeRotateY(v, view.pan);
            const double theta = std::atan2(v.z, v.x);
            const double alpha = std::atan2(std::sqrt(v.x * v.x + v.z * v.z), v.y);
            const double d = double(float(radius * alpha)) / halfFov;
            writeEntry(input, output, k, i, centerX + std::cos(theta) * d, centerY + std::sin(theta) * d);
        }
    }
    m_last.store(input, output);
    return true;
}

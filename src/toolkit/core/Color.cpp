/*
 * Converts colours between RGB, YUV, YCbCr, XYZ and Lab and decides whether two colours are alike.
 * The Lab tests share one path: YUV or YCbCr input is first turned into RGB, that goes through
 * rgbToXyz and rgbToLab, and the straight-line distance is held against the threshold. The RGB
 * tests measure on the channels directly. ColorSpace keeps no state, and a Color computes its YUV
 * form once, when it is built.
 */
#include "toolkit/core/Color.h"

#include <cmath>

namespace
{

int clampByte(double v)
{
    double f = std::floor(v);
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0 and
    // never reaches the cast to int.
    if (!(f >= 0.0))
        return 0;
    if (f > 255.0)
        return 255;
    return int(f);
}

// Forward conversions use single-precision coefficients, as the colours stored
// by earlier versions were computed.
constexpr double K(float c)
{
    return double(c);
}

// Undoes the sRGB transfer curve for one channel. The straight part covers values up to 10 (10 /
// 255 = 0.0392); 11 (0.0431) already takes the power.
double linearised(int c)
{
    double v = double(c) / 255.0;
    return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
}

// The straight part near zero avoids the steep start of the cube root. Its constant 16 / 116 is
// what brings l to 0 for black.
double labF(double t)
{
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

} // namespace

// The RGB values are stored as given, without clamping; only the derived YUV values are held to
// 0..255.
Color::Color(int r, int g, int b) : m_r(r), m_g(g), m_b(b)
{
    int y, u, v;
    ColorSpace::rgbToYuv(r, g, b, &y, &u, &v);
    m_y = y;
    m_u = u;
    m_v = v;
}

// Clamping can lose colour: pure red gives y = 76, u = 90 and v = 284.8 cut to 255, and yuvToRgb
// turns that into (220, 17, 0).
void ColorSpace::rgbToYuv(int r, int g, int b, int *y, int *u, int *v)
{
    *y = clampByte(K(0.299f) * r + K(0.587f) * g + K(0.114f) * b);
    *u = clampByte(-K(0.14713f) * r - K(0.28886f) * g + K(0.436f) * b + 128.0);
    *v = clampByte(K(0.615f) * r - K(0.51499f) * g - K(0.10001f) * b + 128.0);
}

void ColorSpace::rgbToYCbCr(int r, int g, int b, int *y, int *cb, int *cr)
{
    *y = clampByte(K(0.299f) * r + K(0.587f) * g + K(0.114f) * b);
    *cb = clampByte(-K(0.168736f) * r - K(0.331264f) * g + K(0.5f) * b + 128.0);
    *cr = clampByte(K(0.5f) * r - K(0.418688f) * g - K(0.081312f) * b + 128.0);
}

void ColorSpace::yuvToRgb(int y, int u, int v, int *r, int *g, int *b)
{
    const double up = u - 128.0;
    const double vp = v - 128.0;
    *r = clampByte(y + 1.13983 * vp);
    *g = clampByte(y - 0.39465 * up - 0.58060 * vp);
    *b = clampByte(y + 2.03211 * up);
}

// Takes off the offset of 128 that rgbToYCbCr added, so cb = cr = 128 gives a grey with all
// channels equal to y.
void ColorSpace::yCbCrToRgb(int y, int cb, int cr, int *r, int *g, int *b)
{
    const double cbp = cb - 128.0;
    const double crp = cr - 128.0;
    *r = clampByte(y + 1.402 * crp);
    *g = clampByte(y - 0.34414 * cbp - 0.71414 * crp);
    *b = clampByte(y + 1.772 * cbp);
}

void ColorSpace::rgbToXyz(int r, int g, int b, float *x, float *y, float *z)
{
    // The factor 100 puts white at about x = 95.05, y = 100, z = 108.9.
    const double lr = linearised(r) * 100.0;
    const double lg = linearised(g) * 100.0;
    const double lb = linearised(b) * 100.0;
    *x = float(0.4124 * lr + 0.3576 * lg + 0.1805 * lb);
    *y = float(0.2126 * lr + 0.7152 * lg + 0.0722 * lb);
    *z = float(0.0193 * lr + 0.1192 * lg + 0.9505 * lb);
}

void ColorSpace::rgbToLab(int r, int g, int b, float *l, float *a, float *bb)
{
    float x, y, z;
    rgbToXyz(r, g, b, &x, &y, &z);
    // The divisors are the white point on that same scale, so white has all three ratios near 1
    // and comes out as l near 100 with a and bb near 0.
    const double fx = labF(x / 95.047);
    const double fy = labF(y / 100.0);
    const double fz = labF(z / 108.883);
    *l = float(116.0 * fy - 16.0);
    *a = float(500.0 * (fx - fy));
    *bb = float(200.0 * (fy - fz));
}

bool ColorSpace::isClose(int a, int b, float tolerance)
{
    // Subtracted as doubles, since a - b could overflow an int.
    return std::fabs(double(a) - double(b)) <= tolerance;
}

float ColorSpace::labDistance(uint32_t color1, uint32_t color2)
{
    // 0xFF8000 is split into 255, 128 and 0.
    return labDistance(int((color1 >> 16) & 0xFF), int((color1 >> 8) & 0xFF), int(color1 & 0xFF),
                       int((color2 >> 16) & 0xFF), int((color2 >> 8) & 0xFF), int(color2 & 0xFF));
}

float ColorSpace::labDistance(int r1, int g1, int b1, int r2, int g2, int b2)
{
    float l1, a1, bb1, l2, a2, bb2;
    rgbToLab(r1, g1, b1, &l1, &a1, &bb1);
    rgbToLab(r2, g2, b2, &l2, &a2, &bb2);
    const double dl = double(l1) - l2, da = double(a1) - a2, db = double(bb1) - bb2;
    return float(std::sqrt(dl * dl + da * da + db * db));
}

// Equal colours pass with threshold 0; a negative or NaN threshold rejects everything.
bool ColorSpace::isLabSimilar(int r1, int g1, int b1, int r2, int g2, int b2, float threshold)
{
    return threshold >= labDistance(r1, g1, b1, r2, g2, b2);
}

bool ColorSpace::isLabSimilar(uint32_t color1, uint32_t color2, float threshold)
{
    return threshold >= labDistance(color1, color2);
}

bool ColorSpace::isLabSimilarYuvRgb(int y, int u, int v, int r, int g, int b, float threshold)
{
    int r1, g1, b1;
    yuvToRgb(y, u, v, &r1, &g1, &b1);
    return isLabSimilar(r1, g1, b1, r, g, b, threshold);
}

// The comparison sees only the clamped RGB results, so two different YUV triples that clamp to the
// same RGB have distance 0.
bool ColorSpace::isLabSimilarYuv(int y1, int u1, int v1, int y2, int u2, int v2, float threshold)
{
    int r1, g1, b1, r2, g2, b2;
    yuvToRgb(y1, u1, v1, &r1, &g1, &b1);
    yuvToRgb(y2, u2, v2, &r2, &g2, &b2);
    return isLabSimilar(r1, g1, b1, r2, g2, b2, threshold);
}

bool ColorSpace::isLabSimilarYCbCrRgb(int y, int cb, int cr, int r, int g, int b, float threshold)
{
    int r1, g1, b1;
    yCbCrToRgb(y, cb, cr, &r1, &g1, &b1);
    return isLabSimilar(r1, g1, b1, r, g, b, threshold);
}

bool ColorSpace::isLabSimilarYCbCr(int y1, int cb1, int cr1, int y2, int cb2, int cr2, float threshold)
{
    int r1, g1, b1, r2, g2, b2;
    yCbCrToRgb(y1, cb1, cr1, &r1, &g1, &b1);
    yCbCrToRgb(y2, cb2, cr2, &r2, &g2, &b2);
    return isLabSimilar(r1, g1, b1, r2, g2, b2, threshold);
}

float ColorSpace::rgbDistance(int r1, int g1, int b1, int r2, int g2, int b2)
{
    // Widened before subtracting, so the differences cannot overflow an int. A difference of (3,
    // 4, 0) gives 5.
    const int64_t dr = int64_t(r1) - r2, dg = int64_t(g1) - g2, db = int64_t(b1) - b2;
    return float(std::sqrt(double(dr * dr + dg * dg + db * db)));
}

float ColorSpace::rgbDistance(float r1, float g1, float b1, float r2, float g2, float b2)
{
    const double dr = double(r1) - r2, dg = double(g1) - g2, db = double(b1) - b2;
    return float(std::sqrt(dr * dr + dg * dg + db * db));
}

bool ColorSpace::isRgbSimilar(int r1, int g1, int b1, int r2, int g2, int b2, float threshold)
{
    return threshold >= rgbDistance(r1, g1, b1, r2, g2, b2);
}

bool ColorSpace::isRgbSimilar(float r1, float g1, float b1, float r2, float g2, float b2, float threshold)
{
    return threshold >= rgbDistance(r1, g1, b1, r2, g2, b2);
}

#pragma once
// Drawing colours carrying both their RGB and their YUV form, and the colour
// conversions and distance tests used to compare colours.
// Packed colours are 0xRRGGBB; higher bits are ignored.

#include <cstdint>

class Color
{
public:
    Color(int r, int g, int b);
    Color(const Color &) = default;
    Color &operator=(const Color &) = default;
    virtual ~Color() = default;

    int r() const { return m_r; }
    int g() const { return m_g; }
    int b() const { return m_b; }
    int y() const { return m_y; }
    int u() const { return m_u; }
    int v() const { return m_v; }

private:
    int32_t m_r, m_g, m_b;
    int32_t m_y = 0, m_u = 0, m_v = 0;
};

class ColorSpace
{
public:
    virtual ~ColorSpace() = default;

    // Integer outputs are floored, then clamped to 0..255.
    static void rgbToYuv(int r, int g, int b, int *y, int *u, int *v);
    static void rgbToYCbCr(int r, int g, int b, int *y, int *cb, int *cr);
    static void yuvToRgb(int y, int u, int v, int *r, int *g, int *b);
    static void yCbCrToRgb(int y, int cb, int cr, int *r, int *g, int *b);
    static void rgbToXyz(int r, int g, int b, float *x, float *y, float *z);
    static void rgbToLab(int r, int g, int b, float *l, float *a, float *bb);

    static bool isClose(int a, int b, float tolerance);

    static float labDistance(uint32_t color1, uint32_t color2);
    static float labDistance(int r1, int g1, int b1, int r2, int g2, int b2);
    // Similar when the threshold is at least the distance.
    static bool isLabSimilar(int r1, int g1, int b1, int r2, int g2, int b2, float threshold);
    static bool isLabSimilar(uint32_t color1, uint32_t color2, float threshold);
    static bool isLabSimilarYuvRgb(int y, int u, int v, int r, int g, int b, float threshold);
    static bool isLabSimilarYuv(int y1, int u1, int v1, int y2, int u2, int v2, float threshold);
    static bool isLabSimilarYCbCrRgb(int y, int cb, int cr, int r, int g, int b, float threshold);
    static bool isLabSimilarYCbCr(int y1, int cb1, int cr1, int y2, int cb2, int cr2, float threshold);

    static float rgbDistance(int r1, int g1, int b1, int r2, int g2, int b2);
    static float rgbDistance(float r1, float g1, float b1, float r2, float g2, float b2);
    static bool isRgbSimilar(int r1, int g1, int b1, int r2, int g2, int b2, float threshold);
    static bool isRgbSimilar(float r1, float g1, float b1, float r2, float g2, float b2, float threshold);
};

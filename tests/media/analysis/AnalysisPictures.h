#pragma once
// Synthetic grey pictures for the motion analysers' tests and benchmarks.

#include "media/types/PicturePixmap.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace AnalysisTest
{

using Grey = std::unique_ptr<TkImage::PicturePixmapGrey>;

// A w x h picture with the given stride; padding bytes hold padValue.
inline Grey greyPicture(int w, int h, int stride, const std::function<int(int, int)> &level, int padValue = 7)
{
    Grey p(new TkImage::PicturePixmapGrey(w, h, stride));
    uint8_t *d = p->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x)
            d[size_t(y) * size_t(stride) + size_t(x)] = uint8_t(x < w ? level(x, y) : padValue);
    return p;
}

inline Grey flatPicture(int w, int h, int level, int stride = 0)
{
    return greyPicture(w, h, stride > 0 ? stride : w, [level](int, int) { return level; });
}

// Background with a bright box whose left edge is at boxX (absent when boxX < -boxW).
struct BoxScene {
    int width = 640, height = 360, stride = 640;
    int background = 96, box = 230, boxW = 60, boxH = 40, boxY = 160;
    double sigma = 0.0;
    bool checkered = false;
    uint32_t seed = 1;

    bool inBox(int x, int y, int boxX) const { return x >= boxX && x < boxX + boxW && y >= boxY && y < boxY + boxH; }
    int boxLevel(int x, int y) const { return checkered && (((x / 6) + (y / 6)) & 1) ? 40 : box; }
    Grey frame(int boxX, std::mt19937 &rng) const
    {
        std::normal_distribution<double> noise(0.0, sigma > 0 ? sigma : 1.0);
        return greyPicture(width, height, stride, [&](int x, int y) {
            int v = inBox(x, y, boxX) ? boxLevel(x - boxX, y - boxY) : background;
            if (sigma > 0)
                v = int(std::lround(v + noise(rng)));
            return std::clamp(v, 0, 255);
        });
    }
};

} // namespace AnalysisTest

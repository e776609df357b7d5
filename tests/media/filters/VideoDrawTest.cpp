/*
 * Draws polygons into small cleared BGRA pictures through the draw context and compares the exact
 * set of coloured pixels with a set built independently per case. The cases cover an empty list, a
 * separator point, a steep line and wide stamps cut at the border. Format support and the
 * capability number are checked at the end.
 */
#include "media/filters/VideoDrawFilterModule.h"

#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using TkImage::PicturePixmapDefault;
using TkImage::PixmapFormat;

namespace
{

using Pixels = std::set<std::pair<int, int>>;

// BGRA stores blue first, so byte 2 is red. Alpha is ignored, and a pixel counts only at full red
// without green or blue.
Pixels redPixels(const PicturePixmapDefault &picture)
{
    Pixels red;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t *p = picture.planeData(0) + size_t(y) * picture.stride(0) + size_t(x) * 4;
            if (p[2] == 255 && p[1] == 0 && p[0] == 0)
                red.insert({x, y});
        }
    }
    return red;
}

// The set drops coordinates outside the picture, just as the drawing must clip its stamps.
Pixels square(int x, int y, int side, int width, int height)
{
    Pixels pixels;
    for (int j = y; j < y + side; ++j)
        for (int i = x; i < x + side; ++i)
            if (i >= 0 && j >= 0 && i < width && j < height)
                pixels.insert({i, j});
    return pixels;
}

TEST(VideoDraw, PolygonPixels)
{
    const int W = 64;
    const int H = 48;
    const struct {
        const char *name;
        std::vector<std::pair<int, int>> points;
        int width;
        Pixels expected;
    } cases[] = {
        {"empty", {}, 1, {}},
        {"one row",
         {{10, 10}, {20, 10}},
         1,
         [] {
             // The end point is excluded: x runs from 10 to 19.
             Pixels p;
             for (int x = 10; x < 20; ++x)
                 p.insert({x, 10});
             return p;
         }()},
        {"line break",
         {{10, 10}, {65535, 0}, {30, 30}, {40, 30}},
         1,
         [] {
             // The point (65535, 0) parts the list, so nothing joins (10, 10) to (30, 30), and the
             // single point before it leaves no pixel.
             Pixels p;
             for (int x = 30; x < 40; ++x)
                 p.insert({x, 30});
             return p;
         }()},
        {"steep",
         {{5, 0}, {0, 20}},
         1,
         [] {
             // Twenty stamps down y; x walks from 5 toward 0 in Bresenham steps.
             Pixels p;
             // Starts at half of the 20 rows: 10, 5, 0, then -5 after row 2, which adds 20 and
             // steps x to 4. So x is 5 for three rows, 4 to 1 for four rows each, and 0 in row 19.
             float err = 10.0f;
             int x = 5;
             for (int y = 0; y < 20; ++y) {
                 p.insert({x, y});
                 err -= 5;
                 if (err < 0) {
                     err += 20;
                     --x;
                 }
             }
             return p;
         }()},
        {"wide stamps clipped",
         {{1, 1}, {3, 1}},
         4,
         [] {
             // Stamps of width 4 begin 2 before their point, so x = 1 and 2 give squares from -1
             // and 0; clipped, they cover x 0 to 3 and y 0 to 2.
             Pixels p = square(-1, -1, 4, 64, 48);
             Pixels q = square(0, -1, 4, 64, 48);
             p.insert(q.begin(), q.end());
             return p;
         }()},
    };
    VideoDrawFilterModule module;
    std::unique_ptr<IVideoFilterModuleContext> context(module.createContext());
    for (const auto &c : cases) {
        // A cleared picture per case, so red pixels of an earlier case can't be counted.
        PicturePixmapDefault picture(PixmapFormat(PixmapFormat::BGRA), W, H);
        std::memset(picture.planes()[0], 0, picture.planeSize(0));
        IVideoFilterParams request(128);
        request.polygon.width = c.width;
        request.polygon.color = "0x00FF00";
        TkCore::StaticPointList points(int(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i)
            points.setPoint(int(i), c.points[i].first, c.points[i].second);
        request.polygon.points = points;
        // draw reports success for the empty list too.
        EXPECT_TRUE(context->draw(&picture, request)) << c.name;
        EXPECT_EQ(redPixels(picture), c.expected) << c.name;
    }
    EXPECT_TRUE(module.supports(PixmapFormat::BGRA, PixmapFormat::BGRA));
    EXPECT_FALSE(module.supports(PixmapFormat::BGRA, PixmapFormat::YUV420P));
    EXPECT_EQ(module.capabilities(), 128);
}

} // namespace

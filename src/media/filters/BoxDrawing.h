#pragma once
// Draws the boxes of a filter request straight into a finished picture, with the placement, colour
// syntax and blending of FFmpeg's "drawbox" filter. Boxes that change every frame (motion blocks)
// then need no new filter graph.

#include "media/filters/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/LinkedList.h"

#include <cstdint>

namespace BoxDrawing
{

// Outline width of a box that is not filled (drawbox's default thickness).
constexpr int32_t OutlineThickness = 3;
// Thickness that covers the whole box.
constexpr int32_t FillThickness = INT32_MAX;

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// FFmpeg's colour syntax: "0xRRGGBB", "0xRRGGBBAA", "#RRGGBB", names, "name@0.5", "name@0xC8", "random".
bool parseColor(const char *text, Color &color);

// True for the formats the routine draws into: GRAY, the packed RGB formats and planar YUV.
bool supportsFormat(const TkImage::PixmapFormat &format);

// Draws one box. Only pixels inside both the picture and (0, 0, area) are touched, none inside
// `exclude` (a null rectangle excludes nothing). Boxes with a width or height of 0 or less draw nothing.
// False when the format is not supported or the picture has no planes.
bool drawBox(TkImage::PicturePixmap &picture, const TkCore::Rect &box, int32_t thickness, const Color &color,
             const TkCore::Size &area, const TkCore::Rect &exclude = TkCore::Rect());

// Draws the boxes in list order: filled boxes are filled when `fillFilled` is set, every other box is
// outlined. A box whose colour cannot be read is skipped with a warning. Returns the number of boxes drawn.
int drawBoxes(TkImage::PicturePixmap &picture, const TkCore::LinkedList<IVideoFilterParamsBox> &boxes, bool fillFilled,
              const TkCore::Size &area, const TkCore::Rect &exclude = TkCore::Rect());

} // namespace BoxDrawing

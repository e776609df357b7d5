#pragma once
// Drawing, filling, cropping, scaling, plane splitting and a text dump on any
// picture, through its plane and stride accessors whatever holds the memory.

#include "media/types/PicturePixmap.h"
#include "toolkit/core/Color.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>

namespace TkImage
{

// Outside the picture nothing is written; "RGB24" and "BGR24" are left unchanged.
void setPixel(PicturePixmap &picture, int x, int y, const Color &color);
// Clipped to the picture.
void fillRect(PicturePixmap &picture, const TkCore::Rect &rect, const Color &color);
void fillRect(PicturePixmap &picture, int x, int y, int width, int height, const Color &color);
// Outline only, clipped: a rectangle past an edge is closed along that edge.
void drawRect(PicturePixmap &picture, const TkCore::Rect &rect, const Color &color);
void drawRect(PicturePixmap &picture, int x, int y, int width, int height, const Color &color);
// Both ends included.
void drawHorizontalLine(PicturePixmap &picture, int y, int x1, int x2, const Color &color);
void drawVerticalLine(PicturePixmap &picture, int x, int y1, int y2, const Color &color);
// Every byte of every plane.
void fill(PicturePixmap &picture, uint8_t byte);

// New pictures for the caller to delete; null when nothing is left after
// clipping, for a factor below 1 or when memory runs out.
PicturePixmapDefault *crop(const PicturePixmap &picture, const TkCore::Rect &rect);
PicturePixmapDefault *scaled(const PicturePixmap &picture, int factor);
PicturePixmapDefault *cropScaled(const PicturePixmap &picture, const TkCore::Rect &rect, int factor);

// An "NV12" picture without line padding as Y, U and V arrays (new[]); the
// caller deletes the three arrays and the array of pointers. Null otherwise.
uint8_t **toSeparatePlanes(const PicturePixmap &picture);

// Sizes and every byte, one line per picture line, to the file at path or,
// without one, to the debug log.
void dump(const PicturePixmap &picture, const char *path);

} // namespace TkImage

#pragma once
// What the frame renderer needs of a stream view's image canvas. The canvas
// holds one inner canvas, a default painter canvas (kind 1) or an OpenGL
// canvas (kind 2), and forwards each call to it under its own lock; without an
// inner canvas the calls give false, 0, null or the size given. The widget
// canvases implement it, so this library stays free of widgets.

#include "toolkit/core/Geometry.h"

#include <cstdint>

class IVideoFilterParams;

namespace TkImage
{
class PicturePixmap;
}

namespace RenderCanvasType
{
constexpr int32_t Default = 1;
constexpr int32_t OpenGL = 2;
} // namespace RenderCanvasType

class IRenderCanvas
{
public:
    virtual ~IRenderCanvas() = default;

    // True when the inner canvas is of that kind.
    virtual bool supportsCanvasType(int32_t kind) const = 0;
    // The fisheye fields of the request: the OpenGL canvas dewarps with them.
    virtual void setFilterParams(const IVideoFilterParams &params) = 0;
    // Size of the picture the canvas wants for a source of that size.
    virtual TkCore::Size outputSize(const TkCore::Size &source) = 0;
    // A picture of that size for the filter to write into, owned by the caller; null when the canvas has none.
    virtual TkImage::PicturePixmap *createPixmap(const TkCore::Size &size) = 0;
    virtual int32_t canvasWidth() const = 0;
    virtual int32_t canvasHeight() const = 0;
};

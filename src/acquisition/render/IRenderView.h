#pragma once
// What the frame renderer needs of a stream cell's view. The stream view
// widget implements it; the renderer calls it from whichever thread renders
// the cell (the acquisition thread, or the GUI thread for a re-render), so an
// implementation hands pictures and frame information on to its GUI thread.

#include "acquisition/render/IRenderCanvas.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <QSharedPointer>

#include <cstdint>

class QPicturePixmapImage;

namespace RenderCanvasFlag
{
// The main filter's module has a kind other than 0.
constexpr int32_t FilterKind = 2;
// The output module has a kind other than 0.
constexpr int32_t OutputKind = 4;
} // namespace RenderCanvasFlag

class IRenderView
{
public:
    virtual ~IRenderView() = default;

    // Never null for a live view.
    virtual IRenderCanvas *getImageCanvas() = 0;
    // True at once when the canvas is of that kind; kind 1 always switches, kind 2
    // only when the fisheye rendering preference allows OpenGL (false and no change otherwise).
    virtual bool setCanvasType(int32_t kind, bool force) = 0;
    // Shows the picture; null shows nothing.
    virtual void setPicture(const QSharedPointer<QPicturePixmapImage> &picture) = 0;
    // Kept for the view's information overlay; canvasFlags are RenderCanvasFlag bits.
    virtual void setFrameInfos(const TkCore::Timeval &time, const TkCore::Size &pictureSize, int32_t canvasFlags) = 0;
    // Size of the view widget in pixels.
    virtual int32_t viewWidth() const = 0;
    virtual int32_t viewHeight() const = 0;
};

#pragma once
// What a stream cell asks of the canvas that shows its pictures, whichever
// concrete canvas (QPainter or OpenGL) it is.

#include "toolkit/core/Geometry.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QWidget>

class IVideoFilterParams;
class QImage;

namespace TkImage
{
class PicturePixmap;
}

// The canvas flag word.
constexpr int CanvasFlagPictures = 1;
constexpr int CanvasFlagQtRendering = 2;
// Derived: set exactly when neither of the two above is set.
constexpr int CanvasFlagNativeOutput = 4;

// The kind bits a canvas serves.
constexpr int CanvasKindQPainter = 1;
constexpr int CanvasKindOpenGL = 2;

// What the host creates; another numbering than the kind bits. Any value
// other than the OpenGL one gives the QPainter canvas (a fixed underlying type,
// so any int is a value of it).
enum ImageCanvasType : int { ImageCanvasTypeQPainter = 0, ImageCanvasTypeOpenGL = 1 };
Q_DECLARE_METATYPE(ImageCanvasType)

class QImageCanvasInterface
{
public:
    virtual ~QImageCanvasInterface() = default;

    virtual WId winId() const = 0;
    virtual void setPaintPictures(bool on) = 0;
    virtual bool isQtPainted() const = 0;
    virtual void setQtRendering(bool on) = 0;
    // Any thread.
    virtual void setPicture(const QSharedPointer<QImage> &picture) = 0;
    virtual void notifyMoved() = 0;
    virtual void setErrorState(bool error) = 0;
    virtual int flags() const = 0;
    virtual bool testFlags(int mask) const = 0;
    virtual void setFlags(int mask) = 0;
    virtual void clearFlags(int mask) = 0;
    virtual int canvasKind() const = 0;
    virtual bool acceptsKind(int kinds) const = 0;
    virtual void setVideoFilterParams(const IVideoFilterParams *params) = 0;
    virtual TkCore::Size pictureSize(const TkCore::Size &size) = 0;
    virtual TkImage::PicturePixmap *createPicture(const TkCore::Size &size) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

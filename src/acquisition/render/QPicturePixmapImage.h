#pragma once
// A QImage over the memory of a decoded picture, without copying. The image
// (and every QImage copied from it) keeps the picture alive through a share
// of its pointer, released when the last image data goes away.

#include "media/types/PicturePixmap.h"

#include <QImage>
#include <QSharedPointer>

class QPicturePixmapImage : public QImage
{
public:
    // Null when the pointer is null, the picture has not exactly one plane,
    // has no memory, an impossible size or stride, or its format is not GRAY,
    // BGRA or RGB24.
    static QPicturePixmapImage *create(const QSharedPointer<TkImage::PicturePixmap> &pixmap);
    // The QImage format a picture format is shown as; Format_Invalid for others.
    static QImage::Format toImageFormat(const TkImage::PixmapFormat &format);

    const QSharedPointer<TkImage::PicturePixmap> &pixmap() const { return m_pixmap; }

private:
    QPicturePixmapImage(const QSharedPointer<TkImage::PicturePixmap> &pixmap, QImage::Format format);

    QSharedPointer<TkImage::PicturePixmap> m_pixmap;
};

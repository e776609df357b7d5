#include "acquisition/render/QPicturePixmapImage.h"

#include <QtGlobal>

#include <cstdint>

namespace
{

// Cleanup of the image data: drops the share of the picture it held.
void releasePixmap(void *info)
{
    delete static_cast<QSharedPointer<TkImage::PicturePixmap> *>(info);
}

} // namespace

QImage::Format QPicturePixmapImage::toImageFormat(const TkImage::PixmapFormat &format)
{
    switch (format.value()) {
    case TkImage::PixmapFormat::GRAY:
        return QImage::Format_Grayscale8;
    case TkImage::PixmapFormat::BGRA:
        // Bytes B, G, R, A are 0xAARRGGBB words on a little-endian machine;
        // video carries no transparency, so the alpha byte is not read.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        return QImage::Format_RGB32;
#else
        return QImage::Format_Invalid;
#endif
    case TkImage::PixmapFormat::RGB24:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_Invalid;
    }
}

QPicturePixmapImage::QPicturePixmapImage(const QSharedPointer<TkImage::PicturePixmap> &pixmap, QImage::Format format)
    : QImage(pixmap->data(), pixmap->width(), pixmap->height(), pixmap->stride(0), format, releasePixmap,
             new QSharedPointer<TkImage::PicturePixmap>(pixmap)),
      m_pixmap(pixmap)
{
}

QPicturePixmapImage *QPicturePixmapImage::create(const QSharedPointer<TkImage::PicturePixmap> &pixmap)
{
    if (!pixmap || pixmap->planeCount() != 1 || !pixmap->data())
        return nullptr;
    const QImage::Format format = toImageFormat(pixmap->format());
    if (format == QImage::Format_Invalid)
        return nullptr;
    const int64_t width = pixmap->width();
    const int64_t height = pixmap->height();
    const int64_t stride = pixmap->stride(0);
    if (width <= 0 || height <= 0 || stride < width * pixmap->bytesPerPixel())
        return nullptr;
    return new QPicturePixmapImage(pixmap, format);
}

/*
 * Decodes the bytes of a map tile, giving a null image for empty, oversized or unreadable input.
 */
#include "gui/widgets/maps/MapTileDecoder.h"

#include "gui/widgets/maps/MapConstants.h"

namespace MapTileDecoder
{

QImage decode(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > MapConstants::MaxTileBytes)
        return QImage();
    QImage image;
    if (!image.loadFromData(data))
        return QImage();
    return image;
}

} // namespace MapTileDecoder

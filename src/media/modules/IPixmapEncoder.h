#pragma once
// Encodes a picture to a JPEG file (implemented by the frame handler).

#include "toolkit/core/String.h"

namespace TkImage
{
class PicturePixmap;
}

class IPixmapEncoder
{
public:
    virtual ~IPixmapEncoder() = default;
    virtual void encode(TkImage::PicturePixmap *picture, const TkCore::String &filePath) = 0;
};

#pragma once
// Turns a tile server's answer into a picture. Kept apart from the downloader
// so that it can be fuzzed without a network or a widget.
#include <QByteArray>
#include <QImage>

namespace MapTileDecoder
{

// The picture in data (format recognised from the bytes), or a null image when
// the answer is larger than the tile cap or is not a picture. Qt's own image
// allocation limit stays in force.
QImage decode(const QByteArray &data);

} // namespace MapTileDecoder

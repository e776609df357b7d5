#pragma once
// What the map cell and the map selection give a new slippy style: the map
// service of the preferences and the tile cache in the map cache folder.

#include <QtGlobal>

class QOSMMapStyle;

namespace MapStyleSetup
{
// Ten thousand million bytes, as the configuration has always stated it.
constexpr qint64 TileCacheBytes = 10000000000LL;
// Tile types of the slippy style.
constexpr int DefaultTiles = 1;
constexpr int SatelliteTiles = 3;

void configureSlippyStyle(QOSMMapStyle *style);
} // namespace MapStyleSetup

#pragma once
// Numbers of the map widgets, in one place for the code and its tests.
#include <QtGlobal>

namespace MapConstants
{

// Half the side of an item's hit square (strict: exactly this far is no hit).
inline constexpr int HitHalfSize = 10;
// Vertical distance from the anchor to the centre of the label box.
inline constexpr int LabelOffset = 20;
// Image map zoom factors run 1, 2, 4, 8, 16.
inline constexpr int MaxZoomFactor = 16;

// Tile pyramid.
inline constexpr int TileSize = 256;
// Beyond 22 the world width int(2^zoom * 256) overflows an int.
inline constexpr int MinZoom = 0;
inline constexpr int MaxZoom = 22;
// The wheel keeps the slippy map between these.
inline constexpr int WheelMinZoom = 3;
inline constexpr int WheelMaxZoom = 19;
// Fields of view are drawn only above this zoom.
inline constexpr int FieldOfViewMinZoom = 14;
// A left drag must leave this square (pixels either way) before it pans.
inline constexpr int DragSnap = 9;
inline constexpr int CreditRadius = 10;
inline constexpr int CreditMargin = 15;
// One unit of item radius on slippy maps, in metres.
inline constexpr double RadiusUnitMetres = 300.0;

// A 256x256 tile is a few hundred KB at most: a bigger answer is a failed tile.
inline constexpr qint64 MaxTileBytes = 2 * 1024 * 1024;
// A tile request with no progress for this long ends: the tile is grey and the next one is asked.
inline constexpr int TileTransferTimeoutMs = 30000;
// Request attribute that carries the tile's (column, row).
inline constexpr int TileAttribute = 1000;
// Size limit of the tile disk cache the callers give.
inline constexpr qint64 DefaultDiskCacheBytes = 10000000000LL;

} // namespace MapConstants

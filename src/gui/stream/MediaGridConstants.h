#pragma once
// Sizes and ratios of the media grid, shared by the grid and its tests.

namespace MediaGridConstants
{
// Best fit aims at cells of 16:9; held in single precision (1.77999997).
constexpr float BestFitRatio = 1.78f;
// A tiny-mode window holds one cell at this size, more cells at this each.
constexpr int SingleCellWidth = 640;
constexpr int SingleCellHeight = 360;
constexpr int TinyCellWidth = 210;
constexpr int TinyCellHeight = 120;
// The positions of a mosaic preview.
constexpr const char *PlaceholderStyleSheet = "border: 1px solid black;";
// Description types.
constexpr int TypeSquare = 0;
constexpr int TypeColumns = 1;
constexpr int TypeRows = 2;
constexpr int TypeBestFit = 3;
constexpr int TypePattern = 4;
} // namespace MediaGridConstants

#pragma once
// Sizes, colours and intervals of a stream cell, in one place for the code
// and its tests.

namespace StreamViewConstants
{
// Clicks on an overlay are told from double clicks by this single-shot timer.
constexpr int ClickIntervalMs = 200;
// Motion blocks: a 32 x 32 grid.
constexpr int BlockCount = 1024;
// Selected blocks, plate areas and the rubber band.
constexpr int SelectionAlpha = 100;
constexpr int PlateAreaRed = 234;
constexpr int PlateAreaGreen = 125;
constexpr int PlateAreaBlue = 61;
constexpr int RubberBandPenWidth = 2;
constexpr int LinePenWidth = 2;
// The plate-area hint needs a cell wider than this.
constexpr int PlateHintMinWidth = 140;
// Information boxes.
constexpr const char *InfoBoxColor = "#585858";
constexpr int MediaInfosMargin = 5;
constexpr int MediaInfosSelectedExtra = 16;
constexpr int MediaInfosMinimumWidth = 100;
// A box shrinks only when its text became shorter by at least this.
constexpr int InfoShrinkThreshold = 100;
// The information mask a new cell shows.
constexpr int DefaultInfosMask = 863;
// Border strips of a selected cell.
constexpr int BorderThickness = 2;
// The cell's kind of view.
constexpr int StreamViewType = 1;
} // namespace StreamViewConstants

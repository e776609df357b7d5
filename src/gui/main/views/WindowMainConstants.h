#pragma once
// Sizes and timings of the main window and the detached media windows. The
// timer intervals are defaults: tests shorten them through the window.

#include <QSize>

namespace WindowMainConstants
{
inline constexpr int DefaultWidth = 1024;
inline constexpr int DefaultHeight = 800;

inline constexpr int InitialViewMode = 2;
inline constexpr int InitialPlayState = 3;
inline constexpr int InitialWindowMode = 1;

inline constexpr int FullscreenIdleMsecs = 3000;
inline constexpr int ScreenInfoMsecs = 3000;
inline constexpr int TrayMessageMsecs = 5000;

inline constexpr int ToolBarIconExtent = 32;
// The tool bar's colours: its background (resources/stylesheet.css paints it),
// its buttons' backgrounds under the mouse and checked, and what is drawn on
// them. Glyphs and texts keep at least 3:1 against each of those backgrounds.
inline constexpr unsigned ToolBarBackground = 0x1f3b5c;
inline constexpr unsigned ToolBarHoverBackground = 0x284a72;
inline constexpr unsigned ToolBarCheckedBackground = 0x2d5580;
inline constexpr unsigned ToolBarCheckedBorder = 0x6d9bd0;
inline constexpr unsigned ToolBarGlyph = 0xfcfcfc;
inline constexpr unsigned ToolBarDisabledGlyph = 0xa0adbc;
inline constexpr int SearchSampleTextPoints = 7;
inline constexpr int ScreenInfoPoints = 36;
inline constexpr int MiniModeCtrlWidth = 80;
// Distance of the floating controls from the grid's right and bottom edges.
inline constexpr int FloatingCtrlMargin = 5;
inline constexpr int FullscreenCtrlWidth = 50;

inline constexpr int MiniModeSingleWidth = 640;
inline constexpr int MiniModeSingleHeight = 360;
// A tiny window whose width to height ratio leaves [1, 2.2] suits no single
// cell; single precision as the ratio bound has always been.
inline constexpr float MiniModeRatioMin = 1.0f;
inline constexpr float MiniModeRatioMax = 2.2f;

inline constexpr int QWidgetSizeMax = 16777215;
} // namespace WindowMainConstants

namespace ViewMode
{
inline constexpr int Video = 1;
inline constexpr int MediaList = 2;
inline constexpr int Servers = 3;
} // namespace ViewMode

namespace PlayState
{
inline constexpr int Playing = 1;
inline constexpr int Paused = 2;
inline constexpr int Stopped = 3;
} // namespace PlayState

namespace WindowMode
{
inline constexpr int Normal = 1;
inline constexpr int Fullscreen = 2;
inline constexpr int Tiny = 3;
} // namespace WindowMode

#pragma once
// How the program draws video: the rendering back-end and fisheye renderer
// chosen from the preferences at start-up, and the theme colour in the three
// spellings its users want. Set in the GUI thread before the cells that read
// them exist; plain values, no lock.

#include "toolkit/core/VideoTransformation.h"

#include <QSize>
#include <QString>
#include <Qt>

// 0 Qt painting, 1 VDPAU, 2 the native output ("directx" module), 3 Direct2D,
// 4 Direct3D 11. Only 0 and 2 have an output here; a cell asked for another
// finds no module and paints on its canvas.
int getVideoRenderingBackend();
void setVideoRenderingBackend(int backend);

// 0 Qt painting, 1 OpenGL.
int getFisheyeRenderer();
void setFisheyeRenderer(int renderer);

// "4E67A1": bare hexadecimal digits (media actions view, wave button).
const QString &getThemeColorHex();
// "#4E67A1": a colour name for pens and style sheets.
const QString &getThemeColorName();
// "0x4E67A1": the form FFmpeg's drawing filters read.
const QString &getThemeColorValue();

namespace DisplayConstants
{
// The buttons of the media actions view and of the stream-control actions and media views.
inline constexpr QSize MediaActionsIconSize(16, 16);
inline constexpr QSize StreamControlIconSize(16, 16);
inline constexpr QSize MediaViewIconSize(16, 16);
// The magnetic slider's painting.
inline constexpr Qt::GlobalColor MagneticSliderColor = Qt::darkGray;
// Masks of the video transformation kinds (crop 1, fisheye 2, fisheye PTZ 4).
inline constexpr int TransformationCropAndFisheye = TkCore::VideoTransformation::CapabilitiesCropFisheye;
inline constexpr int TransformationAll = TkCore::VideoTransformation::CapabilitiesAll;
} // namespace DisplayConstants

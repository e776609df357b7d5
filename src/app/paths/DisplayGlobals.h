#pragma once
// How the program draws video: the rendering back-end and fisheye renderer
// chosen from the preferences at start-up, and the theme colour in the three
// spellings its users want. Set in the GUI thread before the cells that read
// them exist; plain values, no lock.

#include <QString>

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

#pragma once
// Stand-ins for the application's overlay look until the application layer
// provides it: the font of texts written into video and the theme colour.

#include "toolkit/core/String.h"

namespace OverlayTheme
{
// "DejaVuSerif.ttf" in "./fonts" when that folder exists, else in "fonts" beside the
// program, else the system's DejaVu Sans; computed once per run.
const TkCore::String &overlayFontFile();
// FFmpeg colour text of the theme colour.
TkCore::String getThemeColorValue();
} // namespace OverlayTheme

#pragma once
// The overlay look the renderer draws with: the program's overlay font and
// theme colour (the application's folders and globals).

#include "toolkit/core/String.h"

namespace OverlayTheme
{
// The program's overlay font (getFontFilePath); while that is empty, "DejaVuSerif.ttf"
// in "./fonts" or in "fonts" beside the program, else the system's DejaVu Sans.
TkCore::String overlayFontFile();
// FFmpeg colour text of the theme colour ("0x4E67A1").
TkCore::String getThemeColorValue();
} // namespace OverlayTheme

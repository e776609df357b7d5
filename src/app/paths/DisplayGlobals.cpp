/*
 * Holds the two drawing choices as plain integers and spells one theme colour in three ways.
 */
#include "app/paths/DisplayGlobals.h"

namespace
{

int g_videoRenderingBackend = 0;
int g_fisheyeRenderer = 0;

} // namespace

int getVideoRenderingBackend()
{
    return g_videoRenderingBackend;
}

void setVideoRenderingBackend(int backend)
{
    g_videoRenderingBackend = backend;
}

int getFisheyeRenderer()
{
    return g_fisheyeRenderer;
}

void setFisheyeRenderer(int renderer)
{
    g_fisheyeRenderer = renderer;
}

const QString &getThemeColorHex()
{
    static const QString hex = QStringLiteral("4E67A1");
    return hex;
}

// Built from getThemeColorHex, as getThemeColorValue is, so the digits are written in one place
// and the spellings cannot drift apart.
const QString &getThemeColorName()
{
    static const QString name = QLatin1Char('#') + getThemeColorHex();
    return name;
}

const QString &getThemeColorValue()
{
    static const QString value = QStringLiteral("0x") + getThemeColorHex();
    return value;
}

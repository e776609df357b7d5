/*
 * Finds the font file and the theme colour for the overlays and converts both to the toolkit's
 * string type. The program's own font setting wins; a folder search fills in while that is empty.
 */
#include "acquisition/render/OverlayTheme.h"

#include "app/paths/AppPaths.h"
#include "app/paths/DisplayGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
constexpr const char *SystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TkCore::String findOverlayFontFile()
{
    QString folder;
    // The first folder that exists decides the path; whether the font file is in it is not checked
    // here.
    if (QDir(QStringLiteral("./fonts")).exists()) {
        folder = QStringLiteral("./fonts");
    } else if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
        if (QDir(beside).exists())
            folder = beside;
    }
    if (!folder.isEmpty()) {
        const QByteArray path = (folder + QLatin1Char('/') + QLatin1String(AppPaths::FontFileName)).toLocal8Bit();
        return TkCore::String(path.constData(), int(path.size()), TkCore::String::EncodingUtf8);
    }
    if (QFileInfo::exists(QString::fromLatin1(SystemFontFile)))
        return TkCore::String(SystemFontFile);
    return TkCore::String("");
}
} // namespace

namespace OverlayTheme
{
TkCore::String overlayFontFile()
{
    const QByteArray program = getFontFilePath();
    if (!program.isEmpty())
        return TkCore::String(program.constData(), int(program.size()), TkCore::String::EncodingUtf8);
    // Searched once, on the first call that needs it, and then kept; the setting above is read
    // again on every call.
    static const TkCore::String fallback = findOverlayFontFile();
    return fallback;
}

TkCore::String getThemeColorValue()
{
    // The leading :: reaches the global function; without it the name would mean this function.
    const QByteArray value = ::getThemeColorValue().toLatin1();
    return TkCore::String(value.constData(), int(value.size()), TkCore::String::EncodingAscii);
}
} // namespace OverlayTheme

#include "acquisition/render/OverlayTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
constexpr const char *FontFileName = "DejaVuSerif.ttf";
constexpr const char *SystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *ThemeColor = "0x4E67A1";

TkCore::String findOverlayFontFile()
{
    QString folder;
    if (QDir(QStringLiteral("./fonts")).exists()) {
        folder = QStringLiteral("./fonts");
    } else if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
        if (QDir(beside).exists())
            folder = beside;
    }
    if (!folder.isEmpty()) {
        const QByteArray path = (folder + QLatin1Char('/') + QLatin1String(FontFileName)).toLocal8Bit();
        return TkCore::String(path.constData(), int(path.size()), TkCore::String::EncodingUtf8);
    }
    if (QFileInfo::exists(QString::fromLatin1(SystemFontFile)))
        return TkCore::String(SystemFontFile);
    return TkCore::String("");
}
} // namespace

namespace OverlayTheme
{
const TkCore::String &overlayFontFile()
{
    static const TkCore::String file = findOverlayFontFile();
    return file;
}

TkCore::String getThemeColorValue()
{
    return TkCore::String(ThemeColor);
}
} // namespace OverlayTheme

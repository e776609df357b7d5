#pragma once
// A generated icon theme installed as the fallback theme, one distinct colour
// per icon name, so that a test tells an icon by one pixel.

#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStringList>

namespace TvTest
{

// The colour of an icon of the test theme: from a hash of its name.
inline QColor iconColour(const QString &name)
{
    const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor(quint8(h[0]), quint8(h[1]), quint8(h[2]));
}

// The colour at the centre of an icon, or an invalid colour for a null icon.
inline QColor iconColourOf(const QIcon &icon)
{
    if (icon.isNull())
        return QColor();
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

inline bool isIcon(const QIcon &icon, const char *name)
{
    return iconColourOf(icon) == iconColour(QString::fromLatin1(name));
}

// The theme of the given icon names while it lives; the theme search paths
// are given back after it.
class TestIconTheme
{
public:
    explicit TestIconTheme(const QStringList &names) : savedPaths(QIcon::themeSearchPaths())
    {
        const QString root = QString::fromStdString(temp.path());
        QDir(root).mkpath(QStringLiteral("tvtest/16x16"));
        QFile index(root + QStringLiteral("/tvtest/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=tvtest\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        index.close();
        for (const QString &name : names) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(iconColour(name));
            EXPECT_TRUE(image.save(root + QStringLiteral("/tvtest/16x16/%1.png").arg(name)));
        }
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths({root});
        QIconThemeFallback::instance()->setThemeName(QStringLiteral("tvtest"));
    }
    ~TestIconTheme()
    {
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths(savedPaths);
    }
    TestIconTheme(const TestIconTheme &) = delete;
    TestIconTheme &operator=(const TestIconTheme &) = delete;

private:
    TempDir temp;
    QStringList savedPaths;
};

} // namespace TvTest

#pragma once
// What the search and servers view tests share: a generated icon theme
// installed as the fallback theme, one distinct colour per icon name, so that
// an icon is told by one pixel.

#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStringList>

namespace SearchViewsTest
{

inline QColor iconColour(const QString &name)
{
    const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor(quint8(h[0]), quint8(h[1]), quint8(h[2]));
}

// The colour at the centre of an icon, or an invalid colour for a null icon.
inline bool isIcon(const QIcon &icon, const char *name)
{
    if (icon.isNull())
        return false;
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8) == iconColour(QString::fromLatin1(name));
}

class TestIconTheme
{
public:
    TestIconTheme() : savedPaths(QIcon::themeSearchPaths())
    {
        const QString root = QString::fromStdString(temp.path());
        QDir(root).mkpath(QStringLiteral("tvtest/16x16"));
        QFile index(root + QStringLiteral("/tvtest/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=tvtest\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        index.close();
        for (const char *name : {"search~clear", "menu~clear", "menu-close~clear", "styled-media-playback-start",
                                 "styled-media-playback-stop", "view-refresh", "go-previous", "go-next"}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(iconColour(QString::fromLatin1(name)));
            EXPECT_TRUE(image.save(root + QStringLiteral("/tvtest/16x16/%1.png").arg(QString::fromLatin1(name))));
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

private:
    TvTest::TempDir temp;
    QStringList savedPaths;
};

} // namespace SearchViewsTest

#pragma once
// What the main-window view tests share: a generated icon theme installed as
// the fallback theme, one distinct colour per icon name, so that an icon is
// told by one pixel; and running a list view's delayed layout.

#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStringList>

namespace ViewsTest
{

// The colour of an icon of the test theme: from a hash of its name.
inline QColor iconColour(const QString &name)
{
    const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor(quint8(h[0]), quint8(h[1]), quint8(h[2]));
}

// The colour at the centre of an icon, or an invalid colour for a null icon.
inline QColor colourOf(const QIcon &icon)
{
    if (icon.isNull())
        return QColor();
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

inline bool isIcon(const QIcon &icon, const char *name)
{
    return colourOf(icon) == iconColour(QString::fromLatin1(name));
}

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

private:
    TvTest::TempDir temp;
    QStringList savedPaths;
};

inline const QStringList &allIconNames()
{
    static const QStringList names{"door-open",
                                   "door-lock",
                                   "door-unlock",
                                   "ioport-activate",
                                   "ioport-deactivate",
                                   "media-playback-start",
                                   "styled-audio-microphone",
                                   "show-thumbnails",
                                   "show-thumbnails-with-lines",
                                   "show-small-thumbnails",
                                   "show-big-thumbnails",
                                   "edit-clear",
                                   "map-satellite",
                                   "edit-find",
                                   "folder-open"};
    return names;
}

} // namespace ViewsTest

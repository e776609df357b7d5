// Every icon name the sources ask the icon loader for is drawn in the
// "app_default" fallback theme at each of its sizes. Names are the string
// literals shaped like icon names in the files that call the loader; the few
// literals there that are no icon names are listed below.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

namespace
{

// "all" and "x" are texts of the search panel (a colour item, a cancel button); "offscreen", "minimal" and "true"
// are the start-up's platform names and a module setting; "qt" and "qtbase" the names of Qt's catalogues.
const QStringList kNotIconNames = {QStringLiteral("qt"),      QStringLiteral("qtbase"), QStringLiteral("translations"),
                                   QStringLiteral("all"),     QStringLiteral("x"),      QStringLiteral("offscreen"),
                                   QStringLiteral("minimal"), QStringLiteral("true")};

QString sourceDir()
{
    const QByteArray fromEnvironment = qgetenv("TV_SOURCE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TV_SOURCE_DIR_DEFAULT) : QString::fromUtf8(fromEnvironment);
}

QSet<QString> requestedIconNames()
{
    static const QRegularExpression call(QStringLiteral("QIconFallbackLoader::(icon|fromTheme)|QIcon::fromTheme"));
    // A name may end in a "~" variant ("search~clear").
    static const QRegularExpression literal(QStringLiteral("\"([a-z][a-z0-9_]*(-[a-z0-9_]+)*(~[a-z0-9_]+)?)\""));
    QSet<QString> names;
    QDirIterator files(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!call.match(text).hasMatch())
            continue;
        for (auto it = literal.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!kNotIconNames.contains(name))
                names.insert(name);
        }
    }
    return names;
}

TEST(IconTheme, EveryRequestedIconIsDrawnAtEverySize)
{
    const QString theme = sourceDir() + QStringLiteral("/resources/icons_themes/app_default");
    QSettings index(theme + QStringLiteral("/index.theme"), QSettings::IniFormat);
    const QStringList directories = index.value(QStringLiteral("Icon Theme/Directories")).toStringList();
    ASSERT_EQ(directories, (QStringList{"16x16", "22x22", "32x32"}));
    const QSet<QString> names = requestedIconNames();
    // The eight categories and Quit at least.
    ASSERT_GE(names.size(), 9);
    for (const char *category : {"emblem-all", "site", "emblem-mosaics", "emblem-cycles", "emblem-multiscreen",
                                 "emblem-maps", "camera-web", "video-x-generic", "styled-application-exit"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(category))) << category;
    // Every name is in the list the theme script draws (and the pictogram table follows).
    QFile list(sourceDir() + QStringLiteral("/resources/icons_themes/icon-names.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QSet<QString> listed;
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            listed.insert(QString::fromLatin1(line));
    QStringList unlisted;
    for (const QString &name : names)
        if (!listed.contains(name))
            unlisted << name;
    unlisted.sort();
    EXPECT_TRUE(unlisted.isEmpty()) << "add them to resources/icons_themes/icon-names.txt: "
                                    << unlisted.join(QLatin1Char(' ')).toStdString();
    QStringList missing;
    for (const QString &name : names)
        for (const QString &directory : directories)
            if (!QFile::exists(theme + QLatin1Char('/') + directory + QLatin1Char('/') + name + QStringLiteral(".png")))
                missing << directory + QLatin1Char('/') + name;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "draw them with scripts/make-theme.sh after adding them to "
                                      "resources/icons_themes/icon-names.txt: "
                                   << missing.join(QLatin1Char(' ')).toStdString();
}

} // namespace

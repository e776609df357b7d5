/*
 * Checks which theme supplies an icon by writing small themes of solid-colour pictures to a
 * temporary folder and looking at the colour that comes out: mostly blue for the toolkit theme,
 * green for the fallback theme and red for the caller's own icon. The fixture redirects the
 * process-wide theme settings to that folder and puts them back afterwards. A test writes its
 * themes first and calls loadFallback() after that, then asks the loader or an engine. The
 * pictogram table tests at the end work without the fixture, on the source tree's name list and on
 * the icon themes installed on the machine.
 */
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include "gui/widgets/icons/IconPictograms.h"

#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{

// One fallback theme ("fallback") and one toolkit theme ("toolkit") in a temp
// search folder; every test starts from an empty loader.
class IconLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These settings are static in QIcon and outlive the test, so they are read before the
        // first change below.
        savedPaths = QIcon::themeSearchPaths();
        savedTheme = QIcon::themeName();
        savedFallbackTheme = QIcon::fallbackThemeName();
        // The loader is a singleton: entries of an earlier test would otherwise still answer here.
        QIconFallbackLoader::instance()->clear();
        // Replaces the list instead of adding to it, so that themes installed on the machine do
        // not answer for a name the test leaves out.
        QIcon::setThemeSearchPaths({temp.path()});
        writeTheme(QStringLiteral("toolkit"), {{QStringLiteral("16x16"), 16}});
        writeImage(QStringLiteral("toolkit/16x16/shared-name.png"), 16, Qt::blue);
        writeImage(QStringLiteral("toolkit/16x16/toolkit-only.png"), 16, Qt::blue);
        // Set after the index and the pictures are written, because Qt keeps what it has read of a
        // theme.
        QIcon::setThemeName(QStringLiteral("toolkit"));
    }
    void TearDown() override
    {
        // An empty function takes back the check that some tests install; left in place, it would
        // make later tests run as if there were no application.
        QIconFallbackLoader::setApplicationCheck({});
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedTheme);
        QIcon::setFallbackThemeName(savedFallbackTheme);
    }

    // Directories with their "Size" (-1: no Size key).
    void writeTheme(const QString &name, const QList<std::pair<QString, int>> &directories)
    {
        QDir(temp.path()).mkpath(name);
        QStringList names;
        QString groups;
        for (const auto &[directory, size] : directories) {
            names << directory;
            // The folder is made even if no picture follows, since writeImage() relies on it being
            // there.
            QDir(temp.path()).mkpath(name + QLatin1Char('/') + directory);
            // For {"16x16", 16} this adds the group [16x16] with Size=16 and Type=Fixed; for
            // {"nosize", -1} it adds the bare group header, without Size and Type.
            groups += QStringLiteral("\n[%1]\n").arg(directory);
            if (size >= 0)
                groups += QStringLiteral("Size=%1\nType=Fixed\n").arg(size);
        }
        QFile index(temp.path() + QLatin1Char('/') + name + QStringLiteral("/index.theme"));
        // An ASSERT leaves just this helper. The calling test goes on with the failure recorded,
        // so later failures there may stem from this one.
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        // The three-argument arg() replaces all places in one pass, so a percent sign in a name is
        // not taken for a place marker. The file is closed, and so flushed, when the function
        // returns; the theme can be loaded right after it.
        index.write(QStringLiteral("[Icon Theme]\nName=%1\nDirectories=%2\n%3")
                        .arg(name, names.join(QLatin1Char(',')), groups)
                        .toUtf8());
    }
    // The path is relative to the temp folder, and its directory must exist already, because
    // QImage::save() does not create one. Call writeTheme() with that directory first.
    void writeImage(const QString &relative, int size, QColor color)
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(temp.path() + QLatin1Char('/') + relative));
    }
    // Call this after the theme's files are written: directories are checked during this call, as
    // the warning about an absent one shows further down.
    void loadFallback() { QIconThemeFallback::instance()->setThemeName(QStringLiteral("fallback")); }

    // Deleted with the fixture object, which is after TearDown() has pointed the search paths
    // elsewhere. Each test gets a new object and therefore a new folder.
    QTemporaryDir temp;
    QStringList savedPaths;
    QString savedTheme;
    QString savedFallbackTheme;
};

// Samples one pixel, (8, 8) for a 16 pixel picture. An icon that draws nothing gives an invalid
// QColor, which equals none of the theme colours. The alpha value is dropped on the way through
// pixel(), so only the colour itself is compared.
QColor centreColour(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage();
    return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
}

// "shared-name" is blue in one theme and green in the other, so its colour shows who was asked
// first. The two "-only" names show that the search goes on, or stops, at the right place.
TEST_F(IconLoader, ToolkitThemeFirstFallbackThemeSecondCallersIconLast)
{
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16}});
    writeImage(QStringLiteral("fallback/16x16/shared-name.png"), 16, Qt::green);
    writeImage(QStringLiteral("fallback/16x16/fallback-only.png"), 16, Qt::green);
    loadFallback();
    EXPECT_EQ(QIconThemeFallback::instance()->themeName(), QStringLiteral("fallback"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon callers(red);

    EXPECT_EQ(centreColour(QIconFallbackLoader::fromTheme(QStringLiteral("shared-name"), callers)), QColor(Qt::blue));
    EXPECT_EQ(centreColour(QIconFallbackLoader::fromTheme(QStringLiteral("toolkit-only"), callers)), QColor(Qt::blue));
    EXPECT_EQ(centreColour(QIconFallbackLoader::fromTheme(QStringLiteral("fallback-only"), callers)),
              QColor(Qt::green));
    // Copies of a QIcon share their cache key, so equal keys prove that the caller's very icon
    // came back and not another red one.
    EXPECT_EQ(QIconFallbackLoader::fromTheme(QStringLiteral("nowhere"), callers).cacheKey(), callers.cacheKey());
    EXPECT_TRUE(QIconFallbackLoader::fromTheme(QStringLiteral("nowhere")).isNull());
    // The fallback theme alone.
    EXPECT_EQ(centreColour(QIconFallbackLoader::icon(QStringLiteral("shared-name"))), QColor(Qt::green));
    // icon() does not look up this name in the toolkit theme, where it does exist, and so ends at
    // the caller's icon.
    EXPECT_EQ(QIconFallbackLoader::icon(QStringLiteral("toolkit-only"), callers).cacheKey(), callers.cacheKey());
}

// Sizes are those of the theme's directories, and the picture comes back unscaled: a request for
// 100 yields the 32 pixel picture as it is.
TEST_F(IconLoader, LargestImageNotWiderThanTheRequestIsDrawn)
{
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16},
                                            {QStringLiteral("22x22"), 22},
                                            {QStringLiteral("32x32"), 32},
                                            {QStringLiteral("48x48"), 48},
                                            {QStringLiteral("16b"), 16}});
    // 48x48 gets no edit-clear, which is why the available sizes end at 32 although the theme has
    // a larger directory.
    for (int size : {16, 22, 32})
        writeImage(QStringLiteral("fallback/%1x%1/edit-clear.png").arg(size), size, Qt::green);
    writeImage(QStringLiteral("fallback/48x48/big-first.png"), 48, Qt::green);
    writeImage(QStringLiteral("fallback/16b/big-first.png"), 16, Qt::green);
    loadFallback();
    QIconFallbackLoaderEngine engine(QStringLiteral("edit-clear"));
    EXPECT_EQ(engine.availableSizes(), (QList<QSize>{{16, 16}, {22, 22}, {32, 32}}));
    // Pairs of requested and drawn width. For 24 the 32 is too wide and 22 beats 16; for 8 nothing
    // fits, and the first entry, 16, is drawn; 22 shows that an equal width still fits.
    for (auto [width, drawn] : {std::pair{24, 22}, {8, 16}, {100, 32}, {22, 22}})
        EXPECT_EQ(engine.pixmap(QSize(width, width), QIcon::Normal, QIcon::Off).width(), drawn) << width;
    QIconFallbackLoaderEngine bigFirst(QStringLiteral("big-first"));
    // The order of directories matters: 48x48 stands before 16b in the index, and the smaller
    // picture that would fit into 24 does not displace this wider first entry.
    EXPECT_EQ(bigFirst.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).width(), 48);
    EXPECT_EQ(engine.iconName(), QStringLiteral("edit-clear"));
}

// The request is 32 wide and 16 high. Choosing by width gives the 32 pixel picture, choosing by
// the smaller side would give the 16 pixel one; the cache key, however, has to carry 16.
TEST_F(IconLoader, WideRequestChoosesByWidthAndKeysByTheSmallerSide)
{
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16}, {QStringLiteral("32x32"), 32}});
    writeImage(QStringLiteral("fallback/16x16/wide.png"), 16, Qt::green);
    writeImage(QStringLiteral("fallback/32x32/wide.png"), 32, Qt::green);
    loadFallback();
    // Emptied first, so that a pixmap found under the key below can only come from the draw that
    // follows.
    QPixmapCache::clear();
    QIconFallbackLoaderEngine engine(QStringLiteral("wide"));
    const QPixmap drawn = engine.pixmap(QSize(32, 16), QIcon::Disabled, QIcon::Off);
    EXPECT_EQ(drawn.width(), 32);
    // Entries follow the order of the theme's directories: index 0 is 16x16, index 1 is 32x32.
    const QIconEntry *entry = QIconFallbackLoader::instance()->entries(QStringLiteral("wide")).at(1);
    // The entry's picture is expected to be loaded by the draw above. Its cache key is the first
    // part of the key, so there is nothing to compare without it.
    ASSERT_NE(entry->pixmap, nullptr);
    // Rebuilds the key from the picture, the mode, the palette and the size 16. A change of
    // palette thus leads to another key and a newly made picture.
    const QString key = QIconFallbackLoaderEngine::pixmapKey(entry->pixmap->cacheKey(), int(QIcon::Disabled),
                                                             QApplication::palette().cacheKey(), 16);
    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find(key, &cached));
    // Same cache key means the same pixmap: what was stored is what the caller received.
    EXPECT_EQ(cached.cacheKey(), drawn.cacheKey());
}

// Bytes go from the least significant up, each with its low digit first, which reverses the whole
// hexadecimal number: the lowest byte ef becomes "fe", then cd becomes "dc", and so on to "10".
// The parts have fixed widths of 16, 8, 16 and 8 digits, so neighbouring numbers cannot run into
// each other. 0x20 in 8 digits reads "02000000".
TEST_F(IconLoader, PixmapKeyWritesEachByteLowNibbleFirst)
{
    EXPECT_EQ(QIconFallbackLoaderEngine::pixmapKey(0x0123456789abcdefLL, 1, 0x10, 0x20),
              QStringLiteral("$qt_fallbacktheme_fedcba9876543210") + QStringLiteral("10000000") +
                  QStringLiteral("0100000000000000") + QStringLiteral("02000000"));
}

TEST_F(IconLoader, FileNamesAndTypesMakeTheEntries)
{
    // "missing" is listed in the index but its folder is removed again below, before the theme is
    // loaded.
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16}, {QStringLiteral("missing"), 16}});
    // The entry name ends at the first dot, so this file is found as "go" and not as "go.next".
    writeImage(QStringLiteral("fallback/16x16/go.next.png"), 16, Qt::green);
    writeImage(QStringLiteral("fallback/16x16/a.png"), 16, Qt::green);
    QFile svg(temp.path() + QStringLiteral("/fallback/16x16/a.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'/>");
    // Closed by hand because the variable lives until the end of the test, while the theme is read
    // before that.
    svg.close();
    QDir(temp.path()).rmdir(QStringLiteral("fallback/missing"));
    // Has to exist before loadFallback(), which is the call that warns.
    QtMessageCapture messages;
    loadFallback();
    EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("Icon theme path invalid: missing")), 1);
    QIconFallbackLoader *loader = QIconFallbackLoader::instance();
    EXPECT_EQ(loader->entries(QStringLiteral("go")).size(), 1);
    const QList<QIconEntry *> a = loader->entries(QStringLiteral("a"));
    // One name may have several entries from the same directory. The PNG comes before the SVG, and
    // both take their size from the directory.
    ASSERT_EQ(a.size(), 2);
    EXPECT_TRUE(a[0]->filePath.endsWith(QLatin1String("/16x16/a.png")));
    EXPECT_TRUE(a[1]->filePath.endsWith(QLatin1String("/16x16/a.svg")));
    EXPECT_EQ(a[1]->size, 16);
}

TEST_F(IconLoader, DirectoryWithoutSizeGivesSizeZero)
{
    // -1 leaves out the Size key of "nosize"; its entry then counts as size 0 and is listed as
    // such among the available sizes.
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("nosize"), -1}, {QStringLiteral("16x16"), 16}});
    writeImage(QStringLiteral("fallback/nosize/odd.png"), 10, Qt::green);
    writeImage(QStringLiteral("fallback/16x16/odd.png"), 16, Qt::green);
    loadFallback();
    QIconFallbackLoaderEngine engine(QStringLiteral("odd"));
    EXPECT_EQ(engine.availableSizes(), (QList<QSize>{{0, 0}, {16, 16}}));
    // 16 is too wide for 8, so the entry of size 0 is drawn with its real picture of 10 pixels,
    // wider than the request. For 20 the entry of 16 fits and beats 0.
    EXPECT_EQ(engine.pixmap(QSize(8, 8), QIcon::Normal, QIcon::Off).width(), 10);
    EXPECT_EQ(engine.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off).width(), 16);
}

TEST_F(IconLoader, HundredAndFirstNameEvictsTheLeastRecentlyUsed)
{
    // With this check icon() returns a non-null icon even for a name no theme has. Null icons
    // would all have the cache key 0, and the comparisons below could tell nothing apart.
    QIconFallbackLoader::setApplicationCheck([] { return false; });
    QIconFallbackLoader::clearIconCache();
    QList<qint64> keys;
    for (int i = 0; i < 100; ++i)
        keys << QIconFallbackLoader::icon(QStringLiteral("name-%1").arg(i)).cacheKey();
    EXPECT_EQ(QIconFallbackLoader::cachedIconCount(), 100);
    // name-0 becomes the most recently used; name-1 is then the oldest.
    EXPECT_EQ(QIconFallbackLoader::icon(QStringLiteral("name-0")).cacheKey(), keys[0]);
    // The 101st name pushes out name-1, since name-0 was moved to the front just before; the count
    // stays at 100.
    QIconFallbackLoader::icon(QStringLiteral("name-100"));
    EXPECT_EQ(QIconFallbackLoader::cachedIconCount(), 100);
    EXPECT_EQ(QIconFallbackLoader::icon(QStringLiteral("name-0")).cacheKey(), keys[0]);
    // The evicted name must be asked last. Asking for it makes a new icon and evicts the oldest
    // one, which would be name-2 if these two lines were swapped.
    EXPECT_EQ(QIconFallbackLoader::icon(QStringLiteral("name-2")).cacheKey(), keys[2]);
    EXPECT_NE(QIconFallbackLoader::icon(QStringLiteral("name-1")).cacheKey(), keys[1]);
}

TEST_F(IconLoader, WithoutAnApplicationTheFallbackThemesIconIsReturnedAlways)
{
    loadFallback(); // not found: nothing loaded, nothing said
    // The same name is asked before and after the check is replaced, so the different answers come
    // from the check alone.
    EXPECT_TRUE(QIconFallbackLoader::icon(QStringLiteral("unknown")).isNull());
    QIconFallbackLoader::setApplicationCheck([] { return false; });
    const QIcon icon = QIconFallbackLoader::icon(QStringLiteral("unknown"));
    // Not null, yet without sizes or picture: an icon for a name that has no entries. Callers
    // cannot take a non-null icon as proof that something will be drawn.
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_TRUE(icon.pixmap(16, 16).isNull());
}

TEST_F(IconLoader, ImageThatCannotBeReadStillCountsButDrawsNothing)
{
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16}});
    QFile broken(temp.path() + QStringLiteral("/fallback/16x16/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The content is no image, but the entry is made from file name and directory. The failure
    // shows up when the picture is drawn.
    broken.write("not a picture");
    broken.close();
    loadFallback();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The name counts as found, so the red icon handed in is not used, even though the result
    // draws nothing.
    const QIcon icon = QIconFallbackLoader::icon(QStringLiteral("broken"), QIcon(red));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}}));
    EXPECT_TRUE(icon.pixmap(16, 16).isNull());
    // Detaching a copy goes through the engine's clone.
    QIcon copy = icon;
    copy.addPixmap(red);
    EXPECT_FALSE(copy.isNull());
}

// The fallback theme draws, for a name of the pictogram table, the toolkit
// theme's icon of the freedesktop name; its letter picture otherwise.
TEST_F(IconLoader, FallbackThemeDrawsThePictogramOfTheFreedesktopNameElseItsOwnPicture)
{
    writeTheme(QStringLiteral("fallback"), {{QStringLiteral("16x16"), 16}});
    // "camera-web" is left out on purpose: it has a toolkit picture but none in the fallback
    // theme.
    for (const char *name : {"styled-application-exit", "door", "lock-open", "shared-name"})
        writeImage(QStringLiteral("fallback/16x16/%1.png").arg(QLatin1String(name)), 16, Qt::green);
    // "object" is what the toolkit answers for "object-unlocked" when it lacks it.
    for (const char *name : {"application-exit", "door", "object", "camera-web"})
        writeImage(QStringLiteral("toolkit/16x16/%1.png").arg(QLatin1String(name)), 16, Qt::blue);
    loadFallback();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon callers(red);

    // Blue means the toolkit's picture, green the fallback theme's, red the caller's. For
    // "lock-open" Qt shortens "object-unlocked" at the dash and offers "object"; that other
    // picture must be refused, which leaves green. For "camera-web" a pictogram alone does not
    // make the name known to the fallback theme, hence red.
    const struct {
        const char *name;
        QColor icon;      // QIconFallbackLoader::icon
        QColor fromTheme; // QIconFallbackLoader::fromTheme
    } cases[] = {
        {"styled-application-exit", Qt::blue, Qt::blue}, // pictogram "application-exit"
        {"door", Qt::green, Qt::blue},                   // a row without pictogram; the toolkit has the name
        {"lock-open", Qt::green, Qt::green},             // "object-unlocked" only as "object"
        {"shared-name", Qt::green, Qt::blue},            // no row
        {"camera-web", Qt::red, Qt::blue},               // a row, but no picture in the fallback theme
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(centreColour(QIconFallbackLoader::icon(name, callers)), c.icon) << c.name;
        EXPECT_EQ(centreColour(QIconFallbackLoader::fromTheme(name, callers)), c.fromTheme) << c.name;
    }
    // Sizes and modes are the pictogram's: a disabled one is drawn greyed.
    const QIcon exit = QIconFallbackLoader::icon(QStringLiteral("styled-application-exit"));
    EXPECT_EQ(exit.availableSizes(), (QList<QSize>{{16, 16}}));
    // The exact shade of a disabled picture is left open; it must merely be neither the plain
    // pictogram nor the fallback theme's own picture.
    const QColor disabled(exit.pixmap(16, 16, QIcon::Disabled).toImage().pixel(8, 8));
    EXPECT_NE(disabled, QColor(Qt::blue));
    EXPECT_NE(disabled, QColor(Qt::green));
    // A toolkit theme changed later is asked again.
    writeImage(QStringLiteral("toolkit/16x16/object-unlocked.png"), 16, Qt::blue);
    // Setting the paths makes Qt forget the themes it has read. Both entries name the same folder,
    // so the new object-unlocked.png is the sole difference, and "lock-open", green above, has to
    // turn blue: the first answer may not be kept.
    QIcon::setThemeSearchPaths({temp.path(), temp.path() + QStringLiteral("/")});
    EXPECT_EQ(centreColour(QIconFallbackLoader::icon(QStringLiteral("lock-open"))), QColor(Qt::blue));
}

// Without a desktop theme the toolkit answers no pictogram: loading the
// fallback theme makes the installed pictogram theme the toolkit's fallback
// theme, and keeps what a desktop chose.
TEST_F(IconLoader, PictogramThemeAnswersWhenTheDesktopNamesNone)
{
    const QString pictograms = QString::fromLatin1(TvIcons::kPictogramTheme);
    // The first two columns are the toolkit's theme names before loading, the wanted ones those
    // after it. An empty name or "hicolor" counts as no choice, while "desktop" is a choice and
    // stays, although no such theme exists here and the picture is therefore green. A toolkit
    // theme with its own application-exit wins over the pictogram theme. Without the installed
    // theme both names stay untouched.
    const struct {
        const char *theme;
        const char *fallback;
        bool installed;
        const char *wantedTheme;
        const char *wantedFallback;
        QColor exit;
    } cases[] = {
        {"", "", true, "hicolor", TvIcons::kPictogramTheme, Qt::red},
        {"hicolor", "hicolor", true, "hicolor", TvIcons::kPictogramTheme, Qt::red},
        {"toolkit", "hicolor", true, "toolkit", TvIcons::kPictogramTheme, Qt::blue},
        {"hicolor", "desktop", true, "hicolor", "desktop", Qt::green},
        {"", "", false, "", "", Qt::green},
    };
    for (const auto &c : cases) {
        // A folder per case keeps the pictogram theme of one case from being found in the case
        // that must not have it.
        QTemporaryDir folder;
        // The fixture's folder is no longer searched from here on, which is why the toolkit theme
        // is written anew below.
        QIcon::setThemeSearchPaths({folder.path()});
        QIconFallbackLoader::instance()->clear();
        // Writes a theme with one directory and one picture. Its ASSERTs leave the lambda only,
        // not the test.
        auto write = [&](const QString &theme, const char *name, QColor colour) {
            QDir(folder.path()).mkpath(theme + QStringLiteral("/16x16"));
            QFile index(folder.path() + QLatin1Char('/') + theme + QStringLiteral("/index.theme"));
            ASSERT_TRUE(index.open(QIODevice::WriteOnly));
            index.write(QStringLiteral("[Icon Theme]\nName=%1\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n")
                            .arg(theme)
                            .toUtf8());
            index.close();
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(folder.path() + QStringLiteral("/%1/16x16/%2.png").arg(theme, QLatin1String(name))));
        };
        write(QStringLiteral("fallback"), "styled-application-exit", Qt::green);
        write(QStringLiteral("toolkit"), "application-exit", Qt::blue);
        if (c.installed)
            write(pictograms, "application-exit", Qt::red);
        // Both names are set in every pass, because the previous pass may have changed them, and
        // before loadFallback(), which decides by them.
        QIcon::setThemeName(QString::fromLatin1(c.theme));
        QIcon::setFallbackThemeName(QString::fromLatin1(c.fallback));
        loadFallback();
        EXPECT_EQ(QIcon::themeName(), QString::fromLatin1(c.wantedTheme)) << c.theme << " " << c.fallback;
        EXPECT_EQ(QIcon::fallbackThemeName(), QString::fromLatin1(c.wantedFallback)) << c.theme << " " << c.fallback;
        EXPECT_EQ(centreColour(QIconFallbackLoader::icon(QStringLiteral("styled-application-exit"))), c.exit)
            << c.theme << " " << c.fallback;
    }
}

// The environment variable goes before the path compiled in, so the tests can run against a source
// tree elsewhere. An unreadable file gives an empty list; the caller has to check for that.
QStringList iconNamesOfTheProgram()
{
    const QByteArray source = qgetenv("TV_SOURCE_DIR");
    QFile file((source.isEmpty() ? QStringLiteral(TV_SOURCE_DIR_DEFAULT) : QString::fromUtf8(source)) +
               QStringLiteral("/resources/icons_themes/icon-names.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // Skips comment lines and the empty piece that split() leaves after a final line break.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            names << QString::fromLatin1(line);
    return names;
}

TEST(PictogramTable, OneRowPerIconNameInByteOrder)
{
    const QStringList names = iconNamesOfTheProgram();
    // Stops here with a clear failure if the list could not be read.
    ASSERT_GE(names.size(), 9);
    QStringList rows;
    for (const TvIcons::Pictogram &row : TvIcons::kPictograms)
        rows << QString::fromLatin1(row.name);
    // Strictly smaller, so a name that occurs twice fails as well as one out of order.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_LT(qstrcmp(rows[i - 1].toLatin1(), rows[i].toLatin1()), 0) << rows[i].toStdString();
    // The text file may list its names in any order; they are sorted by the same byte comparison
    // as the rows above. A duplicate in it still fails, as the rows have none.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return qstrcmp(a.toLatin1(), b.toLatin1()) < 0; });
    EXPECT_EQ(rows, sorted) << "resources/icons_themes/icon-names.txt and IconPictograms.h list other names";
    // Compares pointers, not text: the lookup has to return the table's own string, or nullptr for
    // a row without pictogram.
    for (const TvIcons::Pictogram &row : TvIcons::kPictograms)
        EXPECT_EQ(TvIcons::freedesktopName(QString::fromLatin1(row.name)), row.freedesktopName) << row.name;
    // A name without a row gives nullptr too, so a caller cannot tell it from a row that has no
    // pictogram.
    EXPECT_EQ(TvIcons::freedesktopName(QStringLiteral("zoom")), nullptr);
    EXPECT_EQ(TvIcons::freedesktopName(QStringLiteral("zzz")), nullptr);
}

// The pictogram theme installed with the program's packages has every
// freedesktop name of the table under that very name.
TEST(PictogramTable, InstalledPictogramThemeHasEveryFreedesktopName)
{
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedTheme = QIcon::themeName();
    const QString savedFallback = QIcon::fallbackThemeName();
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QString::fromLatin1(TvIcons::kPictogramTheme));
    QStringList missing;
    int drawn = 0;
    for (const TvIcons::Pictogram &row : TvIcons::kPictograms) {
        if (!row.freedesktopName)
            continue;
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(row.freedesktopName));
        // Qt shortens an unknown name at its dashes, so a non-null icon is not enough:
        // "object-unlocked" could come back as "object". The name check catches that, the pixmap
        // check a picture that does not draw.
        if (icon.name() != QLatin1String(row.freedesktopName) || icon.pixmap(32, 32).isNull())
            missing << QString::fromLatin1(row.freedesktopName);
        else
            ++drawn;
    }
    // There is no TearDown() here, so the settings are put back by hand before the results are
    // judged.
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
    QIcon::setFallbackThemeName(savedFallback);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    // Without this bound a table that lost its pictograms would pass, as nothing could be missing
    // from it. Rows are counted, so a freedesktop name used twice counts twice.
    EXPECT_GE(drawn, 80);
}

// The tile of a camera that has not played yet reads as waiting, not as
// blocked: its pictogram has none of the theme's warning red.
TEST(PictogramTable, ACameraNotPlayedYetShowsNoWarningColour)
{
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QString::fromLatin1(TvIcons::kPictogramTheme));
    const char *freedesktopName = TvIcons::freedesktopName(QStringLiteral("image-missing"));
    ASSERT_NE(freedesktopName, nullptr);
    const QImage picture = QIcon::fromTheme(QString::fromLatin1(freedesktopName))
                               .pixmap(32, 32)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    // Put back before the picture is asserted on, since a failing ASSERT returns at once.
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
    ASSERT_FALSE(picture.isNull());
    int drawn = 0;
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Pixels less than about half opaque, such as soft edges, carry little visible colour
            // and are not judged.
            if (c.alpha() < 128)
                continue;
            ++drawn;
            // Red must be bright and lead both other channels by more than 60: (200, 120, 120)
            // counts, while (200, 150, 60) and any grey do not.
            if (c.red() > 150 && c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                ++red;
        }
    // A fully transparent picture has no red either; this keeps it from passing.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(red, 0) << freedesktopName;
}

} // namespace

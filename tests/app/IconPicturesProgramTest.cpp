// The real program's first screen on a virtual X server shows the fallback
// theme's pictograms: every enabled entry of the tool bar and the categories of
// the media list panel are found on a root-window grab as the installed
// freedesktop theme draws their icon (light on the coloured tool bar), and none
// of them as the fallback theme's own letter picture. The grab is kept as a test artefact.

#include "ProgramSupport.h"
#include "StartupFixture.h"

#include "gui/main/views/MediaListConstants.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/widgets/icons/IconPictograms.h"
#include "gui/widgets/icons/QBarIcon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QThread>

// A namespace of its own: the program tests are compiled a batch at a time.
namespace IconPicturesTest
{

constexpr const char *WindowTitle = "Talvenor - Talvenor Viewer - v4.4.1";
constexpr int ShownWithinMs = 20000;
// Per channel, for the opaque pixels of a picture; the share of them that must match.
constexpr int PixelTolerance = 6;
constexpr double MatchShare = 0.97;

// The enabled entries of the tool bar on the first screen, and the categories.
constexpr const char *ToolBarIcons[] = {"styled-show-streams-list", "styled-computer", "document-open",
                                        "styled-preferences-other", "styled-application-exit"};
constexpr const char *CategoryIcons[] = {"emblem-all",         "site",        "emblem-mosaics", "emblem-cycles",
                                         "emblem-multiscreen", "emblem-maps", "camera-web",     "video-x-generic"};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= PixelTolerance && std::abs(qGreen(a) - qGreen(b)) <= PixelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= PixelTolerance;
}

// Whether the picture's opaque pixels appear somewhere on the screen (its
// translucent edges blend with what is under them and are left out).
bool appearsOn(const QImage &screen, const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> opaque;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                opaque << QPoint(x, y);
    if (opaque.size() < 16)
        return false;
    const QPoint anchor = opaque.first();
    const QRgb anchorColour = image.pixel(anchor);
    const auto allowedMisses = qsizetype(double(opaque.size()) * (1.0 - MatchShare));
    for (int y = 0; y + image.height() <= screen.height(); ++y)
        for (int x = 0; x + image.width() <= screen.width(); ++x) {
            if (!near(screen.pixel(x + anchor.x(), y + anchor.y()), anchorColour))
                continue;
            qsizetype misses = 0;
            for (const QPoint &p : opaque)
                if (!near(screen.pixel(x + p.x(), y + p.y()), image.pixel(p)) && ++misses > allowedMisses)
                    break;
            if (misses <= allowedMisses)
                return true;
        }
    return false;
}

// The installed freedesktop theme's picture of a program icon at a size,
// drawn by the toolkit in this process, independently of the loader.
QImage themePicture(const char *name, int extent)
{
    const char *freedesktopName = TvIcons::freedesktopName(QString::fromLatin1(name));
    if (!freedesktopName)
        return {};
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(freedesktopName));
    if (icon.name() != QLatin1String(freedesktopName))
        return {};
    return icon.pixmap(extent, extent).toImage();
}

QImage letterPicture(const char *name)
{
    const QByteArray source = qgetenv("TV_SOURCE_DIR");
    return QImage((source.isEmpty() ? QStringLiteral(TV_SOURCE_DIR_DEFAULT) : QString::fromUtf8(source)) +
                  QStringLiteral("/resources/icons_themes/app_default/32x32/%1.png").arg(QLatin1String(name)));
}

// A picture as the tool bar draws it: light on the coloured bar.
QImage onToolBar(const QImage &picture)
{
    using namespace WindowMainConstants;
    const TvIcons::BarColours colours{QColor(QRgb(ToolBarCheckedBackground)), QColor(QRgb(ToolBarGlyph)),
                                      QColor(QRgb(ToolBarDisabledGlyph))};
    return picture.isNull() ? picture : TvIcons::lightenedForBar(picture, colours, false);
}

struct Wanted {
    const char *name = nullptr;
    QImage picture;
    QImage letter;
    bool found = false;
    bool letterFound = false;
};

class IconPicturesProgram : public AppTest::StartupTest
{
protected:
    void SetUp() override
    {
        AppTest::StartupTest::SetUp();
        savedPaths = QIcon::themeSearchPaths();
        savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                             QStringLiteral("icons"), QStandardPaths::LocateDirectory));
        QIcon::setThemeName(QString::fromLatin1(TvIcons::kPictogramTheme));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedTheme);
        AppTest::StartupTest::TearDown();
    }

    QStringList savedPaths;
    QString savedTheme;
};

TEST_F(IconPicturesProgram, ToolBarAndCategoryStripShowTheThemesPictures)
{
    QList<Wanted> toolBar;
    for (const char *name : ToolBarIcons)
        toolBar.append({name, onToolBar(themePicture(name, WindowMainConstants::ToolBarIconExtent)),
                        onToolBar(letterPicture(name))});
    QList<Wanted> categories;
    for (const char *name : CategoryIcons)
        categories.append(
            {name, themePicture(name, MediaListConstants::CategoryIconSize.width()), letterPicture(name)});
    for (const QList<Wanted> *list : {&toolBar, &categories})
        for (const Wanted &wanted : *list) {
            ASSERT_FALSE(wanted.picture.isNull()) << wanted.name << ": no pictogram installed";
            ASSERT_FALSE(wanted.letter.isNull()) << wanted.name << ": no letter picture";
        }

    AppTest::VirtualDisplay x;
    ASSERT_FALSE(x.display.isEmpty()) << x.why;
    AppTest::ProgramProcess viewer(QStringLiteral(TV_VIEWER_PROGRAM), programEnvironment(x.display));
    ASSERT_TRUE(viewer.waitForLine(QStringLiteral("[Main] Starting the main loop"))) << viewer.output.toStdString();
    ASSERT_TRUE(AppTest::waitForWindow(x, QStringLiteral("\"%1\"").arg(QLatin1String(WindowTitle))));

    const QString artefacts = AppTest::artefactFolder();
    QDir().mkpath(artefacts);
    const QString shot = artefacts + QStringLiteral("/main-window-icons.png");
    // The window paints a moment after it is mapped: grabs until every picture is seen.
    int categoriesFound = 0;
    QElapsedTimer timer;
    timer.start();
    for (bool done = false; !done && timer.elapsed() < ShownWithinMs;) {
        ASSERT_TRUE(x.grabRoot(shot));
        const QImage screen = QImage(shot).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(screen.isNull());
        done = true;
        categoriesFound = 0;
        for (QList<Wanted> *list : {&toolBar, &categories})
            for (Wanted &wanted : *list) {
                wanted.found = wanted.found || appearsOn(screen, wanted.picture);
                wanted.letterFound = appearsOn(screen, wanted.letter);
                done = done && !wanted.letterFound;
            }
        for (const Wanted &wanted : toolBar)
            done = done && wanted.found;
        for (const Wanted &wanted : categories)
            categoriesFound += wanted.found ? 1 : 0;
        // The selected category is drawn tinted by the selection.
        done = done && categoriesFound >= int(std::size(CategoryIcons)) - 1;
        if (!done)
            QThread::msleep(500);
    }
    for (const Wanted &wanted : toolBar) {
        EXPECT_TRUE(wanted.found) << "tool bar: " << wanted.name << " is not drawn as the theme's picture";
        EXPECT_FALSE(wanted.letterFound) << "tool bar: " << wanted.name << " is drawn as its letter";
    }
    for (const Wanted &wanted : categories)
        EXPECT_FALSE(wanted.letterFound) << "categories: " << wanted.name << " is drawn as its letter";
    EXPECT_GE(categoriesFound, int(std::size(CategoryIcons)) - 1) << "categories drawn as the theme's pictures";
    EXPECT_EQ(viewer.terminate(), 0) << viewer.output.toStdString();
}

} // namespace IconPicturesTest

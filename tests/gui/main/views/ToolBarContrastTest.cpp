// The main window's tool bar under the program's own themes and style sheet:
// every icon stands out from the coloured bar in every state it can take
// (enabled or not, checked or not, under the mouse or not), measured on the
// pixmaps the buttons paint against what is drawn under them on the bar (the
// bar itself, or the button's own background under the mouse or checked).
#include "WindowMainSupport.h"
#include "gui/widgets/icons/IconPictograms.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using namespace WindowMainTest;

namespace
{

// WCAG's least contrast for graphics, and the share of a glyph's opaque pixels that must reach it.
constexpr double LeastContrast = 3.0;
constexpr double GlyphShare = 0.95;

double channel(double value)
{
    value /= 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(QRgb colour)
{
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Glyph {
    int opaque = 0;
    int contrasted = 0;
    double share() const { return opaque ? double(contrasted) / opaque : 0.0; }
};

// The glyph's pixels (at least half opaque: the edges blend with what is under them), and how many
// of them stand out from the background they are drawn on.
Glyph measure(const QImage &picture, QRgb background)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Glyph glyph;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            ++glyph.opaque;
            if (contrast(pixel, background) >= LeastContrast)
                ++glyph.contrasted;
        }
    return glyph;
}

QRgb mostCommon(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    return most;
}

QImage grabOnBar(QToolBar *bar, QToolButton *button)
{
    return bar->grab(QRect(button->mapTo(bar, QPoint(0, 0)), button->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the button's icon is drawn on, as rendered: the button on the bar drawn once with its icon and
// once with a transparent one of the same size; the background is the colour most pixels have where
// the two differ, without the icon. Invalid when the icon changes nothing drawn.
QColor backgroundUnderIcon(QToolBar *bar, QToolButton *button)
{
    QAction *action = button->defaultAction();
    const QImage drawn = grabOnBar(bar, button);
    const QIcon icon = action->icon();
    QPixmap clear(button->iconSize());
    clear.fill(Qt::transparent);
    action->setIcon(QIcon(clear));
    const QImage bare = grabOnBar(bar, button);
    action->setIcon(icon);
    QRect changed;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != bare.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    if (changed.isEmpty())
        return QColor();
    return QColor(mostCommon(bare, changed));
}

// The colour most of the bar's own pixels have.
QRgb barColour(QToolBar *bar)
{
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return mostCommon(image, image.rect());
}

// What the style draws for a button: its icon at its size, in the mode and state
// its option asks for (as the common style picks them).
class PaintedButton : public QToolButton
{
public:
    static QImage iconPicture(const QToolButton *button, bool hovered)
    {
        QStyleOptionToolButton option;
        // The button's own (virtual) option, reached through the base's member.
        constexpr void (QToolButton::*initOption)(QStyleOptionToolButton *) const = &PaintedButton::initStyleOption;
        (button->*initOption)(&option);
        if (hovered)
            option.state |= QStyle::State_MouseOver;
        const QIcon::Mode mode = !(option.state & QStyle::State_Enabled) ? QIcon::Disabled
                                 : (option.state & QStyle::State_MouseOver) && (option.state & QStyle::State_AutoRaise)
                                     ? QIcon::Active
                                     : QIcon::Normal;
        const QIcon::State state = (option.state & QStyle::State_On) ? QIcon::On : QIcon::Off;
        return option.icon.pixmap(option.iconSize, mode, state).toImage();
    }
};

// The program's icon themes: the shipped fallback theme over the installed freedesktop themes, as the start-up
// sets them, and its style sheet; all given back afterwards.
class ProgramLook
{
public:
    ProgramLook()
        : savedPaths(QIcon::themeSearchPaths()), savedTheme(QIcon::themeName()),
          savedFallback(QIcon::fallbackThemeName()), savedSheet(qApp->styleSheet())
    {
        QStringList paths =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                      QString::fromLatin1(TvIcons::kDataIconFolder), QStandardPaths::LocateDirectory);
        paths << QString::fromStdString(TvTest::sourceDir()) + QStringLiteral("/resources/icons_themes");
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths(paths);
        QIconThemeFallback::instance()->setThemeName(QStringLiteral("app_default"));
        QFile sheet(QString::fromStdString(TvTest::sourceDir()) + QStringLiteral("/resources/stylesheet.css"));
        EXPECT_TRUE(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }
    ~ProgramLook()
    {
        qApp->setStyleSheet(savedSheet);
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeName(savedTheme);
        QIcon::setFallbackThemeName(savedFallback);
        QIcon::setThemeSearchPaths(savedPaths);
    }
    ProgramLook(const ProgramLook &) = delete;
    ProgramLook &operator=(const ProgramLook &) = delete;

private:
    QStringList savedPaths;
    QString savedTheme;
    QString savedFallback;
    QString savedSheet;
};

} // namespace

TEST(ToolBarContrast, EveryIconStandsOutFromTheBarInEveryState)
{
    WindowEnvironment environment;
    QApplicationGUIModels models;
    ProgramLook look;
    for (bool session : {false, true}) {
        SCOPED_TRACE(session);
        auto window = makeWindow(&models, session);
        window->show();
        QToolBar *bar = window->getToolBar();
        ASSERT_NE(bar, nullptr);
        const QRgb background = barColour(bar);
        // The bar is coloured: a glyph in the desktop's text colour is what would vanish on it.
        ASSERT_LT(luminance(background), 0.2);

        int measured = 0;
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            QAction *action = button->defaultAction();
            // The bar's own overflow arrow has no action and shows only when the bar overflows.
            if (!action || action->icon().isNull() || !button->isVisibleTo(window.get()))
                continue;
            const std::string name = action->text().toStdString();
            const bool wasEnabled = action->isEnabled();
            const bool wasChecked = action->isChecked();
            for (bool enabled : {true, false})
                for (bool checked : {false, true}) {
                    if (checked && !action->isCheckable())
                        continue;
                    action->setEnabled(enabled);
                    action->setChecked(checked);
                    for (bool hovered : {false, true}) {
                        const std::string state = name + (enabled ? " enabled" : " disabled") +
                                                  (checked ? " checked" : "") + (hovered ? " under the mouse" : "");
                        button->setAttribute(Qt::WA_UnderMouse, hovered);
                        const QImage picture = PaintedButton::iconPicture(button, hovered);
                        const QColor under = backgroundUnderIcon(bar, button);
                        button->setAttribute(Qt::WA_UnderMouse, false);
                        ASSERT_TRUE(under.isValid()) << state << ": the icon changes nothing drawn";
                        const Glyph glyph = measure(picture, under.rgb());
                        ASSERT_GE(glyph.opaque, 8) << state << ": no glyph drawn";
                        EXPECT_GE(glyph.share(), GlyphShare)
                            << state << ": " << glyph.contrasted << " of " << glyph.opaque << " pixels reach "
                            << LeastContrast << ":1 against " << under.name().toStdString();
                        ++measured;
                    }
                }
            action->setChecked(wasChecked);
            action->setEnabled(wasEnabled);
        }
        // Views, Back, Servers, Open, Play, Control, Fullscreen, Tiny mode, the fit and window group pairs,
        // Preferences, Quit, and the session's status.
        EXPECT_GE(measured, 14 * 4) << "buttons measured";
    }
}

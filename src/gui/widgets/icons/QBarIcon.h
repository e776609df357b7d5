// Icons and tool buttons on a dark coloured bar. The themes draw most glyphs
// in the desktop's text colour, dark on a light window, which all but vanishes
// on a dark bar: there they are drawn light, and a disabled icon in the bar's
// dimmed glyph colour.
#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QToolButton>

class QStyleOptionToolButton;

namespace TvIcons
{
// WCAG's least contrast for graphics against what they are drawn on.
constexpr double kLeastGlyphContrast = 3.0;

// WCAG's relative luminance (0 black to 1 white) and contrast ratio (1 to 21).
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

struct BarColours {
    // The lightest background a button of the bar shows (checked, under the mouse, or the bar's own).
    QColor lightestBackground;
    QColor glyph;
    QColor disabledGlyph;
};

// The picture as drawn on the bar. A picture mostly too dark for the bar's
// lightest background becomes its light negative (each pixel's lightness
// inverted, its hue kept: the light variant of a monochrome glyph, with the
// details of a coloured one kept apart); a pixel still too dark is lightened
// in its hue until it stands out. A disabled picture is drawn all in the
// disabled glyph colour. The alpha channel is kept.
QImage lightenedForBar(const QImage &picture, const BarColours &colours, bool disabled);

// The icon as drawn on the bar, in every mode and state.
QIcon iconForBar(const QIcon &icon, const BarColours &colours);
} // namespace TvIcons

class QBarIconEngine : public QIconEngine
{
public:
    QBarIconEngine(const QIcon &source, const TvIcons::BarColours &colours);
    ~QBarIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off) override;
    QString iconName() override;
    QIconEngine *clone() const override;

private:
    QIcon m_source;
    TvIcons::BarColours m_colours;
};

// A tool button of a dark bar: whatever icon its action gives it is painted
// for the bar.
class QBarToolButton : public QToolButton
{
public:
    QBarToolButton(const TvIcons::BarColours &colours, QWidget *parent);
    ~QBarToolButton() override;

protected:
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    TvIcons::BarColours m_colours;
};

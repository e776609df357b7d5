/*
 * Recolours icons at the moment they are drawn. QBarToolButton swaps the icon in its style option
 * for one backed by QBarIconEngine, whose paint goes through pixmap: that asks the source icon for
 * its picture, runs it through lightenedForBar and keeps the result in QPixmapCache. The contrast
 * functions decide which pixels have to change. An engine holds only the source icon and the
 * colours, so separate engines share their results through the cache.
 */
#include "gui/widgets/icons/QBarIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <cmath>

namespace
{

// Undoes the sRGB curve for one channel from 0 to 1, since luminance adds up only in linear light:
// 0.5 becomes about 0.214.
double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The cache serves the whole application, so each input of the result is in the key; otherwise
// bars with different colours would get each other's pictures.
QString pixmapKey(qint64 sourceKey, bool disabled, const TvIcons::BarColours &colours)
{
    return QStringLiteral("$tv_bar_%1_%2_%3_%4_%5")
        .arg(sourceKey)
        .arg(int(disabled))
        .arg(colours.lightestBackground.rgba())
        .arg(colours.glyph.rgba())
        .arg(colours.disabledGlyph.rgba());
}

} // namespace

namespace TvIcons
{

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF()) +
           0.0722 * linearChannel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the arguments does not matter. Black against white gives 1.05 / 0.05 = 21, and
    // the added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage lightenedForBar(const QImage &picture, const BarColours &colours, bool disabled)
{
    // Not premultiplied: the colour channels can be read and replaced without regard to alpha.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto stands = [&colours](const QColor &colour) {
        return contrastRatio(colour, colours.lightestBackground) >= kLeastGlyphContrast;
    };
    // A picture drawn mostly dark is turned into its light negative as a whole (the lightness of each
    // pixel inverted, its hue kept), so that its details stay apart; a light one keeps its colours.
    int solid = 0;
    int standing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels less than half opaque, such as soft edges, have no vote on inverting.
            if (qAlpha(line[x]) < 128)
                continue;
            ++solid;
            standing += stands(QColor(line[x])) ? 1 : 0;
        }
    }
    // Of 100 solid pixels, 49 standing out invert the picture and 50 do not. With no solid pixel,
    // 0 < 0 is false and nothing is inverted.
    const bool invert = standing * 2 < solid;
    const QRgb flat = (disabled ? colours.disabledGlyph : colours.glyph).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            if (disabled) {
                line[x] = qRgba(qRed(flat), qGreen(flat), qBlue(flat), alpha);
                continue;
            }
            QColor colour(pixel);
            if (invert)
                colour = QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), 1.0f - colour.lightnessF());
            // Still too dark: lighter in the same hue until it stands out, else the glyph colour.
            for (float lightness = colour.lightnessF(); !stands(colour) && lightness < 1.0f;) {
                // The cap makes the last try exactly 1.0, which is white, and so ends the loop.
                lightness = std::min(1.0f, lightness + 0.05f);
                colour = QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), lightness);
            }
            // Reached when even white fails, at a background luminance above 0.30: 1.05 / (0.30 +
            // 0.05) is 3.
            if (!stands(colour))
                colour = QColor(flat);
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), alpha);
        }
    }
    return image;
}

QIcon iconForBar(const QIcon &icon, const BarColours &colours)
{
    // Wrapping a null icon would give it an engine and hide from callers that it is null.
    if (icon.isNull())
        return icon;
    // The new icon takes ownership of the engine.
    return QIcon(new QBarIconEngine(icon, colours));
}

} // namespace TvIcons

QBarIconEngine::QBarIconEngine(const QIcon &source, const TvIcons::BarColours &colours)
    : m_source(source), m_colours(colours)
{
}

QBarIconEngine::~QBarIconEngine() = default;

void QBarIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap drawn = pixmap(rect.size(), mode, state);
    painter->drawPixmap(QRectF(rect), drawn, QRectF(drawn.rect()));
}

QPixmap QBarIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const bool disabled = mode == QIcon::Disabled;
    // A disabled glyph is drawn from the normal one: the style's greyed variant is made for a light window.
    const QPixmap source = m_source.pixmap(size, disabled ? QIcon::Normal : mode, state);
    if (source.isNull())
        return source;
    // Keyed by the source's own picture, which changes with the theme.
    const QString key = pixmapKey(source.cacheKey(), disabled, m_colours);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap lightened = QPixmap::fromImage(TvIcons::lightenedForBar(source.toImage(), m_colours, disabled));
    // Keeps the logical size: 64 pixels at ratio 2 still take up 32.
    lightened.setDevicePixelRatio(source.devicePixelRatio());
    QPixmapCache::insert(key, lightened);
    return lightened;
}

QSize QBarIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return m_source.actualSize(size, mode, state);
}

QList<QSize> QBarIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return m_source.availableSizes(mode, state);
}

QString QBarIconEngine::iconName()
{
    return m_source.name();
}

QIconEngine *QBarIconEngine::clone() const
{
    return new QBarIconEngine(m_source, m_colours);
}

QBarToolButton::QBarToolButton(const TvIcons::BarColours &colours, QWidget *parent)
    : QToolButton(parent), m_colours(colours)
{
}

QBarToolButton::~QBarToolButton() = default;

void QBarToolButton::initStyleOption(QStyleOptionToolButton *option) const
{
    // The base class must run first, as it fills in the icon that is then wrapped. The button's
    // own icon stays as it was set.
    QToolButton::initStyleOption(option);
    option->icon = TvIcons::iconForBar(option->icon, m_colours);
}

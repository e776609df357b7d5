#pragma once
// Pixel checks of a played cell on what the X server shows: the picture
// fitted and centred, the bands beside it, the seven upper colour bars, the
// information box in the top-right corner, the selection border, the ball's
// bright disc, and nothing drawn beyond the cell. Every rectangle is in the
// coordinates of the screenshot; a failure says what was seen where.

#include "gui/stream/StreamViewConstants.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace ScreenCheck
{

// The picture rectangle a cell reports, against the fitted one.
constexpr int FitTolerance = 2;
// Per channel, for the colour bars.
constexpr int BarTolerance = 40;
// Per channel, for a band or an area of one colour (scaling leaves a faint edge).
constexpr int UniformTolerance = 8;
// Per channel, for the flat colours of the information box and the border.
constexpr int FlatTolerance = 4;
// A pixel of the ball's disc is at least this bright in every channel.
constexpr int DiscLevel = 160;
constexpr int InfoBoxMargin = StreamViewConstants::MediaInfosMargin;
constexpr int BorderThickness = StreamViewConstants::BorderThickness;
inline const QRgb InfoBoxColour = qRgb(0x58, 0x58, 0x58);
inline const QRgb SelectionColour = qRgb(0x4E, 0x67, 0xA1);

inline bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline std::string rgb(QRgb c)
{
    return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
}

inline std::string text(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// A widget's rectangle on the screen (the screenshot is of the whole screen).
inline QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The picture of the given size fitted in the area and centred.
inline QRect fitted(const QRect &area, const QSize &picture = QSize(640, 360))
{
    const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

inline ::testing::AssertionResult pictureFitted(const QRect &reported, const QRect &area,
                                                const QSize &picture = QSize(640, 360))
{
    const QRect want = fitted(area, picture);
    if (std::abs(reported.left() - want.left()) <= FitTolerance &&
        std::abs(reported.top() - want.top()) <= FitTolerance &&
        std::abs(reported.right() - want.right()) <= FitTolerance &&
        std::abs(reported.bottom() - want.bottom()) <= FitTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "picture at " << text(reported) << ", fitted in " << text(area) << " is "
                                         << text(want);
}

// Every pixel of the area but the excluded rectangles is the colour of the first one.
inline ::testing::AssertionResult uniform(const QImage &shot, const QRect &area,
                                          const std::initializer_list<QRect> &excluded = {},
                                          std::optional<QRgb> colour = std::nullopt)
{
    std::optional<QRgb> first = colour;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            bool skip = false;
            for (const QRect &r : excluded)
                skip = skip || r.contains(x, y);
            if (skip)
                continue;
            const QRgb seen = shot.pixel(x, y);
            if (!first)
                first = seen;
            if (!near(seen, *first, UniformTolerance))
                return ::testing::AssertionFailure() << "area " << text(area) << " is " << rgb(*first) << " but " << x
                                                     << "," << y << " is " << rgb(seen);
        }
    return ::testing::AssertionSuccess();
}

// The bands of the area beside the picture (left and right, or above and
// below), each of one colour, both of the same.
inline ::testing::AssertionResult uniformBands(const QImage &shot, const QRect &area, const QRect &picture,
                                               const std::initializer_list<QRect> &excluded = {})
{
    // One pixel off the picture's edge, where scaling blends.
    QRect a, b;
    if (picture.width() < area.width() - 1) {
        a = QRect(QPoint(area.left(), area.top()), QPoint(picture.left() - 2, area.bottom()));
        b = QRect(QPoint(picture.right() + 2, area.top()), QPoint(area.right(), area.bottom()));
    } else {
        a = QRect(QPoint(area.left(), area.top()), QPoint(area.right(), picture.top() - 2));
        b = QRect(QPoint(area.left(), picture.bottom() + 2), QPoint(area.right(), area.bottom()));
    }
    std::optional<QRgb> colour;
    for (const QRect &band : {a, b}) {
        if (band.width() <= 1 || band.height() <= 1)
            continue;
        if (!colour)
            colour = shot.pixel(band.topLeft());
        ::testing::AssertionResult one = uniform(shot, band, excluded, colour);
        if (!one)
            return one;
    }
    return ::testing::AssertionSuccess();
}

// The upper seven bars of a SMPTE picture at the given level (255 or ffmpeg's 191).
inline std::array<QRgb, 7> bars(int level)
{
    return {qRgb(level, level, level), qRgb(level, level, 0), qRgb(0, level, level), qRgb(0, level, 0),
            qRgb(level, 0, level),     qRgb(level, 0, 0),     qRgb(0, 0, level)};
}

// Bar k sampled at x = (2k+1)/14 of the picture's width, y = 1/3 of its height.
inline ::testing::AssertionResult barsAt(const QImage &shot, const QRect &picture, int level)
{
    const std::array<QRgb, 7> expected = bars(level);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool ok = true;
    for (int k = 0; k < 7; ++k) {
        const int x = picture.x() + (2 * k + 1) * picture.width() / 14;
        const int y = picture.y() + picture.height() / 3;
        if (!shot.rect().contains(x, y))
            return ::testing::AssertionFailure() << "bar " << k << " at " << x << "," << y << " is off the screenshot";
        const QRgb seen = shot.pixel(x, y);
        if (!near(seen, expected[size_t(k)], BarTolerance)) {
            if (ok)
                result = ::testing::AssertionFailure();
            ok = false;
            result << "bar " << k << " at " << x << "," << y << " is " << rgb(seen) << " (want "
                   << rgb(expected[size_t(k)]) << "); ";
        }
    }
    return result;
}

// The information box: its top-right corner 5 pixels inside the cell's, its
// background #585858 and some white text in it.
inline ::testing::AssertionResult infoBox(const QImage &shot, const QRect &cell, const QRect &box)
{
    if (box.right() != cell.right() - InfoBoxMargin || box.top() != cell.top() + InfoBoxMargin)
        return ::testing::AssertionFailure() << "box " << text(box) << " in cell " << text(cell);
    const QRgb corner = shot.pixel(box.right(), box.top());
    if (!near(corner, InfoBoxColour, FlatTolerance))
        return ::testing::AssertionFailure()
               << "box corner " << box.right() << "," << box.top() << " is " << rgb(corner);
    // The pixels diagonally beyond the corner are not the box's.
    const QRgb beyond = shot.pixel(box.right() + 1, box.top() - 1);
    if (near(beyond, InfoBoxColour, FlatTolerance))
        return ::testing::AssertionFailure() << "the box's colour reaches beyond its corner";
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200)
                return ::testing::AssertionSuccess();
        }
    return ::testing::AssertionFailure() << "no white text in the box " << text(box);
}

// The four strips of a selected cell in the selection colour; with false, no
// strip pixel has that colour.
inline ::testing::AssertionResult border(const QImage &shot, const QRect &cell, bool wanted)
{
    const int t = BorderThickness;
    const QRect strips[] = {
        QRect(cell.left(), cell.top(), cell.width(), t), QRect(cell.left(), cell.bottom() - t + 1, cell.width() - t, t),
        QRect(cell.left(), cell.top(), t, cell.height()), QRect(cell.right() - t + 1, cell.top(), t, cell.height())};
    const char *names[] = {"top", "bottom", "left", "right"};
    for (int s = 0; s < 4; ++s) {
        const QRect &strip = strips[s];
        int inColour = 0;
        int total = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                ++total;
                inColour += near(shot.pixel(x, y), SelectionColour, FlatTolerance) ? 1 : 0;
            }
        if (wanted && inColour != total)
            return ::testing::AssertionFailure() << names[s] << " strip of " << text(cell) << ": " << inColour << " of "
                                                 << total << " pixels in the selection colour";
        if (!wanted && inColour == total)
            return ::testing::AssertionFailure() << names[s] << " strip of " << text(cell) << " is a border";
    }
    return ::testing::AssertionSuccess();
}

// The centroid of the bright pixels in the area (the ball's disc on black);
// nullopt without any.
inline std::optional<QPointF> brightCentroid(const QImage &shot, const QRect &area, int *pixels = nullptr)
{
    double sx = 0, sy = 0;
    int n = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            if (qRed(c) >= DiscLevel && qGreen(c) >= DiscLevel && qBlue(c) >= DiscLevel) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (pixels)
        *pixels = n;
    if (n == 0)
        return std::nullopt;
    return QPointF(sx / n, sy / n);
}

// Outside the cell, within the region, the screen is what it was before the play.
inline ::testing::AssertionResult unchangedOutside(const QImage &before, const QImage &after, const QRect &region,
                                                   const QRect &cell)
{
    if (before.size() != after.size())
        return ::testing::AssertionFailure() << "screenshots of different sizes";
    const QRect inside = region.intersected(after.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (cell.contains(x, y))
                continue;
            if (before.pixel(x, y) != after.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "outside the cell " << text(cell) << ", " << x << "," << y << " became "
                       << rgb(after.pixel(x, y)) << " from " << rgb(before.pixel(x, y));
        }
    return ::testing::AssertionSuccess();
}

} // namespace ScreenCheck

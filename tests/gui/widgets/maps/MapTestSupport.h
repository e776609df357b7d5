#pragma once
// What the map tests share: a style whose map coordinates are widget pixels,
// pixel checks of rendered pictures.
#include "gui/widgets/WidgetTestHelpers.h"
#include "gui/widgets/maps/QAbstractMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"

#include <QColor>
#include <QImage>

namespace MapTest
{

inline const QColor ItemColour(68, 114, 230);
inline const QColor SelectedColour(255, 40, 0);

// Map coordinates are widget pixels; the radius scale is set by the test.
class PixelStyle : public QAbstractMapStyle
{
public:
    explicit PixelStyle(QMapWidget *widget) : QAbstractMapStyle(widget) {}
    QPoint mapToWidget(double x, double y) const override { return QPoint(int(x), int(y)); }
    QPointF widgetToMap(int x, int y) const override { return QPointF(x, y); }
    void paint(QPainter *painter, QPaintEvent *event) override
    {
        ++paints;
        QAbstractMapStyle::paint(painter, event);
    }
    void setRadiusScale(int value) { radiusScale = value; }
    int paints = 0;
};

inline QMapImageItem makeItem(int type, double x, double y, const QString &name = QString())
{
    QMapImageItem item;
    item.setType(type);
    item.setPosition(float(x), float(y));
    item.setName(name);
    return item;
}

// Opaque enough and of the given colour (the background is transparent).
inline bool isColour(const QImage &image, int x, int y, const QColor &colour, int minAlpha = 200)
{
    const QColor c = image.pixelColor(x, y);
    return c.alpha() >= minAlpha && std::abs(c.red() - colour.red()) <= 8 &&
           std::abs(c.green() - colour.green()) <= 8 && std::abs(c.blue() - colour.blue()) <= 8;
}

inline bool isEmpty(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).alpha() == 0;
}

inline bool hasWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isColour(image, x, y, Qt::white, 250))
                return true;
    return false;
}

} // namespace MapTest

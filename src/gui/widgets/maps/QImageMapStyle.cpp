/*
 * Draws a still picture behind the items and converts between widget pixels and picture fractions.
 * paint stores the scale and the centring offset, and both conversions read them, so they answer
 * for the last painted view. A new picture is announced through dataChanged.
 */
#include "gui/widgets/maps/QImageMapStyle.h"

#include <QPainter>

QImageMapStyle::QImageMapStyle(QMapWidget *widget) : QAbstractMapStyle(widget) {}

void QImageMapStyle::setImage(const QString &path, const QPixmap &picture)
{
    imagePath = path;
    image = picture;
    imageSet = !path.isEmpty();
    emit dataChanged();
}

void QImageMapStyle::clearImage()
{
    reset();
}

void QImageMapStyle::reset()
{
    image = QPixmap();
    imageSet = false;
}

bool QImageMapStyle::hasMap() const
{
    return imageSet;
}

void QImageMapStyle::paint(QPainter *painter, QPaintEvent *event)
{
    if (image.isNull() || !painter)
        return;
    const QPixmap scaled =
        image.scaled(getWidth() * zoomFactor, getHeight() * zoomFactor, Qt::KeepAspectRatio, Qt::FastTransformation);
    // A 400x200 picture in a 200x200 widget at zoom 1 scales to 200x100: radiusScale 200, offset
    // (0, 50), so without a pan map point (0.5, 0.25) lands on (100, 100). At zoom 2 the offset
    // becomes (-100, 0).
    radiusScale = qMax(scaled.width(), scaled.height());
    centringOffset = QPoint((getWidth() - scaled.width()) / 2, (getHeight() - scaled.height()) / 2);
    painter->drawPixmap(centringOffset + panOffset, scaled);
    // Last, so that the items lie over the picture and use the scale just set.
    QAbstractMapStyle::paint(painter, event);
}

QPoint QImageMapStyle::mapToWidget(double x, double y) const
{
    return QPoint(int(centringOffset.x() + radiusScale * x) + panOffset.x(),
                  int(centringOffset.y() + radiusScale * y) + panOffset.y());
}

QPointF QImageMapStyle::widgetToMap(int x, int y) const
{
    if (radiusScale == 0)
        return QPointF(0, 0);
    return QPointF(double(x - panOffset.x() - centringOffset.x()) / radiusScale,
                   double(y - panOffset.y() - centringOffset.y()) / radiusScale);
}

QImageMapStyle &QImageMapStyle::operator=(const QImageMapStyle &other)
{
    if (this == &other)
        return *this;
    QAbstractMapStyle::operator=(other);
    image = other.image;
    imagePath = other.imagePath;
    imageSet = other.imageSet;
    centringOffset = other.centringOffset;
    return *this;
}

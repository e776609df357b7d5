#pragma once
// Map style of a still picture (a floor plan): scaled to fit, zoomed by powers
// of two, dragged when zoomed; items in fractions of the picture's longer side.
#include "gui/widgets/maps/QAbstractMapStyle.h"

#include <QPixmap>
#include <QString>

class QImageMapStyle : public QAbstractMapStyle
{
    Q_OBJECT
public:
    explicit QImageMapStyle(QMapWidget *widget);

    void setImage(const QString &path, const QPixmap &picture);
    const QString &getImagePath() const { return imagePath; }
    bool hasImage() const { return imageSet; }
    void clearImage();

    void reset() override;
    bool hasMap() const override;
    void paint(QPainter *painter, QPaintEvent *event) override;
    QPoint mapToWidget(double x, double y) const override;
    // (0, 0) before the first paint, when there is no scale yet.
    QPointF widgetToMap(int x, int y) const override;

    QImageMapStyle &operator=(const QImageMapStyle &other);

private:
    QPixmap image;
    QString imagePath;
    bool imageSet = false;
    QPoint centringOffset;
};

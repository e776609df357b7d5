#pragma once
// Map style of geographic maps: downloaded tiles, panning by drag, zoom around
// the pointer with the wheel, items at longitude and latitude, and a credit
// button in the bottom-left corner.
#include "gui/widgets/maps/QAbstractMapStyle.h"

#include <QPointer>

class QOpenStreetMapSlippyMap;

class QOSMMapStyle : public QAbstractMapStyle
{
    Q_OBJECT
public:
    explicit QOSMMapStyle(QMapWidget *widget);
    ~QOSMMapStyle() override;

    void setServer(const QString &host, const QString &scheme);
    void setCache(const QString &directory, qint64 maximumSize);
    void setMapType(int type);
    // Non-finite values are ignored, the latitude is kept within the Mercator
    // limit and the zoom within 0-22 before they reach the tile arithmetic.
    void setPosition(double latitude, double longitude, int zoom);
    void updateSize();
    void attachTo(QObject *parent);
    void restoreDefaultPosition();
    void requestCredit() { emit showCredit(); }

    void reset() override;
    int getZoom() const override;
    bool isFieldOfViewVisible() const override;
    void paint(QPainter *painter, QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    QPoint mapToWidget(double x, double y) const override;
    QPointF widgetToMap(int x, int y) const override;
    virtual int getMapType() const;
    virtual double getLatitude() const;
    virtual double getLongitude() const;

    QOpenStreetMapSlippyMap *tileMap() const { return map; }
    QPoint creditCentre() const { return creditCenter; }

    QOSMMapStyle &operator=(const QOSMMapStyle &other);

public slots:
    void onTileUpdated();

signals:
    void showCredit();

private:
    // Owned by the widget (its Qt parent); guarded since the widget may go first.
    QPointer<QOpenStreetMapSlippyMap> map;
    bool dragArmed = false;
    bool snapped = false;
    QPoint dragAnchor;
    bool creditPressed = false;
    QPoint creditCenter;
    int creditRadius;
};

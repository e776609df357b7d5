#pragma once
// The tile engine of the slippy map: the view's centre and zoom, which 256-pixel
// Web Mercator tiles cover the widget, their download one at a time (memory
// cache, and disk cache through Qt's HTTP cache), their drawing, and the
// conversions between geographic coordinates and widget pixels.
#include "gui/widgets/maps/MapConstants.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSslError>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QPainter;

class QOpenStreetMapSlippyMap : public QObject
{
    Q_OBJECT
public:
    // Process-wide start position of new tile maps (made safe like setPosition's).
    static void setDefaultPosition(double latitude, double longitude, int zoom);
    static double defaultLatitude();
    static double defaultLongitude();
    static int defaultZoom();

    explicit QOpenStreetMapSlippyMap(QObject *parent);
    ~QOpenStreetMapSlippyMap() override;

    void setScheme(const QString &value) { scheme = value; }
    void setHost(const QString &value) { host = value; }
    void setMapType(int value) { mapType = value; }
    int getMapType() const { return mapType; }

    // Stored as they come; the caller invalidates afterwards.
    void setSize(int w, int h);
    void setZoom(int value) { zoom = value; }
    void setLatitude(double value) { latitude = value; }
    void setLongitude(double value) { longitude = value; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getZoom() const { return zoom; }
    double getLatitude() const { return latitude; }
    double getLongitude() const { return longitude; }

    QNetworkAccessManager *networkManager() const { return manager; }
    // Of the next tile requests (MapConstants::TileTransferTimeoutMs unless set).
    void setTransferTimeout(int milliseconds) { transferTimeoutMs = milliseconds; }
    QRect getTileRange() const { return QRect(QPoint(rangeLeft, rangeTop), QPoint(rangeRight, rangeBottom)); }
    QPoint getTileOrigin() const { return tileOrigin; }
    QUrl getUrl() const { return url; }
    bool hasTile(const QPoint &tile) const { return tileCache.contains(tile); }
    int cachedTileCount() const { return int(tileCache.size()); }
    const QPixmap &getBlankTile() const { return blankTile; }
    QPixmap getTile(const QPoint &tile) const { return tileCache.value(tile); }

    void invalidate();
    void reload();
    void resetPosition();
    void render(QPainter *painter, const QRect &rect);
    void pan(const QPoint &delta);
    void zoomAt(const QPoint &position, int newZoom);
    void centreOn(const QPoint &position);

    QPoint pointOf(double lon, double lat) const;
    QPoint pointOfTile(double tx, double ty) const;
    QPointF coordinateAt(const QPoint &position) const;
    double getMetersPerPixel() const;

    // The formulas, stand-alone.
    static QPointF tileNumbers(double lat, double lon, int zoom);
    static QPointF coordinateOfTile(double tx, double ty, int zoom);
    static QPoint projectToMeters(double lon, double lat);
    static double distanceMeters(double lat1, double lon1, double lat2, double lon2);
    // Clamps to the int range (NaN gives 0): the Part's int() casts without undefined behaviour.
    static int toInt(double value);

public slots:
    void download();
    void handleNetworkData(QNetworkReply *reply);
    void onSslErrors(const QList<QSslError> &errors);

signals:
    void tileViewUpdated(const QRect &rect);
    void loaded();

private:
    QRect tileRect(const QPoint &tile) const;
    // A longitude far outside -180..180 would take the tile numbers beyond the int range.
    void keepTileNumbersInRange();
    int scale() const;

    int width = 400;
    int height = 300;
    int zoom;
    double latitude;
    double longitude;
    int mapType = 1;
    QPoint tileOrigin;
    int rangeLeft = 0, rangeTop = 0, rangeRight = -1, rangeBottom = -1;
    QPixmap blankTile;
    QHash<QPoint, QPixmap> tileCache;
    QNetworkAccessManager *manager;
    QPointer<QNetworkReply> currentReply;
    int transferTimeoutMs = MapConstants::TileTransferTimeoutMs;
    QUrl url;
    QString scheme;
    QString host;
    double ta, tb, tc, td;
    QPoint centrePixel;
};

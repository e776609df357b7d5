/*
 * Turns a centre position and a zoom into a grid of map tiles, fetches the missing ones and paints
 * them. Changes of position end in invalidate, which recomputes the tile range, the grid's origin
 * and the centre pixel that rendering, downloading and pixel conversion then share. Downloads form
 * a chain: download asks for one tile, handleNetworkData stores the answer and calls download
 * again until the range is filled. A non-empty url marks a running chain, and currentReply tells
 * the awaited answer from stale ones. Setters and resetPosition only store values, so invalidate
 * has to follow them.
 */
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"

#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/MapTileDecoder.h"
#include "support/QDownloadSecurity.h"
#include "support/QFileDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>

#include <climits>
#include <cmath>

namespace
{

// The constants of the tile arithmetic, as the tile scheme's reference code rounds them.
constexpr double SlippyPi = 3.14159265;
constexpr double SlippyTwoPi = 6.2831853;
constexpr double DegToRad = 0.017453292500000002;
constexpr double RadToDeg = 57.29577957855229;
constexpr double EarthRadius = 6378137.0;
constexpr double MercatorLimit = 85.0511287798;
// One divided by the circumference of the sphere in metres, 1 / (2 * pi * 6378137). It maps
// projected metres, about -20037508 to 20037508, onto -0.5 to 0.5; adding 0.5 then gives a
// fraction of the world's width or height.
constexpr double TransformA = 2.4953202365166564e-08;
// Tile numbers stay this far inside the int range.
constexpr double TileNumberLimit = double(INT_MAX / 2);

// Read by the constructor and by resetPosition, so a change leaves existing maps where they are
// until they are reset.
double slippyDefaultLatitude = 0;
double slippyDefaultLongitude = 0;
int slippyDefaultZoom = 0;

double slippySinh(double v)
{
    return (std::exp(v) - std::exp(-v)) / 2;
}

} // namespace

int QOpenStreetMapSlippyMap::toInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    // The cast drops the fraction towards zero: 1.7 gives 1 and -1.7 gives -1.
    return int(value);
}

// A non-finite latitude or longitude leaves the earlier default in place, while the other values
// are still taken. The longitude is not wrapped here; keepTileNumbersInRange deals with extreme
// ones later.
void QOpenStreetMapSlippyMap::setDefaultPosition(double lat, double lon, int z)
{
    if (std::isfinite(lat))
        slippyDefaultLatitude = qBound(-MercatorLimit, lat, MercatorLimit);
    if (std::isfinite(lon))
        slippyDefaultLongitude = lon;
    slippyDefaultZoom = qBound(MapConstants::MinZoom, z, MapConstants::MaxZoom);
}

double QOpenStreetMapSlippyMap::defaultLatitude()
{
    return slippyDefaultLatitude;
}

double QOpenStreetMapSlippyMap::defaultLongitude()
{
    return slippyDefaultLongitude;
}

int QOpenStreetMapSlippyMap::defaultZoom()
{
    return slippyDefaultZoom;
}

// The manager gets no parent, so the destructor has to delete it. Its finished signal reports each
// reply made through it, including those of other users of networkManager(); handleNetworkData
// discards the ones that are not currentReply. The negative tc flips the vertical axis, because
// projected metres grow northwards and pixels grow downwards.
QOpenStreetMapSlippyMap::QOpenStreetMapSlippyMap(QObject *parent)
    : QObject(parent), zoom(slippyDefaultZoom), latitude(slippyDefaultLatitude), longitude(slippyDefaultLongitude),
      blankTile(MapConstants::TileSize, MapConstants::TileSize), manager(new QNetworkAccessManager()), ta(TransformA),
      tb(0.5), tc(-TransformA), td(0.5)
{
    blankTile.fill(Qt::lightGray);
    connect(manager, &QNetworkAccessManager::finished, this, &QOpenStreetMapSlippyMap::handleNetworkData);
}

QOpenStreetMapSlippyMap::~QOpenStreetMapSlippyMap()
{
    // Replies deleted with the manager must not come back here.
    manager->disconnect(this);
    if (currentReply)
        currentReply->disconnect(this);
    delete manager;
}

void QOpenStreetMapSlippyMap::setSize(int w, int h)
{
    width = w;
    height = h;
}

// Width of the whole world in pixels at this zoom: 256 at zoom 0, 1024 at zoom 2. At zoom 22 it is
// 2^30, which still fits an int.
int QOpenStreetMapSlippyMap::scale() const
{
    return toInt(std::pow(2.0, zoom) * MapConstants::TileSize);
}

// Fractional tile position: the whole part names the tile, the fraction the place inside it.
// Longitude 0 and latitude 0 at zoom 1 give (1, 1), the corner where the four tiles meet. The
// latitude is not clamped here, unlike in projectToMeters, so callers keep it within the Mercator
// limit.
QPointF QOpenStreetMapSlippyMap::tileNumbers(double lat, double lon, int z)
{
    const double n = std::pow(2.0, z);
    const double phi = lat * SlippyPi / 180.0;
    const double tx = n * (lon + 180.0) / 360.0;
    const double ty = n * (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / SlippyPi) / 2.0;
    return QPointF(tx, ty);
}

// Inverse of tileNumbers. The result holds the longitude in x and the latitude in y, the reverse
// of the argument order of tileNumbers.
QPointF QOpenStreetMapSlippyMap::coordinateOfTile(double tx, double ty, int z)
{
    const double n = std::pow(2.0, z);
    const double lon = tx / n * 360.0 - 180.0;
    const double lat = std::atan(slippySinh(SlippyPi - SlippyTwoPi * ty / n)) * RadToDeg;
    return QPointF(lon, lat);
}

QPoint QOpenStreetMapSlippyMap::projectToMeters(double lon, double lat)
{
    // At the poles the sine reaches 1 or -1 and the logarithm below would become infinite, so the
    // latitude is cut first. The longitude may lie beyond 180 degrees and then projects past the
    // edge of the world.
    lat = qBound(-MercatorLimit, lat, MercatorLimit);
    const double s = std::sin(lat * DegToRad);
    return QPoint(toInt(lon * EarthRadius * DegToRad), toInt(std::log((1 + s) / (1 - s)) * EarthRadius * 0.5));
}

double QOpenStreetMapSlippyMap::distanceMeters(double lat1, double lon1, double lat2, double lon2)
{
    const double dLat = (lat2 - lat1) * DegToRad;
    const double dLon = (lon2 - lon1) * DegToRad;
    // Haversine formula on a sphere: u is the squared half chord between the points, and the arc
    // tangent below turns it into an angle. The distance is cut to whole metres.
    const double u = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(lat1 * DegToRad) * std::cos(lat2 * DegToRad) * std::pow(std::sin(dLon / 2), 2);
    return std::abs(toInt(2 * std::atan2(std::sqrt(u), std::sqrt(1 - u)) * EarthRadius));
}

void QOpenStreetMapSlippyMap::keepTileNumbersInRange()
{
    const QPointF t = tileNumbers(latitude, longitude, zoom);
    // Ordinary overshoot past 180 degrees is left alone, so panning across the edge does not jump.
    // At zoom 22 the limit is reached only after about 256 turns around the globe.
    if (std::abs(t.x()) < TileNumberLimit)
        return;
    // fmod keeps the sign and leaves a value between -360 and 360, so one further turn is enough:
    // 550 becomes 190 and then -170.
    longitude = std::fmod(longitude, 360.0);
    if (longitude > 180.0)
        longitude -= 360.0;
    else if (longitude < -180.0)
        longitude += 360.0;
}

void QOpenStreetMapSlippyMap::invalidate()
{
    if (width <= 0 || height <= 0)
        return;
    keepTileNumbersInRange();
    const QPointF t = tileNumbers(latitude, longitude, zoom);
    const double tx = t.x();
    const double ty = t.y();
    const int tile = MapConstants::TileSize;
    // xp and yp are the widget position of the top-left corner of the tile holding the centre.
    // With a width of 400 and the centre halfway across its tile, xp is 200 - 128 = 72. One more
    // column is needed on the left (xa = 1), the grid starts at 72 - 256 = -184, and the range
    // runs from one tile before the centre tile to one after it.
    const int xp = toInt(width / 2 - (tx - std::floor(tx)) * tile);
    const int yp = toInt(height / 2 - (ty - std::floor(ty)) * tile);
    const int xa = (xp + tile - 1) / tile;
    const int ya = (yp + tile - 1) / tile;
    rangeLeft = toInt(tx) - xa;
    rangeTop = toInt(ty) - ya;
    rangeRight = toInt(tx) + (width - xp - 1) / tile;
    rangeBottom = toInt(ty) + (height - yp - 1) / tile;
    tileOrigin = QPoint(xp - tile * xa, yp - tile * ya);
    const QPoint metres = projectToMeters(longitude, latitude);
    const double s = scale();
    // World pixel of the centre. pointOf subtracts it, so geographic points and tiles are placed
    // from the same centre.
    centrePixel = QPoint(toInt(s * (metres.x() * ta + tb)), toInt(s * (metres.y() * tc + td)));
    // A non-empty url means that a request is under way. Its answer calls download again, which
    // scans the range just computed, so a second request here would break the one-at-a-time chain.
    if (url.isEmpty())
        download();
    emit tileViewUpdated(QRect(0, 0, width, height));
}

void QOpenStreetMapSlippyMap::reload()
{
    if (currentReply) {
        // Cleared first: handleNetworkData then drops the aborted reply instead of storing its tile.
        QNetworkReply *reply = currentReply;
        currentReply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    // Without this, invalidate would take the aborted request for a running one and start no
    // download.
    url.clear();
    tileCache.clear();
    if (width > 0 && height > 0)
        invalidate();
}

void QOpenStreetMapSlippyMap::resetPosition()
{
    latitude = slippyDefaultLatitude;
    longitude = slippyDefaultLongitude;
    zoom = slippyDefaultZoom;
}

// Tiles outside the current range are accepted too and give a rectangle beyond the grid. With the
// range starting at column 5 and the origin at -184, column 6 lies at -184 + 256 = 72.
QRect QOpenStreetMapSlippyMap::tileRect(const QPoint &tile) const
{
    const int size = MapConstants::TileSize;
    return QRect((tile.x() - rangeLeft) * size + tileOrigin.x(), (tile.y() - rangeTop) * size + tileOrigin.y(), size,
                 size);
}

void QOpenStreetMapSlippyMap::render(QPainter *painter, const QRect &rect)
{
    const int size = MapConstants::TileSize;
    // The loops go one column and one row past the range, with the same bounds as in download.
    // Both places have to agree, or tiles would be fetched and not drawn, or drawn blank without
    // being requested.
    for (int i = 0; i <= rangeRight - rangeLeft + 1; ++i) {
        for (int j = 0; j <= rangeBottom - rangeTop + 1; ++j) {
            const QRect box(size * i + tileOrigin.x(), size * j + tileOrigin.y(), size, size);
            if (!box.intersects(rect))
                continue;
            const auto found = tileCache.constFind(QPoint(rangeLeft + i, rangeTop + j));
            painter->drawPixmap(box, found == tileCache.constEnd() ? blankTile : found.value());
        }
    }
}

// Scans the range for a tile absent from the cache and starts one request for it. It returns after
// starting a request, when no tile is missing, or when there is no host; a tile with a negative
// number is filled in locally and the scan starts again.
void QOpenStreetMapSlippyMap::download()
{
    for (;;) {
        bool chosen = false;
        QPoint tile;
        for (int i = 0; i <= rangeRight - rangeLeft + 1; ++i) {
            for (int j = 0; j <= rangeBottom - rangeTop + 1; ++j) {
                const QPoint candidate(rangeLeft + i, rangeTop + j);
                if (!tileCache.contains(candidate)) {
                    tile = candidate;
                    chosen = true;
                    // Leaves only the inner loop, so a later column with a gap replaces the
                    // choice. The tile requested is the topmost missing one in the rightmost
                    // column that has a gap.
                    break;
                }
            }
        }
        if (!chosen) {
            // Ends the chain: with url empty, the next invalidate may start a new one. As
            // invalidate then scans even a full cache, loaded can be emitted repeatedly.
            url.clear();
            emit loaded();
            return;
        }
        if (tile.x() < 0 || tile.y() < 0) {
            qWarning("[QOpenStreetMapSlippyMap] Abort a request to load tile at %d,%d", tile.x(), tile.y());
            // Stored blank so that the scan goes on with the other missing tiles.
            tileCache.insert(tile, blankTile);
            continue;
        }
        if (host.isEmpty()) {
            // No server configured yet: nothing to ask; setServer invalidates again.
            url.clear();
            return;
        }
        const QString path = mapType == 3 ? QStringLiteral("/service/tiles/satellite/%1/%2/%3.jpg")
                                          : QStringLiteral("/service/tiles/default/%1/%2/%3.png");
        // The placeholders are filled in the order zoom, column, row: zoom 3, column 4 and row 2
        // on the default map end in /3/4/2.png.
        url = QUrl(scheme + QStringLiteral("://") + host + path.arg(zoom).arg(tile.x()).arg(tile.y()));
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", QFileDownloader::userAgent());
        // The tile's number travels with the request, because the range may have moved by the time
        // handleNetworkData stores the answer.
        request.setAttribute(QNetworkRequest::Attribute(MapConstants::TileAttribute), tile);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        // Tiles come one at a time: a stalled one must not hold the rest of the map.
        request.setTransferTimeout(transferTimeoutMs);
        qDebug("[QOpenStreetMapSlippyMap] Downloading tile from %s",
               url.toDisplayString(QUrl::RemovePassword).toLocal8Bit().constData());
        const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (https)
            QDownloadSecurity::applyAuthorities(request);
        QNetworkReply *reply = manager->get(request);
        currentReply = reply;
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
            // Both values are checked because total is -1 when the server announces no length.
            if (received > MapConstants::MaxTileBytes || total > MapConstants::MaxTileBytes) {
                qWarning("[QOpenStreetMapSlippyMap] Tile answer larger than %lld bytes",
                         static_cast<long long>(MapConstants::MaxTileBytes));
                // Set before abort, which emits finished at once: handleNetworkData has to find
                // the mark already there.
                reply->setProperty("tileTooLarge", true);
                reply->abort();
            }
        });
        if (https) {
            const QUrl tileUrl = url;
            connect(reply, &QNetworkReply::sslErrors, this, &QOpenStreetMapSlippyMap::onSslErrors);
            connect(reply, &QNetworkReply::encrypted, this, [reply, tileUrl]() {
                QDownloadSecurity::refuseUnpinnedKey(reply, tileUrl, "[QOpenStreetMapSlippyMap]");
            });
        }
        return;
    }
}

void QOpenStreetMapSlippyMap::onSslErrors(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qWarning("[QOpenStreetMapSlippyMap::download_tiles] Unexpected ssl error : %s (code %d)",
                 error.errorString().toLocal8Bit().constData(), int(error.error()));
    // sender() names the reply only while this runs as a slot; a plain call would only log the
    // errors.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply)
        QDownloadSecurity::acceptPinnedServer(reply, reply->url(), "[QOpenStreetMapSlippyMap]");
}

// Continues the chain whether the tile arrived or not. A failed or undecodable tile is stored as
// the blank one, so it counts as present and the scan moves on; it is requested again only after
// it leaves the cache.
void QOpenStreetMapSlippyMap::handleNetworkData(QNetworkReply *reply)
{
    if (!reply)
        return;
    if (reply != currentReply) {
        // An answer left over from before a reload.
        reply->deleteLater();
        return;
    }
    const QPoint tile = reply->request().attribute(QNetworkRequest::Attribute(MapConstants::TileAttribute)).toPoint();
    QImage image;
    if (reply->error() != QNetworkReply::NoError || reply->property("tileTooLarge").toBool()) {
        qWarning("[QOpenStreetMapSlippyMap] Received error : %s (code %d)",
                 reply->errorString().toLocal8Bit().constData(), int(reply->error()));
    } else {
        qDebug("[QOpenStreetMapSlippyMap] Tile has been downloaded %s (from cache: %d)",
               reply->url().toDisplayString(QUrl::RemovePassword).toLocal8Bit().constData(),
               reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool() ? 1 : 0);
        image = MapTileDecoder::decode(reply->read(MapConstants::MaxTileBytes + 1));
    }
    reply->deleteLater();
    currentReply = nullptr;
    tileCache.insert(tile, image.isNull() ? blankTile : QPixmap::fromImage(image));
    emit tileViewUpdated(tileRect(tile));
    // Drops tiles more than two steps outside the range. The margin has to stay wider than the one
    // extra row and column scanned by download, otherwise a tile just fetched there would be
    // removed and requested again without end.
    for (auto it = tileCache.begin(); it != tileCache.end();) {
        const QPoint key = it.key();
        if (key.x() < rangeLeft - 2 || key.x() > rangeRight + 2 || key.y() < rangeTop - 2 || key.y() > rangeBottom + 2)
            it = tileCache.erase(it);
        else
            ++it;
    }
    download();
}

// The map follows the pointer, so the centre moves the opposite way: a drag of 256 pixels to the
// right lowers the centre's column by one, which is westwards.
void QOpenStreetMapSlippyMap::pan(const QPoint &delta)
{
    const QPointF t = tileNumbers(latitude, longitude, zoom);
    const QPointF c = coordinateOfTile(t.x() - delta.x() / double(MapConstants::TileSize),
                                       t.y() - delta.y() / double(MapConstants::TileSize), zoom);
    longitude = c.x();
    latitude = c.y();
    invalidate();
}

// Measured from width / 2 and height / 2 in integers, as in invalidate, so the middle of the
// widget gives the centre itself. Longitude is in x, latitude in y.
QPointF QOpenStreetMapSlippyMap::coordinateAt(const QPoint &position) const
{
    const QPointF t = tileNumbers(latitude, longitude, zoom);
    return coordinateOfTile(t.x() + (position.x() - width / 2) / double(MapConstants::TileSize),
                            t.y() + (position.y() - height / 2) / double(MapConstants::TileSize), zoom);
}

void QOpenStreetMapSlippyMap::centreOn(const QPoint &position)
{
    const QPointF c = coordinateAt(position);
    longitude = c.x();
    latitude = c.y();
    invalidate();
}

// Makes the place under the pointer the centre at the new zoom, then pans by the pointer's offset
// from the middle. For a single step k becomes 0 and the factor 1, so the offset is used unchanged
// and the place ends up under the pointer again.
void QOpenStreetMapSlippyMap::zoomAt(const QPoint &position, int newZoom)
{
    // Has to be read before zoom changes, since coordinateAt uses the current zoom.
    const QPointF c = coordinateAt(position);
    const int oldZoom = zoom;
    zoom = qBound(MapConstants::MinZoom, newZoom, MapConstants::MaxZoom);
    longitude = c.x();
    latitude = c.y();
    int k = zoom - oldZoom;
    double dx = position.x() - width / 2;
    double dy = position.y() - height / 2;
    if (k != 0) {
        k += k > 0 ? -1 : 1;
        const double factor = std::pow(2.0, k);
        dx = std::floor(dx / factor + 0.5);
        dy = std::floor(dy / factor + 0.5);
    }
    pan(QPoint(toInt(dx), toInt(dy)));
}

// Relies on centrePixel from the last invalidate. After a change of zoom, position or size the
// result fits the view only once invalidate has run.
QPoint QOpenStreetMapSlippyMap::pointOf(double lon, double lat) const
{
    const QPoint metres = projectToMeters(lon, lat);
    const double s = scale();
    return QPoint(toInt(s * (metres.x() * ta + tb)) + width / 2 - centrePixel.x(),
                  toInt(s * (metres.y() * tc + td)) + height / 2 - centrePixel.y());
}

QPoint QOpenStreetMapSlippyMap::pointOfTile(double tx, double ty) const
{
    const QPointF c = coordinateOfTile(tx, ty, zoom);
    return pointOf(c.x(), c.y());
}

double QOpenStreetMapSlippyMap::getMetersPerPixel() const
{
    const QPoint metres = projectToMeters(longitude + 1.0, latitude);
    const int px1 = toInt(scale() * (metres.x() * ta + tb)) + width / 2 - centrePixel.x();
    const double halfDegree = 0.5 * DegToRad;
    // Same formula as distanceMeters for two points on one parallel, one degree of longitude
    // apart, so the term for the latitude difference is zero.
    const double u =
        std::pow(std::sin(0.0), 2) + std::pow(std::cos(latitude * DegToRad), 2) * std::pow(std::sin(halfDegree), 2);
    const double dist = std::abs(toInt(2 * std::atan2(std::sqrt(u), std::sqrt(1 - u)) * EarthRadius));
    // Avoids a division by zero; callers have to expect 0.
    if (px1 == 0)
        return 0;
    return dist / px1;
}

/*
 * Shows a tiled street map that is panned by dragging and zoomed with the wheel. Position, zoom
 * and tiles live in the tile map object, to which this class passes sizes, drags and coordinates.
 * paint layers the tiles, the credit button and then the items. A press arms a drag or the credit
 * button, moves pan the map once the pointer has left the snap zone, and the release reports the
 * credit click.
 */
#include "gui/widgets/maps/QOSMMapStyle.h"

#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace
{

// Latitude at which the square Web Mercator map ends; towards the poles the projection grows
// without bound.
constexpr double OsmMercatorLimit = 85.0511287798;

} // namespace

// With a widget the tile map is its child and dies with it, not with the style, until attachTo
// moves it. The credit button sits CreditMargin in from the left and bottom edges.
QOSMMapStyle::QOSMMapStyle(QMapWidget *w)
    : QAbstractMapStyle(w),
      // Without a widget the style keeps its tile map itself.
      map(new QOpenStreetMapSlippyMap(w ? static_cast<QObject *>(w) : static_cast<QObject *>(this))),
      creditCenter(MapConstants::CreditMargin, (w ? w->height() : 0) - MapConstants::CreditMargin),
      creditRadius(MapConstants::CreditRadius)
{
    connect(map, &QOpenStreetMapSlippyMap::tileViewUpdated, this, &QOSMMapStyle::onTileUpdated);
}

QOSMMapStyle::~QOSMMapStyle() = default;

void QOSMMapStyle::setServer(const QString &host, const QString &scheme)
{
    if (!map)
        return;
    map->setHost(host);
    map->setScheme(scheme);
    map->invalidate();
}

void QOSMMapStyle::setCache(const QString &directory, qint64 maximumSize)
{
    if (!map)
        return;
    // Owned by the network manager, which also takes ownership in setCache. The maximum size
    // counts bytes.
    auto *cache = new QNetworkDiskCache(map->networkManager());
    cache->setCacheDirectory(directory);
    cache->setMaximumCacheSize(maximumSize);
    map->networkManager()->setCache(cache);
}

void QOSMMapStyle::setMapType(int type)
{
    if (!map)
        return;
    map->setMapType(type);
    map->reload();
}

// Each value is taken on its own: a NaN latitude keeps the current one while longitude and zoom
// still apply, and a latitude of 89 becomes about 85.05. When nothing differs after clamping, no
// signal goes out.
void QOSMMapStyle::setPosition(double latitude, double longitude, int zoom)
{
    if (!map)
        return;
    bool changed = false;
    if (std::isfinite(latitude)) {
        latitude = qBound(-OsmMercatorLimit, latitude, OsmMercatorLimit);
        if (latitude != map->getLatitude()) {
            map->setLatitude(latitude);
            changed = true;
        }
    }
    if (std::isfinite(longitude) && longitude != map->getLongitude()) {
        map->setLongitude(longitude);
        changed = true;
    }
    zoom = qBound(MapConstants::MinZoom, zoom, MapConstants::MaxZoom);
    if (zoom != map->getZoom()) {
        map->setZoom(zoom);
        changed = true;
    }
    if (!changed)
        return;
    emit displayChanged();
    map->invalidate();
}

void QOSMMapStyle::updateSize()
{
    if (!widget || !map)
        return;
    map->setSize(widget->width(), widget->height());
    map->invalidate();
    creditCenter = QPoint(MapConstants::CreditMargin, widget->height() - MapConstants::CreditMargin);
}

void QOSMMapStyle::attachTo(QObject *parent)
{
    if (!map)
        return;
    map->setParent(parent);
    // Ownership of both moves to parent, but widget stays the one given at construction and still
    // supplies the size.
    setParent(parent);
    if (widget) {
        map->setSize(widget->width(), widget->height());
        creditCenter = QPoint(MapConstants::CreditMargin, widget->height() - MapConstants::CreditMargin);
    }
    map->invalidate();
    if (auto *target = qobject_cast<QWidget *>(parent))
        connect(map, &QOpenStreetMapSlippyMap::loaded, target, qOverload<>(&QWidget::update));
}

void QOSMMapStyle::restoreDefaultPosition()
{
    if (map)
        map->resetPosition();
}

void QOSMMapStyle::reset()
{
    restoreDefaultPosition();
}

int QOSMMapStyle::getZoom() const
{
    return map ? map->getZoom() : -1;
}

bool QOSMMapStyle::isFieldOfViewVisible() const
{
    return getZoom() > MapConstants::FieldOfViewMinZoom;
}

void QOSMMapStyle::onTileUpdated()
{
    if (widget)
        widget->update();
}

void QOSMMapStyle::paint(QPainter *painter, QPaintEvent *event)
{
    if (!widget || !map || !painter)
        return;
    map->render(painter, event ? event->rect() : QRect(0, 0, getWidth(), getHeight()));
    painter->setPen(Qt::black);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int cx = creditCenter.x();
    const int cy = creditCenter.y();
    if (creditPressed) {
        painter->setPen(QColor(200, 200, 200));
        painter->setBrush(QColor(68, 114, 230));
    } else {
        painter->setPen(QColor(68, 114, 230));
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawEllipse(
        QRect(QPoint(cx - creditRadius, cy - creditRadius), QPoint(cx + creditRadius - 1, cy + creditRadius - 1)));
    QFont bold;
    bold.setWeight(QFont::Bold);
    // Left set: labels on this style are drawn bold.
    painter->setFont(bold);
    painter->drawText(QPoint(cx - 2, cy + 5), QStringLiteral("i"));
    const double metresPerPixel = map->getMetersPerPixel();
    // Pixels per radius unit, renewed on each paint because it changes with the zoom and must be
    // ready before the base draws the items. A unit of 100 metres at 4 metres per pixel would give
    // 25.
    radiusScale =
        metresPerPixel > 0 ? QOpenStreetMapSlippyMap::toInt(MapConstants::RadiusUnitMetres / metresPerPixel) : 0;
    QAbstractMapStyle::paint(painter, event);
}

void QOSMMapStyle::resizeEvent(QResizeEvent *)
{
    updateSize();
}

void QOSMMapStyle::mousePressEvent(QMouseEvent *event)
{
    QAbstractMapStyle::mousePressEvent(event);
    // buttons() holds every button now down, so a left press with another one already held arms
    // nothing.
    if (!widget || event->buttons() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    dragArmed = true;
    snapped = true;
    dragAnchor = pos;
    const int cx = creditCenter.x();
    const int cy = creditCenter.y();
    // The hit area is the square around the circle, borders excluded: centre 20 and radius 10
    // accept 11 to 29.
    if (cx - creditRadius < pos.x() && pos.x() < cx + creditRadius && cy - creditRadius < pos.y() &&
        pos.y() < cy + creditRadius)
        creditPressed = true;
}

void QOSMMapStyle::mouseMoveEvent(QMouseEvent *event)
{
    if (creditPressed)
        return;
    QAbstractMapStyle::mouseMoveEvent(event);
    if (!widget || !map || !pressed || itemGrabbed || event->buttons() == Qt::NoButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (dragArmed && snapped) {
        const QPoint d = pos - dragAnchor;
        const int snap = MapConstants::DragSnap;
        // The move that leaves the zone only ends the snap. dragAnchor stays at the press point,
        // so the next move pans the full distance: with a snap of 5 and a press at x 100, a move
        // to 106 ends the snap and one to 108 pans by 8.
        snapped = -snap <= d.x() && d.x() <= snap && -snap <= d.y() && d.y() <= snap;
        return;
    }
    map->pan(pos - dragAnchor);
    dragAnchor = pos;
}

void QOSMMapStyle::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractMapStyle::mouseReleaseEvent(event);
    if (!widget)
        return;
    if (creditPressed) {
        // Cleared before the signal, so a slot that opens a dialog finds the button released.
        creditPressed = false;
        emit showCredit();
    }
    emit dataChanged();
}

void QOSMMapStyle::wheelEvent(QWheelEvent *event)
{
    if (!widget || !map)
        return;
    // Each event moves one level, however large its delta. At a wheel limit the zoom stays and
    // displayChanged is not sent.
    const int zoom = map->getZoom();
    int newZoom;
    if (event->angleDelta().y() <= 0) {
        if (zoom <= MapConstants::WheelMinZoom) {
            map->invalidate();
            return;
        }
        newZoom = zoom - 1;
    } else {
        if (zoom >= MapConstants::WheelMaxZoom) {
            map->invalidate();
            return;
        }
        newZoom = zoom + 1;
    }
    map->zoomAt(event->position().toPoint(), newZoom);
    emit displayChanged();
    map->invalidate();
}

QPoint QOSMMapStyle::mapToWidget(double x, double y) const
{
    return map ? map->pointOf(x, y) : QPoint();
}

QPointF QOSMMapStyle::widgetToMap(int x, int y) const
{
    return map ? map->coordinateAt(QPoint(x, y)) : QPointF();
}

int QOSMMapStyle::getMapType() const
{
    return map ? map->getMapType() : 1;
}

double QOSMMapStyle::getLatitude() const
{
    return map ? map->getLatitude() : 0;
}

double QOSMMapStyle::getLongitude() const
{
    return map ? map->getLongitude() : 0;
}

QOSMMapStyle &QOSMMapStyle::operator=(const QOSMMapStyle &other)
{
    if (this == &other)
        return *this;
    QAbstractMapStyle::operator=(other);
    dragArmed = other.dragArmed;
    snapped = other.snapped;
    dragAnchor = other.dragAnchor;
    // The tile map is not shared: type and position go through the setters, so this style's own
    // map is refreshed. A source without a map hands over type 1, position (0, 0) and zoom -1,
    // which setPosition clamps.
    setMapType(other.getMapType());
    setPosition(other.getLatitude(), other.getLongitude(), other.getZoom());
    return *this;
}

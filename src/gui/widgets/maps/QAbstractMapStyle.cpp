/*
 * Implements what map styles share: the item list with its selection, the mouse and wheel
 * handling, and the painting of glyphs, labels and thumbnails. Item positions are map coordinates;
 * mapToWidget and widgetToMap convert them to and from widget pixels for hit tests, drags and
 * drawing. A press records the selection and the drag origin, moves act on them, and the release
 * ends the drag. Painting changes the alpha of the member colours as it goes, so a drawing step
 * sets the alpha it needs first. Thumbnails come through one picture loader shared by all styles.
 */
#include "gui/widgets/maps/QAbstractMapStyle.h"

#include "gui/widgets/maps/MapConstants.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "support/QStringCipher.h"
#include "toolkit/core/Geometry.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

namespace
{

constexpr qint64 MaxEncipheredPictureBytes = 16 * 1024 * 1024;

// A static inside the function is created at first use, so the loader can be set before any style
// exists. Replacing it affects existing styles from their next picture on.
QAbstractMapStyle::PictureLoader &pictureLoaderSlot()
{
    static QAbstractMapStyle::PictureLoader loader;
    return loader;
}

// Integer rectangle with both corners included.
QRect cornerRect(int x1, int y1, int x2, int y2)
{
    // Drawing code below relies on the inclusive corners: from x - 10 to x + 9 is 20 pixels.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

void QAbstractMapStyle::setPictureLoader(PictureLoader loader)
{
    pictureLoaderSlot() = std::move(loader);
}

QAbstractMapStyle::PictureLoader QAbstractMapStyle::decipheringPictureLoader(quint64 key)
{
    // The key is captured by value, so the loader stays usable after this function has returned.
    return [key](const QString &path) {
        QFile file(path);
        // An overview picture is 184x115: anything this large is not one.
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxEncipheredPictureBytes)
            return QImage();
        // A cipher for each picture, so that errorCode speaks of this decryption alone.
        QStringCipher cipher(key);
        const QByteArray plain = cipher.decryptToByteArray(file.readAll());
        if (cipher.errorCode != QStringCipher::NoError || plain.isEmpty())
            return QImage();
        return QImage::fromData(plain);
    };
}

QImage QAbstractMapStyle::loadPicture(const QString &path)
{
    // An item without a picture ends here, before a loader is called.
    if (path.isEmpty())
        return QImage();
    const PictureLoader &loader = pictureLoaderSlot();
    // With no loader set, the path is read as an ordinary image file.
    return loader ? loader(path) : QImage(path);
}

// There is no QObject parent, so the widget does not delete the style through the object tree. The
// widget may be null: event handlers and paint then return at once, and the size is 0 by 0.
QAbstractMapStyle::QAbstractMapStyle(QMapWidget *w)
    : QObject(nullptr), widget(w), itemColor(68, 114, 230), selectedItemColor(255, 40, 0)
{
}

QAbstractMapStyle::~QAbstractMapStyle() = default;

void QAbstractMapStyle::reset() {}

bool QAbstractMapStyle::hasMap() const
{
    return true;
}

int QAbstractMapStyle::getZoom() const
{
    // Stands for a style without a numbered zoom level; zoomFactor is not reported here.
    return -1;
}

bool QAbstractMapStyle::isFieldOfViewVisible() const
{
    return true;
}

void QAbstractMapStyle::resizeEvent(QResizeEvent *) {}

void QAbstractMapStyle::addItem(const QMapImageItem &item)
{
    items.append(item);
}

void QAbstractMapStyle::clearItems()
{
    items.clear();
    // The index must go with the list, or it would point at whatever is added later. Unlike
    // deleteSelectedItem, this emits no signal.
    selectedIndex = -1;
}

void QAbstractMapStyle::deleteSelectedItem()
{
    if (selectedIndexValid())
        items.removeAt(selectedIndex);
    // The item after the removed one moves into its index and would become selected without this
    // reset.
    selectedIndex = -1;
    emit dataChanged();
}

const QMapImageItem &QAbstractMapStyle::getSelectedItem() const
{
    // Lets a reference be returned when nothing is selected. A reference to a real item holds only
    // until the list changes.
    static const QMapImageItem none;
    return selectedIndexValid() ? items.at(selectedIndex) : none;
}

void QAbstractMapStyle::setSelectedItemDirection(float value)
{
    if (!selectedIndexValid())
        return;
    items[selectedIndex].setDirection(value);
    emit dataChanged();
}

void QAbstractMapStyle::setSelectedItemRadius(float value)
{
    if (!selectedIndexValid())
        return;
    items[selectedIndex].setRadius(value);
    emit dataChanged();
}

void QAbstractMapStyle::setSelectedItemAngle(float value)
{
    if (!selectedIndexValid())
        return;
    items[selectedIndex].setAngle(value);
    emit dataChanged();
}

bool QAbstractMapStyle::isItemAt(const QPoint &pos, const QMapImageItem &item, bool withLabel) const
{
    const int half = MapConstants::HitHalfSize;
    const QPoint p = mapToWidget(item.getX(), item.getY());
    // With the item at x = 100, positions 91 to 109 hit; 90 and 110 do not.
    if (p.x() - half < pos.x() && pos.x() < p.x() + half && p.y() - half < pos.y() && pos.y() < p.y() + half)
        return true;
    if (!withLabel)
        return false;
    const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
    // The label's area is its text plus a margin. At a font height of 16 the strict test accepts y
    // + 11 to y + 29, one pixel more at either end than the box drawLabel fills.
    const int halfWidth = (metrics.horizontalAdvance(item.getName()) + 4) / 2;
    const int halfHeight = (metrics.height() + 4) / 2;
    const int c = p.y() + MapConstants::LabelOffset;
    return p.x() - halfWidth < pos.x() && pos.x() < p.x() + halfWidth && c - halfHeight < pos.y() &&
           pos.y() < c + halfHeight;
}

int QAbstractMapStyle::getWidth() const
{
    return widget ? widget->width() : 0;
}

int QAbstractMapStyle::getHeight() const
{
    return widget ? widget->height() : 0;
}

QAbstractMapStyle &QAbstractMapStyle::operator=(const QAbstractMapStyle &other)
{
    if (this == &other)
        return *this;
    // The widget is left out, so the target stays bound to its own. Items and selectedIndex are
    // copied together, which keeps the index fitting the list, and a drag in progress carries over
    // through pressed and lastDragPos. No signal is emitted.
    labelsVisible = other.labelsVisible;
    panOffset = other.panOffset;
    lastDragPos = other.lastDragPos;
    mousePos = other.mousePos;
    radiusScale = other.radiusScale;
    zoomFactor = other.zoomFactor;
    pressed = other.pressed;
    itemGrabbed = other.itemGrabbed;
    selectedIndex = other.selectedIndex;
    itemColor = other.itemColor;
    selectedItemColor = other.selectedItemColor;
    currentColor = other.currentColor;
    items = other.items;
    return *this;
}

void QAbstractMapStyle::mousePressEvent(QMouseEvent *event)
{
    if (!widget)
        return;
    const QPoint pos = event->position().toPoint();
    pressed = true;
    lastDragPos = pos;
    // Where items overlap, the first in list order is taken.
    for (int i = 0; i < items.size(); ++i) {
        if (isItemAt(pos, items.at(i), labelsVisible)) {
            itemGrabbed = true;
            selectedIndex = i;
            // A copy is sent, so a slot that changes the list does not pull the item away from
            // under the signal.
            emit itemSelected(QMapImageItem(items.at(i)));
            return;
        }
    }
    // Emitted only when a selection is really lost: repeated clicks on empty map stay silent.
    if (selectedIndex != -1) {
        selectedIndex = -1;
        emit itemDeselected();
    }
}

void QAbstractMapStyle::mouseMoveEvent(QMouseEvent *event)
{
    if (!widget)
        return;
    const QPoint pos = event->position().toPoint();
    // Recorded without a button down too, because paint shows the label of the item under the
    // mouse when labels are hidden.
    mousePos = pos;
    if (!pressed)
        return;
    // In an editable widget a drag moves the selected item and never pans, even if it began on
    // empty map.
    if (widget->isEditable()) {
        if (!selectedIndexValid())
            return;
        const QPointF m = widgetToMap(pos.x(), pos.y());
        QMapImageItem &item = items[selectedIndex];
        item.positionMode = 1;
        item.x = m.x();
        item.y = m.y();
        emit itemModified(item);
        return;
    }
    if (zoomFactor > 1) {
        // Moving from (50, 50) to (53, 48) adds (3, -2). The origin then follows the mouse, or the
        // same distance would be added again at the next move.
        panOffset += pos - lastDragPos;
        lastDragPos = pos;
    }
}

void QAbstractMapStyle::mouseReleaseEvent(QMouseEvent *)
{
    if (!widget)
        return;
    // Only the drag ends; the selection stays.
    pressed = false;
    itemGrabbed = false;
}

void QAbstractMapStyle::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!widget)
        return;
    const QPoint pos = event->position().toPoint();
    for (const QMapImageItem &item : std::as_const(items)) {
        if (isItemAt(pos, item, labelsVisible)) {
            emit itemActivated(item);
            return;
        }
    }
    // Reached only when no item lies under the mouse.
    emit mapImageActivated();
}

void QAbstractMapStyle::contextMenuEvent(QContextMenuEvent *event)
{
    if (!widget)
        return;
    // The selection is not changed, and a click beside the items emits nothing.
    for (const QMapImageItem &item : std::as_const(items)) {
        if (isItemAt(event->pos(), item, labelsVisible)) {
            emit itemContextMenuRequested(item, event->pos());
            return;
        }
    }
}

void QAbstractMapStyle::wheelEvent(QWheelEvent *event)
{
    if (!widget)
        return;
    if (event->angleDelta().y() <= 0) {
        if (zoomFactor > 1) {
            zoomFactor /= 2;
            // Drags pan only above factor 1, so an offset left over here could not be dragged
            // back.
            if (zoomFactor == 1)
                panOffset = QPoint(0, 0);
        }
    } else if (zoomFactor < MapConstants::MaxZoomFactor) {
        // Doubling and halving keep the factor a power of two.
        zoomFactor *= 2;
    }
}

void QAbstractMapStyle::paint(QPainter *painter, QPaintEvent *)
{
    if (!widget || !painter)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int width = getWidth();
    const int height = getHeight();
    const TkCore::Rect bounds(0, 0, width, height);
    for (int i = 0; i < items.size(); ++i) {
        const QMapImageItem &item = items.at(i);
        currentColor = (i == selectedIndex) ? selectedItemColor : itemColor;
        QPoint p = mapToWidget(item.getX(), item.getY());
        // An item outside the widget is drawn at the point edgePointToward gives instead. The
        // limits count as inside: at width 200, x = 200 keeps its place. A widget without area
        // skips this.
        if (!(0 <= p.x() && p.x() <= width && 0 <= p.y() && p.y() <= height) && width > 0 && height > 0) {
            const TkCore::Point edge = bounds.edgePointToward(TkCore::Point(p.x(), p.y()));
            p = QPoint(edge.x, edge.y);
        }
        drawItemGlyph(painter, item, p.x(), p.y());
    }
    // A second pass, so that no glyph covers a label or thumbnail.
    for (const QMapImageItem &item : std::as_const(items)) {
        if (!labelsVisible && !isItemAt(mousePos, item, false))
            continue;
        // The position is not moved to the edge here: the label of an item far outside stays
        // outside.
        const QPoint p = mapToWidget(item.getX(), item.getY());
        if (!item.getName().isEmpty())
            drawLabel(painter, item, p.x(), p.y());
        if (item.getType() == 1)
            drawThumbnail(painter, item, p.x(), p.y());
    }
}

void QAbstractMapStyle::drawItemGlyph(QPainter *painter, const QMapImageItem &item, int x, int y)
{
    switch (item.getType()) {
    case 1: {
        if (isFieldOfViewVisible()) {
            // Scale 2 and radius 15.5 give 31 pixels. A result of 0 draws no field of view.
            const int r = int(float(radiusScale) * item.getRadius());
            if (r > 0) {
                // The field is translucent and in itemColor even for the selected item. The alpha
                // of 100 remains afterwards and is copied into currentColor for the next items,
                // which is why the glyphs set 255 first.
                itemColor.setAlpha(100);
                painter->setPen(Qt::NoPen);
                painter->setBrush(itemColor);
                const float angle = item.getAngle();
                // Qt counts sixteenths of a degree, counterclockwise from the right; the minus
                // sign makes directions run clockwise. Direction 90 with angle 60 starts at -1920
                // and spans 960, which is -120 to -60 degrees, centred straight down.
                const int start = int(16.0f * (-item.getDirection() - angle / 2.0f));
                const int span = int(16.0f * angle);
                const QRectF square(x - r, y - r, 2.0 * r, 2.0 * r);
                // Below 180 degrees the sector has its tip at the item. From 180 on, a straight
                // line joins the ends of the arc, and 360 or more is the full circle.
                if (angle < 180.0f)
                    painter->drawPie(square, start, span);
                else if (angle < 360.0f)
                    painter->drawChord(square, start, span);
                else
                    painter->drawEllipse(cornerRect(x - r, y - r, x + r - 1, y + r - 1));
            }
        }
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        painter->drawEllipse(cornerRect(x - 10, y - 10, x + 9, y + 9));
        break;
    }
    case 2: {
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        painter->drawEllipse(cornerRect(x - 10, y - 4, x - 3, y + 3));
        const QPoint cone[] = {{x - 7, y + 3}, {x, y + 9}, {x, y - 9}, {x - 7, y - 3}};
        painter->drawPolygon(cone, 4, Qt::OddEvenFill);
        // The arcs are outlines and need the pen that was switched off for the filled shapes.
        painter->setPen(currentColor);
        painter->setBrush(Qt::NoBrush);
        // Each arc runs from -30 to +30 degrees, and the three reach about x + 3, x + 6 and x + 9.
        painter->drawArc(QRect(x - 7, y - 5, 10, 10), -480, 960);
        painter->drawArc(QRect(x - 14, y - 10, 20, 20), -480, 960);
        painter->drawArc(QRect(x - 21, y - 15, 30, 30), -480, 960);
        break;
    }
    case 3: {
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        painter->setClipping(true);
        const QRect left = cornerRect(x - 9, y - 10, x - 1, y + 9);
        // The 2x2 squares are cut out of the clip region, not painted over, so the map shows
        // through them.
        QRegion leftRegion(left);
        for (int wx : {x - 7, x - 4})
            for (int wy : {y - 8, y - 5, y - 2, y + 1})
                leftRegion -= QRegion(cornerRect(wx, wy, wx + 1, wy + 1));
        painter->setClipRegion(leftRegion);
        painter->drawRect(left);
        const QRect right = cornerRect(x + 1, y - 7, x + 9, y + 9);
        QRegion rightRegion(right);
        for (int wx : {x + 3, x + 6})
            for (int wy : {y - 5, y - 2, y + 1})
                rightRegion -= QRegion(cornerRect(wx, wy, wx + 1, wy + 1));
        painter->setClipRegion(rightRegion);
        painter->drawRect(right);
        // Without this, the items drawn next would be cut to the right-hand block.
        painter->setClipping(false);
        break;
    }
    case 4: {
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        painter->drawEllipse(cornerRect(x - 7, y - 10, x + 6, y + 3));
        const QPoint tip[] = {{x - 7, y - 2}, {x, y + 12}, {x + 7, y - 2}};
        painter->drawPolygon(tip, 3, Qt::OddEvenFill);
        painter->setBrush(QColor(230, 230, 230));
        painter->drawEllipse(cornerRect(x - 2, y - 5, x + 1, y - 2));
        break;
    }
    case 5:
    case 6:
    case 7: {
        currentColor.setAlpha(255);
        painter->setPen(currentColor);
        painter->setBrush(currentColor);
        painter->drawRect(cornerRect(x - 10, y - 3, x - 5, y + 2));
        // From 90 degrees over 180: the left half of the ellipse, with its flat side to the right.
        painter->drawChord(QRectF(x - 7, y - 8, 21, 16), 1440, 2880);
        painter->drawLine(x, y - 4, x + 10, y - 4);
        painter->drawLine(x, y + 4, x + 10, y + 4);
        break;
    }
    case 8: {
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        // Squares of 6 pixels at steps of 7 leave gaps of one pixel and fill x - 10 to x + 9.
        for (int sx : {x - 10, x - 3, x + 4})
            for (int sy : {y - 10, y - 3, y + 4})
                painter->drawRect(cornerRect(sx, sy, sx + 5, sy + 5));
        break;
    }
    case 9: {
        currentColor.setAlpha(255);
        painter->setPen(Qt::NoPen);
        painter->setBrush(currentColor);
        painter->drawRect(cornerRect(x - 3, y - 8, x + 2, y - 3));
        painter->drawRect(cornerRect(x - 8, y + 2, x - 3, y + 7));
        painter->drawRect(cornerRect(x + 2, y + 2, x + 7, y + 7));
        painter->setPen(currentColor);
        painter->drawLine(x - 1, y - 2, x - 5, y + 2);
        painter->drawLine(x + 1, y - 2, x + 5, y + 2);
        break;
    }
    default:
        break; // type 0 and unknown types have no glyph
    }
}

void QAbstractMapStyle::drawLabel(QPainter *painter, const QMapImageItem &item, int x, int y)
{
    const QFontMetrics metrics = painter->fontMetrics();
    const int w = metrics.horizontalAdvance(item.getName());
    const int h = metrics.height();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    // Two pixels of margin on either side: a text 51 wide starts at x - 25 and its box runs from x
    // - 27 to x + 27, 55 pixels. Adding w after halving keeps odd widths exact.
    painter->drawRect(cornerRect(x - w / 2 - 2, y + 12, x - w / 2 + w + 1, y + h + 12));
    painter->setPen(QPen(Qt::black));
    // The point is the text's baseline: at height 16 it is y + 25, in a box from y + 12 to y + 28.
    painter->drawText(QPoint(x - w / 2, y + h / 2 + 17), item.getName());
}

void QAbstractMapStyle::drawThumbnail(QPainter *painter, const QMapImageItem &item, int x, int y)
{
    // The loader runs at each call, since the picture is not kept.
    const QImage picture = loadPicture(item.getImagePath());
    if (picture.isNull())
        return;
    const int w = picture.width();
    const int h = picture.height();
    itemColor.setAlpha(255);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(itemColor, 2));
    // Drawn unscaled, up and to the right of the item: a 184x115 picture covers x + 10 to x + 193
    // and y - 125 to y - 11.
    painter->drawRect(cornerRect(x + 10, y - h - 10, x + 9 + w, y - 11));
    painter->drawImage(QRect(x + 10, y - h - 10, w, h), picture);
}

void QAbstractMapStyle::drawIconItem(QPainter *painter, int x, int y, const QIcon &icon)
{
    // Takes the colour currentColor has at the call, so the caller chooses it beforehand, as paint
    // does for each item.
    currentColor.setAlpha(150);
    painter->setPen(Qt::NoPen);
    painter->setBrush(currentColor);
    painter->drawEllipse(cornerRect(x - 12, y - 12, x + 11, y + 11));
    painter->drawPixmap(QRect(x - 9, y - 9, 18, 18), icon.pixmap(20, 20, QIcon::Normal, QIcon::Off));
}

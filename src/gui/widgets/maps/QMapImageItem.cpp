/*
 * Keeps the copies of a map item independent: copying and assigning go through copyFrom, which
 * takes the plain fields and clones the payload. Each item thus deletes a payload that no other
 * item points to. The QObject side, parent and connections, is not copied.
 */
#include "gui/widgets/maps/QMapImageItem.h"

QMapImageItemData::~QMapImageItemData() = default;

QMapImageItemData *QMapImageItemData::clone() const
{
    // A subclass with fields must override this, or copied items carry an empty base payload.
    return new QMapImageItemData();
}

QMapImageItem::QMapImageItem() : QObject(nullptr) {}

QMapImageItem::QMapImageItem(const QMapImageItem &other) : QObject(nullptr)
{
    copyFrom(other);
}

QMapImageItem &QMapImageItem::operator=(const QMapImageItem &other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

QMapImageItem::~QMapImageItem()
{
    delete data;
}

void QMapImageItem::copyFrom(const QMapImageItem &other)
{
    type = other.type;
    positionMode = other.positionMode;
    name = other.name;
    x = other.x;
    y = other.y;
    direction = other.direction;
    radius = other.radius;
    angle = other.angle;
    imagePath = other.imagePath;
    QMapImageItemData *copy = other.data ? other.data->clone() : nullptr;
    delete data;
    data = copy;
}

void QMapImageItem::setPosition(float px, float py)
{
    x = px;
    y = py;
}

void QMapImageItem::setPosition(const QPointF &point)
{
    setPosition(float(point.x()), float(point.y()));
}

void QMapImageItem::setData(const QMapImageItemData &value)
{
    // Cloned first, since value may be the payload this item already holds, as in
    // setData(*item.getData()).
    QMapImageItemData *copy = value.clone();
    delete data;
    data = copy;
}

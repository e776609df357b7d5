#include "model/MapImage.h"

#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

MapImageItem::MapImageItem(int id) : m_id(id) {}

MapImageItem::MapImageItem(const MapImageItem &other)
{
    *this = other;
}

MapImageItem &MapImageItem::operator=(const MapImageItem &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_posX = other.m_posX;
    m_posY = other.m_posY;
    m_direction = other.m_direction;
    m_radius = other.m_radius;
    m_angle = other.m_angle;
    m_posMode = other.m_posMode;
    m_stream = other.m_stream;
    m_device = other.m_device;
    m_mosaic = other.m_mosaic;
    m_program = other.m_program;
    m_mapImage = other.m_mapImage;
    return *this;
}

MapImageItem::~MapImageItem() = default;

QSharedPointer<MapImageItem> MapImageItem::create(int id)
{
    return QSharedPointer<MapImageItem>(new MapImageItem(id));
}

QSharedPointer<MapImageItem> MapImageItem::clone() const
{
    return QSharedPointer<MapImageItem>(new MapImageItem(*this));
}

void MapImageItem::copyFrom(const QSharedPointer<MapImageItem> &other)
{
    if (other)
        *this = *other;
}

bool MapImageItem::hasTarget() const
{
    return m_stream || m_device || m_mosaic || m_program || getMapImage();
}

QSharedPointer<MapImageItemList> MapImageItemList::create()
{
    return QSharedPointer<MapImageItemList>(new MapImageItemList());
}

QSharedPointer<MapImageItem> MapImageItemList::getById(int id) const
{
    for (const QSharedPointer<MapImageItem> &item : *this) {
        if (item && item->getId() == id)
            return item;
    }
    return {};
}

MapImageItemList MapImageItemList::copy() const
{
    MapImageItemList list;
    for (const QSharedPointer<MapImageItem> &item : *this)
        list.append(item ? item->clone() : QSharedPointer<MapImageItem>());
    return list;
}

QSharedPointer<MapImageItemList> MapImageItemList::clone() const
{
    QSharedPointer<MapImageItemList> list = create();
    *list = copy();
    return list;
}

MapImage::MapImage() : m_items(MapImageItemList::create()) {}

MapImage::MapImage(const MapImage &other) : AbstractModel()
{
    *this = other;
}

MapImage &MapImage::operator=(const MapImage &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_type = other.m_type;
    m_background = other.m_background;
    m_latitude = other.m_latitude;
    m_longitude = other.m_longitude;
    m_zoom = other.m_zoom;
    m_currentLatitude = other.m_currentLatitude;
    m_currentLongitude = other.m_currentLongitude;
    m_currentZoom = other.m_currentZoom;
    m_items = other.m_items;
    return *this;
}

MapImage::~MapImage() = default;

QSharedPointer<MapImage> MapImage::create()
{
    return QSharedPointer<MapImage>(new MapImage());
}

QSharedPointer<MapImage> MapImage::clone() const
{
    QSharedPointer<MapImage> copy(new MapImage(*this));
    copy->m_items = m_items->clone();
    return copy;
}

void MapImage::copyFrom(const QSharedPointer<MapImage> &other)
{
    if (other)
        *this = *other;
}

void MapImage::resetCurrentPosition()
{
    m_currentLatitude = m_latitude;
    m_currentLongitude = m_longitude;
    m_currentZoom = m_zoom;
}

MapImagePosition MapImage::getCurrentPosition() const
{
    MapImagePosition position;
    position.id = static_cast<int>(m_id);
    position.longitude = m_currentLongitude;
    position.latitude = m_currentLatitude;
    position.zoom = m_currentZoom;
    return position;
}

void MapImage::addItem(const QSharedPointer<MapImageItem> &item)
{
    m_items->append(item);
}

void MapImage::clearItems()
{
    m_items->clear();
}

void MapImage::setItems(const MapImageItemList &items)
{
    // Copied first: the argument may be this map's own list, which clear() would empty.
    const MapImageItemList given = items;
    m_items->clear();
    m_items->append(given);
}

template <class Match> int MapImage::removeItemsIf(Match match)
{
    int removed = 0;
    for (auto it = m_items->begin(); it != m_items->end();) {
        if (*it && match(**it)) {
            it = m_items->erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

int MapImage::removeItemsWithStream(int id)
{
    return removeItemsIf([id](const MapImageItem &item) {
        return item.getStream() && item.getStream()->getId() == static_cast<uint32_t>(id);
    });
}

int MapImage::removeItemsWithDevice(int id)
{
    return removeItemsIf([id](const MapImageItem &item) {
        return item.getDevice() && item.getDevice()->getId() == static_cast<uint32_t>(id);
    });
}

int MapImage::removeItemsWithMosaic(int id)
{
    return removeItemsIf([id](const MapImageItem &item) {
        return item.getMosaic() && item.getMosaic()->getId() == static_cast<uint32_t>(id);
    });
}

int MapImage::removeItemsWithProgram(int id)
{
    return removeItemsIf([id](const MapImageItem &item) {
        return item.getProgram() && item.getProgram()->getId() == static_cast<uint32_t>(id);
    });
}

int MapImage::removeItemsWithMapImage(int id)
{
    return removeItemsIf([id](const MapImageItem &item) {
        const QSharedPointer<MapImage> map = item.getMapImage();
        return map && map->getId() == static_cast<uint32_t>(id);
    });
}

QSharedPointer<MapImageItem> MapImageList::findItemById(int id) const
{
    for (const QSharedPointer<MapImage> &map : *this) {
        if (!map)
            continue;
        if (QSharedPointer<MapImageItem> item = map->getItems()->getById(id))
            return item;
    }
    return {};
}

QSharedPointer<MapImageList> MapImageList::clone() const
{
    QSharedPointer<MapImageList> list = create();
    for (const QSharedPointer<MapImage> &map : *this)
        list->Base::append(map ? map->clone() : QSharedPointer<MapImage>());
    return list;
}

void MapImageList::clearAll()
{
    for (const QSharedPointer<MapImage> &map : *this) {
        if (map)
            map->clearItems();
    }
    clear();
}

// The map_image and map_image_item tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// A map of this type has latitude, longitude, zoom and background written with it; saveMapImage
// writes only name and type for the others.
constexpr int MapTypeGeographic = 1;
// These five numbers are stored in map_image_item.item_type. queryMapImageItems switches on them
// and saveMapImageItems writes them, so changing one makes existing rows point at another kind of
// target.
constexpr int MapItemStream = 1;
constexpr int MapItemDevice = 2;
constexpr int MapItemMapImage = 3;
constexpr int MapItemMosaic = 4;
constexpr int MapItemProgram = 5;
// A position mode column that is NULL: a geographic position.
constexpr int MapItemNullPosMode = 2;

// queryMapImages reads the columns by index, 0 for id up to 6 for background, so a change of order
// here must be repeated there.
constexpr const char MapSelect[] = "SELECT id, name, type, latitude, longitude, zoom, background FROM map_image";
constexpr const char MapUpdateGeographic[] = "UPDATE map_image SET name=:name, type=:type, latitude=:lat, "
                                             "longitude=:lon, zoom=:zoom, background=:background WHERE id=:id";
// Leaves the view columns as they are in the row, so a map that is no longer geographic keeps its
// last stored latitude, longitude, zoom and background.
constexpr const char MapUpdate[] = "UPDATE map_image SET name=:name, type=:type WHERE id=:id";
constexpr const char MapInsertGeographic[] = "INSERT INTO map_image (id, name, type, latitude, longitude, zoom, "
                                             "background) VALUES (:id, :name, :type, :lat, :lon, :zoom, :background)";
constexpr const char MapInsert[] = "INSERT INTO map_image (id, name, type) VALUES (:id, :name, :type)";
// Columns are read by index in queryMapImageItems: pos_mode is 8 and the owning map_image_id is 9.
constexpr const char MapItemSelect[] = "SELECT id, item_type, item_id, pos_x, pos_y, direction, radius, angle, "
                                       "pos_mode, map_image_id FROM map_image_item";
// Touches placement only. The target, the owning map and pos_mode of the row stay as they were.
constexpr const char MapItemUpdatePosition[] = "UPDATE map_image_item SET pos_x=:pos_x, pos_y=:pos_y, "
                                               "direction=:direction, radius=:radius, angle=:angle WHERE id=:id";

// Goes through double and then narrows, so a stored 0.1 comes back as about 0.100000001. A NULL
// column reads as 0.
float readFloat(const QVariant &column)
{
    return float(column.toDouble());
}

// Widening a float to double is exact, so the driver receives the same value the item holds.
QVariant bindFloat(float value)
{
    return QVariant(double(value));
}

} // namespace

// Appends one new MapImage per row to the caller's list, which is not cleared first. Finding no
// rows still counts as success; false means there is no connection, no list, or the select failed.
bool DatabaseController::queryMapImages(uint id, const QSharedPointer<MapImageList> &maps)
{
    using namespace DatabaseBinding;
    if (!connection || !maps)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectOneOrAllByName(query, MapSelect, id))
        return false;
    while (query.next()) {
        QSharedPointer<MapImage> map = MapImage::create();
        map->setId(readUInt(query.value(0)));
        map->setName(readText(query.value(1)));
        map->setType(int(readUInt(query.value(2))));
        // The view is read in single precision.
        map->setLatitude(double(readFloat(query.value(3))));
        map->setLongitude(double(readFloat(query.value(4))));
        map->setZoom(int(readUInt(query.value(5))));
        map->setBackground(int(readUInt(query.value(6))));
        maps->append(map);
    }
    return true;
}

// Has to run before loadMapImageItems on the same list, because items are attached to maps looked
// up there.
bool DatabaseController::loadMapImages(const QSharedPointer<MapImageList> &maps)
{
    return queryMapImages(0, maps);
}

// Rebuilds items from their rows and attaches each to its owning map in maps. Targets are not
// loaded here but looked up by id in the given lists, so those must be filled beforehand. A row
// whose owner or target can't be found is skipped and the load goes on, so true does not mean that
// every row produced an item.
bool DatabaseController::queryMapImageItems(uint mapId, const QSharedPointer<NamedDeviceList> &devices,
                                            const QSharedPointer<MosaicMediaList> &mosaics,
                                            const QSharedPointer<MapImageList> &maps)
{
    using namespace DatabaseBinding;
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectItemsOfOwner(query, MapItemSelect, QStringLiteral("map_image_id"), mapId,
                            QStringLiteral("map_image_id")))
        return false;
    // Remembers the last owner lookup, including a failed one. With owner ids 4, 4, 7 the list is
    // searched twice, not three times. Rows in another order would still get the right map, only
    // with more searches.
    QSharedPointer<MapImage> current;
    // Needed because lookedId starts at 0: without the flag, a first row with owner id 0 would
    // pass for one already looked up.
    bool looked = false;
    uint lookedId = 0;
    while (query.next()) {
        const int id = readInt(query.value(0));
        const auto type = quint16(readUInt(query.value(1)));
        const uint itemId = readUInt(query.value(2));
        const uint ownerId = readUInt(query.value(9));
        if (!looked || lookedId != ownerId) {
            current = maps ? maps->getById(ownerId) : QSharedPointer<MapImage>();
            looked = true;
            lookedId = ownerId;
        }
        if (!current) {
            qWarning("[Database] Map image not found for item #%d (type #%d) with map image #%d", int(itemId),
                     int(type), int(ownerId));
            continue;
        }
        QSharedPointer<MapImageItem> item = MapImageItem::create(id);
        item->setPosition(double(readFloat(query.value(3))), double(readFloat(query.value(4))));
        item->setDirection(readFloat(query.value(5)));
        item->setRadius(readFloat(query.value(6)));
        item->setAngle(readFloat(query.value(7)));
        // NULL is tested before the conversion so that it becomes mode 2 and not whatever number
        // readUInt makes of it.
        item->setPosMode(query.value(8).isNull() ? MapItemNullPosMode : int(readUInt(query.value(8))));
        bool found = false;
        switch (type) {
        case MapItemStream:
            // A null device list is treated like an id that isn't in the list: the row is reported
            // and dropped.
            if (const auto stream = devices ? devices->getStreamById(itemId) : QSharedPointer<NamedStreamDevice>()) {
                item->setStream(stream);
                found = true;
            } else {
                qWarning("[Database] Map image not found for stream #%d with map image #%d", int(itemId), int(ownerId));
            }
            break;
        case MapItemDevice:
            if (const auto device = devices ? devices->getById(itemId) : QSharedPointer<NamedDevice>()) {
                item->setDevice(device);
                found = true;
            } else {
                qWarning("[Database] Map image not found for device #%d with map image #%d", int(itemId), int(ownerId));
            }
            break;
        case MapItemMapImage:
            // maps needs no null check here, since current can only be set when maps exists. The
            // linked map must already be in the list, whichever row order the items come in.
            if (const auto linked = maps->getById(itemId)) {
                item->setMapImage(linked);
                found = true;
            } else {
                qWarning("[Database] Map image not found for map image #%d with map image #%d", int(itemId),
                         int(ownerId));
            }
            break;
        case MapItemMosaic:
            // Callers without mosaics (the map view of one device) skip these silently.
            if (!mosaics)
                break;
            if (const auto mosaic = mosaics->getById(itemId)) {
                item->setMosaic(mosaic);
                found = true;
            } else {
                qWarning("[Database] Map image not found for mosa\u00efc #%d with map image #%d", int(itemId),
                         int(ownerId));
            }
            break;
        case MapItemProgram:
            if (const auto program = devices ? devices->getProgramById(itemId) : QSharedPointer<NamedProgramDevice>()) {
                item->setProgram(program);
                found = true;
            } else {
                qWarning("[Database] Map image not found for program #%d with map image #%d", int(itemId),
                         int(ownerId));
            }
            break;
        default:
            qWarning("[Database] Map image not found for item #%d (type #%d) with map image #%d", int(itemId),
                     int(type), int(ownerId));
            break;
        }
        // Only an item with a resolved target reaches the map. saveMapImageItems depends on that,
        // as it returns false at an item that has none.
        if (found)
            current->addItem(item);
    }
    return true;
}

bool DatabaseController::loadMapImageItems(const QSharedPointer<NamedDeviceList> &devices,
                                           const QSharedPointer<MosaicMediaList> &mosaics,
                                           const QSharedPointer<MapImageList> &maps)
{
    return queryMapImageItems(0, devices, mosaics, maps);
}

// Updates the row when the map has an id, otherwise inserts one and stores the generated id in the
// map. forceInsert inserts a map under the id it already carries.
bool DatabaseController::saveMapImage(QSharedPointer<MapImage> &map, bool forceInsert)
{
    using namespace DatabaseBinding;
    if (!connection || !map)
        return false;
    const uint id = map->getId();
    const bool geographic = map->getType() == MapTypeGeographic;
    // Examples: id 0 always inserts; id 7 of type 1 runs MapUpdateGeographic; id 7 of another type
    // with forceInsert runs MapInsert and keeps 7.
    const char *text = (id != 0 && !forceInsert) ? (geographic ? MapUpdateGeographic : MapUpdate)
                                                 : (geographic ? MapInsertGeographic : MapInsert);
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String(text))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":name"), bindTextNullWhenEmpty(map->getName()));
    query.bindValue(QStringLiteral(":type"), bindInt(map->getType()));
    // These placeholders exist only in the two geographic statements, so they are bound under the
    // same condition that chose the text.
    if (geographic) {
        query.bindValue(QStringLiteral(":lat"), QVariant(map->getLatitude()));
        query.bindValue(QStringLiteral(":lon"), QVariant(map->getLongitude()));
        query.bindValue(QStringLiteral(":zoom"), bindInt(map->getZoom()));
        query.bindValue(QStringLiteral(":background"), bindInt(map->getBackground()));
    }
    query.bindValue(QStringLiteral(":id"), id ? bindUInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    // A map that came with an id keeps it, also after a forced insert.
    if (id == 0)
        map->setId(query.lastInsertId().toUInt());
    return true;
}

// Replaces the map's whole item set: its rows are deleted, then each item in memory is inserted
// again. The map needs its final id first, so a new map goes through saveMapImage before this
// call.
bool DatabaseController::saveMapImageItems(const QSharedPointer<MapImage> &map)
{
    using namespace DatabaseBinding;
    if (!connection || !map)
        return false;
    {
        // The inner scope ends the delete query before the inserts begin.
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QStringLiteral("DELETE FROM map_image_item WHERE map_image_id=:map_image_id")))
            return false;
        query.bindValue(QStringLiteral(":map_image_id"), bindUInt(map->getId()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    const QSharedPointer<MapImageItemList> items = map->getItems();
    // Without an item list the delete was all there was to do.
    if (!items)
        return true;
    for (const QSharedPointer<MapImageItem> &item : *items) {
        if (!item)
            continue;
        int type = 0;
        uint itemId = 0;
        // The first target found decides the stored type, in the order stream, device, mosaic,
        // program, map image. One row holds a single item_type and item_id pair.
        if (item->getStream()) {
            type = MapItemStream;
            itemId = item->getStream()->getId();
        } else if (item->getDevice()) {
            type = MapItemDevice;
            itemId = item->getDevice()->getId();
        } else if (item->getMosaic()) {
            type = MapItemMosaic;
            itemId = item->getMosaic()->getId();
        } else if (item->getProgram()) {
            type = MapItemProgram;
            itemId = item->getProgram()->getId();
        } else if (const QSharedPointer<MapImage> linked = item->getMapImage()) {
            type = MapItemMapImage;
            itemId = linked->getId();
        } else {
            return false;
        }
        // An item that already has an id is inserted under it again, so item 12 is still row 12
        // after the delete. With id 0 the column is left out and the database assigns the value.
        const bool hasId = item->getId() != 0;
        QString statement = QStringLiteral("INSERT INTO map_image_item (");
        if (hasId)
            statement += QStringLiteral("id, ");
        statement += QStringLiteral(
            "item_type, item_id, pos_x, pos_y, direction, radius, angle, map_image_id, pos_mode ) VALUES ( ");
        if (hasId)
            statement += QStringLiteral(":id, ");
        // The placeholders follow the order of the column list above, including the optional
        // leading id; a new column has to be added in both places.
        statement += QStringLiteral(
            ":item_type, :item_id, :pos_x, :pos_y, :direction, :radius, :angle, :map_image_id, :pos_mode)");
        QSqlQuery query(*getDatabase());
        if (!query.prepare(statement))
            return false;
        if (hasId)
            query.bindValue(QStringLiteral(":id"), bindUInt(uint(item->getId())));
        query.bindValue(QStringLiteral(":item_type"), bindInt(type));
        query.bindValue(QStringLiteral(":item_id"), bindUInt(itemId));
        query.bindValue(QStringLiteral(":pos_x"), QVariant(item->getPosX()));
        query.bindValue(QStringLiteral(":pos_y"), QVariant(item->getPosY()));
        query.bindValue(QStringLiteral(":direction"), bindFloat(item->getDirection()));
        query.bindValue(QStringLiteral(":radius"), bindFloat(item->getRadius()));
        query.bindValue(QStringLiteral(":angle"), bindFloat(item->getAngle()));
        query.bindValue(QStringLiteral(":map_image_id"), bindUInt(map->getId()));
        query.bindValue(QStringLiteral(":pos_mode"), bindInt(item->getPosMode()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
        // Gives a new item its row id, which updateMapImageItemPosition needs to find it later.
        if (item->getId() < 1)
            item->setId(query.lastInsertId().toInt());
    }
    return true;
}

// Writes the placement of one item without rewriting the map's other items. The item must have
// been saved before, since id 0 is refused.
bool DatabaseController::updateMapImageItemPosition(const QSharedPointer<MapImageItem> &item)
{
    using namespace DatabaseBinding;
    if (!connection || !item)
        return false;
    QSqlQuery query(*getDatabase());
    if (item->getId() == 0 || !query.prepare(QLatin1String(MapItemUpdatePosition))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":pos_x"), QVariant(item->getPosX()));
    query.bindValue(QStringLiteral(":pos_y"), QVariant(item->getPosY()));
    query.bindValue(QStringLiteral(":direction"), bindFloat(item->getDirection()));
    query.bindValue(QStringLiteral(":radius"), bindFloat(item->getRadius()));
    query.bindValue(QStringLiteral(":angle"), bindFloat(item->getAngle()));
    query.bindValue(QStringLiteral(":id"), bindInt(item->getId()));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

// The statement names only the map_image table; item rows have their own call,
// deleteMapImageItems.
bool DatabaseController::deleteMapImage(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM map_image WHERE id=:id"), QStringLiteral(":id"), id);
}

// Takes the id of the owning map, not of an item. Items on other maps that link to this map are
// not matched, because their link is in item_id.
bool DatabaseController::deleteMapImageItems(uint mapId)
{
    return runBoundId(QStringLiteral("DELETE FROM map_image_item WHERE map_image_id=:map_image_id"),
                      QStringLiteral(":map_image_id"), mapId);
}

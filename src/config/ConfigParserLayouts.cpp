// Mosaics, cycles, window groups and maps. References to maps, which the
// document holds last, are set aside and settled at the end of the document.

#include "config/ConfigParser.h"

#include "config/ConfigConstants.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/MosaicPattern.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>

// Streams and programs are looked up in the device list as it stands now, so the devices must come
// earlier in the document than the mosaics showing them. An id that is not found costs its cell
// and a debug message, not the load.
bool ConfigParser::readMosaic(QXmlStreamReader &reader)
{
    currentMosaic = MosaicMedia::create();
    MosaicMedia &mosaic = *currentMosaic;
    const QXmlStreamAttributes a = reader.attributes();
    mosaic.setId(uint32_t(readInteger(a, "id")));
    mosaic.setName(readText(a, "name"));
    if (has(a, "pattern_id")) {
        // Fetched once, at the first mosaic with a pattern, and shared by later ones. A pattern
        // outside the list leaves the one the mosaic was created with.
        static const QList<int> patterns = MosaicPattern::getPatternIds();
        const int pattern = readInteger(a, "pattern_id");
        if (patterns.contains(pattern))
            mosaic.setPatternId(pattern);
    }
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("stream")) {
            // The three references are tested one after another, not as alternatives: an element
            // with both "id" and "program_id" adds a stream and a program at the same rank.
            const QXmlStreamAttributes cell = reader.attributes();
            if (has(cell, "id")) {
                const auto stream = (*devicesTarget)->getStreamById(uint32_t(readInteger(cell, "id")));
                if (stream)
                    mosaic.addStream(readShort(cell, "rank"), stream);
                else
                    qDebug("Error for extracting Mosaic (ID: %d)", int(mosaic.getId()));
            }
            if (has(cell, "map_id"))
                mosaicMapCells.append(
                    MosaicMapCell{currentMosaic, int16_t(readInteger(cell, "rank")), readInteger(cell, "map_id")});
            if (has(cell, "program_id")) {
                const auto program = (*devicesTarget)->getProgramById(uint32_t(readInteger(cell, "program_id")));
                if (program)
                    mosaic.addProgram(readShort(cell, "rank"), program);
                else
                    qDebug("Error for extracting Mosaic (ID: %d)", int(mosaic.getId()));
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("mosaic")) {
            (*mosaicsTarget)->append(currentMosaic);
            // Map cells set aside above hold their own shared pointer to the mosaic, so they can
            // still reach it after this member is cleared.
            currentMosaic.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

// Entries refer to mosaics and streams by id, so both kinds must have been read before the cycles.
// An entry that cannot be resolved is dropped with a debug message and the rest of the cycle is
// kept.
bool ConfigParser::readCycle(QXmlStreamReader &reader)
{
    currentCycle = CycleStreamDevice::create();
    CycleStreamDevice &cycle = *currentCycle;
    const QXmlStreamAttributes a = reader.attributes();
    cycle.setId(uint32_t(readInteger(a, "id")));
    cycle.setName(readText(a, "name"));
    if (has(a, "delay"))
        cycle.setDelay(int(readUnsigned(a, "delay")));
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("item")) {
            const QXmlStreamAttributes e = reader.attributes();
            const int type = readInteger(e, "type");
            // Starts without a target, so an entry of any other type falls into the same check as
            // one whose id was not found. An absent or unreadable rank reads as 0, which drops the
            // entry even when its stream exists.
            CycleStreamDeviceItem entry;
            if (type == CycleStreamDeviceItem::ItemTypeMosaic)
                entry = CycleStreamDeviceItem(readShort(e, "rank"),
                                              (*mosaicsTarget)->getById(uint32_t(readInteger(e, "id"))));
            else if (type == CycleStreamDeviceItem::ItemTypeStream)
                entry = CycleStreamDeviceItem(readShort(e, "rank"),
                                              (*devicesTarget)->getStreamById(uint32_t(readInteger(e, "id"))));
            // Ranks of cycle entries start at 1: rank 0 is never kept.
            if ((entry.getMosaic() || entry.getStream()) && entry.getRank() != 0)
                cycle.addItem(entry);
            else
                qDebug("Error in extracting Cycles (ID: %d)", int(cycle.getId()));
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("cycle")) {
            (*cyclesTarget)->append(currentCycle);
            currentCycle.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

// Windows can show mosaics, streams and cycles, which must all be in their lists by now. Maps come
// later, so a window on a map is filled here but joins its group in settleReferences.
bool ConfigParser::readWindowGroup(QXmlStreamReader &reader)
{
    currentWindowGroup = WindowGroup::create();
    WindowGroup &group = *currentWindowGroup;
    const QXmlStreamAttributes a = reader.attributes();
    group.setId(uint32_t(readInteger(a, "id")));
    group.setName(readText(a, "name"));
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("item")) {
            const QXmlStreamAttributes w = reader.attributes();
            const QSharedPointer<WindowGroupItem> window = WindowGroupItem::create();
            const int id = readInteger(w, "id");
            // At most one of the two becomes true: "shows" when the target was found now,
            // "setAside" when it has to wait for the maps. With neither, the window is dropped.
            bool shows = false;
            bool setAside = false;
            // An absent type is treated like type "0".
            switch (has(w, "type") ? readInteger(w, "type") : 0) {
            case ConfigFormat::WindowTypeMosaic:
                window->setMosaic((*mosaicsTarget)->getById(uint32_t(id)));
                // The lookup may give null, so the window is asked what it holds; an unknown id
                // then ends in the debug message below.
                shows = !window->getMosaic().isNull();
                break;
            case ConfigFormat::WindowTypeStream:
                window->setStream((*devicesTarget)->getStreamById(uint32_t(id)));
                shows = !window->getStream().isNull();
                break;
            case ConfigFormat::WindowTypeCycle:
                window->setCycle((*cyclesTarget)->getById(uint32_t(id)));
                shows = !window->getCycle().isNull();
                break;
            case ConfigFormat::WindowTypeMapImage:
                // Such windows are added after all the others: items in the order stream, map,
                // stream reach the group as stream, stream, map.
                setAside = true;
                break;
            default:
                break;
            }
            if (shows || setAside) {
                window->setHeight(readInteger(w, "height"));
                window->setWidth(readInteger(w, "width"));
                window->setPosX(readInteger(w, "x"));
                window->setPosY(readInteger(w, "y"));
                // This is the id of what the window shows, not one of its own, so two windows on
                // the same stream carry the same id.
                window->setId(id);
                window->setScreen(readShort(w, "fullscreen"));
                window->setRank(readShort(w, "rank"));
            }
            if (shows)
                group.addItem(window);
            else if (setAside)
                mapWindows.append(MapWindow{currentWindowGroup, window, id});
            else
                qDebug("Error in extracting window groups (ID: %d)", int(group.getId()));
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("window_group")) {
            (*windowGroupsTarget)->append(currentWindowGroup);
            currentWindowGroup.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

// Decodes one picture and stages it under the id of currentMapImage, which must already be set.
// Exceeding a size limit raises an error on the reader, which also stops the reading; a picture
// that cannot be decoded or staged is reported by the false result alone.
bool ConfigParser::readMapPicture(QXmlStreamReader &reader, const QString &base64)
{
    // Checked before decoding, so that an oversized text is not first turned into a second large
    // buffer. The count covers the characters as written, including those the decoder skips.
    if (base64.size() > ConfigFormat::MaxPictureBase64) {
        reader.raiseError(QStringLiteral("Map picture text larger than %1 bytes").arg(ConfigFormat::MaxPictureBase64));
        return false;
    }
    // Characters outside the Base64 alphabet (line breaks included) are skipped.
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    // The decoded size has its own limit, independent of the one on the text. Base64 gives three
    // bytes for four characters, so 4000 characters make at most 3000 bytes.
    if (bytes.size() > ConfigFormat::MaxPictureBytes) {
        reader.raiseError(QStringLiteral("Map picture larger than %1 bytes").arg(ConfigFormat::MaxPictureBytes));
        return false;
    }
    // Declared before the image reader, which keeps a pointer to it, so that it is destroyed after
    // that reader.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    applyMapImageAllocationLimit();
    QImageReader pictureReader(&buffer, "jpg");
    QImage picture;
    // The order of the conditions matters: staging is reached just for a picture that was decoded
    // and is not null.
    if (!pictureReader.read(&picture) || picture.isNull() || !staging.stage(currentMapImage->getId(), picture)) {
        qDebug("Error when generating map image from base 64 (ID: %d)", int(currentMapImage->getId()));
        return false;
    }
    return true;
}

// Reads the map's own attributes first, then its items. A picture that fails ends the method
// before the map is added to the list, and the false result makes the whole load fail.
bool ConfigParser::readMapImage(QXmlStreamReader &reader)
{
    currentMapImage = MapImage::create();
    MapImage &map = *currentMapImage;
    const QXmlStreamAttributes a = reader.attributes();
    map.setId(uint32_t(readInteger(a, "id")));
    map.setName(readText(a, "name"));
    map.setType(readInteger(a, "type"));
    // The type decides which attributes are looked at: coordinates on an image map are ignored,
    // and so is a picture on a geographic one.
    if (map.getType() == MapImage::TypeImage) {
        // An empty "imagedata" is what the writer gives for a missing picture
        // file: read like an absent one, the map keeps the picture it has.
        const QString picture = readText(a, "imagedata");
        if (!picture.isEmpty() && !readMapPicture(reader, picture))
            return false;
    } else if (map.getType() == MapImage::TypeGeographic) {
        // "48.85" and "48,85" give the same latitude here, unlike the device and stream positions,
        // which accept the point alone.
        map.setLatitude(readLocaleReal(a, "latitude"));
        map.setLongitude(readLocaleReal(a, "longitude"));
        map.setZoom(readInteger(a, "zoom"));
    }
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("map_image_item")) {
            const QXmlStreamAttributes i = reader.attributes();
            const QSharedPointer<MapImageItem> item = MapImageItem::create(readInteger(i, "id"));
            const int type = readInteger(i, "item_type");
            const uint32_t target = uint32_t(readInteger(i, "item_id"));
            switch (type) {
            case ConfigFormat::ItemTypeStream:
                item->setStream((*devicesTarget)->getStreamById(target));
                break;
            case ConfigFormat::ItemTypeDevice:
                item->setDevice((*devicesTarget)->getById(target));
                break;
            case ConfigFormat::ItemTypeMapImage:
                // The item may point to a map further down, or to the one being read, which is not
                // in the list yet. The id is kept until settleReferences can look it up.
                mapLinks.append(MapLink{item, int32_t(target)});
                break;
            case ConfigFormat::ItemTypeMosaic:
                item->setMosaic((*mosaicsTarget)->getById(target));
                break;
            case ConfigFormat::ItemTypeProgram:
                item->setProgram((*devicesTarget)->getProgramById(target));
                break;
            default:
                break;
            }
            // Lookups above may have given null, hence the question to the item. A link to a map
            // has no target yet and is let through by its type, so it joins its map now, in
            // document order, and is completed later.
            if (item->hasTarget() || type == ConfigFormat::ItemTypeMapImage) {
                item->setPosition(readLocaleReal(i, "pos_x"), readLocaleReal(i, "pos_y"));
                item->setDirection(float(readReal(i, "direction")));
                item->setRadius(float(readReal(i, "radius")));
                item->setAngle(float(readReal(i, "angle")));
                item->setPosMode(readInteger(i, "pos_mode"));
                map.addItem(item);
            } else {
                qDebug("Error in extracting map images (ID: %d)", int(map.getId()));
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("map_image")) {
            (*mapImagesTarget)->append(currentMapImage);
            currentMapImage.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

// Must run after the last map has been added to the list: this is what lets maps refer to each
// other in either direction. A reference that cannot be found is logged and does not fail the
// load.
void ConfigParser::settleReferences()
{
    for (const MosaicMapCell &cell : std::as_const(mosaicMapCells)) {
        // The cast undoes the signed storage of the id: a map with id "-1" is held as 4294967295,
        // the cell keeps -1, and casting it back finds the map.
        const QSharedPointer<MapImage> map = (*mapImagesTarget)->getById(uint32_t(cell.mapId));
        if (map)
            cell.mosaic->addMapImage(cell.rank, map);
        else
            qDebug("Error for extracting Mosaic (ID: %d)", int(cell.mosaic->getId()));
    }
    for (const MapWindow &entry : std::as_const(mapWindows)) {
        const QSharedPointer<MapImage> map = (*mapImagesTarget)->getById(uint32_t(entry.mapId));
        if (map) {
            // The map is set first, so that the group receives a window that already has its
            // content.
            entry.window->setMapImage(map);
            entry.group->addItem(entry.window);
        } else {
            qDebug("Error in extracting window groups (ID: %d)", int(entry.group->getId()));
        }
    }
    // The items are already in their maps, so just the target is filled in. One whose map is not
    // found stays there without it, while a mosaic cell or a window in that case is not added at
    // all.
    for (const MapLink &link : std::as_const(mapLinks)) {
        const QSharedPointer<MapImage> map = (*mapImagesTarget)->getById(uint32_t(link.mapId));
        if (map)
            link.item->setMapImage(map);
        else
            qDebug("Error in extracting map images (ID: %d)", int(link.mapId));
    }
    // The entries share ownership of mosaics, windows, groups and items. Emptying the lists
    // releases those references and keeps a later run from settling the same entries twice.
    mosaicMapCells.clear();
    mapWindows.clear();
    mapLinks.clear();
}

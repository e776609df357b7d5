/*
 * Converts between placed items and the items a map widget draws. A dropped object is first
 * wrapped in a new placed item, and the overload taking a placed item then does the conversion for
 * all sources. The resulting map item carries a payload that points to the placed item, which
 * getMapImageItem() reads back. Edited geometry stays in the map item until updateMapImageItem()
 * copies it over.
 */
#include "gui/models/QMapImageItemDataModel.h"

#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

namespace
{

enum MapItemType {
    TypeNone = 0,
    TypeVideo = 1,
    TypeAudio = 2,
    TypeDevice = 3,
    TypeLink = 4,
    TypeDoor = 5,
    TypeInput = 6,
    TypeOutput = 7,
    TypeMosaic = 8,
    TypeProgram = 9,
};

// Guards both directions: with any other mode the receiving item keeps the mode it has.
bool isKnownPositionMode(int mode)
{
    return mode == MapImageItem::PosModeManual || mode == MapImageItem::PosModeGeographic;
}

// The stream must not be null, as it is dereferenced at once. A stream type not handled below, or
// a port that is neither door, input nor output, gets a name but keeps the type the new map item
// started with.
void describeStream(QMapImageItem &mapItem, const QSharedPointer<NamedStreamDevice> &stream)
{
    mapItem.setName(TsHelper::getStreamTitle(stream));
    switch (stream->getType()) {
    case NamedStreamDevice::TypeVideo:
        mapItem.setType(TypeVideo);
        mapItem.setImagePath(ApplicationController::getPictureOverviewPath(
            stream, QMapImageItemDataModel::OverviewWidth, QMapImageItemDataModel::OverviewHeight));
        break;
    case NamedStreamDevice::TypeAudio:
        mapItem.setType(TypeAudio);
        break;
    case NamedStreamDevice::TypeIOPort:
        // The door test comes first, so a door port that also counts as input or output is still
        // shown as a door.
        if (stream->isDoor())
            mapItem.setType(TypeDoor);
        else if (stream->isInputPort())
            mapItem.setType(TypeInput);
        else if (stream->isOutputPort())
            mapItem.setType(TypeOutput);
        break;
    default:
        break;
    }
}

} // namespace

QMapImageItemDataModel::QMapImageItemDataModel(const QSharedPointer<MapImageItem> &item) : m_item(item) {}

QMapImageItemDataModel::~QMapImageItemDataModel() = default;

QMapImageItemData *QMapImageItemDataModel::clone() const
{
    // The copy shares the placed item instead of duplicating it, so an edit through any copy
    // reaches the same object. The caller receives a new heap object.
    return new QMapImageItemDataModel(*this);
}

QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<MapImageItem> &item)
{
    QMapImageItem mapItem;
    if (!item)
        return mapItem;
    // The first target that is set decides type and name, in the order stream, device, map,
    // mosaic, program. An item with both a stream and a device is shown as the stream. With no
    // target, the geometry and payload are still filled in below.
    if (const QSharedPointer<NamedStreamDevice> &stream = item->getStream()) {
        describeStream(mapItem, stream);
    } else if (const QSharedPointer<NamedDevice> &device = item->getDevice()) {
        mapItem.setType(TypeDevice);
        mapItem.setName(TsHelper::getDeviceTitle(device, TsHelper::DeviceTitleBrand | TsHelper::DeviceTitleName));
    } else if (const QSharedPointer<MapImage> map = item->getMapImage()) {
        mapItem.setType(TypeLink);
        mapItem.setName(TsHelper::getMapImageTitle(map));
    } else if (const QSharedPointer<MosaicMedia> &mosaic = item->getMosaic()) {
        mapItem.setType(TypeMosaic);
        mapItem.setName(TsHelper::getMosaicTitle(mosaic));
    } else if (const QSharedPointer<NamedProgramDevice> &program = item->getProgram()) {
        mapItem.setType(TypeProgram);
        mapItem.setName(TsHelper::getProgramTitle(program));
    }
    if (isKnownPositionMode(item->getPosMode()))
        mapItem.setPositionMode(item->getPosMode());
    // The map item keeps single precision, as its float setter takes.
    mapItem.setPosition(float(item->getPosX()), float(item->getPosY()));
    mapItem.setDirection(item->getDirection());
    mapItem.setRadius(item->getRadius());
    mapItem.setAngle(item->getAngle());
    // The payload holds a shared pointer. For a dropped object this matters, because the local
    // pointer to its new placed item ends with the calling overload.
    mapItem.setData(QMapImageItemDataModel(item));
    return mapItem;
}

QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<NamedDevice> &device)
{
    const QSharedPointer<MapImageItem> item = MapImageItem::create(0);
    item->setDevice(device);
    if (device && device->hasPosition()) {
        item->setPosMode(MapImageItem::PosModeGeographic);
        // Longitude is passed as x and latitude as y; swapping them would misplace the item.
        // Without a known position, the mode and position stay as create() set them.
        item->setPosition(device->getLongitude(), device->getLatitude());
    }
    return createMapImageItem(item);
}

QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<MapImageItem> item = MapImageItem::create(0);
    if (stream && stream->hasPosition()) {
        item->setPosMode(MapImageItem::PosModeGeographic);
        item->setPosition(stream->getLongitude(), stream->getLatitude());
        item->setDirection(stream->getDirection());
        item->setAngle(stream->getAngle());
        item->setRadius(stream->getRadius());
    } else {
        // The mode is left alone here, since there are no coordinates to justify the geographic
        // one. The sector faces direction 0 with radius 0.1 and an angle of 60.
        item->setDirection(0.0f);
        item->setRadius(DefaultStreamRadius);
        item->setAngle(DefaultStreamAngle);
    }
    item->setStream(stream);
    return createMapImageItem(item);
}

// This overload and the two below set only the target. Position, mode and sector stay as create()
// gives them.
QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<MapImage> &map)
{
    const QSharedPointer<MapImageItem> item = MapImageItem::create(0);
    item->setMapImage(map);
    return createMapImageItem(item);
}

QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<MosaicMedia> &mosaic)
{
    const QSharedPointer<MapImageItem> item = MapImageItem::create(0);
    item->setMosaic(mosaic);
    return createMapImageItem(item);
}

QMapImageItem QMapImageItemDataModel::createMapImageItem(const QSharedPointer<NamedProgramDevice> &program)
{
    const QSharedPointer<MapImageItem> item = MapImageItem::create(0);
    item->setProgram(program);
    return createMapImageItem(item);
}

// Only mode and geometry go back; the target and the name are not touched. Coordinates return in
// the single precision of the map item, so a longitude near 13.4 is kept in steps of about
// 0.000001.
void QMapImageItemDataModel::updateMapImageItem(const QMapImageItem &mapItem, const QSharedPointer<MapImageItem> &item)
{
    if (!item)
        return;
    if (isKnownPositionMode(mapItem.getPositionMode()))
        item->setPosMode(mapItem.getPositionMode());
    item->setPosition(mapItem.getX(), mapItem.getY());
    item->setDirection(mapItem.getDirection());
    item->setRadius(mapItem.getRadius());
    item->setAngle(mapItem.getAngle());
}

QSharedPointer<MapImageItem> QMapImageItemDataModel::getMapImageItem(const QMapImageItem &mapItem)
{
    // The cast gives null both for a missing payload and for one of another class, so one test
    // covers both.
    const auto *data = dynamic_cast<const QMapImageItemDataModel *>(mapItem.getData());
    return data ? data->getItem() : QSharedPointer<MapImageItem>();
}

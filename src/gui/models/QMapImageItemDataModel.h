#pragma once
// Joins the map widgets' items to the configured placed items: the payload a
// QMapImageItem carries, and the operations that build a map item from a
// placed item or a dropped object, write an edited geometry back, and find
// the placed item behind a map item.

#include "gui/widgets/maps/QMapImageItem.h"

#include <QSharedPointer>

class MapImage;
class MapImageItem;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;

class QMapImageItemDataModel : public QMapImageItemData
{
public:
    // Picture size of a video stream's item.
    static constexpr int OverviewWidth = 184;
    static constexpr int OverviewHeight = 115;
    // Sector of a dropped stream without a geographic position.
    static constexpr float DefaultStreamRadius = 0.1f;
    static constexpr float DefaultStreamAngle = 60.0f;

    QMapImageItemDataModel() = default;
    explicit QMapImageItemDataModel(const QSharedPointer<MapImageItem> &item);
    ~QMapImageItemDataModel() override;
    QMapImageItemData *clone() const override;

    const QSharedPointer<MapImageItem> &getItem() const { return m_item; }

    // A null placed item gives a map item of type 0 without data.
    static QMapImageItem createMapImageItem(const QSharedPointer<MapImageItem> &item);
    // New placed items (id 0) for objects dropped onto a map.
    static QMapImageItem createMapImageItem(const QSharedPointer<NamedDevice> &device);
    static QMapImageItem createMapImageItem(const QSharedPointer<NamedStreamDevice> &stream);
    static QMapImageItem createMapImageItem(const QSharedPointer<MapImage> &map);
    static QMapImageItem createMapImageItem(const QSharedPointer<MosaicMedia> &mosaic);
    static QMapImageItem createMapImageItem(const QSharedPointer<NamedProgramDevice> &program);
    // Position mode (1 or 2 only) and geometry of the map item into the placed item.
    static void updateMapImageItem(const QMapImageItem &mapItem, const QSharedPointer<MapImageItem> &item);
    // Null when the map item carries no data or data of another kind.
    static QSharedPointer<MapImageItem> getMapImageItem(const QMapImageItem &mapItem);

private:
    QMapImageItemDataModel(const QMapImageItemDataModel &) = default;

    QSharedPointer<MapImageItem> m_item;
};

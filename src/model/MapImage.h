#pragma once
// Configured maps (a still picture or geographic tiles) and the items placed
// on them. Items hold their stream, device, mosaic or program strongly and a
// linked map weakly, so links never keep another map alive.

#include "model/AbstractModel.h"
#include "model/MapImagePosition.h"
#include "model/ModelList.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <cstdint>

class MapImage;
class MosaicMedia;
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;

class MapImageItem
{
public:
    static constexpr int PosModeManual = 1;
    static constexpr int PosModeGeographic = 2;

    explicit MapImageItem(int id = 0);
    MapImageItem(const MapImageItem &other);
    MapImageItem &operator=(const MapImageItem &other);
    virtual ~MapImageItem();

    static QSharedPointer<MapImageItem> create(int id = 0);
    QSharedPointer<MapImageItem> clone() const;
    void copyFrom(const QSharedPointer<MapImageItem> &other);

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    double getPosX() const { return m_posX; }
    void setPosX(double x) { m_posX = x; }
    double getPosY() const { return m_posY; }
    void setPosY(double y) { m_posY = y; }
    void setPosition(double x, double y)
    {
        m_posX = x;
        m_posY = y;
    }
    float getDirection() const { return m_direction; }
    void setDirection(float direction) { m_direction = direction; }
    float getRadius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }
    int getPosMode() const { return m_posMode; }
    void setPosMode(int mode) { m_posMode = mode; }

    const QSharedPointer<NamedStreamDevice> &getStream() const { return m_stream; }
    void setStream(const QSharedPointer<NamedStreamDevice> &stream) { m_stream = stream; }
    const QSharedPointer<NamedDevice> &getDevice() const { return m_device; }
    void setDevice(const QSharedPointer<NamedDevice> &device) { m_device = device; }
    const QSharedPointer<MosaicMedia> &getMosaic() const { return m_mosaic; }
    void setMosaic(const QSharedPointer<MosaicMedia> &mosaic) { m_mosaic = mosaic; }
    const QSharedPointer<NamedProgramDevice> &getProgram() const { return m_program; }
    void setProgram(const QSharedPointer<NamedProgramDevice> &program) { m_program = program; }
    void setMapImage(const QSharedPointer<MapImage> &mapImage) { m_mapImage = mapImage; }
    // Null once the linked map is gone.
    QSharedPointer<MapImage> getMapImage() const { return m_mapImage.toStrongRef(); }
    bool hasTarget() const;

private:
    int m_id = 0;
    double m_posX = 0.0;
    double m_posY = 0.0;
    float m_direction = 0.0f;
    float m_radius = 0.0f;
    float m_angle = 0.0f;
    int m_posMode = PosModeManual;
    // Declared so that destruction releases the map link, program, mosaic, device, then stream.
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<NamedDevice> m_device;
    QSharedPointer<MosaicMedia> m_mosaic;
    QSharedPointer<NamedProgramDevice> m_program;
    QWeakPointer<MapImage> m_mapImage;
};

class MapImageItemList : public QList<QSharedPointer<MapImageItem>>
{
public:
    MapImageItemList() = default;
    virtual ~MapImageItemList() = default;

    static QSharedPointer<MapImageItemList> create();
    QSharedPointer<MapImageItem> getById(int id) const;
    QSharedPointer<MapImageItemList> clone() const;
    MapImageItemList copy() const;
};

class MapImage : public AbstractModel
{
public:
    static constexpr int TypeImage = 0;
    static constexpr int TypeGeographic = 1;
    static constexpr int BackgroundSatellite = 3;

    MapImage();
    // Shares the item list, as assignment does; clone() copies the items.
    MapImage(const MapImage &other);
    MapImage &operator=(const MapImage &other);
    ~MapImage() override;

    static QSharedPointer<MapImage> create();
    QSharedPointer<MapImage> clone() const;
    void copyFrom(const QSharedPointer<MapImage> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    int getBackground() const { return m_background; }
    void setBackground(int background) { m_background = background; }

    double getLatitude() const { return m_latitude; }
    void setLatitude(double latitude)
    {
        m_latitude = latitude;
        m_currentLatitude = latitude;
    }
    double getLongitude() const { return m_longitude; }
    void setLongitude(double longitude)
    {
        m_longitude = longitude;
        m_currentLongitude = longitude;
    }
    int getZoom() const { return m_zoom; }
    void setZoom(int zoom)
    {
        m_zoom = zoom;
        m_currentZoom = zoom;
    }
    double getCurrentLatitude() const { return m_currentLatitude; }
    void setCurrentLatitude(double latitude) { m_currentLatitude = latitude; }
    double getCurrentLongitude() const { return m_currentLongitude; }
    void setCurrentLongitude(double longitude) { m_currentLongitude = longitude; }
    int getCurrentZoom() const { return m_currentZoom; }
    void setCurrentZoom(int zoom) { m_currentZoom = zoom; }
    void resetCurrentPosition();
    MapImagePosition getCurrentPosition() const;

    const QSharedPointer<MapImageItemList> &getItems() const { return m_items; }
    void addItem(const QSharedPointer<MapImageItem> &item);
    void clearItems();
    void setItems(const MapImageItemList &items);
    int removeItemsWithStream(int id);
    int removeItemsWithDevice(int id);
    int removeItemsWithMosaic(int id);
    int removeItemsWithProgram(int id);
    int removeItemsWithMapImage(int id);

private:
    template <class Match> int removeItemsIf(Match match);

    uint32_t m_id = 0;
    QString m_name;
    int m_type = TypeImage;
    int m_background = 0;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    int m_zoom = 0;
    double m_currentLatitude = 0.0;
    double m_currentLongitude = 0.0;
    int m_currentZoom = 0;
    QSharedPointer<MapImageItemList> m_items;
};

class MapImageList : public ModelList<MapImage, MapImageList>
{
public:
    MapImageList() = default;
    ~MapImageList() override = default;

    QSharedPointer<MapImageItem> findItemById(int id) const;
    QSharedPointer<MapImageList> clone() const;
    // Empties every map's items (breaking map/mosaic cycles), then the list.
    void clearAll();
};

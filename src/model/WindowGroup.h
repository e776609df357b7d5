#pragma once
// A named set of detached windows that open together (a multi-screen view).
// Each window shows one stream, mosaic, cycle or map and keeps its place, size,
// display state and rank; the group keeps its windows in rank order.

#include "model/AbstractModel.h"
#include "model/ModelList.h"

#include <QList>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <cstdint>

class CycleStreamDevice;
class MapImage;
class MosaicMedia;
class NamedStreamDevice;

class WindowGroupItem
{
public:
    // Stored item types of the target.
    static constexpr int ItemTypeStream = 1;
    static constexpr int ItemTypeMosaic = 2;
    static constexpr int ItemTypeCycle = 3;
    static constexpr int ItemTypeMapImage = 4;

    // Display states.
    static constexpr int16_t ScreenNormal = 0;
    static constexpr int16_t ScreenMaximized = 1;
    static constexpr int16_t ScreenFull = 2;

    WindowGroupItem() = default;
    WindowGroupItem(const QSharedPointer<NamedStreamDevice> &stream, int16_t screen, int posX, int posY, int width,
                    int height, int id, int16_t rank);
    WindowGroupItem(const QSharedPointer<MosaicMedia> &mosaic, int16_t screen, int posX, int posY, int width,
                    int height, int id, int16_t rank);
    WindowGroupItem(const QSharedPointer<CycleStreamDevice> &cycle, int16_t screen, int posX, int posY, int width,
                    int height, int id, int16_t rank);
    WindowGroupItem(const QSharedPointer<MapImage> &mapImage, int16_t screen, int posX, int posY, int width, int height,
                    int id, int16_t rank);
    WindowGroupItem(const WindowGroupItem &) = default;
    WindowGroupItem &operator=(const WindowGroupItem &) = default;
    virtual ~WindowGroupItem();

    static QSharedPointer<WindowGroupItem> create();
    // A new window with the same values, sharing the target.
    QSharedPointer<WindowGroupItem> clone() const;

    static bool rankLessThan(const QSharedPointer<WindowGroupItem> &a, const QSharedPointer<WindowGroupItem> &b);
    bool rankLessThan(const WindowGroupItem &other) const { return m_rank < other.m_rank; }

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    int16_t getScreen() const { return m_screen; }
    void setScreen(int16_t screen) { m_screen = screen; }
    int getPosX() const { return m_posX; }
    void setPosX(int posX) { m_posX = posX; }
    int getPosY() const { return m_posY; }
    void setPosY(int posY) { m_posY = posY; }
    int getWidth() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int getHeight() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    QPoint getPosition() const { return QPoint(m_posX, m_posY); }
    void setPosition(const QPoint &position);
    QSize getSize() const { return QSize(m_width, m_height); }
    void setSize(const QSize &size);
    int16_t getRank() const { return m_rank; }
    void setRank(int16_t rank) { m_rank = rank; }

    const QSharedPointer<NamedStreamDevice> &getStream() const { return m_stream; }
    void setStream(const QSharedPointer<NamedStreamDevice> &stream) { m_stream = stream; }
    const QSharedPointer<MosaicMedia> &getMosaic() const { return m_mosaic; }
    void setMosaic(const QSharedPointer<MosaicMedia> &mosaic) { m_mosaic = mosaic; }
    const QSharedPointer<CycleStreamDevice> &getCycle() const { return m_cycle; }
    void setCycle(const QSharedPointer<CycleStreamDevice> &cycle) { m_cycle = cycle; }
    const QSharedPointer<MapImage> &getMapImage() const { return m_mapImage; }
    void setMapImage(const QSharedPointer<MapImage> &mapImage) { m_mapImage = mapImage; }

    // Stream, mosaic, cycle, then map image decide the stored type; 0 without target.
    int getItemType() const;

private:
    // The placement every kind of window shares.
    WindowGroupItem(int16_t screen, int posX, int posY, int width, int height, int id, int16_t rank);

    int m_id = 0;
    int16_t m_screen = ScreenNormal;
    int m_posX = 0;
    int m_posY = 0;
    int m_width = 0;
    int m_height = 0;
    int16_t m_rank = 0;
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<MosaicMedia> m_mosaic;
    QSharedPointer<CycleStreamDevice> m_cycle;
    QSharedPointer<MapImage> m_mapImage;
};

using WindowGroupItemList = QList<QSharedPointer<WindowGroupItem>>;

class WindowGroup : public AbstractModel
{
public:
    WindowGroup();
    WindowGroup(const WindowGroup &other);
    // Copies id and name and makes new windows from the other's, in its order,
    // so that the copy's windows change apart; the targets are shared.
    WindowGroup &operator=(const WindowGroup &other);
    ~WindowGroup() override;

    static QSharedPointer<WindowGroup> create();
    QSharedPointer<WindowGroup> clone() const;
    void copyFrom(const QSharedPointer<WindowGroup> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    WindowGroupItemList &getItems() { return m_items; }
    const WindowGroupItemList &getItems() const { return m_items; }
    // Appends and sorts by rank; a null window is not added.
    void addItem(const QSharedPointer<WindowGroupItem> &item);
    void clearItems();
    // Renumbers the given windows 1, 2, 3 ... in the given order and takes them.
    void setItems(const WindowGroupItemList &items);

    int removeItemsWithStream(int id);
    int removeItemsWithMosaic(int id);
    int removeItemsWithCycle(int id);
    int removeItemsWithMapImage(int id);

private:
    template <class Match> int removeItemsIf(Match match);

    uint32_t m_id = 0;
    QString m_name;
    WindowGroupItemList m_items;
};

class WindowGroupList : public ModelList<WindowGroup, WindowGroupList>
{
public:
    WindowGroupList() = default;
    ~WindowGroupList() override = default;

    QSharedPointer<WindowGroupList> clone() const;
    // Empties every group's windows, then the list.
    void clearAll();
};

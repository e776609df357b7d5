#pragma once
// A named sequence of streams and mosaics that the player shows one after the
// other in the same grid, each for `delay` seconds, starting again after the last.

#include "model/AbstractModel.h"
#include "model/ModelList.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class MosaicMedia;
class NamedStreamDevice;

// One entry of a cycle: a stream or a mosaic at a rank. The stream wins when
// both are set (stored item type and what the player shows).
class CycleStreamDeviceItem
{
public:
    static constexpr int ItemTypeStream = 1;
    static constexpr int ItemTypeMosaic = 2;

    CycleStreamDeviceItem() = default;
    CycleStreamDeviceItem(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream);
    CycleStreamDeviceItem(int16_t rank, const QSharedPointer<MosaicMedia> &mosaic);
    CycleStreamDeviceItem(const CycleStreamDeviceItem &) = default;
    CycleStreamDeviceItem &operator=(const CycleStreamDeviceItem &) = default;
    virtual ~CycleStreamDeviceItem();

    bool operator<(const CycleStreamDeviceItem &other) const { return m_rank < other.m_rank; }

    int16_t getRank() const { return m_rank; }
    const QSharedPointer<NamedStreamDevice> &getStream() const { return m_stream; }
    const QSharedPointer<MosaicMedia> &getMosaic() const { return m_mosaic; }
    // 1 stream, 2 mosaic, 0 when the entry has no target.
    int getItemType() const;

private:
    int16_t m_rank = 0;
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<MosaicMedia> m_mosaic;
};

class CycleStreamDevice : public AbstractModel
{
public:
    static constexpr int DefaultDelay = 10;
    // The longest delay a timer can wait: its interval is an int of milliseconds.
    static constexpr int MaxDelay = 2147483;

    CycleStreamDevice();
    CycleStreamDevice(const CycleStreamDevice &other);
    CycleStreamDevice &operator=(const CycleStreamDevice &other);
    ~CycleStreamDevice() override;

    static QSharedPointer<CycleStreamDevice> create();
    QSharedPointer<CycleStreamDevice> clone() const;
    void copyFrom(const QSharedPointer<CycleStreamDevice> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int getDelay() const { return m_delay; }
    // 0 means the default delay; every other value is kept, negative ones included.
    void setDelay(int delay);

    QList<CycleStreamDeviceItem> &getItems() { return m_items; }
    const QList<CycleStreamDeviceItem> &getItems() const { return m_items; }
    void addItem(const CycleStreamDeviceItem &item);
    // Keeps the given order, ranks included.
    void setItems(const QList<CycleStreamDeviceItem> &items);
    void clearItems();

    // The first entry of that rank, else the first entry. An empty cycle gives
    // an entry without target, which the player treats as an error.
    const CycleStreamDeviceItem &getItemByRank(short rank) const;
    // The entry at that place (1 for the first) once the entries are ordered
    // by rank, entries of one rank kept in list order; outside 1..count the
    // first of that order. Players step through a cycle by place, so ranks
    // with gaps (1, 2, 5) still show every entry. Empty: as getItemByRank.
    const CycleStreamDeviceItem &getItemAtPosition(int position) const;

    int removeStream(int streamId);
    int removeMosaic(int mosaicId);

private:
    uint32_t m_id = 0;
    QString m_name;
    int m_delay = DefaultDelay;
    QList<CycleStreamDeviceItem> m_items;
    const CycleStreamDeviceItem m_noItem{};
};

class CycleStreamDeviceList : public ModelList<CycleStreamDevice, CycleStreamDeviceList>
{
public:
    CycleStreamDeviceList() = default;
    ~CycleStreamDeviceList() override = default;

    // New cycles whose entries share their streams and mosaics with ours.
    QSharedPointer<CycleStreamDeviceList> clone() const;
    // Empties every cycle's entries (they hold mosaics others hold too), then the list.
    void clearAll();
};

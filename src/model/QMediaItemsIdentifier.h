#pragma once
// An ordered list of playable items (mosaics, devices, streams, cycles, window
// groups, map images, program devices), each by kind and id, with the map
// views that go with it, and its one-line text form, e.g.
//   "M3|idx=7:lat=48.8566:long=2.35222:zoom=12;D5;P9|idx=0:lat=43:long=1.5:zoom=8;"
//
// A map image item (type 5) may carry no position: one read from "P9;", one
// made by addItem, or one whose position the caller did not know. Such an item
// is written "P9;". Readers treat an empty position list of a type-5 item as
// "keep the map's own view" and never take a first position without checking;
// a made-up default would open the map at latitude 0, longitude 0, zoom 0.
//
// A plain value: copies share the list until one changes, so a copy may be
// handed to another thread.

#include "model/MapImagePosition.h"

#include <QList>
#include <QString>

class QMediaItemsIdentifierEntry
{
public:
    static constexpr int TypeMosaic = 0;
    static constexpr int TypeDevice = 1;
    static constexpr int TypeStream = 2;
    static constexpr int TypeCycle = 3;
    static constexpr int TypeWindowGroup = 4;
    static constexpr int TypeMapImage = 5;
    static constexpr int TypeProgramDevice = 6;
    // An item whose text begins with none of the seven letters.
    static constexpr int TypeUnknown = -1;

    QMediaItemsIdentifierEntry() = default;
    QMediaItemsIdentifierEntry(int type, int id, const QList<MapImagePosition> &positions = {})
        : type(type), id(id), positions(positions)
    {
    }

    // Kind and id; positions are not compared.
    bool operator==(const QMediaItemsIdentifierEntry &other) const { return type == other.type && id == other.id; }
    bool operator!=(const QMediaItemsIdentifierEntry &other) const { return !(*this == other); }

    int type = TypeUnknown;
    int id = 0;
    QList<MapImagePosition> positions;
};

class QMediaItemsIdentifier
{
public:
    QMediaItemsIdentifier() = default;
    QMediaItemsIdentifier(const QMediaItemsIdentifier &) = default;
    QMediaItemsIdentifier &operator=(const QMediaItemsIdentifier &) = default;
    virtual ~QMediaItemsIdentifier();

    bool isEmpty() const { return m_items.isEmpty(); }
    QList<QMediaItemsIdentifierEntry> &getItems() { return m_items; }
    const QList<QMediaItemsIdentifierEntry> &getItems() const { return m_items; }

    // Same kinds and ids in the same order.
    bool operator==(const QMediaItemsIdentifier &other) const { return m_items == other.m_items; }
    bool operator!=(const QMediaItemsIdentifier &other) const { return !(*this == other); }

    void addMosaic(int id, const QList<MapImagePosition> &positions);
    void addDevice(int id);
    void addStream(int id);
    void addCycle(int id);
    void addWindowGroup(int id);
    void addMapImage(int id, const MapImagePosition &position);
    void addProgramDevice(int id);
    void addItem(int id, int type);
    void addItemWithPosition(int id, int type, const MapImagePosition &position);
    void addItemWithPositions(int id, int type, const QList<MapImagePosition> &positions);

    // Numbers in the C locale; latitude and longitude to six significant digits.
    QString toString() const;
    // Never fails: a malformed piece still gives an item.
    static QMediaItemsIdentifier fromString(const QString &text);

private:
    QList<QMediaItemsIdentifierEntry> m_items;
};

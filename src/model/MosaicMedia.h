/*
 * Holds mosaics as ranked cells plus the code of the grid layout they are drawn in. A cell is a
 * small value object built for one target and read through const accessors, so a mosaic changes by
 * gaining, losing or replacing cells. The mosaic keeps those cells in order, and the list class
 * adds deep enough copying and teardown on top of the shared list operations. Copies at any of
 * these levels still point to the same streams, maps and programs.
 */
#pragma once
// A named arrangement of streams, maps and programs shown together in a grid.
// Cells are kept in rank order; a cell holds exactly one target.

#include "model/AbstractModel.h"
#include "model/MapImagePosition.h"
#include "model/ModelList.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class MapImage;
class NamedProgramDevice;
class NamedStreamDevice;
class NamedStreamDeviceList;

class MosaicMediaItem
{
public:
    // The types start at 1, which leaves 0 free for a cell without a target.
    static constexpr int ItemTypeStream = 1;
    static constexpr int ItemTypeMapImage = 2;
    static constexpr int ItemTypeProgram = 3;

    MosaicMediaItem() = default;
    MosaicMediaItem(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream);
    MosaicMediaItem(int16_t rank, const QSharedPointer<MapImage> &mapImage);
    MosaicMediaItem(int16_t rank, const QSharedPointer<NamedProgramDevice> &program);
    MosaicMediaItem(const MosaicMediaItem &) = default;
    MosaicMediaItem &operator=(const MosaicMediaItem &) = default;
    virtual ~MosaicMediaItem();

    // Compares the rank alone, so two cells with the same rank are equivalent for sorting even
    // when their targets differ.
    bool operator<(const MosaicMediaItem &other) const { return m_rank < other.m_rank; }

    int16_t getRank() const { return m_rank; }
    const QSharedPointer<NamedStreamDevice> &getStream() const { return m_stream; }
    const QSharedPointer<MapImage> &getMapImage() const { return m_mapImage; }
    const QSharedPointer<NamedProgramDevice> &getProgram() const { return m_program; }
    // Stream, then map image, then program decide the stored type; 0 without target.
    int getItemType() const;

private:
    int16_t m_rank = 0;
    QSharedPointer<NamedStreamDevice> m_stream;
    QSharedPointer<MapImage> m_mapImage;
    QSharedPointer<NamedProgramDevice> m_program;
};

class MosaicMedia : public AbstractModel
{
public:
    MosaicMedia();
    MosaicMedia(const MosaicMedia &other);
    MosaicMedia &operator=(const MosaicMedia &other);
    ~MosaicMedia() override;

    static QSharedPointer<MosaicMedia> create();
    QSharedPointer<MosaicMedia> clone() const;
    void copyFrom(const QSharedPointer<MosaicMedia> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int getPatternId() const { return m_patternId; }
    void setPatternId(int patternId) { m_patternId = patternId; }
    // Gives direct access to the stored list. Changes made through it bypass the sorting in
    // addItem, so the caller has to keep the rank order.
    QList<MosaicMediaItem> &getItems() { return m_items; }
    const QList<MosaicMediaItem> &getItems() const { return m_items; }

    // The rank decides the position, not the order of calls: adding rank 5 and then rank 2 puts
    // the second stream first.
    void addStream(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream);
    void addMapImage(int16_t rank, const QSharedPointer<MapImage> &mapImage);
    void addProgram(int16_t rank, const QSharedPointer<NamedProgramDevice> &program);
    // Replaces the whole content, including map and program cells, not just the streams.
    void setStreams(const QSharedPointer<NamedStreamDeviceList> &streams);
    void clearItems();
    // Returns the number of cells removed, 0 when the stream is not shown. The id is compared as
    // an unsigned 32-bit number.
    int removeStream(int streamId);
    int removeProgram(int programId);
    bool hasDevice(int deviceId) const;
    QList<MapImagePosition> getMapPositions() const;

private:
    void addItem(const MosaicMediaItem &item);

    uint32_t m_id = 0;
    QString m_name;
    // The default 0 is not a code in the pattern table, so MosaicPattern::createById returns null
    // for it until a real code is set.
    int m_patternId = 0;
    QList<MosaicMediaItem> m_items;
};

// Passing itself as the second template argument makes the inherited create() and append() work
// with MosaicMediaList instead of a general base type.
class MosaicMediaList : public ModelList<MosaicMedia, MosaicMediaList>
{
public:
    MosaicMediaList() = default;
    ~MosaicMediaList() override = default;

    QSharedPointer<MosaicMediaList> clone() const;
    // Empties every mosaic's cells (breaking mosaic/map cycles), then the list.
    void clearAll();
};

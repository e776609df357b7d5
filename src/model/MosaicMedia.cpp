/*
 * Keeps the cells of a mosaic sorted by rank and answers questions about what they show. The typed
 * add methods wrap their target in a cell and go through one sorted insertion, while replacing the
 * streams numbers the cells itself. Removal and device lookup work through the cells' targets and
 * skip cells of another type. Cells hold strong references, so emptying them is what lets go of
 * the targets.
 */
#include "model/MosaicMedia.h"

#include "model/MapImage.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include <algorithm>

MosaicMediaItem::MosaicMediaItem(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream)
    : m_rank(rank), m_stream(stream)
{
}

MosaicMediaItem::MosaicMediaItem(int16_t rank, const QSharedPointer<MapImage> &mapImage)
    : m_rank(rank), m_mapImage(mapImage)
{
}

MosaicMediaItem::MosaicMediaItem(int16_t rank, const QSharedPointer<NamedProgramDevice> &program)
    : m_rank(rank), m_program(program)
{
}

MosaicMediaItem::~MosaicMediaItem() = default;

int MosaicMediaItem::getItemType() const
{
    if (m_stream)
        return ItemTypeStream;
    if (m_mapImage)
        return ItemTypeMapImage;
    if (m_program)
        return ItemTypeProgram;
    return 0;
}

MosaicMedia::MosaicMedia() = default;

// The cells are copied as values, so adding or removing cells in the copy leaves the original
// alone, yet both mosaics point to the same streams, maps and programs. The base class part starts
// fresh and is not copied from the other object.
MosaicMedia::MosaicMedia(const MosaicMedia &other)
    : AbstractModel(), m_id(other.m_id), m_name(other.m_name), m_patternId(other.m_patternId), m_items(other.m_items)
{
}

MosaicMedia &MosaicMedia::operator=(const MosaicMedia &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_patternId = other.m_patternId;
    m_items = other.m_items;
    return *this;
}

MosaicMedia::~MosaicMedia() = default;

QSharedPointer<MosaicMedia> MosaicMedia::create()
{
    return QSharedPointer<MosaicMedia>(new MosaicMedia());
}

QSharedPointer<MosaicMedia> MosaicMedia::clone() const
{
    return QSharedPointer<MosaicMedia>(new MosaicMedia(*this));
}

void MosaicMedia::copyFrom(const QSharedPointer<MosaicMedia> &other)
{
    if (other)
        *this = *other;
}

void MosaicMedia::addItem(const MosaicMediaItem &item)
{
    m_items.append(item);
    // Sorting after each insertion puts ranks 1, 3 and a new 2 in the order 1, 2, 3. std::sort
    // promises no order among equal ranks, so distinct ranks are needed for a predictable layout.
    std::sort(m_items.begin(), m_items.end());
}

void MosaicMedia::addStream(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream)
{
    addItem(MosaicMediaItem(rank, stream));
}

void MosaicMedia::addMapImage(int16_t rank, const QSharedPointer<MapImage> &mapImage)
{
    addItem(MosaicMediaItem(rank, mapImage));
}

void MosaicMedia::addProgram(int16_t rank, const QSharedPointer<NamedProgramDevice> &program)
{
    addItem(MosaicMediaItem(rank, program));
}

void MosaicMedia::setStreams(const QSharedPointer<NamedStreamDeviceList> &streams)
{
    // Taken first: the list may hold the streams only through our own cells.
    const QSharedPointer<NamedStreamDeviceList> keep = streams;
    m_items.clear();
    // A null list therefore empties the mosaic and leaves it so.
    if (!keep)
        return;
    // Ranks start at 1 and follow the list order, so the cells are already sorted and need no
    // std::sort. Three streams get ranks 1, 2 and 3. A null entry still takes a cell and a rank.
    int16_t rank = 0;
    for (const QSharedPointer<NamedStreamDevice> &stream : *keep)
        m_items.append(MosaicMediaItem(++rank, stream));
}

void MosaicMedia::clearItems()
{
    // Assigning a new list also gives up the old buffer, which QList::clear may keep.
    m_items = QList<MosaicMediaItem>();
}

int MosaicMedia::removeStream(int streamId)
{
    // Goes on after a match because the same stream may fill several cells. The iterator moves on
    // only when nothing was erased, since erase already returns the following cell. Remaining
    // cells keep their ranks: removing the middle one of 1, 2, 3 leaves 1 and 3.
    int removed = 0;
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->getStream() && it->getStream()->getId() == static_cast<uint32_t>(streamId)) {
            it = m_items.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

int MosaicMedia::removeProgram(int programId)
{
    int removed = 0;
    for (auto it = m_items.begin(); it != m_items.end();) {
        // Only the program pointer is compared, so a stream cell with the same id number stays.
        if (it->getProgram() && it->getProgram()->getId() == static_cast<uint32_t>(programId)) {
            it = m_items.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

bool MosaicMedia::hasDevice(int deviceId) const
{
    // Looks at stream cells only; a device that is present solely through a program or a map does
    // not count.
    for (const MosaicMediaItem &item : m_items) {
        const QSharedPointer<NamedStreamDevice> &stream = item.getStream();
        if (stream && stream->getNamedDevice() && stream->getNamedDevice()->getId() == static_cast<uint32_t>(deviceId))
            return true;
    }
    return false;
}

QList<MapImagePosition> MosaicMedia::getMapPositions() const
{
    // One entry per map cell, in cell order, so a map placed in two cells appears twice.
    QList<MapImagePosition> positions;
    for (const MosaicMediaItem &item : m_items) {
        if (item.getMapImage())
            positions.append(item.getMapImage()->getCurrentPosition());
    }
    return positions;
}

QSharedPointer<MosaicMediaList> MosaicMediaList::clone() const
{
    QSharedPointer<MosaicMediaList> list = create();
    // Null entries are carried over as null, so indexes match between the two lists.
    for (const QSharedPointer<MosaicMedia> &mosaic : *this)
        list->Base::append(mosaic ? mosaic->clone() : QSharedPointer<MosaicMedia>());
    return list;
}

void MosaicMediaList::clearAll()
{
    // The cells go first, because after clear() the mosaics can no longer be reached from here. A
    // mosaic that is also held elsewhere loses its cells too.
    for (const QSharedPointer<MosaicMedia> &mosaic : *this) {
        if (mosaic)
            mosaic->clearItems();
    }
    clear();
}

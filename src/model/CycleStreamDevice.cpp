#include "model/CycleStreamDevice.h"

#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <vector>

CycleStreamDeviceItem::CycleStreamDeviceItem(int16_t rank, const QSharedPointer<NamedStreamDevice> &stream)
    : m_rank(rank), m_stream(stream)
{
}

CycleStreamDeviceItem::CycleStreamDeviceItem(int16_t rank, const QSharedPointer<MosaicMedia> &mosaic)
    : m_rank(rank), m_mosaic(mosaic)
{
}

CycleStreamDeviceItem::~CycleStreamDeviceItem() = default;

int CycleStreamDeviceItem::getItemType() const
{
    if (m_stream)
        return ItemTypeStream;
    if (m_mosaic)
        return ItemTypeMosaic;
    return 0;
}

CycleStreamDevice::CycleStreamDevice() = default;

CycleStreamDevice::CycleStreamDevice(const CycleStreamDevice &other)
    : AbstractModel(), m_id(other.m_id), m_name(other.m_name), m_delay(other.m_delay), m_items(other.m_items)
{
}

CycleStreamDevice &CycleStreamDevice::operator=(const CycleStreamDevice &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_items = other.m_items;
    m_delay = other.m_delay;
    return *this;
}

CycleStreamDevice::~CycleStreamDevice() = default;

QSharedPointer<CycleStreamDevice> CycleStreamDevice::create()
{
    return QSharedPointer<CycleStreamDevice>(new CycleStreamDevice());
}

QSharedPointer<CycleStreamDevice> CycleStreamDevice::clone() const
{
    return QSharedPointer<CycleStreamDevice>(new CycleStreamDevice(*this));
}

void CycleStreamDevice::copyFrom(const QSharedPointer<CycleStreamDevice> &other)
{
    if (other)
        *this = *other;
}

void CycleStreamDevice::setDelay(int delay)
{
    m_delay = delay == 0 ? DefaultDelay : delay;
}

void CycleStreamDevice::addItem(const CycleStreamDeviceItem &item)
{
    m_items.append(item);
    std::sort(m_items.begin(), m_items.end());
}

void CycleStreamDevice::setItems(const QList<CycleStreamDeviceItem> &items)
{
    // Copied first: the argument may be our own list.
    const QList<CycleStreamDeviceItem> given = items;
    m_items.clear();
    for (const CycleStreamDeviceItem &item : given)
        m_items.append(item);
}

void CycleStreamDevice::clearItems()
{
    m_items.clear();
}

const CycleStreamDeviceItem &CycleStreamDevice::getItemByRank(short rank) const
{
    if (m_items.isEmpty()) {
        TkCore::logWarning("[Model] Cycle #%u has no entry (asked for rank %d)", static_cast<unsigned>(m_id),
                           static_cast<int>(rank));
        return m_noItem;
    }
    for (const CycleStreamDeviceItem &item : m_items) {
        if (item.getRank() == rank)
            return item;
    }
    return m_items.constFirst();
}

const CycleStreamDeviceItem &CycleStreamDevice::getItemAtPosition(int position) const
{
    if (m_items.isEmpty()) {
        TkCore::logWarning("[Model] Cycle #%u has no entry (asked for place %d)", static_cast<unsigned>(m_id),
                           position);
        return m_noItem;
    }
    std::vector<qsizetype> order(static_cast<size_t>(m_items.size()));
    for (qsizetype i = 0; i < m_items.size(); ++i)
        order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return m_items.at(a).getRank() < m_items.at(b).getRank(); });
    const bool inside = position >= 1 && position <= m_items.size();
    return m_items.at(order[inside ? static_cast<size_t>(position - 1) : 0]);
}

int CycleStreamDevice::removeStream(int streamId)
{
    const auto removed = m_items.removeIf([streamId](const CycleStreamDeviceItem &item) {
        return item.getStream() && item.getStream()->getId() == static_cast<uint32_t>(streamId);
    });
    return static_cast<int>(removed);
}

int CycleStreamDevice::removeMosaic(int mosaicId)
{
    const auto removed = m_items.removeIf([mosaicId](const CycleStreamDeviceItem &item) {
        return item.getMosaic() && item.getMosaic()->getId() == static_cast<uint32_t>(mosaicId);
    });
    return static_cast<int>(removed);
}

QSharedPointer<CycleStreamDeviceList> CycleStreamDeviceList::clone() const
{
    QSharedPointer<CycleStreamDeviceList> list = create();
    for (const QSharedPointer<CycleStreamDevice> &cycle : *this)
        list->Base::append(cycle ? cycle->clone() : QSharedPointer<CycleStreamDevice>());
    return list;
}

void CycleStreamDeviceList::clearAll()
{
    for (const QSharedPointer<CycleStreamDevice> &cycle : *this) {
        if (cycle)
            cycle->clearItems();
    }
    clear();
}

/*
 * Models a group of windows, each with a screen, a rectangle, a rank and the medium it shows.
 * addItem keeps the windows sorted by rank, and setItems renumbers a given list and feeds it
 * through addItem. Copying a group clones its windows, so moving one in the copy leaves the
 * original alone. The remove methods drop windows by the id of their medium, and WindowGroupList
 * applies cloning and clearing to whole groups.
 */
#include "model/WindowGroup.h"

#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "toolkit/core/Log.h"

#include <algorithm>

// Leaves all four media unset, so getItemType gives 0 until one is assigned. The other
// constructors delegate here for the geometry.
WindowGroupItem::WindowGroupItem(int16_t screen, int posX, int posY, int width, int height, int id, int16_t rank)
    : m_id(id), m_screen(screen), m_posX(posX), m_posY(posY), m_width(width), m_height(height), m_rank(rank)
{
}

WindowGroupItem::WindowGroupItem(const QSharedPointer<NamedStreamDevice> &stream, int16_t screen, int posX, int posY,
                                 int width, int height, int id, int16_t rank)
    : WindowGroupItem(screen, posX, posY, width, height, id, rank)
{
    // Assigned in the body because a delegating constructor cannot initialize members of its own.
    m_stream = stream;
}

WindowGroupItem::WindowGroupItem(const QSharedPointer<MosaicMedia> &mosaic, int16_t screen, int posX, int posY,
                                 int width, int height, int id, int16_t rank)
    : WindowGroupItem(screen, posX, posY, width, height, id, rank)
{
    m_mosaic = mosaic;
}

WindowGroupItem::WindowGroupItem(const QSharedPointer<CycleStreamDevice> &cycle, int16_t screen, int posX, int posY,
                                 int width, int height, int id, int16_t rank)
    : WindowGroupItem(screen, posX, posY, width, height, id, rank)
{
    m_cycle = cycle;
}

WindowGroupItem::WindowGroupItem(const QSharedPointer<MapImage> &mapImage, int16_t screen, int posX, int posY,
                                 int width, int height, int id, int16_t rank)
    : WindowGroupItem(screen, posX, posY, width, height, id, rank)
{
    m_mapImage = mapImage;
}

WindowGroupItem::~WindowGroupItem() = default;

QSharedPointer<WindowGroupItem> WindowGroupItem::create()
{
    return QSharedPointer<WindowGroupItem>(new WindowGroupItem());
}

QSharedPointer<WindowGroupItem> WindowGroupItem::clone() const
{
    return QSharedPointer<WindowGroupItem>(new WindowGroupItem(*this));
}

// Dereferences both pointers, so neither may be null.
bool WindowGroupItem::rankLessThan(const QSharedPointer<WindowGroupItem> &a, const QSharedPointer<WindowGroupItem> &b)
{
    return a->rankLessThan(*b);
}

void WindowGroupItem::setPosition(const QPoint &position)
{
    m_posX = position.x();
    m_posY = position.y();
}

void WindowGroupItem::setSize(const QSize &size)
{
    m_width = size.width();
    m_height = size.height();
}

// The order of the tests decides if several media are set: with both a stream and a cycle, the
// window counts as a stream.
int WindowGroupItem::getItemType() const
{
    if (m_stream)
        return ItemTypeStream;
    if (m_mosaic)
        return ItemTypeMosaic;
    if (m_cycle)
        return ItemTypeCycle;
    if (m_mapImage)
        return ItemTypeMapImage;
    return 0;
}

WindowGroup::WindowGroup() = default;

// The copy gets a fresh AbstractModel base; operator= fills in only the members of this class.
WindowGroup::WindowGroup(const WindowGroup &other) : AbstractModel()
{
    *this = other;
}

WindowGroup &WindowGroup::operator=(const WindowGroup &other)
{
    // Emptying our windows first would lose the source's when it is ourselves.
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    WindowGroupItemList copies;
    copies.reserve(other.m_items.size());
    for (const QSharedPointer<WindowGroupItem> &item : other.m_items) {
        // Null windows are dropped here, whereas WindowGroupList::clone keeps null groups.
        if (item)
            copies.append(item->clone());
    }
    // The source's order is taken over without sorting again.
    m_items = copies;
    return *this;
}

WindowGroup::~WindowGroup() = default;

QSharedPointer<WindowGroup> WindowGroup::create()
{
    return QSharedPointer<WindowGroup>(new WindowGroup());
}

QSharedPointer<WindowGroup> WindowGroup::clone() const
{
    return QSharedPointer<WindowGroup>(new WindowGroup(*this));
}

void WindowGroup::copyFrom(const QSharedPointer<WindowGroup> &other)
{
    if (other)
        *this = *other;
}

void WindowGroup::addItem(const QSharedPointer<WindowGroupItem> &item)
{
    // A null entry would crash the sort below, whose comparison dereferences both sides.
    if (!item) {
        TkCore::logWarning("[Model] Window group #%u: null window not added", static_cast<unsigned>(m_id));
        return;
    }
    m_items.append(item);
    // Sorting happens only on adding, so a rank changed later on a window already in the list does
    // not move it. std::sort is not stable: windows of equal rank may end up in either order.
    std::sort(m_items.begin(), m_items.end(),
              [](const QSharedPointer<WindowGroupItem> &a, const QSharedPointer<WindowGroupItem> &b) {
                  return WindowGroupItem::rankLessThan(a, b);
              });
}

void WindowGroup::clearItems()
{
    // Only our references go; a window held elsewhere lives on.
    m_items.clear();
}

void WindowGroup::setItems(const WindowGroupItemList &items)
{
    // Copied first: the argument may be our own list.
    const WindowGroupItemList given = items;
    m_items.clear();
    int16_t rank = 0;
    for (const QSharedPointer<WindowGroupItem> &item : given) {
        if (!item)
            continue;
        // Ranks run from 1 in the given order and nulls use up no number: a, null, b become a 1
        // and b 2. The rank must be set before addItem, which sorts by it. The windows are not
        // cloned, so the caller's objects are renumbered too.
        item->setRank(++rank);
        addItem(item);
    }
}

// Removes each window for which match returns true and returns how many went. Null entries are
// kept and never reach match, so the predicates can take a reference.
template <class Match> int WindowGroup::removeItemsIf(Match match)
{
    return static_cast<int>(
        m_items.removeIf([&match](const QSharedPointer<WindowGroupItem> &item) { return item && match(*item); }));
}

int WindowGroup::removeItemsWithStream(int id)
{
    return removeItemsIf([id](const WindowGroupItem &item) {
        // Compares ids, not pointers, so windows showing another object with the same stream id go
        // as well. The cast matches the unsigned getId: an id of -1 is compared as 4294967295.
        return item.getStream() && item.getStream()->getId() == static_cast<uint32_t>(id);
    });
}

int WindowGroup::removeItemsWithMosaic(int id)
{
    return removeItemsIf([id](const WindowGroupItem &item) {
        // A window without a mosaic stays, whatever the id of its own medium, since ids are
        // compared within one kind only.
        return item.getMosaic() && item.getMosaic()->getId() == static_cast<uint32_t>(id);
    });
}

int WindowGroup::removeItemsWithCycle(int id)
{
    return removeItemsIf([id](const WindowGroupItem &item) {
        return item.getCycle() && item.getCycle()->getId() == static_cast<uint32_t>(id);
    });
}

int WindowGroup::removeItemsWithMapImage(int id)
{
    return removeItemsIf([id](const WindowGroupItem &item) {
        return item.getMapImage() && item.getMapImage()->getId() == static_cast<uint32_t>(id);
    });
}

QSharedPointer<WindowGroupList> WindowGroupList::clone() const
{
    QSharedPointer<WindowGroupList> list = create();
    // Each group is cloned with its windows, and a null group keeps its place so that indexes
    // still match.
    for (const QSharedPointer<WindowGroup> &group : *this)
        list->Base::append(group ? group->clone() : QSharedPointer<WindowGroup>());
    return list;
}

void WindowGroupList::clearAll()
{
    // Emptying the groups first means that a group still held elsewhere loses its windows as well;
    // clear() alone would leave them in it.
    for (const QSharedPointer<WindowGroup> &group : *this) {
        if (group)
            group->clearItems();
    }
    clear();
}

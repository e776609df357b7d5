/*
 * Filters the media tree for different views. One proxy keeps the tree and tests each row's type
 * bits and text, while the stream filter works on leaves. There isLeaf() tells which source items
 * can be listed at all, and acceptsLeaf() decides which of them are shown. A search pattern takes
 * precedence over the selected items, and for streams a selection takes precedence over the
 * category mask. The type tests rely on a QStandardItemModel as the direct source.
 */
#include "gui/models/QMediaListProxies.h"

#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QStandardItemModel>

namespace
{

// The index must belong to the given model, so a proxy index has to be mapped to the source first.
// A null result also covers items of another class.
QMediaStreamItem *mediaItem(const QAbstractItemModel *model, const QModelIndex &index)
{
    auto *standard = qobject_cast<const QStandardItemModel *>(model);
    if (!standard || !index.isValid())
        return nullptr;
    return dynamic_cast<QMediaStreamItem *>(standard->itemFromIndex(index));
}

// Gives -1 for a stream without a device, a value that matches none of the category groups below.
int categoryOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream || !stream->getNamedDevice())
        return -1;
    return stream->getNamedDevice()->getCategory();
}

} // namespace

QCategoryProxyModel::QCategoryProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

QCategoryProxyModel::~QCategoryProxyModel() = default;

bool QCategoryProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

QMediaCategoryProxyModel::QMediaCategoryProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

QMediaCategoryProxyModel::~QMediaCategoryProxyModel() = default;

void QMediaCategoryProxyModel::setCategoryMask(int mask)
{
    beginResetModel();
    m_categoryMask = mask;
    endResetModel();
}

bool QMediaCategoryProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    auto *standard = qobject_cast<QStandardItemModel *>(sourceModel());
    if (!standard)
        return false;
    QStandardItem *item = standard->itemFromIndex(standard->index(sourceRow, 0, sourceParent));
    if (!item)
        return false;
    // A mask of -1 switches the type test off. Otherwise one common bit is enough: with mask 5,
    // type 4 passes (4 & 5 is 4) and type 2 fails (2 & 5 is 0). An item without type data reads as
    // 0 and fails under any mask but -1. Rows that pass must still satisfy the base filter.
    if (m_categoryMask != -1 && (item->data(QMediaStreamItem::TypeRole).toInt() & m_categoryMask) == 0)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

QStreamFilterProxyModel::QStreamFilterProxyModel(QObject *parent) : QLeafProxyModel(parent) {}

QStreamFilterProxyModel::~QStreamFilterProxyModel() = default;

void QStreamFilterProxyModel::setCategoryMask(int mask)
{
    beginResetModel();
    m_categoryMask = mask;
    // The leaves are rebuilt between the begin and end of the reset, so that no view sees the new
    // mask together with the old leaves. setSelectedItems() keeps the same order.
    resetLeaves();
    endResetModel();
}

void QStreamFilterProxyModel::setSelectedItems(const QList<SelectedItem> &items)
{
    beginResetModel();
    m_selected = items;
    resetLeaves();
    endResetModel();
}

bool QStreamFilterProxyModel::isSelected(int type, int id) const
{
    // Type and id must both match, so a selected mosaic 5 does not select stream 5.
    return m_selected.contains(SelectedItem(type, id));
}

// Asks whether the stream's device is selected, not the stream itself. The device category gives
// the type to look for: a stream of device 12 in category 4 matches a selected camera 12. The same
// grouping is written out in the three functions below, so a change to one has to be made in the
// others too.
bool QStreamFilterProxyModel::isStreamDeviceSelected(const QSharedPointer<NamedStreamDevice> &stream) const
{
    const int category = categoryOf(stream);
    if (category < 0)
        return false;
    const int id = int(stream->getNamedDevice()->getId());
    switch (category) {
    case 1:
        return isSelected(QMediaStreamItem::MediaTypeServer, id);
    case 2:
    case 4:
        return isSelected(QMediaStreamItem::MediaTypeCamera, id);
    case 3:
    case 6:
        return isSelected(QMediaStreamItem::MediaTypeOther, id);
    default:
        return false;
    }
}

bool QStreamFilterProxyModel::isServerStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    return categoryOf(stream) == 1;
}

bool QStreamFilterProxyModel::isCameraStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    const int category = categoryOf(stream);
    return category == 2 || category == 4;
}

bool QStreamFilterProxyModel::isOtherSourceStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    const int category = categoryOf(stream);
    return category == 3 || category == 6;
}

bool QStreamFilterProxyModel::isLeaf(const QModelIndex &sourceIndex) const
{
    // An item with children is never a leaf, whatever object it carries.
    if (!qobject_cast<QStandardItemModel *>(sourceModel()) || !sourceIndex.isValid() ||
        sourceModel()->hasChildren(sourceIndex))
        return false;
    QMediaStreamItem *item = mediaItem(sourceModel(), sourceIndex);
    if (!item)
        return false;
    // Input ports are left out of the list. An item without any of the objects tested here, such
    // as a plain group, is no leaf even when it is empty.
    if (const auto stream = item->getNamedStreamDevice())
        return !stream->isInputPort();
    return item->getMosaicMedia() || item->getCycleStreamDevice() || item->getWindowGroup() || item->getMapImage() ||
           item->getNamedProgramDevice();
}

bool QStreamFilterProxyModel::acceptsLeaf(const QModelIndex &sourceIndex) const
{
    if (!QLeafProxyModel::acceptsLeaf(sourceIndex))
        return false;
    // During a search, each leaf that passed the base test is shown; selection and category mask
    // do not narrow the result.
    if (!filterRegExp().pattern().isEmpty())
        return true;
    QMediaStreamItem *item = mediaItem(sourceModel(), sourceIndex);
    if (!item)
        return false;
    // A mosaic is listed when it is selected itself or when the device of one of its cells is.
    // With camera 12 selected, each mosaic showing a stream of that camera appears. The category
    // mask plays no part, so with nothing selected no mosaic is listed. Cycles, window groups and
    // maps follow the same rule.
    if (const auto mosaic = item->getMosaicMedia()) {
        if (isSelected(QMediaStreamItem::MediaTypeMosaic, int(mosaic->getId())))
            return true;
        for (const MosaicMediaItem &cell : mosaic->getItems()) {
            if (cell.getStream() && isStreamDeviceSelected(cell.getStream()))
                return true;
        }
        return false;
    }
    if (const auto cycle = item->getCycleStreamDevice()) {
        if (isSelected(QMediaStreamItem::MediaTypeCycle, int(cycle->getId())))
            return true;
        for (const CycleStreamDeviceItem &entry : cycle->getItems()) {
            if (entry.getStream() && isStreamDeviceSelected(entry.getStream()))
                return true;
        }
        return false;
    }
    if (const auto group = item->getWindowGroup()) {
        if (isSelected(QMediaStreamItem::MediaTypeWindowGroup, int(group->getId())))
            return true;
        for (const auto &window : group->getItems()) {
            if (window && window->getStream() && isStreamDeviceSelected(window->getStream()))
                return true;
        }
        return false;
    }
    if (const auto map = item->getMapImage()) {
        if (isSelected(QMediaStreamItem::MediaTypeMapImage, int(map->getId())))
            return true;
        // The list of placed items can be null, and so can its entries; entries without a stream,
        // such as links to other maps, are passed over.
        if (const auto &placed = map->getItems()) {
            for (const auto &entry : *placed) {
                if (entry && entry->getStream() && isStreamDeviceSelected(entry->getStream()))
                    return true;
            }
        }
        return false;
    }
    if (const auto stream = item->getNamedStreamDevice()) {
        if (isSelected(QMediaStreamItem::MediaTypeStream, int(stream->getId())))
            return true;
        // As soon as anything is selected, a stream must be selected itself to be listed. The
        // category mask below counts only for an empty selection.
        if (!m_selected.isEmpty())
            return false;
        // Mask -1 has every bit set and admits all three groups, yet a stream without a device, or
        // with a category outside the groups, is still rejected.
        if ((m_categoryMask & QMediaStreamItem::MediaTypeServer) && isServerStream(stream))
            return true;
        if ((m_categoryMask & QMediaStreamItem::MediaTypeCamera) && isCameraStream(stream))
            return true;
        if ((m_categoryMask & QMediaStreamItem::MediaTypeOther) && isOtherSourceStream(stream))
            return true;
        return false;
    }
    // A program has no streams to look through here, so only its own selection lists it.
    if (const auto program = item->getNamedProgramDevice())
        return isSelected(QMediaStreamItem::MediaTypeProgram, int(program->getId()));
    return false;
}

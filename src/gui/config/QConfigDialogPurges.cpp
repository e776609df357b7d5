// The purges: when a device, stream, program, mosaic, cycle or map is deleted,
// its database row and the rows that refer to it go through the schema's
// triggers, and these operations bring the objects held in memory in line.
// They write nothing themselves; the empty checks they run belong to the pages.

#include "gui/config/QConfigDialogController.h"

#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"

#include <QPersistentModelIndex>
#include <QStandardItemModel>

namespace
{

// The containers a scan took members from, with their rows, last row first.
// The pointers are only compared, never followed: an empty check may delete
// the container.
struct Purged {
    QList<const AbstractModel *> containers;
    QList<int> rows;
};

// Runs the removal on the container of each row given: the top-level rows
// holding this kind of container, last row first, taken as a copy since a
// change of the model during a removal has them read again. A row's
// container is taken without a reference: no reference count is touched. A
// row that no longer holds this kind is passed over. The removals change no
// row of the model, so the row numbers hold until the empty checks start.
template <typename Container, typename Remove>
Purged removeMembers(QStandardItemModel *model, QList<int> rows, Container *(QMediaStreamItem::*get)() const,
                     Remove remove)
{
    Purged purged;
    if (!model)
        return purged;
    for (int row : rows) {
        QStandardItem *cell = model->item(row, 0);
        if (!cell || cell->type() != QMediaStreamItem::ItemType)
            continue;
        Container *container = (static_cast<QMediaStreamItem *>(cell)->*get)();
        if (container && remove(*container) > 0) {
            purged.containers.append(container);
            purged.rows.append(row);
        }
    }
    return purged;
}

// The empty checks of the rows a removal changed, in the order they were
// visited; the result is that of the last check run, true when none ran. Only
// those rows get a check: a container saved empty, or one that never held the
// deleted item, stays. A failed check leaves its message in the error while
// later ones go on. The indexes are persistent because a check deletes rows
// and may re-sort the model.
template <typename Check> bool checkEmpty(QStandardItemModel *model, const Purged &purged, Check check)
{
    bool result = true;
    if (purged.rows.isEmpty())
        return result;
    QList<QPersistentModelIndex> rows;
    rows.reserve(purged.rows.size());
    for (int row : purged.rows)
        rows.append(QPersistentModelIndex(model->index(row, 0)));
    for (const QPersistentModelIndex &row : std::as_const(rows)) {
        if (row.isValid())
            result = check(QModelIndex(row));
    }
    return result;
}

} // namespace

QStandardItemModel *QConfigDialogController::purgeModel() const
{
    return m_models ? m_models->getMediaModel() : nullptr;
}

const QConfigDialogController::ContainerRows &QConfigDialogController::containerRows()
{
    QStandardItemModel *model = purgeModel();
    if (model != m_containerRowsModel) {
        // Any change of the model's rows or of their items may move a container: the rows are read again.
        for (const QMetaObject::Connection &connection : std::as_const(m_containerRowsWatch))
            disconnect(connection);
        m_containerRowsWatch.clear();
        m_containerRowsModel = model;
        m_containerRowsValid = false;
        if (model) {
            const auto forget = [this] { m_containerRowsValid = false; };
            m_containerRowsWatch << connect(model, &QAbstractItemModel::rowsInserted, this, forget)
                                 << connect(model, &QAbstractItemModel::rowsRemoved, this, forget)
                                 << connect(model, &QAbstractItemModel::rowsMoved, this, forget)
                                 << connect(model, &QAbstractItemModel::layoutChanged, this, forget)
                                 << connect(model, &QAbstractItemModel::modelReset, this, forget)
                                 << connect(model, &QAbstractItemModel::dataChanged, this, forget)
                                 << connect(model, &QObject::destroyed, this, [this] {
                                        m_containerRowsModel = nullptr;
                                        m_containerRowsValid = false;
                                        m_containerRowsWatch.clear();
                                    });
        }
    }
    if (!m_containerRowsValid) {
        m_containerRows = ContainerRows();
        for (int row = model ? model->rowCount() - 1 : -1; row >= 0; --row) {
            QStandardItem *cell = model->item(row, 0);
            if (!cell || cell->type() != QMediaStreamItem::ItemType)
                continue;
            const auto *item = static_cast<const QMediaStreamItem *>(cell);
            if (item->mosaicMediaData())
                m_containerRows.mosaics.append(row);
            if (item->cycleStreamDeviceData())
                m_containerRows.cycles.append(row);
            if (item->windowGroupData())
                m_containerRows.windowGroups.append(row);
            if (item->mapImageData())
                m_containerRows.mapImages.append(row);
        }
        m_containerRowsValid = true;
    }
    return m_containerRows;
}

bool QConfigDialogController::purgeStreamFromMosaics(int streamId, QError *error)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mosaics, &QMediaStreamItem::mosaicMediaData,
                                      [streamId](MosaicMedia &mosaic) { return mosaic.removeStream(streamId); });
    const bool result = checkEmpty(
        purgeModel(), purged, [this, error](const QModelIndex &row) { return m_mosaics.purgeEmptyMosaic(row, error); });
    refreshMosaicsPage(purged.containers);
    return result;
}

bool QConfigDialogController::purgeProgramFromMosaics(int programId, QError *error)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mosaics, &QMediaStreamItem::mosaicMediaData,
                                      [programId](MosaicMedia &mosaic) { return mosaic.removeProgram(programId); });
    const bool result = checkEmpty(
        purgeModel(), purged, [this, error](const QModelIndex &row) { return m_mosaics.purgeEmptyMosaic(row, error); });
    refreshMosaicsPage(purged.containers);
    return result;
}

bool QConfigDialogController::purgeStreamFromCycles(int streamId, QError *error)
{
    const auto purged = removeMembers(purgeModel(), containerRows().cycles, &QMediaStreamItem::cycleStreamDeviceData,
                                      [streamId](CycleStreamDevice &cycle) { return cycle.removeStream(streamId); });
    const bool result = checkEmpty(purgeModel(), purged, [this, error](const QModelIndex &row) {
        return m_cycles.deleteCycleIfEmpty(row, error);
    });
    refreshCyclesPage(purged.containers);
    return result;
}

void QConfigDialogController::purgeMosaicFromCycles(int mosaicId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().cycles, &QMediaStreamItem::cycleStreamDeviceData,
                                      [mosaicId](CycleStreamDevice &cycle) { return cycle.removeMosaic(mosaicId); });
    refreshCyclesPage(purged.containers);
}

bool QConfigDialogController::purgeStreamFromWindowGroups(int streamId, QError *error)
{
    const auto purged = removeMembers(purgeModel(), containerRows().windowGroups, &QMediaStreamItem::windowGroupData,
                                      [streamId](WindowGroup &group) { return group.removeItemsWithStream(streamId); });
    const bool result = checkEmpty(purgeModel(), purged, [this, error](const QModelIndex &row) {
        return m_windowGroups.deleteWindowGroupIfEmpty(row, error);
    });
    refreshWindowGroupsPage(purged.containers);
    return result;
}

void QConfigDialogController::purgeMosaicFromWindowGroups(int mosaicId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().windowGroups, &QMediaStreamItem::windowGroupData,
                                      [mosaicId](WindowGroup &group) { return group.removeItemsWithMosaic(mosaicId); });
    refreshWindowGroupsPage(purged.containers);
}

void QConfigDialogController::purgeCycleFromWindowGroups(int cycleId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().windowGroups, &QMediaStreamItem::windowGroupData,
                                      [cycleId](WindowGroup &group) { return group.removeItemsWithCycle(cycleId); });
    refreshWindowGroupsPage(purged.containers);
}

void QConfigDialogController::purgeMapImageFromWindowGroups(int mapImageId)
{
    const auto purged =
        removeMembers(purgeModel(), containerRows().windowGroups, &QMediaStreamItem::windowGroupData,
                      [mapImageId](WindowGroup &group) { return group.removeItemsWithMapImage(mapImageId); });
    refreshWindowGroupsPage(purged.containers);
}

void QConfigDialogController::purgeDeviceFromMapImages(int deviceId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mapImages, &QMediaStreamItem::mapImageData,
                                      [deviceId](MapImage &map) { return map.removeItemsWithDevice(deviceId); });
    refreshMapsImagePage(purged.containers);
}

void QConfigDialogController::purgeStreamFromMapImages(int streamId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mapImages, &QMediaStreamItem::mapImageData,
                                      [streamId](MapImage &map) { return map.removeItemsWithStream(streamId); });
    refreshMapsImagePage(purged.containers);
}

void QConfigDialogController::purgeProgramFromMapImages(int programId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mapImages, &QMediaStreamItem::mapImageData,
                                      [programId](MapImage &map) { return map.removeItemsWithProgram(programId); });
    refreshMapsImagePage(purged.containers);
}

void QConfigDialogController::purgeMosaicFromMapImages(int mosaicId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mapImages, &QMediaStreamItem::mapImageData,
                                      [mosaicId](MapImage &map) { return map.removeItemsWithMosaic(mosaicId); });
    refreshMapsImagePage(purged.containers);
}

void QConfigDialogController::purgeMapImageFromMapImages(int mapImageId)
{
    const auto purged = removeMembers(purgeModel(), containerRows().mapImages, &QMediaStreamItem::mapImageData,
                                      [mapImageId](MapImage &map) { return map.removeItemsWithMapImage(mapImageId); });
    refreshMapsImagePage(purged.containers);
}

void QConfigDialogController::refreshMosaicsPage(const QList<const AbstractModel *> &changed)
{
    m_mosaics.showCurrentObjectAfterPurge(changed);
}

void QConfigDialogController::refreshCyclesPage(const QList<const AbstractModel *> &changed)
{
    m_cycles.showCurrentObjectAfterPurge(changed);
}

void QConfigDialogController::refreshWindowGroupsPage(const QList<const AbstractModel *> &changed)
{
    m_windowGroups.showCurrentObjectAfterPurge(changed);
}

void QConfigDialogController::refreshMapsImagePage(const QList<const AbstractModel *> &changed)
{
    m_maps.showMapImageAfterPurge(changed);
}

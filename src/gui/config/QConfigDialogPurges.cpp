// The purges: when a device, stream, program, mosaic, cycle or map is deleted,
// its database row and the rows that refer to it go through the schema's
// triggers, and these operations bring the objects held in memory in line.
// They write nothing themselves; the empty checks they run belong to the pages.

#include "gui/config/QConfigDialogController.h"

#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/WindowGroup.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QTreeView>

namespace
{

// Runs the removal on the container of every top-level row that holds one and
// returns the rows it removed members from, last row first. Only those rows
// get an empty check afterwards: a container saved empty, or one that never
// held the deleted item, stays. The indexes are persistent because an empty
// check deletes rows and may re-sort the model.
template <typename Container, typename Remove>
QList<QPersistentModelIndex> removeMembers(QStandardItemModel *model,
                                           QSharedPointer<Container> (QMediaStreamItem::*get)() const, Remove remove)
{
    QList<QPersistentModelIndex> changed;
    if (!model)
        return changed;
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        QStandardItem *cell = model->item(row, 0);
        if (!cell || cell->type() != QMediaStreamItem::ItemType)
            continue;
        auto *item = static_cast<QMediaStreamItem *>(cell);
        const QSharedPointer<Container> container = (item->*get)();
        if (container && remove(*container) > 0)
            changed.append(QPersistentModelIndex(model->index(row, 0)));
    }
    return changed;
}

// The empty checks, in the order the rows were visited; the result is that of
// the last check run, true when none ran. A failed check leaves its message in
// the error while later ones go on.
template <typename Check> bool checkEmpty(const QList<QPersistentModelIndex> &rows, Check check)
{
    bool result = true;
    for (const QPersistentModelIndex &row : rows) {
        if (row.isValid())
            result = check(QModelIndex(row));
    }
    return result;
}

// Shows the page list's current row again, so that the form lists no removed member.
template <typename Show> void refresh(QTreeView *listView, Show show)
{
    if (listView && listView->selectionModel())
        show(listView->selectionModel()->currentIndex());
}

} // namespace

QStandardItemModel *QConfigDialogController::purgeModel() const
{
    return m_models ? m_models->getMediaModel() : nullptr;
}

bool QConfigDialogController::purgeStreamFromMosaics(int streamId, QError *error)
{
    const auto rows = removeMembers(purgeModel(), &QMediaStreamItem::getMosaicMedia,
                                    [streamId](MosaicMedia &mosaic) { return mosaic.removeStream(streamId); });
    const bool result =
        checkEmpty(rows, [this, error](const QModelIndex &row) { return m_mosaics.purgeEmptyMosaic(row, error); });
    refreshMosaicsPage();
    return result;
}

bool QConfigDialogController::purgeProgramFromMosaics(int programId, QError *error)
{
    const auto rows = removeMembers(purgeModel(), &QMediaStreamItem::getMosaicMedia,
                                    [programId](MosaicMedia &mosaic) { return mosaic.removeProgram(programId); });
    const bool result =
        checkEmpty(rows, [this, error](const QModelIndex &row) { return m_mosaics.purgeEmptyMosaic(row, error); });
    refreshMosaicsPage();
    return result;
}

bool QConfigDialogController::purgeStreamFromCycles(int streamId, QError *error)
{
    const auto rows = removeMembers(purgeModel(), &QMediaStreamItem::getCycleStreamDevice,
                                    [streamId](CycleStreamDevice &cycle) { return cycle.removeStream(streamId); });
    const bool result =
        checkEmpty(rows, [this, error](const QModelIndex &row) { return m_cycles.deleteCycleIfEmpty(row, error); });
    refreshCyclesPage();
    return result;
}

void QConfigDialogController::purgeMosaicFromCycles(int mosaicId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getCycleStreamDevice,
                  [mosaicId](CycleStreamDevice &cycle) { return cycle.removeMosaic(mosaicId); });
    refreshCyclesPage();
}

bool QConfigDialogController::purgeStreamFromWindowGroups(int streamId, QError *error)
{
    const auto rows = removeMembers(purgeModel(), &QMediaStreamItem::getWindowGroup,
                                    [streamId](WindowGroup &group) { return group.removeItemsWithStream(streamId); });
    const bool result = checkEmpty(
        rows, [this, error](const QModelIndex &row) { return m_windowGroups.deleteWindowGroupIfEmpty(row, error); });
    refreshWindowGroupsPage();
    return result;
}

void QConfigDialogController::purgeMosaicFromWindowGroups(int mosaicId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getWindowGroup,
                  [mosaicId](WindowGroup &group) { return group.removeItemsWithMosaic(mosaicId); });
    refreshWindowGroupsPage();
}

void QConfigDialogController::purgeCycleFromWindowGroups(int cycleId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getWindowGroup,
                  [cycleId](WindowGroup &group) { return group.removeItemsWithCycle(cycleId); });
    refreshWindowGroupsPage();
}

void QConfigDialogController::purgeMapImageFromWindowGroups(int mapImageId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getWindowGroup,
                  [mapImageId](WindowGroup &group) { return group.removeItemsWithMapImage(mapImageId); });
    refreshWindowGroupsPage();
}

void QConfigDialogController::purgeDeviceFromMapImages(int deviceId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getMapImage,
                  [deviceId](MapImage &map) { return map.removeItemsWithDevice(deviceId); });
    refreshMapsImagePage();
}

void QConfigDialogController::purgeStreamFromMapImages(int streamId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getMapImage,
                  [streamId](MapImage &map) { return map.removeItemsWithStream(streamId); });
    refreshMapsImagePage();
}

void QConfigDialogController::purgeProgramFromMapImages(int programId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getMapImage,
                  [programId](MapImage &map) { return map.removeItemsWithProgram(programId); });
    refreshMapsImagePage();
}

void QConfigDialogController::purgeMosaicFromMapImages(int mosaicId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getMapImage,
                  [mosaicId](MapImage &map) { return map.removeItemsWithMosaic(mosaicId); });
    refreshMapsImagePage();
}

void QConfigDialogController::purgeMapImageFromMapImages(int mapImageId)
{
    removeMembers(purgeModel(), &QMediaStreamItem::getMapImage,
                  [mapImageId](MapImage &map) { return map.removeItemsWithMapImage(mapImageId); });
    refreshMapsImagePage();
}

void QConfigDialogController::refreshMosaicsPage()
{
    refresh(m_dialog->mosaicsPage()->listView(), [this](const QModelIndex &index) { m_mosaics.showMosaic(index); });
}

void QConfigDialogController::refreshCyclesPage()
{
    refresh(m_dialog->cyclesPage()->listView(), [this](const QModelIndex &index) { m_cycles.showCycleForm(index); });
}

void QConfigDialogController::refreshWindowGroupsPage()
{
    refresh(m_dialog->windowGroupsPage()->listView(),
            [this](const QModelIndex &index) { m_windowGroups.showWindowGroupForm(index); });
}

void QConfigDialogController::refreshMapsImagePage()
{
    refresh(m_dialog->mapsImagePage()->listView(), [this](const QModelIndex &index) { m_maps.showMapImage(index); });
}

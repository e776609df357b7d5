// The view list's context menu and the arrow keys, which select and play the
// next or previous entry of the media list, or step through the main grid's
// cells while one of them is shown alone.

#include "gui/media/QMediaSelectorViewController.h"

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedStreamDevice.h"

#include <QAction>
#include <QMenu>

// Unlike exec, popup returns while the menu is still open, so the menu must outlive this call. The
// controller therefore keeps it in contextMenu.
void QMediaListMessagePresenter::popupMenu(QMenu *menu, const QPoint &globalPos)
{
    menu->popup(globalPos);
}

// Without a manager the answer is true, which sends stepItem on to the lists instead of to a grid
// that cannot be stepped.
bool QMediaListPlayTarget::areAllCellsVisible(int grid)
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    return !manager || manager->areAllCellsVisible(grid);
}

void QMediaListPlayTarget::maximizeNextCell(int grid)
{
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->maximizeNextCell(grid);
}

void QMediaListPlayTarget::maximizePreviousCell(int grid)
{
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->maximizePreviousCell(grid);
}

// The point is in viewport coordinates, as indexAt and the mapToGlobal call below both expect. A
// click beside the entries, or with nothing selected, opens no menu.
void QMediaSelectorViewController::showContextMenu(const QPoint &p)
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    if (!list || !playAction)
        return;
    QDataListView *data = list->getDataView();
    if (!data->indexAt(p).isValid())
        return;
    QItemSelectionModel *selection = data->selectionModel();
    if (!selection || selection->selectedIndexes().isEmpty())
        return;
    if (!contextMenu)
        contextMenu = std::make_unique<QMenu>();
    // The menu object is reused, so it is emptied and filled again at each opening.
    contextMenu->clear();
    contextMenu->addAction(playAction);
    presenter()->popupMenu(contextMenu.get(), data->viewport()->mapToGlobal(p));
}

void QMediaSelectorViewController::playNextItem()
{
    stepItem(true);
}

void QMediaSelectorViewController::playPreviousItem()
{
    stepItem(false);
}

// Tries three targets in order: the grid cells while one is shown alone, then the view list, then
// the source list. The source list is stepped only when stepViewList returns false.
void QMediaSelectorViewController::stepItem(bool forward)
{
    if (!target()->areAllCellsVisible(MainGrid)) {
        if (forward)
            target()->maximizeNextCell(MainGrid);
        else
            target()->maximizePreviousCell(MainGrid);
        return;
    }
    if (!stepViewList(forward))
        stepSourceList(forward);
}

namespace
{
bool isVideoStream(const QMediaStreamItem *item)
{
    const QSharedPointer<NamedStreamDevice> stream = item ? item->getNamedStreamDevice() : nullptr;
    return stream && stream->getType() == NamedStreamDevice::TypeVideo;
}
} // namespace

// True means the key is dealt with, even if no other entry could be played. False is returned only
// when a model is missing or there is not exactly one valid selected entry.
bool QMediaSelectorViewController::stepViewList(bool forward)
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    QItemSelectionModel *selection = list ? list->getDataView()->selectionModel() : nullptr;
    if (!selection || !streamFilterProxyModel)
        return false;
    const QModelIndexList indexes = selection->selectedIndexes();
    if (indexes.size() != 1 || !indexes.first().isValid())
        return false;
    const QModelIndex selected = indexes.first();
    const QMediaStreamItem *selectedItem = viewEntry(selected);
    const int selectedKind = selectedItem ? selectedItem->data(QMediaStreamItem::TypeRole).toInt() : 0;
    const int selectedId = selectedItem ? selectedItem->data(QMediaStreamItem::IdRole).toInt() : 0;
    const int rows = streamFilterProxyModel->rowCount();

    QModelIndex candidate = selected;
    // Every row is visited at most once before the walk is back at the selection.
    for (int visited = 0; visited <= rows; ++visited) {
        // The walk wraps at both ends. With 4 rows, going forward from row 3 computes 4 and
        // continues at row 0; going backward from row 0 computes -1 and continues at row 3.
        const int row = candidate.row() + (forward ? 1 : -1);
        if (forward)
            candidate = row < rows ? candidate.sibling(row, candidate.column()) : streamFilterProxyModel->index(0, 0);
        else
            candidate =
                row >= 0 ? candidate.sibling(row, candidate.column()) : streamFilterProxyModel->index(rows - 1, 0);
        // Back at the start, or no valid row: there is nothing else to play, so the selection
        // stays.
        if (!candidate.isValid() || candidate == selected)
            return true;
        const QMediaStreamItem *item = viewEntry(candidate);
        bool acceptable;
        // From a MediaTypeServer entry, only video streams with the same IdRole value are
        // accepted. From any other entry, only those with a non-video stream are skipped; an entry
        // without a stream is accepted.
        if (selectedKind == QMediaStreamItem::MediaTypeServer)
            acceptable = item && item->data(QMediaStreamItem::IdRole).toInt() == selectedId && isVideoStream(item);
        else
            acceptable = !(item && item->getNamedStreamDevice() && !isVideoStream(item));
        if (!acceptable)
            continue;
        if (streamFilterProxyModel->hasIndex(candidate.row(), candidate.column())) {
            // The selection moves along with playback, so the next key press steps on from this
            // row.
            selection->select(candidate, QItemSelectionModel::ClearAndSelect);
            playSelectedItem(candidate);
        }
        return true;
    }
    return true;
}

// Moves exactly one row with no filter on the kind of entry. With 3 rows, forward from row 2 has
// no sibling and goes to row 0, and backward from row 0 goes to row 2.
void QMediaSelectorViewController::stepSourceList(bool forward)
{
    QCompactCategorizedListView *list = view ? view->getListView() : nullptr;
    QItemSelectionModel *selection = list ? list->getServerView()->selectionModel() : nullptr;
    if (!selection || !mediaCategoryProxyModel)
        return;
    const QModelIndexList indexes = selection->selectedIndexes();
    if (indexes.size() != 1 || !indexes.first().isValid())
        return;
    const QModelIndex selected = indexes.first();
    QModelIndex next = selected.sibling(selected.row() + (forward ? 1 : -1), selected.column());
    if (!next.isValid())
        next = selected.sibling(forward ? 0 : mediaCategoryProxyModel->rowCount() - 1, 0);
    // In a list of one row the wrap leads back to the selected entry, which is not played again.
    if (next == selected || !mediaCategoryProxyModel->hasIndex(next.row(), next.column()))
        return;
    selection->select(next, QItemSelectionModel::ClearAndSelect);
    playMedia(next);
}

// The result views of the search panel: the selection in whichever view is
// visible, activating a result by search mode, scrolling to the result
// nearest a time, pausing thumbnail downloads while the list moves, and the
// deletion of a bookmark.

#include "gui/search/QSearchPanelViewController.h"

#include "app/paths/ProgramDeviceList.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "model/NamedDevice.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdlib>

// Connects the two result views, list and tree, with the one result model behind them. Each view
// shows the model through its own proxy, so indexes are converted with toSource and fromSource
// before they cross between a view and m_resultModel. visibleView and visibleProxy both follow
// isListMode() and therefore belong together. A newly selected result goes from selectSourceIndex
// through activateSourceItem to activateSearchEvent, where the search mode decides whether it is
// played or its cash details are fetched. The remaining methods scroll by time, hold back
// thumbnail downloads during scrolling and delete a bookmark.
QAbstractItemView *QSearchPanelViewController::visibleView() const
{
    QSearchEventListView *lists = m_view ? m_view->getEventListView() : nullptr;
    if (!lists)
        return nullptr;
    if (isListMode())
        return lists->getListView();
    return lists->getTreeView();
}

// May return null, so callers check it along with the view.
QAbstractProxyModel *QSearchPanelViewController::visibleProxy() const
{
    if (isListMode())
        return m_listProxy;
    return m_treeProxy;
}

// The table's proxy shows the results through a filter of its own.
QModelIndex QSearchPanelViewController::toSource(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    // The index's own model decides, not the current mode, so an index of the hidden view is
    // converted correctly too. For the tree, this one call crosses both of its filters.
    if (m_treeProxy && index.model() == m_treeProxy)
        return m_treeProxy->mapToStandardModel(index);
    if (m_listProxy && index.model() == m_listProxy)
        return m_listProxy->mapToSource(index);
    // An index of any other model, including one that is already a source index, comes out
    // invalid.
    return QModelIndex();
}

// Unlike toSource(), this depends on the mode: the result fits only the view that is visible now.
// It is invalid when a filter hides the row.
QModelIndex QSearchPanelViewController::fromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    if (isListMode())
        return m_listProxy ? m_listProxy->mapFromSource(sourceIndex) : QModelIndex();
    if (!m_treeProxy)
        return QModelIndex();
    // The reverse way takes two steps, from the model to the inner filter and from there to the
    // tree's proxy.
    return m_treeProxy->mapFromSource(m_treeProxy->innerFilter()->mapFromSource(sourceIndex));
}

QModelIndex QSearchPanelViewController::selectedIndex(QAbstractItemView *view) const
{
    QItemSelectionModel *selection = view ? view->selectionModel() : nullptr;
    if (!selection)
        return QModelIndex();
    const QModelIndexList indexes = selection->selectedIndexes();
    // A selected table row can contribute several cells; the first one stands for the result.
    return indexes.isEmpty() ? QModelIndex() : indexes.first();
}

// On false, both output parameters are left untouched. On true, the event can still be null if the
// item holds none.
bool QSearchPanelViewController::getSelectedSearchEvent(QSharedPointer<SearchEvent> &event,
                                                        QModelIndex &sourceIndex) const
{
    const QModelIndex index = selectedIndex(visibleView());
    if (!index.isValid() || !m_resultModel)
        return false;
    const QModelIndex source = toSource(index);
    // Rows that are not search results, and indexes that could not be converted, fail the cast and
    // count as no selection.
    auto *item = dynamic_cast<QSearchEventItem *>(m_resultModel->itemFromIndex(source));
    if (!item)
        return false;
    event = item->getSearchEvent();
    sourceIndex = source;
    return true;
}

QSharedPointer<SearchEvent> QSearchPanelViewController::getSelectedEvent() const
{
    QSharedPointer<SearchEvent> event;
    QModelIndex source;
    if (!getSelectedSearchEvent(event, source))
        return nullptr;
    return event;
}

// Clears the selection, withdraws a cash fetch still under way and puts the player's first picture
// into its error state.
void QSearchPanelViewController::clearSelection()
{
    // Nothing selected: no answer of an earlier selection may show.
    abandonCashFetch();
    if (QAbstractItemView *view = visibleView())
        if (view->selectionModel())
            view->selectionModel()->clear();
    // The player is optional, and its first cell is asked for only when there is one.
    QMediaGridView *player = m_view ? m_view->getEventPlayerGridView() : nullptr;
    if (!player || player->getCellCount() < 1)
        return;
    if (auto *stream = dynamic_cast<QStreamView *>(player->getFirstMediaView()))
        if (QImageCanvas *canvas = stream->getImageCanvas())
            canvas->setErrorState(true);
}

// Selects a result given by its model index and activates it, but only if it is not the selected
// one already. Repeating the call therefore does not restart playback or a cash fetch.
void QSearchPanelViewController::selectSourceIndex(const QModelIndex &sourceIndex, bool scrollTo, bool *changed)
{
    QAbstractItemView *view = visibleView();
    QAbstractProxyModel *proxy = visibleProxy();
    bool change = false;
    if (view && proxy && view->selectionModel()) {
        const QModelIndex index = fromSource(sourceIndex);
        const QModelIndex selected = selectedIndex(view);
        // Row and column alone could match in different branches or models, so the internal
        // pointer and the model are compared too. Two invalid indexes are equal: a hidden result
        // with nothing selected is no change.
        if (index.row() != selected.row() || index.column() != selected.column() ||
            index.internalPointer() != selected.internalPointer() || index.model() != selected.model()) {
            view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
            if (scrollTo)
                view->scrollTo(index, QAbstractItemView::EnsureVisible);
            change = true;
        }
    }
    // Activation comes after the selection is set, so code that asks for the selected event during
    // it finds the new one.
    if (change)
        activateSourceItem(sourceIndex);
    // The caller may pass null if it does not need the answer.
    if (changed)
        *changed = change;
}

void QSearchPanelViewController::activateSourceItem(const QModelIndex &sourceIndex)
{
    auto *item = m_resultModel && sourceIndex.isValid()
                     ? dynamic_cast<QSearchEventItem *>(m_resultModel->itemFromIndex(sourceIndex))
                     : nullptr;
    if (item)
        activateSearchEvent(item->getSearchEvent(), false);
}

void QSearchPanelViewController::activateSearchEvent(const QSharedPointer<SearchEvent> &event, bool updatePlayingCell)
{
    if (!event)
        return;
    QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager();
    // Without a mode manager the mode counts as none, and nothing happens.
    switch (modes ? modes->getSearchMode() : ISearchModeServices::ModeNone) {
    case ISearchModeServices::ModeExternalEvents:
        playEventInPlayer(event, 1, updatePlayingCell);
        break;
    case ISearchModeServices::ModePlateReading:
        if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
            items->unlockPlateOverview();
        break;
    case ISearchModeServices::ModeCashRegister:
        if (event->getCashEvent()) {
            QSharedPointer<CashEvent> detail;
            // The text reaches the view inside this call; the local detail is only needed as its
            // output. The call waits in an event loop, so other selections may be handled before
            // it returns.
            showCashEventDetails(event->getCashEvent(), detail);
        }
        break;
    default:
        break;
    }
}

// Scrolls only; the selection stays as it is. All rows of the visible proxy are scanned, so the
// results need not be sorted by time.
void QSearchPanelViewController::scrollToNearestEvent(const QDateTime &time)
{
    QAbstractItemView *view = visibleView();
    QAbstractProxyModel *proxy = visibleProxy();
    if (!view || !proxy || !m_resultModel)
        return;
    const int64_t t = time.toSecsSinceEpoch();
    QModelIndex nearest;
    int64_t best = 0;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        auto *item = dynamic_cast<QSearchEventItem *>(m_resultModel->itemFromIndex(toSource(index)));
        if (!item || !item->getSearchEvent())
            continue;
        const int64_t distance = std::llabs(item->getSearchEvent()->getBeginTime().seconds() - t);
        // The validity test lets the first result in, since best starts at 0 and no distance is
        // smaller. On a tie the earlier row wins: for time 100, rows at 90 and 110 are both 10
        // away and the one at 90 is kept.
        if (!nearest.isValid() || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    if (nearest.isValid())
        view->scrollTo(nearest, QAbstractItemView::EnsureVisible);
}

// Each scroll step turns downloads off and starts the timer again, so they come back only once the
// list has rested for the timer's interval.
void QSearchPanelViewController::listViewScrolled()
{
    if (m_listProxy)
        m_listProxy->setDownloadsEnabled(false);
    m_thumbnailTimer.start();
}

void QSearchPanelViewController::onTimerThumbnailUpdateTimeout()
{
    QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager();
    // While a search is running the pause is prolonged: the timer is started again and downloads
    // stay off.
    if (search && search->isSearching()) {
        m_thumbnailTimer.start();
        return;
    }
    if (!m_listProxy)
        return;
    // Downloads are enabled before the list is refreshed, so that the refreshed items already find
    // them allowed.
    m_listProxy->setDownloadsEnabled(true);
    if (m_delegate)
        m_delegate->advanceLoadingArcs();
    if (m_view && m_view->getEventListView() && m_view->getEventListView()->getListView())
        m_view->getEventListView()->getListView()->refreshItems();
}

// Deletes the bookmark behind the selected result. Nothing happens without a recording; if the
// device is no longer in the list, no request is sent.
void QSearchPanelViewController::onDeleteVirtualEventButtonClicked()
{
    const QSharedPointer<SearchEvent> event = getSelectedEvent();
    const QSharedPointer<RecordingEvent> recording = event ? event->getRecordingEvent() : nullptr;
    if (!recording)
        return;
    // The worker holds a pointer to this local, which is declared first and so outlives it.
    QError error;
    auto *worker = new VirtualEventWorker(VirtualEventWorker::RemoveEvent, nullptr, &error);
    QSharedPointer<NamedDevice> device;
    if (const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList())
        device = devices->getById(uint32_t(recording->getDeviceId()));
    if (device) {
        worker->setServer(device);
        worker->setEventId(int(recording->getId()));
        QWorkerThread::execWorker(worker, false);
        // A new search is scheduled without looking at the error, so the list shows what the
        // server has after the attempt.
        if (QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager())
            search->scheduleStartEventSearch(0);
    }
    // No message, whatever the server answered.
    delete worker;
}

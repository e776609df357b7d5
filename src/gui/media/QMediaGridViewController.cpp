/*
 * Keeps what one grid plays: a hash from play position to cell controller, the played and the
 * displayed items, and the history used for going back. Questions about widgets and changes to
 * them pass straight to the grid view, while the hash holds shared references to the cell
 * controllers. To empty a grid, the controllers are cleared first and the cell widgets deleted
 * afterwards, in two separate calls.
 */
#include "gui/media/QMediaGridViewController.h"

#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"

namespace
{
// The getViewType value the stream lookups accept; a cell of another type gives no stream.
constexpr int StreamCellViewType = 1;

// A null cell or one without a view counts as not selected, so the loops that use this need no
// check of their own for that.
bool isSelectedCell(const QSharedPointer<QAbstractMediaViewController> &cell)
{
    const QAbstractMediaView *view = cell ? cell->getMediaView() : nullptr;
    return view && view->isSelected();
}
} // namespace

QMediaGridViewController::QMediaGridViewController(QMediaGridView *gridView, QMainWindow *windowMain)
    : QObject(nullptr), m_gridView(gridView), m_windowMain(windowMain)
{
}

// Drops the references without releasing or detaching the cells; an owner that needs that calls
// clearMediaViewControllers before deleting the grid. The grid view is borrowed and stays.
QMediaGridViewController::~QMediaGridViewController()
{
    m_mediaItems.reset();
    m_displayedMediaItems.reset();
    m_controllers.clear();
    m_history.clear();
}

int QMediaGridViewController::getGridIndex() const
{
    return m_gridView->getGridIndex();
}

int QMediaGridViewController::getCellCount() const
{
    return m_gridView->getCellCount();
}

bool QMediaGridViewController::areAllCellsVisible() const
{
    return m_gridView->areAllCellsVisible();
}

void QMediaGridViewController::addMediaView(QAbstractMediaView *view)
{
    m_gridView->addMediaView(view);
}

void QMediaGridViewController::removeMediaView(QAbstractMediaView *view)
{
    m_gridView->removeMediaView(view);
}

void QMediaGridViewController::deleteMediaViews()
{
    m_gridView->deleteAllMediaViews();
}

void QMediaGridViewController::showSingleCell(QAbstractMediaView *view)
{
    m_gridView->showOnlyMediaView(view);
}

void QMediaGridViewController::showAllCells()
{
    m_gridView->showAllMediaViews();
}

void QMediaGridViewController::updateMediaInfos(int intervalMs)
{
    m_gridView->updateCellsStatistics(intervalMs);
}

void QMediaGridViewController::setGridDescription(bool tinyMode, const QMediaGridViewDescription &description)
{
    // The description goes in first because the relayout works from it.
    m_gridView->setDescription(description);
    m_gridView->relayout(tinyMode, false);
}

void QMediaGridViewController::setMediaViewController(int position,
                                                      const QSharedPointer<QAbstractMediaViewController> &controller)
{
    // Inserting at a used position replaces the entry, and the controller that was there may be
    // deleted at once if this was its last reference.
    m_controllers.insert(position, controller);
}

QSharedPointer<QAbstractMediaViewController> QMediaGridViewController::getMediaViewController(int position) const
{
    return m_controllers.value(position);
}

int QMediaGridViewController::removeMediaViewController(int position)
{
    return int(m_controllers.remove(position));
}

void QMediaGridViewController::clearMediaViewControllers()
{
    // The references are kept until the table is empty: a controller that
    // nobody else holds is deleted only after every cell was released.
    QList<QSharedPointer<QAbstractMediaViewController>> kept;
    kept.reserve(m_controllers.size());
    // By position: a cell's release may reach back into this table.
    const QList<int> positions = m_controllers.keys();
    for (const int position : positions) {
        // A copy of the pointer, not a reference into the hash, so it stays valid when the release
        // changes the table. The entry itself goes after the release, so code reached from there
        // still finds the cell.
        const QSharedPointer<QAbstractMediaViewController> controller = m_controllers.value(position);
        kept.append(controller);
        if (controller) {
            controller->releaseMediaItem();
            controller->detachStreamHandler();
        }
        m_controllers.remove(position);
    }
}

QSharedPointer<QAbstractMediaViewController> QMediaGridViewController::getCurrentViewController() const
{
    // A lone cell counts as current without being selected, but it is looked up at position 0.
    // With several cells the first selected one met wins, and a QHash promises no order.
    if (m_controllers.size() == 1)
        return m_controllers.value(0);
    for (auto it = m_controllers.cbegin(); it != m_controllers.cend(); ++it) {
        if (isSelectedCell(it.value()))
            return it.value();
    }
    return {};
}

QSharedPointer<NamedStreamDevice>
QMediaGridViewController::streamOfStreamCell(const QSharedPointer<QAbstractMediaViewController> &cell) const
{
    if (!cell || cell->getViewType() != StreamCellViewType)
        return {};
    auto *streamCell = qobject_cast<QStreamViewController *>(cell.data());
    return streamCell ? streamCell->getNamedStreamDevice() : QSharedPointer<NamedStreamDevice>();
}

QSharedPointer<NamedStreamDevice> QMediaGridViewController::getCurrentNamedStreamDevice() const
{
    if (m_controllers.size() == 1)
        return streamOfStreamCell(m_controllers.value(0));
    for (auto it = m_controllers.cbegin(); it != m_controllers.cend(); ++it) {
        const QSharedPointer<QAbstractMediaViewController> &cell = it.value();
        // Unlike getCurrentViewController, this passes over a selected cell of another type and
        // goes on looking for a selected stream cell.
        if (cell && cell->getViewType() == StreamCellViewType && isSelectedCell(cell))
            return streamOfStreamCell(cell);
    }
    return {};
}

void QMediaGridViewController::refreshVideoOutputs()
{
    for (const QSharedPointer<QAbstractMediaViewController> &cell : std::as_const(m_controllers)) {
        if (cell)
            cell->refreshVideoOutput(false);
    }
}

void QMediaGridViewController::toggleExcludeSelectedFromTimeBar()
{
    for (const QSharedPointer<QAbstractMediaViewController> &cell : std::as_const(m_controllers)) {
        if (isSelectedCell(cell))
            cell->toggleExcludedFromTimeBar();
    }
}

int QMediaGridViewController::getMediaItemCount() const
{
    return m_mediaItems ? int(m_mediaItems->size()) : 0;
}

QSharedPointer<MediaItemAtomicList> QMediaGridViewController::copyMediaItems() const
{
    QSharedPointer<MediaItemAtomicList> copy = MediaItemAtomicList::create();
    if (m_mediaItems) {
        for (const QSharedPointer<MediaItemAtomic> &item : std::as_const(*m_mediaItems))
            copy->append(item);
    }
    return copy;
}

int QMediaGridViewController::getDisplayedMediaItemCount() const
{
    return m_displayedMediaItems ? int(m_displayedMediaItems->size()) : 0;
}

void QMediaGridViewController::addToHistory(const QMediaItemsIdentifier &identifier)
{
    if (identifier.isEmpty())
        return;
    if (!m_history.isEmpty() && m_history.last() == identifier)
        return;
    m_history.append(identifier);
}

QMediaItemsIdentifier QMediaGridViewController::goBackInHistory()
{
    if (m_history.isEmpty())
        return {};
    // With A, B, C in the history, C is dropped and B returned while it stays last, so playing B
    // again adds no second entry. With A alone the history becomes empty and so does the result.
    m_history.removeLast();
    return m_history.isEmpty() ? QMediaItemsIdentifier() : m_history.last();
}

QMediaItemsIdentifier QMediaGridViewController::updateHistoryMapPosition(const QSharedPointer<MapImage> &mapImage)
{
    if (m_history.isEmpty())
        return {};
    // A reference, so that the changes below land in the stored history; the caller gets a copy.
    QMediaItemsIdentifier &last = m_history.last();
    if (mapImage && !last.getItems().isEmpty()) {
        const MapImagePosition position = mapImage->getCurrentPosition();
        QMediaItemsIdentifierEntry &first = last.getItems().first();
        if (first.type == QMediaItemsIdentifierEntry::TypeMapImage) {
            // An item read without a position gets one instead of indexing an
            // empty list.
            if (first.positions.isEmpty())
                first.positions.append(position);
            else
                first.positions.first() = position;
        } else if (first.type == QMediaItemsIdentifierEntry::TypeMosaic) {
            // A mosaic can hold several maps: the position whose id is this map's is replaced and
            // the others keep their view.
            for (MapImagePosition &p : first.positions) {
                if (p.id == int(mapImage->getId()))
                    p = position;
            }
        }
    }
    return last;
}

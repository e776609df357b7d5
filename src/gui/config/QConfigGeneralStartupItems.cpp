#include "gui/config/QConfigGeneralController.h"

#include "gui/config/MediaItemDelegate.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedStreamDevice.h"

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>
#include <QStandardItemModel>

// The start-up item list: the media items the program can show when it starts.
// A flat list of copies of the media list's rows, each device followed by its
// video streams; the delegate indents the streams by their marker.

namespace
{

QMediaStreamItem *markedCopy(const QMediaStreamItem *item, const char *marker)
{
    QMediaStreamItem *copy = item->clone();
    copy->setData(QString::fromLatin1(marker), MediaItemDelegate::MarkerRole);
    return copy;
}

const QMediaStreamItem *mediaItem(const QStandardItem *item)
{
    return item && item->type() == QMediaStreamItem::ItemType ? static_cast<const QMediaStreamItem *>(item) : nullptr;
}

} // namespace

QStandardItemModel *QConfigGeneralController::startupItemModel()
{
    if (!m_startupItemModel)
        m_startupItemModel = new QStandardItemModel();
    return m_startupItemModel;
}

void QConfigGeneralController::fillStartupItemModel()
{
    QStandardItemModel *list = startupItemModel();
    // A refill is no edit of the form: the combo keeps its item and says
    // nothing of the rows going and coming, so the page stays as clean as it was.
    const QMediaItemsIdentifier current = getSelectedStartupItem();
    const QSignalBlocker quiet(m_view ? m_view->startupViewItemCombo() : nullptr);
    list->clear();
    if (!m_models)
        return;
    QStandardItemModel *media = m_models->getMediaModel();
    // Appended at once: the combo hears one insertion, not one per row.
    QList<QStandardItem *> rows;
    for (int row = 0; row < media->rowCount(); ++row) {
        const QMediaStreamItem *item = mediaItem(media->item(row));
        if (!item)
            continue;
        if (!item->isTextItem())
            rows.append(markedCopy(item, MediaItemDelegate::ParentMarker));
        if (!item->getNamedDevice())
            continue;
        for (int child = 0; child < item->rowCount(); ++child) {
            const QMediaStreamItem *streamItem = mediaItem(item->child(child));
            if (!streamItem)
                continue;
            const QSharedPointer<NamedStreamDevice> stream = streamItem->getNamedStreamDevice();
            if (stream && stream->getType() == NamedStreamDevice::TypeVideo)
                rows.append(markedCopy(streamItem, MediaItemDelegate::ChildMarker));
        }
    }
    if (!rows.isEmpty())
        list->invisibleRootItem()->appendRows(rows);
    selectStartupItem(current);
    // An item gone from the list (its object was removed) leaves no row
    // current, not whichever item now sits where it was: a save then stores
    // what the page shows, never an item nobody chose.
    if (m_view && getSelectedStartupItem() != current)
        m_view->startupViewItemCombo()->setCurrentIndex(-1);
}

QMediaItemsIdentifier QConfigGeneralController::getSelectedStartupItem() const
{
    QMediaItemsIdentifier identifier;
    if (!m_view || !m_startupItemModel)
        return identifier;
    const int row = m_view->startupViewItemCombo()->currentIndex();
    if (row < 0 || row >= m_startupItemModel->rowCount())
        return identifier;
    if (const QMediaStreamItem *item = mediaItem(m_startupItemModel->item(row))) {
        const QMediaItemsIdentifierEntry entry = item->getIdentifierEntry();
        identifier.addItemWithPositions(entry.id, entry.type, entry.positions);
    }
    return identifier;
}

int QConfigGeneralController::startupItemRow(const QMediaItemsIdentifier &identifier) const
{
    if (identifier.isEmpty() || !m_startupItemModel)
        return -1;
    const QMediaItemsIdentifierEntry &wanted = identifier.getItems().first();
    for (int row = 0; row < m_startupItemModel->rowCount(); ++row) {
        const QMediaStreamItem *item = mediaItem(m_startupItemModel->item(row));
        if (item && item->getIdentifierEntry() == wanted)
            return row;
    }
    return -1;
}

void QConfigGeneralController::selectStartupItem(const QMediaItemsIdentifier &identifier)
{
    const int row = startupItemRow(identifier);
    if (row >= 0 && m_view)
        m_view->startupViewItemCombo()->setCurrentIndex(row);
}

/*
 * Holds one DeviceAction per table row and works out the cell texts from it on request. A display
 * request enters at data(), which maps the proxy index to the source cell, takes its action and
 * chooses a text by column. An identifier edit runs the other way through setData(), which asks
 * the source model whether another row has the text before it changes the action. The scans for
 * used values read the action from column 0 of each row. The source model needs its column count
 * before rows are appended, because appendHotKeyRow() builds as many cells as there are columns.
 */
#include "gui/models/QHotKeyModel.h"

#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QBrush>
#include <QMessageBox>

namespace
{

// Works for any list type whose getById() gives an object with getName(). An unknown id gives a
// null QVariant, not an empty text, so that data() can tell "not resolved" from "nothing to show"
// and fall back to the text stored in the cell.
template <class List> QVariant nameById(const QSharedPointer<List> &list, int id)
{
    if (!list || list->isEmpty())
        return {};
    const auto object = list->getById(uint32_t(id));
    return object ? QVariant(object->getName()) : QVariant();
}

} // namespace

QHotKeyItem::QHotKeyItem(const QSharedPointer<DeviceAction> &action) : QObject(nullptr), m_action(action) {}

QHotKeyItem::~QHotKeyItem() = default;

QHotKeyModel::QHotKeyModel(QObject *parent) : QStandardItemModel(parent) {}

void QHotKeyModel::appendHotKeyRow(QStandardItem *first)
{
    // QStandardItem is not a QObject, so qobject_cast cannot make this conversion. A null item
    // fails the cast as well. On the early return the model has not taken the item, and the caller
    // still owns it.
    auto *hotKey = dynamic_cast<QHotKeyItem *>(first);
    if (!hotKey)
        return;
    QList<QStandardItem *> row{first};
    // With four columns this adds three cells to the given one. Each gets a copy of the shared
    // pointer, not of the action, so a change made through one cell is seen by the whole row. On a
    // model whose column count is still 0 the row gets only its first cell.
    for (int c = 1; c < columnCount(); ++c)
        row << new QHotKeyItem(hotKey->getDeviceAction());
    appendRow(row);
}

void QHotKeyModel::highlightCell(const QModelIndex &sourceIndex)
{
    // item() gives null for an invalid index, whose row and column are -1, so such a call changes
    // nothing.
    if (QStandardItem *cell = item(sourceIndex.row(), sourceIndex.column()))
        cell->setBackground(QBrush(Qt::darkBlue));
}

void QHotKeyModel::clearHighlights()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QStandardItem *cell = item(r, c))
                cell->setBackground(QBrush(Qt::transparent));
        }
    }
}

QSharedPointer<DeviceAction> QHotKeyModel::actionOfRow(int row) const
{
    // Column 0 stands for the row. A row out of range or a foreign item gives a null action, which
    // the scans below skip.
    auto *cell = dynamic_cast<QHotKeyItem *>(item(row, 0));
    return cell ? cell->getDeviceAction() : QSharedPointer<DeviceAction>();
}

// The comparison is case-sensitive. Passing -1 as the row excludes none, which checks a text
// against the whole table.
bool QHotKeyModel::isIdentifierUsed(const QString &text, int row) const
{
    if (text.isEmpty())
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        const QSharedPointer<DeviceAction> action = actionOfRow(r);
        if (r != row && action && action->getCustomIdentifier() == text)
            return true;
    }
    return false;
}

bool QHotKeyModel::isEventIdUsed(const QString &text, int row) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QSharedPointer<DeviceAction> action = actionOfRow(r);
        // QString's == makes a null and an empty text equal, as wanted here.
        if (r != row && action && action->getEventId() == text)
            return true;
    }
    return false;
}

// Only a full match counts as used. A stored Ctrl+K tested against the two-step Ctrl+K, Ctrl+C is
// just a partial match and does not block it.
bool QHotKeyModel::isKeySequenceUsed(const QKeySequence &sequence, int row) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QSharedPointer<DeviceAction> action = actionOfRow(r);
        if (r != row && action && action->getKeySequence().matches(sequence) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

QHotKeyRefusalPresenter::~QHotKeyRefusalPresenter() = default;

void QHotKeyRefusalPresenter::showRefusal(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

// The layout is key, identifier, action, detail (0 to 3), or key, action, detail (0 to 2). Without
// the identifier column its number is -1, which no valid index has, so the identifier branches of
// data() and setData() never run.
QHotKeyProxyModel::QHotKeyProxyModel(bool withIdentifier, QObject *parent)
    : QSortFilterProxyModel(parent), m_identifierColumn(withIdentifier ? 1 : -1),
      m_actionColumn(withIdentifier ? 2 : 1), m_detailColumn(withIdentifier ? 3 : 2),
      m_columnCount(withIdentifier ? 4 : 3)
{
}

void QHotKeyProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // Set before the base call, because the model reset there can make attached views ask for data
    // at once, and itemAt() depends on this pointer. It is null for a source that is not a
    // QStandardItemModel.
    m_source = qobject_cast<QStandardItemModel *>(source);
    QSortFilterProxyModel::setSourceModel(source);
}

int QHotKeyProxyModel::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

QHotKeyItem *QHotKeyProxyModel::itemAt(const QModelIndex &proxyIndex) const
{
    if (!m_source || !proxyIndex.isValid())
        return nullptr;
    return dynamic_cast<QHotKeyItem *>(m_source->itemFromIndex(mapToSource(proxyIndex)));
}

QSharedPointer<DeviceAction> QHotKeyProxyModel::actionAt(const QModelIndex &proxyIndex) const
{
    QHotKeyItem *item = itemAt(proxyIndex);
    return item ? item->getDeviceAction() : QSharedPointer<DeviceAction>();
}

// The action type decides which list the id belongs to, so the same id names different objects
// under different types.
QVariant QHotKeyProxyModel::detailText(const DeviceAction &action) const
{
    const int id = action.getActionId();
    switch (action.getActionType()) {
    case DeviceAction::ActionPlayMosaic:
        return nameById(getMosaicMediaList(), id);
    case DeviceAction::ActionPlayWindowGroup:
        return nameById(getWindowGroupList(), id);
    case DeviceAction::ActionPlayDevice:
        return nameById(getNamedDeviceList(), id);
    case DeviceAction::ActionShowMap:
        return nameById(getMapImageList(), id);
    case DeviceAction::ActionPlayCycle:
        return nameById(getCycleStreamDeviceList(), id);
    case DeviceAction::ActionPlayStream: {
        const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
        if (!devices)
            return {};
        for (const QSharedPointer<NamedDevice> &device : *devices) {
            if (!device || !device->getStreams())
                continue;
            // The first device with a matching stream wins. Both names go into one arg() call, so
            // a stream name that itself contains %2 is left as it is. Stream Gate on device Yard
            // gives "Gate (Yard)".
            if (const QSharedPointer<NamedStreamDevice> stream = device->getStreams()->getById(uint32_t(id)))
                return QStringLiteral("%1 (%2)").arg(stream->getName(), device->getName());
        }
        return {};
    }
    case DeviceAction::ActionSelectCategory:
        // The map leads from text to row, so the lookup by row has to walk it. If two texts had
        // the same row, the first in sort order would be shown.
        for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it) {
            if (it.value() == id)
                return it.key();
        }
        return {};
    case DeviceAction::ActionSearchMode:
        return TsHelper::getSearchModeName(id);
    default:
        // An empty text is still a valid QVariant, so data() shows a blank cell here and does not
        // fall back.
        return QString();
    }
}

QVariant QHotKeyProxyModel::data(const QModelIndex &index, int role) const
{
    QHotKeyItem *item = itemAt(index);
    if (!item)
        return QSortFilterProxyModel::data(index, role);
    const QSharedPointer<DeviceAction> action = item->getDeviceAction();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter);
    // Other roles come from the source cell. The background set by highlightCell() reaches the
    // view this way.
    if (role != Qt::DisplayRole || !action)
        return QSortFilterProxyModel::data(index, role);

    const int column = index.column();
    if (column == m_keyColumn)
        return action->getEventId();
    if (column == m_identifierColumn)
        return action->getCustomIdentifier();
    if (column == m_actionColumn) {
        const QString name = TsHelper::getDeviceActionTypeName(action->getActionType());
        return name.isEmpty() ? tr("-- Choose --") : name;
    }
    if (column == m_detailColumn) {
        const QVariant text = detailText(*action);
        return text.isValid() ? text : QSortFilterProxyModel::data(index, role);
    }
    return QSortFilterProxyModel::data(index, role);
}

bool QHotKeyProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QHotKeyItem *item = itemAt(index);
    if (item && index.column() == m_identifierColumn) {
        const QSharedPointer<DeviceAction> action = item->getDeviceAction();
        const QString text = value.toString();
        if (m_source && qobject_cast<QHotKeyModel *>(m_source) &&
            static_cast<QHotKeyModel *>(m_source)->isIdentifierUsed(text, index.row())) {
            qInfo("[QHotKeyProxyModel] Identifier refused: another hot key uses it");
            // The box runs a nested event loop: the index may be stale after it,
            // so nothing below touches the model.
            QHotKeyRefusalPresenter fallback;
            QHotKeyRefusalPresenter *presenter = m_presenter ? m_presenter : &fallback;
            presenter->showRefusal(TsHelper::getErrorDialogTitle(), tr("Hot key denied: identifier already used."));
            return false;
        }
        if (action) {
            // The action changes before the base call below, since that call signals the change
            // and views then read the text back from the action.
            action->setCustomIdentifier(text);
            action->setEventType(DeviceAction::EventTypeTrigger);
        }
    }
    return QSortFilterProxyModel::setData(index, value, role);
}

QVariant QHotKeyProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section without a stored title gives an empty text, not the default section number.
    if (role == Qt::DisplayRole)
        return QVariant(m_headers.value(section));
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool QHotKeyProxyModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Stored before the base call, so that a view reacting to the header change already reads the
    // new title.
    if (role == Qt::DisplayRole)
        m_headers.insert(section, value.toString());
    return QSortFilterProxyModel::setHeaderData(section, orientation, value, role);
}

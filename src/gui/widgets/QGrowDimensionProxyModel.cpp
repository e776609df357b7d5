/*
 * Presents the top-level rows of the source one to one, with each proxy cell answering from source
 * column 0 of its row. Proxy indexes carry only a row and a column, so there is no mapping table
 * to keep in step with the source. setSourceModel connects the source's signals to the slots
 * below, which repeat them as the proxy's own begin and end calls. Bounds go through the virtual
 * rowCount and columnCount, so a subclass that reports more columns widens index, hasChildren and
 * lastColumnIndex as well.
 */
#include "gui/widgets/QGrowDimensionProxyModel.h"

QGrowDimensionProxyModel::QGrowDimensionProxyModel(QObject *parent) : QAbstractProxyModel(parent) {}

QGrowDimensionProxyModel::~QGrowDimensionProxyModel() = default;

QModelIndex QGrowDimensionProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    // Views and model testers probe past the ends: such an index is no cell.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

// The table is flat, so even a valid cell has no parent.
QModelIndex QGrowDimensionProxyModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex QGrowDimensionProxyModel::sibling(int row, int column, const QModelIndex &idx) const
{
    return index(row, column, idx.isValid() ? parent(idx) : QModelIndex());
}

int QGrowDimensionProxyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->rowCount();
}

int QGrowDimensionProxyModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

// Only the invisible root has children, and only when both counts are above zero.
bool QGrowDimensionProxyModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount(parent) > 0 && columnCount(parent) > 0;
}

QModelIndex QGrowDimensionProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    // The proxy column is dropped here: cells (3, 0) and (3, 2) both read source cell (3, 0). A
    // subclass has to supply the data of its added columns itself.
    return sourceModel()->index(proxyIndex.row(), 0);
}

// Gives column 0 of the row, so mapping to the source and back does not restore an added column.
QModelIndex QGrowDimensionProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    return index(sourceIndex.row(), 0);
}

// With no columns the column asked for is -1, which index() turns into the invalid index.
QModelIndex QGrowDimensionProxyModel::lastColumnIndex(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    return index(sourceIndex.row(), columnCount() - 1);
}

// Old connections go first, by their stored handles, so the previous source can no longer drive
// this proxy and the connections made by the base class are left alone.
void QGrowDimensionProxyModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The swap sits inside the reset, so views drop their old indexes before the row and column
    // counts start to come from the new source.
    beginResetModel();
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        m_connections = {
            connect(model, &QAbstractItemModel::modelReset, this, &QGrowDimensionProxyModel::sourceReset),
            connect(model, &QAbstractItemModel::dataChanged, this, &QGrowDimensionProxyModel::sourceDataChanged),
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    &QGrowDimensionProxyModel::sourceRowsAboutToBeInserted),
            connect(model, &QAbstractItemModel::rowsInserted, this, &QGrowDimensionProxyModel::sourceRowsInserted),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &QGrowDimensionProxyModel::sourceRowsAboutToBeRemoved),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &QGrowDimensionProxyModel::sourceRowsRemoved),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                    &QGrowDimensionProxyModel::sourceLayoutAboutToBeChanged),
            connect(model, &QAbstractItemModel::layoutChanged, this, &QGrowDimensionProxyModel::sourceLayoutChanged),
        };
    }
    endResetModel();
}

void QGrowDimensionProxyModel::sourceReset()
{
    beginResetModel();
    endResetModel();
}

// Top-level rows are forwarded as they come, so that views keep their
// selection and scroll position; rows below them are not shown.
void QGrowDimensionProxyModel::sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    if (!parent.isValid())
        beginInsertRows(QModelIndex(), first, last);
}

// Tests the same parent as the slot before it, so each end call is matched by a begin call.
void QGrowDimensionProxyModel::sourceRowsInserted(const QModelIndex &parent, int, int)
{
    if (!parent.isValid())
        endInsertRows();
}

void QGrowDimensionProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!parent.isValid())
        beginRemoveRows(QModelIndex(), first, last);
}

void QGrowDimensionProxyModel::sourceRowsRemoved(const QModelIndex &parent, int, int)
{
    if (!parent.isValid())
        endRemoveRows();
}

void QGrowDimensionProxyModel::sourceLayoutAboutToBeChanged()
{
    // A sorting source reorders rows behind the view: a reset, begun before.
    if (!m_layoutResetting) {
        // The flag keeps a repeated announcement from opening a second reset; sourceLayoutChanged
        // clears it.
        m_layoutResetting = true;
        beginResetModel();
    }
}

// If no announcement came first, the reset is opened here, so endResetModel always has its begin.
void QGrowDimensionProxyModel::sourceLayoutChanged()
{
    if (!m_layoutResetting)
        beginResetModel();
    m_layoutResetting = false;
    endResetModel();
}

// Widens a source change to the full width of the proxy, as the added columns may depend on column
// 0. With three proxy columns, a change in source rows 2 to 4 is sent as (2, 0) to (4, 2).
void QGrowDimensionProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const QModelIndex first = mapFromSource(topLeft);
    const QModelIndex last = lastColumnIndex(bottomRight);
    if (first.isValid() && last.isValid())
        Q_EMIT dataChanged(first, last);
}

/*
 * Flattens a source tree into one column whose row numbers are the positions of the accepted
 * leaves in depth-first order. Two routes give the same numbering: a cached table, filled by
 * collectLeaves through table(), and the walk functions, which count through the tree on each
 * call. Both take their decisions from acceptsLeaf, so a subclass changes the rows in one place.
 * The table holds plain QModelIndex values, which do not survive structural changes, so source
 * signals drop it and the next query rebuilds it. Most source changes reach views as a full reset.
 */
#include "gui/widgets/QLeafProxyModel.h"

QLeafProxyModel::QLeafProxyModel(QObject *parent) : QAbstractProxyModel(parent)
{
    // Covers this proxy's own resets, including those of subclasses.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { resetLeaves(); });
}

QLeafProxyModel::~QLeafProxyModel() = default;

void QLeafProxyModel::setFilterRegExp(const QRegularExpression &filter)
{
    beginResetModel();
    m_filter = filter;
    resetLeaves();
    endResetModel();
}

// Switching changes how rows are found, not which ones, but the table is still dropped so that it
// is built afresh when next enabled.
void QLeafProxyModel::setLeafTableEnabled(bool enabled)
{
    beginResetModel();
    m_tableEnabled = enabled;
    resetLeaves();
    endResetModel();
}

// Assigning an empty table also clears built, so the next call of table() collects again.
void QLeafProxyModel::resetLeaves()
{
    m_table = LeafTable();
}

bool QLeafProxyModel::isLeaf(const QModelIndex &sourceIndex) const
{
    if (!sourceModel() || !sourceIndex.isValid())
        return false;
    return !sourceModel()->hasChildren(sourceIndex);
}

// A leaf with no text to test is kept whatever the pattern. The match may lie anywhere in the
// text: the pattern "ab" accepts "cable".
bool QLeafProxyModel::filterAcceptsLeaf(const QModelIndex &sourceIndex) const
{
    if (m_filter.pattern().isEmpty())
        return true;
    const QVariant value = sourceModel()->data(sourceIndex, Qt::DisplayRole);
    if (value.isNull())
        return true;
    const QString text = value.toString();
    if (text.isEmpty())
        return true;
    return text.indexOf(m_filter) != -1;
}

bool QLeafProxyModel::acceptsLeaf(const QModelIndex &sourceIndex) const
{
    return isLeaf(sourceIndex) && filterAcceptsLeaf(sourceIndex);
}

// Descends through column 0 only. The rows are visited in the same order as in countLeaves and the
// walks, which keeps row numbers equal with the table on or off.
void QLeafProxyModel::collectLeaves(const QModelIndex &node, LeafTable &table) const
{
    QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount(node);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = source->index(row, 0, node);
        if (source->hasChildren(child)) {
            collectLeaves(child, table);
        } else if (acceptsLeaf(child)) {
            table.leaves.append(child);
        }
    }
}

// Fills the mutable cache from const methods. The returned reference is to m_table itself, so
// resetLeaves empties what the caller holds.
const QLeafProxyModel::LeafTable &QLeafProxyModel::table() const
{
    if (!m_table.built) {
        m_table = LeafTable();
        if (sourceModel())
            collectLeaves(QModelIndex(), m_table);
        // Set even when nothing was collected, so an empty result is cached too and not searched
        // for again.
        m_table.built = true;
    }
    return m_table;
}

int QLeafProxyModel::countLeaves(const QModelIndex &node) const
{
    QAbstractItemModel *source = sourceModel();
    int count = 0;
    const int rows = source->rowCount(node);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = source->index(row, 0, node);
        if (source->hasChildren(child))
            count += countLeaves(child);
        else if (acceptsLeaf(child))
            ++count;
    }
    return count;
}

// Climbs the parents of index; an index is not its own ancestor. The model is tested first because
// an invalid index has none.
bool QLeafProxyModel::isAncestor(const QModelIndex &candidate, const QModelIndex &index) const
{
    if (candidate == index)
        return false;
    QModelIndex parent = index.model() ? index.parent() : QModelIndex();
    while (parent.isValid()) {
        if (parent == candidate)
            return true;
        parent = parent.model() ? parent.parent() : QModelIndex();
    }
    return false;
}

int QLeafProxyModel::walkRowCount() const
{
    if (!sourceModel())
        return 0;
    return countLeaves(QModelIndex());
}

// Finds the leaf at a row without listing them all: subtrees that end before the target are
// counted and skipped, and the one that holds it is entered.
QModelIndex QLeafProxyModel::walkMapToSource(int target) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source || target < 0)
        return QModelIndex();
    // The number of the last accepted leaf passed, so -1 means none yet and the first one becomes
    // row 0.
    int counter = -1;
    QModelIndex node;
    for (;;) {
        if (!source->hasChildren(node))
            return QModelIndex();
        const int rows = source->rowCount(node);
        bool descended = false;
        for (int row = 0; row < rows && !descended; ++row) {
            const QModelIndex child = source->index(row, 0, node);
            if (!source->hasChildren(child)) {
                if (acceptsLeaf(child) && ++counter == target)
                    return child;
                continue;
            }
            const int n = countLeaves(child);
            // The subtree covers rows counter + 1 to counter + n. For target 3, a first subtree of
            // 3 leaves ends at -1 + 3 = 2 and is skipped; counter becomes 2, and the next accepted
            // leaf is row 3.
            if (counter + n >= target) {
                node = child;
                descended = true;
            } else {
                counter += n;
            }
        }
        // The rows of this node ran out before the target was reached, so the row lies past the
        // end.
        if (!descended)
            return QModelIndex();
    }
}

// The reverse walk: adds up the leaves that come before sourceIndex and returns its row, or -1 for
// an inner node, a rejected leaf, a column other than 0 or an index of another model.
int QLeafProxyModel::walkMapFromSource(const QModelIndex &sourceIndex) const
{
    QAbstractItemModel *source = sourceModel();
    if (!source || !sourceIndex.isValid() || sourceIndex.model() != source)
        return -1;
    int counter = -1;
    QModelIndex node;
    for (;;) {
        const int rows = source->rowCount(node);
        bool descended = false;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = source->index(row, 0, node);
            if (!source->hasChildren(child)) {
                const bool accepted = acceptsLeaf(child);
                if (accepted)
                    ++counter;
                if (child == sourceIndex)
                    // Indexes that are not rows map to no row.
                    return accepted ? counter : -1;
            } else if (isAncestor(child, sourceIndex)) {
                // Leaves before this child are already in counter, so the search goes on inside it
                // with the count kept.
                node = child;
                descended = true;
                break;
            } else {
                counter += countLeaves(child);
            }
        }
        if (!descended)
            return -1;
    }
}

QModelIndex QLeafProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column != 0)
        return QModelIndex();
    // The upper bound is checked only where the table makes it cheap. With the table off, a row
    // past the end still gets an index, which mapToSource turns into the invalid one.
    if (m_tableEnabled && row >= table().leaves.size())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex QLeafProxyModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex QLeafProxyModel::sibling(int row, int column, const QModelIndex &idx) const
{
    return index(row, column, idx.isValid() ? parent(idx) : QModelIndex());
}

int QLeafProxyModel::rowCount(const QModelIndex &parent) const
{
    // Flat: a row has no children.
    if (parent.isValid() || !sourceModel())
        return 0;
    if (!m_tableEnabled)
        return walkRowCount();
    return int(table().leaves.size());
}

int QLeafProxyModel::columnCount(const QModelIndex &) const
{
    return 1;
}

// Only the root can have children here; for a row the answer is false without counting.
bool QLeafProxyModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount(parent) > 0;
}

QModelIndex QLeafProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    if (!m_tableEnabled)
        return walkMapToSource(proxyIndex.row());
    const LeafTable &leaves = table();
    // The index may have been made before the table was rebuilt with fewer leaves.
    if (proxyIndex.row() >= leaves.leaves.size())
        return QModelIndex();
    return leaves.leaves.at(proxyIndex.row());
}

QModelIndex QLeafProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel())
        return QModelIndex();
    int row = -1;
    if (m_tableEnabled) {
        // The reverse index is built on the first reverse mapping only: a view
        // refresh maps to the source alone.
        const LeafTable &leaves = table();
        // Empty rows beside non-empty leaves mean that the hash has not been filled yet. It is
        // dropped together with the leaves, so the two always describe the same tree.
        if (leaves.rows.isEmpty() && !leaves.leaves.isEmpty()) {
            m_table.rows.reserve(leaves.leaves.size());
            for (qsizetype i = 0; i < leaves.leaves.size(); ++i)
                m_table.rows.insert(leaves.leaves.at(i), int(i));
        }
        row = m_table.rows.value(sourceIndex, -1);
    } else {
        row = walkMapFromSource(sourceIndex);
    }
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0);
}

// The old source is disconnected by stored handles before the swap, and the table is dropped
// inside the reset because its indexes belong to the old source.
void QLeafProxyModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    beginResetModel();
    resetLeaves();
    QAbstractProxyModel::setSourceModel(model);
    if (model) {
        m_connections = {
            connect(model, &QAbstractItemModel::modelReset, this, &QLeafProxyModel::sourceReset),
            connect(model, &QAbstractItemModel::dataChanged, this, &QLeafProxyModel::sourceDataChanged),
            connect(model, &QAbstractItemModel::rowsInserted, this, &QLeafProxyModel::sourceRowsInserted),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &QLeafProxyModel::sourceRowsRemoved),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                    &QLeafProxyModel::sourceLayoutAboutToBeChanged),
            connect(model, &QAbstractItemModel::layoutChanged, this, &QLeafProxyModel::sourceLayoutChanged),
            // The table holds indexes these invalidate.
            connect(model, &QAbstractItemModel::rowsMoved, this, &QLeafProxyModel::sourceStructureChanged),
            connect(model, &QAbstractItemModel::columnsInserted, this, &QLeafProxyModel::sourceStructureChanged),
            connect(model, &QAbstractItemModel::columnsRemoved, this, &QLeafProxyModel::sourceStructureChanged),
            connect(model, &QAbstractItemModel::columnsMoved, this, &QLeafProxyModel::sourceStructureChanged),
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetLeaves(); }),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { resetLeaves(); }),
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { resetLeaves(); }),
        };
    }
    endResetModel();
}

// Shared by the insert, remove and structure slots. One inserted or removed source row may add or
// take away any number of leaves, or turn its parent from a leaf into an inner node and back, so
// row ranges are not passed on.
void QLeafProxyModel::sourceReset()
{
    beginResetModel();
    resetLeaves();
    endResetModel();
}

void QLeafProxyModel::sourceRowsInserted(const QModelIndex &, int, int)
{
    sourceReset();
}

void QLeafProxyModel::sourceRowsRemoved(const QModelIndex &, int, int)
{
    sourceReset();
}

void QLeafProxyModel::sourceStructureChanged()
{
    sourceReset();
}

void QLeafProxyModel::sourceLayoutAboutToBeChanged()
{
    // Rows are reordered behind the view: announce it as a reset, begun before
    // the source moves anything.
    if (!m_layoutResetting) {
        m_layoutResetting = true;
        beginResetModel();
    }
    // Outside the flag test, so a repeated announcement also drops a table that was built in
    // between.
    resetLeaves();
}

// Closes the reset opened by the announcement, or opens one here if none came. The table is
// dropped before endResetModel, so views that query during the signal see the new order.
void QLeafProxyModel::sourceLayoutChanged()
{
    if (!m_layoutResetting)
        beginResetModel();
    m_layoutResetting = false;
    resetLeaves();
    endResetModel();
}

// Tells apart a change in which leaves are accepted, sent as a reset, and a change of content
// alone, sent as dataChanged.
void QLeafProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // The filter reads the texts: a change may add or drop rows, which views
    // learn through a reset.
    const bool hadTable = m_table.built;
    // Kept before the drop, for comparison with the rebuilt list. This needs a table that had
    // already been built.
    const QList<QModelIndex> before = m_table.leaves;
    resetLeaves();
    if (m_tableEnabled && hadTable && table().leaves != before) {
        beginResetModel();
        endResetModel();
        return;
    }
    int first = -1;
    int last = -1;
    const QModelIndex parent = topLeft.parent();
    // Both corners share one parent, so the rows between them are mapped one by one; inner nodes
    // and rejected leaves have no proxy row and are passed over.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex shown = mapFromSource(sourceModel()->index(row, 0, parent));
        if (!shown.isValid())
            continue;
        // One range spans all rows found. If source rows 2 and 4 are leaves at proxy rows 5 and 8,
        // and row 3 is an inner node with two leaves, the range is 5 to 8 and takes in those two
        // as well.
        first = first < 0 ? shown.row() : qMin(first, shown.row());
        last = qMax(last, shown.row());
    }
    // Nothing is sent when none of the changed source rows is shown.
    if (first >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, 0));
}

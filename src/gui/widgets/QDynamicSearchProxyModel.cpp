/*
 * Keeps a tree row when it matches, or failing that when a descendant or its direct parent
 * matches.
 */
#include "gui/widgets/QDynamicSearchProxyModel.h"

QDynamicSearchProxyModel::QDynamicSearchProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

QDynamicSearchProxyModel::~QDynamicSearchProxyModel() = default;

bool QDynamicSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return true;
    QAbstractItemModel *source = sourceModel();
    if (source) {
        const QModelIndex item = source->index(sourceRow, 0, sourceParent);
        if (source->hasChildren(item)) {
            const int rows = source->rowCount(item);
            for (int row = 0; row < rows; ++row) {
                // The recursion goes through this override, so a match at any depth keeps the
                // whole chain above it.
                if (filterAcceptsRow(row, item))
                    return true;
            }
        }
    }
    // Asks the base class about the parent; calling this override here would descend into the same
    // children again without end.
    if (sourceParent.isValid())
        return QSortFilterProxyModel::filterAcceptsRow(sourceParent.row(), sourceParent.parent());
    return false;
}

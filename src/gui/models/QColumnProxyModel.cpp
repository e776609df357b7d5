/*
 * Bridges a source of one item per row and a table of several columns. Subclasses override data,
 * fetch the record's item with rowItem and fall back to baseData for what they do not compute.
 * Header texts live in this proxy, keyed by section.
 */
#include "gui/models/QColumnProxyModel.h"

QColumnProxyModel::QColumnProxyModel(int columns, QObject *parent)
    : QGrowDimensionProxyModel(parent), m_columns(columns)
{
}

QColumnProxyModel::~QColumnProxyModel() = default;

void QColumnProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // Stored before the base call, so that rowItem already sees the new source if the base
    // triggers reads. Another kind of model leaves the pointer null, and rowItem then returns
    // null.
    m_standardSource = qobject_cast<QStandardItemModel *>(sourceModel);
    QGrowDimensionProxyModel::setSourceModel(sourceModel);
}

int QColumnProxyModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

QStandardItem *QColumnProxyModel::rowItem(const QModelIndex &index) const
{
    // An index of another model must not reach mapToSource, which expects this proxy's own
    // indexes.
    if (!m_standardSource || !index.isValid() || index.model() != this)
        return nullptr;
    const QModelIndex source = mapToSource(index);
    if (!source.isValid() || source.model() != m_standardSource)
        return nullptr;
    return m_standardSource->itemFromIndex(source);
}

QVariant QColumnProxyModel::baseData(const QModelIndex &index, int role) const
{
    // Names the base class explicitly, so an override of data can call this without recursing into
    // itself.
    return QGrowDimensionProxyModel::data(index, role);
}

QVariant QColumnProxyModel::data(const QModelIndex &index, int role) const
{
    return baseData(index, role);
}

QVariant QColumnProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section without a stored text yields an empty string, not the base's default header.
    if (role == Qt::DisplayRole)
        return QVariant(m_headers.value(section));
    return QGrowDimensionProxyModel::headerData(section, orientation, role);
}

bool QColumnProxyModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (role == Qt::DisplayRole)
        m_headers.insert(section, value.toString());
    return QGrowDimensionProxyModel::setHeaderData(section, orientation, value, role);
}

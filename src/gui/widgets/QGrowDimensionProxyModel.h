// Shows the top-level rows of its source as a flat table whose every column
// maps to source column 0, so subclasses can add columns to a one-column source.
#pragma once

#include <QAbstractProxyModel>
#include <QList>

class QGrowDimensionProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit QGrowDimensionProxyModel(QObject *parent = nullptr);
    ~QGrowDimensionProxyModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    // The source root's counts for the invalid parent; a row has no children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    // The proxy index of the source index's row at the last column.
    virtual QModelIndex lastColumnIndex(const QModelIndex &sourceIndex) const;

private Q_SLOTS:
    void sourceReset();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();

private:
    bool m_layoutResetting = false;
    QList<QMetaObject::Connection> m_connections;
};

// Lists the leaves of a tree model that the filter accepts, in depth-first
// order, as one flat column. Inner nodes are never rows.
#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QRegularExpression>

class QLeafProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit QLeafProxyModel(QObject *parent = nullptr);
    ~QLeafProxyModel() override;

    // Resets the proxy. An empty pattern accepts every leaf.
    void setFilterRegExp(const QRegularExpression &filter);
    const QRegularExpression &filterRegExp() const { return m_filter; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    // Rows are the accepted leaves: the invalid index for anything else.
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    // Counts and mappings read a table of the accepted leaves, built on first
    // use and dropped at every source signal and reset; off, every call walks
    // the source tree (kept to check the table against, and to measure it).
    void setLeafTableEnabled(bool enabled);
    bool leafTableEnabled() const { return m_tableEnabled; }

    // The walks themselves, whatever the table setting.
    int walkRowCount() const;
    QModelIndex walkMapToSource(int row) const;
    int walkMapFromSource(const QModelIndex &sourceIndex) const;

protected:
    // A valid source index without children.
    virtual bool isLeaf(const QModelIndex &sourceIndex) const;
    // isLeaf, then filterAcceptsLeaf: every count and mapping goes through it.
    virtual bool acceptsLeaf(const QModelIndex &sourceIndex) const;
    // The text test: an empty filter, an empty or null display text, or a match.
    virtual bool filterAcceptsLeaf(const QModelIndex &sourceIndex) const;

    // Subclasses whose own rules change call resetLeaves() between
    // beginResetModel and endResetModel (QAbstractItemModel::endResetModel
    // drops the table too, through modelReset).
    void resetLeaves();

private Q_SLOTS:
    void sourceReset();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();
    void sourceStructureChanged();

private:
    struct LeafTable {
        bool built = false;
        QList<QModelIndex> leaves;
        QHash<QModelIndex, int> rows;
    };

    const LeafTable &table() const;
    void collectLeaves(const QModelIndex &node, LeafTable &table) const;
    int countLeaves(const QModelIndex &node) const;
    bool isAncestor(const QModelIndex &candidate, const QModelIndex &index) const;

    QRegularExpression m_filter;
    bool m_tableEnabled = true;
    bool m_layoutResetting = false;
    mutable LeafTable m_table;
    QList<QMetaObject::Connection> m_connections;
};

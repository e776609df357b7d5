#pragma once
// Shared behaviour of the table proxies that turn the record held by a
// one-column source row into a fixed number of computed columns: header texts
// kept per section whatever the orientation, changes of a row repainting every
// column, and the source's own data for whatever a member does not compute.

#include "gui/widgets/QGrowDimensionProxyModel.h"

#include <QHash>
#include <QPointer>
#include <QStandardItemModel>
#include <QString>

class QColumnProxyModel : public QGrowDimensionProxyModel
{
    Q_OBJECT

public:
    QColumnProxyModel(int columns, QObject *parent);
    ~QColumnProxyModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

protected:
    // The item of the source's first column for a proxy index; null when the
    // source is not a QStandardItemModel or the row has no item.
    QStandardItem *rowItem(const QModelIndex &index) const;
    // What the row item itself answers for the role.
    QVariant baseData(const QModelIndex &index, int role) const;

private:
    const int m_columns;
    QPointer<QStandardItemModel> m_standardSource;
    QHash<int, QString> m_headers;
};

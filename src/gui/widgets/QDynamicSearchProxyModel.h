// A sort/filter proxy that also keeps a row when one of its descendants
// passes the filter, or when its parent does.
#pragma once

#include <QSortFilterProxyModel>

class QDynamicSearchProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QDynamicSearchProxyModel(QObject *parent = nullptr);
    ~QDynamicSearchProxyModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

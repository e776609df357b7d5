#pragma once
// The services table: host name, port and user; never the password.

#include "gui/models/QColumnProxyModel.h"

class QServiceInfosProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 3;

    explicit QServiceInfosProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

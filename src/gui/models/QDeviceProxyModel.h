#pragma once
// The device table: name, host, port, user and a masked password.

#include "gui/models/QColumnProxyModel.h"

#include <QLatin1String>

class QDeviceProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 5;
    // Shown for any non-empty password, whatever its length.
    static constexpr QLatin1String PasswordMask{"********"};

    explicit QDeviceProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

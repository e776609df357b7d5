#pragma once
// The table of connected joysticks: input identifier and brand name.

#include "gui/models/QColumnProxyModel.h"

class QJoystickListProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 2;

    explicit QJoystickListProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

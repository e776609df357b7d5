#pragma once
// The events log table of a recording server: date, kind, user, client,
// stream, end and comments of each entry, every cell centred.

#include "gui/models/QColumnProxyModel.h"

#include <cstdint>

class QEventsLogProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;

    explicit QEventsLogProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Local time through the translated strftime format; empty when it does
    // not fit the buffer.
    static QString formatDate(int64_t secondsSinceEpoch);
};

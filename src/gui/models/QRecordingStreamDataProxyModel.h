#pragma once
// A server's recorded streams: the stream and its recorded period.

#include "gui/models/QColumnProxyModel.h"

class QRecordingStreamDataProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 3;

    explicit QRecordingStreamDataProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

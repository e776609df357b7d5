#pragma once
// The export lists: security, dates, label, stream, period, status and size
// of each export, with the download state of a row once it has one.

#include "gui/models/QColumnProxyModel.h"

#include <cstdint>

class QRecordingExportProxyModel : public QColumnProxyModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;

    explicit QRecordingExportProxyModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "%.2f unit" in the best decimal unit; the number in the C locale.
    static QString sizeText(int64_t bytes);
    static QString securityIconName(int level);
};

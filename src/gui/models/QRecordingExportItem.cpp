/*
 * Keeps an export row current: a change of a connected record ends in updateItemDisplay(), which
 * rewrites the id text and notifies the model.
 */
#include "gui/models/QRecordingExportItem.h"

QRecordingExportItem::QRecordingExportItem(const QSharedPointer<RecordingExport> &recordingExport, bool isLocal)
    : QObject(nullptr), local(isLocal), ownExport(recordingExport)
{
    // A null export leaves the row without text or connection.
    if (ownExport) {
        setText(QString::number(ownExport->getId()));
        connect(ownExport.data(), &AbstractModel::dataChanged, this, &QRecordingExportItem::updateItemDisplay);
    }
}

QRecordingExportItem::~QRecordingExportItem() = default;

void QRecordingExportItem::setRecordingExport(const QSharedPointer<RecordingExport> &value)
{
    ownExport = value;
    emitDataChanged();
}

void QRecordingExportItem::setDownloadExport(const QSharedPointer<RecordingExport> &value)
{
    downloadExport = value;
    if (downloadExport)
        connect(downloadExport.data(), &AbstractModel::dataChanged, this, &QRecordingExportItem::updateItemDisplay);
}

void QRecordingExportItem::updateItemDisplay()
{
    if (ownExport)
        setText(QString::number(ownExport->getId()));
    // Emitted even when the id text is unchanged, since other details of the record may have
    // changed.
    emitDataChanged();
}

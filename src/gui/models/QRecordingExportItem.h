#pragma once
// Row item of an export list: a server's export (with the local record of its
// download once there is one) or a local export. Refreshes its row whenever a
// record it follows reports a change, from whatever thread: the connection is
// automatic, so the refresh runs in the GUI thread where the item lives.

#include "records/RecordingExport.h"

#include <QObject>
#include <QSharedPointer>
#include <QStandardItem>

class QRecordingExportItem : public QObject, public QStandardItem
{
    Q_OBJECT

public:
    QRecordingExportItem(const QSharedPointer<RecordingExport> &recordingExport, bool local);
    ~QRecordingExportItem() override;

    QSharedPointer<RecordingExport> &getRecordingExport() { return ownExport; }
    // Emits the row's change once; connections stay as they are.
    void setRecordingExport(const QSharedPointer<RecordingExport> &value);
    bool isLocalExport() const { return local; }
    QSharedPointer<RecordingExport> &getDownloadExport() { return downloadExport; }
    void setDownloadExport(const QSharedPointer<RecordingExport> &value);
    // The record that carries the download state of the row; may be null.
    QSharedPointer<RecordingExport> &getLocalExport() { return local ? ownExport : downloadExport; }

public slots:
    void updateItemDisplay();

private:
    bool local;
    QSharedPointer<RecordingExport> ownExport;
    QSharedPointer<RecordingExport> downloadExport;
};

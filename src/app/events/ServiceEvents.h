#pragma once
// Events of the background tasks: an export to download, the preferences to
// apply again, the log folder to purge.

#include "support/QUserEvent.h"

#include <QSharedPointer>

class RecordingExport;

// Carries the export that a download concerns; the downloading task itself
// takes the head of the program's download list.
class QRecordingExportEvent : public QUserEvent
{
public:
    QRecordingExportEvent(int type, const QSharedPointer<RecordingExport> &recordingExport);
    ~QRecordingExportEvent() override;

    QSharedPointer<RecordingExport> recordingExport;
};

class QDownloadRecordingExportEvent : public QRecordingExportEvent
{
public:
    explicit QDownloadRecordingExportEvent(const QSharedPointer<RecordingExport> &recordingExport);
    ~QDownloadRecordingExportEvent() override;
};

class QPreferencesEvent : public QUserEvent
{
public:
    QPreferencesEvent();
    ~QPreferencesEvent() override;
};

class QPurgeLogEvent : public QUserEvent
{
public:
    QPurgeLogEvent();
    ~QPurgeLogEvent() override;
};

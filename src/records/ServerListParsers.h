#pragma once
// Whole-document parsers of the recording server's list answers: recorded
// streams with their periods and storage use, exports, and the server's own
// event journal.

#include <QList>
#include <QSharedPointer>
#include <QXmlStreamReader>

#include <cstdint>

class NamedDevice;
class RecordingStreamDataList;
class RecordingExportList;
class EventLogList;

class RecordingsListParser
{
public:
    // The list pointer is the caller's: the parser creates the list into it
    // at the first element of interest.
    RecordingsListParser(const QSharedPointer<NamedDevice> &server, QSharedPointer<RecordingStreamDataList> &result);
    virtual ~RecordingsListParser();

    bool parse(QXmlStreamReader *reader);
    bool readRecording(QXmlStreamReader *reader);
    bool readStorageExport(QXmlStreamReader *reader);
    bool readStorageRecording(QXmlStreamReader *reader);

private:
    void ensureList();

    QSharedPointer<NamedDevice> device;
    QSharedPointer<RecordingStreamDataList> &list;
};

class ExportListParser
{
public:
    // Record mode: every export into the list.
    ExportListParser(const QSharedPointer<NamedDevice> &device, const QSharedPointer<RecordingExportList> &list);
    // Id mode: only the ids, into the caller's list (not owned).
    ExportListParser(const QSharedPointer<NamedDevice> &device, QList<uint32_t> *ids);
    virtual ~ExportListParser();

    bool parse(QXmlStreamReader *reader);
    bool readExport(QXmlStreamReader *reader);

    // Status codes stored with the export.
    static constexpr int StatusWaiting = 1;
    static constexpr int StatusProcessing = 2;
    static constexpr int StatusDone = 3;
    static constexpr int StatusOther = 4;

private:
    QSharedPointer<NamedDevice> device;
    QSharedPointer<RecordingExportList> list;
    QList<uint32_t> *ids = nullptr;
};

class EventLogListParser
{
public:
    explicit EventLogListParser(const QSharedPointer<EventLogList> &list);
    virtual ~EventLogListParser();

    bool parse(QXmlStreamReader *reader);
    bool readEvent(QXmlStreamReader *reader);

private:
    QSharedPointer<EventLogList> list;
};

#pragma once
// Whole-document parsers of the recording server's list answers: recorded
// streams with their periods and storage use, exports, and the server's own
// event journal.

#include "toolkit/core/String.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <map>

class NamedDevice;
class NamedStreamDevice;
class RecordingStreamDataList;
class RecordingExportList;
class EventLogList;

// What the list parsers read of a server, copied at once: the configuration
// changes a server's uuid and streams in the GUI thread, so a parse in another
// thread runs on a copy taken under the model lock. The server itself is only
// handed on to the records.
class ServerListSource
{
public:
    ServerListSource() = default;
    explicit ServerListSource(const QSharedPointer<NamedDevice> &server);

    const QSharedPointer<NamedDevice> &server() const { return m_server; }
    const QString &uuid() const { return m_uuid; }
    // The stream NamedDevice::getImportedStreamByChannelId gave when the copy was taken.
    QSharedPointer<NamedStreamDevice> importedStream(const TkCore::String &channelId) const;

private:
    QSharedPointer<NamedDevice> m_server;
    QString m_uuid;
    std::map<TkCore::String, QSharedPointer<NamedStreamDevice>> m_streams;
};

class RecordingsListParser
{
public:
    // The list pointer is the caller's: the parser creates the list into it
    // at the first element of interest.
    RecordingsListParser(const QSharedPointer<NamedDevice> &server, QSharedPointer<RecordingStreamDataList> &result);
    RecordingsListParser(const ServerListSource &server, QSharedPointer<RecordingStreamDataList> &result);
    virtual ~RecordingsListParser();

    bool parse(QXmlStreamReader *reader);
    bool readRecording(QXmlStreamReader *reader);
    bool readStorageExport(QXmlStreamReader *reader);
    bool readStorageRecording(QXmlStreamReader *reader);

private:
    void ensureList();

    ServerListSource source;
    QSharedPointer<RecordingStreamDataList> &list;
};

class ExportListParser
{
public:
    // Record mode: every export into the list.
    ExportListParser(const QSharedPointer<NamedDevice> &device, const QSharedPointer<RecordingExportList> &list);
    ExportListParser(const ServerListSource &device, const QSharedPointer<RecordingExportList> &list);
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
    ServerListSource source;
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

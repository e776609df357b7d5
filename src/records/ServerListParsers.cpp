#include "records/ServerListParsers.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/EventLog.h"
#include "records/ParserSupport.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "support/TkQtConversions.h"

#include <QtGlobal>

using RecordsParsing::attribute;

namespace
{

bool listUnsigned(const QXmlStreamAttributes &attributes, const char *name, uint32_t &out)
{
    bool ok = false;
    out = attribute(attributes, name).toUInt(&ok, 10);
    return ok;
}

} // namespace

ServerListSource::ServerListSource(const QSharedPointer<NamedDevice> &server) : m_server(server)
{
    if (!server)
        return;
    m_uuid = server->getUuid();
    if (const QSharedPointer<NamedStreamDeviceList> &streams = server->getStreams())
        m_streams = streams->importedByChannelId();
}

QSharedPointer<NamedStreamDevice> ServerListSource::importedStream(const TkCore::String &channelId) const
{
    const auto found = m_streams.find(channelId);
    return found != m_streams.end() ? found->second : QSharedPointer<NamedStreamDevice>();
}

RecordingsListParser::RecordingsListParser(const QSharedPointer<NamedDevice> &server,
                                           QSharedPointer<RecordingStreamDataList> &result)
    : source(server), list(result)
{
}

RecordingsListParser::RecordingsListParser(const ServerListSource &server,
                                           QSharedPointer<RecordingStreamDataList> &result)
    : source(server), list(result)
{
}

RecordingsListParser::~RecordingsListParser() = default;

void RecordingsListParser::ensureList()
{
    if (!list)
        list = RecordingStreamDataList::create();
}

bool RecordingsListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd() && accepted) {
        reader->readNext();
        if (!reader->isStartElement())
            continue;
        if (reader->name() == u"recording")
            accepted = readRecording(reader);
        else if (reader->name() == u"storage_export")
            accepted = readStorageExport(reader);
        else if (reader->name() == u"storage_recording")
            accepted = readStorageRecording(reader);
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Recording list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid recording item");
        return false;
    }
    return true;
}

bool RecordingsListParser::readStorageExport(QXmlStreamReader *reader)
{
    if (!reader->isStartElement() || reader->name() != u"storage_export")
        return true;
    const QXmlStreamAttributes attributes = reader->attributes();
    ensureList();
    const QString total = attribute(attributes, "total");
    if (!total.isEmpty())
        list->setExportStorageTotal(total.toLongLong(nullptr, 10));
    const QString used = attribute(attributes, "used");
    if (!used.isEmpty())
        list->setExportStorageUsed(used.toLongLong(nullptr, 10));
    return true;
}

bool RecordingsListParser::readStorageRecording(QXmlStreamReader *reader)
{
    if (!reader->isStartElement() || reader->name() != u"storage_recording")
        return true;
    const QXmlStreamAttributes attributes = reader->attributes();
    ensureList();
    const QString total = attribute(attributes, "total");
    if (!total.isEmpty())
        list->setRecordingStorageTotal(total.toLongLong(nullptr, 10));
    const QString used = attribute(attributes, "used");
    if (!used.isEmpty())
        list->setRecordingStorageUsed(used.toLongLong(nullptr, 10));
    return true;
}

bool RecordingsListParser::readRecording(QXmlStreamReader *reader)
{
    if (!reader->isStartElement() || reader->name() != u"recording")
        return true;
    const QXmlStreamAttributes attributes = reader->attributes();
    QSharedPointer<RecordingStreamData> record = RecordingStreamData::create();
    uint32_t value = 0;
    if (!listUnsigned(attributes, "stream_id", value)) {
        qCritical("[XML] Invalid stream id for recording");
        return false;
    }
    record->setStreamId(static_cast<int>(value));
    const QSharedPointer<NamedStreamDevice> stream =
        source.importedStream(TkCore::String::number(static_cast<unsigned>(value)));
    if (stream)
        record->setStream(stream);
    else
        qWarning("[XML] Stream id (%d) not found for recording", static_cast<int>(value));
    record->setStreamName(attribute(attributes, "stream_name"));
    if (!listUnsigned(attributes, "datetime_begin", value)) {
        qCritical("[XML] Invalid request datetime begin for recording");
        return false;
    }
    record->setDateTimeBegin(value);
    if (!listUnsigned(attributes, "datetime_end", value)) {
        qCritical("[XML] Invalid request datetime end for recording");
        return false;
    }
    record->setDateTimeEnd(value);
    const QString ranges = attribute(attributes, "time_ranges");
    if (!ranges.isEmpty())
        record->setTimeRanges(ranges);
    ensureList();
    list->append(record);
    return true;
}

ExportListParser::ExportListParser(const QSharedPointer<NamedDevice> &device,
                                   const QSharedPointer<RecordingExportList> &list)
    : source(device), list(list)
{
}

ExportListParser::ExportListParser(const ServerListSource &device, const QSharedPointer<RecordingExportList> &list)
    : source(device), list(list)
{
}

ExportListParser::ExportListParser(const QSharedPointer<NamedDevice> &device, QList<uint32_t> *ids)
    : source(device), ids(ids)
{
}

ExportListParser::~ExportListParser() = default;

bool ExportListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (accepted && !reader->atEnd()) {
        reader->readNext();
        if (reader->isStartElement() && reader->name() == u"export")
            accepted = readExport(reader);
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Exportation list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid exportation item");
        return false;
    }
    return true;
}

bool ExportListParser::readExport(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    QSharedPointer<RecordingExport> record = RecordingExport::create();
    uint32_t value = 0;
    if (!listUnsigned(attributes, "id", value)) {
        qCritical("[XML] Invalid id for recording export");
        return false;
    }
    if (ids) {
        ids->append(value);
        return true;
    }
    record->setRemoteId(value);
    if (!listUnsigned(attributes, "datetime_added", value)) {
        qCritical("[XML] Invalid date added for recording export");
        return false;
    }
    record->setDateAdded(value);
    record->setLabel(attribute(attributes, "label"));
    const QString streamText = attribute(attributes, "stream_id");
    bool ok = false;
    value = streamText.toUInt(&ok, 10);
    if (!ok) {
        qCritical("[XML] Invalid stream id for recording export");
        return false;
    }
    record->setRemoteStreamId(value);
    record->setDevice(source.server());
    const QSharedPointer<NamedStreamDevice> stream = source.importedStream(tkStringFromAscii(streamText));
    if (stream)
        record->setStream(stream);
    else
        qWarning("[XML] Stream id (%d) not found for recording export", static_cast<int>(value));
    record->setRemoteStreamName(attribute(attributes, "stream_name"));

    struct TimeField {
        const char *name;
        const char *error;
    };
    static const TimeField times[] = {
        {"request_datetime_begin", "[XML] Invalid request datetime begin for recording export"},
        {"request_datetime_end", "[XML] Invalid request datetime end for recording export"},
        {"export_datetime_begin", "[XML] Invalid export datetime begin for recording export"},
        {"export_datetime_end", "[XML] Invalid export datetime end for recording export"},
        {"datetime_done", "[XML] Invalid datetime done for recording export"},
    };
    uint32_t read[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!listUnsigned(attributes, times[i].name, read[i])) {
            qCritical("%s", times[i].error);
            return false;
        }
        if (i == 0)
            record->setBeginTime(read[0]);
        else if (i == 1)
            record->setEndTime(read[1]);
        else if (i == 2 && read[2] != 0)
            record->setBeginTime(read[2]);
        else if (i == 3 && read[3] != 0)
            record->setEndTime(read[3]);
        else if (i == 4)
            record->setDateDone(read[4]);
    }

    const QString status = attribute(attributes, "status");
    if (status == u"WAITING") {
        record->setStatus(StatusWaiting);
    } else if (status == u"PROCESSING") {
        record->setStatus(StatusProcessing);
        const double progress = attribute(attributes, "progress").toDouble(&ok);
        if (ok)
            record->setProgress(progress);
    } else if (status == u"DONE") {
        record->setStatus(StatusDone);
        record->setFileSize(attribute(attributes, "filesize").toLongLong(nullptr, 10));
    } else {
        record->setStatus(StatusOther);
    }
    const int security = attribute(attributes, "security_level").toInt(nullptr, 10);
    record->setSecurityLevel(security == -1 ? 1 : security);
    if (source.server())
        record->setDeviceUuid(source.uuid());
    if (list)
        list->append(record);
    return true;
}

EventLogListParser::EventLogListParser(const QSharedPointer<EventLogList> &list) : list(list) {}

EventLogListParser::~EventLogListParser() = default;

bool EventLogListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (accepted && !reader->atEnd()) {
        reader->readNext();
        if (reader->isStartElement() && reader->name() == u"event")
            accepted = readEvent(reader);
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Event list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid event item");
        return false;
    }
    return true;
}

bool EventLogListParser::readEvent(QXmlStreamReader *reader)
{
    if (!reader->isStartElement())
        return true;
    const QXmlStreamAttributes attributes = reader->attributes();
    QSharedPointer<EventLog> entry = EventLog::create();
    uint32_t value = 0;
    if (!listUnsigned(attributes, "datetime", value)) {
        qCritical("[XML] Invalid date for event log");
        return false;
    }
    entry->setDateTime(value);
    if (!listUnsigned(attributes, "type", value)) {
        qCritical("[XML] Invalid type for event log");
        return false;
    }
    entry->setType(static_cast<int>(value));
    if (!listUnsigned(attributes, "user_id", value)) {
        qCritical("[XML] Invalid user id for event log");
        return false;
    }
    entry->setUserId(static_cast<int>(value));
    const QString userName = attribute(attributes, "user_name");
    if (!userName.isEmpty())
        entry->setUserName(userName);
    const QString host = attribute(attributes, "client_host");
    if (!host.isEmpty())
        entry->setClientHost(host);
    if (!listUnsigned(attributes, "stream_id", value)) {
        qCritical("[XML] Invalid stream id for event log");
        return false;
    }
    entry->setStreamId(static_cast<int>(value));
    const QString streamName = attribute(attributes, "stream_name");
    if (!streamName.isEmpty())
        entry->setStreamName(streamName);
    const QString end = attribute(attributes, "datetime_end");
    if (!end.isEmpty()) {
        bool ok = false;
        value = end.toUInt(&ok, 10);
        if (!ok) {
            qCritical("[XML] Invalid date end for event log");
            return false;
        }
        entry->setDateTimeEnd(value);
    }
    const QString comments = attribute(attributes, "comments");
    if (!comments.isEmpty())
        entry->setComments(comments);
    if (list)
        list->append(entry);
    return true;
}

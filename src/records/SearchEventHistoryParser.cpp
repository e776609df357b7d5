#include "records/SearchEventHistoryParser.h"

#include "app/paths/ProgramDeviceList.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/CashTicket.h"
#include "records/ParserSupport.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "records/SearchEventHistory.h"

#include <QDateTime>
#include <QStringList>
#include <QtGlobal>

using RecordsParsing::attribute;

namespace
{

bool historyUnsigned(const QXmlStreamAttributes &attributes, const char *name, uint32_t &out)
{
    bool ok = false;
    out = attribute(attributes, name).toUInt(&ok, 10);
    return ok;
}

TkCore::Timeval historyTime(const QXmlStreamAttributes &attributes, const char *name)
{
    TkCore::Timeval time;
    time.fromString(attribute(attributes, name).toLocal8Bit().constData());
    return time;
}

// An empty element is how a null date-time is written: it stays unset.
// Any other text must be ISO 8601.
bool historyDateTime(const QString &text, QDateTime &out)
{
    if (text.isEmpty()) {
        out = QDateTime();
        return true;
    }
    out = QDateTime::fromString(text, Qt::ISODate);
    return out.isValid();
}

} // namespace

SearchEventHistoryParser::SearchEventHistoryParser() : history(SearchEventHistory::create()) {}

SearchEventHistoryParser::~SearchEventHistoryParser() = default;

bool SearchEventHistoryParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd() && accepted) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement: {
            text.clear();
            const QStringView name = reader->name();
            if (name == u"search_events")
                searchEvents = SearchEvent::createList();
            if (searchEvents) {
                if (name == u"recording_event")
                    accepted = readRecordingEvent(reader);
                else if (name == u"cash_event")
                    accepted = readCashEvent(reader);
                else if (name == u"analytics_item")
                    accepted = readAnalyticsItem(reader);
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (text.size() + reader->text().size() > RecordsParsing::MaxElementText) {
                qCritical("[XML] Search event history text too long");
                accepted = false;
            } else {
                text.append(reader->text());
            }
            break;
        case QXmlStreamReader::EndElement:
            accepted = applySetting(reader->name());
            break;
        default:
            break;
        }
    }
    if (reader->error() != QXmlStreamReader::NoError) {
        qCritical("[XML] Search event history parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return accepted;
}

bool SearchEventHistoryParser::applySetting(QStringView name)
{
    if (name == u"search_mode") {
        bool ok = false;
        const int mode = text.toInt(&ok, 10);
        history->setSearchMode(ok ? mode : 0);
        return ok;
    }
    if (name == u"search_area") {
        history->setArea(text.toLocal8Bit().constData());
        return true;
    }
    if (name == u"search_shape_filter") {
        history->setShapeFilter(text);
        return true;
    }
    if (name == u"search_shape_color_filter") {
        history->setShapeColorFilter(text);
        return true;
    }
    QDateTime time;
    if (name == u"time_bar_begin") {
        if (!historyDateTime(text, time))
            return false;
        history->setTimeBarBegin(time);
        return true;
    }
    if (name == u"time_bar_end") {
        if (!historyDateTime(text, time))
            return false;
        history->setTimeBarEnd(time);
        return true;
    }
    if (name == u"current_time") {
        if (!historyDateTime(text, time))
            return false;
        history->setCurrentTime(time);
        return true;
    }
    if (name == u"media_items")
        return readMediaItems();
    if (name == u"search_events" && searchEvents)
        history->setSearchEvents(searchEvents);
    return true;
}

bool SearchEventHistoryParser::readMediaItems()
{
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
    bool ok = true;
    // A search saved while no stream was on screen writes no id at all.
    const QStringList parts = text.isEmpty() ? QStringList() : text.split(u';');
    for (const QString &part : parts) {
        const uint32_t id = part.toUInt(&ok, 10);
        if (!ok) {
            qWarning("[SearchEventHistoryParserHandler] Media item id (%s) is not a valid value",
                     part.toLocal8Bit().constData());
            break;
        }
        QSharedPointer<NamedStreamDevice> stream = devices ? devices->getStreamById(id) : nullptr;
        if (stream)
            streams->append(stream);
    }
    history->setMediaItems(MediaItemAtomicList::createFromStreams(streams));
    return ok;
}

bool SearchEventHistoryParser::readRecordingEvent(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    uint32_t value = 0;
    if (!historyUnsigned(attributes, "device_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid device id");
        return false;
    }
    QSharedPointer<RecordingEvent> event = RecordingEvent::create(static_cast<int>(value));
    if (!historyUnsigned(attributes, "remote_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid remote id");
        return false;
    }
    event->setId(value);
    if (!historyUnsigned(attributes, "remote_stream_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid remote stream id");
        return false;
    }
    event->setRemoteStreamId(value);
    if (!historyUnsigned(attributes, "remote_origin_stream_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid remote origin stream id");
        return false;
    }
    event->setOriginStreamId(value);
    const TkCore::Timeval first = historyTime(attributes, "first_frame_time");
    if (first.isNull()) {
        qCritical("[SearchEventHistoryParserHandler] Invalid first frame time");
        return false;
    }
    event->setFirstFrameTime(first);
    const TkCore::Timeval last = historyTime(attributes, "last_frame_time");
    if (last.isNull())
        return false;
    event->setLastFrameTime(last);
    searchEvents->append(SearchEvent::create(event));
    return true;
}

bool SearchEventHistoryParser::readCashEvent(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    bool ok = false;
    const int type = attribute(attributes, "type_event").toInt(&ok, 10);
    if (!ok) {
        qCritical("[SearchEventHistoryParserHandler] Invalid type event");
        return false;
    }
    QSharedPointer<CashEvent> event = CashEvent::createOfType(type);
    if (!event) {
        qCritical("[SearchEventHistoryParserHandler] Invalid cash event type");
        return false;
    }
    uint32_t value = 0;
    if (!historyUnsigned(attributes, "cash_event_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid cash event id");
        return false;
    }
    event->setId(static_cast<int>(value));
    if (!historyUnsigned(attributes, "device_id", value))
        return false;
    event->setDeviceId(static_cast<int>(value));
    const TkCore::Timeval time = historyTime(attributes, "time_event");
    if (time.isNull()) {
        qCritical("[SearchEventHistoryParserHandler] Invalid time event");
        return false;
    }
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(time.seconds());
    tv.tv_usec = static_cast<suseconds_t>(time.microseconds());
    event->setTimeEvent(tv);
    event->setTitle(attribute(attributes, "title"));
    for (const QString &part : attribute(attributes, "list_remote_stream_id").split(u',')) {
        value = part.toUInt(&ok, 10);
        if (!ok) {
            qCritical("[SearchEventHistoryParserHandler] Invalid list remote stream id");
            return false;
        }
        event->addRemoteStreamId(static_cast<int>(value));
    }
    searchEvents->append(SearchEvent::create(event));
    return true;
}

bool SearchEventHistoryParser::readAnalyticsItem(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->type = attribute(attributes, "event_type");
    item->startTime = historyTime(attributes, "start_time");
    item->endTime = historyTime(attributes, "end_time");
    item->data = attribute(attributes, "data");
    uint32_t value = 0;
    if (!historyUnsigned(attributes, "device_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid device id");
        return false;
    }
    item->deviceId = static_cast<int32_t>(value);
    if (!historyUnsigned(attributes, "remote_stream_id", value)) {
        qCritical("[SearchEventHistoryParserHandler] Invalid remote stream id");
        return false;
    }
    item->remoteStreamId = value;
    searchEvents->append(SearchEvent::create(item));
    return true;
}

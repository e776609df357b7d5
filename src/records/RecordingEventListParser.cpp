#include "records/RecordingEventListParser.h"

#include "devices/model/DeviceEvent.h"
#include "model/NamedDevice.h"
#include "records/DataHandlers.h"
#include "records/ParserSupport.h"
#include "records/RecordingEvent.h"
#include "support/TkQtConversions.h"

#include <QtGlobal>

namespace
{

bool readRecordingEventTime(const QXmlStreamAttributes &attributes, const char *name, TkCore::Timeval &out)
{
    const QString text = RecordsParsing::attribute(attributes, name);
    int64_t seconds = 0;
    int64_t micros = 0;
    if (text.isEmpty() || !RecordsParsing::scanSecondsMicros(text, seconds, micros))
        return false;
    out = TkCore::Timeval(seconds, micros);
    return true;
}

TkCore::Boolean recordingEventFlag(const QXmlStreamAttributes &attributes, const char *name)
{
    return TkCore::Boolean(RecordsParsing::attribute(attributes, name) == u"true");
}

} // namespace

RecordingEventListParser::RecordingEventListParser(const QSharedPointer<NamedDevice> &device) : device(device) {}

RecordingEventListParser::~RecordingEventListParser() = default;

bool RecordingEventListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (accepted && !reader->atEnd()) {
        reader->readNext();
        if (reader->isStartElement() && reader->name() == u"recording_event") {
            accepted = readRecordingEvent(reader);
            // A refused event is never delivered, not even by a later feed.
            if (!accepted)
                currentEvent.reset();
        } else if (reader->isEndElement() && reader->name() == u"recording_event") {
            deliverCurrent();
        }
    }
    if (RecordsParsing::isHardError(*reader, true)) {
        qCritical("[XML] Recording event list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return accepted;
}

void RecordingEventListParser::deliverCurrent()
{
    // The end tag of a refused or enclosing element has no event of its own.
    if (!currentEvent)
        return;
    const QSharedPointer<RecordingEvent> event = currentEvent;
    currentEvent.reset();
    if (list)
        list->append(event);
    if (handler)
        handler->incrementCount()->onRecordingEvent(event);
}

bool RecordingEventListParser::readRecordingEvent(QXmlStreamReader *reader)
{
    currentEvent = RecordingEvent::create(device ? static_cast<int>(device->getId()) : 0);
    RecordingEvent &event = *currentEvent;
    const QXmlStreamAttributes attributes = reader->attributes();
    bool ok = false;

    const uint32_t id = RecordsParsing::attribute(attributes, "id").toUInt(&ok, 10);
    if (!ok)
        return false;
    event.setId(id);

    const uint32_t streamId = RecordsParsing::attribute(attributes, "stream_id").toUInt(&ok, 10);
    if (!ok) {
        qCritical("[XML] Invalid stream id for recording");
        return false;
    }
    event.setRemoteStreamId(streamId);

    TkCore::Timeval time;
    if (!readRecordingEventTime(attributes, "first_frame_time", time)) {
        qCritical("[XML] Invalid request first frame time begin for recording");
        return false;
    }
    event.setFirstFrameTime(time);
    if (!readRecordingEventTime(attributes, "last_frame_time", time)) {
        qCritical("[XML] Invalid request last frame time end for recording");
        return false;
    }
    event.setLastFrameTime(time);

    const QString typeText = RecordsParsing::attribute(attributes, "type");
    if (!typeText.isEmpty()) {
        const uint32_t type = typeText.toUInt(&ok, 10);
        if (!ok) {
            qCritical("[XML] Invalid request event type for recording");
            return false;
        }
        event.setType(typeText == u"256" ? RecordingEvent::TypeMotion : static_cast<int>(type));
    }

    if (RecordsParsing::hasAttribute(attributes, "origin_stream_id")) {
        const uint32_t origin = RecordsParsing::attribute(attributes, "origin_stream_id").toUInt(&ok, 10);
        if (!ok) {
            qCritical("[XML] Invalid origin stream id for recording");
            return false;
        }
        event.setOriginStreamId(origin);
    }

    uint32_t overview = event.getRemoteStreamId();
    if (RecordsParsing::hasAttribute(attributes, "overview_stream_id")) {
        overview = RecordsParsing::attribute(attributes, "overview_stream_id").toUInt(&ok, 10);
        if (!ok)
            return false;
    }
    event.setOverviewStreamId(overview);

    if (RecordsParsing::hasAttribute(attributes, "provider_type"))
        event.setProviderType(static_cast<int>(TkDevice::DeviceEvent::providerFromName(
            tkStringFromAscii(RecordsParsing::attribute(attributes, "provider_type")))));
    if (RecordsParsing::hasAttribute(attributes, "licenseplate_numbers"))
        event.setLicensePlateNumbers(RecordsParsing::attribute(attributes, "licenseplate_numbers"));
    if (RecordsParsing::hasAttribute(attributes, "person_name"))
        event.setPersonName(tkStringFromUtf8(RecordsParsing::attribute(attributes, "person_name")));
    if (RecordsParsing::hasAttribute(attributes, "subtype"))
        event.setSubtype(RecordsParsing::attribute(attributes, "subtype").toInt(nullptr, 10));
    // Servers send an empty "data" beside the plate numbers of a plate event:
    // only a text of its own replaces them.
    if (RecordsParsing::hasAttribute(attributes, "data")) {
        const QString data = RecordsParsing::attribute(attributes, "data");
        if (!data.isEmpty() || !RecordsParsing::hasAttribute(attributes, "licenseplate_numbers"))
            event.setData(data);
    }
    if (RecordsParsing::hasAttribute(attributes, "source"))
        event.setSource(RecordsParsing::attribute(attributes, "source"));
    if (RecordsParsing::hasAttribute(attributes, "temperature")) {
        // An empty text leaves the temperature unset.
        TkCore::Temperature temperature;
        temperature.fromString(tkStringFromUtf8(RecordsParsing::attribute(attributes, "temperature")));
        event.setTemperature(temperature);
    }
    if (RecordsParsing::hasAttribute(attributes, "temperature_abnormal"))
        event.setTemperatureAbnormal(recordingEventFlag(attributes, "temperature_abnormal"));
    if (RecordsParsing::hasAttribute(attributes, "face_mask"))
        event.setFaceMask(recordingEventFlag(attributes, "face_mask"));
    return true;
}

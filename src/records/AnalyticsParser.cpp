/*
 * Turns the XML of an analytics search into AnalyticsItem objects and progress numbers, handing
 * each to its handler as soon as its start tag is read. The constructor takes the device id and
 * channel from the stream once, and readItem stamps them on every item. Handlers are plain
 * pointers the parser does not delete, so they must outlive parsing.
 */
#include "records/AnalyticsParser.h"

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/AnalyticsItem.h"
#include "records/DataHandlers.h"
#include "records/ParserSupport.h"

#include <QtGlobal>

AnalyticsParser::AnalyticsParser(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream)
        return;
    if (stream->getNamedDevice())
        deviceId = static_cast<int32_t>(stream->getNamedDevice()->getId());
    if (stream->getDeviceContext()) {
        bool ok = false;
        // The channel must be a plain decimal number: "12" gives 12, while "cam1" gives 0.
        const uint32_t value = stream->getDeviceContext()->channelId().toUInt(&ok, 10);
        channel = ok ? value : 0;
    }
}

AnalyticsParser::~AnalyticsParser() = default;

bool AnalyticsParser::parse(QXmlStreamReader *reader)
{
    while (!reader->atEnd()) {
        reader->readNext();
        if (!reader->isStartElement())
            continue;
        if (reader->name() == u"item")
            readItem(reader);
        else if (reader->name() == u"progress")
            readProgress(reader);
    }
    // An error also makes atEnd true and ends the loop quietly, so it has to be looked for here.
    if (RecordsParsing::isHardError(*reader, true)) {
        qCritical("[XML] Event list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return true;
}

bool AnalyticsParser::readItem(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
    item->deviceId = deviceId;
    item->remoteStreamId = channel;
    item->type = RecordsParsing::attribute(attributes, "type");
    item->startTime.fromString(RecordsParsing::attribute(attributes, "starttime").toLocal8Bit().constData());
    // An item without an end time is treated as a moment: its end equals its start.
    const QString endText = RecordsParsing::attribute(attributes, "endtime");
    if (!endText.isEmpty())
        item->endTime.fromString(endText.toLocal8Bit().constData());
    else
        item->endTime = item->startTime;
    item->data = RecordsParsing::attribute(attributes, "data");
    if (itemHandler)
        itemHandler->onAnalyticsItem(item);
    return true;
}

bool AnalyticsParser::readProgress(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    // Missing or unreadable numbers become 0 and are still reported.
    const unsigned min = RecordsParsing::attribute(attributes, "min").toUInt(nullptr, 10);
    const unsigned max = RecordsParsing::attribute(attributes, "max").toUInt(nullptr, 10);
    const unsigned value = RecordsParsing::attribute(attributes, "value").toUInt(nullptr, 10);
    if (progressHandler)
        progressHandler->onProgress(min, max, value);
    return true;
}

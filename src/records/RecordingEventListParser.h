#pragma once
// Reads a recording server's recorded-event list, one event per
// "recording_event" element, fed whole or piece by piece as it downloads.

#include <QSharedPointer>
#include <QXmlStreamReader>

class NamedDevice;
class RecordingEvent;
class RecordingEventList;
class IRecordingEventHandler;

class RecordingEventListParser
{
public:
    // The device is kept as a shared copy: the caller's pointer may be a temporary.
    explicit RecordingEventListParser(const QSharedPointer<NamedDevice> &device);
    virtual ~RecordingEventListParser();

    void setHandler(IRecordingEventHandler *value) { handler = value; }
    void setRecordingEventList(const QSharedPointer<RecordingEventList> &value) { list = value; }

    // Continues from where the reader stands; a premature end means more is to come.
    bool parse(QXmlStreamReader *reader);
    bool readRecordingEvent(QXmlStreamReader *reader);

private:
    void deliverCurrent();

    QSharedPointer<NamedDevice> device;
    IRecordingEventHandler *handler = nullptr;
    QSharedPointer<RecordingEventList> list;
    QSharedPointer<RecordingEvent> currentEvent;
};

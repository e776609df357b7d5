#pragma once
// Reads the recording server's cash-register event lists and the documents
// carried in data frames: one record per "cash_event" element, with its
// ticket lines and payments. Fed whole or piece by piece: an event cut by
// the end of the data is continued by the next feed.

#include <QSharedPointer>
#include <QString>
#include <QXmlStreamReader>

class NamedDevice;
class CashEvent;
class CashEventList;
class CashTicketLine;
class CashPayment;
class ICashEventHandler;

class CashEventListParser
{
public:
    explicit CashEventListParser(const QSharedPointer<NamedDevice> &device);
    virtual ~CashEventListParser();

    void setHandler(ICashEventHandler *value) { handler = value; }
    void setCashEventList(const QSharedPointer<CashEventList> &value) { list = value; }

    bool parse(QXmlStreamReader *reader);
    // The reader stands on a "cash_event" start tag; reads on to its end tag
    // or to the end of the data. False only for a refused type code.
    bool readCashEvent(QXmlStreamReader *reader);

private:
    enum class Place { Event, Line, Payment };

    // Reads tokens of the open event until it ends or the data runs out.
    void continueEvent(QXmlStreamReader *reader);
    void startElement(QXmlStreamReader *reader);
    // True when this end tag finished the event.
    bool endElement(QXmlStreamReader *reader);
    void applyEventField(QStringView name);
    void readPersonId(QXmlStreamReader *reader, QStringView name);
    void finishEvent();

    QSharedPointer<NamedDevice> device;
    ICashEventHandler *handler = nullptr;
    QSharedPointer<CashEventList> list;
    QSharedPointer<CashEvent> currentEvent;
    QSharedPointer<CashTicketLine> currentLine;
    QSharedPointer<CashPayment> currentPayment;
    QString text;
    bool textTooLong = false;
    Place place = Place::Event;
    // Elements open inside the current event, so its own end tag is known.
    int depth = 0;
};

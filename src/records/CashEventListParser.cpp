/*
 * Reads cash_event elements from XML that may arrive in pieces and delivers each event once its
 * end tag is seen. parse looks for the start tags, readCashEvent creates the object for the type
 * code, and continueEvent walks the content, passing tags to startElement and endElement. The
 * event, its open line or payment, the depth and the gathered text live in members, so an event
 * cut by the end of one feed resumes in the next parse call. Helper functions route shared fields
 * such as seller or payments to the concrete class and ignore types that lack them.
 */
#include "records/CashEventListParser.h"

#include "model/NamedDevice.h"
#include "records/CashEvent.h"
#include "records/CashTicket.h"
#include "records/DataHandlers.h"
#include "records/ParserSupport.h"

#include <QStringList>
#include <QtGlobal>

namespace
{

// The cast is unchecked, so callers must first compare getType with the class they ask for.
template <class T> T *cashAs(const QSharedPointer<CashEvent> &event)
{
    return static_cast<T *>(event.data());
}

// Seller ids of every type but the seller change and the ticket (32-bit there).
void setCashSellerId(const QSharedPointer<CashEvent> &event, int64_t id)
{
    switch (event->getType()) {
    case CashEvent::TypeDrawerOpen:
        cashAs<CashDrawerOpen>(event)->setSellerId(id);
        break;
    case CashEvent::TypeTicket:
        // Only the low 32 bits are kept for a ticket: 4294967297 is stored as 1.
        cashAs<CashTicket>(event)->setSellerId(static_cast<int32_t>(static_cast<uint32_t>(id & 0xffffffff)));
        break;
    case CashEvent::TypeTicketLineCancel:
        cashAs<CashTicketLineCancel>(event)->setSellerId(id);
        break;
    case CashEvent::TypeDrawerMovement:
        cashAs<CashDrawerMovement>(event)->setSellerId(id);
        break;
    case CashEvent::TypePaymentCorrection:
        cashAs<CashPaymentCorrection>(event)->setSellerId(id);
        break;
    case CashEvent::TypeDrawerClosure:
        cashAs<CashDrawerClosure>(event)->setSellerId(id);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->setSellerId(id);
        break;
    case CashEvent::TypeAdvanceOnAccount:
        cashAs<CashAdvanceOnAccount>(event)->setSellerId(id);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->setSellerId(id);
        break;
    // Only a seller change gets here; its two sellers are set through their own tags.
    default:
        break;
    }
}

// The name is the text of the seller element, so it is set at the end tag, after the id from the
// start tag.
void setCashSellerName(const QSharedPointer<CashEvent> &event, const QString &name)
{
    switch (event->getType()) {
    case CashEvent::TypeDrawerOpen:
        cashAs<CashDrawerOpen>(event)->setSellerName(name);
        break;
    case CashEvent::TypeTicket:
        cashAs<CashTicket>(event)->setSellerName(name);
        break;
    case CashEvent::TypeTicketLineCancel:
        cashAs<CashTicketLineCancel>(event)->setSellerName(name);
        break;
    case CashEvent::TypeDrawerMovement:
        cashAs<CashDrawerMovement>(event)->setSellerName(name);
        break;
    case CashEvent::TypePaymentCorrection:
        cashAs<CashPaymentCorrection>(event)->setSellerName(name);
        break;
    case CashEvent::TypeDrawerClosure:
        cashAs<CashDrawerClosure>(event)->setSellerName(name);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->setSellerName(name);
        break;
    case CashEvent::TypeAdvanceOnAccount:
        cashAs<CashAdvanceOnAccount>(event)->setSellerName(name);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->setSellerName(name);
        break;
    default:
        break;
    }
}

// Five types have a buyer; for the others the id is dropped without a message.
void setCashBuyerId(const QSharedPointer<CashEvent> &event, int32_t id)
{
    switch (event->getType()) {
    case CashEvent::TypeTicket:
        cashAs<CashTicket>(event)->setBuyerId(id);
        break;
    case CashEvent::TypeTicketLineCancel:
        cashAs<CashTicketLineCancel>(event)->setBuyerId(id);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->setBuyerId(id);
        break;
    case CashEvent::TypeAdvanceOnAccount:
        cashAs<CashAdvanceOnAccount>(event)->setBuyerId(id);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->setBuyerId(id);
        break;
    default:
        break;
    }
}

void setCashBuyerName(const QSharedPointer<CashEvent> &event, const QString &name)
{
    switch (event->getType()) {
    case CashEvent::TypeTicket:
        cashAs<CashTicket>(event)->setBuyerName(name);
        break;
    case CashEvent::TypeTicketLineCancel:
        cashAs<CashTicketLineCancel>(event)->setBuyerName(name);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->setBuyerName(name);
        break;
    case CashEvent::TypeAdvanceOnAccount:
        cashAs<CashAdvanceOnAccount>(event)->setBuyerName(name);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->setBuyerName(name);
        break;
    default:
        break;
    }
}

// The quantity flag picks the setter: true stores the total quantity, false the total price.
// Totals of a single ticket line do not pass through here.
void setCashTotals(const QSharedPointer<CashEvent> &event, bool quantity, double value)
{
    switch (event->getType()) {
    case CashEvent::TypeTicket:
        quantity ? cashAs<CashTicket>(event)->setTotalQuantity(value) : cashAs<CashTicket>(event)->setTotalPrice(value);
        break;
    case CashEvent::TypeTicketCancel:
        quantity ? cashAs<CashTicketCancel>(event)->setTotalQuantity(value)
                 : cashAs<CashTicketCancel>(event)->setTotalPrice(value);
        break;
    case CashEvent::TypeOrder:
        quantity ? cashAs<CashOrder>(event)->setTotalQuantity(value) : cashAs<CashOrder>(event)->setTotalPrice(value);
        break;
    default:
        break;
    }
}

void attachCashLine(const QSharedPointer<CashEvent> &event, const QSharedPointer<CashTicketLine> &line)
{
    switch (event->getType()) {
    case CashEvent::TypeTicket:
        cashAs<CashTicket>(event)->addTicketLine(line);
        break;
    case CashEvent::TypeTicketLineCancel:
        // A line cancel is given its line through a setter, while the other three types add to a
        // list.
        cashAs<CashTicketLineCancel>(event)->setTicketLine(line);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->addTicketLine(line);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->addTicketLine(line);
        break;
    default:
        break;
    }
}

// Called once the payment element has closed, so the payment is complete. Seller changes, drawer
// openings, line cancels and drawer movements take no payments and let it go.
void attachCashPayment(const QSharedPointer<CashEvent> &event, const QSharedPointer<CashPayment> &payment)
{
    switch (event->getType()) {
    case CashEvent::TypeTicket:
        cashAs<CashTicket>(event)->addPayment(payment);
        break;
    case CashEvent::TypePaymentCorrection:
        cashAs<CashPaymentCorrection>(event)->addPayment(payment);
        break;
    case CashEvent::TypeDrawerClosure:
        cashAs<CashDrawerClosure>(event)->addPayment(payment);
        break;
    case CashEvent::TypeTicketCancel:
        cashAs<CashTicketCancel>(event)->addPayment(payment);
        break;
    case CashEvent::TypeAdvanceOnAccount:
        cashAs<CashAdvanceOnAccount>(event)->addPayment(payment);
        break;
    case CashEvent::TypeOrder:
        cashAs<CashOrder>(event)->addPayment(payment);
        break;
    default:
        break;
    }
}

} // namespace

CashEventListParser::CashEventListParser(const QSharedPointer<NamedDevice> &device) : device(device) {}

CashEventListParser::~CashEventListParser() = default;

// Returns false on a hard XML error or when an event has a missing or unknown type. True does not
// mean that the last event is complete: it may still be waiting in currentEvent for more data.
bool CashEventListParser::parse(QXmlStreamReader *reader)
{
    bool ok = true;
    // An event cut by the end of the previous feed goes on with this one.
    if (currentEvent)
        continueEvent(reader);
    // If the resumed event is still unfinished, the reader is at its end and this loop does not
    // run, so a half-read event is not replaced by a new one.
    while (ok && !reader->atEnd()) {
        reader->readNext();
        // Start tags are matched at any depth, so elements wrapped around the events are simply
        // passed over. An event that cannot be created ends the loop, leaving the rest of this
        // feed unread by this call.
        if (reader->isStartElement() && reader->name() == u"cash_event")
            ok = readCashEvent(reader);
    }
    // Reader errors end the loops above without a message, so they are told apart from a normal
    // end here.
    if (RecordsParsing::isHardError(*reader, true)) {
        qCritical("[XML] Cash event list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return ok;
}

// The reader must stand on the cash_event start tag, because the attributes can be read only
// there.
bool CashEventListParser::readCashEvent(QXmlStreamReader *reader)
{
    const QXmlStreamAttributes attributes = reader->attributes();
    bool ok = false;
    const int type = RecordsParsing::attribute(attributes, "type_event").toInt(&ok, 10);
    // A type_event of "3" gives a CashTicket; "11", or a missing attribute, gives null and makes
    // the caller stop.
    QSharedPointer<CashEvent> event = ok ? CashEvent::createOfType(type) : QSharedPointer<CashEvent>();
    if (!event)
        return false;

    // All reading state is reset before the content is read, so nothing from an earlier event
    // leaks into this one.
    currentEvent = event;
    currentLine.reset();
    currentPayment.reset();
    place = Place::Event;
    depth = 0;
    text.clear();
    textTooLong = false;

    event->setDeviceId(device ? static_cast<int>(device->getId()) : 0);
    event->setId(RecordsParsing::attribute(attributes, "id").toInt(nullptr, 10));
    const QString streams = RecordsParsing::attribute(attributes, "stream_id");
    // "5" adds stream 5, and "4,7" adds 4 and then 7. An unreadable or missing number is added as
    // 0, so the list has at least one entry.
    if (!streams.contains(u',')) {
        event->addRemoteStreamId(streams.toInt(nullptr, 10));
    } else {
        for (const QString &part : streams.split(u','))
            event->addRemoteStreamId(part.toInt(nullptr, 10));
    }
    continueEvent(reader);
    // The event may be unfinished here if the data ran out; that still counts as success.
    return true;
}

// Runs until the event's end tag or the end of the data. On a cut it returns with the members
// untouched, which is what lets the next feed carry on.
void CashEventListParser::continueEvent(QXmlStreamReader *reader)
{
    while (currentEvent && !reader->atEnd()) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth counts the open elements inside cash_event. With one title child it goes 0, 1,
            // 0, and the event's own end tag brings it to -1.
            ++depth;
            startElement(reader);
            break;
        case QXmlStreamReader::Characters:
            // A text may arrive in several tokens (CDATA sections, a cut feed).
            if (!textTooLong) {
                // The limit applies to the sum of all pieces since the last start tag, not to one
                // token.
                if (text.size() + reader->text().size() > RecordsParsing::MaxElementText) {
                    qWarning("[XML] Cash event text too long, dropped");
                    // The flag keeps later pieces of the same element from being gathered as a
                    // truncated value; the field then receives an empty text. The next start tag
                    // lifts it.
                    textTooLong = true;
                    text.clear();
                } else {
                    text.append(reader->text());
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            // Leaving on the event's own end tag keeps the reader in front of the next event,
            // which parse then looks for.
            if (endElement(reader))
                return;
            break;
        // Comments land here, as does the invalid token the reader gives when data runs out; the
        // loop condition then ends the loop.
        default:
            break;
        }
    }
}

void CashEventListParser::startElement(QXmlStreamReader *reader)
{
    // Drops the white space between tags, so that the text at an end tag is that element's own.
    text.clear();
    textTooLong = false;
    // Inside a line or payment no new part may be opened; children there are plain fields handled
    // at their end tags.
    if (place != Place::Event)
        return;
    const QStringView name = reader->name();
    if (name == u"ticket_line") {
        currentLine = CashTicketLine::create();
        currentLine->setId(RecordsParsing::attribute(reader->attributes(), "id").toInt(nullptr, 10));
        // The place and currentLine are set together, so endElement can use the line without a
        // null check. The payment branch keeps the same rule.
        place = Place::Line;
    } else if (name == u"ticket_payment") {
        currentPayment = CashPayment::create();
        currentPayment->setId(RecordsParsing::attribute(reader->attributes(), "id").toInt(nullptr, 10));
        place = Place::Payment;
    } else if (name == u"seller" || name == u"buyer" || name == u"new_seller" || name == u"old_seller") {
        // The id is an attribute and must be taken now; the person's name follows as text and is
        // stored at the end tag.
        readPersonId(reader, name);
    }
}

void CashEventListParser::readPersonId(QXmlStreamReader *reader, QStringView name)
{
    const QString idText = RecordsParsing::attribute(reader->attributes(), "id");
    if (name == u"buyer") {
        // Buyer ids are 32-bit, unlike seller ids, which are read as 64-bit below.
        setCashBuyerId(currentEvent, idText.toInt(nullptr, 10));
        return;
    }
    const int64_t id = idText.toLongLong(nullptr, 10);
    if (name == u"seller") {
        setCashSellerId(currentEvent, id);
    } else if (currentEvent->getType() == CashEvent::TypeSellerChange) {
        // Only new_seller and old_seller can reach this point, so the else branch means the old
        // seller.
        if (name == u"new_seller")
            cashAs<CashSellerChange>(currentEvent)->setNewSellerId(id);
        else
            cashAs<CashSellerChange>(currentEvent)->setOldSellerId(id);
    }
}

// Returns true only for the end of the whole event. The current place decides what a tag name
// means, since lines, payments and events share names such as total_price and amount.
bool CashEventListParser::endElement(QXmlStreamReader *reader)
{
    const QStringView name = reader->name();
    --depth;
    // This test comes before the place checks because the closing tag of the event belongs to no
    // field.
    if (depth < 0) {
        // The event's own end tag.
        finishEvent();
        return true;
    }
    if (place == Place::Line) {
        CashTicketLine &line = *currentLine;
        if (name == u"ticket_line") {
            // The line is handed over only now, when its fields are filled. Until then it stays in
            // currentLine, so a cut inside a line loses nothing.
            attachCashLine(currentEvent, currentLine);
            currentLine.reset();
            place = Place::Event;
        } else if (name == u"product_code") {
            line.setProductCode(text.toUInt(nullptr, 10));
        } else if (name == u"definition") {
            line.setDefinition(text);
        } else if (name == u"total_quantity") {
            // Within a line, total_quantity is that line's quantity; directly in the event the
            // same tag sets the total of the ticket. Numbers use a decimal point whatever the
            // user's locale, so "2.5" gives 2.5, and unreadable text gives 0.
            line.setQuantity(text.toDouble());
        } else if (name == u"unit_price") {
            line.setUnitPrice(text.toDouble());
        } else if (name == u"discount") {
            line.setDiscount(text.toDouble());
        } else if (name == u"total_price") {
            line.setTotalPrice(text.toDouble());
        }
        // Closing a line does not close the event, so reading goes on.
        return false;
    }
    if (place == Place::Payment) {
        if (name == u"ticket_payment") {
            // As with lines, the payment is attached complete, and the place returns to the event
            // so that later tags are read as event fields.
            attachCashPayment(currentEvent, currentPayment);
            currentPayment.reset();
            place = Place::Event;
        } else if (name == u"payment_method") {
            currentPayment->setPaymentMethod(text);
        } else if (name == u"amount") {
            // A payment's amount becomes a number, whereas the amount of a drawer movement is kept
            // as text.
            currentPayment->setAmount(text.toDouble());
        }
        return false;
    }
    // Reached only outside lines and payments.
    applyEventField(name);
    return false;
}

// Stores the gathered text in the field named by the closing tag. Depth is not considered, so a
// known field inside an unknown wrapper element is stored too, and unknown names are ignored.
void CashEventListParser::applyEventField(QStringView name)
{
    const QSharedPointer<CashEvent> &event = currentEvent;
    // The type tests below guard the unchecked casts: a tag that does not belong to the event's
    // class is skipped.
    const int type = event->getType();
    if (name == u"title") {
        event->setTitle(text);
    } else if (name == u"time_event") {
        timeval value{0, 0};
        // Seconds in 64 bits; the microseconds are taken as written.
        if (text.contains(u',')) {
            // "1700000000,250000" gives 1700000000 s and 250000 µs. The second part is a count and
            // not a decimal fraction, so ",25" means 25 µs.
            const QStringList parts = text.split(u',');
            value.tv_sec = static_cast<time_t>(parts.value(0).toLongLong(nullptr, 10));
            value.tv_usec = static_cast<suseconds_t>(parts.value(1).toInt(nullptr, 10));
        } else {
            // Without a comma the whole text is seconds and the microseconds stay 0.
            value.tv_sec = static_cast<time_t>(text.toLongLong(nullptr, 10));
        }
        event->setTimeEvent(value);
    } else if (name == u"seller") {
        setCashSellerName(event, text);
    } else if (name == u"buyer") {
        setCashBuyerName(event, text);
    } else if (name == u"new_seller" && type == CashEvent::TypeSellerChange) {
        cashAs<CashSellerChange>(event)->setNewSellerName(text);
    } else if (name == u"old_seller" && type == CashEvent::TypeSellerChange) {
        cashAs<CashSellerChange>(event)->setOldSellerName(text);
    } else if (name == u"total_quantity") {
        // The flag selects quantity here and price in the next branch; types without totals ignore
        // both.
        setCashTotals(event, true, text.toDouble());
    } else if (name == u"total_price") {
        setCashTotals(event, false, text.toDouble());
    } else if (name == u"amount_remaining_due" && type == CashEvent::TypeOrder) {
        cashAs<CashOrder>(event)->setAmountRemainingDue(text.toDouble());
    } else if (name == u"amount" && type == CashEvent::TypeDrawerMovement) {
        cashAs<CashDrawerMovement>(event)->setAmount(text);
    } else if (name == u"reason" && type == CashEvent::TypeDrawerMovement) {
        cashAs<CashDrawerMovement>(event)->setReason(text);
    } else if (name == u"cash_fund" && type == CashEvent::TypeDrawerClosure) {
        cashAs<CashDrawerClosure>(event)->setCashFund(text.toDouble());
    }
}

// Runs only at the event's end tag, so an event whose end never arrives reaches neither the list
// nor the handler.
void CashEventListParser::finishEvent()
{
    // This copy keeps the event alive while the member is cleared. Clearing first means the parser
    // is already out of the event when the handler runs.
    const QSharedPointer<CashEvent> event = currentEvent;
    currentEvent.reset();
    currentLine.reset();
    currentPayment.reset();
    place = Place::Event;
    depth = 0;
    text.clear();
    // List and handler are independent and either may be absent. With both set they share one
    // object, so a change made by the handler also shows in the list.
    if (list)
        list->append(event);
    // The count is raised before the event is delivered.
    if (handler)
        handler->incrementCount()->onCashEvent(event);
}

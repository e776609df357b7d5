#include "records/CashTicket.h"

namespace
{

// A source without a list leaves the copy's own new empty list.
QSharedPointer<CashTicketLineList> copyLines(const QSharedPointer<CashTicketLineList> &source)
{
    return source ? CashTicketLineList::create(*source) : CashTicketLineList::create();
}

QSharedPointer<CashPaymentList> copyPayments(const QSharedPointer<CashPaymentList> &source)
{
    return source ? CashPaymentList::create(*source) : CashPaymentList::create();
}

} // namespace

QSharedPointer<CashTicketLine> CashTicketLine::create()
{
    return QSharedPointer<CashTicketLine>(new CashTicketLine());
}

QSharedPointer<CashTicketLine> CashTicketLine::create(const QSharedPointer<CashEvent> &owner)
{
    return QSharedPointer<CashTicketLine>(new CashTicketLine(owner));
}

QSharedPointer<CashTicketLine> CashTicketLine::create(const CashTicketLine &source)
{
    return create(source, QSharedPointer<CashEvent>());
}

QSharedPointer<CashTicketLine> CashTicketLine::create(const CashTicketLine &source,
                                                      const QSharedPointer<CashEvent> &owner)
{
    QSharedPointer<CashTicketLine> line(new CashTicketLine(owner));
    line->id = source.id;
    // The label goes with its values: a copied line without it would show nothing.
    line->definition = source.definition;
    line->productCode = source.productCode;
    line->quantity = source.quantity;
    line->unitPrice = source.unitPrice;
    line->discount = source.discount;
    line->totalPrice = source.totalPrice;
    return line;
}

CashTicketLineList::~CashTicketLineList() = default;

QSharedPointer<CashTicketLineList> CashTicketLineList::create()
{
    return QSharedPointer<CashTicketLineList>(new CashTicketLineList());
}

QSharedPointer<CashTicketLineList> CashTicketLineList::create(const CashTicketLineList &source)
{
    return create(source, QSharedPointer<CashEvent>());
}

QSharedPointer<CashTicketLineList> CashTicketLineList::create(const CashTicketLineList &source,
                                                              const QSharedPointer<CashEvent> &owner)
{
    QSharedPointer<CashTicketLineList> list = create();
    list->reserve(source.size());
    for (const QSharedPointer<CashTicketLine> &line : source) {
        if (line)
            list->append(CashTicketLine::create(*line, owner));
    }
    return list;
}

CashPayment::~CashPayment() = default;

QSharedPointer<CashPayment> CashPayment::create()
{
    return QSharedPointer<CashPayment>(new CashPayment());
}

QSharedPointer<CashPayment> CashPayment::create(const CashPayment &source)
{
    return QSharedPointer<CashPayment>(new CashPayment(source));
}

CashPaymentList::~CashPaymentList() = default;

QSharedPointer<CashPaymentList> CashPaymentList::create()
{
    return QSharedPointer<CashPaymentList>(new CashPaymentList());
}

QSharedPointer<CashPaymentList> CashPaymentList::create(const CashPaymentList &source)
{
    QSharedPointer<CashPaymentList> list = create();
    list->reserve(source.size());
    for (const QSharedPointer<CashPayment> &payment : source) {
        if (payment)
            list->append(CashPayment::create(*payment));
    }
    return list;
}

QSharedPointer<CashPayment> CashPaymentList::getById(int id) const
{
    for (const QSharedPointer<CashPayment> &payment : *this) {
        if (payment && payment->getId() == id)
            return payment;
    }
    return QSharedPointer<CashPayment>();
}

CashTicket::CashTicket()
    : CashEvent(TypeTicket), ticketLines(CashTicketLineList::create()), payments(CashPaymentList::create())
{
}

QSharedPointer<CashTicket> CashTicket::create()
{
    return QSharedPointer<CashTicket>(new CashTicket());
}

void CashTicket::addTicketLine(const QSharedPointer<CashTicketLine> &line)
{
    if (!ticketLines)
        ticketLines = CashTicketLineList::create();
    ticketLines->append(line);
}

void CashTicket::clearTicketLines()
{
    if (ticketLines)
        ticketLines->clear();
}

void CashTicket::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashTicket::clearPayments()
{
    if (payments)
        payments->clear();
}

CashTicketLineCancel::CashTicketLineCancel() : CashEvent(TypeTicketLineCancel) {}

QSharedPointer<CashTicketLineCancel> CashTicketLineCancel::create()
{
    return QSharedPointer<CashTicketLineCancel>(new CashTicketLineCancel());
}

QSharedPointer<CashTicketLineCancel> CashTicketLineCancel::create(const CashTicketLineCancel &source)
{
    QSharedPointer<CashTicketLineCancel> copy(new CashTicketLineCancel(source));
    copy->clearOrigin();
    copy->ticketLine =
        source.ticketLine ? CashTicketLine::create(*source.ticketLine) : QSharedPointer<CashTicketLine>();
    return copy;
}

CashPaymentCorrection::CashPaymentCorrection() : CashEvent(TypePaymentCorrection), payments(CashPaymentList::create())
{
}

QSharedPointer<CashPaymentCorrection> CashPaymentCorrection::create()
{
    return QSharedPointer<CashPaymentCorrection>(new CashPaymentCorrection());
}

QSharedPointer<CashPaymentCorrection> CashPaymentCorrection::create(const CashPaymentCorrection &source)
{
    QSharedPointer<CashPaymentCorrection> copy(new CashPaymentCorrection(source));
    copy->clearOrigin();
    copy->payments = copyPayments(source.payments);
    return copy;
}

void CashPaymentCorrection::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashPaymentCorrection::clearPayments()
{
    if (payments)
        payments->clear();
}

CashDrawerClosure::CashDrawerClosure() : CashEvent(TypeDrawerClosure), payments(CashPaymentList::create()) {}

QSharedPointer<CashDrawerClosure> CashDrawerClosure::create()
{
    return QSharedPointer<CashDrawerClosure>(new CashDrawerClosure());
}

QSharedPointer<CashDrawerClosure> CashDrawerClosure::create(const CashDrawerClosure &source)
{
    QSharedPointer<CashDrawerClosure> copy(new CashDrawerClosure(source));
    copy->clearOrigin();
    copy->payments = copyPayments(source.payments);
    return copy;
}

void CashDrawerClosure::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashDrawerClosure::clearPayments()
{
    if (payments)
        payments->clear();
}

CashTicketCancel::CashTicketCancel()
    : CashEvent(TypeTicketCancel), ticketLines(CashTicketLineList::create()), payments(CashPaymentList::create())
{
}

QSharedPointer<CashTicketCancel> CashTicketCancel::create()
{
    return QSharedPointer<CashTicketCancel>(new CashTicketCancel());
}

QSharedPointer<CashTicketCancel> CashTicketCancel::create(const CashTicketCancel &source)
{
    QSharedPointer<CashTicketCancel> copy(new CashTicketCancel(source));
    copy->clearOrigin();
    copy->ticketLines = copyLines(source.ticketLines);
    copy->payments = copyPayments(source.payments);
    return copy;
}

void CashTicketCancel::addTicketLine(const QSharedPointer<CashTicketLine> &line)
{
    if (!ticketLines)
        ticketLines = CashTicketLineList::create();
    ticketLines->append(line);
}

void CashTicketCancel::clearTicketLines()
{
    if (ticketLines)
        ticketLines->clear();
}

void CashTicketCancel::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashTicketCancel::clearPayments()
{
    if (payments)
        payments->clear();
}

CashAdvanceOnAccount::CashAdvanceOnAccount() : CashEvent(TypeAdvanceOnAccount), payments(CashPaymentList::create()) {}

QSharedPointer<CashAdvanceOnAccount> CashAdvanceOnAccount::create()
{
    return QSharedPointer<CashAdvanceOnAccount>(new CashAdvanceOnAccount());
}

QSharedPointer<CashAdvanceOnAccount> CashAdvanceOnAccount::create(const CashAdvanceOnAccount &source)
{
    QSharedPointer<CashAdvanceOnAccount> copy(new CashAdvanceOnAccount(source));
    copy->clearOrigin();
    copy->payments = copyPayments(source.payments);
    return copy;
}

void CashAdvanceOnAccount::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashAdvanceOnAccount::clearPayments()
{
    if (payments)
        payments->clear();
}

CashOrder::CashOrder()
    : CashEvent(TypeOrder), ticketLines(CashTicketLineList::create()), payments(CashPaymentList::create())
{
}

QSharedPointer<CashOrder> CashOrder::create()
{
    return QSharedPointer<CashOrder>(new CashOrder());
}

QSharedPointer<CashOrder> CashOrder::create(const CashOrder &source)
{
    QSharedPointer<CashOrder> copy(new CashOrder(source));
    copy->clearOrigin();
    copy->ticketLines = copyLines(source.ticketLines);
    copy->payments = copyPayments(source.payments);
    return copy;
}

void CashOrder::addTicketLine(const QSharedPointer<CashTicketLine> &line)
{
    if (!ticketLines)
        ticketLines = CashTicketLineList::create();
    ticketLines->append(line);
}

void CashOrder::clearTicketLines()
{
    if (ticketLines)
        ticketLines->clear();
}

void CashOrder::addPayment(const QSharedPointer<CashPayment> &payment)
{
    if (!payments)
        payments = CashPaymentList::create();
    payments->append(payment);
}

void CashOrder::clearPayments()
{
    if (payments)
        payments->clear();
}

CashTicketList::~CashTicketList() = default;

QSharedPointer<CashTicketList> CashTicketList::create()
{
    return QSharedPointer<CashTicketList>(new CashTicketList());
}

QSharedPointer<CashTicket> CashTicketList::getByNumber(int number) const
{
    for (const QSharedPointer<CashTicket> &ticket : *this) {
        if (ticket && ticket->getNumber() == number)
            return ticket;
    }
    return QSharedPointer<CashTicket>();
}

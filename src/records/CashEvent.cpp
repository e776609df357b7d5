/*
 * Implements what all cash events share, which is time ordering, copying and creation by type
 * code, along with three of the simpler event classes. Each class passes its own code to the
 * CashEvent constructor, and code that holds only a CashEvent pointer relies on that code to know
 * the real class. createOfType is the way from a server code to an object, and it also builds the
 * classes declared in CashTicket.h.
 */
#include "records/CashEvent.h"

#include "records/CashTicket.h"

namespace
{

// The filter lists the drawer opening first, as the panel always has.
constexpr int kCashEventTypes[CashEvent::TypeCount] = {
    CashEvent::TypeDrawerOpen,       CashEvent::TypeSellerChange,
    CashEvent::TypeTicket,           CashEvent::TypeTicketLineCancel,
    CashEvent::TypeDrawerMovement,   CashEvent::TypePaymentCorrection,
    CashEvent::TypeDrawerClosure,    CashEvent::TypeTicketCancel,
    CashEvent::TypeAdvanceOnAccount, CashEvent::TypeOrder,
};

} // namespace

// The type has no setter, so it keeps matching the class that was built.
CashEvent::CashEvent(int type) : type(type) {}

CashEvent::~CashEvent() = default;

// Fields of the derived classes are not copied either.
void CashEvent::copyFrom(const CashEvent &other)
{
    id = other.id;
    title = other.title;
    timeEvent = other.timeEvent;
}

void CashEvent::clearOrigin()
{
    deviceId = 0;
    remoteStreamIds.clear();
}

int CashEvent::compareTimes(const timeval &a, const timeval &b)
{
    // Microseconds count only when the seconds are equal: 10 s and 900000 µs comes before 11 s and
    // 0 µs, giving -1.
    if (a.tv_sec != b.tv_sec)
        return a.tv_sec < b.tv_sec ? -1 : 1;
    if (a.tv_usec != b.tv_usec)
        return a.tv_usec < b.tv_usec ? -1 : 1;
    return 0;
}

bool CashEvent::operator<(const CashEvent &other) const
{
    return compareTimes(timeEvent, other.timeEvent) < 0;
}

bool CashEvent::greaterThan(const QSharedPointer<CashEvent> &a, const QSharedPointer<CashEvent> &b)
{
    // Two empty pointers compare false in both directions, which keeps the order strict for
    // sorting.
    if (!a)
        return false;
    if (!b)
        return true;
    return compareTimes(a->timeEvent, b->timeEvent) > 0;
}

const int *CashEvent::getTypes(int &count)
{
    // The array is static, so the caller may keep the pointer but must not free it.
    count = TypeCount;
    return kCashEventTypes;
}

CashEventList::~CashEventList() = default;

QSharedPointer<CashEventList> CashEventList::create()
{
    return QSharedPointer<CashEventList>(new CashEventList());
}

CashSellerChange::CashSellerChange() : CashEvent(TypeSellerChange) {}

QSharedPointer<CashSellerChange> CashSellerChange::create()
{
    return QSharedPointer<CashSellerChange>(new CashSellerChange());
}

QSharedPointer<CashSellerChange> CashSellerChange::create(const CashSellerChange &source)
{
    // The copy constructor is private, so the object is made with new inside the class. It copies
    // the device and streams too, which is why clearOrigin must follow.
    QSharedPointer<CashSellerChange> copy(new CashSellerChange(source));
    copy->clearOrigin();
    return copy;
}

CashDrawerOpen::CashDrawerOpen() : CashEvent(TypeDrawerOpen) {}

QSharedPointer<CashDrawerOpen> CashDrawerOpen::create()
{
    return QSharedPointer<CashDrawerOpen>(new CashDrawerOpen());
}

QSharedPointer<CashDrawerOpen> CashDrawerOpen::create(const CashDrawerOpen &source)
{
    QSharedPointer<CashDrawerOpen> copy(new CashDrawerOpen(source));
    copy->clearOrigin();
    return copy;
}

CashDrawerMovement::CashDrawerMovement() : CashEvent(TypeDrawerMovement) {}

QSharedPointer<CashDrawerMovement> CashDrawerMovement::create()
{
    return QSharedPointer<CashDrawerMovement>(new CashDrawerMovement());
}

QSharedPointer<CashDrawerMovement> CashDrawerMovement::create(const CashDrawerMovement &source)
{
    QSharedPointer<CashDrawerMovement> copy(new CashDrawerMovement(source));
    copy->clearOrigin();
    return copy;
}

// A new event type needs a case here, an entry in the filter array and a higher TypeCount; without
// the case its code yields null.
QSharedPointer<CashEvent> CashEvent::createOfType(int type)
{
    switch (type) {
    case TypeSellerChange:
        return CashSellerChange::create();
    case TypeDrawerOpen:
        return CashDrawerOpen::create();
    case TypeTicket:
        return CashTicket::create();
    case TypeTicketLineCancel:
        return CashTicketLineCancel::create();
    case TypeDrawerMovement:
        return CashDrawerMovement::create();
    case TypePaymentCorrection:
        return CashPaymentCorrection::create();
    case TypeDrawerClosure:
        return CashDrawerClosure::create();
    case TypeTicketCancel:
        return CashTicketCancel::create();
    case TypeAdvanceOnAccount:
        return CashAdvanceOnAccount::create();
    case TypeOrder:
        return CashOrder::create();
    default:
        return {};
    }
}

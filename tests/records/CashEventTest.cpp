// Cash-register records: type codes, defaults, copies (deep for lines and
// payments), equality, ordering and the list lookups.
#include "records/CashEvent.h"
#include "records/CashTicket.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// A class without a specialisation gets 0, a code that none of the ten entries below uses, so a
// class added to the typed suites but forgotten here does not match another class's code by
// chance.
template <class T> constexpr int kCashCode = 0;
template <> constexpr int kCashCode<CashSellerChange> = 1;
template <> constexpr int kCashCode<CashDrawerOpen> = 2;
template <> constexpr int kCashCode<CashTicket> = 3;
template <> constexpr int kCashCode<CashTicketLineCancel> = 4;
template <> constexpr int kCashCode<CashDrawerMovement> = 5;
template <> constexpr int kCashCode<CashPaymentCorrection> = 6;
template <> constexpr int kCashCode<CashDrawerClosure> = 7;
template <> constexpr int kCashCode<CashTicketCancel> = 8;
template <> constexpr int kCashCode<CashAdvanceOnAccount> = 9;
template <> constexpr int kCashCode<CashOrder> = 10;

// The payment's number is not set here, so it keeps what create() gives it. The method text goes
// through fromLatin1, so pass plain ASCII or Latin-1 only.
QSharedPointer<CashPayment> payment(int id, double amount, const char *method)
{
    QSharedPointer<CashPayment> p = CashPayment::create();
    p->setId(id);
    p->setAmount(amount);
    p->setPaymentMethod(QString::fromLatin1(method));
    return p;
}

// The total is taken as given and not worked out from the other fields: 2.5 at 1.25 makes 3.125,
// while callers pass totals such as 10.0 or -4.0. A copy that recomputed the total would therefore
// be noticed.
QSharedPointer<CashTicketLine> line(int id, const char *definition, double total)
{
    QSharedPointer<CashTicketLine> l = CashTicketLine::create();
    l->setId(id);
    l->setDefinition(QString::fromLatin1(definition));
    // Above 2147483647, the largest signed 32-bit value, so a code squeezed through a signed int
    // would not come back unchanged.
    l->setProductCode(4000000000u);
    l->setQuantity(2.5);
    l->setUnitPrice(1.25);
    l->setDiscount(10.0);
    l->setTotalPrice(total);
    return l;
}

// Every member the class has, checked or set whatever the class.
template <class T> void expectOwnDefaults(const T &r)
{
    // The requires expression depends on T, so when the class lacks the getter the condition is
    // false and the branch is dropped at compile time. That lets one helper serve classes with
    // different members, but a renamed getter silently removes its checks instead of failing the
    // build.
    if constexpr (requires { r.getNumber(); }) {
        EXPECT_EQ(r.getNumber(), 0);
    }
    // One getter stands for the whole group: a class that has getSellerId() must also have
    // getSellerName(), or this branch does not compile. The other grouped branches work the same
    // way.
    if constexpr (requires { r.getSellerId(); }) {
        EXPECT_EQ(r.getSellerId(), 0);
        EXPECT_TRUE(r.getSellerName().isEmpty());
    }
    if constexpr (requires { r.getBuyerId(); }) {
        EXPECT_EQ(r.getBuyerId(), 0);
        EXPECT_TRUE(r.getBuyerName().isEmpty());
    }
    if constexpr (requires { r.getNewSellerId(); }) {
        EXPECT_EQ(r.getNewSellerId(), 0);
        EXPECT_TRUE(r.getNewSellerName().isEmpty());
        EXPECT_EQ(r.getOldSellerId(), 0);
        EXPECT_TRUE(r.getOldSellerName().isEmpty());
    }
    // The probe is getReason() and not getAmount(), because the amount checked here is text that
    // goes with a reason. CashPayment also has a getAmount(), but that one is a number.
    if constexpr (requires { r.getReason(); }) {
        EXPECT_TRUE(r.getAmount().isEmpty());
        EXPECT_TRUE(r.getReason().isEmpty());
    }
    if constexpr (requires { r.getTotalPrice(); }) {
        EXPECT_EQ(r.getTotalQuantity(), 0.0);
        EXPECT_EQ(r.getTotalPrice(), 0.0);
    }
    if constexpr (requires { r.getAmountRemainingDue(); }) {
        EXPECT_EQ(r.getAmountRemainingDue(), 0.0);
    }
    if constexpr (requires { r.getCashFund(); }) {
        EXPECT_EQ(r.getCashFund(), 0.0);
    }
    if constexpr (requires { r.getTicketLines(); }) {
        // ASSERT leaves this helper at once, which keeps the next line from dereferencing a null
        // list. It does not stop the calling test, and the checks further down in this helper are
        // skipped too.
        ASSERT_FALSE(r.getTicketLines().isNull());
        EXPECT_TRUE(r.getTicketLines()->isEmpty());
    }
    if constexpr (requires { r.getPayments(); }) {
        ASSERT_FALSE(r.getPayments().isNull());
        EXPECT_TRUE(r.getPayments()->isEmpty());
    }
    // Unlike the lists, which start out present but empty, a single ticket line starts as a null
    // pointer.
    if constexpr (requires { r.getTicketLine(); }) {
        EXPECT_TRUE(r.getTicketLine().isNull());
    }
}

// Gives each member the class has a value different from the default tested in
// expectOwnDefaults(). A member left out of a copy then shows up as a difference in
// expectOwnEqual(), where equal defaults on both sides would hide it.
template <class T> void fillOwn(T &r)
{
    if constexpr (requires { r.setNumber(1); })
        r.setNumber(41);
    if constexpr (requires { r.setSellerId(1); }) {
        r.setSellerId(11);
        r.setSellerName(QStringLiteral("Ann"));
    }
    if constexpr (requires { r.setBuyerId(1); }) {
        r.setBuyerId(22);
        r.setBuyerName(QStringLiteral("Bob"));
    }
    if constexpr (requires { r.setNewSellerId(1); }) {
        // 5000000000 does not fit in 32 bits and the old seller below is negative, so the two ids
        // together need a signed 64-bit member to survive the copy.
        r.setNewSellerId(5000000000LL);
        r.setNewSellerName(QStringLiteral("New"));
        r.setOldSellerId(-7);
        r.setOldSellerName(QStringLiteral("Old"));
    }
    if constexpr (requires { r.setReason(QString()); }) {
        // The amount is free text with a decimal comma, and it has to come back character for
        // character, not as a parsed number.
        r.setAmount(QStringLiteral("12,50"));
        r.setReason(QStringLiteral("float"));
    }
    if constexpr (requires { r.setTotalPrice(1.0); }) {
        r.setTotalQuantity(3.0);
        r.setTotalPrice(33.5);
    }
    if constexpr (requires { r.setAmountRemainingDue(1.0); })
        r.setAmountRemainingDue(12.5);
    if constexpr (requires { r.setCashFund(1.0); })
        r.setCashFund(150.0);
    if constexpr (requires { r.getTicketLines(); }) {
        // Two lines with different ids and totals, so a copy that swaps them or repeats one of
        // them fails the element-by-element comparison.
        r.addTicketLine(line(1, "apples", 10.0));
        r.addTicketLine(line(2, "pears", 23.5));
    }
    if constexpr (requires { r.getPayments(); }) {
        r.addPayment(payment(5, 20.0, "cash"));
        r.addPayment(payment(9, 13.5, "card"));
    }
    if constexpr (requires { r.getTicketLine(); })
        r.setTicketLine(line(3, "cancelled", -4.0));
}

// A deep copy means equal fields in different objects: the pointers must differ at each index
// while the values match. The owner is not compared, since a copied line may have another one than
// its source.
void expectLinesCopied(const CashTicketLineList &copy, const CashTicketLineList &source)
{
    // Checked first and fatally, because the loop runs to copy.size() and also indexes source with
    // the same i.
    ASSERT_EQ(copy.size(), source.size());
    for (qsizetype i = 0; i < copy.size(); ++i) {
        EXPECT_NE(copy[i].data(), source[i].data());
        EXPECT_EQ(copy[i]->getId(), source[i]->getId());
        EXPECT_EQ(copy[i]->getDefinition(), source[i]->getDefinition());
        EXPECT_EQ(copy[i]->getProductCode(), source[i]->getProductCode());
        EXPECT_EQ(copy[i]->getQuantity(), source[i]->getQuantity());
        EXPECT_EQ(copy[i]->getUnitPrice(), source[i]->getUnitPrice());
        EXPECT_EQ(copy[i]->getDiscount(), source[i]->getDiscount());
        EXPECT_EQ(copy[i]->getTotalPrice(), source[i]->getTotalPrice());
    }
}

void expectPaymentsCopied(const CashPaymentList &copy, const CashPaymentList &source)
{
    ASSERT_EQ(copy.size(), source.size());
    for (qsizetype i = 0; i < copy.size(); ++i) {
        EXPECT_NE(copy[i].data(), source[i].data());
        EXPECT_EQ(copy[i]->getId(), source[i]->getId());
        // payment() never sets the number, so for payments built with it this compares the value
        // both sides hold by default.
        EXPECT_EQ(copy[i]->getNumber(), source[i]->getNumber());
        EXPECT_EQ(copy[i]->getAmount(), source[i]->getAmount());
        EXPECT_EQ(copy[i]->getPaymentMethod(), source[i]->getPaymentMethod());
    }
}

// Counterpart of fillOwn(): it probes the same groups of members, so a member added to one belongs
// in the other as well. Call it only with a filled source, since a null ticket line fails the
// assertion at the end.
template <class T> void expectOwnEqual(const T &copy, const T &source)
{
    if constexpr (requires { copy.getNumber(); }) {
        EXPECT_EQ(copy.getNumber(), source.getNumber());
    }
    if constexpr (requires { copy.getSellerId(); }) {
        EXPECT_EQ(copy.getSellerId(), source.getSellerId());
        EXPECT_EQ(copy.getSellerName(), source.getSellerName());
    }
    if constexpr (requires { copy.getBuyerId(); }) {
        EXPECT_EQ(copy.getBuyerId(), source.getBuyerId());
        EXPECT_EQ(copy.getBuyerName(), source.getBuyerName());
    }
    if constexpr (requires { copy.getNewSellerId(); }) {
        EXPECT_EQ(copy.getNewSellerId(), source.getNewSellerId());
        EXPECT_EQ(copy.getNewSellerName(), source.getNewSellerName());
        EXPECT_EQ(copy.getOldSellerId(), source.getOldSellerId());
        EXPECT_EQ(copy.getOldSellerName(), source.getOldSellerName());
    }
    if constexpr (requires { copy.getReason(); }) {
        EXPECT_EQ(copy.getAmount(), source.getAmount());
        EXPECT_EQ(copy.getReason(), source.getReason());
    }
    if constexpr (requires { copy.getTotalPrice(); }) {
        EXPECT_EQ(copy.getTotalQuantity(), source.getTotalQuantity());
        EXPECT_EQ(copy.getTotalPrice(), source.getTotalPrice());
    }
    if constexpr (requires { copy.getAmountRemainingDue(); }) {
        EXPECT_EQ(copy.getAmountRemainingDue(), source.getAmountRemainingDue());
    }
    if constexpr (requires { copy.getCashFund(); }) {
        EXPECT_EQ(copy.getCashFund(), source.getCashFund());
    }
    if constexpr (requires { copy.getTicketLines(); }) {
        // The list objects must differ too, not just their elements. With a shared list, adding a
        // line to the copy would also add it to the source.
        EXPECT_NE(copy.getTicketLines().data(), source.getTicketLines().data());
        expectLinesCopied(*copy.getTicketLines(), *source.getTicketLines());
    }
    if constexpr (requires { copy.getPayments(); }) {
        EXPECT_NE(copy.getPayments().data(), source.getPayments().data());
        expectPaymentsCopied(*copy.getPayments(), *source.getPayments());
    }
    if constexpr (requires { copy.getTicketLine(); }) {
        ASSERT_FALSE(copy.getTicketLine().isNull());
        // The single line is wrapped in two one-element lists so that expectLinesCopied() can
        // check it with the same field list as the others.
        CashTicketLineList one, other;
        one.append(copy.getTicketLine());
        other.append(source.getTicketLine());
        expectLinesCopied(one, other);
    }
}

template <class T> class CashRecordDefaults : public ::testing::Test
{
};
using AllCashClasses =
    ::testing::Types<CashSellerChange, CashDrawerOpen, CashTicket, CashTicketLineCancel, CashDrawerMovement,
                     CashPaymentCorrection, CashDrawerClosure, CashTicketCancel, CashAdvanceOnAccount, CashOrder>;
// Instantiates each CashRecordDefaults test once for every class in the list, with TypeParam as
// that class. A new record class gets these checks only when it is added to the list and to
// kCashCode.
TYPED_TEST_SUITE(CashRecordDefaults, AllCashClasses);

TYPED_TEST(CashRecordDefaults, NewRecordHasItsCodeAndEmptyMembers)
{
    const QSharedPointer<TypeParam> r = TypeParam::create();
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r->getType(), kCashCode<TypeParam>);
    EXPECT_EQ(r->getId(), 0);
    EXPECT_TRUE(r->getTitle().isEmpty());
    EXPECT_EQ(r->getTimeEvent().tv_sec, 0);
    EXPECT_EQ(r->getTimeEvent().tv_usec, 0);
    EXPECT_EQ(r->getDeviceId(), 0);
    EXPECT_TRUE(r->getRemoteStreamIds().isEmpty());
    expectOwnDefaults(*r);
}

template <class T> class CashRecordCopies : public ::testing::Test
{
};
// CashTicket has no copying form.
using CopyableCashClasses =
    ::testing::Types<CashSellerChange, CashDrawerOpen, CashTicketLineCancel, CashDrawerMovement, CashPaymentCorrection,
                     CashDrawerClosure, CashTicketCancel, CashAdvanceOnAccount, CashOrder>;
TYPED_TEST_SUITE(CashRecordCopies, CopyableCashClasses);

TYPED_TEST(CashRecordCopies, CopyTakesOwnMembersAndBaseButNotTheOrigin)
{
    const QSharedPointer<TypeParam> source = TypeParam::create();
    source->setId(77);
    source->setTitle(QStringLiteral("Sale"));
    // The seconds lie beyond the 32-bit range, so this line needs a 64-bit tv_sec and the copy has
    // to keep the full width.
    source->setTimeEvent(timeval{5000000000, 250});
    source->setDeviceId(12);
    source->addRemoteStreamId(4);
    source->addRemoteStreamId(5);
    fillOwn(*source);

    const QSharedPointer<TypeParam> copy = TypeParam::create(*source);
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.data(), source.data());
    EXPECT_EQ(copy->getType(), kCashCode<TypeParam>);
    EXPECT_EQ(copy->getId(), 77);
    EXPECT_EQ(copy->getTitle(), QStringLiteral("Sale"));
    EXPECT_EQ(copy->getTimeEvent().tv_sec, 5000000000);
    EXPECT_EQ(copy->getTimeEvent().tv_usec, 250);
    // The origin is the device id and the remote stream ids. The source has 12 and {4, 5}, yet the
    // copy starts with 0 and an empty list, so code that needs the origin must set it on the copy
    // again.
    EXPECT_EQ(copy->getDeviceId(), 0);
    EXPECT_TRUE(copy->getRemoteStreamIds().isEmpty());
    expectOwnEqual(*copy, *source);
    // The source keeps its origin.
    EXPECT_EQ(source->getDeviceId(), 12);
    EXPECT_EQ(source->getRemoteStreamIds(), (QList<int>{4, 5}));
}

TYPED_TEST(CashRecordCopies, CopyOfAnEmptyRecordHasItsOwnEmptyLists)
{
    const QSharedPointer<TypeParam> source = TypeParam::create();
    // This empties the source's member only if the getter returns the pointer by reference; a
    // pointer returned by value would be reset as a temporary and leave the member set.
    if constexpr (requires { source->getTicketLines(); })
        source->getTicketLines().reset();
    if constexpr (requires { source->getPayments(); })
        source->getPayments().reset();
    const QSharedPointer<TypeParam> copy = TypeParam::create(*source);
    // The same checks as for a new record: even from a source with null lists, the copy must own
    // lists that are present and empty.
    expectOwnDefaults(*copy);
}

// Shows the depth of the copy by its effect: after the copied payment is changed to 99.0, the
// source must still read 10.0.
TEST(CashPaymentCopies, ChangingACopiedPaymentLeavesTheSource)
{
    const QSharedPointer<CashDrawerClosure> source = CashDrawerClosure::create();
    source->addPayment(payment(1, 10.0, "cash"));
    const QSharedPointer<CashDrawerClosure> copy = CashDrawerClosure::create(*source);
    copy->getPayments()->first()->setAmount(99.0);
    EXPECT_EQ(source->getPayments()->first()->getAmount(), 10.0);
}

// The source lines are built without an owner. Copying the list with an owner gives that owner to
// each new line, and copying it without one leaves them all null.
TEST(CashTicketLineCopies, OwnerIsTheOneGivenOrNone)
{
    const QSharedPointer<CashEvent> owner = CashOrder::create();
    CashTicketLineList source;
    source.append(line(1, "a", 1.0));
    source.append(line(2, "b", 2.0));
    const QSharedPointer<CashTicketLineList> owned = CashTicketLineList::create(source, owner);
    const QSharedPointer<CashTicketLineList> plain = CashTicketLineList::create(source);
    ASSERT_EQ(owned->size(), 2);
    ASSERT_EQ(plain->size(), 2);
    for (const auto &l : *owned)
        EXPECT_EQ(l->getOwner(), owner);
    for (const auto &l : *plain)
        EXPECT_TRUE(l->getOwner().isNull());
    expectLinesCopied(*owned, source);
    EXPECT_EQ(CashTicketLine::create(owner)->getOwner(), owner);
    EXPECT_TRUE(CashTicketLine::create()->getOwner().isNull());
}

TEST(CashEventTypes, TableHasTheFilterOrder)
{
    // getTypes() reports the table length through this reference argument, and the pointer it
    // returns may be read only up to that length. The size is asserted before the range is built
    // from it.
    int count = 0;
    const int *types = CashEvent::getTypes(count);
    ASSERT_EQ(count, 10);
    // The order is part of the contract: code 2 comes before code 1, and the rest ascend, so
    // sorting the table would break this.
    EXPECT_EQ(std::vector<int>(types, types + count), (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(CashEventStreams, IdsKeepOrderAndDuplicatesAndTheResultIsACopy)
{
    const QSharedPointer<CashDrawerOpen> r = CashDrawerOpen::create();
    r->addRemoteStreamId(7);
    r->addRemoteStreamId(3);
    r->addRemoteStreamId(7);
    QList<int> ids = r->getRemoteStreamIds();
    EXPECT_EQ(ids, (QList<int>{7, 3, 7}));
    // Changing the returned list must not reach the record, which still answers {7, 3, 7}
    // afterwards.
    ids.append(1);
    ids[0] = 0;
    EXPECT_EQ(r->getRemoteStreamIds(), (QList<int>{7, 3, 7}));
}

QSharedPointer<CashEvent> cashAt(int id, qint64 sec, qint64 usec)
{
    QSharedPointer<CashDrawerOpen> r = CashDrawerOpen::create();
    r->setId(id);
    r->setTimeEvent(timeval{sec, usec});
    return r;
}

TEST(CashEventOrder, EqualityIsByIdOnly)
{
    // The times differ by 100 seconds and the records still count as equal, because both ids are
    // 3. Equality and ordering thus use different fields: two records can be neither less nor
    // greater and still be unequal.
    EXPECT_TRUE(*cashAt(3, 100, 0) == *cashAt(3, 200, 5));
    EXPECT_FALSE(*cashAt(3, 100, 0) == *cashAt(4, 100, 0));
}

TEST(CashEventOrder, SecondsThenMicroseconds)
{
    // The microseconds are larger in the earlier record, 999999 against 0, so a comparison that
    // looked at them before the seconds would get this pair wrong.
    const auto early = cashAt(1, 100, 999999);
    const auto late = cashAt(2, 101, 0);
    EXPECT_TRUE(*early < *late);
    EXPECT_FALSE(*late < *early);
    EXPECT_TRUE(CashEvent::greaterThan(late, early));
    EXPECT_FALSE(CashEvent::greaterThan(early, late));
    const auto wide = cashAt(3, 5000000000, 0);
    EXPECT_TRUE(CashEvent::greaterThan(wide, late));
}

TEST(CashEventOrder, EqualTimesAreUnorderedAndKeepTheirOrderInAStableSort)
{
    const auto a = cashAt(1, 100, 5);
    const auto b = cashAt(2, 100, 5);
    EXPECT_FALSE(*a < *b);
    EXPECT_FALSE(*b < *a);
    EXPECT_FALSE(CashEvent::greaterThan(a, b));
    EXPECT_FALSE(CashEvent::greaterThan(b, a));
    // Sorted with greaterThan the newest comes first: 200 s is id 4, then ids 1 and 2 at 100 s in
    // their original order, then 50 s, which is id 3. Only a stable sort promises the order of the
    // two equal times.
    QList<QSharedPointer<CashEvent>> list{a, cashAt(3, 50, 0), b, cashAt(4, 200, 0)};
    std::stable_sort(list.begin(), list.end(), &CashEvent::greaterThan);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0]->getId(), 4);
    EXPECT_EQ(list[1]->getId(), 1);
    EXPECT_EQ(list[2]->getId(), 2);
    EXPECT_EQ(list[3]->getId(), 3);
}

TEST(CashEventOrder, EmptyPointersGoLastWithoutACrash)
{
    QList<QSharedPointer<CashEvent>> list{QSharedPointer<CashEvent>(), cashAt(1, 10, 0), {}, cashAt(2, 20, 0)};
    std::stable_sort(list.begin(), list.end(), &CashEvent::greaterThan);
    EXPECT_EQ(list[0]->getId(), 2);
    EXPECT_EQ(list[1]->getId(), 1);
    EXPECT_TRUE(list[2].isNull());
    EXPECT_TRUE(list[3].isNull());
    // Two null pointers must not rank above each other. The sort needs a strict ordering, and an
    // answer of true in both directions would break it.
    EXPECT_FALSE(CashEvent::greaterThan({}, {}));
}

TEST(CashListLookups, PaymentByIdFindsTheFirst)
{
    CashPaymentList list;
    list.append(payment(5, 1.0, "a"));
    list.append(payment(9, 2.0, "b"));
    list.append(payment(5, 3.0, "c"));
    // Id 5 occurs twice, with amounts 1.0 and 3.0. EXPECT_EQ compares the pointers here, so the
    // lookup must return the very object at index 0, not one that merely has equal fields.
    EXPECT_EQ(list.getById(5), list[0]);
    EXPECT_EQ(list.getById(9), list[1]);
    EXPECT_TRUE(list.getById(7).isNull());
}

TEST(CashListLookups, TicketByNumberFindsTheFirst)
{
    const QSharedPointer<CashTicketList> list = CashTicketList::create();
    for (int number : {4, 8, 4}) {
        QSharedPointer<CashTicket> t = CashTicket::create();
        t->setNumber(number);
        list->append(t);
    }
    EXPECT_EQ(list->getByNumber(4), list->at(0));
    EXPECT_EQ(list->getByNumber(8), list->at(1));
    // A number that is not in the list gives a null pointer, so callers have to test the result
    // before using it.
    EXPECT_TRUE(list->getByNumber(5).isNull());
}

TEST(CashListClearing, ClearPaymentsKeepsTheListObject)
{
    const QSharedPointer<CashDrawerClosure> r = CashDrawerClosure::create();
    for (int i = 0; i < 3; ++i)
        r->addPayment(payment(i, 1.0, "cash"));
    // Only the address is kept, to show that clearing empties the list in place. Code that holds
    // the list from earlier sees it become empty and is not left with a detached old one.
    const CashPaymentList *before = r->getPayments().data();
    r->clearPayments();
    EXPECT_EQ(r->getPayments().data(), before);
    EXPECT_TRUE(r->getPayments()->isEmpty());
}

TEST(CashListClearing, TicketWithoutListsClearsWithoutACrash)
{
    const QSharedPointer<CashTicket> t = CashTicket::create();
    t->getTicketLines().reset();
    t->getPayments().reset();
    t->clearTicketLines();
    t->clearPayments();
    // Adding to a record whose list is null has to create the list first; the size of 1 afterwards
    // shows that the payment went into it.
    t->addPayment(payment(1, 2.0, "cash"));
    ASSERT_FALSE(t->getPayments().isNull());
    EXPECT_EQ(t->getPayments()->size(), 1);
}

TEST(CashOrderRecord, AmountRemainingDueWithoutLines)
{
    const QSharedPointer<CashOrder> r = CashOrder::create();
    r->setAmountRemainingDue(12.5);
    // The amount due reads back as it was set although the order has no lines, so it is a stored
    // value and not a sum over them.
    EXPECT_EQ(r->getAmountRemainingDue(), 12.5);
    EXPECT_TRUE(r->getTicketLines()->isEmpty());
}

TEST(CashEventList, HoldsRecordsInAppendOrder)
{
    const QSharedPointer<CashEventList> list = CashEventList::create();
    list->append(cashAt(2, 0, 0));
    list->append(CashSellerChange::create());
    ASSERT_EQ(list->size(), 2);
    // The type code tells the records apart through the base pointer: 2 for the drawer opening
    // made by cashAt(), 1 for the seller change. Nothing is sorted on append.
    EXPECT_EQ(list->at(0)->getType(), 2);
    EXPECT_EQ(list->at(1)->getType(), 1);
}

} // namespace

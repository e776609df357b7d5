// The detail texts of cash-register results and their fetch from the server.
#include "gui/search/QSearchPanelViewController.h"

#include "app/paths/ProgramDeviceList.h"
#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/search/views/QSearchPanelView.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/CashEvent.h"
#include "records/CashTicket.h"
#include "records/SearchEvent.h"
#include "support/QStoppable.h"
#include "toolkit/core/DateTime.h"

#include <cstdint>
#include <memory>

namespace
{
// Builds the detail text shown for a selected cash-register event and fetches the event's full
// record first. A selection enters through showCashEventDetails, which abandons any waiting fetch,
// asks the server through the event's device and hands the answer to one of the typed show
// methods. These all end in showCashText, where cashEventText picks the blocks by event type and
// CashText strings them together. m_cashFetchStop and m_cashFetchSerial are shared between
// overlapping fetches, so that only the newest selection may write to the view.
constexpr int kCashSeparatorLength = 53;
// Room for the formatted date including its terminating zero; a translated pattern that expands
// beyond it gives an empty date.
constexpr int kCashDateBufferSize = 64;

QString cashIdText(int64_t id)
{
    // Ids print as unsigned numbers: a stored -1 reads 18446744073709551615 here, and 4294967295
    // in the 32-bit overload below.
    return QString::number(static_cast<quint64>(id));
}

QString cashIdText(int32_t id)
{
    return QString::number(static_cast<quint32>(id));
}

// Six significant digits, a point whatever the locale, exponent past 1e6.
QString cashGeneralNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString cashTwoDecimals(double value)
{
    // Amounts of single payments keep both decimals, so 12.5 reads "12.50", while
    // cashGeneralNumber would give "12.5".
    return QString::asprintf("%.2f", value);
}
} // namespace

QString QSearchPanelViewController::cashSeparatorLine()
{
    // The line carries its own newline, so the next block can be appended directly.
    return QString(kCashSeparatorLength, QLatin1Char('-')) + QLatin1Char('\n');
}

// The pattern goes through tr(), so a translation can reorder day and month. It must remain a
// valid strftime pattern.
QString QSearchPanelViewController::cashDateText(int64_t seconds)
{
    // The formatter works on char data, so the pattern goes in as local 8-bit text and the result
    // is decoded from the same encoding below.
    const QByteArray pattern = tr("%m/%d/%Y %H:%M:%S").toLocal8Bit();
    char buffer[kCashDateBufferSize] = {};
    // strftime's count: 0 when the text did not fit, which leaves it empty.
    const int count = TkCore::formatTime(pattern.constData(), static_cast<time_t>(seconds), buffer, sizeof buffer);
    return count > 0 ? QString::fromLocal8Bit(buffer, count) : QString();
}

// Returns one block with its own newlines, or an empty string when the event names no streams, its
// device is gone or none of the ids resolves. Callers can append the result unconditionally, and
// the block then simply disappears.
QString QSearchPanelViewController::cashStreamsText(const CashEvent &event)
{
    const QList<int> ids = event.getRemoteStreamIds();
    if (ids.isEmpty())
        return QString();
    const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
    const QSharedPointer<NamedDevice> device = devices ? devices->getById(uint32_t(event.getDeviceId())) : nullptr;
    if (!device)
        return QString();
    QList<QSharedPointer<NamedStreamDevice>> streams;
    // Ids the device no longer knows are dropped before the heading is chosen: two ids of which
    // one resolves give the singular "Stream:".
    for (int id : ids)
        if (const QSharedPointer<NamedStreamDevice> stream = device->getStreamById(uint32_t(id)))
            streams.append(stream);
    if (streams.isEmpty())
        return QString();
    // The singular heading has no newline because the title follows on the same line, as in
    // "Stream: A"; the plural one puts each title on a line of its own, indented by one space.
    QString text = streams.size() == 1 ? tr("Stream:") : tr("Streams:\n");
    for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(streams))
        text += QStringLiteral(" %0\n").arg(TsHelper::getStreamOfDeviceTitle(stream->getName(), device->getName()));
    return text;
}

namespace
{
// Appends the blocks every builder shares.
class CashText
{
public:
    // The event's title is the first line of each text. The builder keeps only a reference, so the
    // event must outlive it.
    explicit CashText(const CashEvent &event) : event(event) { text = QStringLiteral("%0\n").arg(event.getTitle()); }

    CashText &separator()
    {
        text += QSearchPanelViewController::cashSeparatorLine();
        return *this;
    }
    CashText &line(const QString &translated, const QString &value)
    {
        text += QString(translated).arg(value);
        return *this;
    }
    CashText &person(const QString &translated, const QString &name, const QString &id)
    {
        // Both values go in with one arg() call. With two chained calls, a name that contains "%1"
        // would be taken for the placeholder of the id.
        text += QString(translated).arg(name, id);
        return *this;
    }
    CashText &streams()
    {
        text += QSearchPanelViewController::cashStreamsText(event);
        return *this;
    }
    // Only the seller change and the drawer opening use this form; the other types put a label
    // before the date.
    CashText &bareDate()
    {
        text += QStringLiteral("%0\n").arg(date());
        return *this;
    }
    CashText &labelledDate()
    {
        text += QSearchPanelViewController::tr("Datetime: %0\n").arg(date());
        return *this;
    }
    // Each line takes two rows: the definition, then unit price, quantity, discount and total
    // behind a tab. A price of 2.5, quantity 3, discount 10 and total 6.75 give "2.50    x3.00
    // 10.00%    6.75". Null lists and null entries add nothing.
    CashText &ticketLines(const QSharedPointer<CashTicketLineList> &lines)
    {
        if (!lines)
            return *this;
        for (const QSharedPointer<CashTicketLine> &l : std::as_const(*lines)) {
            if (!l)
                continue;
            text += QStringLiteral("%0\n").arg(l->getDefinition());
            text += QString::asprintf("\t%.2f    x%.2f    %.2f%%    %.2f\n", l->getUnitPrice(), l->getQuantity(),
                                      l->getDiscount(), l->getTotalPrice());
        }
        return *this;
    }
    CashText &total(double price, double quantity)
    {
        text += QSearchPanelViewController::tr("Total:\n");
        // The count passed to tr() only selects the plural form of the translation. The quantity
        // the user reads comes from arg(), so a fractional 1.5 is still printed as 1.5.
        text +=
            QSearchPanelViewController::tr("\tEUR  %0  (%1 product(s))\n", nullptr, TsHelper::getPluralCount(quantity))
                .arg(cashGeneralNumber(price), cashGeneralNumber(quantity));
        return *this;
    }
    CashText &payments(const QSharedPointer<CashPaymentList> &list)
    {
        // Without payments the heading is left out too, so the block leaves no trace in the text.
        if (!list || list->isEmpty())
            return *this;
        text += QSearchPanelViewController::tr("Payment:\n");
        for (const QSharedPointer<CashPayment> &p : std::as_const(*list))
            if (p)
                text += QSearchPanelViewController::tr("\t%0: \tEUR  %1\n")
                            .arg(p->getPaymentMethod(), cashTwoDecimals(p->getAmount()));
        return *this;
    }
    QString text;

private:
    // Whole seconds are enough for the pattern; the fraction of the event time is not used.
    QString date() const { return QSearchPanelViewController::cashDateText(event.getTimeEvent().tv_sec); }
    const CashEvent &event;
};

// Returns the translated template with its placeholders still open; person() fills in the name and
// the id.
QString cashSellerLine()
{
    return QSearchPanelViewController::tr("Seller: %0 (#%1)\n");
}

QString cashCustomerLine()
{
    return QSearchPanelViewController::tr("Customer: %0 (#%1)\n");
}

// Types 3, 8 and 10 share their blocks.
template <class Ticket> CashText cashTicketText(const Ticket &event)
{
    // A template, because it needs nothing from the type but the getters called here. The text is
    // returned as a builder, so that the order can append its remaining amount.
    CashText text(event);
    text.separator()
        .person(cashSellerLine(), event.getSellerName(), cashIdText(event.getSellerId()))
        .person(cashCustomerLine(), event.getBuyerName(), cashIdText(event.getBuyerId()))
        .streams()
        .labelledDate()
        .separator()
        .ticketLines(event.getTicketLines())
        .separator()
        .total(event.getTotalPrice(), event.getTotalQuantity())
        .payments(event.getPayments());
    return text;
}
} // namespace

// An empty result means there is nothing to show, either because the event is null or because its
// type has no layout here; showCashText relies on that.
QString QSearchPanelViewController::cashEventText(const QSharedPointer<CashEvent> &event)
{
    if (!event)
        return QString();
    // The type value alone decides the static_casts below. An event whose getType() did not match
    // its real class would be read through the wrong class, so a new type needs its value and its
    // class paired here.
    switch (event->getType()) {
    case CashEvent::TypeSellerChange: {
        const auto &e = static_cast<const CashSellerChange &>(*event);
        CashText text(e);
        text.separator()
            .person(tr("Former seller: %0 (#%1)\n"), e.getOldSellerName(), cashIdText(e.getOldSellerId()))
            .person(tr("New seller: %0 (#%1)\n"), e.getNewSellerName(), cashIdText(e.getNewSellerId()))
            .streams()
            .bareDate();
        return text.text;
    }
    case CashEvent::TypeDrawerOpen: {
        const auto &e = static_cast<const CashDrawerOpen &>(*event);
        CashText text(e);
        text.separator().person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId())).streams().bareDate();
        return text.text;
    }
    case CashEvent::TypeTicket:
        return cashTicketText(static_cast<const CashTicket &>(*event)).text;
    case CashEvent::TypeTicketLineCancel: {
        const auto &e = static_cast<const CashTicketLineCancel &>(*event);
        CashText text(e);
        text.separator()
            .person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId()))
            .person(cashCustomerLine(), e.getBuyerName(), cashIdText(e.getBuyerId()))
            .streams()
            .labelledDate();
        // The cancelled line is optional: without it the text ends after the date, with no second
        // separator.
        if (const QSharedPointer<CashTicketLine> line = e.getTicketLine()) {
            text.separator();
            text.text += QStringLiteral("%0\n").arg(line->getDefinition());
            // Unlike ticketLines(), this row has no discount column.
            text.text += QString::asprintf("\t%.2f    x%.2f    %.2f\n", line->getUnitPrice(), line->getQuantity(),
                                           line->getTotalPrice());
        }
        return text.text;
    }
    case CashEvent::TypeDrawerMovement: {
        const auto &e = static_cast<const CashDrawerMovement &>(*event);
        CashText text(e);
        text.separator()
            .person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId()))
            .streams()
            .labelledDate()
            .line(tr("%0\n"), e.getAmount())
            .line(tr("%0\n"), e.getReason());
        return text.text;
    }
    case CashEvent::TypePaymentCorrection: {
        const auto &e = static_cast<const CashPaymentCorrection &>(*event);
        CashText text(e);
        text.separator()
            .person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId()))
            .streams()
            .labelledDate()
            .separator()
            .payments(e.getPayments());
        return text.text;
    }
    case CashEvent::TypeDrawerClosure: {
        const auto &e = static_cast<const CashDrawerClosure &>(*event);
        CashText text(e);
        // The declared fund follows the payments and is printed even when there are none.
        text.separator()
            .person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId()))
            .streams()
            .labelledDate()
            .separator()
            .payments(e.getPayments())
            .line(tr("Declared cash fund: %0 EUR\n"), cashGeneralNumber(e.getCashFund()));
        return text.text;
    }
    case CashEvent::TypeTicketCancel:
        return cashTicketText(static_cast<const CashTicketCancel &>(*event)).text;
    case CashEvent::TypeAdvanceOnAccount: {
        const auto &e = static_cast<const CashAdvanceOnAccount &>(*event);
        CashText text(e);
        text.separator()
            .person(cashSellerLine(), e.getSellerName(), cashIdText(e.getSellerId()))
            .person(cashCustomerLine(), e.getBuyerName(), cashIdText(e.getBuyerId()))
            .streams()
            .labelledDate()
            .separator()
            .payments(e.getPayments());
        return text.text;
    }
    case CashEvent::TypeOrder: {
        const auto &e = static_cast<const CashOrder &>(*event);
        // An order is a complete ticket text with the amount still due added after the payments.
        CashText text = cashTicketText(e);
        text.text += tr("Amount remaining due:\n");
        text.line(tr("\tEUR  %0  \n"), cashGeneralNumber(e.getAmountRemainingDue()));
        return text.text;
    }
    default:
        return QString();
    }
}

// An empty text leaves the view as it is, so the details of the previous event are not wiped by
// one that cannot be described.
void QSearchPanelViewController::showCashText(const QSharedPointer<CashEvent> &event)
{
    const QString text = cashEventText(event);
    if (text.isEmpty())
        return;
    if (m_view)
        m_view->setEventDetailsText(text);
}

// This and the typed methods below only fix the parameter type; the layout is chosen again from
// getType() in cashEventText.
void QSearchPanelViewController::showCashSellerChangeText(const QSharedPointer<CashSellerChange> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashDrawerOpenText(const QSharedPointer<CashDrawerOpen> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashTicketText(const QSharedPointer<CashTicket> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashTicketLineCancelText(const QSharedPointer<CashTicketLineCancel> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashDrawerMovementText(const QSharedPointer<CashDrawerMovement> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashPaymentCorrectionText(const QSharedPointer<CashPaymentCorrection> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashDrawerClosureText(const QSharedPointer<CashDrawerClosure> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashTicketCancelText(const QSharedPointer<CashTicketCancel> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashAdvanceOnAccountText(const QSharedPointer<CashAdvanceOnAccount> &event)
{
    showCashText(event);
}
void QSearchPanelViewController::showCashOrderText(const QSharedPointer<CashOrder> &event)
{
    showCashText(event);
}

// Call this whenever the selection changes or goes away. It stops a running fetch and also makes
// its answer stale, so an answer that arrives despite the stop is not shown.
void QSearchPanelViewController::abandonCashFetch()
{
    // Through the notifier: the flag and the download's abort.
    if (m_cashFetchStop)
        if (auto *notifier = qobject_cast<QStoppableNotifier *>(m_cashFetchStop->notifier()))
            notifier->setMustStop();
    // Raised even when no fetch is waiting, so each selection gets a number of its own.
    ++m_cashFetchSerial;
}

// Returns false for a null event or a missing device, otherwise the result of the fetch, even if
// its answer came too late to be shown. The detail parameter receives whatever the fetch
// delivered.
bool QSearchPanelViewController::showCashEventDetails(const QSharedPointer<CashEvent> &event,
                                                      QSharedPointer<CashEvent> &detail)
{
    if (!event)
        return false;
    // Only the newest selection's answer is shown, also when that selection
    // asks nothing: a waiting fetch is abandoned first.
    abandonCashFetch();
    const QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
    const QSharedPointer<NamedDevice> device = devices ? devices->getById(uint32_t(event->getDeviceId())) : nullptr;
    // The request is addressed through the device: a removed one shows nothing.
    if (!device)
        return false;

    // Read after abandonCashFetch() has raised it and before the wait. If this call holds 7 and
    // another selection arrives during the wait, the member becomes 8 and the comparison below
    // discards this answer.
    const quint64 serial = m_cashFetchSerial;
    auto *stop = new QStoppable();
    // Frees the stop object on each way out; m_cashFetchStop only borrows it.
    std::unique_ptr<QStoppable> owned(stop);
    m_cashFetchStop = stop;
    // The wait runs a local event loop in which a later selection may start
    // and finish its own fetch.
    const bool ok = ModelController::getCashEvent(device, &detail, event->getId(), event->getType(), stop->notifier());
    // Cleared only if it still points to this fetch, so the pointer of another one is left alone.
    // It must happen before the object is freed, or abandonCashFetch() would use a dead pointer.
    if (m_cashFetchStop == stop)
        m_cashFetchStop = nullptr;
    if (serial != m_cashFetchSerial || stop->mustStop())
        return ok;
    if (!detail)
        return ok;
    // Dispatches on the type of the answer, not on that of the event in the list, since the answer
    // is what gets cast. Unknown types show nothing but still return the fetch result.
    switch (detail->getType()) {
    case CashEvent::TypeSellerChange:
        showCashSellerChangeText(detail.staticCast<CashSellerChange>());
        break;
    case CashEvent::TypeDrawerOpen:
        showCashDrawerOpenText(detail.staticCast<CashDrawerOpen>());
        break;
    case CashEvent::TypeTicket:
        showCashTicketText(detail.staticCast<CashTicket>());
        break;
    case CashEvent::TypeTicketLineCancel:
        showCashTicketLineCancelText(detail.staticCast<CashTicketLineCancel>());
        break;
    case CashEvent::TypeDrawerMovement:
        showCashDrawerMovementText(detail.staticCast<CashDrawerMovement>());
        break;
    case CashEvent::TypePaymentCorrection:
        showCashPaymentCorrectionText(detail.staticCast<CashPaymentCorrection>());
        break;
    case CashEvent::TypeDrawerClosure:
        showCashDrawerClosureText(detail.staticCast<CashDrawerClosure>());
        break;
    case CashEvent::TypeTicketCancel:
        showCashTicketCancelText(detail.staticCast<CashTicketCancel>());
        break;
    case CashEvent::TypeAdvanceOnAccount:
        showCashAdvanceOnAccountText(detail.staticCast<CashAdvanceOnAccount>());
        break;
    case CashEvent::TypeOrder:
        showCashOrderText(detail.staticCast<CashOrder>());
        break;
    default:
        break;
    }
    return ok;
}

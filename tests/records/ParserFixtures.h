#pragma once
// What the parser and sink tests share: a handler of every kind that writes
// each record out as text, and feeders that hand a document over in pieces.

#include "records/AnalyticsItem.h"
#include "records/CashEvent.h"
#include "records/CashTicket.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"
#include "toolkit/core/String.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>
#include <ostream>
#include <random>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace ParserTest
{

inline QString timeText(const TkCore::Timeval &t)
{
    return t.isNull() ? QStringLiteral("null") : QStringLiteral("%1.%2").arg(t.seconds()).arg(t.microseconds());
}

inline QString recordingEventText(const RecordingEvent &e)
{
    return QStringLiteral("rec id=%1 dev=%2 stream=%3 origin=%4 overview=%5 provider=%6 first=%7 last=%8 type=%9 "
                          "data=[%10] source=[%11] subtype=%12 temp=%13/%14 abnormal=%15 mask=%16 person=[%17]")
        .arg(e.getId())
        .arg(e.getDeviceId())
        .arg(e.getRemoteStreamId())
        .arg(e.getOriginStreamId())
        .arg(e.getOverviewStreamId())
        .arg(e.getProviderType())
        .arg(timeText(e.getFirstFrameTime()), timeText(e.getLastFrameTime()))
        .arg(e.getType())
        .arg(e.getData(), e.getSource())
        .arg(e.getSubtype())
        .arg(double(e.getTemperature().value()))
        .arg(e.getTemperature().unit())
        .arg(e.getTemperatureAbnormal().isNull() ? QStringLiteral("null")
                                                 : QString::number(int(e.getTemperatureAbnormal().value())))
        .arg(e.getFaceMask().isNull() ? QStringLiteral("null") : QString::number(int(e.getFaceMask().value())))
        .arg(QString::fromUtf8(e.getRecognizedObject().personName().c_str()));
}

inline QString lineText(const CashTicketLine &l)
{
    return QStringLiteral("[line %1 code=%2 def=%3 q=%4 up=%5 d=%6 tp=%7]")
        .arg(l.getId())
        .arg(l.getProductCode())
        .arg(l.getDefinition())
        .arg(l.getQuantity())
        .arg(l.getUnitPrice())
        .arg(l.getDiscount())
        .arg(l.getTotalPrice());
}

inline QString paymentText(const CashPayment &p)
{
    return QStringLiteral("[pay %1 %2 %3]").arg(p.getId()).arg(p.getPaymentMethod()).arg(p.getAmount());
}

template <class T> QString linesText(const T &event)
{
    QString out;
    if (event.getTicketLines())
        for (const auto &l : *event.getTicketLines())
            out += lineText(*l);
    return out;
}

template <class T> QString paymentsText(const T &event)
{
    QString out;
    if (event.getPayments())
        for (const auto &p : *event.getPayments())
            out += paymentText(*p);
    return out;
}

// A ticket and its cancellation carry the same fields.
template <class T> QString ticketText(const T &ticket)
{
    return QStringLiteral(" seller=%1/%2 buyer=%3/%4 tq=%5 tp=%6 ")
               .arg(ticket.getSellerId())
               .arg(ticket.getSellerName())
               .arg(ticket.getBuyerId())
               .arg(ticket.getBuyerName())
               .arg(ticket.getTotalQuantity())
               .arg(ticket.getTotalPrice()) +
           linesText(ticket) + paymentsText(ticket);
}

inline QString cashEventText(const CashEvent &e)
{
    QStringList streams;
    for (int s : e.getRemoteStreamIds())
        streams << QString::number(s);
    QString out = QStringLiteral("cash type=%1 id=%2 dev=%3 streams=%4 title=[%5] time=%6.%7")
                      .arg(e.getType())
                      .arg(e.getId())
                      .arg(e.getDeviceId())
                      .arg(streams.join(u','), e.getTitle())
                      .arg(qint64(e.getTimeEvent().tv_sec))
                      .arg(qint64(e.getTimeEvent().tv_usec));
    if (auto *c = dynamic_cast<const CashSellerChange *>(&e))
        out += QStringLiteral(" new=%1/%2 old=%3/%4")
                   .arg(c->getNewSellerId())
                   .arg(c->getNewSellerName())
                   .arg(c->getOldSellerId())
                   .arg(c->getOldSellerName());
    if (auto *c = dynamic_cast<const CashDrawerOpen *>(&e))
        out += QStringLiteral(" seller=%1/%2").arg(c->getSellerId()).arg(c->getSellerName());
    if (auto *c = dynamic_cast<const CashDrawerMovement *>(&e))
        out += QStringLiteral(" seller=%1/%2 amount=[%3] reason=[%4]")
                   .arg(c->getSellerId())
                   .arg(c->getSellerName(), c->getAmount(), c->getReason());
    if (auto *c = dynamic_cast<const CashTicket *>(&e))
        out += ticketText(*c);
    if (auto *c = dynamic_cast<const CashTicketLineCancel *>(&e))
        out += QStringLiteral(" seller=%1/%2 buyer=%3/%4 ")
                   .arg(c->getSellerId())
                   .arg(c->getSellerName())
                   .arg(c->getBuyerId())
                   .arg(c->getBuyerName()) +
               (c->getTicketLine() ? lineText(*c->getTicketLine()) : QString());
    if (auto *c = dynamic_cast<const CashPaymentCorrection *>(&e))
        out += QStringLiteral(" seller=%1/%2 ").arg(c->getSellerId()).arg(c->getSellerName()) + paymentsText(*c);
    if (auto *c = dynamic_cast<const CashDrawerClosure *>(&e))
        out += QStringLiteral(" seller=%1/%2 fund=%3 ")
                   .arg(c->getSellerId())
                   .arg(c->getSellerName())
                   .arg(c->getCashFund()) +
               paymentsText(*c);
    if (auto *c = dynamic_cast<const CashTicketCancel *>(&e))
        out += ticketText(*c);
    if (auto *c = dynamic_cast<const CashAdvanceOnAccount *>(&e))
        out += QStringLiteral(" seller=%1/%2 buyer=%3/%4 ")
                   .arg(c->getSellerId())
                   .arg(c->getSellerName())
                   .arg(c->getBuyerId())
                   .arg(c->getBuyerName()) +
               paymentsText(*c);
    if (auto *c = dynamic_cast<const CashOrder *>(&e))
        out += QStringLiteral(" seller=%1/%2 buyer=%3/%4 tq=%5 tp=%6 due=%7 ")
                   .arg(c->getSellerId())
                   .arg(c->getSellerName())
                   .arg(c->getBuyerId())
                   .arg(c->getBuyerName())
                   .arg(c->getTotalQuantity())
                   .arg(c->getTotalPrice())
                   .arg(c->getAmountRemainingDue()) +
               linesText(*c) + paymentsText(*c);
    return out;
}

inline QString analyticsText(const AnalyticsItem &i)
{
    return QStringLiteral("item dev=%1 ch=%2 type=[%3] start=%4 end=%5 data=[%6]")
        .arg(i.deviceId)
        .arg(i.remoteStreamId)
        .arg(i.type, timeText(i.startTime), timeText(i.endTime), i.data);
}

// Records every call, in order, as one line of text.
class RecordingHandler : public IProgressHandler,
                         public IRecordingEventHandler,
                         public ICashEventHandler,
                         public IAnalyticsItemHandler
{
public:
    void onProgress(unsigned min, unsigned max, unsigned value) override
    {
        calls << QStringLiteral("progress %1 %2 %3").arg(min).arg(max).arg(value);
    }
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override
    {
        countsAtCall.push_back(IRecordingEventHandler::getCount());
        if (onCall)
            onCall();
        recordingEvents << event;
        calls << (event ? recordingEventText(*event) : QStringLiteral("rec null"));
    }
    void onCashEvent(const QSharedPointer<CashEvent> &event) override
    {
        countsAtCall.push_back(ICashEventHandler::getCount());
        if (onCall)
            onCall();
        cashEvents << event;
        calls << (event ? cashEventText(*event) : QStringLiteral("cash null"));
    }
    void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item) override
    {
        items << item;
        calls << (item ? analyticsText(*item) : QStringLiteral("item null"));
    }

    QStringList calls;
    std::vector<int> countsAtCall;
    QList<QSharedPointer<RecordingEvent>> recordingEvents;
    QList<QSharedPointer<CashEvent>> cashEvents;
    QList<QSharedPointer<AnalyticsItem>> items;
    std::function<void()> onCall;
};

// Piece lengths that cover a document of the given size.
inline std::vector<qsizetype> splitAt(qsizetype size, qsizetype offset)
{
    return {offset, size - offset};
}

inline std::vector<qsizetype> fixedPieces(qsizetype size, qsizetype piece)
{
    std::vector<qsizetype> out;
    for (qsizetype at = 0; at < size; at += piece)
        out.push_back(qMin(piece, size - at));
    return out;
}

inline std::vector<qsizetype> randomPieces(qsizetype size, unsigned seed, qsizetype maxPiece)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<qsizetype> length(1, maxPiece);
    std::vector<qsizetype> out;
    for (qsizetype at = 0; at < size;) {
        const qsizetype n = qMin(length(random), size - at);
        out.push_back(n);
        at += n;
    }
    return out;
}

// Writes the document into a sink as the downloader does; the results of the writes.
inline std::vector<qint64> writePieces(QIODevice &sink, const QByteArray &document,
                                       const std::vector<qsizetype> &pieces)
{
    std::vector<qint64> results;
    qsizetype at = 0;
    for (qsizetype n : pieces) {
        results.push_back(sink.write(document.constData() + at, n));
        at += n;
    }
    return results;
}

// Adds the document to a reader in pieces and runs the parse step after each.
template <class Parser>
std::vector<bool> feedPieces(Parser &parser, QXmlStreamReader &reader, const QByteArray &document,
                             const std::vector<qsizetype> &pieces)
{
    std::vector<bool> results;
    qsizetype at = 0;
    for (qsizetype n : pieces) {
        reader.addData(document.mid(at, n));
        results.push_back(parser.parse(&reader));
        at += n;
    }
    return results;
}

} // namespace ParserTest

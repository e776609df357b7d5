// Saved-search texts and result keys against Qt's general tools: toXml and
// toCsv of 100,000 results of mixed kinds against a QXmlStreamWriter writing
// the same elements and attributes, and the id text and picture key of a
// result against QString::asprintf of the same fields.
#include "BenchMain.h"
#include "records/CashTicket.h"
#include "records/SearchEventHistory.h"

#include <QCoreApplication>
#include <QSize>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cinttypes>

namespace
{

// Times the texts made from search results: the XML and CSV of a whole history, and the id text
// and picture key of single results, with plain Qt code building comparable texts as the
// yardstick. All benchmarks read one history, filled on first use with results whose kind goes
// round recording event, cash ticket and analytics item. The whole-history ones make the complete
// text in each round and report results per second. The per-result ones take the next result at
// each call, so their time is a mean over the three kinds.
constexpr int kResults = 100000;

// The index alone decides what varies, so each run sees the same data. Of the 100,000 results
// 33,334 are recording events, 33,333 cash tickets and 33,333 analytics items.
QSharedPointer<SearchEvent> makeResult(int i)
{
    switch (i % 3) {
    case 0: {
        QSharedPointer<RecordingEvent> e = RecordingEvent::create(3 + i % 5);
        e->setId(uint32_t(1000 + i));
        e->setRemoteStreamId(12);
        e->setOriginStreamId(6);
        // The microseconds equal the index here, so they are below 100,000 and need leading zeros:
        // i = 42 has to appear as 000042 in the id text.
        e->setFirstFrameTime(TkCore::Timeval(1700000000 + i, i % 1000000));
        e->setLastFrameTime(TkCore::Timeval(1700000005 + i, 0));
        e->setType(0x80);
        e->setData(QStringLiteral("AB-%1-CD").arg(i));
        e->setSource(QStringLiteral("gate"));
        e->setTemperature(TkCore::Temperature(36.5f, TkCore::Temperature::UnitCelsius));
        e->setFaceMask(TkCore::Boolean(false));
        return SearchEvent::create(e);
    }
    case 1: {
        QSharedPointer<CashTicket> t = CashTicket::create();
        t->setId(i);
        t->setTitle(QStringLiteral("Ticket %1").arg(i));
        t->setTimeEvent(timeval{1700000000 + i, 7});
        t->setDeviceId(5);
        // Two streams, so that the XML attribute needs a joined list, while the id text takes only
        // the first.
        t->addRemoteStreamId(3);
        t->addRemoteStreamId(5);
        return SearchEvent::create(QSharedPointer<CashEvent>(t));
    }
    // Stands for remainder 2 and lets every path return a result.
    default: {
        QSharedPointer<AnalyticsItem> item(new AnalyticsItem());
        item->type = QStringLiteral("person");
        item->deviceId = 4;
        item->remoteStreamId = 13;
        item->startTime = TkCore::Timeval(1700000000 + i, 500000);
        item->data = QStringLiteral("x=1;y=2");
        return SearchEvent::create(item);
    }
    }
}

// Built on the first call and then shared. The benchmarks call it before their timed loops, so the
// building is not measured, and the references they take stay valid while they run. They must not
// change it, or later benchmarks would measure other data.
const QSharedPointer<SearchEventHistory> &history()
{
    static QSharedPointer<SearchEventHistory> h = [] {
        QSharedPointer<SearchEventHistory> made = SearchEventHistory::create();
        for (int i = 0; i < kResults; ++i)
            made->getSearchEvents()->append(makeResult(i));
        return made;
    }();
    return h;
}

// A null time becomes an empty attribute value, not a zero time.
QString timeText(const TkCore::Timeval &t)
{
    return t.isNull() ? QString() : QString::fromLatin1(t.toString().c_str());
}

// The same document through Qt's writer, the numbers through QString::number.
QString writeWithQt(const SearchEventHistory &h)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("search_event_history"));
    w.writeTextElement(QStringLiteral("search_mode"), QString::number(h.getSearchMode()));
    // toHex() hands over a string that the caller must release with free(). It is copied into a
    // QString first, so it can go right after.
    char *hex = h.getArea().toHex();
    w.writeTextElement(QStringLiteral("search_area"), QString::fromLatin1(hex));
    std::free(hex);
    w.writeTextElement(QStringLiteral("search_shape_filter"), h.getShapeFilter());
    w.writeTextElement(QStringLiteral("search_shape_color_filter"), h.getShapeColorFilter());
    w.writeTextElement(QStringLiteral("time_bar_begin"), QString());
    w.writeTextElement(QStringLiteral("time_bar_end"), QString());
    w.writeTextElement(QStringLiteral("current_time"), QString());
    w.writeTextElement(QStringLiteral("media_items"), QString());
    w.writeStartElement(QStringLiteral("search_events"));
    for (const QSharedPointer<SearchEvent> &r : *h.getSearchEvents()) {
        // Each branch binds a shared pointer by reference and tests it for null, so the first kind
        // that is set decides the element. A result with none of them writes nothing.
        if (const QSharedPointer<RecordingEvent> &e = r->getRecordingEvent()) {
            // writeEmptyElement() leaves the tag open for attributes until something else is
            // written, so the attributes must follow directly.
            w.writeEmptyElement(QStringLiteral("recording_event"));
            w.writeAttribute(QStringLiteral("remote_id"), QString::number(e->getId()));
            // The cast writes a negative id as an unsigned number: -1 would become 4294967295.
            w.writeAttribute(QStringLiteral("device_id"), QString::number(uint32_t(e->getDeviceId())));
            w.writeAttribute(QStringLiteral("remote_stream_id"), QString::number(e->getRemoteStreamId()));
            w.writeAttribute(QStringLiteral("remote_origin_stream_id"), QString::number(e->getOriginStreamId()));
            w.writeAttribute(QStringLiteral("first_frame_time"), timeText(e->getFirstFrameTime()));
            w.writeAttribute(QStringLiteral("last_frame_time"), timeText(e->getLastFrameTime()));
            w.writeAttribute(QStringLiteral("type_event"), QString::number(e->getType()));
            w.writeAttribute(QStringLiteral("object_data"), e->getData());
            w.writeAttribute(QStringLiteral("source"), e->getSource());
            w.writeAttribute(QStringLiteral("temperature"),
                             QString::fromLatin1(e->getTemperature().toString().c_str()));
            w.writeAttribute(QStringLiteral("temperature_abnormal"),
                             QString::fromLatin1(e->getTemperatureAbnormal().toString().c_str()));
            w.writeAttribute(QStringLiteral("face_mask"), QString::fromLatin1(e->getFaceMask().toString().c_str()));
        } else if (const QSharedPointer<CashEvent> &c = r->getCashEvent()) {
            w.writeEmptyElement(QStringLiteral("cash_event"));
            w.writeAttribute(QStringLiteral("cash_event_id"), QString::number(uint32_t(c->getId())));
            w.writeAttribute(QStringLiteral("title"), c->getTitle());
            const timeval t = c->getTimeEvent();
            // The timeval is turned into a Timeval so that it goes through the same conversion and
            // null rule as the other times.
            w.writeAttribute(QStringLiteral("time_event"), timeText(TkCore::Timeval(t.tv_sec, t.tv_usec)));
            w.writeAttribute(QStringLiteral("device_id"), QString::number(uint32_t(c->getDeviceId())));
            QStringList ids;
            for (int id : c->getRemoteStreamIds())
                ids.append(QString::number(uint32_t(id)));
            w.writeAttribute(QStringLiteral("list_remote_stream_id"), ids.join(QLatin1Char(',')));
            w.writeAttribute(QStringLiteral("type_event"), QString::number(c->getType()));
        } else if (const QSharedPointer<AnalyticsItem> &a = r->getAnalyticsItem()) {
            w.writeEmptyElement(QStringLiteral("analytics_item"));
            w.writeAttribute(QStringLiteral("event_type"), a->type);
            w.writeAttribute(QStringLiteral("device_id"), QString::number(uint32_t(a->deviceId)));
            w.writeAttribute(QStringLiteral("remote_stream_id"), QString::number(a->remoteStreamId));
            w.writeAttribute(QStringLiteral("start_time"), timeText(a->startTime));
            w.writeAttribute(QStringLiteral("end_time"), timeText(a->startTime));
            w.writeAttribute(QStringLiteral("data"), a->data);
        }
    }
    // Closes search_events, then the root element.
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

void BM_ToXml(benchmark::State &state)
{
    const SearchEventHistory &h = *history();
    for (auto _ : state)
        benchmark::DoNotOptimize(h.toXml());
    // Counts results, not documents: ten rounds are reported as 1,000,000 items, which makes the
    // XML, CSV and Qt figures comparable per result.
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_ToXml)->Unit(benchmark::kMillisecond);

void BM_ToCsv(benchmark::State &state)
{
    const SearchEventHistory &h = *history();
    for (auto _ : state)
        benchmark::DoNotOptimize(h.toCsv());
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_ToCsv)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamWriterBaseline(benchmark::State &state)
{
    const SearchEventHistory &h = *history();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeWithQt(h));
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_QXmlStreamWriterBaseline)->Unit(benchmark::kMillisecond);

void BM_IdText(benchmark::State &state)
{
    const SearchEventList &results = *history()->getSearchEvents();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(results[i]->getIdText());
        // Steps through the kinds in turn and wraps after the last result, so any number of
        // iterations stays in range.
        i = (i + 1) % results.size();
    }
}
BENCHMARK(BM_IdText);

// Uses one format string per kind. One of the three pointers must be set: the analytics branch is
// the fallback and uses its pointer without a test.
QString idTextAsprintf(const SearchEvent &r)
{
    if (const QSharedPointer<RecordingEvent> &e = r.getRecordingEvent()) {
        const TkCore::Timeval &t = e->getFirstFrameTime();
        // For i = 42 the id is 1042, the time reads 1700000042,000042 and the text ends in -gate.
        // The temporary from toUtf8() lives until asprintf() has returned, so its pointer is valid
        // for the call.
        return QString::asprintf("RE-%u-%u-%d-%d-%u-%d-%u-%" PRId64 ",%06" PRId64 "-%s", uint32_t(e->getDeviceId()),
                                 e->getId(), e->getType(), e->getSubtype(), e->getRemoteStreamId(),
                                 e->getProviderType(), e->getOriginStreamId(), t.seconds(), t.microseconds(),
                                 e->getSource().toUtf8().constData());
    }
    if (const QSharedPointer<CashEvent> &c = r.getCashEvent()) {
        const timeval t = c->getTimeEvent();
        const QList<int> ids = c->getRemoteStreamIds();
        // A ticket without streams gets 0 in place of the first id. Unlike in the other two kinds,
        // the microseconds are not padded: i = 1 gives 1700000001,7.
        return QString::asprintf("CE-%u-%d-%u-%" PRId64 ",%" PRId64, uint32_t(c->getDeviceId()), c->getType(),
                                 ids.isEmpty() ? 0u : uint32_t(ids.first()), int64_t(t.tv_sec), int64_t(t.tv_usec));
    }
    const QSharedPointer<AnalyticsItem> &a = r.getAnalyticsItem();
    // For i = 2 the text starts with AI-4-13-person-1700000002,500000 and goes on with the end
    // time.
    return QString::asprintf("AI-%u-%u-%s-%" PRId64 ",%06" PRId64 "-%" PRId64 ",%06" PRId64, uint32_t(a->deviceId),
                             a->remoteStreamId, a->type.toUtf8().constData(), a->startTime.seconds(),
                             a->startTime.microseconds(), a->endTime.seconds(), a->endTime.microseconds());
}

void BM_IdTextAsprintf(benchmark::State &state)
{
    const SearchEventList &results = *history()->getSearchEvents();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(idTextAsprintf(*results[i]));
        i = (i + 1) % results.size();
    }
}
BENCHMARK(BM_IdTextAsprintf);

void BM_PictureKey(benchmark::State &state)
{
    const SearchEventList &results = *history()->getSearchEvents();
    const QSize size(160, 120);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(results[i]->getPictureKey(size));
        i = (i + 1) % results.size();
    }
}
BENCHMARK(BM_PictureKey);

void BM_PictureKeyAsprintf(benchmark::State &state)
{
    const SearchEventList &results = *history()->getSearchEvents();
    const QSize size(160, 120);
    qsizetype i = 0;
    for (auto _ : state) {
        const SearchEvent &r = *results[i];
        // Read through the accessors of SearchEvent itself, without asking for the kind, so one
        // format string serves all results.
        const TkCore::Timeval t = r.getBeginTime();
        // The microseconds are padded to six digits and the size closes the key, here as -160x120.
        benchmark::DoNotOptimize(QString::asprintf("%u-%u-%" PRId64 ",%06" PRId64 "-%dx%d", uint32_t(r.getDeviceId()),
                                                   r.getRemoteStreamId(), t.seconds(), t.microseconds(), size.width(),
                                                   size.height()));
        i = (i + 1) % results.size();
    }
}
BENCHMARK(BM_PictureKeyAsprintf);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

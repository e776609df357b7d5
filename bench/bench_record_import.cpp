// The import sinks that parse search answers while they download, each against
// a bare reader walk over the same 64 KiB pieces that reads every attribute of
// every start element.

#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/DataHandlers.h"
#include "records/IncrementalImport.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

// Measures how fast three import sinks turn a downloaded answer into events or items, each paired
// with a plain QXmlStreamReader pass over the same bytes. The answers are built once, then cut
// into pieces as a download would deliver them. Each timed round gives a new handler to a new
// sink, initializes it, writes the pieces in order and compares the number received with the
// number generated, so a sink that drops data reports an error rather than a good time.
constexpr qsizetype kPiece = 65536;
constexpr int kRecordingEvents = 100000;
constexpr int kCashEvents = 20000;
constexpr int kAnalyticsItems = 100000;

// Receives the output of all three sinks. The counts of recording and cash events are read with
// getCount(), called with the interface named since both bases have one; analytics items are
// counted here instead.
class CountingHandler : public IProgressHandler,
                        public IRecordingEventHandler,
                        public ICashEventHandler,
                        public IAnalyticsItemHandler
{
public:
    void onProgress(unsigned, unsigned, unsigned) override { ++progress; }
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &) override {}
    void onCashEvent(const QSharedPointer<CashEvent> &) override {}
    void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &) override { ++items; }
    int progress = 0;
    int items = 0;
};

const QByteArray &recordingEventAnswer()
{
    // Google Benchmark may enter a benchmark function several times with growing iteration counts;
    // the static keeps the answer from being built again.
    static const QByteArray answer = [] {
        QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
        // Row i = 9 has id 10, stream 1 and the times 1700000009,250000 to 1700000019,0. The
        // stream marker %2 appears twice, and one arg() fills both.
        for (int i = 0; i < kRecordingEvents; ++i)
            out +=
                QStringLiteral("  <recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,250000\" "
                               "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"%2\" "
                               "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                    .arg(i + 1)
                    .arg(i % 8)
                    .arg(1700000000 + i)
                    .arg(1700000010 + i)
                    .toUtf8();
        out += "</recording_events>\n";
        return out;
    }();
    return answer;
}

const QByteArray &cashAnswer()
{
    static const QByteArray answer = [] {
        QByteArray out("<cash_events>\n");
        for (int i = 0; i < kCashEvents; ++i)
            out += QStringLiteral("<cash_event type_event=\"3\" id=\"%1\" stream_id=\"1,2\"><title>Ticket %1</title>"
                                  "<time_event>%2,0</time_event><seller id=\"4\">Ann</seller><buyer id=\"7\">Bo</buyer>"
                                  "<total_quantity>2</total_quantity><total_price>3.5</total_price>"
                                  "<ticket_line id=\"1\"><product_code>77</product_code><definition>soap</definition>"
                                  "<total_quantity>1</total_quantity><unit_price>2</unit_price><discount>0.5</discount>"
                                  "<total_price>1.5</total_price></ticket_line><ticket_line id=\"2\"><definition>b"
                                  "</definition><total_price>2</total_price></ticket_line><ticket_payment id=\"3\">"
                                  "<payment_method>card</payment_method><amount>3.5</amount></ticket_payment>"
                                  "</cash_event>\n")
                       .arg(i + 1)
                       .arg(1700000000 + i)
                       .toUtf8();
        out += "</cash_events>\n";
        return out;
    }();
    return answer;
}

const QByteArray &analyticsAnswer()
{
    static const QByteArray answer = [] {
        QByteArray out("<answer>\n");
        for (int i = 0; i < kAnalyticsItems; ++i) {
            out += QStringLiteral("<item type=\"car\" starttime=\"%1,250000\" endtime=\"%2,0\" data=\"plate %3\"/>\n")
                       .arg(1700000000 + i)
                       .arg(1700000005 + i)
                       .arg(i)
                       .toUtf8();
            // Progress elements follow items 0, 100, 200 and so on, 1,000 in all, with values from
            // 0 to 99 (i = 99900 gives 99). The sink therefore has to tell two kinds of element
            // apart.
            if (i % 100 == 0)
                out += QStringLiteral("<progress min=\"0\" max=\"100\" value=\"%1\"/>\n").arg(i / 1000).toUtf8();
        }
        out += "</answer>\n";
        return out;
    }();
    return answer;
}

template <class Sink> void writeInPieces(Sink &sink, const QByteArray &answer)
{
    // A piece ends wherever 65,536 bytes are up, which can be in the middle of a tag, so a sink
    // must carry its state from one write to the next. The last piece is what remains; an empty
    // answer writes nothing.
    for (qsizetype at = 0; at < answer.size(); at += kPiece)
        sink.write(answer.constData() + at, qMin(kPiece, answer.size() - at));
}

// What any reader of the answer pays at least.
void bareWalk(benchmark::State &state, const QByteArray &answer)
{
    for (auto _ : state) {
        QXmlStreamReader reader;
        qsizetype total = 0;
        for (qsizetype at = 0; at < answer.size(); at += kPiece) {
            reader.addData(answer.mid(at, kPiece));
            // At the end of a piece atEnd() turns true with a premature-end error. The next
            // addData() lets the reader go on from there, so one reader must serve the whole
            // answer.
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    for (const QXmlStreamAttribute &a : reader.attributes())
                        total += a.value().toString().size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.size());
}

// The highest resident size the process has reached, in kilobytes on Linux. It never falls, so a
// later benchmark's peak_kB also covers what ran before it.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_RecordingEventSink(benchmark::State &state)
{
    const QByteArray &answer = recordingEventAnswer();
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    for (auto _ : state) {
        // Declared before the sink, which is given its address, so that the handler is destroyed
        // last.
        CountingHandler handler;
        IncrementalImportRecordingEventList sink(device, &handler);
        sink.initialize();
        writeInPieces(sink, answer);
        if (handler.IRecordingEventHandler::getCount() != kRecordingEvents)
            state.SkipWithError("events lost");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.size());
    state.counters["peak_kB"] = double(peakKilobytes());
}

void BM_RecordingEventBareWalk(benchmark::State &state)
{
    bareWalk(state, recordingEventAnswer());
}

void BM_CashEventSink(benchmark::State &state)
{
    const QByteArray &answer = cashAnswer();
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    for (auto _ : state) {
        CountingHandler handler;
        IncrementalImportCashEventList sink(device, &handler);
        sink.initialize();
        writeInPieces(sink, answer);
        if (handler.ICashEventHandler::getCount() != kCashEvents)
            state.SkipWithError("events lost");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.size());
    state.counters["peak_kB"] = double(peakKilobytes());
}

void BM_CashEventBareWalk(benchmark::State &state)
{
    bareWalk(state, cashAnswer());
}

void BM_AnalyticsSink(benchmark::State &state)
{
    const QByteArray &answer = analyticsAnswer();
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(NamedDevice::create());
    for (auto _ : state) {
        CountingHandler handler;
        // One handler is passed twice, for progress and for items; only the items are checked.
        IncrementalImportAnalytics sink(stream, &handler, &handler);
        sink.initialize();
        writeInPieces(sink, answer);
        if (handler.items != kAnalyticsItems)
            state.SkipWithError("items lost");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.size());
    state.counters["peak_kB"] = double(peakKilobytes());
}

void BM_AnalyticsBareWalk(benchmark::State &state)
{
    bareWalk(state, analyticsAnswer());
}

// Benchmarks run in this order by default, so the peak_kB of the cash and analytics sinks includes
// that of the recording sink.
BENCHMARK(BM_RecordingEventSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingEventBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashEventSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashEventBareWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyticsSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyticsBareWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Samsung metadata documents through SamsungDeviceEventHandler::processEventStream,
// beside the toolkit XML reader with an empty handler over the same bytes and
// QXmlStreamReader reading the same elements, in one run. Documents of one,
// three and forty notifications (about 1.5 KB, 4 KB and 64 KB). A camera sends
// a few documents a second; the handler's own cost is its distance to the
// empty-handler baseline.
#include "devices/cameras/SamsungEvents.h"
#include "devices/model/DeviceEvent.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/XmlReader.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Each benchmark picks a prepared document by its notification count, reads it once per iteration
// and hands its size to count() for the rates. The two toolkit benchmarks first install this empty
// log handler, so that log output does not weigh on the timing. The event handler and Qt
// benchmarks also compare the number of notifications found with the number asked for, while the
// toolkit baseline only parses.
void quietLog(int, const char *) {}

// One notification of about `size` bytes: the topic and state of a motion
// alarm, padded with source items as cameras send them.
std::string notification(int index, std::size_t size)
{
    std::string text = "<wsnt:NotificationMessage><wsnt:Topic Dialect=\"http://www.onvif.org/ver10/tev/"
                       "topicExpression/ConcreteSet\">tns1:VideoSource/MotionAlarm</wsnt:Topic>"
                       "<wsnt:Message><tt:Message UtcTime=\"2026-12-15T00:00:00.000Z\" PropertyOperation=\"Changed\">"
                       "<tt:Source><tt:SimpleItem Name=\"Source\" Value=\"VideoSourceToken-0\"/>";
    // Built before the padding so that its length can be counted in. Even indexes report true and
    // odd ones false, so neighbouring notifications differ in state.
    const std::string tail = "</tt:Source><tt:Data><tt:SimpleItem Name=\"State\" Value=\"" +
                             std::string(index % 2 ? "false" : "true") +
                             "\"/></tt:Data></tt:Message></wsnt:Message></wsnt:NotificationMessage>";
    // Whole items are added until the target is reached, so the result overshoots by less than one
    // item. A target below the fixed parts adds no items.
    for (int item = 0; text.size() + tail.size() < size; ++item)
        text += "<tt:SimpleItem Name=\"Rule" + std::to_string(item) + "\" Value=\"MotionDetectionRule-" +
                std::to_string(item) + "\"/>";
    return text + tail;
}

std::string document(int notifications, std::size_t bytes)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tt:MetadataStream "
                             "xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
                             "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\"><tt:Event>";
    const std::string foot = "</tt:Event></tt:MetadataStream>";
    // The subtraction is unsigned, so bytes must be larger than head and foot together, and
    // notifications must not be zero. For 4096 bytes, the 191 of head and foot leave 3905, a share
    // of 1301 for each of three notifications.
    const std::size_t each = (bytes - head.size() - foot.size()) / static_cast<std::size_t>(notifications);
    std::string text = head;
    for (int i = 0; i < notifications; ++i)
        text += notification(i, each);
    return text + foot;
}

// All three documents are built on the first call and live until the program ends, so callers may
// keep the reference. Any count other than 1 or 3 gets the document of forty, so a new Arg needs a
// document of its own here.
const std::string &documentFor(int notifications)
{
    static const std::string one = document(1, 1536);
    static const std::string three = document(3, 4096);
    static const std::string forty = document(40, 65536);
    return notifications == 1 ? one : (notifications == 3 ? three : forty);
}

void count(benchmark::State &state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // kIsRate makes the library divide the iteration total by the measured time.
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SamsungEventHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietLog);
    const std::string &bytes = documentFor(static_cast<int>(state.range(0)));
    const TkCore::String text(bytes.c_str(), TkCore::String::EncodingUtf8);
    // One handler and one event list serve all iterations, so constructing them is not timed.
    TkDevice::SamsungDeviceEventHandler handler(nullptr);
    TkDevice::DeviceEventList events;
    for (auto _ : state) {
        if (!handler.processEventStream(text, "XML"))
            state.SkipWithError("document refused");
        handler.takeEvents(events);
        // Each notification must yield exactly one event; a document that parses but loses events
        // would otherwise look fast.
        if (events.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("events missing");
        // Disposing of the events happens inside the loop and is part of the measured cost.
        events.deleteAll();
    }
    count(state, bytes.size());
}
BENCHMARK(BM_SamsungEventHandler)->Arg(1)->Arg(3)->Arg(40);

void BM_ToolkitXmlEmptyHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietLog);
    const std::string &bytes = documentFor(static_cast<int>(state.range(0)));
    const TkCore::String text(bytes.c_str(), TkCore::String::EncodingUtf8);
    for (auto _ : state) {
        // Handler, text copy, source and reader are made anew for each document, so their setup is
        // timed along with the parse.
        TkCore::XmlDefaultHandler handler;
        const TkCore::String copy(text);
        TkCore::XmlInputSource source(copy);
        TkCore::XmlReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        benchmark::DoNotOptimize(reader.parse(&source));
    }
    count(state, bytes.size());
}
BENCHMARK(BM_ToolkitXmlEmptyHandler)->Arg(1)->Arg(3)->Arg(40);

// The same elements read with Qt: topic text, item names and values, notification ends.
void BM_QXmlStreamReaderSameElements(benchmark::State &state)
{
    const std::string &bytes = documentFor(static_cast<int>(state.range(0)));
    // fromRawData does not copy; the array stays valid because documentFor() returns a static
    // string.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (auto _ : state) {
        QXmlStreamReader reader(data);
        int notifications = 0;
        QString topic;
        // atEnd() also turns true after a parse error, so a malformed document ends the loop and
        // is caught by hasError() below.
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                // The comparison includes the prefix, so it depends on document() and
                // notification() writing tt: and wsnt: literally.
                if (reader.qualifiedName() == QLatin1String("tt:SimpleItem")) {
                    const QXmlStreamAttributes attributes = reader.attributes();
                    benchmark::DoNotOptimize(attributes.value(QLatin1String("Name")));
                    benchmark::DoNotOptimize(attributes.value(QLatin1String("Value")));
                } else if (reader.qualifiedName() == QLatin1String("wsnt:Topic")) {
                    // This reads on through the closing tag of the topic, so the loop does not see
                    // that end element.
                    topic = reader.readElementText();
                }
            } else if (token == QXmlStreamReader::EndElement &&
                       reader.qualifiedName() == QLatin1String("wsnt:NotificationMessage")) {
                // Counting at the end tag means that only completed notifications are included.
                ++notifications;
            }
        }
        if (reader.hasError() || notifications != state.range(0))
            state.SkipWithError("document refused");
        benchmark::DoNotOptimize(topic);
    }
    count(state, bytes.size());
}
BENCHMARK(BM_QXmlStreamReaderSameElements)->Arg(1)->Arg(3)->Arg(40);

} // namespace

BENCHMARK_MAIN();

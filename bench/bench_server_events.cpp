// Documents of the recording server's event stream (ten events each) per
// second through the server's event-stream handler, beside the toolkit XML
// reader with its default handler on the same documents: the handler's own
// cost is the difference (events built, type names looked up).
#include "devices/server/ServerEventHandler.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/XmlReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

constexpr int kEventsPerDocument = 10;

// Takes the place of the log handler during both benchmarks, so that no time goes into writing
// messages.
void quietLog(int, const char *) {}

// Builds the text both benchmarks parse. The five types come up twice in ten events, the step is 1
// for even i and 4 for odd i, and i = 0, 3, 6 and 9 carry an overview. The time is joined as text:
// i = 3 gives 1600000103,250000, which holds its ten digits while 100 + i has three.
TkCore::String eventDocument()
{
    const char *types[] = {"motiondetection", "linecrossing", "intrusion", "licenseplate", "digitalinputactivating"};
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<events>\n";
    for (int i = 0; i < kEventsPerDocument; ++i) {
        text += "<event><type>" + std::string(types[i % 5]) + "</type><step>" + std::to_string(i % 2 ? 4 : 1) +
                "</step><time>1600000" + std::to_string(100 + i) + ",250000</time><stream_id>" + std::to_string(i) +
                "</stream_id>";
        if (i % 3 == 0)
            text += "<overview><datatype>plate</datatype><data>AB-" + std::to_string(i) + "</data></overview>";
        text += "</event>\n";
    }
    text += "</events>\n";
    return TkCore::String(text.c_str(), TkCore::String::EncodingUtf8);
}

void BM_ServerEventHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietLog);
    const TkCore::String document = eventDocument();
    const TkCore::String kind("XML");
    // One handler serves the whole run, so its construction stays out of the figure; taking and
    // deleting the events is inside it.
    TkDevice::ServerDeviceEventHandler handler(nullptr);
    TkDevice::DeviceEventList events;
    for (auto _ : state) {
        if (!handler.processEventStream(document, kind))
            state.SkipWithError("document refused");
        handler.takeEvents(events);
        events.deleteAll();
    }
    // Items are documents here and in the baseline, so the two rates compare directly; events/s is
    // ten times as high.
    state.SetItemsProcessed(state.iterations());
    state.counters["events/s"] =
        benchmark::Counter(double(state.iterations() * kEventsPerDocument), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServerEventHandler);

void BM_XmlReaderDefaultHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietLog);
    const TkCore::String document = eventDocument();
    for (auto _ : state) {
        // Handler, source and reader are made anew for every document, so their set-up is part of
        // the baseline's time.
        TkCore::XmlDefaultHandler handler;
        TkCore::XmlInputSource source(document);
        TkCore::XmlReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        benchmark::DoNotOptimize(reader.parse(&source));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_XmlReaderDefaultHandler);

} // namespace

BENCHMARK_MAIN();

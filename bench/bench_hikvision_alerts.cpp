// HikVision alerts per second through the alert-stream handler (a motion
// alert, a plate alert and a JSON face-temperature alert, in turn), beside
// the toolkit XML and JSON readers with their default handlers on the same
// parts: the handler's own cost is the difference. Counts heap allocations
// per alert. A 32-channel recorder sends about 32 alerts a second.
#include "devices/hikvision/HikVisionAlerts.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/XmlReader.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace
{

// Replaces the global operator new so that heap requests can be counted, then feeds three fixed
// alert parts in rotation to two benchmarks. The handler benchmark reads the counter before and
// after each alert and sums the differences, while the reader benchmark parses the same texts and
// reports only a rate. The counter is shared by the whole process and atomic because operator new
// may run on any thread.
std::atomic<size_t> g_newCount{0};

} // namespace

void *operator new(std::size_t size)
{
    // The default operator new[] ends up here too, so array allocations count; direct malloc calls
    // do not.
    ++g_newCount;
    // malloc(0) may return null without being out of memory, which would throw below, so a zero
    // size asks for one byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Memory from the operator new above comes from malloc, so it has to go back through free.
void operator delete(void *p) noexcept
{
    std::free(p);
}

// Compilers may call this sized form instead of the plain one; free needs no size.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

void quietAlertLog(int, const char *) {}

struct AlertPart {
    TkCore::String text;
    TkCore::String kind;
};

// The parts are built once, on the first call, which both benchmarks make before their timed loop.
const AlertPart *alertParts()
{
    static const AlertPart parts[3] = {
        {TkCore::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EventNotificationAlert version=\"2.0\" "
                        "xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">\n<ipAddress>10.0.0.5</ipAddress>\n"
                        "<portNo>80</portNo>\n<protocol>HTTP</protocol>\n<channelID>7</channelID>\n"
                        "<dateTime>2026-12-14T22:00:00+01:00</dateTime>\n<activePostCount>1</activePostCount>\n"
                        "<eventType>VMD</eventType>\n<eventState>active</eventState>\n"
                        "<eventDescription>Motion alarm</eventDescription>\n</EventNotificationAlert>\n"),
         TkCore::String("XML")},
        {TkCore::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EventNotificationAlert version=\"2.0\">\n"
                        "<channelID>3</channelID>\n<eventType>ANPR</eventType>\n<eventState>active</eventState>\n"
                        "<ANPR>\n<licensePlate>AB123CD</licensePlate>\n<Rect><X>100</X><Y>200</Y><width>300</width>"
                        "<height>50</height></Rect>\n</ANPR>\n</EventNotificationAlert>\n"),
         TkCore::String("XML")},
        {TkCore::String("{\"ipAddress\":\"10.0.0.6\",\"channelID\":1,\"eventType\":\"FaceTemperatureMeasurementEvent\","
                        "\"FaceTemperatureMeasurementEvent\":{\"thermometryUnit\":\"celsius\",\"currTemperature\":36.7,"
                        "\"isAbnomalTemperature\":false,\"mask\":\"yes\",\"faceId\":\"42\"}}"),
         TkCore::String("JSON")},
    };
    return parts;
}

void BM_HikVisionAlertHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietAlertLog);
    const AlertPart *parts = alertParts();
    // One handler serves the whole run, so its construction is outside the time and the allocation
    // count.
    TkDevice::HikVisionDeviceEventHandler handler(nullptr);
    TkDevice::DeviceEventList events;
    size_t alerts = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        const AlertPart &part = parts[alerts % 3];
        // Only differences of the counter mean anything: it also holds allocations made before the
        // loop and by the benchmark library.
        const size_t before = g_newCount.load();
        if (!handler.processEventStream(part.text, part.kind))
            state.SkipWithError("part refused");
        handler.takeEvents(events);
        events.deleteAll();
        // Frees are not subtracted, so this is the number of allocations made from parsing to
        // emptying the list, not the memory kept.
        allocations += g_newCount.load() - before;
        ++alerts;
    }
    state.counters["alerts/s"] = benchmark::Counter(double(alerts), benchmark::Counter::kIsRate);
    // An average over the mix of parts: 3 alerts with 10, 20 and 30 allocations give 20. With no
    // alerts the division is skipped.
    state.counters["allocs/alert"] = alerts ? double(allocations) / double(alerts) : 0.0;
}
BENCHMARK(BM_HikVisionAlertHandler);

void BM_ToolkitReadersDefaultHandlers(benchmark::State &state)
{
    TkCore::setLogHandler(&quietAlertLog);
    const AlertPart *parts = alertParts();
    size_t alerts = 0;
    for (auto _ : state) {
        const AlertPart &part = parts[alerts % 3];
        if (part.kind == "JSON") {
            // Handler, source and reader are built anew for each part, so their construction is
            // timed here.
            TkCore::JSONDefaultHandler handler;
            TkCore::JSONInputSource source(part.text);
            TkCore::JSONReader reader;
            reader.setContentHandler(&handler);
            reader.setErrorHandler(&handler);
            benchmark::DoNotOptimize(reader.parse(&source));
        } else {
            TkCore::XmlDefaultHandler handler;
            TkCore::XmlInputSource source(part.text);
            TkCore::XmlReader reader;
            reader.setContentHandler(&handler);
            reader.setErrorHandler(&handler);
            benchmark::DoNotOptimize(reader.parse(&source));
        }
        ++alerts;
    }
    state.counters["alerts/s"] = benchmark::Counter(double(alerts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolkitReadersDefaultHandlers);

} // namespace

BENCHMARK_MAIN();

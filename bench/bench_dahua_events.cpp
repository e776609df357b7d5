// Dahua event-stream records per second through the handler ("Heartbeat", a
// plain record, a record with a 2 KB data JSON of two objects), beside the
// baseline of the same work without the handler: the record split at ";" and
// the toolkit JSON reader with an empty handler on the same data.
#include "devices/dahua/DahuaEvents.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/JsonReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Installed as log handler by both benchmarks so that writing messages does not enter the timing.
void quietDahuaLog(int, const char *) {}

// Builds one named JSON member, without the braces of the enclosing object. The name and type are
// inserted unescaped, so they must not contain quotes or backslashes.
std::string objectJson(const char *name, int id, const char *type)
{
    std::string text = std::string("\"") + name + "\":{\"ObjectID\":" + std::to_string(id) + ",\"ObjectType\":\"" +
                       type + "\",\"BoundingBox\":[1200,800,2400,3600],\"Center\":[1800,2200],\"Confidence\":87," +
                       "\"Person\":{\"Sex\":\"Man\",\"Age\":\"41\",\"Glass\":\"1\",\"Mask\":\"2\",\"Beard\":\"0\"," +
                       "\"Name\":\"Visitor\",\"PersonID\":\"p-" + std::to_string(id) + "\",\"GroupID\":\"3\"," +
                       "\"GroupName\":\"Guests\"}";
    // Pads the object with numbered attributes until it has at least 960 bytes. The size is tested
    // before each append, so the overshoot is less than one attribute; two such objects give the 2
    // KB record.
    for (int i = 0; text.size() < 960; ++i)
        text += ",\"Attribute" + std::to_string(i) + "\":\"value of the attribute number " + std::to_string(i) + "\"";
    return text + "}";
}

const std::string &dataJson()
{
    static const std::string json = "{\"Name\":\"FaceRule\",\"Class\":\"FaceRecognition\",\"FrameSequence\":123456," +
                                    objectJson("Object", 1, "HumanFace") + "," + objectJson("Objects", 2, "Human") +
                                    "}";
    return json;
}

const TkCore::String &record(int kind)
{
    // All three records are built on the first call, which both benchmarks make before their timed
    // loop. The index must be 0 to 2 and selects the matching entry of kKindNames.
    static const TkCore::String records[3] = {
        TkCore::String("Heartbeat"),
        TkCore::String("Code=VideoMotion;action=Start;index=0"),
        TkCore::String(("Code=FaceRecognition;action=Start;index=0;data=" + dataJson()).c_str(),
                       TkCore::String::EncodingUtf8),
    };
    return records[kind];
}

const char *const kKindNames[] = {"heartbeat", "plain", "data2k"};

void BM_DahuaEventHandler(benchmark::State &state)
{
    TkCore::setLogHandler(&quietDahuaLog);
    const TkCore::String &text = record(static_cast<int>(state.range(0)));
    const TkCore::String format("");
    TkDevice::DahuaDeviceEventHandler handler(nullptr);
    TkDevice::DeviceEventList events;
    size_t records = 0;
    for (auto _ : state) {
        handler.processEventStream(text, format);
        // Events are taken and deleted after every record, inside the timed loop, so the list does
        // not grow from one iteration to the next and its cleanup counts towards the rate.
        handler.takeEvents(events);
        events.deleteAll();
        ++records;
    }
    state.SetLabel(kKindNames[state.range(0)]);
    // kIsRate divides the total by the measured time: 1,000 records in half a second are reported
    // as 2,000 per second.
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DahuaEventHandler)->Arg(0)->Arg(1)->Arg(2);

void BM_SplitAndJsonReaderBaseline(benchmark::State &state)
{
    TkCore::setLogHandler(&quietDahuaLog);
    const int kind = static_cast<int>(state.range(0));
    const TkCore::String &text = record(kind);
    // Only kind 2 carries JSON; for the other two kinds the string stays empty and the loop
    // measures the split alone.
    const TkCore::String data(kind == 2 ? dataJson().c_str() : "", TkCore::String::EncodingUtf8);
    size_t records = 0;
    for (auto _ : state) {
        // The JSON contains no semicolon, so the three records split into one, three and four
        // fields.
        const TkCore::StringList fields = text.split(';');
        benchmark::DoNotOptimize(fields.size());
        if (!data.isEmpty()) {
            // Handler, source and reader are built anew for each record, so their construction is
            // part of the baseline.
            TkCore::JSONDefaultHandler handler;
            TkCore::JSONInputSource source(data);
            TkCore::JSONReader reader;
            reader.setContentHandler(&handler);
            reader.setErrorHandler(&handler);
            benchmark::DoNotOptimize(reader.parse(&source));
        }
        ++records;
    }
    state.SetLabel(kKindNames[kind]);
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitAndJsonReaderBaseline)->Arg(0)->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();

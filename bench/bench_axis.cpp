// Axis event documents per second through the event-stream reader (an
// analytics frame of five objects with eight-point polygons plus one
// svgframe item; a block of 16 IO lines), beside the toolkit XML reader with
// its default handler on the same XML and a plain line split of the same
// lines; and the loader's mapping of a 5,000-line parameter answer from a
// fake connector beside TkCore::Properties::load of the same text, once per
// request the loader makes.
#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisEvents.h"
#include "devices/axis/AxisProtocol.h"
#include "support/FakeHttpConnector.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/XmlReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace
{

// Swallows the toolkit's log lines so that printing them is not part of the measured time.
void quietAxisLog(int, const char *) {}

// The lambda builds the text once, on the first call; later calls return the same string, so both
// XML benchmarks parse identical input.
const TkCore::String &analyticsDocument()
{
    static const TkCore::String document = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tt:MetadataStream xmlns:tt=\"http://www.onvif."
                          "org/ver10/schema\">\n<tt:VideoAnalytics><tt:Frame UtcTime=\"2026-12-14T22:00:00.000Z\">\n";
        for (int o = 0; o < 5; ++o) {
            xml += "<tt:Object ObjectId=\"" + std::to_string(o + 1) +
                   "\"><tt:Appearance><tt:Shape><tt:BoundingBox left=\"-0.5\" top=\"0.5\" right=\"0.1\" "
                   "bottom=\"-0.2\"/><tt:Polygon>";
            // Eight points for each object, with the digits put together as text. Object 0 starts
            // at x 0.025, y -0.75 and ends at 0.725, -0.05. Once p + o reaches 10 the text becomes
            // 0.1025, so x jumps back instead of growing; the points serve as parser load, not as
            // a sensible outline.
            for (int p = 0; p < 8; ++p)
                xml += "<tt:Point x=\"0." + std::to_string(p + o) + "25\" y=\"-0." + std::to_string(7 - p) + "5\"/>";
            // Even indexes are vehicles and odd ones humans, which gives three vehicles and two
            // humans.
            xml += "</tt:Polygon></tt:Shape><tt:Class><tt:Type Likelihood=\"0.8\">" +
                   std::string(o % 2 ? "Human" : "Vehicle") + "</tt:Type></tt:Class></tt:Appearance></tt:Object>\n";
        }
        // The svg is escaped inside an attribute, so the XML parser hands it over as one plain
        // string. It holds two polygons, of four and three points, that need a second look to be
        // read.
        xml += "</tt:Frame></tt:VideoAnalytics>\n<tt:Event><wsnt:NotificationMessage><wsnt:Topic Dialect=\"simple\">"
               "tnsaxis:CameraApplicationPlatform/VMD/Camera1ProfileANY</wsnt:Topic><wsnt:Message><tt:Message "
               "UtcTime=\"2026-12-14T22:00:00Z\"><tt:Data><tt:SimpleItem Name=\"svgframe\" Value=\"&lt;svg "
               "width=&quot;640&quot; height=&quot;480&quot;&gt;&lt;polygon points=&quot;10,20 300,20 300,200 "
               "10,200&quot;/&gt;&lt;polygon points=&quot;400,300 500,300 450,400&quot;/&gt;&lt;/svg&gt;\"/>"
               "<tt:SimpleItem Name=\"active\" Value=\"1\"/></tt:Data></tt:Message></wsnt:Message>"
               "</wsnt:NotificationMessage></tt:Event>\n</tt:MetadataStream>\n";
        return TkCore::String(xml.c_str());
    }();
    return document;
}

const TkCore::String &ioBlock()
{
    static const TkCore::String block = [] {
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += "IO" + std::to_string(i) + (i % 2 ? ":\\" : ":/") + "\r\n";
        return TkCore::String(text.c_str());
    }();
    return block;
}

void BM_AxisReaderAnalyticsFrame(benchmark::State &state)
{
    TkCore::setLogHandler(&quietAxisLog);
    // The handler lives through the whole run, as it would on an open stream, so its construction
    // is not timed.
    TkDevice::AxisDeviceEventHandler handler(100);
    TkDevice::DeviceEventList events;
    size_t documents = 0;
    for (auto _ : state) {
        if (!handler.processEventStream(analyticsDocument(), "XML"))
            state.SkipWithError("document refused");
        handler.takeEvents(events);
        // Checks that the work was really done: five objects and one notification must give six
        // events. A reader that skipped some would otherwise just look fast.
        if (events.size() != 6)
            state.SkipWithError("six events expected");
        // Clears the events of this round, so that the size test in the next one counts only new
        // events.
        events.deleteAll();
        ++documents;
    }
    // kIsRate divides the count by the elapsed time. The same counter name in the four reader
    // benchmarks lets their results be read side by side.
    state.counters["documents/s"] = benchmark::Counter(double(documents), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AxisReaderAnalyticsFrame);

void BM_ToolkitXmlReaderAnalyticsFrame(benchmark::State &state)
{
    TkCore::setLogHandler(&quietAxisLog);
    size_t documents = 0;
    for (auto _ : state) {
        // Handler, source and reader are new for each document, so their construction counts here,
        // unlike in the Axis benchmark, which keeps its handler.
        TkCore::XmlDefaultHandler handler;
        TkCore::XmlInputSource source(analyticsDocument());
        TkCore::XmlReader reader;
        reader.setContentHandler(&handler);
        // The one handler object also takes the parser's errors; it and the source are declared
        // before the reader and so outlive it.
        reader.setErrorHandler(&handler);
        benchmark::DoNotOptimize(reader.parse(&source));
        ++documents;
    }
    state.counters["documents/s"] = benchmark::Counter(double(documents), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolkitXmlReaderAnalyticsFrame);

void BM_AxisReaderIOLines(benchmark::State &state)
{
    TkDevice::AxisDeviceEventHandler handler(100);
    TkDevice::DeviceEventList events;
    size_t blocks = 0;
    for (auto _ : state) {
        handler.processEventStream(ioBlock(), "XML");
        handler.takeEvents(events);
        // One event for each line of the block.
        if (events.size() != 16)
            state.SkipWithError("sixteen events expected");
        events.deleteAll();
        ++blocks;
    }
    // A document here is a block of 16 lines, so multiply by 16 to get lines per second.
    state.counters["documents/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AxisReaderIOLines);

void BM_LineSplitIOLines(benchmark::State &state)
{
    size_t blocks = 0;
    for (auto _ : state) {
        // Splits at the line feed only, so the carriage return is not removed, and nothing is read
        // from the IO number or the edge sign.
        const TkCore::StringList lines = ioBlock().split('\n');
        benchmark::DoNotOptimize(lines.count());
        ++blocks;
    }
    state.counters["documents/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineSplitIOLines);

// A full parameter list of 5,000 lines: identity, images, profiles, PTZ,
// audio, IO and event groups, padded with the overlay and motion settings
// a camera lists beside them.
const std::string &parameterAnswer()
{
    static const std::string text = [] {
        std::string t = "root.Brand.Brand=AXIS\nroot.Brand.ProdNbr=Q6045-E\n"
                        "root.Properties.System.SerialNumber=ACCC8E1A2B3C\nroot.Image.NbrOfConfigs=4\n"
                        "root.StreamProfile.MaxGroups=8\nroot.PTZ.NbrOfCameras=1\nroot.PTZ.Preset.P0.HomePosition=1\n"
                        "root.Audio.NbrOfConfigs=1\nroot.Audio.A0.Source=0\nroot.MediaClip.MaxGroups=4\n"
                        "root.Input.NbrOfInputs=4\nroot.Output.NbrOfOutputs=4\nroot.Properties.Motion.Motion=yes\n"
                        "root.Properties.Tampering.Tampering=yes\n";
        // Counts the lines written so far, starting with the 14 above; each loop below adds as
        // many as it appends. The images bring it to 26, the profiles to 42 and the presets to
        // 106. A line added to the text must be added here too, or the total is no longer 5,000.
        int lines = 14;
        for (int i = 0; i < 4; ++i, lines += 3)
            t += "root.Image.I" + std::to_string(i) + ".Name=View " + std::to_string(i) + "\nroot.Image.I" +
                 std::to_string(i) + ".Source=0\nroot.Properties.Image.I" + std::to_string(i) +
                 ".Resolution=1920x1080,1280x720,640x360\n";
        // The value itself contains equals signs, as in Parameters=resolution=640x360, so a reader
        // has to split at the first one only. The preset data below has the same trait.
        for (int g = 0; g < 8; ++g, lines += 2)
            t += "root.StreamProfile.S" + std::to_string(g) + ".Name=P" + std::to_string(g) + "\nroot.StreamProfile.S" +
                 std::to_string(g) + ".Parameters=resolution=640x360&fps=" + std::to_string(g + 1) + "\n";
        for (int p = 1; p <= 32; ++p, lines += 2)
            t += "root.PTZ.Preset.P0.Position.P" + std::to_string(p) + ".Name=Preset " + std::to_string(p) +
                 "\nroot.PTZ.Preset.P0.Position.P" + std::to_string(p) + ".Data=pan=1:tilt=2:zoom=3\n";
        // Pads with 4,894 overlay lines up to 5,000. The number after X keeps each key distinct,
        // while the image index goes round the four images named above.
        for (int n = 0; lines < 5000; ++n, ++lines)
            t += "root.Image.I" + std::to_string(n % 4) + ".Overlay.X" + std::to_string(n) + ".Text=overlay " +
                 std::to_string(n) + "\n";
        return t;
    }();
    return text;
}

// How many times the baseline loads the text, to match the requests of one loadParameterGroups
// call. If the loader makes more or fewer requests, this has to follow or the comparison is off.
constexpr int kLoaderRequests = 8;

void BM_AxisLoaderMapping(benchmark::State &state)
{
    TkCore::setLogHandler(&quietAxisLog);
    TvTest::FakeHttpConnector connector;
    connector.reply(200, 200, parameterAnswer());
    // The guard is declared after the connector it points to, so it is gone before the connector
    // is destroyed.
    TvTest::DefaultConnectorGuard guard(&connector);
    TkDevice::AxisCamera camera(105);
    TkDevice::AxisProtocol protocol(&camera, TkDevice::AxisProtocol::KindCamera);
    const TkCore::Url url = camera.url(nullptr);
    size_t loads = 0;
    for (auto _ : state) {
        // New properties in each round, so every load fills an empty set.
        TkDevice::DeviceProperties properties;
        // The application list gets the parameter text too: it is no XML, so the load reports false.
        protocol.loadParameterGroups(url, TkDevice::DeviceProperties::AllSections, &properties);
        benchmark::DoNotOptimize(properties.size());
        ++loads;
    }
    state.counters["loads/s"] = benchmark::Counter(double(loads), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AxisLoaderMapping)->Unit(benchmark::kMillisecond);

void BM_PropertiesLoadOnly(benchmark::State &state)
{
    const std::string &text = parameterAnswer();
    size_t loads = 0;
    for (auto _ : state) {
        TkCore::Properties parameters;
        // Parses the same answer once per request, all into one object, without the loader's
        // mapping to device properties. The gap between the two benchmarks is then mostly the cost
        // of that mapping.
        for (int r = 0; r < kLoaderRequests; ++r)
            parameters.load(text.c_str(), static_cast<int>(text.size()), TkCore::String::EncodingAscii);
        benchmark::DoNotOptimize(parameters.size());
        ++loads;
    }
    state.counters["loads/s"] = benchmark::Counter(double(loads), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PropertiesLoadOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

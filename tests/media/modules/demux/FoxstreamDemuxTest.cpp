/*
 * Feeds a tagged text stream, with JPEG pictures in base64, to the Foxstream demultiplexer and
 * checks the packets that reach a recording sink. Picture times also set the pace of delivery: the
 * demultiplexer waits for early pictures and drops late ones, asking a clock that the tests can
 * replace. Most tests use a fake clock whose sleep just moves the time forward, so waits are
 * measured without being spent. Others cover alarms, answers to the caller, streams cut at awkward
 * places and overlay points.
 */
#include "support/media/ChainTestSupport.h"
#include "support/media/DemuxTestSink.h"

#include "media/modules/demux/FoxstreamDemux.h"
#include "toolkit/core/Base64.h"
#include "toolkit/core/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DemuxTest;

namespace
{

// Sleeping adds to now and returns at once. Each request is recorded separately, so a test sees
// both the total wait and how it was cut up.
class FakeClock : public IFoxstreamPacingClock
{
public:
    int64_t nowMsecs() override { return now; }
    void sleepMsecs(int64_t ms) override
    {
        slices.push_back(ms);
        now += ms;
        // Runs after the time has moved on, which lets a test step in during a wait.
        if (onSleep)
            onSleep();
    }
    int64_t slept() const
    {
        int64_t total = 0;
        for (int64_t s : slices)
            total += s;
        return total;
    }

    int64_t now = 1000000;
    std::vector<int64_t> slices;
    std::function<void()> onSleep;
};

// A complete demultiplexer on the fake clock. The clock must be set before the first feed, because
// the first picture already fixes the pace.
struct FoxRig {
    FoxRig() : module(&threading)
    {
        module.initialize();
        context.reset(static_cast<FoxstreamDemuxModuleContext *>(module.createContext(7, 0)));
        context->setHandler(&sink);
        context->setClock(&clock);
    }
    bool feed(const std::string &text, int32_t *flags = nullptr)
    {
        // Used when the caller does not care about the answer flags.
        int32_t f = 0;
        const bool ok =
            context->demux(reinterpret_cast<const uint8_t *>(text.data()), uint32_t(text.size()), flags ? flags : &f);
        return ok;
    }

    QIModuleThreading threading;
    FoxstreamDemuxModule module;
    std::unique_ptr<FoxstreamDemuxModuleContext> context;
    Sink sink;
    FakeClock clock;
};

const Bytes &jpeg()
{
    // at() throws when the clip could not be made, where plain indexing would read past the end.
    return ChainTest::jpegFrames().at(0);
}

std::string base64(const Bytes &bytes)
{
    return TkCore::base64Encode(bytes.data(), int(bytes.size())).c_str();
}

// Builds one image element around the shared JPEG; the overlay element appears only when there is
// something to put in it.
std::string picture(const std::string &imageAttributes, const std::string &overlay = "")
{
    std::string s = "<image " + imageAttributes + "><data>" + base64(jpeg()) + "</data>";
    if (!overlay.empty())
        s += "<osd>" + overlay + "</osd>";
    return s + "</image>";
}

// Splits milliseconds over the two attributes: 102490 becomes 102 seconds and 490 milliseconds.
std::string pictureAt(int64_t ms)
{
    return picture("timestamp=\"" + std::to_string(ms / 1000) + "\" timestamp_ms=\"" + std::to_string(ms % 1000) +
                   "\"");
}

// The outer tag is never closed, so the end of the image element alone triggers delivery. 100 s
// and 250 ms become 100 s and 250000 microseconds, in all three times of the packet.
TEST(FoxstreamPictures, FirstPictureIsDeliveredAtOnceWithItsTime)
{
    FoxRig rig;
    ASSERT_FALSE(jpeg().empty());
    EXPECT_TRUE(rig.feed("<fox timestamp=\"100\"><image timestamp=\"100\" timestamp_ms=\"250\"><data>" +
                         base64(jpeg()) + "</data></image>"));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    const PacketCopy &p = rig.sink.packets[0];
    EXPECT_EQ(p.packetType, PacketType::WholeFrame);
    EXPECT_EQ(p.dataType, DataType::video(DataType::VideoJPEG));
    EXPECT_EQ(p.streamIndex, 0);
    EXPECT_EQ(p.bytes, jpeg());
    EXPECT_EQ(p.timestamp, TkCore::Timeval(100, 250000));
    EXPECT_EQ(p.presentationTime, TkCore::Timeval(100, 250000));
    EXPECT_EQ(p.metadataTime, TkCore::Timeval(100, 250000));
    EXPECT_TRUE(rig.clock.slices.empty());
}

struct TimeCase {
    const char *name;
    std::string attributes;
    TkCore::Timeval expected;
};

class FoxstreamTimes : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(FoxstreamTimes, AreReadFromTheImageTag)
{
    FoxRig rig;
    EXPECT_TRUE(rig.feed(picture(GetParam().attributes)));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].timestamp, GetParam().expected);
}

// The two attributes may come in either order. Milliseconds outside 0 to 999 carry over: 1250
// gives 101 s and 250 ms, and -250 gives 99 s and 750 ms. 4102444800 does not fit a signed 32-bit
// number. A time that cannot be read, or that overflows, becomes a null time, but the picture is
// still delivered.
INSTANTIATE_TEST_SUITE_P(
    Table, FoxstreamTimes,
    ::testing::Values(
        TimeCase{"Seconds", "timestamp=\"300\"", TkCore::Timeval(300, 0)},
        TimeCase{"MillisecondsFirst", "timestamp_ms=\"250\" timestamp=\"100\"", TkCore::Timeval(100, 250000)},
        TimeCase{"MillisecondsNormalised", "timestamp=\"100\" timestamp_ms=\"1250\"", TkCore::Timeval(101, 250000)},
        TimeCase{"NegativeMilliseconds", "timestamp=\"100\" timestamp_ms=\"-250\"", TkCore::Timeval(99, 750000)},
        TimeCase{"Beyond2038", "timestamp=\"4102444800\"", TkCore::Timeval(4102444800LL, 0)},
        TimeCase{"Unreadable", "timestamp=\"x\"", TkCore::Timeval()},
        TimeCase{"Overflow", "timestamp=\"99999999999999999999\"", TkCore::Timeval()}),
    [](const auto &info) { return std::string(info.param.name); });

struct PaceStep {
    int64_t now;
    int64_t pictureMs;
    bool delivered;
    int64_t slept;
};

// A picture is due at its own time plus the offset. With 900000, picture 102000 is due at 1002000,
// hence the wait of 2000. Picture 102490 is due at 1002490, 10 ms before the clock, and passes.
// The stall moves the offset to 1005000 - 102600 = 902400 and the jump moves it to 805000, so
// picture 200040 is due at 1005040 and waits 40.
TEST(FoxstreamPacing, EarlyPicturesWaitLateOnesAreDroppedAndJumpsReanchor)
{
    // Times in milliseconds; the first picture anchors the pace at offset 900000.
    const PaceStep steps[] = {
        {1000000, 100000, true, 0},    // anchor
        {1000000, 102000, true, 2000}, // 2 s early: waits in slices
        {1002500, 102100, false, 0},   // 400 ms late: dropped
        {1002500, 102490, true, 0},    // within 25 ms
        {1005000, 102600, true, 0},    // 2400 ms late after a stall: paced anew
        {1005000, 200000, true, 0},    // 97 s ahead (clock jump): paced anew instead of sleeping
        {1005000, 200040, true, 40},   // then paced from there
    };
    FoxRig rig;
    size_t delivered = 0;
    for (const PaceStep &step : steps) {
        SCOPED_TRACE(step.pictureMs);
        // Each step sets the clock itself, so a wait in one step does not shift the next.
        rig.clock.now = step.now;
        rig.clock.slices.clear();
        EXPECT_TRUE(rig.feed(pictureAt(step.pictureMs)));
        if (step.delivered)
            ++delivered;
        ASSERT_EQ(rig.sink.packets.size(), delivered);
        EXPECT_EQ(rig.clock.slept(), step.slept);
        // Long waits are cut into slices, so that a stop request is noticed between them.
        for (int64_t slice : rig.clock.slices)
            EXPECT_LE(slice, FoxstreamDemuxModuleContext::SleepSliceMs);
    }
}

// The second picture is five seconds early, and the stop arrives during its first slice. No
// further slice follows, and neither it nor the picture behind it in the same chunk is delivered.
TEST(FoxstreamPacing, StopEndsAWaitWithoutDelivering)
{
    FoxRig rig;
    EXPECT_TRUE(rig.feed(pictureAt(100000)));
    rig.clock.onSleep = [&] { rig.context->requestStop(); };
    rig.feed(pictureAt(105000) + pictureAt(105100));
    EXPECT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.clock.slices.size(), 1u);
}

TEST(FoxstreamPacing, RealClockWaitsForAnEarlyPicture)
{
    QIModuleThreading threading;
    FoxstreamDemuxModule module(&threading);
    std::unique_ptr<IDemuxModuleContext> context(module.createContext(7, 0));
    Sink sink;
    context->setHandler(&sink);
    // 1.5 s apart: a loaded machine slow to hand over the first picture must not make the second one late.
    const std::string stream = pictureAt(100000) + pictureAt(101500);
    // Taken before the call, so the whole wait is inside the measured span. Only a lower bound is
    // checked, 1500 - 25, because a busy machine may take longer.
    const int64_t start = TkCore::monotonicMsecs();
    int32_t flags = 0;
    EXPECT_TRUE(
        context->demux(reinterpret_cast<const uint8_t *>(stream.data()), uint32_t(stream.size()), &flags, nullptr));
    EXPECT_EQ(sink.packets.size(), 2u);
    // Delivered no earlier than its pace allows (the tolerance being 25 ms).
    EXPECT_GE(TkCore::monotonicMsecs() - start, 1475);
}

// The alarm packet contains the tag itself, brackets included, and goes out on stream 2 as XML.
// The type applies to that packet alone: the picture after it is JPEG on stream 0 again.
TEST(FoxstreamAlarms, AlarmTagIsAnXmlPacketAndPicturesAfterItStayJpeg)
{
    FoxRig rig;
    const std::string tag = "<fox type=\"alarm\" timestamp=\"200\">";
    EXPECT_TRUE(rig.feed(tag + picture("timestamp=\"200\"")));
    ASSERT_EQ(rig.sink.packets.size(), 2u);
    const PacketCopy &alarm = rig.sink.packets[0];
    EXPECT_EQ(alarm.bytes, bytesOf(tag));
    EXPECT_EQ(alarm.streamIndex, 2);
    EXPECT_EQ(alarm.dataType, DataType::data(DataType::DataXML));
    EXPECT_EQ(alarm.timestamp, TkCore::Timeval(200, 0));
    EXPECT_EQ(rig.sink.packets[1].dataType, DataType::video(DataType::VideoJPEG));
    EXPECT_EQ(rig.sink.packets[1].streamIndex, 0);
}

// The flags passed in carry the answer back. The picture after the closing tag is in the same
// chunk and complete, yet it is not delivered.
TEST(FoxstreamAnswers, ClosingTagTellsTheCallerAndDropsTheRest)
{
    FoxRig rig;
    int32_t flags = 0;
    EXPECT_TRUE(rig.feed("<fox timestamp=\"1\"></fox>" + picture("timestamp=\"1\""), &flags));
    EXPECT_EQ(flags & DemuxFlags::StreamClosed, DemuxFlags::StreamClosed);
    EXPECT_TRUE(rig.sink.packets.empty());
}

TEST(FoxstreamAnswers, ErrorTypeFailsTheCall)
{
    FoxRig rig;
    EXPECT_FALSE(rig.feed("<fox type=\"error_unknown_camera\">"));
    FoxRig ok;
    EXPECT_TRUE(ok.feed("<fox type=\"answer\">"));
}

// The first chunk ends within the tag name and the second continues after its fourth character, so
// the parser has to keep the beginning until the rest arrives.
TEST(FoxstreamChunks, TagNameCutAtTheChunkEndIsReadWhole)
{
    const std::string stream = picture("timestamp=\"300\"");
    FoxRig rig;
    EXPECT_TRUE(rig.feed("<fox><ima"));
    EXPECT_TRUE(rig.feed(stream.substr(4)));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].timestamp, TkCore::Timeval(300, 0));

    // Any cut of the stream gives the same picture.
    for (size_t chunk : {size_t(1), size_t(3), size_t(64)}) {
        // A new rig for each chunk size, so that its packet count starts at zero.
        FoxRig cut;
        for (size_t at = 0; at < stream.size(); at += chunk)
            cut.feed(stream.substr(at, chunk));
        ASSERT_EQ(cut.sink.packets.size(), 1u) << chunk;
        EXPECT_EQ(cut.sink.packets[0].bytes, jpeg()) << chunk;
    }
}

TEST(FoxstreamChunks, LineBreaksBetweenElementsAndInsideBase64LoseNothing)
{
    std::string text = base64(jpeg());
    // Breaks the text into lines of 76 characters. The step is 77 because each inserted break
    // takes a place itself.
    for (size_t at = 76; at < text.size(); at += 77)
        text.insert(at, "\n");
    FoxRig rig;
    EXPECT_TRUE(rig.feed("<fox timestamp=\"100\">\r\n<image timestamp=\"100\">\n\t<data>\r\n" + text +
                         "\r\n</data>\r\n</image>\r\n"));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].bytes, jpeg());
}

// Only delivery is checked here, not the bytes that come out of the broken text.
TEST(FoxstreamChunks, UnknownTagInsideTextDoesNotStallTheParser)
{
    FoxRig rig;
    EXPECT_TRUE(rig.feed("<image timestamp=\"1\"><data>AAAA<unknown-tag>BBBB</data></image>"));
    EXPECT_EQ(rig.sink.packets.size(), 1u);
}

// The overlay starts with 4 bytes, followed by records of 8. In each record x is at offset 0 and y
// at offset 4, two bytes each, low byte first: 300 is stored as 0x2C, 0x01. Three records give two
// points, and a y of 65535 shows that the value is read as unsigned.
TEST(FoxstreamOverlay, RecordsBecomePointsWithoutTheLastOne)
{
    Bytes overlay(4 + 3 * 8, 0);
    const int xs[3] = {10, 300, 7};
    const int ys[3] = {20, 65535, 9};
    for (int i = 0; i < 3; ++i) {
        overlay[4 + i * 8] = uint8_t(xs[i]);
        overlay[5 + i * 8] = uint8_t(xs[i] >> 8);
        overlay[8 + i * 8] = uint8_t(ys[i]);
        overlay[9 + i * 8] = uint8_t(ys[i] >> 8);
    }
    FoxRig rig;
    // The second overlay decodes to three bytes, too short for even the first four, so it gives no
    // points; those of the first picture must not reappear either.
    EXPECT_TRUE(rig.feed(picture("timestamp=\"1\"", base64(overlay)) + picture("timestamp=\"1\"", "AAAA")));
    ASSERT_EQ(rig.sink.packets.size(), 2u);
    const TkCore::StaticPointList &points = rig.sink.packets[0].points;
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points.x(0), 10);
    EXPECT_EQ(points.y(0), 20);
    EXPECT_EQ(points.x(1), 300);
    EXPECT_EQ(points.y(1), 65535);
    EXPECT_EQ(rig.sink.packets[1].points.count(), 0);
}

TEST(FoxstreamModule, AnswersForContainerType7Only)
{
    QIModuleThreading threading;
    FoxstreamDemuxModule module(&threading);
    EXPECT_STREQ(module.name(), "foxstream-demux");
    EXPECT_TRUE(module.supports(7));
    for (int type : {0, 1, 3, 6})
        EXPECT_FALSE(module.supports(type));
}

} // namespace

#include "support/media/DemuxTestSink.h"

#include "media/modules/demux/VmsFileDemux.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace DemuxTest;

namespace
{

const uint8_t SetId[3] = {0x01, 0x02, 0x03};

// One record header: stream byte, the mark 1, the big-endian length, the record-set identifier.
Bytes recordHeader(uint8_t streamByte, uint32_t length, const uint8_t *id = SetId)
{
    Bytes h(48, 0);
    h[0] = streamByte;
    h[1] = 1;
    h[2] = uint8_t(length >> 24);
    h[3] = uint8_t(length >> 16);
    h[4] = uint8_t(length >> 8);
    h[5] = uint8_t(length);
    h[6] = id[0];
    h[7] = id[1];
    h[8] = id[2];
    return h;
}

Bytes record(uint8_t streamByte, const Bytes &payload)
{
    Bytes r = recordHeader(streamByte, uint32_t(payload.size() + 42));
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

void append(Bytes &to, const Bytes &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

Bytes filled(size_t n, uint8_t value)
{
    return Bytes(n, value);
}

struct VmsRig {
    VmsRig() : module(&threading)
    {
        module.initialize();
        context.reset(static_cast<VMSFileDemuxModuleContext *>(module.createContext(6, 0)));
        context->setHandler(&sink);
    }
    // Each chunk gets the packet time of its index.
    bool feed(const Bytes &bytes, size_t chunk)
    {
        bool ok = true;
        int64_t second = 0;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            const size_t n = std::min(chunk, bytes.size() - at);
            IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(second++, 0));
            ok = context->demux(bytes.data() + at, uint32_t(n), nullptr, &infos) && ok;
        }
        return ok;
    }

    QIModuleThreading threading;
    VMSFileDemuxModule module;
    std::unique_ptr<VMSFileDemuxModuleContext> context;
    Sink sink;
};

// H.264 access units made by ffmpeg (each begins with an access unit delimiter).
struct H264Sample {
    Bytes stream;
    std::vector<Bytes> units;
};

const H264Sample &h264Sample()
{
    static const H264Sample sample = [] {
        H264Sample s;
        TvTest::TempDir dir;
        const std::string out = dir.file("sample.h264");
        if (TvTest::runFfmpeg("-f lavfi -i testsrc=size=160x120:rate=10 -frames:v 12 "
                               "-c:v libx264 -g 5 -bf 0 -x264-params aud=1 -f h264 '" +
                               out + "'") != 0)
            return s;
        s.stream = bytesOf(TvTest::readFile(out));
        const uint8_t aud[5] = {0, 0, 0, 1, 9};
        std::vector<size_t> starts;
        for (size_t i = 0; i + 5 <= s.stream.size(); ++i) {
            if (std::equal(aud, aud + 5, s.stream.begin() + long(i)))
                starts.push_back(i);
        }
        starts.push_back(s.stream.size());
        for (size_t k = 0; k + 1 < starts.size(); ++k)
            s.units.emplace_back(s.stream.begin() + long(starts[k]), s.stream.begin() + long(starts[k + 1]));
        return s;
    }();
    return sample;
}

std::string framemd5(const std::string &path)
{
    std::string out;
    TvTest::runFfmpeg("-i '" + path + "' -f framemd5 - 2>/dev/null | grep -v '^#'",
                       &out);
    return out;
}

// Records of the sample with padding between some, stream indexes 0 to 3,
// and one record whose length is not given.
Bytes sampleRecords(const H264Sample &s)
{
    Bytes stream;
    for (size_t i = 0; i < s.units.size(); ++i) {
        const uint8_t streamByte = uint8_t(0xE0 | (i % 4));
        if (i % 3 == 1)
            append(stream, filled(i, 0xFF));
        if (i == 4) {
            append(stream, recordHeader(streamByte, 0));
            append(stream, s.units[i]);
        } else {
            append(stream, record(streamByte, s.units[i]));
        }
    }
    // The record of unknown length ends at a header: close the stream with an empty-payload one.
    append(stream, recordHeader(0xE0, 42));
    return stream;
}

class VmsChunks : public ::testing::TestWithParam<size_t>
{
};

TEST_P(VmsChunks, OnePacketPerRecordWhateverTheChunks)
{
    const H264Sample &s = h264Sample();
    ASSERT_EQ(s.units.size(), 12u) << "ffmpeg did not make the sample";
    VmsRig rig;
    EXPECT_TRUE(rig.feed(sampleRecords(s), GetParam()));
    ASSERT_EQ(rig.sink.packets.size(), s.units.size());
    for (size_t i = 0; i < s.units.size(); ++i) {
        const PacketCopy &p = rig.sink.packets[i];
        EXPECT_EQ(p.bytes, s.units[i]) << i;
        EXPECT_EQ(p.streamIndex, int32_t(i % 4)) << i;
        EXPECT_EQ(p.dataType, DataType::video(DataType::VideoH264));
        EXPECT_EQ(p.packetType, PacketType::WholeFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VmsChunks, ::testing::Values(size_t(1), size_t(7), size_t(4096), size_t(1) << 30),
                         [](const auto &info) { return "chunk" + std::to_string(info.param); });

TEST(VmsRecords, PacketsDecodeToTheStreamsPictures)
{
    const H264Sample &s = h264Sample();
    ASSERT_FALSE(s.units.empty());
    VmsRig rig;
    EXPECT_TRUE(rig.feed(sampleRecords(s), 1000));
    TvTest::TempDir dir;
    Bytes joined;
    for (const PacketCopy &p : rig.sink.packets)
        append(joined, p.bytes);
    const std::string demuxed = dir.write("demuxed.h264", std::string(joined.begin(), joined.end()));
    const std::string original = dir.write("original.h264", std::string(s.stream.begin(), s.stream.end()));
    const std::string expected = framemd5(original);
    EXPECT_NE(expected.find("0,"), std::string::npos);
    EXPECT_EQ(framemd5(demuxed), expected);
}

TEST(VmsRecords, PaddingIsSkippedAndTheLastByteGivesTheTimestamp)
{
    Bytes stream = {0xFF, 0xFF};
    const uint8_t id[3] = {1, 2, 3};
    append(stream, recordHeader(0xE1, 42 + 1000, id));
    Bytes payload = filled(1000, 0x55);
    payload[3] = 1;
    payload[0] = payload[1] = payload[2] = 0;
    append(stream, payload);
    VmsRig rig;
    EXPECT_TRUE(rig.feed(stream, 1));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].bytes, payload);
    EXPECT_EQ(rig.sink.packets[0].streamIndex, 1);
    EXPECT_EQ(rig.sink.packets[0].timestamp, TkCore::Timeval(int64_t(stream.size() - 1), 0));
    EXPECT_EQ(rig.sink.packets[0].presentationTime, rig.sink.packets[0].timestamp);
}

TEST(VmsRecords, RecordWithoutLengthEndsAtTheNextHeaderOfTheSameSet)
{
    const uint8_t otherId[3] = {9, 9, 9};
    Bytes unknown = filled(500, 0x11);
    // A header start whose identifier differs is payload, and so is a 0xE1 inside it.
    Bytes fake = recordHeader(0xE2, 42 + 10, otherId);
    fake[20] = 0xE1;
    append(unknown, fake);
    Bytes stream = recordHeader(0xE3, 0);
    append(stream, unknown);
    const size_t secondHeaderEnd = stream.size() + 48;
    append(stream, record(0xE0, filled(10, 0x22)));
    for (size_t chunk : {size_t(1), size_t(4096)}) {
        VmsRig rig;
        EXPECT_TRUE(rig.feed(stream, chunk));
        ASSERT_EQ(rig.sink.packets.size(), 2u) << chunk;
        EXPECT_EQ(rig.sink.packets[0].bytes, unknown);
        EXPECT_EQ(rig.sink.packets[0].streamIndex, 3);
        if (chunk == 1) {
            EXPECT_EQ(rig.sink.packets[0].timestamp, TkCore::Timeval(int64_t(secondHeaderEnd - 1), 0));
        }
        EXPECT_EQ(rig.sink.packets[1].bytes, filled(10, 0x22));
        EXPECT_EQ(rig.sink.packets[1].streamIndex, 0);
    }
}

struct DamageCase {
    const char *name;
    uint32_t length;
};

class VmsDamagedHeader : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(VmsDamagedHeader, IsSkippedAndTheNextHeaderFound)
{
    Bytes stream = record(0xE0, filled(20, 0x33));
    append(stream, recordHeader(0xE1, GetParam().length));
    append(stream, filled(300, 0x44));
    append(stream, record(0xE2, filled(30, 0x55)));
    TvTest::LogCapture log;
    VmsRig rig;
    rig.context->setMaxRecordSize(100000);
    EXPECT_TRUE(rig.feed(stream, 13));
    ASSERT_EQ(rig.sink.packets.size(), 2u);
    EXPECT_EQ(rig.sink.packets[0].bytes, filled(20, 0x33));
    EXPECT_EQ(rig.sink.packets[1].bytes, filled(30, 0x55));
    EXPECT_EQ(rig.sink.packets[1].streamIndex, 2);
    EXPECT_TRUE(log.contains("[VMSFileDemux] Damaged record header", TkCore::LogLevelWarning));
}

INSTANTIATE_TEST_SUITE_P(Lengths, VmsDamagedHeader,
                         ::testing::Values(DamageCase{"One", 1}, DamageCase{"BelowHeader", 41},
                                           DamageCase{"AboveCap", 42 + 100001}, DamageCase{"Huge", 0xFFFFFFFFu}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VmsRecords, ScanningBufferIsCappedAndResynchronises)
{
    Bytes stream = recordHeader(0xE0, 0);
    append(stream, filled(5000, 0x10));
    append(stream, record(0xE1, filled(10, 0x20)));
    TvTest::LogCapture log;
    VmsRig rig;
    rig.context->setMaxRecordSize(1000);
    uint32_t most = 0;
    for (size_t at = 0; at < stream.size(); at += 100) {
        const size_t n = std::min<size_t>(100, stream.size() - at);
        IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(1, 0));
        EXPECT_TRUE(rig.context->demux(stream.data() + at, uint32_t(n), nullptr, &infos));
        most = std::max(most, rig.context->bufferedBytes());
    }
    EXPECT_LE(most, 1000u + 48u + 100u);
    EXPECT_TRUE(log.contains("[VMSFileDemux] Record without header", TkCore::LogLevelError));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].bytes, filled(10, 0x20));
}

TEST(VmsRecords, RefusedPacketDropsTheRestOfTheChunk)
{
    Bytes stream = record(0xE0, filled(10, 1));
    append(stream, record(0xE0, filled(10, 2)));
    VmsRig rig;
    rig.sink.answer = false;
    EXPECT_FALSE(rig.feed(stream, stream.size()));
    EXPECT_EQ(rig.sink.packets.size(), 1u);
}

TEST(VmsRecords, PayloadWithoutStartCodeIsDeliveredAndDumped)
{
    Bytes payload = {0x41, 0x42, 0x43, 0x44, 0x45};
    TvTest::LogCapture log;
    VmsRig rig;
    EXPECT_TRUE(rig.feed(record(0xE0, payload), 4096));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].bytes, payload);
    EXPECT_TRUE(log.contains("4142434445", TkCore::LogLevelDebug));
}

TEST(VmsModule, AnswersForContainerType6Only)
{
    QIModuleThreading threading;
    VMSFileDemuxModule module(&threading);
    EXPECT_STREQ(module.name(), "vms-file-demuxer");
    EXPECT_TRUE(module.supports(6));
    for (int type : {0, 1, 3, 7})
        EXPECT_FALSE(module.supports(type));
}

} // namespace

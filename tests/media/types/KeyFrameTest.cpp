/*
 * Checks which H.264 and H.265 access units count as start points for decoding. Hand-made units
 * cover the rules one by one in two tables. After that, real streams from libx264 and libx265 are
 * split at their delimiters, and the verdict for each frame is compared with a fixed key pattern
 * that ffprobe has to confirm as well. Units are then removed from the real frames to see which of
 * them the verdict depends on. The stream tests run the ffmpeg and ffprobe programs.
 */
#include "media/types/FrameBuffer.h"
#include "media/types/H264Utils.h"
#include "media/types/H265Utils.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Bytes = std::string;

bool isH264Key(const Bytes &b)
{
    FrameBuffer frame(FrameBuffer::wrap, DataType::video(fourcc("H264")), int32_t(b.size()), b.data());
    return H264Utils::isKeyFrame(frame);
}

bool isH265Key(const Bytes &b)
{
    FrameBuffer frame(FrameBuffer::wrap, DataType::video(fourcc("HEVC")), int32_t(b.size()), b.data());
    return H265Utils::isKeyFrame(frame);
}

// Start codes contain zero bytes, so the lengths are given explicitly; a plain literal would end
// at the first zero.
const Bytes sc4("\0\0\0\1", 4);
const Bytes sc3("\0\0\1", 3);
// n is the header length: 1 byte for H.264, 2 for H.265. The three payload bytes hold no zero, so
// they cannot form a start code with what follows.
Bytes nal(const char *header, size_t n = 1)
{
    return sc4 + Bytes(header, n) + "\x11\x22\x33";
}
Bytes nal3(const char *header, size_t n = 1)
{
    return sc3 + Bytes(header, n) + "\x11\x22\x33";
}

// A key frame needs an SPS before its first slice, and that slice must be an IDR. The type is the
// low 5 bits of the header: 67 is 7 (SPS), 68 is 8 (PPS), 65 is 5 (IDR), 41 is 1 (non-IDR slice).
TEST(KeyFrameTest, H264Rules)
{
    struct Row {
        const char *name;
        Bytes bytes;
        bool key;
    };
    // The first slice decides, so an SPS and an IDR behind a 41 unit do not help. The PPS is not
    // required: the row with empty units between SPS and IDR has none and is still a key frame.
    // Data that does not begin with a start code is refused.
    const Row rows[] = {
        {"SPS, PPS, IDR", nal("\x67") + nal("\x68") + nal("\x65"), true},
        {"three-byte start codes", nal3("\x67") + nal3("\x68") + nal3("\x65"), true},
        {"delimiter and SEI in front", nal("\x09") + nal3("\x06") + nal3("\x67") + nal3("\x68") + nal3("\x65"), true},
        {"IDR without SPS", nal("\x65"), false},
        {"PPS and IDR without SPS", nal("\x68") + nal("\x65"), false},
        {"SPS before a non-IDR slice", nal("\x67") + nal("\x68") + nal("\x41"), false},
        {"SPS before a data partition", nal("\x67") + nal("\x02"), false},
        {"SPS alone", nal("\x67"), false},
        {"SPS behind the first slice", nal("\x41") + nal("\x67") + nal("\x65"), false},
        {"empty units before an IDR", sc4 + sc4 + sc4 + Bytes("\x65\x88\x84", 3), false},
        {"empty units between SPS and IDR", nal("\x67") + sc4 + sc4 + Bytes("\x65\x88", 2), true},
        {"no start code first", Bytes("\x01", 1) + nal("\x67") + nal("\x65"), false},
        {"start code only", sc4, false},
        {"four bytes", sc3 + "\x65", false},
        {"empty", Bytes(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isH264Key(row.bytes), row.key);
        EXPECT_EQ(H264Utils::isKeyFrameData(reinterpret_cast<const uint8_t *>(row.bytes.data()), row.bytes.size()),
                  row.key);
    }
    // A null pointer gives false even with a nonzero size.
    EXPECT_FALSE(H264Utils::isKeyFrameData(nullptr, 10));
}

// The type is (first byte >> 1) & 0x3F: 26 gives 19 (IDR_W_RADL), 2A gives 21 (CRA), 40 gives 32
// (VPS). An IDR counts by itself, while CRA and BLA pictures need the parameter sets in front.
TEST(KeyFrameTest, H265Rules)
{
    const Bytes vps = nal("\x40\x01", 2), sps = nal("\x42\x01", 2), pps = nal("\x44\x01", 2);
    const Bytes params = vps + sps + pps;
    struct Row {
        const char *name;
        Bytes bytes;
        bool key;
    };
    // A missing VPS is enough to refuse a CRA. The second header byte 09 is 00001 001 in binary,
    // layer 1, and an IDR of that layer does not count. The all-zero header is passed over, and
    // the IDR behind it still decides.
    const Row rows[] = {
        {"IDR_W_RADL with parameter sets", params + nal("\x26\x01", 2), true},
        {"IDR_N_LP alone", nal("\x28\x01", 2), true},
        {"CRA with parameter sets", params + nal("\x2A\x01", 2), true},
        {"CRA alone", nal("\x2A\x01", 2), false},
        {"CRA without VPS", sps + pps + nal("\x2A\x01", 2), false},
        {"BLA_W_LP with parameter sets", params + nal("\x20\x01", 2), true},
        {"BLA_N_LP alone", nal("\x24\x01", 2), false},
        {"delimiter and SEI in front, three-byte codes",
         nal3("\x46\x01", 2) + nal3("\x4E\x01", 2) + nal3("\x26\x01", 2), true},
        {"suffix SEI in front", nal("\x50\x01", 2) + nal("\x28\x01", 2), true},
        {"VPS before TRAIL_R", vps + nal("\x02\x01", 2), false},
        {"parameter sets before TRAIL_R", params + nal("\x02\x01", 2), false},
        {"VPS alone", vps, false},
        {"prefix SEI alone", nal("\x4E\x01", 2), false},
        {"delimiter alone", nal("\x46\x01", 2), false},
        {"reserved IRAP type 22", params + nal("\x2C\x01", 2), false},
        {"IDR of another layer only", nal("\x26\x09", 2), false},
        {"IDR of another layer before TRAIL_R", nal("\x26\x09", 2) + nal("\x02\x01", 2), false},
        {"invalid header before IDR", sc4 + Bytes("\0\0", 2) + nal("\x26\x01", 2), true},
        {"four bytes", sc3 + "\x26", false},
        {"header cut after one byte", sc4 + "\x26", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isH265Key(row.bytes), row.key);
    }
    EXPECT_FALSE(H265Utils::isKeyFrameData(nullptr, 10));
}

// Annex B units of a byte stream: [start code offset, end) and the header offset.
struct Unit {
    size_t begin, header, end;
};

// Searches for the three-byte code and takes in a zero before it, so 00 00 00 01 67 gives begin 0
// and header 4. A unit first ends with the data, and the next one found moves that end to its own
// begin. Bytes before the first start code belong to no unit. If the data ends in a start code,
// header equals the string's size, where operator[] yields a zero character.
std::vector<Unit> unitsOf(const Bytes &s)
{
    std::vector<Unit> units;
    size_t i = 0;
    while ((i = s.find(sc3, i)) != Bytes::npos) {
        const size_t begin = (i > 0 && s[i - 1] == 0) ? i - 1 : i;
        if (!units.empty())
            units.back().end = begin;
        units.push_back({begin, i + 3, s.size()});
        i += 3;
    }
    return units;
}

// Access units of a stream whose every picture begins with a delimiter.
std::vector<Bytes> accessUnits(const Bytes &stream, const std::function<bool(uint8_t)> &isDelimiter)
{
    std::vector<Bytes> frames;
    for (const Unit &u : unitsOf(stream)) {
        // The empty() test opens a first frame for a stream that does not begin with a delimiter;
        // back() on an empty vector would be undefined.
        if (isDelimiter(uint8_t(stream[u.header])) || frames.empty())
            frames.emplace_back();
        frames.back() += stream.substr(u.begin, u.end - u.begin);
    }
    return frames;
}

// A dropped unit takes its start code along; the others keep their order and bytes.
Bytes withoutUnits(const Bytes &frame, const std::function<bool(uint8_t)> &drop)
{
    Bytes out;
    for (const Unit &u : unitsOf(frame))
        if (!drop(uint8_t(frame[u.header])))
            out += frame.substr(u.begin, u.end - u.begin);
    return out;
}

// Key flags of the packets as ffprobe reads the stream.
std::vector<bool> ffprobeKeys(const std::string &path)
{
    // ffprobe prints one line of flags per packet, with K in first place for a key frame.
    std::string out;
    EXPECT_EQ(TvTest::runCommand("ffprobe -v error -show_entries packet=flags -of csv=p=0 " + path, &out), 0);
    std::vector<bool> keys;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            keys.push_back(line[0] == 'K');
    return keys;
}

// encode leaves the file name in path, so ffprobeKeys(path) reads the stream encoded last.
class EncodedStreams : public ::testing::Test
{
protected:
    Bytes encode(const std::string &name, const std::string &codecOptions, const std::string &format)
    {
        path = dir.file(name);
        const std::string command =
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=160x120:rate=25 -frames:v 12 " + codecOptions +
            " -f " + format + " " + path;
        EXPECT_EQ(TvTest::runCommand(command), 0) << command;
        return TvTest::readFile(path);
    }

    TvTest::TempDir dir;
    std::string path;
};

// Key frames at 0, 5 and 10 of 12 pictures, as keyint=5 gives when scene cuts are off.
const std::vector<bool> everyFifth = {true, false, false, false, false, true, false, false, false, false, true, false};

// The delimiters (aud=1) are what accessUnits splits on, and without B-frames the pictures stay in
// display order. Equal keyint and min-keyint fix the key distance at 5.
TEST_F(EncodedStreams, H264AccessUnitsFromLibx264)
{
    const Bytes stream =
        encode("x.h264", "-c:v libx264 -bf 0 -x264-params aud=1:keyint=5:min-keyint=5:scenecut=0", "h264");
    auto isAud = [](uint8_t h) { return (h & 0x1F) == H264Utils::NalAccessUnitDelimiter; };
    const std::vector<Bytes> frames = accessUnits(stream, isAud);
    // ASSERT, because the loop indexes everyFifth by frame number and must not run past its 12
    // entries.
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(ffprobeKeys(path), everyFifth);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Every frame begins with a delimiter, which is passed over.
        EXPECT_TRUE(isAud(uint8_t(frames[i][4])));
        EXPECT_EQ(isH264Key(frames[i]), everyFifth[i]);
        // Taking the delimiter away must not change the verdict.
        EXPECT_EQ(isH264Key(withoutUnits(frames[i], isAud)), everyFifth[i]);
        // Without its SPS an IDR picture cannot be decoded from.
        EXPECT_FALSE(isH264Key(withoutUnits(frames[i], [](uint8_t h) { return (h & 0x1F) == H264Utils::NalSps; })));
    }
}

TEST_F(EncodedStreams, H265AccessUnitsFromLibx265)
{
    struct Variant {
        const char *name;
        const char *gop;
        // The slice types a key frame of this variant may have; not each of them has to occur.
        std::set<int> keyTypes;
    };
    const Variant variants[] = {
        {"closed", "open-gop=0", {H265Utils::NalIdrWRadl, H265Utils::NalIdrNLp}},
        {"open", "open-gop=1", {H265Utils::NalIdrWRadl, H265Utils::NalIdrNLp, H265Utils::NalCraNut}},
    };
    auto typeOf = [](uint8_t h) { return (h >> 1) & 0x3F; };
    auto isAud = [&](uint8_t h) { return typeOf(h) == H265Utils::NalAccessUnitDelimiter; };
    // VPS, SPS and PPS have neighbouring type numbers, so a range test covers all three.
    auto isParameterSet = [&](uint8_t h) { return typeOf(h) >= H265Utils::NalVps && typeOf(h) <= H265Utils::NalPps; };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        const Bytes stream = encode(std::string(v.name) + ".hevc",
                                    std::string("-c:v libx265 -x265-params "
                                                "aud=1:keyint=5:min-keyint=5:scenecut=0:bframes=0:log-level=error:") +
                                        v.gop,
                                    "hevc");
        const std::vector<Bytes> frames = accessUnits(stream, isAud);
        ASSERT_EQ(frames.size(), 12u);
        EXPECT_EQ(ffprobeKeys(path), everyFifth);
        std::set<int> seenKeyTypes;
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(isH265Key(frames[i]), everyFifth[i]);
            const Bytes bare = withoutUnits(frames[i], isParameterSet);
            // Takes the type of the first slice unit. Types up to 31 are slice data; parameter
            // sets, delimiters and SEI lie above. It stays -1 if no such unit is found.
            int sliceType = -1;
            for (const Unit &u : unitsOf(bare))
                if (sliceType < 0 && typeOf(uint8_t(bare[u.header])) <= 31)
                    sliceType = typeOf(uint8_t(bare[u.header]));
            if (everyFifth[i])
                seenKeyTypes.insert(sliceType);
            // Without parameter sets only an IDR picture is still a start point.
            const bool idr = sliceType == H265Utils::NalIdrWRadl || sliceType == H265Utils::NalIdrNLp;
            // Expects false for the non-key frames and for a CRA stripped of its parameter sets.
            EXPECT_EQ(isH265Key(bare), everyFifth[i] && idr);
        }
        for (int t : seenKeyTypes)
            EXPECT_TRUE(v.keyTypes.count(t)) << t;
        // The check above would also pass with IDR pictures alone, so the open variant must show
        // at least one CRA for that case to be exercised.
        if (std::string(v.name) == "open") {
            EXPECT_TRUE(seenKeyTypes.count(H265Utils::NalCraNut));
        }
    }
}

// Every prefix of real access units: no read outside the data (ASan).
TEST_F(EncodedStreams, CutFramesAreTestedSafely)
{
    const Bytes h264 = encode("c.h264", "-c:v libx264 -bf 0 -x264-params aud=1", "h264");
    const Bytes h265 = encode("c.hevc", "-c:v libx265 -x265-params aud=1:log-level=error", "hevc");
    for (const Bytes &stream : {h264, h265}) {
        // substr takes fewer bytes if the stream is shorter. A full 600 bytes give 601 cuts, from
        // empty to whole.
        const Bytes first = stream.substr(0, 600);
        for (size_t cut = 0; cut <= first.size(); ++cut) {
            const std::vector<uint8_t> bytes(first.begin(), first.begin() + cut);
            // Each stream goes through both tests, so both also see units of the other codec. The
            // results are ignored; at cut 0 the pointer may be null with size 0.
            H264Utils::isKeyFrameData(bytes.data(), bytes.size());
            H265Utils::isKeyFrameData(bytes.data(), bytes.size());
        }
    }
}

} // namespace

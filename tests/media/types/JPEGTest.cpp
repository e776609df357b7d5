/*
 * Checks the marker walks of JPEGUtils::size and MxPEGUtils::parseFrame on frames joined from
 * bytes and on pictures encoded by ffmpeg and TurboJPEG. FrameBuilder supplies the pieces, and the
 * tests join them into well-formed, cut or contradictory frames. jpegSize and parse wrap such a
 * string in a frame or packet and hand back what the walk reported. Two tables fix the outcome and
 * the log line case by case, and the last test runs both walks over cut and altered frames without
 * judging the outcome. The ffmpeg program has to be available when the tests run.
 */
#include "media/types/FrameBuffer.h"
#include "media/types/JPEGUtils.h"
#include "media/types/MxPEGUtils.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = std::string;

// High byte first, as JPEG stores lengths and dimensions: 640 gives 02 80.
Bytes be16(size_t v)
{
    return Bytes{char(v >> 8), char(v & 0xFF)};
}

// The length field counts its own two bytes but not the marker, hence + 2: a payload of 4 bytes
// gives length 6 and 8 bytes in all.
Bytes segment(uint8_t code, const Bytes &payload)
{
    return Bytes{char(0xFF), char(code)} + be16(payload.size() + 2) + payload;
}

// Small hand-made frames in the JPEG marker syntax.
struct FrameBuilder {
    static Bytes soi() { return "\xFF\xD8"; }
    // The explicit length keeps the trailing zero byte, at which conversion from a plain literal
    // would stop.
    static Bytes mxpegMark() { return segment(0xFE, Bytes("MXM\0", 4)); }
    static Bytes keyMark() { return segment(0xFE, Bytes("\x01\x02M1IMG", 7)); }
    // Height comes before width in the segment. With one component the payload is 1 + 2 + 2 + 4 =
    // 9 bytes, so the length field holds 11.
    static Bytes sof0(int width, int height)
    {
        return segment(0xC0, Bytes("\x08", 1) + be16(height) + be16(width) + Bytes("\x01\x01\x11\x00", 4));
    }
    static Bytes sos() { return segment(0xDA, Bytes("\x01\x01\x00\x00\x3F\x00", 6)); }
    // Entropy-coded bytes with a stuffed 0xFF and a restart marker, then EOI.
    static Bytes scan() { return Bytes("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD9", 9); }
    // An APP13 block: 4 + 8 header bytes, the audio, then 7 trailing bytes. Together with the
    // length field that makes a segment length of payloadSize + 21, and the audio starts 2 + 2 +
    // 12 = 16 bytes into the block. Different fill letters reveal a trailing byte taken for audio.
    static Bytes audio(size_t payloadSize)
    {
        Bytes payload = "H32!" + Bytes("header64") + Bytes(payloadSize, 'a') + Bytes(7, 't');
        return segment(0xED, payload);
    }
    // The frame ends with the EOI from scan(), so an audio block can be appended directly.
    static Bytes mxpeg(bool key, int width = 640, int height = 480)
    {
        return soi() + mxpegMark() + (key ? keyMark() : Bytes()) + sof0(width, height) + sos() + scan();
    }
};

// size is meaningful for a refused frame too: a plain JPEG gives result false together with its
// dimensions.
struct Parsed {
    bool result;
    MxPEGFrameInfos infos;
    TkCore::Size size;
};

// infos.audioData points into the data of the local packet, so callers should compare it with null
// or use audioOffset, not read through it after the return.
Parsed parse(const Bytes &bytes)
{
    PacketBuffer packet(PacketBuffer::wrap, PacketType::MxPEG, int32_t(bytes.size()), bytes.data());
    Parsed out;
    out.result = MxPEGUtils::parseFrame(packet, out.infos);
    out.size = packet.frameSize();
    return out;
}

bool jpegSize(const Bytes &bytes, TkCore::Size &size)
{
    FrameBuffer frame(FrameBuffer::wrap, DataType::video(fourcc("JPEG")), int32_t(bytes.size()), bytes.data());
    return JPEGUtils::size(frame, size);
}

// The file is named after the pixel format, so a second call with the same format and directory
// overwrites it. EXPECT is used because ASSERT needs a function returning void; after a failed
// command the caller must check the bytes it gets.
Bytes ffmpegJpeg(const TvTest::TempDir &dir, int width, int height, const char *pixelFormat)
{
    const std::string path = dir.file(std::string("p_") + pixelFormat + ".jpg");
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=320x240:rate=1 -frames:v 1 "
                                "-vf scale=" +
                                std::to_string(width) + ":" + std::to_string(height) + " -pix_fmt " + pixelFormat +
                                " -c:v mjpeg -f image2 " + path;
    EXPECT_EQ(TvTest::runCommand(command), 0) << command;
    return TvTest::readFile(path);
}

// Returns an empty string when compression fails.
Bytes turboJpeg(int width, int height, int flags)
{
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    // The cast keeps the low byte, so the pattern wraps: index 37 gives 259 - 256 = 3.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    tjhandle handle = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // Pitch 0 means tightly packed rows. out starts as null, so the library allocates the buffer,
    // which goes back through tjFree once bytes holds a copy.
    const int rc =
        tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &out, &outSize, TJSAMP_420, 80, flags);
    Bytes bytes = rc == 0 ? Bytes(reinterpret_cast<char *>(out), outSize) : Bytes();
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// Google Test creates a new fixture object for each test, so no two tests share a directory
// object.
class JPEGFiles : public ::testing::Test
{
protected:
    TvTest::TempDir dir;
};

TEST_F(JPEGFiles, SizeOfBaselineFramesMadeByFfmpeg)
{
    struct Row {
        const char *pixelFormat;
        int width, height;
    };
    // 321x241 and 17x9 are no multiples of 8, so a size rounded up to whole blocks would show. The
    // formats vary the chroma sampling and, with gray, the number of components.
    const Row rows[] = {
        {"yuvj420p", 321, 241},
        {"yuvj422p", 640, 360},
        {"yuvj444p", 17, 9},
        {"gray", 64, 48},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pixelFormat);
        const Bytes jpeg = ffmpegJpeg(dir, row.width, row.height, row.pixelFormat);
        // Ends the test here if ffmpeg left no usable file, before the size checks add failures of
        // their own.
        ASSERT_GT(jpeg.size(), 100u);
        TkCore::Size size;
        EXPECT_TRUE(jpegSize(jpeg, size));
        EXPECT_EQ(size, TkCore::Size(row.width, row.height));

        // A plain JPEG is no MxPEG frame, but its size is still taken.
        TvTest::LogCapture log;
        const Parsed parsed = parse(jpeg);
        EXPECT_FALSE(parsed.result);
        EXPECT_EQ(parsed.size, TkCore::Size(row.width, row.height));
        EXPECT_TRUE(log.lines().empty());

        // The same picture with MxPEG marks in front.
        const Bytes marked = FrameBuilder::soi() + FrameBuilder::mxpegMark() + FrameBuilder::keyMark() +
                             jpeg.substr(2) + FrameBuilder::audio(64);
        // The joined frame has a single SOI, because substr(2) drops the one that came with the
        // picture.
        const Parsed mx = parse(marked);
        EXPECT_TRUE(mx.result);
        EXPECT_TRUE(mx.infos.keyFrame);
        EXPECT_EQ(mx.size, TkCore::Size(row.width, row.height));
        EXPECT_EQ(mx.infos.audioSize, 64);
        // Counted from the end: 7 trailing bytes and 64 audio bytes lie behind the offset.
        EXPECT_EQ(mx.infos.audioOffset, marked.size() - 64 - 7);
    }
}

// A progressive picture carries SOF2 in place of SOF0, so the walk finds no size and logs an error
// although the picture itself is well formed.
TEST(JPEGUtilsTest, ProgressiveFramesHaveNoBaselineSize)
{
    const Bytes baseline = turboJpeg(48, 32, 0);
    const Bytes progressive = turboJpeg(48, 32, TJFLAG_PROGRESSIVE);
    ASSERT_FALSE(progressive.empty());
    TkCore::Size size(1, 1);
    EXPECT_TRUE(jpegSize(baseline, size));
    EXPECT_EQ(size, TkCore::Size(48, 32));

    TvTest::LogCapture log;
    // 1x1 is not the size of the picture, so the check after the call shows that a failed walk
    // leaves size alone.
    size = TkCore::Size(1, 1);
    EXPECT_FALSE(jpegSize(progressive, size));
    EXPECT_EQ(size, TkCore::Size(1, 1));
    EXPECT_TRUE(log.contains("[JPEGUtils] Invalid JPEG frame", TkCore::LogLevelError));
}

// Separates three outcomes: true once SOF0 is read, a quiet false when the segments end exactly
// with the data, and false with an error line for broken data.
TEST(JPEGUtilsTest, WalkOutcomes)
{
    struct Row {
        const char *name;
        Bytes bytes;
        bool result;
        const char *log; // null: no line
    };
    const Bytes app0 = segment(0xE0, "JFIF");
    // Lengths 0 and 1 are impossible because the field counts itself. 7F FF claims 32767 bytes
    // where 2 are present. The short SOF0 has length 4, so 2 payload bytes, too few for both
    // dimensions; app0 follows it, so a walk that ignored the length would find bytes to misread.
    // The fill-byte row ends right after SOF0, since a size needs no scan.
    const Row rows[] = {
        {"baseline", FrameBuilder::soi() + app0 + FrameBuilder::sof0(640, 480) + FrameBuilder::sos(), true, nullptr},
        {"fill bytes before a marker", FrameBuilder::soi() + "\xFF\xFF" + FrameBuilder::sof0(3, 2), true, nullptr},
        {"segments end with the data", FrameBuilder::soi() + app0, false, nullptr},
        {"one byte", "\xFF", false, "[JPEGUtils] Data is not a JPEG frame"},
        {"not SOI", "\xFF\xD9\xFF\xC0", false, "[JPEGUtils] Data is not a JPEG frame"},
        {"SOI only", FrameBuilder::soi(), false, "[JPEGUtils] Invalid JPEG frame"},
        {"no marker after SOI", FrameBuilder::soi() + "\x00\x00", false, "[JPEGUtils] Invalid JPEG frame"},
        {"one byte after a segment", FrameBuilder::soi() + app0 + "\xFF", false, "[JPEGUtils] Invalid JPEG frame"},
        {"length 0", FrameBuilder::soi() + Bytes("\xFF\xE0\x00\x00", 4) + FrameBuilder::sof0(1, 1), false,
         "[JPEGUtils] Invalid JPEG frame"},
        {"length 1", FrameBuilder::soi() + Bytes("\xFF\xE0\x00\x01", 4) + FrameBuilder::sof0(1, 1), false,
         "[JPEGUtils] Invalid JPEG frame"},
        {"length past the end", FrameBuilder::soi() + Bytes("\xFF\xE0\x7F\xFF", 4), false,
         "[JPEGUtils] Invalid JPEG frame"},
        {"short SOF0", FrameBuilder::soi() + Bytes("\xFF\xC0\x00\x04\x08\x01", 6) + app0, false,
         "[JPEGUtils] Invalid JPEG frame"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TvTest::LogCapture log;
        TkCore::Size size;
        EXPECT_EQ(jpegSize(row.bytes, size), row.result);
        if (row.log)
            EXPECT_TRUE(log.contains(row.log, TkCore::LogLevelError));
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

// Result and size are independent here: a plain JPEG gives false with 640x480, and FF D8 00 gives
// true with no size at all.
TEST(MxPEGUtilsTest, WalkOutcomes)
{
    struct Row {
        const char *name;
        Bytes bytes;
        bool result;
        bool key;
        // 0x0 means that the walk took no size. A size read before a later failure stays, as in
        // the last two rows.
        TkCore::Size size;
        const char *log;
    };
    const Bytes plain = FrameBuilder::soi() + FrameBuilder::sof0(640, 480) + FrameBuilder::sos() + FrameBuilder::scan();
    // The key mark is enough to make a frame MxPEG. An APP13 segment ahead of the marks ends the
    // walk quietly, so the MXM mark behind it does not count. FF ED 01 15 declares 277 bytes with
    // only 20 following, and "abc" is shorter than the 12 header bytes. In the fill-byte row
    // substr(1) drops the FF of the mark, so the last of the three added FF bytes introduces it.
    const Row rows[] = {
        {"MxPEG frame", FrameBuilder::mxpeg(false), true, false, {640, 480}, nullptr},
        {"key frame", FrameBuilder::mxpeg(true), true, true, {640, 480}, nullptr},
        {"key mark alone",
         FrameBuilder::soi() + FrameBuilder::keyMark() + FrameBuilder::sof0(8, 6) + FrameBuilder::sos() +
             FrameBuilder::scan(),
         true,
         true,
         {8, 6},
         nullptr},
        {"plain JPEG", plain, false, false, {640, 480}, nullptr},
        {"ends with a zero byte", FrameBuilder::mxpeg(false) + Bytes(1, '\0'), true, false, {640, 480}, nullptr},
        {"APP13 before any mark",
         FrameBuilder::soi() + FrameBuilder::audio(4) + FrameBuilder::mxpegMark(),
         false,
         false,
         {0, 0},
         nullptr},
        {"three bytes FF D8 00", Bytes("\xFF\xD8\x00", 3), true, false, {0, 0}, nullptr},
        {"three bytes FF D8 01", "\xFF\xD8\x01", false, false, {0, 0}, "[Demux::MxPEG] Invalid MxPEG frame"},
        {"two bytes", FrameBuilder::soi(), false, false, {0, 0}, "[Demux::MxPEG] Invalid MxPEG frame"},
        {"one byte", "\xFF", false, false, {0, 0}, "[Demux::MxPEG] Data is not a MxPEG frame"},
        {"not SOI", "\x00\xD8\xFF\xFE", false, false, {0, 0}, "[Demux::MxPEG] Data is not a MxPEG frame"},
        {"scan without EOI",
         FrameBuilder::soi() + FrameBuilder::mxpegMark() + FrameBuilder::sos() + "\x01\x02\x03",
         false,
         false,
         {0, 0},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"fill bytes",
         FrameBuilder::soi() + "\xFF\xFF\xFF" + FrameBuilder::mxpegMark().substr(1),
         true,
         false,
         {0, 0},
         nullptr},
        {"length 0",
         FrameBuilder::soi() + Bytes("\xFF\xFE\x00\x00MXM\0", 8),
         false,
         false,
         {0, 0},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"length 1",
         FrameBuilder::soi() + Bytes("\xFF\xFE\x00\x01MXM\0", 8),
         false,
         false,
         {0, 0},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"length past the end",
         FrameBuilder::soi() + Bytes("\xFF\xFE\x00\x40MXM\0", 8),
         false,
         false,
         {0, 0},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"short SOF0",
         FrameBuilder::soi() + FrameBuilder::mxpegMark() + Bytes("\xFF\xC0\x00\x03\x08", 5),
         false,
         false,
         {0, 0},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"APP13 shorter than its header",
         FrameBuilder::mxpeg(false) + segment(0xED, "abc"),
         false,
         false,
         {640, 480},
         "[Demux::MxPEG] Invalid MxPEG frame"},
        {"APP13 past the end",
         FrameBuilder::mxpeg(false) + Bytes("\xFF\xED\x01\x15", 4) + Bytes(20, 'x'),
         false,
         false,
         {640, 480},
         "[Demux::MxPEG] Invalid MxPEG frame"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One capture per row, so that an error line from an earlier row cannot upset a row that
        // expects silence.
        TvTest::LogCapture log;
        const Parsed parsed = parse(row.bytes);
        EXPECT_EQ(parsed.result, row.result);
        EXPECT_EQ(parsed.infos.keyFrame, row.key);
        EXPECT_EQ(parsed.size, row.size);
        if (row.log)
            EXPECT_TRUE(log.contains(row.log, TkCore::LogLevelError));
        else
            EXPECT_TRUE(log.lines().empty());
        // Without an audio block, or after a failure, the offset equals the length of the data and
        // the audio size is 0.
        if (!row.result || parsed.infos.audioData == nullptr) {
            EXPECT_EQ(parsed.infos.audioOffset, row.bytes.size());
            EXPECT_EQ(parsed.infos.audioSize, 0);
        }
    }
}

TEST(MxPEGUtilsTest, AudioBlockBehindTheImage)
{
    const Bytes image = FrameBuilder::mxpeg(true);
    const Bytes frame = image + FrameBuilder::audio(256) + "ignored after the audio block";
    // Made here and not through parse, because the expected pointer is relative to packet.data().
    PacketBuffer packet(PacketBuffer::wrap, PacketType::MxPEG, int32_t(frame.size()), frame.data());
    MxPEGFrameInfos infos;
    ASSERT_TRUE(MxPEGUtils::parseFrame(packet, infos));
    EXPECT_EQ(infos.audioSize, 256); // segment length 277
    EXPECT_EQ(infos.audioData, packet.data() + image.size() + 16);
    EXPECT_EQ(infos.audioOffset, image.size() + 16);
    // Both headers keep the byte order of the stream, so they compare equal to the text as stored.
    EXPECT_EQ(std::memcmp(&infos.audioHeader32, "H32!", 4), 0);
    EXPECT_EQ(std::memcmp(&infos.audioHeader64, "header64", 8), 0);
    EXPECT_EQ(Bytes(reinterpret_cast<const char *>(infos.audioData), 256), Bytes(256, 'a'));

    // A block shorter than the fixed part gives a negative size, which callers refuse.
    const Bytes shortBlock = image + segment(0xED, Bytes(14, 'h'));
    // The 14 bytes cover the 12 header bytes, so the block is accepted. Its segment length is 14 +
    // 2 = 16, and 16 - 21 = -5.
    const Parsed parsed = parse(shortBlock);
    EXPECT_TRUE(parsed.result);
    EXPECT_EQ(parsed.infos.audioSize, 16 - 21);
}

// Every prefix of every sample, and every sample with one byte changed to the
// values that matter to the walks: no read outside the data (ASan) and no hang.
TEST_F(JPEGFiles, CutAndDamagedFramesAreWalkedSafely)
{
    // One sample with marks and audio, one plain hand-made frame, one encoded baseline picture and
    // one progressive picture, so the walks take different paths.
    std::vector<Bytes> samples = {
        FrameBuilder::mxpeg(true) + FrameBuilder::audio(40),
        FrameBuilder::soi() + FrameBuilder::sof0(16, 16) + FrameBuilder::sos() + FrameBuilder::scan(),
        ffmpegJpeg(dir, 24, 16, "yuvj420p"),
        turboJpeg(16, 16, TJFLAG_PROGRESSIVE),
    };
    TvTest::LogCapture log;
    for (const Bytes &sample : samples) {
        // Runs from the empty cut up to the whole sample. Return values are ignored, since a cut
        // frame may rightly pass or fail.
        for (size_t cut = 0; cut <= sample.size(); ++cut) {
            // Heap copies of exactly the cut length, so that ASan sees any over-read.
            std::vector<char> bytes(sample.begin(), sample.begin() + cut);
            TkCore::Size size;
            jpegSize(Bytes(bytes.begin(), bytes.end()), size);
            parse(Bytes(bytes.begin(), bytes.end()));
        }
        // Bounds the run time: 400 positions with 7 values make at most 2800 variants per sample.
        const size_t limit = sample.size() < 400 ? sample.size() : 400;
        for (size_t at = 0; at < limit; ++at) {
            // 00, 01 and 02 give length bytes around the minimum of 2, FF can start a marker or
            // act as fill, and D9, DA and ED turn a marker into EOI, SOS or the audio segment.
            for (char value : {'\x00', '\x01', '\x02', '\xFF', '\xD9', '\xDA', '\xED'}) {
                // A fresh copy each time, so at most one byte differs from the sample.
                Bytes damaged = sample;
                damaged[at] = value;
                TkCore::Size size;
                jpegSize(damaged, size);
                parse(damaged);
            }
        }
    }
}

} // namespace

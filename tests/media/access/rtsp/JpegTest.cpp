// RFC 2435 frames made here from JPEG files written by cjpeg: the rebuilt files
// decode to the same pixels as the originals.
#include "FramerRun.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <turbojpeg.h>
#include <unistd.h>

using namespace TvRtsp;
using namespace TvRtspTest;

namespace
{

// What an RTP JPEG sender takes from a JPEG file.
struct JpegParts {
    unsigned width = 0, height = 0;
    uint8_t lumaSampling = 0;
    unsigned restartInterval = 0;
    uint8_t precision = 0;       // bit i: table i has 16-bit entries
    std::vector<uint8_t> tables; // table 0 then table 1
    std::vector<uint8_t> scan;   // entropy-coded data, without the end-of-image marker
    bool extendedFrame = false;  // SOF1
};

// Walks the marker segments after the start of image and returns true only on reaching the start
// of scan. Fields without a segment in the file keep their defaults, so a file without a restart
// segment leaves restartInterval at 0.
bool parseJpeg(const std::vector<uint8_t> &f, JpegParts &out)
{
    if (f.size() < 4 || f[0] != 0xFF || f[1] != 0xD8)
        return false;
    std::vector<uint8_t> table[2];
    size_t pos = 2;
    while (pos + 4 <= f.size()) {
        if (f[pos] != 0xFF)
            return false;
        uint8_t marker = f[pos + 1];
        // The length counts its own two bytes but not the marker: the body has len - 2 bytes and
        // the next segment starts at pos + 2 + len.
        size_t len = size_t(f[pos + 2] << 8 | f[pos + 3]);
        const uint8_t *seg = f.data() + pos + 4;
        size_t n = len - 2;
        if (pos + 2 + len > f.size())
            return false;
        if (marker == 0xDB) {
            // One segment may hold several tables, each a byte with precision and number followed
            // by 64 or 128 bytes, so the step is 65 or 129.
            for (size_t i = 0; i < n;) {
                unsigned pq = seg[i] >> 4, tq = seg[i] & 15;
                size_t size = pq ? 128 : 64;
                if (tq < 2) {
                    table[tq].assign(seg + i + 1, seg + i + 1 + size);
                    if (pq)
                        out.precision |= uint8_t(1 << tq);
                }
                i += 1 + size;
            }
        } else if (marker == 0xC0 || marker == 0xC1) {
            out.extendedFrame = marker == 0xC1;
            out.height = unsigned(seg[1] << 8 | seg[2]);
            out.width = unsigned(seg[3] << 8 | seg[4]);
            // The body holds precision (1 byte), height (2), width (2), the component count (1),
            // then the id and sampling byte of the first component: index 7 is 0x21 for 2x1 and
            // 0x22 for 2x2.
            out.lumaSampling = seg[7];
        } else if (marker == 0xDD) {
            out.restartInterval = unsigned(seg[0] << 8 | seg[1]);
        } else if (marker == 0xDA) {
            size_t start = pos + 2 + len;
            if (f.size() < start + 2)
                return false;
            // The two bytes cut off the end are the end-of-image marker. The check above keeps the
            // range from running backwards when the file stops right after the scan header.
            out.scan.assign(f.begin() + long(start), f.end() - 2);
            out.tables = table[0];
            // A file with a single table leaves table[1] empty, so tables is then 64 or 128 bytes
            // long instead of twice that.
            out.tables.insert(out.tables.end(), table[1].begin(), table[1].end());
            return true;
        }
        pos += 2 + len;
    }
    return false;
}

// The sender's choices that packetize turns into header fields. The tests fill it by position, so
// the order of the fields matters.
struct SendOptions {
    int q = 50; // below 128: tables computed by the receiver
    bool tablesInBand = true;
    bool restart = false;
    bool sizeOutOfBand = false; // width and height fields 0
};

// Cuts the scan into pieces of at most chunk bytes and puts the RTP JPEG headers before each: main
// header, restart header if asked for, then the table header on the first piece only. The order is
// fixed by the format, as the receiver finds each header by the ones before it.
std::vector<Payload> packetize(const JpegParts &j, const SendOptions &o, uint32_t timestamp, size_t chunk = 900)
{
    std::vector<Payload> out;
    // Sampling 0x21 gives type 0 and any other type 1; a restart header adds 64, so 2x2 with
    // restart intervals is type 65.
    uint8_t type = uint8_t((j.lumaSampling == 0x21 ? 0 : 1) + (o.restart ? 64 : 0));
    for (size_t offset = 0; offset < j.scan.size(); offset += chunk) {
        size_t n = std::min(chunk, j.scan.size() - offset);
        Payload p;
        p.timestamp = timestamp;
        // The marker ends the picture. A scan of 2000 bytes gives offsets 0, 900 and 1800; only
        // the last, with n = 200, reaches 2000 and is marked.
        p.marker = offset + n == j.scan.size();
        // The fragment offset takes three bytes, high byte first. Width and height are sent in
        // units of 8 pixels to fit one byte each: 320x240 becomes 40 and 30.
        p.bytes = {0,
                   uint8_t(offset >> 16),
                   uint8_t(offset >> 8),
                   uint8_t(offset),
                   type,
                   uint8_t(o.q),
                   uint8_t(o.sizeOutOfBand ? 0 : j.width / 8),
                   uint8_t(o.sizeOutOfBand ? 0 : j.height / 8)};
        if (o.restart) {
            // Restart interval, then F and L set with a count of 0x3FFF: whole frames only.
            p.bytes.insert(p.bytes.end(), {uint8_t(j.restartInterval >> 8), uint8_t(j.restartInterval), 0xFF, 0xFF});
        }
        if (o.q >= 128 && offset == 0) {
            // A length of 0 still sends the four-byte table header: it tells the receiver that the
            // tables were left out.
            size_t len = o.tablesInBand ? j.tables.size() : 0;
            p.bytes.insert(p.bytes.end(), {0, j.precision, uint8_t(len >> 8), uint8_t(len)});
            if (o.tablesInBand)
                p.bytes.insert(p.bytes.end(), j.tables.begin(), j.tables.end());
        }
        p.bytes.insert(p.bytes.end(), j.scan.begin() + long(offset), j.scan.begin() + long(offset + n));
        out.push_back(std::move(p));
    }
    return out;
}

// Pixels of a JPEG as RGB; empty when it does not decode cleanly.
std::vector<uint8_t> decodeJpeg(const std::vector<uint8_t> &jpeg, int &width, int &height)
{
    tjhandle tj = tjInitDecompress();
    int subsamp = 0, colorspace = 0;
    std::vector<uint8_t> rgb;
    // A header that cannot be read gives an empty result without a test failure of its own, so
    // callers must check for empty; an error in the picture data is also reported here.
    if (tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &width, &height, &subsamp, &colorspace) == 0) {
        rgb.resize(size_t(width) * size_t(height) * 3);
        if (tjDecompress2(tj, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0) != 0) {
            ADD_FAILURE() << tjGetErrorStr2(tj);
            rgb.clear();
        }
    }
    tjDestroy(tj);
    return rgb;
}

// The tests share one source picture, written once for the suite, and each compresses it with its
// own cjpeg options through make.
class JpegFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A 320x240 picture with smooth and sharp detail.
        std::string ppm = "P6\n320 240\n255\n";
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                // Squares of 8 pixels give hard edges in green, while red rises smoothly from 0 at
                // x = 0 to 255 at x = 319.
                bool check = ((x / 8) + (y / 8)) % 2;
                ppm += char(x * 255 / 319);
                ppm += char(check ? 230 : y);
                ppm += char((x * y) & 255);
            }
        s_dir = new TvTest::TempDir;
        s_dir->write("in.ppm", ppm);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // Runs cjpeg on the shared picture and returns the parts to send. Each call overwrites out.jpg
    // and original, so a test must compare against original before it calls make again.
    static JpegParts make(const std::string &options)
    {
        std::string out = s_dir->file("out.jpg");
        std::string cmd = "cjpeg " + options + " -outfile " + out + " " + s_dir->file("in.ppm");
        EXPECT_EQ(TvTest::runCommand(cmd), 0) << cmd;
        std::string bytes = TvTest::readFile(out);
        JpegParts parts;
        parts.scan.clear();
        std::vector<uint8_t> file(bytes.begin(), bytes.end());
        EXPECT_TRUE(parseJpeg(file, parts)) << cmd;
        original = file;
        return parts;
    }
    static TvTest::TempDir *s_dir;
    // The whole file of the last make call, kept because JpegParts lacks the headers and Huffman
    // tables needed to decode it.
    static inline std::vector<uint8_t> original;
};
TvTest::TempDir *JpegFixture::s_dir = nullptr;

// Sends one picture per case through a fresh framer, then checks the rebuilt file in three steps:
// its end markers, its parsed tables and restart interval, and its pixels.
TEST_F(JpegFixture, RebuiltFilesDecodeToTheOriginalPixels)
{
    struct Case {
        const char *name;
        const char *cjpeg;
        SendOptions send;
        bool tablesMatchQ; // the rebuilt tables must equal the file's (computed from the same Q)
    } cases[] = {
        {"type 0, Q 50", "-quality 50 -sample 2x1", {50, true, false, false}, true},
        {"type 1, Q 80", "-quality 80 -sample 2x2", {80, true, false, false}, true},
        {"type 1, Q 255 with tables in band", "-quality 90 -sample 2x2", {255, true, false, false}, true},
        {"type 0, 16-bit tables in band", "-quality 3 -sample 2x1", {255, true, false, false}, true},
        {"type 65 with restart interval, Q 50", "-quality 50 -sample 2x2 -restart 1", {50, true, true, false}, true},
        {"type 64 with restart interval, tables in band",
         "-quality 70 -sample 2x1 -restart 2",
         {128, true, true, false},
         true},
        {"size from x-dimensions", "-quality 50 -sample 2x2", {50, true, false, true}, true},
        // One table for every component: 64 bytes in band (128 with 16-bit entries), used for both.
        {"type 1, one table in band", "-quality 75 -sample 2x2 -qslots 0", {255, true, false, false}, false},
        {"type 0, one 16-bit table in band", "-quality 3 -sample 2x1 -qslots 0", {255, true, false, false}, false},
        {"type 1, one table in band for Q 200", "-quality 40 -sample 2x2 -qslots 0", {200, true, false, false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JpegParts parts = make(c.cjpeg);
        if (c.send.restart) {
            ASSERT_GT(parts.restartInterval, 0u);
        }
        // The size goes to the framer only where the packets carry 0 for it; elsewhere it gets
        // 0x0, so the size can only come from the main header.
        JpegFramer framer(c.send.sizeOutOfBand ? 320 : 0, c.send.sizeOutOfBand ? 240 : 0);
        auto frames = runFramer(framer, packetize(parts, c.send, 9000));
        ASSERT_EQ(frames.size(), 1u);
        const std::vector<uint8_t> &f = frames[0].data;
        ASSERT_GT(f.size(), 4u);
        EXPECT_EQ(f[0], 0xFF);
        EXPECT_EQ(f[1], 0xD8);
        EXPECT_EQ(f[f.size() - 2], 0xFF);
        EXPECT_EQ(f[f.size() - 1], 0xD9);
        JpegParts rebuilt;
        ASSERT_TRUE(parseJpeg(f, rebuilt));
        EXPECT_EQ(rebuilt.restartInterval, parts.restartInterval);
        // Baseline frames allow 8-bit tables only, so a file with 16-bit entries has to be rebuilt
        // with the SOF1 marker.
        EXPECT_EQ(rebuilt.extendedFrame, parts.precision != 0);
        if (c.tablesMatchQ) {
            // For Q below 128 no tables were sent, so equality here shows that the framer computes
            // the same ones from Q as cjpeg does from its quality.
            EXPECT_EQ(rebuilt.tables, parts.tables);
        } else {
            // The one table, twice.
            ASSERT_TRUE(parts.tables.size() == 64 || parts.tables.size() == 128) << parts.tables.size();
            std::vector<uint8_t> twice = parts.tables;
            twice.insert(twice.end(), parts.tables.begin(), parts.tables.end());
            EXPECT_EQ(rebuilt.tables, twice);
        }
        int w = 0, h = 0, ow = 0, oh = 0;
        auto pixels = decodeJpeg(f, w, h);
        auto expected = decodeJpeg(original, ow, oh);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        ASSERT_FALSE(pixels.empty());
        // Exact equality is fair, without a tolerance: the same coefficients, tables and decoder
        // give the same pixels.
        EXPECT_TRUE(pixels == expected);
    }
}

// Six pictures go through one framer and three come out: the first with tables in band, the second
// that reuses them, and the last after three that must be dropped. Timestamps tell which ones
// survived.
TEST_F(JpegFixture, TablesLeftOutReuseTheOnesOfTheirQAndLossDropsTheFrame)
{
    JpegParts parts = make("-quality 60 -sample 2x2");
    JpegFramer framer;
    std::vector<Payload> payloads = packetize(parts, {200, true, false, false}, 1000);
    size_t perFrame = payloads.size();
    // With three fragments or more, taking out the second leaves a first fragment and a later one
    // on either side of the gap.
    ASSERT_GE(perFrame, 3u);
    auto second = packetize(parts, {200, false, false, false}, 4000); // Q 200 without its tables
    payloads.insert(payloads.end(), second.begin(), second.end());
    auto lostMiddle = packetize(parts, {200, false, false, false}, 7000);
    lostMiddle.erase(lostMiddle.begin() + 1);
    // After the erase, index 1 is the former third fragment, at offset 1800: the first one to
    // arrive after the gap.
    lostMiddle[1].lossBefore = true;
    payloads.insert(payloads.end(), lostMiddle.begin(), lostMiddle.end());
    auto lostFirst = packetize(parts, {200, false, false, false}, 10000);
    lostFirst.erase(lostFirst.begin());
    // What arrives first is now the fragment at offset 900, so the picture has neither its start
    // nor its table header.
    lostFirst[0].lossBefore = true;
    payloads.insert(payloads.end(), lostFirst.begin(), lostFirst.end());
    auto unknownTables = packetize(parts, {255, false, false, false}, 13000); // Q 255 must carry its tables
    payloads.insert(payloads.end(), unknownTables.begin(), unknownTables.end());
    auto last = packetize(parts, {50, true, false, false}, 16000);
    payloads.insert(payloads.end(), last.begin(), last.end());

    auto frames = runFramer(framer, payloads);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].rtpTimestamp, 1000u);
    EXPECT_EQ(frames[1].rtpTimestamp, 4000u);
    EXPECT_EQ(frames[2].rtpTimestamp, 16000u);
    // Byte equality shows that the kept tables went into the second file just as the ones in band
    // went into the first.
    EXPECT_EQ(frames[0].data, frames[1].data);
    EXPECT_FALSE(frames[1].packetLost);
    // The losses hit the pictures at 7000 and 10000, which gave no frame, so the next frame
    // delivered has to report them.
    EXPECT_TRUE(frames[2].packetLost);
    int w = 0, h = 0;
    EXPECT_FALSE(decodeJpeg(frames[1].data, w, h).empty());
}

// In-band tables must be one or two whole tables: any other length drops the frame with one warning.
TEST_F(JpegFixture, InBandTablesOfOtherLengthsAreRefused)
{
    const JpegParts parts = make("-quality 60 -sample 2x2");
    ASSERT_EQ(parts.tables.size(), 128u);
    const struct {
        size_t length;
        bool framed;
    } cases[] = {{0, false},   {1, false},   {63, false}, {64, true}, {65, false},
                 {100, false}, {127, false}, {128, true}, {192, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        JpegParts cut = parts;
        // Shorter lengths cut the real tables and 192 pads them with ones. The values do not
        // matter here, only whether the length is accepted: 64, 128 and 192 must give a frame.
        cut.tables.resize(c.length, 1);
        // A new framer for each case, so that no tables from an earlier one can stand in for
        // refused ones.
        JpegFramer framer;
        const auto frames = runFramer(framer, packetize(cut, {255, true, false, false}, 9000));
        ASSERT_EQ(frames.size(), c.framed ? 1u : 0u);
        if (c.framed) {
            int w = 0, h = 0;
            // Only a clean decode is asked for: with changed tables the pixels need not match the
            // original.
            EXPECT_FALSE(decodeJpeg(frames[0].data, w, h).empty());
        }
    }
}

// ffmpeg, as an RTP sender, gives the one quantisation table of its JPEG pictures in band (Q 255, 64 bytes):
// every picture it sends is rebuilt and decodes at its size.
TEST(JpegSender, FfmpegPicturesWithOneTableDecode)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The port in a is still 0, so the system picks a free one and getsockname reads it back. The
    // socket must be bound before ffmpeg starts, as the port goes into its URL and early packets
    // would otherwise be lost.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length), 0);
    TvTest::PeerProcess sender;
    // Reading at native rate spreads the 20 pictures over about 2 seconds. The default Huffman
    // tables are required because RTP JPEG does not carry any: the receiver puts in the standard
    // ones.
    ASSERT_TRUE(sender.start({"ffmpeg",
                              "-nostdin",
                              "-v",
                              "error",
                              "-re",
                              "-f",
                              "lavfi",
                              "-i",
                              "testsrc=size=320x240:rate=10",
                              "-frames:v",
                              "20",
                              "-c:v",
                              "mjpeg",
                              "-huffman",
                              "default",
                              "-pix_fmt",
                              "yuvj420p",
                              "-f",
                              "rtp",
                              "rtp://127.0.0.1:" + std::to_string(ntohs(a.sin_port))}));
    JpegFramer framer;
    std::vector<PendingFrame> frames;
    std::vector<uint8_t> packet(MaxRtpPacketSize);
    const int64_t deadline = monotonicMicros() + 15000000;
    // Five of the 20 pictures are enough; the deadline ends the loop if ffmpeg sends too little,
    // and the count check below then fails.
    while (frames.size() < 5 && monotonicMicros() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // The short wait lets the loop look at the deadline even when nothing arrives.
        if (::poll(&p, 1, 200) <= 0)
            continue;
        const ssize_t n = ::recv(fd, packet.data(), packet.size(), 0);
        // A failed recv is passed on as length 0, which leaves no header to parse. Payload type 26
        // is the static number for JPEG.
        const auto header = parseRtpHeader(packet.data(), n > 0 ? size_t(n) : 0);
        if (!header || header->payloadType != 26)
            continue;
        // No loss is ever signalled here: sequence numbers are not checked, as the packets come
        // over loopback in order.
        framer.processPacket(*header, packet.data() + header->payloadOffset, header->payloadSize, false, frames);
    }
    ::close(fd);
    ASSERT_GE(frames.size(), 5u);
    for (const PendingFrame &f : frames) {
        int w = 0, h = 0;
        EXPECT_FALSE(decodeJpeg(f.data, w, h).empty());
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
    }
}

} // namespace

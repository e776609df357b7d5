/*
 * Rebuilds complete JPEG images from RTP fragments, which carry scan data but not the usual JPEG
 * headers. For the fragment at offset 0, processPacket calls startFrame, which reads the optional
 * restart and quantization headers, chooses the tables and puts the output of buildHeaders in
 * front of the data. Later fragments are appended as long as their offsets follow on without a
 * gap. m_frame collects the image, m_nextOffset holds the expected offset, and m_tables remembers
 * tables by Q for frames that leave them out.
 */
#include "media/access/rtsp/PayloadFormats.h"

#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstring>

namespace TvRtsp
{

namespace
{
// Example tables of the JPEG standard (ITU T.81 annex K), in natural order.
const uint8_t kLumaQuant[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
const uint8_t kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Natural position of each zig-zag position.
const uint8_t kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                             41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                             30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Each counts array goes with a values array, and the counts must add up to the number of values:
// 12 for the DC pairs, 162 for the AC pairs. A decoder finds the end of the values from that sum,
// while putHuffman takes the segment length from the array size.
const uint8_t kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const uint8_t kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcLumaValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
const uint8_t kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uint8_t kAcChromaValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Sizes of the payload headers in the order they appear: the main header, then a restart header
// for types 64 to 127, then a quantization header for Q 128 and above in the fragment at offset 0.
constexpr size_t MainHeaderSize = 8;
constexpr size_t RestartHeaderSize = 4;
constexpr size_t QuantHeaderSize = 4;

// JPEG stores 16-bit numbers with the high byte first. Bits above the sixteenth are lost, so
// callers keep x at 65535 or less.
void put16(std::vector<uint8_t> &v, unsigned x)
{
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

void putHuffman(std::vector<uint8_t> &v, uint8_t tableClassAndId, const uint8_t bits[16], const uint8_t *values,
                size_t count)
{
    v.push_back(0xFF);
    v.push_back(0xC4);
    // The length counts itself, the class byte, the 16 counts and the values, but not the marker:
    // 31 for 12 values, 181 for 162.
    put16(v, unsigned(2 + 1 + 16 + count));
    v.push_back(tableClassAndId);
    v.insert(v.end(), bits, bits + 16);
    v.insert(v.end(), values, values + count);
}

// JPEG headers up to the start of the scan; tables: a precision byte (bit i: table i has 16-bit entries)
// followed by the two tables.
void buildHeaders(std::vector<uint8_t> &v, unsigned type, unsigned width, unsigned height, unsigned restartInterval,
                  const std::vector<uint8_t> &tables)
{
    v.push_back(0xFF);
    v.push_back(0xD8);
    uint8_t precision = tables[0];
    // The tables follow the precision byte without padding, so the second one's place depends on
    // the size of the first: with precision 2, table 0 fills bytes 1 to 64 and table 1 bytes 65 to
    // 192.
    size_t pos = 1;
    for (unsigned id = 0; id < 2; ++id) {
        size_t n = (precision >> id) & 1 ? 128 : 64;
        v.push_back(0xFF);
        v.push_back(0xDB);
        put16(v, unsigned(2 + 1 + n));
        // High four bits: 1 for 16-bit entries; low four bits: the table number that the
        // components refer to below.
        v.push_back(uint8_t((n == 128 ? 0x10 : 0) | id));
        v.insert(v.end(), tables.begin() + long(pos), tables.begin() + long(pos + n));
        pos += n;
    }
    // Interval 0 means no restart markers, so the segment is left out.
    if (restartInterval) {
        v.push_back(0xFF);
        v.push_back(0xDD);
        put16(v, 4);
        put16(v, restartInterval);
    }
    // 16-bit tables need the extended sequential process.
    v.push_back(0xFF);
    v.push_back(precision ? 0xC1 : 0xC0);
    put16(v, 17);
    v.push_back(8);
    put16(v, height);
    put16(v, width);
    v.push_back(3);
    // Type 0: 4:2:2 (luminance 2x1), type 1: 4:2:0 (2x2); chrominance uses table 1.
    const uint8_t comps[3][3] = {{1, uint8_t(type == 0 ? 0x21 : 0x22), 0}, {2, 0x11, 1}, {3, 0x11, 1}};
    for (const auto &c : comps)
        v.insert(v.end(), c, c + 3);
    putHuffman(v, 0x00, kDcLumaBits, kDcValues, sizeof kDcValues);
    putHuffman(v, 0x10, kAcLumaBits, kAcLumaValues, sizeof kAcLumaValues);
    putHuffman(v, 0x01, kDcChromaBits, kDcValues, sizeof kDcValues);
    putHuffman(v, 0x11, kAcChromaBits, kAcChromaValues, sizeof kAcChromaValues);
    v.push_back(0xFF);
    v.push_back(0xDA);
    put16(v, 12);
    v.push_back(3);
    // The selectors name the Huffman tables written above: component 1 uses DC and AC table 0, the
    // two chrominance components use table 1 of each.
    const uint8_t scan[3][2] = {{1, 0x00}, {2, 0x11}, {3, 0x11}};
    for (const auto &c : scan)
        v.insert(v.end(), c, c + 2);
    v.push_back(0);  // spectral selection start
    v.push_back(63); // and end
    v.push_back(0);  // successive approximation
}
} // namespace

// Fills 64 luminance and then 64 chrominance entries of 8 bits in zig-zag order, the order a JPEG
// table segment needs. For q outside 1 to 99 it returns false and leaves tables untouched.
bool jpegTablesForQuality(int q, uint8_t tables[128])
{
    if (q < 1 || q > 99)
        return false;
    // Percentage applied to the example tables. The first luminance entry, 16, becomes 32 at q 25
    // (factor 200), stays 16 at q 50 (100) and becomes 8 at q 75 (50).
    int factor = q < 50 ? 5000 / q : 200 - q * 2;
    for (int i = 0; i < 64; ++i) {
        int luma = (kLumaQuant[kZigZag[i]] * factor + 50) / 100;
        int chroma = (kChromaQuant[kZigZag[i]] * factor + 50) / 100;
        // Both limits are reached: at q 99 (factor 2) 16 comes out as 0 and is raised to 1, as a
        // quantizer must not be zero; at q 1 (factor 5000) it comes out as 800 and is cut to 255.
        tables[i] = uint8_t(std::clamp(luma, 1, 255));
        tables[64 + i] = uint8_t(std::clamp(chroma, 1, 255));
    }
    return true;
}

// Reads the headers of a frame's first fragment and opens the frame. p moves past each header
// read, so on success it points at the scan data. On false no new frame has been opened, and
// processPacket has to put one in place.
bool JpegFramer::startFrame(const RtpHeader &header, const uint8_t *main, const uint8_t *&p, const uint8_t *end,
                            std::vector<PendingFrame> &out)
{
    unsigned type = main[4];
    unsigned q = main[5];
    // Sizes travel in units of 8 pixels, so one byte reaches 2040 at most. A zero falls back to
    // the size from the session description.
    unsigned width = unsigned(main[6]) * 8;
    unsigned height = unsigned(main[7]) * 8;
    if (width == 0)
        width = m_sdpWidth;
    if (height == 0)
        height = m_sdpHeight;
    unsigned restartInterval = 0;
    if (type >= 64 && type <= 127) {
        if (end - p < long(RestartHeaderSize))
            return false;
        restartInterval = unsigned(p[0] << 8 | p[1]);
        p += RestartHeaderSize;
        // Types 64 to 127 are types 0 to 63 with a restart header: 65 is handled as type 1, 4:2:0,
        // from here on.
        type -= 64;
    }
    // Logs only the first dropped frame of this framer, as the same cause usually returns with
    // every frame. It returns false so that callers can leave in the same statement.
    auto warn = [&](const char *what, unsigned value) {
        if (!m_warned) {
            m_warned = true;
            TkCore::logWarning("[RTSP] JPEG frames with %s %u dropped", what, value);
        }
        return false;
    };
    if (type > 1)
        return warn("type", main[4]);
    if (width == 0 || height == 0 || width > 65535 || height > 65535)
        return warn("no size, width", width);
    std::vector<uint8_t> tables;
    if (q >= 128) {
        if (end - p < long(QuantHeaderSize))
            return false;
        uint8_t precision = p[1];
        size_t length = size_t(p[2] << 8 | p[3]);
        p += QuantHeaderSize;
        // The length comes from the packet, so it is checked against the bytes left before
        // anything is copied.
        if (length > size_t(end - p))
            return false;
        if (length == 0) {
            // Left out: the tables this Q had before (Q 255 changes them with every frame).
            auto it = m_tables.find(uint8_t(q));
            if (q == 255 || it == m_tables.end())
                return warn("unknown tables, Q", q);
            tables = it->second;
        } else {
            // Bit 0 of the precision doubles the first table and bit 1 the second: precision 0
            // needs 64 + 64 bytes, precision 1 needs 128 + 64.
            const size_t first = (precision & 1) ? 128 : 64;
            const size_t second = (precision & 2) ? 128 : 64;
            if (length >= first + second) {
                tables.push_back(precision & 3);
                tables.insert(tables.end(), p, p + first + second);
            } else if (length == first) {
                // One table, as senders give a JPEG whose components share it: it serves both.
                tables.push_back((precision & 1) ? 3 : 0);
                tables.insert(tables.end(), p, p + first);
                tables.insert(tables.end(), p, p + first);
            } else {
                return warn("short tables, Q", q);
            }
            // Q 128 to 254 stand for fixed tables, so a later frame with length 0 can use them
            // again.
            if (q != 255)
                m_tables[uint8_t(q)] = tables;
        }
        // Skips the stated length, not just the bytes used, so that extra table bytes do not end
        // up in the scan data.
        p += length;
    } else {
        tables.resize(129);
        // Precision 0: the tables computed from Q have 8-bit entries.
        tables[0] = 0;
        if (!jpegTablesForQuality(int(q), tables.data() + 1))
            return warn("Q", q);
    }
    // The frame is opened only after the last check that can fail, so headers and data go in
    // together or not at all.
    m_frame.begin(header.timestamp);
    std::vector<uint8_t> headers;
    headers.reserve(700);
    buildHeaders(headers, type, width, height, restartInterval, tables);
    m_frame.append(headers.data(), headers.size(), frameLimit(), out);
    return true;
}

void JpegFramer::processPacket(const RtpHeader &header, const uint8_t *payload, size_t size, bool lossBefore,
                               std::vector<PendingFrame> &out)
{
    if (lossBefore && m_frame.inProgress())
        m_frame.damage();
    else if (lossBefore)
        m_frame.noteLoss();
    if (size < MainHeaderSize) {
        m_frame.damage();
        return;
    }
    const uint8_t *p = payload + MainHeaderSize;
    const uint8_t *end = payload + size;
    // Position of this fragment within the scan data, 24 bits with the high byte first.
    size_t offset = size_t(payload[1]) << 16 | size_t(payload[2]) << 8 | payload[3];
    if (m_frame.inProgress() && header.timestamp != m_frame.timestamp())
        m_frame.drop(); // its last packet never came
    if (offset == 0) {
        if (!startFrame(header, payload, p, end, out)) {
            // The frame is reopened as damaged under the same timestamp. Later fragments then find
            // it in progress and skip their data, and the marker packet finishes it.
            m_frame.drop();
            m_frame.begin(header.timestamp);
            m_frame.damage();
            if (header.marker)
                m_frame.finish(out);
            return;
        }
        m_nextOffset = 0;
    } else {
        if (!m_frame.inProgress()) {
            // The frame's first packet is missing.
            m_frame.begin(header.timestamp);
            m_frame.damage();
        } else if (offset != m_nextOffset) {
            // A gap, a repeated fragment or a changed order breaks the scan data, and the offset
            // shows it even where no loss was reported.
            m_frame.damage();
        }
        // Data of a damaged frame is no longer appended, but the marker must still finish it so
        // that the next frame starts afresh.
        if (m_frame.damaged()) {
            if (header.marker)
                m_frame.finish(out);
            return;
        }
        // Restart and table headers of later fragments repeat the first ones.
        if (payload[4] >= 64 && payload[4] <= 127) {
            if (end - p < long(RestartHeaderSize)) {
                m_frame.damage();
                return;
            }
            p += RestartHeaderSize;
        }
    }
    // Offsets count scan data only. A first packet of 1000 bytes with 8 bytes of main header and 4
    // + 128 of tables leaves 860, so the next fragment must have offset 860.
    size_t data = size_t(end - p);
    m_nextOffset = offset + data;
    m_frame.append(p, data, frameLimit(), out);
    if (header.marker) {
        if (m_frame.accepting()) {
            const std::vector<uint8_t> &d = m_frame.data();
            // Some senders already include the end marker in the data; it is added only where the
            // last two bytes are not FF D9.
            bool hasEnd = d.size() >= 2 && d[d.size() - 2] == 0xFF && d[d.size() - 1] == 0xD9;
            if (!hasEnd) {
                static const uint8_t eoi[2] = {0xFF, 0xD9};
                m_frame.append(eoi, 2, frameLimit(), out);
            }
        }
        m_frame.finish(out);
    }
}

} // namespace TvRtsp

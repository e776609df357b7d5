/*
 * Assembles an AVI file in memory from streams, INFO texts and chunks that the add calls merely
 * collect. build() first totals the chunks of each stream, because the headers come before the
 * data they describe, then writes the header list, the INFO list, the movi list and the index.
 * Sizes not known in advance are written as zero and patched once the content is there. build()
 * changes nothing in the object, so it can be called again after more has been added.
 */
#include "support/media/AviBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace FhTest
{

namespace
{

using Bytes = AviBuilder::Bytes;

// Shifting bytes out gives little-endian order, as RIFF wants, whatever the host's order: 0x10
// becomes 10 00 00 00.
void put32(Bytes &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void put16(Bytes &out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Writes exactly four bytes: a shorter tag is padded with blanks, a longer one is cut.
void putTag(Bytes &out, const std::string &tag)
{
    for (size_t i = 0; i < 4; ++i)
        out.push_back(i < tag.size() ? uint8_t(tag[i]) : uint8_t(' '));
}

// Overwrites four bytes already in the buffer and doesn't grow it, so the place must have been
// reserved with put32.
void set32(Bytes &out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(v >> (8 * i));
}

// The size field leaves out the padding byte that keeps the next chunk on an even offset: 3 bytes
// of data give a size of 3 but take 8 + 3 + 1 = 12 bytes.
void chunk(Bytes &out, const std::string &tag, const Bytes &data)
{
    putTag(out, tag);
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2)
        out.push_back(0);
}

// Opens a LIST and returns where its size goes.
size_t openList(Bytes &out, const std::string &type)
{
    putTag(out, "LIST");
    const size_t at = out.size();
    put32(out, 0);
    putTag(out, type);
    return at;
}

// The size counts the list's type tag and all that follows, but not the size field itself, hence
// the 4. Inner lists must be closed before outer ones; an empty list gets size 4.
void closeList(Bytes &out, size_t at)
{
    set32(out, at, uint32_t(out.size() - at - 4));
}

// Two digits of stream number and two letters of kind, such as "01wb" for audio in stream 1. The
// buffer holds just these four and the terminator, so stream numbers must stay below 100.
std::string chunkId(int stream, char kind)
{
    char id[5];
    std::snprintf(id, sizeof id, "%02d%s", stream, kind == 'v' ? "dc" : kind == 'a' ? "wb" : "tx");
    return id;
}

} // namespace

int AviBuilder::addVideo(const std::string &fourcc, int width, int height, int fps)
{
    Stream s;
    s.kind = 'v';
    s.fourcc = fourcc;
    s.width = width;
    s.height = height;
    s.rate = fps;
    m_streams.push_back(s);
    return int(m_streams.size()) - 1;
}

int AviBuilder::addAudio(uint16_t formatTag, int sampleRate)
{
    Stream s;
    s.kind = 'a';
    s.formatTag = formatTag;
    s.rate = sampleRate;
    m_streams.push_back(s);
    return int(m_streams.size()) - 1;
}

int AviBuilder::addData(int fps)
{
    Stream s;
    s.kind = 'd';
    s.rate = fps;
    m_streams.push_back(s);
    return int(m_streams.size()) - 1;
}

void AviBuilder::addInfo(const std::string &key, const std::string &value)
{
    m_infos.emplace_back(key, value);
}

// The stream number isn't checked here, but build() indexes its tables with it, so it must be one
// that an add call returned.
void AviBuilder::addChunk(int stream, const Bytes &data, bool key)
{
    m_chunks.push_back({stream, data, key});
}

std::string AviBuilder::frameMeta(int64_t seconds, int64_t microseconds, const std::string &more)
{
    char text[96];
    // Microseconds are padded to six digits: 12 s and 5 us give "12,000005".
    std::snprintf(text, sizeof text, "w4k-frame-meta;frame-timestamp:%lld,%06lld", static_cast<long long>(seconds),
                  static_cast<long long>(microseconds));
    return text + more;
}

Bytes AviBuilder::build() const
{
    std::vector<uint32_t> counts(m_streams.size(), 0);
    std::vector<uint32_t> bytes(m_streams.size(), 0);
    uint32_t largest = 0;
    for (const Chunk &c : m_chunks) {
        ++counts[size_t(c.stream)];
        bytes[size_t(c.stream)] += uint32_t(c.data.size());
        largest = std::max(largest, uint32_t(c.data.size()));
    }
    int width = 0, height = 0, fps = 25;
    uint32_t videoFrames = 0;
    // The main header has room for one picture size and rate; with several video streams the last
    // one sets them, and with none the size stays 0 x 0 at 25 fps.
    for (size_t i = 0; i < m_streams.size(); ++i)
        if (m_streams[i].kind == 'v') {
            width = m_streams[i].width;
            height = m_streams[i].height;
            fps = m_streams[i].rate;
            videoFrames = counts[i];
        }

    Bytes out;
    putTag(out, "RIFF");
    put32(out, 0);
    putTag(out, "AVI ");

    const size_t hdrl = openList(out, "hdrl");
    Bytes avih;
    // Microseconds per frame, 40000 at 25 fps; the fallback avoids a division by zero.
    put32(avih, uint32_t(1000000 / (fps > 0 ? fps : 25)));
    put32(avih, 0);
    put32(avih, 0);
    put32(avih, 0x10); // has an index
    put32(avih, videoFrames);
    put32(avih, 0);
    put32(avih, uint32_t(m_streams.size()));
    put32(avih, largest);
    put32(avih, uint32_t(width));
    put32(avih, uint32_t(height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);
    chunk(out, "avih", avih);

    for (size_t i = 0; i < m_streams.size(); ++i) {
        const Stream &s = m_streams[i];
        const size_t strl = openList(out, "strl");
        Bytes strh;
        putTag(strh, s.kind == 'v' ? "vids" : s.kind == 'a' ? "auds" : "dats");
        // The string of four zero bytes has length 4, so putTag writes the zeros and doesn't pad
        // with blanks.
        putTag(strh, s.kind == 'v' ? s.fourcc : std::string(4, '\0'));
        put32(strh, 0);
        put16(strh, 0);
        put16(strh, 0);
        put32(strh, 0);
        put32(strh, 1);                                    // scale
        put32(strh, uint32_t(s.rate));                     // rate
        put32(strh, 0);                                    // start
        // Audio length is in samples, which equals bytes for 8-bit mono; the other kinds count
        // chunks.
        put32(strh, s.kind == 'a' ? bytes[i] : counts[i]); // length
        put32(strh, largest);                              // suggested buffer size
        put32(strh, 0xFFFFFFFFu);                          // quality
        put32(strh, s.kind == 'a' ? 1 : 0);                // sample size
        put16(strh, 0);
        put16(strh, 0);
        put16(strh, uint16_t(s.width));
        put16(strh, uint16_t(s.height));
        chunk(out, "strh", strh);
        Bytes strf;
        if (s.kind == 'v') {
            // The size of the BITMAPINFOHEADER that follows, this field included; the four zeros
            // at the end complete its 40 bytes.
            put32(strf, 40);
            put32(strf, uint32_t(s.width));
            put32(strf, uint32_t(s.height));
            put16(strf, 1);
            put16(strf, 24);
            putTag(strf, s.fourcc);
            put32(strf, uint32_t(s.width * s.height * 3));
            for (int k = 0; k < 4; ++k)
                put32(strf, 0);
        } else if (s.kind == 'a') {
            put16(strf, s.formatTag);
            put16(strf, 1);
            put32(strf, uint32_t(s.rate));
            // Bytes per second equal the sample rate, since a sample is one byte on one channel.
            put32(strf, uint32_t(s.rate));
            put16(strf, 1);
            put16(strf, 8);
            put16(strf, 0);
        } else {
            put32(strf, 0);
        }
        chunk(out, "strf", strf);
        closeList(out, strl);
    }
    closeList(out, hdrl);

    if (!m_infos.empty()) {
        const size_t info = openList(out, "INFO");
        for (const auto &[key, value] : m_infos) {
            Bytes text(value.begin(), value.end());
            // The terminating zero is part of the text and is counted in the chunk's size.
            text.push_back(0);
            chunk(out, key, text);
        }
        closeList(out, info);
    }

    const size_t movi = openList(out, "movi");
    // openList returns the place of the size, so the "movi" tag is 4 bytes further on. Index
    // offsets are counted from that tag.
    const size_t moviTag = movi + 4;
    Bytes index;
    for (const Chunk &c : m_chunks) {
        const std::string id = chunkId(c.stream, m_streams[size_t(c.stream)].kind);
        putTag(index, id);
        put32(index, c.key ? 0x10 : 0);
        // Must be taken before the chunk is appended, so that it points at the chunk's id. The
        // first chunk is at 4; after one with 3 data bytes the next is at 4 + 12 = 16.
        put32(index, uint32_t(out.size() - moviTag));
        put32(index, uint32_t(c.data.size()));
        chunk(out, id, c.data);
    }
    closeList(out, movi);
    chunk(out, "idx1", index);
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    set32(out, 4, uint32_t(out.size() - 8));
    return out;
}

// Replaces an existing file. If it can't be opened, the write does nothing and the result is
// false.
bool AviBuilder::write(const std::string &path) const
{
    const Bytes data = build();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    return bool(file);
}

} // namespace FhTest

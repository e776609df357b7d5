#pragma once
// Writes a tree of RIFF chunks front to back: counts what it wrote, keeps the
// open chunks and patches a chunk's size when it is closed with another size
// than its header said. Earlier bytes can be rewritten in place.

#include "toolkit/core/String.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// Chunk offsets and sizes are 32-bit: nothing may end past this position.
constexpr uint64_t RiffMaxPosition = 0xFFFFFFFFull;

struct RIFFTagEntry {
    uint32_t offset = 0;
    uint32_t declaredSize = 0;
    uint32_t accumulatedSize = 0;
};

class RIFFFile
{
public:
    RIFFFile() = default;
    RIFFFile(const RIFFFile &) = delete;
    RIFFFile &operator=(const RIFFFile &) = delete;
    virtual ~RIFFFile();

    void setFileName(const TkCore::String &fileName) { m_fileName = fileName; }
    const TkCore::String &fileName() const { return m_fileName; }
    bool open();
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // Bytes written as counted: chunk headers, data, pad bytes and raw data.
    uint64_t position() const { return m_position; }
    size_t openChunks() const { return m_open.size(); }

    // A LIST or RIFF chunk is begun with size 4 and its list type as data.
    bool beginChunk(const char id[4], uint32_t size, const void *data);
    bool writeData(uint32_t length, const void *data);
    bool endChunk();
    bool writeChunk(const char id[4], uint32_t size, const void *data);
    // A chunk header and data (no pad byte) at an earlier offset; the size
    // written is the length rounded up to even.
    bool rewriteChunk(uint64_t offset, const char id[4], uint32_t length, const void *data);
    bool overwrite(uint64_t offset, uint32_t length, const void *data);
    bool padToEven(uint32_t &size);

    // Tests put in a lower limit to reach the 32-bit end without writing 4 GiB.
    void setPositionLimit(uint64_t limit) { m_limit = limit; }

private:
    bool put(const void *data, size_t length);
    bool seekTo(uint64_t offset);
    bool seekToEnd();
    // False when n more bytes would pass the limit.
    bool fits(uint64_t n) const { return m_position + n <= m_limit; }

    TkCore::String m_fileName;
    FILE *m_file = nullptr;
    uint64_t m_position = 0;
    uint64_t m_limit = RiffMaxPosition;
    std::vector<RIFFTagEntry> m_open;
};

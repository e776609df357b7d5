/*
 * Appends chunks to a file while a stack of open chunks tallies the bytes each one holds. A
 * closing chunk has its size field patched if the tally differs from its header, then adds its
 * whole extent to its parent, so chunks are closed innermost first. Calls that go back to earlier
 * bytes return to the end of the file and leave the counted position alone, because later appends
 * rely on both.
 */
#include "media/output/writers/RIFFFile.h"

#include "media/output/writers/RiffBytes.h"
#include "toolkit/core/TextFunctions.h"

#include <sys/types.h>

namespace
{

const uint8_t riffZeroPad[1] = {0};

} // namespace

RIFFFile::~RIFFFile()
{
    close();
}

bool RIFFFile::open()
{
    if (m_file)
        return false;
    return TkCore::fopenWide(&m_file, m_fileName.c_str(), "wb") == 0 && m_file;
}

void RIFFFile::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool RIFFFile::put(const void *data, size_t length)
{
    if (!m_file)
        return false;
    // Comes before the pointer test, so an empty write succeeds with null data.
    if (length == 0)
        return true;
    return data && std::fwrite(data, 1, length, m_file) == length;
}

bool RIFFFile::seekTo(uint64_t offset)
{
    // 64-bit seek: a position past 2 GiB must not wrap.
    return m_file && offset <= uint64_t(INT64_MAX) && fseeko(m_file, off_t(offset), SEEK_SET) == 0;
}

bool RIFFFile::seekToEnd()
{
    return m_file && fseeko(m_file, 0, SEEK_END) == 0;
}

bool RIFFFile::beginChunk(const char id[4], uint32_t size, const void *data)
{
    RIFFTagEntry entry;
    entry.offset = uint32_t(m_position);
    entry.declaredSize = size;
    // Size 5 takes 6 data bytes, 14 with the header. For 0xFFFFFFFF the sum wraps to 0, which the
    // test below catches.
    const uint32_t padded = size + (size & 1u);
    // A chunk that would end past the 32-bit range is refused before any
    // byte is written, so its offset and size are never wrapped.
    if (padded < size || !fits(uint64_t(padded) + 8))
        return false;

    uint8_t header[8];
    header[0] = uint8_t(id[0]);
    header[1] = uint8_t(id[1]);
    header[2] = uint8_t(id[2]);
    header[3] = uint8_t(id[3]);
    RiffBytes::putLe32(header + 4, size);
    bool ok = put(header, 8);
    if (ok && size != 0) {
        ok = put(data, size);
        if (ok && (size & 1u))
            ok = put(riffZeroPad, 1);
    }
    entry.accumulatedSize = padded;
    m_open.push_back(entry);
    m_position += uint64_t(padded) + 8;
    return ok;
}

bool RIFFFile::writeData(uint32_t length, const void *data)
{
    if (length == 0)
        return true;
    // Summed in 64 bits, so the largest odd length cannot wrap before the limit is tested.
    const uint64_t padded = uint64_t(length) + (length & 1u);
    if (!fits(padded))
        return false;
    bool ok = put(data, length);
    if (ok && (length & 1u))
        ok = put(riffZeroPad, 1);
    m_position += padded;
    if (!m_open.empty())
        m_open.back().accumulatedSize += uint32_t(padded);
    return ok;
}

bool RIFFFile::endChunk()
{
    if (m_open.empty())
        return false;
    const RIFFTagEntry entry = m_open.back();
    bool ok = true;
    // The pad byte of an odd chunk is not part of its size.
    if (entry.accumulatedSize != entry.declaredSize + (entry.declaredSize & 1u)) {
        // The size field follows the 4-byte id. A LIST begun with size 4 that gained a child of 10
        // data bytes tallies 4 + 10 + 8 = 22, which replaces the 4.
        uint8_t size[4];
        RiffBytes::putLe32(size, entry.accumulatedSize);
        ok = seekTo(uint64_t(entry.offset) + 4) && put(size, 4);
        // The seek stands first so that it runs even after a failed patch.
        ok = seekToEnd() && ok;
    }
    m_open.pop_back();
    if (!m_open.empty())
        m_open.back().accumulatedSize += entry.accumulatedSize + 8;
    return ok;
}

bool RIFFFile::writeChunk(const char id[4], uint32_t size, const void *data)
{
    if (!beginChunk(id, size, data))
        return false;
    return endChunk();
}

bool RIFFFile::rewriteChunk(uint64_t offset, const char id[4], uint32_t length, const void *data)
{
    uint8_t header[8];
    header[0] = uint8_t(id[0]);
    header[1] = uint8_t(id[1]);
    header[2] = uint8_t(id[2]);
    header[3] = uint8_t(id[3]);
    RiffBytes::putLe32(header + 4, length + (length & 1u));
    // These bytes were counted when first written, so no position or tally changes.
    bool ok = seekTo(offset) && put(header, 8) && put(data, length);
    ok = seekToEnd() && ok;
    return ok;
}

bool RIFFFile::overwrite(uint64_t offset, uint32_t length, const void *data)
{
    bool ok = seekTo(offset) && put(data, length);
    ok = seekToEnd() && ok;
    return ok;
}

bool RIFFFile::padToEven(uint32_t &size)
{
    if (!(size & 1u))
        return true;
    if (!fits(1) || !put(riffZeroPad, 1))
        return false;
    // The caller's size grows with the file, 7 becoming 8; on failure it stays as it was.
    ++size;
    ++m_position;
    if (!m_open.empty())
        ++m_open.back().accumulatedSize;
    return true;
}

#include "toolkit/core/Footprint.h"

#include "toolkit/core/Log.h"
#include "toolkit/core/TextFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/types.h>
#include <vector>

namespace TkCore
{

Footprint::Footprint() = default;

Footprint::~Footprint() = default;

void Footprint::update(const char *data, int len)
{
    m_digest.update(data, len);
}

void Footprint::finish()
{
    m_footprint = String::adopt(m_digest.finishHex());
}

FileFootprint::FileFootprint() = default;

void FileFootprint::setFilePath(const String &path)
{
    m_filePath = path;
}

void FileFootprint::setMaskedRegion(uint64_t start, uint64_t length)
{
    m_masked = true;
    m_regionStart = start;
    m_regionLength = length;
}

bool FileFootprint::compute(char fill)
{
    FILE *file = nullptr;
    if (m_filePath.isEmpty() || fopenWide(&file, m_filePath.c_str(), "rb") != 0 || !file) {
        logDebug("[Fooprint] Unable to open the file: %s", m_filePath.isNull() ? "" : m_filePath.c_str());
        return false;
    }

    std::vector<char> buffer(ChunkSize);
    uint64_t position = 0;
    bool failed = false;
    for (;;) {
        if (m_masked && position == m_regionStart) {
            // A fill character of 0 stands for an empty text: nothing is fed.
            if (fill != 0) {
                std::memset(buffer.data(), fill, buffer.size());
                for (uint64_t left = m_regionLength; left > 0;) {
                    uint32_t step = left < ChunkSize ? static_cast<uint32_t>(left) : ChunkSize;
                    m_digest.update(buffer.data(), static_cast<int>(step));
                    left -= step;
                }
            }
            if (m_regionLength == 0)
                break;
            const uint64_t maxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
            if (m_regionStart > maxOffset || m_regionLength > maxOffset - m_regionStart) {
                // The file cannot reach past such a region: nothing follows it.
                break;
            }
            position = m_regionStart + m_regionLength;
            if (fseeko(file, static_cast<off_t>(position), SEEK_SET) != 0) {
                failed = true;
                break;
            }
            continue;
        }
        uint64_t chunk = ChunkSize;
        if (m_masked && position < m_regionStart && m_regionStart - position < chunk)
            chunk = m_regionStart - position;
        size_t got = std::fread(buffer.data(), 1, static_cast<size_t>(chunk), file);
        if (got == 0) {
            failed = std::ferror(file) != 0;
            break;
        }
        m_digest.update(buffer.data(), static_cast<int>(got));
        position += got;
    }
    std::fclose(file);

    if (failed) {
        logError("[Fooprint] Unable to read the file: %s", m_filePath.c_str());
        // Drop the partial digest so that the next computation starts clean.
        std::free(m_digest.finishHex());
        return false;
    }
    finish();
    return true;
}

} // namespace TkCore

#include "media/types/H26XStream.h"

bool H26XStream::findStartCode(uint64_t &position) const
{
    if (!m_cursor || position + 3 >= m_remaining)
        return false;
    uint64_t j = position;
    while (j + 3 < m_remaining) {
        const uint8_t third = m_cursor[j + 2];
        if (third > 1) {
            // No start code can begin at j, j + 1 or j + 2.
            j += 3;
            continue;
        }
        if (third == 1 && m_cursor[j] == 0 && m_cursor[j + 1] == 0) {
            position = j;
            return true;
        }
        ++j;
    }
    // Past the last offset tested (a skip may have stepped beyond it).
    position = j < m_remaining - 3 ? j : m_remaining - 3;
    return false;
}

TkCore::Vector<NALData> H26XStream::splitNalUnits(const uint8_t *data, uint32_t length)
{
    TkCore::Vector<NALData> units;
    m_cursor = data;
    m_remaining = data ? length : 0;
    auto startsWith = [&](std::initializer_list<uint8_t> code) {
        if (m_remaining < code.size())
            return false;
        uint64_t i = 0;
        for (uint8_t b : code)
            if (m_cursor[i++] != b)
                return false;
        return true;
    };
    for (;;) {
        if (startsWith({0, 0, 1})) {
            m_cursor += 3;
            m_remaining -= 3;
        } else if (startsWith({0, 0, 0, 1})) {
            m_cursor += 4;
            m_remaining -= 4;
        }
        uint64_t found = 0;
        if (m_remaining <= 3 || !findStartCode(found)) {
            units.append(NALData{m_cursor, uint32_t(m_remaining)});
            break;
        }
        uint64_t unitSize = found;
        while (unitSize > 0 && m_cursor[unitSize - 1] == 0)
            --unitSize;
        units.append(NALData{m_cursor, uint32_t(unitSize)});
        m_cursor += found;
        m_remaining -= found;
    }
    m_cursor = nullptr;
    m_remaining = 0;
    return units;
}

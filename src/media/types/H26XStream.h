#pragma once
// Parser of an H.26x Annex B byte stream: cuts a buffer into NAL units at
// start codes and hands each unit to its implementation.

#include "toolkit/core/Vector.h"

#include <cstdint>

// A view of one NAL unit (header first) inside the caller's buffer.
struct NALData {
    const uint8_t *data = nullptr;
    uint32_t size = 0;
};

class H26XStream
{
public:
    H26XStream() = default;
    H26XStream(const H26XStream &) = delete;
    H26XStream &operator=(const H26XStream &) = delete;
    virtual ~H26XStream() = default;

    virtual bool processData(const uint8_t *data, uint32_t length) = 0;
    virtual bool processNalUnit(const uint8_t *data, uint32_t length) = 0;

    // The units of the buffer in order; never empty. A start code counts only
    // with at least one byte after it; zero bytes in front of a start code
    // belong to the byte stream, not to the unit before it; data without a
    // start code is one unit.
    TkCore::Vector<NALData> splitNalUnits(const uint8_t *data, uint32_t length);
    // Next 00 00 01 at or after position in the buffer being split (a byte
    // must follow it); on failure position is left after the last offset tested.
    bool findStartCode(uint64_t &position) const;

protected:
    const uint8_t *m_cursor = nullptr;
    uint64_t m_remaining = 0;
};

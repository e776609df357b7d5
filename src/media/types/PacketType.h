#pragma once
// Which depacketizer a packet needs.

#include <cstdint>

class PacketType
{
public:
    enum Value : int32_t { None = 0, WholeFrame = 1, MxPEG = 2, H264 = 3, H265 = 4 };

    PacketType() {}
    PacketType(int32_t value) : m_value(value) {}
    PacketType(const PacketType &) = default;
    virtual ~PacketType() = default;

    PacketType &operator=(const PacketType &) = default;
    bool operator==(const PacketType &other) const { return m_value == other.m_value; }
    bool operator!=(const PacketType &other) const { return m_value != other.m_value; }

    int32_t value() const { return m_value; }
    bool isValid() const { return m_value != None; }

private:
    int32_t m_value = None;
};

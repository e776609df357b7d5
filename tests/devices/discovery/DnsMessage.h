#pragma once
// Builds DNS answer datagrams byte by byte for the parser tests and the
// mDNS peers of the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace TvTest
{

class DnsMessage
{
public:
    explicit DnsMessage(uint16_t flags = 0x8400)
    {
        u16(0);
        u16(flags);
        for (int i = 0; i < 4; ++i)
            u16(0);
    }
    DnsMessage &u8(unsigned value)
    {
        bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    DnsMessage &u16(unsigned value) { return u8(value >> 8).u8(value); }
    DnsMessage &u32(uint32_t value) { return u16(value >> 16).u16(value & 0xFFFF); }
    DnsMessage &raw(const std::string &text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Dotted name in labels, with its terminating zero unless a pointer follows.
    DnsMessage &name(const std::string &dotted, bool terminate = true)
    {
        size_t start = 0;
        while (start < dotted.size()) {
            size_t dot = dotted.find('.', start);
            if (dot == std::string::npos)
                dot = dotted.size();
            u8(static_cast<unsigned>(dot - start)).raw(dotted.substr(start, dot - start));
            start = dot + 1;
        }
        return terminate ? u8(0) : *this;
    }
    DnsMessage &pointer(unsigned offset) { return u16(0xC000 | offset); }
    // Owner name, type, class, ttl and the data length; the data follows.
    DnsMessage &record(const std::string &owner, unsigned type, unsigned dataLength)
    {
        return name(owner).u16(type).u16(0x8001).u32(120).u16(dataLength);
    }
    DnsMessage &ptr(const std::string &owner, const std::string &target)
    {
        return record(owner, 12, static_cast<unsigned>(target.size() + 2)).name(target);
    }
    DnsMessage &a(const std::string &owner, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
    {
        return record(owner, 1, 4).u8(b0).u8(b1).u8(b2).u8(b3);
    }
    // TXT data from its entries, each with its length byte.
    DnsMessage &txt(const std::string &owner, const std::vector<std::string> &entries)
    {
        size_t total = 0;
        for (const std::string &e : entries)
            total += e.size() + 1;
        record(owner, 16, static_cast<unsigned>(total));
        for (const std::string &e : entries)
            u8(static_cast<unsigned>(e.size())).raw(e);
        return *this;
    }
    size_t size() const { return bytes.size(); }
    std::vector<uint8_t> bytes;
};

} // namespace TvTest

// Feeds arbitrary datagrams to the DNS answer parser and the brand parsers
// that read its records.
#include "devices/discovery/MdnsDeviceParsers.h"
#include "devices/discovery/MdnsQuery.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    MdnsQuery query;
    TkDevice::MdnsResponse response;
    query.parseResponse(TkCore::ByteBuffer(data, static_cast<uint32_t>(size)), &response);
    size_t total = 0;
    for (const TkDevice::MdnsRecord &record : response.records) {
        // Names and PTR targets are NUL-terminated within their fields.
        total += strnlen(record.name, sizeof record.name);
        if (record.type == TkDevice::MdnsTypePtr &&
            strnlen(reinterpret_cast<const char *>(record.data), sizeof record.data) == sizeof record.data)
            __builtin_trap();
        if (record.dataLength > TkDevice::MdnsDataSize && record.type == TkDevice::MdnsTypeTxt)
            __builtin_trap();
    }
    TkDevice::IMdnsDiscoveryParser *parser = TkDevice::createMdnsDiscoveryParser(response);
    if (parser) {
        TkDevice::MdnsDevice device;
        for (TkDevice::MdnsRecord &record : response.records)
            parser->parseRecord(&record, &device);
        delete parser;
    }
    return total > size * 300 ? -1 : 0;
}

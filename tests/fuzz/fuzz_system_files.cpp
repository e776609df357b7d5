// The readers of kernel text files (ARP table, meminfo, stat, mountinfo,
// os-release, routes) over arbitrary bytes.
#include "toolkit/system/NetworkTools.h"
#include "toolkit/system/SystemInfoParsers.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Hands one copy of the input to each kernel text reader in turn and drops the results, so a run
// fails only by a crash or a sanitizer report. No reader depends on what an earlier one found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    TkNetwork::findInArpTable(text.data(), text.size(), "10.0.0.1");
    TkNetwork::findInArpTable(text.data(), text.size(), "");
    TkSystemInfo::parseKeyNumbers(text);
    uint64_t total = 0;
    uint64_t idle = 0;
    TkSystemInfo::parseCpuTimes(text, &total, &idle);
    TkSystemInfo::parseMountInfo(text);
    TkSystemInfo::parseOsRelease(text);
    TkSystemInfo::parseRouteGateways(text);
    unsigned long major = 0;
    unsigned long minor = 0;
    TkSystemInfo::parseKernelVersion(text, &major, &minor);
    char descriptor[1000];
    TkSystemInfo::decodeDescriptorString(text.data(), text.size(), 1, true, descriptor, sizeof descriptor);
    unsigned char mac[6];
    // This call takes no length, so it relies on the zero that std::string keeps after the bytes.
    TkNetwork::macAddressFromString(text.c_str(), mac);
    return 0;
}

// Feeds arbitrary datagrams to the Dahua answer parser and device builder.
#include "devices/discovery/WSDiscoveryRequests.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    TkDevice::DahuaDiscoveryRequest request;
    TkDevice::Device *device = request.parseAnswer(TkCore::ByteBuffer(data, static_cast<uint32_t>(size)));
    const bool branded = device && device->brand() == "Dahua";
    delete device;
    return branded ? 0 : -1;
}

// Feeds arbitrary datagrams to the HikVision answer parser and device builder.
#include "devices/discovery/WSDiscoveryRequests.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    TkDevice::HikVisionDiscoveryRequest request;
    TkDevice::Device *device = request.parseAnswer(TkCore::ByteBuffer(data, static_cast<uint32_t>(size)));
    const bool branded = device && device->brand() == "HikVision";
    delete device;
    return branded ? 0 : -1;
}

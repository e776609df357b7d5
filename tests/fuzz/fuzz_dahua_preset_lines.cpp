// Feeds arbitrary PtzPreset answers to the Dahua preset line reader; the
// first byte picks the channel text.
#include "devices/dahua/DahuaProtocol.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 262144)
        return 0;
    static const char *const kChannels[] = {"1", "2", "11", "0", "-1", "x", "", "2147483647", "-2147483648"};
    const char *channel = kChannels[data[0] % (sizeof kChannels / sizeof kChannels[0])];
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    TkDevice::IVideoPresetList presets;
    int firstFree = -1;
    TkDevice::DahuaProtocol::readPresetLines(text.c_str(), channel, &presets, &firstFree);
    return 0;
}

// Feeds arbitrary texts to the HikVision ISAPI answer readers; the first byte
// picks the reader.
#include "devices/hikvision/HikVisionAnswers.h"

#include "toolkit/core/StringList.h"

#include <cstdint>
#include <string>

// Lets the first byte choose one of ten paths and hands the remaining bytes to it as text. Nine of
// them build a handler and run it through the same parse call, mostly filling one shared set of
// properties; the default path reads a PTZ status into three integers instead. The results are not
// checked, so only a crash or a sanitizer report fails an input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // At least one byte must exist, because data[0] is read as the selector.
    if (size < 1 || size > 262144)
        return 0;
    // The string copy adds the terminating NUL that the raw input lacks. A NUL inside the input
    // stays in the copy and is counted in the length.
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const uint32_t length = static_cast<uint32_t>(text.size());
    TkDevice::DeviceProperties properties;
    // A byte of 23 gives 3, the patrols handler; 5, 15 and so on have no case and reach the
    // default.
    switch (data[0] % 10) {
    case 0: {
        TkDevice::HikVisionPTZCtrlChannelsHandler handler(false, &properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 1: {
        TkDevice::HikVisionPTZCtrlChannelsHandler handler(true, &properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 2: {
        TkDevice::HikVisionPTZCtrlChannelsPresetsHandler handler(0, &properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 3: {
        TkDevice::HikVisionPTZCtrlChannelsPatrolsHandler handler(1, &properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 4: {
        TkCore::StringList types;
        TkDevice::HikVisionCapabilitiesHandler handler(&types);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 6: {
        TkDevice::HikVisionSystemDeviceInfoHandler handler(&properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 7: {
        TkDevice::HikVisionSystemVideoInputsHandler handler(&properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 8: {
        TkDevice::HikVisionStreamingChannelsHandler handler(&properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    case 9: {
        // The channel count is set before the handler is built on these properties.
        properties.setInt("device.channels.count", 1);
        TkDevice::HikVisionIOPortChannelsHandler handler(&properties);
        TkDevice::parseHikVisionAnswer(text.c_str(), length, &handler);
        break;
    }
    default: {
        int a = 0, e = 0, z = 0;
        TkDevice::readHikVisionPtzStatus(text.c_str(), &a, &e, &z);
        break;
    }
    }
    return 0;
}

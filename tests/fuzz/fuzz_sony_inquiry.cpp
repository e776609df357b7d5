// Feeds arbitrary inquiry answers to the Sony line readers and property mappings.
#include "devices/cameras/SonyInquiry.h"
#include "devices/cameras/SonyProtocol.h"

#include <cstdint>
#include <string>

// One input is read both as raw text by the line readers and as key/value pairs by the property
// mappings. The three mappings share one parsed answer and write into one property set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    // The copy supplies the terminating zero that the input lacks and c_str() readers need.
    const std::string body(reinterpret_cast<const char *>(data), size);
    int32_t a = 0;
    int32_t b = 0;
    TkDevice::sonyImageSize(body.c_str(), 1, &a, &b);
    TkDevice::sonyImageSize(body.c_str(), 12, &a, &b);
    TkDevice::sonyAbsoluteZoom(body.c_str(), &a);
    TkDevice::sonyZoomMovementRange(body.c_str(), &b);
    TkDevice::sonyFindPreset(body.c_str(), "Door");
    TkCore::Properties answer;
    answer.loadFromText(body.c_str());
    TkDevice::DeviceProperties properties;
    TkDevice::mapSonySystem(answer, &properties);
    TkDevice::mapSonyCamera(answer, &properties);
    TkDevice::mapSonyPresets(answer, &properties);
    return 0;
}

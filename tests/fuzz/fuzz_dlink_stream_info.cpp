// Feeds arbitrary stream information answers to the D-Link camera's reader.
#include "devices/cameras/DLinkAnswers.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Aborts when the returned count lies outside 0 to kDLinkMaxProfiles, or when a url in a filled
// row has no zero byte within its own array, since reading it as a C string would then run past
// the field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string body(reinterpret_cast<const char *>(data), size);
    TkDevice::DLinkStreamProfile table[TkDevice::kDLinkMaxProfiles];
    const int count = TkDevice::parseDLinkStreamInfo(body.c_str(), table, TkDevice::kDLinkMaxProfiles);
    if (count < 0 || count > TkDevice::kDLinkMaxProfiles)
        std::abort();
    for (int i = 0; i < count; ++i)
        if (std::memchr(table[i].url, '\0', sizeof(table[i].url)) == nullptr)
            std::abort();
    return 0;
}

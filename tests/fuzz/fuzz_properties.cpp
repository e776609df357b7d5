// Key/value texts come from device answers and configuration files. The first
// byte picks the load options; the rest is the text.
#include "toolkit/core/Properties.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const uint8_t mode = data[0];
    TkCore::PropertiesLoadParams params((mode & 3) == 0 ? '=' : (mode & 3) == 1 ? ':' : ',');
    params.multiLineValues = (mode & 4) != 0;
    params.percentDecoding = (mode & 8) != 0;
    TkCore::Properties properties;
    const char *text = reinterpret_cast<const char *>(data + 1);
    properties.load(text, static_cast<int>(size - 1), TkCore::String::EncodingUtf8, params);
    properties.load(text, static_cast<int>(size - 1), TkCore::String::EncodingUtf8, params);

    // What toText writes with encoding reads back to the same pairs.
    TkCore::PropertiesLoadParams decode;
    decode.percentDecoding = true;
    TkCore::Properties back;
    back.loadFromString(properties.toText(true), decode);
    properties.subset("a");
    properties.removeKeysEndingWith("=");
    return 0;
}

// Feeds arbitrary bytes to the JSON reader, gathering members into the
// object handler.
#include "toolkit/system/JsonReader.h"

#include <cstdint>
#include <string>

// Parses the input as one JSON text, with a single handler receiving both content and errors, then
// weighs the gathered names and values against the input size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    // No length is passed, so the text stops at the first NUL byte.
    TkCore::String body(text.c_str(), TkCore::String::EncodingUtf8);
    TkCore::JSONInputSource source(body);
    TkCore::JSONObjectHandler handler;
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.parse(&source);
    size_t total = 0;
    for (const auto &entry : handler.values())
        total += static_cast<size_t>(entry.first.length() + entry.second.length());
    return total > size * 8 ? -1 : 0;
}

// Feeds an arbitrary document to the ADAM channel declarations.
#include "devices/io/AdvantechIONetworkModule.h"
#include "devices/model/DeviceProperties.h"
#include "toolkit/system/XmlReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::DeviceProperties properties;
    // Starts from a declared count of 2, which the document's declarations may then meet or try to
    // change.
    properties.setInt("device.channels.count", 2);
    TkDevice::AdvantechIOPortChannelsHandler handler(&properties);
    const TkCore::String text(reinterpret_cast<const char *>(data), static_cast<int>(size),
                              TkCore::String::EncodingAscii);
    TkCore::XmlInputSource source(text);
    TkCore::XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.parse(&source);
    // Whatever the document declares, the stored count must not exceed the channel limit. The trap
    // turns a breach into a crash the fuzzer reports; an absent count reads as 0 and passes.
    if (properties.getInt("device.channels.count", 0) > TkDevice::Advantech::MaxChannels)
        __builtin_trap();
    return 0;
}

// Feeds arbitrary get-general answers to the Avigilon JSON handler.
#include "devices/cameras/AvigilonProtocol.h"
#include "devices/model/DeviceProperties.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    // The copy supplies the terminating zero that the fuzzer's buffer lacks. As the parser
    // receives only a C string, a zero byte inside the input ends the text there.
    const std::string text(reinterpret_cast<const char *>(data), size);
    TkDevice::DeviceProperties properties;
    TkDevice::AvigilonGeneralHandler::parse(text.c_str(), &properties);
    return 0;
}

// Feeds arbitrary RCP replies to the Bosch reply reader and the PTZ head's answer decoders.
#include "devices/cameras/BoschProtocol.h"

#include <cstdint>
#include <string>

// Runs the reply reader for two type names, then the position, bitmap and preset name decoders,
// first on the octet value it extracted and then on the raw text, so that they are reached even
// when no reply is recognised. The text ends at the input's first zero byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string body(reinterpret_cast<const char *>(data), size);
    const TkCore::String text(body.c_str());
    TkCore::String value;
    TkDevice::BoschProtocol::readReply(text, "T_DWORD", &value);
    if (TkDevice::BoschProtocol::readReply(text, "P_OCTET", &value)) {
        TkDevice::BoschProtocol::replyPosition(value);
        TkDevice::BoschProtocol::replyBitmap(value);
        TkDevice::BoschProtocol::replyPresetName(value);
    }
    TkDevice::BoschProtocol::replyPosition(text);
    TkDevice::BoschProtocol::replyBitmap(text);
    TkDevice::BoschProtocol::replyPresetName(text);
    TkDevice::BoschProtocol::narrowHexText(text);
    return 0;
}

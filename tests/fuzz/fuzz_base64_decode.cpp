// Decodes arbitrary text as base64 and as both base-32 codings; checks that
// encoding the decoded bytes and decoding again gives the same bytes.
#include "toolkit/core/Base32.h"
#include "toolkit/core/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    TkCore::ByteBuffer decoded;
    TkCore::base64Decode(TkCore::String(text.c_str()), decoded);
    if (decoded.size() > 0) {
        TkCore::String again = TkCore::base64Encode(decoded.constData(), static_cast<int>(decoded.size()));
        TkCore::ByteBuffer second;
        TkCore::base64Decode(again, second);
        if (second.size() != decoded.size() || std::memcmp(second.constData(), decoded.constData(), decoded.size()))
            std::abort();
    }

    unsigned char *bytes = nullptr;
    int n = TkCore::base32Decode(text.c_str(), &bytes);
    if (n > 0) {
        std::free(TkCore::base32Encode(bytes, n));
        std::free(bytes);
    }
    bytes = nullptr;
    n = TkCore::base32CrockfordDecode(text.c_str(), &bytes);
    if (n > 0)
        std::free(bytes);
    std::free(TkCore::base32ToHex(text.c_str()));
    return 0;
}

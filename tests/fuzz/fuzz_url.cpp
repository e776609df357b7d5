// Addresses come from device answers and configuration files. The whole input
// is parsed as a URL, written back with every option set in use, used as a
// path-and-query text, and percent-coded both ways.
#include "toolkit/system/URLTools.h"
#include "toolkit/system/Url.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char *>(data), size);
    const TkCore::String input(text.c_str(), TkCore::String::EncodingUtf8);

    bool error = false;
    const TkCore::Url url = TkCore::Url::parse(input, &error);
    const int options[] = {0x0, 0x1000, 0x2000, 0x6, 0x1F, 0x467, 0x3FFF};
    for (int o : options)
        url.toString(o);
    // The form for logs shows the mask in place of a non-empty password.
    if (!url.userName().isEmpty() && !url.password().isEmpty()) {
        const TkCore::String masked = url.toString(0x1000);
        std::string expected = url.scheme().isEmpty() ? "" : std::string(url.scheme().c_str()) + "://";
        expected += std::string(url.userName().c_str()) + ":********@";
        if (std::string(masked.c_str()).compare(0, expected.size(), expected) != 0)
            std::abort();
    }
    url.queryItems().toEncodedString();
    TkCore::Url::fromString(input);

    TkCore::Url target;
    target.setPathAndQuery(input);
    target.toString();

    // A stream's stored request URI goes in the path whole, its query included:
    // the log form masks values there, keeps the separators, and a masked text
    // stays as it is.
    TkCore::Url stream;
    stream.setScheme("rtsp");
    stream.setHost("cam");
    stream.setPath(input);
    const std::string plainPath = stream.toString().c_str();
    const std::string loggedPath = stream.toString(0x1000).c_str();
    for (const char separator : {'&', '#'})
        if (std::count(plainPath.begin(), plainPath.end(), separator) !=
            std::count(loggedPath.begin(), loggedPath.end(), separator))
            std::abort();
    stream.setPath(TkCore::String(loggedPath.c_str() + std::strlen("rtsp://cam"), TkCore::String::EncodingUtf8));
    if (loggedPath != stream.toString(0x1000).c_str())
        std::abort();

    // Encoding then decoding gives the text back.
    char *encoded = URLTools::encode(text.c_str());
    char *decoded = URLTools::decode(encoded);
    if (std::strcmp(decoded, text.c_str()) != 0)
        std::abort();
    std::free(encoded);
    std::free(decoded);
    std::free(URLTools::decode(text.c_str()));
    TkCore::unescapeXmlEntities(input);
    return 0;
}

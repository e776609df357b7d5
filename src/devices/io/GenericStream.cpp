#include "devices/io/GenericStream.h"

#include "toolkit/system/HttpConnector.h"

#include <cstring>

namespace TkDevice
{

namespace
{

const char kGenericStreamDefaults[] = "#\n"
                                      "# Generic stream default configuration\n"
                                      "#\n"
                                      "\n"
                                      "device.global.product.brand=\n"
                                      "device.global.webinterface.available=false\n";

} // namespace

bool GenericStream::supportsStreamingProtocol(int protocol) const
{
    return protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https || protocol == IAccessProtocol::Rtsp;
}

TkCore::StreamUrl GenericStream::streamUrl(const DeviceContext *context)
{
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    TkCore::String requestUri = context->requestUri();
    // Older versions stored a typed blank as it stands, which no request line
    // carries; a local file's path names the file as it is.
    const int protocol = IAccessProtocol::fromName(url.scheme(), false);
    if ((protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https ||
         protocol == IAccessProtocol::Rtsp) &&
        requestUri.contains(' ')) {
        const int encoding = requestUri.encoding();
        requestUri = requestUri.replace(" ", "%20");
        requestUri.setEncoding(encoding);
    }
    url.setPath(requestUri);
    url.setFlags(0);
    return url;
}

bool GenericStream::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kGenericStreamDefaults,
                                        static_cast<uint32_t>(std::strlen(kGenericStreamDefaults)), properties);
}

} // namespace TkDevice

/*
 * Accepts HTTP and HTTPS, and turns the base URL of a video context into the capture's stream URL
 * by replacing its path and flags.
 */
#include "devices/io/OurOrganizationStreamCapture.h"

#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

bool OurOrganizationStreamCapture::supportsStreamingProtocol(int protocol) const
{
    return protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https;
}

TkCore::StreamUrl OurOrganizationStreamCapture::streamUrl(const DeviceContext *context)
{
    // Null is tested first, as isVideo() is called through the pointer.
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(StreamPath);
    url.setFlags(0);
    return url;
}

} // namespace TkDevice

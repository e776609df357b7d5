#include "devices/hikvision/HikVisionProtocol.h"

#include "toolkit/system/Http.h"

#include <cstdlib>
#include <string>

namespace TkDevice
{

namespace
{

constexpr int kHttpAccess = 1;
constexpr int kHttpsAccess = 2;
constexpr int kRtspAccess = 3;

bool isUnreservedByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

TkCore::String HikVisionProtocol::pathSegment(const TkCore::String &text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string in = text.isNull() ? std::string() : std::string(text.c_str());
    const bool dots = in == "." || in == "..";
    std::string out;
    out.reserve(in.size() * 3);
    for (unsigned char c : in) {
        if (isUnreservedByte(c) && !dots) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return TkCore::String(out.c_str());
}

TkCore::StreamUrl HikVisionProtocol::streamUrl(const DeviceContext *context)
{
    if (!context || !m_device)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = m_device->baseStreamUrl(context);
    if (context->isEvent()) {
        url.setPath(AlertStreamPath);
        const int access = m_device->accessProtocol();
        url.setScheme(access == kHttpsAccess ? "https" : "http");
        return url;
    }
    const TkCore::String channel = pathSegment(context->codec().isEmpty() ? TkCore::String("1") : context->codec());
    switch (context->accessProtocol()) {
    case kHttpAccess:
    case kHttpsAccess:
        url.setPath(TkCore::String::format("/Streaming/channels/%s/preview", channel.c_str()));
        break;
    case kRtspAccess:
        url.setPath(TkCore::String::format("/Streaming/channels/%s", channel.c_str()));
        break;
    default:
        url.setPath(TkCore::String(""));
        break;
    }
    return url;
}

bool HikVisionProtocol::ptzContinuousStop(const DeviceContext *context)
{
    return ptzContinuousStart(context, 0, 0, 0);
}

bool HikVisionProtocol::executeIsapiRequest(const TkCore::Url &url, char **answer, int method, const char *body,
                                            int bodyLength)
{
    if (!m_device)
        return false;
    TkCore::HttpRequest request;
    request.setUrl(url);
    request.setMethod(method);
    if (body) {
        request.setBody(body, static_cast<uint32_t>(bodyLength > 0 ? bodyLength : 0));
        request.setHeader("Content-Type", BodyContentType);
    }
    return m_device->executeRequestTextExpect(&request, answer, OkStatus);
}

} // namespace TkDevice

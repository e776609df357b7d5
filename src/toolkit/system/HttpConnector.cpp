/*
 * Routes HTTP requests to one installed connector and maps access protocol numbers to names and
 * default ports. The static request calls read the shared connector pointer and return -1 while it
 * is null, so setDefaultConnector has to run first; the request then reaches the virtual perform,
 * directly or through execute. The protocol lookups are independent of that and walk one constant
 * table.
 */
#include "toolkit/system/HttpConnector.h"

namespace TkCore
{

namespace
{

// Written once at start-up, read without a lock afterwards.
IHttpConnector *g_defaultConnector = nullptr;

} // namespace

// The default is written into the caller's request, so its timeout() returns 10000 afterwards.
int IHttpConnector::execute(HttpRequest *request, HttpResponse *response)
{
    if (request && request->timeout() == 0)
        request->setTimeout(DefaultTimeoutMs);
    return perform(request, response);
}

void IHttpConnector::setDefaultConnector(IHttpConnector *connector)
{
    g_defaultConnector = connector;
}

IHttpConnector *IHttpConnector::defaultConnector()
{
    return g_defaultConnector;
}

int IHttpConnector::performDefault(HttpRequest *request, HttpResponse *response)
{
    IHttpConnector *connector = g_defaultConnector;
    if (!connector)
        return -1;
    return connector->execute(request, response);
}

int IHttpConnector::httpGet(const Url &url, unsigned char **data, uint32_t *length)
{
    IHttpConnector *connector = g_defaultConnector;
    if (!connector)
        return -1;
    HttpRequest request(url, HttpRequest::MethodGet);
    request.setTimeout(DefaultTimeoutMs);
    HttpResponse response;
    const int result = connector->perform(&request, &response);
    // Status codes are not judged, so a 404 hands out its error page too. With a result of 0 or
    // below the caller's variables stay untouched.
    if (result > 0) {
        // The size is read before detach gives the block away.
        if (length)
            *length = response.body().size();
        if (data)
            *data = response.body().detach();
    }
    return result;
}

} // namespace TkCore

namespace
{

struct Protocol {
    int kind;
    const char *name;
    int port;
};

// In the order fromName tries the names.
const Protocol Protocols[] = {
    {IAccessProtocol::Http, "http", 80},
    {IAccessProtocol::Https, "https", 443},
    {IAccessProtocol::Rtsp, "rtsp", 554},
    {IAccessProtocol::Hikvision, "hikvision", 8000},
    {IAccessProtocol::Foxstream, "foxstream", 4000},
    {IAccessProtocol::Ipx800, "ipx800", 9870},
    {IAccessProtocol::JpegHttp, "jpeg+http", 80},
    {IAccessProtocol::File, "file", -1},
};

} // namespace

TkCore::String IAccessProtocol::name(int kind)
{
    for (const Protocol &p : Protocols)
        if (p.kind == kind)
            return TkCore::String(p.name);
    return TkCore::String();
}

int IAccessProtocol::fromName(const TkCore::String &name, bool emptyIsFile)
{
    // A null name gives -1 even with emptyIsFile set; only an empty, non-null name can mean File.
    if (name.isNull())
        return -1;
    for (const Protocol &p : Protocols)
        if (name == p.name)
            return p.kind;
    return (emptyIsFile && name.isEmpty()) ? File : -1;
}

int IAccessProtocol::defaultPort(int kind)
{
    for (const Protocol &p : Protocols)
        if (p.kind == kind)
            return p.port;
    return -1;
}

int IAccessProtocol::defaultPort(const TkCore::String &name)
{
    if (name.isNull())
        return -1;
    for (const Protocol &p : Protocols)
        if (name == p.name)
            return p.port;
    return -1;
}

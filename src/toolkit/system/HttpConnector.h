#pragma once
// The seam through which every device and server HTTP request runs, and the
// names and default ports of the access protocols.

#include "toolkit/core/String.h"
#include "toolkit/system/Http.h"

#include <cstdint>

namespace TkCore
{

class IHttpConnector
{
public:
    // Replaces a request timeout of 0 at the entry points below.
    static constexpr int DefaultTimeoutMs = 10000;

    virtual ~IHttpConnector() = default;

    // Sends the request and fills the response; the HTTP status code when an
    // answer arrived, -1 when none did.
    virtual int perform(HttpRequest *request, HttpResponse *response) = 0;

    // perform with a timeout of 0 replaced by DefaultTimeoutMs.
    int execute(HttpRequest *request, HttpResponse *response);

    // Not owned; a later installation replaces it.
    static void setDefaultConnector(IHttpConnector *connector);
    static IHttpConnector *defaultConnector();
    // -1 at once without a default connector.
    static int performDefault(HttpRequest *request, HttpResponse *response);
    // GET with 10000 ms on the default connector. On any answer (result > 0)
    // *length and *data receive the body; the caller frees *data with free.
    static int httpGet(const Url &url, unsigned char **data, uint32_t *length);
};

} // namespace TkCore

// Ways a stream or resource is reached, with their default ports.
class IAccessProtocol
{
public:
    static constexpr int File = 0;
    static constexpr int Http = 1;
    static constexpr int Https = 2;
    static constexpr int Rtsp = 3;
    static constexpr int Hikvision = 4;
    static constexpr int Foxstream = 5;
    static constexpr int JpegHttp = 6;
    static constexpr int Ipx800 = 7;

    virtual ~IAccessProtocol() = default;

    // Null for an unknown kind.
    static TkCore::String name(int kind);
    // Exact, case-sensitive; an empty name gives File when emptyIsFile is set; else -1.
    static int fromName(const TkCore::String &name, bool emptyIsFile);
    // -1 for File and unknown kinds or names.
    static int defaultPort(int kind);
    static int defaultPort(const TkCore::String &name);
};

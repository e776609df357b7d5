#pragma once
// The records of one HTTP exchange: request, response and their header map.

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"
#include "toolkit/system/Url.h"

#include <cstdint>

namespace TkCore
{

// Header names in byte order of the texts, each present once, set by exact
// name. Lookups fall back to an ASCII case-insensitive match when the exact
// name is absent (HTTP/2 transports deliver lower-case names).
class HttpHeaders
{
public:
    HttpHeaders() = default;
    HttpHeaders(const HttpHeaders &other) = default;
    HttpHeaders &operator=(const HttpHeaders &other) = default;
    virtual ~HttpHeaders() = default;

    int count() const { return static_cast<int>(m_map.size()); }
    bool contains(const String &name) const;
    String value(const String &name) const;
    // Nothing for a null name or value; names or values holding CR, LF or NUL
    // are refused (they would split the request) with a warning.
    void setValue(const String &name, const String &value);
    void clear() { m_map.clear(); }
    const Map<String, String> &map() const { return m_map; }

private:
    Map<String, String>::const_iterator lookup(const String &name) const;
    Map<String, String> m_map;
};

class HttpRequest
{
public:
    // Method numbers; any other number is sent as GET.
    static constexpr int MethodGet = 0;
    static constexpr int MethodPost = 1;
    static constexpr int MethodHead = 2;
    static constexpr int MethodPut = 3;
    static constexpr int MethodDelete = 4;
    static constexpr int MethodOptions = 5;
    static constexpr int MethodConnect = 6;
    static constexpr int MethodTrace = 7;
    static constexpr int MethodPatch = 8;
    // Authentication methods; any other value lets the server choose.
    static constexpr int AuthAny = 0;
    static constexpr int AuthBasic = 1;
    static constexpr int AuthDigest = 2;

    HttpRequest() = default;
    explicit HttpRequest(const Url &url) : m_url(url) {}
    HttpRequest(const Url &url, int method) : m_method(method), m_url(url) {}
    HttpRequest(const HttpRequest &other) = default;
    HttpRequest &operator=(const HttpRequest &other) = default;
    virtual ~HttpRequest() = default;

    void setUrl(const Url &url) { m_url = url; }
    const Url &url() const { return m_url; }
    // Used only when its port is not -1.
    void setProxyUrl(const Url &url) { m_proxyUrl = url; }
    const Url &proxyUrl() const { return m_proxyUrl; }
    void setMethod(int method) { m_method = method; }
    int method() const { return m_method; }
    void setAuthMethod(int method) { m_authMethod = method; }
    int authMethod() const { return m_authMethod; }
    // Milliseconds; 0 = not set (the connector entry points use 10000).
    void setTimeout(int ms) { m_timeout = ms; }
    int timeout() const { return m_timeout; }

    void setHeader(const String &name, const String &value) { m_headers.setValue(name, value); }
    const HttpHeaders &headers() const { return m_headers; }
    HttpHeaders &headers() { return m_headers; }

    // Sent with POST and PUT only.
    void setBody(const unsigned char *data, uint32_t length);
    void setBody(const char *data, uint32_t length);
    ByteBuffer &body() { return m_body; }
    const ByteBuffer &body() const { return m_body; }

private:
    int32_t m_method = MethodGet;
    Url m_url;
    Url m_proxyUrl;
    HttpHeaders m_headers;
    int32_t m_authMethod = AuthAny;
    ByteBuffer m_body;
    int32_t m_timeout = 0;
};

class HttpResponse
{
public:
    HttpResponse() = default;
    HttpResponse(const HttpResponse &other) = default;
    HttpResponse &operator=(const HttpResponse &other) = default;
    virtual ~HttpResponse() = default;

    // -1 until an answer has been received.
    void setStatusCode(int code) { m_statusCode = code; }
    int statusCode() const { return m_statusCode; }

    void setHeader(const String &name, const String &value) { m_headers.setValue(name, value); }
    const HttpHeaders &headers() const { return m_headers; }
    void clearHeaders() { m_headers.clear(); }
    void setHeaders(const HttpHeaders &headers) { m_headers = headers; }

    void setBody(const unsigned char *data, uint32_t length);
    void setBody(const char *data, uint32_t length);
    ByteBuffer &body() { return m_body; }
    const ByteBuffer &body() const { return m_body; }
    const ByteBuffer &constBody() const { return m_body; }

private:
    int32_t m_statusCode = -1;
    HttpHeaders m_headers;
    ByteBuffer m_body;
};

} // namespace TkCore

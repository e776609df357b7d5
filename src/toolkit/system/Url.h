#pragma once
// Parsed URLs with credentials and query items, and stream addresses.
// The grammar is the toolkit's own: no IPv6 literals, no fragment kept, no
// percent-decoding while parsing.

#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

namespace TkCore
{

struct QueryItem {
    String key;
    String value;
};

// Ordered key/value pairs; set() keeps a key at most once, in its first place.
class QueryItems
{
public:
    QueryItems() = default;
    QueryItems(const QueryItems &other) = default;
    QueryItems &operator=(const QueryItems &other) = default;
    virtual ~QueryItems() = default;

    int count() const { return static_cast<int>(m_items.size()); }
    void clear() { m_items.clear(); }
    const Vector<QueryItem> &items() const { return m_items; }

    bool contains(const String &key) const;
    String value(const String &key) const;
    // A null key does nothing; an existing key gets the value in its old place.
    void set(const String &key, const String &value);
    // Adds the pair at the end even when the key is already there (repeated
    // items such as "a=1&a=2" are kept in order). A null key does nothing.
    void append(const String &key, const String &value);

    // "k=v&flag": values as given, except the bytes that would change the
    // URL's structure ('&', '#', space, control bytes; '=' in keys), which are
    // percent-escaped.
    String toString() const;
    // The same with secret values (see isSecretKey) written as "********".
    String toMaskedString() const;
    // Keys and values fully encoded by URLTools::encode.
    String toEncodedString() const;

    // Keys whose values are secrets, ASCII case folded: any name holding
    // "pass", "pwd", "secret" or "token", and "key", "apikey", "api_key",
    // "auth", "authkey", "sessionkey", "sid".
    static bool isSecretKey(const String &key);

private:
    String build(int mode) const;
    Vector<QueryItem> m_items;
};

class Url
{
public:
    // Options of toString.
    static constexpr int NoScheme = 0x1;
    static constexpr int NoPassword = 0x2;
    static constexpr int NoUserInfo = 0x4;
    static constexpr int NoPort = 0x8;
    static constexpr int NoAuthorityBit = 0x10;
    static constexpr int NoAuthority = 0x1E; // user information, host and port
    static constexpr int NoPath = 0x20;
    static constexpr int NoQuery = 0x40;
    static constexpr int NoEmptyPathSlash = 0x400;
    static constexpr int EmptyQueryMark = 0x800;
    // Password and secret query values as "********": every URL text that goes to a log.
    static constexpr int MaskPassword = 0x1000;
    static constexpr int EncodeCredentials = 0x2000;
    // Combinations in use.
    static constexpr int FullText = 0x0;
    static constexpr int ForLog = MaskPassword;
    static constexpr int ForTransport = EncodeCredentials;
    static constexpr int WithoutUserInfo = 0x6;
    static constexpr int PathAndQuery = 0x1F;
    static constexpr int HostAndPort = 0x467;

    Url() = default;
    Url(const Url &other) = default;
    Url &operator=(const Url &other) = default;
    virtual ~Url() = default;

    const String &scheme() const { return m_scheme; }
    void setScheme(const String &scheme) { m_scheme = scheme; }
    const String &host() const { return m_host; }
    void setHost(const String &host) { m_host = host; }
    const String &userName() const { return m_userName; }
    void setUserName(const String &userName) { m_userName = userName; }
    const String &password() const { return m_password; }
    void setPassword(const String &password) { m_password = password; }
    const String &path() const { return m_path; }
    void setPath(const String &path) { m_path = path; }
    // The port, or defaultPort when none is set (-1).
    int port(int defaultPort = -1) const { return m_port == -1 ? defaultPort : m_port; }
    void setPort(int port) { m_port = port; }

    // "path?query": replaces path and query items.
    void setPathAndQuery(const String &text);

    void addQueryItem(const String &key, const String &value) { m_items.set(key, value); }
    void appendQueryItem(const String &key, const String &value) { m_items.append(key, value); }
    bool hasQueryItem(const String &key) const { return m_items.contains(key); }
    String queryItemValue(const String &key) const { return m_items.value(key); }
    QueryItems queryItems() const { return m_items; }
    void clearQueryItems() { m_items.clear(); }

    String toString(int options = FullText) const;

    // The Url built so far in every case; *error tells whether it is valid.
    static Url parse(const String &text, bool *error);
    static Url parse(const char *text, bool *error);
    // On failure this Url stays as it was.
    bool setUrl(const String &text);
    // A default Url when parsing fails.
    static Url fromString(const String &text);

private:
    String m_scheme;
    String m_host;
    int32_t m_port = -1;
    String m_userName;
    String m_password;
    String m_path;
    QueryItems m_items;
};

// A Url that also carries stream flags, defined by the consumers of stream addresses.
class StreamUrl : public Url
{
public:
    StreamUrl() = default;
    StreamUrl(const Url &url) : Url(url) {}
    StreamUrl(const StreamUrl &other) = default;
    StreamUrl &operator=(const Url &url)
    {
        Url::operator=(url);
        m_flags = 0;
        return *this;
    }
    StreamUrl &operator=(const StreamUrl &other) = default;
    ~StreamUrl() override = default;

    int32_t flags() const { return m_flags; }
    // Returns this StreamUrl for chaining.
    StreamUrl &setFlags(int32_t flags)
    {
        m_flags = flags;
        return *this;
    }
    bool testFlag(int32_t mask) const { return (m_flags & mask) != 0; }

private:
    int32_t m_flags = 0;
};

} // namespace TkCore

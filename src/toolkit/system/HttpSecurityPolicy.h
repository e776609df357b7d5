#pragma once
// The program's one HTTP security policy, consulted by every HTTP caller
// (devices, recording servers, downloads, audio). Certificates and host
// names are verified by default; per host:port the table may hold
//  - the accepted public key of a device or server whose certificate the
//    operator accepted (a pin: base64 of the SHA-256 of the DER public key),
//    in which case only that key is trusted for that host:port;
//  - the permission to send Basic credentials over plain HTTP.
// Thread-safe; callers fill it from device and server settings.

#include "toolkit/core/String.h"
#include "toolkit/system/Url.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace TkNetwork
{

class HttpSecurityPolicy
{
public:
    // Length of a pin's digest in bytes.
    static constexpr int PinDigestLength = 32;

    HttpSecurityPolicy() = default;
    HttpSecurityPolicy(const HttpSecurityPolicy &) = delete;
    HttpSecurityPolicy &operator=(const HttpSecurityPolicy &) = delete;
    virtual ~HttpSecurityPolicy() = default;

    // The process-wide table.
    static HttpSecurityPolicy &instance();

    // pin: base64 of the 32-byte digest, with or without the "sha256//"
    // prefix; a null or empty pin removes the entry. False (nothing
    // stored) for a host without name, a port outside 1..65535 or a pin
    // that is not such a digest.
    bool setPinnedPublicKey(const TkCore::String &host, int port, const TkCore::String &pin);
    // The stored pin in libcurl's form "sha256//<base64>", or a null text.
    TkCore::String pinnedPublicKey(const TkCore::String &host, int port) const;

    bool setBasicOverPlainHttpAllowed(const TkCore::String &host, int port, bool allowed);
    bool isBasicOverPlainHttpAllowed(const TkCore::String &host, int port) const;
    // The same permission for a client whose protocol carries a password or
    // key in clear (a sign-in form, a TCP message, a key in a query): true
    // when allowed for host:port; otherwise the refusal is noted
    // (PasswordInClear) for the one who may ask the operator, and the client
    // sends nothing.
    bool allowsPasswordInClear(const TkCore::String &host, int port);

    // Extra trusted certificate authorities (a PEM file) in place of the
    // system's; a null text restores the system's store.
    void setCertificateAuthorityFile(const TkCore::String &path);
    TkCore::String certificateAuthorityFile() const;

    // The last refusal of a peer by a caller of this policy, per host:port, so
    // that the one who asked for the request can offer the operator to trust
    // the peer. Callers note; the asker clears before a step and reads after it.
    enum class Refusal {
        None,
        // The certificate does not verify and its key is not the accepted one.
        UntrustedCertificate,
        // A 401 offering Basic alone, to a plain-HTTP peer without the allowance.
        OnlyBasicOverPlainHttp,
        // A password or key the client's protocol sends in clear, unasked, to a
        // peer without the allowance (the same allowance as Basic's).
        PasswordInClear
    };
    void noteRefusal(const TkCore::String &host, int port, Refusal refusal);
    Refusal lastRefusal(const TkCore::String &host, int port) const;
    void clearRefusal(const TkCore::String &host, int port);

    // Empties the table, the refusal notes and forgets the authority file (the change callback stays).
    void clear();

    // A change made through the two setters, for the owner of the stored
    // settings (the table itself is not saved). clear() reports nothing.
    struct Change {
        enum Kind { Pin, BasicOverPlainHttp } kind;
        TkCore::String host;
        int port = 0;
        // Pin: the stored "sha256//..." text, null when removed.
        TkCore::String value;
        // Pin: stored; Basic: allowed.
        bool allowed = false;
    };
    using ChangeCallback = std::function<void(const Change &)>;
    // Called in the thread of the change, after the table changed; an empty function removes it.
    void setChangeCallback(ChangeCallback callback);

    // The pin text of a digest (base64 of the bytes).
    static TkCore::String pinFromDigest(const uint8_t *digest, int length);
    // The port of a URL, its scheme's default when it has none.
    static int effectivePort(const TkCore::Url &url);

private:
    struct Entry {
        std::string pin;
        bool basicOverPlainHttp = false;
    };
    // Host names compare without regard to ASCII case.
    static bool makeKey(const TkCore::String &host, int port, std::string *key);
    void notify(const Change &change);

    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::map<std::string, Refusal> m_refusals;
    std::string m_authorityFile;
    std::mutex m_callbackMutex;
    std::shared_ptr<ChangeCallback> m_callback;
};

} // namespace TkNetwork

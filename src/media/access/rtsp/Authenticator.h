#pragma once
// Credentials of an RTSP client and the Authorization values it sends:
// Basic, and Digest in its RFC 2069 form and with qop=auth (RFC 2617).
#include <cstdint>
#include <string>
#include <string_view>

namespace TvRtsp
{

// Lower-case hexadecimal MD5 of data.
std::string md5Hex(std::string_view data);

class Authenticator
{
public:
    Authenticator() = default;
    // passwordIsMd5: password already holds MD5(user:realm:password) in hexadecimal.
    Authenticator(std::string user, std::string password, bool passwordIsMd5 = false);

    const std::string &username() const { return m_user; }
    const std::string &password() const { return m_password; }
    const std::string &realm() const { return m_realm; }
    const std::string &nonce() const { return m_nonce; }
    bool empty() const { return m_user.empty() && m_password.empty(); }

    // Takes the challenge of a WWW-Authenticate value. Returns false when the
    // scheme is unknown or the challenge equals the one already answered (the
    // credentials were refused, asking again would loop).
    bool takeChallenge(std::string_view wwwAuthenticate);
    bool hasChallenge() const { return m_scheme != Scheme::None; }
    void clearChallenge();

    // The Authorization value for one request, "" before any challenge.
    std::string authorization(std::string_view method, std::string_view uri);

    // Digest response of RFC 2617 3.2.2.1 (qop "auth" or "" for RFC 2069).
    std::string digestResponse(std::string_view method, std::string_view uri, std::string_view qop,
                               std::string_view nonceCount, std::string_view cnonce) const;
    // Fixed client nonce for reproducible tests; otherwise a random one per challenge.
    void setClientNonce(std::string cnonce)
    {
        m_cnonce = std::move(cnonce);
        m_cnonceFixed = true;
    }

private:
    enum class Scheme { None, Basic, Digest };
    std::string m_user, m_password;
    bool m_passwordIsMd5 = false;
    Scheme m_scheme = Scheme::None;
    std::string m_realm, m_nonce, m_opaque, m_algorithm;
    bool m_qopAuth = false;
    uint32_t m_nonceCount = 0;
    std::string m_cnonce;
    bool m_cnonceFixed = false;
    std::string m_lastChallenge;
};

} // namespace TvRtsp

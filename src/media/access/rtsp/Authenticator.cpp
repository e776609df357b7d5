/*
 * Answers an RTSP server's Basic or Digest challenge. takeChallenge parses the header value into
 * locals and copies them to the members only once the challenge is accepted; authorization then
 * builds the value for each request from those members, with digestResponse doing the hashing. The
 * nonce count grows with each qop=auth request and restarts with a new Digest challenge. The last
 * accepted text is kept, so the same challenge is refused the second time.
 */
#include "media/access/rtsp/Authenticator.h"

#include "media/access/rtsp/RtspText.h"
#include "toolkit/core/Md5.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace TvRtsp
{

namespace
{
// Splits "name=value, name="quoted, value"" into pairs; names in lower case.
void forEachParameter(std::string_view text, const std::function<void(const std::string &, const std::string &)> &f)
{
    size_t i = 0;
    // Each round skips separators, reads a name up to '=' and leaves i behind the value. With
    // realm="a, b", nonce=x the callback gets realm with "a, b", then nonce with "x": a comma
    // inside quotes does not split.
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t'))
            ++i;
        // Without a further '=' the rest holds no pair, so trailing bare words are dropped.
        size_t eq = text.find('=', i);
        if (eq == std::string_view::npos)
            return;
        std::string name = toLower(trim(text.substr(i, eq - i)));
        i = eq + 1;
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                value += text[i++];
            }
            // Steps over the closing quote. If the quote is missing, i ends one past the size,
            // which the outer loop condition still takes as the end.
            ++i;
        } else {
            size_t end = text.find(',', i);
            value = std::string(trim(text.substr(i, end == std::string_view::npos ? end : end - i)));
            // Stays on the comma; the separator loop of the next round skips it.
            i = end == std::string_view::npos ? text.size() : end;
        }
        f(name, value);
    }
}
} // namespace

std::string md5Hex(std::string_view data)
{
    TkCore::MD5 md5;
    md5.update(data.data(), static_cast<unsigned>(data.size()));
    md5.finish();
    TkCore::String hex = md5.toHex();
    return std::string(hex.c_str() ? hex.c_str() : "");
}

Authenticator::Authenticator(std::string user, std::string password, bool passwordIsMd5)
    : m_user(std::move(user)), m_password(std::move(password)), m_passwordIsMd5(passwordIsMd5)
{
}

// Forgets the challenge but keeps the credentials and the client nonce. With m_lastChallenge
// emptied, a challenge that was answered before is accepted again.
void Authenticator::clearChallenge()
{
    m_scheme = Scheme::None;
    m_realm.clear();
    m_nonce.clear();
    m_opaque.clear();
    m_algorithm.clear();
    m_qopAuth = false;
    m_nonceCount = 0;
    m_lastChallenge.clear();
}

bool Authenticator::takeChallenge(std::string_view value)
{
    value = trim(value);
    if (value.size() > 4096)
        return false;
    std::string text(value);
    if (text == m_lastChallenge)
        return false;
    if (istartsWith(value, "Digest ")) {
        // Collected in locals so that a refused challenge leaves the state of the previous one
        // untouched.
        std::string realm, nonce, opaque, algorithm, qop;
        bool stale = false;
        forEachParameter(value.substr(7), [&](const std::string &n, const std::string &v) {
            if (n == "realm")
                realm = v;
            else if (n == "nonce")
                nonce = v;
            else if (n == "opaque")
                opaque = v;
            else if (n == "algorithm")
                algorithm = v;
            else if (n == "qop")
                qop = v;
            else if (n == "stale")
                stale = iequals(v, "true");
        });
        (void)stale;
        // Digest needs a nonce to hash, and MD5 is the one algorithm computed here; a challenge
        // that names no algorithm counts as MD5.
        if (nonce.empty() || (!algorithm.empty() && !iequals(algorithm, "MD5")))
            return false;
        bool qopAuth = false;
        if (!qop.empty()) {
            // qop is a comma-separated list: "auth-int, auth" is cut into "auth-int" and "auth",
            // and the second sets qopAuth. Without any qop the shorter RFC 2069 form is used.
            for (size_t s = 0; s <= qop.size();) {
                size_t c = qop.find(',', s);
                if (iequals(trim(std::string_view(qop).substr(s, c == std::string::npos ? c : c - s)), "auth"))
                    qopAuth = true;
                if (c == std::string::npos)
                    break;
                s = c + 1;
            }
            if (!qopAuth)
                return false; // only auth-int was offered
        }
        m_scheme = Scheme::Digest;
        m_realm = realm;
        m_nonce = nonce;
        m_opaque = opaque;
        m_algorithm = algorithm;
        m_qopAuth = qopAuth;
        // The count belongs to the nonce, so the first request after this sends nc=00000001.
        m_nonceCount = 0;
        if (!m_cnonceFixed) {
            std::random_device rd;
            char buf[17];
            std::snprintf(buf, sizeof buf, "%08x%08x", unsigned(rd()), unsigned(rd()));
            m_cnonce = buf;
        }
    } else if (istartsWith(value, "Basic")) {
        std::string realm;
        forEachParameter(value.substr(5), [&](const std::string &n, const std::string &v) {
            if (n == "realm")
                realm = v;
        });
        m_scheme = Scheme::Basic;
        m_realm = realm;
        // Keeps nonce() from returning the value of an earlier Digest challenge.
        m_nonce.clear();
    } else {
        return false;
    }
    m_lastChallenge = text;
    return true;
}

std::string Authenticator::digestResponse(std::string_view method, std::string_view uri, std::string_view qop,
                                          std::string_view nonceCount, std::string_view cnonce) const
{
    // A password given as MD5 already is this hash, so user and realm no longer enter here.
    std::string ha1 = m_passwordIsMd5 ? m_password : md5Hex(m_user + ":" + m_realm + ":" + m_password);
    std::string ha2 = md5Hex(std::string(method) + ":" + std::string(uri));
    if (qop.empty())
        return md5Hex(ha1 + ":" + m_nonce + ":" + ha2);
    return md5Hex(ha1 + ":" + m_nonce + ":" + std::string(nonceCount) + ":" + std::string(cnonce) + ":" +
                  std::string(qop) + ":" + ha2);
}

// Not const: with qop=auth each call uses up one nonce count, so call it once for each request
// sent.
std::string Authenticator::authorization(std::string_view method, std::string_view uri)
{
    auto quoted = [](const std::string &s) {
        std::string out = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\')
                out += '\\';
            if (c != '\r' && c != '\n')
                out += c;
        }
        return out + "\"";
    };
    switch (m_scheme) {
    case Scheme::None:
        return std::string();
    case Scheme::Basic:
        return "Basic " + base64Encode(m_user + ":" + m_password);
    case Scheme::Digest: {
        std::string out = "Digest username=" + quoted(m_user) + ", realm=" + quoted(m_realm) +
                          ", nonce=" + quoted(m_nonce) + ", uri=" + quoted(std::string(uri));
        if (m_qopAuth) {
            // Eight hexadecimal digits and the terminator. The same text must go into the hash and
            // into the nc field, or the server computes a different response.
            char nc[9];
            std::snprintf(nc, sizeof nc, "%08x", ++m_nonceCount);
            out += ", response=" + quoted(digestResponse(method, uri, "auth", nc, m_cnonce));
            out += ", qop=auth, nc=" + std::string(nc) + ", cnonce=" + quoted(m_cnonce);
        } else {
            out += ", response=" + quoted(digestResponse(method, uri, "", "", ""));
        }
        if (!m_opaque.empty())
            out += ", opaque=" + quoted(m_opaque);
        if (!m_algorithm.empty())
            out += ", algorithm=" + m_algorithm;
        return out;
    }
    }
    return std::string();
}

} // namespace TvRtsp

#include "media/access/rtsp/Authenticator.h"

#include "media/access/rtsp/RtspText.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace TvRtsp
{

namespace
{
// MD5 as RFC 1321 defines it.
struct Md5 {
    uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
    uint64_t length = 0;
    uint8_t block[64];
    size_t used = 0;

    static uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

    void transform(const uint8_t *p)
    {
        static const uint32_t K[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static const int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = uint32_t(p[i * 4]) | uint32_t(p[i * 4 + 1]) << 8 | uint32_t(p[i * 4 + 2]) << 16 |
                   uint32_t(p[i * 4 + 3]) << 24;
        uint32_t A = a, B = b, C = c, D = d;
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) {
                f = (B & C) | (~B & D);
                g = i;
            } else if (i < 32) {
                f = (D & B) | (~D & C);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = B ^ C ^ D;
                g = (3 * i + 5) % 16;
            } else {
                f = C ^ (B | ~D);
                g = (7 * i) % 16;
            }
            uint32_t t = D;
            D = C;
            C = B;
            B = B + rotl(A + f + K[i] + m[g], S[i]);
            A = t;
        }
        a += A;
        b += B;
        c += C;
        d += D;
    }

    void update(const uint8_t *p, size_t n)
    {
        length += n;
        while (n > 0) {
            size_t take = std::min(n, 64 - used);
            std::memcpy(block + used, p, take);
            used += take;
            p += take;
            n -= take;
            if (used == 64) {
                transform(block);
                used = 0;
            }
        }
    }

    std::string hex()
    {
        uint64_t bits = length * 8;
        uint8_t pad = 0x80;
        update(&pad, 1);
        uint8_t zero = 0;
        while (used != 56)
            update(&zero, 1);
        uint8_t len[8];
        for (int i = 0; i < 8; ++i)
            len[i] = uint8_t(bits >> (8 * i));
        update(len, 8);
        char out[33];
        uint32_t words[4] = {a, b, c, d};
        for (int w = 0; w < 4; ++w)
            for (int i = 0; i < 4; ++i)
                std::snprintf(out + w * 8 + i * 2, 3, "%02x", unsigned((words[w] >> (8 * i)) & 0xFF));
        return std::string(out, 32);
    }
};

// Splits "name=value, name="quoted, value"" into pairs; names in lower case.
void forEachParameter(std::string_view text, const std::function<void(const std::string &, const std::string &)> &f)
{
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t'))
            ++i;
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
            ++i;
        } else {
            size_t end = text.find(',', i);
            value = std::string(trim(text.substr(i, end == std::string_view::npos ? end : end - i)));
            i = end == std::string_view::npos ? text.size() : end;
        }
        f(name, value);
    }
}
} // namespace

std::string md5Hex(std::string_view data)
{
    Md5 m;
    m.update(reinterpret_cast<const uint8_t *>(data.data()), data.size());
    return m.hex();
}

Authenticator::Authenticator(std::string user, std::string password, bool passwordIsMd5)
    : m_user(std::move(user)), m_password(std::move(password)), m_passwordIsMd5(passwordIsMd5)
{
}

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
        if (nonce.empty() || (!algorithm.empty() && !iequals(algorithm, "MD5")))
            return false;
        bool qopAuth = false;
        if (!qop.empty()) {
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
    std::string ha1 = m_passwordIsMd5 ? m_password : md5Hex(m_user + ":" + m_realm + ":" + m_password);
    std::string ha2 = md5Hex(std::string(method) + ":" + std::string(uri));
    if (qop.empty())
        return md5Hex(ha1 + ":" + m_nonce + ":" + ha2);
    return md5Hex(ha1 + ":" + m_nonce + ":" + std::string(nonceCount) + ":" + std::string(cnonce) + ":" +
                  std::string(qop) + ":" + ha2);
}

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

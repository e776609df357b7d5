/*
 * Keeps, per host and port, an accepted public key, a permission to send credentials over plain
 * HTTP and the last refusal, plus one authority file path. The per-peer calls turn host and port
 * into a key with makeKey and do nothing when that fails. m_mutex guards the tables and the path;
 * m_callbackMutex guards only the callback pointer. Setters change the table under the first lock,
 * release it, and then report through notify.
 */
#include "toolkit/system/HttpSecurityPolicy.h"

#include "toolkit/core/Base64.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/system/HttpConnector.h"

#include <cctype>
#include <cstring>

namespace TkNetwork
{

namespace
{

const char PinPrefix[] = "sha256//";

} // namespace

// Built on the first call; the language makes that initialisation run once even when several
// threads arrive together.
HttpSecurityPolicy &HttpSecurityPolicy::instance()
{
    static HttpSecurityPolicy policy;
    return policy;
}

// Builds the map key: "CAM1" with port 80 gives "cam1:80". *key is left alone when the result is
// false.
bool HttpSecurityPolicy::makeKey(const TkCore::String &host, int port, std::string *key)
{
    if (host.isEmpty() || port < 1 || port > 65535)
        return false;
    std::string text(host.c_str());
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    *key = text + ":" + std::to_string(port);
    return true;
}

bool HttpSecurityPolicy::setPinnedPublicKey(const TkCore::String &host, int port, const TkCore::String &pin)
{
    std::string key;
    if (!makeKey(host, port, &key))
        return false;
    // Only the pin text is cleared, because the same entry may hold the plain-HTTP permission,
    // which has to survive. The change is reported even when there was no entry.
    if (pin.isEmpty()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_entries.find(key);
            if (it != m_entries.end())
                it->second.pin.clear();
        }
        notify(Change{Change::Pin, host, port, TkCore::String(), false});
        return true;
    }
    std::string text(pin.c_str());
    if (text.rfind(PinPrefix, 0) == 0)
        text.erase(0, std::strlen(PinPrefix));
    // Exactly the base64 form of a 32-byte digest: 43 digits and one '='.
    if (text.size() != 44 || text[43] != '=')
        return false;
    for (size_t i = 0; i < 43; ++i) {
        if (!TkCore::isBase64Char(text[i]))
            return false;
    }
    // Decoding confirms the length: 44 characters are 11 groups of 3 bytes, less one for the '=',
    // which makes 32.
    TkCore::ByteBuffer digest;
    if (TkCore::base64Decode(TkCore::String(text.c_str()), digest) != PinDigestLength)
        return false;
    // The prefix is put back whichever way the pin came in, so pinnedPublicKey returns a single
    // form.
    const std::string stored = PinPrefix + text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries[key].pin = stored;
    }
    notify(Change{Change::Pin, host, port, TkCore::String(stored.c_str()), true});
    return true;
}

TkCore::String HttpSecurityPolicy::pinnedPublicKey(const TkCore::String &host, int port) const
{
    std::string key;
    if (!makeKey(host, port, &key))
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    // An entry may exist just for the plain-HTTP permission; its empty pin counts as no pin.
    if (it == m_entries.end() || it->second.pin.empty())
        return {};
    return TkCore::String(it->second.pin.c_str());
}

bool HttpSecurityPolicy::setBasicOverPlainHttpAllowed(const TkCore::String &host, int port, bool allowed)
{
    std::string key;
    if (!makeKey(host, port, &key))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries[key].basicOverPlainHttp = allowed;
    }
    notify(Change{Change::BasicOverPlainHttp, host, port, TkCore::String(), allowed});
    return true;
}

void HttpSecurityPolicy::setChangeCallback(ChangeCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    // An empty function ends up as a non-null pointer to an empty std::function, which is why
    // notify tests both.
    m_callback = std::make_shared<ChangeCallback>(std::move(callback));
}

void HttpSecurityPolicy::notify(const Change &change)
{
    // The copied shared_ptr keeps the function alive if another thread replaces it during the
    // call.
    std::shared_ptr<ChangeCallback> callback;
    {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        callback = m_callback;
    }
    // Called without the table's lock: the callback may read the policy.
    if (callback && *callback)
        (*callback)(change);
}

bool HttpSecurityPolicy::isBasicOverPlainHttpAllowed(const TkCore::String &host, int port) const
{
    std::string key;
    if (!makeKey(host, port, &key))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(key);
    return it != m_entries.end() && it->second.basicOverPlainHttp;
}

void HttpSecurityPolicy::setCertificateAuthorityFile(const TkCore::String &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_authorityFile = path.isNull() ? std::string() : std::string(path.c_str());
}

TkCore::String HttpSecurityPolicy::certificateAuthorityFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_authorityFile.empty())
        return {};
    return TkCore::String(m_authorityFile.c_str());
}

void HttpSecurityPolicy::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_refusals.clear();
    m_authorityFile.clear();
}

void HttpSecurityPolicy::noteRefusal(const TkCore::String &host, int port, Refusal refusal)
{
    std::string key;
    if (!makeKey(host, port, &key))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Absence from the map stands for None, so clearing erases the note instead of storing one.
    if (refusal == Refusal::None)
        m_refusals.erase(key);
    else
        m_refusals[key] = refusal;
}

HttpSecurityPolicy::Refusal HttpSecurityPolicy::lastRefusal(const TkCore::String &host, int port) const
{
    std::string key;
    if (!makeKey(host, port, &key))
        return Refusal::None;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_refusals.find(key);
    return it == m_refusals.end() ? Refusal::None : it->second;
}

// A granted permission leaves an earlier note in place; clearRefusal is what removes it.
bool HttpSecurityPolicy::allowsPasswordInClear(const TkCore::String &host, int port)
{
    if (isBasicOverPlainHttpAllowed(host, port))
        return true;
    noteRefusal(host, port, Refusal::PasswordInClear);
    return false;
}

void HttpSecurityPolicy::clearRefusal(const TkCore::String &host, int port)
{
    noteRefusal(host, port, Refusal::None);
}

// Returns the 44 characters without "sha256//"; setPinnedPublicKey accepts that form as well.
TkCore::String HttpSecurityPolicy::pinFromDigest(const uint8_t *digest, int length)
{
    if (!digest || length != PinDigestLength)
        return {};
    return TkCore::base64Encode(digest, length);
}

// An unknown scheme gives kind -1 and so a default port of -1, which makeKey rejects.
int HttpSecurityPolicy::effectivePort(const TkCore::Url &url)
{
    int kind = IAccessProtocol::fromName(url.scheme(), false);
    // "jpeg+http" and "http" share port 80; https 443.
    return url.port(IAccessProtocol::defaultPort(kind));
}

} // namespace TkNetwork

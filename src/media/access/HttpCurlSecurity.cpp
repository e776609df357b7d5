#include "media/access/HttpCurlSecurity.h"

#include "toolkit/system/HttpSecurityPolicy.h"

namespace TkNetwork
{

bool applyHttpSecurityPolicy(CURL *handle, const TkCore::Url &url, int32_t authMethod, TkCore::String *error)
{
    if (!handle)
        return false;
    HttpSecurityPolicy &policy = HttpSecurityPolicy::instance();
    const int port = HttpSecurityPolicy::effectivePort(url);
    const bool https = url.scheme() == "https";

    const TkCore::String pin = policy.pinnedPublicKey(url.host(), port);
    if (https && !pin.isEmpty()) {
        // The operator accepted this host's key: trust that key and nothing else.
        curl_easy_setopt(handle, CURLOPT_PINNEDPUBLICKEY, pin.c_str());
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    } else {
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const TkCore::String authority = policy.certificateAuthorityFile();
    if (!authority.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, authority.c_str());

    unsigned long methods = CURLAUTH_ANY;
    if (authMethod == 1)
        methods = CURLAUTH_BASIC;
    else if (authMethod == 2)
        methods = CURLAUTH_DIGEST;

    const bool plain = !https;
    const bool credentials = !url.userName().isEmpty();
    if (plain && credentials && !policy.isBasicOverPlainHttpAllowed(url.host(), port)) {
        if (authMethod == 1) {
            HttpSecurityPolicy::instance().noteRefusal(url.host(), port,
                                                       HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
            if (error)
                *error = TkCore::String::format("Basic authentication over plain HTTP is not allowed for %s",
                                                url.toString(TkCore::Url::HostAndPort).c_str());
            return false;
        }
        methods &= ~static_cast<unsigned long>(CURLAUTH_BASIC);
    }
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, methods);
    return true;
}

} // namespace TkNetwork

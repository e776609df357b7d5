#pragma once
// The HTTP security policy applied to one libcurl transfer: every libcurl
// user of the program (streams, device requests, audio posting) sets its
// handle up through here.

#include "toolkit/core/String.h"
#include "toolkit/system/Url.h"

#include <curl/curl.h>

#include <cstdint>

namespace TkNetwork
{

// Sets certificate and host-name verification (relaxed only for a pinned
// host:port, which then trusts its pinned key alone), the authority file,
// and the authentication methods for authMethod (1 Basic, 2 Digest, other:
// any the server offers). Over plain HTTP to a host:port without the Basic
// allowance, "any" leaves Basic out; an explicit Basic with credentials in
// the URL is refused: false with *error set, and the transfer must not run.
bool applyHttpSecurityPolicy(CURL *handle, const TkCore::Url &url, int32_t authMethod, TkCore::String *error);

} // namespace TkNetwork

#pragma once
// The operator's words for why an access could not reach its peer. A
// library's own text (libcurl's, the system's) is English whatever the
// language shown: it stays in the log, and the texts here take its place on
// screen, translated where they are shown.

#include "media/modules/ModuleError.h"

namespace AccessFailureReason
{

// The translation context of the texts.
constexpr char Context[] = "AccessFailureReason";
// The domain of a failure of the connection itself, reported with the
// system's error number (errno) as the domain code.
constexpr char SocketDomain[] = "socket";
// The domain of a host name that does not resolve.
constexpr char ResolverDomain[] = "resolver";

struct Reason {
    // The source text to translate in Context; null when the failure has no
    // reason of its own here (a time-out, an HTTP status, a text of the
    // program's own), which the caller words itself.
    const char *text = nullptr;
    // The library's or the system's number, for a text with "%0".
    int code = 0;
};

Reason of(const ModuleError &error);

} // namespace AccessFailureReason

/*
 * Chooses the operator's text for a failed access from the error's domain and its numeric code.
 * The function of() parses the code, then asks curlReason for libcurl errors or socketReason for
 * errno values, while a resolver failure has one fixed text. The texts returned are untranslated
 * string constants, so a caller may keep the pointer and must translate it itself. An empty Reason
 * means that the caller finds its own words.
 */
#include "media/access/AccessFailureReason.h"

#include <QtGlobal>

#include <curl/curl.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace AccessFailureReason
{

namespace
{

// QT_TRANSLATE_NOOP marks a text for the translation tools and yields it unchanged. Its first
// argument must stay equal to Context in the header, or the lookup finds no translation.
const char *const CouldNotConnect =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the server refused the connection or cannot be reached");
const char *const Refused =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the connection was refused: nothing listens on that port");
const char *const Unreachable =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the address cannot be reached on the network");
const char *const HostNotFound = QT_TRANSLATE_NOOP("AccessFailureReason", "the host name could not be resolved");
const char *const SecureConnectionFailed =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the secure connection (TLS) could not be established");
const char *const CertificateRefused =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the server's certificate could not be verified");
const char *const SendFailed = QT_TRANSLATE_NOOP("AccessFailureReason", "the request could not be sent to the server");
const char *const ReceiveFailed =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the connection was lost while receiving the answer");
const char *const EmptyReply =
    QT_TRANSLATE_NOOP("AccessFailureReason", "the server closed the connection without answering");
const char *const NotUnderstood = QT_TRANSLATE_NOOP("AccessFailureReason", "the server's answer is not understood");
// This text has a place for the number, which is why a Reason carries the code along.
const char *const OtherNetworkError = QT_TRANSLATE_NOOP("AccessFailureReason", "network error (code %0)");

// Null means no text for this code; of() then decides whether the general one fits.
const char *curlReason(int code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return CouldNotConnect;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HostNotFound;
    // Failures to verify the server's certificate are kept apart from the other TLS failures
    // below, because they have a text of their own.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return CertificateRefused;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return SecureConnectionFailed;
    case CURLE_SEND_ERROR:
        return SendFailed;
    case CURLE_RECV_ERROR:
        return ReceiveFailed;
    case CURLE_GOT_NOTHING:
        return EmptyReply;
    case CURLE_WEIRD_SERVER_REPLY:
        return NotUnderstood;
    default:
        return nullptr;
    }
}

// Unlike curlReason this never returns null: an errno value not listed gets the general text with
// its number.
const char *socketReason(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return Refused;
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EADDRNOTAVAIL:
        return Unreachable;
    // A reset or a broken pipe means that the peer dropped a connection that had existed, so it is
    // not reported as refused.
    case ECONNRESET:
    case EPIPE:
        return EmptyReply;
    default:
        return OtherNetworkError;
    }
}

bool parseCode(const TkCore::String &text, int *code)
{
    const char *begin = text.c_str();
    if (!begin || !*begin)
        return false;
    const char *end = begin + std::strlen(begin);
    // The whole text must be one decimal number that fits an int: "7" is accepted, "7x", " 7" and
    // an overflowing number are not.
    const auto [last, status] = std::from_chars(begin, end, *code);
    return status == std::errc() && last == end;
}

} // namespace

Reason of(const ModuleError &error)
{
    int code = 0;
    // A code that is not a number ends here for each domain, even for the resolver, whose text
    // does not show it.
    if (error.code() == ModuleError::Timeout || !parseCode(error.domainCode(), &code))
        return {};
    if (error.domain() == "libcurl") {
        // libcurl's own time-out code is caught too, in case the error was not classed as Timeout.
        if (code == CURLE_OPERATION_TIMEDOUT)
            return {};
        if (const char *reason = curlReason(code))
            return {reason, code};
        // Another of libcurl's own texts: its number on screen, the text is in the log. A text of the program's
        // own (a refusal of the security policy) stands.
        const char *own = curl_easy_strerror(static_cast<CURLcode>(code));
        // Equal texts show that the message came from libcurl unchanged, so the general text can
        // replace it.
        if (own && error.message() == own)
            return {OtherNetworkError, code};
        return {};
    }
    if (error.domain() == SocketDomain)
        return {socketReason(code), code};
    if (error.domain() == ResolverDomain)
        return {HostNotFound, code};
    return {};
}

} // namespace AccessFailureReason

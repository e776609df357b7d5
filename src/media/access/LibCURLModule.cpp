/*
 * Runs HTTP and HTTPS accesses through libcurl, either as one transfer or as a request repeated at
 * a fixed period. run() sets up one handle, performs transfers on it, and at the end turns the
 * last outcome into a result and an error notification. While a transfer runs, libcurl calls back
 * into the context, which sorts header lines, hands data to the handlers and decides in its
 * progress call whether to stop or pause. Control calls from outside set atomic-style request
 * flags on the context, and the progress call and the wait between polls act on them. The handle
 * belongs to the access and is freed once, by release().
 */
#include "media/access/LibCURLModule.h"

#include "media/access/AccessFailureReason.h"
#include "media/access/HttpCurlSecurity.h"
#include "media/access/HttpHeaderLine.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/UtilityFunctions.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// One picture every 41,666 us: 24 requests per second.
constexpr int64_t DefaultPeriodUs = 41666;

// The copy comes from malloc, so its owner must free it with std::free. Null gives null, as does a
// failed allocation.
char *copyText(const char *text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    char *copy = static_cast<char *>(std::malloc(n + 1));
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

// libcurl compares the returned count with size * count; any other value ends the transfer with
// CURLE_WRITE_ERROR.
size_t headerCallback(char *buffer, size_t size, size_t count, void *userData)
{
    return static_cast<LibCURLModuleContext *>(userData)->onHeaderLine(buffer, size * count);
}

size_t writeCallback(char *buffer, size_t size, size_t count, void *userData)
{
    return static_cast<LibCURLModuleContext *>(userData)->onBodyChunk(buffer, size * count);
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which perform()
// and evaluate() then tell apart by cause.
int progressCallback(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<LibCURLModuleContext *>(userData)->onProgress();
}

// Null means that no custom verb is needed, and setMethod() then keeps the GET it has set as its
// base.
const char *methodName(int method)
{
    switch (method) {
    case TkCore::HttpRequest::MethodPut:
        return "PUT";
    case TkCore::HttpRequest::MethodDelete:
        return "DELETE";
    case TkCore::HttpRequest::MethodOptions:
        return "OPTIONS";
    case TkCore::HttpRequest::MethodConnect:
        return "CONNECT";
    case TkCore::HttpRequest::MethodTrace:
        return "TRACE";
    case TkCore::HttpRequest::MethodPatch:
        return "PATCH";
    default:
        return nullptr;
    }
}

// The per-host cookie file, created private (0600) before libcurl opens it,
// so the jar libcurl writes keeps that mode. Empty when it cannot be used.
std::string cookieFile(const char *directory, const TkCore::String &host)
{
    if (!directory || !*directory)
        return {};
    const TkCore::String name = HttpHeaderLine::safeHostFileName(host);
    std::string path = std::string(directory) + "/" + name.c_str() + ".cookies";
    // The mode given to open() counts only when the file is created, so fchmod() also narrows one
    // that was already there. O_NOFOLLOW makes the open fail if the path itself is a symbolic
    // link. A failure costs the access its cookies but does not stop it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        TkCore::logWarning("[Access::libcurl] Cannot use cookie file %s", path.c_str());
        return {};
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return path;
}

// Called before every transfer, because the handle is reused from poll to poll and keeps its
// options. The custom verb is cleared and GET set first, which also undoes an earlier NOBODY or
// POST.
void setMethod(CURL *handle, const TkCore::HttpRequest *request)
{
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    if (!request)
        return;
    const int method = request->method();
    if (method == TkCore::HttpRequest::MethodPost || method == TkCore::HttpRequest::MethodPut) {
        const TkCore::ByteBuffer &body = request->body();
        const char *data = body.size() > 0 ? body.constCharData() : "";
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The explicit size lets a body with zero bytes in it go out whole. libcurl does not copy
        // what POSTFIELDS points to, so the request's body must stay unchanged until the transfer
        // has ended.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, data);
        if (method == TkCore::HttpRequest::MethodPut)
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (method == TkCore::HttpRequest::MethodHead) {
        // A custom "HEAD" would wait for the announced body until the time-out.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else if (const char *name = methodName(method)) {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, name);
    }
}

// Builds the header list for one transfer. The caller owns it and must keep it until the transfer
// is over. Null means that libcurl's own headers are enough.
curl_slist *requestHeaders(const TkCore::HttpRequest *request)
{
    if (!request)
        return nullptr;
    const int method = request->method();
    const bool hasBody = method == TkCore::HttpRequest::MethodPost || method == TkCore::HttpRequest::MethodPut;
    if (request->headers().count() == 0 && !hasBody)
        return nullptr;
    curl_slist *list = nullptr;
    for (const auto &[name, value] : request->headers().map()) {
        if (name.isEmpty())
            continue;
        // "Name;" is libcurl's form of a header sent with an empty value;
        // "Name:" would delete it.
        TkCore::String line = value.isEmpty() ? TkCore::String::format("%s;", name.c_str())
                                              : TkCore::String::format("%s: %s", name.c_str(), value.c_str());
        // A failed append returns null and leaves the old list intact, so the list is replaced
        // only on success; otherwise the earlier entries would be lost and leak.
        if (curl_slist *next = curl_slist_append(list, line.c_str()))
            list = next;
    }
    // No "Expect: 100-continue" round trip.
    if (curl_slist *next = curl_slist_append(list, "Expect:"))
        list = next;
    return list;
}

// The warnings of a polled access's failed polls: the first at once, then at most one line a minute with the
// number failed since, so that a camera often busy does not fill the log.
class FailedPollWarnings
{
public:
    static constexpr int64_t IntervalMicros = 60 * 1000000LL;

    // Call it once per poll, successful ones too, as a success can also bring out the count still
    // held back. With a failure every second from 0 s on, the first line comes at 0 s; the
    // failures at 1 to 60 s are counted, and the one at 60 s writes the next line with the number
    // 60.
    void onPoll(bool failed, int status, int64_t nowMicros, const TkCore::String &peer)
    {
        if (failed) {
            ++m_unreported;
            m_lastStatus = status;
        }
        if (m_unreported == 0 || (m_lastLineMicros >= 0 && nowMicros - m_lastLineMicros < IntervalMicros))
            return;
        const char *reason = TkCore::httpStatusText(static_cast<unsigned>(m_lastStatus));
        // A lone failure gets this wording at the start and also later, when it is the first since
        // a line more than a minute old.
        if (failed && m_unreported == 1)
            TkCore::logWarning("[Access::libcurl] Poll of %s answered %s (%d); polling goes on", peer.c_str(), reason,
                               m_lastStatus);
        else
            TkCore::logWarning("[Access::libcurl] Failed polls of %s since the last warning: %d, the last answered "
                               "%s (%d); polling goes on",
                               peer.c_str(), m_unreported, reason, m_lastStatus);
        m_unreported = 0;
        m_lastLineMicros = nowMicros;
    }

private:
    // -1 means that no line was written yet, so the first failure is not held back by the
    // interval.
    int64_t m_lastLineMicros = -1;
    int m_unreported = 0;
    int m_lastStatus = 0;
};

// Sleeps what is left of the period; abort ends it.
void waitForPeriod(std::chrono::steady_clock::time_point start, int64_t periodUs, const LibCURLModuleContext *context)
{
    // The end is counted from the start of the poll, so the time the transfer took is part of the
    // period. With a period of 40 ms and a transfer of 15 ms, 25 ms are left; after a transfer
    // longer than the period the wait returns at once.
    context->waitUntilAborted(start + std::chrono::microseconds(periodUs));
}

} // namespace

// ---------------------------------------------------------------------------

void LibCURLModuleContext::waitUntilAborted(std::chrono::steady_clock::time_point end) const
{
    std::unique_lock<std::mutex> lock(m_abortMutex);
    // The flag is tested under the mutex that abort() holds while setting it, so an abort between
    // the test and the sleep cannot be missed. The predicate also covers spurious wake-ups.
    m_aborted.wait_until(lock, end, [this] { return m_abortRequested.load(); });
}

LibCURLModuleContext::LibCURLModuleContext(IModule *module, int32_t verbosity) : IAccessModuleContext(module, verbosity)
{
}

LibCURLModuleContext::~LibCURLModuleContext()
{
    std::free(m_userAgent);
    std::free(m_cookiesDirectory);
    m_pending.release();
}

// Drops what the last answer left behind, including lines still held for delivery, so that none of
// it reaches the handlers with the next one. Status -1 stands for no answer yet.
void LibCURLModuleContext::reset()
{
    IAccessModuleContext::reset();
    if (TkCore::HttpResponse *answer = response()) {
        answer->setStatusCode(-1);
        answer->clearHeaders();
        answer->body().clear();
    }
    m_testStop = false;
    m_headersComplete = false;
    m_errorAnswer = false;
    m_announcedContentType = 0;
    m_pending.clear();
    m_pendingTime.clear();
}

// The old copy is freed before the new one is made, so the argument must not be the pointer this
// context already holds. setOptions() reads the value when an access starts; a later change does
// not reach a running one.
void LibCURLModuleContext::setUserAgent(const char *userAgent)
{
    std::free(m_userAgent);
    m_userAgent = copyText(userAgent);
}

void LibCURLModuleContext::setCookiesDirectory(const char *directory)
{
    std::free(m_cookiesDirectory);
    m_cookiesDirectory = copyText(directory);
}

// Zero and negative values bring back the default, so the silence limit cannot be switched off
// here.
void LibCURLModuleContext::setNoDataTimeoutMs(int64_t milliseconds)
{
    m_noDataTimeoutMs = milliseconds > 0 ? milliseconds : DefaultNoDataTimeoutMs;
}

// Microseconds on a steady clock unless a clock was injected. Only differences between two
// readings have a meaning.
int64_t LibCURLModuleContext::nowMicros() const
{
    if (m_clock)
        return m_clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starts the silence measurement, so it has to come right before the transfer; otherwise the wait
// between two polls would count as silence. With watch false, onProgress() does not apply the
// limit.
void LibCURLModuleContext::beginTransfer(bool watch)
{
    m_noDataWatch = watch;
    m_noDataTimedOut = false;
    m_lastByteMicros = nowMicros();
    m_transferStartMicros = m_lastByteMicros;
}

// Keeps track of an unbroken run of failed polls, and must be called once after each transfer. An
// answer without an error status ends the run.
void LibCURLModuleContext::notePollAnswer()
{
    if (!repeating() || !errorOnStatus()) {
        m_failingSinceMicros = -1;
        m_pollsFailedTooLong = false;
        return;
    }
    // The run is dated from the start of its first failed poll, not from that poll's answer. With
    // a limit of 30000 ms and a first failed poll begun at 10 s, a failure noted at 41 s is 31 s
    // into the run and sets the flag, while one at 40 s does not.
    if (m_failingSinceMicros < 0)
        m_failingSinceMicros = m_transferStartMicros;
    m_pollsFailedTooLong = nowMicros() - m_failingSinceMicros > m_noDataTimeoutMs * 1000;
}

// Resets what belongs to a whole access. The run of failed polls is cleared here and not in
// beginTransfer(), because it has to last across polls.
void LibCURLModuleContext::beginAccess(bool jpegHttp, bool looping, bool testRun)
{
    m_jpegHttp = jpegHttp;
    m_looping = looping;
    m_testRun = testRun;
    m_firstHeaderBlock = true;
    m_failingSinceMicros = -1;
    m_pollsFailedTooLong = false;
}

void LibCURLModuleContext::announce(int32_t contentType)
{
    if (!repeating()) {
        notifyContentType(contentType, 0);
        return;
    }
    // The polling modes announce their kind once for the whole access.
    if (m_announcedContentType == 1)
        return;
    m_announcedContentType = contentType;
    notifyContentType(contentType, 0);
}

// Describes a piece of data by the type taken from the last recognised content type; while that is
// unknown, the packet type is None.
IModuleDataInfos LibCURLModuleContext::chunkInfos() const
{
    IModuleDataInfos infos = m_dataType.isNull() ? IModuleDataInfos(-1, PacketType(PacketType::None))
                                                 : IModuleDataInfos(0, PacketType(PacketType::WholeFrame));
    infos.setPacketTime(TkCore::Timeval::now());
    infos.setDataType(m_dataType);
    return infos;
}

// Delivers the held header lines as one buffer, stamped with the time of the first of them. The
// buffer is emptied even when the handlers refuse it, so nothing is delivered twice. False tells
// onBodyChunk() to stop the transfer.
bool LibCURLModuleContext::flushPending()
{
    if (m_pending.size() == 0)
        return true;
    IModuleDataInfos infos;
    infos.setPacketTime(m_pendingTime);
    int32_t flags = 0;
    const bool accepted = notifyData(m_pending.constData(), m_pending.size(), &flags, &infos);
    m_pending.clear();
    m_pendingTime.clear();
    return accepted;
}

// Handles one header line, as libcurl delivers them one at a time. It updates the response object
// first, then announces the content, then forwards the line in stream mode. Returning length lets
// the transfer go on, 0 ends it.
size_t LibCURLModuleContext::onHeaderLine(const char *line, size_t length)
{
    using namespace HttpHeaderLine;
    m_lastByteMicros = nowMicros();
    if (verbosity() > 2) {
        // Session cookies and authentication nonces are secrets.
        const std::string shown = maskedForLog(line, length);
        TkCore::logInfo("[Access::libcurl] HTTP Global Headers (%ld bytes): %s", static_cast<long>(length),
                        shown.c_str());
    }
    const Kind kind = kindOf(line, length);
    TkCore::HttpResponse *answer = response();
    if (kind == Kind::HttpStatus || kind == Kind::RtspStatus) {
        // A new answer: after a 401 or a redirection libcurl reads another block.
        m_headersComplete = false;
        const int status = statusOf(line, length, kind);
        // A status that cannot be read leaves the previous one in place.
        if (status >= 0) {
            setStatusCode(status);
            if (answer)
                answer->setStatusCode(status);
        }
        if (answer)
            answer->clearHeaders();
        // Outside request mode an answer of 400 or more is not content: the lines held so far are
        // dropped, and its later headers and body are kept from the handlers. In request mode it
        // is delivered like any other answer.
        m_errorAnswer = !requestMode() && status >= 400;
        if (m_errorAnswer) {
            m_pending.clear();
            m_pendingTime.clear();
        }
    } else if (kind == Kind::Other) {
        TkCore::String name, value;
        if (answer && splitHeader(line, length, &name, &value))
            answer->setHeader(name, value);
        const char *typeText = nullptr;
        size_t typeLength = 0;
        if (!m_errorAnswer && contentTypeValue(line, length, &typeText, &typeLength)) {
            const ContentTypeChoice choice = classifyContentType(typeText, typeLength, repeating());
            if (choice.dataTypeKnown)
                m_dataType = choice.dataType;
            // The content type settles what is announced, so the headers count as complete from
            // this line on, and the closing line below does not announce a second time.
            m_headersComplete = true;
            announce(choice.contentType);
        }
    } else if (kind == Kind::Closing && !m_headersComplete && !m_errorAnswer) {
        // Reached when the block ends without a usable content type; kind 2 is announced instead.
        m_headersComplete = true;
        announce(2);
    }

    // In stream mode the handlers also get the header text. For a status line, a Server line and a
    // Content-Type line, the first two are held; the third completes the headers, so the two go
    // out as one buffer, followed by the third and by each later line on its own.
    if (streamMode() && !m_errorAnswer) {
        if (!m_headersComplete) {
            // Written as a subtraction so that a very large length cannot wrap a sum. The test
            // keeps the buffer within the limit, so the difference does not go below zero.
            if (length > MaxPendingBytes - m_pending.size()) {
                TkCore::logError("[Access::libcurl] Header block larger than %u bytes", MaxPendingBytes);
                return 0;
            }
            if (m_pendingTime.isNull())
                m_pendingTime.setNow();
            m_pending.append(line, static_cast<uint32_t>(length));
        } else {
            if (m_testRun)
                return length;
            if (flushPending()) {
                IModuleDataInfos infos = chunkInfos();
                int32_t flags = 0;
                notifyData(reinterpret_cast<const uint8_t *>(line), static_cast<uint32_t>(length), &flags, &infos);
            }
        }
    }

    if (kind == Kind::Closing) {
        // A test run needs no more than the answer's headers. A 401 in the first block is let
        // through, because libcurl may repeat the request with credentials; the block after it
        // ends the test whatever its status.
        if (m_testRun && !m_testStop && !m_abortRequested && !(statusCode() == 401 && m_firstHeaderBlock)) {
            TkCore::logInfo("[Access::libcurl] Aborting stream due to test flags");
            m_testStop = true;
        }
        m_firstHeaderBlock = false;
    }
    return length;
}

// Takes the body as it arrives, in pieces whose limits are libcurl's and say nothing about the
// content. Returning less than length ends the transfer with CURLE_WRITE_ERROR.
size_t LibCURLModuleContext::onBodyChunk(const char *data, size_t length)
{
    m_lastByteMicros = nowMicros();
    if (verbosity() > 2)
        TkCore::logInfo("[Access::libcurl] HTTP Data (%ld bytes)", static_cast<long>(length));
    if (statisticsEnabled()) {
        m_statistics = IAccessStatisticsInfos();
        m_statistics.validFields = IAccessStatisticsInfos::ExpectedDeltaValid |
                                   IAccessStatisticsInfos::ReceivedDeltaValid | IAccessStatisticsInfos::LostDeltaValid;
        // One piece counts as one unit expected and received, and none as lost.
        m_statistics.expectedDelta = 1;
        m_statistics.receivedDelta = 1;
        m_statistics.lostDelta = 0;
        const TkCore::Timeval now = TkCore::Timeval::now();
        notifyStatistics(&m_statistics, &now);
    }
    if (m_testRun) {
        if (!m_testStop && !m_abortRequested) {
            TkCore::logInfo("[Access::libcurl] Aborting stream due to test flags");
            m_testStop = true;
        }
        // The piece is accepted although the test is over: the stop goes through onProgress(), so
        // it ends as an abort by callback, which counts as a normal end. Returning 0 would end it
        // as a write error.
        return length;
    }
    // The body of an error answer is read and dropped, so that the transfer ends normally and the
    // status decides the outcome.
    if (m_errorAnswer)
        return length;
    // Held header lines have to reach the handlers before the first body data.
    if (!flushPending())
        return 0;
    IModuleDataInfos infos = chunkInfos();
    int32_t flags = 0;
    const bool accepted =
        notifyData(reinterpret_cast<const uint8_t *>(data), static_cast<uint32_t>(length), &flags, &infos);
    return accepted ? length : 0;
}

// Called by libcurl on the transfer's thread, also while no data flows, about once a second then.
// Stop requests, pauses and the silence limit therefore all take effect here, and a request from
// another thread waits until the next call.
int LibCURLModuleContext::onProgress()
{
    if (m_abortRequested || m_testStop)
        return 1;
    CURL *handle = static_cast<CURL *>(m_handle);
    // curl_easy_pause() has to be called from the thread that runs the transfer, which is why
    // pause() only leaves a request. Comparing the request with m_paused makes each change act
    // once.
    if (m_pauseRequested && !m_paused) {
        TkCore::logInfo("[Access::libcurl] Pausing the curl session");
        m_paused = true;
        if (handle)
            curl_easy_pause(handle, CURLPAUSE_RECV);
    } else if (!m_pauseRequested && m_paused) {
        TkCore::logInfo("[Access::libcurl] Unpausing the curl session");
        if (handle)
            curl_easy_pause(handle, CURLPAUSE_CONT);
        m_paused = false;
        // A pause is not a silence of the peer.
        m_lastByteMicros = nowMicros();
    }
    // The flag is what later separates this stop from an abort or the end of a test, as libcurl
    // reports the same code for all three.
    if (m_noDataWatch && !m_paused && nowMicros() - m_lastByteMicros > m_noDataTimeoutMs * 1000) {
        m_noDataTimedOut = true;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------

LibCURLModule::LibCURLModule(TkThreading::IModuleThreading *threading) : IAccessModule("libcurl", threading) {}

LibCURLModule::~LibCURLModule() = default;

bool LibCURLModule::onInitialize()
{
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
        TkCore::logError("[Access::libcurl] Cannot create initialize module");
        return false;
    }
    // Remembered so that onDispose() calls the global cleanup only after an initialization that
    // succeeded, and only once for it.
    m_initialized = true;
    TkCore::logInfo("[Access::libcurl] Module has been correctly initialized");
    return true;
}

void LibCURLModule::onDispose()
{
    if (!m_initialized)
        return;
    curl_global_cleanup();
    m_initialized = false;
    TkCore::logInfo("[Access::libcurl] Module has been correctly disposed");
}

IAccessModuleContext *LibCURLModule::createContext(int32_t verbosity)
{
    return new LibCURLModuleContext(this, verbosity);
}

bool LibCURLModule::supports(int32_t protocol) const
{
    return protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https ||
           protocol == IAccessProtocol::JpegHttp;
}

void LibCURLModule::abort(IAccessModuleContext *context)
{
    auto *curl = dynamic_cast<LibCURLModuleContext *>(context);
    if (!curl) {
        TkCore::logError("[Access::libcurl] Context is not curl context");
        return;
    }
    TkCore::logInfo("[Access::libcurl] Notifying curl session abort");
    {
        // The flag changes under the lock and the wake-up follows, which ends a wait between polls
        // at once. A running transfer sees the flag in onProgress().
        std::lock_guard<std::mutex> lock(curl->m_abortMutex);
        curl->m_abortRequested = true;
    }
    curl->m_aborted.notify_all();
}

// Takes effect at the next onProgress() call of a running transfer; the connection stays open
// meanwhile.
void LibCURLModule::pause(IAccessModuleContext *context)
{
    auto *curl = dynamic_cast<LibCURLModuleContext *>(context);
    if (!curl) {
        TkCore::logError("[Access::libcurl] Context is not curl context");
        return;
    }
    curl->m_pauseRequested = true;
}

void LibCURLModule::resume(IAccessModuleContext *context)
{
    auto *curl = dynamic_cast<LibCURLModuleContext *>(context);
    if (!curl) {
        TkCore::logError("[Access::libcurl] Context is not curl context");
        return;
    }
    curl->m_pauseRequested = false;
}

int32_t LibCURLModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options)
{
    auto *curl = dynamic_cast<LibCURLModuleContext *>(context);
    if (!curl) {
        TkCore::logError("[Access::libcurl] Context is not curl context");
        return StartFailed;
    }
    TkCore::logInfo("[Access::libcurl] Starting access to %s", url.toString(TkCore::Url::ForLog).c_str());
    return run(curl, url, options ? *options : 0);
}

// What one access needs from its first poll to its last. It lives in run(), and the handle in it
// must go through release().
struct LibCURLModule::Transfer {
    TkCore::Url target;
    // The address handlers get: without user information.
    TkCore::String source;
    bool jpegHttp = false;
    bool looping = false;
    CURL *handle = nullptr;
    TkCore::HttpRequest *request = nullptr;
    TkCore::String proxyText, proxyUser, proxyPassword;
    std::string cookies;
    // Kept for picture polling and for a loop interval of 0; prepare() replaces it only for a
    // positive interval.
    int64_t periodUs = DefaultPeriodUs;
};

// Performs transfers until one ends the access. A libcurl error or a status that counts as final
// leaves the loop with a result from evaluate(); a single access leaves after its first good
// answer; a polled one goes on until aborted.
int32_t LibCURLModule::run(LibCURLModuleContext *context, const TkCore::Url &url, int32_t flags)
{
    Transfer transfer;
    transfer.target = url;
    // The scheme only selects the polling mode. It is replaced by plain http because libcurl does
    // not know it.
    transfer.jpegHttp = transfer.target.scheme() == "jpeg+http";
    if (transfer.jpegHttp)
        transfer.target.setScheme(TkCore::String("http"));
    // A negative loop interval means a single transfer, and 0 means polling at the default rate.
    transfer.looping = !transfer.jpegHttp && context->loopIntervalMs() >= 0;
    context->beginAccess(transfer.jpegHttp, transfer.looping, (flags & StartTestRun) != 0);
    // prepare() has already released the handle when it returns false.
    if (!prepare(context, transfer))
        return StartFailed;

    int32_t result = StartEnded;
    const TkCore::String peer = transfer.target.toString(TkCore::Url::HostAndPort);
    FailedPollWarnings warnings;
    for (;;) {
        const auto periodStart = std::chrono::steady_clock::now();
        const int code = perform(context, transfer);
        if (code != CURLE_OK || context->failsOnStatus()) {
            if (code == CURLE_OK && context->pollsFailedTooLong())
                TkCore::logWarning("[Access::libcurl] Polls of %s failed for more than %lld ms without a success",
                                   peer.c_str(), static_cast<long long>(context->noDataTimeoutMs()));
            long osError = 0;
            // Has to be read before release(), which destroys the handle that holds the number.
            curl_easy_getinfo(transfer.handle, CURLINFO_OS_ERRNO, &osError);
            result = evaluate(context, code, int(osError));
            break;
        }
        // A failed poll is a busy or restarting device: nothing of the answer was delivered, the next poll may
        // succeed.
        const bool failed = context->pollFailed();
        warnings.onPoll(failed, context->statusCode(), context->nowMicros(), peer);
        // The handlers get the end marker only after a poll that delivered something to end.
        if (!failed)
            endOfTransfer(context, transfer);
        if (!transfer.jpegHttp && !transfer.looping)
            break;
        if (context->abortRequested())
            break;
        waitForPeriod(periodStart, transfer.periodUs, context);
        if (context->abortRequested())
            break;
    }
    release(context, transfer);
    return result;
}

bool LibCURLModule::prepare(LibCURLModuleContext *context, Transfer &transfer)
{
    transfer.source = transfer.target.toString(TkCore::Url::WithoutUserInfo);
    transfer.request = context->request();
    transfer.handle = curl_easy_init();
    if (!transfer.handle) {
        TkCore::logError("[Access::libcurl] Error to get a CURL handle");
        return false;
    }
    // Gives onProgress() the handle it needs for pausing.
    context->m_handle = transfer.handle;
    // Comes before setOptions(), so a refused access never has its address or credentials set on
    // the handle.
    if (!applySecurity(context, transfer)) {
        release(context, transfer);
        return false;
    }
    setOptions(context, transfer);
    if (transfer.looping && context->loopIntervalMs() > 0) {
        const int64_t interval = context->loopIntervalMs();
        // Rounded up, so the period is never longer than the interval: 40 ms gives 25 requests a
        // second and 40000 us, 300 ms gives 4 and 250000 us.
        const int64_t rate = (1000 + interval - 1) / interval; // ceil(1000 / interval), at least 1
        transfer.periodUs = 1000000 / rate;
    }
    return true;
}

bool LibCURLModule::applySecurity(LibCURLModuleContext *context, Transfer &transfer)
{
    // The request's own method takes precedence; the context's is used when there is no request.
    const int32_t authMethod = transfer.request ? transfer.request->authMethod() : context->authMethod();
    TkCore::String refusal;
    if (TkNetwork::applyHttpSecurityPolicy(transfer.handle, transfer.target, authMethod, &refusal))
        return true;
    TkCore::logWarning("[Access::libcurl] %s", refusal.c_str());
    // No transfer has run at this point. The refusal carries libcurl's login-denied number, so
    // handlers can read it like a libcurl error.
    context->notifyError(ModuleError(ModuleError::Failure, TkCore::String("libcurl"),
                                     TkCore::String::number(static_cast<int>(CURLE_LOGIN_DENIED)), refusal));
    return false;
}

// Sets what stays the same for all polls of the access. The method and the header list are set by
// perform() before each transfer.
void LibCURLModule::setOptions(LibCURLModuleContext *context, Transfer &transfer)
{
    CURL *handle = transfer.handle;
    const TkCore::Url &target = transfer.target;
    const TkCore::HttpRequest *request = transfer.request;
    // Credentials go as options, byte for byte, never inside the URL text.
    curl_easy_setopt(handle, CURLOPT_URL, transfer.source.c_str());
    if (!target.userName().isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, target.userName().c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, target.password().isNull() ? "" : target.password().c_str());
    }
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirections are followed, so their targets are held to the same two protocols as the first
    // address.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (context->userAgent())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, context->userAgent());
    // Port -1 marks a request without a proxy.
    if (request && request->proxyUrl().port() != -1) {
        const TkCore::Url &proxy = request->proxyUrl();
        transfer.proxyText = proxy.toString(TkCore::Url::WithoutUserInfo);
        transfer.proxyUser = proxy.userName();
        transfer.proxyPassword = proxy.password();
        curl_easy_setopt(handle, CURLOPT_PROXY, transfer.proxyText.c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(proxy.port()));
        if (!transfer.proxyUser.isEmpty()) {
            curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, transfer.proxyUser.c_str());
            curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD,
                             transfer.proxyPassword.isNull() ? "" : transfer.proxyPassword.c_str());
        }
    }
    // libcurl keeps the progress callback silent by default. Without this line aborts, pauses and
    // the silence limit would have no effect on a running transfer.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, context);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 0L);
    // The connection is closed after each transfer, so every poll opens a new one.
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process
    // when accesses run on several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Milliseconds as given: 999 ms is 999 ms, and 0 (no request) is none.
    const long timeoutMs = request && request->timeout() > 0 ? static_cast<long>(request->timeout()) : 0L;
    // libcurl takes 0 as no limit for the whole transfer, and as its own default of 300 seconds
    // for connecting. The silence limit in onProgress() is active in just that case.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &headerCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, context);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, context);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    transfer.cookies = cookieFile(context->cookiesDirectory(), target.host());
    if (!transfer.cookies.empty()) {
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, transfer.cookies.c_str());
        // libcurl reads the cookies from the file and writes them back when the handle is cleaned
        // up, so during a polled access new cookies live in memory until release().
        curl_easy_setopt(handle, CURLOPT_COOKIEJAR, transfer.cookies.c_str());
    }
    // The system probes the connection after one second of silence and then every second, so a
    // peer that has vanished is noticed even when no data is due.
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPIDLE, 1L);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPINTVL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
}

// Runs one transfer between a begin and an end notification, and returns a libcurl code that may
// have been changed to show the real cause of the end.
int LibCURLModule::perform(LibCURLModuleContext *context, Transfer &transfer)
{
    context->m_firstHeaderBlock = true;
    const bool begun = context->notifyBegin(transfer.source.c_str());

    setMethod(transfer.handle, transfer.request);
    curl_slist *headers = requestHeaders(transfer.request);
    curl_easy_setopt(transfer.handle, CURLOPT_HTTPHEADER, headers);
    // A request with a time-out of its own is bounded by it.
    context->beginTransfer(!(transfer.request && transfer.request->timeout() > 0));

    CURLcode code = curl_easy_perform(transfer.handle);
    // Has to come before setEndResult() below, as the status check there depends on how long the
    // polls have been failing.
    context->notePollAnswer();
    // The option is cleared before the list is freed, because libcurl keeps only the pointer and
    // the handle is used again for the next poll.
    curl_easy_setopt(transfer.handle, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(nullptr));
    curl_slist_free_all(headers);
    const int targetPort = TkNetwork::HttpSecurityPolicy::effectivePort(transfer.target);
    if (transfer.target.scheme() != "https" && !transfer.target.userName().isEmpty()) {
        // A peer that offers Basic alone where it may not be sent: noted for
        // the one who may ask the operator to allow it.
        long status = 0;
        long offered = 0;
        curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transfer.handle, CURLINFO_HTTPAUTH_AVAIL, &offered);
        // The comparison is for equality: a peer that offers Digest as well as Basic is not noted,
        // since it leaves another way to log in.
        if (status == 401 && offered == static_cast<long>(CURLAUTH_BASIC) &&
            !TkNetwork::HttpSecurityPolicy::instance().isBasicOverPlainHttpAllowed(transfer.target.host(), targetPort))
            TkNetwork::HttpSecurityPolicy::instance().noteRefusal(
                transfer.target.host(), targetPort, TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
        TkNetwork::HttpSecurityPolicy::instance().noteRefusal(
            transfer.target.host(), targetPort, TkNetwork::HttpSecurityPolicy::Refusal::UntrustedCertificate);
        // In the words the file downloader uses: one policy, one explanation.
        TkCore::logWarning("[Access::libcurl] Certificate of %s:%d refused: %s", transfer.target.host().c_str(),
                           TkNetwork::HttpSecurityPolicy::effectivePort(transfer.target),
                           code == CURLE_SSL_PINNEDPUBKEYNOTMATCH
                               ? "its key is not the accepted one"
                               : "it does not verify and no key is accepted for this server");
    }
    if (code == CURLE_ABORTED_BY_CALLBACK && context->noDataTimedOut()) {
        TkCore::logWarning("[Access::libcurl] No data from %s for %lld ms",
                           transfer.target.toString(TkCore::Url::HostAndPort).c_str(),
                           static_cast<long long>(context->noDataTimeoutMs()));
        // The silence stop reached libcurl as an abort by callback; from here on it counts as a
        // time-out, and evaluate() reports it as one.
        code = CURLE_OPERATION_TIMEDOUT;
    }

    // Told before the end, so that handlers finish only what a normal end
    // leaves (a held picture), never after a failure or an abort.
    context->setEndResult(endResultOf(context, code));
    // The end is notified only if the begin was accepted. A refused end turns a success into an
    // error, but an earlier error code is kept, as it names the first cause.
    if (begun && !context->notifyEnd(transfer.source.c_str()) && code == CURLE_OK)
        code = CURLE_SEND_ERROR;
    return code;
}

// The result as the handlers see it for one transfer. A stop that is neither an abort() nor a
// silence comes from a test run and counts as a normal end.
int32_t LibCURLModule::endResultOf(const LibCURLModuleContext *context, int code)
{
    if (code == CURLE_OK)
        return context->failsOnStatus() ? StartFailed : StartEnded;
    if (code == CURLE_ABORTED_BY_CALLBACK && !context->noDataTimedOut())
        return context->abortRequested() ? StartAborted : StartEnded;
    return StartFailed;
}

// Turns the last transfer into the result of start() and notifies the error, if there is one.
// Time-out and abort are tested first, because a status of 400 or more already received would
// otherwise hide them.
int32_t LibCURLModule::evaluate(LibCURLModuleContext *context, int code, int osError)
{
    const int status = context->statusCode();
    if (code == CURLE_OPERATION_TIMEDOUT) {
        TkCore::logWarning("[Access::libcurl] CURL session timeout");
        context->notifyError(
            ModuleError(ModuleError::Timeout, TkCore::String(""), TkCore::String(""), TkCore::String("")));
        return StartFailed;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        TkCore::logInfo("[Access::libcurl] CURL session aborted");
        // A test run's own stop is its normal end; abort() is an abort.
        return context->abortRequested() ? StartAborted : StartEnded;
    }
    // Below 400, which includes -1 for no answer, the status explains nothing and libcurl's code
    // is reported. From 400 on the status is reported, even if libcurl failed as well.
    if (status < 400) {
        const char *text = curl_easy_strerror(static_cast<CURLcode>(code));
        TkCore::logWarning("[Access::libcurl] Error while performing session CURL (error %d: %s)", code, text);
        // A refused connection and an address out of reach are one code of libcurl's: the system's number tells
        // them apart.
        if (code == CURLE_COULDNT_CONNECT && osError != 0)
            context->notifyError(ModuleError(ModuleError::Failure, TkCore::String(AccessFailureReason::SocketDomain),
                                             TkCore::String::number(osError), TkCore::String(text)));
        else
            context->notifyError(ModuleError(ModuleError::Failure, TkCore::String("libcurl"),
                                             TkCore::String::number(code), TkCore::String(text)));
        return StartFailed;
    }
    TkCore::logInfo("[Access::libcurl] CURL session ended with status code: %s (%d)",
                    TkCore::httpStatusText(static_cast<unsigned>(status)), status);
    // Three statuses have a code of their own: a 404 becomes NotFound, while a 500 stays Failure.
    // The number goes along as text in each case.
    int32_t errorCode = ModuleError::Failure;
    if (status == 401)
        errorCode = ModuleError::Unauthorized;
    else if (status == 403)
        errorCode = ModuleError::Forbidden;
    else if (status == 404)
        errorCode = ModuleError::NotFound;
    context->notifyError(ModuleError(errorCode, TkCore::String("http"), TkCore::String::number(status),
                                     TkCore::String(TkCore::httpStatusText(static_cast<unsigned>(status)))));
    return StartFailed;
}

void LibCURLModule::endOfTransfer(LibCURLModuleContext *context, const Transfer &transfer)
{
    // Logged for single accesses only, as polling would write this line for every answer. A
    // negative status is looked up as 0, because the function takes an unsigned number.
    if (!transfer.jpegHttp && !transfer.looping) {
        const int status = context->statusCode();
        TkCore::logInfo("[Access::libcurl] CURL session ended with status code: %s (%d)",
                        TkCore::httpStatusText(static_cast<unsigned>(status < 0 ? 0 : status)), status);
    }
    IModuleDataInfos endInfos;
    endInfos.setPacketTime(TkCore::Timeval::now());
    int32_t endFlags = 7;
    // A null buffer of length 0 with flags 7 carries no data; it marks the end of one answer.
    context->notifyData(nullptr, 0, &endFlags, &endInfos);
}

// The context drops its copy of the handle before the cleanup, so it never points to a destroyed
// one. Clearing the transfer's copy makes a second call do nothing.
void LibCURLModule::release(LibCURLModuleContext *context, Transfer &transfer)
{
    context->m_handle = nullptr;
    if (transfer.handle)
        curl_easy_cleanup(transfer.handle);
    transfer.handle = nullptr;
}

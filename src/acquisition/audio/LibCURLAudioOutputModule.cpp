/*
 * Runs one HTTP POST per context on a separate thread and feeds its body from a bounded queue.
 * sendBuffer() copies a chunk into the queue, and libcurl, driven by CURLPerformerThread::run(),
 * pulls the bytes out again through readBody(). The queue, the boundary and the two flags for
 * "stop requested" and "transfer ended" are shared by both sides under m_mutex, with m_condition
 * waking the reader. The ended flag is not cleared again, so once a transfer is over its context
 * refuses further chunks and a new talk-back needs a new context.
 */
#include "acquisition/audio/LibCURLAudioOutputModule.h"

#include "devices/model/ChannelTypes.h"
#include "media/access/HttpCurlSecurity.h"
#include "media/types/FrameBuffer.h"
#include "toolkit/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{

// Turns the -1 of readBody() into libcurl's abort code. Returning 0 instead would tell libcurl
// that the body is complete.
size_t curlAudioRead(char *destination, size_t size, size_t count, void *userData)
{
    auto *context = static_cast<LibCURLAudioOutputModuleContext *>(userData);
    const long long written = context->readBody(destination, size * count);
    return written < 0 ? CURL_READFUNC_ABORT : size_t(written);
}

// The body goes on whatever libcurl asks: there is nothing to rewind to.
int curlAudioSeek(void *, curl_off_t, int)
{
    return CURL_SEEKFUNC_OK;
}

// Called about once a second even when the device reads nothing: a stop
// must end a transfer that no read callback will see again.
int curlAudioProgress(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<LibCURLAudioOutputModuleContext *>(userData)->isStopRequested() ? 1 : 0;
}

// Discards the device's answer (it has none worth keeping).
size_t curlAudioWrite(char *, size_t size, size_t count, void *)
{
    // Claiming the full size is what keeps the transfer going: libcurl treats any smaller result
    // as a write error.
    return size * count;
}

} // namespace

// Both pointers are borrowed. The context has to outlive the thread, which its destructor ensures
// by waiting in stop() before it deletes the performer.
CURLPerformerThread::CURLPerformerThread(IAudioOutputModuleParams *params, LibCURLAudioOutputModuleContext *context)
    : TkThreading::Thread("CURLPerformerThread"), m_params(params), m_context(context)
{
}

CURLPerformerThread::~CURLPerformerThread() = default;

// Performs the whole transfer and returns when it ends. Apart from the guard at the top, each way
// out calls markTransferEnded(), because sendBuffer() learns only from that flag that chunks no
// longer have a reader.
void CURLPerformerThread::run()
{
    if (m_handle)
        return;
    CURL *handle = curl_easy_init();
    if (!handle) {
        TkCore::logError("[AudioOutput::LibCURL] Failed to init CURL handle");
        m_context->markTransferEnded();
        return;
    }
    m_handle = handle;
    // Without a request the URL stays empty and no device headers are added, but the thread still
    // runs through to the ended mark.
    const TkDevice::IAudioRequest *request = m_params ? m_params->request() : nullptr;
    const TkCore::Url url = request ? request->request().url() : TkCore::Url();
    const std::string target = url.toString(TkCore::Url::WithoutUserInfo).c_str();
    // Credentials go as options, never inside the URL text.
    curl_easy_setopt(handle, CURLOPT_URL, target.c_str());
    if (!url.userName().isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, url.userName().c_str());
        // A null password is sent as an empty string, since passing a null pointer would unset the
        // option instead.
        curl_easy_setopt(handle, CURLOPT_PASSWORD, url.password().isNull() ? "" : url.password().c_str());
    }
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would act on the whole process and
    // not just on this thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_SEEKFUNCTION, &curlAudioSeek);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &curlAudioRead);
    curl_easy_setopt(handle, CURLOPT_READDATA, m_context);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curlAudioWrite);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &curlAudioProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, m_context);
    // libcurl calls the progress callback only when this option is 0, so without this line a stop
    // could not interrupt a stalled device.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    // A refusal (401, 404 ...) ends the transfer, so later chunks report errors.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, LibCURLAudioOutputLimits::ConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, LibCURLAudioOutputLimits::LowSpeedBytes);
    // With the default limits, a transfer averaging under 1 byte a second for 30 seconds is ended
    // by libcurl.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, m_context->idleLimitSeconds());

    TkCore::String error;
    // The result is only acted on further down, after the headers are built, so that a refusal
    // takes the same cleanup path as a finished transfer.
    bool allowed = TkNetwork::applyHttpSecurityPolicy(handle, url, 0, &error);

    curl_slist *headers = nullptr;
    if (request) {
        for (const auto &header : request->request().headers().map()) {
            const std::string line = std::string(header.first.c_str()) + ": " + header.second.c_str();
            headers = curl_slist_append(headers, line.c_str());
            // The boundary has to be known before the transfer starts, because in parts mode
            // takeNextBuffer() aborts when it is empty. For a value ending in "boundary=abc" the
            // stored text is "abc".
            if (header.first == "Content-Type") {
                const char *value = header.second.c_str();
                const char *found = value ? std::strstr(value, "boundary=") : nullptr;
                if (found)
                    m_context->setBoundary(TkCore::String(found + std::strlen("boundary=")));
            }
        }
    }
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    // Makes libcurl hold the body back until the device agrees or a short wait runs out, so a
    // refusal can arrive before any audio is sent.
    headers = curl_slist_append(headers, "Expect: 100-continue");
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(LibCURLAudioOutputLimits::DeclaredBodySize));
    // Repeats LibCURLAudioOutputLimits::DeclaredBodySize as text; the two have to change together.
    headers = curl_slist_append(headers, "Content-Length: 9999999");
    // libcurl keeps the pointer and does not copy the list, so the headers may be freed only after
    // the transfer has ended.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    if (!allowed) {
        TkCore::logError("[AudioOutput::LibCURL] %s", error.c_str());
    } else {
        TkCore::logDebug("[AudioOutput::LibCURL] Audio output begin");
        const CURLcode result = curl_easy_perform(handle);
        TkCore::logDebug("[AudioOutput::LibCURL] Audio output terminated");
        // A stop ends the transfer through the read (42) or progress callback.
        const bool stopped =
            m_context->isStopRequested() && (result == CURLE_ABORTED_BY_CALLBACK || result == CURLE_READ_ERROR);
        // Aborts from the callbacks are not logged as errors here. They come from a stop, from an
        // idle timeout that readBody() has already logged, or from a part that could not be built.
        if (result != CURLE_OK && result != CURLE_ABORTED_BY_CALLBACK && !stopped)
            TkCore::logError("[AudioOutput::LibCURL] Curl request failed with code %d", int(result));
    }
    m_context->markTransferEnded();
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    m_handle = nullptr;
}

LibCURLAudioOutputModuleContext::LibCURLAudioOutputModuleContext(IModule *module, IAudioOutputModuleParams *params,
                                                                 long idleLimitSeconds)
    : IAudioOutputModuleContext(module, params), m_idleLimitSeconds(idleLimitSeconds)
{
}

// The order matters: the performer reads m_queue until stop() has waited for it, so buffers and
// thread object can be deleted only afterwards.
LibCURLAudioOutputModuleContext::~LibCURLAudioOutputModuleContext()
{
    // The owner stops first; this makes sure no transfer outlives the context.
    stop();
    for (FrameBuffer *buffer : m_queue)
        delete buffer;
    delete performer;
}

// Sets the flag under the lock so that a reader about to wait cannot miss it, then wakes that
// reader. A performer blocked in the network is reached through the progress callback instead. The
// lock is released before the wait, since the performer needs it to see the flag and finish.
void LibCURLAudioOutputModuleContext::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
    }
    m_condition.notify_all();
    if (performer)
        performer->wait();
}

bool LibCURLAudioOutputModuleContext::isStopRequested()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopRequested;
}

bool LibCURLAudioOutputModuleContext::isTransferEnded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transferEnded;
}

size_t LibCURLAudioOutputModuleContext::queuedBuffers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

void LibCURLAudioOutputModuleContext::setBoundary(const TkCore::String &boundary)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_boundary = boundary;
}

void LibCURLAudioOutputModuleContext::markTransferEnded()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_transferEnded = true;
    }
    m_condition.notify_all();
}

// Runs with m_mutex held by readBody() and needs a non-empty queue. It removes the front buffer
// and deletes it on every path, including the failing one. For a 400-byte buffer that is the first
// part, m_pending becomes the boundary, the part header, "Content-Length: 400", "X-PacketNumber:
// 1", a blank line, the 400 bytes and a line end. In the other mode it is just the 400 bytes, and
// the packet number does not move.
bool LibCURLAudioOutputModuleContext::takeNextBuffer()
{
    FrameBuffer *buffer = m_queue.front();
    m_queue.pop_front();
    const TkDevice::IAudioRequest *request = params() ? params()->request() : nullptr;
    const char *bytes = reinterpret_cast<const char *>(buffer->data());
    const size_t size = buffer->size() > 0 && bytes ? size_t(buffer->size()) : 0;
    m_pendingOffset = 0;
    if (request && request->mode() == TkDevice::IAudioRequest::ModeParts) {
        if (m_boundary.isEmpty() || request->partHeader().isEmpty()) {
            delete buffer;
            return false;
        }
        // The whole part goes out, across as many callbacks as it takes.
        m_pending = std::string(m_boundary.c_str()) + "\r\n" + request->partHeader().c_str() +
                    "\r\nContent-Length: " + std::to_string(size) +
                    "\r\nX-PacketNumber: " + std::to_string(m_packetNumber) + "\r\n\r\n";
        m_pending.append(bytes, size);
        m_pending += "\r\n";
        ++m_packetNumber;
    } else {
        m_pending.assign(bytes, size);
    }
    delete buffer;
    return true;
}

// Hands out m_pending piece by piece and fetches the next buffer once it is used up. With 4000
// bytes pending and room for 1500, three calls return 1500, 1500 and 1000, and the fourth finds
// offset 4000 at the end and takes another buffer. The lock is given up only while waiting for
// audio.
long long LibCURLAudioOutputModuleContext::readBody(char *destination, size_t room)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopRequested) {
        for (FrameBuffer *buffer : m_queue)
            delete buffer;
        m_queue.clear();
        return -1;
    }
    // libcurl cannot apply its low-speed limit while this callback waits:
    // the wait for audio is bounded by it here. An empty buffer sends
    // nothing, so it is passed over rather than read as the body's end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_idleLimitSeconds);
    // Loops because a raw buffer of size 0 leaves m_pending empty; falling through would return 0
    // and end the body. The deadline is set once per call, so such buffers do not extend it.
    while (m_pendingOffset >= m_pending.size()) {
        m_pending.clear();
        m_pendingOffset = 0;
        if (m_queue.empty() &&
            !m_condition.wait_until(lock, deadline, [this] { return m_stopRequested || !m_queue.empty(); })) {
            TkCore::logWarning("[AudioOutput::LibCURL] No audio to send for %ld s, ending the transfer",
                               m_idleLimitSeconds);
            return -1;
        }
        // The wait also ends on a stop, possibly with an empty queue, so this check has to come
        // before takeNextBuffer() reads the front.
        if (m_stopRequested)
            return -1;
        if (!takeNextBuffer())
            return -1;
    }
    const size_t n = std::min(room, m_pending.size() - m_pendingOffset);
    std::memcpy(destination, m_pending.data() + m_pendingOffset, n);
    m_pendingOffset += n;
    return (long long)n;
}

LibCURLAudioOutputModule::LibCURLAudioOutputModule(TkThreading::IModuleThreading *threading, long idleLimitSeconds)
    : IAudioOutputModule("libcurl-audiooutput", threading), m_idleLimitSeconds(idleLimitSeconds)
{
}

LibCURLAudioOutputModule::~LibCURLAudioOutputModule() = default;

bool LibCURLAudioOutputModule::onInitialize()
{
    IAudioOutputModule::onInitialize();
    TkCore::logDebug("[AudioOutput::LibCURL] Module has been correctly initialized");
    return true;
}

void LibCURLAudioOutputModule::onDispose()
{
    IAudioOutputModule::onDispose();
    TkCore::logDebug("[AudioOutput::LibCURL] Module disposed");
}

// Passes the module's idle limit on, so that the wait in readBody() and libcurl's low-speed time
// use the same value.
IAudioOutputModuleContext *LibCURLAudioOutputModule::createContext(IAudioOutputModuleParams *params)
{
    return new LibCURLAudioOutputModuleContext(this, params, m_idleLimitSeconds);
}

// The result says whether the chunk counts as sent: false for a missing argument, a thread that
// did not start, an ended transfer or a full queue. The queue gets its own copy, so the caller's
// buffer is neither kept nor deleted here.
bool LibCURLAudioOutputModule::sendBuffer(IAudioOutputModuleContext *context, FrameBuffer *buffer)
{
    auto *c = static_cast<LibCURLAudioOutputModuleContext *>(context);
    if (!c || !buffer)
        return false;
    // The thread may start before anything is queued, as readBody() waits for the first buffer.
    // After a failed start the pointer goes back to null, so the next chunk tries again.
    if (!c->performer) {
        c->performer = new CURLPerformerThread(c->params(), c);
        if (!c->performer->start()) {
            TkCore::logError("[AudioOutput::LibCURL] Unable to start the transfer thread");
            delete c->performer;
            c->performer = nullptr;
            return false;
        }
    }
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(c->m_mutex);
        if (c->m_transferEnded)
            return false;
        // A chunk arriving during a stop is dropped but reported as accepted, so ending a
        // talk-back does not show up as an error.
        if (c->m_stopRequested)
            return true;
        // With 10 buffers already waiting, the eleventh is refused and the older ones stay, so the
        // audio in the queue keeps its order.
        if (c->m_queue.size() < LibCURLAudioOutputLimits::MaxQueuedBuffers) {
            c->m_queue.push_back(new FrameBuffer(*buffer));
            accepted = true;
        }
    }
    c->m_condition.notify_all();
    return accepted;
}

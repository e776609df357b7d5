/*
 * Runs an HTTP access on a thread of its own and passes the body through a multipart splitter to
 * the device's event handler. Data goes from onAccessData to the splitter, which notes each part's
 * kind from its header line and then calls handPart. The test's thread reads the collected parts
 * and events as copies under a mutex, and learns of the stream's end through atomics.
 */
#include "EventStreamFeeder.h"

#include "media/types/DataType.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace DeviceTest
{

namespace
{

// Created on first use, shared by all feeders and never deleted, so it outlives each feeder's
// context.
LibCURLModule &feederModule()
{
    static LibCURLModule *instance = [] {
        auto *module = new LibCURLModule(nullptr);
        module->initialize();
        return module;
    }();
    return *instance;
}

constexpr const char *kContentTypePrefix = "Content-Type:";

} // namespace

EventStreamFeeder::EventStreamFeeder(TkDevice::IDeviceEventStreamHandler *handler)
    : m_handler(handler), m_context(static_cast<LibCURLModuleContext *>(feederModule().createContext(0)))
{
    m_context->setHandler(this);
}

EventStreamFeeder::~EventStreamFeeder()
{
    stop();
}

void EventStreamFeeder::start(const TkCore::Url &url)
{
    // The URL is captured by copy because the thread outlives this call. The result is stored
    // before the finished flag, so whoever sees the flag set reads the final result.
    m_thread = std::thread([this, url] {
        int32_t flags = 0;
        m_result = m_context->start(url, &flags);
        m_finished = true;
    });
}

void EventStreamFeeder::stop()
{
    // Lets stop be called before start or twice, as when the destructor follows an explicit stop.
    if (!m_thread.joinable())
        return;
    // The abort must precede the join, which would otherwise wait for as long as the stream stays
    // open.
    feederModule().abort(m_context.get());
    m_thread.join();
}

std::vector<EventStreamFeeder::Part> EventStreamFeeder::parts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_parts;
}

std::vector<TkDevice::DeviceEvent> EventStreamFeeder::events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

bool EventStreamFeeder::waitForParts(size_t count, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (parts().size() >= count)
            return true;
        if (m_finished.load())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Counts once more, since parts may have arrived between the last count and the end of the
    // stream or the deadline.
    return parts().size() >= count;
}

bool EventStreamFeeder::onContentType(IAccessModuleContext *, int32_t, int32_t)
{
    return true;
}

bool EventStreamFeeder::onAccessBegin(IAccessModuleContext *, const char *)
{
    return true;
}

bool EventStreamFeeder::onAccessEnd(IAccessModuleContext *, const char *)
{
    return true;
}

void EventStreamFeeder::onError(const ModuleError &) {}

void EventStreamFeeder::onStatistics(IAccessStatisticsInfos *, const TkCore::Timeval *) {}

bool EventStreamFeeder::onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                                     IModuleDataInfos *)
{
    if (flags && *flags != 0)
        return true;
    if (m_firstData) {
        // The access hands the answer's header lines first when it keeps them.
        m_splitter.setExpectHttpHeader(length >= 5 && std::memcmp(data, "HTTP/", 5) == 0);
        m_firstData = false;
    }
    // An oversized part or line doesn't end the stream; other failures return false.
    const int result = m_splitter.appendData(data, length);
    return result == TkCore::HttpSimpleMultipartParser::ResultOk ||
           result == TkCore::HttpSimpleMultipartParser::ResultPartTooLarge ||
           result == TkCore::HttpSimpleMultipartParser::ResultLineTooLong;
}

void EventStreamFeeder::Splitter::onPartHeaderLine(const char *line, int length)
{
    const size_t prefix = std::strlen(kContentTypePrefix);
    if (length < int(prefix) || strncasecmp(line, kContentTypePrefix, prefix) != 0)
        return;
    // Trims both ends: "Content-Type: image/jpeg" with its line ending becomes "image/jpeg".
    std::string mime(line + prefix, size_t(length) - prefix);
    while (!mime.empty() && (mime.back() == '\r' || mime.back() == '\n' || mime.back() == ' '))
        mime.pop_back();
    const size_t start = mime.find_first_not_of(' ');
    mime = start == std::string::npos ? std::string() : mime.substr(start);
    const char *name = DataType::fromMimeType(mime.c_str()).displayName();
    kind = name ? name : "";
}

bool EventStreamFeeder::Splitter::onPartData(unsigned char *block, int length)
{
    m_owner->handPart(reinterpret_cast<const char *>(block), length);
    // The block is this method's to free, once handPart has copied it into a string. Clearing kind
    // afterwards keeps a later part without a content type from inheriting this one's.
    std::free(block);
    kind.clear();
    return true;
}

void EventStreamFeeder::handPart(const char *text, int length)
{
    const TkCore::String document(text, length, TkCore::String::EncodingUtf8);
    const std::string kind = m_splitter.kind;
    // The handler runs outside the lock, so slow processing doesn't hold up readers.
    const bool accepted = m_handler->processEventStream(document, TkCore::String(kind.c_str())) != 0;
    TkDevice::DeviceEventList taken;
    m_handler->takeEvents(taken);
    // The part and its events are added under one lock, so a test that sees the part also finds
    // its events.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_parts.push_back(Part{kind, accepted});
    for (TkDevice::DeviceEvent *event : taken) {
        m_events.push_back(*event);
        delete event;
    }
}

} // namespace DeviceTest

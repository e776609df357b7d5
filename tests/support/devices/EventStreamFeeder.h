#pragma once
// Reads a device's event stream for the tests, as a component of the program
// would: the stream URL opened through the HTTP access module, the body split
// into its parts, each part's kind named from its content type, and each part
// handed to the device's event-stream handler. The handler's events are taken
// after every part into the feeder's own list.

#include "devices/model/DeviceProtocol.h"
#include "media/access/LibCURLModule.h"
#include "media/modules/IAccessModule.h"
#include "toolkit/system/HttpSimpleMultipartParser.h"
#include "toolkit/system/Url.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DeviceTest
{

class EventStreamFeeder : public IAccessModuleHandler
{
public:
    struct Part {
        std::string kind;
        bool accepted;
    };

    // The handler stays the caller's; it is used from the feeder's thread only
    // while the feeder runs.
    explicit EventStreamFeeder(TkDevice::IDeviceEventStreamHandler *handler);
    ~EventStreamFeeder() override;

    // Opens the stream in a thread of the feeder's own.
    void start(const TkCore::Url &url);
    // Aborts the access and waits for the thread.
    void stop();
    bool finished() const { return m_finished.load(); }
    int32_t accessResult() const { return m_result.load(); }

    std::vector<Part> parts() const;
    // Copies of the events taken so far, in order.
    std::vector<TkDevice::DeviceEvent> events() const;
    // Waits until at least count parts were handed in (or the stream ended).
    bool waitForParts(size_t count, int timeoutMs) const;

    bool onContentType(IAccessModuleContext *context, int32_t type, int32_t flags) override;
    bool onAccessBegin(IAccessModuleContext *context, const char *text) override;
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    void onStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *time) override;

private:
    class Splitter : public TkCore::HttpSimpleMultipartParser
    {
    public:
        explicit Splitter(EventStreamFeeder *owner) : m_owner(owner) {}
        std::string kind;

    protected:
        void onPartHeaderLine(const char *line, int length) override;
        bool onPartData(unsigned char *block, int length) override;

    private:
        EventStreamFeeder *m_owner;
    };

    void handPart(const char *text, int length);

    TkDevice::IDeviceEventStreamHandler *m_handler;
    std::unique_ptr<LibCURLModuleContext> m_context;
    Splitter m_splitter{this};
    bool m_firstData = true;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
    std::atomic<int32_t> m_result{-1};
    mutable std::mutex m_mutex;
    std::vector<Part> m_parts;
    std::vector<TkDevice::DeviceEvent> m_events;
};

} // namespace DeviceTest

#pragma once
// What the HTTP access tests share: the module, a recording handler, the
// HTTP peer (tests/peers/http_peer.py) and runs of one access.

#include "media/access/AccessInfos.h"
#include "media/access/LibCURLModule.h"
#include "support/HttpPolicyFixture.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace HttpTest
{

// The initialized module shared by the tests of the binary.
LibCURLModule &module();

// User and password the peer expects: the password holds "@ : / %" and a space.
extern const char *const PeerUser;
extern const char *const PeerPassword;

// Port of the shared plain-HTTP peer (started on first use).
int peerPort();
// "http://127.0.0.1:<port><path>" as a Url (path may hold a query).
TkCore::Url peerUrl(const std::string &path, const char *scheme = "http", int port = -1);
// A GET of the peer's body through a fresh context (for /count, /auths).
std::string fetchText(const std::string &path);

struct Event {
    enum Kind { Begin, ContentType, Data, End, Error, Statistics } kind;
    int32_t number = 0; // content type, data flags or error code
    std::string text{}; // source, data bytes or error message
    std::string detail{}; // error origin and code "origin/code"
    IModuleDataInfos infos{};
    uint32_t statisticsFields = 0;
};

class Recorder : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *context, int32_t type, int32_t flags) override;
    bool onAccessBegin(IAccessModuleContext *context, const char *text) override;
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override;
    void onError(const ModuleError &error) override;
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override;
    void onStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *time) override;

    std::vector<Event> events() const;
    std::vector<Event> ofKind(Event::Kind kind) const;
    // The bytes of every data call with flags 0, in order.
    std::string body() const;
    size_t dataBytes() const { return m_dataBytes.load(); }
    int endOfTransferCount() const;

    bool refuseData = false;
    bool refuseEnd = false;
    // Called in the access thread for every data call (may abort etc.).
    std::function<void(IAccessModuleContext *)> onEachData;

private:
    void add(Event event);
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::atomic<size_t> m_dataBytes{0};
};

// One context with its own request, response and recorder.
struct Access {
    Access();
    ~Access();
    int32_t start(const TkCore::Url &url, int32_t flags = 0);

    std::unique_ptr<LibCURLModuleContext> context;
    Recorder recorder;
    TkCore::HttpRequest request;
    TkCore::HttpResponse response;
};

// Request mode with the request and response set, as the HTTP connector runs it.
void useConnectorMode(Access &access, const TkCore::Url &url, int method = TkCore::HttpRequest::MethodGet,
                      int timeoutMs = 10000);

} // namespace HttpTest

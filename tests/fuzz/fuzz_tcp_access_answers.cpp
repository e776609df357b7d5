// The Foxstream and IPX800 accesses against a server in this process that
// answers each request with the next piece of the input, then closes. Input:
// [selector byte], then pieces separated by 0xFE bytes. Selector: 0 to 2 a
// Foxstream replay, live or alarm channel; 3 an IPX800 board with a key.
#include "fuzz_support.h"
#include "media/access/FoxstreamAccessModule.h"
#include "media/access/IPX800AccessModule.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

class Handler : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &) override {}
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *) override
    {
        // As the Foxstream demultiplexer does at the end of an answer.
        const std::string text(reinterpret_cast<const char *>(data), data ? length : 0);
        if (flags && text.find("</fox>") != std::string::npos)
            *flags |= 0x2;
        return ++calls < 64;
    }
    int calls = 0;
};

// Answers each request with the next piece, then closes.
void serve(int listener, std::vector<std::string> pieces)
{
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0)
        return;
    const int conn = accept(listener, nullptr, nullptr);
    if (conn < 0)
        return;
    char buffer[4096];
    for (const std::string &piece : pieces) {
        pollfd q{conn, POLLIN, 0};
        if (poll(&q, 1, 500) <= 0 || recv(conn, buffer, sizeof buffer, 0) <= 0)
            break;
        if (!piece.empty() && send(conn, piece.data(), piece.size(), MSG_NOSIGNAL) < 0)
            break;
    }
    shutdown(conn, SHUT_RDWR);
    close(conn);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    static QIModuleThreading threading;
    static FoxstreamAccessModule foxstream(&threading);
    static IPX800AccessModule ipx800(&threading);

    std::vector<std::string> pieces(1);
    for (size_t i = 1; i < size && pieces.size() < 32; ++i) {
        if (data[i] == 0xFE)
            pieces.emplace_back();
        else
            pieces.back().push_back(char(data[i]));
    }

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        return 0;
    }
    std::thread server(serve, listener, pieces);

    TkCore::Url url;
    url.setHost("127.0.0.1");
    url.setPort(ntohs(address.sin_port));
    // Both protocols send their secret in clear: allowed for this run's peer only.
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    policy.setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), url.port(), true);
    Handler handler;
    const int selector = data[0] % 4;
    if (selector < 3) {
        static const char *const Paths[] = {"/replay?framecount=3&camid=1", "/live?camid=1", "/alarm"};
        url.setScheme("foxstream");
        url.setUserName("user");
        url.setPassword("pass");
        url.setPathAndQuery(Paths[selector]);
        std::unique_ptr<FoxstreamAccessModuleContext> context(
            static_cast<FoxstreamAccessModuleContext *>(foxstream.createContext(0)));
        context->setHandler(&handler);
        context->setTimeouts(30, 30);
        context->start(url, nullptr);
    } else {
        url.setScheme("ipx800");
        url.addQueryItem("key", "fuzz");
        std::unique_ptr<IPX800AccessModuleContext> context(
            static_cast<IPX800AccessModuleContext *>(ipx800.createContext(3)));
        context->setHandler(&handler);
        context->setAnswerTimeoutMs(30);
        context->setPacerClock([] { return int64_t(0); }, [](int64_t) {});
        context->start(url, nullptr);
    }
    server.join();
    close(listener);
    policy.clear();
    return 0;
}

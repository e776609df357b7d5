/*
 * Runs HTTP accesses against a local Python peer and records the handler calls they cause, for
 * tests to compare afterwards. The module and the peer are created once, on first use, and shared;
 * each Access has its own context, request, response and Recorder. The callbacks add events to one
 * list under a mutex, and the readers work on copies of it. fetchText shows the usual order:
 * useConnectorMode, start, then body.
 */
#include "HttpTestSupport.h"

#include "support/Peer.h"
#include "toolkit/system/HttpSecurityPolicy.h"

namespace HttpTest
{

const char *const PeerUser = "viewer";
const char *const PeerPassword = "p@ss:w/o%rd x";

LibCURLModule &module()
{
    static LibCURLModule *instance = [] {
        auto *m = new LibCURLModule(nullptr);
        m->initialize();
        return m;
    }();
    return *instance;
}

int peerPort()
{
    static TvTest::PeerProcess peer;
    static int port = -1;
    // Concurrent first callers wait here until the port is known. If the peer does not start, the
    // port stays -1 and later calls do not try again.
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string script = TvTest::sourceDir() + "/tests/peers/http_peer.py";
        if (peer.start({"/usr/bin/python3", script, "--user", PeerUser, "--password", PeerPassword}))
            port = peer.waitForPort();
    });
    return port;
}

TkCore::Url peerUrl(const std::string &path, const char *scheme, int port)
{
    TkCore::Url url;
    url.setScheme(TkCore::String(scheme));
    url.setHost(TkCore::String("127.0.0.1"));
    // -1 selects the shared peer and starts it if need be; another port is used as given.
    url.setPort(port == -1 ? peerPort() : port);
    url.setPathAndQuery(TkCore::String(path.c_str()));
    return url;
}

std::string fetchText(const std::string &path)
{
    Access access;
    useConnectorMode(access, peerUrl(path));
    access.start(peerUrl(path));
    return access.recorder.body();
}

bool Recorder::onContentType(IAccessModuleContext *, int32_t type, int32_t flags)
{
    Event e{Event::ContentType};
    e.number = type;
    e.detail = std::to_string(flags);
    add(e);
    return type != 0;
}

bool Recorder::onAccessBegin(IAccessModuleContext *, const char *text)
{
    Event e{Event::Begin};
    e.text = text ? text : "";
    add(e);
    return true;
}

bool Recorder::onAccessEnd(IAccessModuleContext *, const char *text)
{
    Event e{Event::End};
    e.text = text ? text : "";
    add(e);
    return !refuseEnd;
}

void Recorder::onError(const ModuleError &error)
{
    Event e{Event::Error};
    e.number = error.code();
    e.text = error.message().c_str() ? error.message().c_str() : "";
    e.detail = std::string(error.domain().c_str() ? error.domain().c_str() : "") + "/" +
               (error.domainCode().c_str() ? error.domainCode().c_str() : "");
    add(e);
}

bool Recorder::onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                            IModuleDataInfos *infos)
{
    Event e{Event::Data};
    // -1 marks a call without flags, which keeps it out of body(), where only 0 counts.
    e.number = flags ? *flags : -1;
    if (data && length)
        e.text.assign(reinterpret_cast<const char *>(data), length);
    if (infos)
        e.infos = *infos;
    m_dataBytes += length;
    add(e);
    // Runs after the event is stored and outside the lock, so the hook can call events() without a
    // deadlock and finds its own call there.
    if (onEachData)
        onEachData(context);
    return !refuseData;
}

void Recorder::onStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *)
{
    Event e{Event::Statistics};
    e.statisticsFields = statistics->validFields;
    // Packs three deltas into one number: 4 expected, 3 received and 1 lost give 431. This is
    // unambiguous only while received and lost stay below 10.
    e.number =
        static_cast<int32_t>(statistics->expectedDelta * 100 + statistics->receivedDelta * 10 + statistics->lostDelta);
    add(e);
}

void Recorder::add(Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
}

std::vector<Event> Recorder::events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

std::vector<Event> Recorder::ofKind(Event::Kind kind) const
{
    std::vector<Event> out;
    // events() locks and copies; locking here as well would deadlock, as the mutex is not
    // recursive.
    for (const Event &e : events()) {
        if (e.kind == kind)
            out.push_back(e);
    }
    return out;
}

std::string Recorder::body() const
{
    std::string out;
    for (const Event &e : ofKind(Event::Data)) {
        if (e.number == 0)
            out += e.text;
    }
    return out;
}

int Recorder::endOfTransferCount() const
{
    int n = 0;
    for (const Event &e : ofKind(Event::Data))
        n += (e.number == 7 && e.text.empty()) ? 1 : 0;
    return n;
}

Access::Access() : context(static_cast<LibCURLModuleContext *>(module().createContext(0)))
{
    // Set in the body because context is declared before recorder and so is built first.
    context->setHandler(&recorder);
}

Access::~Access() = default;

int32_t Access::start(const TkCore::Url &url, int32_t flags)
{
    return context->start(url, &flags);
}

void useConnectorMode(Access &access, const TkCore::Url &url, int method, int timeoutMs)
{
    access.request.setUrl(url);
    access.request.setMethod(method);
    access.request.setTimeout(timeoutMs);
    access.context->setRequestMode(true);
    // The context gets addresses of members, so the Access must not go away during the run.
    access.context->setRequest(&access.request);
    access.context->setResponse(&access.response);
}

} // namespace HttpTest

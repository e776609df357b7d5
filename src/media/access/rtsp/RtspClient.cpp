/*
 * Runs one RTSP connection from the event loop, with requests, answers and interleaved stream data
 * sharing a socket. A request waits in m_queued until the connection is made; then its text goes
 * to m_out and the object to m_pending, where its answer or its deadline takes it out. Resolved
 * addresses are tried in turn, and connectionLost is where a broken connection fails the requests
 * still open. A handler may delete the client, so code that goes on after something that can call
 * one first checks a weak copy of m_alive.
 */
#include "media/access/rtsp/RtspClient.h"

#include "toolkit/core/Log.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TvRtsp
{

namespace
{
// Output held for a peer that does not read: beyond it, RTCP frames are dropped.
constexpr size_t MaxPendingOutput = 1024 * 1024;
constexpr size_t ReadChunk = 65536;
// A request thus goes out at most three times over authentication: once and two retries.
constexpr int MaxAuthRetries = 2;

// Text from a peer or a setting that goes into a request line or a header loses its control characters.
std::string headerSafe(std::string_view s)
{
    // Without CR and LF a value cannot end its line and start another header. Bytes from 0x80 up
    // are kept.
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            out += c;
    return out;
}

std::string joinUrl(const std::string &base, const std::string &control)
{
    // An absolute control replaces the base. Otherwise one slash joins the two: "base/" with
    // "/track1" and "base" with "track1" both give "base/track1".
    if (control.empty() || control == "*")
        return base;
    if (istartsWith(control, "rtsp://"))
        return control;
    if (!base.empty() && base.back() == '/')
        return base + (control.front() == '/' ? control.substr(1) : control);
    return base + (control.front() == '/' ? "" : "/") + control;
}

std::string formatNpt(double seconds)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", seconds); // numbers of the protocol: C locale
    std::string s = buf;
    // printf follows the process locale, so "1,500" has to become "1.500".
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}
} // namespace

RTSPClient::RTSPClient(UsageEnvironment &env, const std::string &url, int verbosity, const char *applicationName)
    : m_env(env), m_verbosity(verbosity), m_url(headerSafe(stripUserInfo(url))), m_userAgent(DefaultUserAgent)
{
    m_baseUrl = m_url;
    if (applicationName && *applicationName)
        m_userAgent = headerSafe(applicationName) + " (" + DefaultUserAgent + ")";
    // Host and port are kept even without user info, because credentials may come later with a
    // command; credentialsFollow compares them with the current server. A URL that does not parse
    // is reported by openConnection, not here.
    if (auto parsed = parseRtspUrl(url)) {
        m_credentialsHost = toLower(parsed->host);
        m_credentialsPort = parsed->port;
        if (parsed->hasUserInfo)
            m_auth = Authenticator(parsed->user, parsed->password);
    }
}

RTSPClient::~RTSPClient()
{
    *m_alive = false;
    // useInterleaved gave these streams a reference to this client, which ends here. Requests
    // still open are dropped without a call to their handlers, unlike in connectionLost.
    for (MediaSubsession *s : m_tcpSubsessions)
        s->detachLink();
    m_tcpSubsessions.clear();
    closeConnection();
}

void RTSPClient::setUserAgentString(const std::string &userAgent)
{
    m_userAgent = headerSafe(userAgent);
}

void RTSPClient::trace(const std::string &text)
{
    // Requests are traced whole, with their Authorization header, hence the redaction.
    if (m_verbosity >= 1)
        m_env << redactAuthorization(text).c_str();
}

std::string RTSPClient::sessionUrl(const MediaSession &session) const
{
    return joinUrl(m_baseUrl, session.controlPath());
}

std::string RTSPClient::subsessionUrl(const MediaSubsession &subsession) const
{
    const std::string &control = subsession.controlPath();
    // A stream without a control path of its own is addressed by the URL of its session.
    if (control.empty() || control == "*")
        return sessionUrl(subsession.parentSession());
    return joinUrl(m_baseUrl, control);
}

std::unique_ptr<RTSPClient::Request> RTSPClient::newRequest(const char *method, std::string url,
                                                            responseHandler handler, const Authenticator *auth)
{
    // Credentials given with one command stay in force for the later ones.
    if (auth)
        m_auth = *auth;
    auto r = std::make_unique<Request>();
    r->method = method;
    r->url = std::move(url);
    r->handler = std::move(handler);
    return r;
}

// A scale of 1 is the normal speed and goes without a header.
void RTSPClient::addScale(Request &request, MediaSession &session, float scale)
{
    if (scale != 1.0f)
        request.extraHeaders += "Scale: " + formatNpt(scale) + "\r\n";
    // Set for 1 as well, so that a return to normal speed replaces an earlier scale. This happens
    // when the request is made, not when it is answered.
    session.setScale(scale);
}

unsigned RTSPClient::sendOptionsCommand(responseHandler handler, const Authenticator *auth)
{
    auto r = newRequest("OPTIONS", m_url, std::move(handler), auth);
    return sendRequest(std::move(r));
}

unsigned RTSPClient::sendDescribeCommand(responseHandler handler, const Authenticator *auth)
{
    auto r = newRequest("DESCRIBE", m_url, std::move(handler), auth);
    r->extraHeaders = "Accept: application/sdp\r\n";
    return sendRequest(std::move(r));
}

unsigned RTSPClient::sendSetupCommand(MediaSubsession &subsession, responseHandler handler, bool streamOutgoing,
                                      bool streamUsingTcp, bool forceMulticastOnUnspecified, const Authenticator *auth)
{
    (void)streamOutgoing; // this client only receives
    auto r = newRequest("SETUP", subsessionUrl(subsession), std::move(handler), auth);
    r->subsession = &subsession;
    r->tcp = streamUsingTcp;
    char transport[160];
    if (streamUsingTcp) {
        // Each SETUP takes a pair, RTP first and RTCP second: after 4-5 comes 6-7. The request
        // remembers its channel because the answer may leave the numbers out.
        r->rtpChannel = m_nextChannel;
        m_nextChannel = uint8_t(m_nextChannel + 2);
        std::snprintf(transport, sizeof transport, "Transport: RTP/AVP/TCP;unicast;interleaved=%u-%u\r\n",
                      unsigned(r->rtpChannel), unsigned(r->rtpChannel + 1));
    } else if (forceMulticastOnUnspecified && subsession.clientPortNum() == 0) {
        std::snprintf(transport, sizeof transport, "Transport: RTP/AVP;multicast\r\n");
    } else {
        // RTCP is announced on the port after RTP: 5000 gives "5000-5001".
        unsigned port = subsession.clientPortNum();
        std::snprintf(transport, sizeof transport, "Transport: RTP/AVP;unicast;client_port=%u-%u\r\n", port, port + 1);
    }
    r->extraHeaders = transport;
    return sendRequest(std::move(r));
}

unsigned RTSPClient::sendPlayCommand(MediaSession &session, responseHandler handler, double start, double end,
                                     float scale, const Authenticator *auth)
{
    auto r = newRequest("PLAY", sessionUrl(session), std::move(handler), auth);
    if (start < 0)
        start = 0;
    // An end that is not after the start leaves the range open: 10 and 0 give "npt=10.000-", 10
    // and 25 give "npt=10.000-25.000".
    r->extraHeaders = "Range: npt=" + formatNpt(start) + "-" + (end > start ? formatNpt(end) : std::string()) + "\r\n";
    addScale(*r, session, scale);
    return sendRequest(std::move(r));
}

unsigned RTSPClient::sendPlayCommand(MediaSession &session, responseHandler handler, const char *absStart,
                                     const char *absEnd, float scale, const Authenticator *auth)
{
    auto r = newRequest("PLAY", sessionUrl(session), std::move(handler), auth);
    // A null bound becomes an empty side of the range.
    r->extraHeaders =
        "Range: clock=" + headerSafe(absStart ? absStart : "") + "-" + headerSafe(absEnd ? absEnd : "") + "\r\n";
    addScale(*r, session, scale);
    return sendRequest(std::move(r));
}

// With a handler this is a request like the others. Without one it blocks, for up to
// TeardownSendTimeoutMs, until the request has left the machine, and its answer is not waited for:
// the request never enters m_pending, so no deadline or lost connection reports on it.
unsigned RTSPClient::sendTeardownCommand(MediaSession &session, responseHandler handler, const Authenticator *auth)
{
    auto r = newRequest("TEARDOWN", sessionUrl(session), std::move(handler), auth);
    if (r->handler)
        return sendRequest(std::move(r));

    // Sent now, while the caller is about to close everything.
    r->cseq = m_nextCseq++;
    unsigned cseq = r->cseq;
    // No connection is opened just to end a session; the id is forgotten and a number returned all
    // the same.
    if (m_state != State::Connected || m_sessionId.empty()) {
        TkCore::logDebug("[RTSP] TEARDOWN not sent: no open session on a connection");
        m_sessionId.clear();
        return cseq;
    }
    std::string text = composeRequest(*r);
    trace("Sending request: " + text);
    // Goes behind output that is still unsent: a frame that is partly written must be completed
    // first, or the server loses its place in the stream.
    m_out += text;
    int64_t deadline = monotonicMicros() + int64_t(TeardownSendTimeoutMs) * 1000;
    while (!m_out.empty() && m_fd >= 0) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with EPIPE instead of raising
        // SIGPIPE, which by default ends the process.
        ssize_t n = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_out.erase(0, size_t(n));
            continue;
        }
        // A hard error leaves m_out filled, which also skips the second wait below.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break;
        int64_t left = deadline - monotonicMicros();
        if (left <= 0)
            break;
        // The extra millisecond in the wait rounds up, so that a rest below 1 ms does not turn
        // into a busy loop of zero waits.
        pollfd p{m_fd, POLLOUT, 0};
        ::poll(&p, 1, int(left / 1000) + 1);
    }
    // Written is not sent: the system may hold the request back (behind a small write the server has not
    // acknowledged yet, or for a full window), and the connection the caller closes next, with stream data
    // unread, is reset, which drops what it held: the server would keep the session. So it is waited for
    // until it left, within the same time.
    while (m_out.empty() && m_fd >= 0) {
        int unsent = 0;
        // SIOCOUTQNSD counts the bytes not sent yet; SIOCOUTQ would also count those sent but not
        // acknowledged. If the query fails, the wait ends.
        if (::ioctl(m_fd, SIOCOUTQNSD, &unsent) != 0 || unsent <= 0)
            break;
        if (deadline - monotonicMicros() <= 0) {
            TkCore::logDebug("[RTSP] TEARDOWN not sent within %d ms", TeardownSendTimeoutMs);
            break;
        }
        ::poll(nullptr, 0, 1);
    }
    // Only now, since composeRequest needed the id for the Session header.
    m_sessionId.clear();
    updateSocketHandler();
    return cseq;
}

unsigned RTSPClient::sendGetParameterCommand(MediaSession &session, responseHandler handler, const Authenticator *auth)
{
    auto r = newRequest("GET_PARAMETER", sessionUrl(session), std::move(handler), auth);
    return sendRequest(std::move(r));
}

bool RTSPClient::serverSupports(std::string_view method) const
{
    std::string_view rest = m_publicMethods;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        // Whole names are compared, without regard to case: "PLAY" does not match an entry
        // "PLAY_NOTIFY". Before an OPTIONS answer has filled the list, the result is false.
        if (iequals(trim(rest.substr(0, comma)), method))
            return true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

unsigned RTSPClient::sendRequest(std::unique_ptr<Request> request)
{
    // Requests repeated after a challenge or a redirect pass here too and get a new number, so the
    // one returned to the caller names the first attempt only.
    request->cseq = m_nextCseq++;
    unsigned cseq = request->cseq;
    if (m_state == State::Connected) {
        // The write can fail, and a handler called for that may delete this object. The weak
        // pointer is a local and can still be asked afterwards.
        std::weak_ptr<bool> alive = m_alive;
        writeRequest(std::move(request)); // a failed write ends the connection and its requests
        if (!alive.expired())
            armResponseTimer();
        return cseq;
    }
    // Its answer time starts once the connection is made: until then the connection's own limit ends the wait,
    // with its own text, so that a host that never takes the connection is not mistaken for a mute server.
    m_queued.push_back(std::move(request));
    if (m_state == State::Idle && !openConnection()) {
        std::string text = m_env.getResultMsg();
        // Saved now, because errno and the result text may change before the task runs.
        // ECONNREFUSED replaces 0 so that the handler gets a nonzero code.
        int err = errno ? errno : ECONNREFUSED;
        // Answer from the loop, not from inside the caller's send.
        std::weak_ptr<bool> alive = m_alive;
        // The state is checked again when the task runs: another send may have started a
        // connection in the meantime, and that one now serves the queue.
        m_env.taskScheduler().scheduleDelayedTask(0, [this, alive, err, text] {
            if (!alive.expired() && m_state == State::Idle)
                connectionLost(err, text);
        });
    }
    return cseq;
}

// Called at the moment of sending, so a repeated request picks up the latest challenge, session id
// and CSeq.
std::string RTSPClient::composeRequest(Request &r)
{
    std::string text = r.method + " " + headerSafe(r.url) + " RTSP/1.0\r\n";
    text += "CSeq: " + std::to_string(r.cseq) + "\r\n";
    // The URL is cleaned exactly as in the request line, because a Digest response is computed
    // over the URI and has to match what the server reads.
    std::string authorization = credentialsFollow() ? m_auth.authorization(r.method, headerSafe(r.url)) : std::string();
    if (!authorization.empty())
        text += "Authorization: " + authorization + "\r\n";
    text += "User-Agent: " + m_userAgent + "\r\n";
    if (!m_sessionId.empty())
        text += "Session: " + headerSafe(m_sessionId) + "\r\n";
    text += r.extraHeaders;
    text += "\r\n";
    return text;
}

void RTSPClient::writeRequest(std::unique_ptr<Request> request)
{
    queueOutput(std::move(request));
    flushOutput();
}

// Does no socket work: connectionEstablished can move its whole queue through here before one
// flush, and a failure of that flush finds all the requests in m_pending. The answer time runs
// from here, even if the text still waits in m_out.
void RTSPClient::queueOutput(std::unique_ptr<Request> request)
{
    request->deadlineUs = m_env.taskScheduler().now() + int64_t(m_responseTimeoutMs) * 1000;
    std::string text = composeRequest(*request);
    trace("Sending request: " + text);
    m_out += text;
    m_pending.push_back(std::move(request));
}

std::vector<HostResolver::Address> SystemHostResolver::resolve(const std::string &host, uint16_t port,
                                                               std::string &error)
{
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are wanted. The socket type keeps each address from being
    // listed once per protocol, and AI_NUMERICSERV avoids a lookup of service names.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *result = nullptr;
    const std::string service = std::to_string(port);
    std::vector<Address> addresses;
    // Blocks the calling thread until the lookup ends.
    int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
    if (rc != 0 || !result) {
        error = gai_strerror(rc);
        return addresses;
    }
    for (const addrinfo *a = result; a; a = a->ai_next) {
        // Entries larger than the storage are passed over, since the copy below takes their full
        // length.
        if (!a->ai_addr || a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address address;
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses.push_back(address);
    }
    freeaddrinfo(result);
    if (addresses.empty())
        error = "no usable address";
    return addresses;
}

// True means connected or still connecting. False leaves errno and the result text set, and
// sendRequest turns them into a failure delivered later.
bool RTSPClient::openConnection()
{
    auto url = parseRtspUrl(m_url);
    if (!url) {
        m_env.setResultMsg("Invalid RTSP URL");
        errno = EINVAL;
        return false;
    }
    if (m_verbosity >= 2) {
        std::string line = "Opening connection to " + url->host + ", port " + std::to_string(url->port) + "...\n";
        m_env << line.c_str();
    }
    std::string error;
    SystemHostResolver system;
    HostResolver &resolver = m_resolver ? *m_resolver : system;
    m_addressesLeft = resolver.resolve(url->host, url->port, error);
    if (m_addressesLeft.empty()) {
        m_env.setResultMsg("Failed to find the address of \"" + url->host + "\": " + error);
        errno = HostNotFoundError;
        return false;
    }
    // The partition is stable, so the resolver's order of preference survives within each family.
    if (m_preferIpv4)
        std::stable_partition(m_addressesLeft.begin(), m_addressesLeft.end(),
                              [](const HostResolver::Address &a) { return a.address.ss_family == AF_INET; });
    m_connectWhere = url->host + ":" + std::to_string(url->port);
    // One deadline covers all the addresses together; the lookup before it does not count.
    m_connectDeadlineUs = m_env.taskScheduler().now() + int64_t(m_connectTimeoutMs) * 1000;
    // A fresh reader, so that half a message from an earlier connection is not joined to the new
    // data.
    m_reader = RtspStreamReader();
    return connectNextAddress();
}

// Addresses that fail at once are passed over in the loop. The first one left in progress returns
// true, and onConnectWritable or the timer decides its fate later.
bool RTSPClient::connectNextAddress()
{
    int err = ECONNREFUSED;
    while (!m_addressesLeft.empty()) {
        const HostResolver::Address address = m_addressesLeft.front();
        m_addressesLeft.erase(m_addressesLeft.begin());
        int fd = ::socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            err = errno;
            m_env.setResultErrMsg("Failed to create a socket", err);
            continue;
        }
        // Kept beyond the connect: for a UDP stream takeSetupAnswer passes on this address as the
        // server's.
        m_peer = address.address;
        m_peerLength = address.length;
        m_fd = fd;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&m_peer), m_peerLength) == 0) {
            connectionEstablished();
            return true;
        }
        if (errno != EINPROGRESS) {
            err = errno;
            m_env.setResultErrMsg("Failed to connect to " + m_connectWhere, err);
            closeSocket();
            continue;
        }
        m_state = State::Connecting;
        m_env.taskScheduler().setSocketHandler(fd, SocketWritable, [this](int) { onConnectWritable(); });
        // Each address gets its share of the time left: one that never answers leaves time for the next.
        const int64_t left = std::max<int64_t>(m_connectDeadlineUs - m_env.taskScheduler().now(), 0);
        // The current address is already off the list, hence the 1: with 9 seconds left and two
        // more addresses waiting it gets 3, and the last one gets all that remains.
        m_connectTimer = m_env.taskScheduler().scheduleDelayedTask(left / int64_t(m_addressesLeft.size() + 1), [this] {
            m_connectTimer = 0;
            m_env.setResultMsg("Connection to " + m_connectWhere + " timed out");
            connectAttemptFailed(ETIMEDOUT);
        });
        return true;
    }
    // Set last, because the calls in the loop may have changed errno.
    errno = err;
    return false;
}

void RTSPClient::connectAttemptFailed(int err)
{
    closeSocket();
    m_state = State::Idle;
    if (m_verbosity >= 2)
        m_env << (std::string(m_env.getResultMsg()) + "\n").c_str();
    // With several addresses, the requests fail with the error of the last one tried.
    if (m_addressesLeft.empty()) {
        connectionLost(err, m_env.getResultMsg());
        return;
    }
    if (!connectNextAddress())
        connectionLost(errno, m_env.getResultMsg());
}

void RTSPClient::onConnectWritable()
{
    int err = 0;
    socklen_t len = sizeof err;
    // Writable only says that the attempt is over; SO_ERROR says how it ended.
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    if (err != 0) {
        m_env.setResultErrMsg("Failed to connect to the server", err);
        connectAttemptFailed(err);
        return;
    }
    connectionEstablished();
}

void RTSPClient::connectionEstablished()
{
    m_env.taskScheduler().unscheduleDelayedTask(m_connectTimer);
    m_connectTimer = 0;
    m_addressesLeft.clear();
    m_state = State::Connected;
    if (m_verbosity >= 2)
        m_env << "Connected to the server\n";
    // Requests leave in the order they were queued, and their answer time starts now.
    while (!m_queued.empty()) {
        std::unique_ptr<Request> r = std::move(m_queued.front());
        m_queued.pop_front();
        queueOutput(std::move(r));
    }
    std::weak_ptr<bool> alive = m_alive;
    flushOutput(); // a failed write ends the connection and its requests
    if (!alive.expired())
        armResponseTimer();
}

// Leaves queued requests and the address list alone, so that connectNextAddress can go on with the
// next address.
void RTSPClient::closeSocket()
{
    m_env.taskScheduler().unscheduleDelayedTask(m_connectTimer);
    m_connectTimer = 0;
    if (m_fd >= 0) {
        // Before the close, since the system may give the same descriptor number to the next
        // socket.
        m_env.taskScheduler().disableSocketHandler(m_fd);
        ::close(m_fd);
    }
    m_fd = -1;
}

// Unsent bytes and partly read input are dropped, but the requests stay in their lists for the
// caller: connectionLost fails them and followRedirect sends them again. The session id stays too.
void RTSPClient::closeConnection()
{
    closeSocket();
    m_env.taskScheduler().unscheduleDelayedTask(m_responseTimer);
    m_addressesLeft.clear();
    m_state = State::Idle;
    m_out.clear();
    m_reader = RtspStreamReader();
}

void RTSPClient::connectionLost(int err, const std::string &text)
{
    closeConnection();
    // Requests and streams move into locals before the first handler runs, as a handler may send a
    // new request, which opens a new connection and fills the same members again.
    std::deque<std::unique_ptr<Request>> failed;
    for (auto &r : m_pending)
        failed.push_back(std::move(r));
    for (auto &r : m_queued)
        failed.push_back(std::move(r));
    m_pending.clear();
    m_queued.clear();
    std::vector<MediaSubsession *> streams;
    streams.swap(m_tcpSubsessions);
    // A session whose streams the connection carried ends with it; one over UDP lives on at the server, which
    // the next request on a new connection names.
    if (!streams.empty())
        m_sessionId.clear();
    else if (!m_sessionId.empty())
        m_sessionConnectionLost = true;
    std::weak_ptr<bool> alive = m_alive;
    for (auto &r : failed) {
        // Local failures arrive as negative errno values, answers of the server as their positive
        // status code.
        finish(r->handler, -err, text);
        if (alive.expired())
            return;
    }
    // Streams carried by the connection end with it.
    for (MediaSubsession *s : streams) {
        s->connectionClosed();
        if (alive.expired())
            return;
    }
    if (m_connectionLostHandler)
        m_connectionLostHandler();
}

void RTSPClient::finish(const responseHandler &handler, int code, const std::string &text)
{
    if (handler)
        handler(this, code, text);
}

const RTSPClient::Request *RTSPClient::earliestDeadline() const
{
    const Request *earliest = nullptr;
    for (const auto &r : m_pending)
        if (!earliest || r->deadlineUs < earliest->deadlineUs)
            earliest = r.get();
    return earliest;
}

void RTSPClient::armResponseTimer()
{
    TaskScheduler &scheduler = m_env.taskScheduler();
    // Setting the timer replaces the previous one; with nothing pending, none runs.
    scheduler.unscheduleDelayedTask(m_responseTimer);
    const Request *earliest = earliestDeadline();
    if (!earliest)
        return;
    m_responseTimer = scheduler.scheduleDelayedTask(earliest->deadlineUs - scheduler.now(), [this] {
        m_responseTimer = 0;
        onResponseTimeout();
    });
}

void RTSPClient::onResponseTimeout()
{
    const Request *late = earliestDeadline();
    if (!late)
        return;
    // A timer that fires early is just set again.
    if (late->deadlineUs > m_env.taskScheduler().now()) {
        armResponseTimer();
        return;
    }
    m_env.setResultMsg("No answer to " + late->method + " within " + std::to_string(m_responseTimeoutMs) + " ms");
    // Cameras that stream well may still leave a keep-alive of a set-up session unanswered: that says nothing of
    // the connection, which may carry the session's streams, so only the keep-alive fails.
    const bool keepAlive = !m_sessionId.empty() && (late->method == "OPTIONS" || late->method == "GET_PARAMETER");
    auto sent = std::find_if(m_pending.begin(), m_pending.end(), [late](const auto &r) { return r.get() == late; });
    if (m_state == State::Connected && keepAlive && sent != m_pending.end()) {
        std::unique_ptr<Request> request = std::move(*sent);
        m_pending.erase(sent);
        // Done before the handler runs, because the handler may delete the client.
        armResponseTimer();
        finish(request->handler, -ETIMEDOUT, m_env.getResultMsg());
        return;
    }
    // Silence on another request counts as a dead connection: all the open requests fail, not just
    // the late one.
    connectionLost(ETIMEDOUT, m_env.getResultMsg());
}

void RTSPClient::updateSocketHandler()
{
    if (m_fd < 0 || m_state != State::Connected)
        return;
    // Writability is watched only while output waits. A socket with buffer space is writable
    // nearly all the time and would keep waking the loop.
    int conditions = SocketReadable | (m_out.empty() ? 0 : SocketWritable);
    m_env.taskScheduler().setSocketHandler(m_fd, conditions, [this](int c) { onSocket(c); });
}

// Sends until m_out is empty or the socket takes no more; the writable event then brings onSocket
// back here for the rest. A failure runs connectionLost and with it the handlers, so a caller must
// check m_alive before it touches a member again.
void RTSPClient::flushOutput()
{
    while (!m_out.empty() && m_fd >= 0) {
        ssize_t n = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_out.erase(0, size_t(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        // A send that returns 0 sets no errno, so EPIPE is reported for it.
        int err = n < 0 ? errno : EPIPE;
        m_env.setResultErrMsg("Failed to send to the server", err);
        connectionLost(err, m_env.getResultMsg());
        return;
    }
    updateSocketHandler();
}

bool RTSPClient::sendInterleaved(uint8_t channel, const uint8_t *data, size_t size)
{
    if (m_state != State::Connected || size > 0xFFFF)
        return false;
    // A frame is taken whole or refused, because half a frame would break the framing of all that
    // follows.
    if (m_out.size() + size + 4 > MaxPendingOutput)
        return false;
    // A dollar sign, the channel and a big-endian length: 300 bytes are written as 0x01 0x2C.
    char header[4] = {'$', char(channel), char((size >> 8) & 0xFF), char(size & 0xFF)};
    m_out.append(header, 4);
    m_out.append(reinterpret_cast<const char *>(data), size);
    std::weak_ptr<bool> alive = m_alive;
    flushOutput();
    // True means accepted for output, not that the bytes have left.
    return !alive.expired();
}

void RTSPClient::forgetSubsession(MediaSubsession *subsession)
{
    m_tcpSubsessions.erase(std::remove(m_tcpSubsessions.begin(), m_tcpSubsessions.end(), subsession),
                           m_tcpSubsessions.end());
}

void RTSPClient::onSocket(int conditions)
{
    std::weak_ptr<bool> alive = m_alive;
    if (conditions & SocketWritable) {
        flushOutput();
        // The flush may have ended the connection, or this object with it.
        if (alive.expired() || m_fd < 0)
            return;
    }
    if (!(conditions & (SocketReadable | SocketException)))
        return;
    char buffer[ReadChunk];
    ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) {
        m_env.setResultMsg("Connection closed by the server");
        connectionLost(ECONNRESET, m_env.getResultMsg());
        return;
    }
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;
        int err = errno;
        m_env.setResultErrMsg("Failed to read from the server", err);
        connectionLost(err, m_env.getResultMsg());
        return;
    }
    // One read may bring several messages and frames or only part of one; an incomplete rest waits
    // in the reader for the next read.
    m_reader.feed(buffer, size_t(n));
    RtspMessage message;
    InterleavedFrame frame;
    for (;;) {
        RtspStreamReader::Event e = m_reader.next(message, frame);
        if (e == RtspStreamReader::Event::None)
            break;
        if (e == RtspStreamReader::Event::Error) {
            TkCore::logWarning("[RTSP] Unreadable data from the server: %s", m_reader.error().c_str());
            m_env.setResultMsg("Bad data from the server: " + m_reader.error());
            connectionLost(EPROTO, m_env.getResultMsg());
            return;
        }
        if (e == RtspStreamReader::Event::Frame) {
            // A frame of a channel that no stream has claimed is dropped.
            for (MediaSubsession *s : m_tcpSubsessions)
                if (s->rtpChannelId() == frame.channel || s->rtcpChannelId() == frame.channel) {
                    s->receiveInterleaved(frame.channel, reinterpret_cast<const uint8_t *>(frame.data.data()),
                                          frame.data.size());
                    // Leaving at once also matters because receiving may have changed
                    // m_tcpSubsessions, and the loop's iterator with it.
                    break;
                }
        } else {
            handleMessage(message);
        }
        // Checked after each event, since what it triggered may have deleted the client or closed
        // the connection whose data the reader held.
        if (alive.expired() || m_fd < 0)
            return;
    }
}

void RTSPClient::handleMessage(RtspMessage &message)
{
    if (message.isResponse) {
        handleResponse(message);
        return;
    }
    // Requests from the server (GET_PARAMETER, ANNOUNCE ...) are not served.
    TkCore::logDebug("[RTSP] Request %s from the server not supported", headerSafe(message.method).c_str());
    std::string reply = "RTSP/1.0 501 Not Implemented\r\n";
    // The number is the server's own and has nothing to do with m_nextCseq.
    if (auto cseq = message.cseq())
        reply += "CSeq: " + std::to_string(*cseq) + "\r\n";
    reply += "\r\n";
    m_out += reply;
    flushOutput();
}

void RTSPClient::handleResponse(RtspMessage &message)
{
    auto cseq = message.cseq();
    auto it = m_pending.end();
    if (cseq) {
        it = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto &r) { return r->cseq == *cseq; });
    } else if (!m_pending.empty()) {
        // Answers come in order on one connection: a missing CSeq belongs to the oldest request.
        TkCore::logWarning("[RTSP] Answer without CSeq taken for request %u", m_pending.front()->cseq);
        it = m_pending.begin();
    }
    // An answer that comes after its keep-alive timed out ends here.
    if (it == m_pending.end()) {
        if (m_verbosity >= 1)
            trace("Received an answer to no pending request: " + std::to_string(message.statusCode) + "\n");
        return;
    }
    std::unique_ptr<Request> request = std::move(*it);
    // Taken off the list before anything is called, so that a timeout or a lost connection cannot
    // complete the request a second time.
    m_pending.erase(it);
    armResponseTimer();
    if (m_verbosity >= 1) {
        std::string text = "Received a complete " + request->method + " response:\nRTSP/1.0 " +
                           std::to_string(message.statusCode) + " " + message.reason + "\n";
        for (const HeaderField &h : message.headers)
            text += h.name + ": " + h.value + "\n";
        if (!message.body.empty())
            text += "\n" + message.body + "\n";
        trace(text);
    }
    completeRequest(std::move(request), message);
}

void RTSPClient::completeRequest(std::unique_ptr<Request> request, RtspMessage &message)
{
    const int code = message.statusCode;
    // Has to come before the method is handled: a SETUP answer may store a new id, and the
    // comparison is meant for the one known until now.
    noteAnswerSession(message);
    // Whichever returns true has taken the request over; after false it is still here to be
    // completed.
    if (retryWithAuthentication(request, message) || followRedirect(request, message))
        return;
    if (!isSuccess(code)) {
        std::string text = std::to_string(code) + " " + headerSafe(message.reason);
        m_env.setResultMsg(text);
        finish(request->handler, code, text);
        return;
    }

    std::string result;
    if (request->method == "OPTIONS") {
        if (const std::string *p = message.header("Public"))
            result = *p;
        // An OPTIONS sent as a keep-alive within a session does not replace the list.
        if (m_sessionId.empty())
            m_publicMethods = result;
    } else if (request->method == "DESCRIBE") {
        result = describeResult(*request, message);
    } else if (request->method == "SETUP") {
        // On false the handler has already been called with the error, and it may have deleted the
        // client.
        if (!takeSetupAnswer(*request, message))
            return;
    } else if (request->method == "TEARDOWN") {
        m_sessionId.clear();
        m_sessionConnectionLost = false;
    }
    finish(request->handler, code, result);
}

void RTSPClient::noteAnswerSession(const RtspMessage &message)
{
    const std::string *named = message.header("Session");
    auto session = named ? parseSessionHeader(*named) : std::nullopt;
    // Compared after the same cleaning that the stored id went through.
    m_lastAnswerNamedSession = session && !m_sessionId.empty() && headerSafe(session->id) == m_sessionId;
}

bool RTSPClient::credentialsFollow() const
{
    auto server = parseRtspUrl(m_url);
    // m_url moves with redirects while the credentials' host and port stay those of the
    // constructor. Case is ignored in the host name.
    return server && !m_credentialsHost.empty() && toLower(server->host) == m_credentialsHost &&
           server->port == m_credentialsPort;
}

const std::string *RTSPClient::acceptableChallenge(const RtspMessage &message) const
{
    // Digest is preferred when the server offers both.
    const std::string *digest = nullptr, *basic = nullptr;
    // The first challenge of each scheme counts. The pointer returned points into the message and
    // lives no longer than it.
    for (const HeaderField &h : message.headers)
        if (iequals(h.name, "WWW-Authenticate")) {
            if (istartsWith(h.value, "Digest") && !digest)
                digest = &h.value;
            else if (istartsWith(h.value, "Basic") && !basic)
                basic = &h.value;
        }
    if (digest || !basic)
        return digest;
    // RTSP has no encryption: Basic would send the password as it stands.
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const TkCore::String host(m_credentialsHost.c_str());
    // Without the policy's consent the refusal is recorded and null returned, so the 401 reaches
    // the caller as the final answer.
    if (policy.isBasicOverPlainHttpAllowed(host, m_credentialsPort))
        return basic;
    policy.noteRefusal(host, m_credentialsPort, TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
    TkCore::logWarning("[RTSP] Basic authentication over plain RTSP is not allowed for %s:%u",
                       headerSafe(m_credentialsHost).c_str(), unsigned(m_credentialsPort));
    return nullptr;
}

bool RTSPClient::retryWithAuthentication(std::unique_ptr<Request> &request, const RtspMessage &message)
{
    if (message.statusCode != 401 || request->authRetries >= MaxAuthRetries || m_auth.empty() || !credentialsFollow())
        return false;
    const std::string *challenge = acceptableChallenge(message);
    if (!challenge || !m_auth.takeChallenge(*challenge))
        return false;
    // The count travels with the request, so that repeated challenges come to an end.
    ++request->authRetries;
    sendRequest(std::move(request));
    return true;
}

bool RTSPClient::followRedirect(std::unique_ptr<Request> &request, const RtspMessage &message)
{
    const int code = message.statusCode;
    // Once a session exists it belongs to the present server, so a redirect is then handed to the
    // caller like another failed status. The same goes for methods other than these two.
    if (code < 300 || code >= 400 || request->redirects >= MaxRedirects || !m_sessionId.empty() ||
        (request->method != "OPTIONS" && request->method != "DESCRIBE"))
        return false;
    const std::string *location = message.header("Location");
    if (!location || !parseRtspUrl(trim(*location)))
        return false;
    m_url = headerSafe(stripUserInfo(trim(*location)));
    m_baseUrl = m_url;
    // The request still carries the URL of the old server.
    request->url = m_url;
    // Another server hears nothing of the credentials; coming back, this one challenges afresh.
    if (!credentialsFollow())
        m_auth.clearChallenge();
    ++request->redirects;
    if (m_verbosity >= 1)
        trace("Redirected to " + m_url + "\n");
    // The other requests in flight follow on the new connection.
    std::deque<std::unique_ptr<Request>> again;
    again.push_back(std::move(request));
    for (auto &r : m_pending)
        again.push_back(std::move(r));
    // The entries are empty after the move and must be gone before anything walks the list again.
    m_pending.clear();
    // Back to Idle: the first sendRequest below then opens the connection to the new m_url, and
    // while that is in progress the others join its queue.
    closeConnection();
    for (auto &r : again)
        sendRequest(std::move(r));
    return true;
}

std::string RTSPClient::describeResult(const Request &request, const RtspMessage &message)
{
    const std::string *base = message.header("Content-Base");
    if (!base)
        base = message.header("Content-Location");
    // The relative control paths of later requests are joined to this base. A Content-Base that
    // does not parse leads to the request's URL, not to Content-Location.
    if (base && parseRtspUrl(trim(*base)))
        m_baseUrl = headerSafe(stripUserInfo(trim(*base)));
    else
        m_baseUrl = request.url;
    return message.body;
}

bool RTSPClient::takeSetupAnswer(const Request &request, const RtspMessage &message)
{
    MediaSubsession *sub = request.subsession;
    const std::string *sessionText = message.header("Session");
    auto session = sessionText ? parseSessionHeader(*sessionText) : std::nullopt;
    const std::string *transportText = message.header("Transport");
    auto transport = transportText ? parseTransport(*transportText) : std::nullopt;
    // The Session header may be missing only once an earlier SETUP has brought an id.
    if (!session && m_sessionId.empty()) {
        m_env.setResultMsg("Missing or bad \"Session:\" header");
        finish(request.handler, -EPROTO, m_env.getResultMsg());
        return false;
    }
    // A server that answers with the other kind of transport is refused, since the stream would
    // wait for its data in the wrong place.
    if (!transport || transport->tcp != request.tcp) {
        m_env.setResultMsg("Missing or bad \"Transport:\" header");
        finish(request.handler, -EPROTO, m_env.getResultMsg());
        return false;
    }
    if (session) {
        // Later requests send this id, which is how the next SETUP joins the same session.
        m_sessionId = headerSafe(session->id);
        m_sessionTimeout = unsigned(session->timeoutSeconds);
        m_sessionConnectionLost = false;
    }
    sub->setSessionId(m_sessionId);
    if (transport->ssrc && sub->rtpSource())
        sub->rtpSource()->setExpectedSsrc(*transport->ssrc);
    if (request.tcp) {
        // The server's channels win over those proposed. Without an RTCP channel the one after RTP
        // is taken: RTP on 4 gives 5. The mask below keeps 256 within a byte, as 0.
        int rtp = transport->interleavedRtp >= 0 ? transport->interleavedRtp : request.rtpChannel;
        int rtcp = transport->interleavedRtcp >= 0 ? transport->interleavedRtcp : rtp + 1;
        sub->useInterleaved(*this, uint8_t(rtp), uint8_t(rtcp & 0xFF));
        // A repeated SETUP of the same stream must not list it twice.
        if (std::find(m_tcpSubsessions.begin(), m_tcpSubsessions.end(), sub) == m_tcpSubsessions.end())
            m_tcpSubsessions.push_back(sub);
    } else {
        // RTCP goes to the address of the RTSP server, whatever "source=" says.
        sub->useUdpPeer(m_peer, m_peerLength, transport->serverRtpPort, transport->serverRtcpPort, transport->source);
    }
    return true;
}

} // namespace TvRtsp

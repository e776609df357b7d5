#pragma once
// RTSP 1.0 client (RFC 2326) on the layer's scheduler: one TCP connection,
// opened without blocking on the first command; each command's answer goes to
// its response handler, inside the event loop.
#include "media/access/rtsp/Authenticator.h"
#include "media/access/rtsp/MediaSession.h"
#include "media/access/rtsp/RtspText.h"
#include "media/access/rtsp/UsageEnvironment.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

namespace TvRtsp
{

// Finds the addresses of the RTSP server's host name.
class HostResolver
{
public:
    struct Address {
        sockaddr_storage address{};
        socklen_t length = 0;
    };
    virtual ~HostResolver() = default;
    // The addresses of host, each with the port set, in the order to try them; none, with error set, on failure.
    virtual std::vector<Address> resolve(const std::string &host, uint16_t port, std::string &error) = 0;
};

// The system's resolver (getaddrinfo).
class SystemHostResolver : public HostResolver
{
public:
    std::vector<Address> resolve(const std::string &host, uint16_t port, std::string &error) override;
};

class RTSPClient : public InterleavedLink
{
public:
    // resultCode: the RTSP status code (200 on success as on failure: 401, 461 ...), or a
    // negative errno value when no answer came (connection failed or closed, bad answer).
    // resultString: on success the answer's useful part (the SDP of DESCRIBE, the Public
    // methods of OPTIONS), otherwise "<code> <reason>" or the error's text.
    using responseHandler = std::function<void(RTSPClient *client, int resultCode, const std::string &resultString)>;

    static constexpr const char *DefaultUserAgent = "TvRtsp/1.0";
    static constexpr int DefaultConnectTimeoutMs = 10000;
    // A request whose whole answer has not come this long after it was sent ends the connection: every
    // request in flight fails with -ETIMEDOUT (the server is gone, or its byte stream cannot be read further).
    // A keep-alive (OPTIONS or GET_PARAMETER once a session is set up) sent on the connection fails alone with
    // -ETIMEDOUT, the connection staying open.
    static constexpr int DefaultResponseTimeoutMs = 10000;
    static constexpr int MaxRedirects = 5;
    static constexpr int TeardownSendTimeoutMs = 1000;

    // The number a host name that does not resolve fails the requests with (resultCode -HostNotFoundError):
    // above every errno value, so that no failure of a connection reads as it.
    static constexpr int HostNotFoundError = 4096;

    static bool isSuccess(int resultCode) { return resultCode >= 200 && resultCode < 300; }

    // url: "rtsp://host[:port]/path"; user information in it is dropped from every
    // request line and serves as credentials when no authenticator is given.
    // Credentials go to this URL's host and port only, never to another one a
    // redirection names; Basic goes only where the HTTP security policy allows
    // Basic over a plain connection for that host and port (Digest always).
    // verbosity 1 traces requests and answers to the environment, 2 also connection steps.
    RTSPClient(UsageEnvironment &env, const std::string &url, int verbosity = 0, const char *applicationName = nullptr);
    virtual ~RTSPClient();
    RTSPClient(const RTSPClient &) = delete;
    RTSPClient &operator=(const RTSPClient &) = delete;

    // Each returns the request's CSeq. An authenticator given to a command is copied
    // and kept for the commands that follow (keep-alives included).
    unsigned sendOptionsCommand(responseHandler handler, const Authenticator *auth = nullptr);
    unsigned sendDescribeCommand(responseHandler handler, const Authenticator *auth = nullptr);
    unsigned sendSetupCommand(MediaSubsession &subsession, responseHandler handler, bool streamOutgoing = false,
                              bool streamUsingTcp = false, bool forceMulticastOnUnspecified = false,
                              const Authenticator *auth = nullptr);
    // "Range: npt=<start>-[<end>]"; end below 0 plays to the end.
    unsigned sendPlayCommand(MediaSession &session, responseHandler handler, double start = 0.0, double end = -1.0,
                             float scale = 1.0f, const Authenticator *auth = nullptr);
    // "Range: clock=<absStart>-[<absEnd>]".
    unsigned sendPlayCommand(MediaSession &session, responseHandler handler, const char *absStart,
                             const char *absEnd = nullptr, float scale = 1.0f, const Authenticator *auth = nullptr);
    // With a null handler the request is written at once and waited for until
    // the system sent it (up to TeardownSendTimeoutMs in all); no answer is awaited.
    unsigned sendTeardownCommand(MediaSession &session, responseHandler handler, const Authenticator *auth = nullptr);
    // GET_PARAMETER on the session with no body: a keep-alive the server checks against its sessions.
    unsigned sendGetParameterCommand(MediaSession &session, responseHandler handler,
                                     const Authenticator *auth = nullptr);

    // Whether the last successful OPTIONS answer listed this method in "Public".
    bool serverSupports(std::string_view method) const;
    // The control connection of the current session was lost since SETUP gave it: later answers come over
    // another connection, from a server that may have restarted meanwhile. The session's id is kept for them
    // (a session over UDP outlives its connection at the server).
    bool sessionConnectionLost() const { return m_sessionConnectionLost; }
    // Whether the last answer carried a "Session:" header naming the current session.
    bool lastAnswerNamedSession() const { return m_lastAnswerNamedSession; }
    // Called after the connection was lost and its requests failed (not when this client closes it).
    void setConnectionLostHandler(std::function<void()> handler) { m_connectionLostHandler = std::move(handler); }

    UsageEnvironment &envir() const { return m_env; }
    const std::string &url() const { return m_url; }
    const std::string &baseUrl() const { return m_baseUrl; }
    const std::string &sessionId() const { return m_sessionId; }
    unsigned sessionTimeoutParameter() const { return m_sessionTimeout; }
    int verbosityLevel() const { return m_verbosity; }
    void setUserAgentString(const std::string &userAgent);
    // The connection tries the host's addresses in turn within this time, each given a share of what is left,
    // so that one that never answers leaves time for the next. Requests wait for the connection within this time
    // and fail with its text ("Connection to <host>:<port> timed out"); their answer time starts when they are sent.
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms > 0 ? ms : DefaultConnectTimeoutMs; }
    // Null for the system's resolver.
    void setResolver(std::shared_ptr<HostResolver> resolver) { m_resolver = std::move(resolver); }
    // IPv4 addresses of the host are tried first: media over UDP needs them (the session's sockets are IPv4).
    void setPreferIpv4(bool prefer) { m_preferIpv4 = prefer; }
    void setResponseTimeoutMs(int ms) { m_responseTimeoutMs = ms > 0 ? ms : DefaultResponseTimeoutMs; }
    int responseTimeoutMs() const { return m_responseTimeoutMs; }
    bool isConnected() const { return m_state == State::Connected; }

    std::string sessionUrl(const MediaSession &session) const;
    std::string subsessionUrl(const MediaSubsession &subsession) const;

    // InterleavedLink
    bool sendInterleaved(uint8_t channel, const uint8_t *data, size_t size) override;
    void forgetSubsession(MediaSubsession *subsession) override;

private:
    enum class State { Idle, Connecting, Connected };
    struct Request {
        unsigned cseq = 0;
        std::string method, url, extraHeaders;
        responseHandler handler;
        MediaSubsession *subsession = nullptr;
        bool tcp = false;
        uint8_t rtpChannel = 0;
        int authRetries = 0;
        int redirects = 0;
        int64_t deadlineUs = 0; // on the scheduler's clock
    };

    // A request to url; a given authenticator replaces the one held.
    std::unique_ptr<Request> newRequest(const char *method, std::string url, responseHandler handler,
                                        const Authenticator *auth);
    static void addScale(Request &request, MediaSession &session, float scale);
    unsigned sendRequest(std::unique_ptr<Request> request);
    std::string composeRequest(Request &request);
    void writeRequest(std::unique_ptr<Request> request);
    // Puts the request in the output and starts its answer time.
    void queueOutput(std::unique_ptr<Request> request);
    bool openConnection();
    // Connects to the next address left; false when none could be tried (errno and the result message say why).
    bool connectNextAddress();
    // The attempt on the current address failed: the next one is tried, or the connection is lost.
    void connectAttemptFailed(int err);
    void closeSocket();
    void onConnectWritable();
    void connectionEstablished();
    void closeConnection();
    void connectionLost(int err, const std::string &text);
    void onSocket(int conditions);
    void flushOutput();
    void updateSocketHandler();
    void handleMessage(RtspMessage &message);
    void handleResponse(RtspMessage &message);
    void completeRequest(std::unique_ptr<Request> request, RtspMessage &message);
    // Steps of completeRequest. The two retries take the request when they send it again.
    void noteAnswerSession(const RtspMessage &message);
    bool retryWithAuthentication(std::unique_ptr<Request> &request, const RtspMessage &message);
    bool followRedirect(std::unique_ptr<Request> &request, const RtspMessage &message);
    // The server of m_url is the one the credentials were given for.
    bool credentialsFollow() const;
    // The challenge to answer among the 401's, null when none may be answered.
    const std::string *acceptableChallenge(const RtspMessage &message) const;
    std::string describeResult(const Request &request, const RtspMessage &message);
    // False when the answer was refused (the handler then has its error).
    bool takeSetupAnswer(const Request &request, const RtspMessage &message);
    void finish(const responseHandler &handler, int code, const std::string &text);
    const Request *earliestDeadline() const;
    void armResponseTimer();
    void onResponseTimeout();
    void trace(const std::string &text);

    UsageEnvironment &m_env;
    int m_verbosity;
    std::string m_url, m_baseUrl, m_userAgent;
    Authenticator m_auth;
    // Host (lower case) and port of the URL the client was made for.
    std::string m_credentialsHost;
    uint16_t m_credentialsPort = 0;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
    int m_responseTimeoutMs = DefaultResponseTimeoutMs;
    std::shared_ptr<HostResolver> m_resolver;
    bool m_preferIpv4 = false;

    State m_state = State::Idle;
    int m_fd = -1;
    sockaddr_storage m_peer{};
    socklen_t m_peerLength = 0;
    TaskToken m_connectTimer = 0;
    std::vector<HostResolver::Address> m_addressesLeft;
    int64_t m_connectDeadlineUs = 0; // on the scheduler's clock
    std::string m_connectWhere;      // host:port, for messages
    TaskToken m_responseTimer = 0;
    std::string m_out;
    RtspStreamReader m_reader;
    unsigned m_nextCseq = 1;
    std::deque<std::unique_ptr<Request>> m_queued;  // waiting for the connection
    std::deque<std::unique_ptr<Request>> m_pending; // sent, waiting for the answer

    std::string m_sessionId;
    unsigned m_sessionTimeout = 0;
    std::string m_publicMethods;
    bool m_sessionConnectionLost = false;
    bool m_lastAnswerNamedSession = false;
    std::function<void()> m_connectionLostHandler;
    uint8_t m_nextChannel = 0;
    std::vector<MediaSubsession *> m_tcpSubsessions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace TvRtsp

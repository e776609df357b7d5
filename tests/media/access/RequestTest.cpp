// Single requests as the HTTP connector runs them, against the HTTP peer.

#include "HttpTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <thread>

using HttpTest::Access;
using HttpTest::Event;
using HttpTest::peerUrl;
using TkCore::HttpRequest;
using TkCore::String;

namespace
{

class RequestTest : public HttpTest::PolicyTest
{
protected:
    void SetUp() override { ASSERT_GT(HttpTest::peerPort(), 0); }
};

TEST_F(RequestTest, GetFillsStatusTrimmedHeadersAndBody)
{
    Access access;
    const TkCore::Url url = peerUrl("/via");
    HttpTest::useConnectorMode(access, url);
    EXPECT_EQ(access.start(url), 0);
    EXPECT_EQ(access.context->statusCode(), 200);
    EXPECT_TRUE(access.context->succeeded());
    EXPECT_EQ(access.response.statusCode(), 200);
    // A header that looks like a status line is a header.
    EXPECT_STREQ(access.response.headers().value(String("Via")).c_str(), "HTTP/1.1 proxy");
    EXPECT_STREQ(access.response.headers().value(String("X-Spaced")).c_str(), "spaced value");
    EXPECT_EQ(access.recorder.body(), "ok");
    const auto events = access.recorder.events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front().kind, Event::Begin);
    EXPECT_EQ(events[1].kind, Event::ContentType);
    EXPECT_EQ(events[1].number, 2);
    // Body, then onEnd, then the end-of-transfer call.
    EXPECT_EQ(events[events.size() - 2].kind, Event::End);
    EXPECT_EQ(events.back().kind, Event::Data);
    EXPECT_EQ(events.back().number, 7);
    EXPECT_FALSE(events.back().infos.packetTime.isNull());
    EXPECT_EQ(access.recorder.endOfTransferCount(), 1);
}

TEST_F(RequestTest, PostSendsBodyAndHeadersInOrderWithoutExpect)
{
    Access access;
    const TkCore::Url url = peerUrl("/echo");
    HttpTest::useConnectorMode(access, url, HttpRequest::MethodPost);
    access.request.setHeader(String("X-Beta"), String("2"));
    access.request.setHeader(String("X-Alpha"), String("1"));
    access.request.setHeader(String("X-Empty"), String(""));
    access.request.setHeader(String("Content-Type"), String("application/xml"));
    const std::string body(3000, 'b'); // long enough for libcurl to think of 100-continue
    access.request.setBody(body.data(), static_cast<uint32_t>(body.size()));
    access.context->setUserAgent("TalvenorTest/1");
    ASSERT_EQ(access.start(url), 0);
    const std::string echo = access.recorder.body();
    EXPECT_NE(echo.find("method=POST\n"), std::string::npos);
    const size_t type = echo.find("header=Content-Type:application/xml\n");
    const size_t alpha = echo.find("header=X-Alpha:1\n");
    const size_t beta = echo.find("header=X-Beta:2\n");
    const size_t empty = echo.find("header=X-Empty:\n");
    ASSERT_NE(type, std::string::npos) << echo;
    ASSERT_NE(alpha, std::string::npos) << echo;
    ASSERT_NE(beta, std::string::npos) << echo;
    ASSERT_NE(empty, std::string::npos) << echo;
    EXPECT_LT(type, alpha);
    EXPECT_LT(alpha, beta);
    EXPECT_LT(beta, empty);
    EXPECT_EQ(echo.find("Expect"), std::string::npos) << echo;
    EXPECT_NE(echo.find("header=User-Agent:TalvenorTest/1\n"), std::string::npos);
    EXPECT_NE(echo.find("body=" + body), std::string::npos);
}

TEST_F(RequestTest, EveryMethodReachesTheServerAsItself)
{
    const std::pair<int, const char *> methods[] = {
        {HttpRequest::MethodGet, "GET"},         {HttpRequest::MethodHead, "HEAD"},
        {HttpRequest::MethodPut, "PUT"},         {HttpRequest::MethodDelete, "DELETE"},
        {HttpRequest::MethodOptions, "OPTIONS"}, {HttpRequest::MethodPatch, "PATCH"},
        {HttpRequest::MethodPost, "POST"},
    };
    for (const auto &[method, name] : methods) {
        Access access;
        const TkCore::Url url = peerUrl("/echo");
        HttpTest::useConnectorMode(access, url, method, 5000);
        access.request.setBody("put-body", 8);
        const auto begin = std::chrono::steady_clock::now();
        ASSERT_EQ(access.start(url), 0) << name;
        EXPECT_EQ(access.context->statusCode(), 200) << name;
        // HEAD must not wait for the announced body.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3)) << name;
        if (method == HttpRequest::MethodHead) {
            EXPECT_EQ(access.recorder.body(), "");
            EXPECT_EQ(access.response.headers().value(String("Content-Length")).toInt() > 0, true);
            continue;
        }
        const std::string echo = access.recorder.body();
        EXPECT_EQ(echo.rfind(std::string("method=") + name + "\n", 0), 0u) << echo;
        const bool withBody = method == HttpRequest::MethodPost || method == HttpRequest::MethodPut;
        EXPECT_EQ(echo.find("body=put-body") != std::string::npos, withBody) << name;
    }
}

TEST_F(RequestTest, CredentialsFromTheUrlAnswerBasicAndDigest)
{
    struct Case {
        const char *path;
        int authMethod;
        bool allowBasic;
    };
    const Case cases[] = {
        {"/digest", HttpRequest::AuthAny, false},
        {"/digest", HttpRequest::AuthDigest, false},
        {"/basic", HttpRequest::AuthAny, true},
        {"/basic", HttpRequest::AuthBasic, true},
    };
    for (const Case &c : cases) {
        TkNetwork::HttpSecurityPolicy::instance().clear();
        TkCore::Url url = peerUrl(c.path);
        url.setUserName(String(HttpTest::PeerUser));
        url.setPassword(String(HttpTest::PeerPassword));
        if (c.allowBasic)
            TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(url.host(), url.port(), true);
        Access access;
        HttpTest::useConnectorMode(access, url);
        access.request.setAuthMethod(c.authMethod);
        EXPECT_EQ(access.start(url), 0) << c.path << " " << c.authMethod;
        EXPECT_EQ(access.context->statusCode(), 200) << c.path << " " << c.authMethod;
        EXPECT_EQ(access.recorder.body(), "welcome");
        // The handler sees the address without user information.
        for (const Event &e : access.recorder.ofKind(Event::Begin))
            EXPECT_EQ(e.text.find(HttpTest::PeerUser), std::string::npos) << e.text;
    }
}

TEST_F(RequestTest, BasicOverPlainHttpNeedsTheAllowance)
{
    TkCore::Url url = peerUrl("/basic");
    url.setUserName(String("basic-probe"));
    url.setPassword(String("never-sent"));
    {
        // "Any" leaves Basic out: the server's 401 stays the answer.
        Access access;
        HttpTest::useConnectorMode(access, url);
        EXPECT_EQ(access.start(url), 0);
        EXPECT_EQ(access.context->statusCode(), 401);
    }
    {
        Access access;
        HttpTest::useConnectorMode(access, url);
        access.request.setAuthMethod(HttpRequest::AuthBasic);
        EXPECT_EQ(access.start(url), 2);
        const auto errors = access.recorder.ofKind(Event::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 1);
        EXPECT_NE(errors[0].text.find("Basic authentication over plain HTTP is not allowed"), std::string::npos);
    }
    const std::string auths = HttpTest::fetchText("/auths");
    // "basic-probe:never-sent" in base64 never reached the server.
    EXPECT_EQ(auths.find("YmFzaWMtcHJvYmU6bmV2ZXItc2VudA=="), std::string::npos) << auths;
}

// The refusal of a peer that offers Basic alone is noted for its host:port,
// so that the one who asked can offer the operator to allow it.
TEST_F(RequestTest, APeerOfferingOnlyBasicOverPlainHttpIsNotedAsRefused)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    struct Case {
        const char *path;
        int authMethod;
        bool allowBasic;
        Refusal noted;
    };
    const Case cases[] = {
        {"/basic", HttpRequest::AuthAny, false, Refusal::OnlyBasicOverPlainHttp},
        {"/basic", HttpRequest::AuthBasic, false, Refusal::OnlyBasicOverPlainHttp},
        {"/basic", HttpRequest::AuthAny, true, Refusal::None},
        {"/digest", HttpRequest::AuthAny, false, Refusal::None},
    };
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    for (const Case &c : cases) {
        policy.clear();
        TkCore::Url url = peerUrl(c.path);
        url.setUserName(String(HttpTest::PeerUser));
        url.setPassword(String(HttpTest::PeerPassword));
        const int port = TkNetwork::HttpSecurityPolicy::effectivePort(url);
        if (c.allowBasic)
            policy.setBasicOverPlainHttpAllowed(url.host(), port, true);
        // A note of an earlier step is cleared by the asker first.
        policy.noteRefusal(url.host(), port, Refusal::UntrustedCertificate);
        policy.clearRefusal(url.host(), port);
        Access access;
        HttpTest::useConnectorMode(access, url);
        access.request.setAuthMethod(c.authMethod);
        access.start(url);
        EXPECT_EQ(policy.lastRefusal(url.host(), port), c.noted) << c.path << " " << c.authMethod;
        // Another port of the same host keeps no note.
        EXPECT_EQ(policy.lastRefusal(url.host(), port + 1), Refusal::None);
    }
    policy.clear();
}

TEST_F(RequestTest, ErrorAnswersWithAcceptingAndRefusingHandlers)
{
    {
        Access access;
        const TkCore::Url url = peerUrl("/missing");
        HttpTest::useConnectorMode(access, url);
        EXPECT_EQ(access.start(url), 0);
        EXPECT_EQ(access.context->statusCode(), 404);
        EXPECT_FALSE(access.context->succeeded());
        EXPECT_EQ(access.recorder.body(), "nothing here");
        EXPECT_TRUE(access.recorder.ofKind(Event::Error).empty());
    }
    {
        Access access;
        access.recorder.refuseData = true;
        const TkCore::Url url = peerUrl("/missing");
        HttpTest::useConnectorMode(access, url);
        EXPECT_EQ(access.start(url), 2);
        const auto errors = access.recorder.ofKind(Event::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 5);
        EXPECT_EQ(errors[0].detail, "http/404");
        EXPECT_EQ(errors[0].text, "Not Found");
        EXPECT_EQ(access.recorder.endOfTransferCount(), 0);
    }
    {
        // onEnd refusing a good answer fails the transfer (libcurl code 55).
        Access access;
        access.recorder.refuseEnd = true;
        const TkCore::Url url = peerUrl("/via");
        HttpTest::useConnectorMode(access, url);
        EXPECT_EQ(access.start(url), 2);
        const auto errors = access.recorder.ofKind(Event::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 1);
        EXPECT_EQ(errors[0].detail, "libcurl/55");
    }
}

TEST_F(RequestTest, TimeoutInMillisecondsEndsASlowRequest)
{
    Access access;
    // Far slower than the time-out, so that a loaded machine cannot blur the two.
    const TkCore::Url url = peerUrl("/slow?ms=10000");
    HttpTest::useConnectorMode(access, url, HttpRequest::MethodGet, 1000);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(access.start(url), 2);
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::milliseconds(6000));
    const auto errors = access.recorder.ofKind(Event::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, 2);
    EXPECT_EQ(errors[0].detail, "/");
}

TEST_F(RequestTest, TestRunsStopAfterTheAnswerHeaders)
{
    TkCore::Url digest = peerUrl("/digest");
    digest.setUserName(String(HttpTest::PeerUser));
    digest.setPassword(String(HttpTest::PeerPassword));
    struct Case {
        TkCore::Url url;
        int status;
    };
    const Case cases[] = {{peerUrl("/via"), 200}, {digest, 200}, {peerUrl("/missing"), 404}};
    for (const Case &c : cases) {
        Access access;
        HttpTest::useConnectorMode(access, c.url);
        EXPECT_EQ(access.start(c.url, LibCURLModule::StartTestRun), 0) << c.url.toString().c_str();
        // 401 then 200: the stop comes only after the second header block.
        EXPECT_EQ(access.context->statusCode(), c.status);
        EXPECT_EQ(access.recorder.dataBytes(), 0u);
        // The test run's own stop is cleared by reset, so the context runs again.
        access.context->reset();
        EXPECT_EQ(access.context->statusCode(), -1);
        EXPECT_EQ(access.response.statusCode(), -1);
        EXPECT_EQ(access.response.headers().count(), 0);
        EXPECT_EQ(access.start(c.url, LibCURLModule::StartTestRun), 0);
        EXPECT_EQ(access.context->statusCode(), c.status);
    }
}

TEST_F(RequestTest, AbortIsNeverClearedByReset)
{
    Access access;
    const TkCore::Url url = peerUrl("/via");
    HttpTest::useConnectorMode(access, url);
    access.context->abort();
    access.context->reset();
    EXPECT_TRUE(access.context->abortRequested());
    EXPECT_EQ(access.start(url), 1);
    EXPECT_EQ(access.recorder.dataBytes(), 0u);
}

TEST_F(RequestTest, StatisticsGoWithEveryBodyChunk)
{
    Access access;
    const TkCore::Url url = peerUrl("/via");
    HttpTest::useConnectorMode(access, url);
    access.context->setStatisticsEnabled(true);
    ASSERT_EQ(access.start(url), 0);
    const auto statistics = access.recorder.ofKind(Event::Statistics);
    ASSERT_GE(statistics.size(), 1u);
    for (const Event &e : statistics) {
        EXPECT_EQ(e.statisticsFields, 0x70u);
        EXPECT_EQ(e.number, 110); // expected 1, received 1, lost 0
    }
}

TEST_F(RequestTest, CookieJarPerHostIsPrivateAndSentBack)
{
    TvTest::TempDir folder;
    const TkCore::Url url = peerUrl("/cookie");
    std::string second;
    for (int round = 0; round < 2; ++round) {
        Access access;
        HttpTest::useConnectorMode(access, url);
        access.context->setCookiesDirectory(folder.path().c_str());
        ASSERT_EQ(access.start(url), 0);
        second = access.recorder.body();
    }
    EXPECT_EQ(second, "session=abc123");
    struct stat info {
    };
    ASSERT_EQ(::stat(folder.file("127.0.0.1.cookies").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RequestTest, VerboseHeaderLogHidesSessionCookiesAndNonces)
{
    // Above verbosity 2 the answer headers are logged: once whole, Set-Cookie and nonces included.
    TkCore::Url digest = peerUrl("/digest");
    digest.setUserName(String(HttpTest::PeerUser));
    digest.setPassword(String(HttpTest::PeerPassword));
    for (const TkCore::Url &url : {peerUrl("/cookie"), digest}) {
        TvTest::LogCapture log;
        HttpTest::Recorder recorder;
        std::unique_ptr<LibCURLModuleContext> context(
            static_cast<LibCURLModuleContext *>(HttpTest::module().createContext(3)));
        context->setHandler(&recorder);
        HttpRequest request(url);
        TkCore::HttpResponse response;
        request.setTimeout(10000);
        context->setRequestMode(true);
        context->setRequest(&request);
        context->setResponse(&response);
        ASSERT_EQ(context->start(url, nullptr), 0);
        ASSERT_EQ(context->statusCode(), 200);
        int headerLines = 0;
        for (const std::string &text : log.texts()) {
            if (text.find("HTTP Global Headers") == std::string::npos)
                continue;
            ++headerLines;
            EXPECT_EQ(text.find("abc123"), std::string::npos) << text;
            EXPECT_EQ(text.find("nonce"), std::string::npos) << text;
        }
        EXPECT_GT(headerLines, 3);
        if (url.path() == "/cookie") {
            EXPECT_TRUE(log.contains("Set-Cookie: session=********"));
            // The cookie itself still works.
            EXPECT_STREQ(response.headers().value(String("Set-Cookie")).c_str(), "session=abc123; Path=/");
        } else {
            EXPECT_TRUE(log.contains("WWW-Authenticate: Digest ********"));
        }
    }
}

TEST_F(RequestTest, ContextOfAnotherModuleIsRefused)
{
    class OtherContext : public IAccessModuleContext
    {
    public:
        OtherContext() : IAccessModuleContext(nullptr, 0) {}
    } other;
    int32_t flags = 0;
    EXPECT_EQ(HttpTest::module().start(&other, peerUrl("/via"), &flags), 2);
}

} // namespace

// The Foxstream access against a fake analysis server of ours
// (tests/peers/foxstream_peer.py): authentication, replay with frame counts,
// live answers and silence, the alarm channel with its pings, and results.

#include "AccessRecorder.h"
#include "media/access/FoxstreamAccessModule.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using AccessTest::AccessRecorder;
using AccessTest::Note;
using TvTest::Secrets::FoxstreamPassword;

constexpr char User[] = "operator";

struct FoxPeer {
    TvTest::PeerProcess process;
    int port = -1;

    // allowed: the operator allowed the password in clear to the fake's port.
    bool start(const std::vector<std::string> &options = {}, bool allowed = true)
    {
        std::vector<std::string> argv = {"python3",    TvTest::sourceDir() + "/tests/peers/foxstream_peer.py",
                                         "--user",     User,
                                         "--password", FoxstreamPassword};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!process.start(argv))
            return false;
        port = process.waitForPort();
        if (allowed)
            allowPasswordInClear(port);
        return port > 0;
    }
    static void allowPasswordInClear(int port)
    {
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port, true);
    }
    std::vector<std::string> messages() { return AccessTest::peerMessages(process); }
};

TkCore::Url foxUrl(int port, const std::string &pathAndQuery, const char *password = FoxstreamPassword)
{
    TkCore::Url url;
    url.setScheme("foxstream");
    url.setHost("127.0.0.1");
    if (port > 0)
        url.setPort(port);
    url.setUserName(User);
    url.setPassword(password);
    url.setPathAndQuery(pathAndQuery.c_str());
    return url;
}

// The stream handler's demultiplexer sets bit 1 at the end of each complete answer.
void markAnswerEnds(AccessRecorder &recorder)
{
    recorder.onEachData = [](IAccessModuleContext *, const std::string &bytes, int32_t *flags) {
        if (bytes.find("</fox>") != std::string::npos)
            *flags |= Foxstream::AnswerComplete;
    };
}

class FoxstreamAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.initialize());
        context.reset(static_cast<FoxstreamAccessModuleContext *>(module.createContext(3)));
        context->setHandler(&recorder);
        context->setTimeouts(400, 400);
    }
    void TearDown() override
    {
        context.reset();
        module.dispose();
        TkNetwork::HttpSecurityPolicy::instance().clear();
    }

    QIModuleThreading threading;
    FoxstreamAccessModule module{&threading};
    std::unique_ptr<FoxstreamAccessModuleContext> context;
    AccessRecorder recorder;
};

TEST_F(FoxstreamAccessTest, MessagesCarryTheUrlItemsInTheirOrder)
{
    const TkCore::Url url =
        foxUrl(4001, "/replay?mode=jpg&camid=3&endtimestamp=1700000100&timestamp=1700000000&other=1&width=640");
    struct Case {
        TkCore::String message;
        std::string expected;
    };
    const Case cases[] = {
        {Foxstream::replayCreateMessage(url), "<fox type=\"replay\" sessionmode=\"create\" id=\"1\" camid=\"3\" "
                                              "width=\"640\" mode=\"jpg\" timestamp=\"1700000000\" "
                                              "endtimestamp=\"1700000100\" />"},
        {Foxstream::replayGetMessage("S42"), "<fox type=\"replay\" id=\"2\" sessionmode=\"get\" session=\"S42\" />"},
        {Foxstream::replayCloseMessage("S42"),
         "<fox type=\"replay\" sessionmode=\"close\" id=\"3\" session=\"S42\" />"},
        {Foxstream::liveMessage(url), "<fox type=\"live\" camid=\"3\" width=\"640\" mode=\"jpg\" />"},
        {Foxstream::pingMessage(), "<fox type=\"ping\" id=\"1\"  />"},
        {Foxstream::authenticationMessage(foxUrl(0, "/", "pw")),
         "<fox type=\"auth\" user=\"operator\" pass=\"pw\" appli=\"fox\" />"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(c.message.c_str()), c.expected);
}

TEST_F(FoxstreamAccessTest, ValuesPutIntoMessagesAreEscaped)
{
    // Caught: a quote in a credential, an item or a session number ended the attribute and added XML of its own.
    TkCore::Url url = foxUrl(0, "/live");
    url.setUserName("a\"b' <c>&");
    url.addQueryItem("camid", "1\" evil=\"2");
    EXPECT_EQ(std::string(Foxstream::authenticationMessage(url).c_str()),
              "<fox type=\"auth\" user=\"a&quot;b&apos; &lt;c&gt;&amp;\" pass=\"f0x&lt;&quot;pa55&quot;&gt;\" "
              "appli=\"fox\" />");
    EXPECT_EQ(std::string(Foxstream::liveMessage(url).c_str()), "<fox type=\"live\" camid=\"1&quot; evil=&quot;2\" />");
    EXPECT_EQ(std::string(Foxstream::replayGetMessage("1\"/><fox type=\"x").c_str()),
              "<fox type=\"replay\" id=\"2\" sessionmode=\"get\" session=\"1&quot;/&gt;&lt;fox type=&quot;x\" />");
}

TEST_F(FoxstreamAccessTest, AnswersAreReadForErrorsSessionsAndFrameCounts)
{
    EXPECT_TRUE(Foxstream::isErrorAnswer("<fox type=\"error\" />"));
    EXPECT_FALSE(Foxstream::isErrorAnswer("<fox type=\"ERROR\" />"));
    struct Case {
        const char *answer;
        bool found;
        const char *session;
    };
    const Case cases[] = {{"<fox session=\"S42\"></fox>", true, "S42"},
                          {"<fox session=\"S4", true, "S4"},
                          {"<fox session=\"\"/>", true, ""},
                          {"<fox sessions=S42/>", false, ""},
                          {"", false, ""}};
    for (const Case &c : cases) {
        TkCore::String session;
        EXPECT_EQ(Foxstream::sessionOf(c.answer, &session), c.found) << c.answer;
        if (c.found) {
            EXPECT_EQ(std::string(session.c_str()), c.session);
        }
    }
    EXPECT_EQ(Foxstream::frameCountOf(foxUrl(0, "/replay?framecount=12x")), 12);
    EXPECT_EQ(Foxstream::frameCountOf(foxUrl(0, "/replay?framecount=x")), 0);
    EXPECT_EQ(Foxstream::frameCountOf(foxUrl(0, "/replay")), 0);
    EXPECT_EQ(Foxstream::frameCountOf(foxUrl(0, "/replay?framecount=99999999999")), INT32_MAX);
    EXPECT_TRUE(module.supports(5));
    EXPECT_FALSE(module.supports(0));
    EXPECT_FALSE(module.supports(7));
}

TEST_F(FoxstreamAccessTest, ReplayWithAFrameCountEndsNormallyAfterItsAnswers)
{
    FoxPeer peer;
    ASSERT_TRUE(peer.start());
    markAnswerEnds(recorder);
    TvTest::LogCapture log;
    EXPECT_EQ(context->start(foxUrl(peer.port, "/replay?camid=2&mode=jpg&timestamp=1700000000&framecount=2"), nullptr),
              IAccessModule::StartEnded);
    const std::vector<std::string> messages = peer.messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_NE(messages[0].find("type=\"auth\""), std::string::npos);
    EXPECT_EQ(
        messages[1],
        "<fox type=\"replay\" sessionmode=\"create\" id=\"1\" camid=\"2\" mode=\"jpg\" timestamp=\"1700000000\" />");
    EXPECT_EQ(messages[2], "<fox type=\"replay\" id=\"2\" sessionmode=\"get\" session=\"S42\" />");
    EXPECT_EQ(messages[3], messages[2]);
    EXPECT_EQ(messages[4], "<fox type=\"replay\" sessionmode=\"close\" id=\"3\" session=\"S42\" />");

    EXPECT_EQ(recorder.sequence().front(), 'T');
    EXPECT_EQ(recorder.ofKind(Note::ContentType)[0].number, 7);
    std::string joined;
    for (const Note &n : recorder.frames()) {
        joined += n.text;
        EXPECT_EQ(n.infos.streamIndex, -1);
        EXPECT_EQ(n.infos.packetType.value(), 0);
        EXPECT_FALSE(n.infos.packetTime.isNull());
    }
    EXPECT_EQ(joined, "<fox type=\"replay\" id=\"2\"><frame n=\"1\"></frame></fox>"
                      "<fox type=\"replay\" id=\"2\"><frame n=\"2\"></frame></fox>");
    const Note last = recorder.notes().back();
    EXPECT_EQ(last.kind, Note::Data);
    EXPECT_EQ(last.number, 7);
    EXPECT_TRUE(last.text.empty());
    EXPECT_FALSE(log.contains(FoxstreamPassword));
    EXPECT_TRUE(log.contains("[Access::Foxstream] Connecting to 127.0.0.1:" + std::to_string(peer.port)));
}

TEST_F(FoxstreamAccessTest, ReplayAnswerNotComingInTimeFailsTheAccess)
{
    // Caught: a server that stopped answering ended the replay as if it had been aborted (result 1).
    FoxPeer peer;
    ASSERT_TRUE(peer.start({"--replay-answers", "3"}));
    markAnswerEnds(recorder);
    EXPECT_EQ(context->start(foxUrl(peer.port, "/REPLAY?camid=2"), nullptr), IAccessModule::StartFailed);
    const std::vector<std::string> messages = peer.messages();
    ASSERT_EQ(messages.size(), 7u) << "auth, create, four requests, close";
    EXPECT_NE(messages.back().find("sessionmode=\"close\""), std::string::npos);
    EXPECT_EQ(recorder.notes().back().number, 7);
    EXPECT_FALSE(context->abortRequested()) << "the context stays usable";
}

TEST_F(FoxstreamAccessTest, RefusalsAndDeadPeersGiveResultTwo)
{
    struct Case {
        std::vector<std::string> options;
        std::string path;
        const char *password;
        int refuseAt;
        size_t messages;
        bool endNotification;
    };
    const Case cases[] = {
        {{}, "/replay", "wrong", -1, 1, false},                                     // authentication refused
        {{}, "/replay", FoxstreamPassword, 0, 4, true},                             // handler refuses the first block
        {{"--live-answers", "0"}, "/live?camid=1", FoxstreamPassword, -1, 2, true}, // live silence
        {{"--live-answers", "2", "--live-close"}, "/live", FoxstreamPassword, -1, 2, true}, // server leaves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.refuseAt) + " " + std::to_string(c.messages));
        FoxPeer peer;
        ASSERT_TRUE(peer.start(c.options));
        AccessRecorder fresh;
        fresh.refuseDataAt = c.refuseAt;
        context->setHandler(&fresh);
        EXPECT_EQ(context->start(foxUrl(peer.port, c.path, c.password), nullptr), IAccessModule::StartFailed);
        EXPECT_EQ(peer.messages().size(), c.messages);
        const std::vector<Note> data = fresh.ofKind(Note::Data);
        EXPECT_EQ(!data.empty() && data.back().number == 7, c.endNotification);
    }
    // No server: only the content type.
    FoxPeer gone;
    ASSERT_TRUE(gone.start());
    const int port = gone.port;
    gone.process.stop();
    AccessRecorder fresh;
    context->setHandler(&fresh);
    EXPECT_EQ(context->start(foxUrl(port, "/live"), nullptr), IAccessModule::StartFailed);
    EXPECT_EQ(fresh.sequence(), "T");
}

TEST_F(FoxstreamAccessTest, LiveAnswerClosedByTheServerEndsNormally)
{
    FoxPeer peer;
    ASSERT_TRUE(peer.start({"--live-answers", "3"}));
    markAnswerEnds(recorder);
    EXPECT_EQ(context->start(foxUrl(peer.port, "/live?camid=1&mode=jpg&width=320&height=240"), nullptr),
              IAccessModule::StartEnded);
    const std::vector<std::string> messages = peer.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "<fox type=\"live\" camid=\"1\" width=\"320\" height=\"240\" mode=\"jpg\" />");
    ASSERT_FALSE(recorder.frames().empty());
    EXPECT_EQ(recorder.notes().back().number, 7);
}

TEST_F(FoxstreamAccessTest, AlarmChannelPingsUntilAnAlarmComes)
{
    FoxPeer peer;
    ASSERT_TRUE(peer.start({"--alarm-at", "3"}));
    recorder.onEachData = [](IAccessModuleContext *, const std::string &bytes, int32_t *flags) {
        if (bytes.find("type=\"alarm\"") != std::string::npos)
            *flags |= Foxstream::AnswerComplete;
    };
    EXPECT_EQ(context->start(foxUrl(peer.port, "/alarm?mode=bulk"), nullptr), IAccessModule::StartEnded);
    const std::vector<std::string> messages = peer.messages();
    ASSERT_EQ(messages.size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(messages[i], "<fox type=\"ping\" id=\"1\"  />");
    EXPECT_EQ(recorder.frames().size(), 3u);
}

TEST_F(FoxstreamAccessTest, SilentAlarmChannelPingsAgainUntilAborted)
{
    FoxPeer peer;
    ASSERT_TRUE(peer.start({"--silent-pings"}));
    context->setTimeouts(400, 150);
    std::thread aborter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        module.abort(context.get());
    });
    EXPECT_EQ(context->start(foxUrl(peer.port, "/alarm"), nullptr), IAccessModule::StartAborted);
    aborter.join();
    const size_t pings = peer.messages().size() - 1;
    EXPECT_GE(pings, 3u);
    EXPECT_LE(pings, 10u);
    EXPECT_EQ(recorder.notes().back().number, 7);
    // The abort stays: a later call stops at its first test.
    AccessRecorder later;
    context->setHandler(&later);
    EXPECT_EQ(context->start(foxUrl(peer.port, "/replay?framecount=1"), nullptr), IAccessModule::StartAborted);
}

TEST_F(FoxstreamAccessTest, UnansweredAuthenticationWaitsTheSocketTimeOutThenGoesOn)
{
    // Real timing: the authentication answer is awaited for the socket's five seconds.
    FoxPeer peer;
    ASSERT_TRUE(peer.start({"--silent-auth"}));
    context->setTimeouts(Foxstream::ReplyTimeoutMs, 400);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(context->start(foxUrl(peer.port, "/other"), nullptr), IAccessModule::StartEnded);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_GE(seconds, 4.5);
    EXPECT_LE(seconds, 9.0);
    EXPECT_EQ(peer.messages().size(), 1u) << "a path of no exchange sends nothing after the authentication";
}

TEST_F(FoxstreamAccessTest, UrlWithoutPortConnectsToTheDefaultPort)
{
    FoxPeer peer;
    ASSERT_TRUE(peer.process.start({"python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py", "--port",
                                    std::to_string(Foxstream::DefaultPort), "--password", FoxstreamPassword}));
    const int port = peer.process.waitForPort(5000);
    FoxPeer::allowPasswordInClear(Foxstream::DefaultPort);
    TvTest::LogCapture log;
    const int32_t result = context->start(foxUrl(0, "/none"), nullptr);
    EXPECT_TRUE(log.contains("[Access::Foxstream] Connecting to 127.0.0.1:4000"));
    if (port == Foxstream::DefaultPort) {
        EXPECT_EQ(result, IAccessModule::StartEnded);
        EXPECT_EQ(peer.messages().size(), 1u);
    }
}

// The login carries the password in clear: without the operator's allowance
// for the server's host:port nothing reaches the server, and the refusal is
// noted for the one who asks and reported as an error of the access; once
// allowed, the same start signs in.
TEST_F(FoxstreamAccessTest, NothingReachesTheServerBeforeThePasswordIsAllowedInClear)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    FoxPeer peer;
    ASSERT_TRUE(peer.start({}, false));
    const std::string hostPort = "127.0.0.1:" + std::to_string(peer.port);
    {
        TvTest::LogCapture log;
        EXPECT_EQ(context->start(foxUrl(peer.port, "/none"), nullptr), IAccessModule::StartFailed);
        EXPECT_EQ(peer.process.waitForLine("CONNECT ", 500), "") << "nothing reached the server";
        EXPECT_EQ(TkNetwork::HttpSecurityPolicy::instance().lastRefusal(TkCore::String("127.0.0.1"), peer.port),
                  Refusal::PasswordInClear);
        EXPECT_TRUE(
            log.contains("[Access::Foxstream] Sending the password unencrypted to " + hostPort + " is not allowed"));
        EXPECT_FALSE(log.contains(FoxstreamPassword));
        const std::vector<Note> errors = recorder.ofKind(Note::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 1);
        EXPECT_NE(errors[0].text.find(hostPort), std::string::npos) << errors[0].text;
    }

    FoxPeer::allowPasswordInClear(peer.port);
    AccessRecorder allowed;
    std::unique_ptr<FoxstreamAccessModuleContext> again(
        static_cast<FoxstreamAccessModuleContext *>(module.createContext(3)));
    again->setHandler(&allowed);
    again->setTimeouts(400, 400);
    EXPECT_EQ(again->start(foxUrl(peer.port, "/none"), nullptr), IAccessModule::StartEnded);
    EXPECT_EQ(peer.process.waitForLine("CONNECT "), "tcp");
    const std::vector<std::string> messages = peer.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("<fox type=\"auth\"", 0), 0u) << messages[0];
}

} // namespace

// The IPX800 access against a fake board of ours (tests/peers/ipx800_peer.py):
// the API key sent and never logged, polling of relays and inputs at the
// pacer's period, the default port, and the results of a silent or dead board.

#include "AccessRecorder.h"
#include "media/access/IPX800AccessModule.h"
#include "media/types/DataType.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

using AccessTest::AccessRecorder;
using AccessTest::Note;
using TvTest::Secrets::Ipx800Key;

// The fake board and its port, which is -1 until start has read it from the process.
struct BoardPeer {
    TvTest::PeerProcess process;
    int port = -1;

    // allowed: the operator allowed the key in clear to the fake's port.
    bool start(const std::vector<std::string> &options = {}, bool allowed = true)
    {
        std::vector<std::string> argv = {"python3", TvTest::sourceDir() + "/tests/peers/ipx800_peer.py", "--key",
                                         Ipx800Key};
        // The test's options follow the key, so the fake knows the expected key even in tests that
        // send none.
        argv.insert(argv.end(), options.begin(), options.end());
        if (!process.start(argv))
            return false;
        port = process.waitForPort();
        // The allowance is tied to host and port, so it can only be given once the fake has
        // reported its port.
        if (allowed)
            TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port,
                                                                                   true);
        return port > 0;
    }
    std::vector<std::string> messages() { return AccessTest::peerMessages(process); }
};

// A port of 0 or less is left out of the URL, which is how a test reaches the default port; a null
// key leaves out the "key" query item, and then no authentication is sent.
TkCore::Url boardUrl(int port, const char *key = nullptr)
{
    TkCore::Url url;
    url.setScheme("ipx800");
    url.setHost("127.0.0.1");
    if (port > 0)
        url.setPort(port);
    if (key)
        url.addQueryItem("key", key);
    return url;
}

class IPX800AccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.initialize());
        context = makeContext(0);
    }
    void TearDown() override
    {
        // The context goes before the module that created it is disposed of. The policy is one
        // instance for the whole process, so its allowances have to be cleared or they would carry
        // over into the next test.
        context.reset();
        module.dispose();
        TkNetwork::HttpSecurityPolicy::instance().clear();
    }

    // A context on a clock that only moves when the pacer sleeps; the handler aborts after the given answers.
    std::unique_ptr<IPX800AccessModuleContext> makeContext(int verbosity, AccessRecorder *handler = nullptr,
                                                           size_t abortAfter = 4)
    {
        std::unique_ptr<IPX800AccessModuleContext> c(
            static_cast<IPX800AccessModuleContext *>(module.createContext(verbosity)));
        c->setHandler(handler ? handler : &recorder);
        // Real time, unlike the pacer's clock: a board that does not answer costs the test about
        // 300 ms per wait.
        c->setAnswerTimeoutMs(300);
        // Sleeping only notes the request and moves the clock, 41 ms adding 41000 us, so paced
        // tests do not really wait and can check the sleeps exactly.
        c->setPacerClock([this] { return clockUs.load(); },
                         [this](int64_t ms) {
                             sleeps.push_back(ms);
                             clockUs += ms * 1000;
                         });
        AccessRecorder *r = handler ? handler : &recorder;
        // The hook keeps the plain pointer because c is moved out on return; the object itself
        // stays where it is.
        IPX800AccessModuleContext *raw = c.get();
        // The hook outlives this function, so the count is held by the hook itself instead of a
        // local variable.
        auto answers = std::make_shared<size_t>(0);
        // Empty calls, such as the end notification, are not counted. Comparing for equality makes
        // the abort happen once, at exactly the given answer; the default of 4 is two cycles of
        // relays and inputs.
        r->onEachData = [this, raw, answers, abortAfter](IAccessModuleContext *, const std::string &bytes, int32_t *) {
            if (!bytes.empty() && ++*answers == abortAfter)
                module.abort(raw);
        };
        return c;
    }

    // Declared before the module, which takes its address, so it is built earlier and destroyed
    // later.
    QIModuleThreading threading;
    IPX800AccessModule module{&threading};
    std::unique_ptr<IPX800AccessModuleContext> context;
    AccessRecorder recorder;
    std::atomic<int64_t> clockUs{1000000};
    std::vector<int64_t> sleeps;
};

TEST_F(IPX800AccessTest, PollPeriodFollowsTheLoopInterval)
{
    // Caught: an interval above one second gave a rate of 0 and a division by zero.
    struct Case {
        int32_t intervalMs;
        int64_t periodUs;
    };
    // Up to one second the results match a whole number of cycles per second: 300 ms gives 1000 /
    // 300 = 3, and 1000000 / 3 = 333333 us. For 0 and -1 the period equals that of 24 cycles a
    // second. Longer intervals are taken as they are, 1500 ms being 1500000 us.
    const Case cases[] = {{-1, 41666},     {0, 41666},      {40, 40000},    {300, 333333},
                          {1000, 1000000}, {1500, 1500000}, {5000, 5000000}};
    for (const Case &c : cases)
        EXPECT_EQ(IPX800::periodMicroseconds(c.intervalMs), c.periodUs) << c.intervalMs;

    BoardPeer peer;
    ASSERT_TRUE(peer.start());
    context->setLoopIntervalMs(1500);
    EXPECT_EQ(context->start(boardUrl(peer.port), nullptr), IAccessModule::StartAborted);
    ASSERT_FALSE(sleeps.empty());
    // Four answers are two cycles with one wait between them. The wait of 1500 ms is split into
    // 1000 and 500, so a single sleep does not last the whole of a long period.
    EXPECT_EQ(sleeps[0], 1000);
    EXPECT_EQ(sleeps[1], 500);
    EXPECT_TRUE(module.supports(7));
    EXPECT_FALSE(module.supports(5));
    EXPECT_FALSE(module.supports(0));
}

TEST_F(IPX800AccessTest, KeyIsSentNeverLoggedAndAnswersArePolled)
{
    BoardPeer peer;
    ASSERT_TRUE(peer.start());
    AccessRecorder verboseRecorder;
    std::unique_ptr<IPX800AccessModuleContext> verbose = makeContext(2, &verboseRecorder);
    // Opened before start, so that the lines about the connection and the key are captured as
    // well.
    TvTest::LogCapture log;
    EXPECT_EQ(verbose->start(boardUrl(peer.port, Ipx800Key), nullptr), IAccessModule::StartAborted);
    const std::vector<std::string> messages = peer.messages();
    // One key message and two cycles of R and D. The abort on the fourth answer has to take effect
    // before a third cycle asks again.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], std::string("key=") + Ipx800Key);
    EXPECT_EQ(messages[1], "Get=R");
    EXPECT_EQ(messages[2], "Get=D");
    EXPECT_EQ(messages[3], "Get=R");
    EXPECT_EQ(messages[4], "Get=D");
    EXPECT_FALSE(log.contains(Ipx800Key));
    EXPECT_TRUE(log.contains("Sucessfully authenticated to 127.0.0.1:" + std::to_string(peer.port) + " with API key."));
    EXPECT_TRUE(
        log.contains("Data received on 127.0.0.1:" + std::to_string(peer.port) + " for relay: R=0000000000000001"));
    EXPECT_TRUE(log.contains("for entry port: D=0000000000000011"));

    // The content type comes first, then four answers and the empty end notification. frames()
    // leaves the last one out, hence four frames for five D.
    EXPECT_EQ(verboseRecorder.sequence(), "TDDDDD");
    EXPECT_EQ(verboseRecorder.ofKind(Note::ContentType)[0].number, 1);
    const std::vector<Note> frames = verboseRecorder.frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].text, "R=0000000000000001");
    EXPECT_EQ(frames[1].text, "D=0000000000000011");
    for (const Note &n : frames) {
        EXPECT_EQ(n.number, 3);
        EXPECT_EQ(n.infos.streamIndex, 0);
        EXPECT_EQ(n.infos.packetType.value(), 1);
        EXPECT_EQ(n.infos.dataType, DataType::data(DataType::DataText));
        EXPECT_FALSE(n.infos.packetTime.isNull());
    }
    EXPECT_EQ(verboseRecorder.notes().back().number, 7);
    // One full period between the two cycles on the test clock.
    int64_t slept = 0;
    for (int64_t ms : sleeps)
        slept += ms;
    // The period of 41666 us is slept in whole milliseconds, so the remaining 666 us are dropped.
    EXPECT_EQ(slept, 41);
}

TEST_F(IPX800AccessTest, QuietVerbosityLogsNoAnswerAndNoKeyMeansNoAuthentication)
{
    BoardPeer peer;
    ASSERT_TRUE(peer.start());
    TvTest::LogCapture log;
    EXPECT_EQ(context->start(boardUrl(peer.port), nullptr), IAccessModule::StartAborted);
    EXPECT_FALSE(log.contains("Data received"));
    const std::vector<std::string> messages = peer.messages();
    ASSERT_FALSE(messages.empty());
    // Without a key in the URL the first thing the board receives is already the relay query.
    EXPECT_EQ(messages[0], "Get=R");
}

TEST_F(IPX800AccessTest, BoardSilentOnTheKeyIsPolledAllTheSame)
{
    BoardPeer peer;
    ASSERT_TRUE(peer.start({"--silent-key"}));
    TvTest::LogCapture log;
    EXPECT_EQ(context->start(boardUrl(peer.port, Ipx800Key), nullptr), IAccessModule::StartAborted);
    // A missing answer to the key does not count as a refusal: polling goes on to the fourth
    // answer, and the abort there gives StartAborted.
    EXPECT_EQ(recorder.frames().size(), 4u);
    EXPECT_FALSE(log.contains("Failed authentication"));
}

TEST_F(IPX800AccessTest, SilentOrDeadBoardFailsTheAccess)
{
    // Caught: a board that stopped answering ended the access as aborted (result 1).
    struct Case {
        // What one failing board must lead to. An errorCode of 0 means that no error is reported,
        // and answers is the number of frames received before the failure.
        std::vector<std::string> options;
        const char *key;
        int32_t errorCode;
        size_t answers;
        bool endNotification;
    };
    // With "--close-after 3" the answers are R, D and R, so the failure falls in the second cycle.
    // The rows in which answers had arrived expect the end notification and no error; the one that
    // fails on the key expects the opposite.
    const Case cases[] = {
        {{"--no-inputs"}, nullptr, 0, 1, true},   // answers the relays, not the inputs
        {{"--drop-key"}, Ipx800Key, 3, 0, false}, // closes the connection on the key
        {{"--close-after", "3"}, nullptr, 0, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options[0]);
        BoardPeer peer;
        ASSERT_TRUE(peer.start(c.options));
        AccessRecorder fresh;
        // 100 answers are far more than any row gets, so the hook does not abort and StartFailed
        // can only come from the board.
        std::unique_ptr<IPX800AccessModuleContext> ctx = makeContext(0, &fresh, 100);
        EXPECT_EQ(ctx->start(boardUrl(peer.port, c.key), nullptr), IAccessModule::StartFailed);
        EXPECT_EQ(fresh.frames().size(), c.answers);
        const std::vector<Note> errors = fresh.ofKind(Note::Error);
        EXPECT_EQ(errors.size(), c.errorCode ? 1u : 0u);
        if (!errors.empty()) {
            EXPECT_EQ(errors[0].number, c.errorCode);
            // rfind with position 0 looks at the start of the text only, which makes this a prefix
            // test.
            EXPECT_EQ(errors[0].text.rfind("IPX800_M2M|", 0), 0u);
        }
        const std::vector<Note> data = fresh.ofKind(Note::Data);
        // The check for empty comes first because back() on an empty vector is undefined, and the
        // "--drop-key" row may have no data at all.
        EXPECT_EQ(!data.empty() && data.back().number == 7, c.endNotification);
        // The failure must not be recorded as an abort, or callers could not tell a dead board
        // from a stop they asked for.
        EXPECT_FALSE(ctx->abortRequested());
    }
}

TEST_F(IPX800AccessTest, UnreachableBoardOnTheDefaultPortReportsAConnectionError)
{
    BoardPeer gone;
    // Starting the fake and stopping it again yields a port on which nothing listens any more.
    ASSERT_TRUE(gone.start());
    const int port = gone.port;
    gone.process.stop();
    {
        TvTest::LogCapture log;
        EXPECT_EQ(context->start(boardUrl(port), nullptr), IAccessModule::StartFailed);
        EXPECT_TRUE(log.contains("[Access::IPX800] Failed to connect to 127.0.0.1:" + std::to_string(port)));
        // The content type is announced before the connection is tried, so it precedes the error
        // even when no board answers.
        EXPECT_EQ(recorder.sequence(), "TR");
        const Note error = recorder.ofKind(Note::Error)[0];
        EXPECT_EQ(error.number, 1);
        EXPECT_EQ(error.text.rfind("IPX800_M2M|", 0), 0u);
    }
    // Without a port: 9870.
    TvTest::LogCapture log;
    AccessRecorder fresh;
    std::unique_ptr<IPX800AccessModuleContext> ctx = makeContext(0, &fresh);
    // The result is not checked, since it depends on whether something on this machine listens on
    // 9870; the log line alone shows the port chosen.
    ctx->start(boardUrl(0), nullptr);
    EXPECT_TRUE(log.contains("[Access::IPX800] Connecting to 127.0.0.1:9870"));
}

TEST_F(IPX800AccessTest, PollingKeepsItsRealPace)
{
    // Real timing: 10 cycles a second, aborted after about 0.6 s.
    BoardPeer peer;
    ASSERT_TRUE(peer.start());
    // Created without makeContext, so this context keeps its own clock and really sleeps.
    std::unique_ptr<IPX800AccessModuleContext> real(static_cast<IPX800AccessModuleContext *>(module.createContext(0)));
    AccessRecorder realRecorder;
    real->setHandler(&realRecorder);
    real->setLoopIntervalMs(100);
    const auto begin = std::chrono::steady_clock::now();
    IPX800AccessModuleContext *raw = real.get();
    // Time is looked at only when data arrives, so the abort falls on the first data call after
    // 600 ms.
    realRecorder.onEachData = [&](IAccessModuleContext *, const std::string &, int32_t *) {
        if (std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(600))
            module.abort(raw);
    };
    EXPECT_EQ(real->start(boardUrl(peer.port), nullptr), IAccessModule::StartAborted);
    // Two frames make a cycle. At 100 ms each, about seven cycles fit, and the bounds of 3 and 9
    // leave room for a slow machine while still catching polling without pauses.
    const size_t cycles = realRecorder.frames().size() / 2;
    EXPECT_GE(cycles, 3u);
    EXPECT_LE(cycles, 9u);
}

// The key goes in clear: without the operator's allowance for the board's
// host:port nothing reaches the board, the refusal is noted for the one who
// asks and reported as an error of the access; once allowed, the same start
// sends the key and polls.
TEST_F(IPX800AccessTest, NothingReachesTheBoardBeforeTheKeyIsAllowedInClear)
{
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    BoardPeer peer;
    // false leaves the policy without an allowance for this port, the state that the first half of
    // the test needs.
    ASSERT_TRUE(peer.start({}, false));
    const std::string hostPort = "127.0.0.1:" + std::to_string(peer.port);
    {
        TvTest::LogCapture log;
        EXPECT_EQ(context->start(boardUrl(peer.port, Ipx800Key), nullptr), IAccessModule::StartFailed);
        // An empty result means that no such line came within 500 ms: the refusal happens before a
        // connection is opened, not merely before the key is sent.
        EXPECT_EQ(peer.process.waitForLine("CONNECT ", 500), "") << "nothing reached the board";
        EXPECT_EQ(TkNetwork::HttpSecurityPolicy::instance().lastRefusal(TkCore::String("127.0.0.1"), peer.port),
                  Refusal::PasswordInClear);
        EXPECT_TRUE(
            log.contains("[Access::IPX800] Sending the API key unencrypted to " + hostPort + " is not allowed"));
        EXPECT_FALSE(log.contains(Ipx800Key));
        const std::vector<Note> errors = recorder.ofKind(Note::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 1);
        EXPECT_EQ(errors[0].text.rfind("IPX800_M2M|", 0), 0u) << errors[0].text;
    }

    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), peer.port,
                                                                           true);
    // A new recorder and context, so the error noted for the refused start does not mix with the
    // second run.
    AccessRecorder allowed;
    std::unique_ptr<IPX800AccessModuleContext> again = makeContext(0, &allowed);
    EXPECT_EQ(again->start(boardUrl(peer.port, Ipx800Key), nullptr), IAccessModule::StartAborted);
    EXPECT_EQ(peer.process.waitForLine("CONNECT "), "tcp");
    const std::vector<std::string> messages = peer.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], std::string("key=") + Ipx800Key);
}

} // namespace

// Streams: a real multipart camera stream from ffmpeg, pause and resume,
// abort from another thread, and "jpeg+http" picture polling.

#include "HttpTestSupport.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sys/resource.h>
#include <thread>

using HttpTest::Access;
using HttpTest::Event;
using HttpTest::peerUrl;
using namespace std::chrono_literals;

namespace
{

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// A camera's HTTP server answering from routes (tests/peers/http_peer.py --fixture), with the credentials of
// the shared peer.
struct ScriptedCamera {
    TvTest::TempDir dir;
    TvTest::PeerProcess process;
    int port = -1;
    explicit ScriptedCamera(const std::string &routes)
    {
        const std::string fixture = dir.write("routes.json", routes);
        if (process.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py", "--user",
                           HttpTest::PeerUser, "--password", HttpTest::PeerPassword, "--fixture", fixture}))
            port = process.waitForPort();
    }
};

// Caught: a camera refusing the password or the stream ended its access as if it had played it, so the access
// began again for ever with nothing to show why.
TEST(StreamTest, RefusalsEndTheAccessAsTheirErrorAndNothingOfTheirAnswerIsTheStream)
{
    ScriptedCamera camera(R"([
        {"path": "/locked", "status": 401, "headers": {"WWW-Authenticate": "Basic realm=\"cam\""}},
        {"path": "/forbidden", "status": 403, "headers": {"Content-Type": "text/html"}, "body": "<p>no</p>"},
        {"path": "/gone", "status": 404}])");
    ASSERT_GT(camera.port, 0);
    const struct {
        const char *path;
        int kind;
        const char *detail;
        const char *reason;
    } cases[] = {
        {"/locked", 3, "http/401", "Unauthorized"},
        {"/forbidden", 4, "http/403", "Forbidden"},
        {"/gone", 5, "http/404", "Not Found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TvTest::LogCapture log;
        Access access;
        EXPECT_EQ(access.start(peerUrl(c.path, "http", camera.port)), 2);
        // The refusal is named in the log as an answered session is.
        EXPECT_TRUE(log.contains(std::string("[Access::libcurl] CURL session ended with status code: ") + c.reason +
                                 " (" + std::string(c.detail).substr(5) + ")"));
        const auto errors = access.recorder.ofKind(Event::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, c.kind);
        EXPECT_EQ(errors[0].detail, c.detail);
        EXPECT_EQ(errors[0].text, c.reason);
        EXPECT_TRUE(access.recorder.ofKind(Event::ContentType).empty());
        EXPECT_EQ(access.recorder.body(), "");
        EXPECT_EQ(access.recorder.endOfTransferCount(), 0);
    }
}

// Caught: any answer of 400 or more ended a polled access, so one 503 of an I/O box polled every 250 ms or of a
// "jpeg+http" camera lost the pictures and states of the next 10 s. A failed poll is one poll; a refusal still
// ends the access as its error.
TEST(StreamTest, APolledAccessGoesOnAfterAFailedPollAndEndsOnARefusal)
{
    ScriptedCamera camera(R"([
        {"path": "/busy.jpg", "responses": [
            {"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "first"},
            {"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"},
            {"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "second"}]},
        {"path": "/busy.xml", "responses": [
            {"status": 200, "headers": {"Content-Type": "text/xml"}, "body": "<first/>"},
            {"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"},
            {"status": 200, "headers": {"Content-Type": "text/xml"}, "body": "<second/>"}]},
        {"path": "/locked.jpg", "responses": [
            {"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "first"},
            {"status": 401, "headers": {"WWW-Authenticate": "Basic realm=\"cam\""}}]},
        {"path": "/locked.xml", "responses": [
            {"status": 200, "headers": {"Content-Type": "text/xml"}, "body": "<first/>"},
            {"status": 401, "headers": {"WWW-Authenticate": "Basic realm=\"io\""}}]}])");
    ASSERT_GT(camera.port, 0);
    const struct {
        const char *path;
        const char *scheme;
        int loopIntervalMs; // -1: not looping
        const char *after;  // what the poll after the failed one delivers; null: the access ends as refused
    } cases[] = {
        {"/busy.jpg", "jpeg+http", -1, "second"},
        {"/busy.xml", "http", 250, "<second/>"},
        {"/locked.jpg", "jpeg+http", -1, nullptr},
        {"/locked.xml", "http", 250, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TvTest::LogCapture log;
        Access access;
        access.context->setLoopIntervalMs(c.loopIntervalMs);
        auto running =
            std::async(std::launch::async, [&] { return access.start(peerUrl(c.path, c.scheme, camera.port)); });
        if (c.after) {
            // The poll after the failed one brings the next picture or state.
            EXPECT_TRUE(waitFor([&] { return access.recorder.body().find(c.after) != std::string::npos; }, 10000ms))
                << access.recorder.body();
            access.context->abort();
            ASSERT_EQ(running.wait_for(5s), std::future_status::ready);
            const int32_t result = running.get();
            EXPECT_TRUE(result == 0 || result == 1) << result;
            EXPECT_TRUE(access.recorder.ofKind(Event::Error).empty());
            // Nothing of the failed answer is delivered, and each delivered answer is closed by its end call.
            const std::string body = access.recorder.body();
            EXPECT_EQ(body.find("busy"), std::string::npos) << body;
            EXPECT_GE(access.recorder.endOfTransferCount(), 2);
            // The request right after the failed one brought it: the access went on at its own pace.
            size_t begins = 0, beginsBeforeIt = 0;
            for (const Event &e : access.recorder.events()) {
                if (e.kind == Event::Begin)
                    ++begins;
                else if (e.kind == Event::Data && !beginsBeforeIt && e.text.find(c.after) != std::string::npos)
                    beginsBeforeIt = begins;
            }
            EXPECT_EQ(beginsBeforeIt, 3u);
            EXPECT_EQ(log.count("polling goes on"), 1);
        } else {
            ASSERT_EQ(running.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(running.get(), 2);
            const auto errors = access.recorder.ofKind(Event::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].number, 3);
            EXPECT_EQ(errors[0].detail, "http/401");
            EXPECT_EQ(access.recorder.ofKind(Event::Begin).size(), 2u);
            EXPECT_TRUE(log.contains("[Access::libcurl] CURL session ended with status code: Unauthorized (401)"));
        }
    }
}

// Caught: once a failed poll no longer ended a polled access, a camera answering 503 for good was polled at full
// rate for ever without an error: the cell kept its last picture and the acquisition never tried again. Polls
// that fail without a success for longer than the no-data time-out end the access as the failure of the last
// status.
TEST(StreamTest, PollsFailingWithoutASuccessForTheNoDataTimeOutEndTheAccessAsTheirFailure)
{
    ScriptedCamera camera(R"([
        {"path": "/down.jpg", "responses": [
            {"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "first"},
            {"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"}]},
        {"path": "/down.xml", "responses": [
            {"status": 200, "headers": {"Content-Type": "text/xml"}, "body": "<first/>"},
            {"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"}]}])");
    ASSERT_GT(camera.port, 0);
    const struct {
        const char *path;
        const char *scheme;
        int loopIntervalMs; // -1: not looping
    } cases[] = {{"/down.jpg", "jpeg+http", -1}, {"/down.xml", "http", 100}};
    constexpr int64_t TimeoutMs = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TvTest::LogCapture log;
        Access access;
        access.context->setLoopIntervalMs(c.loopIntervalMs);
        access.context->setNoDataTimeoutMs(TimeoutMs);
        const auto begin = std::chrono::steady_clock::now();
        auto running =
            std::async(std::launch::async, [&] { return access.start(peerUrl(c.path, c.scheme, camera.port)); });
        if (running.wait_for(20s) != std::future_status::ready) {
            access.context->abort();
            running.wait();
            ADD_FAILURE() << "the access did not end; requests: " << access.recorder.ofKind(Event::Begin).size();
            continue;
        }
        EXPECT_EQ(running.get(), 2);
        // Polling went on through the failures for the time-out.
        EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(TimeoutMs));
        EXPECT_GE(access.recorder.ofKind(Event::Begin).size(), 3u);
        const auto errors = access.recorder.ofKind(Event::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, 1);
        EXPECT_EQ(errors[0].detail, "http/503");
        EXPECT_EQ(errors[0].text, "Service Unavailable");
        EXPECT_EQ(log.count("polling goes on"), 1);
        EXPECT_TRUE(log.contains("[Access::libcurl] Polls of 127.0.0.1:" + std::to_string(camera.port) +
                                 " failed for more than 1000 ms without a success"));
        EXPECT_TRUE(log.contains("[Access::libcurl] CURL session ended with status code: Service Unavailable (503)"));
        EXPECT_EQ(access.recorder.body().find("busy"), std::string::npos);
    }
}

// Caught: a camera often busy wrote a warning at every failed poll (one 503 in five polls at 24 polls a second:
// 287 lines a minute). The first is written, then at most one line a minute with the number failed since; the
// minute is read on the context's clock, which the test moves on.
TEST(StreamTest, ACameraOftenBusyWritesOneWarningAMinuteWithTheNumberOfFailedPolls)
{
    constexpr int Failures = 6;
    std::string answers = R"({"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "picture"})";
    for (int i = 0; i < Failures; ++i) {
        answers += R"(, {"status": 503, "headers": {"Content-Type": "text/html"}, "body": "<p>busy</p>"})";
        for (int k = 0; k < 4; ++k)
            answers += R"(, {"status": 200, "headers": {"Content-Type": "image/jpeg"}, "body": "picture"})";
    }
    ScriptedCamera camera(R"([{"path": "/often-busy.jpg", "responses": [)" + answers + "]}]");
    ASSERT_GT(camera.port, 0);
    TvTest::LogCapture log;
    Access access;
    std::atomic<int64_t> movedOnMicros{0};
    access.context->setClock([&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count() +
               movedOnMicros.load();
    });
    // Longer than the clock is moved on: no transfer times out for it.
    access.context->setNoDataTimeoutMs(600000);
    auto running = std::async(std::launch::async,
                              [&] { return access.start(peerUrl("/often-busy.jpg", "jpeg+http", camera.port)); });
    // Every failed poll answered, and two more polls.
    const size_t polls = 1 + 5 * Failures + 2;
    const bool served = waitFor([&] { return access.recorder.ofKind(Event::Begin).size() >= polls; }, 20000ms);
    EXPECT_TRUE(served);
    EXPECT_EQ(log.count("polling goes on"), 1);
    EXPECT_TRUE(log.contains("[Access::libcurl] Poll of 127.0.0.1:" + std::to_string(camera.port) +
                             " answered Service Unavailable (503); polling goes on"));
    // A minute later the next poll tells the failed polls not yet written.
    movedOnMicros += 61 * 1000000LL;
    EXPECT_TRUE(waitFor([&] { return log.count("polling goes on") >= 2; }, 10000ms));
    access.context->abort();
    ASSERT_EQ(running.wait_for(5s), std::future_status::ready);
    const int32_t result = running.get();
    EXPECT_TRUE(result == 0 || result == 1) << result;
    EXPECT_EQ(log.count("polling goes on"), 2);
    EXPECT_TRUE(log.contains("[Access::libcurl] Failed polls of 127.0.0.1:" + std::to_string(camera.port) +
                             " since the last warning: " + std::to_string(Failures - 1) +
                             ", the last answered Service Unavailable (503); polling goes on"));
    EXPECT_TRUE(access.recorder.ofKind(Event::Error).empty());
}

// Caught: the 401 asking for the credentials was announced as the stream (type 2, which nothing demultiplexes:
// two warnings at every start) before the stream itself.
TEST(StreamTest, TheChallengeBeforeAnAuthenticatedStreamIsNotTheStream)
{
    ScriptedCamera camera(R"([{"path": "/cam", "auth": "digest",
        "multipart": {"parts": [{"headers": {"Content-Type": "image/jpeg"}, "body": "picture"}]}}])");
    ASSERT_GT(camera.port, 0);
    Access access;
    TkCore::Url url = peerUrl("/cam", "http", camera.port);
    url.setUserName(TkCore::String(HttpTest::PeerUser));
    url.setPassword(TkCore::String(HttpTest::PeerPassword));
    EXPECT_EQ(access.start(url), 0);
    const auto types = access.recorder.ofKind(Event::ContentType);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].number, 3);
    const std::string stream = access.recorder.body();
    EXPECT_EQ(stream.rfind("HTTP/1.1 200", 0), 0u) << stream;
    EXPECT_NE(stream.find("picture"), std::string::npos);
    EXPECT_TRUE(access.recorder.ofKind(Event::Error).empty());
}

TEST(StreamTest, MultipartCameraStreamThenAbortFromAnotherThread)
{
    // Another process may take the port before ffmpeg binds it: that ffmpeg exits and a fresh port is tried.
    // "-listen 1" closes the listener once its one client came, so ffmpeg's own accepted connection counts too.
    std::unique_ptr<TvTest::PeerProcess> ffmpeg;
    const int port = TvTest::startOnFreeTcpPort([&](int at) {
        auto peer = std::make_unique<TvTest::PeerProcess>();
        if (!peer->startServing({"ffmpeg",
                                 "-nostdin",
                                 "-v",
                                 "error",
                                 "-re",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc2=size=320x240:rate=10",
                                 "-c:v",
                                 "mjpeg",
                                 "-q:v",
                                 "5",
                                 "-f",
                                 "mpjpeg",
                                 "-boundary_tag",
                                 "myboundary",
                                 "-content_type",
                                 "multipart/x-mixed-replace;boundary=myboundary",
                                 "-listen",
                                 "1",
                                 "http://127.0.0.1:" + std::to_string(at) + "/stream.mjpg"},
                                at))
            return false;
        ffmpeg = std::move(peer);
        return true;
    });
    ASSERT_GT(port, 0);

    Access access;
    TkCore::Url url = peerUrl("/stream.mjpg", "http", port);
    url.setUserName(TkCore::String("viewer"));
    url.setPassword(TkCore::String("secret-word"));
    auto running = std::async(std::launch::async, [&] { return access.start(url); });
    ASSERT_TRUE(waitFor([&] { return access.recorder.dataBytes() > 20000; }, 15000ms));

    const auto abortTime = std::chrono::steady_clock::now();
    std::thread([&] { access.context->abort(); }).join();
    ASSERT_EQ(running.wait_for(3s), std::future_status::ready);
    EXPECT_EQ(running.get(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - abortTime, 1500ms);

    const auto events = access.recorder.events();
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Event::Begin);
    EXPECT_EQ(events[0].text, "http://127.0.0.1:" + std::to_string(port) + "/stream.mjpg");
    EXPECT_EQ(events[1].kind, Event::ContentType);
    EXPECT_EQ(events[1].number, 3);
    EXPECT_EQ(events[1].detail, "0");
    // The held status line (and what came before Content-Type) arrives first.
    ASSERT_EQ(events[2].kind, Event::Data);
    EXPECT_EQ(events[2].text.rfind("HTTP/1.1 200", 0), 0u) << events[2].text;
    const std::string stream = access.recorder.body();
    const size_t type = stream.find("multipart/x-mixed-replace;boundary=myboundary");
    const size_t part = stream.find("--myboundary");
    ASSERT_NE(type, std::string::npos);
    ASSERT_NE(part, std::string::npos);
    EXPECT_LT(type, part);
    EXPECT_NE(stream.find("\xff\xd8"), std::string::npos);
    EXPECT_EQ(events.back().kind, Event::End);
    EXPECT_TRUE(access.recorder.ofKind(Event::Error).empty());
    EXPECT_EQ(access.recorder.endOfTransferCount(), 0);
}

TEST(StreamTest, PauseStopsDeliveryAndResumeRestartsIt)
{
    ASSERT_GT(HttpTest::peerPort(), 0);
    Access access;
    const TkCore::Url url = peerUrl("/multipart");
    auto running = std::async(std::launch::async, [&] { return access.start(url); });
    ASSERT_TRUE(waitFor([&] { return access.recorder.dataBytes() > 2000; }, 10000ms));

    access.context->pause();
    ASSERT_TRUE(waitFor([&] { return access.context->isPaused(); }, 3000ms));
    std::this_thread::sleep_for(300ms);
    const size_t paused = access.recorder.dataBytes();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(access.recorder.dataBytes(), paused);

    access.context->resume();
    EXPECT_TRUE(waitFor([&] { return access.recorder.dataBytes() > paused + 2000; }, 5000ms));
    EXPECT_FALSE(access.context->isPaused());

    // An abort while paused ends the transfer at the next progress call.
    access.context->pause();
    ASSERT_TRUE(waitFor([&] { return access.context->isPaused(); }, 3000ms));
    access.context->abort();
    ASSERT_EQ(running.wait_for(3s), std::future_status::ready);
    EXPECT_EQ(running.get(), 1);
}

TEST(StreamTest, JpegHttpPollsAtMost24PicturesASecond)
{
    ASSERT_GT(HttpTest::peerPort(), 0);
    const auto count = [] { return std::stoi(HttpTest::fetchText("/count?path=/jpeg")); };
    const int before = count();
    Access access;
    const TkCore::Url url = peerUrl("/jpeg", "jpeg+http");
    const auto begin = std::chrono::steady_clock::now();
    auto running = std::async(std::launch::async, [&] { return access.start(url); });
    std::this_thread::sleep_for(1000ms);
    // The loop keeps polling, however slow the machine is.
    EXPECT_TRUE(waitFor([&] { return count() - before >= 3; }, 10000ms));
    access.context->abort();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_EQ(running.wait_for(3s), std::future_status::ready);
    const int32_t result = running.get();
    // An abort during the wait ends the loop normally, one during a request aborts it.
    EXPECT_TRUE(result == 0 || result == 1) << result;
    const int requests = count() - before;
    EXPECT_GE(requests, 3);
    // At most one request a period of 1/24 s, and the one under way.
    EXPECT_LE(requests, int(seconds * 24) + 2) << seconds << " s";

    const auto announced = access.recorder.ofKind(Event::ContentType);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].number, 1);
    // Every picture is closed by its end-of-transfer call.
    int pictures = 0;
    bool open = false;
    for (const Event &e : access.recorder.ofKind(Event::Data)) {
        if (e.number == 0) {
            EXPECT_TRUE(e.infos.dataType == DataType::video(DataType::VideoJPEG));
            EXPECT_EQ(e.infos.streamIndex, 0);
            EXPECT_EQ(e.infos.packetType.value(), PacketType::WholeFrame);
            open = true;
        } else if (e.number == 7) {
            EXPECT_TRUE(open);
            open = false;
            ++pictures;
        }
    }
    EXPECT_GE(pictures, requests - 1);
    // One begin a request; the one the abort cut may not have reached the peer.
    const size_t begins = access.recorder.ofKind(Event::Begin).size();
    EXPECT_GE(begins, static_cast<size_t>(requests));
    EXPECT_LE(begins, static_cast<size_t>(requests) + 1);
    // The URL the handler sees keeps the scheme given to the request.
    EXPECT_EQ(access.recorder.ofKind(Event::Begin)[0].text.rfind("http://127.0.0.1:", 0), 0u);
}

// A polled access sleeps the rest of its period and is woken by an abort: a loop that looked every 10 ms woke an
// I/O box's or a "jpeg+http" camera's thread a hundred times a second between its polls.
TEST(StreamTest, APollLoopSleepsItsPeriodAndAnAbortWakesIt)
{
    ASSERT_GT(HttpTest::peerPort(), 0);
    Access access;
    access.context->setLoopIntervalMs(1000);
    std::atomic<long> wakeups{-1};
    auto running = std::async(std::launch::async, [&] {
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        const int32_t result = access.start(peerUrl("/jpeg", "http"));
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        wakeups = after.ru_nvcsw - before.ru_nvcsw;
        return result;
    });
    // Into the wait after its second poll.
    ASSERT_TRUE(waitFor([&] { return access.recorder.endOfTransferCount() >= 2; }, 20000ms));
    std::this_thread::sleep_for(300ms);
    const auto abortTime = std::chrono::steady_clock::now();
    access.context->abort();
    ASSERT_EQ(running.wait_for(20s), std::future_status::ready);
    // Well within the second the period had left.
    EXPECT_LT(std::chrono::steady_clock::now() - abortTime, 600ms);
    EXPECT_EQ(running.get(), 0);
    // Two polls and over a second of waiting: a few wake-ups for the requests, not one every 10 ms.
    EXPECT_GE(wakeups.load(), 0);
    EXPECT_LT(wakeups.load(), 60);
}

} // namespace

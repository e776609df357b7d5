/*
 * Tests the talk-back upload of LibCURLAudioOutputModule against a local HTTP peer that logs what
 * it receives. Each test opens a context for a URL and a mode, sends buffers and then compares the
 * peer's log with the bytes expected. The transfer runs apart from the caller: send() says whether
 * a buffer was accepted, while the peer's log or isTransferEnded() tells what became of it. That
 * is why the tests wait between sending and checking. The query part of the URL selects how the
 * peer behaves.
 */
#include "TalkbackPeer.h"

#include "acquisition/audio/LibCURLAudioOutputModule.h"
#include "devices/model/ChannelTypes.h"
#include "media/types/FrameBuffer.h"
#include "support/HttpPolicyFixture.h"
#include "support/LogCapture.h"
#include "support/TestSecrets.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace AudioThreadTest;

namespace
{

constexpr const char *FailureLog = "[AudioOutput::LibCURL] Curl request failed";

// The step of 7 is odd, so the bytes repeat only after 256 of them, and the seed shifts the start:
// seed 1 gives 1, 8, 15 and so on. Buffers with different seeds differ at every position, so lost
// or swapped data shows in a comparison.
std::string pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + size_t(seed)) & 0xFF);
    return bytes;
}

std::unique_ptr<FrameBuffer> alawBuffer(const std::string &bytes)
{
    auto buffer = std::make_unique<FrameBuffer>(DataType::audio(DataType::AudioPCMA), int32_t(bytes.size()));
    buffer->append(bytes.data(), bytes.size());
    return buffer;
}

class LibCURLAudioOutput : public HttpTest::PolicyTest
{
protected:
    void SetUp() override { ASSERT_TRUE(peer.start()); }
    // A test may fail with its transfer still open, so it is stopped here, and the context goes
    // before the base fixture cleans up.
    void TearDown() override
    {
        if (context)
            context->stop();
        context.reset();
        HttpTest::PolicyTest::TearDown();
    }
    TkCore::Url url(const std::string &pathAndQuery, bool credentials = false)
    {
        TkCore::Url u;
        u.setScheme("http");
        u.setHost("127.0.0.1");
        u.setPort(peer.port());
        u.setPathAndQuery(pathAndQuery.c_str());
        if (credentials) {
            u.setUserName(TalkbackUser);
            u.setPassword(TvTest::Secrets::DevicePassword);
        }
        return u;
    }
    // Replaces the context of an earlier call, which is destroyed once the new one exists. A null
    // from means the ordinary module; a null contentType leaves the header out.
    void open(const TkCore::Url &target, int mode, const char *contentType, const char *partHeader = "",
              LibCURLAudioOutputModule *from = nullptr)
    {
        TkCore::HttpRequest request(target, TkCore::HttpRequest::MethodPost);
        if (contentType)
            request.setHeader("Content-Type", contentType);
        auto *audioRequest = new TkDevice::IAudioRequest(request, mode);
        audioRequest->setPartHeader(partHeader);
        context.reset(static_cast<LibCURLAudioOutputModuleContext *>(
            (from ? from : &module)->createContext(new IAudioOutputModuleParams(audioRequest))));
    }
    // The FrameBuffer lives just until the end of this statement, so the context cannot rely on it
    // once sendBuffer() has returned.
    bool send(const std::string &bytes) { return context->sendBuffer(alawBuffer(bytes).get()); }
    bool ended()
    {
        return waitUntil([&] { return context->isTransferEnded(); }, 10000);
    }
    // Sleeps without running Qt events, unlike waitFor() of the audio thread tests; the conditions
    // used here do not depend on the event loop of this thread.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    }

    TalkbackPeer peer;
    LibCURLAudioOutputModule module{nullptr};
    // Gives up on a transfer after one second without audio.
    LibCURLAudioOutputModule quickModule{nullptr, 1};
    // Declared after the modules and the peer, so it is destroyed before them.
    std::unique_ptr<LibCURLAudioOutputModuleContext> context;
};

// The exact bytes one part must have on the wire. The boundary value already begins with two
// dashes and is written as it stands. For part("tail", 2) the headers say Content-Length: 4 and
// X-PacketNumber: 2, and a line end follows the payload.
std::string part(const std::string &payload, int number)
{
    return "--tvaudio\r\nContent-Type: audio/basic\r\nContent-Length: " + std::to_string(payload.size()) +
           "\r\nX-PacketNumber: " + std::to_string(number) + "\r\n\r\n" + payload + "\r\n";
}

} // namespace

TEST_F(LibCURLAudioOutput, PartsModeSendsOnePostWithItsHeadersAndNumberedParts)
{
    TvTest::LogCapture log;
    open(url("/talkback"), TkDevice::IAudioRequest::ModeParts, "multipart/x-mixed-replace; boundary=--tvaudio",
         "Content-Type: audio/basic");
    const std::string first = pattern(4000, 1), second = pattern(4000, 2);
    ASSERT_TRUE(send(first));
    ASSERT_TRUE(send(second));
    const std::string expected = part(first, 1) + part(second, 2);
    // Stopping earlier could cut off parts that were accepted but not yet sent.
    ASSERT_TRUE(peer.waitForBody(expected.size(), 10000));
    context->stop();
    const TalkbackPeer::Received r = peer.received();
    EXPECT_EQ(r.posts, 1);
    // The announced length is far more than is ever sent, which lets a single POST stay open while
    // parts are added. The transfer therefore ends short of it on a stop, and that must not be
    // logged as a failure.
    EXPECT_TRUE(r.hasHeader("Content-Length:9999999"));
    EXPECT_TRUE(r.hasHeader("Expect:100-continue"));
    EXPECT_TRUE(r.hasHeader("Cache-Control:no-cache"));
    EXPECT_TRUE(r.hasHeader("Content-Type:multipart/x-mixed-replace; boundary=--tvaudio"));
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(log.count(FailureLog), 0) << "a stop is no failure";
    EXPECT_FALSE(send(first)) << "a context carries one transfer";
}

// Larger than what libcurl asks for in one read: the rest goes with the next reads.
TEST_F(LibCURLAudioOutput, BufferLargerThanOneReadIsSentWhole)
{
    const std::string big = pattern(300000, 3);
    for (int mode : {TkDevice::IAudioRequest::ModeContinuous, TkDevice::IAudioRequest::ModeParts}) {
        SCOPED_TRACE(mode);
        open(url("/talkback"), mode, "multipart/x-mixed-replace;boundary=--tvaudio", "Content-Type: audio/basic");
        ASSERT_TRUE(send(big));
        ASSERT_TRUE(send("tail"));
        // The small second buffer shows that the rest of the big one is finished before the next
        // begins, and in parts mode that the numbering goes on.
        const std::string expected =
            mode == TkDevice::IAudioRequest::ModeParts ? part(big, 1) + part("tail", 2) : big + "tail";
        ASSERT_TRUE(peer.waitForBody(expected.size(), 10000));
        context->stop();
        EXPECT_EQ(peer.received().body, expected);
    }
}

TEST_F(LibCURLAudioOutput, PartsModeWithoutBoundaryAbortsAtTheFirstBuffer)
{
    open(url("/talkback"), TkDevice::IAudioRequest::ModeParts, "audio/basic", "Content-Type: audio/basic");
    // The first buffer is accepted because the missing boundary shows only when the transfer turns
    // it into a part. After the transfer has ended, sends return false.
    EXPECT_TRUE(send(pattern(100, 4)));
    ASSERT_TRUE(ended());
    EXPECT_FALSE(send(pattern(100, 5)));
    EXPECT_EQ(peer.received().body, "");
}

TEST_F(LibCURLAudioOutput, RefusingServerMakesLaterBuffersFail)
{
    for (const char *status : {"401", "404"}) {
        SCOPED_TRACE(status);
        TvTest::LogCapture log;
        open(url(std::string("/talkback?status=") + status), TkDevice::IAudioRequest::ModeContinuous, nullptr);
        // The result is not checked: the refusal may reach the context before or after this buffer
        // is queued.
        send(pattern(100, 6));
        ASSERT_TRUE(ended());
        EXPECT_FALSE(send(pattern(100, 7)));
        // The log capture is made anew for each status, so each refusal must be logged exactly
        // once.
        EXPECT_EQ(log.count(FailureLog), 1);
        context->stop();
    }
}

TEST_F(LibCURLAudioOutput, QueueHoldsTenBuffersAndAServerThatNeverReadsDoesNotHangStop)
{
    open(url("/talkback?deaf=1"), TkDevice::IAudioRequest::ModeContinuous, nullptr);
    const std::string block = pattern(65536, 8);
    int refused = 0;
    // The blocks first fill the socket and then the queue, and the loop ends at the first refusal.
    // The limit of 2000 blocks is 125 MiB, and the short pause lets the transfer take what it can,
    // so that a refusal means a stalled peer and not a fast sender.
    for (int i = 0; i < 2000 && refused == 0; ++i) {
        if (!send(block))
            ++refused;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(refused, 1) << "the socket never filled";
    // The refused block is not queued, so the count stands exactly at the limit.
    EXPECT_EQ(context->queuedBuffers(), LibCURLAudioOutputLimits::MaxQueuedBuffers);
    const auto before = std::chrono::steady_clock::now();
    context->stop();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    EXPECT_LT(took.count(), 5000);
    EXPECT_TRUE(context->isTransferEnded());
}

TEST_F(LibCURLAudioOutput, BasicOnlyDeviceOnPlainHttpNeedsTheAllowanceForItsHostAndPort)
{
    // The peer offers Basic alone and no allowance is set, so the transfer has to end before any
    // body or password is sent.
    open(url("/talkback?auth=basic", true), TkDevice::IAudioRequest::ModeContinuous, nullptr);
    send(pattern(100, 9));
    ASSERT_TRUE(ended());
    EXPECT_EQ(peer.received().posts, 0);
    EXPECT_EQ(peer.auths().find("Basic"), std::string::npos) << "the password went in clear";
    context->stop();

    ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port(), true));
    // The same URL and credentials in a new context: the allowance is the one thing that changed.
    open(url("/talkback?auth=basic", true), TkDevice::IAudioRequest::ModeContinuous, nullptr);
    const std::string bytes = pattern(1000, 10);
    ASSERT_TRUE(send(bytes));
    ASSERT_TRUE(peer.waitForBody(bytes.size(), 10000));
    EXPECT_EQ(peer.received().posts, 1);
    EXPECT_EQ(peer.received().body, bytes);
}

// Caught: an empty buffer in the continuous form gave libcurl a read of 0
// bytes, which ends the body: the talk-back stopped reaching the device.
TEST_F(LibCURLAudioOutput, EmptyBufferPausesTheContinuousBodyInsteadOfEndingIt)
{
    open(url("/talkback"), TkDevice::IAudioRequest::ModeContinuous, nullptr);
    const std::string first = pattern(500, 11), second = pattern(700, 12);
    ASSERT_TRUE(send(first));
    // Waiting for the first bytes to arrive leaves nothing queued ahead of the empty buffer, so
    // the transfer meets it on its own.
    ASSERT_TRUE(peer.waitForBody(first.size(), 10000));
    ASSERT_TRUE(send(""));
    ASSERT_TRUE(send(second));
    ASSERT_TRUE(peer.waitForBody(first.size() + second.size(), 10000)) << "the body ended at the empty buffer";
    EXPECT_FALSE(context->isTransferEnded());
    context->stop();
    const TalkbackPeer::Received r = peer.received();
    EXPECT_EQ(r.posts, 1);
    EXPECT_EQ(r.body, first + second);
}

// Caught: with nothing queued the transfer waited for audio for ever, past
// the low-speed limit libcurl cannot apply while its read callback waits.
TEST_F(LibCURLAudioOutput, TransferWithNothingToSendEndsAfterTheIdleLimit)
{
    TvTest::LogCapture log;
    open(url("/talkback"), TkDevice::IAudioRequest::ModeContinuous, nullptr, "", &quickModule);
    const std::string bytes = pattern(300, 13);
    ASSERT_TRUE(send(bytes));
    ASSERT_TRUE(peer.waitForBody(bytes.size(), 10000));
    // The idle limit of quickModule is one second, so the ten seconds of ended() leave ample room
    // on a slow machine.
    EXPECT_TRUE(ended()) << "still waiting for audio";
    EXPECT_EQ(log.count("[AudioOutput::LibCURL] No audio to send for 1 s, ending the transfer"), 1);
    EXPECT_FALSE(send(bytes)) << "later chunks report the end";
}

#include "AudioTestSupport.h"
#include "TalkbackPeer.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include "acquisition/audio/AudioTransmitController.h"
#include "devices/model/DeviceProtocol.h"
#include "media/modules/ModulesController.h"
#include "support/LogCapture.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

using namespace AudioThreadTest;

namespace
{

// Holds a thread at one point until the test lets it go.
class Gate
{
public:
    // Announces the arrival first and then blocks. The wait releases the mutex, so the test can
    // still call the other methods meanwhile. There is no timeout here: a test that leaves the
    // gate shut holds the thread for good. Once the gate is open, later passes go straight
    // through.
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_condition.notify_all();
        m_condition.wait(lock, [this] { return m_open; });
    }
    // Returns false on a timeout. The flag stays set, so a thread that arrived before this call is
    // seen as well.
    bool waitEntered(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_entered; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
    }
    // Asks without waiting for the gate, so a test can tell whether something opened it in the
    // meantime.
    bool isOpen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    // Both flags go from false to true once and are not reset, so a gate serves a single hold.
    bool m_entered = false;
    bool m_open = false;
};

// A camera that decodes G.711 a-law (or nothing) and takes audio on the test server.
class TalkbackProtocol : public TkDevice::DeviceProtocol
{
public:
    explicit TalkbackProtocol(const std::string &target) : m_target(target) {}
    bool loadProperties(TkDevice::DeviceProperties *, const TkDevice::DevicePropertiesLoadOptions &) override
    {
        return true;
    }
    TkDevice::IAudioRequest *sendAudioOutput(const TkDevice::DeviceContext *, int) override
    {
        TkCore::HttpRequest request(TkCore::Url::fromString(m_target.c_str()), TkCore::HttpRequest::MethodPost);
        // The boundary and the part header below reappear in the body that the first test compares
        // byte for byte, so they have to change together with that expectation.
        request.setHeader("Content-Type", "multipart/x-mixed-replace; boundary=--tvaudio");
        auto *audio = new TkDevice::IAudioRequest(request, TkDevice::IAudioRequest::ModeParts);
        audio->setPartHeader("Content-Type: audio/basic");
        return audio;
    }

private:
    std::string m_target;
};

// The device side of a test stream. It passes its target to the protocols it creates and reports
// either a-law or an empty format list. The gate is borrowed and must outlive the camera and its
// clones.
class TalkbackCamera : public AcqTest::TestCamera
{
public:
    TalkbackCamera(const std::string &target, bool decodesAlaw, Gate *formats = nullptr)
        : AcqTest::TestCamera("/"), m_target(target), m_decodesAlaw(decodesAlaw), m_formats(formats)
    {
    }
    // The member-wise copy shares the gate pointer, so a clone asked for its formats still stops
    // at the gate the test is watching.
    TalkbackCamera(const TalkbackCamera &other) = default;
    TkDevice::Device *clone() const override { return new TalkbackCamera(*this); }
    TkDevice::DeviceProtocol *createProtocol() override { return new TalkbackProtocol(m_target); }
    // Returns a new list on each call. A camera that decodes nothing gives an empty list, not a
    // null pointer.
    TkCore::Vector<int> *audioDecoderFormats(const TkDevice::DeviceContext *) const override
    {
        // Asked while a chunk is prepared, before it goes to the device.
        if (m_formats)
            m_formats->pass();
        auto *formats = new TkCore::Vector<int>();
        if (m_decodesAlaw)
            formats->append(int(DataType::AudioPCMA));
        return formats;
    }

private:
    std::string m_target;
    bool m_decodesAlaw;
    Gate *m_formats;
};

// The tests' view of the results. The counters are atomic because the test thread polls them while
// results may be reported from another thread.
class RecordingHandler : public QObject, public IAudioOutputHandler
{
public:
    void audioOutputTransmissionOk() override { ++oks; }
    void audioOutputTransmissionWithError() override { ++errors; }
    std::atomic<int> oks{0};
    std::atomic<int> errors{0};
};

// Put where a deleted RecordingHandler was, with its layout: a call through
// the deleted view's pointer lands here and is counted.
class Tombstone : public QObject, public IAudioOutputHandler
{
public:
    void audioOutputTransmissionOk() override { ++calls; }
    void audioOutputTransmissionWithError() override { ++calls; }
    std::atomic<int> calls{0};
    // Pads the class to the two counters of RecordingHandler. Without it the sizes would differ
    // and the assertion below would fail.
    std::atomic<int> unused{0};
};
// Both objects are built in the same storage in turn. The check covers the size only; the same
// bases in the same order are what put the handler part at the same offset.
static_assert(sizeof(Tombstone) == sizeof(RecordingHandler));

// Half a second of silence as the capture gives it.
class SilentChunk : public TkAudio::AudioSample
{
public:
    // 4000 samples of two bytes make 8000 bytes, and at 8000 samples per second on one channel
    // they last 0.5 s.
    SilentChunk() : TkAudio::AudioSample(TkAudio::SampleFormatS16, 4000), m_bytes(8000, 0)
    {
        setSampleRate(8000);
        setChannelCount(1);
    }
    // The pointer leads into the sample's own vector, so it is good only while the sample lives.
    uint8_t *data() override { return m_bytes.data(); }

private:
    std::vector<uint8_t> m_bytes;
};

// A microphone that opens and gives nothing: the test hands the chunks in.
class QuietInput : public IAudioInputModule
{
public:
    explicit QuietInput(TkThreading::IModuleThreading *t) : IAudioInputModule("quiet-input", t) {}
    IAudioInputModuleContext *createContext() override { return new Context(this); }
    // A gate set here blocks the opening thread inside the module, after the controller has asked
    // for the microphone and before it learns the outcome.
    bool start(IAudioInputModuleContext *, const TkAudio::AudioParameters *) override
    {
        if (opening)
            opening->pass();
        return true;
    }
    bool stop(IAudioInputModuleContext *) override { return true; }
    // When set, opening waits at it (a sound server that takes its time).
    static inline Gate *opening = nullptr;

private:
    class Context : public IAudioInputModuleContext
    {
    public:
        using IAudioInputModuleContext::IAudioInputModuleContext;
    };
};

// A microphone that cannot start.
class DeafInput : public IAudioInputModule
{
public:
    explicit DeafInput(TkThreading::IModuleThreading *t) : IAudioInputModule("deaf-input", t) {}
    IAudioInputModuleContext *createContext() override { return new Context(this); }
    bool start(IAudioInputModuleContext *, const TkAudio::AudioParameters *) override { return false; }
    bool stop(IAudioInputModuleContext *) override { return true; }

private:
    class Context : public IAudioInputModuleContext
    {
    public:
        using IAudioInputModuleContext::IAudioInputModuleContext;
    };
};

// A microphone whose closing runs a nested event loop, as Qt's capture
// device does while it lets go of the sound server.
class NestedLoopInput : public IAudioInputModule
{
public:
    explicit NestedLoopInput(TkThreading::IModuleThreading *t) : IAudioInputModule("nested-loop-input", t) {}
    IAudioInputModuleContext *createContext() override { return new Context(this); }
    bool start(IAudioInputModuleContext *, const TkAudio::AudioParameters *) override
    {
        // Counted on entry, so the tests see an opening even before the controller has handled its
        // result.
        ++starts;
        return true;
    }
    bool stop(IAudioInputModuleContext *) override
    {
        // Hands this thread's posted events on, long enough for the
        // requests posted behind the stop to arrive.
        QElapsedTimer timer;
        timer.start();
        // The loop is bounded by time and not by an empty queue, since requests may be posted
        // while it runs. The short sleep gives the posting thread room, and 300 ms at 10 ms a
        // round makes about 30 rounds at most.
        while (timer.elapsed() < 300) {
            QCoreApplication::sendPostedEvents();
            QThread::msleep(10);
        }
        return true;
    }
    // Static because the test hands over a factory and has no pointer to the module. The count
    // therefore outlives a test and is set to zero before use.
    static inline std::atomic<int> starts{0};

private:
    class Context : public IAudioInputModuleContext
    {
    public:
        using IAudioInputModuleContext::IAudioInputModuleContext;
    };
};

class Talkback : public ::testing::Test
{
protected:
    // The controller is registered as the instance before its input thread starts. TearDown takes
    // the registration back before destroying it, so the instance pointer does not outlive the
    // object.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(audioEnvironment(&why)) << why;
        controller = std::make_unique<QAudioTransmitController>();
        QAudioTransmitController::setInstance(controller.get());
        controller->startInputThread();
    }
    // Stops first, then gives the remote threads up to five seconds to end before disposing. Tests
    // that swap modules have already stopped and disposed the controller themselves, so both calls
    // must tolerate being repeated.
    void TearDown() override
    {
        controller->stop();
        waitFor([&] { return controller->remoteThreadCount() == 0; }, 5000);
        controller->dispose();
        QAudioTransmitController::setInstance(nullptr);
        controller.reset();
    }
    // Builds the chain the controller needs: a camera with the peer's target, a named device
    // around it and a stream on top. The peer must be started first, because its port is -1 until
    // then. A query in the path selects how the peer behaves.
    QSharedPointer<NamedStreamDevice> stream(const TalkbackPeer &peer, const std::string &path,
                                             bool acceptsAudio = true, bool decodesAlaw = true, Gate *formats = nullptr)
    {
        const std::string target = "http://127.0.0.1:" + std::to_string(peer.port()) + path;
        QSharedPointer<TkDevice::Device> device(new TalkbackCamera(target, decodesAlaw, formats));
        QSharedPointer<NamedDevice> named = NamedDevice::create();
        named->setDevice(device);
        // The category decides whether the device counts as an audio output at all, independently
        // of the formats it can decode.
        named->setCategory(acceptsAudio ? NamedDevice::CategorySpeaker : NamedDevice::CategoryNone);
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(named);
        stream->setDeviceContext(QSharedPointer<TkDevice::DeviceContext>::create());
        return stream;
    }
    // Every numbered part has one such header, so counting headers counts parts. A part is counted
    // as soon as its header is in, even if its sound is still arriving.
    static size_t parts(const std::string &body) { return countOf(body, "X-PacketNumber: "); }
    // The search moves on by one character, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    static size_t countOf(const std::string &text, const std::string &what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::unique_ptr<QAudioTransmitController> controller;
};

} // namespace

TEST_F(Talkback, MicrophoneReachesTheDeviceInNumberedPartsWithOneResultPerChunk)
{
    TvTest::LogCapture log;
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    controller->start(&handler, stream(peer, "/talkback"));
    ASSERT_TRUE(waitFor([&] { return handler.oks >= 4; }, 15000))
        << "oks " << handler.oks << " errors " << handler.errors;
    // The count is taken before the stop, while chunks are still flowing. It is a lower bound for
    // the comparison with the peer's parts further down.
    const int oks = handler.oks;
    const TalkbackPeer::Received r = peer.received();
    controller->stop();
    ASSERT_TRUE(waitFor([&] { return controller->remoteThreadCount() == 0; }, 10000));
    EXPECT_EQ(handler.errors, 0);
    EXPECT_EQ(r.posts, 1);
    EXPECT_TRUE(r.hasHeader("Content-Length:9999999"));
    EXPECT_TRUE(r.hasHeader("Expect:100-continue"));
    // Chunks of 4000 samples give a-law parts of 4000 bytes, numbered from 1.
    EXPECT_EQ(
        r.body.rfind("--tvaudio\r\nContent-Type: audio/basic\r\nContent-Length: 4000\r\nX-PacketNumber: 1\r\n\r\n", 0),
        0u);
    EXPECT_NE(r.body.find("X-PacketNumber: 2\r\n"), std::string::npos);
    // Read again once the remote threads are gone, as the earlier copy misses what arrived since.
    // With 4 results noted, 4 to 6 parts pass: up to two chunks may have been sent between the
    // note and the stop.
    const size_t received = parts(peer.received().body);
    EXPECT_GE(received, size_t(oks));
    EXPECT_LE(received, size_t(oks) + 2) << "one result per chunk sent";
    EXPECT_EQ(log.count("Curl request failed"), 0) << "a stop is no failure";
}

TEST_F(Talkback, RefusingDeviceMakesLaterChunksReportErrors)
{
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    controller->start(&handler, stream(peer, "/talkback?status=401"));
    // Waits for errors and says nothing about successes, because a chunk can be accepted before
    // the device's refusal is known. The refusal then shows on the chunks that follow.
    ASSERT_TRUE(waitFor([&] { return handler.errors >= 2; }, 15000));
    EXPECT_EQ(peer.received().posts, 0);
}

// Not accepting audio, or accepting it in no format the program can encode.
class TalkbackRefused : public Talkback, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TalkbackRefused, DeviceGetsNothingAndEveryChunkFails)
{
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    const bool acceptsAudio = GetParam();
    // The last argument is the opposite of the one before it, so each run has exactly one
    // obstacle. False gives a device that decodes a-law but is no speaker; true gives a speaker
    // without a usable format.
    controller->start(&handler, stream(peer, "/talkback", acceptsAudio, !acceptsAudio));
    ASSERT_TRUE(waitFor([&] { return handler.errors >= 2; }, 15000));
    EXPECT_EQ(handler.oks, 0);
    EXPECT_EQ(peer.received().posts, 0);
}

INSTANTIATE_TEST_SUITE_P(NoAudioOutputOrNoFormat, TalkbackRefused, ::testing::Values(false, true));

TEST_F(Talkback, SwitchingStreamsNeverSendsTheNewStreamsAudioToTheOld)
{
    TalkbackPeer first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    RecordingHandler handler;
    controller->start(&handler, stream(first, "/talkback"));
    ASSERT_TRUE(waitFor([&] { return handler.oks >= 2; }, 15000));
    // Chunks are accepted before the transfer reaches the device, which a loaded
    // machine can delay: switch only once the old device has its transfer.
    ASSERT_TRUE(waitFor([&] { return first.received().posts >= 1; }, 15000));
    // Starts the second stream without a stop in between, so the controller itself has to end the
    // first transfer.
    controller->start(&handler, stream(second, "/talkback"));
    ASSERT_TRUE(waitFor([&] { return parts(second.received().body) >= 3; }, 15000));
    // Noted only after the new device has three parts, which leaves the old transfer time to
    // drain. Two more parts on the new side then give stray audio a chance to show up on the old
    // one.
    const size_t firstParts = parts(first.received().body);
    ASSERT_TRUE(waitFor([&] { return parts(second.received().body) >= 5; }, 15000));
    EXPECT_EQ(first.received().posts, 1) << "the old device got a second transfer";
    EXPECT_EQ(parts(first.received().body), firstParts) << "the old device still gets audio";
    EXPECT_EQ(second.received().posts, 1);
    EXPECT_EQ(handler.errors, 0);
}

TEST_F(Talkback, ServerThatNeverReadsDoesNotHangStop)
{
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    controller->start(&handler, stream(peer, "/talkback?deaf=1"));
    // The peer reads nothing, yet chunks are reported as sent: a success means that the chunk was
    // taken for sending, not that the device consumed it.
    ASSERT_TRUE(waitFor([&] { return handler.oks >= 2; }, 15000));
    controller->stop();
    // A remote thread stuck in its blocked transfer would keep the count above zero past the five
    // seconds.
    EXPECT_TRUE(waitFor([&] { return controller->remoteThreadCount() == 0; }, 5000));
}

TEST_F(Talkback, HandlerDeletedDuringTalkBackIsNotCalled)
{
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    // The view lives in storage of the test's own, so that what the deleted
    // view's place receives can be counted.
    alignas(std::max_align_t) unsigned char place[sizeof(RecordingHandler)];
    auto *handler = new (place) RecordingHandler();
    controller->start(handler, stream(peer, "/talkback"));
    ASSERT_TRUE(waitFor([&] { return handler->oks >= 1; }, 15000));
    // Ends the object without freeing its storage. The next line fills the same address, so a late
    // call through the old pointer hits the counter instead of undefined memory.
    handler->~RecordingHandler();
    auto *tombstone = new (place) Tombstone();
    // Results keep coming; the deleted view is not called.
    const size_t before = parts(peer.received().body);
    // Two further parts prove that chunks were still being sent after the view was gone. Without
    // them, zero calls would prove nothing.
    ASSERT_TRUE(waitFor([&] { return parts(peer.received().body) >= before + 2; }, 15000));
    controller->stop();
    waitFor([&] { return controller->remoteThreadCount() == 0; }, 5000);
    EXPECT_EQ(tombstone->calls.load(), 0) << "the deleted view was called";
    tombstone->~Tombstone();
}

// Caught: a chunk being prepared when stop() was called still started a
// transfer to the device after stop() had returned.
TEST_F(Talkback, ChunkBeingPreparedWhenStopReturnsStartsNoTransfer)
{
    // Replaces the real microphone under its module name, so that the one chunk in this test is
    // the one handed in below.
    const AcqTest::ModuleReplacement quiet[] = {{"QtAudioInputModule", &createModule<QuietInput>}};
    ASSERT_TRUE(AcqTest::replaceModules(quiet, TkCore::Properties()));
    TvTest::LogCapture log;
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    Gate formats;
    RecordingHandler handler;
    controller->start(&handler, stream(peer, "/talkback", true, true, &formats));
    // The capture thread's part: the chunk goes to a new remote thread.
    std::thread capture([&] { controller->onAudioSample(new SilentChunk()); });
    // Must return while the gate is still shut. The preparation therefore cannot run on the
    // capturing thread, or this join would hang.
    capture.join();
    ASSERT_TRUE(formats.waitEntered(10000)) << "the chunk never reached its preparation";
    // Called while the remote thread stands in the format query. The gate opens only after the
    // stop has returned, which fixes the order of the two events without any sleep.
    controller->stop();
    formats.open();
    EXPECT_TRUE(waitFor([&] { return controller->remoteThreadCount() == 0; }, 10000));
    // The log is checked besides the peer, because a transfer that began and was cut off early
    // might not count as a post.
    EXPECT_EQ(log.count("[AudioOutput::LibCURL] Audio output begin"), 0) << "a transfer started after the stop";
    EXPECT_EQ(peer.received().posts, 0);
    // Chunks after the stop start nothing either.
    EXPECT_TRUE(controller->onAudioSample(new SilentChunk()));
    // The chunk above is accepted with true although nothing is started for it, so the return
    // value does not tell whether audio went out.
    EXPECT_EQ(controller->remoteThreadCount(), 0);
    // The controller lets go of the capture before the original module is put back, so the swap
    // does not happen under a running microphone.
    controller->dispose();
    AcqTest::restoreModules(quiet, true);
}

// Caught: start() asked the capture thread whether it ran under the lock that
// thread holds while the microphone opens, freezing the window meanwhile.
TEST_F(Talkback, StartDoesNotWaitForAMicrophoneThatIsOpening)
{
    const AcqTest::ModuleReplacement quiet[] = {{"QtAudioInputModule", &createModule<QuietInput>}};
    ASSERT_TRUE(AcqTest::replaceModules(quiet, TkCore::Properties()));
    Gate opening;
    QuietInput::opening = &opening;
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    const QSharedPointer<NamedStreamDevice> speaker = stream(peer, "/talkback");
    controller->start(&handler, speaker);
    ASSERT_TRUE(opening.waitEntered(10000));
    // Opens on its own after a while, so that a start that waits comes back at all.
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    bool done = false;
    // A start that waits would block the test thread, the only other one that could open the gate.
    // This thread breaks that deadlock after 20 seconds, turning a hang into a failed expectation.
    std::thread fallback([&] {
        std::unique_lock<std::mutex> lock(doneMutex);
        doneCondition.wait_for(lock, std::chrono::seconds(20), [&] { return done; });
        opening.open();
    });
    controller->start(&handler, speaker);
    // Has to be read before done is set, because the fallback opens the gate in that case too. An
    // open gate at this point means that the second start lasted until the 20 seconds ran out.
    const bool waited = opening.isOpen();
    {
        std::lock_guard<std::mutex> lock(doneMutex);
        done = true;
    }
    doneCondition.notify_all();
    // After the join the gate is certainly open, so the stop and dispose below do not meet an
    // input thread still held in it.
    fallback.join();
    EXPECT_FALSE(waited) << "start() waited for the microphone to open";
    controller->stop();
    controller->dispose();
    // The gate is a local of this test, so the static pointer is cleared before it goes out of
    // scope.
    QuietInput::opening = nullptr;
    AcqTest::restoreModules(quiet, true);
}

TEST_F(Talkback, TalkBackAskedBeforeTheInputThreadExistsIsReportedToTheView)
{
    // A second controller, neither registered as the instance nor given an input thread. The one
    // from the fixture already has its thread and could not show this case.
    QAudioTransmitController early;
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    early.start(&handler, stream(peer, "/talkback"));
    // With no thread to open a microphone, no chunk would ever carry the failure, so the start
    // itself has to lead to an error report.
    EXPECT_TRUE(waitFor([&] { return handler.errors >= 1; }, 5000));
    EXPECT_EQ(handler.oks, 0);
    EXPECT_EQ(early.remoteThreadCount(), 0);
    early.dispose();
}

TEST_F(Talkback, CaptureRestartsWhenClosingTheOldDeviceRunsANestedEventLoop)
{
    const AcqTest::ModuleReplacement nested[] = {{"QtAudioInputModule", &createModule<NestedLoopInput>}};
    ASSERT_TRUE(AcqTest::replaceModules(nested, TkCore::Properties()));
    NestedLoopInput::starts = 0;
    TalkbackPeer first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    RecordingHandler handler;
    controller->start(&handler, stream(first, "/talkback"));
    // The first capture must be open before the switch; otherwise there would be no old device to
    // close and no nested loop.
    ASSERT_TRUE(waitFor([&] { return NestedLoopInput::starts == 1; }, 5000));
    // The stop's nested loop takes in the next stream's requests before the
    // stop is done: they must still run, in order, once it is.
    controller->start(&handler, stream(second, "/talkback"));
    // The second opening has to follow the 300 ms of the nested loop. If a request taken in by
    // that loop were lost, the count would stay at 1.
    EXPECT_TRUE(waitFor([&] { return NestedLoopInput::starts == 2; }, 5000)) << "the capture never restarted";
    controller->stop();
    controller->dispose();
    AcqTest::restoreModules(nested, true);
}

TEST_F(Talkback, MicrophoneThatCannotStartIsReportedToTheView)
{
    const AcqTest::ModuleReplacement deaf[] = {{"QtAudioInputModule", &createModule<DeafInput>}};
    ASSERT_TRUE(AcqTest::replaceModules(deaf, TkCore::Properties()));
    TalkbackPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingHandler handler;
    controller->start(&handler, stream(peer, "/talkback"));
    // This microphone delivers no chunks, so the error must come from the failed opening and not
    // from a chunk that could not be sent.
    EXPECT_TRUE(waitFor([&] { return handler.errors >= 1; }, 5000));
    controller->stop();
    controller->dispose();
    AcqTest::restoreModules(deaf, true);
}

// Frame delivery through a stream handler's queue, the acquisition thread and
// a no-op listener, against a bare queue with a condition variable between two
// threads. Each iteration pushes one frame per stream and waits until every
// stream delivered it: the time per iteration is the push-to-onFrame latency,
// and items_per_second the frames delivered.
#include "BenchMain.h"
#include "acquisition/AcquisitionThread.h"
#include "media/modules/IAccessModule.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// Carries one stream's abort flag from abort() to the loop in start(). It is atomic because
// start() blocks its thread until the flag is set, so abort() has to come from another one.
class IdleContext : public IAccessModuleContext
{
public:
    explicit IdleContext(IModule *module) : IAccessModuleContext(module, 0) {}
    std::atomic<bool> aborted{false};
};

// An access that delivers nothing and runs until aborted: the frames are pushed by the benchmark.
class IdleAccessModule : public IAccessModule
{
public:
    IdleAccessModule() : IAccessModule("idle", nullptr) {}
    IAccessModuleContext *createContext(int32_t) override { return new IdleContext(this); }
    bool supports(int32_t) const override { return true; }
    int32_t start(IAccessModuleContext *context, const TkCore::Url &, int32_t *) override
    {
        // The cast holds because createContext() makes nothing but IdleContext objects.
        auto *idle = static_cast<IdleContext *>(context);
        // The sleep keeps idle streams from using CPU time during the measurement, at the cost of
        // noticing an abort about 2 ms late.
        while (!idle->aborted)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return StartAborted;
    }
    void abort(IAccessModuleContext *context) override { static_cast<IdleContext *>(context)->aborted = true; }
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}
};

// One module serves all the handlers: the abort flag lives in each context, so ending one stream
// leaves the others running.
IdleAccessModule idleModule;

// Hands out an idle context whatever the URL, so a stream runs without a source and its frames
// come from pushFrame() alone.
class BenchHandler : public AcquisitionStreamHandler
{
public:
    BenchHandler() : AcquisitionStreamHandler(AcquisitionFrameFilterContext::create()) {}
    IAccessModuleContext *createAccessContext(const TkCore::Url &, const AcquisitionStreamOptions &) override
    {
        return idleModule.createContext(0);
    }
};

// Counts the frames of all streams together. The count never goes back to zero, so waitFor() takes
// a running total, not the number of frames in one iteration.
class CountingListener : public FrameListener
{
public:
    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &, TkCore::PerfMeasure *) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++delivered;
        condition.notify_all();
    }
    void waitFor(int64_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before sleeping, so frames delivered ahead of this call are not
        // missed.
        condition.wait(lock, [&]() { return delivered >= count; });
    }
    std::mutex mutex;
    std::condition_variable condition;
    int64_t delivered = 0;
};

QSharedPointer<FrameObject> jpegFrame()
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), 64);
    // The bytes not listed are zero, so the whole 64-byte payload is defined.
    const uint8_t bytes[64] = {0xFF, 0xD8};
    buffer->append(bytes, sizeof bytes);
    return FrameObject::create(new Frame(Frame::TypeMedia, buffer, nullptr));
}

void AcquisitionDelivery(benchmark::State &state)
{
    const int streams = static_cast<int>(state.range(0));
    std::vector<QSharedPointer<BenchHandler>> handlers;
    std::vector<QSharedPointer<AcquisitionThread>> threads;
    auto listener = QSharedPointer<CountingListener>::create();
    for (int i = 0; i < streams; ++i) {
        auto handler = QSharedPointer<BenchHandler>::create();
        handler->setStreamIdentifier(StreamIdentifier(i + 1, 1));
        auto params = AcquisitionParams::create(1, i + 1, QStringLiteral("bench"));
        params->setContext(QSharedPointer<TkDevice::DeviceContext>::create());
        params->setStreamHandler(handler);
        auto thread = AcquisitionThread::create(params);
        thread->prepare();
        // Added before the start, so that no delivered frame goes uncounted; a missed one would
        // leave waitFor() blocked for good.
        thread->addListener(listener);
        thread->start();
        handlers.push_back(handler);
        threads.push_back(thread);
    }
    // Let the attempts reach their event loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int64_t expected = 0;
    for (auto _ : state) {
        for (auto &handler : handlers)
            handler->pushFrame(jpegFrame());
        // With 16 streams the third iteration waits for a total of 48, so an iteration lasts as
        // long as its slowest stream and no frame is carried into the next.
        expected += streams;
        listener->waitFor(expected);
    }
    state.SetItemsProcessed(expected);
    for (auto &thread : threads) {
        thread->stop();
        thread->wait();
        thread->dispose();
    }
}

// The baseline: one consumer thread per stream taking frames from a mutex-guarded queue.
void BareQueueDelivery(benchmark::State &state)
{
    const int streams = static_cast<int>(state.range(0));
    // The mutex guards both the queue and the stop flag.
    struct Lane {
        std::mutex mutex;
        std::condition_variable condition;
        std::deque<QSharedPointer<FrameObject>> queue;
        bool stop = false;
        std::thread consumer;
    };
    CountingListener listener;
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < streams; ++i) {
        auto lane = std::make_unique<Lane>();
        // The consumer keeps a plain pointer: moving the unique_ptr into the vector, or the vector
        // growing, leaves the Lane itself where it is.
        Lane *l = lane.get();
        l->consumer = std::thread([l, &listener]() {
            for (;;) {
                QSharedPointer<FrameObject> frame;
                {
                    std::unique_lock<std::mutex> lock(l->mutex);
                    l->condition.wait(lock, [l]() { return l->stop || !l->queue.empty(); });
                    // Stop wins over queued frames, which loses nothing here because each
                    // iteration has waited for its own.
                    if (l->stop)
                        return;
                    frame = l->queue.front();
                    l->queue.pop_front();
                }
                // Called with the lane's lock released, so a push need not wait for the delivery.
                listener.onFrame(nullptr, frame, nullptr);
            }
        });
        lanes.push_back(std::move(lane));
    }
    int64_t expected = 0;
    for (auto _ : state) {
        for (auto &lane : lanes) {
            {
                std::lock_guard<std::mutex> lock(lane->mutex);
                lane->queue.push_back(jpegFrame());
            }
            lane->condition.notify_one();
        }
        expected += streams;
        listener.waitFor(expected);
    }
    state.SetItemsProcessed(expected);
    for (auto &lane : lanes) {
        {
            std::lock_guard<std::mutex> lock(lane->mutex);
            // Set under the lock, so the change cannot fall between the consumer's test of the
            // condition and its sleep, where the wake-up would be lost.
            lane->stop = true;
        }
        lane->condition.notify_one();
        // The consumer uses the lane and the listener, so it must end before they are destroyed;
        // destroying a thread still joinable would also terminate the program.
        lane->consumer.join();
    }
}

// The argument is the number of streams. Wall-clock time is used because the delivery runs on
// other threads while the benchmark's own mostly waits, which its CPU time would not show.
BENCHMARK(AcquisitionDelivery)->Arg(1)->Arg(16)->UseRealTime();
BENCHMARK(BareQueueDelivery)->Arg(1)->Arg(16)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

/*
 * Provides the doubles and helpers with which acquisition tests run real acquisition threads
 * against scripted sources. makeCamera and makeAcquisitionThread build the setup,
 * TestStreamHandler hands out the access contexts, and RecordingListener, FrameTaker and
 * DecodingCell collect what arrives. Frames may come in on other threads, so the collected data
 * sits behind mutexes and the getters return copies. Tests wait by polling through waitUntil,
 * which also processes the calling thread's events.
 */
#include "support/acquisition/AcquisitionTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "media/modules/ModulesController.h"
#include "toolkit/core/DateTime.h"

#include <QCoreApplication>
#include <QThread>

namespace AcqTest
{

namespace
{
// Guards both the logLines pointer and the vector behind it, since messages can be logged from
// several threads.
std::mutex logMutex;
std::vector<std::string> *logLines = nullptr;
// The handler below the capture (the secrets guard of the test main), passed every message.
std::atomic<QtMessageHandler> logNext{nullptr};
} // namespace

QtLogCapture::QtLogCapture()
{
    std::lock_guard<std::mutex> lock(logMutex);
    logLines = new std::vector<std::string>();
    m_previous = qInstallMessageHandler(&QtLogCapture::handler);
    // If this handler was already installed, no next one is stored; otherwise handler would call
    // itself without end.
    logNext.store(m_previous != &QtLogCapture::handler ? m_previous : nullptr);
}

QtLogCapture::~QtLogCapture()
{
    // The handler is removed before the lines are deleted. A thread already inside it either
    // finishes its push first or finds logLines null.
    qInstallMessageHandler(m_previous);
    std::lock_guard<std::mutex> lock(logMutex);
    delete logLines;
    logLines = nullptr;
}

void QtLogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (logLines)
            logLines->push_back(message.toStdString());
    }
    // Called after the lock is released, so the next handler does not run while holding logMutex.
    if (const QtMessageHandler next = logNext.load())
        next(type, context, message);
}

// Counts lines, not occurrences: a line that contains the fragment twice adds 1.
int QtLogCapture::count(const std::string &fragment) const
{
    std::lock_guard<std::mutex> lock(logMutex);
    int n = 0;
    for (const auto &line : *logLines)
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<std::string> QtLogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(logMutex);
    return *logLines;
}

// The start and its password are recorded before the abort check, so a start on an already aborted
// context is counted too. A null password is stored as "<null>" to tell it from an empty one.
int32_t ScriptedAccessModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *)
{
    ++starts;
    {
        std::lock_guard<std::mutex> lock(passwordsMutex);
        passwords.push_back(url.password().isNull() ? std::string("<null>") : std::string(url.password().c_str()));
    }
    auto *scripted = static_cast<ScriptedAccessContext *>(context);
    if (scripted->aborted)
        return StartAborted;
    return m_script(scripted, url);
}

void ScriptedAccessModule::abort(IAccessModuleContext *context)
{
    static_cast<ScriptedAccessContext *>(context)->aborted = true;
}

// Lets a script block like a source that sends nothing. It polls every 5 ms and returns
// StartAborted once abort() has set the flag, or StartEnded when the time runs out first.
int waitForAbort(ScriptedAccessContext *context, int timeoutMs)
{
    const int64_t end = TkCore::monotonicMsecs() + timeoutMs;
    while (!context->aborted && TkCore::monotonicMsecs() < end)
        QThread::msleep(5);
    return context->aborted ? IAccessModule::StartAborted : IAccessModule::StartEnded;
}

TestStreamHandler::TestStreamHandler() : AcquisitionStreamHandler(AcquisitionFrameFilterContext::create()) {}

// Records the URL before choosing the source, so it is kept whatever the factory returns. Without
// a factory the context comes from the real ModulesController.
IAccessModuleContext *TestStreamHandler::createAccessContext(const TkCore::Url &url, const AcquisitionStreamOptions &)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const TkCore::String text = url.toString();
        m_urls.push_back(text.isNull() ? "" : text.c_str());
    }
    if (m_factory)
        return m_factory(url);
    return ModulesController::instance()->createAccessContext(url, 0);
}

std::vector<std::string> TestStreamHandler::urls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_urls;
}

namespace
{
class TestProtocol : public TkDevice::DeviceProtocol
{
public:
    explicit TestProtocol(TestCamera *device) : m_device(device) {}
    bool loadProperties(TkDevice::DeviceProperties *, const TkDevice::DevicePropertiesLoadOptions &) override
    {
        return true;
    }
    // Keeps the device's base stream URL and replaces only its path with the one given to the test
    // camera.
    TkCore::StreamUrl streamUrl(const TkDevice::DeviceContext *context) override
    {
        TkCore::StreamUrl url = m_device->baseStreamUrl(context);
        url.setPath(m_device->path().c_str());
        return url;
    }

private:
    TestCamera *m_device;
};
} // namespace

TkDevice::DeviceProtocol *TestCamera::createProtocol()
{
    return new TestProtocol(this);
}

void RecordingListener::onFrame(StreamInfos *, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *)
{
    // The lock is held through the sleep below, so a frame that arrives from another thread
    // meanwhile is counted as dropped instead of waiting.
    if (!m_frameLock.tryLock()) {
        ++dropped;
        return;
    }
    const Frame *f = frame->frame().data();
    {
        // A separate, short lock, so frames() and mediaCount() can read while the listener sleeps.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(Received{f->type(), f->status(), f->streamIdentifier(), f->frameTime(),
                                    QThread::currentThreadId(), TkCore::monotonicMsecs(), f->size(), f->isUndecoded()});
    }
    if (m_sleepMs > 0)
        QThread::msleep(static_cast<unsigned long>(m_sleepMs));
    m_frameLock.unlock();
}

std::vector<Received> RecordingListener::frames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

// Counts only frames with StatusValid, so of three received frames with one error it gives 2.
int RecordingListener::mediaCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto &r : m_frames)
        n += r.status == Frame::StatusValid ? 1 : 0;
    return n;
}

bool RecordingListener::waitFor(const std::function<bool(const std::vector<Received> &)> &condition, int timeoutMs)
{
    // The condition gets a copy and runs without m_mutex held, so it may itself call mediaCount(),
    // as playUntilMediaFrames does.
    return waitUntil([&]() { return condition(frames()); }, timeoutMs);
}

// A loopbackPort of 0 or less leaves the loopback access unset. A null user or password is not set
// at all, whereas an empty string is.
QSharedPointer<TkDevice::Device> makeCamera(const std::string &path, int port, int loopbackPort, const char *user,
                                            const char *password)
{
    auto camera = QSharedPointer<TestCamera>::create(path);
    camera->setAccessProtocol(1);
    camera->setAccessHostname("127.0.0.1");
    camera->setAccessPort(port);
    if (loopbackPort > 0) {
        camera->setAccessProtocolLoopback(1);
        camera->setAccessHostnameLoopback("127.0.0.1");
        camera->setAccessPortLoopback(loopbackPort);
    }
    if (user)
        camera->setAccessUsername(TkCore::String(user, TkCore::String::EncodingUtf8));
    if (password)
        camera->setAccessPassword(TkCore::String(password, TkCore::String::EncodingUtf8));
    return camera;
}

QSharedPointer<TkDevice::DeviceContext> makeHttpContext(int)
{
    return QSharedPointer<TkDevice::DeviceContext>::create();
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0, and it is tested once more after the last sleep. Handling events between the tests lets
// signals queued to this thread arrive.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const int64_t end = TkCore::monotonicMsecs() + timeoutMs;
    while (!condition()) {
        if (TkCore::monotonicMsecs() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

FrameTaker::FrameTaker(StreamViewStreamHandler *handler) : m_handler(handler)
{
    // Connected without a context object, so take() runs directly in the thread that emits
    // frameArrived.
    QObject::connect(handler, &AcquisitionStreamHandler::frameArrived, [this]() { take(); });
}

std::vector<TakenFrame> FrameTaker::frames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

void FrameTaker::take()
{
    QSharedPointer<FrameObject> object;
    bool buffered = false;
    int wait = 0;
    m_handler->takeFrame(object, &buffered, &wait);
    // A signal that yields no frame is ignored and adds no entry.
    if (!object || !object->frame())
        return;
    const Frame &f = *object->frame();
    TakenFrame taken;
    // Copies the bytes, so the entry stays valid after the frame is released.
    taken.data = QByteArray(reinterpret_cast<const char *>(f.data()), f.size());
    taken.type = f.dataType();
    taken.time = f.packetTime();
    // A frame without meta data gets a default Timeval and, below, counts as no ghost frame.
    taken.date = f.frameMeta() ? f.frameMeta()->timestamp() : TkCore::Timeval();
    taken.ghost = f.frameMeta() && f.frameMeta()->isGhostFrame();
    taken.transformation = f.transformationMode();
    taken.at = std::chrono::steady_clock::now();
    // Locked only for the append; taking and copying the frame happen outside it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.push_back(taken);
}

// Notes errors first, then tries to decode video frames that carry data. Decoding happens under
// m_mutex, so a getter called meanwhile waits and sees both counters updated together.
void DecodingCell::onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *)
{
    const QSharedPointer<Frame> frame = object->frame();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (frame->isError()) {
        m_errorTimes.push_back(TkCore::monotonicMsecs());
        m_undecodedErrors += frame->isUndecoded() ? 1 : 0;
        m_unansweredErrors += frame->isNoAnswer() ? 1 : 0;
    }
    if (!frame->isVideo() || frame->size() <= 0)
        return;
    ++m_video;
    QSharedPointer<FrameDecoded> picture;
    // Only a successful decode that yields a picture counts, so pictures() can stay below video():
    // 10 video frames of which 2 give no picture make 8.
    if (m_handler.decode(object, picture) && picture)
        ++m_pictures;
}

int DecodingCell::pictures()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures;
}

int DecodingCell::video()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_video;
}

std::vector<int64_t> DecodingCell::errorTimes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorTimes;
}

int DecodingCell::undecodedErrors()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_undecodedErrors;
}

int DecodingCell::unansweredErrors()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unansweredErrors;
}

QSharedPointer<AcquisitionThread> makeAcquisitionThread(const QSharedPointer<TkDevice::Device> &device,
                                                        const QSharedPointer<TkDevice::DeviceContext> &context,
                                                        int streamId, const QString &module,
                                                        const QSharedPointer<TestStreamHandler> &handler,
                                                        int pauseStepMs)
{
    // The handler and the parameters get the same streamId.
    handler->setStreamIdentifier(StreamIdentifier(streamId, 1));
    auto params = AcquisitionParams::create(1, streamId, module);
    params->setDevice(device);
    params->setContext(context);
    params->setStreamHandler(handler);
    auto thread = AcquisitionThread::create(params);
    thread->setPauseStepMs(pauseStepMs);
    return thread;
}

// Runs a complete acquisition until the listener has the wanted number of valid frames or the time
// is up. It returns false at once if prepare() fails, before any pool exists.
bool playUntilMediaFrames(const QSharedPointer<TkDevice::Device> &device,
                          const QSharedPointer<TkDevice::DeviceContext> &context, int streamId, const QString &module,
                          const QSharedPointer<RecordingListener> &listener, int frames, int timeoutMs)
{
    auto thread = makeAcquisitionThread(device, context, streamId, module, QSharedPointer<TestStreamHandler>::create());
    if (!thread->prepare())
        return false;
    thread->addListener(listener);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);
    // The result is fixed before the stop, so frames that arrive during shutdown cannot change it.
    const bool got = listener->waitFor([&](const auto &) { return listener->mediaCount() >= frames; }, timeoutMs);
    // The threads are stopped before the pool lets go of them, and dispose() comes last, on a
    // thread no longer in the pool.
    pool.stopAll();
    pool.clear();
    thread->dispose();
    return got;
}

} // namespace AcqTest

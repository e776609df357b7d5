#pragma once
// Shared helpers of the acquisition tests: a Qt message capture, an in-test
// access module driven by a script, a stream handler whose access contexts
// come from the registry (or from a test factory), a camera whose stream URL
// is its base stream URL plus a served path, and a recording listener that
// stands in for a stream cell.

#include "acquisition/AcquisitionStreamHandler.h"
#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/FrameHandler.h"
#include "acquisition/frames/FrameListener.h"
#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"
#include "media/modules/IAccessModule.h"

#include <QMutex>
#include <QThread>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class AcquisitionThread;

namespace AcqTest
{

// Captures Qt messages for its lifetime; the previous handler is restored.
class QtLogCapture
{
public:
    QtLogCapture();
    ~QtLogCapture();
    int count(const std::string &fragment) const;
    bool contains(const std::string &fragment) const { return count(fragment) > 0; }
    std::vector<std::string> lines() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous;
};

class ScriptedAccessModule;

class ScriptedAccessContext : public IAccessModuleContext
{
public:
    explicit ScriptedAccessContext(IModule *module) : IAccessModuleContext(module, 0) {}
    std::atomic<bool> aborted{false};
};

// start() runs the script: it returns the start result and may set the status code.
class ScriptedAccessModule : public IAccessModule
{
public:
    using Script = std::function<int(ScriptedAccessContext *context, const TkCore::Url &url)>;
    explicit ScriptedAccessModule(Script script) : IAccessModule("scripted", nullptr), m_script(std::move(script)) {}
    IAccessModuleContext *createContext(int32_t) override { return new ScriptedAccessContext(this); }
    bool supports(int32_t) const override { return true; }
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}

    std::atomic<int> starts{0};
    std::mutex passwordsMutex;
    std::vector<std::string> passwords;

private:
    Script m_script;
};

// Blocks the calling access until aborted (or the time-out); returns 1 when aborted.
int waitForAbort(ScriptedAccessContext *context, int timeoutMs = 20000);

class TestStreamHandler : public AcquisitionStreamHandler
{
public:
    using Factory = std::function<IAccessModuleContext *(const TkCore::Url &url)>;
    TestStreamHandler();
    IAccessModuleContext *createAccessContext(const TkCore::Url &url, const AcquisitionStreamOptions &options) override;
    void setFactory(Factory factory) { m_factory = std::move(factory); }
    std::vector<std::string> urls();

private:
    Factory m_factory;
    std::mutex m_mutex;
    std::vector<std::string> m_urls;
};

class TestCamera : public TkDevice::Camera
{
public:
    explicit TestCamera(const std::string &path) : m_path(path) {}
    TestCamera(const TestCamera &other) = default;
    TkDevice::Device *clone() const override { return new TestCamera(*this); }
    const char *brandName() const override { return "TestCamera"; }
    TkDevice::DeviceProtocol *createProtocol() override;
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

struct Received {
    int32_t type;
    int32_t status;
    StreamIdentifier identifier;
    TkCore::Timeval frameTime;
    Qt::HANDLE thread;
    int64_t monotonicMs;
    int32_t size;
    // Of an error frame: an attempt ended as its data did not decode.
    bool undecoded = false;
};

class RecordingListener : public FrameListener
{
public:
    explicit RecordingListener(const QString &name = QString(), int sleepMs = 0)
        : FrameListener(name), m_sleepMs(sleepMs)
    {
    }
    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *timer) override;
    std::vector<Received> frames();
    int mediaCount();
    bool waitFor(const std::function<bool(const std::vector<Received> &)> &condition, int timeoutMs);
    std::atomic<int> dropped{0};

private:
    int m_sleepMs;
    // The cell's frame lock: a frame that finds it taken is dropped.
    QMutex m_frameLock;
    std::mutex m_mutex;
    std::vector<Received> m_frames;
};

// Camera on 127.0.0.1:port with an optional loopback address.
QSharedPointer<TkDevice::Device> makeCamera(const std::string &path, int port, int loopbackPort = 0,
                                            const char *user = nullptr, const char *password = nullptr);
// A main context asking for an HTTP stream.
QSharedPointer<TkDevice::DeviceContext> makeHttpContext(int port);

bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

// An acquisition thread, not yet prepared, for the stream of device in context
// under streamId, named after module, its frames going through handler; it
// pauses in steps of pauseStepMs between failed attempts.
QSharedPointer<AcquisitionThread> makeAcquisitionThread(const QSharedPointer<TkDevice::Device> &device,
                                                        const QSharedPointer<TkDevice::DeviceContext> &context,
                                                        int streamId, const QString &module,
                                                        const QSharedPointer<TestStreamHandler> &handler,
                                                        int pauseStepMs = 100);
// Plays the stream of device for context on an acquisition thread named after
// module until listener holds frames media frames or timeoutMs passes; false
// when the thread does not prepare or the frames do not come. The thread is
// stopped and disposed before the return.
bool playUntilMediaFrames(const QSharedPointer<TkDevice::Device> &device,
                          const QSharedPointer<TkDevice::DeviceContext> &context, int streamId, const QString &module,
                          const QSharedPointer<RecordingListener> &listener, int frames, int timeoutMs = 15000);

// One frame taken from a stream-view handler's queue.
struct TakenFrame {
    QByteArray data;
    DataType type;
    TkCore::Timeval time; // media time (packet time of the frame)
    TkCore::Timeval date; // absolute time, from the frame's metadata
    bool ghost = false;
    TkCore::String transformation;
    std::chrono::steady_clock::time_point at;
};

// Takes every frame as soon as it is queued, in the stream thread.
class FrameTaker
{
public:
    explicit FrameTaker(StreamViewStreamHandler *handler);
    std::vector<TakenFrame> frames();

private:
    void take();

    StreamViewStreamHandler *m_handler;
    std::mutex m_mutex;
    std::vector<TakenFrame> m_frames;
};

// Decodes video frames as a cell does, through a FrameHandler, and keeps how many gave a picture and when
// error statuses came.
class DecodingCell : public FrameListener
{
public:
    bool decodesPictures() const override { return true; }
    void onFrame(StreamInfos *infos, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *timer) override;
    int pictures();
    int video();
    std::vector<int64_t> errorTimes();
    // The error frames that say their attempt ended as its data did not decode, and those that say the peer
    // never answered.
    int undecodedErrors();
    int unansweredErrors();

private:
    std::mutex m_mutex;
    FrameHandler m_handler{QStringLiteral("QStreamViewController")};
    int m_pictures = 0;
    int m_video = 0;
    std::vector<int64_t> m_errorTimes;
    int m_undecodedErrors = 0;
    int m_unansweredErrors = 0;
};

} // namespace AcqTest

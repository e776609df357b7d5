#pragma once
// Access module "livemedia": one RTSP session per start on the project's
// RTSP/RTP layer (OPTIONS, DESCRIBE, SETUP of each subsession, PLAY), every
// received frame handed to the handler with its data type, packet type and
// packet time. Keep-alive and no-data watchdog run in the session's loop.

#include "media/access/AccessInfos.h"
#include "media/access/rtsp/Authenticator.h"
#include "media/access/rtsp/MediaSession.h"
#include "media/access/rtsp/RtspClient.h"
#include "media/access/rtsp/TaskScheduler.h"
#include "media/access/rtsp/UsageEnvironment.h"
#include "media/modules/IAccessModule.h"
#include "media/types/DataType.h"
#include "media/types/PacketType.h"
#include "toolkit/core/Timeval.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LiveMediaModule;
class LiveMediaModuleContext;

// Environment that writes the layer's trace to the log, one "[LibLiveMedia]" line per text line.
class CustomBasicUsageEnvironment : public TvRtsp::UsageEnvironment
{
public:
    explicit CustomBasicUsageEnvironment(TvRtsp::TaskScheduler &scheduler) : TvRtsp::UsageEnvironment(scheduler) {}

    TvRtsp::UsageEnvironment &operator<<(const char *text) override;
    TvRtsp::UsageEnvironment &operator<<(int value) override;
    TvRtsp::UsageEnvironment &operator<<(unsigned value) override;
    TvRtsp::UsageEnvironment &operator<<(double value) override;
    TvRtsp::UsageEnvironment &operator<<(const void *pointer) override;

private:
    void append(const std::string &text);
    std::string m_buffer;
};

class CustomRTSPClient : public TvRtsp::RTSPClient
{
public:
    // verbosity is the context's: 1 traces requests and answers, 2 and 3 connection steps too.
    CustomRTSPClient(TvRtsp::UsageEnvironment &env, const std::string &url, int verbosity,
                     LiveMediaModuleContext *context);
    LiveMediaModuleContext *context() const { return m_context; }

    static int libraryVerbosity(int verbosity);

private:
    LiveMediaModuleContext *m_context;
};

// Receives the frames of one subsession into its own buffer and hands them to the context's handler.
class DummySink : public TvRtsp::MediaSink
{
public:
    static constexpr unsigned ReceiveBufferSize = 2000000;
    // Room kept past what the source may fill: the JPEG end marker is appended there.
    static constexpr unsigned SpareBytes = 2;

    DummySink(LiveMediaModuleContext *context, TvRtsp::MediaSubsession *subsession, unsigned bufferSize);
    ~DummySink() override;

    TvRtsp::MediaSubsession *subsession() const { return m_subsession; }
    bool stopped() const { return m_stopped; }

protected:
    bool continuePlaying() override;

private:
    void afterGettingFrame(const TvRtsp::FrameInfo &info);
    void updateStatistics();
    // False when the handler refused something of this frame.
    bool deliver(const TvRtsp::FrameInfo &info, const TkCore::Timeval &frameTime);
    bool injectParameterSets(const IModuleDataInfos &infos, const uint8_t *nal, unsigned size);
    bool deliverRecord(const std::string &record, const IModuleDataInfos &infos);
    void stop();

    LiveMediaModuleContext *m_context;
    TvRtsp::MediaSubsession *m_subsession;
    unsigned m_bufferSize;
    std::vector<uint8_t> m_buffer;
    int64_t m_previousExpected = 0;
    int64_t m_previousReceived = 0;
    int64_t m_previousLost = 0;
    bool m_stopped = false;
    // Time stamp of the last frame handed on, once one was.
    bool m_framesDelivered = false;
    uint32_t m_lastRtpTimestamp = 0;
};

// Where a subsession's frames go.
struct LiveMediaPayload {
    DataType dataType;
    PacketType packetType;
    int32_t streamIndex = -1;
    bool isNull() const { return dataType.isNull(); }
};

class LiveMediaModuleContext : public IAccessModuleContext
{
public:
    static constexpr int64_t DefaultWatchdogIntervalUs = 10000000;
    static constexpr int64_t DefaultNoDataTimeoutMs = 30000;
    // How often the frame gap is checked against the no-data time-out.
    static constexpr int64_t DefaultWatchdogCheckUs = 1000000;
    // A server that announces a session time-out gets its keep-alive at half of it when that comes sooner
    // than the watchdog interval, never more often than this.
    static constexpr int64_t MinKeepAlivePeriodUs = 500000;
    // After its control connection was lost, a session whose media stays silent for this many watchdog steps
    // more than the longest gap between its frames fails: a server that came back (or ended the stream) may
    // still answer for the session while sending nothing.
    static constexpr int LostConnectionSilenceSteps = 3;

    LiveMediaModuleContext(IModule *module, int32_t verbosity);
    ~LiveMediaModuleContext() override;

    // Clears the per-session state for another start; an abort asked earlier stays.
    void reset() override;
    // The DESCRIBE answer's status is kept: 200 is success.
    bool isStatusOk() const override { return statusCode() == 200; }
    bool succeeded() const { return isStatusOk(); }

    // Keep-alive period and the frame gap that ends the session (tests shorten them).
    void setWatchdogPeriods(int64_t intervalUs, int64_t noDataTimeoutMs);
    int64_t watchdogIntervalUs() const { return m_watchdogIntervalUs; }
    int64_t noDataTimeoutMs() const { return m_noDataTimeoutMs; }
    // Step of the no-data check, also the delay of the keep-alive that follows a lost control connection and
    // the unit of the silence allowed after it (tests shorten it); 0 or less gives the default back.
    void setWatchdogCheckUs(int64_t us) { m_watchdogCheckUs = us > 0 ? us : DefaultWatchdogCheckUs; }
    int64_t watchdogCheckUs() const { return m_watchdogCheckUs; }
    // Silence of the media that fails a session after its control connection was lost, once two frames came.
    int64_t lostConnectionSilenceUs() const;
    // Period of the watchdog and its keep-alive for a session whose SETUP answer gave this time-out (0: none).
    // A session that has delivered no frame still ends at the first run one watchdog interval after SETUP.
    int64_t keepAlivePeriodUs(unsigned sessionTimeoutSeconds) const;
    // How long each RTSP request may wait for its whole answer before the session fails (tests shorten it).
    void setRequestTimeoutMs(int ms)
    {
        m_requestTimeoutMs = ms > 0 ? ms : TvRtsp::RTSPClient::DefaultResponseTimeoutMs;
    }
    int requestTimeoutMs() const { return m_requestTimeoutMs; }
    // Finds the addresses of the server's host name; null for the system's resolver (tests give their own).
    void setResolver(std::shared_ptr<TvRtsp::HostResolver> resolver) { m_resolver = std::move(resolver); }
    // Microseconds on a clock that never steps; frame gaps are measured on it, so
    // setting the wall clock neither ends nor stretches a session.
    using WatchdogClock = std::function<int64_t()>;
    // Tests put their own clock here before start; an empty one restores the monotonic clock.
    void setWatchdogClock(WatchdogClock clock) { m_watchdogClock = std::move(clock); }
    int64_t watchdogNowMicros() const { return m_watchdogClock ? m_watchdogClock() : TvRtsp::monotonicMicros(); }
    // Size each sink asks of its source (tests make it small to see truncation).
    void setSinkBufferSize(unsigned bytes);
    unsigned sinkBufferSize() const { return m_sinkBufferSize; }

    bool isAborted() const { return m_aborted.load(); }
    bool isFailed() const { return m_failed; }
    bool isTestRun() const { return m_testRun; }
    bool useUdp() const { return m_useUdp; }
    char watchVariable() const { return m_watchVariable.load(); }
    bool contentTypeSent() const { return m_contentTypeSent; }
    bool h264ParameterSetsSeen() const { return m_h264ParameterSetsSeen; }
    bool h265ParameterSetsSeen() const { return m_h265ParameterSetsSeen; }
    const TkCore::Timeval &lastPacketTime() const { return m_lastPacketTime; }
    double duration() const { return m_duration; }
    bool verboseEnvironment() const { return m_verboseEnvironment; }

    TvRtsp::TaskScheduler &scheduler() { return *m_scheduler; }
    TvRtsp::UsageEnvironment &environment() { return *m_environment; }

    // Packet time of a frame arriving at now: strictly after the previous one.
    TkCore::Timeval nextPacketTime(const TkCore::Timeval &now);

    // The table of subsession payloads; null for what the module does not deliver.
    static LiveMediaPayload payloadOf(const char *medium, const char *codec);

private:
    friend class LiveMediaModule;
    friend class DummySink;

    // Forgets what a session learnt of its stream and its server: frame times, the watchdog's count,
    // the keep-alive's findings and a lost control connection.
    void forgetSession();

    std::unique_ptr<TvRtsp::TaskScheduler> m_scheduler;
    std::unique_ptr<TvRtsp::UsageEnvironment> m_environment;
    std::atomic<char> m_watchVariable{0};
    bool m_useUdp = true;
    std::unique_ptr<CustomRTSPClient> m_client;
    std::unique_ptr<TvRtsp::MediaSession> m_session;
    std::unique_ptr<TvRtsp::MediaSubsessionIterator> m_subsessionIterator;
    TvRtsp::MediaSubsession *m_currentSubsession = nullptr;
    TvRtsp::TaskToken m_durationTimer = 0;
    TvRtsp::TaskToken m_watchdogTimer = 0;
    TvRtsp::TaskToken m_keepAliveTimer = 0;
    int64_t m_keepAliveDueUs = 0; // on the scheduler's clock
    // The server named the session in a keep-alive answer on the session's own connection.
    bool m_keepAliveNamesSession = false;
    // A keep-alive was moved forward after a lost control connection since the last regular one.
    bool m_keepAliveHastened = false;
    // The control connection was lost, at this time of the watchdog clock, and no frame came since a
    // keep-alive was answered over a new connection: frames still queued from before the loss, handled
    // after it, prove nothing.
    bool m_silentSinceConnectionLost = false;
    int64_t m_connectionLostUs = 0;
    bool m_keepAliveAnsweredSinceLoss = false;
    bool m_keepAliveWithGetParameter = false;
    double m_duration = 0;
    std::atomic<bool> m_aborted{false};
    bool m_failed = false;
    bool m_contentTypeSent = false;
    bool m_h264ParameterSetsSeen = false;
    bool m_h265ParameterSetsSeen = false;
    bool m_testRun = false;
    bool m_verboseEnvironment = false;
    TkCore::Timeval m_lastPacketTime;
    // Watchdog clock's time of the last frame, valid once a frame arrived.
    int64_t m_lastFrameMonotonicUs = 0;
    bool m_frameReceived = false;
    // Longest silence before a picture (a frame of a new time stamp) on the watchdog clock, once a second
    // picture came.
    int64_t m_longestFrameGapUs = 0;
    bool m_frameGapShown = false;
    // Scheduler time the watchdog has waited since it was first armed.
    int64_t m_watchdogElapsedUs = 0;
    WatchdogClock m_watchdogClock;
    int m_subsessionsSetUp = 0;
    int64_t m_watchdogIntervalUs = DefaultWatchdogIntervalUs;
    int64_t m_noDataTimeoutMs = DefaultNoDataTimeoutMs;
    int64_t m_watchdogCheckUs = DefaultWatchdogCheckUs;
    int m_requestTimeoutMs = TvRtsp::RTSPClient::DefaultResponseTimeoutMs;
    std::shared_ptr<TvRtsp::HostResolver> m_resolver;
    unsigned m_sinkBufferSize = DummySink::ReceiveBufferSize;
    std::string m_source;
};

class LiveMediaModule : public IAccessModule
{
public:
    static constexpr int32_t StartTestRun = 0x1;
    static constexpr int32_t OptionTcp = 0x1;
    static constexpr unsigned VideoSocketBuffer = 2000000;
    static constexpr unsigned AudioSocketBuffer = 100000;
    static constexpr unsigned ReorderingThresholdUs = 200000;

    explicit LiveMediaModule(TkThreading::IModuleThreading *threading);
    ~LiveMediaModule() override;

    bool onInitialize() override;
    void onDispose() override;

    IAccessModuleContext *createContext(int32_t verbosity) override;
    bool supports(int32_t protocol) const override;
    int32_t start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options) override;
    void abort(IAccessModuleContext *context) override;
    void pause(IAccessModuleContext *context) override;
    void resume(IAccessModuleContext *context) override;

private:
    friend class DummySink;

    static void shutdown(LiveMediaModuleContext *context);
    static void onOptions(TvRtsp::RTSPClient *client, int code, const std::string &text);
    static void onDescribe(TvRtsp::RTSPClient *client, int code, const std::string &text);
    static void setupNextSubsession(LiveMediaModuleContext *context);
    static void onSetup(TvRtsp::RTSPClient *client, int code, const std::string &text);
    static void onPlay(TvRtsp::RTSPClient *client, int code, const std::string &text);
    static void onKeepAlive(TvRtsp::RTSPClient *client, int code, const std::string &text);
    static bool sessionOver(const LiveMediaModuleContext *context);
    static void fail(LiveMediaModuleContext *context);
    static void onSubsessionEnd(LiveMediaModuleContext *context, TvRtsp::MediaSubsession *subsession);
    static void onSourceClosed(LiveMediaModuleContext *context, TvRtsp::MediaSubsession *subsession);
    static void onBye(LiveMediaModuleContext *context, TvRtsp::MediaSubsession *subsession);
    static void onDurationTimer(LiveMediaModuleContext *context);
    static void onWatchdog(LiveMediaModuleContext *context, int64_t stepUs);
    static void scheduleWatchdog(LiveMediaModuleContext *context);
    static void sendKeepAlive(LiveMediaModuleContext *context, bool regular);
    static void scheduleKeepAlive(LiveMediaModuleContext *context, int64_t delayUs, bool regular);
    static void onControlConnectionLost(LiveMediaModuleContext *context);
    static void closeSink(LiveMediaModuleContext *context, TvRtsp::MediaSubsession *subsession);
};

#include "media/access/LiveMediaModule.h"
#include "media/access/AccessFailureReason.h"

#include "media/access/rtsp/RtpPackets.h"
#include "media/access/rtsp/RtspText.h"
#include "media/access/rtsp/Sources.h"
#include "media/modules/ModuleError.h"
#include "media/modules/ModulesController.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

using namespace TvRtsp;

// ---------------------------------------------------------------------------
// CustomBasicUsageEnvironment

namespace
{

// The event loop's watch value once the session is over (1 is an abort); every bit set, as char is signed here.
constexpr char WatchSessionOver = char(0xFF);

std::string formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char *format, ...)
{
    char buffer[64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
}

} // namespace

UsageEnvironment &CustomBasicUsageEnvironment::operator<<(const char *text)
{
    append(text ? text : "(NULL)");
    return *this;
}

UsageEnvironment &CustomBasicUsageEnvironment::operator<<(int value)
{
    append(formatted("%d", value));
    return *this;
}

UsageEnvironment &CustomBasicUsageEnvironment::operator<<(unsigned value)
{
    append(formatted("%u", value));
    return *this;
}

UsageEnvironment &CustomBasicUsageEnvironment::operator<<(double value)
{
    append(formatted("%f", value));
    return *this;
}

UsageEnvironment &CustomBasicUsageEnvironment::operator<<(const void *pointer)
{
    append(formatted("%p", pointer));
    return *this;
}

void CustomBasicUsageEnvironment::append(const std::string &text)
{
    m_buffer += text;
    if (m_buffer.empty() || m_buffer.back() != '\n')
        return;
    // Credentials never reach the log, whoever wrote the trace.
    const std::string lines = redactAuthorization(m_buffer);
    m_buffer.clear();
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        std::string_view piece(lines.data() + start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        if (!piece.empty())
            TkCore::logDebug("[LibLiveMedia] %.*s", int(piece.size()), piece.data());
        start = end + 1;
    }
}

// ---------------------------------------------------------------------------
// CustomRTSPClient

CustomRTSPClient::CustomRTSPClient(UsageEnvironment &env, const std::string &url, int verbosity,
                                   LiveMediaModuleContext *context)
    : RTSPClient(env, url, libraryVerbosity(verbosity), nullptr), m_context(context)
{
}

int CustomRTSPClient::libraryVerbosity(int verbosity)
{
    switch (verbosity) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// LiveMediaModuleContext

// The longest wait of the session's loop: an abort wakes it at once; this bounds only what is noticed without a
// wake-up. Each wake of a playing stream's thread costs a poll and a switch, so a wall of streams with a short
// one wakes their threads far more often than their packets do.
constexpr int64_t LoopWaitUs = 100000;

LiveMediaModuleContext::LiveMediaModuleContext(IModule *module, int32_t verbosity)
    : IAccessModuleContext(module, verbosity), m_scheduler(std::make_unique<TaskScheduler>(LoopWaitUs))
{
    m_verboseEnvironment = verbosity > 0;
    if (m_verboseEnvironment)
        m_environment = std::make_unique<CustomBasicUsageEnvironment>(*m_scheduler);
    else
        m_environment = std::make_unique<UsageEnvironment>(*m_scheduler);
}

LiveMediaModuleContext::~LiveMediaModuleContext()
{
    m_subsessionIterator.reset();
    if (m_session) {
        m_scheduler->unscheduleDelayedTask(m_watchdogTimer);
        m_scheduler->unscheduleDelayedTask(m_keepAliveTimer);
        m_scheduler->unscheduleDelayedTask(m_durationTimer);
        for (const auto &sub : m_session->subsessions()) {
            delete sub->sink;
            sub->sink = nullptr;
        }
        m_session.reset();
    }
    m_client.reset();
    m_environment.reset();
    m_scheduler.reset();
}

void LiveMediaModuleContext::reset()
{
    TkCore::logDebug("[Access::livemedia] Reseting");
    IAccessModuleContext::reset();
    // An abort is never cleared: a context stopped by its user does not play again.
    m_watchVariable = m_aborted ? 1 : 0;
    m_failed = false;
    m_contentTypeSent = false;
    m_h264ParameterSetsSeen = false;
    m_h265ParameterSetsSeen = false;
    m_testRun = false;
    forgetSession();
    m_subsessionsSetUp = 0;
    TkCore::logDebug("[Access::livemedia] Reseting done");
}

void LiveMediaModuleContext::forgetSession()
{
    m_duration = 0;
    m_lastPacketTime = TkCore::Timeval();
    m_lastFrameMonotonicUs = 0;
    m_frameReceived = false;
    m_longestFrameGapUs = 0;
    m_frameGapShown = false;
    m_watchdogElapsedUs = 0;
    m_keepAliveNamesSession = false;
    m_keepAliveHastened = false;
    m_silentSinceConnectionLost = false;
    m_connectionLostUs = 0;
    m_keepAliveAnsweredSinceLoss = false;
}

void LiveMediaModuleContext::setWatchdogPeriods(int64_t intervalUs, int64_t noDataTimeoutMs)
{
    m_watchdogIntervalUs = intervalUs > 0 ? intervalUs : DefaultWatchdogIntervalUs;
    m_noDataTimeoutMs = noDataTimeoutMs > 0 ? noDataTimeoutMs : DefaultNoDataTimeoutMs;
}

int64_t LiveMediaModuleContext::keepAlivePeriodUs(unsigned sessionTimeoutSeconds) const
{
    if (sessionTimeoutSeconds == 0)
        return m_watchdogIntervalUs;
    const int64_t half = int64_t(sessionTimeoutSeconds) * 1000000 / 2;
    return std::min(m_watchdogIntervalUs, std::max(MinKeepAlivePeriodUs, half));
}

int64_t LiveMediaModuleContext::lostConnectionSilenceUs() const
{
    return LostConnectionSilenceSteps * m_watchdogCheckUs + m_longestFrameGapUs;
}

void LiveMediaModuleContext::setSinkBufferSize(unsigned bytes)
{
    m_sinkBufferSize = bytes == 0 || bytes > DummySink::ReceiveBufferSize ? DummySink::ReceiveBufferSize : bytes;
}

TkCore::Timeval LiveMediaModuleContext::nextPacketTime(const TkCore::Timeval &now)
{
    TkCore::Timeval time = now;
    if (!m_lastPacketTime.isNull() && m_lastPacketTime >= now)
        TkCore::Timeval::add(time, m_lastPacketTime, 0, 1);
    m_lastPacketTime = time;
    return time;
}

LiveMediaPayload LiveMediaModuleContext::payloadOf(const char *medium, const char *codec)
{
    LiveMediaPayload none;
    if (!medium || !codec || std::strlen(medium) < 5)
        return none;
    struct Row {
        const char *medium;
        const char *codec;
        DataType::Kind kind;
        uint32_t code;
        int32_t packetType;
        int32_t stream;
    };
    static const Row rows[] = {
        {"video", "JPEG", DataType::Video, DataType::VideoJPEG, PacketType::WholeFrame, 0},
        {"video", "H264", DataType::Video, DataType::VideoH264, PacketType::H264, 0},
        {"video", "H265", DataType::Video, DataType::VideoHEVC, PacketType::H265, 0},
        {"video", "H263-1998", DataType::Video, DataType::VideoILVR, PacketType::WholeFrame, 0},
        {"audio", "PCMA", DataType::Audio, DataType::AudioPCMA, PacketType::WholeFrame, 1},
        {"audio", "PCMU", DataType::Audio, DataType::AudioPCMU, PacketType::WholeFrame, 1},
        {"audio", "G726-24", DataType::Audio, DataType::AudioG726_24, PacketType::WholeFrame, 1},
        {"audio", "MPEG4-GENERIC", DataType::Audio, DataType::AudioAAC, PacketType::WholeFrame, 1},
        {"application", "VND.ONVIF.METADATA", DataType::Data, DataType::DataONVIF, PacketType::WholeFrame, 2},
    };
    if (iequals(medium, "video") && std::strlen(codec) <= 3)
        return none;
    for (const Row &row : rows) {
        if (!iequals(medium, row.medium) || !iequals(codec, row.codec))
            continue;
        LiveMediaPayload payload;
        payload.dataType = row.kind == DataType::Video   ? DataType::video(row.code)
                           : row.kind == DataType::Audio ? DataType::audio(row.code)
                                                         : DataType::data(row.code);
        payload.packetType = PacketType(row.packetType);
        payload.streamIndex = row.stream;
        return payload;
    }
    return none;
}

// ---------------------------------------------------------------------------
// DummySink

DummySink::DummySink(LiveMediaModuleContext *context, MediaSubsession *subsession, unsigned bufferSize)
    : MediaSink(context->environment()), m_context(context), m_subsession(subsession), m_bufferSize(bufferSize),
      m_buffer(size_t(bufferSize) + SpareBytes)
{
}

DummySink::~DummySink() = default;

bool DummySink::continuePlaying()
{
    if (!fSource) {
        TkCore::logError("[Access::livemedia] Cannot continue playing, fSource is null");
        return false;
    }
    fSource->getNextFrame(
        m_buffer.data(), m_bufferSize, [this](const FrameInfo &info) { afterGettingFrame(info); },
        [this] { onSourceClosure(); });
    return true;
}

void DummySink::stop()
{
    TkCore::logError("[Access::livemedia] Cannot demux data");
    m_stopped = true;
}

void DummySink::updateStatistics()
{
    RTPSource *source = m_subsession->rtpSource();
    if (!m_context->statisticsEnabled() || !source)
        return;
    RTPReceptionStatsDB::Iterator it(source->receptionStatsDB());
    RTPReceptionStats *stats = it.next(true);
    if (!stats)
        return;
    const int64_t expected = int64_t(stats->highestExtSeqNumReceived()) + 1 - int64_t(stats->baseExtSeqNumReceived());
    const int64_t received = int64_t(stats->totNumPacketsReceived());
    // Duplicates can make more arrive than were sent: no negative loss.
    const int64_t lost = std::max<int64_t>(0, expected - received);
    auto clamp32 = [](int64_t v) { return uint32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max())); };

    IAccessStatisticsInfos infos;
    infos.validFields = IAccessStatisticsInfos::ExpectedValid | IAccessStatisticsInfos::ReceivedValid |
                        IAccessStatisticsInfos::LostValid;
    infos.expected = clamp32(expected);
    infos.received = clamp32(received);
    infos.lost = clamp32(lost);
    if (expected > m_previousExpected) {
        infos.validFields |= IAccessStatisticsInfos::ExpectedDeltaValid;
        infos.expectedDelta = clamp32(expected - m_previousExpected);
    }
    if (received > m_previousReceived) {
        infos.validFields |= IAccessStatisticsInfos::ReceivedDeltaValid;
        infos.receivedDelta = clamp32(received - m_previousReceived);
    }
    if (lost > m_previousLost) {
        infos.validFields |= IAccessStatisticsInfos::LostDeltaValid;
        infos.lostDelta = clamp32(lost - m_previousLost);
    }
    m_previousExpected = expected;
    m_previousReceived = received;
    m_previousLost = lost;
    const TkCore::Timeval now = TkCore::Timeval::now();
    m_context->notifyStatistics(&infos, &now);
}

void DummySink::afterGettingFrame(const FrameInfo &info)
{
    const TkCore::Timeval now = TkCore::Timeval::now();
    const TkCore::Timeval frameTime(info.presentationTime);

    updateStatistics();
    if (info.numTruncatedBytes > 0) {
        stop();
        return;
    }
    if (deliver(info, frameTime))
        continuePlaying();
    else
        stop();
}

bool DummySink::deliver(const FrameInfo &info, const TkCore::Timeval &frameTime)
{
    LiveMediaModuleContext *c = m_context;
    unsigned frameSize = info.frameSize;
    const TkCore::Timeval packetTime = c->nextPacketTime(TkCore::Timeval::now());
    const int64_t nowUs = c->watchdogNowMicros();
    // The gaps a stream shows are those before its pictures: the units of one H.264 or H.265 picture
    // (parameter sets, SEI, slices) come as frames of one time stamp within a millisecond.
    const bool newPicture = !m_framesDelivered || info.rtpTimestamp != m_lastRtpTimestamp;
    m_framesDelivered = true;
    m_lastRtpTimestamp = info.rtpTimestamp;
    if (c->m_frameReceived && newPicture) {
        c->m_longestFrameGapUs = std::max(c->m_longestFrameGapUs, nowUs - c->m_lastFrameMonotonicUs);
        c->m_frameGapShown = true;
    }
    c->m_lastFrameMonotonicUs = nowUs;
    c->m_frameReceived = true;
    if (c->m_keepAliveAnsweredSinceLoss)
        c->m_silentSinceConnectionLost = false;

    if (!c->m_contentTypeSent) {
        c->m_contentTypeSent = true;
        if (!c->notifyContentType(1, 0))
            return false;
    }

    const LiveMediaPayload payload =
        LiveMediaModuleContext::payloadOf(m_subsession->mediumName(), m_subsession->codecName());
    if (payload.isNull())
        return true; // not ours to deliver; the other subsessions go on

    IModuleDataInfos infos(payload.streamIndex, payload.packetType, packetTime);
    infos.setDataType(payload.dataType);
    infos.setFrameTime(frameTime);

    uint8_t *data = m_buffer.data();
    if (frameSize > 0 && (payload.packetType == PacketType::H264 || payload.packetType == PacketType::H265)) {
        if (!injectParameterSets(infos, data, frameSize))
            return false;
    }
    if (payload.dataType == DataType::video(DataType::VideoJPEG) && frameSize >= 3 &&
        !(data[frameSize - 2] == 0xFF && data[frameSize - 1] == 0xD9)) {
        // The buffer keeps SpareBytes past what the source may fill.
        data[frameSize] = 0xFF;
        data[frameSize + 1] = 0xD9;
        frameSize += 2;
    }
    infos.accessUnitEnd = info.marker;
    int32_t flags = 1;
    return c->notifyData(data, frameSize, &flags, &infos);
}

bool DummySink::deliverRecord(const std::string &record, const IModuleDataInfos &infos)
{
    if (record.empty())
        return true;
    IModuleDataInfos copy(infos);
    int32_t flags = 1;
    return m_context->notifyData(reinterpret_cast<const uint8_t *>(record.data()), uint32_t(record.size()), &flags,
                                 &copy);
}

bool DummySink::injectParameterSets(const IModuleDataInfos &infos, const uint8_t *nal, unsigned size)
{
    LiveMediaModuleContext *c = m_context;
    std::vector<std::string> records;
    // Parameter sets between the slices of one picture break it: they go only before its first slice
    // (first_mb_in_slice 0, first_slice_segment_in_pic_flag set: the first bit after the header).
    if (infos.packetType == PacketType::H264) {
        const int type = nal[0] & 0x1F;
        if (type == 7 || type == 8)
            c->m_h264ParameterSetsSeen = true;
        const bool firstSlice = size > 1 && (nal[1] & 0x80) != 0;
        if (type != 5 || !firstSlice || c->m_h264ParameterSetsSeen ||
            !m_subsession->hasAttribute("sprop-parameter-sets"))
            return true;
        records = parseSPropParameterSets(m_subsession->attrVal_str("sprop-parameter-sets"));
    } else {
        const int type = (nal[0] >> 1) & 0x3F;
        if (type == 33 || type == 34)
            c->m_h265ParameterSetsSeen = true;
        const bool firstSlice = size > 2 && (nal[2] & 0x80) != 0;
        // Every random access point (BLA, IDR and CRA pictures) needs them, not only IDR.
        if (type < 16 || type > 21 || !firstSlice || c->m_h265ParameterSetsSeen)
            return true;
        records =
            parseH265SPropParameterSets(m_subsession->attrVal_str("sprop-vps"), m_subsession->attrVal_str("sprop-sps"),
                                        m_subsession->attrVal_str("sprop-pps"));
    }
    for (const std::string &record : records)
        if (!deliverRecord(record, infos))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// LiveMediaModule

LiveMediaModule::LiveMediaModule(TkThreading::IModuleThreading *threading) : IAccessModule("livemedia", threading) {}

LiveMediaModule::~LiveMediaModule() = default;

bool LiveMediaModule::onInitialize()
{
    TkCore::logInfo("[Access::livemedia] Module initialized");
    m_state = StateInitialized;
    return true;
}

void LiveMediaModule::onDispose()
{
    TkCore::logInfo("[Access::livemedia] Module disposed");
    m_state = StateDisposed;
}

IAccessModuleContext *LiveMediaModule::createContext(int32_t verbosity)
{
    return new LiveMediaModuleContext(this, verbosity);
}

bool LiveMediaModule::supports(int32_t protocol) const
{
    return protocol == 3;
}

void LiveMediaModule::pause(IAccessModuleContext *) {}

void LiveMediaModule::resume(IAccessModuleContext *) {}

void LiveMediaModule::abort(IAccessModuleContext *context)
{
    TkCore::logInfo("[Access::livemedia] Aborting stream session");
    auto *c = dynamic_cast<LiveMediaModuleContext *>(context);
    if (!c)
        return;
    TkCore::logDebug("[Access::livemedia] Abort access");
    c->m_aborted = true;
    c->m_watchVariable = 1;
    c->scheduler().wakeUp();
    TkCore::logDebug("[Access::livemedia] Abort access done");
}

int32_t LiveMediaModule::start(IAccessModuleContext *context, const TkCore::Url &url, int32_t *options)
{
    auto *c = dynamic_cast<LiveMediaModuleContext *>(context);
    if (!c)
        return StartFailed;
    const TkCore::String logged = url.toString(TkCore::Url::ForLog);
    TkCore::logInfo("[Access::livemedia] Starting access to %s", logged.c_str() ? logged.c_str() : "");

    c->m_testRun = options && (*options & StartTestRun);
    c->m_useUdp = !(c->accessOptions() & OptionTcp);
    TkCore::logDebug("[Access::livemedia] Start with transport TCP: %d", c->m_useUdp ? 0 : 1);

    const TkCore::String source = url.toString(TkCore::Url::WithoutUserInfo);
    c->m_source = source.c_str() ? source.c_str() : "";
    c->m_client = std::make_unique<CustomRTSPClient>(c->environment(), c->m_source, c->verbosity(), c);
    c->m_client->setResponseTimeoutMs(c->m_requestTimeoutMs);
    c->m_client->setResolver(c->m_resolver);
    c->m_client->setPreferIpv4(c->m_useUdp);
    c->m_client->setConnectionLostHandler([c] { onControlConnectionLost(c); });
    TkCore::logDebug("[Access::livemedia] RTSP client created");

    // A connection test may run without a handler: it only needs the answer to DESCRIBE.
    const bool begun = c->handler() ? c->notifyBegin(c->m_source.c_str()) : c->m_testRun;
    if (!begun) {
        c->m_client.reset();
        return c->m_failed ? StartFailed : c->m_aborted ? StartAborted : StartEnded;
    }

    TkCore::logDebug("[Access::livemedia] Creating authenticator");
    const TkCore::String &user = url.userName();
    const TkCore::String &password = url.password();
    auto authenticator = std::make_unique<Authenticator>(user.c_str() ? user.c_str() : "",
                                                         password.c_str() ? password.c_str() : "", false);
    TkCore::logDebug("[Access::livemedia] Sending command OPTIONS");
    c->m_client->sendOptionsCommand(&LiveMediaModule::onOptions, authenticator.get());

    TkCore::logDebug("[Access::livemedia] Starting event loop: %d", int(c->m_watchVariable.load()));
    c->scheduler().doEventLoop(&c->m_watchVariable);
    TkCore::logDebug("[Access::livemedia] End of event loop");

    authenticator.reset();
    shutdown(c);

    c->m_watchVariable = WatchSessionOver;
    TkCore::logDebug("[Access::livemedia] Closing the stream.");
    c->m_subsessionIterator.reset();
    c->m_currentSubsession = nullptr;
    if (c->m_session) {
        c->scheduler().unscheduleDelayedTask(c->m_watchdogTimer);
        c->scheduler().unscheduleDelayedTask(c->m_durationTimer);
        c->m_session.reset();
    }
    c->scheduler().unscheduleDelayedTask(c->m_keepAliveTimer);
    c->m_watchdogTimer = 0;
    c->m_durationTimer = 0;
    c->forgetSession();
    c->m_client.reset();

    TkCore::logDebug("[Access::livemedia] Stream shutdown done");
    const int32_t result = c->m_failed ? StartFailed : c->m_aborted ? StartAborted : StartEnded;
    // Told before the end, so that handlers finish only what a normal end leaves (a held picture).
    c->setEndResult(result);
    c->notifyEnd(c->m_source.c_str());
    return result;
}

void LiveMediaModule::closeSink(LiveMediaModuleContext *, MediaSubsession *subsession)
{
    if (!subsession->sink)
        return;
    MediaSink *sink = subsession->sink;
    subsession->sink = nullptr;
    sink->stopPlaying();
    delete sink;
    if (subsession->rtcpInstance())
        subsession->rtcpInstance()->setByeHandler(nullptr);
}

void LiveMediaModule::shutdown(LiveMediaModuleContext *c)
{
    TkCore::logDebug("[Access::livemedia] Stream shutdown");
    if (c->m_session) {
        bool closed = false;
        for (const auto &sub : c->m_session->subsessions()) {
            if (sub->sink) {
                closeSink(c, sub.get());
                closed = true;
            }
        }
        if (closed && c->m_client)
            c->m_client->sendTeardownCommand(*c->m_session, nullptr);
    }
    c->m_watchVariable = WatchSessionOver;
}

namespace
{

LiveMediaModuleContext *contextOf(RTSPClient *client)
{
    auto *custom = static_cast<CustomRTSPClient *>(client);
    return custom ? custom->context() : nullptr;
}

// A refusal of the server (text "<code> <reason>") reaches the handler as its kind of error, which the cell
// shows; other failures keep the acquisition's own report.
void reportRefusal(LiveMediaModuleContext *c, int code, const std::string &text)
{
    int32_t kind = 0;
    if (code == 401)
        kind = ModuleError::Unauthorized;
    else if (code == 403)
        kind = ModuleError::Forbidden;
    else if (code == 404)
        kind = ModuleError::NotFound;
    if (kind == 0)
        return;
    const size_t space = text.find(' ');
    const std::string reason = space == std::string::npos ? std::string() : text.substr(space + 1);
    c->notifyError(
        ModuleError(kind, TkCore::String("rtsp"), TkCore::String::number(code), TkCore::String(reason.c_str())));
}

// A connection test is told why the server was not reached (refused, timed out, lost), the system's error
// number in the socket domain; a cell keeps the acquisition's own report of a failed start.
void reportUnreached(LiveMediaModuleContext *c, int code, const std::string &text)
{
    if (code >= 0 || !c->isTestRun())
        return;
    const int32_t kind = -code == ETIMEDOUT ? ModuleError::Timeout : ModuleError::Failure;
    const char *domain = -code == RTSPClient::HostNotFoundError ? AccessFailureReason::ResolverDomain
                                                                : AccessFailureReason::SocketDomain;
    c->notifyError(
        ModuleError(kind, TkCore::String(domain), TkCore::String::number(-code), TkCore::String(text.c_str())));
}

} // namespace

bool LiveMediaModule::sessionOver(const LiveMediaModuleContext *c)
{
    // Once shut down (or aborted) the answers still coming, such as the other requests that a lost
    // connection fails, change nothing and log nothing.
    return c->m_watchVariable.load() != 0;
}

void LiveMediaModule::fail(LiveMediaModuleContext *c)
{
    c->m_failed = true;
    shutdown(c);
}

void LiveMediaModule::onOptions(RTSPClient *client, int code, const std::string &text)
{
    LiveMediaModuleContext *c = contextOf(client);
    if (sessionOver(c))
        return;
    if (!RTSPClient::isSuccess(code)) {
        c->m_failed = true;
        if (code > 0)
            c->setStatusCode(code);
        TkCore::logWarning("[Access::livemedia] Failed to get a OPTIONS description: %s", text.c_str());
        reportRefusal(c, code, text);
        reportUnreached(c, code, text);
        shutdown(c);
        return;
    }
    TkCore::logDebug("[Access::livemedia] Got a OPTIONS description: %s", text.c_str());
    client->sendDescribeCommand(&LiveMediaModule::onDescribe);
}

void LiveMediaModule::onDescribe(RTSPClient *client, int code, const std::string &text)
{
    LiveMediaModuleContext *c = contextOf(client);
    if (sessionOver(c))
        return;
    // Kept on every run: the connection test and the retry after 401 read it.
    if (code > 0)
        c->setStatusCode(code);
    if (!RTSPClient::isSuccess(code)) {
        c->m_failed = true;
        TkCore::logWarning("[Access::livemedia] Failed to get a SDP description: %s", text.c_str());
        reportRefusal(c, code, text);
        reportUnreached(c, code, text);
        shutdown(c);
        return;
    }
    if (c->m_testRun) {
        shutdown(c);
        return;
    }
    if (c->m_verboseEnvironment)
        TkCore::logDebugLong("[Access::livemedia] Got a SDP description : %s", text.c_str());
    else
        TkCore::logDebug("[Access::livemedia] Got a SDP description");

    c->m_session = MediaSession::createNew(c->environment(), text);
    if (!c->m_session) {
        c->m_failed = true;
        TkCore::logError("[Access::livemedia] Failed to create a MediaSession object from the SDP description: %s",
                         c->environment().getResultMsg());
        shutdown(c);
        return;
    }
    if (!c->m_session->hasSubsessions()) {
        c->m_failed = true;
        TkCore::logError("[Access::livemedia] This session has no media subsessions");
        shutdown(c);
        return;
    }
    TkCore::logDebug("[Access::livemedia] Session name: %s", c->m_session->sessionName());
    TkCore::logDebug(c->m_useUdp ? "[Access::livemedia] Using transport UDP"
                                 : "[Access::livemedia] Using transport TCP");
    c->m_subsessionIterator = std::make_unique<MediaSubsessionIterator>(*c->m_session);
    setupNextSubsession(c);
}

void LiveMediaModule::setupNextSubsession(LiveMediaModuleContext *c)
{
    while (MediaSubsession *sub = c->m_subsessionIterator->next()) {
        c->m_currentSubsession = sub;
        TkCore::logDebug("[Access::livemedia] Initiate %s/%s subsession", sub->mediumName(), sub->codecName());
        if (!sub->initiate()) {
            TkCore::logWarning("[Access::livemedia] Failed to initiate the %s/%s subsession: %s", sub->mediumName(),
                               sub->codecName(), c->environment().getResultMsg());
            continue;
        }
        TkCore::logDebug("[Access::livemedia] Initiated the %s/%s subsession (client port %d)", sub->mediumName(),
                         sub->codecName(), int(sub->clientPortNum()));
        if (RTPSource *source = sub->rtpSource()) {
            if (iequals(sub->mediumName(), "video"))
                increaseReceiveBufferTo(c->environment(), source->socketNum(), VideoSocketBuffer);
            else if (iequals(sub->mediumName(), "audio"))
                increaseReceiveBufferTo(c->environment(), source->socketNum(), AudioSocketBuffer);
            source->setPacketReorderingThresholdTime(ReorderingThresholdUs);
        }
        c->m_client->sendSetupCommand(*sub, &LiveMediaModule::onSetup, false, !c->m_useUdp, false);
        return;
    }
    c->m_currentSubsession = nullptr;

    // Nothing to play: end here rather than wait for frames that cannot come.
    if (c->m_subsessionsSetUp == 0) {
        c->m_failed = true;
        TkCore::logError("[Access::livemedia] No subsession could be set up");
        shutdown(c);
        return;
    }
    MediaSession &session = *c->m_session;
    if (!session.absStartTime().empty()) {
        c->m_client->sendPlayCommand(session, &LiveMediaModule::onPlay, session.absStartTime().c_str(),
                                     session.absEndTime().empty() ? nullptr : session.absEndTime().c_str(), 1.0f);
    } else {
        c->m_duration = session.playEndTime() - session.playStartTime();
        c->m_client->sendPlayCommand(session, &LiveMediaModule::onPlay, 0.0, -1.0, 1.0f);
    }
}

void LiveMediaModule::onSetup(RTSPClient *client, int code, const std::string &text)
{
    LiveMediaModuleContext *c = contextOf(client);
    if (sessionOver(c))
        return;
    MediaSubsession *sub = c->m_currentSubsession;
    if (!sub) {
        shutdown(c);
        return;
    }
    if (code < 0 && !client->isConnected()) {
        // No answer at all (connection lost, refused or timed out): the server is not there for the next one.
        // A bad answer on a connection that stays is a refused track, as below.
        TkCore::logWarning("[Access::livemedia] Failed to set up the %s/%s subsession: %s", sub->mediumName(),
                           sub->codecName(), text.c_str());
        fail(c);
        return;
    }
    if (!RTSPClient::isSuccess(code)) {
        // A refused track fails the session only when no track plays (checked before PLAY).
        TkCore::logError("[Access::livemedia] Failed to set up the %s/%s subsession: %s", sub->mediumName(),
                         sub->codecName(), text.c_str());
    } else {
        TkCore::logDebug("[Access::livemedia] Set up the %s/%s subsession (client port %d)", sub->mediumName(),
                         sub->codecName(), int(sub->clientPortNum()));
        auto *sink = new DummySink(c, sub, c->m_sinkBufferSize);
        sub->sink = sink;
        TkCore::logDebug("[Access::livemedia] Created a data sink for the %s/%s subsession: %s", sub->mediumName(),
                         sub->codecName(), c->environment().getResultMsg());
        sub->miscPtr = client;
        ++c->m_subsessionsSetUp;
        sink->startPlaying(*sub->readSource(), [c, sub] { onSourceClosed(c, sub); });
        if (RTCPInstance *rtcp = sub->rtcpInstance())
            rtcp->setByeHandler([c, sub] { onBye(c, sub); });
        scheduleWatchdog(c);
    }
    setupNextSubsession(c);
}

void LiveMediaModule::onPlay(RTSPClient *client, int code, const std::string &text)
{
    LiveMediaModuleContext *c = contextOf(client);
    if (sessionOver(c))
        return;
    if (!RTSPClient::isSuccess(code)) {
        c->m_failed = true;
        TkCore::logError("[Access::livemedia] Failed to start playing session: %s", text.c_str());
        reportRefusal(c, code, text);
        shutdown(c);
        return;
    }
    if (c->m_duration > 0) {
        const double lengthened = c->m_duration + 2;
        c->scheduler().unscheduleDelayedTask(c->m_durationTimer);
        c->m_durationTimer =
            c->scheduler().scheduleDelayedTask(int64_t(lengthened * 1000000.0), [c] { onDurationTimer(c); });
        TkCore::logDebug("[Access::livemedia] Started playing session (for up to %f seconds)", lengthened);
    } else {
        TkCore::logDebug("[Access::livemedia] Started playing session");
    }
    c->notifyPlaying();
}

void LiveMediaModule::onSubsessionEnd(LiveMediaModuleContext *c, MediaSubsession *subsession)
{
    closeSink(c, subsession);
    for (const auto &sub : c->m_session->subsessions())
        if (sub->sink)
            return;
    shutdown(c);
}

void LiveMediaModule::onSourceClosed(LiveMediaModuleContext *c, MediaSubsession *subsession)
{
    // Only the end of the RTSP connection that carries the subsession closes its source: a lost camera, as
    // the watchdog decides for a stream over UDP, not the end of the stream (RTCP "BYE").
    TkCore::logWarning("[Access::livemedia] Lost the connection carrying the %s/%s subsession: %s",
                       subsession->mediumName(), subsession->codecName(), c->environment().getResultMsg());
    c->m_failed = true;
    onSubsessionEnd(c, subsession);
}

void LiveMediaModule::onBye(LiveMediaModuleContext *c, MediaSubsession *subsession)
{
    TkCore::logDebug("[Access::livemedia] Received RTCP \"BYE\" on %s/%s subsession", subsession->mediumName(),
                     subsession->codecName());
    onSubsessionEnd(c, subsession);
}

void LiveMediaModule::onDurationTimer(LiveMediaModuleContext *c)
{
    c->m_durationTimer = 0;
    shutdown(c);
}

void LiveMediaModule::scheduleWatchdog(LiveMediaModuleContext *c)
{
    // One chain per session: later subsessions do not start another.
    if (c->scheduler().isScheduled(c->m_watchdogTimer))
        return;
    const int64_t periodUs = c->keepAlivePeriodUs(c->m_client ? c->m_client->sessionTimeoutParameter() : 0);
    const int64_t stepUs = std::min(c->m_watchdogCheckUs, periodUs);
    c->m_watchdogTimer = c->scheduler().scheduleDelayedTask(stepUs, [c, stepUs] { onWatchdog(c, stepUs); });
    if (!c->scheduler().isScheduled(c->m_keepAliveTimer))
        scheduleKeepAlive(c, periodUs, true);
}

void LiveMediaModule::onWatchdog(LiveMediaModuleContext *c, int64_t stepUs)
{
    c->m_watchdogTimer = 0;
    c->m_watchdogElapsedUs += stepUs;
    // On the watchdog clock: a step of the wall clock neither ends nor stretches the session. Without any
    // frame, the session ends at the first check a whole watchdog interval after it was armed.
    int64_t ageMs = 0;
    if (c->m_frameReceived)
        ageMs = (c->watchdogNowMicros() - c->m_lastFrameMonotonicUs) / 1000;
    else if (c->m_watchdogElapsedUs >= c->m_watchdogIntervalUs)
        ageMs = std::numeric_limits<int64_t>::max();
    // A keep-alive answered over a new connection proves a server, not the stream: after a lost control
    // connection only frames do, and the silence counts from the later of the loss and the last frame. It must
    // outlast the gaps the stream itself has shown (a camera sending a picture every few seconds); a stream that
    // has shown none yet is left to the no-data time-out.
    const int64_t silentSinceUs = std::max(c->m_connectionLostUs, c->m_lastFrameMonotonicUs);
    if (c->m_silentSinceConnectionLost && c->m_frameGapShown &&
        c->watchdogNowMicros() - silentSinceUs >= c->lostConnectionSilenceUs()) {
        TkCore::logWarning("[Access::livemedia] No data received since the control connection was lost %d ms ago",
                           int((c->watchdogNowMicros() - c->m_connectionLostUs) / 1000));
        fail(c);
        return;
    }
    if (ageMs <= c->m_noDataTimeoutMs) {
        scheduleWatchdog(c);
        return;
    }
    c->m_failed = true;
    TkCore::logDebug("[Access::livemedia] No data received in the last %d ms", int(c->m_noDataTimeoutMs));
    shutdown(c);
}

void LiveMediaModule::scheduleKeepAlive(LiveMediaModuleContext *c, int64_t delayUs, bool regular)
{
    c->scheduler().unscheduleDelayedTask(c->m_keepAliveTimer);
    c->m_keepAliveDueUs = c->scheduler().now() + delayUs;
    c->m_keepAliveTimer = c->scheduler().scheduleDelayedTask(delayUs, [c, regular] {
        c->m_keepAliveTimer = 0;
        sendKeepAlive(c, regular);
    });
}

void LiveMediaModule::sendKeepAlive(LiveMediaModuleContext *c, bool regular)
{
    if (sessionOver(c) || !c->m_client)
        return;
    if (regular)
        c->m_keepAliveHastened = false;
    // Servers answer OPTIONS without looking at the session; GET_PARAMETER, where offered, is checked against it.
    c->m_keepAliveWithGetParameter = c->m_session && c->m_client->serverSupports("GET_PARAMETER");
    if (c->m_keepAliveWithGetParameter)
        c->m_client->sendGetParameterCommand(*c->m_session, &LiveMediaModule::onKeepAlive);
    else
        c->m_client->sendOptionsCommand(&LiveMediaModule::onKeepAlive);
    scheduleKeepAlive(c, c->keepAlivePeriodUs(c->m_client->sessionTimeoutParameter()), true);
}

void LiveMediaModule::onControlConnectionLost(LiveMediaModuleContext *c)
{
    if (sessionOver(c) || c->m_subsessionsSetUp == 0 || !c->m_client || !c->m_client->sessionConnectionLost())
        return;
    // Its streams over UDP may go on (a server closing every connection after its answer) or have stopped with
    // it: the watchdog decides on the frames from here.
    if (!c->m_silentSinceConnectionLost) {
        c->m_silentSinceConnectionLost = true;
        c->m_connectionLostUs = c->watchdogNowMicros();
        c->m_keepAliveAnsweredSinceLoss = false;
    }
    // A server that restarted closed the connection of a session it no longer knows, while its streams over UDP
    // simply stop: ask it about the session soon rather than at the next period. Once per period, so that a
    // server closing every connection after its answer hears from the session twice a period at most.
    if (c->m_keepAliveHastened || !c->scheduler().isScheduled(c->m_keepAliveTimer) ||
        c->m_keepAliveDueUs - c->scheduler().now() <= c->m_watchdogCheckUs)
        return;
    c->m_keepAliveHastened = true;
    TkCore::logDebug("[Access::livemedia] Lost the control connection of the session, keep-alive in %d ms",
                     int(c->m_watchdogCheckUs / 1000));
    scheduleKeepAlive(c, c->m_watchdogCheckUs, false);
}

void LiveMediaModule::onKeepAlive(RTSPClient *client, int code, const std::string &text)
{
    LiveMediaModuleContext *c = contextOf(client);
    if (sessionOver(c))
        return;
    if (RTSPClient::isSuccess(code)) {
        if (!client->sessionConnectionLost()) {
            c->m_keepAliveNamesSession = c->m_keepAliveNamesSession || client->lastAnswerNamedSession();
            return;
        }
        // Over a new connection: a server that named the session in its answers and no longer does is
        // another instance, which knows nothing of the session.
        if (c->m_keepAliveNamesSession && !client->lastAnswerNamedSession()) {
            TkCore::logWarning("[Access::livemedia] The server no longer knows the session after the control "
                               "connection was lost");
            fail(c);
            return;
        }
        c->m_keepAliveAnsweredSinceLoss = true;
        return;
    }
    if (code == 454) {
        TkCore::logWarning("[Access::livemedia] The server no longer knows the session: %s", text.c_str());
        fail(c);
        return;
    }
    if (c->m_keepAliveWithGetParameter)
        TkCore::logWarning("[Access::livemedia] Failed to get a GET_PARAMETER answer: %s", text.c_str());
    else
        TkCore::logWarning("[Access::livemedia] Failed to get a OPTIONS description: %s", text.c_str());
    // A server that answers, even with an error status, is still there, over a new connection as well as over
    // the session's own; so is one that leaves the keep-alive unanswered on a connection that stays (the
    // frames decide). One that cannot be reached at all (connection refused, reset or closed) is gone, and its
    // streams over UDP with it.
    if (code > 0 && client->sessionConnectionLost())
        c->m_keepAliveAnsweredSinceLoss = true;
    else if (code < 0 && !client->isConnected())
        fail(c);
}

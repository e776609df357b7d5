#pragma once
// The per-use request state that travels with a device operation about one
// stream, channel, IO port or event source.

#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceEventType.h"
#include "devices/model/VideoTypes.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

namespace TkDevice
{

class DeviceContext
{
public:
    // Bits of playbackFlags.
    static constexpr int32_t PlaybackBackward = 0x2;
    static constexpr int32_t PlaybackClosestFrame = 0x4;
    // Bit of accessOptions: RTP over TCP.
    static constexpr int32_t AccessOptionRtpOverTcp = 0x1;

    DeviceContext() = default;
    DeviceContext(const DeviceContext &) = default;
    DeviceContext &operator=(const DeviceContext &) = default;
    virtual ~DeviceContext() = default;
    virtual DeviceContext *clone() const { return new DeviceContext(*this); }

    bool operator==(const DeviceContext &other) const;
    bool operator!=(const DeviceContext &other) const { return !(*this == other); }

    int32_t accessProtocol() const { return m_accessProtocol; }
    void setAccessProtocol(int32_t v) { m_accessProtocol = v; }
    bool hasAccessProtocol() const { return m_accessProtocol != -1; }
    // Empty for -1 or an unknown kind.
    TkCore::String accessProtocolName() const;
    // Exact name; -1 for null, empty or unknown names.
    void setAccessProtocolName(const TkCore::String &name);
    int32_t accessPort() const { return m_accessPort; }
    void setAccessPort(int32_t v) { m_accessPort = v; }
    int32_t accessLoop() const { return m_accessLoop; }
    void setAccessLoop(int32_t v) { m_accessLoop = v; }
    int32_t accessLoopIntervalMs() const { return m_accessLoopIntervalMs; }
    void setAccessLoopIntervalMs(int32_t v) { m_accessLoopIntervalMs = v; }
    int32_t accessOptions() const { return m_accessOptions; }
    void setAccessOptions(int32_t v) { m_accessOptions = v; }
    const TkCore::String &requestUri() const { return m_requestUri; }
    void setRequestUri(const TkCore::String &v) { m_requestUri = v; }
    bool useLoopback() const { return m_useLoopback; }
    void setUseLoopback(bool v) { m_useLoopback = v; }
    bool accessStatistics() const { return m_accessStatistics; }
    void setAccessStatistics(bool v) { m_accessStatistics = v; }

    const DeviceChannelIdList &channelIds() const { return m_channelIds; }
    DeviceChannelIdList &channelIds() { return m_channelIds; }
    void setChannelIds(const DeviceChannelIdList &ids) { m_channelIds = ids; }
    // The first id, or an empty text.
    TkCore::String channelId() const;
    // Replaces the list by this one id (none when the id is empty).
    void setChannelId(const TkCore::String &id);
    void addChannelId(const TkCore::String &id) { m_channelIds.append(id); }

    TkCore::String type() const { return m_type; }
    void setType(const TkCore::String &v) { m_type = v; }
    bool isVideo() const { return m_type == "video"; }
    bool isAudio() const { return m_type == "audio"; }
    bool isIOPort() const { return m_type == "ioport"; }
    bool isEvent() const { return m_type == "event"; }

    const TkCore::String &codec() const { return m_codec; }
    void setCodec(const TkCore::String &v) { m_codec = v; }
    const TkCore::String &videoCrop() const { return m_videoCrop; }
    void setVideoCrop(const TkCore::String &v) { m_videoCrop = v; }

    const IVideoFrameRate &frameRate() const { return m_frameRate; }
    IVideoFrameRate &frameRate() { return m_frameRate; }
    void setFrameRate(const IVideoFrameRate &v) { m_frameRate = v; }
    void setFrameRate(int count, int unit) { m_frameRate = IVideoFrameRate(count, unit); }
    // "25/s" and the like; an unknown unit gives a null frame rate.
    void setFrameRate(const TkCore::String &text);
    int32_t frameCount() const { return m_frameCount; }
    void setFrameCount(int32_t v) { m_frameCount = v; }
    int32_t rotation() const { return m_rotation; }
    void setRotation(int32_t v) { m_rotation = v; }
    const IVideoResolution &resolution() const { return m_resolution; }
    IVideoResolution &resolution() { return m_resolution; }
    void setResolution(const IVideoResolution &v) { m_resolution = v; }
    // Set only on a private copy made to play a stream variant: its resolution
    // then wins over the one the stream profile named by the codec asks for.
    bool resolutionOverProfile() const { return m_resolutionOverProfile; }
    void setResolutionOverProfile(bool v) { m_resolutionOverProfile = v; }

    const TkCore::Timeval &startTime() const { return m_startTime; }
    TkCore::Timeval &startTime() { return m_startTime; }
    void setStartTime(const TkCore::Timeval &v) { m_startTime = v; }
    const TkCore::Timeval &endTime() const { return m_endTime; }
    TkCore::Timeval &endTime() { return m_endTime; }
    void setEndTime(const TkCore::Timeval &v) { m_endTime = v; }
    int32_t playbackFlags() const { return m_playbackFlags; }
    void setPlaybackFlags(int32_t v) { m_playbackFlags = v; }
    int32_t speed() const { return m_speed; }
    void setSpeed(int32_t v) { m_speed = v; }
    int32_t profileMode() const { return m_profileMode; }
    void setProfileMode(int32_t v) { m_profileMode = v; }
    int32_t quality() const { return m_quality; }
    void setQuality(int32_t v) { m_quality = v; }
    bool keyframe() const { return m_keyframe; }
    void setKeyframe(bool v) { m_keyframe = v; }

    bool activateOutputEnabled() const { return m_activateOutputEnabled; }
    void setActivateOutputEnabled(bool v) { m_activateOutputEnabled = v; }
    int32_t activateOutputDuration() const { return m_activateOutputDuration; }
    void setActivateOutputDuration(int32_t v) { m_activateOutputDuration = v; }
    bool deactivateOutputEnabled() const { return m_deactivateOutputEnabled; }
    void setDeactivateOutputEnabled(bool v) { m_deactivateOutputEnabled = v; }
    int32_t deactivateOutputDuration() const { return m_deactivateOutputDuration; }
    void setDeactivateOutputDuration(int32_t v) { m_deactivateOutputDuration = v; }

    int32_t analyzeType() const { return m_analyzeType; }
    void setAnalyzeType(int32_t v) { m_analyzeType = v; }
    const TkCore::Timeval &analyzeStartTime() const { return m_analyzeStartTime; }
    TkCore::Timeval &analyzeStartTime() { return m_analyzeStartTime; }
    void setAnalyzeStartTime(const TkCore::Timeval &v) { m_analyzeStartTime = v; }
    const TkCore::Timeval &analyzeEndTime() const { return m_analyzeEndTime; }
    TkCore::Timeval &analyzeEndTime() { return m_analyzeEndTime; }
    void setAnalyzeEndTime(const TkCore::Timeval &v) { m_analyzeEndTime = v; }
    int32_t analyzeStreamId() const { return m_analyzeStreamId; }
    void setAnalyzeStreamId(int32_t v) { m_analyzeStreamId = v; }
    bool cashEvent() const { return m_cashEvent; }
    void setCashEvent(bool v) { m_cashEvent = v; }
    bool includeEvents() const { return m_includeEvents; }
    void setIncludeEvents(bool v) { m_includeEvents = v; }
    TkCore::String eventGroupId() const { return m_eventGroupId; }
    void setEventGroupId(const TkCore::String &v) { m_eventGroupId = v; }
    const DeviceEventTypeList &eventTypes() const { return m_eventTypes; }
    DeviceEventTypeList &eventTypes() { return m_eventTypes; }
    void setEventTypes(const DeviceEventTypeList &v) { m_eventTypes = v; }

private:
    int32_t m_accessProtocol = -1;
    int32_t m_accessPort = -1;
    int32_t m_accessLoop = 0;
    int32_t m_accessLoopIntervalMs = -1;
    int32_t m_accessOptions = 0;
    TkCore::String m_requestUri;
    bool m_useLoopback = false;
    bool m_accessStatistics = false;
    DeviceChannelIdList m_channelIds;
    TkCore::String m_type = "video";
    TkCore::String m_codec;
    TkCore::String m_videoCrop;
    IVideoFrameRate m_frameRate;
    int32_t m_frameCount = 0;
    int32_t m_rotation = 0;
    IVideoResolution m_resolution;
    bool m_resolutionOverProfile = false;
    TkCore::Timeval m_startTime;
    TkCore::Timeval m_endTime;
    int32_t m_playbackFlags = 0;
    int32_t m_speed = 0;
    int32_t m_profileMode = 0;
    int32_t m_quality = 0;
    bool m_keyframe = false;
    bool m_activateOutputEnabled = true;
    int32_t m_activateOutputDuration = -1;
    bool m_deactivateOutputEnabled = true;
    int32_t m_deactivateOutputDuration = -1;
    int32_t m_analyzeType = 0;
    TkCore::Timeval m_analyzeStartTime;
    TkCore::Timeval m_analyzeEndTime;
    int32_t m_analyzeStreamId = 0;
    bool m_cashEvent = false;
    bool m_includeEvents = false;
    TkCore::String m_eventGroupId;
    DeviceEventTypeList m_eventTypes;
};

} // namespace TkDevice

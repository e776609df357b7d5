#include "devices/model/DeviceContext.h"

#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

bool sameTime(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.seconds() == b.seconds() && a.microseconds() == b.microseconds();
}

} // namespace

TkCore::String DeviceContext::accessProtocolName() const
{
    const TkCore::String name = IAccessProtocol::name(m_accessProtocol);
    return name.isNull() ? TkCore::String("") : name;
}

void DeviceContext::setAccessProtocolName(const TkCore::String &name)
{
    m_accessProtocol = IAccessProtocol::fromName(name, false);
}

TkCore::String DeviceContext::channelId() const
{
    if (m_channelIds.isEmpty())
        return TkCore::String("");
    return m_channelIds.at(0);
}

void DeviceContext::setChannelId(const TkCore::String &id)
{
    m_channelIds.clear();
    if (!id.isEmpty())
        m_channelIds.append(id);
}

void DeviceContext::setFrameRate(const TkCore::String &text)
{
    m_frameRate = IVideoFrameRate(TkCore::Frequency::parse(text.c_str()));
}

bool DeviceContext::operator==(const DeviceContext &o) const
{
    return m_accessProtocol == o.m_accessProtocol && m_accessPort == o.m_accessPort && m_accessLoop == o.m_accessLoop &&
           m_accessLoopIntervalMs == o.m_accessLoopIntervalMs && m_accessOptions == o.m_accessOptions &&
           m_requestUri == o.m_requestUri && m_useLoopback == o.m_useLoopback &&
           m_accessStatistics == o.m_accessStatistics && m_channelIds == o.m_channelIds && m_type == o.m_type &&
           m_codec == o.m_codec && m_videoCrop == o.m_videoCrop && m_frameRate.count() == o.m_frameRate.count() &&
           m_frameRate.period() == o.m_frameRate.period() && m_frameCount == o.m_frameCount &&
           m_rotation == o.m_rotation && m_resolution == o.m_resolution &&
           m_resolutionOverProfile == o.m_resolutionOverProfile && sameTime(m_startTime, o.m_startTime) &&
           sameTime(m_endTime, o.m_endTime) && m_playbackFlags == o.m_playbackFlags && m_speed == o.m_speed &&
           m_profileMode == o.m_profileMode && m_quality == o.m_quality && m_keyframe == o.m_keyframe &&
           m_activateOutputEnabled == o.m_activateOutputEnabled &&
           m_activateOutputDuration == o.m_activateOutputDuration &&
           m_deactivateOutputEnabled == o.m_deactivateOutputEnabled &&
           m_deactivateOutputDuration == o.m_deactivateOutputDuration && m_analyzeType == o.m_analyzeType &&
           sameTime(m_analyzeStartTime, o.m_analyzeStartTime) && sameTime(m_analyzeEndTime, o.m_analyzeEndTime) &&
           m_analyzeStreamId == o.m_analyzeStreamId && m_cashEvent == o.m_cashEvent &&
           m_includeEvents == o.m_includeEvents && m_eventGroupId == o.m_eventGroupId && m_eventTypes == o.m_eventTypes;
}

} // namespace TkDevice

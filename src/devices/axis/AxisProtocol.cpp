#include "devices/axis/AxisProtocol.h"

#include "devices/axis/AxisEvents.h"
#include "devices/axis/AxisLimits.h"
#include "media/types/AudioParameters.h"
#include "toolkit/system/Http.h"

namespace TkDevice
{

namespace
{

constexpr int kProtocolOk = 200;
constexpr int kPostMethod = 1;
constexpr const char *kEncodedBackslash = "%5C";

} // namespace

TkCore::String AxisProtocol::ioActionValue(int port, bool activate, int duration)
{
    if (activate)
        return duration < 1 ? TkCore::String::format("%d:%c", port, '/')
                            : TkCore::String::format("%d:%c%d%s", port, '/', duration, kEncodedBackslash);
    return duration < 1 ? TkCore::String::format("%d:%s", port, kEncodedBackslash)
                        : TkCore::String::format("%d:%s%d%c", port, kEncodedBackslash, duration, '/');
}

bool AxisProtocol::switchOutput(const DeviceContext *context, bool activate, int duration)
{
    if (!m_device)
        return false;
    TkCore::Url url = m_device->url(context);
    url.setPath(AxisPaths::IOPort);
    if (context)
        url.addQueryItem("action", ioActionValue(context->channelId().toInt(nullptr, 10), activate, duration));
    return m_device->executeUrlExpect(url, kProtocolOk);
}

bool AxisProtocol::activateIOOutput(const DeviceContext *context, int duration)
{
    return switchOutput(context, true, duration);
}

bool AxisProtocol::deactivateIOOutput(const DeviceContext *context, int duration)
{
    return switchOutput(context, false, duration);
}

bool AxisProtocol::playAudioPreset(const DeviceContext *context, const IAudioPreset &preset)
{
    if (!m_device)
        return false;
    TkCore::Url url = m_device->url(context);
    url.setPath(AxisPaths::MediaClip);
    url.addQueryItem("action", "play");
    url.addQueryItem("clip", preset.id());
    return m_device->executeUrlExpect(url, kProtocolOk);
}

TkCore::Vector<TkAudio::AudioParameters> *AxisProtocol::audioOutputParameters(const DeviceContext *, int format)
{
    TkCore::Vector<TkAudio::AudioParameters> *list = nullptr;
    if (format == AxisAudio::FormatPcmu) {
        list = new TkCore::Vector<TkAudio::AudioParameters>();
        list->append(TkAudio::AudioParameters(0, 64000, 8000, 1));
    } else if (format == AxisAudio::FormatG726) {
        list = new TkCore::Vector<TkAudio::AudioParameters>();
        list->append(TkAudio::AudioParameters(TkAudio::SampleFormatNone, 32000, 8000, 1));
    }
    return list;
}

IAudioRequest *AxisProtocol::sendAudioOutput(const DeviceContext *context, int format)
{
    TkCore::Url url = m_device ? m_device->url(context) : TkCore::Url();
    url.setPath(AxisPaths::AudioTransmit);
    TkCore::HttpRequest request;
    request.setUrl(url);
    request.setMethod(kPostMethod);
    if (format == AxisAudio::FormatPcmu)
        request.setHeader("Content-Type", "audio/basic");
    else if (format == AxisAudio::FormatG726)
        request.setHeader("Content-Type", "audio/G726-32");
    request.setHeader("Connection", "Keep-Alive");
    return new IAudioRequest(request, IAudioRequest::ModeContinuous);
}

DeviceContext *AxisProtocol::createEventContext(int eventType)
{
    if (!m_device)
        return nullptr;
    DeviceContext *context = m_device->createContext();
    if (context)
        context->eventTypes().append(eventType);
    return context;
}

int AxisProtocol::providerOfGroup(const DeviceContext *context)
{
    if (context) {
        const TkCore::String group = context->eventGroupId();
        if (group.equalsIgnoreCase("AxisPerimeterDefender"))
            return DeviceEventProvider::AxisPerimeterDefender;
        if (group.equalsIgnoreCase("SafeZoneEdge"))
            return DeviceEventProvider::SafeZoneEdge;
    }
    return DeviceEventProvider::Axis;
}

IDeviceEventStreamHandler *AxisProtocol::createEventStreamHandler(const DeviceContext *context)
{
    return new AxisDeviceEventHandler(providerOfGroup(context));
}

bool AxisProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    if (!m_device)
        return false;
    return loadParameterGroups(m_device->url(nullptr), options.sections(), properties);
}

} // namespace TkDevice

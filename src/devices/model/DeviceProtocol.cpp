#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

TkCore::StreamUrl DeviceProtocol::streamUrl(const DeviceContext *)
{
    return TkCore::StreamUrl();
}

bool DeviceProtocol::ptzMove(const DeviceContext *, float, float)
{
    return false;
}

bool DeviceProtocol::ptzMoveRelative(const DeviceContext *, int, int, int)
{
    return false;
}

bool DeviceProtocol::ptzAreaZoom(const DeviceContext *, float, float, float, float)
{
    return false;
}

bool DeviceProtocol::ptzContinuousStart(const DeviceContext *, int, int, int)
{
    return false;
}

bool DeviceProtocol::ptzContinuousStop(const DeviceContext *)
{
    return false;
}

bool DeviceProtocol::ptzGotoPreset(const DeviceContext *, const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::ptzSavePreset(const DeviceContext *, const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::ptzDeletePreset(const DeviceContext *, const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::startGuardTour(const DeviceContext *, const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::stopGuardTour(const DeviceContext *, const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::doorState(const DeviceContext *, int32_t *, int32_t *, int32_t *)
{
    return false;
}

bool DeviceProtocol::doorAccess(const DeviceContext *)
{
    return false;
}

bool DeviceProtocol::doorLock(const DeviceContext *)
{
    return false;
}

bool DeviceProtocol::doorUnlock(const DeviceContext *)
{
    return false;
}

bool DeviceProtocol::activateIOOutput(const DeviceContext *, int)
{
    return false;
}

bool DeviceProtocol::deactivateIOOutput(const DeviceContext *, int)
{
    return false;
}

DeviceContext *DeviceProtocol::createEventContext(int)
{
    return nullptr;
}

IDeviceEventStreamHandler *DeviceProtocol::createEventStreamHandler(const DeviceContext *)
{
    return nullptr;
}

TkCore::Vector<TkAudio::AudioParameters> *DeviceProtocol::audioOutputParameters(const DeviceContext *, int)
{
    return nullptr;
}

IAudioRequest *DeviceProtocol::sendAudioOutput(const DeviceContext *, int)
{
    return nullptr;
}

bool DeviceProtocol::playAudioPreset(const DeviceContext *, const IAudioPreset &)
{
    return false;
}

bool DeviceProtocol::triggerProgram(const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::activateProgram(const TkCore::String &)
{
    return false;
}

bool DeviceProtocol::deactivateProgram(const TkCore::String &)
{
    return false;
}

IDeviceEventStreamHandler::~IDeviceEventStreamHandler()
{
    m_events.deleteAll();
}

void IDeviceEventStreamHandler::takeEvents(DeviceEventList &target)
{
    for (unsigned i = 0; i < m_events.size(); ++i)
        target.append(m_events.at(static_cast<int>(i)));
    m_events.clear();
}

bool IDeviceEventListParserHandler::addEvent(DeviceEvent *event)
{
    if (!m_eventList || !event)
        return false;
    m_eventList->append(event);
    return true;
}

} // namespace TkDevice

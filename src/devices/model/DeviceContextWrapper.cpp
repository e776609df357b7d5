#include "devices/model/DeviceContextWrapper.h"

namespace TkDevice
{

Device *IDeviceContextWrapper::boundDevice() const
{
    Device *d = device();
    return d && context() ? d : nullptr;
}

bool IDeviceContextWrapper::loadProperties(int sections, int flags)
{
    Device *d = device();
    return d && d->loadProperties(DevicePropertiesLoadOptions(sections, flags), false);
}

bool IDeviceContextWrapper::hasStreamSelector(int kind) const
{
    Device *d = boundDevice();
    return d && d->hasStreamSelector(context(), kind);
}

TkCore::String IDeviceContextWrapper::channelIdOfType(const TkCore::String &type) const
{
    Device *d = device();
    return d ? d->channelIdOfType(type) : TkCore::String();
}

bool IDeviceContextWrapper::hasVideoCapability(int capability) const
{
    Device *d = boundDevice();
    return d && d->hasVideoCapability(context(), capability);
}

bool IDeviceContextWrapper::doorModes(int mode) const
{
    Device *d = boundDevice();
    return d && d->doorModes(context(), mode);
}

bool IDeviceContextWrapper::ptzCapabilities(int capability) const
{
    Device *d = boundDevice();
    return d && d->ptzCapabilities(context(), capability);
}

bool IDeviceContextWrapper::hasAudioCapability(int capability) const
{
    Device *d = boundDevice();
    return d && d->hasAudioCapability(context(), capability);
}

bool IDeviceContextWrapper::isOverviewAvailable() const
{
    Device *d = boundDevice();
    return d && d->isOverviewAvailable(context());
}

TkCore::StreamUrl IDeviceContextWrapper::overviewUrl() const
{
    Device *d = boundDevice();
    return d ? d->overviewUrl(context()) : TkCore::StreamUrl();
}

TkCore::Url IDeviceContextWrapper::streamUrl() const
{
    Device *d = device();
    if (!d)
        return TkCore::Url();
    const TkCore::StreamUrl url = d->streamUrl(context());
    return static_cast<const TkCore::Url &>(url);
}

IVideoPresetList *IDeviceContextWrapper::ptzPresets() const
{
    Device *d = boundDevice();
    return d ? d->ptzPresets(context()) : nullptr;
}

bool IDeviceContextWrapper::ptzMove(float x, float y) const
{
    Device *d = boundDevice();
    return d && d->ptzMove(context(), x, y);
}

bool IDeviceContextWrapper::ptzMoveRelative(int pan, int tilt, int zoom) const
{
    Device *d = boundDevice();
    return d && d->ptzMoveRelative(context(), pan, tilt, zoom);
}

bool IDeviceContextWrapper::ptzAreaZoom(float x1, float y1, float x2, float y2) const
{
    Device *d = boundDevice();
    return d && d->ptzAreaZoom(context(), x1, y1, x2, y2);
}

bool IDeviceContextWrapper::ptzContinuousStart(int pan, int tilt, int zoom) const
{
    Device *d = boundDevice();
    return d && d->ptzContinuousStart(context(), pan, tilt, zoom);
}

bool IDeviceContextWrapper::ptzContinuousStop() const
{
    Device *d = boundDevice();
    return d && d->ptzContinuousStop(context());
}

int IDeviceContextWrapper::presetNameEncoding() const
{
    Device *d = boundDevice();
    return d ? d->presetNameEncoding() : 0;
}

bool IDeviceContextWrapper::ptzGotoPreset(const TkCore::String &preset) const
{
    Device *d = boundDevice();
    return d && d->ptzGotoPreset(context(), preset);
}

bool IDeviceContextWrapper::ptzSavePreset(const TkCore::String &preset) const
{
    Device *d = boundDevice();
    return d && d->ptzSavePreset(context(), preset);
}

bool IDeviceContextWrapper::ptzDeletePreset(const TkCore::String &preset) const
{
    Device *d = boundDevice();
    return d && d->ptzDeletePreset(context(), preset);
}

IVideoGuardTourList *IDeviceContextWrapper::guardTours() const
{
    Device *d = boundDevice();
    return d ? d->guardTours(context()) : nullptr;
}

bool IDeviceContextWrapper::startGuardTour(const TkCore::String &tour) const
{
    Device *d = boundDevice();
    return d && d->startGuardTour(context(), tour);
}

bool IDeviceContextWrapper::stopGuardTour(const TkCore::String &tour) const
{
    Device *d = boundDevice();
    return d && d->stopGuardTour(context(), tour);
}

IAudioPresetList *IDeviceContextWrapper::audioPresets() const
{
    Device *d = boundDevice();
    return d ? d->audioPresets(context()) : nullptr;
}

IAudioPreset IDeviceContextWrapper::audioPreset(const TkCore::String &id) const
{
    Device *d = boundDevice();
    return d ? d->audioPreset(context(), id) : IAudioPreset();
}

bool IDeviceContextWrapper::playAudioPreset(const IAudioPreset &preset) const
{
    Device *d = boundDevice();
    return d && d->playAudioPreset(context(), preset);
}

bool IDeviceContextWrapper::isIOPort() const
{
    Device *d = boundDevice();
    return d && d->isIOPort();
}

bool IDeviceContextWrapper::doorState(int32_t *mode, int32_t *door, int32_t *lock) const
{
    Device *d = boundDevice();
    return d && d->doorState(context(), mode, door, lock);
}

bool IDeviceContextWrapper::doorAccess() const
{
    Device *d = boundDevice();
    return d && d->doorAccess(context());
}

bool IDeviceContextWrapper::doorLock() const
{
    Device *d = boundDevice();
    return d && d->doorLock(context());
}

bool IDeviceContextWrapper::doorUnlock() const
{
    Device *d = boundDevice();
    return d && d->doorUnlock(context());
}

bool IDeviceContextWrapper::canOverrideIOOutputDuration() const
{
    Device *d = boundDevice();
    return d && d->canOverrideIOOutputDuration(context());
}

bool IDeviceContextWrapper::canActivateIOOutput() const
{
    Device *d = boundDevice();
    return d && d->canActivateIOOutput(context());
}

bool IDeviceContextWrapper::canDeactivateIOOutput() const
{
    Device *d = boundDevice();
    return d && d->canDeactivateIOOutput(context());
}

bool IDeviceContextWrapper::activateIOOutput(int duration) const
{
    Device *d = boundDevice();
    DeviceContext *c = context();
    if (!d || !c || !c->activateOutputEnabled())
        return false;
    if (duration < 0)
        duration = c->activateOutputDuration();
    return d->activateIOOutput(c, duration);
}

bool IDeviceContextWrapper::deactivateIOOutput(int duration) const
{
    Device *d = boundDevice();
    DeviceContext *c = context();
    if (!d || !c || !c->deactivateOutputEnabled())
        return false;
    if (duration < 0)
        duration = c->deactivateOutputDuration();
    return d->deactivateIOOutput(c, duration);
}

bool IDeviceContextWrapper::isInputPort() const
{
    Device *d = boundDevice();
    DeviceContext *c = context();
    return d && c && (c->isIOPort() || c->isEvent()) && d->isIOInput(c);
}

bool IDeviceContextWrapper::isOutputPort() const
{
    Device *d = boundDevice();
    DeviceContext *c = context();
    return d && c && c->isIOPort() && d->isIOOutput(c);
}

bool IDeviceContextWrapper::isDoor() const
{
    Device *d = boundDevice();
    DeviceContext *c = context();
    return d && c && c->isIOPort() && d->isDoor(c);
}

bool IDeviceContextWrapper::isEventsAvailable() const
{
    Device *d = boundDevice();
    return d && d->isEventsAvailable(context());
}

bool IDeviceContextWrapper::eventAccess(int kind, const TkCore::String &groupId) const
{
    Device *d = boundDevice();
    return d && d->eventAccess(context(), kind, groupId);
}

bool IDeviceContextWrapper::supportsEventType(DeviceEventType::Type type, const TkCore::String &groupId) const
{
    Device *d = boundDevice();
    return d && d->supportsEventType(context(), type, groupId);
}

void IDeviceContextWrapper::supportedEventTypes(DeviceEventTypeList &types, const TkCore::String &groupId) const
{
    if (Device *d = boundDevice())
        d->supportedEventTypes(context(), types, groupId);
}

void IDeviceContextWrapper::channelEventTypes(DeviceEventTypeList &types, bool enabledOnly) const
{
    if (Device *d = boundDevice())
        d->channelEventTypes(context(), types, enabledOnly);
}

bool IDeviceContextWrapper::hasChannelEventTypes(bool enabledOnly) const
{
    DeviceEventTypeList types;
    if (Device *d = boundDevice())
        d->channelEventTypes(context(), types, enabledOnly);
    return !types.isEmpty();
}

void IDeviceContextWrapper::channelEventTypeFlags(DeviceEventTypeList &types) const
{
    if (Device *d = boundDevice())
        d->channelEventTypeFlags(context(), types);
}

TkCore::Vector<DeviceEventGroup> *IDeviceContextWrapper::eventGroups(const TkCore::String &channelType) const
{
    Device *d = boundDevice();
    return d ? d->eventGroups(context(), channelType) : nullptr;
}

DeviceEventGroup IDeviceContextWrapper::eventGroup(const TkCore::String &groupId) const
{
    DeviceEventGroup result;
    Device *d = boundDevice();
    if (!d)
        return result;
    TkCore::Vector<DeviceEventGroup> *groups = d->eventGroups(context(), TkCore::String(""));
    if (!groups)
        return result;
    // A later group with the same id replaces an earlier one.
    for (unsigned i = 0; i < groups->size(); ++i)
        if (groups->at(static_cast<int>(i)).id() == groupId)
            result = groups->at(static_cast<int>(i));
    delete groups;
    return result;
}

TkCore::Vector<DeviceEventProvider::Type> *IDeviceContextWrapper::eventProviders() const
{
    Device *d = boundDevice();
    return d ? d->eventProviders(context()) : nullptr;
}

IDeviceEventStreamHandler *IDeviceContextWrapper::createEventStreamHandler() const
{
    Device *d = boundDevice();
    return d ? d->createEventStreamHandler(context()) : nullptr;
}

TkCore::Vector<DeviceEvent> *IDeviceContextWrapper::events(bool enabledOnly) const
{
    Device *d = boundDevice();
    return d ? d->events(context(), enabledOnly) : nullptr;
}

bool IDeviceContextWrapper::canCreateVirtualEventType() const
{
    Device *d = boundDevice();
    return d && d->canCreateVirtualEventType();
}

bool IDeviceContextWrapper::isObjectRecognitionAvailable() const
{
    Device *d = boundDevice();
    return d && d->isObjectRecognitionAvailable();
}

TkCore::Vector<TkCore::String> IDeviceContextWrapper::objectTypes() const
{
    Device *d = boundDevice();
    return d ? d->objectTypes() : TkCore::Vector<TkCore::String>();
}

bool IDeviceContextWrapper::isColorRecognitionAvailable() const
{
    Device *d = boundDevice();
    return d && d->isColorRecognitionAvailable();
}

TkCore::Vector<TkCore::String> IDeviceContextWrapper::recognitionColors() const
{
    Device *d = boundDevice();
    return d ? d->recognitionColors() : TkCore::Vector<TkCore::String>();
}

} // namespace TkDevice

#pragma once
// One device bound with one request context: the device operations about a
// stream, channel, port or event source, offered without the context
// argument. A subclass supplies the device and the context (neither owned);
// when either is missing a forwarder answers its empty result and calls
// nothing.

#include "devices/model/Device.h"

namespace TkDevice
{

class IDeviceContextWrapper
{
public:
    IDeviceContextWrapper() = default;
    virtual ~IDeviceContextWrapper() = default;

    virtual Device *device() const = 0;
    virtual DeviceContext *context() const = 0;

    // Overridable: a configured stream answers some of these itself.
    virtual bool loadProperties(int sections, int flags);
    virtual bool hasStreamSelector(int kind) const;
    virtual TkCore::String channelIdOfType(const TkCore::String &type) const;
    virtual bool hasVideoCapability(int capability) const;
    virtual bool doorModes(int mode) const;
    virtual bool ptzCapabilities(int capability) const;
    virtual bool hasAudioCapability(int capability) const;
    virtual bool isOverviewAvailable() const;
    virtual TkCore::StreamUrl overviewUrl() const;

    // The device's stream address for the context (null context passed on).
    TkCore::Url streamUrl() const;

    // PTZ; returned lists belong to the caller.
    IVideoPresetList *ptzPresets() const;
    bool ptzMove(float x, float y) const;
    bool ptzMoveRelative(int pan, int tilt, int zoom) const;
    bool ptzAreaZoom(float x1, float y1, float x2, float y2) const;
    bool ptzContinuousStart(int pan, int tilt, int zoom) const;
    bool ptzContinuousStop() const;
    int presetNameEncoding() const;
    bool ptzGotoPreset(const TkCore::String &preset) const;
    bool ptzSavePreset(const TkCore::String &preset) const;
    bool ptzDeletePreset(const TkCore::String &preset) const;
    IVideoGuardTourList *guardTours() const;
    bool startGuardTour(const TkCore::String &tour) const;
    bool stopGuardTour(const TkCore::String &tour) const;

    // Audio clips.
    IAudioPresetList *audioPresets() const;
    IAudioPreset audioPreset(const TkCore::String &id) const;
    bool playAudioPreset(const IAudioPreset &preset) const;

    // IO ports and doors.
    bool isIOPort() const;
    bool doorState(int32_t *mode, int32_t *door, int32_t *lock) const;
    bool doorAccess() const;
    bool doorLock() const;
    bool doorUnlock() const;
    bool canOverrideIOOutputDuration() const;
    bool canActivateIOOutput() const;
    bool canDeactivateIOOutput() const;
    // Only when the context allows the switching; a negative duration takes
    // the context's default.
    bool activateIOOutput(int duration) const;
    bool deactivateIOOutput(int duration) const;
    bool isInputPort() const;
    bool isOutputPort() const;
    bool isDoor() const;

    // Events.
    bool isEventsAvailable() const;
    bool eventAccess(int kind, const TkCore::String &groupId) const;
    bool supportsEventType(DeviceEventType::Type type, const TkCore::String &groupId) const;
    void supportedEventTypes(DeviceEventTypeList &types, const TkCore::String &groupId) const;
    void channelEventTypes(DeviceEventTypeList &types, bool enabledOnly) const;
    bool hasChannelEventTypes(bool enabledOnly) const;
    void channelEventTypeFlags(DeviceEventTypeList &types) const;
    TkCore::Vector<DeviceEventGroup> *eventGroups(const TkCore::String &channelType) const;
    // The last group with this id; a default group when there is none.
    DeviceEventGroup eventGroup(const TkCore::String &groupId) const;
    TkCore::Vector<DeviceEventProvider::Type> *eventProviders() const;
    IDeviceEventStreamHandler *createEventStreamHandler() const;
    TkCore::Vector<DeviceEvent> *events(bool enabledOnly) const;

    // Analytics: the device answers these without a context, but a context is
    // still required.
    bool canCreateVirtualEventType() const;
    bool isObjectRecognitionAvailable() const;
    TkCore::Vector<TkCore::String> objectTypes() const;
    bool isColorRecognitionAvailable() const;
    TkCore::Vector<TkCore::String> recognitionColors() const;

private:
    // The device when both the device and the context are there, else null.
    Device *boundDevice() const;
};

} // namespace TkDevice

#pragma once
// The protocol object of the Axis devices: the VAPIX parameter loader, IO
// outputs, media clips, the audio transmission request and event readers.

#include "devices/model/Device.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class AxisProtocol : public DeviceProtocol
{
public:
    // Device kinds: what the loader loads.
    static constexpr int KindCamera = 0; // also the IO network module
    static constexpr int KindVideoEncoder = 1;
    static constexpr int KindSpeaker = 2;

    AxisProtocol(Device *device, int deviceKind) : m_device(device), m_deviceKind(deviceKind) {}
    ~AxisProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    // The loader: one parameter request per asked section; true when every
    // request was answered with 200 and the application list, when answered,
    // could be read.
    bool loadParameterGroups(const TkCore::Url &deviceUrl, int sections, DeviceProperties *properties);

    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;
    DeviceContext *createEventContext(int eventType) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    TkCore::Vector<TkAudio::AudioParameters> *audioOutputParameters(const DeviceContext *context, int format) override;
    IAudioRequest *sendAudioOutput(const DeviceContext *context, int format) override;
    bool playAudioPreset(const DeviceContext *context, const IAudioPreset &preset) override;

    Device *device() const { return m_device; }
    int deviceKind() const { return m_deviceKind; }

    // The "action" value of port.cgi; "%5C" is the encoded backslash, sent as
    // these three characters.
    static TkCore::String ioActionValue(int port, bool activate, int duration);
    // The event provider of a context's group.
    static int providerOfGroup(const DeviceContext *context);

private:
    bool switchOutput(const DeviceContext *context, bool activate, int duration);

    Device *m_device;
    int m_deviceKind;
};

} // namespace TkDevice

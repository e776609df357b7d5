#pragma once
// The abstract device: how it is reached, its property tree under its lock,
// and its lazily created protocol object to which driver operations forward.

#include "devices/model/ChannelTypes.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"
#include "devices/model/DeviceProperties.h"
#include "devices/model/StreamVariants.h"
#include "devices/model/VideoTypes.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/ReadWriteLock.h"
#include "toolkit/system/Url.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace TkAudio
{
class AudioParameters;
}

namespace TkDevice
{

class DeviceProtocol;
class IDeviceEventStreamHandler;

class Device
{
public:
    // Which address answered the last successful request.
    static constexpr int AccessAddressNone = 0;
    static constexpr int AccessAddressPrimary = 1;
    static constexpr int AccessAddressLoopback = 2;

    // hasStreamSelector kinds.
    static constexpr int StreamSelectorChannels = 0;
    static constexpr int StreamSelectorProfiles = 2;
    // hasVideoCapability values.
    static constexpr int VideoCapabilityFrameRate = 0;
    static constexpr int VideoCapabilityRotation = 2;
    static constexpr int VideoCapabilityResolution = 3;
    static constexpr int VideoCapabilityOpticalPtz = 4;
    // hasAudioCapability values.
    static constexpr int AudioCapabilityOutput = 1;
    static constexpr int AudioCapabilityPresets = 2;
    // supportsAudioOutputProtocol values.
    static constexpr int AudioOutputProtocolHttp = 0;
    // channels kinds.
    static constexpr int ChannelKindVideo = 0;
    static constexpr int ChannelKindAudio = 1;
    static constexpr int ChannelKindIOPort = 2;
    static constexpr int ChannelKindAll = 3;
    // Network protocols of isNetworkProtocolAvailable.
    static constexpr int NetworkProtocolOnvif = 0;
    static constexpr int NetworkProtocolWsDiscovery = 1;
    static constexpr int NetworkProtocolMdns = 2;
    static constexpr int NetworkProtocolZeroconf = 3;
    // ptzCapabilities values; the last is two bits together.
    static constexpr int PtzPan = 0x1;
    static constexpr int PtzTilt = 0x2;
    static constexpr int PtzZoom = 0x4;
    static constexpr int PtzPresets = 0x8;
    static constexpr int PtzGuardTours = 0x10;
    static constexpr int PtzRelativeMove = 0x1000;
    static constexpr int PtzMovePoint = 0x2000;
    static constexpr int PtzAreaZoom = 0x4000;
    static constexpr int PtzContinuousMove = 0x8000;
    static constexpr int PtzContinuousTimer = 0x18000;
    // doorModes values (there is no 8).
    static constexpr int DoorAccess = 1;
    static constexpr int DoorAccessTimingOverride = 2;
    static constexpr int DoorLock = 4;
    static constexpr int DoorUnlock = 5;
    static constexpr int DoorBlock = 16;
    static constexpr int DoorDoubleLock = 32;
    static constexpr int DoorLockDown = 64;
    static constexpr int DoorLockOpen = 128;
    static constexpr int DoorLockMonitor = 256;
    static constexpr int DoorDoubleLockMonitor = 512;
    static constexpr int DoorAlarm = 1024;
    static constexpr int DoorTamper = 2048;
    static constexpr int DoorFault = 4096;
    // Bit of a virtual event's "flags" that lists it.
    static constexpr int VirtualEventFlagDefined = 0x1;
    // Prefix lengths of an interface without the key.
    static constexpr int DefaultManualPrefixLength = 24;
    static constexpr int DefaultLinkLocalPrefixLength = 16;
    static constexpr int DefaultDhcpPrefixLength = 24;
    // eventAccess kinds.
    static constexpr int EventAccessVideoStream = 0;
    static constexpr int EventAccessEventStream = 1;
    static constexpr int EventAccessHttpService = 2;

    Device();
    // Copies access, credentials and properties (under the source's lock);
    // neither the protocol object nor the cache folder.
    Device(const Device &other);
    Device &operator=(const Device &) = delete;
    virtual ~Device();

    virtual Device *clone() const = 0;
    virtual DeviceContext *createContext() const = 0;
    // The class's display name, used in log tags "[Device::%s]".
    virtual const char *brandName() const = 0;
    virtual void setProperty(const TkCore::String &key, const TkCore::String &value);

    // Requests: status codes, -1 when no answer came.
    virtual int executeUrl(const TkCore::Url &url);
    // On an answer the zero-terminated body goes to *body (the caller frees it with free).
    virtual int executeUrlText(const TkCore::Url &url, char **body);
    virtual int executeUrlResponse(const TkCore::Url &url, TkCore::HttpResponse *response);
    virtual int executeRequestText(TkCore::HttpRequest *request, char **body);
    virtual int executeQuery(TkCore::HttpRequest *request, TkCore::HttpResponse *response);
    virtual bool executeUrlExpect(const TkCore::Url &url, int expectedStatus);
    virtual bool executeUrlTextExpect(const TkCore::Url &url, char **body, int expectedStatus);
    virtual bool executeRequestTextExpect(TkCore::HttpRequest *request, char **body, int expectedStatus);

    // Identity.
    virtual void setBrand(const TkCore::String &brand);
    virtual TkCore::String brand() const;
    virtual void setModel(const TkCore::String &model);
    virtual TkCore::String model() const;
    virtual TkCore::String serialNumber() const;
    virtual bool isWebInterfaceAvailable() const;
    virtual TkCore::Url webInterfaceUrl() const;
    virtual TkCore::String firmwareVersion() const;
    virtual TkCore::String macAddress() const;
    virtual void setUuid(const TkCore::String &uuid);
    virtual TkCore::String uuid() const;
    virtual bool isPositionAvailable() const;
    virtual double latitude() const;
    virtual double longitude() const;

    // Media description.
    virtual bool hasStreamSelector(const DeviceContext *context, int kind) const;
    virtual DeviceVideoSourceList *videoSources() const;
    virtual DeviceChannelList *channels(int kind) const;
    virtual DeviceProfileList *profiles() const;
    // Which stream of its channel a profile is, where the device's profile
    // identifiers tell: the main, the sub- or the third stream, else unknown.
    static constexpr int ProfileStreamUnknown = 0;
    static constexpr int ProfileStreamMain = 1;
    static constexpr int ProfileStreamSub = 2;
    static constexpr int ProfileStreamThird = 3;
    virtual int profileStream(const DeviceProfile &profile) const;
    // True when the context names a stream profile that the driver finds only
    // in the list the device reports, and that list has not been read from the
    // device yet: until it is, the stream plays the device's default profile.
    virtual bool isProfileAwaited(const DeviceContext *context) const;
    // The same profile once the list was read from the device without it: the
    // device does not offer it, and the stream plays its default profile.
    virtual bool isProfileMissing(const DeviceContext *context) const;
    // The variants the context's stream can be played as, largest first with the
    // configured one first; empty when it has none (read under the lock).
    virtual StreamVariantList streamVariants(const DeviceContext *context) const;
    // Makes a private copy of a stream's context play the variant: only the
    // selector, and the requested size where the variant names one.
    virtual void applyStreamVariant(DeviceContext *context, const StreamVariant &variant) const;
    virtual DeviceProgramList *programs() const;
    virtual bool hasAccessSettings() const;
    virtual bool hasAccessOption(int option) const;
    virtual TkCore::String urlText() const;
    virtual int streamingProtocolCount() const;
    virtual bool supportsStreamingProtocol(int protocol) const;
    // The port the device reports for a streaming protocol; -1 without one.
    int reportedStreamingPort(int protocol) const;
    virtual TkCore::StreamUrl streamUrl(const DeviceContext *context);
    virtual bool isPresent();
    virtual bool hasVideo() const;
    virtual bool hasVideoCapability(const DeviceContext *context, int capability) const;
    virtual TkCore::String channelIdOfType(const TkCore::String &type) const;
    virtual IVideoFrameRateList *frameRates() const;
    virtual IVideoResolutionList *resolutions() const;
    virtual IVideoCodecList *codecs() const;
    virtual TkCore::String viewpointMode(const DeviceContext *context) const;
    virtual TkCore::String viewpointLocation(const DeviceContext *context) const;
    virtual bool isOverviewAvailable(const DeviceContext *context) const;
    virtual TkCore::StreamUrl overviewUrl(const DeviceContext *context) const;
    virtual bool isAudioAvailable() const;
    virtual bool hasAudioCapability(const DeviceContext *context, int capability) const;
    virtual bool supportsAudioOutputProtocol(const DeviceContext *context, int protocol) const;
    virtual TkCore::Vector<int> *audioDecoderFormats(const DeviceContext *context) const;
    virtual bool hasAudioDecoderFormat(const DeviceContext *context, int format) const;
    virtual TkCore::Vector<TkAudio::AudioParameters> *audioOutputParameters(const DeviceContext *context, int format);
    virtual IAudioRequest *sendAudioOutput(const DeviceContext *context, int format);
    virtual IAudioPresetList *audioPresets(const DeviceContext *context) const;
    virtual IAudioPreset audioPreset(const DeviceContext *context, const TkCore::String &id) const;
    virtual bool playAudioPreset(const DeviceContext *context, const IAudioPreset &preset);

    // PTZ.
    virtual bool ptzCapabilities(const DeviceContext *context, int capability) const;
    virtual void ptzLimits(int32_t *panMin, int32_t *panMax, int32_t *tiltMin, int32_t *tiltMax, int32_t *zoomMin,
                           int32_t *zoomMax) const;
    virtual IVideoPresetList *ptzPresets(const DeviceContext *context) const;
    virtual bool ptzMove(const DeviceContext *context, float x, float y);
    virtual bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom);
    virtual bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2);
    virtual bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom);
    virtual bool ptzContinuousStop(const DeviceContext *context);
    virtual int presetNameEncoding() const;
    virtual bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset);
    virtual bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset);
    virtual bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset);
    virtual IVideoGuardTourList *guardTours(const DeviceContext *context) const;
    virtual bool startGuardTour(const DeviceContext *context, const TkCore::String &tour);
    virtual bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour);

    // Input devices.
    virtual bool isJoystick() const;
    virtual bool hasJoystickFeature(int feature) const;
    virtual bool readJoystickEvent(JoystickEventRecord *record);
    virtual int joystickButtonCount() const;
    virtual int joystickAxisCount() const;
    virtual int joystickAxisX() const;
    virtual int joystickAxisY() const;
    virtual int joystickAxisZ() const;
    virtual bool isKeyboard() const;

    // Network description.
    virtual bool hasNetworkInterfaces() const;
    virtual void setNetworkProtocolAvailable(int protocol);
    virtual bool isNetworkProtocolAvailable(int protocol) const;
    virtual void applyNetworkConfiguration(const Device *other);
    virtual bool isSameDevice(const Device *other) const;
    virtual int interfaceCount() const;
    virtual void setInterfaceEnabled(bool enabled, int index);
    virtual bool isInterfaceEnabled(int index) const;
    virtual TkCore::String interfaceId(int index) const;
    virtual TkCore::String interfaceName(int index) const;
    virtual TkCore::String interfaceHwAddress(int index) const;
    virtual void setIpv4Enabled(bool enabled, int index);
    virtual bool isIpv4Enabled(int index) const;
    virtual void setIpv4ManualAddress(const TkCore::String &address, int index);
    virtual TkCore::String ipv4ManualAddress(int index) const;
    virtual void setIpv4ManualPrefixLength(int length, int index);
    virtual int ipv4ManualPrefixLength(int index) const;
    virtual void setIpv4LinkLocalAddress(const TkCore::String &address, int index);
    virtual TkCore::String ipv4LinkLocalAddress(int index) const;
    virtual int ipv4LinkLocalPrefixLength(int index) const;
    virtual TkCore::String ipv4DhcpAddress(int index) const;
    virtual int ipv4DhcpPrefixLength(int index) const;
    virtual void setIpv4FromDhcp(bool fromDhcp, int index);
    virtual bool isIpv4FromDhcp(int index) const;
    virtual TkCore::String ipv4Address(int index) const;
    virtual bool hasIpv4Address(const TkCore::String &address) const;
    virtual bool hasMacAddress(const TkCore::String &address, bool ignoreCase) const;
    virtual void setMacAddress(const TkCore::String &address);
    virtual void setDiscoveryInterface(const TkCore::String &name);
    virtual TkCore::String discoveryInterface() const;
    virtual bool isOnvifAvailable() const;
    virtual int onvifPort() const;
    virtual bool isOnvifProfileSCompliant() const;
    virtual bool isOnvifProfileCCompliant() const;
    virtual bool isOnvifProfileGCompliant() const;
    virtual bool isOnvifProfileQCompliant() const;
    virtual bool isOnvifProfileACompliant() const;

    // IO ports and doors.
    virtual bool isIOPort() const;
    virtual bool isIOInput(const DeviceContext *context) const;
    virtual bool isIOOutput(const DeviceContext *context) const;
    virtual bool isDoor(const DeviceContext *context) const;
    virtual bool doorModes(const DeviceContext *context, int mode) const;
    virtual bool doorState(const DeviceContext *context, int32_t *mode, int32_t *door, int32_t *lock);
    virtual bool doorAccess(const DeviceContext *context);
    virtual bool doorLock(const DeviceContext *context);
    virtual bool doorUnlock(const DeviceContext *context);
    virtual bool canOverrideIOOutputDuration(const DeviceContext *context) const;
    virtual bool canActivateIOOutput(const DeviceContext *context) const;
    virtual bool activateIOOutput(const DeviceContext *context, int duration);
    virtual bool canDeactivateIOOutput(const DeviceContext *context) const;
    virtual bool deactivateIOOutput(const DeviceContext *context, int duration);

    // Events.
    virtual bool isEventsAvailable(const DeviceContext *context) const;
    virtual bool eventAccess(const DeviceContext *context, int kind, const TkCore::String &groupId) const;
    virtual bool supportsEventType(const DeviceContext *context, DeviceEventType::Type type,
                                   const TkCore::String &groupId) const;
    virtual void supportedEventTypes(const DeviceContext *context, DeviceEventTypeList &types,
                                     const TkCore::String &groupId) const;
    virtual void channelEventTypes(const DeviceContext *context, DeviceEventTypeList &types, bool enabledOnly) const;
    virtual void channelEventTypeFlags(const DeviceContext *context, DeviceEventTypeList &types) const;
    virtual TkCore::Vector<DeviceEventGroup> *eventGroups(const DeviceContext *context,
                                                          const TkCore::String &channelType) const;
    virtual TkCore::Vector<DeviceEventProvider::Type> *eventProviders(const DeviceContext *context) const;
    virtual IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context);
    virtual TkCore::Vector<DeviceEvent> *events(const DeviceContext *context, bool enabledOnly) const;

    // Analytics.
    virtual bool canCreateVirtualEventType() const;
    virtual bool isObjectRecognitionAvailable() const;
    virtual TkCore::Vector<TkCore::String> objectTypes() const;
    virtual bool isColorRecognitionAvailable() const;
    virtual TkCore::Vector<TkCore::String> recognitionColors() const;

    // Programs.
    virtual bool triggerProgram(const TkCore::String &programId);
    virtual bool activateProgram(const TkCore::String &programId);
    virtual bool deactivateProgram(const TkCore::String &programId);

    // Loading.
    virtual bool loadDefaultConfiguration(int sections, DeviceProperties *properties);
    virtual bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options);
    // Status of a recorded answer, -1 when the cache has none.
    virtual int answerFromCache(const TkCore::HttpRequest *request, TkCore::HttpResponse *response) const;
    // A new protocol object owned by the device; null when the class has none.
    virtual DeviceProtocol *createProtocol();

    // Access fields (not locked).
    int32_t accessProtocol() const { return m_accessProtocol; }
    void setAccessProtocol(int32_t v) { m_accessProtocol = v; }
    const TkCore::String &accessHostname() const { return m_accessHostname; }
    void setAccessHostname(const TkCore::String &v) { m_accessHostname = v; }
    int32_t accessPort() const { return m_accessPort; }
    void setAccessPort(int32_t v) { m_accessPort = v; }
    int32_t accessProtocolLoopback() const { return m_accessProtocolLoopback; }
    void setAccessProtocolLoopback(int32_t v) { m_accessProtocolLoopback = v; }
    const TkCore::String &accessHostnameLoopback() const { return m_accessHostnameLoopback; }
    void setAccessHostnameLoopback(const TkCore::String &v) { m_accessHostnameLoopback = v; }
    int32_t accessPortLoopback() const { return m_accessPortLoopback; }
    void setAccessPortLoopback(int32_t v) { m_accessPortLoopback = v; }
    const TkCore::String &accessUsername() const { return m_accessUsername; }
    void setAccessUsername(const TkCore::String &v) { m_accessUsername = v; }
    const TkCore::String &accessPassword() const { return m_accessPassword; }
    void setAccessPassword(const TkCore::String &v) { m_accessPassword = v; }
    const TkCore::String &apiKey() const { return m_apiKey; }
    void setApiKey(const TkCore::String &v) { m_apiKey = v; }
    const TkCore::String &accessInput() const { return m_accessInput; }
    void setAccessInput(const char *text);
    // Keeps the text's own encoding tag (stored configurations hold UTF-8).
    void setAccessInputText(const TkCore::String &text) { m_accessInput = text; }
    int32_t joystickId() const { return m_joystickId; }
    void setJoystickId(int32_t v) { m_joystickId = v; }
    int32_t keyboardId() const { return m_keyboardId; }
    void setKeyboardId(int32_t v) { m_keyboardId = v; }
    int lastAccessAddress() const { return m_lastAccessAddress.load(); }
    // Status of the last request the device answered since its reading began (-1: none): why a reading failed.
    int lastQueryStatus() const { return m_lastQueryStatus.load(); }
    const TkCore::String &cacheDirectory() const { return m_cacheDirectory; }
    void setCacheDirectory(const TkCore::String &directory) { m_cacheDirectory = directory; }
    bool hasLoopbackAccess() const;
    bool useApiKey() const;

    // Property tree.
    DeviceProperties properties() const;
    // Replaces the whole tree under the write lock, so that readers copying it
    // through properties() never see half of the old and half of the new one.
    void setProperties(const DeviceProperties &properties);
    void dumpProperties() const;
    void clearPropertySections(int sections);
    int channelIndexOfContext(const DeviceContext *context, const TkCore::String &type) const;

    // The protocol object, created on first need; null when the class has none.
    DeviceProtocol *deviceProtocol();

    // Addresses.
    TkCore::Url url(const DeviceContext *context) const;
    TkCore::StreamUrl baseStreamUrl(const DeviceContext *context) const;
    int preferredStreamingProtocol() const;
    TkCore::String preferredStreamingProtocolName() const;
    bool hasResolution(const TkCore::String &name) const;
    IVideoResolution resolution(const TkCore::String &name) const;
    static TkCore::String resolutionSizeText(const TkCore::String &name);

    // Loading.
    bool loadProperties(const DevicePropertiesLoadOptions &options, bool offline);
    bool loadPropertySections(int sections);
    bool loadDefaultConfigurationText(int sections, const char *text, uint32_t length, DeviceProperties *properties);

protected:
    // Holds the device lock for reading (or writing) for its lifetime.
    class PropertiesReadLocker
    {
    public:
        explicit PropertiesReadLocker(const Device *device);
        ~PropertiesReadLocker();
        PropertiesReadLocker(const PropertiesReadLocker &) = delete;
        PropertiesReadLocker &operator=(const PropertiesReadLocker &) = delete;

    private:
        TkThreading::ReadWriteLock *m_lock;
    };
    class PropertiesWriteLocker
    {
    public:
        explicit PropertiesWriteLocker(Device *device);
        ~PropertiesWriteLocker();
        PropertiesWriteLocker(const PropertiesWriteLocker &) = delete;
        PropertiesWriteLocker &operator=(const PropertiesWriteLocker &) = delete;

    private:
        TkThreading::ReadWriteLock *m_lock;
    };

    // An output-switching permission of the context's port; true unless its
    // "device.ioport" key says otherwise.
    bool ioOutputPermission(const DeviceContext *context, const char *subKey) const;

    // The variants of the profiles read by a driver's own rules, under the lock.
    StreamVariantList profileVariants(const DeviceContext *context, const ProfileVariantRules &rules) const;

    // The tree itself; callers hold the lock.
    DeviceProperties &propertyTree() { return m_properties; }
    const DeviceProperties &propertyTree() const { return m_properties; }
    TkThreading::ReadWriteLock &propertyLock() const { return m_lock; }

private:
    int32_t m_accessProtocol = 1;
    TkCore::String m_accessHostname = "127.0.0.1";
    int32_t m_accessPort = 80;
    int32_t m_accessProtocolLoopback = 1;
    TkCore::String m_accessHostnameLoopback = "";
    int32_t m_accessPortLoopback = 0;
    TkCore::String m_accessUsername;
    TkCore::String m_accessPassword;
    TkCore::String m_apiKey;
    TkCore::String m_accessInput;
    DeviceProtocol *m_protocol = nullptr;
    std::atomic<int> m_lastAccessAddress{AccessAddressNone};
    std::atomic<int> m_lastQueryStatus{-1};
    TkCore::String m_cacheDirectory;
    mutable TkThreading::ReadWriteLock m_lock;
    DeviceProperties m_properties;
    int32_t m_joystickId = 0;
    int32_t m_keyboardId = 0;
    TkCore::String m_discoveryInterface;
    // Guards only the creation of the protocol object.
    std::recursive_mutex m_protocolMutex;
};

} // namespace TkDevice

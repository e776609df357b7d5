#pragma once
// GCE Electronics IPX800 IO network module: its JSON interface at one path for
// recognition and output switching, and the "ipx800" event stream of its input
// changes.

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

namespace GCEElectronics
{
constexpr const char *ApiPath = "/api/xdevices.json";
// Recognition: a case-sensitive substring of the answer body, whatever its status.
constexpr const char *Signature = "IPX800";
constexpr int RelayCount = 8;
constexpr int InputCount = 8;
constexpr const char *EventGroupId = "IPX800V4M2MAPI";
constexpr int EventPort = 9870;
constexpr int EventLoopIntervalMs = 250;
constexpr int ProviderCode = 132;
} // namespace GCEElectronics

class GCEElectronicsIONetworkModule : public IONetworkModule
{
public:
    GCEElectronicsIONetworkModule() = default;
    GCEElectronicsIONetworkModule(const GCEElectronicsIONetworkModule &other) = default;
    ~GCEElectronicsIONetworkModule() override = default;

    Device *clone() const override { return new GCEElectronicsIONetworkModule(*this); }
    const char *brandName() const override { return "GCE Electronics"; }
    // The event stream of an event context with its events flag; empty otherwise.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

private:
    bool switchOutput(const DeviceContext *context, bool activate);
    // True unless the key would go in clear to an address the operator has
    // not allowed it for; each refused address is noted and logged.
    bool keyAllowedInClear(const TkCore::Url &target) const;
};

// Turns "D01=1&D02=0" texts of the event stream into input events of the
// listed channels.
class GCEElectronicsDeviceEventHandler : public IDeviceEventStreamHandler
{
public:
    explicit GCEElectronicsDeviceEventHandler(const DeviceChannelIdList &channelIds)
        : IDeviceEventStreamHandler(nullptr), m_channelIds(channelIds)
    {
    }
    ~GCEElectronicsDeviceEventHandler() override = default;

    // Always 1: malformed fields are skipped.
    int processEventStream(const TkCore::String &piece, const TkCore::String &format) override;

private:
    DeviceChannelIdList m_channelIds;
};

} // namespace TkDevice

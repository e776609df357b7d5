#pragma once
// Samsung and Hanwha protocol: identity, channels, profiles and event groups
// through the /stw-cgi/ interface, and the handler of their metadata events.

#include "devices/model/DeviceEventType.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Properties.h"

namespace TkDevice
{

class Device;
class DeviceContext;

// The maker's web address that a Hanwha camera reports as "WebURL".
inline constexpr const char kHanwhaWebUrl[] = "http://www.hanwhavision.com/";

class SamsungProtocol : public DeviceProtocol
{
public:
    explicit SamsungProtocol(Device *device) : m_device(device) {}
    ~SamsungProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;

    // The stream URL of both camera classes.
    static TkCore::StreamUrl buildStreamUrl(Device *device, const DeviceContext *context);

private:
    // One "msubmenu"/"action" request; false unless answered 200.
    bool request(const TkCore::Url &base, const char *path, const char *submenu, TkCore::Properties *answer);

    Device *m_device;
};

} // namespace TkDevice

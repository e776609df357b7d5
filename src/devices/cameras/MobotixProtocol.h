#pragma once
// Mobotix protocol: identity texts and image-control lists over the camera's control interface.

#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class Device;

// Bytes of an identity text kept from its answer (model, serial number, firmware, MAC address).
inline constexpr int kMobotixIdentityMaxLength = 256;

class MobotixProtocol : public DeviceProtocol
{
public:
    explicit MobotixProtocol(Device *device) : m_device(device) {}
    ~MobotixProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    // True when the request was answered 200 or 204.
    bool loadImageControlLists(const TkCore::Url &base, DeviceProperties *properties);

private:
    bool loadIdentity(const TkCore::Url &base, const char *message, const char *key, DeviceProperties *properties);

    Device *m_device;
};

} // namespace TkDevice

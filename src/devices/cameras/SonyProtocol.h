#pragma once
// Sony protocol: the property loader over the camera's four inquiries; the PTZ commands
// live in the camera class.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Properties.h"

namespace TkDevice
{

class Device;

// Image counts above this are cut to it.
constexpr int kSonyMaxImages = 16;

// The keys of the answers of each inquiry group, from the answer read as properties.
void mapSonySystem(const TkCore::Properties &answer, DeviceProperties *properties);
void mapSonyCamera(const TkCore::Properties &answer, DeviceProperties *properties);
void mapSonyPresets(const TkCore::Properties &answer, DeviceProperties *properties);

class SonyProtocol : public DeviceProtocol
{
public:
    explicit SonyProtocol(Device *device) : m_device(device) {}
    ~SonyProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

    bool loadSystem(const TkCore::Url &base, DeviceProperties *properties);
    bool loadNetwork(const TkCore::Url &base, DeviceProperties *properties);
    bool loadCamera(const TkCore::Url &base, DeviceProperties *properties);
    bool loadPresets(const TkCore::Url &base, DeviceProperties *properties);

private:
    bool inquiry(const TkCore::Url &base, const char *group, TkCore::Properties *answer);

    Device *m_device;
};

} // namespace TkDevice

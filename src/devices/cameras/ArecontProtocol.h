#pragma once
// Arecont protocol: model, firmware, MAC and enabled sensors through /get.

#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class Device;

// Sensors a channel mask can enable.
inline constexpr int kArecontMaxSensors = 4;

class ArecontProtocol : public DeviceProtocol
{
public:
    explicit ArecontProtocol(Device *device) : m_device(device) {}
    ~ArecontProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    // /get?<name>; true with the value when answered 200 with that key.
    bool getParameter(const TkCore::Url &base, const char *name, TkCore::String *value);
    bool executeUrlOk(const TkCore::Url &url, char **body);

private:
    Device *m_device;
};

} // namespace TkDevice

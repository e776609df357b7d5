#pragma once
// IPC camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class IPCCamera : public Camera
{
public:
    IPCCamera() = default;
    IPCCamera(const IPCCamera &other) = default;
    ~IPCCamera() override = default;

    Device *clone() const override { return new IPCCamera(*this); }
    const char *brandName() const override { return "IPC"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

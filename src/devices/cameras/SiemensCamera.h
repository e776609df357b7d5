#pragma once
// Siemens camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class SiemensCamera : public Camera
{
public:
    SiemensCamera() = default;
    SiemensCamera(const SiemensCamera &other) = default;
    ~SiemensCamera() override = default;

    Device *clone() const override { return new SiemensCamera(*this); }
    const char *brandName() const override { return "Siemens"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

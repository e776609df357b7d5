#pragma once
// ACTi camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ACTiCamera : public Camera
{
public:
    ACTiCamera() = default;
    ACTiCamera(const ACTiCamera &other) = default;
    ~ACTiCamera() override = default;

    Device *clone() const override { return new ACTiCamera(*this); }
    const char *brandName() const override { return "ACTi"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

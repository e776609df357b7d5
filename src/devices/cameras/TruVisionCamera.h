#pragma once
// truVision camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class TruVisionCamera : public Camera
{
public:
    TruVisionCamera() = default;
    TruVisionCamera(const TruVisionCamera &other) = default;
    ~TruVisionCamera() override = default;

    Device *clone() const override { return new TruVisionCamera(*this); }
    const char *brandName() const override { return "truVision"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

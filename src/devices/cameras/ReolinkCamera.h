#pragma once
// Reolink camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ReolinkCamera : public Camera
{
public:
    ReolinkCamera() = default;
    ReolinkCamera(const ReolinkCamera &other) = default;
    ~ReolinkCamera() override = default;

    Device *clone() const override { return new ReolinkCamera(*this); }
    const char *brandName() const override { return "Reolink"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

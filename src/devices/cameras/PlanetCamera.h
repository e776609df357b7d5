#pragma once
// Planet camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class PlanetCamera : public Camera
{
public:
    PlanetCamera() = default;
    PlanetCamera(const PlanetCamera &other) = default;
    ~PlanetCamera() override = default;

    Device *clone() const override { return new PlanetCamera(*this); }
    const char *brandName() const override { return "Planet"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

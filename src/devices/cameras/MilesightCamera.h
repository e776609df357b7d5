#pragma once
// Milesight camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class MilesightCamera : public Camera
{
public:
    MilesightCamera() = default;
    MilesightCamera(const MilesightCamera &other) = default;
    ~MilesightCamera() override = default;

    Device *clone() const override { return new MilesightCamera(*this); }
    const char *brandName() const override { return "Milesight"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Its default is the sub-stream.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

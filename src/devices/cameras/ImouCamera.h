#pragma once
// Imou camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ImouCamera : public Camera
{
public:
    ImouCamera() = default;
    ImouCamera(const ImouCamera &other) = default;
    ~ImouCamera() override = default;

    Device *clone() const override { return new ImouCamera(*this); }
    const char *brandName() const override { return "Imou"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Main and sub-stream on every channel, as on Dahua.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

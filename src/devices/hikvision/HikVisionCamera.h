#pragma once
// HikVision camera: reached through its ISAPI protocol object.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HikVisionCamera : public Camera
{
public:
    HikVisionCamera() = default;
    HikVisionCamera(const HikVisionCamera &other) = default;
    ~HikVisionCamera() override = default;

    Device *clone() const override { return new HikVisionCamera(*this); }
    const char *brandName() const override { return "HikVision"; }
    // As the ISAPI streaming channels' identifiers say.
    int profileStream(const DeviceProfile &profile) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    // The streaming channels of the context's input, where the request names one.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

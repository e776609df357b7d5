#pragma once
// Zavio camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ZavioCamera : public Camera
{
public:
    ZavioCamera() = default;
    ZavioCamera(const ZavioCamera &other) = default;
    ~ZavioCamera() override = default;

    Device *clone() const override { return new ZavioCamera(*this); }
    const char *brandName() const override { return "Zavio"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Over RTSP only, where the path names the stream.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

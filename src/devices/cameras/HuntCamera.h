#pragma once
// Hunt camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HuntCamera : public Camera
{
public:
    HuntCamera() = default;
    HuntCamera(const HuntCamera &other) = default;
    ~HuntCamera() override = default;

    Device *clone() const override { return new HuntCamera(*this); }
    const char *brandName() const override { return "Hunt"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Over RTSP only, where the path names the stream.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

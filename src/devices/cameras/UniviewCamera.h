#pragma once
// Uniview camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class UniviewCamera : public Camera
{
public:
    UniviewCamera() = default;
    UniviewCamera(const UniviewCamera &other) = default;
    ~UniviewCamera() override = default;

    Device *clone() const override { return new UniviewCamera(*this); }
    const char *brandName() const override { return "Uniview"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Over RTSP only, where the path names the stream.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

#pragma once
// A-MTK camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AMTKCamera : public Camera
{
public:
    AMTKCamera() = default;
    AMTKCamera(const AMTKCamera &other) = default;
    ~AMTKCamera() override = default;

    Device *clone() const override { return new AMTKCamera(*this); }
    const char *brandName() const override { return "A-MTK"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Its numbered profiles say nothing of their sizes.
    StreamVariantList streamVariants(const DeviceContext *) const override { return {}; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

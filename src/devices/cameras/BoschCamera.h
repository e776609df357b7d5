#pragma once
// Bosch camera: RTSP tunnel and snapshot stream URLs; identity, channels and PTZ through
// its RCP protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class BoschCamera : public Camera
{
public:
    BoschCamera() = default;
    BoschCamera(const BoschCamera &other) = default;
    ~BoschCamera() override = default;

    Device *clone() const override { return new BoschCamera(*this); }
    const char *brandName() const override { return "Bosch"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // The second instance of the same mode, over RTSP.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

#pragma once
// Dahua video encoder: several video inputs, PTZ keys per channel, video
// URLs only.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class DahuaVideoEncoder : public VideoEncoder
{
public:
    DahuaVideoEncoder() = default;
    DahuaVideoEncoder(const DahuaVideoEncoder &other) = default;
    ~DahuaVideoEncoder() override = default;

    Device *clone() const override { return new DahuaVideoEncoder(*this); }
    const char *brandName() const override { return "Dahua"; }
    // Video contexts only; any other context, or none, gives an empty URL.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Main and sub-stream on every channel.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

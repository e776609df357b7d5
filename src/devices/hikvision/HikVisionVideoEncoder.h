#pragma once
// HikVision video encoder: its own video URL form, the rest through the
// ISAPI protocol object.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HikVisionVideoEncoder : public VideoEncoder
{
public:
    HikVisionVideoEncoder() = default;
    HikVisionVideoEncoder(const HikVisionVideoEncoder &other) = default;
    ~HikVisionVideoEncoder() override = default;

    Device *clone() const override { return new HikVisionVideoEncoder(*this); }
    const char *brandName() const override { return "HikVision"; }
    // As the ISAPI streaming channels' identifiers say.
    int profileStream(const DeviceProfile &profile) const override;
    // Only video contexts have a URL; without a context it is empty.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

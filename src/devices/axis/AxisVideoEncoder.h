#pragma once
// Axis video encoder: one video stream per channel.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AxisVideoEncoder : public VideoEncoder
{
public:
    AxisVideoEncoder() = default;
    AxisVideoEncoder(const AxisVideoEncoder &other) = default;
    ~AxisVideoEncoder() override = default;

    Device *clone() const override { return new AxisVideoEncoder(*this); }
    const char *brandName() const override { return "Axis"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // One smaller variant of the channel's list, asked for by its size.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

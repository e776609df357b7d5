#pragma once
// HikVision video encoder.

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
};

} // namespace TkDevice

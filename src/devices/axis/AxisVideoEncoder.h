#pragma once
// Axis video encoder.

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
};

} // namespace TkDevice

#pragma once
// Avigilon video encoder.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AvigilonVideoEncoder : public VideoEncoder
{
public:
    AvigilonVideoEncoder() = default;
    AvigilonVideoEncoder(const AvigilonVideoEncoder &other) = default;
    ~AvigilonVideoEncoder() override = default;

    Device *clone() const override { return new AvigilonVideoEncoder(*this); }
    const char *brandName() const override { return "Avigilon"; }
};

} // namespace TkDevice

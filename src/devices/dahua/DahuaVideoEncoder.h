#pragma once
// Dahua video encoder.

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
};

} // namespace TkDevice

#pragma once
// Dahua camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class DahuaCamera : public Camera
{
public:
    DahuaCamera() = default;
    DahuaCamera(const DahuaCamera &other) = default;
    ~DahuaCamera() override = default;

    Device *clone() const override { return new DahuaCamera(*this); }
    const char *brandName() const override { return "Dahua"; }
};

} // namespace TkDevice

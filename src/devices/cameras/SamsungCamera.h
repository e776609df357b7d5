#pragma once
// Samsung camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class SamsungCamera : public Camera
{
public:
    SamsungCamera() = default;
    SamsungCamera(const SamsungCamera &other) = default;
    ~SamsungCamera() override = default;

    Device *clone() const override { return new SamsungCamera(*this); }
    const char *brandName() const override { return "Samsung"; }
};

} // namespace TkDevice

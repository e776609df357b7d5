#pragma once
// Vivotek camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class VivotekCamera : public Camera
{
public:
    VivotekCamera() = default;
    VivotekCamera(const VivotekCamera &other) = default;
    ~VivotekCamera() override = default;

    Device *clone() const override { return new VivotekCamera(*this); }
    const char *brandName() const override { return "Vivotek"; }
};

} // namespace TkDevice

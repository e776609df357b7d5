#pragma once
// Arecont camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ArecontCamera : public Camera
{
public:
    ArecontCamera() = default;
    ArecontCamera(const ArecontCamera &other) = default;
    ~ArecontCamera() override = default;

    Device *clone() const override { return new ArecontCamera(*this); }
    const char *brandName() const override { return "Arecont"; }
};

} // namespace TkDevice

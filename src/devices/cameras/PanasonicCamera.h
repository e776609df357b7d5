#pragma once
// Panasonic camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class PanasonicCamera : public Camera
{
public:
    PanasonicCamera() = default;
    PanasonicCamera(const PanasonicCamera &other) = default;
    ~PanasonicCamera() override = default;

    Device *clone() const override { return new PanasonicCamera(*this); }
    const char *brandName() const override { return "Panasonic"; }
};

} // namespace TkDevice

#pragma once
// Avigilon camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AvigilonCamera : public Camera
{
public:
    AvigilonCamera() = default;
    AvigilonCamera(const AvigilonCamera &other) = default;
    ~AvigilonCamera() override = default;

    Device *clone() const override { return new AvigilonCamera(*this); }
    const char *brandName() const override { return "Avigilon"; }
};

} // namespace TkDevice

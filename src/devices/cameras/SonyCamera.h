#pragma once
// Sony camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class SonyCamera : public Camera
{
public:
    SonyCamera() = default;
    SonyCamera(const SonyCamera &other) = default;
    ~SonyCamera() override = default;

    Device *clone() const override { return new SonyCamera(*this); }
    const char *brandName() const override { return "Sony"; }
};

} // namespace TkDevice

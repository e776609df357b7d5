#pragma once
// Mobotix camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class MobotixCamera : public Camera
{
public:
    MobotixCamera() = default;
    MobotixCamera(const MobotixCamera &other) = default;
    ~MobotixCamera() override = default;

    Device *clone() const override { return new MobotixCamera(*this); }
    const char *brandName() const override { return "Mobotix"; }
};

} // namespace TkDevice

#pragma once
// HikVision camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HikVisionCamera : public Camera
{
public:
    HikVisionCamera() = default;
    HikVisionCamera(const HikVisionCamera &other) = default;
    ~HikVisionCamera() override = default;

    Device *clone() const override { return new HikVisionCamera(*this); }
    const char *brandName() const override { return "HikVision"; }
};

} // namespace TkDevice

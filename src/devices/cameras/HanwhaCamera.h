#pragma once
// Hanwha camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HanwhaCamera : public Camera
{
public:
    HanwhaCamera() = default;
    HanwhaCamera(const HanwhaCamera &other) = default;
    ~HanwhaCamera() override = default;

    Device *clone() const override { return new HanwhaCamera(*this); }
    const char *brandName() const override { return "Hanwha"; }
};

} // namespace TkDevice

#pragma once
// Bosch camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class BoschCamera : public Camera
{
public:
    BoschCamera() = default;
    BoschCamera(const BoschCamera &other) = default;
    ~BoschCamera() override = default;

    Device *clone() const override { return new BoschCamera(*this); }
    const char *brandName() const override { return "Bosch"; }
};

} // namespace TkDevice

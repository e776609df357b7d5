#pragma once
// Castel camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class CastelCamera : public Camera
{
public:
    CastelCamera() = default;
    CastelCamera(const CastelCamera &other) = default;
    ~CastelCamera() override = default;

    Device *clone() const override { return new CastelCamera(*this); }
    const char *brandName() const override { return "Castel"; }
};

} // namespace TkDevice

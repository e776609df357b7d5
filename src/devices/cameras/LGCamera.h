#pragma once
// LG camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class LGCamera : public Camera
{
public:
    LGCamera() = default;
    LGCamera(const LGCamera &other) = default;
    ~LGCamera() override = default;

    Device *clone() const override { return new LGCamera(*this); }
    const char *brandName() const override { return "LG"; }
};

} // namespace TkDevice

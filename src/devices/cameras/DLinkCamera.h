#pragma once
// DLink camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class DLinkCamera : public Camera
{
public:
    DLinkCamera() = default;
    DLinkCamera(const DLinkCamera &other) = default;
    ~DLinkCamera() override = default;

    Device *clone() const override { return new DLinkCamera(*this); }
    const char *brandName() const override { return "DLink"; }
    // Preset and guard-tour names go to the device as ASCII.
    int presetNameEncoding() const override { return 1; }
};

} // namespace TkDevice

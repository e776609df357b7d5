#pragma once
// Vivotek camera: MJPEG and RTSP stream paths (RTSP access names from its properties);
// parameters and PTZ through its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class VivotekCamera : public Camera
{
public:
    VivotekCamera() = default;
    VivotekCamera(const VivotekCamera &other) = default;
    ~VivotekCamera() override = default;

    Device *clone() const override { return new VivotekCamera(*this); }
    const char *brandName() const override { return "Vivotek"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

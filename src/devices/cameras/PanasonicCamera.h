#pragma once
// Panasonic camera: Motion JPEG on /nphMotionJpeg, H.264 on /mediainput/h264 or the
// ONVIF media path; identity, PTZ and presets come from its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class PanasonicCamera : public Camera
{
public:
    PanasonicCamera() = default;
    PanasonicCamera(const PanasonicCamera &other) = default;
    ~PanasonicCamera() override = default;

    Device *clone() const override { return new PanasonicCamera(*this); }
    const char *brandName() const override { return "Panasonic"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

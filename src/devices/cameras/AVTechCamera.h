#pragma once
// AVTech camera.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AVTechCamera : public Camera
{
public:
    AVTechCamera() = default;
    AVTechCamera(const AVTechCamera &other) = default;
    ~AVTechCamera() override = default;

    Device *clone() const override { return new AVTechCamera(*this); }
    const char *brandName() const override { return "AVTech"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

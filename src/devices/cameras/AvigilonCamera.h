#pragma once
// Avigilon camera; identity and streams come from its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AvigilonCamera : public Camera
{
public:
    AvigilonCamera() = default;
    AvigilonCamera(const AvigilonCamera &other) = default;
    ~AvigilonCamera() override = default;

    Device *clone() const override { return new AvigilonCamera(*this); }
    const char *brandName() const override { return "Avigilon"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

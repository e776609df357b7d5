#pragma once
// Arecont camera; identity and streams come from its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class ArecontCamera : public Camera
{
public:
    ArecontCamera() = default;
    ArecontCamera(const ArecontCamera &other) = default;
    ~ArecontCamera() override = default;

    Device *clone() const override { return new ArecontCamera(*this); }
    const char *brandName() const override { return "Arecont"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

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
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

} // namespace TkDevice

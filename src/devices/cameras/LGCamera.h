#pragma once
// LG camera; identity and streams come from its protocol.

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
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

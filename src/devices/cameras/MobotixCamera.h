#pragma once
// Mobotix camera: HTTP picture streams and RTSP paths chosen by camera selection;
// identity and image lists come from its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class MobotixCamera : public Camera
{
public:
    // Size of the default configuration text; its layout gives exactly this count.
    static constexpr unsigned DefaultTextSize = 1608;

    MobotixCamera() = default;
    MobotixCamera(const MobotixCamera &other) = default;
    ~MobotixCamera() override = default;

    Device *clone() const override { return new MobotixCamera(*this); }
    const char *brandName() const override { return "Mobotix"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

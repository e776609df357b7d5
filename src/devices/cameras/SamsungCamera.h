#pragma once
// Samsung camera: streams on the /stw-cgi/ and ONVIF media paths; identity, channels,
// profiles and event groups come from the Samsung protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class SamsungCamera : public Camera
{
public:
    SamsungCamera() = default;
    SamsungCamera(const SamsungCamera &other) = default;
    ~SamsungCamera() override = default;

    Device *clone() const override { return new SamsungCamera(*this); }
    // Both Samsung and Hanwha cameras answer the one brand text.
    const char *brandName() const override { return "Samsung"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // The profiles of a one-channel camera, where the request names one.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

#pragma once
// Hanwha camera: streams on the /stw-cgi/ and ONVIF media paths; identity, channels,
// profiles and event groups come from the Samsung protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class HanwhaCamera : public Camera
{
public:
    HanwhaCamera() = default;
    HanwhaCamera(const HanwhaCamera &other) = default;
    ~HanwhaCamera() override = default;

    Device *clone() const override { return new HanwhaCamera(*this); }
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

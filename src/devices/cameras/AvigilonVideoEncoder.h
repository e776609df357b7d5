#pragma once
// Avigilon video encoder; identity and streams come from its protocol.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AvigilonVideoEncoder : public VideoEncoder
{
public:
    AvigilonVideoEncoder() = default;
    AvigilonVideoEncoder(const AvigilonVideoEncoder &other) = default;
    ~AvigilonVideoEncoder() override = default;

    Device *clone() const override { return new AvigilonVideoEncoder(*this); }
    const char *brandName() const override { return "Avigilon"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    static const char *defaultText();
};

} // namespace TkDevice

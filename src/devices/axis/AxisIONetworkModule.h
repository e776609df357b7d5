#pragma once
// Axis IO network module: its ports and their monitor stream.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AxisIONetworkModule : public IONetworkModule
{
public:
    AxisIONetworkModule() = default;
    AxisIONetworkModule(const AxisIONetworkModule &other) = default;
    ~AxisIONetworkModule() override = default;

    Device *clone() const override { return new AxisIONetworkModule(*this); }
    const char *brandName() const override { return "Axis"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

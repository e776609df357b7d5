#pragma once
// Axis IO network module.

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
};

} // namespace TkDevice

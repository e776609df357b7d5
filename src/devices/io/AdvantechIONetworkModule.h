#pragma once
// Advantech IO network module.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AdvantechIONetworkModule : public IONetworkModule
{
public:
    AdvantechIONetworkModule() = default;
    AdvantechIONetworkModule(const AdvantechIONetworkModule &other) = default;
    ~AdvantechIONetworkModule() override = default;

    Device *clone() const override { return new AdvantechIONetworkModule(*this); }
    const char *brandName() const override { return "Advantech"; }
};

} // namespace TkDevice

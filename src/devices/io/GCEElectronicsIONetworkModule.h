#pragma once
// GCE Electronics IO network module.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class GCEElectronicsIONetworkModule : public IONetworkModule
{
public:
    GCEElectronicsIONetworkModule() = default;
    GCEElectronicsIONetworkModule(const GCEElectronicsIONetworkModule &other) = default;
    ~GCEElectronicsIONetworkModule() override = default;

    Device *clone() const override { return new GCEElectronicsIONetworkModule(*this); }
    const char *brandName() const override { return "GCE Electronics"; }
};

} // namespace TkDevice

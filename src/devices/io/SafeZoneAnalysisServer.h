#pragma once
// SafeZone analysis server: no channels until loaded, reached on port 5000.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class SafeZoneAnalysisServer : public AnalysisServer
{
public:
    SafeZoneAnalysisServer() { setAccessPort(5000); }
    SafeZoneAnalysisServer(const SafeZoneAnalysisServer &other) = default;
    ~SafeZoneAnalysisServer() override = default;

    Device *clone() const override { return new SafeZoneAnalysisServer(*this); }
    const char *brandName() const override { return "SafeZone"; }
};

} // namespace TkDevice

#pragma once
// Foxstream analysis server: no channels until loaded, reached on port 4000.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class FoxstreamAnalysisServer : public AnalysisServer
{
public:
    FoxstreamAnalysisServer() { setAccessPort(4000); }
    FoxstreamAnalysisServer(const FoxstreamAnalysisServer &other) = default;
    ~FoxstreamAnalysisServer() override = default;

    Device *clone() const override { return new FoxstreamAnalysisServer(*this); }
    const char *brandName() const override { return "Foxstream"; }
};

} // namespace TkDevice

#pragma once
// Axis network speaker: audio output and stored clips, no stream of its own.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class AxisSpeaker : public Speaker
{
public:
    AxisSpeaker() = default;
    AxisSpeaker(const AxisSpeaker &other) = default;
    ~AxisSpeaker() override = default;

    Device *clone() const override { return new AxisSpeaker(*this); }
    const char *brandName() const override { return "Axis"; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    DeviceProtocol *createProtocol() override;
};

} // namespace TkDevice

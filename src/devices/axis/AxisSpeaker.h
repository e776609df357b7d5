#pragma once
// Axis network speaker.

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
};

} // namespace TkDevice

#pragma once
// The stream capture source (product identifier 0x00200001).

#include "devices/model/Device.h"

namespace TkDevice
{

class OurOrganizationStreamCapture : public Device
{
public:
    static constexpr uint32_t ProductId = 0x00200001;

    OurOrganizationStreamCapture() = default;
    OurOrganizationStreamCapture(const OurOrganizationStreamCapture &other) = default;
    ~OurOrganizationStreamCapture() override = default;

    Device *clone() const override { return new OurOrganizationStreamCapture(*this); }
    DeviceContext *createContext() const override { return new DeviceContext(); }
    const char *brandName() const override { return "Stream Capture"; }
    bool hasAccessSettings() const override { return true; }
    bool hasVideo() const override { return true; }
};

} // namespace TkDevice

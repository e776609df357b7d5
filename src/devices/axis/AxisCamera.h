#pragma once
// Axis camera of one model family.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"

#include <cstdint>

namespace TkDevice
{

class AxisCamera : public Camera
{
public:
    // Model family 0, 105, 106, 205, 206, 305 or 306.
    explicit AxisCamera(int modelFamily = 0) : m_modelFamily(modelFamily) {}
    AxisCamera(const AxisCamera &other) = default;
    ~AxisCamera() override = default;

    Device *clone() const override { return new AxisCamera(*this); }
    const char *brandName() const override { return "Axis"; }
    // Preset and guard-tour names go to the device as ASCII.
    int presetNameEncoding() const override { return 1; }

    int modelFamilyNumber() const { return m_modelFamily; }

    // Bits 11-19 of the identifier when they name a family of the model table, else 0.
    static int modelFamily(uint32_t productId)
    {
        const uint32_t family = productModelFamily(productId);
        switch (family) {
        case 105:
        case 106:
        case 205:
        case 206:
        case 305:
        case 306:
            return static_cast<int>(family);
        default:
            return 0;
        }
    }
    static int models(const ProductEntry **rows) { return axisCameraModelTable(rows); }

private:
    int m_modelFamily;
};

} // namespace TkDevice

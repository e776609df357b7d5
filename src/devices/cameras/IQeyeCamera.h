#pragma once
// IQeye camera; the model number (0 to 16) comes from the product identifier.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"

#include <cstdint>

namespace TkDevice
{

class IQeyeCamera : public Camera
{
public:
    explicit IQeyeCamera(int model = 0) : m_model(model) {}
    IQeyeCamera(const IQeyeCamera &other) = default;
    ~IQeyeCamera() override = default;

    Device *clone() const override { return new IQeyeCamera(*this); }
    const char *brandName() const override { return "IQeye"; }

    int modelNumber() const { return m_model; }

    // Bits 11-19 of the identifier when they lie in 1..16, else 0.
    static int modelFromProductId(uint32_t productId)
    {
        uint32_t family = productModelFamily(productId);
        return family >= 1 && family <= 16 ? static_cast<int>(family) : 0;
    }
    static int models(const ProductEntry **rows) { return iqeyeCameraModelTable(rows); }

private:
    int m_model;
};

} // namespace TkDevice

#pragma once
// TRENDnet camera; the model number (0 or 100) comes from the product identifier.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"

#include <cstdint>

namespace TkDevice
{

class TRENDnetCamera : public Camera
{
public:
    explicit TRENDnetCamera(int model = 0) : m_model(model) {}
    TRENDnetCamera(const TRENDnetCamera &other) = default;
    ~TRENDnetCamera() override = default;

    Device *clone() const override { return new TRENDnetCamera(*this); }
    const char *brandName() const override { return "TRENDnet"; }

    int modelNumber() const { return m_model; }

    // 100 when bits 11-19 of the identifier are 100, else 0.
    static int modelFromProductId(uint32_t productId) { return productModelFamily(productId) == 100 ? 100 : 0; }
    static int models(const ProductEntry **rows) { return trendnetCameraModelTable(rows); }

private:
    int m_model;
};

} // namespace TkDevice

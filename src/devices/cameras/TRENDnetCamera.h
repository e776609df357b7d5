#pragma once
// TRENDnet camera; the model (0 or 100) comes from the product identifier and chooses the
// protocol: the TVIP572 speaks the D-Link protocol, every other model the HikVision one.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"

#include <cstdint>

namespace TkDevice
{

class TRENDnetCamera : public Camera
{
public:
    static constexpr int ModelTVIP572 = 100;
    // Size of the default configuration text; its layout gives exactly this count.
    static constexpr unsigned DefaultTextSize = 731;

    explicit TRENDnetCamera(int model = 0) : m_model(model) {}
    TRENDnetCamera(const TRENDnetCamera &other) = default;
    ~TRENDnetCamera() override = default;

    Device *clone() const override { return new TRENDnetCamera(*this); }
    const char *brandName() const override { return "TRENDnet"; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;
    // The models that speak the HikVision protocol name their streams as HikVision cameras do.
    int profileStream(const DeviceProfile &profile) const override;

    int modelNumber() const { return m_model; }

    // 100 when bits 11-19 of the identifier are 100, else 0.
    static int modelFromProductId(uint32_t productId)
    {
        return productModelFamily(productId) == ModelTVIP572 ? ModelTVIP572 : 0;
    }
    static int modelTable(const ProductEntry **rows) { return trendnetCameraModelTable(rows); }
    // "TVIP572" for 100, null for any other model.
    static const char *modelName(int model);
    // 100 for "TVIP572" in any letter case, else 0.
    static int modelFromName(const char *name);
    static const char *defaultText();

private:
    int m_model;
};

} // namespace TkDevice

#pragma once
// IQeye camera: no protocol; the model family (0 to 16), taken from the product
// identifier, fixes the model text, channels, resolutions and stream paths.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"
#include "devices/model/VideoTypes.h"

#include <cstdint>

namespace TkDevice
{

class IQeyeCamera : public Camera
{
public:
    static constexpr int MaxFamily = 16;
    static constexpr int MaxResolutions = 8;

    explicit IQeyeCamera(int model = 0);
    IQeyeCamera(const IQeyeCamera &other) = default;
    ~IQeyeCamera() override = default;

    Device *clone() const override { return new IQeyeCamera(*this); }
    const char *brandName() const override { return "IQeye"; }
    TkCore::String model() const override { return m_modelText; }
    bool hasStreamSelector(const DeviceContext *context, int kind) const override;
    DeviceChannelList *channels(int kind) const override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool hasVideoCapability(const DeviceContext *context, int capability) const override;
    IVideoFrameRateList *frameRates() const override;
    IVideoResolutionList *resolutions() const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;

    int modelNumber() const { return m_model; }

    // Bits 11-19 of the identifier when they lie in 1..16, else 0.
    static int modelFromProductId(uint32_t productId)
    {
        uint32_t family = productModelFamily(productId);
        return family >= 1 && family <= MaxFamily ? static_cast<int>(family) : 0;
    }
    // The factory's model rows (generic product first, 17 rows).
    static int modelTable(const ProductEntry **rows) { return iqeyeCameraModelTable(rows); }
    // The device model's 26 standard rates: one table.
    static const IVideoFrameRateList &standardFrameRates() { return TkDevice::standardFrameRates(); }

    // Family functions: 0, false or null for 0 and numbers above 16.
    static const char *modelName(int family);
    static int modelFromName(const char *name);
    static uint32_t frameRateCapabilities(int family);
    static uint32_t resolutionMask(int family);
    static bool hasStreamChannels(int family);
    static bool hasMultipleChannels(int family);

private:
    int m_model;
    TkCore::String m_modelText;
    IVideoResolution m_resolutions[MaxResolutions];
    int m_resolutionCount = 0;
};

} // namespace TkDevice

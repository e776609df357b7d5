#pragma once
// D-Link camera: stream URLs and properties come from its protocol; PTZ lives here,
// with a small cache of the camera's stream profiles and PTZ abilities.

#include "devices/cameras/DLinkAnswers.h"
#include "devices/model/DeviceKinds.h"

#include <mutex>

namespace TkDevice
{

class DLinkCamera : public Camera
{
public:
    DLinkCamera() = default;
    DLinkCamera(const DLinkCamera &other);
    ~DLinkCamera() override = default;

    Device *clone() const override { return new DLinkCamera(*this); }
    const char *brandName() const override { return "DLink"; }
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    // Preset and guard-tour names go to the device as ASCII.
    int presetNameEncoding() const override { return 1; }
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    // Cache readers.
    bool readStreamInfo();
    bool parseStreamInfo(const TkCore::Url &url, DLinkStreamProfile *table, int *count, bool *unauthorized = nullptr);
    bool readPtzAbilities();
    bool parsePtzAbilities(const TkCore::Url &url, int32_t *abilities);
    bool readPtzPosition(const TkCore::Url &url, int32_t *pan, int32_t *tilt, int32_t *zoom);

    // Copies of the cache.
    int profileCount() const;
    DLinkStreamProfile profile(int index) const;
    int32_t ptzAbilities() const;

private:
    TkCore::Url requestUrl(const char *path) const;
    bool presetRequest(const char *act, const TkCore::String &preset);

    mutable std::mutex m_cacheMutex;
    int32_t m_profileCount = 0;
    DLinkStreamProfile m_profiles[kDLinkMaxProfiles];
    int32_t m_ptzAbilities = 0;
};

} // namespace TkDevice

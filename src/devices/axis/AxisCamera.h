#pragma once
// Axis camera of one model family: stream URLs, the built-in description and
// PTZ, presets and guard tours over the VAPIX CGI paths.

#include "devices/model/DeviceFactory.h"
#include "devices/model/DeviceKinds.h"

#include <atomic>
#include <cstdint>

namespace TkDevice
{

class AxisCamera : public Camera
{
public:
    // Model family codes of the model table.
    static constexpr int FamilyNone = 0;
    static constexpr int FamilyQ5x = 105;
    static constexpr int FamilyQ6x = 106;
    static constexpr int FamilyP5x = 205;
    static constexpr int FamilyP6x = 206;
    static constexpr int FamilyM5x = 305;
    static constexpr int FamilyM6x = 306;

    // Model family 0, 105, 106, 205, 206, 305 or 306.
    explicit AxisCamera(int modelFamily = 0) : m_modelFamily(modelFamily) {}
    // A copy keeps the family and probes PTZ again.
    AxisCamera(const AxisCamera &other) : Camera(other), m_modelFamily(other.m_modelFamily) {}
    ~AxisCamera() override = default;

    Device *clone() const override { return new AxisCamera(*this); }
    const char *brandName() const override { return "Axis"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // One smaller variant of the channel's list; applying it also replaces the
    // size the stream profile asks for.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    void applyStreamVariant(DeviceContext *context, const StreamVariant &variant) const override;
    // A stream profile is asked for by the query items of its entry in the list.
    bool isProfileAwaited(const DeviceContext *context) const override;
    bool isProfileMissing(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    DeviceProtocol *createProtocol() override;

    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    // Preset and guard-tour names go to the device as ASCII.
    int presetNameEncoding() const override { return 1; }
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool startGuardTour(const DeviceContext *context, const TkCore::String &tour) override;
    bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour) override;

    // The probe before the first command on a mechanical-PTZ channel.
    bool ensurePtzReady(const DeviceContext *context, const TkCore::Url &baseUrl);
    bool pingPtz(const TkCore::Url &baseUrl);
    // The first video source's picture size; a missing line leaves 0.
    bool imageSize(const TkCore::Url &baseUrl, int *width, int *height);
    bool queryPtzPosition(const TkCore::Url &baseUrl, double *pan, double *tilt, int *zoom);
    bool isPtzReady() const { return m_ptzReady.load(); }

    int modelFamilyNumber() const { return m_modelFamily; }

    // Bits 11-19 of the identifier when they name a family of the model table, else 0.
    static int modelFamily(uint32_t productId)
    {
        const uint32_t family = productModelFamily(productId);
        return isKnownFamily(static_cast<int>(family)) ? static_cast<int>(family) : FamilyNone;
    }
    static bool isKnownFamily(int family)
    {
        switch (family) {
        case FamilyQ5x:
        case FamilyQ6x:
        case FamilyP5x:
        case FamilyP6x:
        case FamilyM5x:
        case FamilyM6x:
            return true;
        default:
            return false;
        }
    }
    // The model table's name of a family code; null for a code not in it.
    static const char *familyName(int family);
    // The family code of a model name (ASCII case ignored), 0 for other names.
    static int familyFromName(const char *name);
    static int models(const ProductEntry **rows) { return axisCameraModelTable(rows); }

private:
    bool lacksProfile(const DeviceContext *context, bool *read) const;
    bool ptzCommand(const DeviceContext *context, const char *path, TkCore::Url *url);
    bool sendAccepting204(const TkCore::Url &url);
    bool guardTour(const DeviceContext *context, const TkCore::String &tour, const char *running);

    int m_modelFamily;
    // Set once a probe was answered; other threads' commands read it.
    std::atomic<bool> m_ptzReady{false};
};

} // namespace TkDevice

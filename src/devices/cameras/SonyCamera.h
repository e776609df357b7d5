#pragma once
// Sony camera: image and media stream paths, and PTZ and presets through the camera's
// "/command/" scripts; properties come from its protocol.

#include "devices/model/AnswerText.h"
#include "devices/model/DeviceKinds.h"

#include <atomic>
#include <cstdint>

namespace TkDevice
{

struct SonyPresetMatch;

class SonyCamera : public Camera
{
public:
    // Size of the default configuration text; its layout gives exactly this count.
    static constexpr unsigned DefaultTextSize = 1343;

    SonyCamera() = default;
    SonyCamera(const SonyCamera &other) : Camera(other), m_zoomMovementRange(other.m_zoomMovementRange.load()) {}
    ~SonyCamera() override = default;

    Device *clone() const override { return new SonyCamera(*this); }
    const char *brandName() const override { return "Sony"; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    DeviceProtocol *createProtocol() override;

    // Width and height of image n from the camera inquiry; false when it has no size line.
    bool imageSize(int image, int32_t *width, int32_t *height);
    // Reads the zoom range into zoomMovementRange; false when the camera gives none.
    bool readZoomMovementRange();
    int32_t zoomMovementRange() const { return m_zoomMovementRange.load(); }

    static const char *defaultText();

private:
    bool inquiry(const char *group, AnswerText *body);
    bool presetCommand(const char *key, const TkCore::String &value);
    // The camera's preset list searched for preset; false when the list does not come.
    bool findPreset(const TkCore::String &preset, SonyPresetMatch *match);

    // Written by PTZ calls from any thread and copied by clone.
    std::atomic<int32_t> m_zoomMovementRange{0};
};

} // namespace TkDevice

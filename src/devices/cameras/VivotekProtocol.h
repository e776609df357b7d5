#pragma once
// Vivotek protocol: the whole parameter list from "getparam.cgi" (administrator, operator,
// viewer, then anonymous path) mapped to properties, and PTZ through the camera's scripts.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/Properties.h"

namespace TkDevice
{

class Device;

// Counts from the camera above these are cut to them.
constexpr int kVivotekMaxStreams = 16;
constexpr int kVivotekMaxPresets = 256;

// Writes the property keys of a loaded parameter list (values in single quotes).
void mapVivotekParameters(const TkCore::Properties &parameters, DeviceProperties *properties);

class VivotekProtocol : public DeviceProtocol
{
public:
    explicit VivotekProtocol(Device *device) : m_device(device) {}
    ~VivotekProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;

    bool loadParameters(const TkCore::Url &base, DeviceProperties *properties);
    bool executeUrlOk(const TkCore::Url &url);
    // On 401 sets *unauthorized.
    bool executeUrlTextOk(const TkCore::Url &url, char **body, bool *unauthorized);

private:
    TkCore::Url request(const char *path, bool channel) const;

    Device *m_device;
};

} // namespace TkDevice

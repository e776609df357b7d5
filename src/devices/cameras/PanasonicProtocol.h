#pragma once
// Panasonic protocol: identity and streams from /cgi-bin/getinfo, PTZ abilities and
// preset positions from /cgi-bin/setdata, and the PTZ and preset requests.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/String.h"

#include <initializer_list>
#include <utility>

namespace TkDevice
{

class Device;

// Largest zoom step the camera's directctrl accepts either way.
inline constexpr int kPanasonicZoomLimit = 4;

class PanasonicProtocol : public DeviceProtocol
{
public:
    explicit PanasonicProtocol(Device *device) : m_device(device) {}
    ~PanasonicProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;

    bool loadInfo(const TkCore::Url &base, DeviceProperties *properties);
    bool loadPtzSettings(const TkCore::Url &base, DeviceProperties *properties);
    // True on 200 or 204; the body, when asked for, is the caller's to free.
    bool executeUrlOk(const TkCore::Url &url, char **body = nullptr);

    // The first free position of a PREPOSI map (indexes 1 to length - 2), or -1.
    static int firstFreePosition(const TkCore::String &map);

private:
    bool send(const char *path, std::initializer_list<std::pair<const char *, TkCore::String>> items);

    Device *m_device;
};

} // namespace TkDevice

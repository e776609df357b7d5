#pragma once
// D-Link protocol: stream URLs and the property loader over the camera's CGI interface.

#include "devices/model/AnswerText.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class Device;

class DLinkProtocol : public DeviceProtocol
{
public:
    explicit DLinkProtocol(Device *device) : m_device(device) {}
    ~DLinkProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;

    bool loadInfo(const TkCore::Url &base, DeviceProperties *properties);
    bool loadStreamInfo(const TkCore::Url &base, DeviceProperties *properties);
    bool loadPtzPresets(const TkCore::Url &base, DeviceProperties *properties);
    // True exactly on status 200; body (when given) receives the answer.
    bool executeUrlOk(const TkCore::Url &url, AnswerText *body, bool *forbidden = nullptr);

private:
    Device *m_device;
};

} // namespace TkDevice

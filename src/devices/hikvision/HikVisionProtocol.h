#pragma once
// The protocol object of the HikVision cameras and encoders: their ISAPI HTTP
// interface and the stream URLs of their video, preview and alert stream.

#include "devices/model/Device.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class HikVisionProtocol : public DeviceProtocol
{
public:
    static constexpr const char *AlertStreamPath = "/ISAPI/Event/notification/alertStream";
    static constexpr const char *BodyContentType = "application/xml";
    static constexpr int OkStatus = 200;

    HikVisionProtocol(Device *device, int videoEncoderFlag) : m_device(device), m_videoEncoder(videoEncoderFlag) {}
    ~HikVisionProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool ptzContinuousStop(const DeviceContext *context) override;

    // One ISAPI exchange; true only on status 200. Whenever a status came
    // back, *answer receives the body (also on failure), which the caller
    // frees with std::free. A body is sent as "application/xml".
    bool executeIsapiRequest(const TkCore::Url &url, char **answer, int method, const char *body, int bodyLength);

    Device *device() const { return m_device; }
    int videoEncoderFlag() const { return m_videoEncoder; }

    // text as one path segment: anything but unreserved characters is
    // percent-encoded (a space as "%20"), and "." or ".." entirely, so an id
    // cannot change the request's target.
    static TkCore::String pathSegment(const TkCore::String &text);

private:
    Device *m_device;
    int m_videoEncoder;
};

} // namespace TkDevice

#pragma once
// The protocol object of the HikVision cameras and encoders: their ISAPI HTTP
// interface and the stream URLs of their video, preview and alert stream.

#include "devices/model/Device.h"
#include "devices/model/DeviceProtocol.h"
#include "toolkit/core/StringList.h"

#include <string>

namespace TkDevice
{

class HikVisionProtocol : public DeviceProtocol
{
public:
    static constexpr const char *AlertStreamPath = "/ISAPI/Event/notification/alertStream";
    static constexpr const char *BodyContentType = "application/xml";
    static constexpr int OkStatus = 200;

    HikVisionProtocol(Device *device, int videoEncoderFlag) : m_device(device), m_videoEncoder(videoEncoderFlag) {}
    // Which stream of its input a streaming channel is (Device::ProfileStream...): its identifier is the input
    // times 100 plus the stream, 101 the main, 102 the sub- and 103 the third stream.
    static int profileStream(const DeviceProfile &profile);
    ~HikVisionProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    // A new alert-stream reader for the event context; the caller owns it.
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    // Sets the output named by the context's channel id ("O" and the port id)
    // high or low; the duration is the device's own.
    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;

    // One configuration answer each, read into properties.
    bool loadSystemDeviceInfo(const TkCore::Url &baseUrl, DeviceProperties *properties);
    bool loadSystemVideoInputs(const TkCore::Url &baseUrl, DeviceProperties *properties);
    bool loadStreamingChannels(const TkCore::Url &baseUrl, DeviceProperties *properties);
    bool loadIOPorts(const TkCore::Url &baseUrl, DeviceProperties *properties);
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool startGuardTour(const DeviceContext *context, const TkCore::String &tour) override;
    bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour) override;

    // PTZ reading: channels, then each channel's presets and patrols (1-based
    // ISAPI channel numbers).
    bool getPTZChannels(const TkCore::Url &baseUrl, DeviceProperties *properties);
    bool getPTZPresets(const TkCore::Url &baseUrl, int channel, DeviceProperties *properties);
    bool getPTZPatrols(const TkCore::Url &baseUrl, int channel, DeviceProperties *properties);
    // The current position from the status URL; outputs untouched when absent.
    bool getPTZStatus(const TkCore::Url &url, int *azimuth, int *elevation, int *absoluteZoom);
    // Event capabilities: groups "AlertStream", "IOPortAlert" and
    // "IntelliCap" (numbered without gaps) and the device-wide type list.
    bool getEventCapabilities(const TkCore::Url &baseUrl, DeviceProperties *properties);
    // One group each; *counter is the next group's index.
    bool getAlertStreamCapabilities(const TkCore::Url &baseUrl, int *counter, DeviceProperties *properties,
                                    TkCore::StringList *deviceTypes);
    bool getIOInputEventGroup(const TkCore::Url &baseUrl, int *counter, DeviceProperties *properties,
                              TkCore::StringList *deviceTypes);
    bool getIntelligentCapabilities(const TkCore::Url &baseUrl, int *counter, DeviceProperties *properties,
                                    TkCore::StringList *deviceTypes);
    // The ISAPI channel number of a context: its channel id, else its
    // streaming channel id divided by 100 (1 below 100).
    static int ptzChannel(const DeviceContext *context);

    // One ISAPI exchange; true only on status 200. Whenever a status came
    // back, *answer receives the body (also on failure), which the caller
    // holds in an AnswerText. A body is sent as "application/xml".
    bool executeIsapiRequest(const TkCore::Url &url, char **answer, int method, const char *body, int bodyLength);

    Device *device() const { return m_device; }
    int videoEncoderFlag() const { return m_videoEncoder; }

    // text as one path segment: anything but unreserved characters is
    // percent-encoded (a space as "%20"), and "." or ".." entirely, so an id
    // cannot change the request's target.
    static TkCore::String pathSegment(const TkCore::String &text);
    // text with the XML special characters escaped, for element contents.
    static TkCore::String xmlEscaped(const TkCore::String &text);

private:
    // The device's base URL with path.
    TkCore::Url isapiUrl(const TkCore::String &path) const;
    bool put(const TkCore::String &path, const std::string &body);
    bool putEmpty(const TkCore::String &path);

    Device *m_device;
    int m_videoEncoder;
};

} // namespace TkDevice

#pragma once
// Dahua camera: live video over RTSP or as MJPEG over HTTP, the event stream
// of its CGI interface, and the protocol object with device-wide PTZ keys.

#include "devices/model/DeviceKinds.h"

namespace TkDevice
{

class DahuaCamera : public Camera
{
public:
    DahuaCamera() = default;
    DahuaCamera(const DahuaCamera &other) = default;
    ~DahuaCamera() override = default;

    Device *clone() const override { return new DahuaCamera(*this); }
    const char *brandName() const override { return "Dahua"; }
    // Video and event contexts; any other context, or none, gives an empty URL.
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // Main and sub-stream on every channel.
    StreamVariantList streamVariants(const DeviceContext *context) const override;
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    DeviceProtocol *createProtocol() override;
};

// The Dahua codes of an attach request for the event types asked for, in
// the device's fixed order ("CrossLineDetection,VideoMotion"); empty when
// none of the types has a code.
TkCore::String dahuaAttachCodes(const DeviceEventTypeList &types);

// The default-configuration texts of the camera and the encoder, with their
// byte counts.
const char *dahuaCameraDefaultText(uint32_t *length);
const char *dahuaEncoderDefaultText(uint32_t *length);

} // namespace TkDevice

#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionDefaults.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/hikvision/HikVisionVideoEncoder.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

// The "Main" (1) and "Sub" (2) profiles a one-input camera is given say what they are by their names.
int HikVisionProtocol::profileStream(const DeviceProfile &profile)
{
    bool ok = false;
    const int id = profile.id().isNull() ? 0 : profile.id().toInt(&ok, 10);
    if (!ok || id < 100)
        return Device::ProfileStreamUnknown;
    switch (id % 100) {
    case 1:
        return Device::ProfileStreamMain;
    case 2:
        return Device::ProfileStreamSub;
    case 3:
        return Device::ProfileStreamThird;
    default:
        return Device::ProfileStreamUnknown;
    }
}

int HikVisionCamera::profileStream(const DeviceProfile &profile) const
{
    return HikVisionProtocol::profileStream(profile);
}

int HikVisionVideoEncoder::profileStream(const DeviceProfile &profile) const
{
    return HikVisionProtocol::profileStream(profile);
}

bool HikVisionCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = hikVisionCameraDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

DeviceProtocol *HikVisionCamera::createProtocol()
{
    return new HikVisionProtocol(this, 0);
}

TkCore::StreamUrl HikVisionVideoEncoder::streamUrl(const DeviceContext *context)
{
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const int channel = context->codec().isNull() ? 1 : context->codec().toInt(nullptr, 10);
    url.setPath(TkCore::String::format("/ISAPI/Streaming/channels/%d", channel));
    return url;
}

bool HikVisionVideoEncoder::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = hikVisionEncoderDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

DeviceProtocol *HikVisionVideoEncoder::createProtocol()
{
    return new HikVisionProtocol(this, 1);
}

StreamVariantList HikVisionCamera::streamVariants(const DeviceContext *context) const
{
    // Without an access protocol the request has no path, so no streaming channel.
    const int access = context ? context->accessProtocol() : -1;
    if (access != IAccessProtocol::Http && access != IAccessProtocol::Https && access != IAccessProtocol::Rtsp)
        return {};
    return profileVariants(context, ProfileVariantRules());
}

} // namespace TkDevice

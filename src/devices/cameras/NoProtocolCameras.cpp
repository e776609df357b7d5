// Stream URLs and default texts of the brand cameras that carry no protocol.

#include "devices/cameras/ACTiCamera.h"
#include "devices/cameras/AMTKCamera.h"
#include "devices/cameras/AVTechCamera.h"
#include "devices/cameras/CastelCamera.h"
#include "devices/cameras/HuntCamera.h"
#include "devices/cameras/IPCCamera.h"
#include "devices/cameras/ImouCamera.h"
#include "devices/cameras/MilesightCamera.h"
#include "devices/cameras/NoProtocolCameraTexts.h"
#include "devices/cameras/PlanetCamera.h"
#include "devices/cameras/ReolinkCamera.h"
#include "devices/cameras/SiemensCamera.h"
#include "devices/cameras/TruVisionCamera.h"
#include "devices/cameras/UniviewCamera.h"
#include "devices/cameras/VideosecureCamera.h"
#include "devices/cameras/ZavioCamera.h"
#include "toolkit/system/HttpConnector.h"

namespace TkDevice
{

namespace
{

// The codec text read as a whole number; anything else is -1.
int noProtocolCodecNumber(const TkCore::String &codec)
{
    bool ok = false;
    const int value = codec.toInt(&ok, 10);
    return ok ? value : -1;
}

bool isVideoContext(const DeviceContext *context)
{
    return context && context->isVideo();
}

} // namespace

#define TV_CAMERA_DEFAULTS(Class)                                                                                      \
    bool Class::loadDefaultConfiguration(int sections, DeviceProperties *properties)                                   \
    {                                                                                                                  \
        return loadDefaultConfigurationText(sections, k##Class##Defaults.bytes, k##Class##Defaults.length,             \
                                            properties);                                                               \
    }

TV_CAMERA_DEFAULTS(UniviewCamera)
TV_CAMERA_DEFAULTS(ImouCamera)
TV_CAMERA_DEFAULTS(VideosecureCamera)
TV_CAMERA_DEFAULTS(MilesightCamera)
TV_CAMERA_DEFAULTS(ACTiCamera)
TV_CAMERA_DEFAULTS(ZavioCamera)
TV_CAMERA_DEFAULTS(TruVisionCamera)
TV_CAMERA_DEFAULTS(HuntCamera)
TV_CAMERA_DEFAULTS(IPCCamera)
TV_CAMERA_DEFAULTS(ReolinkCamera)
TV_CAMERA_DEFAULTS(PlanetCamera)
TV_CAMERA_DEFAULTS(AMTKCamera)
TV_CAMERA_DEFAULTS(CastelCamera)
TV_CAMERA_DEFAULTS(SiemensCamera)
TV_CAMERA_DEFAULTS(AVTechCamera)

#undef TV_CAMERA_DEFAULTS

TkCore::StreamUrl UniviewCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context->isVideo())
        return url;
    if (url.scheme() == "rtsp")
        url.setPath(
            TkCore::String::format("/media/video%s", context->codec().isEmpty() ? "1" : context->codec().c_str()));
    return url;
}

TkCore::StreamUrl ImouCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (!context->isVideo())
        return url;
    const bool rtsp = url.scheme() == "rtsp";
    url.setPath(rtsp ? "/cam/realmonitor" : "/cgi-bin/mjpg/video.cgi");
    const TkCore::String channel = context->channelId();
    url.addQueryItem("channel", channel.isEmpty() || channel == "-1" ? TkCore::String("1") : channel);
    url.addQueryItem("subtype", context->codec().isEmpty() ? TkCore::String("0") : context->codec());
    if (rtsp)
        url.addQueryItem("unicast", "true");
    return url;
}

// The rules below read the context; without one there is nothing to choose from, so no stream.
TkCore::StreamUrl VideosecureCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (context->accessProtocol() == IAccessProtocol::Rtsp) {
        const int number = context->codec().isEmpty() ? 0 : noProtocolCodecNumber(context->codec());
        url.setPath(TkCore::String::format("/ch01/%d", number));
    }
    return url;
}

TkCore::StreamUrl MilesightCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(context->codec() == "0" ? "/main" : "/sub");
    return url;
}

TkCore::StreamUrl ACTiCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    return baseStreamUrl(context);
}

TkCore::StreamUrl ZavioCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (context->accessProtocol() == IAccessProtocol::Rtsp) {
        const int number = context->codec().isEmpty() ? 1 : noProtocolCodecNumber(context->codec());
        url.setPath(TkCore::String::format("/video.pro%d", number));
    }
    return url;
}

TkCore::StreamUrl TruVisionCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(context->codec() == "2" ? "/h264/ch1/sub_stream/av_stream" : "/h264/ch1/main_stream/av_stream");
    return url;
}

TkCore::StreamUrl HuntCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return baseStreamUrl(context);
    if (!context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const int protocol = context->accessProtocol();
    if (protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https)
        url.setPath("/GetData.cgi");
    else if (protocol == IAccessProtocol::Rtsp && context->codec() == "2")
        url.setPath("v2"); // the URL text adds the leading "/"
    return url;
}

TkCore::StreamUrl IPCCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(context->codec() == "1" ? "/1" : "/0");
    return url;
}

TkCore::StreamUrl ReolinkCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(context->codec() == "1" ? "/h264Preview_01_sub" : "/h264Preview_01_main");
    return url;
}

TkCore::StreamUrl PlanetCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath(context->codec() == "1" ? "/sub" : "/main");
    return url;
}

TkCore::StreamUrl AMTKCamera::streamUrl(const DeviceContext *context)
{
    if (!isVideoContext(context))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const bool rtsp = context->accessProtocol() == IAccessProtocol::Rtsp;
    url.setPath(rtsp ? "/media.amp" : "/asp/video.cgi");
    if (!context->resolution().isNull())
        url.addQueryItem("resolution", context->resolution().name());
    if (!context->codec().isEmpty()) {
        if (rtsp)
            url.addQueryItem("streamprofile", TkCore::String::format("Profile%s", context->codec().c_str()));
        else
            url.addQueryItem("profile", context->codec());
    }
    return url;
}

TkCore::StreamUrl CastelCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    return baseStreamUrl(context);
}

TkCore::StreamUrl SiemensCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath("/cgi-bin/getstream.cgi");
    return url;
}

TkCore::StreamUrl AVTechCamera::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    url.setPath("/cgi-bin/guest/Video.cgi");
    url.addQueryItem("media", "MJPEG");
    return url;
}

// Stream variants.

namespace
{

// The brands whose codec chooses the stream only in an RTSP request.
bool playsOverRtsp(const DeviceContext *context)
{
    return context && context->accessProtocol() == IAccessProtocol::Rtsp;
}

} // namespace

StreamVariantList ImouCamera::streamVariants(const DeviceContext *context) const
{
    // The subtype beside the channel, as on Dahua.
    ProfileVariantRules rules;
    rules.defaultSelector = "0";
    rules.unnamedOnEveryChannel = true;
    return profileVariants(context, rules);
}

StreamVariantList MilesightCamera::streamVariants(const DeviceContext *context) const
{
    // Anything but "0" plays the sub-stream, a missing codec too.
    ProfileVariantRules rules;
    rules.defaultSelector = "1";
    return profileVariants(context, rules);
}

StreamVariantList UniviewCamera::streamVariants(const DeviceContext *context) const
{
    if (!context || baseStreamUrl(context).scheme() != "rtsp")
        return {};
    return profileVariants(context, ProfileVariantRules());
}

StreamVariantList VideosecureCamera::streamVariants(const DeviceContext *context) const
{
    return playsOverRtsp(context) ? profileVariants(context, ProfileVariantRules()) : StreamVariantList();
}

StreamVariantList ZavioCamera::streamVariants(const DeviceContext *context) const
{
    return playsOverRtsp(context) ? profileVariants(context, ProfileVariantRules()) : StreamVariantList();
}

StreamVariantList HuntCamera::streamVariants(const DeviceContext *context) const
{
    return playsOverRtsp(context) ? profileVariants(context, ProfileVariantRules()) : StreamVariantList();
}

} // namespace TkDevice

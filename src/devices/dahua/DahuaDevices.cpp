#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaProtocol.h"
#include "devices/dahua/DahuaVideoEncoder.h"

namespace TkDevice
{

namespace
{

const char kCameraDefaultConfiguration[] = "#######################################\n"
                                           "# Dahua camera default configuration\n"
                                           "#######################################\n"
                                           "\n"
                                           "device.global.product.brand=Dahua\n"
                                           "device.global.webinterface.available=true\n"
                                           "device.global.webinterface.port=80\n"
                                           "\n"
                                           "device.profiles.available=true\n"
                                           "device.profiles.count=2\n"
                                           "device.profiles[0].id=0\n"
                                           "device.profiles[0].name=Main\n"
                                           "device.profiles[1].id=1\n"
                                           "device.profiles[1].name=Sub\n"
                                           "\n"
                                           "device.streaming.networkprotocols.count=3\n"
                                           "device.streaming.networkprotocols[0].name=rtsp\n"
                                           "device.streaming.networkprotocols[0].enabled=true\n"
                                           "device.streaming.networkprotocols[0].port=554\n"
                                           "device.streaming.networkprotocols[1].name=http\n"
                                           "device.streaming.networkprotocols[1].enabled=true\n"
                                           "device.streaming.networkprotocols[1].port=80\n"
                                           "device.streaming.networkprotocols[2].name=https\n"
                                           "device.streaming.networkprotocols[2].enabled=true\n"
                                           "device.streaming.networkprotocols[2].port=443\n";

const char kEncoderDefaultConfiguration[] = "#######################################\n"
                                            "# Dahua camera default configuration\n"
                                            "#######################################\n"
                                            "\n"
                                            "device.global.product.brand=Dahua\n"
                                            "device.global.webinterface.available=true\n"
                                            "device.global.webinterface.port=80\n"
                                            "\n"
                                            "device.channels.available=true\n"
                                            "device.channels.count=16\n"
                                            "device.channels[0].id=1\n"
                                            "device.channels[0].name=Channel 1\n"
                                            "device.channels[0].type=video\n"
                                            "device.channels[1].id=2\n"
                                            "device.channels[1].name=Channel 2\n"
                                            "device.channels[1].type=video\n"
                                            "device.channels[2].id=3\n"
                                            "device.channels[2].name=Channel 3\n"
                                            "device.channels[2].type=video\n"
                                            "device.channels[3].id=4\n"
                                            "device.channels[3].name=Channel 4\n"
                                            "device.channels[3].type=video\n"
                                            "device.channels[4].id=5\n"
                                            "device.channels[4].name=Channel 5\n"
                                            "device.channels[4].type=video\n"
                                            "device.channels[5].id=6\n"
                                            "device.channels[5].name=Channel 6\n"
                                            "device.channels[5].type=video\n"
                                            "device.channels[6].id=7\n"
                                            "device.channels[6].name=Channel 7\n"
                                            "device.channels[6].type=video\n"
                                            "device.channels[7].id=8\n"
                                            "device.channels[7].name=Channel 8\n"
                                            "device.channels[7].type=video\n"
                                            "device.channels[8].id=9\n"
                                            "device.channels[8].name=Channel 9\n"
                                            "device.channels[8].type=video\n"
                                            "device.channels[9].id=10\n"
                                            "device.channels[9].name=Channel 10\n"
                                            "device.channels[9].type=video\n"
                                            "device.channels[10].id=11\n"
                                            "device.channels[10].name=Channel 11\n"
                                            "device.channels[10].type=video\n"
                                            "device.channels[11].id=12\n"
                                            "device.channels[11].name=Channel 12\n"
                                            "device.channels[11].type=video\n"
                                            "device.channels[12].id=13\n"
                                            "device.channels[12].name=Channel 13\n"
                                            "device.channels[12].type=video\n"
                                            "device.channels[13].id=14\n"
                                            "device.channels[13].name=Channel 14\n"
                                            "device.channels[13].type=video\n"
                                            "device.channels[14].id=15\n"
                                            "device.channels[14].name=Channel 15\n"
                                            "device.channels[14].type=video\n"
                                            "device.channels[15].id=16\n"
                                            "device.channels[15].name=Channel 16\n"
                                            "device.channels[15].type=video\n"
                                            "\n"
                                            "device.profiles.available=true\n"
                                            "device.profiles.count=2\n"
                                            "device.profiles[0].id=0\n"
                                            "device.profiles[0].name=Main\n"
                                            "device.profiles[1].id=1\n"
                                            "device.profiles[1].name=Sub\n"
                                            "\n"
                                            "device.streaming.networkprotocols.count=2\n"
                                            "device.streaming.networkprotocols[0].name=rtsp\n"
                                            "device.streaming.networkprotocols[0].enabled=true\n"
                                            "device.streaming.networkprotocols[0].port=554\n"
                                            "device.streaming.networkprotocols[1].name=http\n"
                                            "device.streaming.networkprotocols[1].enabled=true\n"
                                            "device.streaming.networkprotocols[1].port=80\n";

// Event types and the Dahua codes an attach request names for them, in the
// order the request lists them.
struct AttachRow {
    DeviceEventType::Type type;
    DeviceEventType::Type alternative; // 0: none
    const char *codes;
};
const AttachRow kAttachRows[] = {
    {DeviceEventType::GlobalSceneChange, 0, "VideoAbnormalDetection"},
    {DeviceEventType::VideoTampering, 0, "VideoBlind"},
    {DeviceEventType::AreaCrossing, 0, "CrossRegionDetection"},
    {DeviceEventType::LineCrossing, 0, "CrossLineDetection"},
    {DeviceEventType::MotionDetection, 0, "VideoMotion"},
    {DeviceEventType::StaticObject, 0, "LeftDetection"},
    {DeviceEventType::MissingObjectDetection, 0, "TakenAwayDetection"},
    {DeviceEventType::FaceDetection, 0, "FaceDetection"},
    {DeviceEventType::FaceRecognition, 0, "FaceRecognition"},
    {DeviceEventType::AudioDetection, 0, "AudioMutation,AudioAnomaly"},
    {DeviceEventType::DefocusDetection, 0, "VideoUnFocus"},
    {DeviceEventType::Raiding, 0, "WanderDetection"},
    {DeviceEventType::PeopleGathering, 0, "RioterDetection"},
    {DeviceEventType::ParkingDetection, 0, "ParkingDetection"},
    {DeviceEventType::FireDetection, 0, "FireWarning"},
    {DeviceEventType::DigitalInputActivating, DeviceEventType::DigitalInputDeactivating, "AlarmLocal,AlarmOutput"},
};

constexpr const char *kRtspPath = "/cam/realmonitor";
constexpr const char *kMjpegPath = "/cgi-bin/mjpg/video.cgi";

// Path, channel and, over RTSP, "unicast" of a video context; the subtype
// comes between channel and unicast.
void videoUrl(TkCore::StreamUrl *url, const DeviceContext *context, const TkCore::String &subtype)
{
    const bool rtsp = url->scheme() == "rtsp";
    url->setPath(rtsp ? kRtspPath : kMjpegPath);
    const TkCore::String channel = context->channelId();
    url->appendQueryItem("channel", channel.isEmpty() || channel == "-1" ? TkCore::String("1") : channel);
    url->appendQueryItem("subtype", subtype);
    if (rtsp)
        url->appendQueryItem("unicast", "true");
}

} // namespace

TkCore::String dahuaAttachCodes(const DeviceEventTypeList &types)
{
    TkCore::String codes("");
    for (const AttachRow &row : kAttachRows) {
        if (!types.contains(row.type) && !(row.alternative && types.contains(row.alternative)))
            continue;
        if (!codes.isEmpty())
            codes += ",";
        codes += row.codes;
    }
    return codes;
}

const char *dahuaCameraDefaultText(uint32_t *length)
{
    if (length)
        *length = static_cast<uint32_t>(sizeof kCameraDefaultConfiguration - 1);
    return kCameraDefaultConfiguration;
}

const char *dahuaEncoderDefaultText(uint32_t *length)
{
    if (length)
        *length = static_cast<uint32_t>(sizeof kEncoderDefaultConfiguration - 1);
    return kEncoderDefaultConfiguration;
}

TkCore::StreamUrl DahuaCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (context->isVideo()) {
        videoUrl(&url, context, context->codec().isEmpty() ? TkCore::String("0") : context->codec());
        return url;
    }
    if (!context->isEvent())
        return TkCore::StreamUrl();
    const TkCore::String group = context->eventGroupId();
    if (group != "DahuaEventManager" && group != "DahuaAlarm")
        return url;
    // The stream carries the device's credentials: it stays on HTTPS when the
    // device is reached so; over plain HTTP the program's policy decides
    // which authentication may be sent.
    if (url.scheme() != "https")
        url.setScheme("http");
    url.setPath(DahuaProtocol::EventManagerPath);
    url.appendQueryItem("action", "attach");
    const TkCore::String channel = context->channelId();
    url.appendQueryItem("channel",
                        channel.isEmpty() ? TkCore::String("1") : TkCore::String::number(channel.toInt(nullptr, 10)));
    const TkCore::String codes = dahuaAttachCodes(context->eventTypes());
    if (!codes.isEmpty())
        url.appendQueryItem("codes", TkCore::String("%5B") + codes + "%5D");
    return url;
}

bool DahuaCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = dahuaCameraDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

bool DahuaCamera::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && protocol->loadProperties(properties, options);
}

DeviceProtocol *DahuaCamera::createProtocol()
{
    return new DahuaProtocol(this, false);
}

TkCore::StreamUrl DahuaVideoEncoder::streamUrl(const DeviceContext *context)
{
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const TkCore::String codec = context->codec();
    videoUrl(&url, context, codec.isEmpty() ? TkCore::String("0") : TkCore::String::number(codec.toInt(nullptr, 10)));
    return url;
}

bool DahuaVideoEncoder::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    uint32_t length = 0;
    const char *text = dahuaEncoderDefaultText(&length);
    return loadDefaultConfigurationText(sections, text, length, properties);
}

DeviceProtocol *DahuaVideoEncoder::createProtocol()
{
    return new DahuaProtocol(this, true);
}

namespace
{

// The subtype is the selector and the channel travels beside it: the device's
// main and sub-stream serve every channel; a codec-less stream is the main one.
ProfileVariantRules subtypeRules()
{
    ProfileVariantRules rules;
    rules.defaultSelector = "0";
    rules.unnamedOnEveryChannel = true;
    return rules;
}

} // namespace

StreamVariantList DahuaCamera::streamVariants(const DeviceContext *context) const
{
    return profileVariants(context, subtypeRules());
}

StreamVariantList DahuaVideoEncoder::streamVariants(const DeviceContext *context) const
{
    return profileVariants(context, subtypeRules());
}

} // namespace TkDevice

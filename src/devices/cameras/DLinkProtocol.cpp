#include "devices/cameras/DLinkProtocol.h"

#include "devices/cameras/DLinkAnswers.h"
#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/HttpConnector.h"

#include <cstdlib>

namespace TkDevice
{

namespace
{

TkCore::Url dlinkRequestUrl(const TkCore::Url &base, const char *path)
{
    TkCore::Url url(base);
    url.setPath(path);
    return url;
}

// Parses an answer body (absent: nothing to read).
TkCore::Properties readDLinkAnswer(const char *body)
{
    TkCore::Properties answer;
    if (body)
        answer.loadFromText(body);
    return answer;
}

} // namespace

bool DLinkProtocol::executeUrlOk(const TkCore::Url &url, AnswerText *body, bool *forbidden)
{
    AnswerText discarded;
    const int status = m_device->executeUrlText(url, (body ? body : &discarded)->out());
    if (status == 403 && forbidden)
        *forbidden = true;
    return status == 200;
}

TkCore::StreamUrl DLinkProtocol::streamUrl(const DeviceContext *context)
{
    if (context && !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = m_device->baseStreamUrl(context);
    if (!context)
        return url;
    const TkCore::String &codec = context->codec();
    switch (context->accessProtocol()) {
    case IAccessProtocol::Http:
    case IAccessProtocol::Https:
        url.setPath("/video/mjpg.cgi");
        url.addQueryItem("profileid", codec.isEmpty() ? TkCore::String("1") : codec);
        break;
    case IAccessProtocol::Rtsp:
        url.setPath(codec.isEmpty() ? TkCore::String("/live.sdp")
                                    : TkCore::String::format("/live%s.sdp", codec.c_str()));
        break;
    default:
        break;
    }
    return url;
}

bool DLinkProtocol::loadInfo(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    if (!executeUrlOk(dlinkRequestUrl(base, "/common/info.cgi"), &body))
        return false;
    const TkCore::Properties answer = readDLinkAnswer(body.get());
    const char *const keys[][2] = {{"brand", "device.global.product.brand"},
                                   {"model", "device.global.product.model"},
                                   {"version", "device.global.firmware.version"},
                                   {"macaddr", "device.global.network.macaddress"}};
    for (const auto &key : keys) {
        const TkCore::String value = answer.getString(key[0]);
        if (!value.isEmpty())
            properties->setString(key[1], value);
    }
    return true;
}

bool DLinkProtocol::loadStreamInfo(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    bool ok = executeUrlOk(dlinkRequestUrl(base, "/config/stream_info.cgi"), &body);
    if (!ok) {
        ok = executeUrlOk(dlinkRequestUrl(base, "/users/stream_info.cgi"), &body);
    }
    if (!ok)
        return false;
    const TkCore::Properties answer = readDLinkAnswer(body.get());
    int count = answer.getInt("vprofilenum", 0);
    if (count < 0)
        count = 0;
    if (count > kDLinkMaxProfileCount) {
        TkCore::logWarning("[DLink] %d stream profiles announced, %d kept", count, kDLinkMaxProfileCount);
        count = kDLinkMaxProfileCount;
    }
    properties->setProfileCount(count);
    for (int i = 0; i < count; ++i) {
        auto key = [i](const char *pattern) { return TkCore::String::format(pattern, i); };
        auto answerKey = [i](const char *pattern) { return TkCore::String::format(pattern, i + 1); };
        properties->setInt(key("device.profiles[%d].id"), i + 1);
        const TkCore::String encoding = answer.getString(answerKey("vprofile%d"));
        if (!encoding.isEmpty())
            properties->setString(key("device.profiles[%d].videoencoder.encoding"), encoding);
        const TkCore::String resolution = answer.getString(answerKey("vprofileres%d"));
        if (!resolution.isEmpty())
            properties->setString(key("device.profiles[%d].videoencoder.resolution"), resolution);
        const TkCore::String url = answer.getString(answerKey("vprofileurl%d"));
        if (!url.isEmpty()) {
            properties->setInt(key("device.profiles[%d].stream.count"), 1);
            properties->setString(key("device.profiles[%d].stream[0].uri.pathqs"), url);
        }
    }
    return true;
}

bool DLinkProtocol::loadPtzPresets(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    if (!executeUrlOk(dlinkRequestUrl(base, "/config/ptz_preset_list.cgi"), &body))
        return false;
    const TkCore::Properties answer = readDLinkAnswer(body.get());
    const TkCore::StringList presets = answer.getString("presets", "").split(',');
    int written = 0;
    for (size_t position = 0; position < presets.size(); ++position) {
        if (presets[position] == "nonsetting")
            continue;
        if (written >= DeviceProperties::MaxListCount) {
            TkCore::logWarning("[DLink] More than %d PTZ presets listed; only %d read", DeviceProperties::MaxListCount,
                               DeviceProperties::MaxListCount);
            break;
        }
        properties->setInt(TkCore::String::format("device.ptz.presets[%d].id", written),
                           static_cast<int>(position) + 1);
        ++written;
    }
    properties->setInt("device.ptz.presets.count", written);
    return true;
}

bool DLinkProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "DLink");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    const bool info = loadInfo(base, properties);
    const bool streams = loadStreamInfo(base, properties);
    setRtspAndHttpProtocols(properties);
    const bool presets = loadPtzPresets(base, properties);
    properties->setBool("device.overview.available", true);
    properties->setString("device.overview.url", "/image/jpeg.cgi");
    return info || streams || presets;
}

} // namespace TkDevice

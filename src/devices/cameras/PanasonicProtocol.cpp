#include "devices/cameras/PanasonicProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Properties.h"

#include <cmath>
#include <cstdlib>

namespace TkDevice
{

namespace
{

// Stream widths of getinfo and the resolutions they stand for.
const char *const kPanasonicResolutions[][2] = {{"3840", "3840x2160"}, {"2048", "2048x1536"}, {"1280", "1280x1024"},
                                                {"800", "800x600"},    {"640", "640x480"},    {"320", "320x240"},
                                                {"160", "160x120"}};

// Nearest integer of a single-precision value, halves away from zero.
int panasonicRound(float value)
{
    return static_cast<int>(std::lround(value));
}

int clampZoom(int zoom)
{
    return zoom < -kPanasonicZoomLimit ? -kPanasonicZoomLimit
                                       : (zoom > kPanasonicZoomLimit ? kPanasonicZoomLimit : zoom);
}

TkCore::Properties readAnswer(const char *body, char separator)
{
    TkCore::Properties answer;
    if (body)
        answer.loadFromText(body, TkCore::String::EncodingAscii, TkCore::PropertiesLoadParams(separator));
    return answer;
}

} // namespace

bool PanasonicProtocol::executeUrlOk(const TkCore::Url &url, char **body)
{
    const int status = m_device->executeUrlText(url, body);
    return status == 200 || status == 204;
}

bool PanasonicProtocol::send(const char *path, std::initializer_list<std::pair<const char *, TkCore::String>> items)
{
    TkCore::Url url = m_device->url(nullptr);
    url.setPath(path);
    for (const auto &item : items)
        url.addQueryItem(item.first, item.second);
    return executeUrlOk(url);
}

int PanasonicProtocol::firstFreePosition(const TkCore::String &map)
{
    const int length = map.length();
    for (int i = 1; i <= length - 2; ++i) {
        if (map.c_str()[i] == '0')
            return i;
    }
    return -1;
}

bool PanasonicProtocol::loadInfo(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Url url(base);
    url.setPath("/cgi-bin/getinfo");
    url.addQueryItem("FILE", "1");
    AnswerText body;
    if (!executeUrlOk(url, body.out()))
        return false;
    const TkCore::Properties answer = readAnswer(body.get(), '=');
    // Model, version and MAC are written even when the answer lacks them.
    const TkCore::String empty("");
    properties->setString("device.global.product.model", answer.getString("NAME", empty));
    const TkCore::String serial = answer.getString("SERIAL");
    if (!serial.isEmpty())
        properties->setString("device.global.product.serialnumber", serial);
    properties->setString("device.global.firmware.version", answer.getString("VERSION", empty));
    properties->setString("device.global.network.macaddress", answer.getString("MAC", empty).replace('-', ':'));

    int profiles = 0;
    for (int i = 1; i <= 4; ++i) {
        const TkCore::String key =
            i == 1 ? TkCore::String("iResolution_h264") : TkCore::String::format("iResolution_h264_%d", i);
        if (!answer.contains(key))
            continue;
        properties->setIndexedInt("device.profiles[%d].id", profiles, profiles);
        const TkCore::String width = answer.getString(key);
        for (const auto &row : kPanasonicResolutions) {
            if (width == TkCore::String(row[0])) {
                properties->setIndexedValue("device.profiles[%d].videoencoder.resolution", profiles,
                                            TkCore::String(row[1]));
                break;
            }
        }
        properties->setIndexedString("device.profiles[%d].videoencoder.encoding", profiles, "H.264");
        ++profiles;
    }
    properties->setProfileCount(profiles);

    int channels = 0;
    for (int j = 1; j <= 4; ++j) {
        if (!answer.contains(TkCore::String::format("iUniport_cam%d", j)))
            continue;
        properties->setIndexedInt("device.channels[%d].id", channels, channels);
        properties->setIndexedString("device.channels[%d].type", channels, "video");
        properties->setIndexedValue("device.channels[%d].name", channels,
                                    TkCore::String::format("Cam %d", channels + 1));
        ++channels;
    }
    properties->setChannelCount(channels);
    return true;
}

bool PanasonicProtocol::loadPtzSettings(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Url url(base);
    url.setPath("/cgi-bin/setdata");
    AnswerText body;
    if (!executeUrlOk(url, body.out()))
        return false;
    const TkCore::Properties answer = readAnswer(body.get(), ',');
    if (answer.contains(TkCore::String("PTZDPMODE"))) {
        const char *const keys[][2] = {{"device.ptz.available", "true"},       {"device.ptz.digitalptz", "false"},
                                       {"device.ptz.pan.relative", "true"},    {"device.ptz.pan.continuous", "true"},
                                       {"device.ptz.tilt.relative", "true"},   {"device.ptz.tilt.continuous", "true"},
                                       {"device.ptz.zoom.relative", "true"},   {"device.ptz.zoom.continuous", "true"},
                                       {"device.ptz.movepoint", "true"},       {"device.ptz.continuous", "true"},
                                       {"device.ptz.continuous.mode", "timer"}};
        for (const auto &key : keys)
            properties->setString(key[0], key[1]);
    }
    if (answer.contains(TkCore::String("PREPOSI"))) {
        properties->setString("device.ptz.presets", "true");
        properties->setInt("device.ptz.presets[0].id", 0);
        properties->setString("device.ptz.presets[0].name", "Home");
        const TkCore::String map = answer.getString("PREPOSI");
        const int length = map.length();
        int stored = 0;
        for (int i = 1; i <= length - 2; ++i) {
            if (map.c_str()[i] != '1')
                continue;
            ++stored;
            properties->setIndexedInt("device.ptz.presets[%d].id", stored, i);
            properties->setIndexedInt("device.ptz.presets[%d].name", stored, i);
        }
        properties->setInt("device.ptz.presets.count", 1 + stored);
    }
    return true;
}

bool PanasonicProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Panasonic");
    const bool info = loadInfo(base, properties);
    const bool ptz = loadPtzSettings(base, properties);
    properties->setResolutionCount(4);
    properties->setString("device.videoencoder.resolutions[0].id", "1280x1024");
    properties->setString("device.videoencoder.resolutions[1].id", "640x480");
    properties->setString("device.videoencoder.resolutions[2].id", "320x240");
    properties->setString("device.videoencoder.resolutions[3].id", "160x120");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    setRtspAndHttpProtocols(properties);
    return info || ptz;
}

bool PanasonicProtocol::ptzMove(const DeviceContext *, float x, float y)
{
    return send("/cgi-bin/camctrl", {{"pan", TkCore::String::number(panasonicRound(x * 10.0f))},
                                     {"tilt", TkCore::String::number(panasonicRound(y * 8.0f))}});
}

bool PanasonicProtocol::ptzMoveRelative(const DeviceContext *, int pan, int tilt, int zoom)
{
    const int p = panasonicRound(static_cast<float>(pan) / 100.0f * 10.0f);
    const int t = panasonicRound(static_cast<float>(tilt) / 100.0f * 8.0f);
    bool ok = false;
    if (p != 0 || t != 0)
        ok = send("/cgi-bin/camctrl", {{"pan", TkCore::String::number(p)}, {"tilt", TkCore::String::number(t)}});
    const int z = clampZoom(panasonicRound(static_cast<float>(zoom) / 100.0f * 128.0f));
    if (z != 0)
        ok = send("/cgi-bin/directctrl", {{"zoom", TkCore::String::number(z)}});
    return ok;
}

bool PanasonicProtocol::ptzAreaZoom(const DeviceContext *, float, float, float, float)
{
    return false;
}

bool PanasonicProtocol::ptzContinuousStart(const DeviceContext *, int pan, int tilt, int zoom)
{
    const int dpan = panasonicRound(static_cast<float>(pan) / 100.0f * 256.0f);
    const int dtilt = -panasonicRound(static_cast<float>(tilt) / 100.0f * 256.0f);
    const int z = clampZoom(panasonicRound(static_cast<float>(zoom) / 100.0f * 128.0f));
    return send("/cgi-bin/directctrl", {{"dpan", TkCore::String::number(dpan)},
                                        {"dtilt", TkCore::String::number(dtilt)},
                                        {"zoom", TkCore::String::number(z)}});
}

bool PanasonicProtocol::ptzContinuousStop(const DeviceContext *)
{
    return send("/cgi-bin/directctrl",
                {{"dpan", TkCore::String("0")}, {"dtilt", TkCore::String("0")}, {"zoom", TkCore::String("0")}});
}

bool PanasonicProtocol::ptzGotoPreset(const DeviceContext *, const TkCore::String &preset)
{
    return send("/cgi-bin/camctrl", {{"preset", preset.isEmpty() ? TkCore::String("0") : preset}});
}

bool PanasonicProtocol::ptzSavePreset(const DeviceContext *, const TkCore::String &)
{
    TkCore::Url url = m_device->url(nullptr);
    url.setPath("/cgi-bin/setdata");
    AnswerText body;
    if (!executeUrlOk(url, body.out()))
        return false;
    const TkCore::Properties answer = readAnswer(body.get(), ',');
    const int position = firstFreePosition(answer.getString("PREPOSI"));
    // Every position taken: nothing was stored, which the operator must see.
    if (position < 0)
        return false;
    return send("/cgi-bin/camposiset", {{"presetset", TkCore::String::number(position)}});
}

bool PanasonicProtocol::ptzDeletePreset(const DeviceContext *, const TkCore::String &preset)
{
    return send("/cgi-bin/camposiset", {{"presetdel", preset.isNull() ? TkCore::String("") : preset}});
}

} // namespace TkDevice

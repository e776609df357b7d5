#include "devices/cameras/VivotekProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <cmath>
#include <cstdlib>

namespace TkDevice
{

namespace
{

const char *const kVivotekParameterPaths[] = {"/cgi-bin/admin/getparam.cgi", "/cgi-bin/operator/getparam.cgi",
                                              "/cgi-bin/viewer/getparam.cgi", "/cgi-bin/anonymous/getparam.cgi"};
const char kVivotekCameraControl[] = "/cgi-bin/viewer/camctrl.cgi";
const char kVivotekRecall[] = "/cgi-bin/viewer/recall.cgi";
const char kVivotekPreset[] = "/cgi-bin/operator/preset.cgi";
// The picture the point move declares and asks the camera to stretch to its own.
constexpr int kVivotekMoveWidth = 1280;
constexpr int kVivotekMoveHeight = 800;
constexpr double kVivotekSpeedScale = 0.05;

TkCore::String vivotekParameter(const TkCore::Properties &parameters, const TkCore::String &name)
{
    const auto found = parameters.find(name);
    if (found == parameters.end() || found->second.isNull())
        return TkCore::String("");
    return found->second.unquoted('\'');
}

int vivotekNumber(const TkCore::String &value)
{
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number : -1;
}

TkCore::String vivotekSpeed(int percent)
{
    return TkCore::String::number(static_cast<int>(std::lround(percent * kVivotekSpeedScale)));
}

} // namespace

void mapVivotekParameters(const TkCore::Properties &parameters, DeviceProperties *properties)
{
    const TkCore::String model = vivotekParameter(parameters, "system_info_modelname");
    if (!model.isEmpty())
        properties->setString("device.global.product.model", model);
    const TkCore::String serial = vivotekParameter(parameters, "system_info_serialnumber");
    if (!serial.isEmpty()) {
        properties->setString("device.global.product.serialnumber", serial);
        properties->setString("device.global.network.macaddress", serial.separated(':', 2));
    }
    const TkCore::String firmware = vivotekParameter(parameters, "system_info_firmwareversion");
    if (!firmware.isEmpty())
        properties->setString("device.global.firmware.version", firmware);

    const TkCore::String streams = vivotekParameter(parameters, "capability_nmediastream");
    if (!streams.isEmpty()) {
        int n = vivotekNumber(streams);
        if (n > kVivotekMaxStreams) {
            TkCore::logWarning("[Vivotek] camera reports %d media streams: only the first %d are kept", n,
                               kVivotekMaxStreams);
            n = kVivotekMaxStreams;
        }
        properties->setProfileCount(n);
        for (int i = 0; i < n; ++i) {
            properties->setInt(TkCore::String::format("device.profiles[%d].id", i), i + 1);
            properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.encoding", i),
                                  vivotekParameter(parameters, TkCore::String::format("videoin_c0_s%d_codectype", i)));
            properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.resolution", i),
                                  vivotekParameter(parameters, TkCore::String::format("videoin_c0_s%d_resolution", i)));
            const TkCore::String access =
                vivotekParameter(parameters, TkCore::String::format("network_rtsp_s%d_accessname", i));
            if (!access.isEmpty()) {
                properties->setInt(TkCore::String::format("device.profiles[%d].stream.count", i), 1);
                properties->setString(TkCore::String::format("device.profiles[%d].stream[0].uri.pathqs", i), access);
            }
        }
    }

    const TkCore::String ptz = vivotekParameter(parameters, "capability_ptzenabled");
    if (!ptz.isEmpty()) {
        const uint32_t bits = static_cast<uint32_t>(vivotekNumber(ptz));
        if (bits & 1u)
            properties->setString("device.ptz.available", "true");
        if (!(bits & 2u))
            properties->setString("device.ptz.digitalptz", "true");
        if (bits & 4u) {
            properties->setString("device.ptz.pan.relative", "true");
            properties->setString("device.ptz.pan.absolute", "true");
        }
        if (bits & 8u) {
            properties->setString("device.ptz.tilt.relative", "true");
            properties->setString("device.ptz.tilt.absolute", "true");
        }
        if (bits & 12u)
            properties->setString("device.ptz.movepoint", "true");
        if (bits & 16u) {
            properties->setString("device.ptz.zoom.relative", "true");
            properties->setString("device.ptz.zoom.absolute", "true");
        }
    }

    const TkCore::String presets = vivotekParameter(parameters, "capability_npreset");
    if (!presets.isEmpty()) {
        int m = vivotekNumber(presets);
        if (m > kVivotekMaxPresets) {
            TkCore::logWarning("[Vivotek] camera reports %d presets: only the first %d are read", m,
                               kVivotekMaxPresets);
            m = kVivotekMaxPresets;
        }
        int found = 0;
        for (int i = 0; i < m; ++i) {
            TkCore::String name = vivotekParameter(parameters, TkCore::String::format("camctrl_c0_preset_i%d_name", i));
            if (name.isEmpty())
                continue;
            // Preset names are the camera's UTF-8 text; the id is the name.
            name.setEncoding(TkCore::String::EncodingUtf8);
            (*properties)[TkCore::String::format("device.ptz.presets[%d].id", found)] = name;
            ++found;
        }
        if (found > 0) {
            properties->setString("device.ptz.presets", "true");
            properties->setInt("device.ptz.presets.count", found);
        }
    }
}

bool VivotekProtocol::executeUrlOk(const TkCore::Url &url)
{
    return m_device->executeUrl(url) == 200;
}

bool VivotekProtocol::executeUrlTextOk(const TkCore::Url &url, char **body, bool *unauthorized)
{
    *unauthorized = false;
    const int status = m_device->executeUrlText(url, body);
    if (status == 200)
        return true;
    if (status == 401)
        *unauthorized = true;
    return false;
}

bool VivotekProtocol::loadParameters(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    bool ok = false;
    for (int i = 0; i < 4 && !ok; ++i) {
        TkCore::Url url(base);
        url.setPath(kVivotekParameterPaths[i]);
        bool unauthorized = false;
        ok = executeUrlTextOk(url, body.out(), &unauthorized);
        // The camera refused the credentials: lower access levels are not tried.
        if (!ok && unauthorized && i < 3)
            break;
    }
    if (!ok)
        return false;
    TkCore::Properties parameters;
    const bool loaded = !body.get() || parameters.loadFromText(body.get());
    if (!loaded)
        return false;
    mapVivotekParameters(parameters, properties);
    properties->setString("device.overview.available", "true");
    properties->setString("device.overview.url", "/cgi-bin/viewer/video.jpg");
    return true;
}

bool VivotekProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Vivotek");
    const bool result = loadParameters(base, properties);
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    setRtspAndHttpProtocols(properties);
    return result;
}

TkCore::Url VivotekProtocol::request(const char *path, bool channel) const
{
    TkCore::Url url = m_device->url(nullptr);
    url.setPath(path);
    if (channel) {
        url.appendQueryItem("channel", "0");
        url.appendQueryItem("camid", "1");
    }
    return url;
}

bool VivotekProtocol::ptzMove(const DeviceContext *, float x, float y)
{
    TkCore::Url url = request(kVivotekCameraControl, true);
    url.appendQueryItem("x", TkCore::String::number(static_cast<int>((x + 0.5) * kVivotekMoveWidth)));
    url.appendQueryItem("y", TkCore::String::number(static_cast<int>((y + 0.5) * kVivotekMoveHeight)));
    const TkCore::String size = TkCore::String::format("%dx%d", kVivotekMoveWidth, kVivotekMoveHeight);
    url.appendQueryItem("resolution", size);
    url.appendQueryItem("videosize", size);
    url.appendQueryItem("stretch", "1");
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzMoveRelative(const DeviceContext *, int pan, int tilt, int zoom)
{
    TkCore::Url url = request(kVivotekCameraControl, true);
    // Pan and tilt both travel as "move" items, pan's first.
    if (pan != 0)
        url.appendQueryItem("move", pan < 0 ? "left" : "right");
    if (tilt != 0)
        url.appendQueryItem("move", tilt < 0 ? "down" : "up");
    if (zoom != 0)
        url.appendQueryItem("zoom", zoom < 0 ? "wide" : "tele");
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzAreaZoom(const DeviceContext *, float, float, float, float)
{
    return false;
}

bool VivotekProtocol::ptzContinuousStart(const DeviceContext *, int pan, int tilt, int zoom)
{
    TkCore::Url url = request(kVivotekCameraControl, true);
    url.appendQueryItem("vx", vivotekSpeed(pan));
    url.appendQueryItem("speedpan", vivotekSpeed(pan));
    url.appendQueryItem("vy", vivotekSpeed(tilt));
    url.appendQueryItem("speedtilt", vivotekSpeed(tilt));
    // The camera's continuous zoom words run opposite to its relative ones.
    if (zoom != 0)
        url.appendQueryItem("zoom", zoom < 0 ? "tele" : "wide");
    url.appendQueryItem("speedzoom", vivotekSpeed(zoom));
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzContinuousStop(const DeviceContext *)
{
    TkCore::Url url = request(kVivotekCameraControl, true);
    for (const char *key : {"vx", "vy", "speedpan", "speedtilt", "speedzoom"})
        url.appendQueryItem(key, "0");
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzGotoPreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty()) {
        TkCore::Url url = request(kVivotekCameraControl, true);
        url.appendQueryItem("move", "home");
        return executeUrlOk(url);
    }
    TkCore::Url url = request(kVivotekRecall, true);
    url.appendQueryItem("recall", URLTools::encode(preset));
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzSavePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty()) {
        TkCore::logWarning("[Vivotek] a preset needs a name");
        return false;
    }
    TkCore::Url url = request(kVivotekPreset, false);
    url.appendQueryItem("addpos", URLTools::encode(preset));
    return executeUrlOk(url);
}

bool VivotekProtocol::ptzDeletePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty()) {
        TkCore::logWarning("[Vivotek] no preset given to delete");
        return false;
    }
    TkCore::Url url = request(kVivotekPreset, true);
    url.appendQueryItem("delpos", URLTools::encode(preset));
    return executeUrlOk(url);
}

} // namespace TkDevice

#include "devices/cameras/SonyProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Log.h"

#include <cstdlib>

namespace TkDevice
{

namespace
{

const char *const kSonyFrameRates[] = {"1/s", "2/s",  "3/s",  "4/s",  "5/s",  "6/s",  "7/s",  "8/s",
                                       "9/s", "10/s", "12/s", "15/s", "18/s", "20/s", "24/s", "30/s"};

TkCore::String sonyValue(const TkCore::Properties &answer, const TkCore::String &key)
{
    const auto found = answer.find(key);
    if (found == answer.end() || found->second.isNull())
        return TkCore::String("");
    return found->second.unquoted('"');
}

} // namespace

void mapSonySystem(const TkCore::Properties &answer, DeviceProperties *properties)
{
    const struct {
        const char *answerKey;
        const char *key;
    } texts[] = {{"var ModelName", "device.global.product.model"},
                 {"var Serial", "device.global.product.serialnumber"},
                 {"var SoftVersion", "device.global.firmware.version"}};
    for (const auto &text : texts) {
        const TkCore::String v = sonyValue(answer, text.answerKey);
        if (!v.isEmpty())
            properties->setString(text.key, v);
    }
    const bool panTilt = sonyValue(answer, "var PanTiltFunc") == "1";
    const bool zoom = sonyValue(answer, "var ZoomFunc") == "1";
    if (panTilt) {
        for (const char *key : {"device.ptz.pan.absolute", "device.ptz.pan.relative", "device.ptz.tilt.absolute",
                                "device.ptz.tilt.relative"})
            properties->setString(key, "true");
    }
    if (zoom) {
        properties->setString("device.ptz.zoom.absolute", "true");
        properties->setString("device.ptz.zoom.relative", "true");
    }
    if (panTilt || zoom) {
        for (const char *key :
             {"device.ptz.areazoom", "device.ptz.movepoint", "device.ptz.presets", "device.ptz.available"})
            properties->setString(key, "true");
    }
    properties->setString("device.overview.available", "true");
    properties->setString("device.overview.url", "/jpeg/vga.jpg");
}

void mapSonyCamera(const TkCore::Properties &answer, DeviceProperties *properties)
{
    int k = 0;
    const TkCore::String max = sonyValue(answer, "var ImageCodecMaxNum");
    if (!max.isEmpty()) {
        bool ok = false;
        int n = max.toInt(&ok, 10);
        if (!ok)
            n = -1;
        if (n > kSonyMaxImages) {
            TkCore::logWarning("[Sony] camera reports %d images: only the first %d are read", n, kSonyMaxImages);
            n = kSonyMaxImages;
        }
        for (int i = 1; i <= n; ++i) {
            const TkCore::String codec = sonyValue(answer, TkCore::String::format("var ImageCodec%d", i));
            if (codec.isEmpty())
                continue;
            properties->setInt(TkCore::String::format("device.profiles[%d].id", k), i);
            properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.encoding", k), codec);
            const TkCore::String size = sonyValue(answer, TkCore::String::format("var ImageSize%d", i));
            if (!size.isEmpty())
                properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.resolution", k),
                                      size.replace(',', 'x'));
            ++k;
        }
    }
    properties->setProfileCount(k);
}

void mapSonyPresets(const TkCore::Properties &answer, DeviceProperties *properties)
{
    int count = 0;
    const TkCore::String list = sonyValue(answer, "var PresetName");
    if (!list.isEmpty()) {
        const TkCore::StringList tokens = list.split(',');
        for (int j = 0; 2 * j + 1 < static_cast<int>(tokens.count()); ++j) {
            properties->setString(TkCore::String::format("device.ptz.presets[%d].id", j), tokens.at(2 * j));
            // The camera keeps names as Latin-1 bytes (they are sent so).
            TkCore::String name = tokens.at(2 * j + 1);
            name.setEncoding(TkCore::String::EncodingLatin1);
            (*properties)[TkCore::String::format("device.ptz.presets[%d].name", j)] = name;
            count = j + 1;
        }
    }
    properties->setInt("device.ptz.presets.count", count);
}

bool SonyProtocol::inquiry(const TkCore::Url &base, const char *group, TkCore::Properties *answer)
{
    TkCore::Url url(base);
    url.setPath("/command/inquiry.cgi");
    url.appendQueryItem("inqjs", group);
    AnswerText body;
    const bool ok = m_device->executeUrlTextExpect(url, body.out(), 200);
    if (ok && body.get())
        answer->loadFromText(body.get(), TkCore::String::EncodingAscii);
    return ok;
}

bool SonyProtocol::loadSystem(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!inquiry(base, "system", &answer))
        return false;
    mapSonySystem(answer, properties);
    return true;
}

bool SonyProtocol::loadNetwork(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!inquiry(base, "network", &answer))
        return false;
    const TkCore::String mac = sonyValue(answer, "var MacAddress");
    if (!mac.isEmpty())
        properties->setString("device.global.network.macaddress", mac);
    return true;
}

bool SonyProtocol::loadCamera(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!inquiry(base, "camera", &answer))
        return false;
    mapSonyCamera(answer, properties);
    return true;
}

bool SonyProtocol::loadPresets(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Properties answer;
    if (!inquiry(base, "presetposition", &answer))
        return false;
    mapSonyPresets(answer, properties);
    return true;
}

bool SonyProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Sony");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    bool any = loadSystem(base, properties);
    any = loadNetwork(base, properties) || any;
    any = loadCamera(base, properties) || any;
    setRtspAndHttpProtocols(properties);
    properties->setFrameRateCount(16);
    for (int i = 0; i < 16; ++i)
        properties->setString(TkCore::String::format("device.videoencoder.framerates[%d].freq", i), kSonyFrameRates[i]);
    any = loadPresets(base, properties) || any;
    return any;
}

} // namespace TkDevice

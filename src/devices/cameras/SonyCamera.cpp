#include "devices/cameras/SonyCamera.h"

#include "devices/cameras/SonyInquiry.h"
#include "devices/cameras/SonyProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/URLTools.h"
#include "toolkit/system/XmlReader.h"

#include <cmath>
#include <cstdlib>

namespace TkDevice
{

namespace
{

const char kSonyDefaults[] = "#######################################\n"
                             "# Sony camera default configuration\n"
                             "#######################################\n"
                             "\n"
                             "device.global.product.brand=Sony\n"
                             "device.global.webinterface.available=true\n"
                             "device.global.webinterface.port=80\n"
                             "\n"
                             "device.streaming.networkprotocols.count=2\n"
                             "device.streaming.networkprotocols[0].name=http\n"
                             "device.streaming.networkprotocols[0].enabled=true\n"
                             "device.streaming.networkprotocols[0].port=80\n"
                             "device.streaming.networkprotocols[1].name=rtsp\n"
                             "device.streaming.networkprotocols[1].enabled=true\n"
                             "device.streaming.networkprotocols[1].port=554\n"
                             "\n"
                             "device.videoencoder.framerates.available=true\n"
                             "device.videoencoder.framerates.count=16\n"
                             "device.videoencoder.framerates[0].freq=1/s\n"
                             "device.videoencoder.framerates[1].freq=2/s\n"
                             "device.videoencoder.framerates[2].freq=3/s\n"
                             "device.videoencoder.framerates[3].freq=4/s\n"
                             "device.videoencoder.framerates[4].freq=5/s\n"
                             "device.videoencoder.framerates[5].freq=6/s\n"
                             "device.videoencoder.framerates[6].freq=7/s\n"
                             "device.videoencoder.framerates[7].freq=8/s\n"
                             "device.videoencoder.framerates[8].freq=9/s\n"
                             "device.videoencoder.framerates[9].freq=10/s\n"
                             "device.videoencoder.framerates[10].freq=12/s\n"
                             "device.videoencoder.framerates[11].freq=15/s\n"
                             "device.videoencoder.framerates[12].freq=18/s\n"
                             "device.videoencoder.framerates[13].freq=20/s\n"
                             "device.videoencoder.framerates[14].freq=24/s\n"
                             "device.videoencoder.framerates[15].freq=30/s\n";

static_assert(sizeof(kSonyDefaults) - 1 == SonyCamera::DefaultTextSize, "Sony default text layout");

// Zoom positions travel as four hexadecimal digits.
constexpr int32_t kSonyMaxZoomPosition = 0xFFFF;

// An image number from a context text: 1 when empty or not a positive number.
int sonyImageNumber(const TkCore::String &text)
{
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value > 0 ? value : 1;
}

} // namespace

const char *SonyCamera::defaultText()
{
    return kSonyDefaults;
}

bool SonyCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kSonyDefaults, DefaultTextSize, properties);
}

DeviceProtocol *SonyCamera::createProtocol()
{
    return new SonyProtocol(this);
}

TkCore::StreamUrl SonyCamera::streamUrl(const DeviceContext *context)
{
    if (!context)
        return baseStreamUrl(nullptr);
    if (!context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const int n = sonyImageNumber(context->codec());
    const int protocol = context->accessProtocol();
    if (protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https) {
        url.setPath(TkCore::String::format("/image%d", n));
        const IVideoFrameRate &rate = context->frameRate();
        if (!rate.isNull())
            url.addQueryItem("speed", TkCore::String::number(static_cast<int>(rate.perSecond())));
    } else if (protocol == IAccessProtocol::Rtsp) {
        url.setPath(TkCore::String::format("/media/video%d", n));
    }
    return url;
}

bool SonyCamera::inquiry(const char *group, AnswerText *body)
{
    TkCore::Url request = url(nullptr);
    request.setPath("/command/inquiry.cgi");
    request.addQueryItem("inqjs", group);
    if (!executeUrlTextExpect(request, body->out(), 200) || !body->get()) {
        body->reset();
        return false;
    }
    return true;
}

bool SonyCamera::imageSize(int image, int32_t *width, int32_t *height)
{
    AnswerText body;
    if (!inquiry("camera", &body))
        return false;
    const bool found = sonyImageSize(body.get(), image, width, height);
    if (!found)
        TkCore::logWarning("[Sony] the camera inquiry gives no size of image %d", image);
    return found;
}

bool SonyCamera::readZoomMovementRange()
{
    AnswerText body;
    if (!inquiry("system", &body))
        return false;
    int32_t range = 0;
    const bool found = sonyZoomMovementRange(body.get(), &range);
    if (!found) {
        TkCore::logWarning("[Sony] the system inquiry gives no zoom range");
        return false;
    }
    m_zoomMovementRange.store(range);
    return true;
}

bool SonyCamera::ptzMove(const DeviceContext *context, float x, float y)
{
    const int n = sonyImageNumber(context ? context->channelId() : TkCore::String());
    int32_t w = 0;
    int32_t h = 0;
    if (!imageSize(n, &w, &h))
        return false;
    TkCore::Url request = url(nullptr);
    request.setPath("/command/ptzf.cgi");
    request.addQueryItem(
        "AreaZoom", TkCore::String::format("%d,%d,0,0,image%d", static_cast<int>(w * x), static_cast<int>(h * y), n));
    return executeUrlExpect(request, 200);
}

bool SonyCamera::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    const int n = sonyImageNumber(context ? context->channelId() : TkCore::String());
    int32_t w = 0;
    int32_t h = 0;
    if (!imageSize(n, &w, &h))
        return false;
    TkCore::Url request = url(nullptr);
    request.setPath("/command/ptzf.cgi");
    const double d = static_cast<double>(y2) - y1;
    if (d < 0) {
        request.addQueryItem("AbsoluteZoom", TkCore::String::format("0,image%d", n));
    } else {
        // Both box sides follow the vertical extent, so the box keeps the picture's shape.
        request.addQueryItem(
            "AreaZoom", TkCore::String::format(
                            "%d,%d,%d,%d,image%d", static_cast<int>((x1 + (static_cast<double>(x2) - x1) * 0.5) * w),
                            static_cast<int>((y1 + d * 0.5) * h), static_cast<int>(d * w), static_cast<int>(d * h), n));
    }
    return executeUrlExpect(request, 200);
}

bool SonyCamera::ptzMoveRelative(const DeviceContext *, int, int, int zoom)
{
    AnswerText body;
    if (!inquiry("ptzf", &body))
        return false;
    int32_t current = 0;
    const bool found = sonyAbsoluteZoom(body.get(), &current);
    if (!found) {
        TkCore::logWarning("[Sony] the PTZ inquiry gives no zoom position");
        return false;
    }
    if (m_zoomMovementRange.load() <= 0 && !readZoomMovementRange())
        return false;
    int32_t range = m_zoomMovementRange.load();
    if (range > kSonyMaxZoomPosition)
        range = kSonyMaxZoomPosition;
    double target = std::trunc(current + (static_cast<double>(zoom) * range) / 100.0);
    if (target < 0)
        target = 0;
    if (target > range)
        target = range;
    const unsigned value = static_cast<unsigned>(target);
    TkCore::Url request = url(nullptr);
    request.setPath("/command/ptzf.cgi");
    request.addQueryItem("AbsoluteZoom", TkCore::String::format("%04X", value));
    return executeUrlExpect(request, 200);
}

bool SonyCamera::presetCommand(const char *key, const TkCore::String &value)
{
    TkCore::Url request = url(nullptr);
    request.setPath("/command/presetposition.cgi");
    request.addQueryItem(key, value);
    return executeUrlExpect(request, 200);
}

bool SonyCamera::findPreset(const TkCore::String &preset, SonyPresetMatch *match)
{
    AnswerText body;
    if (!inquiry("presetposition", &body))
        return false;
    *match = sonyFindPreset(body.get(), preset);
    return true;
}

bool SonyCamera::ptzGotoPreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return presetCommand("HomePos", "ptz-recall");
    SonyPresetMatch match;
    if (!findPreset(preset, &match))
        return false;
    return presetCommand("PresetCall", URLTools::encode(match.found ? match.number : preset));
}

bool SonyCamera::ptzSavePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return presetCommand("HomePos", "set");
    SonyPresetMatch match;
    if (!findPreset(preset, &match))
        return false;
    const TkCore::String number = match.found ? match.number : TkCore::String::number(match.freeNumber);
    char *latin1 = TkCore::utf8ToLatin1(preset.c_str());
    const TkCore::String name = URLTools::encode(TkCore::String(latin1 ? latin1 : ""));
    std::free(latin1);
    return presetCommand("PresetSet",
                         TkCore::String::format("%s,%s,on", URLTools::encode(number).c_str(), name.c_str()));
}

bool SonyCamera::ptzDeletePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return presetCommand("HomePos", "reset");
    SonyPresetMatch match;
    if (!findPreset(preset, &match))
        return false;
    return presetCommand("PresetClear", URLTools::encode(match.found ? match.number : preset));
}

} // namespace TkDevice

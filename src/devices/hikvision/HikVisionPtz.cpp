#include "devices/hikvision/HikVisionAnswers.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/system/Http.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace TkDevice
{

namespace
{

constexpr int kPtzStreamsPerChannel = 100;
constexpr double kMoveScale = 450.0;
constexpr double kMoveScaleZoom = 15.0;
constexpr double kAreaFrame = 255.0;
constexpr float kPictureHalf = 0.5f;

uint32_t answerLength(const char *text)
{
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

std::string num(int64_t v)
{
    return std::to_string(v);
}

TkCore::String channelPath(int channel, const char *rest)
{
    return TkCore::String(("/ISAPI/PTZCtrl/channels/" + std::to_string(channel) + rest).c_str());
}

TkCore::String channelItemPath(int channel, const char *list, const TkCore::String &id, const char *rest)
{
    const std::string path = "/ISAPI/PTZCtrl/channels/" + std::to_string(channel) + "/" + list + "/" +
                             HikVisionProtocol::pathSegment(id).c_str() + rest;
    return TkCore::String(path.c_str());
}

float clampToPicture(float v)
{
    if (std::isnan(v))
        return 0.0f; // a NaN passes any clamp
    return v < -kPictureHalf ? -kPictureHalf : (v > kPictureHalf ? kPictureHalf : v);
}

int clampInt(int64_t v, int min, int max)
{
    return static_cast<int>(v < min ? min : (v > max ? max : v));
}

} // namespace

TkCore::String HikVisionProtocol::xmlEscaped(const TkCore::String &text)
{
    std::string out;
    for (const char *p = text.isNull() ? "" : text.c_str(); *p; ++p) {
        switch (*p) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += *p;
            break;
        }
    }
    return TkCore::String(out.c_str(), static_cast<int>(out.size()), TkCore::String::EncodingUtf8);
}

TkCore::Url HikVisionProtocol::isapiUrl(const TkCore::String &path) const
{
    TkCore::Url url = m_device ? m_device->url(nullptr) : TkCore::Url();
    url.setPathAndQuery(path);
    return url;
}

bool HikVisionProtocol::put(const TkCore::String &path, const std::string &body)
{
    AnswerText answer;
    return executeIsapiRequest(isapiUrl(path), answer.out(), TkCore::HttpRequest::MethodPut, body.c_str(),
                               static_cast<int>(body.size()));
}

bool HikVisionProtocol::putEmpty(const TkCore::String &path)
{
    AnswerText answer;
    return executeIsapiRequest(isapiUrl(path), answer.out(), TkCore::HttpRequest::MethodPut, nullptr, 0);
}

int HikVisionProtocol::ptzChannel(const DeviceContext *context)
{
    if (!context)
        return 1;
    const TkCore::String channelId = context->channelId();
    if (!channelId.isEmpty())
        return channelId.toInt(nullptr, 10);
    const int v = context->codec().isNull() ? -1 : context->codec().toInt(nullptr, 10);
    return v <= 99 ? 1 : v / kPtzStreamsPerChannel;
}

// Reading.

bool HikVisionProtocol::getPTZChannels(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    if (!properties)
        return false;
    TkCore::Url url = baseUrl;
    url.setPathAndQuery("/ISAPI/PTZCtrl/channels");
    AnswerText answer;
    if (!executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0))
        return false;
    HikVisionPTZCtrlChannelsHandler handler(m_videoEncoder != 0, properties);
    if (!parseHikVisionAnswer(answer.get(), answerLength(answer.get()), &handler))
        return false;
    const int count = handler.channelIndex() + 1;
    for (int channel = 1; channel <= count; ++channel) {
        if (!getPTZPresets(baseUrl, channel, properties) || !getPTZPatrols(baseUrl, channel, properties))
            return false;
    }
    return true;
}

bool HikVisionProtocol::getPTZPresets(const TkCore::Url &baseUrl, int channel, DeviceProperties *properties)
{
    TkCore::Url url = baseUrl;
    url.setPathAndQuery(channelPath(channel, "/presets"));
    AnswerText answer;
    if (!properties || !executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0))
        return false;
    HikVisionPTZCtrlChannelsPresetsHandler handler(channel - 1, properties);
    return parseHikVisionAnswer(answer.get(), answerLength(answer.get()), &handler);
}

bool HikVisionProtocol::getPTZPatrols(const TkCore::Url &baseUrl, int channel, DeviceProperties *properties)
{
    TkCore::Url url = baseUrl;
    url.setPathAndQuery(channelPath(channel, "/patrols"));
    AnswerText answer;
    if (!properties || !executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0))
        return false;
    HikVisionPTZCtrlChannelsPatrolsHandler handler(channel - 1, properties);
    return parseHikVisionAnswer(answer.get(), answerLength(answer.get()), &handler);
}

bool HikVisionProtocol::getPTZStatus(const TkCore::Url &url, int *azimuth, int *elevation, int *absoluteZoom)
{
    AnswerText answer;
    if (!executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0))
        return false;
    readHikVisionPtzStatus(answer.get(), azimuth, elevation, absoluteZoom);
    return true;
}

// Commands.

bool HikVisionProtocol::ptzMoveRelative(const DeviceContext *context, int dPan, int dTilt, int dZoom)
{
    const int ch = ptzChannel(context);
    int azimuth = 0;
    int elevation = 0;
    int zoom = 0;
    // Without the current position a relative move would aim at the origin.
    if (!getPTZStatus(isapiUrl(channelPath(ch, "/status")), &azimuth, &elevation, &zoom))
        return false;
    int64_t pan = static_cast<int64_t>(azimuth) + dPan;
    if (pan > HikVisionPtzRange::PanMax)
        pan %= HikVisionPtzRange::PanMax;
    else if (pan < 0)
        pan = pan % HikVisionPtzRange::PanMax + HikVisionPtzRange::PanMax;
    const int tilt =
        clampInt(static_cast<int64_t>(elevation) + dTilt, HikVisionPtzRange::TiltMin, HikVisionPtzRange::TiltMax);
    const int newZoom =
        clampInt(static_cast<int64_t>(zoom) + dZoom, HikVisionPtzRange::ZoomMin, HikVisionPtzRange::ZoomMax);
    const std::string body = "<PTZData><AbsoluteHigh><azimuth>" + num(pan) + "</azimuth><elevation>" + num(tilt) +
                             "</elevation><absoluteZoom>" + num(newZoom) + "</absoluteZoom></AbsoluteHigh></PTZData>";
    return put(channelPath(ch, "/absolute"), body);
}

bool HikVisionProtocol::ptzMove(const DeviceContext *context, float x, float y)
{
    int azimuth = 0;
    int elevation = 0;
    int zoom = 0;
    if (!getPTZStatus(isapiUrl(channelPath(ptzChannel(context), "/status")), &azimuth, &elevation, &zoom))
        return false;
    const double scale = zoom <= kMoveScaleZoom ? kMoveScale : kMoveScale / (zoom / kMoveScaleZoom);
    const int dPan = TkCore::GeometryMath::toIntFloor(scale * static_cast<double>(x));
    const int dTilt = TkCore::GeometryMath::toIntFloor(scale * static_cast<double>(y));
    return ptzMoveRelative(context, dPan, dTilt, 0);
}

bool HikVisionProtocol::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    x1 = clampToPicture(x1);
    y1 = clampToPicture(y1);
    x2 = clampToPicture(x2);
    y2 = clampToPicture(y2);
    const int ch = ptzChannel(context);
    if (x1 > x2 && y1 > y2) {
        return put(channelPath(ch, "/relative"), "<PTZData><Relative><positionX>0</positionX><positionY>0</positionY>"
                                                 "<relativeZoom>-100</relativeZoom></Relative></PTZData>");
    }
    using TkCore::GeometryMath::toIntTrunc;
    const int sx = toIntTrunc((x1 + 0.5) * kAreaFrame);
    const int sy = toIntTrunc((0.5 - y1) * kAreaFrame);
    const int ex = toIntTrunc((x2 + 0.5) * kAreaFrame);
    const int ey = toIntTrunc((0.5 - y2) * kAreaFrame);
    const std::string body = "<Position3D><StartPoint><positionX>" + num(sx) + "</positionX><positionY>" + num(sy) +
                             "</positionY></StartPoint><EndPoint><positionX>" + num(ex) + "</positionX><positionY>" +
                             num(ey) + "</positionY></EndPoint></Position3D>";
    return put(channelPath(ch, "/position3D"), body);
}

bool HikVisionProtocol::ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom)
{
    std::string body = "<PTZData><pan>" + num(pan) + "</pan><tilt>" + num(tilt) + "</tilt>";
    if (zoom != 0)
        body += "<zoom>" + num(zoom) + "</zoom>";
    body += "</PTZData>";
    return put(channelPath(ptzChannel(context), "/continuous"), body);
}

bool HikVisionProtocol::ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset)
{
    const int ch = ptzChannel(context);
    if (preset.isEmpty())
        return putEmpty(channelPath(ch, "/homeposition/goto"));
    return putEmpty(channelItemPath(ch, "presets", preset, "/goto"));
}

bool HikVisionProtocol::ptzSavePreset(const DeviceContext *context, const TkCore::String &preset)
{
    const int ch = ptzChannel(context);
    if (preset.isEmpty())
        return putEmpty(channelPath(ch, "/homeposition"));
    const std::string id = xmlEscaped(preset).c_str();
    const std::string body =
        "<PTZPreset>    <enabled>0</enabled>    <id>" + id + "</id>    <presetName>" + id + "</presetName></PTZPreset>";
    AnswerText answer;
    return executeIsapiRequest(isapiUrl(channelPath(ch, "/presets")), answer.out(), TkCore::HttpRequest::MethodPost,
                               body.c_str(), static_cast<int>(body.size()));
}

bool HikVisionProtocol::ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return false;
    AnswerText answer;
    return executeIsapiRequest(isapiUrl(channelItemPath(ptzChannel(context), "presets", preset, "")), answer.out(),
                               TkCore::HttpRequest::MethodDelete, nullptr, 0);
}

bool HikVisionProtocol::startGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    if (tour.isEmpty())
        return false;
    return putEmpty(channelItemPath(ptzChannel(context), "patrols", tour, "/start"));
}

bool HikVisionProtocol::stopGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    if (tour.isEmpty())
        return false;
    return putEmpty(channelItemPath(ptzChannel(context), "patrols", tour, "/stop"));
}

} // namespace TkDevice

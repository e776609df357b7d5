// The recording-server device: stream URLs, default description, the
// device-level requests with their method version, PTZ and guard tours.

#include "devices/server/Server.h"

#include "devices/model/DeviceProtocol.h"
#include "devices/server/ServerProtocol.h"
#include "toolkit/system/URLTools.h"

namespace TkDevice
{

namespace
{

constexpr const char *kVideoStreamPath = "/stream/video.mjpeg";
constexpr const char *kEventStreamPath = "/stream/events";
constexpr const char *kPtzPath = "/service/ptz_control";
constexpr const char *kGuardTourPath = "/service/guard_tour_control";

// Resolution ids are the divisors of the picture size, names their ratios.
struct ScalingStep {
    int id;
    const char *name;
};
constexpr ScalingStep kScalingSteps[] = {{1, "1:1"}, {2, "1:2"}, {4, "1:4"}, {8, "1:8"}};

const char *profileModeName(int mode)
{
    switch (mode) {
    case 1:
        return "auto";
    case 2:
        return "highest";
    case 3:
        return "lowest";
    default:
        return nullptr;
    }
}

const char *analyzeTypeName(int type)
{
    switch (type) {
    case 1:
        return "heat_map";
    case 2:
        return "foxstream";
    default:
        return nullptr;
    }
}

TkCore::String realText(float value)
{
    return TkCore::String::number(static_cast<double>(value), -1);
}

} // namespace

Server::Server(const Server &other)
    : Device(other), m_supportedVideoFormat(other.m_supportedVideoFormat),
      m_supportedAudioFormat(other.m_supportedAudioFormat)
{
}

bool Server::hasStreamSelector(const DeviceContext *context, int kind) const
{
    if (kind == 1)
        return true;
    return Device::hasStreamSelector(context, kind);
}

TkCore::StreamUrl Server::streamUrl(const DeviceContext *context)
{
    if (!context || !(context->isVideo() || context->isIOPort() || context->isEvent()))
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    if (context->isIOPort())
        return url;
    if (context->isEvent()) {
        url.setPath(kEventStreamPath);
        return url;
    }

    url.setPath(kVideoStreamPath);
    const TkCore::String channel = context->channelId();
    bool numeric = false;
    const int channelNumber = channel.toInt(&numeric, 10);
    if (numeric && channelNumber >= 0)
        url.addQueryItem("id", channel);

    const IVideoResolution &resolution = context->resolution();
    if (!resolution.isNull()) {
        if (resolution.hasSize()) {
            if (resolution.width() != 0)
                url.addQueryItem("width", TkCore::String::number(resolution.width()));
            if (resolution.height() != 0)
                url.addQueryItem("height", TkCore::String::number(resolution.height()));
        } else {
            url.addQueryItem("downsampling",
                             resolution.name() ? TkCore::String(resolution.name()) : TkCore::String(""));
        }
    }
    if (const char *mode = profileModeName(context->profileMode()))
        url.addQueryItem("profile_mode", mode);
    if (context->quality() > 0)
        url.addQueryItem("quality", TkCore::String::number(context->quality()));
    if (!context->startTime().isNull())
        url.addQueryItem("starttime", context->startTime().toString());
    if (!context->endTime().isNull())
        url.addQueryItem("endtime", context->endTime().toString());
    if (context->frameCount() != 0)
        url.addQueryItem("framecount", TkCore::String::number(static_cast<unsigned>(context->frameCount())));
    if (context->playbackFlags() & DeviceContext::PlaybackClosestFrame)
        url.addQueryItem("first_closest", "");
    if (context->playbackFlags() & DeviceContext::PlaybackBackward)
        url.addQueryItem("backward", "");
    if (context->speed() > 1)
        url.addQueryItem("speed", TkCore::String::number(context->speed()));
    else if (context->speed() < -1)
        url.addQueryItem("rspeed", TkCore::String::number(-static_cast<int64_t>(context->speed())));
    if (!m_supportedVideoFormat.isNull())
        url.addQueryItem("supported_video_format", m_supportedVideoFormat);
    if (!m_supportedAudioFormat.isNull())
        url.addQueryItem("supported_audio_format", m_supportedAudioFormat);
    if (context->includeEvents())
        url.addQueryItem("events", "true");
    if (context->cashEvent())
        url.addQueryItem("cash_event", "");
    if (context->keyframe())
        url.addQueryItem("keyframe", "");
    if (const char *type = analyzeTypeName(context->analyzeType()))
        url.addQueryItem("analyze_type", type);
    if (!context->analyzeStartTime().isNull())
        url.addQueryItem("analyze_starttime", context->analyzeStartTime().toString());
    if (!context->analyzeEndTime().isNull())
        url.addQueryItem("analyze_endtime", context->analyzeEndTime().toString());
    if (context->analyzeStreamId() != 0)
        url.addQueryItem("analyze_stream_id",
                         TkCore::String::number(static_cast<unsigned>(context->analyzeStreamId())));
    return url;
}

void Server::writeFixedKeys(DeviceProperties *properties, bool withBrand)
{
    if (withBrand)
        properties->setString("device.global.product.brand", "Talvenor");
    properties->setString("device.global.webinterface.available", "true");
    properties->setInt("device.global.webinterface.port", WebInterfacePort);
    properties->setResolutionCount(4);
    int index = 0;
    for (const ScalingStep &step : kScalingSteps) {
        properties->setIndexedInt("device.videoencoder.resolutions[%d].id", index, step.id);
        properties->setIndexedString("device.videoencoder.resolutions[%d].name", index, step.name);
        ++index;
    }
    properties->setInt("device.streaming.networkprotocols.count", 1);
    properties->setString("device.streaming.networkprotocols[0].name", "http");
    properties->setString("device.streaming.networkprotocols[0].port", "80");
    properties->setString("device.streaming.networkprotocols[0].enabled", "true");
}

bool Server::loadDefaultConfiguration(int, DeviceProperties *properties)
{
    if (!properties)
        return false;
    writeFixedKeys(properties, true);
    return true;
}

bool Server::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    DeviceProtocol *protocol = deviceProtocol();
    return protocol && properties && protocol->loadProperties(properties, options);
}

DeviceProtocol *Server::createProtocol()
{
    return new ServerProtocol(this);
}

int Server::executeUrlWithVersion(const TkCore::Url &url, char **body, int methodVersion)
{
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    request.setHeader(MethodVersionHeader, TkCore::String::number(methodVersion));
    return executeRequestText(&request, body);
}

int Server::executeRequestWithVersion(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion)
{
    if (!request)
        return -1;
    request->setHeader(MethodVersionHeader, TkCore::String::number(methodVersion));
    return executeQuery(request, response);
}

bool Server::ptzCommand(const DeviceContext *context, const char *path, const char *action,
                        const TkCore::QueryItems &extra)
{
    TkCore::Url target = url(nullptr);
    target.setPath(path);
    target.addQueryItem("id", context ? context->channelId() : TkCore::String(""));
    target.addQueryItem("action", action);
    for (const TkCore::QueryItem &item : extra.items())
        target.addQueryItem(item.key, item.value);
    return executeUrlExpect(target, 200);
}

bool Server::namedCommand(const DeviceContext *context, const char *path, const char *action,
                          const TkCore::String &name)
{
    TkCore::QueryItems extra;
    // Names travel already encoded: the URL writes values as stored.
    if (!name.isEmpty())
        extra.set("name", URLTools::encode(name));
    return ptzCommand(context, path, action, extra);
}

bool Server::ptzMove(const DeviceContext *context, float x, float y)
{
    TkCore::QueryItems extra;
    extra.set("x", realText(x));
    extra.set("y", realText(y));
    return ptzCommand(context, kPtzPath, "move", extra);
}

bool Server::ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom)
{
    TkCore::QueryItems extra;
    extra.set("p", TkCore::String::number(pan));
    extra.set("t", TkCore::String::number(tilt));
    extra.set("z", TkCore::String::number(zoom));
    return ptzCommand(context, kPtzPath, "move_rel", extra);
}

bool Server::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    TkCore::QueryItems extra;
    extra.set("x1", realText(x1));
    extra.set("y1", realText(y1));
    extra.set("x2", realText(x2));
    extra.set("y2", realText(y2));
    return ptzCommand(context, kPtzPath, "move_area", extra);
}

bool Server::ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom)
{
    TkCore::QueryItems extra;
    extra.set("p_speed", TkCore::String::number(pan));
    extra.set("t_speed", TkCore::String::number(tilt));
    extra.set("z_speed", TkCore::String::number(zoom));
    return ptzCommand(context, kPtzPath, "move_continuous_start", extra);
}

bool Server::ptzContinuousStop(const DeviceContext *context)
{
    return ptzCommand(context, kPtzPath, "move_continuous_stop", TkCore::QueryItems());
}

bool Server::ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset)
{
    return namedCommand(context, kPtzPath, "move_preset", preset);
}

bool Server::ptzSavePreset(const DeviceContext *context, const TkCore::String &preset)
{
    return namedCommand(context, kPtzPath, "save_preset", preset);
}

bool Server::ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset)
{
    return namedCommand(context, kPtzPath, "del_preset", preset);
}

bool Server::startGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    return namedCommand(context, kGuardTourPath, "start", tour);
}

bool Server::stopGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    return namedCommand(context, kGuardTourPath, "stop", tour);
}

} // namespace TkDevice

// Loading a recording server's description: its whole property set from a
// recent server, or piece by piece (streams, then PTZ per stream) from an older one.

#include "devices/server/Server.h"
#include "devices/server/ServerAnswerHandlers.h"
#include "devices/server/ServerProtocol.h"

namespace TkDevice
{

namespace
{

constexpr const char *kFeaturesPath = "/service/features";
constexpr const char *kListStreamsPath = "/service/list_streams";
constexpr const char *kPropertiesPath = "/service/properties";
constexpr const char *kPtzControlPath = "/service/ptz_control";
constexpr const char *kGuardTourControlPath = "/service/guard_tour_control";

// Device API versions: from 2 the server hands out its whole set, from 3 it
// takes the reload and stream items.
constexpr int kWholeSetVersion = 2;
constexpr int kReloadItemsVersion = 3;
// The load flags that ask the server to read its description again.
constexpr int kServerReloadFlags = 3;

// Granted when a capacity answer is not XML: everything but continuous moves.
constexpr const char *kAssumedCapabilities[] = {
    "pan.absolute",  "pan.relative", "tilt.absolute", "tilt.relative", "zoom.absolute",
    "zoom.relative", "presets",      "guardtours",    "areazoom",      "movepoint",
};

bool parseBody(const TkCore::HttpResponse &response, TkCore::XmlDefaultHandler *handler)
{
    return parseServerAnswer(response.body().constCharData(), response.body().size(), handler);
}

TkCore::QueryItems channelItems(const TkCore::String &channelId, const char *action)
{
    TkCore::QueryItems items;
    items.set("id", channelId.isNull() ? TkCore::String("") : channelId);
    items.set("action", action);
    return items;
}

} // namespace

bool ServerProtocol::isXmlContentType(const TkCore::String &contentType)
{
    if (contentType.isEmpty())
        return false;
    const int semicolon = contentType.indexOf(";");
    const TkCore::String media = (semicolon >= 0 ? contentType.left(semicolon) : contentType).trimmed();
    return media.equalsIgnoreCase("application/xml") || media.equalsIgnoreCase("text/xml");
}

bool ServerProtocol::getFeatures(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::HttpResponse response;
    if (get(base, kFeaturesPath, TkCore::QueryItems(), 0, &response) != 200)
        return false;
    ServerGetFeaturesHandler handler(properties);
    return parseBody(response, &handler);
}

bool ServerProtocol::getListStreams(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::HttpResponse response;
    if (get(base, kListStreamsPath, TkCore::QueryItems(), 0, &response) != 200)
        return false;
    ServerGetListStreamsHandler handler(properties);
    return parseBody(response, &handler);
}

bool ServerProtocol::getPTZCapacity(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                                    DeviceProperties *properties)
{
    // The capacity request bypasses the convention: no header, and 400 and
    // 403 are answers too.
    TkCore::QueryItems first = channelItems(channelId, "status");
    first.set("reload", "");
    TkCore::HttpResponse response;
    int status = get(base, kPtzControlPath, first, 0, &response);
    if (status == 400) {
        // Older servers refuse "reload": ask again without it.
        response = TkCore::HttpResponse();
        status = get(base, kPtzControlPath, channelItems(channelId, "status"), 0, &response);
        if (status == 400)
            return true;
    }
    if (status == 403)
        return true;
    if (status != 200)
        return false;
    if (isXmlContentType(response.headers().value("content-type"))) {
        ServerGetPTZCapacityHandler handler(channel, properties);
        return parseBody(response, &handler);
    }
    for (const char *capability : kAssumedCapabilities)
        properties->setBool(TkCore::String::format("device.ptz.channels[%d].%s", channel, capability), true);
    return true;
}

bool ServerProtocol::getPTZPresets(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                                   DeviceProperties *properties)
{
    TkCore::HttpResponse response;
    const int status = get(base, kPtzControlPath, channelItems(channelId, "list_presets"),
                           ServerRequests::PresetsMethodVersion, &response);
    if (status != 200)
        return status == 403;
    ServerGetPTZPresetsHandler handler(channel, properties);
    return parseBody(response, &handler);
}

bool ServerProtocol::getPTZGuardTours(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                                      DeviceProperties *properties)
{
    TkCore::HttpResponse response;
    const int status = get(base, kGuardTourControlPath, channelItems(channelId, "list_guard_tour"), 0, &response);
    if (status != 200)
        return status == 403;
    ServerGetPTZGuardToursHandler handler(channel, properties);
    return parseBody(response, &handler);
}

bool ServerProtocol::getProperties(const TkCore::Url &base, DeviceProperties *properties, int sections)
{
    TkCore::HttpResponse response;
    if (get(base, kPropertiesPath, TkCore::QueryItems(), 0, &response) != 200)
        return false;
    properties->load(response.body().constCharData(), static_cast<int>(response.body().size()), sections,
                     TkCore::String::EncodingUtf8);
    return true;
}

void ServerProtocol::runPtzPass(const TkCore::Url &base, DeviceProperties *properties)
{
    const int count = properties->listCount("device.channels.count");
    for (int i = 0; i < count; ++i) {
        if (!properties->isTrue(TkCore::String::format("device.ptz.channels[%d].available", i)))
            continue;
        const TkCore::String channelId = properties->value(TkCore::String::format("device.channels[%d].id", i), "");
        if (!getPTZCapacity(base, i, channelId, properties))
            continue;
        if (properties->isTrue(TkCore::String::format("device.ptz.channels[%d].presets", i)) &&
            !getPTZPresets(base, i, channelId, properties))
            continue;
        if (properties->isTrue(TkCore::String::format("device.ptz.channels[%d].guardtours", i)))
            getPTZGuardTours(base, i, channelId, properties);
    }
}

bool ServerProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options)
{
    if (!m_server || !properties)
        return false;
    TkCore::Url base = m_server->url(nullptr);

    if (getFeatures(base, properties)) {
        bool numeric = false;
        const int parsed = properties->value("device.global.api.device.version", "0").toInt(&numeric, 10);
        const int version = numeric ? parsed : -1;
        if (version >= kReloadItemsVersion) {
            if (options.flags() == kServerReloadFlags)
                base.addQueryItem("reload", "");
            if (!options.streamId().isEmpty())
                base.addQueryItem("stream_id", options.streamId());
        }
        if (version >= kWholeSetVersion)
            return getProperties(base, properties, options.sections());
    }

    properties->setString("device.global.webinterface.available", "true");
    properties->setInt("device.global.webinterface.port", Server::WebInterfacePort);
    const bool listed = getListStreams(base, properties);
    Server::writeFixedKeys(properties, false);
    if (listed)
        runPtzPass(base, properties);
    return listed;
}

} // namespace TkDevice

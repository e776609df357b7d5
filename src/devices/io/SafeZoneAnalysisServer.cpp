/*
 * Fills device properties and builds stream URLs for an analysis server reached over HTTP.
 * loadPropertiesFromDevice() sends two requests in order, the version and then the stream list,
 * and gives up when either is not answered with 200. The list goes through a JSON handler that
 * gathers an id and a name per object into a map, and the map's entries become the video channels.
 * For an event context streamUrl() puts the channel id into the metadata request, and
 * createEventStreamHandler() supplies the reader for the documents that come back.
 */
#include "devices/io/SafeZoneAnalysisServer.h"

#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/AnalysisServerText.h"
#include "devices/io/SafeZoneEventParser.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/JsonReader.h"

#include <cstring>

namespace TkDevice
{

namespace
{

// Property text used without contacting the device. Each count must agree with the indexed entries
// beside it: three events go with indexes 0 to 2, and the group repeats the same three types as
// its items.
const char kSafeZoneDefaultConfiguration[] = "#\n"
                                             "# SafeZone analysis server: default configuration\n"
                                             "#\n"
                                             "device.global.product.brand=SafeZone\n"
                                             "device.global.webinterface.available=false\n"
                                             "device.streaming.networkprotocols.count=1\n"
                                             "device.streaming.networkprotocols[0].name=http\n"
                                             "device.streaming.networkprotocols[0].enabled=true\n"
                                             "device.streaming.networkprotocols[0].port=5000\n"
                                             "device.events.available=true\n"
                                             "device.events.count=3\n"
                                             "device.events[0].type=intrusion\n"
                                             "device.events[1].type=linecrossing\n"
                                             "device.events[2].type=areacrossing\n"
                                             "device.events.groups.count=1\n"
                                             "device.events.groups[0].id=SafeZoneMetadata\n"
                                             "device.events.groups[0].name=Safe-Zone Metadata\n"
                                             "device.events.groups[0].source=eventstream\n"
                                             "device.events.groups[0].access.protocol=http\n"
                                             "device.events.groups[0].access.port=5000\n"
                                             "device.events.groups[0].items.count=3\n"
                                             "device.events.groups[0].items[0].type=intrusion\n"
                                             "device.events.groups[0].items[1].type=linecrossing\n"
                                             "device.events.groups[0].items[2].type=areacrossing\n";

TkCore::Url safeZoneRequestUrl(const TkCore::Url &base, const char *path)
{
    // Works on a copy, so the caller can derive several requests from one base. The query is
    // cleared before the engine item is added; in the opposite order the item would be lost.
    TkCore::Url url = base;
    url.setPath(path);
    url.clearQueryItems();
    url.appendQueryItem("engine", "SafeZoneEdge");
    return url;
}

} // namespace

void JSONGetListVideoStreamsPropertiesHandler::startObject(const TkCore::String &)
{
    // Both fields start empty for each object, so an entry without a name cannot take over the
    // name of the entry before it.
    m_currentId = TkCore::String();
    m_currentName = TkCore::String();
}

void JSONGetListVideoStreamsPropertiesHandler::endObject(const TkCore::String &)
{
    // Objects without an analyticsId are passed over, which lets an outer object that merely wraps
    // the list end without adding a stream.
    if (!m_currentId.isEmpty()) {
        // The cap stops new ids only. Once the map is full, an id already in it can still be given
        // a newer name, because that does not make the map grow.
        if (m_streams.size() >= static_cast<size_t>(AnalysisServerLimits::MaxChannels) &&
            !m_streams.contains(m_currentId)) {
            // One warning per handler is enough, however many streams are dropped after the cap is
            // reached.
            if (!m_capLogged)
                TkCore::logWarning("[JSONGetListVideoStreamsPropertiesHandler] Stream list cut at %d streams",
                                   AnalysisServerLimits::MaxChannels);
            m_capLogged = true;
        } else {
            // A repeated id keeps the last name received. A missing name is stored as an empty
            // string instead of a null one.
            m_streams[m_currentId] = m_currentName.isNull() ? TkCore::String("") : m_currentName;
        }
    }
    // Cleared again at the end, so that an enclosing object which closes later does not store the
    // last inner stream a second time.
    m_currentId = TkCore::String();
    m_currentName = TkCore::String();
}

void JSONGetListVideoStreamsPropertiesHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    if (key == "status") {
        // A status other than OK does not stop the parse. Streams are still collected, but
        // hasError() then makes loadPropertiesFromDevice() discard the whole list.
        if (value != "OK") {
            m_error = true;
            TkCore::logWarning("[JSONGetListVideoStreamsPropertiesHandler] Bad status received (%s)",
                               AnalysisServerText::orEmpty(value));
        }
    } else if (key == "analyticsId") {
        m_currentId = value;
    } else if (key == "name") {
        m_currentName = value;
    }
}

void JSONGetListVideoStreamsPropertiesHandler::error(const TkCore::JSONParseException &exception)
{
    // The base class handles the error first; the flag is added because the caller checks
    // hasError() and not the result of the parse. Recoverable errors therefore reject the list
    // just as fatal ones do.
    TkCore::JSONDefaultHandler::error(exception);
    m_error = true;
}

void JSONGetListVideoStreamsPropertiesHandler::fatalError(const TkCore::JSONParseException &exception)
{
    TkCore::JSONDefaultHandler::fatalError(exception);
    m_error = true;
}

SafeZoneAnalysisServer::SafeZoneAnalysisServer()
{
    setAccessPort(AnalysisServerLimits::SafeZoneDefaultPort);
}

bool SafeZoneAnalysisServer::hasStreamSelector(const DeviceContext *context, int kind) const
{
    // Channels can be selected whatever the context, even a null one; the other kinds are left to
    // the base class.
    if (kind == StreamSelectorChannels)
        return true;
    return AnalysisServer::hasStreamSelector(context, kind);
}

bool SafeZoneAnalysisServer::supportsStreamingProtocol(int protocol) const
{
    return protocol == IAccessProtocol::Http || protocol == IAccessProtocol::Https;
}

TkCore::StreamUrl SafeZoneAnalysisServer::streamUrl(const DeviceContext *context)
{
    if (!context)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    // Contexts that are not for events get the base URL unchanged.
    if (context->isEvent()) {
        url.setPath("/getMetadataStream");
        // An empty channel id leaves the analyticsId item out. With channel id 7 the metadata
        // request carries analyticsId=7, the same kind of id that loadPropertiesFromDevice()
        // stores for each channel.
        const TkCore::String channel = context->channelId();
        if (!channel.isEmpty())
            url.appendQueryItem("analyticsId", channel);
    }
    return url;
}

IDeviceEventStreamHandler *SafeZoneAnalysisServer::createEventStreamHandler(const DeviceContext *)
{
    return new SafeZoneDeviceEventStreamHandler();
}

bool SafeZoneAnalysisServer::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    // The size leaves out the terminating null character that sizeof counts for a string literal.
    return loadDefaultConfigurationText(sections, kSafeZoneDefaultConfiguration,
                                        sizeof kSafeZoneDefaultConfiguration - 1, properties);
}

bool SafeZoneAnalysisServer::loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    // The base URL is taken without a context, since both requests concern the server as a whole
    // and not one channel.
    const TkCore::Url base = url(nullptr);
    const TkCore::Url versionUrl = safeZoneRequestUrl(base, "/getAnalyticsVersion");
    TkCore::HttpRequest request(versionUrl, TkCore::HttpRequest::MethodGet);
    TkCore::HttpResponse response;
    // This request also serves as the test that the server answers, so no property is written
    // before it succeeds.
    if (executeQuery(&request, &response) != 200)
        return false;

    // The port as the device URL gives it: -1 (the scheme's default) on port 80.
    const int port = base.port();
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.product.brand", "Digital Barriers");
    properties->setString("device.global.product.model", "SafeZone");
    properties->setInt("device.global.webinterface.port", port);
    properties->setString("device.streaming.networkprotocols[0].name", "http");
    properties->setInt("device.streaming.networkprotocols[0].port", port);
    properties->setString("device.streaming.networkprotocols[0].enabled", "true");
    properties->setString("device.streaming.networkprotocols[1].name", "https");
    properties->setInt("device.streaming.networkprotocols[1].port", port);
    properties->setString("device.streaming.networkprotocols[1].enabled", "true");
    properties->setInt("device.streaming.networkprotocols.count", 2);
    {
        // The version is optional: if the text does not parse or has no version key, the firmware
        // property is not set and loading goes on.
        const TkCore::String text = AnalysisServerText::bodyText(response.body());
        TkCore::JSONObjectHandler version;
        TkCore::JSONInputSource source(text);
        TkCore::JSONReader reader;
        reader.setContentHandler(&version);
        reader.setErrorHandler(&version);
        if (reader.parse(&source)) {
            auto found = version.values().find(TkCore::String("version"));
            if (found != version.values().end())
                properties->setString("device.global.firmware.version", found->second);
        }
    }

    // Request and response are both replaced by new objects, so nothing of the version exchange is
    // carried into the second one.
    request =
        TkCore::HttpRequest(safeZoneRequestUrl(base, "/getListVideoStreamsProperties"), TkCore::HttpRequest::MethodGet);
    response = TkCore::HttpResponse();
    // A failure from here on returns false with the properties set above still in place, so a
    // caller must not take false to mean that nothing was written.
    if (executeQuery(&request, &response) != 200)
        return false;
    JSONGetListVideoStreamsPropertiesHandler list;
    {
        const TkCore::String text = AnalysisServerText::bodyText(response.body());
        TkCore::JSONInputSource source(text);
        TkCore::JSONReader reader;
        reader.setContentHandler(&list);
        reader.setErrorHandler(&list);
        // The result is not looked at here, because the handler records parse errors and a bad
        // status alike in the flag tested next.
        reader.parse(&source);
    }
    if (list.hasError())
        return false;
    // Channel indexes follow the map's iteration and have no gaps. With two streams they are 0 and
    // 1, and i ends at 2, which is the channel count. An empty list gives a count of 0 and still
    // succeeds.
    int i = 0;
    for (const auto &stream : list.streams()) {
        properties->setIndexedValue("device.channels[%d].id", i, stream.first);
        properties->setIndexedValue("device.channels[%d].name", i, stream.second);
        properties->setIndexedString("device.channels[%d].type", i, "video");
        ++i;
    }
    properties->setChannelCount(i);

    const TkCore::String provider = DeviceEvent::providerName(DeviceEventProvider::SafeZone);
    // The event description is fixed and does not depend on either answer. Its types are the ones
    // SafeZoneEventParserHandler can produce from alerts, so a new alert type has to be added in
    // both places, with the counts raised.
    properties->setString("device.events.available", "true");
    properties->setString("device.events.count", "3");
    properties->setString("device.events[0].type", "intrusion");
    properties->setString("device.events[1].type", "linecrossing");
    properties->setString("device.events[2].type", "areacrossing");
    properties->setString("device.events.groups[0].id", "SafeZone");
    properties->setString("device.events.groups[0].name", "SafeZone");
    properties->setString("device.events.groups[0].provider", provider);
    properties->setString("device.events.groups[0].channel.type", "video");
    properties->setString("device.events.groups[0].source", "eventstream");
    properties->setString("device.events.groups[0].items.count", "3");
    properties->setString("device.events.groups[0].items[0].type", "intrusion");
    properties->setString("device.events.groups[0].items[1].type", "linecrossing");
    properties->setString("device.events.groups[0].items[2].type", "areacrossing");
    properties->setString("device.events.groups.count", "1");
    return true;
}

} // namespace TkDevice

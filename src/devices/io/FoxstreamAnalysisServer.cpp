#include "devices/io/FoxstreamAnalysisServer.h"

#include "devices/model/DeviceXml.h"

#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/AnalysisServerText.h"
#include "devices/io/FoxstreamEventParsers.h"
#include "media/access/FoxstreamAccessModule.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/Socket.h"
#include "toolkit/system/URLTools.h"

#include <atomic>
#include <chrono>
#include <cstring>

namespace TkDevice
{

namespace
{

const char kFoxstreamDefaultConfiguration[] = "#\n"
                                              "# Foxstream analysis server: default configuration\n"
                                              "#\n"
                                              "device.global.product.brand=Foxstream\n"
                                              "device.global.webinterface.available=false\n"
                                              "device.streaming.networkprotocols.count=1\n"
                                              "device.streaming.networkprotocols[0].name=foxstream\n"
                                              "device.streaming.networkprotocols[0].enabled=true\n"
                                              "device.streaming.networkprotocols[0].port=4000\n"
                                              "device.events.available=true\n"
                                              "device.events.count=3\n"
                                              "device.events[0].type=intrusion\n"
                                              "device.events[1].type=staticobject\n"
                                              "device.events[2].type=licenseplate\n"
                                              "device.events.groups.count=1\n"
                                              "device.events.groups[0].id=FoxXml\n"
                                              "device.events.groups[0].name=FoxXml\n"
                                              "device.events.groups[0].source=eventstream\n"
                                              "device.events.groups[0].items.count=1\n"
                                              "device.events.groups[0].items[0].type=intrusion\n";

bool sendFoxMessage(TkNetwork::TcpSocket &socket, const TkCore::String &message)
{
    return socket.write(message) > 0;
}

bool readFoxAnswer(TkNetwork::TcpSocket &socket, TkCore::String *answer)
{
    return FoxstreamAnswers::readAnswer(socket, answer, AnalysisServerLimits::FoxstreamAnswerTimeoutMs,
                                        AnalysisServerLimits::FoxstreamAnswerMaxBytes);
}

} // namespace

namespace FoxstreamAnswers
{

bool CompletionScanner::feed(const char *data, size_t size)
{
    if (m_complete || !data)
        return m_complete;
    size_t i = m_position;
    while (i < size) {
        if (data[i] != '<') {
            ++i;
            continue;
        }
        // Every construct below is taken whole or not at all: an incomplete
        // one is scanned again once more bytes have come.
        const char *rest = data + i;
        const size_t left = size - i;
        size_t end = 0;
        if (left >= 2 && rest[1] == '?') {
            const void *found = memmem(rest + 2, left - 2, "?>", 2);
            if (!found)
                break;
            end = static_cast<size_t>(static_cast<const char *>(found) - data) + 2;
        } else if (left >= 4 && memcmp(rest, "<!--", 4) == 0) {
            const void *found = memmem(rest + 4, left - 4, "-->", 3);
            if (!found)
                break;
            end = static_cast<size_t>(static_cast<const char *>(found) - data) + 3;
        } else if (left >= 2 && (rest[1] == '!' || rest[1] == '/')) {
            const void *found = memchr(rest + 2, '>', left - 2);
            if (!found)
                break;
            end = static_cast<size_t>(static_cast<const char *>(found) - data) + 1;
            if (rest[1] == '/' && --m_depth <= 0) {
                m_complete = true;
                m_position = end;
                return true;
            }
        } else if (left < 2) {
            break;
        } else {
            char quote = 0;
            size_t j = i + 1;
            for (; j < size; ++j) {
                const char c = data[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= size)
                break;
            end = j + 1;
            if (data[j - 1] == '/' && j - 1 > i) {
                if (m_depth <= 0) {
                    m_complete = true;
                    m_position = end;
                    return true;
                }
            } else {
                ++m_depth;
            }
        }
        i = end;
    }
    m_position = i;
    return false;
}

bool readAnswer(TkNetwork::TcpSocket &socket, TkCore::String *answer, int timeoutMs, int64_t maxBytes)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    TkCore::ByteBuffer buffer;
    CompletionScanner scanner;
    bool complete = false;
    while (true) {
        const int64_t remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0)
            break;
        socket.setTimeout(static_cast<int>(remaining / 1000), static_cast<int>(remaining % 1000));
        const int64_t room = maxBytes - static_cast<int64_t>(buffer.size());
        const bool ended = socket.readUntil(&buffer, ">", room);
        complete = scanner.feed(reinterpret_cast<const char *>(buffer.data()), buffer.size());
        if (complete)
            break;
        if (static_cast<int64_t>(buffer.size()) >= maxBytes) {
            TkCore::logError("[FoxstreamAnalysisServer] Answer of %s passed %lld bytes",
                             AnalysisServerText::orEmpty(socket.host()), static_cast<long long>(maxBytes));
            return false;
        }
        if (!ended)
            break; // closed, failed or timed out: what came is the answer
    }
    if (!complete && buffer.size() > 0)
        TkCore::logWarning("[FoxstreamAnalysisServer] Answer of %s ended incomplete (closed, or %d ms passed)",
                           AnalysisServerText::orEmpty(socket.host()), timeoutMs);
    const char *data = reinterpret_cast<const char *>(buffer.data());
    *answer =
        data ? TkCore::String(data, static_cast<int>(buffer.size()), TkCore::String::EncodingUtf8) : TkCore::String("");
    return true;
}

} // namespace FoxstreamAnswers

void FoxboxSystemInfosHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    if (!m_properties)
        return;
    if (key.equalsIgnoreCase("FoxBox")) {
        m_properties->setString("device.global.firmware.version", value);
        m_modelPrefix = "Foxbox";
    } else if (key.equalsIgnoreCase("serial")) {
        m_properties->setString("device.global.product.serialnumber", value);
    } else if (key.equalsIgnoreCase("Hardware")) {
        m_hardware = value;
    }
}

void FoxboxSystemInfosHandler::endDocument()
{
    if (!m_properties)
        return;
    m_properties->setString("device.global.product.brand", "Foxstream");
    m_properties->setString("device.global.product.model", m_modelPrefix + " " + m_hardware);
}

FoxstreamAnalysisServer::FoxstreamAnalysisServer(int httpPort) : m_httpPort(httpPort)
{
    setAccessPort(AnalysisServerLimits::FoxstreamDefaultPort);
}

bool FoxstreamAnalysisServer::hasStreamSelector(const DeviceContext *context, int kind) const
{
    if (kind == StreamSelectorChannels)
        return true;
    return AnalysisServer::hasStreamSelector(context, kind);
}

bool FoxstreamAnalysisServer::supportsStreamingProtocol(int protocol) const
{
    return protocol == IAccessProtocol::Foxstream;
}

TkCore::StreamUrl FoxstreamAnalysisServer::streamUrl(const DeviceContext *context)
{
    if (!context)
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = baseStreamUrl(context);
    const TkCore::String channel = context->channelId();
    if (context->isVideo()) {
        url.setPath(context->startTime().isNull() ? "/live" : "/replay");
        if (!channel.isEmpty())
            url.appendQueryItem("camid", channel);
        const IVideoResolution &resolution = context->resolution();
        if (!resolution.isNull() && resolution.hasSize()) {
            url.appendQueryItem("width", TkCore::String::number(resolution.width()));
            url.appendQueryItem("height", TkCore::String::number(resolution.height()));
        }
        if (!context->startTime().isNull())
            url.appendQueryItem("timestamp",
                                TkCore::String::number(static_cast<long long>(context->startTime().seconds())));
        if (!context->endTime().isNull())
            url.appendQueryItem("endtimestamp",
                                TkCore::String::number(static_cast<long long>(context->endTime().seconds())));
        if (context->frameCount() != 0)
            url.appendQueryItem("framecount", TkCore::String::number(static_cast<unsigned>(context->frameCount())));
        url.appendQueryItem("mode", "jpg");
    } else if (context->isEvent()) {
        url.setPath("/alarm");
        if (!channel.isEmpty())
            url.appendQueryItem("camid", channel);
        url.appendQueryItem("mode", "bulk");
    }
    return url;
}

IDeviceEventStreamHandler *FoxstreamAnalysisServer::createEventStreamHandler(const DeviceContext *context)
{
    return new FoxstreamDeviceEventStreamHandler(context);
}

bool FoxstreamAnalysisServer::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kFoxstreamDefaultConfiguration,
                                        sizeof kFoxstreamDefaultConfiguration - 1, properties);
}

bool FoxstreamAnalysisServer::loadPropertiesFromDevice(DeviceProperties *properties,
                                                       const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url url = this->url(nullptr);
    if (!passwordAllowed(url))
        return false;
    bool hasHttp = false;
    if (!probeHttp(url, properties, &hasHttp))
        return false;
    return exchangeTcp(url, properties, hasHttp);
}

bool FoxstreamAnalysisServer::passwordAllowed(const TkCore::Url &url) const
{
    if (url.userName().isEmpty() && url.password().isEmpty())
        return true;
    // Both the web sign-in and the protocol's login carry the password in
    // clear: nothing goes to either port before the operator allowed both,
    // and each refusal is noted so that one question can name both.
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    bool allowed = true;
    for (const int port : {m_httpPort, accessPort()}) {
        if (policy.allowsPasswordInClear(url.host(), port))
            continue;
        TkCore::logWarning("[FoxstreamAnalysisServer] Sending the password unencrypted to %s:%d is not allowed",
                           AnalysisServerText::orEmpty(url.host()), port);
        allowed = false;
    }
    return allowed;
}

bool FoxstreamAnalysisServer::probeHttp(const TkCore::Url &url, DeviceProperties *properties, bool *hasHttp)
{
    // Straight to the connector: the server's web port is not the device's,
    // so neither the answer cache nor the second address applies.
    TkCore::Url login = url;
    login.setScheme("http");
    login.setPort(m_httpPort);
    login.setPath("/api/auth.php");
    login.clearQueryItems();
    // The server reads a form: values are percent-encoded so that '&' or '='
    // in a password cannot cut it.
    const TkCore::String body =
        TkCore::String::format("user=%s&pass=%s", AnalysisServerText::orEmpty(URLTools::encode(url.userName())),
                               AnalysisServerText::orEmpty(URLTools::encode(url.password())));
    TkCore::HttpRequest request(login, TkCore::HttpRequest::MethodPost);
    request.setBody(AnalysisServerText::orEmpty(body), static_cast<uint32_t>(body.length()));
    TkCore::HttpResponse response;
    if (TkCore::IHttpConnector::performDefault(&request, &response) < 1) {
        *hasHttp = false;
        return true;
    }
    *hasHttp = true;
    properties->setString("device.global.webinterface.available", "true");

    TkCore::Url infos = login;
    infos.setPath("/api/system_info.php");
    infos.appendQueryItem("version", "");
    infos.appendQueryItem("serial", "");
    request = TkCore::HttpRequest(infos, TkCore::HttpRequest::MethodGet);
    response = TkCore::HttpResponse();
    if (TkCore::IHttpConnector::performDefault(&request, &response) != 200)
        return true;
    const TkCore::String text = AnalysisServerText::bodyText(response.body());
    FoxboxSystemInfosHandler handler(properties);
    TkCore::JSONInputSource source(text);
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    return reader.parse(&source);
}

bool FoxstreamAnalysisServer::exchangeTcp(const TkCore::Url &url, DeviceProperties *properties, bool hasHttp)
{
    TkNetwork::TcpSocket socket;
    // The device's own port: its URL leaves the port out when it is 80.
    if (!socket.connect(url.host(), accessPort()))
        return false;

    // Values are escaped as in every message of the protocol, so a quote in
    // a password cannot end its attribute.
    const TkCore::String login = TkCore::String("<fox type=\"auth\" user=\"") + Foxstream::escapeXml(url.userName()) +
                                 "\" pass=\"" + Foxstream::escapeXml(url.password()) + "\" appli=\"fox\" />";
    TkCore::String answer;
    if (!sendFoxMessage(socket, login) || !readFoxAnswer(socket, &answer))
        return false;
    if (answer.contains("type=\"error\"")) {
        TkCore::logWarning("[FoxstreamAnalysisServer] Server has responded with an error (%s)",
                           AnalysisServerText::orEmpty(answer));
        return false;
    }

    if (!sendFoxMessage(socket, "<fox type=\"config\" id=\"1\" />") || !readFoxAnswer(socket, &answer) ||
        answer.isEmpty())
        return false;
    FoxstreamConfigParserHandler config;
    // Cameras read before a syntax error still count.
    parseXmlDocument(answer, &config);
    const DeviceChannelList channels = config.channels();
    properties->setChannelCount(channels.size());
    for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
        properties->setIndexedValue("device.channels[%d].id", i, channels[i].id());
        properties->setIndexedValue("device.channels[%d].name", i, channels[i].name());
        properties->setIndexedString("device.channels[%d].type", i, "video");
    }

    if (!sendFoxMessage(socket, "<fox type=\"info\" id=\"1\" />") || !readFoxAnswer(socket, &answer) ||
        answer.isEmpty())
        return false;
    if (!answer.contains("name=\"FoxXml\""))
        return true;

    const TkCore::String provider = DeviceEvent::providerName(DeviceEventProvider::Foxstream);
    properties->setString("device.events.available", "true");
    properties->setString("device.events.count", "1");
    properties->setString("device.events[0].type", "intrusion");
    properties->setString("device.events.groups[0].id", "FoxXml");
    properties->setString("device.events.groups[0].name", "FoxXml");
    properties->setString("device.events.groups[0].provider", provider);
    properties->setString("device.events.groups[0].source", "eventstream");
    properties->setString("device.events.groups[0].channel.type", "video");
    properties->setInt("device.events.groups[0].access.port", AnalysisServerLimits::FoxstreamDefaultPort);
    properties->setString("device.events.groups[0].access.protocol", "foxstream");
    properties->setString("device.events.groups[0].items.count", "1");
    properties->setString("device.events.groups[0].items[0].type", "intrusion");
    if (!hasHttp) {
        properties->setString("device.global.product.brand", "Foxstream");
        properties->setString("device.global.product.model", "FoxVigi");
        properties->setString("device.events.groups[1].id", "HTTPService");
        properties->setString("device.events.groups[1].name", "HTTP Service");
        properties->setString("device.events.groups[1].provider", provider);
        properties->setString("device.events.groups[1].source", "httpservice");
        properties->setString("device.events.groups[1].channel.type", "video");
        properties->setString("device.events.groups[1].items.count", "1");
        properties->setString("device.events.groups[1].items[0].type", "intrusion");
    }
    properties->setInt("device.events.groups.count", hasHttp ? 1 : 2);
    return true;
}

} // namespace TkDevice

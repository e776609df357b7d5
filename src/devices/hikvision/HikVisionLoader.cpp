#include "devices/hikvision/HikVisionAnswers.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/system/Http.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace TkDevice
{

namespace
{

const char *const kDeviceInfoPath = "/ISAPI/System/deviceinfo";
const char *const kVideoInputsPath = "/ISAPI/System/Video/inputs";
const char *const kStreamingChannelsPath = "/ISAPI/Streaming/channels";
const char *const kIOPortsPath = "/ISAPI/System/IO";
constexpr int kWebInterfacePort = 80;

struct LoaderProtocolRow {
    const char *name;
    const char *port;
};
const LoaderProtocolRow kLoaderProtocols[] = {{"rtsp", "554"}, {"http", "80"}, {"hikvision", "8000"}, {"https", "443"}};

std::string indexed(const char *prefix, int index, const char *rest)
{
    return std::string(prefix) + "[" + std::to_string(index) + "]" + rest;
}

bool withinList(int index)
{
    return index >= 0 && index < DeviceProperties::MaxListCount;
}

} // namespace

// Device information.

void HikVisionSystemDeviceInfoHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                    const TkCore::String &, const TkCore::XmlAttributes &)
{
    clearText();
}

void HikVisionSystemDeviceInfoHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                  const TkCore::String &qName)
{
    static const struct {
        const char *element;
        const char *key;
    } kRows[] = {{"model", "device.global.product.model"},
                 {"serialNumber", "device.global.product.serialnumber"},
                 {"firmwareVersion", "device.global.firmware.version"},
                 {"firmwareReleasedDate", "device.global.firmware.date"},
                 {"macAddress", "device.global.network.macaddress"}};
    if (!m_properties)
        return;
    for (const auto &row : kRows)
        if (hikVisionNameIs(qName, row.element))
            m_properties->setString(row.key, decodedText());
}

// Video inputs.

void HikVisionSystemVideoInputsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                     const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (hikVisionNameIs(qName, "VideoInputChannel") && m_channelIndex < DeviceProperties::MaxListCount - 1) {
        ++m_channelIndex;
        m_inChannel = true;
    }
}

void HikVisionSystemVideoInputsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                   const TkCore::String &qName)
{
    if (!m_properties)
        return;
    const int i = m_channelIndex;
    if (m_inChannel && withinList(i)) {
        if (hikVisionNameIs(qName, "id")) {
            m_properties->setString(indexed("device.channels", i, ".id").c_str(), m_text);
        } else if (hikVisionNameIs(qName, "name")) {
            m_properties->setString(indexed("device.channels", i, ".name").c_str(), decodedText());
            m_properties->setString(indexed("device.overview.channels", i, ".available").c_str(), "true");
            m_properties->setString(indexed("device.overview.channels", i, ".url").c_str(),
                                    ("/ISAPI/Streaming/channels/" + std::to_string(i) + "/picture").c_str());
        } else if (hikVisionNameIs(qName, "VideoInputChannel")) {
            m_properties->setString(indexed("device.channels", i, ".type").c_str(), "video");
            m_inChannel = false;
        }
    } else if (!m_inChannel && hikVisionNameIs(qName, "VideoInputChannelList")) {
        m_properties->setChannelCount(m_channelIndex + 1);
    }
}

// Streaming channels.

void HikVisionStreamingChannelsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                     const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (hikVisionNameIs(qName, "StreamingChannel") && m_profileIndex < DeviceProperties::MaxListCount - 1) {
        ++m_profileIndex;
        m_inChannel = true;
        // A width belongs to its own streaming channel only.
        m_pendingWidth = TkCore::String();
    }
}

void HikVisionStreamingChannelsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                   const TkCore::String &qName)
{
    static const struct {
        const char *element;
        const char *key;
        bool name;
    } kRows[] = {{"id", ".id", false},
                 {"channelName", ".name", true},
                 {"videoInputChannelID", ".channel", false},
                 {"videoCodecType", ".videoencoder.encoding", false},
                 {"audioInputChannelID", ".audiosource", false},
                 {"audioCompressionType", ".audioencoder.encoding", false}};
    if (!m_properties)
        return;
    const int p = m_profileIndex;
    if (m_inChannel && withinList(p)) {
        if (hikVisionNameIs(qName, "StreamingChannel")) {
            m_inChannel = false;
            return;
        }
        if (hikVisionNameIs(qName, "videoResolutionWidth")) {
            m_pendingWidth = m_text;
            return;
        }
        if (hikVisionNameIs(qName, "videoResolutionHeight")) {
            const std::string value = std::string(m_pendingWidth.isNull() ? "" : m_pendingWidth.c_str()) + "x" +
                                      (m_text.isNull() ? "" : m_text.c_str());
            m_properties->setString(indexed("device.profiles", p, ".videoencoder.resolution").c_str(), value.c_str());
            m_pendingWidth = TkCore::String();
            return;
        }
        for (const auto &row : kRows)
            if (hikVisionNameIs(qName, row.element))
                m_properties->setString(indexed("device.profiles", p, row.key).c_str(),
                                        row.name ? decodedText() : m_text);
    } else if (!m_inChannel && hikVisionNameIs(qName, "StreamingChannelList")) {
        m_properties->setProfileCount(m_profileIndex + 1);
    }
}

// IO ports.

HikVisionIOPortChannelsHandler::HikVisionIOPortChannelsHandler(DeviceProperties *properties) : m_properties(properties)
{
    if (m_properties) {
        m_firstIndex = m_properties->getInt("device.channels.count", 0);
        if (m_firstIndex < 0 || m_firstIndex > DeviceProperties::MaxListCount)
            m_firstIndex = 0;
    }
}

void HikVisionIOPortChannelsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                  const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (qName == "IOInputPort" || qName == "IOOutputPort") {
        m_portId = TkCore::String();
        m_portName = TkCore::String();
        m_pulseDuration = 0;
    }
}

void HikVisionIOPortChannelsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                const TkCore::String &qName)
{
    if (!m_properties)
        return;
    if (qName == "id") {
        m_portId = m_text;
    } else if (qName == "name") {
        m_portName = decodedText();
    } else if (qName == "pulseDuration") {
        bool ok = false;
        const int value = m_text.toInt(&ok, 10);
        m_pulseDuration = ok ? value : -1;
    } else if (qName == "IOOutputPort" || qName == "IOInputPort") {
        const int n = m_firstIndex + m_portCount;
        if (!withinList(n))
            return;
        const bool output = qName == "IOOutputPort";
        const std::string id = std::string(output ? "O" : "I") + (m_portId.isNull() ? "" : m_portId.c_str());
        m_properties->setString(indexed("device.channels", n, ".id").c_str(), id.c_str());
        m_properties->setString(indexed("device.channels", n, ".name").c_str(), m_portName);
        m_properties->setString(indexed("device.channels", n, ".type").c_str(), "ioport");
        m_properties->setString(indexed("device.ioport.channels", n, ".type").c_str(), output ? "output" : "input");
        m_properties->setString(indexed("device.ioport.channels", n, ".name").c_str(), m_portName);
        m_properties->setString(indexed("device.ioport.channels", n, ".activate").c_str(), output ? "true" : "false");
        m_properties->setString(indexed("device.ioport.channels", n, ".deactivate").c_str(), output ? "true" : "false");
        if (output) {
            m_properties->setString(indexed("device.ioport.channels", n, ".durationoverride").c_str(), "false");
            if (m_pulseDuration > 0) {
                m_properties->setInt(indexed("device.ioport.channels", n, ".activate.duration").c_str(),
                                     m_pulseDuration);
                m_properties->setInt(indexed("device.ioport.channels", n, ".deactivate.duration").c_str(),
                                     m_pulseDuration);
            }
        }
        ++m_portCount;
    } else if (qName == "IOPortList") {
        m_properties->setChannelCount(m_firstIndex + m_portCount);
    }
}

// The loader.

namespace
{

template <typename Handler>
bool loadAnswer(HikVisionProtocol *protocol, const TkCore::Url &baseUrl, const char *path, DeviceProperties *properties)
{
    TkCore::Url url = baseUrl;
    url.setPathAndQuery(path);
    AnswerText answer;
    bool result = protocol->executeIsapiRequest(url, answer.out(), TkCore::HttpRequest::MethodGet, nullptr, 0);
    if (result) {
        Handler handler(properties);
        result = parseHikVisionAnswer(answer.get(), answer.get() ? static_cast<uint32_t>(std::strlen(answer.get())) : 0,
                                      &handler);
    }
    return result;
}

} // namespace

bool HikVisionProtocol::loadSystemDeviceInfo(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    return loadAnswer<HikVisionSystemDeviceInfoHandler>(this, baseUrl, kDeviceInfoPath, properties);
}

bool HikVisionProtocol::loadSystemVideoInputs(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    return loadAnswer<HikVisionSystemVideoInputsHandler>(this, baseUrl, kVideoInputsPath, properties);
}

bool HikVisionProtocol::loadStreamingChannels(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    return loadAnswer<HikVisionStreamingChannelsHandler>(this, baseUrl, kStreamingChannelsPath, properties);
}

bool HikVisionProtocol::loadIOPorts(const TkCore::Url &baseUrl, DeviceProperties *properties)
{
    return loadAnswer<HikVisionIOPortChannelsHandler>(this, baseUrl, kIOPortsPath, properties);
}

bool HikVisionProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!m_device || !properties)
        return false;
    properties->setString("device.global.product.brand", "HikVision");
    properties->setString("device.global.webinterface.available", "true");
    properties->setInt("device.global.webinterface.port", kWebInterfacePort);
    const TkCore::Url baseUrl = m_device->url(nullptr);
    // The device information decides; later steps fill in what they can.
    if (!loadSystemDeviceInfo(baseUrl, properties))
        return false;
    loadSystemVideoInputs(baseUrl, properties);
    loadStreamingChannels(baseUrl, properties);
    if (properties->contains("device.channels.count") && properties->getInt("device.channels.count", 0) == 1) {
        int n = properties->getInt("device.profiles.count", 0);
        if (n < 0 || n > DeviceProperties::MaxListCount - 2)
            n = 0;
        properties->setString(indexed("device.profiles", n, ".id").c_str(), "1");
        properties->setString(indexed("device.profiles", n, ".name").c_str(), "Main");
        properties->setString(indexed("device.profiles", n + 1, ".id").c_str(), "2");
        properties->setString(indexed("device.profiles", n + 1, ".name").c_str(), "Sub");
        properties->setProfileCount(n + 2);
    }
    properties->setInt("device.streaming.networkprotocols.count", 4);
    int index = 0;
    for (const LoaderProtocolRow &row : kLoaderProtocols) {
        properties->setString(indexed("device.streaming.networkprotocols", index, ".name").c_str(), row.name);
        properties->setString(indexed("device.streaming.networkprotocols", index, ".port").c_str(), row.port);
        properties->setString(indexed("device.streaming.networkprotocols", index, ".enabled").c_str(), "true");
        ++index;
    }
    getPTZChannels(baseUrl, properties);
    loadIOPorts(baseUrl, properties);
    getEventCapabilities(baseUrl, properties);
    return true;
}

// IO outputs.

namespace
{

// The vendor's ISAPI schema namespace of the trigger body.
const char *const kIsapiNamespace = "http://www.hikvision.com/ver20/XMLSchema";

} // namespace

static bool triggerIOOutput(Device *device, const DeviceContext *context, const char *state)
{
    if (!device || !context)
        return false;
    const TkCore::String channelId = context->channelId();
    const TkCore::String port = channelId.length() > 1 ? channelId.midFrom(1) : TkCore::String("");
    TkCore::Url url = device->url(context);
    url.setPathAndQuery(TkCore::String(
        ("/ISAPI/System/IO/outputs/" + std::string(HikVisionProtocol::pathSegment(port).c_str()) + "/trigger")
            .c_str()));
    const std::string body = std::string("<IOPortData xmlns=\"") + kIsapiNamespace + "\"><outputState>" + state +
                             "</outputState></IOPortData>";
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodPut);
    request.setBody(body.c_str(), static_cast<uint32_t>(body.size()));
    AnswerText answer;
    const bool result = device->executeRequestTextExpect(&request, answer.out(), HikVisionProtocol::OkStatus);
    return result;
}

bool HikVisionProtocol::activateIOOutput(const DeviceContext *context, int)
{
    return triggerIOOutput(m_device, context, "high");
}

bool HikVisionProtocol::deactivateIOOutput(const DeviceContext *context, int)
{
    return triggerIOOutput(m_device, context, "low");
}

} // namespace TkDevice

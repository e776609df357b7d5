#include "devices/cameras/AvigilonProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/JsonReader.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

const char kInputTermination[] = "enableInputTermination";
constexpr int kInputTerminationLength = sizeof(kInputTermination) - 1;

} // namespace

void AvigilonGeneralHandler::endDocument()
{
    m_properties->setChannelCount(m_channels);
}

void AvigilonGeneralHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    const char *const identity[][2] = {{"firmwareVersion", "device.global.firmware.version"},
                                       {"serialNumber", "device.global.product.serialnumber"},
                                       {"partNumber", "device.global.product.model"},
                                       {"macAddress", "device.global.network.macaddress"}};
    for (const auto &entry : identity) {
        if (key.equalsIgnoreCase(entry[0])) {
            (*m_properties)[TkCore::String(entry[1])] = value.isNull() ? TkCore::String("") : value;
            return;
        }
    }
    if (key.startsWith(kInputTermination)) {
        const TkCore::String id(key.c_str() + kInputTerminationLength, key.encoding());
        m_properties->setIndexedValue("device.channels[%d].id", m_channels, id);
        ++m_channels;
    }
}

void AvigilonGeneralHandler::arrayValue(int, const TkCore::String &name, const TkCore::String &value)
{
    if (!name.equalsIgnoreCase("deviceNames"))
        return;
    m_properties->setIndexedInt("device.channels[%d].id", m_channels, m_channels);
    // JSON text is UTF-8; the reader tags its values ASCII, so the name is re-tagged.
    (*m_properties)[TkCore::String::format("device.channels[%d].name", m_channels)] =
        TkCore::String(value.isNull() ? "" : value.c_str(), TkCore::String::EncodingUtf8);
    ++m_channels;
}

void AvigilonGeneralHandler::fatalError(const TkCore::JSONParseException &exception)
{
    TkCore::JSONDefaultHandler::fatalError(exception);
    m_failed = true;
}

bool AvigilonGeneralHandler::parse(const char *text, DeviceProperties *properties)
{
    AvigilonGeneralHandler handler(properties);
    const TkCore::String document(text, TkCore::String::EncodingAscii);
    TkCore::JSONInputSource source(document);
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    return reader.parse(&source);
}

TkCore::StreamUrl AvigilonProtocol::buildStreamUrl(Device *device, const DeviceContext *context, bool encoder)
{
    // The stream and channel are the context's: without one there is no stream.
    if (!context || !context->isVideo())
        return TkCore::StreamUrl();
    TkCore::StreamUrl url = device->baseStreamUrl(context);
    const TkCore::String channel = context->channelId();
    if (context->accessProtocol() == IAccessProtocol::Rtsp) {
        TkCore::String path;
        if (encoder) {
            path = "/defaultPrimary";
            path += channel;
        } else {
            path = context->codec() == TkCore::String("1") ? "/defaultSecondary" : "/defaultPrimary";
            if (!channel.isEmpty()) {
                path += "-";
                path += channel;
            }
        }
        url.setPath(path);
        url.addQueryItem("streamType", "u");
    } else {
        TkCore::String path("/media/cam");
        path += channel;
        path += "/still.jpg";
        url.setPath(path);
    }
    return url;
}

bool AvigilonProtocol::fetchText(const TkCore::Url &url, char **body)
{
    return m_device->executeUrlTextExpect(url, body, 200);
}

bool AvigilonProtocol::loadGeneral(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Url url(base);
    url.setPath("/cgi-x/get-general");
    AnswerText body;
    bool ok = fetchText(url, body.out());
    if (ok)
        ok = AvigilonGeneralHandler::parse(body.get() ? body.get() : "", properties);
    return ok;
}

bool AvigilonProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Avigilon");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    const bool ok = loadGeneral(base, properties);
    properties->setProfileCount(2);
    properties->setString("device.profiles[0].id", "0");
    properties->setString("device.profiles[0].name", "Main");
    properties->setString("device.profiles[1].id", "1");
    properties->setString("device.profiles[1].name", "Sub");
    setRtspAndHttpProtocols(properties);
    return ok;
}

} // namespace TkDevice

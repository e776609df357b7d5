#include "devices/io/AdvantechIONetworkModule.h"

#include "devices/model/DeviceXml.h"

#include "devices/io/EventGroupAccess.h"
#include "devices/model/AnswerText.h"
#include "devices/model/DeviceEvent.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/Http.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

const char kAdamDefaults[] = "#\n"
                             "# Advantech IO network module default configuration\n"
                             "#\n"
                             "\n"
                             "device.global.product.brand=Advantech\n"
                             "device.global.webinterface.available=true\n"
                             "device.global.webinterface.port=80\n";

void setAdamIndexed(TkCore::Properties *p, const char *pattern, int index, const TkCore::String &value)
{
    p->setString(TkCore::String::format(pattern, index), value);
}

void writeAdamGroup(DeviceProperties *p, int group, const char *id, const char *name, const TkCore::StringList &ids,
                    int port)
{
    const TkCore::String prefix = TkCore::String::format("device.events.groups[%d].", group);
    p->setString(prefix + "id", id);
    p->setString(prefix + "name", name);
    p->setString(prefix + "provider", DeviceEvent::providerName(Advantech::ProviderCode));
    p->setString(prefix + "channel.type", "ioport");
    p->setInt(prefix + "channels.count", static_cast<int32_t>(ids.size()));
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
        p->setString(prefix + TkCore::String::format("channels[%d].id", i), ids.at(i));
    p->setString(prefix + "source", "eventstream");
    p->setString(prefix + "access.protocol", "http");
    p->setInt(prefix + "access.loop_interval_ms", Advantech::EventLoopIntervalMs);
    p->setInt(prefix + "access.port", port);
    p->setInt(prefix + "items.count", 2);
    p->setString(prefix + "items[0].type", "digitalinputactivating");
    p->setString(prefix + "items[1].type", "digitalinputdeactivating");
}

// Parses text with handler as content and error handler; true without a fatal error.
bool parseAdamDocument(const TkCore::String &text, TkCore::XmlDefaultHandler *handler)
{
    return parseXmlDocument(text, handler);
}

} // namespace

AdvantechIOPortChannelsHandler::AdvantechIOPortChannelsHandler(TkCore::Properties *properties)
    : m_properties(properties), m_baseIndex(properties ? properties->getInt("device.channels.count", 0) : 0)
{
    if (m_baseIndex < 0)
        m_baseIndex = 0;
}

void AdvantechIOPortChannelsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                  const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    m_text = TkCore::String("");
    if (!m_properties)
        return;
    if (m_properties->getString("device.global.product.model").isEmpty() && qName.startsWith("ADAM-"))
        m_properties->setString("device.global.product.model", qName);
    if (qName == "DI" || qName == "DO")
        m_idText = TkCore::String("");
}

void AdvantechIOPortChannelsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                const TkCore::String &qName)
{
    if (qName == "ID") {
        m_idText = m_text;
        return;
    }
    const bool output = qName == "DO";
    if (!m_properties || (!output && qName != "DI"))
        return;
    const int index = m_baseIndex + m_count;
    if (index >= Advantech::MaxChannels) {
        if (!m_capLogged)
            TkCore::logWarning("[Device::Advantech] More than %d channels: the rest are ignored",
                               Advantech::MaxChannels);
        m_capLogged = true;
        return;
    }
    const TkCore::String id = TkCore::String(output ? "DO" : "DI") + m_idText;
    setAdamIndexed(m_properties, "device.channels[%d].id", index, id);
    setAdamIndexed(m_properties, "device.channels[%d].name", index, id);
    setAdamIndexed(m_properties, "device.channels[%d].type", index, "ioport");
    setAdamIndexed(m_properties, "device.ioport.channels[%d].type", index, output ? "output" : "input");
    setAdamIndexed(m_properties, "device.ioport.channels[%d].name", index, id);
    setAdamIndexed(m_properties, "device.ioport.channels[%d].activate", index, output ? "true" : "false");
    setAdamIndexed(m_properties, "device.ioport.channels[%d].deactivate", index, output ? "true" : "false");
    if (output) {
        setAdamIndexed(m_properties, "device.ioport.channels[%d].activate.duration", index, "0");
        setAdamIndexed(m_properties, "device.ioport.channels[%d].deactivate.duration", index, "0");
        setAdamIndexed(m_properties, "device.ioport.channels[%d].durationoverride", index, "false");
    }
    ++m_count;
    m_ids.append(id);
    m_properties->setBool("device.channels.available", true);
    m_properties->setInt("device.channels.count", index + 1);
}

void AdvantechIOPortChannelsHandler::characters(const TkCore::String &text)
{
    m_text = text.trimmed();
}

void AdvantechIOPortChannelsHandler::fatalError(const TkCore::XmlParseException &exception)
{
    XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

AdvantechDeviceEventParserHandler::AdvantechDeviceEventParserHandler(const DeviceChannelIdList &channelIds)
    : IDeviceEventListParserHandler(nullptr), m_channelIds(channelIds)
{
}

void AdvantechDeviceEventParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                     const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    m_text = TkCore::String("");
    if (qName == "DI" || qName == "DO") {
        m_isInput = qName == "DI";
        m_value = -1;
        m_idText = TkCore::String("");
    }
}

void AdvantechDeviceEventParserHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                   const TkCore::String &qName)
{
    if (qName == "ID") {
        m_idText = TkCore::String(m_isInput ? "DI" : "DO") + m_text;
        return;
    }
    if (qName == "VALUE") {
        bool ok = false;
        const int value = m_text.toInt(&ok);
        m_value = ok ? value : -1;
        return;
    }
    if ((qName != "DI" && qName != "DO") || m_value < 0 || !m_channelIds.contains(m_idText))
        return;
    auto *event = new DeviceEvent(m_value > 0 ? DeviceEventType::DigitalInputActivating
                                              : DeviceEventType::DigitalInputDeactivating);
    event->setStep(1);
    event->setChannelId(m_idText);
    event->setProvider(Advantech::ProviderCode);
    // Without a target list the event stays ours.
    if (!addEvent(event))
        delete event;
}

void AdvantechDeviceEventParserHandler::characters(const TkCore::String &text)
{
    m_text = text;
}

void AdvantechDeviceEventParserHandler::fatalError(const TkCore::XmlParseException &exception)
{
    XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

int AdvantechDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    AdvantechDeviceEventParserHandler parser(m_channelIds);
    parser.setEventList(&m_events);
    return parseAdamDocument(piece, &parser) ? 1 : 0;
}

bool AdvantechIONetworkModule::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kAdamDefaults, static_cast<uint32_t>(std::strlen(kAdamDefaults)),
                                        properties);
}

bool AdvantechIONetworkModule::fetchDocument(const char *path, char **body)
{
    TkCore::Url target = url(nullptr);
    target.setPath(path);
    TkCore::HttpRequest request;
    request.setMethod(TkCore::HttpRequest::MethodGet);
    request.setAuthMethod(TkCore::HttpRequest::AuthBasic);
    request.setUrl(target);
    return executeRequestTextExpect(&request, body, 200);
}

bool AdvantechIONetworkModule::loadPropertiesFromDevice(DeviceProperties *properties,
                                                        const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    AnswerText body;
    if (!fetchDocument(Advantech::OutputPath, body.out()))
        return false;
    properties->setString("device.global.product.brand", "Advantech");
    properties->setBool("device.global.webinterface.available", true);
    properties->setInt("device.global.webinterface.port", accessPort());

    TkCore::StringList outputIds;
    TkCore::StringList inputIds;
    bool result;
    {
        AdvantechIOPortChannelsHandler handler(properties);
        result = parseAdamDocument(TkCore::String(body.get() ? body.get() : ""), &handler);
        if (result)
            outputIds = handler.ids();
    }
    if (result) {
        result = fetchDocument(Advantech::InputPath, body.out());
        if (result) {
            AdvantechIOPortChannelsHandler handler(properties);
            result = parseAdamDocument(TkCore::String(body.get() ? body.get() : ""), &handler);
            if (result)
                inputIds = handler.ids();
        }
    }
    if (!result)
        return false;

    properties->setBool("device.events.available", true);
    properties->setInt("device.events.count", 2);
    properties->setString("device.events[0].type", "digitalinputactivating");
    properties->setString("device.events[1].type", "digitalinputdeactivating");
    properties->setInt("device.events.groups.count", 2);
    writeAdamGroup(properties, 0, Advantech::InputGroupId, "Input channel REST API", inputIds, accessPort());
    writeAdamGroup(properties, 1, Advantech::OutputGroupId, "Output channel REST API", outputIds, accessPort());
    return true;
}

const char *AdvantechIONetworkModule::documentPathOf(const DeviceContext *context) const
{
    return isIOOutput(context) ? Advantech::OutputPath : Advantech::InputPath;
}

bool AdvantechIONetworkModule::switchOutput(const DeviceContext *context, int value)
{
    if (!context || !context->isIOPort())
        return false;
    TkCore::Url target = url(context);
    target.setPath(documentPathOf(context));
    TkCore::HttpRequest request;
    request.setMethod(TkCore::HttpRequest::MethodPost);
    request.setAuthMethod(TkCore::HttpRequest::AuthBasic);
    request.setUrl(target);
    request.setHeader("Content-Type", Advantech::FormContentType);
    const TkCore::String channelId = context->channelId();
    const TkCore::String form = TkCore::String::format("%s=%d", channelId.isNull() ? "" : channelId.c_str(), value);
    request.setBody(form.c_str(), static_cast<uint32_t>(form.length()));
    return executeRequestTextExpect(&request, nullptr, 200);
}

bool AdvantechIONetworkModule::activateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, 1);
}

bool AdvantechIONetworkModule::deactivateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, 0);
}

TkCore::StreamUrl AdvantechIONetworkModule::streamUrl(const DeviceContext *context)
{
    if (!context || !context->isEvent() || !context->includeEvents())
        return TkCore::StreamUrl();
    TkCore::StreamUrl result = baseStreamUrl(context);
    result.setPath(documentPathOf(context));
    const int interval = applyEventGroupAccess(properties(), context->eventGroupId(), &result);
    // The access layer takes the polling from the context it asked with.
    auto *polled = const_cast<DeviceContext *>(context);
    polled->setAccessLoop(1);
    polled->setAccessLoopIntervalMs(interval);
    return result;
}

IDeviceEventStreamHandler *AdvantechIONetworkModule::createEventStreamHandler(const DeviceContext *context)
{
    return new AdvantechDeviceEventHandler(context ? context->channelIds() : DeviceChannelIdList());
}

} // namespace TkDevice

#include "devices/io/GCEElectronicsIONetworkModule.h"

#include "devices/io/EventGroupAccess.h"
#include "devices/model/AnswerText.h"
#include "devices/model/DeviceEvent.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace TkDevice
{

namespace
{

const char kGceDefaults[] = "#\n"
                            "# GCE IO network module default configuration\n"
                            "#\n"
                            "\n"
                            "device.global.product.brand=GCE\n"
                            "device.global.webinterface.available=true\n"
                            "device.global.webinterface.port=80\n"
                            "device.global.api.key.use=true\n";

struct GceCommand {
    const char *prefix;
    const char *activate;
    const char *deactivate;
};

// Tested in this order: "VO" and the like must not be taken for a relay "R".
const GceCommand kGceCommands[] = {
    {"R", "SetR", "ClearR"},
    {"VO", "SetVO", "ClearVO"},
    {"VI", "SetVI", "ClearVI"},
    {"VA", "SetVA", "ClearVA"},
};

void writeGceChannel(DeviceProperties *p, int index, const TkCore::String &id, bool output)
{
    p->setIndexedValue("device.channels[%d].id", index, id);
    p->setIndexedValue("device.channels[%d].name", index, id);
    p->setIndexedString("device.channels[%d].type", index, "ioport");
    p->setIndexedString("device.ioport.channels[%d].type", index, output ? "output" : "input");
    p->setIndexedValue("device.ioport.channels[%d].name", index, id);
    p->setIndexedBool("device.ioport.channels[%d].activate", index, output);
    p->setIndexedBool("device.ioport.channels[%d].deactivate", index, output);
    if (output) {
        p->setIndexedInt("device.ioport.channels[%d].activate.duration", index, 0);
        p->setIndexedInt("device.ioport.channels[%d].deactivate.duration", index, 0);
        p->setIndexedBool("device.ioport.channels[%d].durationoverride", index, false);
    }
    p->setChannelCount(index + 1);
}

} // namespace

bool GCEElectronicsIONetworkModule::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kGceDefaults, static_cast<uint32_t>(std::strlen(kGceDefaults)),
                                        properties);
}

bool GCEElectronicsIONetworkModule::loadPropertiesFromDevice(DeviceProperties *properties,
                                                             const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    TkCore::Url target = url(nullptr);
    // This request carries no key, but every switch will: the operator is
    // asked here, with the board's other settings, rather than at a switch.
    if (!apiKey().isEmpty() && !keyAllowedInClear(target))
        return false;
    target.setPath(GCEElectronics::ApiPath);
    AnswerText body;
    executeUrlText(target, body.out());
    const bool recognised = body.get() && std::strstr(body.get(), GCEElectronics::Signature) != nullptr;
    if (!recognised)
        return false;

    properties->setString("device.global.product.brand", "GCE Electronics");
    properties->setString("device.global.product.model", "IPX800");
    properties->setBool("device.global.webinterface.available", true);
    properties->setInt("device.global.webinterface.port", accessPort());
    properties->setBool("device.global.api.key.use", true);

    int index = 0;
    for (int i = 1; i <= GCEElectronics::RelayCount; ++i, ++index)
        writeGceChannel(properties, index, TkCore::String::format("R0%d", i), true);
    for (int i = 1; i <= GCEElectronics::InputCount; ++i, ++index)
        writeGceChannel(properties, index, TkCore::String::format("D0%d", i), false);

    properties->setBool("device.events.available", true);
    properties->setInt("device.events.count", 2);
    properties->setString("device.events[0].type", "digitalinputactivating");
    properties->setString("device.events[1].type", "digitalinputdeactivating");
    properties->setInt("device.events.groups.count", 1);
    properties->setString("device.events.groups[0].id", GCEElectronics::EventGroupId);
    properties->setString("device.events.groups[0].name", "M2M API V4");
    properties->setString("device.events.groups[0].provider", DeviceEvent::providerName(GCEElectronics::ProviderCode));
    properties->setString("device.events.groups[0].channel.type", "ioport");
    properties->setString("device.events.groups[0].source", "eventstream");
    properties->setString("device.events.groups[0].access.protocol", "ipx800");
    properties->setInt("device.events.groups[0].access.loop_interval_ms", GCEElectronics::EventLoopIntervalMs);
    properties->setInt("device.events.groups[0].access.port", GCEElectronics::EventPort);
    properties->setInt("device.events.groups[0].items.count", 2);
    properties->setString("device.events.groups[0].items[0].type", "digitalinputactivating");
    properties->setString("device.events.groups[0].items[1].type", "digitalinputdeactivating");
    return true;
}

bool GCEElectronicsIONetworkModule::switchOutput(const DeviceContext *context, bool activate)
{
    if (!context || !context->isIOPort())
        return false;
    const TkCore::String channelId = context->channelId();
    const GceCommand *command = nullptr;
    for (const GceCommand &c : kGceCommands) {
        if (channelId.startsWith(c.prefix)) {
            command = &c;
            break;
        }
    }
    // Only outputs switch: sending the key alone would report a switch that never happened.
    if (!command) {
        const char *brand = brandName();
        TkCore::logWarning("[Device::%s] Channel \"%s\" is not an output that can be switched", brand,
                           channelId.isNull() ? "" : channelId.c_str());
        return false;
    }
    TkCore::Url target = url(context);
    target.setPath(GCEElectronics::ApiPath);
    target.appendQueryItem(activate ? command->activate : command->deactivate,
                           channelId.mid(static_cast<int>(std::strlen(command->prefix))));
    if (useApiKey() && !apiKey().isEmpty()) {
        if (!keyAllowedInClear(target))
            return false;
        target.appendQueryItem("key", apiKey());
    }
    return executeUrlExpect(target, 200);
}

bool GCEElectronicsIONetworkModule::keyAllowedInClear(const TkCore::Url &target) const
{
    if (target.scheme() == "https")
        return true;
    // A request goes to the primary address or to the loopback one, with the
    // scheme of target: each must be allowed.
    TkCore::Url address = target;
    address.setHost(accessHostname());
    address.setPort(accessPort() > 0 ? accessPort() : -1);
    std::vector<TkCore::Url> addresses = {address};
    if (hasLoopbackAccess()) {
        address.setHost(accessHostnameLoopback());
        address.setPort(accessPortLoopback());
        addresses.push_back(address);
    }
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    bool allowed = true;
    for (const TkCore::Url &peer : addresses) {
        const int port = TkNetwork::HttpSecurityPolicy::effectivePort(peer);
        if (policy.allowsPasswordInClear(peer.host(), port))
            continue;
        TkCore::logWarning("[Device::%s] Sending the API key unencrypted to %s:%d is not allowed", brandName(),
                           peer.host().isNull() ? "" : peer.host().c_str(), port);
        allowed = false;
    }
    return allowed;
}

bool GCEElectronicsIONetworkModule::activateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, true);
}

bool GCEElectronicsIONetworkModule::deactivateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, false);
}

TkCore::StreamUrl GCEElectronicsIONetworkModule::streamUrl(const DeviceContext *context)
{
    if (!context || !context->isEvent() || !context->includeEvents())
        return TkCore::StreamUrl();
    TkCore::StreamUrl result = baseStreamUrl(context);
    const int interval = applyEventGroupAccess(properties(), context->eventGroupId(), &result);
    if (useApiKey() && !apiKey().isEmpty())
        result.appendQueryItem("key", apiKey());
    // The access layer takes the polling pace from the context it asked with.
    const_cast<DeviceContext *>(context)->setAccessLoopIntervalMs(interval);
    return result;
}

IDeviceEventStreamHandler *GCEElectronicsIONetworkModule::createEventStreamHandler(const DeviceContext *context)
{
    return new GCEElectronicsDeviceEventHandler(context ? context->channelIds() : DeviceChannelIdList());
}

int GCEElectronicsDeviceEventHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    const TkCore::StringList fields = piece.split('&');
    for (const TkCore::String &field : fields) {
        const TkCore::StringList parts = field.split('=');
        // "D01=1=1" has three parts; "=1" only one, as the split drops empty fields.
        if (parts.size() != 2)
            continue;
        const TkCore::String key = parts.at(0).trimmed();
        const TkCore::String value = parts.at(1).trimmed();
        if (key.isEmpty() || !m_channelIds.contains(key))
            continue;
        DeviceEventType::Type type;
        if (value == "1")
            type = DeviceEventType::DigitalInputActivating;
        else if (value == "0")
            type = DeviceEventType::DigitalInputDeactivating;
        else
            continue;
        auto *event = new DeviceEvent(type);
        event->setStep(1);
        event->setProvider(GCEElectronics::ProviderCode);
        event->setChannelId(key);
        m_events.append(event);
    }
    return 1;
}

} // namespace TkDevice

#include "devices/discovery/WSDiscoveryRequests.h"

#include "devices/model/DeviceProperties.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/JsonReader.h"
#include "toolkit/system/XmlReader.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace TkDevice
{

namespace
{

TkCore::String orEmpty(const TkCore::String &text)
{
    return text.isNull() ? TkCore::String("") : text;
}

TkCore::String textOf(const TkCore::ByteBuffer &bytes, uint32_t from)
{
    if (from >= bytes.size())
        return TkCore::String("");
    return TkCore::String(bytes.constCharData() + from, static_cast<int>(bytes.size() - from),
                          TkCore::String::EncodingUtf8);
}

} // namespace

WSDiscoveryDevice::~WSDiscoveryDevice() = default;

bool WSDiscoveryDevice::loadDefaultConfiguration(int, DeviceProperties *properties)
{
    if (properties)
        properties->setString("device.networkprotocols.wsdiscovery.available", "true");
    return true;
}

IWSDiscoveryRequest::~IWSDiscoveryRequest() = default;

void IWSDiscoveryRequest::prepare() {}

bool IWSDiscoveryRequest::loadDefaults(Device *device)
{
    return device && device->loadPropertySections(ProbeDefaults::PropertySections);
}

void IWSDiscoveryRequest::generateUuid(char *buffer)
{
    // Reseeded with the time in seconds at every generation, so two probes of
    // the same second share their uuid.
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(time(nullptr)));
    const uint32_t r1 = generator(), r2 = generator(), r3 = generator(), r4 = generator();
    snprintf(buffer, ProbeDefaults::UuidBufferSize, "urn:uuid:%8.8x-%4.4hx-4%3.3hx-%4.4hx-%4.4hx%8.8x", r1,
             static_cast<unsigned short>(r2 >> 16), static_cast<unsigned short>((r2 >> 4) & 0xFFF),
             static_cast<unsigned short>(((r3 >> 16) & 0x3FFF) | 0x8000), static_cast<unsigned short>(r3 & 0xFFFF), r4);
}

void IWSDiscoveryRequest::fillDevice(Device *device, const char *brand, const TkCore::String &model,
                                     const TkCore::String &mac, const TkCore::String &interfaceMac,
                                     const TkCore::String &address)
{
    device->setProperty("device.properties.loaded", "true");
    device->setProperty("device.properties.loaded.date", TkCore::String::number(static_cast<long long>(time(nullptr))));
    device->setProperty("device.global.product.brand", brand);
    device->setProperty("device.global.product.model", orEmpty(model));
    device->setProperty("device.global.network.macaddress", orEmpty(mac.toUpper()));
    if (address.isEmpty())
        return;
    const bool linkLocal = address.startsWith("169.254");
    device->setProperty("device.networkinterfaces.count", "1");
    device->setProperty("device.networkinterfaces[0].enabled", "true");
    device->setProperty("device.networkinterfaces[0].hwaddress", orEmpty(interfaceMac));
    device->setProperty("device.networkinterfaces[0].ipv4.enabled", "true");
    device->setProperty("device.networkinterfaces[0].ipv4.manual.addr", linkLocal ? TkCore::String("") : address);
    device->setProperty("device.networkinterfaces[0].ipv4.linklocal.addr", linkLocal ? address : TkCore::String(""));
}

DahuaProbeMatch::~DahuaProbeMatch() = default;
HikVisionProbeMatch::~HikVisionProbeMatch() = default;

const char *const HikVisionProbeMatch::ElementNames[FieldCount] = {
    "Uuid",           "DeviceDescription", "CommandPort", "HttpPort",    "MAC",        "IPv4Address",
    "IPv4SubnetMask", "IPv4Gateway",       "IPv6Address", "IPv6Gateway", "IPv6MaskLen"};

TkCore::String *HikVisionProbeMatch::field(int index)
{
    TkCore::String *fields[FieldCount] = {&uuid,        &deviceDescription, &commandPort,    &httpPort,
                                          &mac,         &ipv4Address,       &ipv4SubnetMask, &ipv4Gateway,
                                          &ipv6Address, &ipv6Gateway,       &ipv6MaskLen};
    return index >= 0 && index < FieldCount ? fields[index] : nullptr;
}

void JSONDahuaHandler::endDocument()
{
    match.complete = true;
}

void JSONDahuaHandler::startObject(const TkCore::String &name)
{
    if (name == "deviceInfo")
        inDeviceInfo = true;
    else if (name == "IPv4Address")
        inIPv4Address = true;
    else if (name == "IPv6Address")
        inIPv6Address = true;
}

void JSONDahuaHandler::endObject(const TkCore::String &name)
{
    if (name == "deviceInfo")
        inDeviceInfo = false;
    else if (name == "IPv4Address")
        inIPv4Address = false;
    else if (name == "IPv6Address")
        inIPv6Address = false;
}

void JSONDahuaHandler::keyValue(const TkCore::String &key, const TkCore::String &value)
{
    if (key == "mac")
        match.mac = value;
    else if (key == "method")
        match.method = value;
    if (!inDeviceInfo)
        return;
    struct TextKey {
        const char *key;
        TkCore::String DahuaProbeMatch::*field;
    };
    struct NumberKey {
        const char *key;
        int DahuaProbeMatch::*field;
    };
    static const TextKey texts[] = {
        {"DeviceClass", &DahuaProbeMatch::deviceClass},
        {"DeviceID", &DahuaProbeMatch::deviceId},
        {"DeviceType", &DahuaProbeMatch::deviceType},
        {"Find", &DahuaProbeMatch::find},
        {"MachineGroup", &DahuaProbeMatch::machineGroup},
        {"MachineName", &DahuaProbeMatch::machineName},
        {"Manufacturer", &DahuaProbeMatch::manufacturer},
        {"SerialNo", &DahuaProbeMatch::serialNo},
        {"Vendor", &DahuaProbeMatch::vendor},
        {"Version", &DahuaProbeMatch::version},
    };
    static const NumberKey numbers[] = {
        {"AlarmInputChannels", &DahuaProbeMatch::alarmInputChannels},
        {"AlarmOutputChannels", &DahuaProbeMatch::alarmOutputChannels},
        {"FindVersion", &DahuaProbeMatch::findVersion},
        {"HttpPort", &DahuaProbeMatch::httpPort},
        {"Init", &DahuaProbeMatch::init},
        {"Port", &DahuaProbeMatch::port},
        {"RemoteVideoInputChannels", &DahuaProbeMatch::remoteVideoInputChannels},
        {"UnLoginFuncMask", &DahuaProbeMatch::unLoginFuncMask},
        {"VideoInputChannels", &DahuaProbeMatch::videoInputChannels},
        {"VideoOutputChannels", &DahuaProbeMatch::videoOutputChannels},
    };
    for (const TextKey &entry : texts)
        if (key == entry.key)
            match.*entry.field = value;
    for (const NumberKey &entry : numbers)
        if (key == entry.key)
            match.*entry.field = value.toInt(nullptr, 10);
    if (inIPv4Address) {
        if (key == "DefaultGateway")
            match.ipv4.defaultGateway = value;
        else if (key == "DhcpEnable")
            match.ipv4.dhcpEnable = value == "true";
        else if (key == "IPAddress")
            match.ipv4.ipAddress = value;
        else if (key == "SubnetMask")
            match.ipv4.subnetMask = value;
    }
    if (inIPv6Address) {
        if (key == "DefaultGateway")
            match.ipv6.defaultGateway = value;
        else if (key == "DhcpEnable")
            match.ipv6.dhcpEnable = value == "true";
        else if (key == "IPAddress")
            match.ipv6.ipAddress = value;
        else if (key == "LinkLocalAddress")
            match.ipv6.linkLocalAddress = value;
    }
}

void WSHikVisionXmlHandler::startElement(const TkCore::String &, const TkCore::String &localName,
                                         const TkCore::String &, const TkCore::XmlAttributes &)
{
    for (int i = 0; i < HikVisionProbeMatch::FieldCount; ++i)
        if (localName == HikVisionProbeMatch::ElementNames[i])
            flags[i] = true;
}

void WSHikVisionXmlHandler::endElement(const TkCore::String &, const TkCore::String &localName, const TkCore::String &)
{
    for (int i = 0; i < HikVisionProbeMatch::FieldCount; ++i)
        if (localName == HikVisionProbeMatch::ElementNames[i])
            flags[i] = false;
}

void WSHikVisionXmlHandler::characters(const TkCore::String &text)
{
    for (int i = 0; i < HikVisionProbeMatch::FieldCount; ++i) {
        if (!flags[i])
            continue;
        TkCore::String *target = match.field(i);
        *target = target == &match.mac ? text.toUpper().replace('-', ':') : text;
        return;
    }
}

void WSHikVisionXmlHandler::warning(const TkCore::XmlParseException &exception)
{
    TkCore::logWarning("[XmlParser::DefaultHandler] Error (line: %d, column: %d) : %s", exception.lineNumber(),
                       exception.columnNumber(), orEmpty(exception.message()).c_str());
}

void WSHikVisionXmlHandler::error(const TkCore::XmlParseException &exception)
{
    TkCore::logError("[XmlParser::DefaultHandler] Error (line: %d, column: %d) : %s", exception.lineNumber(),
                     exception.columnNumber(), orEmpty(exception.message()).c_str());
}

void WSHikVisionXmlHandler::fatalError(const TkCore::XmlParseException &exception)
{
    error(exception);
}

TkCore::ByteBuffer DahuaDiscoveryRequest::requestData()
{
    TkCore::ByteBuffer probe;
    const unsigned char header[8] = {
        static_cast<unsigned char>(ProbeDefaults::DahuaHeaderLength), 0, 0, 0, 'D', 'H', 'I', 'P'};
    probe.append(header, sizeof header);
    const unsigned char zeros[24] = {};
    probe.append(zeros, sizeof zeros);
    const TkCore::String query(ProbeDefaults::DahuaQuery);
    probe.appendBytes(query.c_str(), static_cast<uint32_t>(query.length()));
    return probe;
}

DahuaProbeMatch DahuaDiscoveryRequest::parseProbeMatch(const TkCore::ByteBuffer &answer)
{
    uint32_t headerLength = 0;
    if (answer.size() >= 4) {
        const unsigned char *p = answer.constData();
        headerLength = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    // A header length that does not fit the answer leaves no JSON text.
    const bool fits = answer.size() >= 4 && headerLength >= 4 && headerLength <= answer.size();
    const TkCore::String json = fits ? textOf(answer, headerLength) : TkCore::String("");
    JSONDahuaHandler handler;
    TkCore::JSONInputSource source(json);
    TkCore::JSONReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    if (!reader.parse(&source))
        return DahuaProbeMatch();
    return handler.match;
}

Device *DahuaDiscoveryRequest::parseAnswer(const TkCore::ByteBuffer &answer)
{
    auto *device = new WSDiscoveryDevice();
    if (!loadDefaults(device)) {
        delete device;
        return nullptr;
    }
    const DahuaProbeMatch match = parseProbeMatch(answer);
    fillDevice(device, "Dahua", match.deviceType, match.mac, match.mac.toUpper(), match.ipv4.ipAddress);
    return device;
}

TkCore::ByteBuffer HikVisionDiscoveryRequest::requestData()
{
    char uuid[ProbeDefaults::UuidBufferSize] = {};
    generateUuid(uuid);
    const TkCore::String probe = TkCore::String::format(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Probe>\t<Uuid>%s</Uuid>\t<Types>inquiry</Types></Probe>", uuid);
    return TkCore::ByteBuffer(probe.c_str(), static_cast<uint32_t>(probe.length()));
}

HikVisionProbeMatch HikVisionDiscoveryRequest::parseProbeMatch(const TkCore::ByteBuffer &answer)
{
    const TkCore::String text = textOf(answer, 0);
    WSHikVisionXmlHandler handler;
    TkCore::XmlInputSource source(text);
    TkCore::XmlReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    // Fields read before an error stay.
    reader.parse(&source);
    return handler.match;
}

Device *HikVisionDiscoveryRequest::parseAnswer(const TkCore::ByteBuffer &answer)
{
    auto *device = new WSDiscoveryDevice();
    if (!loadDefaults(device)) {
        delete device;
        return nullptr;
    }
    const HikVisionProbeMatch match = parseProbeMatch(answer);
    device->setUuid(orEmpty(match.uuid));
    fillDevice(device, "HikVision", match.deviceDescription, match.mac, match.mac, match.ipv4Address);
    return device;
}

} // namespace TkDevice

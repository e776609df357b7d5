#include "devices/discovery/MdnsDeviceParsers.h"

#include "devices/model/DeviceProperties.h"
#include "toolkit/core/StringList.h"

#include <arpa/inet.h>
#include <cstring>

namespace TkDevice
{

namespace
{

constexpr int MacTextLength = 12;

TkCore::String ptrTarget(const MdnsRecord *record)
{
    const char *text = reinterpret_cast<const char *>(record->data);
    return TkCore::String(text, static_cast<int>(strnlen(text, sizeof record->data)), TkCore::String::EncodingAscii);
}

TkCore::String recordName(const MdnsRecord *record)
{
    return TkCore::String(record->name, static_cast<int>(strnlen(record->name, sizeof record->name)),
                          TkCore::String::EncodingAscii);
}

bool isDottedIpv4(const TkCore::String &text)
{
    in_addr parsed{};
    return !text.isEmpty() && inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

} // namespace

MdnsDevice::~MdnsDevice() = default;

bool MdnsDevice::loadDefaultConfiguration(int, DeviceProperties *properties)
{
    if (properties)
        properties->setString("device.networkprotocols.mdns.available", "true");
    return true;
}

void MdnsDevice::setAddress(const TkCore::String &address)
{
    setProperty("device.networkinterfaces.count", "1");
    setProperty("device.networkinterfaces[0].enabled", "true");
    setProperty("device.networkinterfaces[0].ipv4.enabled", "true");
    if (address.startsWith("169.254"))
        setProperty("device.networkinterfaces[0].ipv4.linklocal.addr", address);
    else
        setProperty("device.networkinterfaces[0].ipv4.manual.addr", address);
}

IMdnsDiscoveryParser::~IMdnsDiscoveryParser() = default;

void IMdnsDiscoveryParser::onPtrRecord(MdnsRecord *, MdnsDevice *) {}
void IMdnsDiscoveryParser::onAddressRecord(MdnsRecord *, MdnsDevice *) {}
void IMdnsDiscoveryParser::onTextRecord(MdnsRecord *, MdnsDevice *) {}
void IMdnsDiscoveryParser::onServiceRecord(MdnsRecord *, MdnsDevice *) {}

void IMdnsDiscoveryParser::parseRecord(MdnsRecord *record, MdnsDevice *device)
{
    if (!record || !device)
        return;
    m_record = record;
    m_device = device;
    device->setBrand(m_brand);
    switch (record->type) {
    case MdnsTypeA:
        onAddressRecord(record, device);
        break;
    case MdnsTypePtr:
        onPtrRecord(record, device);
        break;
    case MdnsTypeTxt:
        onTextRecord(record, device);
        break;
    case MdnsTypeSrv:
        onServiceRecord(record, device);
        break;
    default:
        break;
    }
}

TkCore::String IMdnsDiscoveryParser::formatMacAddress(const TkCore::String &text)
{
    if (text.length() != MacTextLength)
        return TkCore::String("");
    const TkCore::String upper = text.toUpper();
    const char *p = upper.c_str();
    return TkCore::String::format("%.2s:%.2s:%.2s:%.2s:%.2s:%.2s", p, p + 2, p + 4, p + 6, p + 8, p + 10);
}

TkCore::String IMdnsDiscoveryParser::formatIpv4Address(uint32_t address)
{
    return TkCore::String::format("%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                                  address & 0xFF);
}

template <typename F> void IMdnsDiscoveryParser::forEachTextEntry(const MdnsRecord *record, F &&entry)
{
    const uint32_t end = record->dataLength < MdnsDataSize ? record->dataLength : MdnsDataSize;
    uint32_t position = 0;
    while (position < end) {
        const uint32_t length = record->data[position++];
        // An entry claiming more than the data holds ends the walk.
        if (length > end - position)
            return;
        const TkCore::String text(reinterpret_cast<const char *>(record->data + position), static_cast<int>(length),
                                  TkCore::String::EncodingAscii);
        position += length;
        if (text.isEmpty())
            continue;
        const int equals = text.indexOf("=");
        if (equals <= 0 || equals + 1 >= text.length())
            continue;
        entry(text.left(equals), text.midFrom(equals + 1));
    }
}

TkCore::String IMdnsDiscoveryParser::firstLabel(const char *name)
{
    const char *dot = strchr(name, '.');
    const int length = dot ? static_cast<int>(dot - name) : static_cast<int>(strlen(name));
    return TkCore::String(name, length, TkCore::String::EncodingAscii);
}

void IMdnsDiscoveryParser::setMac(MdnsDevice *device, const TkCore::String &text)
{
    if (text.length() == MacTextLength)
        device->setMacAddress(formatMacAddress(text));
}

void AxisDiscoveryParser::onPtrRecord(MdnsRecord *record, MdnsDevice *device)
{
    const TkCore::String target = ptrTarget(record);
    if (target.isEmpty())
        return;
    const TkCore::StringList parts = firstLabel(target.c_str()).replace(" - ", " ").split(" ");
    if (parts.size() >= 2)
        device->setModel(parts.at(1));
    // A shorter third part is no MAC address.
    if (parts.size() >= 3 && parts.at(2).length() >= MacTextLength)
        setMac(device, parts.at(2).left(MacTextLength));
}

void AxisDiscoveryParser::onAddressRecord(MdnsRecord *record, MdnsDevice *device)
{
    device->setAddress(formatIpv4Address(record->addressValue()));
    const TkCore::String owner = recordName(record);
    if (owner.isEmpty())
        return;
    for (const TkCore::String &part : owner.split(".")) {
        if (part.startsWith("product=")) {
            device->setModel(part.midFrom(part.indexOf("=") + 1));
        } else if (part.startsWith("axis-")) {
            const TkCore::String mac = part.mid(part.indexOf("-") + 1, MacTextLength);
            setMac(device, mac);
        }
    }
}

void AxisDiscoveryParser::onTextRecord(MdnsRecord *record, MdnsDevice *device)
{
    forEachTextEntry(record, [device](const TkCore::String &key, const TkCore::String &value) {
        if (key == TkCore::String("macaddress"))
            setMac(device, value);
        else if (key == TkCore::String("product"))
            device->setModel(value);
    });
}

void IQeyeDiscoveryParser::readNameParts(const TkCore::String &label, MdnsDevice *device)
{
    const TkCore::StringList parts = label.split("-");
    if (parts.size() < 2)
        return;
    device->setModel(parts.at(0));
    setMac(device, parts.at(1));
}

void IQeyeDiscoveryParser::onPtrRecord(MdnsRecord *record, MdnsDevice *device)
{
    const TkCore::String target = ptrTarget(record);
    if (!target.isEmpty())
        readNameParts(firstLabel(target.c_str()), device);
}

void IQeyeDiscoveryParser::onAddressRecord(MdnsRecord *record, MdnsDevice *device)
{
    device->setAddress(formatIpv4Address(record->addressValue()));
    if (record->name[0])
        readNameParts(firstLabel(record->name), device);
}

void IQeyeDiscoveryParser::onTextRecord(MdnsRecord *record, MdnsDevice *device)
{
    forEachTextEntry(record, [device](const TkCore::String &key, const TkCore::String &value) {
        if (key == TkCore::String("hw addr"))
            setMac(device, value);
        else if (key == TkCore::String("dhcp"))
            device->setIpv4FromDhcp(value != TkCore::String("disabled"), 0);
        else if (key == TkCore::String("product name"))
            device->setModel(value);
        else if (key == TkCore::String("ip addr") && isDottedIpv4(value))
            // An address, not a model name.
            device->setAddress(value);
    });
}

void HikVisionDiscoveryParser::onPtrRecord(MdnsRecord *record, MdnsDevice *device)
{
    const TkCore::String target = ptrTarget(record);
    if (target.isEmpty())
        return;
    const TkCore::StringList parts = firstLabel(target.c_str()).replace(" - ", " ").split(" ");
    if (parts.size() >= 3)
        device->setModel(parts.at(1));
}

void HikVisionDiscoveryParser::onAddressRecord(MdnsRecord *record, MdnsDevice *device)
{
    device->setAddress(formatIpv4Address(record->addressValue()));
}

IMdnsDiscoveryParser *createMdnsDiscoveryParser(const MdnsResponse &response)
{
    for (const MdnsRecord &record : response.records) {
        const TkCore::String owner = recordName(&record);
        if (owner.contains("AXIS", true))
            return new AxisDiscoveryParser();
        if (owner.startsWith("IQ"))
            return new IQeyeDiscoveryParser();
        if (owner.contains("HIKVISION"))
            return new HikVisionDiscoveryParser();
    }
    return nullptr;
}

} // namespace TkDevice

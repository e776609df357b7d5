#include "devices/model/DeviceEventType.h"

#include "devices/model/DeviceEvent.h"
#include "toolkit/system/HttpConnector.h"

#include <cstring>
#include <iterator>

namespace TkDevice
{

namespace
{

struct EventTypeRow {
    DeviceEventType::Type type;
    const char *name;
    uint32_t maskBit;
};

// Catalogue order: appendAll, fromMask and fromName walk it in this order.
constexpr EventTypeRow kEventTypes[] = {
    {10010001, "motiondetection", 0x20},
    {10020001, "licenseplate", 0x1000},
    {10020002, "parkingdetection", 0x200000},
    {10030001, "videotampering", 0x4},
    {10030002, "globalscenechange", 0x8},
    {10030003, "defocusdetection", 0x10000},
    {10040001, "staticobject", 0x200},
    {10040002, "missingobjectdetection", 0x400000},
    {10040003, "objectrecognition", 0},
    {10050001, "fogdetection", 0x20000},
    {10050002, "firedetection", 0x800000},
    {10060001, "facedetection", 0x40000},
    {10060002, "peoplegathering", 0x100000},
    {10060003, "facerecognition", 0},
    {10070001, "linecrossing", 0x400},
    {10070002, "areacrossing", 0x800},
    {10070003, "intrusion", 0x80},
    {10070004, "raiding", 0x100},
    {11010001, "pirmotiondetection", 0x2000},
    {11020001, "shockdetection", 0x2},
    {12010001, "digitalinputactivating", 0x1},
    {12010002, "digitalinputdeactivating", 0x4000},
    {12020001, "virtualinput", 0x10},
    {12020002, "virtualinputdeactivating", 0},
    {13010001, "audiodetection", 0x80000},
    {16010001, "virtualevent", 0x8000},
    {19010001, "temperaturealarm", 0},
    {19010002, "temperatureprealarm", 0},
};
static_assert(std::size(kEventTypes) == DeviceEventType::CatalogueSize);

const EventTypeRow *findType(DeviceEventType::Type type)
{
    for (const EventTypeRow &row : kEventTypes)
        if (row.type == type)
            return &row;
    return nullptr;
}

struct ProviderRow {
    DeviceEventProvider::Type code;
    const char *name; // what providerName gives (may be empty)
    const char *display;
};

constexpr ProviderRow kProviders[] = {
    {0, "unknown", "Unknown"},
    {1, "no-name", "No name"},
    {2, "our-organization", "Our organization"},
    {100, "axis", "Axis"},
    {109, "hikvision", "HikVision/TrendNET"},
    {111, "samsung", "Samsung/Hanwha"},
    {115, "dahua", "Dahua"},
    {118, "foxstream", "Foxstream"},
    {129, "safezone", "SafeZone"},
    {131, "advantech", "Advantech"},
    {132, "gce-electronics", "GCE Electronics"},
    {1000, "axis-perimeter-defender", "Axis Perimeter Defender"},
    {1001, "safezone-edge", "SafeZone-Edge"},
    {1002, "", "NumberOK"},
};

// The order in which providerFromName compares.
struct ProviderName {
    const char *name;
    DeviceEventProvider::Type code;
};
constexpr ProviderName kProviderNames[] = {
    {"unknown", 0},          {"no-name", 1},
    {"our-organization", 2}, {"axis", 100},
    {"dahua", 115},          {"hikvision", 109},
    {"samsung", 111},        {"foxstream", 118},
    {"safezone", 129},       {"axis-perimeter-defender", 1000},
    {"safezone-edge", 1001}, {"numberok", 1002},
    {"advantech", 131},      {"gce-electronics", 132},
};

const ProviderRow *findProvider(DeviceEventProvider::Type code)
{
    for (const ProviderRow &row : kProviders)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

DeviceEventType::Type DeviceEventType::atCatalogue(int position)
{
    if (position < 0 || position >= CatalogueSize)
        return None;
    return kEventTypes[position].type;
}

TkCore::String DeviceEventType::name(Type type)
{
    const EventTypeRow *row = findType(type);
    return TkCore::String(row ? row->name : "");
}

DeviceEventType::Type DeviceEventType::fromName(const TkCore::String &name)
{
    if (name.isEmpty())
        return None;
    for (const EventTypeRow &row : kEventTypes)
        if (name == row.name)
            return row.type;
    return None;
}

uint32_t DeviceEventType::maskBit(Type type)
{
    const EventTypeRow *row = findType(type);
    return row ? row->maskBit : 0;
}

bool DeviceEventTypeList::operator==(const DeviceEventTypeList &other) const
{
    if (size() != other.size())
        return false;
    auto a = begin();
    auto b = other.begin();
    for (; a != end(); ++a, ++b)
        if (*a != *b)
            return false;
    return true;
}

bool DeviceEventTypeList::contains(DeviceEventType::Type type) const
{
    for (DeviceEventType::Type t : *this)
        if (t == type)
            return true;
    return false;
}

void DeviceEventTypeList::appendAll()
{
    for (const EventTypeRow &row : kEventTypes)
        append(row.type);
}

TkCore::String DeviceEventTypeList::toString() const
{
    TkCore::String text("");
    for (DeviceEventType::Type type : *this) {
        if (!text.isEmpty())
            text.append(',');
        text.append(DeviceEventType::name(type));
    }
    return text;
}

TkCore::String DeviceEventTypeList::toNumberString() const
{
    TkCore::String text("");
    bool first = true;
    for (DeviceEventType::Type type : *this) {
        if (!first)
            text.append(',');
        first = false;
        text.append(TkCore::String::number(static_cast<int>(type)));
    }
    return text;
}

void DeviceEventTypeList::fromString(const TkCore::String &text)
{
    const TkCore::StringList pieces = text.split(',');
    for (const TkCore::String &piece : pieces) {
        const DeviceEventType::Type type = DeviceEventType::fromName(piece);
        if (type != DeviceEventType::None)
            append(type);
    }
}

uint32_t DeviceEventTypeList::toMask() const
{
    uint32_t mask = 0;
    for (DeviceEventType::Type type : *this)
        mask |= DeviceEventType::maskBit(type);
    return mask;
}

void DeviceEventTypeList::fromMask(uint32_t mask)
{
    for (const EventTypeRow &row : kEventTypes)
        if (row.maskBit != 0 && (mask & row.maskBit) != 0)
            append(row.type);
}

void DeviceEventTypeList::removeDuplicates()
{
    for (auto it = begin(); it != end();) {
        bool later = false;
        for (auto other = std::next(it); other != end(); ++other)
            if (*other == *it) {
                later = true;
                break;
            }
        it = later ? remove(it) : std::next(it);
    }
}

TkCore::String DeviceEvent::providerName(DeviceEventProvider::Type provider)
{
    const ProviderRow *row = findProvider(provider);
    return TkCore::String(row ? row->name : "");
}

DeviceEventProvider::Type DeviceEvent::providerFromName(const TkCore::String &name)
{
    if (name.isEmpty())
        return DeviceEventProvider::Unknown;
    for (const ProviderName &row : kProviderNames)
        if (name == row.name)
            return row.code;
    return DeviceEventProvider::Unknown;
}

TkCore::String DeviceEvent::providerDisplayName(DeviceEventProvider::Type provider)
{
    const ProviderRow *row = findProvider(provider);
    return TkCore::String(row ? row->display : "");
}

void DeviceEventList::deleteAll()
{
    for (size_type i = 0; i < size(); ++i)
        delete at(static_cast<int>(i));
    clear();
}

bool DeviceEventList::containsType(DeviceEventType::Type type) const
{
    bool found = false;
    for (size_type i = 0; i < size(); ++i) {
        const DeviceEvent *event = at(static_cast<int>(i));
        if (event && event->type() == type)
            found = true;
    }
    return found;
}

void DeviceEventGroup::setAccessName(const TkCore::String &name)
{
    if (name == "eventstream")
        m_access = AccessEventStream;
    else if (name == "httpservice")
        m_access = AccessHttpService;
    else
        m_access = AccessVideoStream;
}

TkCore::String DeviceEventGroup::accessProtocolName() const
{
    return IAccessProtocol::name(m_accessProtocol);
}

void DeviceEventGroup::setAccessProtocolName(const TkCore::String &name)
{
    m_accessProtocol = IAccessProtocol::fromName(name, false);
}

} // namespace TkDevice

#pragma once
// The vendor multicast probes of the WS-Discovery module: what to send where,
// and how one answer becomes a TkDevice::WSDiscoveryDevice.

#include "devices/model/Device.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"
#include "toolkit/system/JsonHandler.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>

namespace TkDevice
{

namespace ProbeDefaults
{
constexpr const char *DahuaGroup = "239.255.255.251";
constexpr int DahuaPort = 37810;
constexpr const char *HikVisionGroup = "239.255.255.250";
constexpr int HikVisionPort = 37020;
// Length of the DHIP header the Dahua probe and answers open with.
constexpr uint32_t DahuaHeaderLength = 32;
constexpr const char *DahuaQuery = R"({ "method" : "DHDiscover.search", "params" : { "mac" : "", "uni" : 1 } })";
// "urn:uuid:" and the 36 characters of the uuid.
constexpr int UuidTextLength = 45;
constexpr int UuidBufferSize = 48;
constexpr int PropertySections = 0x7FF7;
} // namespace ProbeDefaults

class WSDiscoveryDevice : public Device
{
public:
    WSDiscoveryDevice() = default;
    WSDiscoveryDevice(const WSDiscoveryDevice &other) = default;
    ~WSDiscoveryDevice() override;

    Device *clone() const override { return new WSDiscoveryDevice(*this); }
    // No stream contexts of its own.
    DeviceContext *createContext() const override { return nullptr; }
    const char *brandName() const override { return "WS-Discovery"; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
};

class IWSDiscoveryRequest
{
public:
    IWSDiscoveryRequest(const char *address, int port) : m_address(address), m_port(port) {}
    virtual ~IWSDiscoveryRequest();

    const TkCore::String &address() const { return m_address; }
    int port() const { return m_port; }

    // Called once before answers are read.
    virtual void prepare();
    virtual TkCore::ByteBuffer requestData() = 0;
    // A new device the caller owns, or null.
    virtual Device *parseAnswer(const TkCore::ByteBuffer &answer) = 0;

    static bool loadDefaults(Device *device);
    // "urn:uuid:…" with a version-4 layout, into a buffer of 48 bytes.
    static void generateUuid(char *buffer);

protected:
    // Brand, model, MAC and the answer's IPv4 address into the device.
    static void fillDevice(Device *device, const char *brand, const TkCore::String &model, const TkCore::String &mac,
                           const TkCore::String &interfaceMac, const TkCore::String &address);

private:
    TkCore::String m_address;
    int32_t m_port;
};

class DahuaProbeMatch
{
public:
    struct IPv4Address {
        TkCore::String defaultGateway;
        bool dhcpEnable = false;
        TkCore::String ipAddress;
        TkCore::String subnetMask;
    };
    struct IPv6Address {
        TkCore::String defaultGateway;
        bool dhcpEnable = false;
        TkCore::String ipAddress;
        TkCore::String linkLocalAddress;
    };

    DahuaProbeMatch() = default;
    DahuaProbeMatch(const DahuaProbeMatch &) = default;
    DahuaProbeMatch &operator=(const DahuaProbeMatch &) = default;
    virtual ~DahuaProbeMatch();

    TkCore::String mac;
    TkCore::String method;
    int alarmInputChannels = 0;
    int alarmOutputChannels = 0;
    TkCore::String deviceClass;
    TkCore::String deviceId;
    TkCore::String deviceType;
    TkCore::String find;
    int findVersion = 0;
    int httpPort = 0;
    IPv4Address ipv4;
    IPv6Address ipv6;
    int init = 0;
    TkCore::String machineGroup;
    TkCore::String machineName;
    TkCore::String manufacturer;
    int port = 0;
    int remoteVideoInputChannels = 0;
    TkCore::String serialNo;
    int unLoginFuncMask = 0;
    TkCore::String vendor;
    TkCore::String version;
    int videoInputChannels = 0;
    int videoOutputChannels = 0;
    bool complete = false;
};

class HikVisionProbeMatch
{
public:
    HikVisionProbeMatch() = default;
    HikVisionProbeMatch(const HikVisionProbeMatch &) = default;
    HikVisionProbeMatch &operator=(const HikVisionProbeMatch &) = default;
    virtual ~HikVisionProbeMatch();

    static constexpr int FieldCount = 11;
    // Element names, in field order.
    static const char *const ElementNames[FieldCount];
    TkCore::String *field(int index);

    TkCore::String uuid;
    TkCore::String deviceDescription;
    TkCore::String commandPort;
    TkCore::String httpPort;
    TkCore::String mac;
    TkCore::String ipv4Address;
    TkCore::String ipv4SubnetMask;
    TkCore::String ipv4Gateway;
    TkCore::String ipv6Address;
    TkCore::String ipv6Gateway;
    TkCore::String ipv6MaskLen;
};

class JSONDahuaHandler : public TkCore::JSONDefaultHandler
{
public:
    void endDocument() override;
    void startObject(const TkCore::String &name) override;
    void endObject(const TkCore::String &name) override;
    void keyValue(const TkCore::String &key, const TkCore::String &value) override;

    DahuaProbeMatch match;
    bool inDeviceInfo = false;
    bool inIPv4Address = false;
    bool inIPv6Address = false;
};

class WSHikVisionXmlHandler : public TkCore::XmlContentHandler, public TkCore::XmlErrorHandler
{
public:
    void startDocument() override {}
    void endDocument() override {}
    void startPrefixMapping(const TkCore::String &, const TkCore::String &) override {}
    void endPrefixMapping(const TkCore::String &) override {}
    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &prefix, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void ignorableWhitespace(const TkCore::String &) override {}
    void processingInstruction(const TkCore::String &, const TkCore::String &) override {}
    void skippedEntity(const TkCore::String &) override {}

    void warning(const TkCore::XmlParseException &exception) override;
    void error(const TkCore::XmlParseException &exception) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    HikVisionProbeMatch match;
    bool flags[HikVisionProbeMatch::FieldCount] = {};
};

class DahuaDiscoveryRequest : public IWSDiscoveryRequest
{
public:
    DahuaDiscoveryRequest() : IWSDiscoveryRequest(ProbeDefaults::DahuaGroup, ProbeDefaults::DahuaPort) {}
    TkCore::ByteBuffer requestData() override;
    Device *parseAnswer(const TkCore::ByteBuffer &answer) override;
    static DahuaProbeMatch parseProbeMatch(const TkCore::ByteBuffer &answer);
};

class HikVisionDiscoveryRequest : public IWSDiscoveryRequest
{
public:
    HikVisionDiscoveryRequest() : IWSDiscoveryRequest(ProbeDefaults::HikVisionGroup, ProbeDefaults::HikVisionPort) {}
    TkCore::ByteBuffer requestData() override;
    Device *parseAnswer(const TkCore::ByteBuffer &answer) override;
    static HikVisionProbeMatch parseProbeMatch(const TkCore::ByteBuffer &answer);
};

} // namespace TkDevice

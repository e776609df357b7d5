#pragma once
// Devices found by multicast DNS, and the brand parsers that turn the records
// of one answer into the device's brand, model, MAC and IPv4 address.

#include "devices/discovery/MdnsQuery.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"

namespace TkDevice
{

class MdnsDevice : public Device
{
public:
    MdnsDevice() = default;
    MdnsDevice(const MdnsDevice &other) = default;
    ~MdnsDevice() override;

    Device *clone() const override { return new MdnsDevice(*this); }
    DeviceContext *createContext() const override { return new DeviceContext(); }
    const char *brandName() const override { return "mDNS Device"; }
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;

    // Interface 0's address: link-local ("169.254…") or manual.
    void setAddress(const TkCore::String &address);
};

class IMdnsDiscoveryParser
{
public:
    explicit IMdnsDiscoveryParser(const char *brand) : m_brand(brand) {}
    virtual ~IMdnsDiscoveryParser();

    virtual void onPtrRecord(MdnsRecord *record, MdnsDevice *device);
    virtual void onAddressRecord(MdnsRecord *record, MdnsDevice *device);
    virtual void onTextRecord(MdnsRecord *record, MdnsDevice *device);
    virtual void onServiceRecord(MdnsRecord *record, MdnsDevice *device);

    // Writes the brand, then hands the record to its type's operation.
    void parseRecord(MdnsRecord *record, MdnsDevice *device);
    // "00408c1a2b3c" gives "00:40:8C:1A:2B:3C"; empty unless 12 characters.
    static TkCore::String formatMacAddress(const TkCore::String &text);
    static TkCore::String formatIpv4Address(uint32_t address);
    const TkCore::String &brand() const { return m_brand; }

protected:
    // Calls back for every "key=value" entry of a TXT record, never reading
    // past its data.
    template <typename F> static void forEachTextEntry(const MdnsRecord *record, F &&entry);
    static TkCore::String firstLabel(const char *name);
    static void setMac(MdnsDevice *device, const TkCore::String &text);

    TkCore::String m_brand;
    MdnsRecord *m_record = nullptr;
    MdnsDevice *m_device = nullptr;
};

class AxisDiscoveryParser : public IMdnsDiscoveryParser
{
public:
    AxisDiscoveryParser() : IMdnsDiscoveryParser("AXIS") {}
    void onPtrRecord(MdnsRecord *record, MdnsDevice *device) override;
    void onAddressRecord(MdnsRecord *record, MdnsDevice *device) override;
    void onTextRecord(MdnsRecord *record, MdnsDevice *device) override;
};

class IQeyeDiscoveryParser : public IMdnsDiscoveryParser
{
public:
    IQeyeDiscoveryParser() : IMdnsDiscoveryParser("IQEye") {}
    void onPtrRecord(MdnsRecord *record, MdnsDevice *device) override;
    void onAddressRecord(MdnsRecord *record, MdnsDevice *device) override;
    void onTextRecord(MdnsRecord *record, MdnsDevice *device) override;

private:
    void readNameParts(const TkCore::String &label, MdnsDevice *device);
};

class HikVisionDiscoveryParser : public IMdnsDiscoveryParser
{
public:
    HikVisionDiscoveryParser() : IMdnsDiscoveryParser("HikVision") {}
    void onPtrRecord(MdnsRecord *record, MdnsDevice *device) override;
    void onAddressRecord(MdnsRecord *record, MdnsDevice *device) override;
};

// The parser the first record with a known owner name calls for, or null.
IMdnsDiscoveryParser *createMdnsDiscoveryParser(const MdnsResponse &response);

} // namespace TkDevice

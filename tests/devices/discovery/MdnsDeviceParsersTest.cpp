// The mDNS brand parsers: parser choice by owner names, and the brand, model,
// MAC and address each brand's records give.

#include "devices/discovery/MdnsDeviceParsers.h"
#include "DnsMessage.h"
#include "devices/model/DeviceProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using TvTest::DnsMessage;

// Runs the bytes through the real MdnsQuery parser, so these tests cover the path from datagram to
// device and a fault in the message parser shows up here too.
TkDevice::MdnsResponse responseOf(const DnsMessage &message)
{
    MdnsQuery query;
    TkDevice::MdnsResponse response;
    query.parseResponse(TkCore::ByteBuffer(message.bytes.data(), static_cast<uint32_t>(message.size())), &response);
    return response;
}

// The device the discovery makes of a response, or null when no parser fits.
std::unique_ptr<TkDevice::MdnsDevice> deviceOf(TkDevice::MdnsResponse response, std::string *brand = nullptr)
{
    // The factory looks at the whole response and returns a parser that the caller owns, or null
    // when no owner name fits a brand.
    std::unique_ptr<TkDevice::IMdnsDiscoveryParser> parser(TkDevice::createMdnsDiscoveryParser(response));
    if (!parser)
        return nullptr;
    // Reached only when a parser was found, so *brand keeps its earlier value otherwise. Callers
    // that reuse one string must therefore expect a different brand each time to prove anything.
    if (brand)
        *brand = parser->brand().c_str();
    auto device = std::make_unique<TkDevice::MdnsDevice>();
    // The records go to one parser and one device in message order, which is what lets a later
    // record overwrite what an earlier one set.
    for (TkDevice::MdnsRecord &record : response.records)
        parser->parseRecord(&record, device.get());
    return device;
}

std::string property(const TkDevice::Device &device, const char *key)
{
    // The empty default makes an unset property and an empty one look the same, so a check against
    // "" proves just that no text was stored.
    const TkCore::String value = device.properties().value(key, "");
    // Building a std::string from a null pointer is undefined, so a null c_str() is turned into an
    // empty text first.
    return value.c_str() ? value.c_str() : "";
}

TEST(MdnsParserChoice, ByOwnerNames)
{
    // Shared by the calls below. It goes from AXIS to IQEye to HikVision, so a call that found no
    // parser would leave the previous name and fail the next check.
    std::string brand;
    EXPECT_EQ(deviceOf(responseOf(DnsMessage().ptr("_http._tcp.local", "cam._http._tcp.local"))), nullptr);
    EXPECT_NE(deviceOf(responseOf(DnsMessage().ptr("_axis-video._tcp.local", "x._axis-video._tcp.local")), &brand),
              nullptr);
    EXPECT_EQ(brand, "AXIS");
    deviceOf(responseOf(DnsMessage().a("iq732n-0011.local", 1, 2, 3, 4)), &brand);
    EXPECT_EQ(brand, "IQEye");
    // The first owner, x.local, fits no brand and the second does, so the choice must look past
    // the first record.
    deviceOf(responseOf(DnsMessage().a("x.local", 1, 1, 1, 1).a("HIKVISION-1.local", 1, 2, 3, 4)), &brand);
    EXPECT_EQ(brand, "HikVision");
    EXPECT_EQ(deviceOf(responseOf(DnsMessage().a("hikvision-1.local", 1, 2, 3, 4))), nullptr)
        << "HikVision only in capitals";
}

TEST(MdnsAxisParser, PtrTxtAndAddressGiveModelMacAndAddress)
{
    // The three records carry MACs ending in 3C, 3D and 3E, so the result shows which one wrote
    // last: the PTR gives 3C, the TXT 3D and the address record's owner name 3E. The model goes
    // from M1054 in the PTR to P1346 in the TXT, and the address record leaves it alone.
    DnsMessage message;
    message.ptr("_axis-video._tcp.local", "AXIS M1054 - 00408C1A2B3C._axis-video._tcp.local");
    message.txt("AXIS M1054 - 00408C1A2B3C._axis-video._tcp.local", {"macaddress=00408c1a2b3d", "product=P1346"});
    message.a("axis-00408c1a2b3e.local", 192, 168, 1, 10);
    auto device = deviceOf(responseOf(message));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.brand"), "AXIS");
    EXPECT_EQ(property(*device, "device.global.product.model"), "P1346") << "later records win";
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "00:40:8C:1A:2B:3E");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].hwaddress"), "00:40:8C:1A:2B:3E");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.manual.addr"), "192.168.1.10");
    // The MAC and the address both land in interface 0, so several records about one host must not
    // add interfaces.
    EXPECT_EQ(property(*device, "device.networkinterfaces.count"), "1");
}

TEST(MdnsAxisParser, PtrAloneGivesModelAndMac)
{
    // With no TXT or address record, the instance name is the sole source: the model stands before
    // " - " and the twelve digits after it are the MAC.
    auto device = deviceOf(
        responseOf(DnsMessage().ptr("_axis-video._tcp.local", "AXIS M1054 - 00408C1A2B3C._axis-video._tcp.local")));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.model"), "M1054");
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "00:40:8C:1A:2B:3C");
}

TEST(MdnsAxisParser, ShortMacTextsSetNoMac)
{
    // The PTR offers 6 digits and the TXT 11, both short of the 12 a MAC needs, so neither is
    // stored. The product entry after the bad one must still be read, and it replaces M1054 with
    // Q.
    auto device = deviceOf(responseOf(DnsMessage()
                                          .ptr("_axis-video._tcp.local", "AXIS M1054 - 00408C._axis-video._tcp.local")
                                          .txt("AXIS x", {"macaddress=00408c1a2b3", "product=Q"})));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "");
    EXPECT_EQ(property(*device, "device.global.product.model"), "Q");
}

TEST(MdnsAxisParser, TxtEntryClaimingMoreThanItsDataIsNotRead)
{
    // The 18 bytes are one length byte and the 17 characters of "product=LEAKED!!!". Trusting the
    // 200 would read past the record, and clamping it would set a model, so the empty model below
    // shows that the entry is dropped whole.
    DnsMessage message;
    // One entry's length byte claims 200 bytes in an 18-byte record.
    message.record("AXIS._axis-video._tcp.local", 16, 18).u8(200).raw("product=LEAKED!!!");
    auto device = deviceOf(responseOf(message));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.model"), "");
}

TEST(MdnsParsers, AddressRecordsGoToManualOrLinkLocal)
{
    // The address itself picks the property: 169.254.x.x is the IPv4 link-local range and goes to
    // linklocal.addr, other addresses go to manual.addr. The opposite property is checked each
    // time, so writing both would fail.
    auto manual = deviceOf(responseOf(DnsMessage().a("HIKVISION.local", 192, 168, 1, 10)));
    EXPECT_EQ(property(*manual, "device.networkinterfaces[0].ipv4.manual.addr"), "192.168.1.10");
    EXPECT_EQ(property(*manual, "device.networkinterfaces[0].ipv4.linklocal.addr"), "");
    auto link = deviceOf(responseOf(DnsMessage().a("HIKVISION.local", 169, 254, 1, 2)));
    EXPECT_EQ(property(*link, "device.networkinterfaces[0].ipv4.linklocal.addr"), "169.254.1.2");
    EXPECT_EQ(property(*link, "device.networkinterfaces[0].ipv4.manual.addr"), "");
    EXPECT_EQ(property(*link, "device.networkinterfaces[0].ipv4.enabled"), "true");
}

TEST(MdnsIqeyeParser, NamesAndTxtKeys)
{
    DnsMessage message;
    // The PTR and the TXT disagree on purpose: the instance name says IQ732N and ...1234, the TXT
    // says IQ832 and ...1299, and the TXT comes last. These TXT keys contain a space, so a key
    // must be cut at the equals sign and not at a blank.
    message.ptr("IQ-service._http._tcp.local", "IQ732N-00abcdef1234._http._tcp.local");
    message.txt("IQ732N-00abcdef1234._http._tcp.local", {"hw addr=00abcdef1299", "product name=IQ832"});
    auto device = deviceOf(responseOf(message));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.brand"), "IQEye");
    EXPECT_EQ(property(*device, "device.global.product.model"), "IQ832");
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "00:AB:CD:EF:12:99");

    // Of these values just "disabled" turns DHCP off. "yes" stands for a word the parser has no
    // special case for, and it counts as on.
    for (const char *value : {"disabled", "enabled", "yes"}) {
        auto dhcp = deviceOf(responseOf(DnsMessage().txt("IQ.local", {std::string("dhcp=") + value})));
        EXPECT_EQ(dhcp->isIpv4FromDhcp(0), std::string(value) != "disabled") << value;
    }
}

TEST(MdnsHikVisionParser, PtrGivesModel)
{
    // The model is the text between the brand word and " - ". The hyphen inside DS-2CD2032 has no
    // spaces around it and must not end the model.
    auto device = deviceOf(
        responseOf(DnsMessage().ptr("HIKVISION._http._tcp.local", "HIKVISION DS-2CD2032 - 12345._http._tcp.local")));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.model"), "DS-2CD2032");
}

TEST(MdnsParsers, OtherRecordTypesStillWriteTheBrand)
{
    // Built by hand, without the message parser, so that a record type which is neither PTR, TXT
    // nor address reaches parseRecord directly.
    TkDevice::MdnsRecord record;
    strcpy(record.name, "AXIS.local");
    record.type = 99;
    TkDevice::MdnsDevice device;
    TkDevice::AxisDiscoveryParser parser;
    parser.parseRecord(&record, &device);
    // A null record or a null device must be tolerated without a crash, and the brand written by
    // the call before must survive both calls.
    parser.parseRecord(nullptr, &device);
    parser.parseRecord(&record, nullptr);
    EXPECT_EQ(property(device, "device.global.product.brand"), "AXIS");
}

TEST(MdnsParsers, Formats)
{
    // Twelve hex digits are grouped in pairs and raised to capitals; a text of another length,
    // such as the six digits below, gives an empty string and not a partial MAC.
    EXPECT_STREQ(TkDevice::IMdnsDiscoveryParser::formatMacAddress("00408c1a2b3c").c_str(), "00:40:8C:1A:2B:3C");
    EXPECT_STREQ(TkDevice::IMdnsDiscoveryParser::formatMacAddress("00408c").c_str(), "");
    // The first octet is the highest byte of the number: C0 is 192, A8 is 168, 01 is 1 and 0A is
    // 10.
    EXPECT_STREQ(TkDevice::IMdnsDiscoveryParser::formatIpv4Address(0xC0A8010A).c_str(), "192.168.1.10");
}

TEST(MdnsDevice, DefaultsMarkMdnsAvailable)
{
    TkDevice::MdnsDevice device;
    // The sections are loaded before the first read, and the clone further down is taken after it,
    // so the copy has to carry the loaded values along.
    ASSERT_TRUE(device.loadPropertySections(TkDevice::DeviceProperties::AllSections));
    EXPECT_EQ(property(device, "device.networkprotocols.mdns.available"), "true");
    EXPECT_STREQ(device.brandName(), "mDNS Device");
    std::unique_ptr<TkDevice::Device> copy(device.clone());
    EXPECT_EQ(property(*copy, "device.networkprotocols.mdns.available"), "true");
    // The caller owns what createContext() returns, as it does the clone, hence the unique_ptr
    // around both.
    std::unique_ptr<TkDevice::DeviceContext> context(device.createContext());
    EXPECT_NE(context, nullptr);
}

} // namespace

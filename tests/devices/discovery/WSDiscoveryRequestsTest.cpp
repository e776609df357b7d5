// The Dahua and HikVision probes: exact datagrams, uuid form, and the
// devices their answers become.

#include "devices/discovery/WSDiscoveryRequests.h"
#include "DiscoveryNet.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>

namespace
{

using TvTest::property;

// Passes the size along, so zero bytes within the text, as in the Dahua header, do not cut it
// short.
TkCore::ByteBuffer bufferOf(const std::string &bytes)
{
    return TkCore::ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

std::string dahuaAnswer(const std::string &json, uint32_t headerLength = 32)
{
    // The header is 32 bytes: the length in the first four, "DHIP" in the next four and zeros in
    // the rest. The length field comes from the argument while the real header stays at 32 bytes,
    // so a test can make the two disagree.
    std::string bytes(32, '\0');
    memcpy(&bytes[0], &headerLength, 4);
    memcpy(&bytes[4], "DHIP", 4);
    return bytes + json;
}

// Holds traps for the parser: an address directly under params that must not replace the one in
// IPv4Address, the same key in both address objects, and a Port that is not a number.
const char *dahuaJson = R"({ "mac" : "3c:ef:8c:01:02:03", "method" : "client.notifyDevInfo", "params" : {
  "deviceInfo" : { "DeviceType" : "IPC-HDW1230", "HttpPort" : "80", "Port" : "x37777",
    "IPv4Address" : { "IPAddress" : "192.168.1.108", "DhcpEnable" : "true", "SubnetMask" : "255.255.255.0" },
    "IPv6Address" : { "IPAddress" : "fe80::1", "LinkLocalAddress" : "fe80::2" },
    "SerialNo" : "ABC123" }, "IPAddress" : "10.9.9.9" } })";

TEST(DahuaProbe, IsExactly104Bytes)
{
    TkDevice::DahuaDiscoveryRequest request;
    const TkCore::ByteBuffer probe = request.requestData();
    ASSERT_EQ(probe.size(), 104u);
    const std::string bytes(probe.constCharData(), probe.size());
    // 0x20 is 32, the header's own length with its lowest byte first. The count of 8 is given
    // because the literal contains zeros that would otherwise end it.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x20\0\0\0DHIP", 8));
    EXPECT_EQ(bytes.substr(8, 24), std::string(24, '\0'));
    // The text is 72 characters long, which with the 32 of the header makes the 104 bytes.
    EXPECT_EQ(bytes.substr(32), R"({ "method" : "DHDiscover.search", "params" : { "mac" : "", "uni" : 1 } })");
    EXPECT_STREQ(request.address().c_str(), "239.255.255.251");
    EXPECT_EQ(request.port(), 37810);
}

TEST(DahuaProbe, AnswerBecomesADahuaDevice)
{
    TkDevice::DahuaDiscoveryRequest request;
    // The match is checked first as plain parsed fields, then the same bytes go through
    // parseAnswer, so a failure tells whether the reading or the filling of the device broke.
    const TkDevice::DahuaProbeMatch match = request.parseProbeMatch(bufferOf(dahuaAnswer(dahuaJson)));
    EXPECT_TRUE(match.complete);
    EXPECT_STREQ(match.ipv4.ipAddress.c_str(), "192.168.1.108");
    EXPECT_TRUE(match.ipv4.dhcpEnable);
    EXPECT_STREQ(match.ipv6.linkLocalAddress.c_str(), "fe80::2");
    EXPECT_EQ(match.httpPort, 80);
    EXPECT_EQ(match.port, -1) << "not a whole number";
    EXPECT_STREQ(match.method.c_str(), "client.notifyDevInfo");

    std::unique_ptr<TkDevice::Device> device(request.parseAnswer(bufferOf(dahuaAnswer(dahuaJson))));
    ASSERT_NE(device, nullptr);
    // brandName() belongs to the device's kind and stays the same for both makers' requests, while
    // the maker is found in the brand property.
    EXPECT_STREQ(device->brandName(), "WS-Discovery");
    EXPECT_EQ(property(*device, "device.global.product.brand"), "Dahua");
    EXPECT_EQ(property(*device, "device.global.product.model"), "IPC-HDW1230");
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "3C:EF:8C:01:02:03");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].hwaddress"), "3C:EF:8C:01:02:03");
    // The answer says DHCP is on, yet the address goes to the manual property: the address range
    // decides between manual and link-local.
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.manual.addr"), "192.168.1.108");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.linklocal.addr"), "");
    EXPECT_EQ(property(*device, "device.networkprotocols.wsdiscovery.available"), "true");
    EXPECT_EQ(property(*device, "device.properties.loaded"), "true");
    EXPECT_FALSE(property(*device, "device.properties.loaded.date").empty());
    EXPECT_EQ(device->createContext(), nullptr);
}

TEST(DahuaProbe, IpAddressOutsideTheAddressObjectsSetsNothing)
{
    // The key stands directly in deviceInfo, so the parser has to go by the enclosing object as
    // well as by the key's name.
    const auto match = TkDevice::DahuaDiscoveryRequest::parseProbeMatch(
        bufferOf(dahuaAnswer(R"({ "params" : { "deviceInfo" : { "IPAddress" : "1.2.3.4" } } })")));
    EXPECT_TRUE(match.ipv4.ipAddress.isEmpty());
    EXPECT_TRUE(match.ipv6.ipAddress.isEmpty());
}

TEST(DahuaProbe, HeaderLengthsThatDoNotFitGiveAnEmptyMatch)
{
    // 0 and 3 are shorter than the header, 5000 lies past the datagram, and 0xFFFFFFFF is the
    // largest value, where adding to it would wrap round to a small number.
    for (uint32_t length : {0u, 3u, 5000u, 0xFFFFFFFFu}) {
        const auto match = TkDevice::DahuaDiscoveryRequest::parseProbeMatch(bufferOf(dahuaAnswer(dahuaJson, length)));
        EXPECT_TRUE(match.mac.isEmpty()) << length;
    }
    // The conversion from a literal stops at its zero, so this buffer holds the single byte 0x20,
    // too short even for the length field.
    EXPECT_TRUE(TkDevice::DahuaDiscoveryRequest::parseProbeMatch(bufferOf("\x20\0")).mac.isEmpty());
}

TEST(DahuaProbe, InvalidJsonStillGivesABrandedDevice)
{
    TvTest::LogCapture log;
    TkDevice::DahuaDiscoveryRequest request;
    // The text breaks off inside the MAC's string. No field of it may reach the device, and the
    // interface count stays unset, which reads as "" and not as "0".
    std::unique_ptr<TkDevice::Device> device(request.parseAnswer(bufferOf(dahuaAnswer("{ \"mac\" : \"aa"))));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.brand"), "Dahua");
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "");
    EXPECT_EQ(property(*device, "device.networkinterfaces.count"), "");
}

TEST(HikVisionProbe, Is136BytesWithAVersion4Uuid)
{
    TkDevice::HikVisionDiscoveryRequest request;
    const TkCore::ByteBuffer probe = request.requestData();
    ASSERT_EQ(probe.size(), 136u);
    const std::string text(probe.constCharData(), probe.size());
    // The fixed 4 opens the third group, marking a random version 4 uuid, and the fourth group
    // must start with 8, 9, a or b, the standard's variant.
    const std::regex form(
        "<\\?xml version=\"1\\.0\" encoding=\"utf-8\" \\?><Probe>\t<Uuid>urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-"
        "4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}</Uuid>\t<Types>inquiry</Types></Probe>");
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    EXPECT_STREQ(request.address().c_str(), "239.255.255.250");
    EXPECT_EQ(request.port(), 37020);
    char uuid[48];
    // The digits are random, so one draw could hide a group that loses its leading zeros. Every
    // result must be 9 characters of "urn:uuid:" and 36 of uuid, 45 in all, which with the closing
    // zero fits the 48 bytes.
    for (int i = 0; i < 50; ++i) {
        TkDevice::IWSDiscoveryRequest::generateUuid(uuid);
        EXPECT_EQ(strlen(uuid), 45u);
    }
}

// A printf format: the %s takes the IPv4 address, so text added here must write a percent sign
// twice.
const char *hikAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProbeMatch><Uuid>ABCD-1</Uuid><Types>inquiry</Types>"
    "<DeviceType>1</DeviceType><DeviceDescription>DS-2CD2032-I</DeviceDescription>"
    "<MAC>ab-cd-ef-01-02-03</MAC><IPv4Address>%s</IPv4Address><CommandPort>8000</CommandPort>"
    "</ProbeMatch>";

std::string hikAnswerWith(const char *address)
{
    // snprintf cuts the text at this size without an error, so the buffer must stay larger than
    // the answer with its address.
    char text[1024];
    snprintf(text, sizeof text, hikAnswer, address);
    return text;
}

TEST(HikVisionProbe, AnswerBecomesAHikVisionDevice)
{
    TkDevice::HikVisionDiscoveryRequest request;
    std::unique_ptr<TkDevice::Device> device(request.parseAnswer(bufferOf(hikAnswerWith("192.168.1.64"))));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(property(*device, "device.global.product.brand"), "HikVision");
    EXPECT_EQ(property(*device, "device.global.product.model"), "DS-2CD2032-I");
    // The answer writes the MAC in small letters with dashes; the device stores capitals with
    // colons, the same form as for the other brands.
    EXPECT_EQ(property(*device, "device.global.network.macaddress"), "AB:CD:EF:01:02:03");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].hwaddress"), "AB:CD:EF:01:02:03");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.manual.addr"), "192.168.1.64");
    EXPECT_STREQ(device->uuid().c_str(), "ABCD-1");
    const auto match = request.parseProbeMatch(bufferOf(hikAnswerWith("1.1.1.1")));
    EXPECT_STREQ(match.commandPort.c_str(), "8000");
}

TEST(HikVisionProbe, LinkLocalAnswerHasNoManualAddress)
{
    TkDevice::HikVisionDiscoveryRequest request;
    std::unique_ptr<TkDevice::Device> device(request.parseAnswer(bufferOf(hikAnswerWith("169.254.10.20"))));
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.linklocal.addr"), "169.254.10.20");
    EXPECT_EQ(property(*device, "device.networkinterfaces[0].ipv4.manual.addr"), "");
}

TEST(HikVisionProbe, TruncatedAnswerLogsAndKeepsWhatWasRead)
{
    const std::string whole = hikAnswerWith("10.0.0.1");
    // "<MAC>" is five characters, so 8 keeps three more and the text ends in "ab-", inside the
    // element. The description comes before the cut and is complete.
    const std::string cut = whole.substr(0, whole.find("<MAC>") + 8);
    TvTest::LogCapture log;
    TkDevice::HikVisionDiscoveryRequest request;
    std::unique_ptr<TkDevice::Device> device(request.parseAnswer(bufferOf(cut)));
    ASSERT_NE(device, nullptr);
    // The XML error must be logged at error level and still not discard the device, which keeps
    // the model read before the cut.
    EXPECT_TRUE(log.contains("[XmlParser::DefaultHandler] Error", TkCore::LogLevelError));
    EXPECT_EQ(property(*device, "device.global.product.brand"), "HikVision");
    EXPECT_EQ(property(*device, "device.global.product.model"), "DS-2CD2032-I");
}

} // namespace

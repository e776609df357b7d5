// Identity, network interfaces, IPv4 settings, network protocols, ONVIF
// profiles and analytics of a device; comparing and merging two descriptions.

#include "DeviceFixtures.h"

#include "devices/model/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

// A null text prints as "<null>" so that assertions can tell it from an empty one.
// ApplyNetworkConfigurationCompletesWithoutOverwriting depends on this when it checks that no uuid
// was copied.
std::string idText(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "<null>";
}

// Copies the list into standard strings so that one EXPECT_EQ compares content, order and length
// together. The cast is needed because size() is compared as unsigned while at() is given an int.
std::vector<std::string> idTexts(const TkCore::Vector<TkCore::String> &v)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < v.size(); ++i)
        out.push_back(idText(v.at(static_cast<int>(i))));
    return out;
}

// Counts what reaches setProperty, to tell the setters that go through it
// from those that write the tree directly.
class WatchedCamera : public FixtureCamera
{
public:
    using FixtureCamera::FixtureCamera;
    // Records the key first and then forwards, so the tree still changes as it would without the
    // watcher. A setter that writes the tree directly leaves no trace in seen.
    void setProperty(const TkCore::String &key, const TkCore::String &value) override
    {
        seen.push_back(idText(key));
        FixtureCamera::setProperty(key, value);
    }
    // Keys in call order with repeats kept, so a test can check how often and in which order a
    // setter came through.
    std::vector<std::string> seen;
};

} // namespace

// Each reader must find its own key in the shared camera tree. Position values are parsed from
// text, hence the comparison with floating-point tolerance.
TEST(DeviceIdentityTest, IdentityFromTheCameraTree)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_EQ(idText(camera.brand()), "Domeco");
    EXPECT_EQ(idText(camera.model()), "DX-2200");
    EXPECT_EQ(idText(camera.serialNumber()), "SN-00417");
    EXPECT_EQ(idText(camera.macAddress()), "00:40:8c:aa:bb:cc");
    EXPECT_EQ(idText(camera.uuid()), "9f1c2d3e-0000-4a5b-8c7d-001122334455");
    EXPECT_TRUE(camera.isWebInterfaceAvailable());
    EXPECT_TRUE(camera.isPositionAvailable());
    EXPECT_DOUBLE_EQ(camera.latitude(), 48.8566);
    EXPECT_DOUBLE_EQ(camera.longitude(), 2.3522);
}

// The version text is put together from two independent keys. With both present the date goes in
// parentheses, as in "5.40 (2014-02-13)"; with one present it stands alone without parentheses. A
// date key that exists but is empty counts as absent, so no "5.40 ()" may appear.
TEST(DeviceIdentityTest, FirmwareVersionWithDate)
{
    const struct {
        const char *tree;
        const char *expected;
    } cases[] = {
        {"device.global.firmware.version=5.40\ndevice.global.firmware.date=2014-02-13\n", "5.40 (2014-02-13)"},
        {"device.global.firmware.date=2014-02-13\n", "2014-02-13"},
        {"device.global.firmware.version=5.40\n", "5.40"},
        {"device.global.firmware.version=5.40\ndevice.global.firmware.date=\n", "5.40"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const FixtureCamera camera(c.tree);
        // The tree text is added to the message because all the cases share this one assertion.
        EXPECT_EQ(idText(camera.firmwareVersion()), c.expected) << c.tree;
    }
}

// Covers three outcomes for a number: a readable value is returned, an unreadable one gives -1,
// and a missing key gives a default. Callers therefore have to be ready for a negative prefix
// length.
TEST(DeviceIdentityTest, NetworkInterfaceAndIpv4Readers)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_TRUE(camera.hasNetworkInterfaces());
    EXPECT_EQ(camera.interfaceCount(), 1);
    EXPECT_TRUE(camera.isInterfaceEnabled(0));
    EXPECT_EQ(idText(camera.interfaceId(0)), "eth0");
    EXPECT_EQ(idText(camera.interfaceName(0)), "Ethernet");
    EXPECT_EQ(idText(camera.interfaceHwAddress(0)), "00:40:8c:aa:bb:cc");
    EXPECT_TRUE(camera.isIpv4Enabled(0));
    EXPECT_TRUE(camera.isIpv4FromDhcp(0));
    EXPECT_EQ(idText(camera.ipv4DhcpAddress(0)), "192.168.1.64");
    // 16 comes from the tree here, since the same reader answers 24 for interface 3, which has no
    // key.
    EXPECT_EQ(camera.ipv4DhcpPrefixLength(0), 16);
    EXPECT_EQ(camera.ipv4ManualPrefixLength(0), -1) << "\"8x\" is not a number";
    EXPECT_EQ(camera.ipv4LinkLocalPrefixLength(0), 16);
    EXPECT_EQ(idText(camera.ipv4Address(0)), "192.168.1.64") << "DHCP wins over the manual address";

    // An interface no key names.
    EXPECT_FALSE(camera.isInterfaceEnabled(3));
    EXPECT_EQ(idText(camera.interfaceId(3)), "");
    EXPECT_EQ(camera.ipv4ManualPrefixLength(3), 24);
    EXPECT_EQ(camera.ipv4LinkLocalPrefixLength(3), 16);
    EXPECT_EQ(camera.ipv4DhcpPrefixLength(3), 24);
    EXPECT_EQ(idText(camera.ipv4Address(3)), "");
}

TEST(DeviceIdentityTest, Ipv4AddressInUse)
{
    const struct {
        const char *tree;
        const char *expected;
    } cases[] = {
        {"device.networkinterfaces[0].ipv4.fromdhcp=true\n"
         "device.networkinterfaces[0].ipv4.fromdhcp.addr=10.1.1.1\n"
         "device.networkinterfaces[0].ipv4.manual.addr=10.2.2.2\n",
         "10.1.1.1"},
        {"device.networkinterfaces[0].ipv4.fromdhcp=false\n"
         "device.networkinterfaces[0].ipv4.fromdhcp.addr=10.1.1.1\n"
         "device.networkinterfaces[0].ipv4.manual.addr=10.2.2.2\n",
         "10.2.2.2"},
        {"device.networkinterfaces[0].ipv4.linklocal.addr=169.254.3.3\n", "169.254.3.3"},
        {"device.networkinterfaces[0].ipv4.manual.addr=10.2.2.2\n"
         "device.networkinterfaces[0].ipv4.linklocal.addr=169.254.3.3\n",
         "10.2.2.2"},
    };
    for (const auto &c : cases) {
        const FixtureCamera camera(c.tree);
        EXPECT_EQ(idText(camera.ipv4Address(0)), c.expected) << c.tree;
        // The address that ipv4Address() picks must also be found by hasIpv4Address(), whichever
        // of the three sources it came from.
        EXPECT_TRUE(camera.hasIpv4Address(c.expected));
    }
}

// An override of setProperty sees only part of the changes made to a device. This test fixes which
// setters go through it and which do not, so moving a setter from one group to the other fails
// here.
TEST(DeviceIdentityTest, SettersWriteTheTreeDirectlyOrThroughSetProperty)
{
    // The tree starts empty, so every key found later was written by a setter. Interface 2 is used
    // although interfaces 0 and 1 do not exist, which shows that the index goes straight into the
    // key.
    WatchedCamera camera("");
    camera.setInterfaceEnabled(true, 2);
    camera.setIpv4Enabled(false, 2);
    camera.setIpv4ManualAddress("10.9.9.9", 2);
    camera.setIpv4ManualPrefixLength(20, 2);
    camera.setIpv4LinkLocalAddress("169.254.9.9", 2);
    camera.setIpv4FromDhcp(false, 2);
    camera.setUuid("u-1");
    camera.setNetworkProtocolAvailable(Device::NetworkProtocolMdns);
    EXPECT_TRUE(camera.seen.empty()) << "direct setters bypass setProperty";

    // Taken before the brand, model and MAC setters run, so the checks on it see only what the
    // direct setters wrote.
    const DeviceProperties tree = camera.properties();
    EXPECT_EQ(idText(tree.value("device.networkinterfaces[2].enabled")), "true");
    EXPECT_EQ(idText(tree.value("device.networkinterfaces[2].ipv4.enabled")), "false");
    EXPECT_EQ(idText(tree.value("device.networkinterfaces[2].ipv4.manual.prefixlength")), "20");
    EXPECT_EQ(idText(tree.value("device.networkinterfaces[2].ipv4.fromdhcp")), "false");
    EXPECT_FALSE(tree.contains("device.networkinterfaces.count")) << "the count is not touched";
    // 20 differs from the default of 24, so the reader must have found the stored value.
    EXPECT_EQ(camera.ipv4ManualPrefixLength(2), 20);
    // fromdhcp was written as false and a manual address exists, so the manual address wins over
    // the link-local one set beside it.
    EXPECT_EQ(idText(camera.ipv4Address(2)), "10.9.9.9");
    EXPECT_EQ(idText(camera.ipv4LinkLocalAddress(2)), "169.254.9.9");
    EXPECT_EQ(idText(camera.uuid()), "u-1");

    camera.setBrand("B");
    camera.setModel("M");
    // One call writes two keys: the device-wide MAC and the hardware address of interface 0. Both
    // go through setProperty, in that order, and the recorded list below depends on it.
    camera.setMacAddress("AA:BB");
    EXPECT_EQ(camera.seen,
              (std::vector<std::string>{"device.global.product.brand", "device.global.product.model",
                                        "device.global.network.macaddress", "device.networkinterfaces[0].hwaddress"}));
    EXPECT_EQ(idText(camera.interfaceHwAddress(0)), "AA:BB");
}

// Protocol numbers outside 0 to 3 have no key. Setting one must change nothing and reading one
// must give false, rather than creating an entry under a made-up name.
TEST(DeviceIdentityTest, NetworkProtocolsZeroToThreeOnly)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_TRUE(camera.isNetworkProtocolAvailable(0));
    EXPECT_TRUE(camera.isNetworkProtocolAvailable(1));
    EXPECT_FALSE(camera.isNetworkProtocolAvailable(2));
    EXPECT_FALSE(camera.isNetworkProtocolAvailable(3));
    // A copy of the tree, kept so that its size can be compared after the two rejected calls. A
    // stray key written by either of them would make the sizes differ.
    const DeviceProperties before = camera.properties();
    camera.setNetworkProtocolAvailable(4);
    camera.setNetworkProtocolAvailable(-1);
    EXPECT_EQ(camera.properties().size(), before.size());
    EXPECT_FALSE(camera.isNetworkProtocolAvailable(4));
    // 3 is the last accepted number and read false above, so the change to true comes from this
    // call. The key checked below ties the number to its name in the tree.
    camera.setNetworkProtocolAvailable(3);
    EXPECT_TRUE(camera.isNetworkProtocolAvailable(3));
    EXPECT_EQ(idText(camera.properties().value("device.networkprotocols.zeroconf.available")), "true");
}

// Each profile has its own answer, so a device that offers ONVIF with profile S must not appear to
// support the others.
TEST(DeviceIdentityTest, OnvifProfilesAndPort)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_TRUE(camera.isOnvifAvailable());
    EXPECT_EQ(camera.onvifPort(), 8000);
    EXPECT_TRUE(camera.isOnvifProfileSCompliant());
    EXPECT_FALSE(camera.isOnvifProfileGCompliant());
    EXPECT_FALSE(camera.isOnvifProfileCCompliant());
    EXPECT_FALSE(camera.isOnvifProfileQCompliant());
    EXPECT_FALSE(camera.isOnvifProfileACompliant());
    // With no keys the port still reads 80, so a port number alone does not mean that ONVIF is
    // available; isOnvifAvailable() has to be asked.
    const FixtureCamera bare("");
    EXPECT_EQ(bare.onvifPort(), 80);
    EXPECT_FALSE(bare.isOnvifAvailable());
}

// Whole lists are compared, so an entry that is missing in the tree must leave no blank text
// behind and must not end the list early.
TEST(DeviceIdentityTest, AnalyticsListsSkipMissingEntries)
{
    const FixtureCamera server(TvTest::kServerTree);
    EXPECT_TRUE(server.isObjectRecognitionAvailable());
    EXPECT_TRUE(server.isColorRecognitionAvailable());
    EXPECT_TRUE(server.canCreateVirtualEventType());
    EXPECT_EQ(idTexts(server.objectTypes()), (std::vector<std::string>{"person", "car", "bike"}));
    EXPECT_EQ(idTexts(server.recognitionColors()), (std::vector<std::string>{"red", "blue"}));
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    // A device without analytics returns an empty list, which can be looped over without a special
    // case.
    EXPECT_EQ(camera.objectTypes().size(), 0u);
    EXPECT_FALSE(camera.canCreateVirtualEventType());
}

// The whole text has to match: the address cut short by one byte is refused even when case is
// ignored. Upper and lower case count as equal only when ignoreCase is true.
TEST(DeviceIdentityTest, MacAddressComparison)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const struct {
        const char *text;
        bool ignoreCase;
        bool expected;
    } cases[] = {
        {"00:40:8c:aa:bb:cc", false, true},
        {"00:40:8C:AA:BB:CC", false, false},
        {"00:40:8C:AA:BB:CC", true, true},
        {"00:40:8c:aa:bb", true, false},
        {"", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(camera.hasMacAddress(c.text, c.ignoreCase), c.expected) << c.text << " " << c.ignoreCase;
    // A device without a MAC matches an empty or a null text. A true result therefore proves a
    // real address only when the text asked for is not empty.
    const FixtureCamera bare("");
    EXPECT_TRUE(bare.hasMacAddress("", true));
    EXPECT_TRUE(bare.hasMacAddress(TkCore::String(), false));
}

// Address and MAC must both agree when either is known; one matching value does not make up for a
// differing one.
TEST(DeviceIdentityTest, SameDeviceByAddressAndMac)
{
    const char *a = "device.global.network.macaddress=00:11:22:33:44:55\n"
                    "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.5\n";
    const struct {
        const char *other;
        bool expected;
    } cases[] = {
        {"device.global.network.macaddress=00:11:22:33:44:55\n"
         "device.networkinterfaces[0].ipv4.fromdhcp=true\n"
         "device.networkinterfaces[0].ipv4.fromdhcp.addr=10.0.0.5\n",
         true},
        {"device.global.network.macaddress=00:11:22:33:44:55\n"
         "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.6\n",
         false},
        {"device.global.network.macaddress=00:11:22:33:44:AA\n"
         "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.5\n",
         false},
        {"device.global.network.macaddress=00:11:22:33:44:55\n", false},
    };
    const FixtureCamera first(a);
    for (const auto &c : cases) {
        const FixtureCamera other(c.other);
        EXPECT_EQ(first.isSameDevice(&other), c.expected) << c.other;
    }
    const FixtureCamera upper("device.global.network.macaddress=00:11:22:33:44:55\n"
                              "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.5\n");
    const FixtureCamera lower("device.global.network.macaddress=00:11:22:33:44:55\n"
                              "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.5\n");
    EXPECT_TRUE(upper.isSameDevice(&lower));
    // Neither description has an address, so the MAC alone decides and the differing case of the
    // last byte shows.
    const FixtureCamera mixed("device.global.network.macaddress=00:11:22:33:44:aa\n");
    const FixtureCamera mixedUpper("device.global.network.macaddress=00:11:22:33:44:AA\n");
    EXPECT_FALSE(mixed.isSameDevice(&mixedUpper)) << "MAC compared exactly";
    EXPECT_TRUE(mixed.hasMacAddress(mixedUpper.macAddress(), true));
    // A null argument is accepted and means no match.
    EXPECT_FALSE(first.isSameDevice(nullptr));
}

TEST(DeviceIdentityTest, IsSameDeviceRequiresAnAddressOrMac)
{
    // Two descriptions that carry neither address nor MAC name no device at
    // all: discovery must not merge every such pair into one.
    const FixtureCamera first("device.global.product.brand=A\n");
    const FixtureCamera second("device.global.product.brand=B\n");
    EXPECT_FALSE(first.isSameDevice(&second));
    EXPECT_FALSE(second.isSameDevice(&first));
    // One of the two is enough.
    const FixtureCamera macOnly("device.global.network.macaddress=00:11:22:33:44:55\n");
    const FixtureCamera macOnlyToo("device.global.network.macaddress=00:11:22:33:44:55\n");
    EXPECT_TRUE(macOnly.isSameDevice(&macOnlyToo));
    // With neither DHCP nor a manual address, the link-local address is the one in use and is
    // enough to identify the device without a MAC.
    const FixtureCamera addressOnly("device.networkinterfaces[0].ipv4.linklocal.addr=169.254.1.1\n");
    const FixtureCamera addressOnlyToo("device.networkinterfaces[0].ipv4.linklocal.addr=169.254.1.1\n");
    EXPECT_TRUE(addressOnly.isSameDevice(&addressOnlyToo));
}

// Values are taken from the found device only where the configured one has none. The configured
// device starts with a MAC, a model and one protocol, but without a brand or any address.
TEST(DeviceIdentityTest, ApplyNetworkConfigurationCompletesWithoutOverwriting)
{
    WatchedCamera configured("device.global.network.macaddress=00:11:22:33:44:55\n"
                             "device.networkprotocols.onvif.available=true\n"
                             "device.global.product.model=Known\n");
    // Every value here is either missing from the configured device, in conflict with it, or of a
    // kind that must not be copied, so each expectation below tests one of these cases.
    const FixtureCamera found("device.networkprotocols.mdns.available=true\n"
                              "device.networkprotocols.wsdiscovery.available=false\n"
                              "device.networkinterfaces[0].ipv4.manual.addr=10.0.0.9\n"
                              "device.networkinterfaces[0].ipv4.manual.prefixlength=16\n"
                              "device.networkinterfaces[0].ipv4.linklocal.addr=169.254.0.9\n"
                              "device.networkinterfaces[0].ipv4.fromdhcp=true\n"
                              "device.global.network.macaddress=66:77:88:99:AA:BB\n"
                              "device.global.product.brand=Found\n"
                              "device.global.product.model=Other\n"
                              "device.global.uuid=found-uuid\n");
    configured.applyNetworkConfiguration(&found);
    EXPECT_TRUE(configured.isNetworkProtocolAvailable(Device::NetworkProtocolMdns));
    EXPECT_TRUE(configured.isNetworkProtocolAvailable(Device::NetworkProtocolOnvif)) << "never cleared";
    // A protocol that the found device reports as false stays unavailable; only true flags are
    // carried over.
    EXPECT_FALSE(configured.isNetworkProtocolAvailable(Device::NetworkProtocolWsDiscovery));
    EXPECT_EQ(idText(configured.ipv4ManualAddress(0)), "10.0.0.9");
    EXPECT_EQ(idText(configured.ipv4LinkLocalAddress(0)), "169.254.0.9");
    EXPECT_EQ(idText(configured.macAddress()), "00:11:22:33:44:55");
    EXPECT_EQ(idText(configured.brand()), "Found");
    EXPECT_EQ(idText(configured.model()), "Known");
    EXPECT_FALSE(configured.isIpv4FromDhcp(0)) << "the DHCP state is not copied";
    // The found device says 16, and 24 is what the reader gives for a missing key, so nothing was
    // written.
    EXPECT_EQ(configured.ipv4ManualPrefixLength(0), 24) << "nor the prefix length";
    EXPECT_EQ(idText(configured.uuid()), "<null>");
    // Only the brand went through setProperty; addresses and protocols were written directly. A
    // MAC key in this list would mean that the known address had been overwritten.
    EXPECT_EQ(configured.seen, (std::vector<std::string>{"device.global.product.brand"}));

    // A configured device keeps its own addresses.
    FixtureCamera addressed("device.networkinterfaces[0].ipv4.manual.addr=10.0.0.1\n");
    addressed.applyNetworkConfiguration(&found);
    EXPECT_EQ(idText(addressed.ipv4ManualAddress(0)), "10.0.0.1");
    EXPECT_EQ(idText(addressed.macAddress()), "66:77:88:99:AA:BB");
    EXPECT_EQ(idText(addressed.interfaceHwAddress(0)), "66:77:88:99:AA:BB");
    // Null is accepted; the call only has to return.
    addressed.applyNetworkConfiguration(nullptr);
}

// A camera answers the input-device questions with false or 0, so callers can ask them of a device
// without knowing its kind first.
TEST(DeviceIdentityTest, BaseInputDeviceAndAccessAnswers)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    JoystickEventRecord record;
    // A value other than 0, so that a call which cleared the record would be noticed.
    record.value = 7;
    EXPECT_FALSE(camera.isJoystick());
    EXPECT_FALSE(camera.isKeyboard());
    EXPECT_FALSE(camera.isPresent());
    EXPECT_FALSE(camera.readJoystickEvent(&record));
    EXPECT_EQ(record.value, 7) << "record untouched";
    EXPECT_EQ(camera.joystickButtonCount() + camera.joystickAxisCount() + camera.joystickAxisX() +
                  camera.joystickAxisY() + camera.joystickAxisZ(),
              0);
    EXPECT_FALSE(camera.hasAccessOption(0));
    EXPECT_TRUE(camera.hasAccessSettings()) << "a camera has access settings";
}

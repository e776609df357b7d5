// The WS-Discovery module and its probe management against small responders
// of the test in a network namespace: HikVision and Dahua answers become
// devices completed with the sender's address, interface and neighbour MAC.

#include "DiscoveryNet.h"
#include "devices/discovery/ProbeManagement.h"
#include "devices/discovery/WSDiscoveryDeviceModule.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using TvTest::CollectingHandler;
using TvTest::property;

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Copies the characters without a terminating zero, so the payload is exactly as long as the text.
Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// The MAC is given with dashes and lower-case letters; the tests expect it back as
// 44:19:B6:0A:1B:2C. An empty mac still writes the MAC element, just with nothing in it, which
// forces the lookup in the neighbour table.
Bytes hikAnswer(const std::string &address, const std::string &mac = "44-19-b6-0a-1b-2c")
{
    return bytesOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProbeMatch><Uuid>U-1</Uuid>"
                   "<DeviceDescription>DS-2CD2032</DeviceDescription><MAC>" +
                   mac + "</MAC><IPv4Address>" + address + "</IPv4Address></ProbeMatch>");
}

// Puts a 32-byte binary block in front of the JSON: its first byte holds 32, the block's own size,
// the word DHIP sits at offset 4 and the rest stays zero. The JSON therefore begins at offset 32,
// and its length is not written anywhere in the block.
Bytes dahuaAnswer(const std::string &json)
{
    Bytes bytes(32, 0);
    bytes[0] = 32;
    memcpy(&bytes[4], "DHIP", 4);
    bytes.insert(bytes.end(), json.begin(), json.end());
    return bytes;
}

// A context on the given interfaces with a one-second answer wait.
std::unique_ptr<WSDiscoveryDeviceModuleContext> contextFor(WSDiscoveryDeviceModule &module, int protocol,
                                                           const TkNetwork::NetworkInterfaceList &interfaces,
                                                           IDeviceModuleHandler *handler)
{
    // createContext() hands back a base pointer that the caller owns, so it goes straight into a
    // unique_ptr. The handler stays with the test, which declares it before the context so that
    // the context is destroyed first.
    std::unique_ptr<WSDiscoveryDeviceModuleContext> context(
        static_cast<WSDiscoveryDeviceModuleContext *>(module.createContext()));
    // The protocol decides which request the context holds; a context without a request refuses to
    // start.
    context->setProtocol(protocol);
    context->setNetworkInterfaces(interfaces);
    context->setTimeout(1);
    context->setHandler(handler);
    return context;
}

// Both responders send the same link-local address and the same MAC, so the two devices can be
// told apart only by where each answer came from. That is what the sender's address and the
// interface name are checked for.
TEST(WSDiscovery, HikVisionProbeOnTwoInterfacesLinkLocalAnswersTakeTheSendersAddress)
{
    TV_REQUIRE_NET_NAMESPACE();
    // An ASSERT that fails in the lambda leaves just the lambda, not the test, so the outcome of
    // the namespace run is kept and checked outside it.
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvw", 81));
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvx", 82));
        // One callback serves both responders and appends to one list, so the list is locked here
        // and again where the test reads it.
        std::mutex sizesLock;
        std::vector<size_t> probeSizes;
        auto answer = [&](const Bytes &request) {
            std::lock_guard<std::mutex> lock(sizesLock);
            probeSizes.push_back(request.size());
            return std::vector<Bytes>{hikAnswer("169.254.10.20")};
        };
        TvTest::GroupResponder first("239.255.255.250", 37020, "10.81.0.2", "10.81.0.2", answer);
        TvTest::GroupResponder second("239.255.255.250", 37020, "10.82.0.2", "10.82.0.2", answer);
        ASSERT_TRUE(first.ok() && second.ok());

        WSDiscoveryDeviceModule module(nullptr);
        // The other discovery runs in these tests start without this call and still deliver
        // devices, so initialize() is not a precondition of startDiscovery().
        ASSERT_TRUE(module.initialize());
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvw0", "10.81.0.1"));
        interfaces.append(TvTest::interfaceOf("tvx0", "10.82.0.1"));
        CollectingHandler handler;
        auto context = contextFor(module, WSDiscoveryProtocol::HikVision, interfaces, &handler);
        EXPECT_TRUE(context->startDiscovery(0));

        // One engine per interface, named after it and listed in the order in which the interfaces
        // were appended.
        EXPECT_EQ(context->lastEngineNames(), (std::vector<std::string>{"WSDiscovery - tvw0", "WSDiscovery - tvx0"}));
        {
            std::lock_guard<std::mutex> lock(sizesLock);
            // Two entries mean that each group got one probe, and both probes have the same size
            // whatever the interface.
            EXPECT_EQ(probeSizes, (std::vector<size_t>{136, 136}));
        }
        // Must be an ASSERT, because the loop below indexes devices and kinds up to 1.
        ASSERT_EQ(handler.devices.size(), 2u);
        EXPECT_EQ(context->foundCount(), 2);
        std::vector<std::string> senders;
        for (size_t i = 0; i < 2; ++i) {
            const TkDevice::Device &device = *handler.devices[i];
            EXPECT_EQ(handler.kinds[i], DeviceModuleKind::WSDiscovery);
            EXPECT_EQ(property(device, "device.global.product.brand"), "HikVision");
            EXPECT_EQ(property(device, "device.global.network.macaddress"), "44:19:B6:0A:1B:2C");
            // The link-local address from the answer is kept in its own property, while the
            // address the datagram came from fills the manual one and becomes the access hostname.
            EXPECT_EQ(property(device, "device.networkinterfaces[0].ipv4.linklocal.addr"), "169.254.10.20");
            const std::string manual = property(device, "device.networkinterfaces[0].ipv4.manual.addr");
            EXPECT_STREQ(device.accessHostname().c_str(), manual.c_str());
            const std::string expectedInterface = manual == "10.81.0.2" ? "tvw0" : "tvx0";
            EXPECT_STREQ(device.discoveryInterface().c_str(), expectedInterface.c_str());
            senders.push_back(manual);
        }
        // Sorting removes the arrival order, and comparing the whole list shows that both hosts
        // were found rather than one of them twice.
        std::sort(senders.begin(), senders.end());
        EXPECT_EQ(senders, (std::vector<std::string>{"10.81.0.2", "10.82.0.2"}));
    });
    ASSERT_TRUE(ran);
}

// Neither answer carries a MAC, and the first reports an address other than its sender's. The
// reported address has to survive as a property while the device is still reached at the sender's
// address.
TEST(WSDiscovery, DahuaAnswerWithoutMacTakesTheNeighbourEntryAndKeepsItsReportedAddress)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvd", 83));
        // A permanent entry is neither aged out nor replaced by address resolution, so the MAC the
        // lookup must find is known in advance. It is written in lower case here and expected in
        // upper case below.
        ASSERT_TRUE(TvTest::shell("ip neigh replace 10.83.0.2 lladdr 02:11:22:33:44:5a dev tvd0 nud permanent"));
        // Atomic because the responder's callback writes it while the test body reads it after the
        // run.
        std::atomic<size_t> probeSize{0};
        TvTest::GroupResponder responder("239.255.255.251", 37810, "10.83.0.2", "10.83.0.2", [&](const Bytes &request) {
            probeSize = request.size();
            return std::vector<Bytes>{
                dahuaAnswer(R"({ "params" : { "deviceInfo" : { "DeviceType" : "IPC-HFW", "IPv4Address" : )"
                            R"({ "IPAddress" : "192.168.1.108" } } } })"),
                dahuaAnswer(R"({ "params" : { "deviceInfo" : { "DeviceType" : "NVR" } } })")};
        });
        ASSERT_TRUE(responder.ok());
        WSDiscoveryDeviceModule module(nullptr);
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvd0", "10.83.0.1"));
        CollectingHandler handler;
        auto context = contextFor(module, WSDiscoveryProtocol::Dahua, interfaces, &handler);
        // Has to exist before the run, since the message about the differing address is logged
        // during it.
        TvTest::LogCapture log;
        EXPECT_TRUE(context->startDiscovery(0));
        EXPECT_EQ(probeSize.load(), 104u);
        ASSERT_EQ(handler.devices.size(), 2u) << "two answers from one address, two devices";

        const TkDevice::Device &reported = *handler.devices[0];
        EXPECT_EQ(property(reported, "device.global.product.brand"), "Dahua");
        EXPECT_EQ(property(reported, "device.global.product.model"), "IPC-HFW");
        EXPECT_EQ(property(reported, "device.global.network.macaddress"), "02:11:22:33:44:5A");
        EXPECT_EQ(property(reported, "device.networkinterfaces[0].hwaddress"), "02:11:22:33:44:5A");
        EXPECT_EQ(property(reported, "device.networkinterfaces[0].ipv4.manual.addr"), "192.168.1.108");
        EXPECT_STREQ(reported.accessHostname().c_str(), "10.83.0.2") << "reached where the answer came from";
        EXPECT_TRUE(log.contains("reports the address 192.168.1.108"));

        // With no address in the answer the sender's fills the gap, and the device still gets
        // exactly one network interface.
        const TkDevice::Device &bare = *handler.devices[1];
        EXPECT_EQ(property(bare, "device.networkinterfaces[0].ipv4.manual.addr"), "10.83.0.2");
        EXPECT_EQ(property(bare, "device.networkinterfaces.count"), "1");
        EXPECT_STREQ(bare.accessHostname().c_str(), "10.83.0.2");
    });
    ASSERT_TRUE(ran);
}

TEST(WSDiscovery, MacMissingFromTheNeighbourTableStaysEmpty)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tve", 84));
        TvTest::GroupResponder responder("239.255.255.250", 37020, "10.84.0.2", "10.84.0.2",
                                         [&](const Bytes &) { return std::vector<Bytes>{hikAnswer("10.84.0.2", "")}; });
        WSDiscoveryDeviceModule module(nullptr);
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tve0", "10.84.0.1"));
        CollectingHandler handler;
        auto context = contextFor(module, WSDiscoveryProtocol::HikVision, interfaces, &handler);
        EXPECT_TRUE(context->startDiscovery(0));
        ASSERT_EQ(handler.devices.size(), 1u);
        EXPECT_EQ(property(*handler.devices[0], "device.global.network.macaddress"), "");
        EXPECT_EQ(property(*handler.devices[0], "device.networkinterfaces[0].ipv4.manual.addr"), "10.84.0.2");
    });
    ASSERT_TRUE(ran);
}

// One probe brings 40 identical answers against a cap of 10. Ten devices come out, which also
// shows that equal answers from one host are not merged, and reaching the cap still counts as a
// successful run.
TEST(WSDiscovery, HostFloodingAnswersMeetsTheAnswerCap)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvf", 85));
        TvTest::GroupResponder responder("239.255.255.250", 37020, "10.85.0.2", "10.85.0.2",
                                         [&](const Bytes &) { return std::vector<Bytes>(40, hikAnswer("10.85.0.2")); });
        WSDiscoveryDeviceModule module(nullptr);
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvf0", "10.85.0.1"));
        CollectingHandler handler;
        auto context = contextFor(module, WSDiscoveryProtocol::HikVision, interfaces, &handler);
        // The cap is set on the context before the run it is to limit.
        context->setMaxAnswers(10);
        TvTest::LogCapture log;
        EXPECT_TRUE(context->startDiscovery(0));
        EXPECT_EQ(handler.devices.size(), 10u);
        EXPECT_TRUE(log.contains("[ProbeManagement] Answer limit of 10 reached"));
    });
    ASSERT_TRUE(ran);
}

TEST(WSDiscovery, StopByteSetBeforeTheRunDeliversNothing)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvp", 86));
        TvTest::GroupResponder responder("239.255.255.250", 37020, "10.86.0.2", "10.86.0.2",
                                         [&](const Bytes &) { return std::vector<Bytes>{hikAnswer("10.86.0.2")}; });
        WSDiscoveryDeviceModule module(nullptr);
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvp0", "10.86.0.1"));
        CollectingHandler handler;
        auto context = contextFor(module, WSDiscoveryProtocol::HikVision, interfaces, &handler);
        // The context gets the address of this byte, not its value, so clearing it later is enough
        // for the second run and setStopFlag() is not called again.
        volatile uint8_t stop = 1;
        context->setStopFlag(&stop);
        // A stopped run is not a failed one: it returns true and merely hands no device to the
        // handler.
        EXPECT_TRUE(context->startDiscovery(0));
        EXPECT_TRUE(handler.devices.empty());
        // The probe still went out.
        const auto until = Clock::now() + std::chrono::seconds(2);
        // The run may be over before the responder has counted the probe, so the count is polled
        // for up to two seconds instead of being read once.
        while (responder.requests() == 0 && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(responder.requests(), 1);
        // A second run on the same context is a run of its own (after the
        // responder's window for a repeated probe).
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        stop = 0;
        EXPECT_TRUE(context->startDiscovery(0));
        // The handler was still empty after the first run, so this one device belongs to the
        // second, and the answer to the first probe does not turn up late.
        EXPECT_EQ(handler.devices.size(), 1u);
    });
    ASSERT_TRUE(ran);
}

// Needs no network: it checks which protocols the module accepts, which request each number puts
// on the context, and that a start without a usable request or context returns false.
TEST(WSDiscoveryModule, ProtocolsRequestsAndWrongContexts)
{
    WSDiscoveryDeviceModule module(nullptr);
    // The range goes past both ends of the accepted numbers, so -1, 0 and 9 to 11 are checked as
    // refusals too.
    for (int p = -1; p < 12; ++p)
        EXPECT_EQ(module.supportsProtocol(p), p == 1 || p == 7 || p == 8) << p;
    EXPECT_TRUE(module.supportsType(-5));
    std::unique_ptr<IDeviceModuleContext> base(module.createContext());
    auto *context = static_cast<WSDiscoveryDeviceModuleContext *>(base.get());
    EXPECT_FALSE(context->startDiscovery(0)) << "no request";
    // Accepted by supportsProtocol() and yet without a request, so support for a protocol does not
    // promise that a run can start.
    context->setProtocol(1);
    EXPECT_EQ(context->request(), nullptr) << "the system's factory has no discovery request";
    EXPECT_FALSE(context->startDiscovery(0));
    context->setProtocol(7);
    EXPECT_NE(dynamic_cast<TkDevice::HikVisionDiscoveryRequest *>(context->request()), nullptr);
    context->setProtocol(8);
    EXPECT_NE(dynamic_cast<TkDevice::DahuaDiscoveryRequest *>(context->request()), nullptr);
    // A number the module does not list still leaves a Dahua request here. As 8 was set just
    // before, the check holds whether that request was kept or made anew.
    context->setProtocol(42);
    EXPECT_NE(dynamic_cast<TkDevice::DahuaDiscoveryRequest *>(context->request()), nullptr);

    TvTest::LogCapture log;
    EXPECT_FALSE(module.startDiscovery(nullptr, 0));
    EXPECT_TRUE(log.contains("[Device::WS-Discovery] Context is not WS-Discovery context", TkCore::LogLevelError));
}

// With a null first argument sendProbe() must report -1, and asking for answers afterwards has to
// return an empty list rather than fail.
TEST(ProbeManagement, NoSocketFailsTheProbe)
{
    TkDevice::DahuaDiscoveryRequest request;
    ProbeManagement probe(nullptr, &request);
    TvTest::LogCapture log;
    EXPECT_EQ(probe.sendProbe(), -1);
    EXPECT_TRUE(log.contains("[ProbeManagement] Error on sockets creation"));
    EXPECT_TRUE(probe.receiveAnswers().empty());
    // The lookup is static and works on a list handed in, so it can be tried without a probe that
    // was sent.
    std::vector<ProbeManagement::ResponseByIp> list(1);
    list[0].address = "10.0.0.1";
    EXPECT_TRUE(ProbeManagement::containsAddress("10.0.0.1", list));
    EXPECT_FALSE(ProbeManagement::containsAddress("10.0.0.2", list));
}

} // namespace

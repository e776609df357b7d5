// The mDNS module against a real avahi-daemon in a network namespace of the
// test, and its listening bounds against a host that never stops answering.

#include "DiscoveryNet.h"
#include "DnsMessage.h"
#include "devices/discovery/MdnsDeviceModule.h"
#include "devices/discovery/MdnsDeviceParsers.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using TvTest::CollectingHandler;
using TvTest::property;

using Clock = std::chrono::steady_clock;

// Waits until the group has been silent on the interface for quietMs.
void waitForSilence(const char *interfaceAddress, int quietMs, int limitMs)
{
    // If the group cannot be joined, the wait is skipped without a failure, and the caller goes on
    // at once.
    const int fd = TvTest::openGroupReceiver("224.0.0.251", 5353, interfaceAddress);
    if (fd < 0)
        return;
    // Each datagram starts a new quiet period, so a busy group could hold the loop for ever. This
    // end caps it; a poll begun just before it can still add up to quietMs.
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[9000];
    while (Clock::now() < end) {
        // The read after a successful poll takes the datagram off the socket. Without it poll
        // would report the same data again and the group would never look silent.
        pollfd p{fd, POLLIN, 0};
        // Zero means quietMs passed with nothing received, which is the result wanted; a negative
        // value is an error and ends the wait as well.
        if (poll(&p, 1, quietMs) <= 0)
            break;
        (void)!read(fd, buffer, sizeof buffer);
    }
    close(fd);
}

const char *avahiConfig = R"([server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=tvm1
enable-dbus=no
ratelimit-interval-usec=0
[publish]
publish-addresses=yes
publish-hinfo=no
publish-workstation=no
publish-domain=no
[reflector]
enable-reflector=no
)";

// The service name and the TXT entries give the same model and MAC, so the expected values hold in
// whatever order the daemon sends its records.
const char *axisService = R"(<?xml version="1.0" standalone='no'?>
<!DOCTYPE service-group SYSTEM "avahi-service.dtd">
<service-group>
  <name>AXIS M1054 - 00408C1A2B3C</name>
  <service>
    <type>_axis-video._tcp</type>
    <port>80</port>
    <txt-record>macaddress=00408C1A2B3C</txt-record>
    <txt-record>product=M1054</txt-record>
  </service>
</service-group>
)";

TEST(MdnsDiscovery, AvahiPeerInANamespaceGivesOneAxisDevicePerAnswer)
{
    TV_REQUIRE_NET_NAMESPACE();
    // A machine without the daemon skips the test and does not fail it.
    if (access("/usr/sbin/avahi-daemon", X_OK) != 0)
        GTEST_SKIP() << "avahi-daemon is not installed (scripts/install-deps.sh installs it)";
    // Declared outside the lambda, so the folder outlives the daemon, which has its files mounted
    // and uses run/ while it works.
    TvTest::TempDir dir;
    dir.write("avahi.conf", avahiConfig);
    ASSERT_EQ(mkdir(dir.file("services").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("run").c_str(), 0755), 0);
    dir.write("services/axis.service", axisService);
    // avahi gives its runtime folder to its user, whom a user namespace that
    // maps the test's user alone lacks (a normal user's run): there it is
    // root, as which it runs anyway.
    dir.write("passwd", "avahi:x:0:0:avahi:/:/usr/sbin/nologin\n");
    dir.write("group", "avahi:x:0:\n");
    // The process id keeps the namespace names of test runs going on at the same time apart.
    const std::string peerNamespace = "tvmdns" + std::to_string(getpid());

    // An ASSERT inside the lambda leaves the lambda alone, not the test, so the result is kept and
    // checked after it.
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::shell("ip netns add " + peerNamespace));
        // Declared before the daemon's process object, so it is destroyed after it: the process
        // object goes first, then the namespace is deleted. It also runs when an ASSERT leaves
        // early.
        struct Cleanup {
            std::string name;
            ~Cleanup() { TvTest::shell("ip netns del " + name); }
        } cleanup{peerNamespace};
        const std::string inPeer = "ip netns exec " + peerNamespace + " ";
        // tvm1 is created inside the peer namespace straight away, so the two ends can talk just
        // through the veth pair.
        ASSERT_TRUE(TvTest::shell("ip link add tvm0 type veth peer name tvm1 netns " + peerNamespace));
        ASSERT_TRUE(TvTest::shell("ip addr add 10.78.0.1/24 dev tvm0 && ip link set tvm0 up"));
        ASSERT_TRUE(TvTest::shell(inPeer + "sh -c 'ip link set lo up && ip addr add 10.78.0.2/24 dev tvm1 && "
                                           "ip link set tvm1 up && ip route add 224.0.0.0/4 dev tvm1'"));

        TvTest::PeerProcess avahi;
        // The bind mounts hide system files such as /etc/passwd, which is why the script runs
        // under unshare -m: they exist in that mount namespace alone and vanish with it. exec puts
        // the daemon in the shell's place, so the started process is the daemon itself, and 2>&1
        // sends its log to standard output too.
        const std::string script = "mkdir -p /run/avahi-daemon && mount --bind " + dir.file("passwd") +
                                   " /etc/passwd && mount --bind " + dir.file("group") +
                                   " /etc/group && mount --bind " + dir.file("services") +
                                   " /etc/avahi/services && mount --bind " + dir.file("run") +
                                   " /run/avahi-daemon && exec /usr/sbin/avahi-daemon --no-drop-root --no-chroot "
                                   "--no-rlimits --no-proc-title -f " +
                                   dir.file("avahi.conf") + " 2>&1";
        ASSERT_TRUE(avahi.start({"ip", "netns", "exec", peerNamespace, "unshare", "-m", "sh", "-c", script}));
        // Publishing takes a while after the start, because mDNS first probes for name conflicts,
        // hence the long limit of 20 seconds.
        ASSERT_FALSE(avahi.waitForLine("Service \"AXIS M1054", 20000).empty()) << "avahi did not publish";
        // Announcements over: what comes now answers our query.
        waitForSilence("10.78.0.1", 2500, 20000);

        MdnsDeviceModule module(nullptr);
        ASSERT_TRUE(module.initialize());
        // Declared after the module, so it is destroyed before the module that made it.
        std::unique_ptr<IDeviceModuleContext> context(module.createContext());
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvm0", "10.78.0.1"));
        context->setNetworkInterfaces(interfaces);
        CollectingHandler handler;
        context->setHandler(&handler);
        // Interfaces and handler are set before this call, which blocks until listening ends; the
        // devices can then be read without further waiting.
        EXPECT_TRUE(context->startDiscovery(0));
        // An ASSERT, because with an empty list the loop below would check nothing and still pass.
        ASSERT_GE(handler.devices.size(), 1u);
        for (size_t i = 0; i < handler.devices.size(); ++i) {
            const TkDevice::Device &device = *handler.devices[i];
            EXPECT_EQ(handler.kinds[i], DeviceModuleKind::Mdns);
            EXPECT_EQ(property(device, "device.global.product.brand"), "AXIS");
            EXPECT_EQ(property(device, "device.global.product.model"), "M1054");
            EXPECT_EQ(property(device, "device.global.network.macaddress"), "00:40:8C:1A:2B:3C");
            EXPECT_EQ(property(device, "device.networkinterfaces[0].ipv4.manual.addr"), "10.78.0.2");
            EXPECT_EQ(property(device, "device.networkprotocols.mdns.available"), "true");
            EXPECT_STREQ(device.discoveryInterface().c_str(), "tvm0");
        }
        // avahi answers the one question naming its service in one datagram.
        EXPECT_EQ(handler.devices.size(), 1u);
        // The context's own count must agree with what the handler was given.
        EXPECT_EQ(context->foundCount(), static_cast<int>(handler.devices.size()));
        module.dispose();
    });
    ASSERT_TRUE(ran);
}

// Sends an Axis answer to the group every few milliseconds until stopped.
class ChattyHost
{
public:
    ChattyHost()
    {
        TvTest::DnsMessage answer;
        answer.ptr("_axis-video._tcp.local", "AXIS Q1 - 00408C000001._axis-video._tcp.local");
        answer.a("axis-00408c000001.local", 10, 79, 0, 2);
        // The bytes are captured by value because answer is gone when the constructor returns,
        // while the thread goes on sending.
        m_thread = std::thread([this, bytes = answer.bytes] {
            while (!m_stop) {
                TvTest::sendDatagram("10.79.0.2", "224.0.0.251", 5353, bytes);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~ChattyHost()
    {
        // The flag has to be set before join(), or the loop would never end. The join is needed
        // because destroying a joinable std::thread terminates the program.
        m_stop = true;
        m_thread.join();
    }

private:
    // Written by the test's thread and read by the sending one, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(MdnsDiscovery, HostThatKeepsAnsweringMeetsTheDeadlineAndTheAnswerCap)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvc", 79));
        MdnsDeviceModule module(nullptr);
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvc0", "10.79.0.1"));
        // Lives outside both blocks below, so the host keeps sending during both runs.
        ChattyHost host;

        {
            std::unique_ptr<IDeviceModuleContext> base(module.createContext());
            // The deadline and the answer limit are set through the concrete context type, so the
            // base pointer keeps the ownership and this one just borrows it.
            auto *context = static_cast<MdnsDeviceModuleContext *>(base.get());
            context->setNetworkInterfaces(interfaces);
            // One second at a datagram every 20 ms brings dozens of answers, so the check for more
            // than 3 devices leaves room for a slow machine.
            context->setListenDeadlineMs(1000);
            CollectingHandler handler;
            context->setHandler(&handler);
            TvTest::LogCapture log;
            const auto start = Clock::now();
            EXPECT_TRUE(context->startDiscovery(0));
            const auto elapsed = Clock::now() - start;
            // Bound: the deadline plus one read; far below the socket time-out
            // a host that never stops answering would otherwise renew forever.
            EXPECT_LT(elapsed, std::chrono::milliseconds(4500));
            EXPECT_TRUE(log.contains("Listening deadline reached"));
            EXPECT_GT(handler.devices.size(), 3u);
        }
        {
            // A fresh context, so the one-second deadline of the first run does not apply and the
            // answer limit is what ends this one.
            std::unique_ptr<IDeviceModuleContext> base(module.createContext());
            auto *context = static_cast<MdnsDeviceModuleContext *>(base.get());
            context->setNetworkInterfaces(interfaces);
            context->setMaxAnswers(4);
            CollectingHandler handler;
            context->setHandler(&handler);
            TvTest::LogCapture log;
            EXPECT_TRUE(context->startDiscovery(0));
            EXPECT_TRUE(log.contains("Answer limit of 4 reached"));
            EXPECT_LE(handler.devices.size(), 4u);
            // Of the 4 messages kept, one may be the module's own query, heard back from the
            // group: 4 less 1 leaves 3 devices, and 4 remain possible when it is not among them.
            EXPECT_GE(handler.devices.size(), 3u) << "our own query is kept too but names no brand";
        }
    });
    ASSERT_TRUE(ran);
}

TEST(MdnsDiscovery, StopByteEndsTheEngineWithoutDelivery)
{
    TV_REQUIRE_NET_NAMESPACE();
    bool ran = TvTest::runInNetNamespace([&] {
        ASSERT_TRUE(TvTest::makeLocalVethPair("tvs", 80));
        MdnsDeviceModule module(nullptr);
        std::unique_ptr<IDeviceModuleContext> context(module.createContext());
        TkNetwork::NetworkInterfaceList interfaces;
        interfaces.append(TvTest::interfaceOf("tvs0", "10.80.0.1"));
        context->setNetworkInterfaces(interfaces);
        CollectingHandler handler;
        context->setHandler(&handler);
        // Set before the start, so the engine must notice it early. The context gets the address
        // and not the value, so the variable has to live as long as the discovery runs.
        volatile uint8_t stop = 1;
        context->setStopFlag(&stop);
        const auto start = Clock::now();
        // Being stopped is not a failure: the call still returns true, and the empty handler shows
        // that nothing was delivered.
        EXPECT_TRUE(context->startDiscovery(0));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(handler.devices.empty());
    });
    ASSERT_TRUE(ran);
}

TEST(MdnsDiscoveryModule, WrongContextIsRefusedWithItsLine)
{
    MdnsDeviceModule module(nullptr);
    TvTest::LogCapture log;
    // A null context stands in for one of the wrong type; the call must refuse it and log the line
    // and not use it.
    EXPECT_FALSE(module.startDiscovery(nullptr, 0));
    EXPECT_TRUE(log.contains("[MdnsDeviceModule] Context is not mDNS context"));
    EXPECT_TRUE(module.supportsProtocol(6));
    EXPECT_FALSE(module.supportsProtocol(7));
    // An arbitrary type number is accepted, while the protocol check above does tell 6 from 7.
    EXPECT_TRUE(module.supportsType(12345));
}

} // namespace

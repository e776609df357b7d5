#include "toolkit/system/NetworkTools.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/Peer.h"

#include "support/TestText.h"
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <net/if.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace TkNetwork;

namespace
{

using TvTest::str;

TEST(NetworkInterface, CopiesAndFindsTheFirstOfAName)
{
    NetworkInterface a;
    EXPECT_TRUE(a.name().isNull());
    EXPECT_TRUE(a.address().isNull());
    EXPECT_TRUE(a.index().isNull());
    a.setName("eth0");
    a.setAddress("10.0.0.1");
    a.setIndex("2");
    NetworkInterface b;
    b = a;
    NetworkInterface c(a);
    for (const NetworkInterface *copy : {&b, &c}) {
        EXPECT_EQ(str(copy->name()), "eth0");
        EXPECT_EQ(str(copy->address()), "10.0.0.1");
        EXPECT_EQ(str(copy->index()), "2");
    }

    NetworkInterfaceList list;
    EXPECT_EQ(list.find("eth0"), nullptr);
    list.append(a);
    NetworkInterface twin = a;
    twin.setAddress("10.0.0.2");
    list.append(twin);
    ASSERT_NE(list.find("eth0"), nullptr);
    EXPECT_EQ(str(list.find("eth0")->address()), "10.0.0.1");
    EXPECT_EQ(list.find("ETH0"), nullptr);
}

TEST(NetworkTools, ParsesIPv4Addresses)
{
    const struct {
        std::string text;
        bool ok;
        uint32_t hostOrder;
    } cases[] = {
        {"127.0.0.1", true, 0x7F000001},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"0.0.0.0", true, 0},
        {"localhost", false, 0},
        {"1.2.3", false, 0},
        {"256.1.1.1", false, 0},
        {"1.2.3.4 ", false, 0},
        {"", false, 0},
        {"1.2.3.4" + std::string(60, ' ') + "x", false, 0},
    };
    for (const auto &c : cases) {
        uint32_t out = 0xDEADBEEF;
        EXPECT_EQ(parseIPv4Address(c.text.c_str(), &out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ntohl(out), c.hostOrder) << c.text;
        }
    }
    uint32_t out;
    EXPECT_FALSE(parseIPv4Address(nullptr, &out));

    unsigned char v6[16] = {};
    EXPECT_TRUE(textToAddress(AF_INET6, "::1", v6));
    EXPECT_EQ(v6[15], 1);
    unsigned char v4[4] = {};
    EXPECT_TRUE(textToAddress(AF_INET, "10.1.2.3", v4));
    EXPECT_EQ(v4[0], 10);
    EXPECT_EQ(v4[3], 3);
    EXPECT_FALSE(textToAddress(AF_UNIX, "10.1.2.3", v4));
    EXPECT_FALSE(textToAddress(AF_INET6, "10.1.2.3", v6));

    EXPECT_EQ(str(addressToString(inet_addr("192.168.1.20"))), "192.168.1.20");
}

TEST(NetworkTools, MacAddressTexts)
{
    const unsigned char bytes[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    EXPECT_EQ(str(macAddressToString(bytes)), "00:1A:2B:3C:4D:5E");

    const struct {
        const char *text;
        int result;
        unsigned char bytes[6];
    } cases[] = {
        {"0:1a:2B:3c:4d:5e", 0, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
        {"ff:FF:00:01:a:b", 0, {0xff, 0xff, 0x00, 0x01, 0x0a, 0x0b}},
        {"00-1a-2b-3c-4d-5e", 1, {}},
        {"00:1a:2b:3c:4d", 1, {}},
        {"00:1a:2b:3c:4d:5e:6f", 1, {}},
        {"100:1a:2b:3c:4d:5e", 1, {}},
        {"00:1a:2b:3c:4d:5g", 1, {}},
        {"", 1, {}},
    };
    for (const auto &c : cases) {
        TvTest::LogCapture log;
        unsigned char out[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_EQ(macAddressFromString(c.text, out), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(memcmp(out, c.bytes, 6), 0) << c.text;
            EXPECT_EQ(log.lines().size(), 0u);
        } else {
            EXPECT_TRUE(
                log.contains(std::string("arp: invalid Ethernet address '") + c.text + "'", TkCore::LogLevelDebug))
                << c.text;
        }
    }
}

TEST(NetworkTools, InternetChecksum)
{
    const struct {
        std::vector<unsigned char> bytes;
        unsigned char first, second; // the result as stored in memory
    } cases[] = {
        {{0x08, 0x00}, 0xF7, 0xFF},
        {{}, 0xFF, 0xFF},
        {{0x01}, 0xFE, 0xFF},
        // RFC 1071's example words 0001 f203 f4f5 f6f7 sum to ddf2 (byte-swapped view: f2dd).
        {{0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7}, 0x22, 0x0d},
        {std::vector<unsigned char>(70000, 0xFF), 0x00, 0x00},
    };
    for (const auto &c : cases) {
        const uint16_t sum = internetChecksum(c.bytes.data(), c.bytes.size());
        unsigned char stored[2];
        memcpy(stored, &sum, 2);
        EXPECT_EQ(stored[0], c.first);
        EXPECT_EQ(stored[1], c.second);
    }
    // A packet carrying its own checksum sums to zero.
    std::vector<unsigned char> packet = {8, 0, 0, 0, 0x12, 0x34, 0, 1, 'a', 'b', 'c'};
    const uint16_t sum = internetChecksum(packet.data(), packet.size());
    memcpy(packet.data() + 2, &sum, 2);
    EXPECT_EQ(internetChecksum(packet.data(), packet.size()), 0);
}

TEST(NetworkTools, FindsCompletedEntriesInAnArpTable)
{
    const std::string table = "IP address       HW type     Flags       HW address            Mask     Device\n"
                              "10.0.0.1         0x1         0x0         00:00:00:00:00:00     *        eth0\n"
                              "10.0.0.1         0x1         0x2         aa:bb:cc:00:11:22     *        eth1\n"
                              "10.0.0.10        0x1         0x6         02:00:00:00:00:0a     *        eth0\n"
                              "10.0.0.11        0x1         0x2         not-a-mac             *        eth0\n"
                              "10.0.0.12 0x1 0x2\n";
    const struct {
        const char *ip;
        const char *mac; // null: no entry
    } cases[] = {
        {"10.0.0.1", "AA:BB:CC:00:11:22"},
        {"10.0.0.10", "02:00:00:00:00:0A"},
        {"10.0.0.11", nullptr},
        {"10.0.0.12", nullptr},
        {"10.0.0", nullptr},
        {"IP", nullptr},
    };
    for (const auto &c : cases) {
        const TkCore::String mac = findInArpTable(table.data(), table.size(), c.ip);
        EXPECT_EQ(str(mac), c.mac ? c.mac : "<null>") << c.ip;
    }
    EXPECT_TRUE(arpLookup(TkCore::String(), "x").isNull());
    EXPECT_TRUE(arpLookup("10.0.0.1", TkCore::String()).isNull());
    EXPECT_FALSE(addStaticArpEntry("10.0.0.1", "02:00:00:00:00:01", nullptr));
}

// A veth pair whose far end lives in a namespace held by a sleeping child.
struct VethPeer {
    TvTest::PeerProcess holder;
    bool up = false;

    VethPeer()
    {
        if (!holder.start({"unshare", "-n", "sh", "-c", "echo PORT 0; exec sleep 120"}) ||
            holder.waitForPort(10000) != 0)
            return;
        const std::string pid = std::to_string(holder.pid());
        up = TvTest::shell("ip link add tva0 address 02:00:00:00:00:01 type veth peer name tva1 address "
                           "02:00:00:00:00:02") &&
             TvTest::shell("ip link set tva1 netns " + pid) && TvTest::shell("ip addr add 10.220.0.1/24 dev tva0") &&
             TvTest::shell("ip link set tva0 up") &&
             TvTest::shell("nsenter -t " + pid +
                           " -n sh -c 'ip link set lo up && ip addr add 10.220.0.2/24 dev tva1 "
                           "&& ip link set tva1 up'") &&
             TvTest::waitForLinkUp("tva0") && TvTest::waitForLinkUp("tva1", "nsenter -t " + pid + " -n ");
    }
};

TEST(NetworkTools, ArpEntriesInsideATestNamespace)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        VethPeer peer;
        ASSERT_TRUE(peer.up);
        NetworkInterface veth;
        veth.setName("tva0");
        veth.setAddress("10.220.0.1");
        veth.setIndex(TkCore::String::number(if_nametoindex("tva0")));

        EXPECT_TRUE(arpLookup("10.220.0.9", "x").isNull());
        {
            TvTest::LogCapture log;
            EXPECT_TRUE(addStaticArpEntry("10.220.0.9", "02:aa:bb:cc:dd:ee", &veth));
            EXPECT_TRUE(log.contains("ARP cache entry successfully added.", TkCore::LogLevelDebug));
        }
        EXPECT_EQ(str(arpLookup("10.220.0.9", "x")), "02:AA:BB:CC:DD:EE");

        // The index text may be hexadecimal.
        NetworkInterface hexIndex = veth;
        hexIndex.setIndex(TkCore::String::format("0x%x", if_nametoindex("tva0")));
        EXPECT_TRUE(addStaticArpEntry("10.220.0.8", "02:00:00:00:00:08", &hexIndex));
        EXPECT_EQ(str(arpLookup("10.220.0.8", "x")), "02:00:00:00:00:08");

        NetworkInterface missing = veth;
        missing.setIndex("999999");
        TvTest::LogCapture log;
        EXPECT_FALSE(addStaticArpEntry("10.220.0.7", "02:00:00:00:00:07", &missing));
        EXPECT_TRUE(log.contains("Unable to add ARP entry (code", TkCore::LogLevelDebug));

        // A real exchange with the far end fills the table with its address.
        EXPECT_TRUE(ping("10.220.0.2", 56));
        EXPECT_EQ(str(arpLookup("10.220.0.2", "x")), "02:00:00:00:00:02");
    });
}

TEST(NetworkTools, PingOfLoopbackAsRoot)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        const struct {
            const char *ip;
            int size;
            bool answered;
            const char *line;
        } cases[] = {
            {"127.0.0.1", 32, true, "ICMP response OK"},
            {"127.0.0.1", 0, true, "ICMP response OK"},
            {"127.0.0.1", 1400, true, "ICMP response OK"},
            {"127.0.0.1", 60000, true, "ICMP response OK"},
            // Nobody answers inside the namespace: no route.
            {"10.99.0.1", 32, false, "Send packet failed"},
        };
        for (const auto &c : cases) {
            TvTest::LogCapture log;
            EXPECT_EQ(ping(c.ip, c.size), c.answered) << c.ip << " " << c.size;
            EXPECT_TRUE(log.contains(std::string("ping ") + c.ip, TkCore::LogLevelDebug));
            EXPECT_TRUE(log.contains(c.line, TkCore::LogLevelDebug)) << c.ip << " " << c.size;
        }
    });
}

TEST(NetworkTools, PingOfASilentNeighbourTimesOut)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        // An address of a namespace-made link without any host behind it.
        ASSERT_TRUE(TvTest::shell("ip link add tvs0 type veth peer name tvs1"));
        ASSERT_TRUE(TvTest::shell("ip addr add 10.221.0.1/24 dev tvs0 && ip link set tvs0 up && ip link set tvs1 up"));
        ASSERT_TRUE(TvTest::shell("ip neigh add 10.221.0.5 lladdr 02:00:00:00:00:05 dev tvs0 nud permanent"));
        TvTest::LogCapture log;
        EXPECT_FALSE(ping("10.221.0.5", 32));
        EXPECT_TRUE(log.contains("ICMP response timeout", TkCore::LogLevelDebug));
    });
}

// Runs fn in a child that has dropped root; the child's exit status is fn's result.
// In a user namespace that maps its own user alone (a normal user's run),
// there is no nobody to become: the child stays root there without any
// capability, which is as unprivileged for sockets and tables.
int asNobody(int (*fn)())
{
    const pid_t child = fork();
    if (child == 0) {
        const bool nobody = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2] = {};
        if (!nobody && syscall(SYS_capset, &header, none) != 0)
            _exit(100);
        _exit(fn());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

std::atomic<int> g_seen{0};
const char *g_wanted = nullptr;

void recordWanted(int, const char *text)
{
    if (g_wanted && strstr(text, g_wanted))
        g_seen = 1;
}

int unprivilegedPing()
{
    g_wanted = "Socket creation failed : (";
    TkCore::setLogHandler(recordWanted);
    const bool answered = ping("127.0.0.1", 32);
    return (answered ? 1 : 0) | (g_seen ? 2 : 0);
}

int unprivilegedArpEntry()
{
    g_wanted = "Unable to add ARP entry (code 1)";
    TkCore::setLogHandler(recordWanted);
    NetworkInterface loopback;
    loopback.setIndex("1");
    const bool added = addStaticArpEntry("127.0.0.9", "02:00:00:00:00:09", &loopback);
    return (added ? 1 : 0) | (g_seen ? 2 : 0);
}

TEST(NetworkTools, WithoutPrivilegesFailuresAreLogged)
{
    TV_REQUIRE_NET_NAMESPACE();
    TvTest::runInNetNamespace([] {
        // The namespace's own ping_group_range ("1 0") admits nobody to ICMP datagram sockets.
        EXPECT_EQ(asNobody(unprivilegedPing), 2) << "no answer, creation line logged";
        EXPECT_EQ(asNobody(unprivilegedArpEntry), 2) << "refused, line with EPERM logged";

        // Where the range admits every group, the datagram kind answers. A
        // user namespace takes only groups it maps: that of its user alone.
        if (!(std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 2147483647" << std::flush))
            std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 0";
        EXPECT_EQ(asNobody(unprivilegedPing), 1) << "answered without the creation line";
    });
}

} // namespace

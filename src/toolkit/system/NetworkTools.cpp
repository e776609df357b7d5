#include "toolkit/system/NetworkTools.h"

#include "toolkit/core/Hex.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/Mutex.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace TkNetwork
{

namespace
{

// The kernel's table is small; this only bounds what a strange /proc could give.
constexpr size_t ArpTableMaxBytes = 4 * 1024 * 1024;
constexpr int IcmpHeaderBytes = 8;
constexpr int IpMaxPacket = 65535;
constexpr int IpHeaderMaxBytes = 60;

// Six groups of one or two hex digits separated by ':' over exactly [text, end).
bool parseMac(const char *text, const char *end, unsigned char *out)
{
    const char *p = text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (p >= end || *p != ':')
                return false;
            ++p;
        }
        int value = 0;
        int digits = 0;
        while (p < end && digits < 3 && TkCore::hexValue(*p) >= 0) {
            value = value * 16 + TkCore::hexValue(*p);
            ++digits;
            ++p;
        }
        if (digits == 0 || digits > 2)
            return false;
        out[i] = static_cast<unsigned char>(value);
    }
    return p == end;
}

int64_t monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::atomic<uint16_t> g_pingSequence{0};

} // namespace

bool parseIPv4Address(const char *text, uint32_t *out)
{
    if (!text || !out)
        return false;
    char buffer[66];
    strncpy(buffer, text, 65);
    buffer[65] = '\0';
    in_addr address{};
    if (inet_pton(AF_INET, buffer, &address) != 1)
        return false;
    *out = address.s_addr;
    return true;
}

bool textToAddress(int family, const char *text, void *out)
{
    if (!text || !out || (family != AF_INET && family != AF_INET6))
        return false;
    char buffer[66];
    strncpy(buffer, text, 65);
    buffer[65] = '\0';
    return inet_pton(family, buffer, out) == 1;
}

TkCore::String addressToString(const in_addr &address)
{
    TkThreading::Mutex &mutex = TkThreading::addressToStringMutex();
    mutex.lock();
    char text[INET_ADDRSTRLEN] = {};
    const bool ok = inet_ntop(AF_INET, &address, text, sizeof text) != nullptr;
    mutex.unlock();
    return ok ? TkCore::String(text) : TkCore::String();
}

TkCore::String addressToString(uint32_t networkOrderAddress)
{
    in_addr address{};
    address.s_addr = networkOrderAddress;
    return addressToString(address);
}

TkCore::String macAddressToString(const unsigned char *bytes)
{
    return TkCore::String::format("%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                                  bytes[5]);
}

int macAddressFromString(const char *text, unsigned char *out)
{
    unsigned char bytes[6];
    if (text && parseMac(text, text + strlen(text), bytes)) {
        memcpy(out, bytes, 6);
        return 0;
    }
    TkCore::logDebug("arp: invalid Ethernet address '%s'", text ? text : "");
    return 1;
}

uint16_t internetChecksum(const void *bytes, size_t length)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    uint32_t sum = 0;
    while (length > 1) {
        uint16_t word;
        memcpy(&word, p, 2);
        sum += word;
        p += 2;
        length -= 2;
        // Keep the carries from overflowing on very long inputs.
        if (sum & 0x80000000u)
            sum = (sum & 0xFFFF) + (sum >> 16);
    }
    if (length == 1)
        sum += *p;
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

TkCore::String findInArpTable(const char *table, size_t length, const char *ip)
{
    if (!table || !ip)
        return TkCore::String();
    const char *end = table + length;
    const char *line = table;
    bool header = true;
    while (line < end) {
        const char *lineEnd = static_cast<const char *>(memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd)
            lineEnd = end;
        if (header) {
            header = false;
        } else {
            // Fields: address, hardware type, flags, hardware address, mask, device.
            const char *fields[4][2] = {};
            int count = 0;
            const char *p = line;
            while (p < lineEnd && count < 4) {
                while (p < lineEnd && (*p == ' ' || *p == '\t' || *p == '\r'))
                    ++p;
                if (p >= lineEnd)
                    break;
                const char *start = p;
                while (p < lineEnd && *p != ' ' && *p != '\t' && *p != '\r')
                    ++p;
                fields[count][0] = start;
                fields[count][1] = p;
                ++count;
            }
            const size_t ipLength = strlen(ip);
            if (count == 4 && static_cast<size_t>(fields[0][1] - fields[0][0]) == ipLength &&
                memcmp(fields[0][0], ip, ipLength) == 0) {
                const std::string flagsText(fields[2][0], fields[2][1]);
                char *flagsEnd = nullptr;
                const unsigned long flags = strtoul(flagsText.c_str(), &flagsEnd, 16);
                unsigned char mac[6];
                // Incomplete entries carry no hardware address yet.
                if (flagsEnd && *flagsEnd == '\0' && (flags & ATF_COM) && parseMac(fields[3][0], fields[3][1], mac))
                    return macAddressToString(mac);
            }
        }
        line = lineEnd + 1;
    }
    return TkCore::String();
}

TkCore::String arpLookup(const TkCore::String &ip, const TkCore::String &second)
{
    if (ip.isNull() || second.isNull())
        return TkCore::String();
    // The calling thread's namespace; /proc/net follows the process leader's.
    int fd = ::open("/proc/thread-self/net/arp", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fd = ::open("/proc/net/arp", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return TkCore::String();
    std::vector<char> text;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || text.size() + static_cast<size_t>(n) > ArpTableMaxBytes)
            break;
        text.insert(text.end(), block, block + n);
    }
    ::close(fd);
    return findInArpTable(text.data(), text.size(), ip.c_str());
}

bool addStaticArpEntry(const TkCore::String &ip, const TkCore::String &mac, const NetworkInterface *networkInterface)
{
    if (!networkInterface)
        return false;
    arpreq request{};
    auto *protocolAddress = reinterpret_cast<sockaddr_in *>(&request.arp_pa);
    protocolAddress->sin_family = AF_INET;
    uint32_t address = 0;
    if (!parseIPv4Address(ip.c_str(), &address))
        address = 0;
    protocolAddress->sin_addr.s_addr = address;
    request.arp_ha.sa_family = ARPHRD_ETHER;
    unsigned char hardware[6] = {};
    if (macAddressFromString(mac.c_str(), hardware) != 0)
        memset(hardware, 0, sizeof hardware);
    memcpy(request.arp_ha.sa_data, hardware, 6);
    request.arp_flags = ATF_PERM | ATF_COM;

    const TkCore::String indexText = networkInterface->index();
    const long index = indexText.isEmpty() ? 0 : strtol(indexText.c_str(), nullptr, 0);
    int code = 0;
    if (index <= 0 || !if_indextoname(static_cast<unsigned>(index), request.arp_dev)) {
        code = errno ? errno : ENODEV;
    } else {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            code = errno;
        } else {
            if (ioctl(fd, SIOCSARP, &request) != 0)
                code = errno;
            ::close(fd);
        }
    }
    if (code == 0) {
        TkCore::logDebug("ARP cache entry successfully added.");
        return true;
    }
    TkCore::logDebug("Unable to add ARP entry (code %d)", code);
    return false;
}

bool ping(const TkCore::String &ip, int size)
{
    TkCore::logDebug("ping %s", ip.c_str() ? ip.c_str() : "");
    bool result = true;

    // A raw socket sees every ICMP packet of the host with its IP header; the
    // datagram kind sees only replies to itself, without the header.
    bool raw = true;
    int fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0 && (errno == EPERM || errno == EACCES)) {
        raw = false;
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    if (fd < 0) {
        TkCore::logDebug("Socket creation failed : (%s)", strerror(errno));
        result = false;
    }

    const int wanted = size < 0 ? 0 : size;
    int length = wanted > IpMaxPacket - IpHeaderMaxBytes - 4 ? IpMaxPacket - IpHeaderMaxBytes : wanted + 4;
    if (length < IcmpHeaderBytes)
        length = IcmpHeaderBytes;
    std::vector<unsigned char> packet(static_cast<size_t>(length), 0);
    const uint16_t identifier = static_cast<uint16_t>(getpid() & 0xFFFF);
    const uint16_t sequence = static_cast<uint16_t>(g_pingSequence.fetch_add(1) + 1);
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.code = 0;
    header.un.echo.id = htons(identifier);
    header.un.echo.sequence = htons(sequence);
    memcpy(packet.data(), &header, sizeof header);
    header.checksum = internetChecksum(packet.data(), packet.size());
    memcpy(packet.data(), &header, sizeof header);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    uint32_t targetAddress = 0;
    parseIPv4Address(ip.c_str(), &targetAddress);
    target.sin_addr.s_addr = targetAddress;
    const ssize_t sent =
        sendto(fd, packet.data(), packet.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr *>(&target), sizeof target);
    if (sent != static_cast<ssize_t>(packet.size())) {
        TkCore::logDebug("Send packet failed");
        result = false;
    }

    timeval timeout{PingReplyTimeoutMs / 1000, (PingReplyTimeoutMs % 1000) * 1000};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) {
        TkCore::printToStderr("Error: %s\n", strerror(errno));
        result = false;
    }

    bool answered = false;
    bool wellFormed = false;
    if (fd >= 0 && sent == static_cast<ssize_t>(packet.size())) {
        std::vector<unsigned char> reply(static_cast<size_t>(length) + IpHeaderMaxBytes + 64);
        const int64_t deadline = monotonicMs() + PingReplyTimeoutMs;
        for (;;) {
            const int64_t remaining = deadline - monotonicMs();
            if (remaining <= 0)
                break;
            pollfd waiter{fd, POLLIN, 0};
            const int ready = poll(&waiter, 1, static_cast<int>(remaining));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n =
                recvfrom(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            const unsigned char *icmp = reply.data();
            ssize_t icmpLength = n;
            if (raw) {
                if (n < 20)
                    continue;
                const ssize_t headerLength = (reply[0] & 0x0F) * 4;
                if (headerLength < 20 || n < headerLength)
                    continue;
                icmp = reply.data() + headerLength;
                icmpLength = n - headerLength;
            }
            if (icmpLength < IcmpHeaderBytes || from.sin_addr.s_addr != targetAddress)
                continue;
            icmphdr answer{};
            memcpy(&answer, icmp, sizeof answer);
            // Our own request comes back too on loopback, and a raw socket
            // also sees the echoes of every other process.
            if (answer.type != ICMP_ECHOREPLY || answer.code != 0 || ntohs(answer.un.echo.sequence) != sequence)
                continue;
            if (raw && ntohs(answer.un.echo.id) != identifier)
                continue;
            answered = true;
            wellFormed = icmpLength == static_cast<ssize_t>(packet.size()) &&
                         internetChecksum(icmp, static_cast<size_t>(icmpLength)) == 0;
            break;
        }
    }
    if (answered && wellFormed) {
        TkCore::logDebug("ICMP response OK");
    } else if (!answered) {
        TkCore::logDebug("ICMP response timeout");
        result = false;
    } else {
        TkCore::logDebug(
            "ICMP response failed - ICMP packet received but may be corrupted (didn't receive expected size)");
        result = false;
    }
    if (fd >= 0)
        ::close(fd);
    return result;
}

} // namespace TkNetwork

#include "DiscoveryNet.h"

#include "support/NetNamespace.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TvTest
{

bool makeLocalVethPair(const std::string &prefix, int net)
{
    const std::string a = prefix + "0", b = prefix + "1", base = "10." + std::to_string(net) + ".0.";
    return shell("ip link add " + a + " type veth peer name " + b) && shell("ip addr add " + base + "1/24 dev " + a) &&
           shell("ip addr add " + base + "2/24 dev " + b) && shell("ip link set " + a + " up") &&
           shell("ip link set " + b + " up") &&
           // Datagrams between the two ends carry a local source address. By its
           // full path: a normal user's PATH has no sbin folder.
           shell("/usr/sbin/sysctl -qw net.ipv4.conf." + a + ".accept_local=1 net.ipv4.conf." + b +
                 ".accept_local=1 net.ipv4.conf.all.rp_filter=0 net.ipv4.conf." + a + ".rp_filter=0 net.ipv4.conf." +
                 b + ".rp_filter=0");
}

TkNetwork::NetworkInterface interfaceOf(const std::string &name, const std::string &address)
{
    TkNetwork::NetworkInterface networkInterface;
    networkInterface.setName(name.c_str());
    networkInterface.setAddress(address.c_str());
    return networkInterface;
}

int openGroupReceiver(const char *group, int port, const char *interfaceAddress)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ip_mreq request{};
    inet_pton(AF_INET, group, &request.imr_multiaddr);
    inet_pton(AF_INET, interfaceAddress, &request.imr_interface);
    const int off = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0 ||
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendDatagram(const char *source, const char *host, int port, const std::vector<uint8_t> &bytes)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    in_addr interfaceAddress = from.sin_addr;
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &interfaceAddress, sizeof interfaceAddress);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host, &to.sin_addr);
    const bool ok = bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) == 0 &&
                    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to) ==
                        static_cast<ssize_t>(bytes.size());
    close(fd);
    return ok;
}

GroupResponder::GroupResponder(const char *group, int port, const char *interfaceAddress, const char *source,
                               Answer answer)
    : m_fd(openGroupReceiver(group, port, interfaceAddress)), m_source(source), m_answer(std::move(answer))
{
    if (m_fd >= 0)
        m_thread = std::thread([this] { loop(); });
}

GroupResponder::~GroupResponder()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        close(m_fd);
}

void GroupResponder::loop()
{
    std::vector<uint8_t> buffer(65536);
    std::vector<uint8_t> last;
    auto lastAt = std::chrono::steady_clock::now();
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t count =
            recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
        if (count <= 0)
            continue;
        std::vector<uint8_t> request(buffer.begin(), buffer.begin() + count);
        // The same probe may arrive twice at once (sent and looped back): answer once.
        const auto now = std::chrono::steady_clock::now();
        if (request == last && now - lastAt < std::chrono::milliseconds(300))
            continue;
        last = request;
        lastAt = now;
        ++m_requests;
        char host[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, host, sizeof host);
        for (const std::vector<uint8_t> &reply : m_answer(request))
            sendDatagram(m_source.c_str(), host, ntohs(from.sin_port), reply);
    }
}

} // namespace TvTest

#pragma once
// Addresses for the RTSP client's connection tests: a resolver of the test's own, a port where nothing listens,
// a listener that never answers, one that never takes the connection.
#include "media/access/rtsp/RtspClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TvTest
{

// Every host name gives the listed addresses, in their order.
class ListResolver : public TvRtsp::HostResolver
{
public:
    struct Entry {
        std::string host; // a numeric IPv4 or IPv6 address
        int port = 0;     // 0: the port asked
    };
    explicit ListResolver(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    std::vector<Address> resolve(const std::string &host, uint16_t port, std::string &error) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_names.push_back(host);
        }
        std::vector<Address> out;
        for (const Entry &e : m_entries) {
            Address a;
            const uint16_t p = htons(uint16_t(e.port ? e.port : port));
            auto *v4 = reinterpret_cast<sockaddr_in *>(&a.address);
            auto *v6 = reinterpret_cast<sockaddr_in6 *>(&a.address);
            if (inet_pton(AF_INET, e.host.c_str(), &v4->sin_addr) == 1) {
                v4->sin_family = AF_INET;
                v4->sin_port = p;
                a.length = sizeof *v4;
            } else if (inet_pton(AF_INET6, e.host.c_str(), &v6->sin6_addr) == 1) {
                v6->sin6_family = AF_INET6;
                v6->sin6_port = p;
                a.length = sizeof *v6;
            } else {
                continue;
            }
            out.push_back(a);
        }
        if (out.empty())
            error = "Name or service not known";
        return out;
    }
    // The names asked, in order.
    std::vector<std::string> names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

private:
    std::vector<Entry> m_entries;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
};

// The loopback address of this family (AF_INET or AF_INET6) with port 0; returns its length.
inline socklen_t loopbackAddress(int family, sockaddr_storage &a)
{
    a = sockaddr_storage{};
    if (family == AF_INET6) {
        reinterpret_cast<sockaddr_in6 &>(a).sin6_family = AF_INET6;
        reinterpret_cast<sockaddr_in6 &>(a).sin6_addr = in6addr_loopback;
        return sizeof(sockaddr_in6);
    }
    reinterpret_cast<sockaddr_in &>(a).sin_family = AF_INET;
    reinterpret_cast<sockaddr_in &>(a).sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sizeof(sockaddr_in);
}

// A TCP socket bound to the loopback address of this family (listening when asked); its port, -1 on failure.
inline int bindLoopback(int fd, int family, bool listening)
{
    sockaddr_storage a;
    socklen_t len = loopbackAddress(family, a);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), len) != 0 || (listening && ::listen(fd, 4) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return -1;
    return family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 &>(a).sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in &>(a).sin_port);
}

// A TCP port of the loopback address of this family that nothing listens on: bound, then closed, so that a
// connection there is refused at once.
inline int closedLoopbackPort(int family)
{
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int port = bindLoopback(fd, family, false);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// A listening socket on the loopback address of this family that never accepts nor answers.
class SilentListener
{
public:
    explicit SilentListener(int family) : m_fd(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        port = bindLoopback(m_fd, family, true);
    }
    ~SilentListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;
    // A connection came (it waits in the accept queue, closed or not).
    bool connectionCame() const
    {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    int port = -1;

private:
    int m_fd = -1;
};

// A listening socket on 127.0.0.1 whose accept queue is full: further connection attempts are dropped, as by a
// host that never takes the connection.
class FullListener
{
public:
    FullListener() : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int bound = bindLoopback(fd, AF_INET, false);
        if (bound < 0 || ::listen(fd, 0) != 0)
            return;
        sockaddr_storage a;
        const socklen_t len = loopbackAddress(AF_INET, a);
        reinterpret_cast<sockaddr_in &>(a).sin_port = htons(uint16_t(bound));
        for (int i = 0; i < 4; ++i) {
            int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&a), len);
            fillers.push_back(filler);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        port = bound;
    }
    ~FullListener()
    {
        for (int filler : fillers)
            ::close(filler);
        ::close(fd);
    }
    FullListener(const FullListener &) = delete;
    FullListener &operator=(const FullListener &) = delete;
    int fd = -1;
    int port = 0;
    std::vector<int> fillers;
};

} // namespace TvTest

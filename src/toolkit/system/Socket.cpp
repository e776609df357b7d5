#include "toolkit/system/Socket.h"

#include "toolkit/core/Log.h"
#include "toolkit/system/NetworkTools.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace TkNetwork
{

namespace
{

const char *text(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "";
}

sockaddr_in *newAddress(uint32_t networkOrderAddress, int port)
{
    auto *address = new sockaddr_in{};
    address->sin_family = AF_INET;
    address->sin_port = htons(static_cast<uint16_t>(port));
    address->sin_addr.s_addr = networkOrderAddress;
    return address;
}

size_t clampSize(int64_t size)
{
    return static_cast<size_t>(size > SocketReadCap ? SocketReadCap : size);
}

} // namespace

AbstractSocket::AbstractSocket(int kind) : m_kind(kind) {}

AbstractSocket::~AbstractSocket()
{
    close();
    delete m_address;
    delete m_destination;
}

bool AbstractSocket::open(const TkCore::String &host, int port, bool bindMode)
{
    m_host = host;
    m_port = port;
    if (m_kind != SocketKindTcp && m_kind != SocketKindUdp) {
        TkCore::logError("[Socket] Unknown socket type");
        return false;
    }
    if (m_handle < 0) {
        const int type = m_kind == SocketKindUdp ? SOCK_DGRAM : SOCK_STREAM;
        m_handle = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
        if (m_handle < 0) {
            TkCore::logError("[Socket] Could not create socket");
            return false;
        }
    }
    m_timeoutSeconds = SocketDefaultTimeoutSeconds;
    m_timeoutSubSecond = 0;
    if (!setTimeout(SocketDefaultTimeoutSeconds, 0))
        return false;
    return resolve(bindMode);
}

bool AbstractSocket::resolve(bool bindMode)
{
    if (bindMode) {
        uint32_t destination = 0;
        if (!parseIPv4Address(m_host.c_str(), &destination))
            destination = 0;
        delete m_address;
        m_address = newAddress(htonl(INADDR_ANY), m_port);
        delete m_destination;
        m_destination = newAddress(destination, m_port);
        return true;
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = m_kind == SocketKindUdp ? SOCK_DGRAM : SOCK_STREAM;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(m_port);
    const int rc = getaddrinfo(m_host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) {
        TkCore::logError("[AbstractSocket] Could get addr info on %s: %s", text(m_host), gai_strerror(rc));
        return false;
    }
    bool first = true;
    for (addrinfo *entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in))
            continue;
        sockaddr_in address{};
        memcpy(&address, entry->ai_addr, sizeof address);
        m_resolved.append(address);
        // A new host on a reused object must not keep talking to the old one.
        if (first) {
            delete m_address;
            m_address = new sockaddr_in(address);
            delete m_destination;
            m_destination = new sockaddr_in(address);
            first = false;
        }
    }
    freeaddrinfo(found);
    return !first;
}

void AbstractSocket::close()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
    }
}

bool AbstractSocket::setTimeout(int seconds, int subSecond)
{
    m_timeoutSeconds = seconds;
    m_timeoutSubSecond = subSecond;
    const int ms = timeoutMs();
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (setsockopt(m_handle, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) {
        TkCore::logError("[Socket] Cannot setting default socket timeout for receiving");
        return false;
    }
    if (setsockopt(m_handle, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0) {
        TkCore::logError("[Socket] Cannot setting default socket timeout for sending");
        return false;
    }
    return true;
}

int AbstractSocket::timeoutMs() const
{
    const int64_t ms = static_cast<int64_t>(m_timeoutSeconds) * 1000 + m_timeoutSubSecond;
    if (ms < 0)
        return 0;
    return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

void AbstractSocket::recordError(int code)
{
    m_lastError = code;
    m_lastErrorText = TkCore::String("");
}

bool AbstractSocket::waitForReadyRead()
{
    for (;;) {
        pollfd waiter{m_handle, POLLIN, 0};
        const int rc = poll(&waiter, 1, timeoutMs());
        if (rc > 0)
            return true;
        if (rc == 0)
            return false;
        const int code = errno;
        recordError(code);
        TkCore::logError("[AbstractSocket] Failed for waiting for ready read from %s (code %lu)", text(m_host),
                         static_cast<unsigned long>(code));
        if (code != EINTR || m_handle < 0)
            return false;
    }
}

int64_t AbstractSocket::write(const void *, int64_t)
{
    return -1;
}

int64_t AbstractSocket::read(void *, int64_t)
{
    return -1;
}

int64_t AbstractSocket::write(const TkCore::String &text)
{
    return write(text.c_str(), text.length());
}

int64_t AbstractSocket::write(const TkCore::ByteBuffer &buffer)
{
    return write(buffer.constData(), buffer.length());
}

TkCore::ByteBuffer AbstractSocket::readBytes(int64_t size)
{
    TkCore::ByteBuffer result;
    if (size <= 0)
        return result;
    const size_t n = clampSize(size);
    char *block = static_cast<char *>(calloc(n, 1));
    if (!block)
        return result;
    const int64_t count = read(block, static_cast<int64_t>(n));
    if (count > 0)
        result.append(block, static_cast<uint32_t>(count));
    free(block);
    return result;
}

TkCore::ByteBuffer AbstractSocket::readAll()
{
    TkCore::ByteBuffer result;
    char block[SocketReadAllBlock];
    for (;;) {
        memset(block, 0, sizeof block);
        const int64_t count = read(block, SocketReadAllBlock);
        if (count > 0)
            result.append(block, static_cast<uint32_t>(count));
        if (count < SocketReadAllBlock)
            break;
        if (result.length() >= SocketReadCap) {
            TkCore::logWarning("[AbstractSocket] readAll stopped at %u bytes from %s", result.length(), text(m_host));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
}

bool AbstractSocket::readExactly(TkCore::ByteBuffer *out, int64_t length)
{
    if (!out || length < 0 || length > SocketReadCap)
        return false;
    char block[SocketReadAllBlock];
    int64_t remaining = length;
    while (remaining > 0) {
        const int64_t want = remaining < SocketReadAllBlock ? remaining : SocketReadAllBlock;
        const int64_t count = read(block, want);
        if (count <= 0)
            return false;
        out->append(block, static_cast<uint32_t>(count));
        remaining -= count;
    }
    return true;
}

bool AbstractSocket::readUntil(TkCore::ByteBuffer *out, const TkCore::String &terminator, int64_t maxLength)
{
    // Peeking first leaves whatever follows the terminator for the next read.
    if (!out || terminator.isEmpty() || m_kind != SocketKindTcp || m_handle < 0)
        return false;
    if (maxLength > SocketReadCap)
        maxLength = SocketReadCap;
    const size_t termLength = static_cast<size_t>(terminator.length());
    const char *term = terminator.c_str();
    char block[SocketReadAllBlock];
    int64_t total = 0;
    // The last bytes taken, enough to see a terminator that spans two reads.
    std::string tail;
    while (total < maxLength) {
        const size_t want = static_cast<size_t>(
            maxLength - total < static_cast<int64_t>(sizeof block) ? maxLength - total : sizeof block);
        ssize_t peeked;
        do {
            peeked = recv(m_handle, block, want, MSG_PEEK);
        } while (peeked < 0 && errno == EINTR);
        if (peeked <= 0) {
            if (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                TkCore::logWarning("[TcpSocket] timeout for receiving for %s", text(m_host));
            return false;
        }
        size_t take = static_cast<size_t>(peeked);
        bool found = false;
        for (size_t i = 0; i < static_cast<size_t>(peeked); ++i) {
            tail.push_back(block[i]);
            if (tail.size() > termLength)
                tail.erase(0, 1);
            if (tail.size() == termLength && memcmp(tail.data(), term, termLength) == 0) {
                take = i + 1;
                found = true;
                break;
            }
        }
        const int64_t count = read(block, static_cast<int64_t>(take));
        if (count != static_cast<int64_t>(take))
            return false;
        out->append(block, static_cast<uint32_t>(take));
        total += count;
        if (found)
            return true;
    }
    return false;
}

TkCore::String AbstractSocket::hexDump(const TkCore::ByteBuffer &buffer, bool withText)
{
    std::string hex;
    std::string chars;
    uint32_t count = 0;
    for (uint32_t i = buffer.readPosition(); i < buffer.length(); ++i) {
        const unsigned char byte = buffer.byteAt(i);
        char digits[3];
        snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
        chars += byte ? static_cast<char>(byte) : ' ';
        ++count;
        if (count % 64 == 0) {
            hex += '\n';
            chars += '\n';
        } else if (count % 16 == 0) {
            hex += "  ";
        } else if (count % 2 == 0) {
            hex += ' ';
        }
    }
    if (!withText)
        return TkCore::String(hex.c_str());
    const std::string all = "\n" + hex + "\n" + chars;
    return TkCore::String(all.c_str());
}

TcpSocket::TcpSocket() : AbstractSocket(SocketKindTcp) {}

bool TcpSocket::connect(const TkCore::String &host, int port)
{
    if (!open(host, port, false)) {
        TkCore::logWarning("[TcpSocket] Failed for creating socket");
        return false;
    }
    // Non-blocking connect bounded by the socket's time-out instead of the
    // system's own retry schedule (minutes).
    const int flags = fcntl(m_handle, F_GETFL, 0);
    fcntl(m_handle, F_SETFL, flags | O_NONBLOCK);
    int code = 0;
    if (::connect(m_handle, reinterpret_cast<const sockaddr *>(m_address), sizeof(sockaddr_in)) != 0) {
        code = errno;
        if (code == EINPROGRESS || code == EINTR) {
            pollfd waiter{m_handle, POLLOUT, 0};
            int rc;
            do {
                rc = poll(&waiter, 1, timeoutMs());
            } while (rc < 0 && errno == EINTR);
            if (rc == 0) {
                code = ETIMEDOUT;
            } else if (rc < 0) {
                code = errno;
            } else {
                socklen_t length = sizeof code;
                if (getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &code, &length) != 0)
                    code = errno;
            }
        }
    }
    fcntl(m_handle, F_SETFL, flags);
    if (code != 0) {
        recordError(code);
        TkCore::logWarning("[TcpSocket] Failed for connecting to %s (%d = %s)", text(host), code,
                           text(m_lastErrorText));
        close();
        return false;
    }
    m_host = host;
    m_port = port;
    return true;
}

int64_t TcpSocket::write(const void *data, int64_t length)
{
    if (length <= 0 || !data)
        return 0;
    const char *bytes = static_cast<const char *>(data);
    int64_t total = 0;
    while (total < length) {
        const int64_t chunk = length - total > (1 << 30) ? (1 << 30) : length - total;
        const ssize_t sent = send(m_handle, bytes + total, static_cast<size_t>(chunk), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0) {
            const int code = errno;
            recordError(code);
            TkCore::logError("[Tcpsocket] Failed for sending to %s (code %lu)", text(m_host),
                             static_cast<unsigned long>(code));
            return -1;
        }
        total += sent;
    }
    return total;
}

int64_t TcpSocket::read(void *buffer, int64_t size)
{
    if (size <= 0 || !buffer)
        return 0;
    ssize_t count;
    do {
        count = recv(m_handle, buffer, clampSize(size), 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        const int code = errno;
        if (code == EAGAIN || code == EWOULDBLOCK) {
            TkCore::logWarning("[TcpSocket] timeout for receiving for %s", text(m_host));
            return 0;
        }
        recordError(code);
        TkCore::logError("[Tcpsocket] Failed for receiving from %s (code %lu)", text(m_host),
                         static_cast<unsigned long>(code));
        return -1;
    }
    return count;
}

UdpSocket::UdpSocket() : AbstractSocket(SocketKindUdp) {}

bool UdpSocket::bind()
{
    int code = EINVAL;
    if (m_address && ::bind(m_handle, reinterpret_cast<const sockaddr *>(m_address), sizeof(sockaddr_in)) == 0)
        return true;
    if (m_address)
        code = errno;
    recordError(code);
    TkCore::logWarning("[UdpSocket] Failed for connecting to %s (%d = %s)", text(m_host), code, text(m_lastErrorText));
    close();
    return false;
}

bool UdpSocket::setReuseAddress()
{
    const int on = 1;
    if (setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        TkCore::logError("[Socket] Failed for setting option REUSEADDR on socket");
        return false;
    }
    return true;
}

bool UdpSocket::joinMulticastGroup()
{
    const TkCore::String interfaceAddress = m_networkInterface.address();
    in_addr local{};
    local.s_addr = htonl(INADDR_ANY);
    // A socket opened without an interface lets the system choose one.
    bool ok = true;
    if (!interfaceAddress.isEmpty()) {
        uint32_t parsed = 0;
        ok = parseIPv4Address(interfaceAddress.c_str(), &parsed);
        local.s_addr = parsed;
    }
    if (!ok || setsockopt(m_handle, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local) != 0) {
        TkCore::logError("[Socket] Failed for setting socket on interface %s", text(interfaceAddress));
        return false;
    }
    ip_mreq request{};
    uint32_t group = INADDR_NONE;
    if (!parseIPv4Address(m_host.c_str(), &group))
        group = INADDR_NONE;
    request.imr_multiaddr.s_addr = group;
    request.imr_interface = local;
    if (setsockopt(m_handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
        TkCore::logError("[Socket] Failed for setting option for MULTICAST on socket");
        return false;
    }
    // Otherwise a socket bound to the wildcard address receives the
    // datagrams of every group any socket of the host joined.
    const int off = 0;
    setsockopt(m_handle, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off);
    return true;
}

bool UdpSocket::setBroadcast()
{
    const int on = 1;
    return setsockopt(m_handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

TkCore::String UdpSocket::senderAddress() const
{
    if (!m_address)
        return TkCore::String();
    return addressToString(m_address->sin_addr);
}

int64_t UdpSocket::write(const void *data, int64_t length)
{
    if (!m_address) {
        TkCore::logError("[UdpSocket] Unable to write on socket - sockaddr structure is not defined");
        return -1;
    }
    if (length <= 0 || !data)
        return 0;
    const sockaddr_in *to = m_destination ? m_destination : m_address;
    ssize_t sent;
    do {
        sent = sendto(m_handle, data, static_cast<size_t>(length), MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(to),
                      sizeof(sockaddr_in));
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        TkCore::logError("[UdpSocket] Failed for sending to %s (code %lu)", text(m_host),
                         static_cast<unsigned long>(errno));
    return sent;
}

int64_t UdpSocket::read(void *buffer, int64_t size)
{
    if (!m_address) {
        TkCore::logError("[UdpSocket] Unable to read on socket - sockaddr structure is not defined");
        return -1;
    }
    if (size <= 0 || !buffer)
        return 0;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    ssize_t count;
    do {
        count = recvfrom(m_handle, buffer, clampSize(size), 0, reinterpret_cast<sockaddr *>(&from), &length);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            TkCore::logWarning("[UdpSocket] timeout for receiving for %s", text(m_host));
        else
            TkCore::logError("[UdpSocket] Failed for receiving from %s (code %lu)", text(m_host),
                             static_cast<unsigned long>(errno));
        return count;
    }
    *m_address = from;
    return count;
}

UdpSocketList *UdpSocket::openOnInterfaces(const TkCore::String &host, int port, const NetworkInterfaceList &interfaces,
                                           bool bindMode)
{
    auto *list = new UdpSocketList();
    if (interfaces.isEmpty()) {
        auto *socket = new UdpSocket();
        if (socket->open(host, port, bindMode))
            list->append(socket);
        else
            delete socket;
        return list;
    }
    for (const NetworkInterface &networkInterface : interfaces) {
        auto *socket = new UdpSocket();
        socket->setNetworkInterface(networkInterface);
        if (socket->open(host, port, bindMode))
            list->append(socket);
        else
            delete socket;
    }
    return list;
}

UdpSocketList::UdpSocketList() = default;

void UdpSocketList::deleteAll()
{
    for (UdpSocket *socket : *this)
        delete socket;
}

} // namespace TkNetwork

#pragma once
// IPv4 sockets: TCP connections and UDP datagrams with time-outs. Errors are
// logged and reported as false, -1 or a negative count; nothing throws.
// Sends never raise SIGPIPE (MSG_NOSIGNAL).

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/NetworkInterface.h"

#include <cstdint>
#include <netinet/in.h>

namespace TkNetwork
{

enum SocketKind : int32_t { SocketKindTcp = 0, SocketKindUdp = 1 };

// Time-out after construction and after every open.
constexpr int SocketDefaultTimeoutSeconds = 5;
// Block size of readAll.
constexpr int SocketReadAllBlock = 8192;
// Largest buffer a single read call or readAll gathers.
constexpr int64_t SocketReadCap = 64 * 1024 * 1024;

class UdpSocketList;

class AbstractSocket
{
public:
    explicit AbstractSocket(int kind);
    virtual ~AbstractSocket();
    AbstractSocket(const AbstractSocket &) = delete;
    AbstractSocket &operator=(const AbstractSocket &) = delete;

    // Stores host and port, creates the socket when there is none yet, resets
    // the time-out to 5 s and resolves. The bind mode takes the wildcard
    // local address and reads host as the numeric destination.
    bool open(const TkCore::String &host, int port, bool bindMode);
    virtual bool resolve(bool bindMode);
    void close();

    // Receive and send time-outs of seconds * 1000 + subSecond milliseconds;
    // the ready-read wait and connect use the same sum.
    bool setTimeout(int seconds, int subSecond);
    int timeoutSeconds() const { return m_timeoutSeconds; }
    int timeoutSubSecond() const { return m_timeoutSubSecond; }
    // True when data can be read before the time-out.
    bool waitForReadyRead();

    virtual int64_t write(const void *data, int64_t length);
    int64_t write(const TkCore::String &text);
    int64_t write(const TkCore::ByteBuffer &buffer);
    virtual int64_t read(void *buffer, int64_t size);
    // One read of at most size bytes.
    TkCore::ByteBuffer readBytes(int64_t size);
    // Reads 8192-byte blocks until one comes back shorter (or 0 or an error):
    // a whole answer only when the peer sends it in one go. Use readExactly or
    // readUntil when the length or the end marker is known.
    TkCore::ByteBuffer readAll();
    // Reads until exactly length bytes are in out; false on time-out, error or end.
    bool readExactly(TkCore::ByteBuffer *out, int64_t length);
    // Reads until out ends with terminator (at most maxLength bytes in all);
    // false on time-out, error, end or when maxLength is reached first.
    bool readUntil(TkCore::ByteBuffer *out, const TkCore::String &terminator, int64_t maxLength);

    NetworkInterface networkInterface() const { return m_networkInterface; }
    void setNetworkInterface(const NetworkInterface &networkInterface) { m_networkInterface = networkInterface; }
    int lastError() const { return m_lastError; }
    TkCore::String lastErrorText() const { return m_lastErrorText; }

    int kind() const { return m_kind; }
    int handle() const { return m_handle; }
    TkCore::String host() const { return m_host; }
    int port() const { return m_port; }
    const sockaddr_in *address() const { return m_address; }
    const sockaddr_in *destination() const { return m_destination; }
    const TkCore::Vector<sockaddr_in> &resolvedAddresses() const { return m_resolved; }

    // Hex column ("%02X", a space after every second byte, two after every
    // 16th, a line break after every 64th) and, with text, the characters.
    static TkCore::String hexDump(const TkCore::ByteBuffer &buffer, bool withText);

protected:
    void recordError(int code);
    int timeoutMs() const;

    int32_t m_kind;
    int32_t m_timeoutSeconds = SocketDefaultTimeoutSeconds;
    int32_t m_timeoutSubSecond = 0;
    int m_handle = -1;
    TkCore::String m_host;
    int32_t m_port = 0;
    NetworkInterface m_networkInterface;
    TkCore::Vector<sockaddr_in> m_resolved;
    sockaddr_in *m_address = nullptr;
    sockaddr_in *m_destination = nullptr;
    int32_t m_lastError = -1;
    TkCore::String m_lastErrorText;
};

class TcpSocket : public AbstractSocket
{
public:
    TcpSocket();

    // Opens, resolves and connects within the socket's time-out.
    bool connect(const TkCore::String &host, int port);

    using AbstractSocket::read;
    using AbstractSocket::write;
    // Sends every byte (a short send is continued); -1 on failure.
    int64_t write(const void *data, int64_t length) override;
    // One receive: the count, 0 on time-out or end, -1 on failure.
    int64_t read(void *buffer, int64_t size) override;
};

class UdpSocket : public AbstractSocket
{
public:
    UdpSocket();

    bool bind();
    bool setReuseAddress();
    // Sends through the socket's interface and joins the group named by the
    // host on that interface only.
    bool joinMulticastGroup();
    bool setBroadcast();
    // Dotted sender of the last datagram read (before any read, the bound address).
    TkCore::String senderAddress() const;

    using AbstractSocket::read;
    using AbstractSocket::write;
    // One datagram to the destination.
    int64_t write(const void *data, int64_t length) override;
    // One datagram; its sender replaces the address.
    int64_t read(void *buffer, int64_t size) override;

    // One socket per interface (or one without an interface for an empty
    // list), each opened on host and port; the list is the caller's.
    static UdpSocketList *openOnInterfaces(const TkCore::String &host, int port, const NetworkInterfaceList &interfaces,
                                           bool bindMode);
};

// Destroying the list frees only its array; deleteAll destroys the sockets.
class UdpSocketList : public TkCore::Vector<UdpSocket *>
{
public:
    UdpSocketList();
    void deleteAll();
};

} // namespace TkNetwork

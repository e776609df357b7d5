#pragma once
// The network exchange of one WS-Discovery engine on one multicast socket:
// sends the request's probe, gathers the answers until the network stays
// silent (or a bound is met), and completes each device the request makes of
// an answer with what only the receiving side knows.

#include "devices/discovery/DiscoveryLimits.h"
#include "devices/discovery/WSDiscoveryRequests.h"
#include "toolkit/system/Socket.h"

#include <vector>

class ProbeManagement
{
public:
    struct ResponseByIp {
        TkCore::String address;
        TkCore::String interfaceName;
        TkCore::ByteBuffer data;
        bool repeated = false;
    };

    // Both borrowed.
    ProbeManagement(TkNetwork::UdpSocket *socket, TkDevice::IWSDiscoveryRequest *request);
    virtual ~ProbeManagement();

    void setStopFlag(const volatile uint8_t *flag) { m_stopFlag = flag; }
    void setListenDeadlineMs(int ms) { m_listenDeadlineMs = ms; }
    void setMaxAnswers(int count) { m_maxAnswers = count; }

    // 1 when the probe went out whole, -1 otherwise.
    int sendProbe();
    // New devices the caller owns, in arrival order; empty when stopped.
    std::vector<TkDevice::Device *> receiveAnswers();

    bool isStopRequested() const { return m_stopFlag && *m_stopFlag != 0; }
    static bool containsAddress(const TkCore::String &address, const std::vector<ResponseByIp> &responses);

private:
    void completeDevice(TkDevice::Device *device, const ResponseByIp &response);

    TkNetwork::UdpSocket *m_socket;
    TkDevice::IWSDiscoveryRequest *m_request;
    const volatile uint8_t *m_stopFlag = nullptr;
    int m_listenDeadlineMs = DiscoveryLimits::ListenDeadlineMs;
    int m_maxAnswers = DiscoveryLimits::MaxAnswers;
};

#include "devices/discovery/ProbeManagement.h"

#include "toolkit/core/Log.h"
#include "toolkit/system/NetworkTools.h"

#include <chrono>
#include <memory>

ProbeManagement::ProbeManagement(TkNetwork::UdpSocket *socket, TkDevice::IWSDiscoveryRequest *request)
    : m_socket(socket), m_request(request)
{
}

ProbeManagement::~ProbeManagement() = default;

bool ProbeManagement::containsAddress(const TkCore::String &address, const std::vector<ResponseByIp> &responses)
{
    for (const ResponseByIp &response : responses)
        if (response.address == address)
            return true;
    return false;
}

int ProbeManagement::sendProbe()
{
    if (!m_request)
        return -1;
    const TkCore::ByteBuffer probe = m_request->requestData();
    if (!m_socket) {
        TkCore::logError("[ProbeManagement] Error on sockets creation");
        return -1;
    }
    const int64_t written = m_socket->write(probe);
    if (written != static_cast<int64_t>(probe.size())) {
        TkCore::logError("[ProbeManagement] Error on socket write");
        return -1;
    }
    return 1;
}

std::vector<TkDevice::Device *> ProbeManagement::receiveAnswers()
{
    std::vector<TkDevice::Device *> devices;
    if (!m_socket || !m_request)
        return devices;
    m_request->prepare();
    const TkCore::String interfaceName =
        m_socket->networkInterface().name().isNull() ? TkCore::String("") : m_socket->networkInterface().name();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_listenDeadlineMs);
    std::vector<ResponseByIp> responses;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[DiscoveryLimits::ReceiveBufferSize]);
    for (;;) {
        if (isStopRequested())
            return devices;
        if (static_cast<int>(responses.size()) >= m_maxAnswers) {
            TkCore::logWarning("[ProbeManagement] Answer limit of %d reached on %s - listening ends", m_maxAnswers,
                               interfaceName.c_str());
            break;
        }
        if (Clock::now() >= deadline) {
            TkCore::logWarning("[ProbeManagement] Listening deadline reached on %s - listening ends",
                               interfaceName.c_str());
            break;
        }
        const int64_t count = m_socket->read(buffer.get(), DiscoveryLimits::ReceiveBufferSize);
        if (count <= 0)
            break;
        ResponseByIp response;
        response.address = m_socket->senderAddress();
        response.interfaceName = interfaceName;
        response.data = TkCore::ByteBuffer(buffer.get(), static_cast<uint32_t>(count));
        response.repeated = containsAddress(response.address, responses);
        responses.push_back(std::move(response));
    }

    for (const ResponseByIp &response : responses) {
        TkDevice::Device *device = m_request->parseAnswer(response.data);
        if (!device)
            continue;
        completeDevice(device, response);
        devices.push_back(device);
    }
    return devices;
}

void ProbeManagement::completeDevice(TkDevice::Device *device, const ResponseByIp &response)
{
    const TkCore::String arpMac = TkNetwork::arpLookup(response.address, response.interfaceName);
    const TkCore::String mac = arpMac.isNull() ? TkCore::String("") : arpMac;
    device->setDiscoveryInterface(response.interfaceName);
    // What the answer reported wins over what the receiving side sees.
    if (device->macAddress().isEmpty()) {
        device->setProperty("device.global.network.macaddress", mac);
        device->setProperty("device.networkinterfaces[0].hwaddress", mac);
    }
    const TkCore::String reported = device->ipv4ManualAddress(0);
    if (reported.isEmpty()) {
        device->setProperty("device.networkinterfaces.count", "1");
        device->setProperty("device.networkinterfaces[0].enabled", "true");
        device->setProperty("device.networkinterfaces[0].ipv4.enabled", "true");
        device->setProperty("device.networkinterfaces[0].ipv4.manual.addr", response.address);
    } else if (reported != response.address) {
        TkCore::logInfo("[ProbeManagement] Device answering from %s reports the address %s - kept as its manual "
                        "address, reached at the sender's",
                        response.address.c_str(), reported.c_str());
    }
    // The device is reached where its answer came from: a reported address
    // may be stale, foreign or spoofed.
    device->setAccessHostname(response.address);
}

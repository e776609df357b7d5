#pragma once
// The "WS-Discovery" device module: one multicast probe per local interface
// (the request chosen by the protocol: HikVision, Dahua or the factory's),
// the answers turned into devices handed to the context's handler.

#include "devices/discovery/DiscoveryLimits.h"
#include "devices/discovery/MdnsDeviceModule.h"
#include "devices/discovery/WSDiscoveryRequests.h"
#include "media/modules/IDeviceModule.h"
#include "toolkit/system/Socket.h"
#include "toolkit/system/Thread.h"

#include <vector>

namespace WSDiscoveryProtocol
{
constexpr int32_t Factory = 1;
constexpr int32_t HikVision = 7;
constexpr int32_t Dahua = 8;
} // namespace WSDiscoveryProtocol

// One engine per socket and run.
class WSDiscovery : public TkThreading::Thread
{
public:
    // Owns the socket; borrows the request.
    WSDiscovery(TkNetwork::UdpSocket *socket, TkDevice::IWSDiscoveryRequest *request);
    ~WSDiscovery() override;

    void setTimeout(int seconds) { m_timeout = seconds; }
    void setStopFlag(const volatile uint8_t *flag) { m_stopFlag = flag; }
    void setListenDeadlineMs(int ms) { m_listenDeadlineMs = ms; }
    void setMaxAnswers(int count) { m_maxAnswers = count; }
    bool start(DiscoveryCallback callback, void *userData);
    void run() override;
    bool closeIfStopped();

private:
    TkDevice::IWSDiscoveryRequest *m_pDiscoveryRequest;
    DiscoveryCallback m_callback = nullptr;
    void *m_userData = nullptr;
    TkNetwork::UdpSocket *m_socket;
    int m_timeout = DiscoveryLimits::SocketTimeoutSeconds;
    const volatile uint8_t *m_stopFlag = nullptr;
    int m_listenDeadlineMs = DiscoveryLimits::ListenDeadlineMs;
    int m_maxAnswers = DiscoveryLimits::MaxAnswers;
};

class WSDiscoveryDeviceModule : public IDeviceModule
{
public:
    explicit WSDiscoveryDeviceModule(TkThreading::IModuleThreading *threading);
    ~WSDiscoveryDeviceModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IDeviceModuleContext *createContext() override;
    bool startDiscovery(IDeviceModuleContext *context, int32_t flags) override;
    bool supportsProtocol(int32_t protocol) const override;
    bool supportsType(int32_t) const override { return true; }

private:
    bool m_initialized = false;
};

class WSDiscoveryDeviceModuleContext : public IDeviceModuleContext
{
public:
    explicit WSDiscoveryDeviceModuleContext(IModule *module);
    ~WSDiscoveryDeviceModuleContext() override;

    void setProtocol(int32_t protocol) override;
    TkDevice::IWSDiscoveryRequest *request() const { return m_request; }

    bool runDiscovery();
    bool createDiscoveries();
    void deleteDiscoveries();
    static void deviceFoundCallback(TkDevice::Device *device, void *context);
    bool deliverDevice(TkDevice::Device *device);

    // Bounds of each engine's listening (tests shorten them).
    void setListenDeadlineMs(int ms) { m_listenDeadlineMs = ms; }
    void setMaxAnswers(int count) { m_maxAnswers = count; }
    // Thread names of the engines of the last run.
    const std::vector<std::string> &lastEngineNames() const { return m_lastEngineNames; }

private:
    TkNetwork::UdpSocketList *m_sockets = nullptr;
    std::vector<WSDiscovery *> m_discoveries;
    TkDevice::IWSDiscoveryRequest *m_request = nullptr;
    int m_listenDeadlineMs = DiscoveryLimits::ListenDeadlineMs;
    int m_maxAnswers = DiscoveryLimits::MaxAnswers;
    std::vector<std::string> m_lastEngineNames;
};

#pragma once
// The "mDNS" device module: one query for the DNS-SD service types of the
// known brands on every local interface; each answering datagram naming a
// known brand becomes a TkDevice::MdnsDevice handed to the context's handler.

#include "devices/discovery/DiscoveryLimits.h"
#include "devices/discovery/MdnsQuery.h"
#include "media/modules/IDeviceModule.h"
#include "toolkit/system/Socket.h"
#include "toolkit/system/Thread.h"

#include <vector>

namespace TkDevice
{
class Device;
}

namespace MdnsDefaults
{
constexpr const char *GroupAddress = "224.0.0.251";
constexpr int Port = 5353;
constexpr int Protocol = 6;
constexpr int PropertySections = 0x7FF7;
// The questions, in this order, all PTR of class IN.
constexpr const char *Questions[] = {"_axis-nvr._tcp.local", "_axis-bwsc._tcp.local", "_axis-video._tcp.local",
                                     "_http._tcp.local"};
} // namespace MdnsDefaults

using DiscoveryCallback = void (*)(TkDevice::Device *device, void *userData);

// One engine thread per socket and run.
class MdnsDiscovery : public TkThreading::Thread
{
public:
    // Owns the socket.
    explicit MdnsDiscovery(TkNetwork::UdpSocket *socket);
    ~MdnsDiscovery() override;

    // The name must outlive the engine.
    void addQuestion(const char *name);
    void setTimeout(int seconds) { m_timeout = seconds; }
    void setStopFlag(const volatile uint8_t *flag) { m_stopFlag = flag; }
    void setListenDeadlineMs(int ms) { m_listenDeadlineMs = ms; }
    void setMaxAnswers(int count) { m_maxAnswers = count; }
    bool start(DiscoveryCallback callback, void *userData);
    void run() override;

    bool isStopRequested() const { return m_stopFlag && *m_stopFlag != 0; }
    // Closes the socket and answers true when the stop byte is set.
    bool closeIfStopped();
    // The default sections of a new device.
    static bool loadDefaults(TkDevice::Device *device);

private:
    void deleteDevices(size_t from);

    TkNetwork::UdpSocket *m_socket;
    MdnsQuery m_query;
    std::vector<TkDevice::Device *> m_devices;
    DiscoveryCallback m_callback = nullptr;
    void *m_userData = nullptr;
    int m_timeout = -1;
    const volatile uint8_t *m_stopFlag = nullptr;
    int m_listenDeadlineMs = DiscoveryLimits::ListenDeadlineMs;
    int m_maxAnswers = DiscoveryLimits::MaxAnswers;
};

class MdnsDeviceModule : public IDeviceModule
{
public:
    explicit MdnsDeviceModule(TkThreading::IModuleThreading *threading);
    ~MdnsDeviceModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IDeviceModuleContext *createContext() override;
    bool startDiscovery(IDeviceModuleContext *context, int32_t flags) override;
    bool supportsProtocol(int32_t protocol) const override { return protocol == MdnsDefaults::Protocol; }
    bool supportsType(int32_t) const override { return true; }

private:
    bool m_initialized = false;
};

class MdnsDeviceModuleContext : public IDeviceModuleContext
{
public:
    explicit MdnsDeviceModuleContext(IModule *module);
    ~MdnsDeviceModuleContext() override;

    bool runDiscovery();
    bool createDiscoveries();
    void deleteDiscoveries();
    // The engines' delivery, with the context as user data.
    static void deviceFoundCallback(TkDevice::Device *device, void *context);
    bool deliverDevice(TkDevice::Device *device);

    // Bounds of each engine's listening (tests shorten them).
    void setListenDeadlineMs(int ms) { m_listenDeadlineMs = ms; }
    void setMaxAnswers(int count) { m_maxAnswers = count; }

private:
    int m_result = 0;
    TkNetwork::UdpSocketList *m_sockets = nullptr;
    std::vector<MdnsDiscovery *> m_engines;
    int m_listenDeadlineMs = DiscoveryLimits::ListenDeadlineMs;
    int m_maxAnswers = DiscoveryLimits::MaxAnswers;
};

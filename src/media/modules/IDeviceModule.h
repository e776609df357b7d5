#pragma once
// Input-device and discovery family: keyboards, joysticks and device
// discovery on the network.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "toolkit/system/NetworkInterface.h"

#include <cstdint>

class IDeviceModuleContext;

namespace TkDevice
{
class Device;
}

// Numbers of the modules that find devices (IDeviceModuleDevice::kind).
namespace DeviceModuleKind
{
constexpr int32_t Joystick = 1;
constexpr int32_t Keyboard = 2;
constexpr int32_t WSDiscovery = 4;
constexpr int32_t Mdns = 5;
} // namespace DeviceModuleKind

// Flag bit of startDiscovery: no start message.
constexpr int32_t DeviceDiscoveryQuiet = 0x1;

// A found device on its way to the handler: the wrapper owns the device until
// the handler takes it, and deletes one left in it.
class IDeviceModuleDevice
{
public:
    // kind: the number of the module that found the device.
    IDeviceModuleDevice(int32_t kind, TkDevice::Device *device) : m_kind(kind), m_device(device) {}
    IDeviceModuleDevice(const IDeviceModuleDevice &) = delete;
    IDeviceModuleDevice &operator=(const IDeviceModuleDevice &) = delete;
    virtual ~IDeviceModuleDevice();

    int32_t kind() const { return m_kind; }
    bool hasDevice() const { return m_device != nullptr; }
    // Hands the device over: the caller owns it and the wrapper holds none.
    TkDevice::Device *takeDevice();

private:
    int32_t m_kind;
    TkDevice::Device *m_device;
};

class IDeviceModule : public IModule
{
public:
    IDeviceModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IDeviceModule() override;

    // A new context of the module's own class; the caller owns it.
    virtual IDeviceModuleContext *createContext() = 0;
    // One discovery or listing on a context of this module; every device
    // found goes to the context's handler before it returns.
    virtual bool startDiscovery(IDeviceModuleContext *context, int32_t flags) = 0;
    virtual bool supportsProtocol(int32_t protocol) const = 0;
    virtual bool supportsType(int32_t deviceType) const = 0;
};

class IDeviceModuleHandler
{
public:
    IDeviceModuleHandler() = default;
    virtual ~IDeviceModuleHandler();
    // True when the handler accepted the device; it may take it out of the
    // wrapper, what it leaves there is deleted with the wrapper.
    virtual bool deviceFound(IDeviceModuleContext *context, IDeviceModuleDevice *device) = 0;
};

class IDeviceModuleContext : public IModuleContext
{
public:
    explicit IDeviceModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IDeviceModuleContext() override;
    // Selects the protocol of the next run; nothing in the base.
    virtual void setProtocol(int32_t protocol);

    const TkNetwork::NetworkInterfaceList &networkInterfaces() const { return m_networkInterfaces; }
    void setNetworkInterfaces(const TkNetwork::NetworkInterfaceList &list) { m_networkInterfaces = list; }
    void setHandler(IDeviceModuleHandler *handler) { m_handler = handler; }
    IDeviceModuleHandler *handler() const { return m_handler; }
    // Answer time-out of the discovery engines in seconds; -1 for their own.
    void setTimeout(int32_t seconds) { m_timeout = seconds; }
    int32_t timeout() const { return m_timeout; }
    // The caller's byte: non-zero asks network discoveries to stop early.
    void setStopFlag(const volatile uint8_t *flag) { m_stopFlag = flag; }
    const volatile uint8_t *stopFlag() const { return m_stopFlag; }
    bool isStopRequested() const { return m_stopFlag && *m_stopFlag != 0; }
    int32_t foundCount() const { return m_foundCount; }

    bool startDiscovery(int32_t flags);
    bool supportsProtocol(int32_t protocol) const;

    // Called by the module that delivered a device the handler accepted.
    void countFound() { ++m_foundCount; }

private:
    TkNetwork::NetworkInterfaceList m_networkInterfaces;
    IDeviceModuleHandler *m_handler = nullptr;
    int32_t m_timeout = -1;
    int32_t m_foundCount = 0;
    const volatile uint8_t *m_stopFlag = nullptr;
};

#pragma once
// Input-device and discovery family: keyboards, joysticks and device
// discovery on the network.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"

#include <cstdint>

class IDeviceModuleContext;

namespace TkDevice
{
class Device;
}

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

    virtual IDeviceModuleContext *createContext() = 0;
    // One discovery pass; each device found goes to the context's handler.
    virtual bool discover(IDeviceModuleContext *context, int32_t option) = 0;
    virtual bool supportsProtocol(int32_t protocol) const = 0;
    virtual bool supportsType(int32_t deviceType) const = 0;
};

class IDeviceModuleHandler
{
public:
    IDeviceModuleHandler() = default;
    virtual ~IDeviceModuleHandler();
    virtual bool onDeviceDiscovered(IDeviceModuleContext *context, IDeviceModuleDevice *device) = 0;
};

class IDeviceModuleContext : public IModuleContext
{
public:
    explicit IDeviceModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IDeviceModuleContext() override;
    // Hook of the discovery contexts; nothing by default.
    virtual void onDiscoveryHook();

    void setHandler(IDeviceModuleHandler *handler) { m_handler = handler; }
    IDeviceModuleHandler *handler() const { return m_handler; }
    void setFirstSetting(int32_t value) { m_firstSetting = value; }
    int32_t firstSetting() const { return m_firstSetting; }
    void setSecondSetting(int32_t value) { m_secondSetting = value; }
    int32_t secondSetting() const { return m_secondSetting; }
    int32_t foundCount() const { return m_foundCount; }
    void setFoundCount(int32_t count) { m_foundCount = count; }

    bool discover(int32_t option);

private:
    IDeviceModuleHandler *m_handler = nullptr;
    int32_t m_firstSetting = -1;
    int32_t m_secondSetting = 0;
    int32_t m_foundCount = 0;
};

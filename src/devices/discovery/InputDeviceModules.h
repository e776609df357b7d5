#pragma once
// The local input devices as device modules: the standard keyboard and the
// joysticks of the joystick back end.

#include "media/modules/IDeviceModule.h"

class DefaultKeyboardDeviceModule : public IDeviceModule
{
public:
    // Protocol number and device type it serves.
    static constexpr int32_t Protocol = 2;
    static constexpr int32_t DeviceType = 8;

    explicit DefaultKeyboardDeviceModule(TkThreading::IModuleThreading *threading);
    ~DefaultKeyboardDeviceModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IDeviceModuleContext *createContext() override;
    bool startDiscovery(IDeviceModuleContext *context, int32_t flags) override;
    bool supportsProtocol(int32_t protocol) const override { return protocol == Protocol; }
    bool supportsType(int32_t deviceType) const override { return deviceType == DeviceType; }
};

class DefaultKeyboardDeviceModuleContext : public IDeviceModuleContext
{
public:
    explicit DefaultKeyboardDeviceModuleContext(IModule *module) : IDeviceModuleContext(module) {}
    ~DefaultKeyboardDeviceModuleContext() override;
};

class GenericJoystickDeviceModulePrivate;
class GenericJoystickDeviceModuleContextPrivate;

class GenericJoystickDeviceModule : public IDeviceModule
{
public:
    static constexpr int32_t DeviceType = 4;

    explicit GenericJoystickDeviceModule(TkThreading::IModuleThreading *threading);
    ~GenericJoystickDeviceModule() override;

    bool onInitialize() override;
    void onDispose() override;
    IDeviceModuleContext *createContext() override;
    bool startDiscovery(IDeviceModuleContext *context, int32_t flags) override;
    bool supportsProtocol(int32_t protocol) const override { return protocol >= 3 && protocol <= 5; }
    bool supportsType(int32_t deviceType) const override { return deviceType == DeviceType; }

private:
    GenericJoystickDeviceModulePrivate *m_d;
};

class GenericJoystickDeviceModuleContext : public IDeviceModuleContext
{
public:
    explicit GenericJoystickDeviceModuleContext(IModule *module);
    ~GenericJoystickDeviceModuleContext() override;
    bool hasPrivate() const { return m_d != nullptr; }

private:
    GenericJoystickDeviceModuleContextPrivate *m_d;
};

#include "devices/discovery/InputDeviceModules.h"

#include "devices/io/GenericJoystick.h"
#include "devices/io/GenericKeyboard.h"
#include "devices/io/JoystickBackend.h"
#include "toolkit/core/Log.h"

DefaultKeyboardDeviceModule::DefaultKeyboardDeviceModule(TkThreading::IModuleThreading *threading)
    : IDeviceModule("default-keyboard", threading)
{
}

DefaultKeyboardDeviceModule::~DefaultKeyboardDeviceModule() = default;

bool DefaultKeyboardDeviceModule::onInitialize()
{
    TkCore::logInfo("[Device::generic-keyboard] Module has been correctly initialized");
    return true;
}

void DefaultKeyboardDeviceModule::onDispose()
{
    TkCore::logInfo("[Device::generic-keyboard] Module has been correctly disposed");
}

IDeviceModuleContext *DefaultKeyboardDeviceModule::createContext()
{
    return new DefaultKeyboardDeviceModuleContext(this);
}

bool DefaultKeyboardDeviceModule::startDiscovery(IDeviceModuleContext *context, int32_t)
{
    auto *own = dynamic_cast<DefaultKeyboardDeviceModuleContext *>(context);
    if (!own)
        return false;
    TkCore::logInfo("[Device::generic-keyboard] Starting discovery");
    IDeviceModuleHandler *handler = own->handler();
    if (!handler)
        return false;
    IDeviceModuleDevice wrapper(DeviceModuleKind::Keyboard, new TkDevice::GenericKeyboard(true));
    handler->deviceFound(own, &wrapper);
    // Counted whatever the handler answered: there is always one keyboard.
    own->countFound();
    return true;
}

DefaultKeyboardDeviceModuleContext::~DefaultKeyboardDeviceModuleContext() = default;

class GenericJoystickDeviceModulePrivate
{
public:
    explicit GenericJoystickDeviceModulePrivate(GenericJoystickDeviceModule *module) : module(module) {}
    GenericJoystickDeviceModule *module;
};

class GenericJoystickDeviceModuleContextPrivate
{
public:
    explicit GenericJoystickDeviceModuleContextPrivate(GenericJoystickDeviceModuleContext *context) : context(context)
    {
    }
    GenericJoystickDeviceModuleContext *context;
};

GenericJoystickDeviceModule::GenericJoystickDeviceModule(TkThreading::IModuleThreading *threading)
    : IDeviceModule("generic-joystick", threading), m_d(new GenericJoystickDeviceModulePrivate(this))
{
}

GenericJoystickDeviceModule::~GenericJoystickDeviceModule()
{
    delete m_d;
}

bool GenericJoystickDeviceModule::onInitialize()
{
    if (!m_d) {
        TkCore::logError("[Device::generic-joystick] Failed to initialize module");
        return false;
    }
    TkCore::logInfo("[Device::generic-joystick] Module has been correctly initialized");
    return true;
}

void GenericJoystickDeviceModule::onDispose()
{
    TkCore::logInfo("[Device::generic-joystick] Module has been correctly disposed");
}

IDeviceModuleContext *GenericJoystickDeviceModule::createContext()
{
    return new GenericJoystickDeviceModuleContext(this);
}

bool GenericJoystickDeviceModule::startDiscovery(IDeviceModuleContext *context, int32_t flags)
{
    auto *own = dynamic_cast<GenericJoystickDeviceModuleContext *>(context);
    if (!own)
        return false;
    if (!(flags & DeviceDiscoveryQuiet))
        TkCore::logInfo("[Device::generic-joystick] Starting discovery");
    if (!own->hasPrivate())
        return false;
    TkDevice::IJoystickBackend *backend = TkDevice::joystickBackend();
    const int slots = backend->slotCount();
    for (int index = 0; index < slots; ++index) {
        if (!backend->isAttached(index))
            continue;
        auto *joystick = new TkDevice::GenericJoystick(index);
        joystick->setAccessInput(TkCore::String::number(index).c_str());
        joystick->readCapabilities(TkDevice::JoystickCapabilityName | TkDevice::JoystickCapabilityAxes |
                                   TkDevice::JoystickCapabilityButtons);
        IDeviceModuleHandler *handler = own->handler();
        if (!handler) {
            delete joystick;
            continue;
        }
        IDeviceModuleDevice wrapper(DeviceModuleKind::Joystick, joystick);
        handler->deviceFound(own, &wrapper);
    }
    return true;
}

GenericJoystickDeviceModuleContext::GenericJoystickDeviceModuleContext(IModule *module)
    : IDeviceModuleContext(module), m_d(new GenericJoystickDeviceModuleContextPrivate(this))
{
}

GenericJoystickDeviceModuleContext::~GenericJoystickDeviceModuleContext()
{
    delete m_d;
}

/*
 * Runs a module through its states: initialize and dispose call the virtual hook first and then
 * write the state themselves, so an overriding hook need not set it.
 */
#include "media/modules/IModule.h"

IModulePrivate::~IModulePrivate()
{
    m_module = nullptr;
}

IModule::IModule(const char *name, TkThreading::IModuleThreading *threading) : m_name(name), m_threading(threading) {}

IModule::~IModule()
{
    delete m_private;
    m_private = nullptr;
    m_state = StateCreated;
}

int32_t IModule::capabilities() const
{
    return 0;
}

int32_t IModule::kind() const
{
    return 0;
}

bool IModule::onInitialize()
{
    m_state = StateInitialized;
    return true;
}

void IModule::onDispose()
{
    m_state = StateDisposed;
}

bool IModule::initialize()
{
    const bool ok = onInitialize();
    m_state = ok ? StateInitialized : StateInitializationFailed;
    return ok;
}

void IModule::dispose()
{
    onDispose();
    m_state = StateDisposed;
}

void IModule::setPrivate(IModulePrivate *modulePrivate)
{
    if (modulePrivate == m_private)
        return;
    delete m_private;
    m_private = modulePrivate;
}

bool IModule::hasCapabilities(int32_t bits) const
{
    // All requested bits must be present: with capabilities 5, asking for 4 gives true, but asking
    // for 6 leaves 4 after masking and gives false.
    return hasFlags(capabilities(), bits);
}

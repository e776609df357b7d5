/*
 * Keeps the optional mutex of a context and passes capability questions on to its module; without
 * threading services lock and unlock do nothing.
 */
#include "media/modules/IModuleContext.h"

#include "media/modules/IModule.h"

IModuleContext::IModuleContext(IModule *module, int32_t verbosity) : m_module(module), m_verbosity(verbosity)
{
    if (module && module->threading())
        m_mutex = module->threading()->createMutex();
}

IModuleContext::~IModuleContext()
{
    delete m_mutex;
}

void IModuleContext::lock()
{
    if (m_mutex)
        m_mutex->lock();
}

void IModuleContext::unlock()
{
    if (m_mutex)
        m_mutex->unlock();
}

int32_t IModuleContext::capabilities() const
{
    return m_module ? m_module->capabilities() : 0;
}

bool IModuleContext::hasCapabilities(int32_t bits) const
{
    // Without a module only the empty request is met: bits 0 gives true, bits 4 gives false.
    return m_module ? m_module->hasCapabilities(bits) : bits == 0;
}

IModuleHandler::~IModuleHandler() = default;

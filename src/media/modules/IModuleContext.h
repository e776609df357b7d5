#pragma once
// Per-use state of a module (one per stream, decoder or file), owned by
// whoever asked for it and destroyed before its module.

#include "toolkit/system/ModuleThreading.h"

#include <cstdint>

class IModule;

class IModuleContext
{
public:
    // The lock comes from the module's threading services.
    IModuleContext(IModule *module, int32_t verbosity);
    IModuleContext(const IModuleContext &) = delete;
    IModuleContext &operator=(const IModuleContext &) = delete;
    virtual ~IModuleContext() = 0;

    IModule *module() const { return m_module; }

    // Taken around each use by contexts that two threads share.
    void lock();
    void unlock();

    int32_t capabilities() const;
    bool hasCapabilities(int32_t bits) const;

    int32_t verbosity() const { return m_verbosity; }
    void setVerbosity(int32_t level) { m_verbosity = level; }

private:
    IModule *m_module;
    TkThreading::IMutex *m_mutex = nullptr;
    int32_t m_verbosity;
};

// Root of the handler side of every module family.
class IModuleHandler
{
public:
    IModuleHandler() = default;
    virtual ~IModuleHandler() = 0;
};

#pragma once
// Base of every media module: one long-lived object per implementation,
// initialised and disposed once by the registry and shared by all threads.
// Per-use state lives in contexts (IModuleContext).

#include "toolkit/core/Properties.h"
#include "toolkit/system/ModuleThreading.h"

#include <cstdint>

class IModule;

// Implementation details a module keeps apart.
class IModulePrivate
{
public:
    explicit IModulePrivate(IModule *module) : m_module(module) {}
    IModulePrivate(const IModulePrivate &) = delete;
    IModulePrivate &operator=(const IModulePrivate &) = delete;
    virtual ~IModulePrivate() = 0;

    IModule *module() const { return m_module; }

private:
    IModule *m_module;
};

class IModule
{
public:
    enum State : int32_t {
        StateCreated = 0,
        StateInitialized = 1,
        StateDisposed = 2,
        StateInitializationFailed = 3,
    };

    // name is a literal of the subclass and is not copied; threading is not owned.
    IModule(const char *name, TkThreading::IModuleThreading *threading);
    IModule(const IModule &) = delete;
    IModule &operator=(const IModule &) = delete;
    // Does not dispose.
    virtual ~IModule() = 0;

    // Capability bits, per family; 0 by default.
    virtual int32_t capabilities() const;
    // Implementation kind compared with the preferred kind of a lookup; 0 by default.
    virtual int32_t kind() const;

    // Runs onInitialize; state 1 when it succeeded, 3 otherwise.
    bool initialize();
    // Runs onDispose; state 2 whatever the hook did.
    void dispose();

    int32_t state() const { return m_state; }
    const char *name() const { return m_name; }
    TkThreading::IModuleThreading *threading() const { return m_threading; }
    TkCore::Properties &properties() { return m_properties; }
    const TkCore::Properties &properties() const { return m_properties; }
    void setProperties(const TkCore::Properties &properties) { m_properties = properties; }

    // Deletes the current private part and owns the new one (which may be null).
    void setPrivate(IModulePrivate *modulePrivate);
    IModulePrivate *modulePrivate() const { return m_private; }

    // True when every requested bit is a capability (so 0 is always true).
    bool hasCapabilities(int32_t bits) const;

    // Hooks of initialize and dispose; the defaults set states 1 and 2.
    virtual bool onInitialize();
    virtual void onDispose();

protected:
    int32_t m_state = StateCreated;

private:
    const char *m_name;
    IModulePrivate *m_private = nullptr;
    TkThreading::IModuleThreading *m_threading;
    TkCore::Properties m_properties;
};

// True when every bit of flags is set in value.
inline bool hasFlags(int32_t value, int32_t flags)
{
    return (value & flags) == flags;
}

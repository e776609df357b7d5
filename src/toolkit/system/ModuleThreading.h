#pragma once
// Lock interfaces handed to media modules, so that they lock without knowing
// the implementation.

namespace TkThreading
{

class IMutex
{
public:
    virtual ~IMutex() = default;
    // Blocking; callers do not lock recursively.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

class IModuleThreading
{
public:
    virtual ~IModuleThreading() = default;
    // A new mutex owned by the caller.
    virtual IMutex *createMutex() = 0;
};

} // namespace TkThreading

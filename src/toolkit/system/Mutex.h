#pragma once
// Recursive mutex. Lock operations always succeed for the owning thread.

namespace TkThreading
{

class MutexPrivate;

class Mutex
{
public:
    Mutex();
    virtual ~Mutex();
    Mutex(const Mutex &) = delete;
    Mutex &operator=(const Mutex &) = delete;

    bool lock();
    // Takes the mutex when free or already owned by the caller.
    bool tryLock();
    // Gives up one level of ownership.
    bool unlock();

private:
    MutexPrivate *m_d;
};

// Process-wide mutexes, alive from first use to process exit.
// Serialises device-found callbacks of all WS-Discovery threads.
Mutex &wsDiscoveryMutex();
// Serialises device-found callbacks of all mDNS discovery threads.
Mutex &mdnsDiscoveryMutex();
// Serialises address-to-text conversions of the network routines.
Mutex &addressToStringMutex();

} // namespace TkThreading

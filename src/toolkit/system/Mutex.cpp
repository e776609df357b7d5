#include "toolkit/system/Mutex.h"

#include <pthread.h>

namespace TkThreading
{

class MutexPrivate
{
public:
    MutexPrivate()
    {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    virtual ~MutexPrivate() { pthread_mutex_destroy(&mutex); }

    pthread_mutex_t mutex;
};

Mutex::Mutex() : m_d(new MutexPrivate) {}

Mutex::~Mutex()
{
    delete m_d;
}

bool Mutex::lock()
{
    pthread_mutex_lock(&m_d->mutex);
    return true;
}

bool Mutex::tryLock()
{
    return pthread_mutex_trylock(&m_d->mutex) == 0;
}

bool Mutex::unlock()
{
    pthread_mutex_unlock(&m_d->mutex);
    return true;
}

// Never destroyed: threads may still use them while static objects go away.
Mutex &wsDiscoveryMutex()
{
    static Mutex *m = new Mutex;
    return *m;
}

Mutex &mdnsDiscoveryMutex()
{
    static Mutex *m = new Mutex;
    return *m;
}

Mutex &addressToStringMutex()
{
    static Mutex *m = new Mutex;
    return *m;
}

} // namespace TkThreading

#include "toolkit/system/Thread.h"

#include "toolkit/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace TkThreading
{

class ThreadPrivate
{
public:
    explicit ThreadPrivate(Thread *o) : owner(o) {}
    virtual ~ThreadPrivate() = default;

    Thread *owner;
    pthread_t handle{};
    bool started = false;
    bool joined = false;
    std::atomic<uint32_t> id{0};
};

namespace
{

char *copyName(const char *name)
{
    return strdup(name ? name : "");
}

// Not locked: registered and removed on the main thread only.
bool g_namingHandlerInstalled = false;

void nameThread(pthread_t handle, const char *name)
{
    char shortName[ThreadNameMaxBytes + 1];
    std::strncpy(shortName, name ? name : "", ThreadNameMaxBytes);
    shortName[ThreadNameMaxBytes] = '\0';
    pthread_setname_np(handle, shortName);
}

} // namespace

// Entry of every toolkit thread: runs the owner's body; the exit code is 0.
void *threadEntry(void *privatePart)
{
    auto *d = static_cast<ThreadPrivate *>(privatePart);
    d->id.store(static_cast<uint32_t>(gettid()));
    d->owner->run();
    return nullptr;
}

Thread::Thread(const char *name) : m_name(copyName(name)), m_d(new ThreadPrivate(this)) {}

Thread::~Thread()
{
    // Releases the handle of a thread nobody waited for; the thread keeps running.
    if (m_d->started && !m_d->joined)
        pthread_detach(m_d->handle);
    delete m_d;
    std::free(m_name);
}

bool Thread::start()
{
    if (m_d->started)
        return false; // started once by design
    pthread_t handle;
    if (pthread_create(&handle, nullptr, &threadEntry, m_d) != 0)
        return false;
    m_d->handle = handle;
    m_d->started = true;
    nameThread(handle, m_name);
    return true;
}

bool Thread::wait()
{
    if (!m_d->started)
        return false;
    if (m_d->joined)
        return true;
    if (pthread_join(m_d->handle, nullptr) != 0)
        return false;
    m_d->joined = true;
    return true;
}

const char *Thread::setName(const char *name)
{
    std::free(m_name);
    m_name = copyName(name);
    return m_name;
}

const char *Thread::name() const
{
    return m_name;
}

uint32_t Thread::threadId() const
{
    return m_d->id.load();
}

int installThreadNamingHandler()
{
    if (!g_namingHandlerInstalled) {
        TkCore::logDebug("[Thread] Adding VEH exception handler");
        g_namingHandlerInstalled = true;
    }
    return 1;
}

void removeThreadNamingHandler()
{
    if (g_namingHandlerInstalled) {
        TkCore::logDebug("[Thread] Removing VEH exception handler");
        g_namingHandlerInstalled = false;
    }
}

bool threadNamingHandlerInstalled()
{
    return g_namingHandlerInstalled;
}

int threadNamingExceptionHandler(const ExceptionRecord *record)
{
    if (record && record->code == ThreadNamingExceptionCode)
        return -1;
    return 0;
}

} // namespace TkThreading

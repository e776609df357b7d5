#pragma once
// A named operating-system thread; the subclass supplies the body in run().

#include <cstdint>

namespace TkThreading
{

class ThreadPrivate;

class Thread
{
public:
    explicit Thread(const char *name);
    // Neither stops nor waits for a running thread: the owner waits first.
    virtual ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    virtual void run() = 0;

    // Creates and names the thread; false when the system refuses it.
    bool start();
    // Waits without limit for the end of the thread; false when it was never started.
    bool wait();

    // Stores a copy of the name (used by the next start) and returns it.
    const char *setName(const char *name);
    const char *name() const;

    // Kernel thread identifier of the running thread, 0 before start.
    uint32_t threadId() const;

private:
    char *m_name;
    ThreadPrivate *m_d;
};

// Thread names: the kernel keeps at most this many bytes (terminator excluded).
constexpr int ThreadNameMaxBytes = 15;

// The exception code a debugger-naming request is raised with.
constexpr uint32_t ThreadNamingExceptionCode = 0x406D1388;

// Process-wide naming handler registration. On this platform every started
// thread is named through the kernel; the handler keeps its registration
// semantics (one registration, one log line) for the start-up and exit paths.
int installThreadNamingHandler();
void removeThreadNamingHandler();
bool threadNamingHandlerInstalled();

// Minimal exception record as seen by the naming handler.
struct ExceptionRecord {
    uint32_t code;
};

// -1 (continue execution) for the naming exception, 0 (continue search) for
// any other code or without a record.
int threadNamingExceptionHandler(const ExceptionRecord *record);

} // namespace TkThreading

#pragma once
// Gives lazily created singletons an orderly end: their destroy functions run
// at process exit, the one registered last first. Registration is locked, and
// each function is taken off the list before it is called, so a destroy
// function may itself register another one (which then runs next).

#include <deque>
#include <mutex>

class SingletonManager
{
public:
    using DestroyFunction = void (*)();

    SingletonManager();
    SingletonManager(const SingletonManager &) = delete;
    SingletonManager &operator=(const SingletonManager &) = delete;
    virtual ~SingletonManager();

    static SingletonManager &instance();
    // Appends at the end; duplicates are not checked (a function registered twice runs twice).
    static void registerDestroyFunction(DestroyFunction function);
    // Calls and removes the registered functions, last first, until none is left.
    static void destroyAll();
    // Number of functions waiting.
    static std::size_t count();

private:
    void runAll();

    std::mutex m_mutex;
    std::deque<DestroyFunction> m_functions;
};

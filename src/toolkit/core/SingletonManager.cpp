#include "toolkit/core/SingletonManager.h"

namespace
{
// Built during static initialisation; the function-local instance also serves
// registrations made by earlier static initialisers of other files.
SingletonManager &g_singletonManager = SingletonManager::instance();
} // namespace

SingletonManager::SingletonManager() = default;

SingletonManager::~SingletonManager()
{
    runAll();
}

SingletonManager &SingletonManager::instance()
{
    static SingletonManager manager;
    return manager;
}

void SingletonManager::registerDestroyFunction(DestroyFunction function)
{
    SingletonManager &manager = instance();
    std::lock_guard<std::mutex> lock(manager.m_mutex);
    manager.m_functions.push_back(function);
}

void SingletonManager::destroyAll()
{
    instance().runAll();
}

std::size_t SingletonManager::count()
{
    SingletonManager &manager = instance();
    std::lock_guard<std::mutex> lock(manager.m_mutex);
    return manager.m_functions.size();
}

void SingletonManager::runAll()
{
    for (;;) {
        DestroyFunction function = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_functions.empty())
                return;
            function = m_functions.back();
            m_functions.pop_back();
        }
        // Called without the lock: it may register (or look up) other singletons.
        if (function)
            function();
    }
}

// Registers destroy functions as its argument says, then returns from main;
// each function prints one line when the process exits.
#include "toolkit/core/SingletonManager.h"

#include <cstring>
#include <unistd.h>

namespace
{

void say(const char *line)
{
    const std::size_t length = std::strlen(line);
    if (::write(STDOUT_FILENO, line, length) != static_cast<ssize_t>(length))
        _exit(3);
}

void destroyFirst()
{
    say("destroy 1\n");
}
void destroySecond()
{
    say("destroy 2\n");
}
void destroyThird()
{
    say("destroy 3\n");
}
void destroyLate()
{
    say("late\n");
}
// Destroying one singleton may create and register another.
void destroySecondRegistering()
{
    say("destroy 2\n");
    SingletonManager::registerDestroyFunction(destroyLate);
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "three";
    if (std::strcmp(mode, "three") == 0) {
        SingletonManager::registerDestroyFunction(destroyFirst);
        SingletonManager::registerDestroyFunction(destroySecond);
        SingletonManager::registerDestroyFunction(destroyThird);
    } else if (std::strcmp(mode, "twice") == 0) {
        SingletonManager::registerDestroyFunction(destroyFirst);
        SingletonManager::registerDestroyFunction(destroyFirst);
    } else if (std::strcmp(mode, "nested") == 0) {
        SingletonManager::registerDestroyFunction(destroyFirst);
        SingletonManager::registerDestroyFunction(destroySecondRegistering);
        SingletonManager::registerDestroyFunction(destroyThird);
    } else if (std::strcmp(mode, "none") != 0) {
        return 2;
    }
    say("main done\n");
    return 0;
}

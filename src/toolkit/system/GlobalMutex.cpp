#include "toolkit/system/GlobalMutex.h"

#include "toolkit/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TkSystemInfo
{

namespace
{

constexpr int ExecutablePathMinBytes = 512;

int g_lockHandle = -1;

// A folder that only this user can write to, or "" when none can be had.
std::string runtimeFolder()
{
    const char *xdg = getenv("XDG_RUNTIME_DIR");
    struct stat info {
    };
    if (xdg && xdg[0] == '/' && stat(xdg, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid())
        return xdg;
    const std::string folder = "/tmp/talvenor-runtime-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "";
    // Someone else's folder or a link planted under the name is not used.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 0077) != 0)
        return "";
    return folder;
}

// The name as one safe path component.
std::string lockFileName(const char *name)
{
    std::string out;
    for (const char *p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        out += (c == '/' || c < 0x20 || c == 0x7F) ? '_' : static_cast<char>(c);
    }
    if (out.empty() || out == "." || out == "..")
        out = "_" + out;
    return out + ".lock";
}

} // namespace

bool acquireGlobalMutex(const char *name)
{
    if (!name)
        return false;
    const std::string folder = runtimeFolder();
    if (folder.empty()) {
        TkCore::logError("[GlobalMutex] No runtime folder for the instance lock");
        return false;
    }
    const std::string path = folder + "/" + lockFileName(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        TkCore::logError("[GlobalMutex] Cannot open %s (error %d)", path.c_str(), errno);
        return false;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno != EWOULDBLOCK)
            TkCore::logError("[GlobalMutex] Cannot lock %s (error %d)", path.c_str(), errno);
        ::close(fd);
        return false;
    }
    if (g_lockHandle >= 0)
        ::close(g_lockHandle);
    g_lockHandle = fd;
    return true;
}

void releaseGlobalMutex()
{
    if (g_lockHandle >= 0) {
        flock(g_lockHandle, LOCK_UN);
        ::close(g_lockHandle);
        g_lockHandle = -1;
    }
}

char *executablePath()
{
    size_t size = ExecutablePathMinBytes;
    for (;;) {
        char *buffer = static_cast<char *>(calloc(size, 1));
        if (!buffer)
            return nullptr;
        const ssize_t n = readlink("/proc/self/exe", buffer, size);
        if (n < 0) {
            free(buffer);
            return nullptr;
        }
        if (static_cast<size_t>(n) < size)
            return buffer;
        free(buffer);
        size *= 2;
    }
}

} // namespace TkSystemInfo

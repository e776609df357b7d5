#include "support/NetNamespace.h"

#include "support/Peer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace TvTest
{

namespace
{

bool bringLoopbackUp()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    ok = ok && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    close(fd);
    return ok;
}

} // namespace

std::string netNamespaceUnavailableReason()
{
    if (geteuid() != 0)
        return "needs root to make its own network namespace";
    std::string reason;
    if (!runInNetNamespace([] {}, &reason))
        return reason;
    return "";
}

bool runInNetNamespace(const std::function<void()> &body, std::string *reason)
{
    std::string failure;
    std::thread worker([&] {
        if (unshare(CLONE_NEWNET) != 0) {
            failure = std::string("cannot make a network namespace: ") + strerror(errno);
            return;
        }
        if (!bringLoopbackUp()) {
            failure = "cannot bring up the namespace's loopback";
            return;
        }
        body();
    });
    worker.join();
    if (reason)
        *reason = failure;
    return failure.empty();
}

bool shell(const std::string &command)
{
    std::string output;
    const int status = runCommand(command + " 2>&1", &output);
    if (status != 0)
        fprintf(stderr, "command failed (%d): %s\n%s", status, command.c_str(), output.c_str());
    return status == 0;
}

bool waitForLinkUp(const std::string &name, const std::string &prefix, int msecs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs);
    std::string output;
    do {
        output.clear();
        if (runCommand(prefix + "ip -o link show " + name + " 2>&1", &output) == 0 &&
            output.find("state UP") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    fprintf(stderr, "link %s not up: %s\n", name.c_str(), output.c_str());
    return false;
}

} // namespace TvTest

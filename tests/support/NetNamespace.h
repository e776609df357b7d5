#pragma once
// Runs test code inside a network namespace of its own, so that binding,
// multicast, ARP entries and ICMP never touch a real network. The body runs on
// a thread that unshares its network namespace (only that thread moves);
// commands it starts inherit the namespace.

#include <functional>
#include <string>

namespace TvTest
{

// Empty when namespaces can be made here, else the reason they cannot.
std::string netNamespaceUnavailableReason();

// Runs body in a fresh namespace whose loopback is up; false (with reason)
// when the namespace could not be made.
bool runInNetNamespace(const std::function<void()> &body, std::string *reason = nullptr);

// Runs a shell command (in the caller's namespace); true on exit status 0.
bool shell(const std::string &command);

// Waits until `ip link show NAME` (after the prefix, such as "nsenter -t PID -n ")
// says the link is up. A link set up takes packets only once the kernel has
// activated it, which it may put off for up to a second after other link
// changes; what is sent before is dropped.
bool waitForLinkUp(const std::string &name, const std::string &prefix = {}, int msecs = 10000);

} // namespace TvTest

// Skips the current test visibly when namespaces cannot be made.
#define TV_REQUIRE_NET_NAMESPACE()                                                                                     \
    do {                                                                                                               \
        const std::string reason_ = TvTest::netNamespaceUnavailableReason();                                           \
        if (!reason_.empty())                                                                                          \
            GTEST_SKIP() << reason_;                                                                                   \
    } while (0)

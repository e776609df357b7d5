#pragma once
// Runs test code inside a network namespace of its own, so that binding,
// multicast, ARP entries and ICMP never touch a real network. The body runs on
// a thread that unshares its network namespace (only that thread moves);
// commands it starts inherit the namespace.
//
// Only root may make one. A normal user's case that needs them
// (TV_REQUIRE_NET_NAMESPACE) runs again in a child of the test program inside
// a user namespace of its own, in which it is root, with a network and a /run
// of its own (as `unshare --user --map-root-user --net --mount` gives): the
// child enters it first thing in main, since a process that runs threads
// cannot. TV_TEST_NET_NAMESPACE=user makes a root run take that way too, and
// TV_TEST_NET_NAMESPACE=refused acts as a machine that refuses user namespaces
// (the tests of this file).

#include <functional>
#include <string>

namespace TvTest
{

// Empty when this process can make namespaces, else the reason it cannot.
std::string netNamespaceUnavailableReason();

// Runs body in a fresh namespace whose loopback is up; false (with reason)
// when the namespace could not be made.
bool runInNetNamespace(const std::function<void()> &body, std::string *reason = nullptr);

enum class NetNamespaceRoute {
    Here,               // this process makes the namespaces: the case goes on
    RanInUserNamespace, // the case ran in a user namespace, its failures are the current case's: it ends
    Skipped,            // no way to make them, or the case skipped in the user namespace: skip with the reason
};
// How the current case gets its namespaces; see above.
NetNamespaceRoute netNamespaceRoute(std::string *reason);

// First thing in a test program's main, before any thread: in a child started
// by netNamespaceRoute, enters the user namespace (its outcome is written for
// the parent when the case ends); does nothing otherwise.
void enterUserNamespaceWhenAsked();

// Runs a shell command (in the caller's namespace); true on exit status 0.
bool shell(const std::string &command);

// Waits until `ip link show NAME` (after the prefix, such as "nsenter -t PID -n ")
// says the link is up. A link set up takes packets only once the kernel has
// activated it, which it may put off for up to a second after other link
// changes; what is sent before is dropped.
bool waitForLinkUp(const std::string &name, const std::string &prefix = {}, int msecs = 10000);

} // namespace TvTest

// Goes on where namespaces can be made, runs the case in a user namespace
// where only that makes them, and skips visibly, with the reason, otherwise.
#define TV_REQUIRE_NET_NAMESPACE()                                                                                     \
    do {                                                                                                               \
        std::string reason_;                                                                                           \
        const TvTest::NetNamespaceRoute route_ = TvTest::netNamespaceRoute(&reason_);                                  \
        if (route_ == TvTest::NetNamespaceRoute::RanInUserNamespace)                                                   \
            return;                                                                                                    \
        if (route_ == TvTest::NetNamespaceRoute::Skipped)                                                              \
            GTEST_SKIP() << reason_;                                                                                   \
    } while (0)

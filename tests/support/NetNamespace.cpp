/*
 * Gives a test a network namespace, made by a thread of this process or, where that is refused, by
 * running the test again in a child that is root of its own user namespace. netNamespaceRoute
 * probes first; on refusal it starts the test program again, filtered to the current case, with an
 * environment variable naming an outcome file. In the child, enterUserNamespaceWhenAsked enters
 * the namespace and adds a listener that writes the outcome there. The parent turns that file and
 * the exit status into a route, a skip reason or a test failure.
 */
#include "support/NetNamespace.h"

#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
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

// Set in the child that runs a case again: the file its outcome goes to.
constexpr const char *OutcomeVariable = "TV_TEST_USER_NAMESPACE";
// The way a test of this support asks for (see the header).
constexpr const char *RouteVariable = "TV_TEST_NET_NAMESPACE";

// True only in a child that has entered its user namespace. It keeps that child from starting
// another and makes it ignore the route override.
bool g_inUserNamespace = false;

std::string routeOverride()
{
    const char *value = std::getenv(RouteVariable);
    return value ? value : "";
}

bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The text must go in with a single write: the kernel does not take an ID map in pieces.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The kernel settings that may refuse user namespaces, as they stand.
std::string userNamespaceSettings()
{
    // Builds a tail for an error message, such as "; user.max_user_namespaces is 0". A setting
    // this kernel does not have cannot be read and is left out.
    std::string out;
    const char *const settings[][2] = {
        {"/proc/sys/user/max_user_namespaces", "user.max_user_namespaces"},
        {"/proc/sys/kernel/unprivileged_userns_clone", "kernel.unprivileged_userns_clone"},
        {"/proc/sys/kernel/apparmor_restrict_unprivileged_userns", "kernel.apparmor_restrict_unprivileged_userns"}};
    for (const auto &setting : settings) {
        std::ifstream in(setting[0]);
        std::string value;
        if (in >> value)
            out += std::string("; ") + setting[1] + " is " + value;
    }
    return out;
}

// Makes this (single-threaded) process root of a user namespace of its own,
// with a network and mounts of its own: its loopback up, and a /run where
// `ip netns` keeps its names and a daemon its socket. Empty, or the reason.
std::string enterUserNamespace()
{
    if (routeOverride() == "refused")
        return "refused as TV_TEST_NET_NAMESPACE=refused asks";
    // Both IDs are read before unshare; afterwards, until the maps are written, the process would
    // see only the overflow IDs.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0)
        return std::string("cannot make a user namespace: ") + strerror(errno) + userNamespaceSettings();
    // For user 1000 the map is "0 1000 1": ID 0 inside is 1000 outside, for one ID. setgroups has
    // to be denied first, or the kernel refuses the group map of a process without privileges.
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return std::string("cannot map the user into its namespace: ") + strerror(errno);
    // Propagation is turned off for the whole tree before /run is covered, so that mounts made on
    // either side stay there.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/run", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
        return std::string("cannot mount a /run of its own: ") + strerror(errno);
    if (!bringLoopbackUp())
        return "cannot bring up the loopback of its network namespace";
    return "";
}

// Writes the outcome of the case the child runs for its parent: "passed",
// "failed" or "skipped", then the failures (where, what) or the skip reasons.
class OutcomeWriter : public testing::EmptyTestEventListener
{
public:
    explicit OutcomeWriter(std::string path) : m_path(std::move(path)) {}
    void OnTestEnd(const testing::TestInfo &info) override
    {
        const testing::TestResult &result = *info.result();
        // Failure is asked first, so a case that both failed and skipped counts as failed.
        std::string text = result.Failed() ? "failed\n" : result.Skipped() ? "skipped\n" : "passed\n";
        for (int i = 0; i < result.total_part_count(); ++i) {
            const testing::TestPartResult &part = result.GetTestPartResult(i);
            if (part.failed())
                text += std::string(part.file_name() ? part.file_name() : "") + ":" +
                        std::to_string(part.line_number()) + ": " + part.message() + "\n";
            else if (part.skipped())
                text += std::string(part.message()) + "\n";
        }
        // The temporary stream is closed at the end of this statement, so the outcome is on file
        // even if the process crashes later. Each test end overwrites the file, which suits a
        // child that runs one case.
        std::ofstream(m_path) << text;
    }

private:
    std::string m_path;
};

// Runs the current case again in a child inside a user namespace (see the header).
NetNamespaceRoute runInUserNamespace(const std::string &why, std::string *reason)
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    char exe[PATH_MAX] = {};
    // readlink adds no terminating zero, so the path is later built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (!info || length <= 0) {
        *reason = why;
        return NetNamespaceRoute::Skipped;
    }
    // A child whose main did not enter the namespace would start another.
    if (std::getenv(OutcomeVariable)) {
        *reason = why + "; this test program's main enters no user namespace (enterUserNamespaceWhenAsked)";
        return NetNamespaceRoute::Skipped;
    }
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    TempDir folder;
    const std::string outcomeFile = folder.file("outcome");
    // The child runs that case alone and writes no report of its own: the
    // parent's holds the case.
    std::string output;
    // The sharding variables must go, or the single case could fall to another shard and not run
    // at all; an inherited report path would let the child write over the parent's report. The
    // exec leaves no shell between the child and the process that launched it.
    const int status = runCommand("exec env -u GTEST_OUTPUT -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "
                                  "-u GTEST_SHARD_STATUS_FILE -u GTEST_FILTER " +
                                      std::string(OutcomeVariable) + "=" + shellQuote(outcomeFile) + " " +
                                      shellQuote(std::string(exe, size_t(length))) +
                                      " --gtest_also_run_disabled_tests --gtest_filter=" + shellQuote(name) + " 2>&1",
                                  &output);
    const std::string outcome = readFile(outcomeFile);
    // The first line is the word, the rest the details: "failed", newline, "a.cpp:12: text" gives
    // "failed" and "a.cpp:12: text". Without a newline the whole content is the word and the
    // details stay empty.
    const size_t end = outcome.find('\n');
    const std::string word = outcome.substr(0, end);
    std::string details = end == std::string::npos ? "" : outcome.substr(end + 1);
    while (!details.empty() && details.back() == '\n')
        details.pop_back();
    // Asked before the status, because a refused child exits with 0.
    if (word == "refused") {
        *reason = "needs network namespaces: this process cannot make them (" + why +
                  "), and a user namespace to make them in is refused here (" + details + ")";
        return NetNamespaceRoute::Skipped;
    }
    // Both are required: a child can write "passed" and still end badly while shutting down.
    if (status == 0 && word == "passed")
        return NetNamespaceRoute::RanInUserNamespace;
    if (status == 0 && word == "skipped") {
        *reason = details;
        return NetNamespaceRoute::Skipped;
    }
    if (word == "failed")
        ADD_FAILURE() << "The case failed in its user namespace:\n" << details;
    else
        ADD_FAILURE() << "The case's run in its user namespace ended with status " << status
                      << (word.empty() ? " before the case ended" : " after it " + word);
    std::printf("The run in the user namespace:\n%s", output.c_str());
    // The route says only where the case ran. A failure has already been added to the current
    // test, so the caller need not run the body again.
    return NetNamespaceRoute::RanInUserNamespace;
}

} // namespace

std::string netNamespaceUnavailableReason()
{
    // The override makes the parent behave like a process without the right to make namespaces.
    // The child ignores it, or it would refuse itself the namespaces it was started for.
    if (!g_inUserNamespace && (routeOverride() == "user" || routeOverride() == "refused"))
        return "TV_TEST_NET_NAMESPACE=" + routeOverride() + " takes this process for one that cannot make namespaces";
    std::string reason;
    // An empty body makes this a mere probe: a namespace is made, its loopback brought up, and the
    // worker thread ends.
    if (!runInNetNamespace([] {}, &reason))
        return reason;
    return "";
}

// reason is written only when the result is Skipped, and must not be null then.
NetNamespaceRoute netNamespaceRoute(std::string *reason)
{
    const std::string why = netNamespaceUnavailableReason();
    if (why.empty())
        return NetNamespaceRoute::Here;
    if (g_inUserNamespace) {
        *reason = "cannot make network namespaces in its user namespace: " + why;
        return NetNamespaceRoute::Skipped;
    }
    return runInUserNamespace(why, reason);
}

// Has to run before the tests and before any thread is started, since unshare refuses a new user
// namespace to a process with several threads. Without the variable it does nothing.
void enterUserNamespaceWhenAsked()
{
    const char *variable = std::getenv(OutcomeVariable);
    if (!variable)
        return;
    const std::string outcomeFile = variable;
    // Removed after its value is copied, so that programs the case starts do not inherit it.
    unsetenv(OutcomeVariable);
    const std::string failure = enterUserNamespace();
    // The child ends with the test program that waits for it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!failure.empty()) {
        // The word and reason that runInUserNamespace reads back; no test runs in this child.
        std::ofstream(outcomeFile) << "refused\n" << failure << "\n";
        std::exit(0);
    }
    g_inUserNamespace = true;
    // The listener list takes ownership of the writer and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new OutcomeWriter(outcomeFile));
}

// unshare moves only the calling thread, so a worker is used and the rest of the process keeps its
// network. Sockets opened and threads started by body belong to the new namespace. An exception
// that leaves body ends the process, as in any std::thread.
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
    // Written on success too, as an empty string; a null pointer is allowed here.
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

// Looks at least once, even with msecs at 0, then again after pauses of 20 ms. prefix goes
// directly before "ip", so it needs its own trailing space, as in "ip netns exec a ".
bool waitForLinkUp(const std::string &name, const std::string &prefix, int msecs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs);
    std::string output;
    do {
        output.clear();
        // "state UP" is the operational state, not the administrative flag: one end of a veth pair
        // reaches it only when the other end is up as well.
        if (runCommand(prefix + "ip -o link show " + name + " 2>&1", &output) == 0 &&
            output.find("state UP") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    fprintf(stderr, "link %s not up: %s\n", name.c_str(), output.c_str());
    return false;
}

} // namespace TvTest

#include "Peer.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TvTest
{

std::string sourceDir()
{
    const char *env = std::getenv("TV_SOURCE_DIR");
    if (env && *env)
        return env;
    return TV_SOURCE_DIR_DEFAULT;
}

int runCommand(const std::string &command, std::string *output)
{
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        if (output)
            output->append(buf, n);
    int status = pclose(p);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;
}

std::string shellQuote(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

int runFfmpeg(const std::string &arguments, std::string *output)
{
    return runCommand("ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments, output);
}

std::string makeWithFfmpeg(const std::string &arguments, const std::string &extension)
{
    char folder[] = "/tmp/tv-ffmpeg-XXXXXX";
    if (!mkdtemp(folder))
        return {};
    const std::string path = std::string(folder) + "/media." + extension;
    std::string bytes;
    if (runFfmpeg(arguments + " '" + path + "' 2>&1") == 0) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path.c_str());
    rmdir(folder);
    return bytes;
}

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start(const std::vector<std::string> &argv, const std::vector<int> &cpus)
{
    if (argv.empty())
        return false;
    cpu_set_t affinity;
    CPU_ZERO(&affinity);
    for (int cpu : cpus) {
        if (cpu < 0 || cpu >= CPU_SETSIZE)
            return false;
        CPU_SET(cpu, &affinity);
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // A test that dies without its tear-down (a sanitizer's abort, a crash) takes its peers with it: a peer left
        // running holds the test's output open and ctest waits for it until the time-out.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        if (!cpus.empty() && sched_setaffinity(0, sizeof affinity, &affinity) != 0)
            _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        setpgid(0, 0);
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    m_pid = pid;
    if (m_reader.joinable()) {
        // The output of a process started before without a stop.
        m_stopReading = true;
        m_reader.join();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
        m_taken = 0;
        m_ended = false;
    }
    m_stopReading = false;
    m_reader = std::thread([this, fd = fds[0]] { readOutput(fd); });
    return true;
}

void PeerProcess::readOutput(int fd)
{
    char buf[4096];
    while (!m_stopReading) {
        // Woken now and then to see whether stop() asks it to end: a child of the process may hold the pipe open
        // after the process itself has gone.
        pollfd pfd{fd, POLLIN, 0};
        const int r = poll(&pfd, 1, 100);
        if (r < 0 && errno != EINTR)
            break;
        if (r <= 0)
            continue;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.append(buf, static_cast<size_t>(n));
        m_arrived.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_arrived.notify_all();
}

namespace
{
// What lastLines keeps.
constexpr size_t SeenLines = 20;
} // namespace

std::string PeerProcess::waitForLine(const std::string &prefix, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        size_t nl;
        while ((nl = m_pending.find('\n', m_taken)) != std::string::npos) {
            std::string line = m_pending.substr(m_taken, nl - m_taken);
            m_taken = nl + 1;
            // What was taken goes once it is half of what is kept: a long backlog read line by line is not moved
            // for every line.
            if (m_taken * 2 > m_pending.size()) {
                m_pending.erase(0, m_taken);
                m_taken = 0;
            }
            m_seen.push_back(line);
            if (m_seen.size() > SeenLines)
                m_seen.pop_front();
            if (line.compare(0, prefix.size(), prefix) == 0)
                return line.substr(prefix.size());
        }
        if (m_ended || !m_reader.joinable())
            return "";
        if (m_arrived.wait_until(lock, deadline) == std::cv_status::timeout &&
            m_pending.find('\n', m_taken) == std::string::npos)
            return "";
    }
}

std::string PeerProcess::lastLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    for (const std::string &line : m_seen)
        text += line + "\n";
    return text.empty() ? "(no line)\n" : text;
}

int PeerProcess::waitForPort(int timeoutMs)
{
    std::string rest = waitForLine("PORT ", timeoutMs);
    if (rest.empty())
        return -1;
    return std::atoi(rest.c_str());
}

bool PeerProcess::running() const
{
    if (m_pid <= 0)
        return false;
    return waitpid(m_pid, nullptr, WNOHANG) == 0;
}

void PeerProcess::stop()
{
    if (m_pid > 0) {
        kill(-m_pid, SIGTERM);
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) != 0)
                goto reaped;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(-m_pid, SIGKILL);
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    reaped:
        m_pid = -1;
    }
    if (m_reader.joinable()) {
        m_stopReading = true;
        m_reader.join();
    }
}

bool PeerProcess::servesTcpPort(int port) const
{
    return running() && hasLocalTcpSocket(port, {"0A", "01"}, m_pid);
}

bool PeerProcess::startServing(const std::vector<std::string> &argv, int port, int timeoutMs)
{
    if (!start(argv))
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // What the wait saw decides: a one-client server that accepts between the look at its sockets and the look at the
    // table is missed by a second look, and would be stopped while it serves.
    bool serving = false;
    while (running() && !(serving = servesTcpPort(port)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (serving)
        return true;
    stop();
    return false;
}

namespace
{

constexpr int FreePortAttempts = 3;
// Xvfb names its display within a second on an idle machine and took up to 12 s on a loaded one: the software GL
// driver it loads runs its thread on every core of the machine in turn, so the whole machine's load counts, not only
// that of the cores the test runs on. The wait ends as soon as it has named one.
constexpr int XvfbStartMs = 60000;
constexpr int XvfbAttempts = 3;
// On a machine loaded by a whole test run openbox may take far longer than its usual second to take the screen; the
// wait ends as soon as it has.
constexpr int OpenboxStartMs = 60000;
constexpr int OpenboxAttempts = 3;

// Inodes of the sockets process pid holds open.
std::set<std::string> socketInodes(pid_t pid)
{
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind("socket:[", 0) == 0 && target.back() == ']')
            inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

// Inodes of the sockets process owner holds open and this process does not: until its exec a forked peer holds this
// process's sockets too, and those are not its own.
std::set<std::string> ownSocketInodes(pid_t owner)
{
    std::set<std::string> owned = socketInodes(owner);
    for (const std::string &inode : socketInodes(getpid()))
        owned.erase(inode);
    return owned;
}

} // namespace

bool PeerProcess::servesXDisplay(int number) const
{
    if (!running())
        return false;
    const std::set<std::string> owned = ownSocketInodes(m_pid);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::ifstream in("/proc/net/unix");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, name;
        if (!(fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> name))
            continue;
        // 00010000: the socket accepts connections.
        if ((name == path || name == "@" + path) && flags == "00010000" && owned.count(inode))
            return true;
    }
    return false;
}

std::string startXvfb(PeerProcess &server, const std::vector<std::string> &arguments, std::string *why)
{
    std::vector<std::string> argv{"Xvfb", "-displayfd", "1"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string reason;
    for (int attempt = 0; attempt < XvfbAttempts; ++attempt) {
        server.stop();
        if (!server.start(argv)) {
            reason = "Xvfb could not be started";
            continue;
        }
        const auto started = std::chrono::steady_clock::now();
        const std::string number = server.waitForLine("", XvfbStartMs);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            reason = std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(XvfbStartMs)
                         ? "Xvfb named no display within " + std::to_string(XvfbStartMs) + " ms"
                         : "Xvfb ended before it named a display";
        else if (!server.servesXDisplay(std::atoi(number.c_str())))
            reason = "Xvfb does not serve the display :" + number + " it named";
        else
            return ":" + number;
    }
    server.stop();
    if (why)
        *why = reason + " (" + std::to_string(XvfbAttempts) + " tries)";
    return {};
}

bool startOpenbox(PeerProcess &manager, const std::string &display, std::string *why)
{
    // env execs openbox: the peer's process is openbox's own.
    const std::vector<std::string> argv{"env", "DISPLAY=" + display, "openbox", "--sm-disable"};
    const std::string check = "xprop -display " + shellQuote(display) + " -root _NET_SUPPORTING_WM_CHECK";
    const auto takesTheScreen = [&] {
        std::string output;
        return runCommand(check, &output) == 0 && output.find("window id") != std::string::npos;
    };
    std::string reason;
    for (int attempt = 0; attempt < OpenboxAttempts; ++attempt) {
        manager.stop();
        if (!manager.start(argv)) {
            reason = "openbox could not be started";
            continue;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(OpenboxStartMs);
        while (manager.running() && !takesTheScreen() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (manager.running() && takesTheScreen())
            return true;
        // A live openbox that has not taken the screen in time is not restarted: a fresh one would fare no better.
        if (manager.running()) {
            reason = "openbox did not take the screen " + display + " within " + std::to_string(OpenboxStartMs) + " ms";
            break;
        }
        reason = "openbox ended before it took the screen " + display + " (its output above)";
    }
    manager.stop();
    if (why)
        *why = reason;
    return false;
}

bool hasLocalTcpSocket(int port, std::initializer_list<const char *> states, pid_t owner)
{
    std::set<std::string> owned;
    if (owner > 0)
        owned = ownSocketInodes(owner);
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (local.size() <= 5 || local.compare(local.size() - 5, 5, wanted) != 0)
            continue;
        if (owner > 0 && !owned.count(inode))
            continue;
        for (const char *s : states)
            if (state == s)
                return true;
    }
    return false;
}

int startOnFreeTcpPort(const std::function<bool(int port)> &start, const std::function<int()> &offer)
{
    for (int attempt = 0; attempt < FreePortAttempts; ++attempt) {
        const int port = offer ? offer() : freeTcpPort();
        if (port <= 0)
            return -1;
        if (start(port))
            return port;
    }
    return -1;
}

namespace
{
// Binds a TCP socket to address:port (0: the kernel's choice) and closes it: the port it got, -1 when the bind failed.
int bindAndRelease(in_addr_t address, int port)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(address);
    a.sin_port = htons(uint16_t(port));
    socklen_t len = sizeof a;
    int bound = -1;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        bound = ntohs(a.sin_port);
    close(s);
    return bound;
}
} // namespace

int freeTcpPort()
{
    return bindAndRelease(INADDR_LOOPBACK, 0);
}

int freeListeningPort()
{
    int low = 32768;
    int high = 60999;
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range >> low >> high;
    // Below the ephemeral range where it leaves room (the default leaves 1024-32767), else above it.
    const bool below = low - 1024 >= 4096;
    const int first = below ? std::max(1024, low / 2) : high + 1;
    const int last = below ? low - 1 : 65535;
    if (last - first < 256)
        return -1;
    static std::mt19937 pick(std::random_device{}() ^ unsigned(getpid()));
    std::uniform_int_distribution<int> within(first, last);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = within(pick);
        // The program's default command service port: a viewer of the machine's own may start on it later.
        if (port == 25001)
            continue;
        if (bindAndRelease(INADDR_ANY, port) == port)
            return port;
    }
    return -1;
}

double processCpuSeconds(pid_t pid)
{
    if (pid <= 0)
        return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return 0;
    // After the name: the state (field 3) ... utime and stime (fields 14 and 15).
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::atof(field.c_str());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

} // namespace TvTest

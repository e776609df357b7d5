#pragma once
// Starting and stopping the processes that tests talk to (peers), and running
// tools such as ffmpeg to make media at test time.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace TvTest
{

// The project's source folder (for tests/peers scripts).
std::string sourceDir();

// Runs a command through /bin/sh; returns its exit status, output in *output when given.
int runCommand(const std::string &command, std::string *output = nullptr);
// text as one word of a /bin/sh command, whatever its blanks and quotes.
std::string shellQuote(const std::string &text);

// The one way tests run the ffmpeg tool: quiet, never asking, overwriting;
// arguments are passed to the shell as they stand (quote paths).
int runFfmpeg(const std::string &arguments, std::string *output = nullptr);
// The bytes ffmpeg writes for arguments into a file of the given extension
// (the output path is added last); empty when ffmpeg fails.
std::string makeWithFfmpeg(const std::string &arguments, const std::string &extension);

// A child process whose standard output is read line by line. The destructor
// stops it (SIGTERM, then SIGKILL after a grace period) whatever the test's outcome.
class PeerProcess
{
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    // Starts argv[0] with the given arguments; returns false when it cannot be started. With cpus, the child runs on
    // those CPUs alone (set between fork and exec, so every thread it starts inherits them).
    bool start(const std::vector<std::string> &argv, const std::vector<int> &cpus = {});
    // Waits for a line beginning with prefix; returns the rest of the line, or "" on time-out/exit. The default
    // deadline holds on a loaded machine (a Python peer that imports GStreamer starts in seconds there); the wait
    // ends as soon as the line comes.
    std::string waitForLine(const std::string &prefix, int timeoutMs = 60000);
    // Convenience: waits for "PORT n" and returns n, or -1.
    int waitForPort(int timeoutMs = 60000);
    // The last lines the waits read from the process (those they skipped too), for a failure's message.
    std::string lastLines() const;
    void stop();
    bool running() const;
    // Whether this process runs and holds a TCP socket of its own on local port `port`, listening or connected
    // (read from /proc: a one-client server is not used up by a probe, and another process's socket there does not
    // count).
    bool servesTcpPort(int port) const;
    // Starts argv and waits until its own process serves TCP port `port` (see servesTcpPort); false, and the process
    // stopped, when it exits first (another process held the port) or timeoutMs runs out.
    bool startServing(const std::vector<std::string> &argv, int port, int timeoutMs = 60000);
    // Whether this process runs and listens on X display `number`'s local socket (abstract or in /tmp/.X11-unix).
    bool servesXDisplay(int number) const;
    pid_t pid() const { return m_pid; }

private:
    // Reads the process's output as it comes, whether or not a test waits for a line: a peer that writes a line per
    // request would otherwise stall in its write once the pipe is full, and with it every new session.
    void readOutput(int fd);

    pid_t m_pid = -1;
    std::thread m_reader;
    std::atomic<bool> m_stopReading{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    // What the reader read and no wait has taken yet, and whether the output has ended.
    std::string m_pending;
    size_t m_taken = 0;
    bool m_ended = false;
    std::deque<std::string> m_seen;
};

// Asks the kernel for a free TCP port on 127.0.0.1 (for peers that cannot take port 0).
int freeTcpPort();

// A TCP port free now on every address, for a program that is told it and listens on it seconds later: outside the
// kernel's range of ephemeral ports (/proc/sys/net/ipv4/ip_local_port_range), which the kernel hands to any other
// process's outgoing connection or bind on port 0 in the meantime. -1 when none is found.
int freeListeningPort();

// Starts a peer that cannot take port 0 on a free port of 127.0.0.1; returns the port it serves, -1 when no try
// succeeded. Another process may take the port between its choice and the peer's bind: start(port) starts the peer
// there and says whether the peer's own process serves it (stopping it when not), and each of a few tries takes a
// fresh port from offer (freeTcpPort when empty).
int startOnFreeTcpPort(const std::function<bool(int port)> &start, const std::function<int()> &offer = {});

// Starts Xvfb on a display number of its own choice (-displayfd) with the further arguments given; returns the display
// (":n") once Xvfb's own process serves it, "" when no try did, with the reason in *why. A try whose Xvfb ends or
// names no display in time, or does not serve the one it named, is stopped and a fresh Xvfb started.
std::string startXvfb(PeerProcess &server, const std::vector<std::string> &arguments, std::string *why = nullptr);

// Starts the openbox window manager on display (":n") and waits until it has taken the screen; an openbox that ends
// first is started again (up to three tries). False, with the reason in *why and the process stopped, when none did.
bool startOpenbox(PeerProcess &manager, const std::string &display, std::string *why = nullptr);

// True when a TCP socket on local port `port` is in one of the states given in /proc/net/tcp's hexadecimal form
// ("0A" listening, "01" established), held by process owner when it is above 0 (and not by this process).
bool hasLocalTcpSocket(int port, std::initializer_list<const char *> states, pid_t owner = -1);

// A process's CPU time so far (user and system, all its threads), in seconds; 0 when it has gone.
double processCpuSeconds(pid_t pid);

} // namespace TvTest

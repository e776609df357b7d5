#pragma once
// Starting and stopping the processes that tests talk to (peers), and running
// tools such as ffmpeg to make media at test time.
#include <string>
#include <sys/types.h>
#include <vector>

namespace TvTest {

// The project's source folder (for tests/peers scripts).
std::string sourceDir();

// Runs a command through /bin/sh; returns its exit status, output in *output when given.
int runCommand(const std::string &command, std::string *output = nullptr);

// The one way tests run the ffmpeg tool: quiet, never asking, overwriting;
// arguments are passed to the shell as they stand (quote paths).
int runFfmpeg(const std::string &arguments, std::string *output = nullptr);
// The bytes ffmpeg writes for arguments into a file of the given extension
// (the output path is added last); empty when ffmpeg fails.
std::string makeWithFfmpeg(const std::string &arguments, const std::string &extension);

// A child process whose standard output is read line by line. The destructor
// stops it (SIGTERM, then SIGKILL after a grace period) whatever the test's outcome.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    // Starts argv[0] with the given arguments; returns false when it cannot be started.
    bool start(const std::vector<std::string> &argv);
    // Waits for a line beginning with prefix; returns the rest of the line, or "" on time-out/exit.
    std::string waitForLine(const std::string &prefix, int timeoutMs = 20000);
    // Convenience: waits for "PORT n" and returns n, or -1.
    int waitForPort(int timeoutMs = 20000);
    void stop();
    bool running() const;
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_pending;
};

// Asks the kernel for a free TCP port on 127.0.0.1 (for peers that cannot take port 0).
int freeTcpPort();

} // namespace TvTest

#include "support/PulsePeer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include <sys/stat.h>

namespace TvTest
{

namespace
{

std::atomic<bool> g_quickExit{false};

constexpr int PulseStartTimeoutMs = 15000;
constexpr int PulsePollMs = 100;
// A daemon whose test program was killed (and so never stopped it) ends once
// no client has used it for this long; Qt stays connected while a program runs.
constexpr int PulseIdleExitSeconds = 30;

} // namespace

namespace
{

PulsePeer *g_shared = nullptr;
bool g_sharedStarted = false;
std::string g_sharedWhy;

// Stops the daemon at the end of the run: the quick exit skips destructors,
// and a daemon left behind would keep the run's output open.
class SharedPulseEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete g_shared;
        g_shared = nullptr;
    }
};

} // namespace

PulsePeer *sharedPulse(std::string *why)
{
    if (!g_shared && g_sharedWhy.empty()) {
        requestQuickExit();
        g_shared = new PulsePeer();
        ::testing::AddGlobalTestEnvironment(new SharedPulseEnvironment());
        g_sharedStarted = g_shared->start(&g_sharedWhy);
    }
    if (why)
        *why = g_sharedWhy.empty() && !g_shared ? "the daemon was stopped" : g_sharedWhy;
    return g_sharedStarted ? g_shared : nullptr;
}

void requestQuickExit()
{
    g_quickExit = true;
}

bool quickExitRequested()
{
    return g_quickExit;
}

PulsePeer::PulsePeer()
{
    const char *previous = std::getenv("PULSE_SERVER");
    m_hadServer = previous != nullptr;
    if (previous)
        m_previousServer = previous;
}

PulsePeer::~PulsePeer()
{
    stopRecording();
    m_daemon.stop();
    if (m_hadServer)
        setenv("PULSE_SERVER", m_previousServer.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

bool PulsePeer::start(std::string *why)
{
    const std::string run = m_dir.path() + "/run";
    mkdir(run.c_str(), 0700);
    std::string config;
    config += "load-module module-native-protocol-unix auth-anonymous=1 socket=" + run + "/native\n";
    config += "load-module module-null-sink sink_name=nullsink rate=" + std::to_string(SinkRate) + "\n";
    // The microphone is a plain source over the monitor of a second null sink
    // that a sine plays into: pulse's sine source delivers in two-second
    // blocks, and Qt lists no monitor as an input.
    config += "load-module module-null-sink sink_name=micsink rate=" + std::to_string(SinkRate) + "\n";
    config += "load-module module-sine sink=micsink frequency=" + std::to_string(SineFrequency) + "\n";
    config += "load-module module-remap-source source_name=mic master=micsink.monitor\n";
    config += "set-default-sink nullsink\nset-default-source mic\n";
    const std::string file = m_dir.write("default.pa", config);
    if (!m_daemon.start({"/usr/bin/env", "XDG_RUNTIME_DIR=" + run, "HOME=" + m_dir.path(), "pulseaudio", "-n", "-F",
                         file, "--daemonize=no", "--exit-idle-time=" + std::to_string(PulseIdleExitSeconds),
                         "--use-pid-file=no", "--disable-shm=yes", "--log-level=error", "--log-target=stderr"})) {
        if (why)
            *why = "pulseaudio cannot be started";
        return false;
    }
    setenv("PULSE_SERVER", server().c_str(), 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(PulseStartTimeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (runCommand("pactl info >/dev/null 2>&1") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(PulsePollMs));
    }
    if (why)
        *why = "pulseaudio did not answer";
    return false;
}

bool PulsePeer::startRecording()
{
    stopRecording();
    // The last recording goes, so that what recorded() holds is this one's only.
    std::remove(m_dir.file("record.raw").c_str());
    m_recorder = std::make_unique<PeerProcess>();
    // --raw keeps the file a plain sample stream that can be read while it grows.
    return m_recorder->start({"/usr/bin/env", "PULSE_SERVER=" + server(), "parecord", "--raw", "-d", "nullsink.monitor",
                              "--rate=" + std::to_string(SinkRate), "--channels=1", "--format=s16le",
                              "--latency-msec=20", m_dir.file("record.raw")});
}

std::vector<int16_t> PulsePeer::recorded() const
{
    std::vector<int16_t> samples;
    std::ifstream in(m_dir.file("record.raw"), std::ios::binary);
    int16_t value;
    while (in.read(reinterpret_cast<char *>(&value), sizeof value))
        samples.push_back(value);
    return samples;
}

void PulsePeer::stopRecording()
{
    if (m_recorder)
        m_recorder->stop();
    m_recorder.reset();
}

double toneShare(const std::vector<int16_t> &samples, int rate, double frequency)
{
    // Measured in windows of 20 ms and summed: a gap or a phase jump (a late
    // block on a loaded machine) costs only the window it falls in, where one
    // measure over the whole capture would lose most of the tone to it.
    const size_t window = std::max<size_t>(size_t(rate / 50), 16);
    const double w = 2 * M_PI * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    double power = 0, reference = 0;
    for (size_t begin = 0; begin < samples.size(); begin += window) {
        const size_t end = std::min(samples.size(), begin + window);
        double s1 = 0, s2 = 0, total = 0;
        for (size_t i = begin; i < end; ++i) {
            const double v = samples[i];
            const double s = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
            total += v * v;
        }
        // A pure tone of N samples gives power N^2 A^2 / 4 and total N A^2 / 2.
        power += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        reference += total * double(end - begin) / 2.0;
    }
    return reference > 0 ? power / reference : 0;
}

double rms(const std::vector<int16_t> &samples, size_t begin, size_t end)
{
    end = std::min(end, samples.size());
    if (begin >= end)
        return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - begin));
}

} // namespace TvTest

#pragma once
// A PulseAudio daemon of the test's own (no systemd): a null sink as the
// default output, whose monitor a recorder captures, and a sine tone as the
// default input standing in for a microphone. PULSE_SERVER points at it while
// the object lives, so Qt's audio reaches it.
#include "support/Peer.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace TvTest
{

class PulsePeer
{
public:
    static constexpr int SinkRate = 48000;
    static constexpr int SineFrequency = 440;

    PulsePeer();
    ~PulsePeer();
    PulsePeer(const PulsePeer &) = delete;
    PulsePeer &operator=(const PulsePeer &) = delete;

    // Starts the daemon and waits until it answers; false (with *why) otherwise.
    bool start(std::string *why = nullptr);
    std::string server() const { return "unix:" + m_dir.path() + "/run/native"; }

    // Records the sink's monitor (mono signed 16-bit at SinkRate) until stopRecording.
    bool startRecording();
    // Ends the recording (the recorder writes out what it holds).
    void stopRecording();
    // The samples of the last recording.
    std::vector<int16_t> recorded() const;

private:
    TempDir m_dir;
    PeerProcess m_daemon;
    std::unique_ptr<PeerProcess> m_recorder;
    std::string m_previousServer;
    bool m_hadServer = false;
};

// Energy of the signal at a frequency against its total energy (0..1), by the
// Goertzel filter over the samples.
double toneShare(const std::vector<int16_t> &samples, int rate, double frequency);
// Root mean square of the samples in [begin, end).
double rms(const std::vector<int16_t> &samples, size_t begin, size_t end);

// The one daemon of a test program, started at the first call and stopped at
// the end of the run: Qt's audio engine binds to the first server it meets
// for the whole process, so every test of a program must use the same one.
// Also asks for the quick exit. Null (with *why) when it cannot start.
PulsePeer *sharedPulse(std::string *why);

// A test program that uses Qt's audio asks for the quick exit: Qt 6.4's audio
// engine may crash in its global destructor at process exit.
void requestQuickExit();
bool quickExitRequested();

} // namespace TvTest

#pragma once
// What the audio thread tests share: a PulseAudio daemon for the whole
// program with the real module table, and audio frames made by ffmpeg.
#include "acquisition/frames/Frame.h"
#include "support/PulsePeer.h"

#include <QSharedPointer>

#include <functional>
#include <string>
#include <vector>

namespace AudioThreadTest
{

// Starts the daemon once and registers the real modules; false (with *why) when either fails.
bool audioEnvironment(std::string *why);
TvTest::PulsePeer &pulse();

// G.711 a-law of a 1 kHz tone at 8 kHz, cut into frames of 20 ms (160 bytes).
std::vector<std::string> alawToneFrames(double seconds);
// An audio frame of the data type carrying the bytes.
QSharedPointer<Frame> audioFrame(uint32_t code, const std::string &bytes);

// Runs the calling thread's events until the condition holds or the time is over.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);

} // namespace AudioThreadTest

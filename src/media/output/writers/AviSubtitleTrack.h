#pragma once
// The AVI writer's subtitle stream: one SubRip entry per video frame with the
// frame's date (and the recording's title), entries back to back from
// 00:00:00,000, packed at the end into one GAB2 chunk.

#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AviSubtitles
{
// The collected text stays below this many bytes; later entries are dropped.
constexpr size_t MaxTextBytes = 1000000;
// Room counted beside each entry when testing that cap.
constexpr size_t EntryReserve = 28;
// Longest entry text; a longer title is cut to fit.
constexpr size_t MaxEntryBytes = 1063;
// Length of the last entry when no earlier interval is known (one AVI video chunk).
constexpr int64_t DefaultLastEntryMs = 33;
// Bytes of the payload before the text.
constexpr uint32_t PayloadHeaderBytes = 25;
} // namespace AviSubtitles

class AviSubtitleTrack
{
public:
    // Called after each video chunk written, with the frame's time.
    void addEntry(const TkCore::Timeval &frameTime, const TkCore::String &title);
    // Closes the entry the last frame opened; called once when the file ends.
    void finish(const TkCore::String &title);

    uint32_t entryCount() const { return m_counter; }
    size_t textSize() const { return m_text.size(); }
    const std::string &text() const { return m_text; }
    // "GAB2", the stream name "Time" and the text.
    std::vector<uint8_t> payload() const;

private:
    void append(const TkCore::Timeval &date, int64_t intervalUs, const TkCore::String &title);

    uint32_t m_counter = 0;
    int64_t m_runningUs = 0;
    int64_t m_lastIntervalUs = -1;
    TkCore::Timeval m_previousFrameTime;
    std::string m_text;
};

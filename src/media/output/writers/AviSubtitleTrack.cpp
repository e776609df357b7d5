/*
 * Builds SubRip text in memory from a run of frame times and packs it into one binary payload. An
 * entry needs an end time, so a frame time after the first writes the entry of the frame before
 * it, and a closing call writes the last. Entry clocks come from a microsecond total starting at
 * zero, while the frame's own date is only text inside the entry.
 */
#include "media/output/writers/AviSubtitleTrack.h"

#include "media/output/writers/RiffBytes.h"
#include "toolkit/core/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Formatted as UTC so that no zone offset shifts the elapsed time: 1500000 us gives 00:00:01,500.
std::string srtClock(int64_t us)
{
    timeval tv{};
    tv.tv_sec = time_t(us / 1000000);
    tv.tv_usec = suseconds_t(us % 1000000);
    char buf[64];
    if (TkCore::formatTimevalUtcMillis("%H:%M:%S", &tv, buf, sizeof buf) < 0)
        return "00:00:00,000";
    return buf;
}

std::string localDate(const TkCore::Timeval &t)
{
    timeval tv{};
    tv.tv_sec = time_t(t.seconds());
    tv.tv_usec = suseconds_t(t.microseconds());
    char buf[128];
    if (TkCore::formatTimeval("%Y-%m-%d %H:%M:%S", &tv, buf, sizeof buf) < 0)
        return std::string();
    return buf;
}

// Cuts text to at most n bytes without splitting a UTF-8 sequence.
std::string cutUtf8(const std::string &text, size_t n)
{
    if (text.size() <= n)
        return text;
    // text[end] is the first byte dropped. While it is a continuation byte the cut would fall
    // inside a character, so it moves back to the lead byte.
    size_t end = n;
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

int64_t microsOf(const TkCore::Timeval &t)
{
    return t.seconds() * 1000000 + t.microseconds();
}

} // namespace

void AviSubtitleTrack::addEntry(const TkCore::Timeval &frameTime, const TkCore::String &title)
{
    if (m_previousFrameTime.isNull()) {
        // The first frame only opens the first entry.
        m_previousFrameTime = frameTime;
        return;
    }
    int64_t interval = 0;
    // A null time still writes an entry, of zero length, and the next interval is measured from
    // the old time.
    if (!frameTime.isNull())
        interval = microsOf(frameTime) - microsOf(m_previousFrameTime);
    append(m_previousFrameTime, interval, title);
    if (!frameTime.isNull())
        m_previousFrameTime = frameTime;
}

void AviSubtitleTrack::finish(const TkCore::String &title)
{
    if (m_previousFrameTime.isNull())
        return;
    // The last frame has no successor: it lasts as long as the one before.
    const int64_t interval = m_lastIntervalUs > 0 ? m_lastIntervalUs : AviSubtitles::DefaultLastEntryMs * 1000;
    append(m_previousFrameTime, interval, title);
    m_previousFrameTime = TkCore::Timeval();
}

void AviSubtitleTrack::append(const TkCore::Timeval &date, int64_t intervalUs, const TkCore::String &title)
{
    // Times going back would make entries run backwards.
    intervalUs = std::max<int64_t>(intervalUs, 0);
    ++m_counter;
    const int64_t start = m_runningUs;
    const int64_t end = start + intervalUs;
    m_runningUs = end;
    // Zero intervals are not remembered, so finish() never reuses one for the last entry.
    if (intervalUs > 0)
        m_lastIntervalUs = intervalUs;

    std::string entry = std::to_string(m_counter) + "\r\n" + srtClock(start) + " --> " + srtClock(end) + "\r\n";
    const std::string dateText = localDate(date) + "\r\n\r\n";
    if (!title.isEmpty()) {
        // Only the title gives way to the cap; the 2 is its line break. With 34 bytes of number
        // and clocks and 23 of date, 1004 are left.
        const size_t room = AviSubtitles::MaxEntryBytes > entry.size() + dateText.size() + 2
                                ? AviSubtitles::MaxEntryBytes - entry.size() - dateText.size() - 2
                                : 0;
        entry += cutUtf8(title.c_str(), room) + "\r\n";
    }
    entry += dateText;
    if (entry.size() + AviSubtitles::EntryReserve + m_text.size() < AviSubtitles::MaxTextBytes)
        m_text += entry;
}

std::vector<uint8_t> AviSubtitleTrack::payload() const
{
    std::vector<uint8_t> out;
    out.reserve(AviSubtitles::PayloadHeaderBytes + m_text.size());
    for (char c : std::string("GAB2"))
        out.push_back(uint8_t(c));
    out.push_back(0);
    RiffBytes::appendLe16(out, 2);
    RiffBytes::appendLe32(out, 8);
    // Two bytes per letter make up the 8 announced just before.
    for (char c : std::string("Time")) {
        out.push_back(uint8_t(c));
        out.push_back(0);
    }
    RiffBytes::appendLe16(out, 4);
    RiffBytes::appendLe32(out, uint32_t(m_text.size()));
    out.insert(out.end(), m_text.begin(), m_text.end());
    return out;
}

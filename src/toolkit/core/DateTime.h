#pragma once
// Clock readings and date/time texts on the platform's plain time types.
// Calendar texts use strftime rules; "local" is the process time zone.

#include <cstdint>
#include <ctime>
#include <sys/time.h>

namespace TkCore
{

// Fills tv with the current UTC time; when zone is not null it receives two
// 32-bit integers: the standard bias in minutes (UTC = local + bias) and 1
// while daylight saving is in force. Returns 0.
int getTimeOfDay(timeval *tv, void *zone);

// Wall-clock milliseconds since 1970-01-01 UTC.
int64_t nowMsecs();

// Milliseconds of the monotonic clock (arbitrary origin): for durations,
// pacing and stopwatches, which a wall-clock step must not disturb.
int64_t monotonicMsecs();

int64_t timevalDiffMsecs(const timeval *a, const timeval *b);
bool timevalIsElapsed(const timeval *start, const timeval *now, int64_t ms);

// "%lu,%06ld": seconds, a comma, six-digit microseconds. Returns the count
// written, or -1 when cut to size.
int timevalToString(const timeval *tv, char *buf, int size);
// Scans the same text; always stores both fields (0 when not read) and
// returns the number of fields read, -1 for an empty text.
int timevalFromString(timeval *tv, const char *text);

// strftime straight into buf; return strftime's count (0 when it did not fit).
int formatTime(const char *format, time_t t, char *buf, int size);
int formatTimeUtc(const char *format, time_t t, char *buf, int size);
int formatTm(const char *format, const tm *t, char *buf, int size);

// strftime of the seconds, then ",%06ld" microseconds (",%03ld" milliseconds
// for the Millis form). Return the count, or -1 when cut to size.
int formatTimeval(const char *format, const timeval *tv, char *buf, int size);
int formatTimevalUtc(const char *format, const timeval *tv, char *buf, int size);
int formatTimevalUtcMillis(const char *format, const timeval *tv, char *buf, int size);

void toUtcTm(const time_t *t, tm *out);
void toLocalTm(const time_t *t, tm *out);
// The UTC breakdown of t read back as local time: t minus the local offset.
time_t utcToLocalTime(time_t t);
// The local breakdown of t read back as local time: t itself, normalised.
time_t localTimeRoundTrip(time_t t);

// Local offset from UTC in seconds, positive east of Greenwich.
int utcOffsetSeconds();
// sign x (hours x 100 + minutes): +5:30 gives 530, -3:30 gives -330.
int utcOffsetHhmm();
// "+0530", "-0330", "+0100"; the sign is that of the offset in seconds.
int utcOffsetText(char *buf, int size);

} // namespace TkCore

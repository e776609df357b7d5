/*
 * Reads the wall and monotonic clocks, does arithmetic on timeval values, and turns times into
 * text and back. The formatters first break a time into tm fields, local or UTC, and then go
 * through formatTm or, when a fraction is appended, through stamp. The two report failure
 * differently: formatTm and its callers return 0, while stamp and the other writers that use
 * finish return -1. The UTC offset functions all rest on utcToLocalTime, which depends on the time
 * zone of the process.
 */
#include "toolkit/core/DateTime.h"

#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{

// Intermediate strftime buffer of the time-stamped writers.
constexpr int StampBufferSize = 64;

// snprintf returns the length the whole text needs, without the terminator, so n >= size means it
// was cut. Eight characters in a buffer of 8 already give -1.
int finish(int n, int size)
{
    return (n < 0 || n >= size) ? -1 : n;
}

int stamp(const char *format, const tm *t, const char *suffixFormat, long fraction, char *buf, int size)
{
    if (!buf || size <= 0)
        return -1;
    char head[StampBufferSize];
    // strftime returns 0 when the text does not fit and then leaves the buffer undefined. Emptying
    // head lets the fraction still be written on its own.
    if (std::strftime(head, sizeof head, format ? format : "", t) == 0)
        head[0] = '\0';
    return finish(std::snprintf(buf, static_cast<size_t>(size), suffixFormat, head, fraction), size);
}

// Reads an optionally signed decimal number as scanf's %ld would, at most
// width characters (sign included) when width > 0; saturates at the int64 range.
const char *scanLong(const char *p, int width, int64_t *out)
{
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    int limit = width > 0 ? width : INT_MAX;
    bool negative = false;
    if ((*p == '-' || *p == '+') && limit > 0) {
        negative = *p == '-';
        ++p;
        --limit;
    }
    uint64_t value = 0;
    const char *digits = p;
    while (limit > 0 && *p >= '0' && *p <= '9') {
        // The bound makes sure that value * 10 + 9 still fits. Once pinned at UINT64_MAX, the
        // value stays there while the remaining digits are consumed.
        if (value <= (UINT64_MAX - 9) / 10)
            value = value * 10 + static_cast<uint64_t>(*p - '0');
        else
            value = UINT64_MAX;
        ++p;
        --limit;
    }
    // No digit was read, as with a lone "-"; *out is left untouched.
    if (p == digits)
        return nullptr;
    if (value > static_cast<uint64_t>(INT64_MAX))
        *out = negative ? INT64_MIN : INT64_MAX;
    else
        *out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return p;
}

} // namespace

int getTimeOfDay(timeval *tv, void *zone)
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    if (tv) {
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = ts.tv_nsec / 1000;
    }
    if (zone) {
        // zone must have room for two int32 values: minutes west of UTC, without daylight saving,
        // and a daylight saving flag. One hour east of UTC gives -60.
        auto *z = static_cast<int32_t *>(zone);
        // Sets the global timezone read below; localtime_r is not required to do so.
        tzset();
        tm local;
        time_t now = ts.tv_sec;
        if (localtime_r(&now, &local)) {
            z[0] = static_cast<int32_t>(timezone / 60);
            z[1] = local.tm_isdst > 0 ? 1 : 0;
        } else {
            z[0] = 0;
            z[1] = 0;
        }
    }
    return 0;
}

int64_t nowMsecs()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Only differences between two results mean anything, as the starting point of this clock is
// unspecified.
int64_t monotonicMsecs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t timevalDiffMsecs(const timeval *a, const timeval *b)
{
    int64_t sec = static_cast<int64_t>(a->tv_sec) - b->tv_sec;
    int64_t usec = static_cast<int64_t>(a->tv_usec) - b->tv_usec;
    // Borrows a second: 5.2 s minus 3.7 s is first 2 s and -500000 us, then 1 s and 500000 us, so
    // 1500 ms. Results round down, so a difference of -0.5 ms gives -1.
    if (usec < 0) {
        usec += 1000000;
        sec -= 1;
    }
    return sec * 1000 + usec / 1000;
}

bool timevalIsElapsed(const timeval *start, const timeval *now, int64_t ms)
{
    int64_t sec = static_cast<int64_t>(start->tv_sec) + ms / 1000;
    int64_t usec = static_cast<int64_t>(start->tv_usec) + (ms % 1000) * 1000;
    // Carries into the seconds: 1.6 s plus 500 ms is 1 s and 1100000 us, then 2 s and 100000 us.
    // The deadline itself counts as elapsed.
    if (usec > 999999) {
        usec -= 1000000;
        sec += 1;
    }
    if (now->tv_sec != sec)
        return now->tv_sec > sec;
    return now->tv_usec >= usec;
}

int timevalToString(const timeval *tv, char *buf, int size)
{
    if (!buf || size <= 0)
        return -1;
    const int64_t sec = tv->tv_sec;
    int n;
    // Negative seconds in the 32-bit range keep their old unsigned text.
    if (sec < 0 && sec >= INT32_MIN)
        n = std::snprintf(buf, static_cast<size_t>(size), "%" PRIu32 ",%06ld", static_cast<uint32_t>(sec),
                          static_cast<long>(tv->tv_usec));
    else
        n = std::snprintf(buf, static_cast<size_t>(size), "%" PRId64 ",%06ld", sec, static_cast<long>(tv->tv_usec));
    return finish(n, size);
}

// Returns how many fields were read, as sscanf would, or -1 for null or empty text. Both fields
// are zeroed first, so a part that is absent reads as 0.
int timevalFromString(timeval *tv, const char *text)
{
    tv->tv_sec = 0;
    tv->tv_usec = 0;
    if (!text || !*text)
        return -1;
    int64_t sec = 0;
    const char *p = scanLong(text, 0, &sec);
    if (!p)
        return 0;
    tv->tv_sec = static_cast<time_t>(sec);
    if (*p != ',')
        return 1;
    int64_t usec = 0;
    // At most six characters are taken, and they count as whole microseconds: "12,000345" gives
    // 345 and "12,5" gives 5.
    if (!scanLong(p + 1, 6, &usec))
        return 1;
    tv->tv_usec = static_cast<suseconds_t>(usec);
    return 2;
}

int formatTime(const char *format, time_t t, char *buf, int size)
{
    tm local;
    if (!buf || size <= 0 || !localtime_r(&t, &local))
        return 0;
    return formatTm(format, &local, buf, size);
}

int formatTimeUtc(const char *format, time_t t, char *buf, int size)
{
    tm utc;
    if (!buf || size <= 0 || !gmtime_r(&t, &utc))
        return 0;
    return formatTm(format, &utc, buf, size);
}

// A result of 0 stands both for an empty text and for one that did not fit; either way buf ends up
// as an empty string.
int formatTm(const char *format, const tm *t, char *buf, int size)
{
    if (!buf || size <= 0)
        return 0;
    const size_t n = std::strftime(buf, static_cast<size_t>(size), format ? format : "", t);
    if (n == 0)
        buf[0] = '\0';
    return static_cast<int>(n);
}

int formatTimeval(const char *format, const timeval *tv, char *buf, int size)
{
    // Zeroed so that stamp has defined fields to format even if localtime_r fails.
    tm local{};
    time_t t = tv->tv_sec;
    localtime_r(&t, &local);
    return stamp(format, &local, "%s,%06ld", static_cast<long>(tv->tv_usec), buf, size);
}

int formatTimevalUtc(const char *format, const timeval *tv, char *buf, int size)
{
    tm utc{};
    time_t t = tv->tv_sec;
    gmtime_r(&t, &utc);
    return stamp(format, &utc, "%s,%06ld", static_cast<long>(tv->tv_usec), buf, size);
}

int formatTimevalUtcMillis(const char *format, const timeval *tv, char *buf, int size)
{
    tm utc{};
    time_t t = tv->tv_sec;
    gmtime_r(&t, &utc);
    // The division cuts and does not round, so 999999 us prints as 999 and never spills into the
    // next second.
    return stamp(format, &utc, "%s,%03ld", static_cast<long>(tv->tv_usec / 1000), buf, size);
}

void toUtcTm(const time_t *t, tm *out)
{
    tm copy{};
    gmtime_r(t, &copy);
    *out = copy;
}

void toLocalTm(const time_t *t, tm *out)
{
    tm copy{};
    localtime_r(t, &copy);
    *out = copy;
}

// Breaks t into UTC fields and lets mktime read them as local time, which takes the zone's offset
// off: two hours east of UTC, 7200 becomes 0. With tm_isdst at -1, mktime works out daylight
// saving itself.
time_t utcToLocalTime(time_t t)
{
    tm utc{};
    gmtime_r(&t, &utc);
    utc.tm_isdst = -1;
    return mktime(&utc);
}

time_t localTimeRoundTrip(time_t t)
{
    tm local{};
    localtime_r(&t, &local);
    // tm_isdst is kept as localtime_r set it, which tells mktime which of the two passes is meant
    // when an hour repeats.
    return mktime(&local);
}

int utcOffsetSeconds()
{
    const time_t now = time(nullptr);
    // The shifted time is now minus the offset, so the difference is the offset, positive east of
    // UTC.
    return static_cast<int>(now - utcToLocalTime(now));
}

int utcOffsetHhmm()
{
    const int offset = utcOffsetSeconds();
    const int magnitude = offset < 0 ? -offset : offset;
    // 19800 seconds give 5 * 100 + 30 = 530, and -12600 gives -330.
    const int hhmm = (magnitude / 3600) * 100 + (magnitude % 3600) / 60;
    return offset < 0 ? -hhmm : hhmm;
}

int utcOffsetText(char *buf, int size)
{
    if (!buf || size <= 0)
        return -1;
    const int offset = utcOffsetSeconds();
    const int hhmm = utcOffsetHhmm();
    // The sign is written separately so that %04d pads the digits alone: 530 becomes "+0530". buf
    // needs at least 6 bytes.
    return finish(
        std::snprintf(buf, static_cast<size_t>(size), "%c%04d", offset < 0 ? '-' : '+', hhmm < 0 ? -hhmm : hhmm), size);
}

} // namespace TkCore

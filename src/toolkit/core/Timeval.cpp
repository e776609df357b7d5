/*
 * Keeps a time or duration as whole seconds plus microseconds with a separate null flag, and
 * converts, formats, parses, calculates with and compares such values. Addition and subtraction
 * correct at most one carry or borrow, so they rely on microseconds within 0 to 999999. set stores
 * its arguments without normalising them. Comparisons rest on compareFields, which ignores the
 * null flag; its callers decide where null sorts.
 */
#include "toolkit/core/Timeval.h"

#include <cctype>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace TkCore
{

namespace
{

constexpr int64_t UsecPerSec = 1000000;

// Reads [white space][sign]digits, at most width characters after the white
// space (0: no limit); saturates at the int64 range. Null when no digit.
const char *readSigned(const char *p, int width, int64_t *out)
{
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // The sign uses up one character of the width: with width 6, "-12345" is read whole.
    int left = width > 0 ? width : INT32_MAX;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
        --left;
    }
    const char *digits = p;
    uint64_t value = 0;
    while (left > 0 && *p >= '0' && *p <= '9') {
        // The bound guarantees that value * 10 + 9 still fits. Once the value is UINT64_MAX it
        // fails the test for each further digit and stays there, while the loop still consumes the
        // digits.
        value = value <= (UINT64_MAX - 9) / 10 ? value * 10 + static_cast<uint64_t>(*p - '0') : UINT64_MAX;
        ++p;
        --left;
    }
    if (p == digits)
        return nullptr;
    if (value > static_cast<uint64_t>(INT64_MAX))
        *out = negative ? INT64_MIN : INT64_MAX;
    else
        *out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return p;
}

// Unsigned reading in the manner of strtoul: 0 without digits; a leading
// minus wraps as a 32-bit unsigned number did ("-1" gives 4294967295), while
// larger positive numbers keep their 64-bit value.
int64_t readUnsigned(const char *p)
{
    int64_t value = 0;
    if (!readSigned(p, 0, &value))
        return 0;
    // Adding 1 before negating avoids overflow for INT64_MIN. For -5: -(-5 + 1) is 4, and 0 - 4 -
    // 1 wraps to 4294967291.
    if (value < 0)
        return static_cast<int64_t>(static_cast<uint32_t>(0u - static_cast<uint32_t>(-(value + 1)) - 1u));
    return value;
}

} // namespace

void Timeval::clear()
{
    // The fields are zeroed as well as the flag set, because operator== compares both; two cleared
    // values are therefore equal.
    m_sec = 0;
    m_usec = 0;
    m_null = true;
}

void Timeval::set(int64_t sec, int64_t usec)
{
    m_sec = sec;
    m_usec = usec;
    m_null = false;
}

void Timeval::set(const timeval &tv)
{
    set(tv.tv_sec, tv.tv_usec);
}

// Division and remainder both truncate towards zero, so the fields share a sign: -1500 is stored
// as -1 s and -500000 us, and toMsecs gives -1500 again.
void Timeval::setMsecs(int64_t ms)
{
    set(ms / 1000, (ms % 1000) * 1000);
}

void Timeval::setUsecs(int64_t us)
{
    set(us / UsecPerSec, us % UsecPerSec);
}

void Timeval::setNow()
{
    timespec ts;
    // This is the wall clock, which can jump when the system time is set. Nanoseconds are cut, not
    // rounded.
    clock_gettime(CLOCK_REALTIME, &ts);
    set(static_cast<int64_t>(ts.tv_sec), ts.tv_nsec / 1000);
}

Timeval Timeval::now()
{
    Timeval t;
    t.setNow();
    return t;
}

TimevalNow::TimevalNow()
{
    setNow();
}

int64_t Timeval::toMsecs() const
{
    return m_sec * 1000 + m_usec / 1000;
}

double Timeval::toSeconds() const
{
    return static_cast<double>(m_sec) + static_cast<double>(m_usec) * 0.000001;
}

void Timeval::toTimeval(timeval *out) const
{
    out->tv_sec = static_cast<time_t>(m_sec);
    out->tv_usec = static_cast<suseconds_t>(m_usec);
}

int64_t Timeval::diffMsecs(const Timeval &other) const
{
    return (*this - other).toMsecs();
}

int64_t Timeval::diffMsecs(const Timeval &a, const Timeval &b)
{
    return a.diffMsecs(b);
}

// True once this time plus ms has been reached, the exact moment included: 10,500000 with 700 ms
// elapses at 11,200000. A null start counts as already elapsed, a null now as not yet.
bool Timeval::isElapsed(const Timeval &now, int64_t ms) const
{
    if (m_null)
        return true;
    if (now.m_null)
        return false;
    Timeval end = *this;
    end.addMsecs(ms);
    return end.compareFields(now.m_sec, now.m_usec) <= 0;
}

String Timeval::toString() const
{
    if (m_null)
        return String();
    // The microseconds are padded to six digits, so 12 s and 345 us give "12,000345".
    return String::format("%" PRId64 ",%06" PRId64, m_sec, m_usec);
}

// Formats the stored fields without looking at the null flag. The buffer allows 64 bytes beyond
// the format's own length for expansions.
String Timeval::toString(const char *format, bool withMicroseconds) const
{
    const char *fmt = format ? format : "";
    const int size = static_cast<int>(std::strlen(fmt)) + 64;
    char *buffer = static_cast<char *>(std::malloc(static_cast<size_t>(size)));
    if (!buffer)
        return String();
    // Starting with an empty text and forcing a terminator at the end keeps the buffer a valid C
    // string for adopt, which takes it over; it must not be freed here.
    buffer[0] = '\0';
    if (withMicroseconds) {
        timeval tv;
        toTimeval(&tv);
        formatTimeval(fmt, &tv, buffer, size);
    } else {
        formatTime(fmt, static_cast<time_t>(m_sec), buffer, size);
    }
    buffer[size - 1] = '\0';
    return String::adopt(buffer, String::EncodingAscii);
}

// Changes this value only if both numbers are read and the comma directly follows the first. The
// second number counts microseconds, not a decimal fraction: "5,7" is 5 s and 7 us. Digits beyond
// the sixth and any later text are ignored.
void Timeval::fromString(const char *text)
{
    if (!text)
        return;
    int64_t sec = 0;
    int64_t usec = 0;
    const char *p = readSigned(text, 0, &sec);
    if (!p || *p != ',' || !readSigned(p + 1, 6, &usec))
        return;
    set(sec, usec);
}

// Lenient counterpart of fromString: a part without digits becomes 0, and text before the comma is
// skipped, so "12abc,7" gives 12 and 7, and "12" gives 12 and 0.
Timeval Timeval::parse(const char *text)
{
    if (!text)
        return Timeval(0, 0);
    const char *comma = std::strchr(text, ',');
    return Timeval(readUnsigned(text), comma ? readUnsigned(comma + 1) : 0);
}

Timeval Timeval::parse(const String &text)
{
    return parse(text.isNull() ? "" : text.c_str());
}

void Timeval::add(int64_t sec, int64_t usec)
{
    m_sec += sec;
    m_usec += usec;
    // Two microsecond parts in range add up to at most 1999998, so one carry is enough: 900000 +
    // 800000 leaves 700000 and one more second.
    if (m_usec > 999999) { // one carry only
        m_usec -= UsecPerSec;
        m_sec += 1;
    }
}

Timeval &Timeval::operator+=(const Timeval &other)
{
    add(other.m_sec, other.m_usec);
    return *this;
}

Timeval Timeval::operator+(const Timeval &other) const
{
    Timeval r = *this;
    r += other;
    return r;
}

// The sum is built in a temporary before the assignment, so out may be the same object as a or b.
void Timeval::add(Timeval &out, const Timeval &a, const Timeval &b)
{
    out = a + b;
}

void Timeval::add(Timeval &out, const Timeval &a, int64_t sec, int64_t usec)
{
    out = a;
    out.add(sec, usec);
}

void Timeval::addMsecs(int64_t ms)
{
    add(ms / 1000, (ms % 1000) * 1000);
}

void Timeval::sub(int64_t sec, int64_t usec)
{
    m_sec -= sec;
    m_usec -= usec;
    // 5,200000 minus 3,500000 first gives 2 and -300000; the borrow turns that into 1,700000. A
    // negative difference keeps positive microseconds: minus 0.3 s is stored as -1,700000.
    if (m_usec < 0) { // one borrow only
        m_usec += UsecPerSec;
        m_sec -= 1;
    }
}

Timeval &Timeval::operator-=(const Timeval &other)
{
    sub(other.m_sec, other.m_usec);
    return *this;
}

Timeval Timeval::operator-(const Timeval &other) const
{
    Timeval r = *this;
    r -= other;
    return r;
}

void Timeval::sub(Timeval &out, const Timeval &a, const Timeval &b)
{
    out = a - b;
}

void Timeval::diff(Timeval &out, const Timeval &a, const Timeval &b)
{
    out = a - b;
}

void Timeval::diff(const Timeval &a, const Timeval &b, Timeval &out)
{
    out = a - b;
}

void Timeval::subMsecs(int64_t ms)
{
    sub(ms / 1000, (ms % 1000) * 1000);
}

Timeval &Timeval::operator*=(int n)
{
    // The product can span several seconds, so it is split by division rather than by a single
    // carry: 1,600000 times 3 gives 1800000 us, hence 3 + 1 s and 800000 us.
    const int64_t product = m_usec * n;
    set(m_sec * n + product / UsecPerSec, product % UsecPerSec);
    return *this;
}

void Timeval::mul(Timeval &out, const Timeval &a, int n)
{
    out = a;
    out *= n;
}

Timeval &Timeval::operator/=(int n)
{
    // Dividing by zero leaves the value unchanged.
    if (n == 0)
        return *this;
    // Seconds that do not divide evenly move into the microseconds: 7,500000 / 2 gives 3 s with
    // remainder 1, then (1000000 + 500000) / 2 = 750000 us.
    const int64_t remainder = m_sec % n;
    set(m_sec / n, (remainder * UsecPerSec + m_usec) / n);
    return *this;
}

void Timeval::div(Timeval &out, const Timeval &a, int n)
{
    out = a;
    out /= n;
}

// Seconds decide and microseconds only break ties, which matches time order as long as the
// microseconds are in range. Returns -1, 0 or 1.
int Timeval::compareFields(int64_t sec, int64_t usec) const
{
    if (m_sec != sec)
        return m_sec < sec ? -1 : 1;
    if (m_usec != usec)
        return m_usec < usec ? -1 : 1;
    return 0;
}

bool Timeval::operator==(const Timeval &other) const
{
    return m_null == other.m_null && compareFields(other.m_sec, other.m_usec) == 0;
}

// This and the next three static functions check both null flags: null sorts before each non-null
// value, and two nulls rank as equal whatever their fields hold.
bool Timeval::lessThan(const Timeval &a, const Timeval &b)
{
    if (a.m_null)
        return !b.m_null;
    if (b.m_null)
        return false;
    return a.compareFields(b.m_sec, b.m_usec) < 0;
}

bool Timeval::lessOrEqual(const Timeval &a, const Timeval &b)
{
    if (a.m_null)
        return true;
    if (b.m_null)
        return false;
    return a.compareFields(b.m_sec, b.m_usec) <= 0;
}

bool Timeval::greaterThan(const Timeval &a, const Timeval &b)
{
    if (a.m_null)
        return false;
    if (b.m_null)
        return true;
    return a.compareFields(b.m_sec, b.m_usec) > 0;
}

bool Timeval::greaterOrEqual(const Timeval &a, const Timeval &b)
{
    if (a.m_null)
        return b.m_null;
    if (b.m_null)
        return true;
    return a.compareFields(b.m_sec, b.m_usec) >= 0;
}

// The ordering operators pass on only the other side's fields, not its null flag; the static
// functions above weigh both flags.
bool Timeval::operator<(const Timeval &other) const
{
    return isLess(other.m_sec, other.m_usec);
}
bool Timeval::operator<=(const Timeval &other) const
{
    return isLessOrEqual(other.m_sec, other.m_usec);
}
bool Timeval::operator>(const Timeval &other) const
{
    return isGreater(other.m_sec, other.m_usec);
}
bool Timeval::operator>=(const Timeval &other) const
{
    return isGreaterOrEqual(other.m_sec, other.m_usec);
}
bool Timeval::isEqual(const Timeval &other) const
{
    return isEqual(other.m_sec, other.m_usec);
}

// In the comparisons with a plain pair, a null value is below any pair, even a negative one, and
// never greater or equal.
bool Timeval::isLess(int64_t sec, int64_t usec) const
{
    return m_null || compareFields(sec, usec) < 0;
}
bool Timeval::isLessOrEqual(int64_t sec, int64_t usec) const
{
    return m_null || compareFields(sec, usec) <= 0;
}
bool Timeval::isGreater(int64_t sec, int64_t usec) const
{
    return !m_null && compareFields(sec, usec) > 0;
}
bool Timeval::isGreaterOrEqual(int64_t sec, int64_t usec) const
{
    return !m_null && compareFields(sec, usec) >= 0;
}
// A null value equals no pair, not even 0,0, whereas operator== treats two cleared values as
// equal.
bool Timeval::isEqual(int64_t sec, int64_t usec) const
{
    return !m_null && compareFields(sec, usec) == 0;
}

} // namespace TkCore

#pragma once
// A point in time: seconds and microseconds since 1970-01-01 00:00:00 UTC,
// with an explicit null (unset) state. Seconds are 64-bit throughout; the text
// form "%ld,%06ld" is byte-identical to older files within the 32-bit range.
//
// Two comparison families with different null rules:
//  - value order (==, !=, lessThan, lessOrEqual, greaterThan, greaterOrEqual):
//    null equals null and lies below every non-null value;
//  - receiver order (<, <=, >, >=, isLess..., isEqual): only the receiver's
//    null flag counts (a null receiver is "less", never "greater" or "equal").

#include "toolkit/core/DateTime.h"
#include "toolkit/core/String.h"

#include <cstdint>
#include <sys/time.h>

namespace TkCore
{

class Timeval
{
public:
    Timeval() = default;
    Timeval(int64_t sec, int64_t usec) : m_sec(sec), m_usec(usec), m_null(false) {}
    explicit Timeval(const timeval &tv) : m_sec(tv.tv_sec), m_usec(tv.tv_usec), m_null(false) {}
    Timeval(const Timeval &other) = default;
    Timeval &operator=(const Timeval &other) = default;
    virtual ~Timeval() = default;

    bool isNull() const { return m_null; }
    void clear();
    void set(int64_t sec, int64_t usec);
    void set(const timeval &tv);
    void setMsecs(int64_t ms);
    void setUsecs(int64_t us);
    void setNow();
    static Timeval now();

    int64_t seconds() const { return m_sec; }
    int64_t microseconds() const { return m_usec; }

    // The null flag is ignored by the conversions.
    int64_t toMsecs() const;
    double toSeconds() const;
    void toTimeval(timeval *out) const;
    int64_t diffMsecs(const Timeval &other) const;
    static int64_t diffMsecs(const Timeval &a, const Timeval &b);
    // True when null; false when now is null; else when this + ms <= now.
    bool isElapsed(const Timeval &now, int64_t ms) const;

    // "%ld,%06ld"; a null String for a null value.
    String toString() const;
    // Local-time calendar text with strftime rules, ",%06ld" microseconds appended on request.
    String toString(const char *format, bool withMicroseconds) const;
    // Reads "%ld,%06ld"; changes the value only when both numbers are read.
    void fromString(const char *text);
    // Lenient: never null; unsigned decimal numbers (a leading minus wraps at 2^32), missing parts 0.
    static Timeval parse(const char *text);
    static Timeval parse(const String &text);

    // Arithmetic keeps the flag of the changed value or the left operand.
    void add(int64_t sec, int64_t usec);
    Timeval &operator+=(const Timeval &other);
    Timeval operator+(const Timeval &other) const;
    static void add(Timeval &out, const Timeval &a, const Timeval &b);
    static void add(Timeval &out, const Timeval &a, int64_t sec, int64_t usec);
    void addMsecs(int64_t ms);
    void sub(int64_t sec, int64_t usec);
    Timeval &operator-=(const Timeval &other);
    Timeval operator-(const Timeval &other) const;
    static void sub(Timeval &out, const Timeval &a, const Timeval &b);
    static void diff(Timeval &out, const Timeval &a, const Timeval &b);
    static void diff(const Timeval &a, const Timeval &b, Timeval &out);
    void subMsecs(int64_t ms);
    // Scaling gives a non-null value.
    Timeval &operator*=(int n);
    static void mul(Timeval &out, const Timeval &a, int n);
    // A divisor of 0 leaves the value unchanged.
    Timeval &operator/=(int n);
    static void div(Timeval &out, const Timeval &a, int n);

    // Value order.
    bool operator==(const Timeval &other) const;
    bool operator!=(const Timeval &other) const { return !(*this == other); }
    static bool lessThan(const Timeval &a, const Timeval &b);
    static bool lessOrEqual(const Timeval &a, const Timeval &b);
    static bool greaterThan(const Timeval &a, const Timeval &b);
    static bool greaterOrEqual(const Timeval &a, const Timeval &b);

    // Receiver order.
    bool operator<(const Timeval &other) const;
    bool operator<=(const Timeval &other) const;
    bool operator>(const Timeval &other) const;
    bool operator>=(const Timeval &other) const;
    bool isEqual(const Timeval &other) const;
    bool isLess(int64_t sec, int64_t usec) const;
    bool isLessOrEqual(int64_t sec, int64_t usec) const;
    bool isGreater(int64_t sec, int64_t usec) const;
    bool isGreaterOrEqual(int64_t sec, int64_t usec) const;
    bool isEqual(int64_t sec, int64_t usec) const;

private:
    // -1, 0 or 1 on the fields only.
    int compareFields(int64_t sec, int64_t usec) const;

    int64_t m_sec = 0;
    int64_t m_usec = 0;
    bool m_null = true;
};

// A Timeval holding the current time from its construction on.
class TimevalNow : public Timeval
{
public:
    TimevalNow();
};

} // namespace TkCore

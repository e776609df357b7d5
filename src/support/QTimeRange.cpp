#include "support/QTimeRange.h"

#include <QDateTime>

#include <limits>

namespace
{

timeval makeTime(qint64 seconds, qint64 microseconds)
{
    timeval t;
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_usec = static_cast<suseconds_t>(microseconds);
    return t;
}

} // namespace

QTimeRange::QTimeRange() : start(makeTime(0, 0)), end(makeTime(0, 0)), rangeFlags(0) {}

QTimeRange::QTimeRange(const timeval &start, const timeval &end, int flags) : start(start), end(end), rangeFlags(flags)
{
}

QTimeRange::QTimeRange(const TkCore::Timeval &startTime, const TkCore::Timeval &endTime, int flags) : rangeFlags(flags)
{
    startTime.toTimeval(&start);
    endTime.toTimeval(&end);
}

QTimeRange::QTimeRange(qint64 startSeconds, qint64 endSeconds, int flags)
    : start(makeTime(startSeconds, 0)), end(makeTime(endSeconds, 0)), rangeFlags(flags)
{
}

QTimeRange::QTimeRange(qint64 startSeconds, qint64 startMicroseconds, qint64 endSeconds, qint64 endMicroseconds,
                       int flags)
    : start(makeTime(startSeconds, startMicroseconds)), end(makeTime(endSeconds, endMicroseconds)), rangeFlags(flags)
{
}

QTimeRange::QTimeRange(const QTimeRange &other) = default;

QTimeRange &QTimeRange::operator=(const QTimeRange &other) = default;

QTimeRange::~QTimeRange() = default;

int QTimeRange::compare(const timeval &a, const timeval &b)
{
    if (a.tv_sec != b.tv_sec)
        return a.tv_sec < b.tv_sec ? -1 : 1;
    if (a.tv_usec != b.tv_usec)
        return a.tv_usec < b.tv_usec ? -1 : 1;
    return 0;
}

timeval QTimeRange::stepBack(const timeval &t)
{
    if (t.tv_usec >= 1)
        return makeTime(t.tv_sec, t.tv_usec - 1);
    if (t.tv_sec == std::numeric_limits<time_t>::min())
        return t;
    return makeTime(qint64(t.tv_sec) - 1, qint64(t.tv_usec) + 999999);
}

timeval QTimeRange::stepForward(const timeval &t)
{
    if (t.tv_usec < 999999)
        return makeTime(t.tv_sec, t.tv_usec + 1);
    if (t.tv_sec == std::numeric_limits<time_t>::max())
        return t;
    return makeTime(qint64(t.tv_sec) + 1, qint64(t.tv_usec) - 999999);
}

bool QTimeRange::isNull() const
{
    return start.tv_sec == 0 && start.tv_usec == 0 && end.tv_sec == 0 && end.tv_usec == 0;
}

bool QTimeRange::operator==(const QTimeRange &other) const
{
    return compare(start, other.start) == 0 && compare(end, other.end) == 0;
}

bool QTimeRange::isEqual(qint64 startSeconds, qint64 startMicroseconds, qint64 endSeconds, qint64 endMicroseconds,
                         int flags) const
{
    return start.tv_sec == startSeconds && start.tv_usec == startMicroseconds && end.tv_sec == endSeconds &&
           end.tv_usec == endMicroseconds && rangeFlags == flags;
}

bool QTimeRange::operator<(const QTimeRange &other) const
{
    const int c = compare(start, other.start);
    return c < 0 || (c == 0 && compare(end, other.end) < 0);
}

bool QTimeRange::operator<=(const QTimeRange &other) const
{
    return *this < other || *this == other;
}

bool QTimeRange::operator>(const QTimeRange &other) const
{
    const int c = compare(end, other.end);
    return c > 0 || (c == 0 && compare(start, other.start) > 0);
}

bool QTimeRange::operator>=(const QTimeRange &other) const
{
    const int c = compare(end, other.end);
    return c > 0 || (c == 0 && compare(start, other.start) <= 0);
}

bool QTimeRange::contains(const timeval &t) const
{
    return compare(start, t) <= 0 && compare(t, end) <= 0;
}

bool QTimeRange::contains(const TkCore::Timeval &t) const
{
    // The toolkit's receiver order: a null t is never >= start.
    return t >= TkCore::Timeval(start) && t <= TkCore::Timeval(end);
}

bool QTimeRange::intersects(const QTimeRange &other) const
{
    return compare(start, other.end) <= 0 && compare(other.start, end) <= 0;
}

QTimeRange QTimeRange::intersected(const QTimeRange &other) const
{
    if (!intersects(other))
        return QTimeRange(0, 0, 0, 0, StartFixed | EndFixed);
    const timeval &s = compare(start, other.start) >= 0 ? start : other.start;
    const timeval &e = compare(end, other.end) <= 0 ? end : other.end;
    return QTimeRange(s, e, StartFixed | EndFixed);
}

QTimeRange &QTimeRange::unite(const QTimeRange &other)
{
    if (compare(other.start, start) < 0) {
        start = other.start;
        rangeFlags = (rangeFlags & ~StartFixed) | (other.rangeFlags & StartFixed);
    }
    if (compare(other.end, end) > 0) {
        end = other.end;
        rangeFlags = (rangeFlags & ~EndFixed) | (other.rangeFlags & EndFixed);
    }
    return *this;
}

QString QTimeRange::timeToString(qint64 seconds, qint64 microseconds, bool asDateTime)
{
    const QString secondsText =
        asDateTime ? QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd_HH:mm:ss"))
                   : QString::number(seconds);
    return QStringLiteral("%1,%2").arg(secondsText).arg(quint32(microseconds), 6, 10, QLatin1Char('0'));
}

QString QTimeRange::timeToString(const TkCore::Timeval &t, bool asDateTime)
{
    return timeToString(t.seconds(), t.microseconds(), asDateTime);
}

QString QTimeRange::timeToString(const timeval &t, bool asDateTime)
{
    return timeToString(qint64(t.tv_sec), qint64(t.tv_usec), asDateTime);
}

QString QTimeRange::startToString(bool asDateTime) const
{
    return timeToString(start, asDateTime);
}

QString QTimeRange::endToString(bool asDateTime) const
{
    return timeToString(end, asDateTime);
}

QString QTimeRange::toString() const
{
    return QStringLiteral("%1-%2").arg(startToString(false), endToString(false));
}

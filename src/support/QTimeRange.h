#pragma once
// One closed interval of wall-clock time, microsecond resolution, with two
// boundary flags that tell a merge whether the gap next to a boundary may be
// bridged. Seconds are 64-bit (timeval on this platform); texts within the
// 32-bit range read and write as before.

#include "toolkit/core/Timeval.h"

#include <QString>
#include <QtGlobal>

#include <sys/time.h>

class QTimeRange
{
public:
    enum Flag { StartFixed = 1, EndFixed = 2 };

    QTimeRange();
    QTimeRange(const timeval &start, const timeval &end, int flags = 0);
    QTimeRange(const TkCore::Timeval &start, const TkCore::Timeval &end, int flags = 0);
    QTimeRange(qint64 startSeconds, qint64 endSeconds, int flags = 0);
    QTimeRange(qint64 startSeconds, qint64 startMicroseconds, qint64 endSeconds, qint64 endMicroseconds, int flags = 0);
    QTimeRange(const QTimeRange &other);
    QTimeRange &operator=(const QTimeRange &other);
    virtual ~QTimeRange();

    const timeval &startTime() const { return start; }
    const timeval &endTime() const { return end; }

    // Both times 0,0, whatever the flags.
    bool isNull() const;
    // Times only; flags are not compared.
    bool operator==(const QTimeRange &other) const;
    bool isEqual(qint64 startSeconds, qint64 startMicroseconds, qint64 endSeconds, qint64 endMicroseconds,
                 int flags) const;
    // Earlier start; equal starts: earlier end.
    bool operator<(const QTimeRange &other) const;
    bool operator<=(const QTimeRange &other) const;
    // Later end; equal ends: later start.
    bool operator>(const QTimeRange &other) const;
    // Later end; equal ends: earlier or equal start.
    bool operator>=(const QTimeRange &other) const;

    bool contains(const timeval &t) const;
    // A null time is never contained.
    bool contains(const TkCore::Timeval &t) const;
    // Sharing one instant is enough.
    bool intersects(const QTimeRange &other) const;
    // Later start to earlier end with both flags; the null range (flags 3) when disjoint.
    QTimeRange intersected(const QTimeRange &other) const;
    // Spans both ranges and the gap between; each boundary keeps the flag of
    // the range that gave it (this one on a tie).
    QTimeRange &unite(const QTimeRange &other);

    int flags() const { return rangeFlags; }
    int flagsWith(int bits) const { return rangeFlags | bits; }
    int flagsWithout(int bits) const { return rangeFlags & ~bits; }
    void setFlags(int flags) { rangeFlags = flags; }

    // "seconds,micro" with micro in six digits; asDateTime writes the seconds as
    // local "yyyy-MM-dd_HH:mm:ss".
    static QString timeToString(qint64 seconds, qint64 microseconds, bool asDateTime);
    static QString timeToString(const TkCore::Timeval &t, bool asDateTime);
    static QString timeToString(const timeval &t, bool asDateTime);
    QString startToString(bool asDateTime) const;
    QString endToString(bool asDateTime) const;
    // "start-end" in number form.
    QString toString() const;

    // One microsecond before and after; saturated at the ends of the seconds' range.
    static timeval stepBack(const timeval &t);
    static timeval stepForward(const timeval &t);
    static int compare(const timeval &a, const timeval &b);

private:
    timeval start;
    timeval end;
    int rangeFlags;
};

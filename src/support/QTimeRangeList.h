#pragma once
// An ordered list of time ranges with merging, intersection, subtraction and
// the text form in which the recording server sends a stream's recorded
// ranges: "s,uuuuuu-s,uuuuuu" joined by ";".

#include "support/QTimeRange.h"

#include <QList>
#include <QString>

class QTimeRangeList : public QList<QTimeRange>
{
public:
    QTimeRangeList();
    virtual ~QTimeRangeList();

    // True on an empty list.
    bool isStartFixed() const;
    bool isEndFixed() const;
    void setStartFixed(bool fixed);
    void setEndFixed(bool fixed);
    void setFixedFlags(int flags);

    bool contains(const timeval &t) const;
    bool contains(const TkCore::Timeval &t) const;
    // Start of the smallest range to end of the latest ending one, flags 0; null when empty.
    QTimeRange bounds() const;

    // Stable: equal ranges keep their order.
    void sort();
    void normalize();
    void sortAndMerge();

    static QTimeRangeList subtracted(const QTimeRange &a, const QTimeRange &b);
    void subtract(const QTimeRange &range);
    void subtract(const QTimeRangeList &ranges);
    QTimeRangeList intersected(const QTimeRange &range) const;
    QTimeRangeList intersected(const QTimeRangeList &other) const;

    QString toString() const;
    // Reads the text form: ";"-separated parts, each "s,u-s,u"; a part without
    // exactly one "-" is skipped, a missing microsecond reads as 0, a number that
    // does not read as an unsigned decimal reads as 0. Every range gets flags.
    static QTimeRangeList fromString(const QString &text, int flags = QTimeRange::EndFixed);
    void dump() const;
};

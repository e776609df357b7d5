#include "support/QTimeRangeList.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace
{

// A cut may leave nothing of a one-instant range: such a part is dropped.
void appendPart(QTimeRangeList &list, const timeval &start, const timeval &end, int flags)
{
    if (QTimeRange::compare(start, end) <= 0)
        list.append(QTimeRange(start, end, flags));
}

QString secondsText(qint64 seconds)
{
    // Negative seconds keep the 32-bit unsigned form older files have.
    return seconds >= 0 ? QString::number(seconds) : QString::number(quint32(seconds));
}

QString microsecondsText(qint64 microseconds)
{
    return QStringLiteral("%1").arg(quint32(microseconds), 6, 10, QLatin1Char('0'));
}

qint64 readSeconds(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    return ok && value <= qulonglong(std::numeric_limits<qint64>::max()) ? qint64(value) : 0;
}

qint64 readMicroseconds(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? qint64(value) : 0;
}

timeval readTime(const QString &piece)
{
    const QStringList numbers = piece.split(QLatin1Char(','), Qt::KeepEmptyParts);
    timeval t;
    t.tv_sec = static_cast<time_t>(readSeconds(numbers.value(0)));
    t.tv_usec = static_cast<suseconds_t>(numbers.size() > 1 ? readMicroseconds(numbers[1]) : 0);
    return t;
}

} // namespace

QTimeRangeList::QTimeRangeList() = default;

QTimeRangeList::~QTimeRangeList() = default;

bool QTimeRangeList::isStartFixed() const
{
    return isEmpty() || (first().flags() & QTimeRange::StartFixed);
}

bool QTimeRangeList::isEndFixed() const
{
    return isEmpty() || (last().flags() & QTimeRange::EndFixed);
}

void QTimeRangeList::setStartFixed(bool fixed)
{
    if (isEmpty())
        return;
    QTimeRange &range = first();
    range.setFlags(fixed ? range.flagsWith(QTimeRange::StartFixed) : range.flagsWithout(QTimeRange::StartFixed));
}

void QTimeRangeList::setEndFixed(bool fixed)
{
    if (isEmpty())
        return;
    QTimeRange &range = last();
    range.setFlags(fixed ? range.flagsWith(QTimeRange::EndFixed) : range.flagsWithout(QTimeRange::EndFixed));
}

void QTimeRangeList::setFixedFlags(int flags)
{
    setStartFixed(flags & QTimeRange::StartFixed);
    setEndFixed(flags & QTimeRange::EndFixed);
}

bool QTimeRangeList::contains(const timeval &t) const
{
    return std::any_of(begin(), end(), [&t](const QTimeRange &r) { return r.contains(t); });
}

bool QTimeRangeList::contains(const TkCore::Timeval &t) const
{
    return std::any_of(begin(), end(), [&t](const QTimeRange &r) { return r.contains(t); });
}

QTimeRange QTimeRangeList::bounds() const
{
    QTimeRange firstRange;
    QTimeRange lastRange;
    for (const QTimeRange &range : *this) {
        if (firstRange.isNull() || range < firstRange)
            firstRange = range;
        if (lastRange.isNull() || range > lastRange)
            lastRange = range;
    }
    if (firstRange.isNull() || lastRange.isNull())
        return QTimeRange();
    return QTimeRange(firstRange.startTime(), lastRange.endTime(), 0);
}

void QTimeRangeList::sort()
{
    std::stable_sort(begin(), end());
}

void QTimeRangeList::normalize()
{
    if (size() > 1)
        sortAndMerge();
}

void QTimeRangeList::sortAndMerge()
{
    sort();
    qsizetype previous = 0;
    qsizetype i = 1;
    while (i < size()) {
        QTimeRange &survivor = (*this)[previous];
        const QTimeRange &current = at(i);
        const bool bridge = !(survivor.flags() & QTimeRange::EndFixed) && !(current.flags() & QTimeRange::StartFixed);
        if (survivor.intersects(current) || bridge) {
            survivor.unite(current);
            removeAt(i);
        } else {
            previous = i;
            ++i;
        }
    }
}

QTimeRangeList QTimeRangeList::subtracted(const QTimeRange &a, const QTimeRange &b)
{
    QTimeRangeList result;
    if (a.isNull())
        return result;
    const timeval &aStart = a.startTime();
    const timeval &aEnd = a.endTime();
    const timeval &bStart = b.startTime();
    const timeval &bEnd = b.endTime();
    const int withEnd = a.flagsWith(QTimeRange::EndFixed);
    const int withStart = a.flagsWith(QTimeRange::StartFixed);
    if (b.isNull() || QTimeRange::compare(bStart, aEnd) > 0) {
        result.append(a);
    } else if (QTimeRange::compare(bStart, aEnd) == 0) {
        appendPart(result, aStart, QTimeRange::stepBack(bStart), withEnd);
    } else if (QTimeRange::compare(bEnd, aStart) < 0) {
        result.append(a);
    } else if (QTimeRange::compare(bEnd, aStart) == 0) {
        appendPart(result, QTimeRange::stepForward(bEnd), aEnd, withStart);
    } else {
        if (QTimeRange::compare(aStart, bStart) < 0)
            appendPart(result, aStart, QTimeRange::stepBack(bStart), withEnd);
        if (QTimeRange::compare(bEnd, aEnd) < 0)
            appendPart(result, QTimeRange::stepForward(bEnd), aEnd, withStart);
    }
    return result;
}

void QTimeRangeList::subtract(const QTimeRange &range)
{
    qsizetype i = 0;
    while (i < size()) {
        const QTimeRangeList parts = subtracted(at(i), range);
        removeAt(i);
        for (const QTimeRange &part : parts)
            insert(i++, part);
    }
}

void QTimeRangeList::subtract(const QTimeRangeList &ranges)
{
    // A copy: ranges may be this very list.
    const QTimeRangeList others = ranges;
    for (const QTimeRange &range : others)
        subtract(range);
}

QTimeRangeList QTimeRangeList::intersected(const QTimeRange &range) const
{
    QTimeRangeList result;
    for (const QTimeRange &own : *this) {
        const QTimeRange common = own.intersected(range);
        if (!common.isNull())
            result.append(common);
    }
    result.normalize();
    return result;
}

QTimeRangeList QTimeRangeList::intersected(const QTimeRangeList &other) const
{
    QTimeRangeList result;
    for (const QTimeRange &range : other)
        result.append(intersected(range));
    result.normalize();
    return result;
}

QString QTimeRangeList::toString() const
{
    QString text;
    for (qsizetype i = 0; i < size(); ++i) {
        const QTimeRange &range = at(i);
        if (i > 0)
            text += QLatin1Char(';');
        text += secondsText(range.startTime().tv_sec) + QLatin1Char(',') + microsecondsText(range.startTime().tv_usec) +
                QLatin1Char('-') + secondsText(range.endTime().tv_sec) + QLatin1Char(',') +
                microsecondsText(range.endTime().tv_usec);
    }
    return text;
}

QTimeRangeList QTimeRangeList::fromString(const QString &text, int flags)
{
    QTimeRangeList list;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('-'), Qt::KeepEmptyParts);
        if (pieces.size() != 2)
            continue;
        list.append(QTimeRange(readTime(pieces[0]), readTime(pieces[1]), flags));
    }
    return list;
}

void QTimeRangeList::dump() const
{
    qDebug("--- QTimeRangeList: %d", int(size()));
    for (qsizetype i = 0; i < size(); ++i) {
        const QTimeRange &r = at(i);
        qDebug("  %d: (%d) %lu,%ld => %lu,%ld (%d)", int(i), (r.flags() & QTimeRange::StartFixed) ? 1 : 0,
               static_cast<unsigned long>(r.startTime().tv_sec), static_cast<long>(r.startTime().tv_usec),
               static_cast<unsigned long>(r.endTime().tv_sec), static_cast<long>(r.endTime().tv_usec),
               (r.flags() & QTimeRange::EndFixed) ? 1 : 0);
    }
}

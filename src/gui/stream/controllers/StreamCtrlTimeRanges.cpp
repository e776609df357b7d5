#include "gui/stream/controllers/StreamCtrlTimeRanges.h"

#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

namespace StreamCtrlTimeRanges
{

namespace
{
constexpr int LastMicrosecond = 999999;
constexpr int EventRangeFlags = QTimeRange::StartFixed;

// In UTC: the time bar reads instants, and a UTC date-time converts to and
// from seconds without a time zone lookup (thousands of ranges per pass).
QDateTime dateTimeOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// A range as plain data, so that sorting and merging thousands of them moves
// no list elements.
struct Plain {
    timeval start;
    timeval end;
    int flags;
};

bool plainLess(const Plain &a, const Plain &b)
{
    const int c = QTimeRange::compare(a.start, b.start);
    return c < 0 || (c == 0 && QTimeRange::compare(a.end, b.end) < 0);
}

// The list type's merge (sorted stably, then each range joins the last kept
// one when they meet or neither fixes the boundary between them; the joined
// range keeps the flag of the boundary it took), in one pass: the list type
// removes joined ranges one by one, quadratic on the thousands of a pass.
QTimeRangeList mergePlain(std::vector<Plain> &plain)
{
    if (!std::is_sorted(plain.begin(), plain.end(), plainLess))
        std::stable_sort(plain.begin(), plain.end(), plainLess);
    std::vector<Plain> merged;
    for (const Plain &current : plain) {
        if (!merged.empty()) {
            Plain &survivor = merged.back();
            const bool meet = QTimeRange::compare(survivor.start, current.end) <= 0 &&
                              QTimeRange::compare(current.start, survivor.end) <= 0;
            const bool bridge = !(survivor.flags & QTimeRange::EndFixed) && !(current.flags & QTimeRange::StartFixed);
            if (meet || bridge) {
                if (QTimeRange::compare(current.start, survivor.start) < 0) {
                    survivor.start = current.start;
                    survivor.flags =
                        (survivor.flags & ~QTimeRange::StartFixed) | (current.flags & QTimeRange::StartFixed);
                }
                if (QTimeRange::compare(current.end, survivor.end) > 0) {
                    survivor.end = current.end;
                    survivor.flags = (survivor.flags & ~QTimeRange::EndFixed) | (current.flags & QTimeRange::EndFixed);
                }
                continue;
            }
        }
        merged.push_back(current);
    }
    QTimeRangeList result;
    result.reserve(qsizetype(merged.size()));
    for (const Plain &range : merged)
        result.append(QTimeRange(range.start, range.end, range.flags));
    return result;
}

void appendPlain(std::vector<Plain> &plain, const QTimeRangeList &ranges)
{
    for (const QTimeRange &range : ranges)
        plain.push_back({range.startTime(), range.endTime(), range.flags()});
}

QTimeRangeList normalized(const QTimeRangeList &ranges)
{
    if (ranges.size() < 2)
        return ranges;
    std::vector<Plain> plain;
    plain.reserve(size_t(ranges.size()));
    appendPlain(plain, ranges);
    return mergePlain(plain);
}

// Both lists already normalized.
QTimeRangeList sweep(const QTimeRangeList &a, const QTimeRangeList &b)
{
    QTimeRangeList result;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QTimeRange common = a.at(i).intersected(b.at(j));
        if (!common.isNull())
            result.append(common);
        // The range that ends first can meet nothing further in the other list.
        if (QTimeRange::compare(a.at(i).endTime(), b.at(j).endTime()) < 0)
            ++i;
        else
            ++j;
    }
    return normalized(result);
}
} // namespace

QTimeRangeList streamRanges(const RecordingStreamData &stream)
{
    if (!stream.getTimeRanges().isEmpty())
        return stream.getTimeRanges();
    // Its end fixed like the server's ranges, so that the merge of all streams
    // never bridges the gap between two streams' periods.
    QTimeRangeList own;
    own.append(QTimeRange(stream.getDateTimeBegin(), stream.getDateTimeEnd(), QTimeRange::EndFixed));
    return own;
}

QTimeRangeList merged(const QTimeRangeList &ranges)
{
    return normalized(ranges);
}

QTimeRangeList intersectSorted(const QTimeRangeList &first, const QTimeRangeList &second)
{
    return sweep(normalized(first), normalized(second));
}

RecordedRanges recordedRanges(const RecordingStreamDataList &data)
{
    RecordedRanges ranges;
    std::vector<Plain> all;
    size_t total = 0;
    for (const QSharedPointer<RecordingStreamData> &entry : data)
        total += entry ? size_t(qMax<qsizetype>(1, entry->getTimeRanges().size())) : 0;
    all.reserve(total);
    bool first = true;
    for (const QSharedPointer<RecordingStreamData> &entry : data) {
        if (!entry)
            continue;
        const QTimeRangeList own = normalized(streamRanges(*entry));
        ranges.common = first ? own : sweep(ranges.common, own);
        first = false;
        appendPlain(all, own);
    }
    ranges.all = mergePlain(all);
    return ranges;
}

QTimeBarRangeList toSecondsBarRanges(const QTimeRangeList &ranges)
{
    QTimeBarRangeList bar;
    bar.reserve(ranges.size());
    for (const QTimeRange &range : ranges)
        bar.append(QTimeBarRange(dateTimeOf(range.startTime().tv_sec), 0, dateTimeOf(range.endTime().tv_sec), 0));
    return bar;
}

QTimeRangeList eventRanges(const QList<QSharedPointer<SearchEvent>> &events)
{
    QTimeRangeList ranges;
    for (const QSharedPointer<SearchEvent> &event : events) {
        if (!event)
            continue;
        const qint64 offset = qMax(0, event->getBeginOffset());
        const qint64 begin = qint64(event->getBeginTime().seconds()) + offset;
        const qint64 end = qint64(event->getEndTime().seconds()) + offset;
        ranges.append(QTimeRange(begin, 0, qMax(begin, end), LastMicrosecond, EventRangeFlags));
    }
    return normalized(ranges);
}

QTimeBarRangeList toBarRanges(const QTimeRangeList &ranges)
{
    QTimeBarRangeList bar;
    bar.reserve(ranges.size());
    for (const QTimeRange &range : ranges)
        bar.append(QTimeBarRange(dateTimeOf(range.startTime().tv_sec), int(range.startTime().tv_usec),
                                 dateTimeOf(range.endTime().tv_sec), int(range.endTime().tv_usec)));
    return bar;
}

} // namespace StreamCtrlTimeRanges

#include "gui/stream/controllers/StreamCtrlTimeRanges.h"

#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"

#include <QDateTime>

namespace StreamCtrlTimeRanges
{

namespace
{
constexpr int LastMicrosecond = 999999;
constexpr int EventRangeFlags = QTimeRange::StartFixed;

QDateTime dateTimeOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

// Sorted and merged, for the sweep: a merge never widens these ranges, whose
// ends are fixed.
QTimeRangeList normalized(const QTimeRangeList &ranges)
{
    QTimeRangeList copy(ranges);
    copy.normalize();
    return copy;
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

QTimeRangeList intersectSorted(const QTimeRangeList &first, const QTimeRangeList &second)
{
    const QTimeRangeList a = normalized(first);
    const QTimeRangeList b = normalized(second);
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
    result.normalize();
    return result;
}

RecordedRanges recordedRanges(const RecordingStreamDataList &data)
{
    RecordedRanges ranges;
    bool first = true;
    for (const QSharedPointer<RecordingStreamData> &entry : data) {
        if (!entry)
            continue;
        const QTimeRangeList own = streamRanges(*entry);
        if (first)
            ranges.common = normalized(own);
        else
            ranges.common = intersectSorted(ranges.common, own);
        first = false;
        ranges.all.append(own);
    }
    ranges.all.normalize();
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
    ranges.normalize();
    return ranges;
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

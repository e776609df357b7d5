#pragma once
// The time bar's range lists computed from what other threads hand the
// stream control bar: the recorded periods of the played streams after a
// server synchronisation pass, and the time ranges of the event search
// results. Pure functions, so the control bar and its benchmark share them.

#include "gui/widgets/timebar/QTimeBar.h"
#include "support/QTimeRangeList.h"

#include <QList>
#include <QSharedPointer>

class RecordingStreamData;
class RecordingStreamDataList;
class SearchEvent;

namespace StreamCtrlTimeRanges
{

struct RecordedRanges {
    // Every range of every stream, merged.
    QTimeRangeList all;
    // The periods every stream recorded.
    QTimeRangeList common;
};

// A stream without detailed ranges stands for its own recorded period.
QTimeRangeList streamRanges(const RecordingStreamData &stream);
RecordedRanges recordedRanges(const RecordingStreamDataList &data);
// Whole seconds on the time bar (microseconds 0).
QTimeBarRangeList toSecondsBarRanges(const QTimeRangeList &ranges);

// One range per result, from its begin second to the last microsecond of its
// end second, moved later as a whole by the result's begin offset; merged.
QTimeRangeList eventRanges(const QList<QSharedPointer<SearchEvent>> &events);
QTimeBarRangeList toBarRanges(const QTimeRangeList &ranges);

// The same ranges and flags as QTimeRangeList::normalize, in one pass.
QTimeRangeList merged(const QTimeRangeList &ranges);

// The intersection of two lists by one sweep over both sorted lists: the
// same ranges as QTimeRangeList::intersected for lists whose ranges do not
// bridge their gaps when merged (the server's ranges and the periods).
QTimeRangeList intersectSorted(const QTimeRangeList &a, const QTimeRangeList &b);

} // namespace StreamCtrlTimeRanges

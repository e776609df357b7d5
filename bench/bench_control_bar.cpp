// A synchronisation pass's recorded periods for 16 streams of 1,000 ranges
// each (one range a minute with gaps that differ per stream), in the stream
// control bar, against the baseline of the same ranges as plain pairs:
// - the control bar's handling of the event (merge of all ranges, common
//   ranges by a sorted sweep, the time bar's three lists set);
// - the same computation with the range-by-range intersection of the list
//   type, which the sweep replaced;
// - std::sort plus one linear merge of the 16,000 ranges.
#include "BenchMain.h"
#include "app/events/ServerEvents.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/StreamCtrlTimeRanges.h"
#include "records/RecordingStreamData.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

constexpr int Streams = 16;
constexpr int RangesPerStream = 1000;
// The epoch second at which stream 0 starts its first range; the other begins in makeData are
// offsets from it.
constexpr qint64 Start = 1600000000;

QSharedPointer<RecordingStreamDataList> makeData()
{
    auto data = RecordingStreamDataList::create();
    for (int s = 0; s < Streams; ++s) {
        auto entry = RecordingStreamData::create();
        // The list is bound by reference, so the appends below fill the entry itself and nothing
        // has to be stored back.
        QTimeRangeList &ranges = entry->getTimeRanges();
        for (int i = 0; i < RangesPerStream; ++i) {
            // Stream s starts s seconds into each minute and records for 40 to 44 seconds. In
            // minute 0, stream 0 covers 0-40, stream 14 covers 14-58 and stream 15 covers 15-55.
            // The union is therefore 0-58, which stays apart from the next minute at 60, and all
            // streams share 15-40: 1,000 merged and 1,000 common ranges.
            const qint64 begin = Start + qint64(i) * 60 + s;
            ranges.append(QTimeRange(begin, 0, begin + 40 + (s % 5), 0, QTimeRange::EndFixed));
        }
        data->append(entry);
    }
    return data;
}

struct Pair {
    qint64 begin;
    qint64 end;
};

// Keeps whole seconds only, which loses nothing here because makeData passes 0 for the second part
// of both times. Pairs come out stream by stream, so they are ordered within a stream but not as a
// whole.
std::vector<Pair> makePairs(const RecordingStreamDataList &data)
{
    std::vector<Pair> pairs;
    for (const auto &entry : data)
        for (const QTimeRange &range : entry->getTimeRanges())
            pairs.push_back({range.startTime().tv_sec, range.endTime().tv_sec});
    return pairs;
}

struct Window {
    Window()
    {
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        controller.init(window->getStreamCtrlView(), window.get());
    }
    // Declared before the window, which receives a pointer to it. Members are destroyed in reverse
    // order, so the models outlive both window and controller.
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QStreamCtrlViewController controller;
};

void BM_ControlBarRecordedPeriods(benchmark::State &state)
{
    Window window;
    const QSharedPointer<RecordingStreamDataList> data = makeData();
    for (auto _ : state) {
        QServerRecordingStreamDataEvent event(data, true);
        // sendEvent is synchronous, so the event can live on the stack and the time bar can be
        // read on the next line. The ranges are shared through the pointer, not rebuilt per
        // iteration.
        QCoreApplication::sendEvent(&window.controller, &event);
        benchmark::DoNotOptimize(window.controller.getTimeBar()->getSecondaryRanges().size());
    }
}

void BM_RecordedRangesOnly(benchmark::State &state)
{
    const QSharedPointer<RecordingStreamDataList> data = makeData();
    for (auto _ : state) {
        const StreamCtrlTimeRanges::RecordedRanges ranges = StreamCtrlTimeRanges::recordedRanges(*data);
        benchmark::DoNotOptimize(ranges.all.size() + ranges.common.size());
    }
}

void BM_RangeByRangeIntersection(benchmark::State &state)
{
    const QSharedPointer<RecordingStreamDataList> data = makeData();
    for (auto _ : state) {
        QTimeRangeList all;
        QTimeRangeList common;
        bool first = true;
        for (const auto &entry : *data) {
            const QTimeRangeList &own = entry->getTimeRanges();
            // The first stream seeds the result, because intersecting with the empty starting list
            // would leave nothing in common.
            common = first ? own : common.intersected(own);
            first = false;
            all.append(own);
        }
        // The appended lists follow each other by stream and overlap in time, so they are
        // normalised once, after the last append.
        all.normalize();
        benchmark::DoNotOptimize(StreamCtrlTimeRanges::toSecondsBarRanges(all).size() +
                                 StreamCtrlTimeRanges::toSecondsBarRanges(common).size());
    }
}

void BM_SortAndLinearMerge(benchmark::State &state)
{
    const std::vector<Pair> source = makePairs(*makeData());
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted copy; the copy is part
        // of the measured time.
        std::vector<Pair> pairs = source;
        std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
            return a.begin < b.begin || (a.begin == b.begin && a.end < b.end);
        });
        std::vector<Pair> merged;
        for (const Pair &p : pairs) {
            // Ranges that overlap or just touch are joined. The maximum is needed for a range
            // inside the previous one: 15-55 after 14-58 must leave the end at 58.
            if (!merged.empty() && p.begin <= merged.back().end)
                merged.back().end = std::max(merged.back().end, p.end);
            else
                merged.push_back(p);
        }
        benchmark::DoNotOptimize(merged.size());
    }
}

BENCHMARK(BM_ControlBarRecordedPeriods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordedRangesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeByRangeIntersection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndLinearMerge)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}

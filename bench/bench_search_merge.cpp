// The search-event manager's merge of result lists into the result model,
// with the panel's real proxies (table proxy with its filter, list proxy
// sorted dynamically) and their views attached, offscreen:
// - refresh: a final list holding the same 20,000 results as the model (new
//   list and objects, same ids, begin-time ties shuffled) merged in place,
//   against one setData pass of one role over the same 20,000 items;
// - growth: 40 partial lists growing by 500 results (random begin times, 5 %
//   of the earlier ones dropped on the way), then the final list; the worst
//   single merge and the total are reported;
// - live cash: one result appended to a list of 20,000 or 100,000 and merged;
// - large search: 200,000 results downloaded while the GUI merges them.
#include "BenchMain.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/QSearchEventHandler.h"
#include "gui/search/QSearchEventManager.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace
{

constexpr int Results = 20000;
constexpr qint64 Start = 1772359200;

QSharedPointer<SearchEvent> result(uint32_t id, qint64 begin)
{
    auto event = RecordingEvent::create(1);
    event->setId(id);
    event->setType(RecordingEvent::TypeMotion);
    event->setFirstFrameTime(TkCore::Timeval(begin, 0));
    event->setLastFrameTime(TkCore::Timeval(begin + 5, 0));
    return SearchEvent::create(event);
}

// Two results per second: every begin time is shared by a pair.
SearchEventSharedList pairs(int count, std::mt19937 &random)
{
    SearchEventSharedList list = SearchEvent::createList();
    for (int i = 0; i < count; ++i)
        list->append(result(uint32_t(i + 1), Start + i / 2));
    std::shuffle(list->begin(), list->end(), random);
    return list;
}

// The panel's side of the model: both proxies with a view each.
struct Panel {
    explicit Panel(QStandardItemModel *model)
    {
        tree.setSourceModel(model);
        list.setDynamicSortFilter(true);
        list.sort(0, Qt::DescendingOrder);
        list.setSourceModel(model);
        treeView.setModel(&tree);
        listView.setModel(&list);
    }
    QSearchEventTreeViewProxyModel tree;
    QSearchEventListViewProxyModel list;
    QTreeView treeView;
    QListView listView;
};

struct Bench {
    Bench() : panel(&model) { manager.init(nullptr, &model); }
    QStandardItemModel model;
    Panel panel;
    QSearchEventManager manager;
};

void BM_Refresh_Merge(benchmark::State &state)
{
    Bench bench;
    std::mt19937 random(7);
    SearchEventSharedList first = pairs(Results, random);
    bench.manager.updateResultList(first, true);
    for (auto _ : state) {
        state.PauseTiming();
        SearchEventSharedList again = pairs(Results, random);
        state.ResumeTiming();
        bench.manager.updateResultList(again, true);
    }
    if (bench.model.rowCount() != Results)
        state.SkipWithError("rows lost");
}
BENCHMARK(BM_Refresh_Merge)->Unit(benchmark::kMillisecond);

void BM_Refresh_SetDataBaseline(benchmark::State &state)
{
    Bench bench;
    std::mt19937 random(7);
    SearchEventSharedList first = pairs(Results, random);
    bench.manager.updateResultList(first, true);
    int pass = 0;
    for (auto _ : state) {
        ++pass;
        for (int row = 0; row < Results; ++row)
            bench.model.item(row)->setData(pass, Qt::UserRole + 7);
    }
}
BENCHMARK(BM_Refresh_SetDataBaseline)->Unit(benchmark::kMillisecond);

void BM_Growth(benchmark::State &state)
{
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Bench>();
        std::mt19937 random(11);
        std::uniform_int_distribution<qint64> begins(Start, Start + 86400);
        QList<QSharedPointer<SearchEvent>> gathered;
        uint32_t id = 0;
        state.ResumeTiming();
        for (int step = 0; step <= 40; ++step) {
            state.PauseTiming();
            const bool final = step == 40;
            if (!final) {
                // 5 % of the earlier results vanish.
                for (int i = int(gathered.size()) - 1; i >= 0; --i)
                    if (random() % 100 < 5 && step > 0)
                        gathered.removeAt(i);
                for (int i = 0; i < 500; ++i)
                    gathered.append(result(++id, begins(random)));
            }
            SearchEventSharedList list = SearchEvent::createList();
            list->append(gathered);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            bench->manager.updateResultList(list, final);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
        }
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["worst_merge_ms"] = worst;
    state.counters["total_ms"] = total / double(state.iterations());
}
BENCHMARK(BM_Growth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LiveCashMerge(benchmark::State &state)
{
    Bench bench;
    std::mt19937 random(13);
    SearchEventSharedList list = pairs(int(state.range(0)), random);
    bench.manager.updateResultList(list, true);
    uint32_t id = uint32_t(state.range(0));
    for (auto _ : state) {
        ++id;
        list->append(result(id, Start + 200000 + id));
        bench.manager.updateResultList(list, true);
    }
}
BENCHMARK(BM_LiveCashMerge)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A large search as it runs: a worker thread hands 200,000 results to the
// real search handler at a steady download pace (the handler posts the
// growing list every 200 ms) while the GUI thread merges what it receives.
// The search ends when the final list is merged; download_ms is the worker's
// time alone and end_ratio compares the two. Argument 0: the results come in
// begin order, as one recording server answers; 1: random begin times over a
// day, every list interleaving new rows between the kept ones.
constexpr int LargeResults = 200000;
constexpr int LargePerSecond = 50000;

void BM_LargeSearch(benchmark::State &state)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<qint64> begins(Start, Start + 86400);
    QList<QSharedPointer<SearchEvent>> results;
    results.reserve(LargeResults);
    for (int i = 0; i < LargeResults; ++i)
        results.append(result(uint32_t(i + 1), state.range(0) == 0 ? Start + i / 2 : begins(random)));
    double download = 0;
    double search = 0;
    for (auto _ : state) {
        auto bench = std::make_unique<Bench>();
        QSearchEventHandler handler(&bench->manager);
        std::atomic<bool> done{false};
        double downloaded = 0;
        const auto t0 = std::chrono::steady_clock::now();
        std::thread worker([&] {
            handler.onSearchStarted();
            for (int i = 0; i < LargeResults; ++i) {
                if (i % 1000 == 0)
                    std::this_thread::sleep_until(t0 + std::chrono::microseconds(qint64(i) * 1000000 / LargePerSecond));
                handler.onSearchEvent(results.at(i));
            }
            handler.onSearchFinished();
            downloaded = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            done = true;
            // Wakes the GUI thread's wait.
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        worker.join();
        QCoreApplication::sendPostedEvents();
        const double ended = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (bench->model.rowCount() != LargeResults)
            state.SkipWithError("rows lost");
        download += downloaded;
        search += ended;
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["download_ms"] = download / double(state.iterations());
    state.counters["search_ms"] = search / double(state.iterations());
    state.counters["end_ratio"] = download > 0 ? search / download : 0;
}
BENCHMARK(BM_LargeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}

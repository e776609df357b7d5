// Every event of the GUI thread passes the application's event filters: the
// main window's (mouse tracking) and the application event filter (custom
// events, keys, deactivation). One million events sent to a plain object:
// - events that are neither mouse nor key events (a hide);
// - custom events nobody handles;
// each with both filters installed, against the baseline without filters.
#include "BenchMain.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <memory>

namespace
{

constexpr int EventsPerRun = 1000000;
constexpr int UnhandledCustomType = QEvent::User + 1995;

struct Filters {
    Filters()
    {
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        filter.setWindowMain(window.get());
        QCoreApplication::instance()->installEventFilter(&filter);
    }
    ~Filters() { QCoreApplication::instance()->removeEventFilter(&filter); }
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window; // installs its own application filter
    QGUIEventFilter filter;
};

void sendMany(QEvent::Type type)
{
    QObject target;
    QEvent event(type);
    for (int i = 0; i < EventsPerRun; ++i)
        QCoreApplication::sendEvent(&target, &event);
}

void BM_NonMouseEventsWithBothFilters(benchmark::State &state)
{
    Filters filters;
    for (auto _ : state)
        sendMany(QEvent::Hide);
}

void BM_NonMouseEventsWithoutFilters(benchmark::State &state)
{
    for (auto _ : state)
        sendMany(QEvent::Hide);
}

void BM_UnhandledCustomEventsWithBothFilters(benchmark::State &state)
{
    Filters filters;
    for (auto _ : state)
        sendMany(QEvent::Type(UnhandledCustomType));
}

void BM_UnhandledCustomEventsWithoutFilters(benchmark::State &state)
{
    for (auto _ : state)
        sendMany(QEvent::Type(UnhandledCustomType));
}

BENCHMARK(BM_NonMouseEventsWithBothFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NonMouseEventsWithoutFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnhandledCustomEventsWithBothFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnhandledCustomEventsWithoutFilters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}

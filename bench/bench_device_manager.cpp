// CPU time of the joystick watcher while nothing happens: with no joystick
// (every refresh lists the slots again) and with one idle stick (the polling
// loop reads it every pass). The whole process is measured while the main
// thread sleeps, so the figure is the watcher's own.

#include "BenchMain.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/FakeJoysticks.h"
#include "toolkit/core/Properties.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

constexpr int SettleMs = 2500; // past the polling loop's 2 s start
constexpr int MeasuredMs = 5000;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void measureIdleWatcher(benchmark::State &state, bool withStick)
{
    static const bool registered =
        ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties());
    if (!registered) {
        state.SkipWithError("module registration failed");
        return;
    }
    TvTest::FakeJoysticks fake;
    if (withStick)
        fake.attach(0, "Idle stick");
    for (auto _ : state) {
        DeviceManagerThread thread;
        thread.start();
        QThread::msleep(SettleMs);
        const double before = processCpuSeconds();
        QThread::msleep(MeasuredMs);
        const double used = processCpuSeconds() - before;
        thread.exit(0);
        thread.wait();
        state.SetIterationTime(used);
        state.counters["cpu_percent_of_a_core"] = 100.0 * used / (MeasuredMs / 1000.0);
    }
}

void BM_WatcherWithoutJoystick(benchmark::State &state)
{
    measureIdleWatcher(state, false);
}

void BM_WatcherWithOneIdleStick(benchmark::State &state)
{
    measureIdleWatcher(state, true);
}

BENCHMARK(BM_WatcherWithoutJoystick)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatcherWithOneIdleStick)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

// The benchmark programs' main: the benchmarks run inside an application
// object (Qt's threads, timers and sockets need one), after the program's own
// set-up step.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace TvBench
{

template <typename Application, typename SetUp> int runBenchmarks(int argc, char **argv, SetUp &&setUp)
{
    Application app(argc, argv);
    setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <typename Application> int runBenchmarks(int argc, char **argv)
{
    return runBenchmarks<Application>(argc, argv, [] {});
}

// Widgets drawn without a display.
template <typename Application, typename SetUp> int runOffscreenBenchmarks(int argc, char **argv, SetUp &&setUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<Application>(argc, argv, static_cast<SetUp &&>(setUp));
}

template <typename Application> int runOffscreenBenchmarks(int argc, char **argv)
{
    return runOffscreenBenchmarks<Application>(argc, argv, [] {});
}

} // namespace TvBench

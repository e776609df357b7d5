// Log lines per second through the application log's file path, from 1 and 8
// threads, beside the same line formatted by fprintf to /dev/null (no time
// text, no lock, no file of its own).
#include "support/ApplicationLog.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

const char Message[] = "[Modules] Stream #3 opened rtsp://cam.local:554/live (1920x1080, 25 fps)";

// Made on first use and shared by setup and cleanup, which both run in thread 0.
QString &logsFolder()
{
    static QString folder;
    return folder;
}

void BM_AppLogLine(benchmark::State &state)
{
    // Thread 0 alone prepares the log. The others cannot log too early, because Google Benchmark
    // holds all threads at the start of the loop until each has arrived, and again at its end
    // before the cleanup.
    if (state.thread_index() == 0) {
        char pattern[] = "/tmp/bench_applog_XXXXXX";
        // mkdtemp writes the final name into the array, so it cannot be a string literal.
        const char *made = mkdtemp(pattern);
        if (!made) {
            state.SkipWithError("no temporary folder");
            return;
        }
        logsFolder() = QString::fromLocal8Bit(made);
        setLogFileOptions(true, false);
        setLogFolder(logsFolder());
    }
    for (auto _ : state)
        logMessageToFile(QtDebugMsg, Message);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        // Files are closed before their folder is deleted.
        closeLogFiles();
        setLogFolder(QString());
        setLogFileOptions(false, false);
        QDir(logsFolder()).removeRecursively();
    }
}

void BM_FprintfDevNull(benchmark::State &state)
{
    static std::FILE *devNull = std::fopen("/dev/null", "w");
    if (!devNull) {
        state.SkipWithError("no /dev/null");
        return;
    }
    // Read once, so the loop times formatting and not a system call.
    const unsigned long thread = static_cast<unsigned long>(gettid());
    for (auto _ : state)
        std::fprintf(devNull, "%s DEBUG:    (Thread %lu) %s\n", "2026-01-01 00:00:00,000000", thread, Message);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Wall-clock time makes the rates at 1 and 8 threads comparable.
BENCHMARK(BM_AppLogLine)->Threads(1)->Threads(8)->UseRealTime()->MinTime(0.3);
BENCHMARK(BM_FprintfDevNull)->Threads(1)->Threads(8)->UseRealTime()->MinTime(0.3);

BENCHMARK_MAIN();

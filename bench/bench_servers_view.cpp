// The servers view's quiet refresh: 2000 exports and 200 recorded streams
// already in the models take a new reading in place (the worker results
// handed in directly), against building the same rows into empty models.
// And the exports package: a program folder and export files copied the way
// the package copies them, against cp -r of the same tree (sizes in MB from
// TV_BENCH_PROGRAM_MB and TV_BENCH_EXPORTS_MB, 200 and 1000 by default).
#include "BenchMain.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/search/ExportPackage.h"
#include "gui/search/QServersViewController.h"
#include "gui/search/views/QServersView.h"
#include "model/NamedDevice.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int ExportCount = 2000;
constexpr int StreamCount = 200;

// The one device behind every reading: the static is filled on the first call and the same pointer
// returned afterwards, so the id and uuid agree between steps.
QSharedPointer<NamedDevice> server()
{
    static QSharedPointer<NamedDevice> device = [] {
        QSharedPointer<NamedDevice> d = NamedDevice::create();
        d->setId(5);
        d->setCategory(NamedDevice::CategoryRecordingServer);
        d->setUuid(QStringLiteral("bench-server"));
        return d;
    }();
    return device;
}

// A reading of the server: every export and stream, status moved on by step.
QSharedPointer<RecordingExportList> exportsReading(int step)
{
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    for (int i = 0; i < ExportCount; ++i) {
        QSharedPointer<RecordingExport> record = RecordingExport::create();
        // The remote id depends on i alone, so a later reading names the same exports again.
        record->setRemoteId(uint32_t(i + 1));
        record->setDevice(server());
        record->setDeviceUuid(server()->getUuid());
        record->setLabel(QStringLiteral("export %1").arg(i));
        // Status and size both follow step, so no export is equal in two successive readings:
        // export 5 goes from status 1 and size 5000 at step 0 to status 2 and size 5001 at step 1.
        record->setStatus((i + step) % 4);
        record->setFileSize(int64_t(i) * 1000 + step);
        list->append(record);
    }
    return list;
}

// Between readings only the end time moves, by one second a step; ids, names and storage totals
// stay the same.
QSharedPointer<RecordingStreamDataList> streamsReading(int step)
{
    QSharedPointer<RecordingStreamDataList> list = RecordingStreamDataList::create();
    for (int i = 0; i < StreamCount; ++i) {
        QSharedPointer<RecordingStreamData> data = RecordingStreamData::create();
        data->setStreamId(i + 1);
        data->setStreamName(QStringLiteral("stream %1").arg(i));
        data->setDateTimeBegin(1600000000);
        data->setDateTimeEnd(1600003600 + step);
        list->append(data);
    }
    list->setExportStorageUsed(1500000);
    list->setExportStorageTotal(3000000);
    return list;
}

// The controller works on pointers to the view and the models. It is declared last, so it is
// destroyed first, while both still exist; keep that order.
struct Servers {
    Servers()
    {
        // The shared export list is replaced by an empty one before the controller is initialised,
        // so both benchmarks begin from the same state.
        setRecordingExportList(RecordingExportList::create());
        controller.init(&view, &models, nullptr);
    }
    QApplicationGUIModels models;
    QServersView view;
    QServersViewController controller;
};

void BM_RefreshInPlace(benchmark::State &state)
{
    Servers s;
    // Step 0 fills the models before timing starts, with the last argument false; the loop then
    // passes true and starts at step 1, so its first reading already differs from the rows
    // present.
    s.controller.applyExports(server(), exportsReading(0), false);
    s.controller.applyRecordings(streamsReading(0), false);
    int step = 0;
    for (auto _ : state) {
        // Making 2000 exports and 200 streams is the worker's part, so it happens with the clock
        // stopped.
        state.PauseTiming();
        const auto exports = exportsReading(++step);
        const auto streams = streamsReading(step);
        state.ResumeTiming();
        s.controller.applyExports(server(), exports, true);
        s.controller.applyRecordings(streams, true);
        benchmark::DoNotOptimize(s.controller.getRemoteExportsModel()->rowCount());
    }
}
BENCHMARK(BM_RefreshInPlace)->Unit(benchmark::kMillisecond);

void BM_BuildIntoEmptyModelsBaseline(benchmark::State &state)
{
    Servers s;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The rows of the previous pass are removed off the clock, so the timed calls always meet
        // empty models.
        s.controller.getRemoteExportsModel()->removeRows(0, s.controller.getRemoteExportsModel()->rowCount());
        s.controller.getStreamsModel()->removeRows(0, s.controller.getStreamsModel()->rowCount());
        const auto exports = exportsReading(++step);
        const auto streams = streamsReading(step);
        state.ResumeTiming();
        s.controller.applyExports(server(), exports, false);
        s.controller.applyRecordings(streams, false);
        benchmark::DoNotOptimize(s.controller.getRemoteExportsModel()->rowCount());
    }
}
BENCHMARK(BM_BuildIntoEmptyModelsBaseline)->Unit(benchmark::kMillisecond);

// Gives the fallback when the variable is unset, is not a number, or is zero or negative; "0"
// therefore means the default size, not an empty tree.
int sizeFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A program folder (libraries in a sub-folder, a link) and export files, once per run.
struct PackageTree {
    PackageTree()
    {
        const int programMb = sizeFromEnvironment("TV_BENCH_PROGRAM_MB", 200);
        const int exportsMb = sizeFromEnvironment("TV_BENCH_EXPORTS_MB", 1000);
        QDir root(dir.path());
        root.mkpath(QStringLiteral("program/lib"));
        root.mkpath(QStringLiteral("exports"));
        const QByteArray block(1024 * 1024, 'p');
        // Every pass appends one block of 1 MiB. i = 0 goes to file0.dat and i = 1, 2 and 3 all to
        // lib0.so, so 200 passes leave 50 files of 1 MiB and 50 libraries of 3 MiB.
        for (int i = 0; i < programMb; ++i) {
            QFile file(root.filePath(i % 4 ? QStringLiteral("program/lib/lib%1.so").arg(i / 4)
                                           : QStringLiteral("program/file%1.dat").arg(i)));
            file.open(QIODevice::Append);
            file.write(block);
        }
        // The target is relative to the link's own folder, so a copy of the link points into the
        // copied program folder.
        QFile::link(QStringLiteral("lib/lib0.so"), root.filePath(QStringLiteral("program/libmain.so")));
        for (int i = 0; i < exportsMb; ++i) {
            // A hundred blocks go to one export: 1000 make ten files, 250 make two full ones and
            // one of 50 MiB.
            QFile file(root.filePath(QStringLiteral("exports/export%1.avi").arg(i / 100)));
            file.open(QIODevice::Append);
            file.write(block);
        }
    }
    QStringList exportFiles() const
    {
        QStringList out;
        for (const QString &name : QDir(dir.filePath(QStringLiteral("exports"))).entryList(QDir::Files))
            out << dir.filePath(QStringLiteral("exports/") + name);
        return out;
    }
    // Removes the whole tree, copies included, when it is destroyed, which for the static in
    // tree() is at program exit.
    QTemporaryDir dir;
};

// The first caller pays for writing the tree, so both benchmarks call this ahead of their timed
// loop; they then copy the very same files.
PackageTree &tree()
{
    static PackageTree t;
    return t;
}

void BM_PackageCopy(benchmark::State &state)
{
    PackageTree &t = tree();
    for (auto _ : state) {
        state.PauseTiming();
        // Clears what the last pass, or the other benchmark, left behind, so the copy never meets
        // existing files.
        QDir(t.dir.filePath(QStringLiteral("out"))).removeRecursively();
        QDir(t.dir.path()).mkpath(QStringLiteral("out/application"));
        QDir(t.dir.path()).mkpath(QStringLiteral("out/data"));
        state.ResumeTiming();
        const bool ok = ExportPackage::copyProgramFolder(t.dir.filePath(QStringLiteral("program")),
                                                         t.dir.filePath(QStringLiteral("out/application")), {});
        for (const QString &file : t.exportFiles())
            ExportPackage::copyFile(file, t.dir.filePath(QStringLiteral("out/data/")) + QFileInfo(file).fileName());
        if (!ok)
            state.SkipWithError("copy failed");
    }
}
BENCHMARK(BM_PackageCopy)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PackageCopy_CpBaseline(benchmark::State &state)
{
    PackageTree &t = tree();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(t.dir.filePath(QStringLiteral("out"))).removeRecursively();
        // Only out/data is made here. cp -r would put the program folder inside an existing
        // out/application, as out/application/program; with that folder absent, the copy itself
        // takes the name.
        QDir(t.dir.path()).mkpath(QStringLiteral("out/data"));
        state.ResumeTiming();
        QStringList arguments{QStringLiteral("-r"), t.dir.filePath(QStringLiteral("program")),
                              t.dir.filePath(QStringLiteral("out/application"))};
        // execute() waits for cp to end, so starting the process is part of the time. The copying
        // is done in a child process, so compare the wall time, not the CPU time.
        QProcess::execute(QStringLiteral("cp"), arguments);
        QStringList data{QStringLiteral("-r")};
        // With several sources cp needs its last argument to be an existing folder, hence the
        // mkpath above.
        data << t.exportFiles() << t.dir.filePath(QStringLiteral("out/data"));
        QProcess::execute(QStringLiteral("cp"), data);
    }
}
BENCHMARK(BM_PackageCopy_CpBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}

// The long task's export download of a 256 MiB file from nginx on 127.0.0.1
// (resume-capable transfer into the export folder, progress into the export
// record, rename, row saved) against `curl -o` of the same URL. Reports the
// export's dataChanged() count per transfer beside the rate.

#include "BenchMain.h"
#include "app/paths/ProgramObjects.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/threads/TaskThread.h"
#include "support/NginxPeer.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace
{

// Times two ways of fetching one served file. The first row to run builds the shared Setup: the
// file, the nginx that serves it, the database and the server device; a failure there leaves ok
// false and both rows skip. The task row puts a fresh export into the global download list and
// calls the task directly on this thread, while the curl row starts a command per transfer. Both
// delete what they fetched outside the timed part, so that the next pass writes its file anew.
constexpr int64_t FileBytes = 256LL * 1024 * 1024;
constexpr uint32_t LocalId = 1;

// Members are destroyed in reverse order, after the destructor's body: the database is disposed
// first and dir, declared first, goes last, so the folder outlives the nginx and the database that
// use it.
struct Setup {
    TvTest::TempDir dir;
    TvTest::NginxPeer nginx;
    DatabaseApplication database;
    QSharedPointer<NamedDevice> server;
    QString exportFolder;
    std::string url;
    bool ok = false;

    Setup()
    {
        const std::string served = dir.file("www/export.bin");
        QDir().mkpath(QString::fromStdString(dir.file("www")));
        {
            // The inner block closes the stream, and so flushes the last bytes, before nginx is
            // started on the file.
            std::ofstream out(served, std::ios::binary);
            std::string block(1024 * 1024, '\0');
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = char(i % 251);
            // The 1 MiB block is written 256 times, so the size is exactly FileBytes, which the
            // check after each download relies on.
            for (int64_t written = 0; written < FileBytes; written += int64_t(block.size()))
                out.write(block.data(), std::streamsize(block.size()));
        }
        if (!nginx.start(dir.file("www"), {{"/export/download", served}}))
            return;
        // The id in the query is the remote id the task row gives its export, 7, so both rows ask
        // for the same file. The port is read once nginx has started.
        url = "http://127.0.0.1:" + std::to_string(nginx.port()) + "/export/download?id=7";
        exportFolder = QString::fromStdString(dir.file("exports"));
        QSharedPointer<Preferences> preferences = Preferences::create();
        preferences->setExportsDirectory(QDir(exportFolder));
        setPreferences(preferences);
        setRecordingExportDownloadList(RecordingExportList::create());
        // The order matters: init() has to run with the temporary folder already set as the data
        // directory.
        database.setDataDirectory(QDir(QString::fromStdString(dir.path())));
        if (!database.init())
            return;
        server = NamedDevice::create();
        server->setId(5);
        server->setCategory(NamedDevice::CategoryRecordingServer);
        server->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
        server->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
        server->getDevice()->setAccessPort(nginx.port());
        // Reached when nginx and the database have both started; the earlier returns leave it
        // false.
        ok = true;
    }
    ~Setup()
    {
        database.dispose();
        DatabaseInstance::destroyLocalManager();
    }
};

Setup &setup()
{
    // Built at the first call and kept until the program ends, so writing 256 MiB and starting
    // nginx stay out of the timed loops.
    static Setup instance;
    return instance;
}

void TaskExportDownload(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("nginx or the local database did not start");
        return;
    }
    TaskThread task;
    int64_t announcements = 0;
    double seconds = 0;
    for (auto _ : state) {
        QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
        recordingExport->setId(LocalId);
        recordingExport->setRemoteId(7);
        recordingExport->setDevice(s.server);
        // Connected after the setters above, so changes they announce are not counted; counting
        // starts with the append to the list.
        QObject::connect(recordingExport.data(), &AbstractModel::dataChanged, [&] { ++announcements; });
        getRecordingExportDownloadList()->append(recordingExport);
        QElapsedTimer clock;
        clock.start();
        task.downloadRecordingExport();
        seconds += double(clock.elapsed()) / 1000.0;
        if (recordingExport->getDownloadStatus() != RecordingExport::DownloadDone ||
            recordingExport->getDownloadedFileSize() != FileBytes)
            state.SkipWithError("download failed");
        state.PauseTiming();
        // Without this, five transfers could leave 1280 MiB in the export folder.
        QFile::remove(recordingExport->getDownloadFilePath());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * FileBytes);
    // At most one per second during the transfer, plus the two at its end and after the save.
    state.counters["dataChanged_per_transfer"] = double(announcements) / double(state.iterations());
    state.counters["seconds_per_transfer"] = seconds / double(state.iterations());
}

void CurlOutputFile(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("nginx did not start");
        return;
    }
    const std::string output = s.dir.file("curl.bin");
    for (auto _ : state) {
        if (TvTest::runCommand("curl -s -o '" + output + "' '" + s.url + "'") != 0)
            state.SkipWithError("curl failed");
        state.PauseTiming();
        QFile::remove(QString::fromStdString(output));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * FileBytes);
}

// Wall time, since nginx's work, and curl's in the row below, is done in other processes that this
// one's CPU time would not show.
BENCHMARK(TaskExportDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(CurlOutputFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

// Uploads of many small files through the FTP client on one connection, as the
// partner controller's backup sends a session folder, to the tests' FTP server
// (pyftpdlib on 127.0.0.1), beside the same bytes sent as one file: the
// difference is what each file costs on top of its bytes.

#include "BenchMain.h"
#include "support/FtpPeer.h"
#include "support/TestSecrets.h"
#include "support/ftp/QFtp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

namespace
{

constexpr int Files = 50;
constexpr int FileBytes = 4096;

// Connects, logs in, stores the files and closes; false when a command failed.
bool upload(int port, int files, int bytesEach, int round)
{
    QFtp ftp;
    bool finished = false;
    bool failed = false;
    QObject::connect(&ftp, &QFtp::done, [&](bool error) {
        finished = true;
        failed = error;
    });
    ftp.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    ftp.login(QString::fromLatin1(TvTest::FtpPeer::WriterUser),
              QString::fromLatin1(TvTest::Secrets::FtpWriterPassword));
    const QByteArray data(bytesEach, 'x');
    for (int i = 0; i < files; ++i)
        ftp.put(data, QStringLiteral("r%1_f%2.dat").arg(round).arg(i));
    ftp.close();
    const QDeadlineTimer deadline(120000);
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return finished && !failed;
}

void runUploads(benchmark::State &state, int files, int bytesEach)
{
    TvTest::FtpPeer peer;
    if (!peer.start()) {
        state.SkipWithError("the FTP server did not start");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        if (!upload(peer.port(), files, bytesEach, round++)) {
            state.SkipWithError("an FTP command failed");
            break;
        }
    }
    state.counters["files_per_second"] =
        benchmark::Counter(double(files) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * files * bytesEach);
}

void BM_FtpUpload_SmallFiles(benchmark::State &state)
{
    runUploads(state, Files, FileBytes);
}
BENCHMARK(BM_FtpUpload_SmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Baseline: the same bytes as one file.
void BM_FtpUpload_OneFileBaseline(benchmark::State &state)
{
    runUploads(state, 1, Files * FileBytes);
}
BENCHMARK(BM_FtpUpload_OneFileBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

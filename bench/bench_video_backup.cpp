// The long task thread's video backup of a session folder of 1,000 JPEG
// pictures of 1024 x 800 made by ffmpeg (the AVI written, the pictures
// removed) against reading the same files whole.

#include "BenchMain.h"
#include "app/events/CommandServiceEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/TaskThread.h"
#include "support/Peer.h"
#include "support/QUserEvent.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>

namespace
{

constexpr int Pictures = 1000;
constexpr char Session[] = "bench";

class BuiltCounter : public QObject
{
public:
    std::atomic<int> built{0};
    bool lastSuccess = false;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Type(QUserEvent::KorvidTLSVideoBackupBuilt)) {
            lastSuccess = static_cast<QKorvidTLSVideoBackupBuiltEvent *>(event)->success;
            ++built;
        }
    }
};

struct Setup {
    TvTest::TempDir dir;
    QString source;
    QString screencast;
    int64_t bytes = 0;
    bool ok = false;

    Setup()
    {
        source = QString::fromStdString(dir.file("source"));
        screencast = QString::fromStdString(dir.file("screencast"));
        QDir().mkpath(source);
        QDir().mkpath(screencast);
        const std::string pattern = source.toStdString() + "/%010d-000000.jpg";
        if (TvTest::runFfmpeg("-f lavfi -i testsrc=size=1024x800:rate=25 -frames:v " + std::to_string(Pictures) +
                              " -q:v 4 -start_number 1000000000 '" + pattern + "'") != 0)
            return;
        const QFileInfoList files = QDir(source).entryInfoList(QDir::Files);
        for (const QFileInfo &f : files)
            bytes += f.size();
        ok = files.size() == Pictures &&
             ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties());
        AppPathsTesting::setScreencastDirectory(QDir(screencast));
    }

    // The session folder filled again from the source pictures.
    bool fillSession() const
    {
        QDir(QDir(screencast).filePath(QString::fromLatin1(Session))).removeRecursively();
        const QString session = QDir(screencast).filePath(QString::fromLatin1(Session));
        QDir().mkpath(session);
        for (const QString &name : QDir(source).entryList(QDir::Files))
            if (!QFile::copy(QDir(source).filePath(name), session + QLatin1Char('/') + name))
                return false;
        return true;
    }
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void TaskVideoBackup(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("ffmpeg or the module registry failed");
        return;
    }
    QObject parent;
    QSharedPointer<CommandServiceThread> service(new CommandServiceThread(&parent));
    BuiltCounter counter;
    service->setPartnerController(&counter);
    setCommandServiceThread(service);
    QSharedPointer<TaskThread> task(new TaskThread());
    task->start();
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.fillSession())
            state.SkipWithError("cannot copy the pictures");
        const int before = counter.built;
        state.ResumeTiming();
        QCoreApplication::postEvent(task.get(), new QKorvidTLSVideoBackupCreateEvent(QString::fromLatin1(Session)));
        while (counter.built == before) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
        if (!counter.lastSuccess)
            state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.bytes);
    task->exit(0);
    task->wait();
    setCommandServiceThread({});
    QCoreApplication::removePostedEvents(QCoreApplication::instance());
}

void ReadPicturesWhole(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("ffmpeg failed");
        return;
    }
    const QStringList names = QDir(s.source).entryList(QDir::Files, QDir::Name);
    int64_t read = 0;
    for (auto _ : state) {
        for (const QString &name : names) {
            QFile file(QDir(s.source).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                read += file.readAll().size();
        }
    }
    benchmark::DoNotOptimize(read);
    state.SetBytesProcessed(int64_t(state.iterations()) * s.bytes);
}

// The file-system floor of the backup: the same pictures read whole,
// appended to one file, then removed.
void AppendToOneFileAndRemove(benchmark::State &state)
{
    Setup &s = setup();
    if (!s.ok) {
        state.SkipWithError("ffmpeg failed");
        return;
    }
    const QString session = QDir(s.screencast).filePath(QString::fromLatin1(Session));
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.fillSession())
            state.SkipWithError("cannot copy the pictures");
        state.ResumeTiming();
        const QStringList names =
            QDir(session).entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        QFile out(session + QStringLiteral("/out.bin"));
        if (!out.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        for (const QString &name : names) {
            QFile file(session + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                out.write(file.readAll());
        }
        out.close();
        for (const QString &name : names)
            QFile::remove(session + QLatin1Char('/') + name);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.bytes);
}

BENCHMARK(TaskVideoBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ReadPicturesWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(AppendToOneFileAndRemove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}

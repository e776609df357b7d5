// The export download task against the fake recording server: names, resume,
// stops, failures and what stays on disk and in the database for each.

#include "ExportDownloadFixture.h"

#include "app/services/UserSessionServiceController.h"
#include "services/threads/QRecordingExportFileDownloader.h"
#include "support/Certificates.h"
#include "support/NginxPeer.h"
#include "support/QtMessageCapture.h"
#include "support/app/AppGlobalsGuard.h"

#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

namespace ExportDownloadTestCases
{

using namespace ExportTest;

// The tests' arithmetic hangs on this size: 30000 bytes at a time make 10 pieces, 10000 at a time
// make 30, and a third of it, 100000 bytes, is where the write failure test cuts the file.
constexpr size_t FileSize = 300000;

// Counts the export's and the task's announcements.
struct Announcements {
    // Both connections capture this without a context object, so they last as long as the senders.
    // Keep the object in place, neither copied nor moved, and let neither sender emit after it has
    // gone out of scope.
    Announcements(TaskThread &task, const QSharedPointer<RecordingExport> &recordingExport)
    {
        // The record itself: a shared pointer held by its own connection would keep it forever.
        RecordingExport *record = recordingExport.data();
        QObject::connect(record, &AbstractModel::dataChanged, [this, record] {
            ++dataChanged;
            // The size is read at the moment of the signal, so the vector keeps the course of the
            // download and not only its end value.
            sizes.push_back(record->getDownloadedFileSize());
        });
        QObject::connect(&task, &TaskThread::taskUpdated, [this] { ++taskUpdated; });
    }
    int dataChanged = 0;
    int taskUpdated = 0;
    std::vector<int64_t> sizes;
};

// Sets the export's stop request as the servers view does, once cond() holds.
void stopWhen(QTimer &timer, const QSharedPointer<RecordingExport> &recordingExport, std::function<bool()> cond)
{
    // The timer fires only while this thread processes events, which in these tests means during
    // the blocking downloadRecordingExport() call. A condition that comes true is noticed within
    // about 20 ms.
    timer.setInterval(20);
    // The record and the condition are captured by value and stay alive with the timer's
    // connection. What the condition itself captures by reference must outlive the timer.
    QObject::connect(&timer, &QTimer::timeout, [&timer, recordingExport, cond] {
        if (!cond())
            return;
        // The flag is set before the signal, so a slot called directly by dataChanged already
        // reads the stop request.
        recordingExport->setDownloadStopped(true);
        emit recordingExport->dataChanged();
        // Without this the stop would be requested again at each tick for as long as the condition
        // holds.
        timer.stop();
    });
    timer.start();
}

// Exposes the progress hook.
class ProgressProbe : public QRecordingExportFileDownloader
{
public:
    using QRecordingExportFileDownloader::notifyProgress;
    using QRecordingExportFileDownloader::QRecordingExportFileDownloader;
};

class ExportDownload : public ExportDownloadTest
{
protected:
    // A fresh export whose answer names the file `sent` is saved in the export
    // folder as `finalName`, which is then removed.
    void expectSavedAs(const char *sent, const char *finalName)
    {
        // The options given to serveExport are a fragment of the route's JSON, so the name goes
        // through quoted() to become a valid JSON string.
        serveExport(pattern(100), std::string("\"disposition\":") + DeviceTest::DevicePeer::quoted(sent));
        // This helper runs once per table entry with the same export number, so the row left by
        // the entry before has to go before the export is queued again.
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        TaskThread task;
        task.downloadRecordingExport();
        const QString expected = exportFolder + QLatin1Char('/') + QLatin1String(finalName);
        EXPECT_EQ(recordingExport->getDownloadFilePath(), expected) << sent;
        EXPECT_EQ(readAll(expected), pattern(100)) << sent;
        // A file left here would be in the way of a later case ending in the same name: the task
        // does not overwrite an existing final file but keeps the temporary path.
        QFile::remove(expected);
    }
    // The task sees a user session open (the caller's AppGlobalsGuard closes it).
    static void openUserSession()
    {
        // The controller is installed globally, so a caller without a guard in scope would leave
        // the tests that run afterwards in a session.
        setUserSessionServiceController(
            QSharedPointer<UserSessionServiceController>::create(QUrl(QStringLiteral("http://127.0.0.1:1"))));
    }
};

} // namespace ExportDownloadTestCases
using namespace ExportDownloadTestCases;

// The plain case, from which the others depart: one request, the temporary file renamed to its
// final name, and the record, the database row and the list all agreeing at the end.
TEST_F(ExportDownload, FreshDownloadTakesTheServersNameAndIsSaved)
{
    serveExport(pattern(FileSize), "\"disposition\":\"night.avi\"");
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    Announcements seen(task, recordingExport);
    QtMessageCapture log;
    task.downloadRecordingExport();

    // The final name is DL, the local export number 12, an underscore and the server's name. The
    // remote number 31 appears only in the request.
    const QString final = exportFolder + QStringLiteral("/DL12_night.avi");
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_EQ(recordingExport->getDownloadFilePath(), final);
    EXPECT_EQ(readAll(final), pattern(FileSize));
    EXPECT_FALSE(QFileInfo::exists(temporaryPath()));
    EXPECT_EQ(recordingExport->getDownloadedFileSize(), int64_t(FileSize));
    EXPECT_DOUBLE_EQ(recordingExport->getProgress(), 100.0);
    // row() gives the stored status and path joined by a bar; 3 is the stored form of
    // DownloadDone, as 4 is of DownloadError and 5 of DownloadStopped in the tests below.
    EXPECT_EQ(row(), QStringLiteral("3|") + final);
    EXPECT_TRUE(downloadList->isEmpty());
    // One empty string means exactly one request and no range asked for, because nothing was held
    // on disk.
    EXPECT_EQ(rangesAsked(), std::vector<std::string>{""});
    EXPECT_EQ(queriesTo("/export/download"), std::vector<std::string>{"id=31"});
    // Started, ended, saved.
    EXPECT_EQ(seen.taskUpdated, 3);
    // Only a lower bound: the end and the save announce one change each, and a slow transfer may
    // add progress reports in between.
    EXPECT_GE(seen.dataChanged, 2);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Task] Performing recording download task (pending is 1)")), 1);
    EXPECT_EQ(log.count(QtInfoMsg, QStringLiteral("[Task] Recording download task done")), 1);
}

TEST_F(ExportDownload, ProgressIsAnnouncedOncePerIntervalPlusTheFinalOnes)
{
    // 300000 bytes in pieces of 30000 give ten pieces 30 ms apart, so the transfer lasts about 0.3
    // s and offers several moments to report progress.
    serveExport(pattern(FileSize), "\"pace_bytes\":30000,\"pace_ms\":30");
    // An hour can't elapse during the transfer, so no progress report falls due; with 0 each one
    // is due at once.
    for (const int interval : {3600000, 0}) {
        ServiceIntervals::setExportProgressSignalMs(interval);
        // The removal runs in both rounds, but its result counts only in the second. In the first
        // there is no file yet; in the second the first round's file must have been there, or the
        // new download could not take that name.
        ASSERT_TRUE(QFile::remove(exportFolder + QStringLiteral("/DL12_")) || interval == 3600000);
        const QSharedPointer<RecordingExport> recordingExport = queueExport(12, 31);
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        TaskThread task;
        Announcements seen(task, recordingExport);
        task.downloadRecordingExport();
        ASSERT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone) << interval;
        if (interval > 0)
            EXPECT_EQ(seen.dataChanged, 2) << "only the end's and the save's";
        else
            EXPECT_GT(seen.dataChanged, 3) << "progress reports during the transfer";
    }
}

// No interval is set here, unlike in the test above. 30 pieces at 50 ms make the 1.5 s, so with
// 1500 ms measured the bound is 1 + 2 = 3: one progress report and the two final announcements.
TEST_F(ExportDownload, RealIntervalAnnouncesAtMostOncePerSecond)
{
    // About 1.5 s of transfer.
    serveExport(pattern(FileSize), "\"pace_bytes\":10000,\"pace_ms\":50");
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    Announcements seen(task, recordingExport);
    QElapsedTimer clock;
    clock.start();
    task.downloadRecordingExport();
    const qint64 elapsed = clock.elapsed();
    ASSERT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
    // The bound grows with the time measured, so a slow machine that takes 4 s is allowed 6
    // announcements and does not fail the test.
    EXPECT_LE(seen.dataChanged, int(elapsed / 1000) + 2);
}

TEST_F(ExportDownload, HeldBytesAreResumedWithARangeAndProgressCountsFromThem)
{
    serveExport(pattern(FileSize), "\"disposition\":\"night.avi\"");
    ServiceIntervals::setExportProgressSignalMs(0);
    // This puts the first 1000 bytes of the same pattern into the temporary file. They must match
    // the start of the served file, since the task only asks for what follows them.
    holdBytes(1000);
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    Announcements seen(task, recordingExport);
    task.downloadRecordingExport();

    // With bytes 0 to 999 on disk, the first one missing is number 1000, and the open range asks
    // for the rest.
    EXPECT_EQ(rangesAsked(), std::vector<std::string>{"bytes=1000-"});
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_EQ(readAll(exportFolder + QStringLiteral("/DL12_night.avi")), pattern(FileSize));
    ASSERT_FALSE(seen.sizes.empty());
    // A size counted from the start of the answer instead of the start of the file would show up
    // here as a value below 1000.
    for (const int64_t size : seen.sizes)
        EXPECT_GE(size, 1000);
    // The 1000 held bytes and the 299000 received ones add up to the whole file.
    EXPECT_EQ(seen.sizes.back(), int64_t(FileSize));
    EXPECT_DOUBLE_EQ(recordingExport->getProgress(), 100.0);
}

// The request asks for byte 1000 onwards, but each route answers with something else. An answer
// that starts at byte 0 can replace the held bytes and still end in a complete file; one that
// starts at 500 fits neither way and is an error.
TEST_F(ExportDownload, AnswerThatDoesNotContinueTheHeldBytes)
{
    // Caught: a resumed request answered with the whole file was appended to the held bytes.
    const struct {
        const char *route;
        int status;
        std::string file;
    } cases[] = {
        {"\"ignore_range\":true", RecordingExport::DownloadDone, pattern(FileSize)},
        {"\"range_start\":0", RecordingExport::DownloadDone, pattern(FileSize)},
        // A part from elsewhere is not written: the held bytes stay for a later try.
        {"\"range_start\":500", RecordingExport::DownloadError, pattern(1000)},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        serveExport(pattern(FileSize), c.route);
        // None of these routes sends a name, so the finished cases all end in DL12_. That file,
        // the temporary one and the row must go, or a case would start from the remains of the one
        // before.
        QFile::remove(exportFolder + QStringLiteral("/DL12_"));
        QFile::remove(temporaryPath());
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        holdBytes(1000);
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(), c.status) << c.route;
        // The path is taken from the record because it differs by outcome: the final file after a
        // success, the temporary one with its 1000 held bytes after the error.
        EXPECT_EQ(readAll(recordingExport->getDownloadFilePath()), c.file) << c.route;
    }
}

// Without a name from the server the part after the underscore stays empty, and the file has no
// extension.
TEST_F(ExportDownload, NoContentDispositionGivesTheIdAlone)
{
    serveExport(pattern(5000));
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    task.downloadRecordingExport();
    EXPECT_EQ(recordingExport->getDownloadFilePath(), exportFolder + QStringLiteral("/DL12_"));
    EXPECT_EQ(readAll(exportFolder + QStringLiteral("/DL12_")), pattern(5000));
}

TEST_F(ExportDownload, ServersNameNeverLeavesTheExportFolder)
{
    const struct {
        const char *sent;
        const char *finalName;
    } cases[] = {
        {"../../escape.avi", "DL12_escape.avi"},
        {"..", "DL12_"},
        {"a\\\\..\\\\b.avi", "DL12_b.avi"},
        {"/etc/passwd", "DL12_passwd"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        expectSavedAs(c.sent, c.finalName);
    }
    // Each case removes its own final file, so a file still here would be a temporary one left
    // behind or one saved under an unexpected name.
    EXPECT_EQ(QDir(exportFolder).entryList(QDir::Files).size(), 0);
}

TEST_F(ExportDownload, ExistingFinalFileKeepsTheTemporaryPath)
{
    serveExport(pattern(5000), "\"disposition\":\"night.avi\"");
    // The folder has to be made by hand, because the older file must be in place before the task
    // first runs.
    ASSERT_TRUE(QDir().mkpath(exportFolder));
    const QString final = exportFolder + QStringLiteral("/DL12_night.avi");
    dir.write("exports/DL12_night.avi", "older");
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    QtMessageCapture log;
    task.downloadRecordingExport();
    // The bytes are complete, so the download counts as done although the rename failed. The
    // record and the row then have to point at the temporary file, the only place where the data
    // is.
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_EQ(recordingExport->getDownloadFilePath(), temporaryPath());
    EXPECT_EQ(readAll(temporaryPath()), pattern(5000));
    EXPECT_EQ(readAll(final), "older");
    EXPECT_EQ(row(), QStringLiteral("3|") + temporaryPath());
    bool logged = false;
    // Only the start of the message is compared, since what follows the bracket is the reason for
    // the failure.
    for (const auto &message : log.messages())
        logged |= message.first == QtCriticalMsg &&
                  message.second.startsWith(QStringLiteral("[Task] Unable to rename download file to: ") + final +
                                            QStringLiteral(" ("));
    EXPECT_TRUE(logged);
}

// The server sends 5000 of the 300000 bytes and then falls silent with the connection open, so the
// transfer can neither finish nor fail by itself before the long time-outs.
TEST_F(ExportDownload, StopWhileDataArrivesKeepsTheBytes)
{
    // Long time-outs: only the stop may end the transfer.
    ModelController::setCallTimeouts(120000, 120000);
    serveExport(pattern(FileSize), "\"stall_after\":5000");
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    ServiceIntervals::setExportProgressSignalMs(0);
    TaskThread task;
    QTimer timer;
    // The condition looks at the file on disk, not at the record, so the stop is requested only
    // once all 5000 bytes are written. That makes the exact content checked below predictable.
    stopWhen(timer, recordingExport, [&] { return QFileInfo(temporaryPath()).size() >= 5000; });
    task.downloadRecordingExport();
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadStopped);
    EXPECT_EQ(recordingExport->getDownloadFilePath(), temporaryPath());
    EXPECT_EQ(readAll(temporaryPath()), pattern(5000));
    EXPECT_EQ(row(), QStringLiteral("5|") + temporaryPath());
}

// The server takes the request but never answers. A stop at this point ends as DownloadError, not
// DownloadStopped, and the temporary file survives only if it already held bytes.
TEST_F(ExportDownload, StopBeforeTheAnswerRemovesOnlyAnEmptyFile)
{
    // Caught: a stop or a lost server before any answer removed the bytes a resume had kept.
    for (const size_t held : {size_t(0), size_t(1000)}) {
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"stall\":true}"));
        QFile::remove(temporaryPath());
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        if (held)
            holdBytes(held);
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        TaskThread task;
        QTimer timer;
        // Waiting until the server has logged the request places the stop between request and
        // answer. The log must be empty at the start of each round, hence the reset above.
        stopWhen(timer, recordingExport, [&] { return !peer->requestsTo("/export/download").empty(); });
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadError) << held;
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Error when downloading recording tasks")), 1);
        if (held) {
            EXPECT_EQ(readAll(temporaryPath()), pattern(held));
            EXPECT_EQ(recordingExport->getDownloadFilePath(), temporaryPath());
            // The held size is reported although this attempt received nothing, so the record
            // matches what a later resume can build on.
            EXPECT_EQ(recordingExport->getDownloadedFileSize(), int64_t(held));
            EXPECT_EQ(row(), QStringLiteral("4|") + temporaryPath());
        } else {
            EXPECT_FALSE(QFileInfo::exists(temporaryPath()));
            EXPECT_EQ(recordingExport->getDownloadedFileSize(), 0);
            EXPECT_EQ(recordingExport->getProgress(), 0.0);
        }
    }
}

// A server that can't be reached says nothing about the export, so the bytes already fetched stay
// for another try. Compare the next test, where the server does answer.
TEST_F(ExportDownload, ClosedPortKeepsTheHeldBytes)
{
    const QSharedPointer<NamedDevice> gone = ModelTest::makeServer(ModelTest::closedPort(), false, 7);
    holdBytes(1000);
    const QSharedPointer<RecordingExport> recordingExport = queueExport(12, 31, gone);
    TaskThread task;
    QtMessageCapture log;
    task.downloadRecordingExport();
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadError);
    EXPECT_EQ(readAll(temporaryPath()), pattern(1000));
    EXPECT_EQ(recordingExport->getDownloadFilePath(), temporaryPath());
}

// A 404 is an answer about the export itself, so here even the 1000 held bytes are removed, unlike
// after a lost connection or a stop.
TEST_F(ExportDownload, RefusingServerRemovesTheFile)
{
    for (const size_t held : {size_t(0), size_t(1000)}) {
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(peer->answer("/export/download", 404, "no such export", "text/plain"));
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        if (held)
            holdBytes(held);
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        // Values that no part of this download could produce: finding 0 for both afterwards shows
        // that the failure cleared them, not that they were never set.
        recordingExport->setDownloadedFileSize(777);
        recordingExport->setProgress(42.0);
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadError) << held;
        EXPECT_EQ(recordingExport->getDownloadedFileSize(), 0) << held;
        EXPECT_EQ(recordingExport->getProgress(), 0.0) << held;
        EXPECT_FALSE(QFileInfo::exists(temporaryPath())) << held;
        // The row keeps the temporary path even though the file is gone, so a path in the database
        // does not prove that there is a file.
        EXPECT_EQ(row(), QStringLiteral("4|") + temporaryPath());
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Error when downloading recording tasks")), 1);
    }
}

// Two ways to fail before any request: an export with no server, and one whose temporary file
// can't be opened because a folder has its name. Both still store the error, with no path, since
// no file was ever opened for them.
TEST_F(ExportDownload, ExportThatCannotStartIsAnErrorSavedWithoutRequest)
{
    const QSharedPointer<RecordingExport> withoutServer = queueExport(12, 31, QSharedPointer<NamedDevice>());
    // A folder where the temporary file should be.
    ASSERT_TRUE(QDir().mkpath(temporaryPath(13)));
    const QSharedPointer<RecordingExport> unopenable = queueExport(13, 32);
    TaskThread task;
    QtMessageCapture log;
    // Each call handles one export from the list, so the two queued ones need two calls.
    task.downloadRecordingExport();
    task.downloadRecordingExport();
    EXPECT_EQ(withoutServer->getDownloadStatus(), RecordingExport::DownloadError);
    EXPECT_EQ(unopenable->getDownloadStatus(), RecordingExport::DownloadError);
    EXPECT_EQ(row(12), QStringLiteral("4|<null>"));
    EXPECT_EQ(row(13), QStringLiteral("4|<null>"));
    EXPECT_TRUE(peer->requestsTo("/export/download").empty());
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Error when downloading recording tasks")), 1);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Error to open file in the extraction directory")), 1);
}

// Opening the link would write the download over a file outside the export folder, and an ordinary
// write-only open of a fifo without a reader would block the task. Both have to be refused before
// anything is requested.
TEST_F(ExportDownload, TemporaryNameHoldingALinkOrAFifoIsNeverOpened)
{
    TvTest::TempDir elsewhere;
    const QString outside = QString::fromStdString(elsewhere.file("operator.txt"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the operator's own file");
    }
    for (const char *kind : {"link", "fifo"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(peer->reset());
        serveExport(pattern(5000));
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        ASSERT_TRUE(QDir().mkpath(exportFolder));
        // Removing a link takes away the link and not its target, so the outside file is untouched
        // by this clean-up and its content can still be judged below.
        QFile::remove(temporaryPath());
        if (std::string(kind) == "link")
            ASSERT_TRUE(QFile::link(outside, temporaryPath()));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(temporaryPath()).constData(), 0600), 0);
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadError);
        EXPECT_TRUE(peer->requestsTo("/export/download").empty());
        EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Error to open file in the extraction directory")), 1);
        // The outside file must keep its content in both rounds; a truncation on opening would
        // already show here.
        EXPECT_EQ(readAll(outside), "the operator's own file");
        QFile::remove(temporaryPath());
    }
}

// An extension outside the known ones is cut off and the rest is kept: run.sh becomes run, and
// clip.avi.desktop becomes clip.avi. The check ignores case but the name keeps its own, as
// CLIP.MP4 shows.
TEST_F(ExportDownload, FinalNameKeepsOnlyAKnownVideoOrArchiveExtension)
{
    const struct {
        const char *sent;
        const char *finalName;
    } cases[] = {
        {"night.avi", "DL12_night.avi"},       {"CLIP.MP4", "DL12_CLIP.MP4"},
        {"pack.zip", "DL12_pack.zip"},         {"run.sh", "DL12_run"},
        {"clip.avi.desktop", "DL12_clip.avi"}, {"evil.desktop", "DL12_evil"},
        {"export.w4vc", "DL12_export.w4vc"},   {"noextension", "DL12_noextension"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(peer->reset());
        expectSavedAs(c.sent, c.finalName);
    }
}

TEST_F(ExportDownload, TransferPastTheAnnouncedSizeAndItsMarginIsStopped)
{
    serveExport(pattern(FileSize), "\"pace_bytes\":30000,\"pace_ms\":5");
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    // The record announces 1000 bytes while the server sends 300000. The size has to be set before
    // the download starts, as the limit is derived from it.
    recordingExport->setFileSize(1000);
    TaskThread task;
    QtMessageCapture log;
    task.downloadRecordingExport();
    // The test fixes only that the download is not done; which of the other states it ends in is
    // left open.
    EXPECT_NE(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_LT(QFileInfo(recordingExport->getDownloadFilePath()).size(), qint64(FileSize));
    // The margin comes from the downloader's own function, so the test follows a change of it as
    // long as 1000 plus the margin stays below the 300000 bytes served.
    const qint64 limit = 1000 + QRecordingExportFileDownloader::sizeMargin(1000);
    EXPECT_LE(QFileInfo(recordingExport->getDownloadFilePath()).size(), limit);
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[QFileDownloader] Answer larger than the %1 bytes announced, "
                                                      "download stopped")
                                           .arg(limit)),
              1);
}

TEST_F(ExportDownload, FailedWriteStopsTheTransfer)
{
    // Caught: a full disk must never end as a downloaded file.
    serveExport(pattern(FileSize));
    ASSERT_TRUE(QDir().mkpath(exportFolder));
    // The temporary file is never opened through a link (to /dev/full): a file
    // size limit of the process makes the disk full instead.
    const QSharedPointer<RecordingExport> recordingExport = queueExport();
    TaskThread task;
    QtMessageCapture log;
    {
        struct rlimit previous {
        };
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, so this has to come before the
        // limit is lowered.
        const sighandler_t previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        // Only the soft limit is lowered, to 100000 bytes, because an unprivileged process could
        // not raise the hard one again. It applies to every file the process writes, so it is put
        // back right after the download.
        small.rlim_cur = FileSize / 3;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        task.downloadRecordingExport();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, previousHandler);
    }
    // The failed write ends as DownloadStopped, and the check below makes sure that the cut file
    // never got the final name.
    EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadStopped);
    EXPECT_FALSE(QFileInfo::exists(exportFolder + QStringLiteral("/DL12_")));
    // Exactly one message is expected: the transfer ends at the first failed write instead of
    // reporting each further piece.
    int critical = 0;
    for (const auto &message : log.messages())
        critical += message.first == QtCriticalMsg &&
                    message.second.startsWith(QStringLiteral("[Task] Cannot write the download file "));
    EXPECT_EQ(critical, 1);
}

// Fault: in a user session the finished download was written into the
// computer's table under the session's number, over the computer's own export
// of that number. The session keeps its records on its server; without a
// session the row is saved.
TEST_F(ExportDownload, TheFinishedDownloadIsStoredLocallyOnlyOutOfAUserSession)
{
    const struct {
        const char *name;
        bool session;
    } cases[] = {{"without a session", false}, {"in a user session", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString final =
            exportFolder + (c.session ? QStringLiteral("/DLs12_night.avi") : QStringLiteral("/DL12_night.avi"));
        // A guard per round, declared before the session is opened, ends that session when the
        // round is over, so no round inherits it.
        TvTest::AppGlobalsGuard globals;
        serveExport(pattern(100), "\"disposition\":\"night.avi\"");
        ASSERT_TRUE(sqlite->exec(QStringLiteral("DELETE FROM recording_export")));
        // The computer's export 12; out of a session the download is that very export.
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        // The row and the record are given different labels on purpose. Whichever one the table
        // holds at the end tells whether the finished download wrote to it: Night if it did, Home
        // export if not.
        ASSERT_TRUE(
            sqlite->exec(QStringLiteral("UPDATE recording_export SET extraction_label = 'Home export' WHERE id = 12")));
        recordingExport->setLabel(QStringLiteral("Night"));
        // The session opens only after the export was queued, so that row 12 is already in the
        // computer's table as the one that must not be touched.
        if (c.session)
            openUserSession();
        TaskThread task;
        task.downloadRecordingExport();

        EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone);
        EXPECT_EQ(recordingExport->getDownloadFilePath(), final);
        // In a session the row still reads as it did when queued: waiting, with no path.
        EXPECT_EQ(row(), c.session ? QStringLiteral("1|<null>") : QStringLiteral("3|") + final);
        EXPECT_EQ(sqlite->text(QStringLiteral("SELECT extraction_label FROM recording_export WHERE id = 12")),
                  c.session ? QStringLiteral("Home export") : QStringLiteral("Night"));
        QFile::remove(final);
    }
}

// Fault: a user session numbers its exports from its own list, but its download
// took the computer's partial file of the same number for its own start (and,
// after logout, the computer's download the session's): the request asked for
// the rest of another file, whose first bytes then began the finished one, and
// the other's partial file was gone. A session's files are named apart; a
// download cut in a session or out of one is still resumed there.
TEST_F(ExportDownload, APartialFileIsResumedOnlyInTheSessionOrOutOfSessionItWasCutIn)
{
    ModelController::setCallTimeouts(120000, 120000);
    const std::string cutFile = pattern(100);
    // As long as the first file but taken from further along the pattern, so a file made of 40
    // bytes of one and 60 of the other can be told only by its content, not by its length.
    const std::string otherFile = pattern(200).substr(100);
    const struct {
        const char *name;
        bool cutInSession;
        bool downloadInSession;
        const char *partialName;
        const char *finalName;
    } cases[] = {
        {"the computer's cut, then a session's export of that number", false, true, "tmp_12.dat", "DLs12_night.avi"},
        {"a session's cut, then the computer's after logout", true, false, "tmp_s12.dat", "DL12_night.avi"},
        {"a session's cut, resumed in the session", true, true, "tmp_s12.dat", "DLs12_night.avi"},
        {"the computer's cut, resumed out of a session", false, false, "tmp_12.dat", "DL12_night.avi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // True when the cut and the second download are both in a session or both out of one; only
        // then may the partial file be continued.
        const bool sameRun = c.cutInSession == c.downloadInSession;
        const QString partial = exportFolder + QLatin1Char('/') + QLatin1String(c.partialName);
        ASSERT_TRUE(peer->reset());
        serveExport(cutFile, "\"stall_after\":40");
        {
            // The inner block ends the session, as a logout would, before the second half begins.
            // The session is opened before the export is queued and downloaded, so that the files
            // get their session names.
            TvTest::AppGlobalsGuard globals;
            if (c.cutInSession)
                openUserSession();
            ASSERT_TRUE(sqlite->exec(QStringLiteral("DELETE FROM recording_export")));
            const QSharedPointer<RecordingExport> cut = queueExport(12, 31);
            TaskThread task;
            QTimer timer;
            // The path is asked from the record, as it depends on the session. While it is empty
            // or the file is missing the size is 0, so the condition simply waits.
            stopWhen(timer, cut, [&] { return QFileInfo(cut->getDownloadFilePath()).size() >= 40; });
            task.downloadRecordingExport();
            ASSERT_EQ(cut->getDownloadStatus(), RecordingExport::DownloadStopped);
            ASSERT_EQ(QFileInfo(cut->getDownloadFilePath()).fileName().toStdString(), c.partialName);
            ASSERT_EQ(readAll(partial), pattern(40));
        }

        // Export 12 again: in the same run the cut one, in the other run another export.
        ASSERT_TRUE(peer->reset());
        // In the other run the number 12 stands for a different export, so it gets a remote number
        // and a content of its own.
        const uint32_t remoteId = sameRun ? 31 : 32;
        const std::string served = sameRun ? cutFile : otherFile;
        serveExport(served, "\"disposition\":\"night.avi\"", remoteId);
        {
            TvTest::AppGlobalsGuard globals;
            if (c.downloadInSession)
                openUserSession();
            ASSERT_TRUE(sqlite->exec(QStringLiteral("DELETE FROM recording_export")));
            const QSharedPointer<RecordingExport> download = queueExport(12, remoteId);
            TaskThread task;
            task.downloadRecordingExport();
            const QString final = exportFolder + QLatin1Char('/') + QLatin1String(c.finalName);
            EXPECT_EQ(download->getDownloadStatus(), RecordingExport::DownloadDone);
            // The reset before this half leaves one request in the log: for bytes 40 onwards when
            // resuming, and without a range when the partial file belongs to the other run.
            EXPECT_EQ(rangesAsked(), std::vector<std::string>{sameRun ? "bytes=40-" : ""});
            EXPECT_EQ(download->getDownloadFilePath().toStdString(), final.toStdString());
            EXPECT_EQ(readAll(final), served);
            if (sameRun)
                EXPECT_FALSE(QFileInfo::exists(partial));
            else
                EXPECT_EQ(readAll(partial), pattern(40)) << "the other run's partial file is left as it was";
            QFile::remove(final);
            // The last two cases use the same partial names as the first two and would start from
            // their 40 bytes if these stayed on disk.
            QFile::remove(partial);
        }
    }
}

// The list is worked off in the order of queueing, one export per call, and the second stays in
// the waiting state until its turn.
TEST_F(ExportDownload, EachCallTakesTheHeadOfTheList)
{
    serveExport(pattern(100), "\"disposition\":\"first.avi\"", 31);
    serveExport(pattern(200), "\"disposition\":\"second.avi\"", 32);
    const QSharedPointer<RecordingExport> first = queueExport(12, 31);
    const QSharedPointer<RecordingExport> second = queueExport(13, 32);
    TaskThread task;
    task.downloadRecordingExport();
    EXPECT_EQ(first->getDownloadStatus(), RecordingExport::DownloadDone);
    EXPECT_EQ(second->getDownloadStatus(), RecordingExport::DownloadWaiting);
    task.downloadRecordingExport();
    EXPECT_EQ(second->getDownloadFilePath(), exportFolder + QStringLiteral("/DL13_second.avi"));
    EXPECT_EQ(queriesTo("/export/download"), (std::vector<std::string>{"id=31", "id=32"}));
}

// With nothing queued the task announces nothing and sends nothing, so a listener can't take the
// call for a finished download.
TEST_F(ExportDownload, EmptyListOnlyLogs)
{
    TaskThread task;
    int updated = 0;
    QObject::connect(&task, &TaskThread::taskUpdated, [&] { ++updated; });
    QtMessageCapture log;
    task.downloadRecordingExport();
    EXPECT_EQ(log.count(QtCriticalMsg, QStringLiteral("[Task] Task without data")), 1);
    EXPECT_EQ(updated, 0);
    EXPECT_TRUE(peer->log().empty());
}

TEST_F(ExportDownload, LoggedUrlMasksThePassword)
{
    serveExport(pattern(10));
    queueExport();
    TaskThread task;
    QtMessageCapture log;
    task.downloadRecordingExport();
    // This stays empty if no such message was logged, and then the two positive checks below fail
    // instead of passing unnoticed.
    QString line;
    for (const auto &message : log.messages())
        if (message.second.startsWith(QStringLiteral("[Task] Downloading file: ")))
            line = message.second;
    // The password is replaced by eight asterisks whatever its length, while the host, path and
    // query stay readable in the log.
    EXPECT_TRUE(line.contains(QStringLiteral(":********@127.0.0.1"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QString::fromLatin1(TvTest::Secrets::ServerPassword)));
    EXPECT_TRUE(line.endsWith(QStringLiteral("/export/download?id=31"))) << line.toStdString();
}

TEST_F(ExportDownload, BasicCredentialsOverPlainHttpOnlyWithTheServersAllowance)
{
    const std::string file = dir.write("basic.bin", pattern(100));
    ASSERT_TRUE(peer->route("{\"path\":\"/export/download\",\"auth\":\"basic\",\"ranged\":true,\"body_file\":" +
                            DeviceTest::DevicePeer::quoted(file) + "}"));
    // The refusal comes first, so the second round shows that the allowance alone turns the same
    // request into a finished download.
    for (const bool allowed : {false, true}) {
        allowBasic(allowed);
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        const QSharedPointer<RecordingExport> recordingExport = queueExport();
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(),
                  allowed ? RecordingExport::DownloadDone : RecordingExport::DownloadError)
            << allowed;
    }
    // The peer is not reset between the rounds, so this goes through the requests of both. Those
    // without credentials are passed over.
    for (const DeviceTest::LoggedRequest &request : peer->requestsTo("/export/download"))
        if (request.hasHeader("Authorization")) {
            EXPECT_TRUE(request.header("Authorization").rfind("Basic ", 0) == 0);
        }
}

// The total is what this answer brings, without the bytes held before. With 1000 held, 500
// received and a total of 1000, the size is 1500 and the progress 1500 of 2000, or 75 percent.
TEST(RecordingExportProgress, NonPositiveTotalLeavesTheProgress)
{
    const struct {
        qint64 offset, received, total;
        int64_t size;
        double progress;
    } cases[] = {
        {0, 50, 200, 50, 25.0},
        {1000, 500, 1000, 1500, 75.0},
        // Unknown or empty total: the size follows, the progress stays.
        {1000, 500, -1, 1500, 10.0},
        {0, 0, 0, 0, 10.0},
        // Below -1: nothing at all.
        {1000, 500, -2, 7, 10.0},
    };
    for (const auto &c : cases) {
        const QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
        // Starting values that differ from the expected results, so a case that changes nothing
        // can be told from one that sets zero.
        recordingExport->setDownloadedFileSize(7);
        recordingExport->setProgress(10.0);
        ProgressProbe probe(QUrl(QStringLiteral("http://127.0.0.1:1/")), recordingExport, nullptr);
        probe.notifyProgress(c.offset, c.received, c.total);
        EXPECT_EQ(recordingExport->getDownloadedFileSize(), c.size) << c.total;
        EXPECT_DOUBLE_EQ(recordingExport->getProgress(), c.progress) << c.total;
    }
}

// The same download against a real web server, to check that the range handling does not merely
// fit the fake one.
TEST_F(ExportDownload, NginxServesAFreshAndAResumedDownload)
{
    ASSERT_TRUE(TvTest::NginxPeer::available()) << "nginx-light is missing (scripts/install-deps.sh)";
    // 8 MiB and 17 bytes: many times larger than the other files, and not a multiple of a usual
    // buffer size, so the end arrives as an odd remainder.
    constexpr size_t Large = 8 * 1024 * 1024 + 17;
    const std::string served = dir.write("nginx/export.bin", pattern(Large));
    TvTest::NginxPeer nginx;
    ASSERT_TRUE(nginx.start(dir.file("nginx"), {{"/export/download", served}})) << nginx.errorLog();
    const QSharedPointer<NamedDevice> other = ModelTest::makeServer(nginx.port(), false, 8);
    for (const size_t held : {size_t(0), size_t(1000)}) {
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        // The second round ends in the same name as the first and would otherwise keep its
        // temporary path.
        QFile::remove(exportFolder + QStringLiteral("/DL12_"));
        if (held)
            holdBytes(held);
        const QSharedPointer<RecordingExport> recordingExport = queueExport(12, 31, other);
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(), RecordingExport::DownloadDone) << held;
        EXPECT_EQ(recordingExport->getDownloadFilePath(), exportFolder + QStringLiteral("/DL12_")) << held;
        // Compared inside EXPECT_TRUE, so a mismatch does not print two contents of 8 MiB each.
        EXPECT_TRUE(readAll(exportFolder + QStringLiteral("/DL12_")) == pattern(Large)) << held;
        EXPECT_EQ(recordingExport->getDownloadedFileSize(), int64_t(Large));
        // nginx continued the held bytes: the file was not started again.
        for (const auto &message : log.messages())
            EXPECT_FALSE(message.second.startsWith(QStringLiteral("[Task] The server sent the whole file")));
    }
}

// 0 is a valid first byte, so failure has to be -1. That covers the form without a range, other
// units, a negative start and a number too large for 64 bits, while blanks around the value are
// accepted.
TEST(ContentRange, FirstByteOnlyFromTheBytesForm)
{
    const struct {
        const char *text;
        qint64 first;
    } cases[] = {
        {"bytes 1000-4999/5000", 1000},
        {" bytes 0-9/10 ", 0},
        {"bytes */5000", -1},
        {"items 1-2/3", -1},
        {"bytes -5-9/10", -1},
        {"bytes 99999999999999999999-1/2", -1},
        {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QRecordingExportFileDownloader::rangeFirstByte(QByteArray(c.text)), c.first) << c.text;
}

TEST_F(ExportDownload, SelfSignedServerOnlyWithItsAcceptedKey)
{
    ASSERT_TRUE(TvTest::makeSelfSignedCertificate(dir.path(), "server"));
    DeviceTest::DevicePeer tls;
    DeviceTest::DevicePeer::Options options;
    options.user = ModelTest::kUser;
    options.password = TvTest::Secrets::ServerPassword;
    options.certificate = dir.file("server.pem");
    options.key = dir.file("server.key");
    options.fixtures = {"model_controller.json"};
    ASSERT_TRUE(tls.start(options));
    const std::string file = dir.write("tls.bin", pattern(3000));
    ASSERT_TRUE(tls.route(
        "{\"path\":\"/export/download\",\"ranged\":true,\"body_file\":" + DeviceTest::DevicePeer::quoted(file) + "}"));
    // The round without the key must come first: the policy is a single shared instance, and the
    // pin set in the second round is not taken back here.
    for (const bool pinned : {false, true}) {
        if (pinned) {
            // The pin is tied to the address and port together, so it has to be set after the
            // server has started and its port is known.
            ASSERT_TRUE(TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(
                TkCore::String("127.0.0.1"), tls.port(),
                TkCore::String(TvTest::publicKeyPin(dir.file("server.pem")).c_str())));
        }
        sqlite->exec(QStringLiteral("DELETE FROM recording_export WHERE id = 12"));
        const QSharedPointer<RecordingExport> recordingExport =
            queueExport(12, 31, ModelTest::makeServer(tls.port(), true, 9));
        TaskThread task;
        QtMessageCapture log;
        task.downloadRecordingExport();
        EXPECT_EQ(recordingExport->getDownloadStatus(),
                  pinned ? RecordingExport::DownloadDone : RecordingExport::DownloadError);
        // Without the pin the connection ends before any request is sent. The log runs over both
        // rounds, so the 1 counts the second round's request alone.
        EXPECT_EQ(tls.requestsTo("/export/download").size(), pinned ? 1u : 0u);
    }
    EXPECT_EQ(readAll(exportFolder + QStringLiteral("/DL12_")), pattern(3000));
}

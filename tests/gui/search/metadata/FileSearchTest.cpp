// An area search of the recorded-event search worker over a file stream of a
// generic stream device, with the file analysis installed as at start-up.

#include "MetadataFiles.h"
#include "devices/server/ModelController.h"
#include "gui/search/metadata/FileController.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "records/SearchEventHandler.h"
#include "services/workers/FileAnalysis.h"
#include "services/workers/SearchWorkers.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QWorkerThread.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <functional>

namespace FileSearchTestCases
{

using namespace MetadataTest;

// Every call in order, from the worker's thread.
class RecordingSearchHandler : public ISearchEventHandler
{
public:
    void onProgress(unsigned, unsigned, unsigned) override {}
    void onSearchStarted() override { record(QStringLiteral("start")); }
    void onSearchFinished() override { record(QStringLiteral("finish")); }
    void onSearchEvent(const QSharedPointer<SearchEvent> &event) override
    {
        // A time becomes milliseconds after T0, the same scale as Frame::ms: a first frame at T0 +
        // 10 s and a last at T0 + 11 s read "event 10000-11000". An event that carries no
        // recording is logged as "other", so it would show up in the compared list instead of
        // being dropped.
        const QSharedPointer<RecordingEvent> recording = event->getRecordingEvent();
        record(recording ? QStringLiteral("event %1-%2")
                               .arg((recording->getFirstFrameTime().seconds() - T0) * 1000 +
                                    recording->getFirstFrameTime().microseconds() / 1000)
                               .arg((recording->getLastFrameTime().seconds() - T0) * 1000 +
                                    recording->getLastFrameTime().microseconds() / 1000)
                         : QStringLiteral("other"));
        // Runs after the call is recorded and with the mutex released, on the thread that
        // delivered the event. A hook that stops the search therefore still leaves this event in
        // the list, and it may call callList() without deadlock.
        if (onEventHook)
            onEventHook();
    }
    void clearSearchEvents() override {}
    QStringList callList() const
    {
        // Returns a copy taken under the lock, so the caller can compare it while calls may still
        // be appended.
        const QMutexLocker locker(&mutex);
        return calls;
    }
    std::function<void()> onEventHook;

private:
    void record(const QString &call)
    {
        const QMutexLocker locker(&mutex);
        calls.append(call);
    }
    mutable QMutex mutex;
    QStringList calls;
};

// The analyzer is a static setting shared by the whole process, so each test installs the file
// analysis and puts the earlier one back afterwards.
class FileSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before setAnalyzer() replaces it, else TearDown() would have nothing to restore.
        previous = FileAnalysis::analyzer();
        FileAnalysis::setAnalyzer(&FileController::analyzeFile);
    }
    void TearDown() override { FileAnalysis::setAnalyzer(previous); }

    TvTest::TempDir dir;
    FileAnalysis::Analyzer previous;
};

} // namespace FileSearchTestCases
using namespace FileSearchTestCases;

TEST_F(FileSearch, AreaSearchOverAFileStreamReachesTheHandlerInOrder)
{
    const std::string path = dir.file("recording.avi");
    // Three matches within one second form the first event. The Miss at 13.0 s sets a block
    // outside the searched area and starts nothing. The match at 20.0 s opens the second event,
    // which is expected to end at 20080, the time of the later Miss frame, not at 20000.
    ASSERT_TRUE(writeRecording(path, {{10000, Grid::Match},
                                      {10500, Grid::Match},
                                      {11000, Grid::Match},
                                      {13000, Grid::Miss},
                                      {20000, Grid::Match},
                                      {20040, Grid::None},
                                      {20080, Grid::Miss}}));
    const QSharedPointer<NamedStreamDevice> stream = ModelController::createFileStream(QString::fromStdString(path));
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    streams->append(stream);

    QStoppable stoppable;
    QError error;
    RecordingSearchHandler handler;
    RecordingEventSearchWorker worker(&stoppable, &error);
    worker.setSearchEventHandler(&handler);
    // A one-second merge: the two-second pause after 11.0 s ends the first event.
    worker.setTimeRange(QDateTime::fromSecsSinceEpoch(T0, Qt::UTC), QDateTime::fromSecsSinceEpoch(T0 + 60, Qt::UTC), 1);
    worker.setStreams(streams);
    worker.setEventTypes(RecordingEventSearchWorker::MotionEventType);
    worker.setArea(searchedArea(), true, 0);
    // The handler, stoppable and error are locals that the worker holds by pointer, so they must
    // outlive this call; the results are read once it has returned.
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status()) << error.message().toStdString();
    EXPECT_EQ(handler.callList(), QStringList({"start", "event 10000-11000", "event 20000-20080", "finish"}));
}

TEST_F(FileSearch, StopAtTheFirstEventEndsTheSearchWithoutFinishing)
{
    std::vector<Frame> frames;
    // 200 frames 40 ms apart, from 10000 to 17960. Of every 20 frames the first 5 match, which
    // makes ten runs of motion 800 ms apart; the first covers frames 0 to 4, so 10000 to 10160.
    for (int i = 0; i < 200; ++i)
        frames.push_back({10000 + i * 40, i % 20 < 5 ? Grid::Match : Grid::Miss});
    const std::string path = dir.file("long.avi");
    ASSERT_TRUE(writeRecording(path, frames));
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    streams->append(ModelController::createFileStream(QString::fromStdString(path)));

    QStoppable stoppable;
    QError error;
    RecordingSearchHandler handler;
    // The stop set as the first event arrives (the flag is atomic; the GUI thread sets it alike).
    handler.onEventHook = [&] { stoppable.setMustStop(); };
    RecordingEventSearchWorker worker(&stoppable, &error);
    worker.setSearchEventHandler(&handler);
    // With a merge of 0 seconds the runs stay separate events; a merge of one second, as in the
    // test above, would be longer than the 640 ms between them.
    worker.setTimeRange(QDateTime::fromSecsSinceEpoch(T0, Qt::UTC), QDateTime::fromSecsSinceEpoch(T0 + 60, Qt::UTC), 0);
    worker.setStreams(streams);
    worker.setEventTypes(RecordingEventSearchWorker::MotionEventType);
    worker.setArea(searchedArea(), true, 0);
    QWorkerThread::execWorker(&worker, true);
    // A stopped search reports a false status, and "finish" stays out of the list.
    EXPECT_FALSE(worker.status());
    const QStringList calls = handler.callList();
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.first(), QStringLiteral("start"));
    EXPECT_EQ(calls.at(1), QStringLiteral("event 10000-10160"));
    EXPECT_FALSE(calls.contains(QStringLiteral("finish")));
    // A full read would give 12 calls: start, ten events and finish. Fewer than 10 shows that the
    // stop took effect midway, while leaving room for events already under way when the flag was
    // set.
    EXPECT_LT(calls.size(), 10) << "the read stopped early: " << calls.join(' ').toStdString();
}

// The media item manager's server synchronisation handler and its data frame
// events: the handler's posts from a real thread and their completeness, the
// hand-over to the control bar's receiver, a recorded play's pass against the
// recording-server fake end to end, the time bar's period handed to the
// thread, the heat map's replay, and data frames in every search mode.

#include "ManagerFixture.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "app/events/SearchEvents.h"
#include "app/events/ServerEvents.h"
#include "devices/server/IDeviceEventHandler.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "records/CashEvent.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"
#include "services/threads/ServerSyncThread.h"
#include "services/threads/ServiceIntervals.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>

#include <thread>

namespace
{

using MediaTest::waitUntil;

// What the control bar's controller receives: progress states and the
// recorded periods with their completeness.
class SyncReceiver : public QObject
{
public:
    // Progress and data events go into one list, in arrival order, so a test can check their
    // sequence as well as their number. The casts rely on the type check just before them.
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == QUserEvent::ServerSyncProgress)
            states.append(static_cast<QServerSyncProgressEvent *>(event)->state);
        if (int(event->type()) == QUserEvent::ServerRecordingStreamData) {
            auto *data = static_cast<QServerRecordingStreamDataEvent *>(event);
            recordings.append(data->getRecordings());
            complete.append(data->hasAllStreams());
            // 1120 is the mark this receiver adds for a data event; it keeps the data's place
            // between the progress states 0 and 1.
            states.append(1120);
        }
    }
    QList<int> states;
    QList<QSharedPointer<RecordingStreamDataList>> recordings;
    // Filled together with recordings, so the same index in both lists describes one data event.
    QList<bool> complete;
};

// The id serves for both number arguments and the title, so plainStream(9) is called "Stream 9".
QSharedPointer<NamedStreamDevice> plainStream(uint32_t id)
{
    return MediaTest::makeStream(id, id, QStringLiteral("Stream %1").arg(id));
}

// Ties the entry to its stream by pointer and by id. It carries no time ranges, since the handler
// tests look only at which streams have an entry.
QSharedPointer<RecordingStreamData> entryFor(const QSharedPointer<NamedStreamDevice> &stream)
{
    auto entry = RecordingStreamData::create();
    entry->setStream(stream);
    entry->setStreamId(int(stream->getId()));
    return entry;
}

// ---- the handler, without window

class SyncHandler : public ::testing::Test
{
protected:
    void SetUp() override { manager.setStreamCtrlEventReceiver(&receiver); }

    // Calls the handler from a thread of its own, as the synchronisation does.
    void runInThread(const std::function<void(IDeviceEventHandler &)> &call)
    {
        // The handler is fetched in the test's thread and only called in the other one. The join
        // means every post is queued on return and the captured references stay valid; no event is
        // delivered here, so callers must run processEvents() themselves.
        QSharedPointer<IDeviceEventHandler> handler = manager.getServerSyncHandler();
        std::thread thread([&] { call(*handler); });
        thread.join();
    }

    // Declared before the manager, so it is destroyed after it and the manager never holds a
    // receiver that is already gone.
    SyncReceiver receiver;
    QMediaItemManager manager;
};

TEST_F(SyncHandler, PassPostsStartedThenFinishedAndTheDataWithItsCompleteness)
{
    const auto one = plainStream(1);
    const auto two = plainStream(2);
    auto both = NamedStreamDeviceList::create();
    both->append(one);
    both->append(two);
    auto dataForOne = RecordingStreamDataList::create();
    dataForOne->append(entryFor(one));
    auto dataForBoth = RecordingStreamDataList::create();
    dataForBoth->append(entryFor(two));
    dataForBoth->append(entryFor(one));

    runInThread([&](IDeviceEventHandler &handler) {
        handler.onSynchronizationStarted();
        // Two streams asked for and an entry for only one of them: this is the false in the
        // expected completeness list.
        handler.onRecordingStreamData(both, dataForOne);
        // The entries come in the opposite order to the streams, so completeness must not depend
        // on position.
        handler.onRecordingStreamData(both, dataForBoth);
        // With no stream asked for, none can lack data, so the empty pass counts as complete; the
        // null lists in the next call are treated the same way.
        handler.onRecordingStreamData(NamedStreamDeviceList::create(), RecordingStreamDataList::create());
        handler.onRecordingStreamData(nullptr, nullptr);
        handler.onSynchronizationFinished();
    });
    // Checked before events are processed: a handler that called the receiver directly from its
    // own thread would already have filled the list.
    EXPECT_TRUE(receiver.states.isEmpty()) << "handled in the GUI thread only";
    QApplication::processEvents();
    // 0 for the start, one 1120 for each of the four data calls, then 1 for the finish. Empty and
    // null data still produce an event, so none of the calls is swallowed.
    EXPECT_EQ(receiver.states, (QList<int>{0, 1120, 1120, 1120, 1120, 1}));
    EXPECT_EQ(receiver.complete, (QList<bool>{false, true, true, true}));
    ASSERT_EQ(receiver.recordings.size(), 4);
    // Shared pointers compare by address, so this asks for the very list that was passed in, not
    // an equal copy.
    EXPECT_EQ(receiver.recordings[0], dataForOne);
    ASSERT_TRUE(receiver.recordings[3]) << "a pass without data still carries a list";
    EXPECT_TRUE(receiver.recordings[3]->isEmpty());
}

TEST_F(SyncHandler, EventsAreDroppedWithoutReceiverAndAfterTheManagerWent)
{
    manager.setStreamCtrlEventReceiver(nullptr);
    runInThread([](IDeviceEventHandler &handler) { handler.onSynchronizationStarted(); });
    QApplication::processEvents();
    EXPECT_TRUE(receiver.states.isEmpty());

    // A thread left to end on its own keeps the handler after the manager is gone.
    QSharedPointer<IDeviceEventHandler> kept;
    {
        QMediaItemManager shortLived;
        // The receiver outlives this manager, so when nothing arrives below, the reason is the
        // manager's end and not a missing receiver.
        shortLived.setStreamCtrlEventReceiver(&receiver);
        kept = shortLived.getServerSyncHandler();
    }
    std::thread thread([&] {
        // The handler must cope with calls after its manager is destroyed, including a null stream
        // list.
        kept->onSynchronizationStarted();
        kept->onRecordingStreamData(nullptr, RecordingStreamDataList::create());
    });
    thread.join();
    QApplication::processEvents();
    EXPECT_TRUE(receiver.states.isEmpty());
}

// The result is whole seconds for each pixel: 3600 s over 1000 pixels is 3.6 and gives 3, while
// 3599 s over 3600 pixels gives 0. A zero or negative width also gives 0 instead of a division,
// and 5000000000 s over one pixel is capped at the largest int.
TEST(SyncSecondsPerPixel, ShownPeriodOverTheWidthRoundedDown)
{
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    struct Case {
        qint64 seconds;
        int width;
        int expected;
    };
    const Case cases[] = {{3600, 1000, 3},
                          {3600, 3600, 1},
                          {3599, 3600, 0},
                          {3600, 0, 0},
                          {3600, -5, 0},
                          {0, 10, 0},
                          // Periods after 2038 and longer than an int of seconds.
                          {qint64(5000000000), 1, std::numeric_limits<int>::max()}};
    for (const Case &c : cases)
        EXPECT_EQ(QMediaItemManager::secondsPerPixel(begin, begin.addSecs(c.seconds), c.width), c.expected)
            << c.seconds << " s over " << c.width;
}

// ---- data frames

const char ThreeCashEvents[] = "<frame>"
                               "<cash_event type_event=\"3\" id=\"71\"><title>first</title></cash_event>"
                               "<cash_event type_event=\"3\" id=\"72\"><title>second</title></cash_event>"
                               "<cash_event type_event=\"5\" id=\"73\"/>"
                               "</frame>";

class DataFrames : public ::testing::Test
{
protected:
    // Posted from a thread of its own, as the cell's acquisition does.
    void postFrame(const QByteArray &data)
    {
        const auto stream = plainStream(9);
        // postEvent() may be called from any thread and takes ownership of the event, which is why
        // it is created with new and not deleted here.
        std::thread thread(
            [&] { QCoreApplication::postEvent(manager.dataFrameReceiver(), new QServerDataFrameEvent(data, stream)); });
        thread.join();
        // Delivers the frame in the test's thread; the second call gives a turn to anything still
        // queued after the frame was handled.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The two references below bind to members of this object, so it has to stay declared above
    // them. The manager comes last and is destroyed first, while the fakes still exist.
    MediaTest::SearchServicesFake services;
    MediaTest::SearchModeFake &mode = services.mode;
    MediaTest::SearchEventsFake &search = services.events;
    QMediaItemManager manager;
};

TEST_F(DataFrames, EachModeIgnoresOrSchedulesASearchInHalfASecond)
{
    // The frame holds three cash events, yet a searching mode is expected to ask for exactly one
    // search with a delay of 500: the request goes with the frame, not with each event in it.
    const struct {
        int mode;
        bool searches;
    } cases[] = {{0, false}, {1, false}, {2, false}, {6, false}, {7, false}, {4, true}, {5, true}, {8, true}};
    for (const auto &c : cases) {
        mode.mode = c.mode;
        // Delays pile up across the loop, so they are cleared for each mode. The live results are
        // not cleared, as they must stay empty through all cases.
        search.delays.clear();
        postFrame(ThreeCashEvents);
        EXPECT_EQ(search.delays, c.searches ? QList<int>{500} : QList<int>{}) << "mode " << c.mode;
        EXPECT_TRUE(search.live.isEmpty()) << "mode " << c.mode;
    }
}

TEST_F(DataFrames, CashModePostsOneLiveResultWithTheFirstEventOfTheFrame)
{
    mode.mode = ISearchModeServices::ModeCashRegister;
    postFrame(ThreeCashEvents);
    // The frame carries the ids 71, 72 and 73, but one list with one event is expected, and it
    // holds 71. In this mode the live result takes the place of a scheduled search, so no delay is
    // recorded.
    ASSERT_EQ(search.live.size(), 1);
    ASSERT_EQ(search.live[0]->size(), 1);
    const QSharedPointer<SearchEvent> event = search.live[0]->first();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->getCashEvent()->getId(), 71);
    EXPECT_TRUE(search.delays.isEmpty());

    // A frame that parses without any cash event gives nothing.
    postFrame("<frame><other/></frame>");
    // Still the one result from the first frame; the list was not cleared in between.
    EXPECT_EQ(search.live.size(), 1);
}

TEST_F(DataFrames, MalformedFrameLogsAndPostsNothing)
{
    mode.mode = ISearchModeServices::ModeCashRegister;
    TvTest::LogCapture log;
    // The cash event's start tag is readable before the input breaks off, so this also checks that
    // a partly read event is not posted.
    postFrame("<frame><cash_event type_event=\"3\" id=\"1\">");
    EXPECT_TRUE(log.contains("[QMediaItemManager:customEvent] Error to parse the content"));
    EXPECT_TRUE(search.live.isEmpty());
}

// ---- a recorded play against the recording-server fake

// Two streams of one server: 10:00-10:10 and 10:20-10:30, and 10:05-10:25
// (2020-09-13, seconds since 1970).
constexpr qint64 Ten = 1599991200;
// Each arg() call fills all places of the lowest marker left, so the order of the calls must
// follow the numbering: %1 is 10:00, %2 10:30, %3 10:10, %4 10:20, %5 10:05 and %6 10:25. Stream
// 11 thus has a gap from 10:10 to 10:20 that stream 12 covers.
const QByteArray TwoStreamsXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recordings>"
                                                "<recording stream_id=\"11\" datetime_begin=\"%1\" datetime_end=\"%2\" "
                                                "time_ranges=\"%1,0-%3,0;%4,0-%2,0\"/>"
                                                "<recording stream_id=\"12\" datetime_begin=\"%5\" datetime_end=\"%6\" "
                                                "time_ranges=\"%5,0-%6,0\"/>"
                                                "</recordings>")
                                     .arg(Ten)
                                     .arg(Ten + 1800)
                                     .arg(Ten + 600)
                                     .arg(Ten + 1200)
                                     .arg(Ten + 300)
                                     .arg(Ten + 1500)
                                     .toUtf8();

class ManagerSync : public MediaTest::ManagerOnServer<ModelTest::ModelControllerTest>
{
protected:
    void SetUp() override
    {
        ManagerOnServer::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so the manager is
        // checked before it is used.
        if (manager)
            manager->setStreamCtrlEventReceiver(&receiver);
    }
    void addServerStreams() override
    {
        // Channels 11 and 12 get the ids 111 and 112. The channels match the stream_id values in
        // the XML answers, which is how a recording finds its stream.
        for (uint32_t channel : {11u, 12u})
            streams.append(MediaTest::serverStream(server, 100 + channel, channel));
    }

    // Plays the first count streams, so 1 means channel 11 alone; count must not exceed the two
    // streams added above.
    void playRecorded(int count)
    {
        auto items = MediaItemAtomicList::create();
        for (int i = 0; i < count; ++i)
            items->addStream(streams[i]);
        QPlayStreamsParams request(true, false);
        // 10:01:40, inside the first range of stream 11 and before stream 12 begins.
        request.setStartTime(QPlayStreamsTime{Ten + 100, 0});
        manager->playMediaItems(items, request);
    }
    QTimeBar *timeBar() const { return window->getStreamCtrlView()->getTimeBar(); }

    QList<QSharedPointer<NamedStreamDevice>> streams;
    MediaTest::SearchServicesFake services;
    MediaTest::SearchModeFake &mode = services.mode;
    MediaTest::SearchEventsFake &search = services.events;
    SyncReceiver receiver;
};

TEST_F(ManagerSync, RecordedPlayPassPostsProgressAndTheRecordedPeriodsOfBothStreams)
{
    // The answer is set before the play, because the thread may send its first request as soon as
    // it starts.
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, TwoStreamsXml.toStdString()));
    playRecorded(2);
    ASSERT_TRUE(manager->isSyncThreadStarted());
    ASSERT_TRUE(waitUntil([&] { return receiver.states.size() >= 3; }));
    // Only the first three states are compared, since a further pass may have added more by the
    // time the wait returns.
    EXPECT_EQ(receiver.states.mid(0, 3), (QList<int>{0, 1120, 1}));
    ASSERT_FALSE(receiver.recordings.isEmpty());
    const QSharedPointer<RecordingStreamDataList> data = receiver.recordings.first();
    ASSERT_EQ(data->size(), 2);
    EXPECT_TRUE(receiver.complete.first());
    // Stream 11 keeps its two ranges apart although its recording spans 10:00 to 10:30 as a whole.
    EXPECT_EQ(data->at(0)->getTimeRanges().size(), 2);
    EXPECT_EQ(data->at(1)->getDateTimeBegin(), Ten + 300);
}

TEST_F(ManagerSync, APassWithDataForOneOfTwoStreamsIsIncomplete)
{
    const QByteArray onlyFirst = QStringLiteral("<?xml version=\"1.0\"?><recordings><recording stream_id=\"11\" "
                                                "datetime_begin=\"%1\" datetime_end=\"%2\"/></recordings>")
                                     .arg(Ten)
                                     .arg(Ten + 600)
                                     .toUtf8();
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, onlyFirst.toStdString()));
    playRecorded(2);
    ASSERT_TRUE(waitUntil([&] { return !receiver.complete.isEmpty(); }));
    // Two streams were played and the server listed one. The other gets no placeholder entry, so
    // the list has size 1 and the pass is reported as incomplete.
    EXPECT_FALSE(receiver.complete.first());
    EXPECT_EQ(receiver.recordings.first()->size(), 1);
}

TEST_F(ManagerSync, StalledListingPostsOnlyTheStartUntilItAnswers)
{
    ASSERT_TRUE(peer->route("{\"path\":\"/service/list_recordings\",\"stall\":true,\"stall_ms\":1500}"));
    playRecorded(1);
    // The start is posted before the listing is answered, so it arrives during the 1500 ms stall;
    // the check for data has to follow at once, while the request is still held.
    ASSERT_TRUE(waitUntil([&] { return !receiver.states.isEmpty(); }));
    EXPECT_EQ(receiver.states.first(), 0);
    EXPECT_FALSE(receiver.states.contains(1120));
}

TEST_F(ManagerSync, TimeBarMoveHandsItsPeriodOverAndAsksForASearchUnlessDisplayOnly)
{
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, TwoStreamsXml.toStdString()));
    playRecorded(1);
    // Waits for the end of the first pass, so that its own request is already included in the
    // count taken below.
    ASSERT_TRUE(waitUntil([&] { return receiver.states.contains(1); }));
    search.delays.clear();
    const size_t before = peer->requestsTo("/service/list_recordings").size();

    // True means display only: the period still reaches the thread, as the seconds per pixel show,
    // but no search is asked for.
    manager->scheduleSynchronizationForDisplay(true);
    const QDateTime begin = timeBar()->getBeginDateTime();
    const QDateTime end = timeBar()->getEndDateTime();
    // Whole-number division, as in secondsPerPixel(): a day shown over 1000 pixels would give 86.
    EXPECT_EQ(manager->getSyncSecondsPerPixel(), int(begin.secsTo(end) / timeBar()->width()));
    EXPECT_TRUE(search.delays.isEmpty());

    manager->scheduleSynchronizationForDisplay(false);
    EXPECT_EQ(search.delays, QList<int>{500});
    EXPECT_TRUE(waitUntil([&] { return peer->requestsTo("/service/list_recordings").size() > before; }));
}

TEST_F(ManagerSync, HeatMapReplaysOnATimeBarMoveOnlyWhenNotLive)
{
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, TwoStreamsXml.toStdString()));
    playRecorded(1);
    // A replay lays out fresh copies of the grid's items.
    const auto items = [&] {
        QList<QSharedPointer<MediaItemAtomic>> list;
        if (const QSharedPointer<MediaItemAtomicList> grid = manager->getMediaItems(0))
            for (const QSharedPointer<MediaItemAtomic> &item : *grid)
                list << item;
        return list;
    };
    // The lists compare items by address, so equal means the same objects and therefore no replay.
    // Holding the old pointers also keeps those items alive, so a new item cannot appear at an old
    // address and pass for the same one.
    const QList<QSharedPointer<MediaItemAtomic>> first = items();
    ASSERT_FALSE(first.isEmpty());
    mode.mode = ISearchModeServices::ModeHeatMap;
    // Live mode is the only thing that differs between this call and the next, so the replay below
    // can be put down to it.
    manager->setLiveMode(true);
    manager->scheduleSynchronizationForDisplay(false);
    EXPECT_EQ(items(), first) << "replayed live";
    manager->setLiveMode(false);
    manager->scheduleSynchronizationForDisplay(false);
    const QList<QSharedPointer<MediaItemAtomic>> replayed = items();
    EXPECT_NE(replayed, first) << "not replayed";
    // Still not live, so only the change of search mode can prevent a second replay.
    mode.mode = ISearchModeServices::ModePlateReading;
    manager->scheduleSynchronizationForDisplay(false);
    EXPECT_EQ(items(), replayed) << "replayed outside the heat map";
}

// End to end into the control bar: the pass's periods painted on the time bar.
TEST_F(ManagerSync, RecordedPeriodsOfThePassArePaintedOnTheTimeBar)
{
    QStreamCtrlViewController controlBar;
    controlBar.init(window->getStreamCtrlView(), window.get());
    // Takes the place of the recording receiver set in SetUp(), so the events of this pass go to
    // the real control bar.
    manager->setStreamCtrlEventReceiver(&controlBar);
    ASSERT_TRUE(peer->answer("/service/list_recordings", 200, TwoStreamsXml.toStdString()));
    playRecorded(2);
    ASSERT_TRUE(waitUntil([&] { return !timeBar()->getPrimaryRanges().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return timeBar()->getInfoText().isEmpty(); }));
    window->getStreamCtrlView()->setControlsEnabled(true);
    // Switched off before the range is set, so that following the cursor does not move the shown
    // period away from the sampled times.
    timeBar()->setAutoFollowCursor(false);
    // Shows 9:30 to 11:00, which leaves empty time on both sides of the recordings for the checks
    // outside them.
    timeBar()->showRange(QDateTime::fromSecsSinceEpoch(Ten - 1800), QDateTime::fromSecsSinceEpoch(Ten + 3600));
    const QImage image = timeBar()->grab().toImage();
    // Turns a time into its x position and samples the third pixel row from the bottom of the bar.
    const auto pixel = [&](qint64 seconds) {
        return image.pixelColor(timeBar()->positionOfDateTime(QDateTime::fromSecsSinceEpoch(seconds)),
                                image.height() - 3);
    };
    // The primary colour is expected where exactly one stream has a recording: stream 11 at 10:02,
    // and stream 12 at 10:15, in the gap of stream 11.
    EXPECT_EQ(pixel(Ten + 120), QColor(TvTimeBar::kPrimaryColor));
    EXPECT_EQ(pixel(Ten + 900), QColor(TvTimeBar::kPrimaryColor));
    // At 10:07 and 10:22 both streams have recordings, and such an overlap is expected in the
    // secondary colour.
    EXPECT_EQ(pixel(Ten + 420), QColor(TvTimeBar::kSecondaryColor));
    EXPECT_EQ(pixel(Ten + 1320), QColor(TvTimeBar::kSecondaryColor));
    // 9:50 and 10:40 lie before the first and after the last recording, so neither colour may
    // appear there.
    for (qint64 outside : {Ten - 600, Ten + 2400}) {
        EXPECT_NE(pixel(outside), QColor(TvTimeBar::kPrimaryColor));
        EXPECT_NE(pixel(outside), QColor(TvTimeBar::kSecondaryColor));
    }
    // The control bar is local to this test while the manager belongs to the fixture and outlives
    // it. The grids are stopped first, then the receiver is taken away, so nothing is sent to a
    // destroyed controller.
    manager->stopAllGrids();
    manager->setStreamCtrlEventReceiver(nullptr);
}

} // namespace

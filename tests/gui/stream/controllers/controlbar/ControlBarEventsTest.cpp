// The stream control bar's events on the real main window (offscreen), posted
// from threads of their own: recorded periods painted on the time bar,
// synchronisation progress texts painted and cleared, a played file's range,
// title and transformations, signature states and search result ranges.

#include "../ControlBarTestSupport.h"

#include "app/events/SearchEvents.h"
#include "app/events/ServerEvents.h"
#include "app/events/StreamEvents.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QSignatureIcon.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "records/RecordingEvent.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"
#include "support/TkQtConversions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include <memory>
#include <thread>

namespace
{

using namespace ControlBarTest;

// Reduces ranges to pairs of begin and end seconds, so one comparison checks count, order and
// bounds at once. The microseconds are dropped; a test that depends on them reads
// beginMicroseconds and endMicroseconds itself.
QList<std::pair<qint64, qint64>> secondsOf(const QTimeBarRangeList &ranges)
{
    QList<std::pair<qint64, qint64>> list;
    for (const QTimeBarRange &range : ranges)
        list.append({range.begin.toSecsSinceEpoch(), range.end.toSecsSinceEpoch()});
    return list;
}

// Drives the controller through events alone and reads the outcome from the time bar, the image
// bar and the signature icon. The controller is initialised on the window's own control view, so
// each check sees the widgets the program shows.
class ControlBarEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The models are handed over by address, so they have to outlive the window. They are
        // declared before it, and TearDown destroys the window while both the models and the
        // controller still exist.
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->resize(1200, 700);
        window->show();
        controller.init(window->getStreamCtrlView(), window.get());
        // Handles the show and resize events now, so the time bar has its real width before a test
        // asks it for positions.
        QApplication::processEvents();
    }
    void TearDown() override { window.reset(); }

    // Posted from a thread of its own, as the synchronisation and the search do.
    void post(QEvent *event)
    {
        // postEvent takes ownership of the event, so events must come from new and must not be
        // touched afterwards. Capturing by reference is fine because the thread is joined before
        // this call returns.
        std::thread thread([&] { QCoreApplication::postEvent(&controller, event); });
        thread.join();
        // The join guarantees that the event is already queued here. The controller lives in the
        // test's thread, so its handler runs inside this call and its effects can be checked as
        // soon as post returns.
        QApplication::processEvents();
    }
    QTimeBar *timeBar() const { return controller.getTimeBar(); }
    // Enabled as during a recorded play: a disabled time bar paints no ranges.
    void showNineThirtyToEleven()
    {
        window->getStreamCtrlView()->setControlsEnabled(true);
        timeBar()->setAutoFollowCursor(false);
        // The window of 90 minutes leaves room on both sides of the recordings used below, so
        // times without a recording have a pixel to look at too.
        timeBar()->showRange(QDateTime::fromSecsSinceEpoch(Ten - 30 * Minute),
                             QDateTime::fromSecsSinceEpoch(Ten + 60 * Minute));
        QApplication::processEvents();
    }
    QColor pixelAt(const QImage &image, qint64 seconds) const
    {
        // The column follows from the range shown at the time of the call, so the bar must not be
        // scrolled or resized between the grab and this lookup. The row is the third from the
        // bottom: 37 in an image 40 pixels high.
        const int x = timeBar()->positionOfDateTime(QDateTime::fromSecsSinceEpoch(seconds));
        return image.pixelColor(x, image.height() - 3);
    }
    // One stream has 10:00-10:10 and 10:20-10:30, the other 10:05-10:25. Together they cover
    // 10:00-10:30 without a gap, and both have 10:05-10:10 and 10:20-10:25.
    void postTwoStreams(bool complete)
    {
        auto data = RecordingStreamDataList::create();
        data->append(withRanges({{Ten, Ten + 10 * Minute}, {Ten + 20 * Minute, Ten + 30 * Minute}}));
        data->append(withRanges({{Ten + 5 * Minute, Ten + 25 * Minute}}));
        post(new QServerRecordingStreamDataEvent(data, complete));
    }

    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
    QStreamCtrlViewController controller;
};

TEST_F(ControlBarEvents, RecordedPeriodsArePaintedAndCommonOnesOnlyWhenComplete)
{
    showNineThirtyToEleven();
    postTwoStreams(true);
    // The second stream bridges the first one's gap from 10:10 to 10:20, so a single recorded
    // range is left.
    EXPECT_EQ(secondsOf(timeBar()->getPrimaryRanges()), (QList<std::pair<qint64, qint64>>{{Ten, Ten + 30 * Minute}}));
    EXPECT_EQ(secondsOf(timeBar()->getSecondaryRanges()),
              (QList<std::pair<qint64, qint64>>{{Ten + 5 * Minute, Ten + 10 * Minute},
                                                {Ten + 20 * Minute, Ten + 25 * Minute}}));
    // One image serves all the colour checks, so they describe the same painting.
    const QImage image = timeBar()->grab().toImage();
    // 10:02 and 10:15 are covered by one stream only. 10:07 and 10:22 are covered by both, and
    // there the common colour has to hide the recorded one, whose range runs beneath it.
    EXPECT_EQ(pixelAt(image, Ten + 2 * Minute), QColor(TvTimeBar::kPrimaryColor));
    EXPECT_EQ(pixelAt(image, Ten + 15 * Minute), QColor(TvTimeBar::kPrimaryColor));
    EXPECT_EQ(pixelAt(image, Ten + 7 * Minute), QColor(TvTimeBar::kSecondaryColor));
    EXPECT_EQ(pixelAt(image, Ten + 22 * Minute), QColor(TvTimeBar::kSecondaryColor));
    // 09:50 and 10:40 lie inside the shown window but outside the recordings. Neither colour may
    // appear there, which rules out a bar that is simply filled from edge to edge.
    for (qint64 outside : {Ten - 10 * Minute, Ten + 40 * Minute}) {
        EXPECT_NE(pixelAt(image, outside), QColor(TvTimeBar::kPrimaryColor));
        EXPECT_NE(pixelAt(image, outside), QColor(TvTimeBar::kSecondaryColor));
    }

    // An incomplete pass updates the recorded periods and leaves the common ones.
    auto one = RecordingStreamDataList::create();
    // 10:40-10:50 touches none of the earlier ranges, so the check below shows that the recorded
    // periods are replaced and not added to.
    one->append(withRanges({{Ten + 40 * Minute, Ten + 50 * Minute}}));
    post(new QServerRecordingStreamDataEvent(one, false));
    EXPECT_EQ(secondsOf(timeBar()->getPrimaryRanges()),
              (QList<std::pair<qint64, qint64>>{{Ten + 40 * Minute, Ten + 50 * Minute}}));
    EXPECT_EQ(timeBar()->getSecondaryRanges().size(), 2);

    // An empty complete pass empties both.
    post(new QServerRecordingStreamDataEvent(RecordingStreamDataList::create(), true));
    EXPECT_TRUE(timeBar()->getPrimaryRanges().isEmpty());
    EXPECT_TRUE(timeBar()->getSecondaryRanges().isEmpty());
}

TEST_F(ControlBarEvents, ProgressTextIsPaintedThenClearedByTheNextRepaint)
{
    showNineThirtyToEleven();
    // Inside the text's black box, left of its first glyph.
    const QPoint inTextBox(6, 26);
    post(new QServerSyncProgressEvent(0));
    EXPECT_EQ(timeBar()->getInfoText(), QStringLiteral("Downloading data..."));
    QApplication::processEvents();
    // The text alone does not prove that it is drawn, so the pixel is read as well. The same point
    // must no longer be black once state 1 has emptied the text.
    EXPECT_EQ(timeBar()->grab().toImage().pixelColor(inTextBox), QColor(Qt::black));
    post(new QServerSyncProgressEvent(1));
    EXPECT_TRUE(timeBar()->getInfoText().isEmpty());
    EXPECT_NE(timeBar()->grab().toImage().pixelColor(inTextBox), QColor(Qt::black));

    // The rows run in order on one time bar and depend on each other. State 5 is expected to show
    // the computing text after 4 but the downloading text after 0, so it leaves the text as it
    // was. Moving a row changes what the next one should expect.
    const struct {
        int state;
        QString text;
    } cases[] = {{2, QStringLiteral("Computing data...")},
                 {3, QStringLiteral("Computing data...")},
                 {4, QStringLiteral("Computing data...")},
                 {5, QStringLiteral("Computing data...")},
                 {8, QString()},
                 {0, QStringLiteral("Downloading data...")},
                 {5, QStringLiteral("Downloading data...")}};
    for (const auto &c : cases) {
        post(new QServerSyncProgressEvent(c.state));
        EXPECT_EQ(timeBar()->getInfoText(), c.text) << "state " << c.state;
    }
}

// Builds the event for a file that starts a quarter second after ten and has a duration of 600
// seconds. Without withEnd the end is a zero time, and the period has to come from the duration.
// The caller passes the result to post, which gives it away.
QStreamUpdateContentInfosEvent *playedFile(QObject *view, bool withEnd, bool changed, int mode)
{
    auto *event = new QStreamUpdateContentInfosEvent();
    event->view = view;
    event->begin = TkCore::Timeval(Ten, 250000);
    event->end = withEnd ? TkCore::Timeval(Ten + 120, 0) : TkCore::Timeval();
    event->duration = TkCore::Timeval(600, 0);
    event->name = tkStringFromUtf8(QStringLiteral("Parking export"));
    event->detail = tkStringFromUtf8(QStringLiteral("Gate"));
    event->contentChanged = changed;
    event->mode = mode;
    return event;
}

// The number of entries tells the sets of transformations apart without tying the tests to their
// labels.
int menuActionCount(QStreamCtrlViewController &controller)
{
    return controller.getImageCtrlBar()->getTransformationMenu()->actions().size();
}

TEST_F(ControlBarEvents, PlayedFileShowsItsPeriodTitleAndTransformations)
{
    QStreamView cell;
    cell.resize(320, 240);
    cell.setInfosMask(0x001);
    cell.setMediaInfosVisible(true);
    // Counted before a file is played, as the measure for both modes: mode 1 must offer more
    // entries, and mode 0 must return to exactly this number.
    const int cropCount = menuActionCount(controller);

    post(playedFile(&cell, false, true, 1));
    // With no end given, the period is begin plus duration: Ten to Ten + 600. A single file has
    // nothing to be compared with, so its recorded and common ranges are the same.
    const QList<std::pair<qint64, qint64>> tenMinutes{{Ten, Ten + 600}};
    EXPECT_EQ(secondsOf(timeBar()->getPrimaryRanges()), tenMinutes);
    EXPECT_EQ(secondsOf(timeBar()->getSecondaryRanges()), tenMinutes);
    EXPECT_FALSE(timeBar()->isAutoFollowCursor());
    // Fitted: the whole file is in the shown window.
    EXPECT_LE(timeBar()->getBeginDateTime().toSecsSinceEpoch(), Ten);
    EXPECT_GE(timeBar()->getEndDateTime().toSecsSinceEpoch(), Ten + 600);
    ASSERT_TRUE(cell.hasMediaInfosView());
    EXPECT_TRUE(cell.getMediaInfosView()->text().contains(QStringLiteral("Parking export (Gate)")));
    EXPECT_GT(menuActionCount(controller), cropCount) << "a fisheye file offers the fisheye transformations";

    // Now the end is given and wins over the duration: the range stops at Ten + 120 although the
    // duration still says 600 seconds.
    post(playedFile(&cell, true, false, 0));
    EXPECT_EQ(secondsOf(timeBar()->getPrimaryRanges()), (QList<std::pair<qint64, qint64>>{{Ten, Ten + 120}}));
    EXPECT_EQ(menuActionCount(controller), cropCount);
}

// The view the event names may be gone when it is handled.
TEST_F(ControlBarEvents, PlayedFileOfAViewThatWentIsSkippedForTheTitle)
{
    auto *cell = new QStreamView();
    QStreamUpdateContentInfosEvent *event = playedFile(cell, false, true, 0);
    // Deleted after the event was built and before it is posted, so the handler meets a view that
    // no longer exists. The range on the time bar does not depend on the view and must still be
    // set.
    delete cell;
    post(event);
    EXPECT_EQ(secondsOf(timeBar()->getPrimaryRanges()), (QList<std::pair<qint64, qint64>>{{Ten, Ten + 600}}));
}

TEST_F(ControlBarEvents, SignatureStatesReachTheIcon)
{
    QSignatureIcon *icon = window->getStreamCtrlView()->signatureIcon();
    ASSERT_NE(icon, nullptr);
    window->getStreamCtrlView()->setSignatureVisible(true);
    post(new QStreamUpdateSignatureStateEvent(1));
    // isVisibleTo asks whether the spinner would show if the icon did, so the result does not
    // depend on the window's own visibility.
    EXPECT_TRUE(icon->spinner()->isVisibleTo(icon));
    post(new QStreamUpdateSignatureStateEvent(2));
    EXPECT_FALSE(icon->spinner()->isVisibleTo(icon));
    // The tooltips are compared with one another and not with fixed texts, so a change of wording
    // does not break the test.
    const QString valid = icon->icon()->toolTip();
    post(new QStreamUpdateSignatureStateEvent(3));
    const QString invalid = icon->icon()->toolTip();
    EXPECT_NE(valid, invalid);
    post(new QStreamUpdateSignatureStateEvent(0));
    const QString notVerified = icon->icon()->toolTip();
    // State 2 comes in between so that the tooltip checked after state 9 is not simply the one
    // left over from state 0.
    post(new QStreamUpdateSignatureStateEvent(2));
    post(new QStreamUpdateSignatureStateEvent(9));
    EXPECT_EQ(icon->icon()->toolTip(), notVerified) << "an unknown state shows the not-verified look";
}

// Wraps a recording, given by the times of its first and last frame, as a search result.
QSharedPointer<SearchEvent> result(qint64 begin, int beginMicro, qint64 end, int endMicro)
{
    auto event = RecordingEvent::create(1);
    event->setFirstFrameTime(TkCore::Timeval(begin, beginMicro));
    event->setLastFrameTime(TkCore::Timeval(end, endMicro));
    return SearchEvent::create(event);
}

TEST_F(ControlBarEvents, SearchResultsBecomeEventRangesOfWholeSeconds)
{
    auto list = SearchEvent::createList();
    // From 0.4 s after ten to 5.2 s after it. The range is widened outwards to whole seconds: the
    // begin drops to microsecond 0 and the end rises to 999999 within second Ten + 5.
    list->append(result(Ten, 400000, Ten + 5, 200000));
    post(new QSearchEventListEvent(list, true));
    ASSERT_EQ(timeBar()->getEventRanges().size(), 1);
    const QTimeBarRange range = timeBar()->getEventRanges().first();
    EXPECT_EQ(range.begin.toSecsSinceEpoch(), Ten);
    EXPECT_EQ(range.beginMicroseconds, 0);
    EXPECT_EQ(range.end.toSecsSinceEpoch(), Ten + 5);
    EXPECT_EQ(range.endMicroseconds, 999999);
    // The controller keeps the ranges as well as passing them to the time bar, so both lists must
    // agree, here and after the empty result that clears them.
    ASSERT_EQ(controller.getEventRanges().size(), 1);
    EXPECT_EQ(controller.getEventRanges().first().end, range.end);

    post(new QSearchEventListEvent(SearchEvent::createList(), true));
    EXPECT_TRUE(timeBar()->getEventRanges().isEmpty());
    EXPECT_TRUE(controller.getEventRanges().isEmpty());
}

} // namespace

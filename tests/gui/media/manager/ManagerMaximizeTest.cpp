// One cell of a grid shown alone and all cells shown again, on the real main
// window, grids and acquisition pool (offscreen): the double click through
// the cell, the hidden cells' acquisitions, the previous and next steps, a
// one-stream grid, a mosaic pattern, the search panel's stream and a cell of
// the search player.

#include "ManagerFixture.h"
#include "e2e/FirstLivePicture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemManagerCellServices.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MosaicPattern.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace
{
using MediaTest::deadStreams;
using MediaTest::newPlay;

// Cameras whose RTSP server takes the connection and never answers: their
// acquisitions neither end nor show an error while a test looks.
QSharedPointer<MediaItemAtomicList> silentStreams(const MediaTest::SilentPort &listener, int count, uint32_t firstId)
{
    // Ids run upward from firstId: a count of 4 from 300 gives 300 to 303, named "Stream 300" to
    // "Stream 303". All of them point at the one listener, which has to stay alive as long as the
    // streams are meant to hang.
    auto items = MediaItemAtomicList::create();
    for (int i = 0; i < count; ++i) {
        const uint32_t id = firstId + uint32_t(i);
        auto stream = MediaTest::makeStream(id, id, QStringLiteral("Stream %1").arg(id), listener.port);
        stream->setType(NamedStreamDevice::TypeVideo);
        items->addStream(stream);
    }
    return items;
}

class Maximize : public ::testing::Test, protected MediaTest::ManagerWindow
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        openManagerWindow();
        // Streams sized by cell are replayed on every change; the highest profile keeps them.
        manager->setStreamProfileMode(2);
        // The cells reach the manager through these registered services, so they are set before a
        // test plays anything or sends a mouse event.
        services = std::make_unique<QMediaItemManagerCellServices>(manager.get());
        IStreamCellServices::set(services.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The services were built on the manager, so they are destroyed before closeManagerWindow
        // takes the window down.
        services.reset();
        closeManagerWindow();
    }

    // Returns the position of the first cell that is not hidden, -1 when the grid reports all its
    // cells visible, and -2 when it does not but every cell is hidden. With cell 1 of four shown
    // alone the result is 1; -2 matches no expectation, so that state fails a test.
    int shownAlone(int id) const
    {
        if (grid(id)->areAllCellsVisible())
            return -1;
        for (int i = 0; i < grid(id)->getMediaViewControllers().size(); ++i)
            if (!cell(id, i)->getMediaView()->isHidden())
                return i;
        return -2;
    }
    // One entry per cell in grid order, so a single comparison shows both which cells run and how
    // many cells there are.
    QList<bool> running(int id) const
    {
        QList<bool> list;
        for (int i = 0; i < grid(id)->getMediaViewControllers().size(); ++i)
            list.append(cell(id, i)->hasAcquisition());
        return list;
    }
    // Turns the wheel one notch over the middle of the cell: Qt counts in eighths of a degree, so
    // 120 is the usual 15 degree step. A positive delta zooms in, a negative one out. sendEvent
    // delivers at once, so the caller can check the result on the next line.
    void wheel(int id, int position, bool in)
    {
        QWidget *view = cell(id, position)->getMediaView();
        const QPoint at(view->width() / 2, view->height() / 2);
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    // Holds strong references on purpose: the old threads cannot be freed while the list lives, so
    // a new acquisition can't land on an old address and compare equal by accident. Tests that
    // expect an acquisition to be freed take a QWeakPointer instead.
    QList<QSharedPointer<AcquisitionThread>> acquisitionsOf(int id) const
    {
        QList<QSharedPointer<AcquisitionThread>> list;
        for (int i = 0; i < grid(id)->getMediaViewControllers().size(); ++i)
            list.append(cell(id, i)->getAcquisition());
        return list;
    }
    // Sends the double-click event alone, without the presses and releases that surround a real
    // one, so the cells' press and release handling stays out of these tests.
    void doubleClick(int id, int position)
    {
        QWidget *view = cell(id, position)->getMediaView();
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(view->mapToGlobal(QPoint(5, 5))),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }

    std::unique_ptr<QMediaItemManagerCellServices> services;
};
} // namespace

TEST_F(Maximize, DoubleClickShowsTheCellAloneAndTheHiddenCellsLoseTheirAcquisitions)
{
    // A cell showing an error restarts on a double click: these never fail.
    MediaTest::SilentPort listener;
    ASSERT_GT(listener.port, 0);
    manager->playMediaItems(silentStreams(listener, 4, 300), newPlay());
    ASSERT_EQ(running(0), (QList<bool>{true, true, true, true}));
    // Weak, so the test does not keep the acquisition alive itself. Had the cell dropped it,
    // toStrongRef() would give null and the comparison with the cell's running acquisition would
    // fail.
    const QWeakPointer<AcquisitionThread> kept = cell(0, 1)->getAcquisition();

    doubleClick(0, 1);
    EXPECT_EQ(shownAlone(0), 1);
    EXPECT_EQ(running(0), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(cell(0, 1)->getAcquisition(), kept.toStrongRef()) << "the cell shown alone keeps its stream";
    // The pool agrees with the cells: the three hidden acquisitions have left it and do not linger
    // unowned.
    EXPECT_EQ(pool.count(), 1);

    // The same gesture on the cell shown alone brings the others back, and the three stopped cells
    // start again, which takes the pool from 1 to 4.
    doubleClick(0, 1);
    EXPECT_EQ(shownAlone(0), -1);
    EXPECT_EQ(running(0), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(pool.count(), 4);
}

// A camera reached directly plays one stream whatever its cell's size: with
// the adaptive preference off, in every mode of the quality list, a maximise,
// a restore and a settled zoom keep its acquisition (the hidden cells still
// stop and start again), and a zoom does not even arm the restart.
TEST_F(Maximize, WithThePreferenceOffAMaximiseOrAZoomOfACameraRestartsNothing)
{
    MediaTest::SilentPort listener;
    ASSERT_GT(listener.port, 0);
    // Every mode starts from a new play, and the stop at the end of the round clears the grid, so
    // no acquisition is carried from one mode to the next.
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        manager->setStreamProfileMode(mode);
        manager->playMediaItems(silentStreams(listener, 4, 300), newPlay());
        const QList<QSharedPointer<AcquisitionThread>> before = acquisitionsOf(0);
        ASSERT_EQ(running(0), (QList<bool>{true, true, true, true}));
        EXPECT_FALSE(manager->isSmartStreamEnabled(cell(0, 1)->getMediaItem()->stream));

        auto *zoomed = qobject_cast<QStreamViewController *>(cell(0, 2).data());
        ASSERT_NE(zoomed, nullptr);
        wheel(0, 2, true);
        // 100 is the level without zoom; checking that the wheel really zoomed keeps the timer
        // check below from passing only because the event was ignored.
        EXPECT_GT(zoomed->getZoomLevel(), 100);
        EXPECT_FALSE(zoomed->smartStreamTimer().isActive());
        // Settled, as the timer would: nothing restarts.
        zoomed->refreshSmartStream();
        EXPECT_EQ(acquisitionsOf(0), before);
        // The way back is checked too, and it returns the zoom before the double clicks, so they
        // are tested on a cell that was not left zoomed in.
        wheel(0, 2, false);
        zoomed->refreshSmartStream();
        EXPECT_EQ(acquisitionsOf(0), before);

        doubleClick(0, 1);
        ASSERT_EQ(shownAlone(0), 1);
        EXPECT_EQ(running(0), (QList<bool>{false, true, false, false}));
        EXPECT_EQ(cell(0, 1)->getAcquisition(), before[1]);
        doubleClick(0, 1);
        ASSERT_EQ(shownAlone(0), -1);
        EXPECT_EQ(running(0), (QList<bool>{true, true, true, true}));
        EXPECT_EQ(cell(0, 1)->getAcquisition(), before[1]);
        // The list still holds the stopped acquisition, so being different here truly means a new
        // object.
        EXPECT_NE(cell(0, 0)->getAcquisition(), before[0]) << "a hidden cell starts again";
        EXPECT_EQ(pool.count(), 4);
        manager->stopStreams(0);
    }
}

// Nothing to keep: a cell whose acquisition shows an error (nobody answers
// on port 1) gets a new one when it is shown alone, and again on restore.
TEST_F(Maximize, ADoubleClickRestartsACellWhoseAcquisitionShowsAnError)
{
    manager->playMediaItems(deadStreams(4, 300), newPlay());
    auto *failing = qobject_cast<QStreamViewController *>(cell(0, 1).data());
    ASSERT_NE(failing, nullptr);
    // The first round shows the cell alone and the second restores the grid. The state carries
    // over between them, so the order true, false matters.
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone);
        // Waited for in each round, because the double click of the first round gives the cell a
        // new acquisition that has to fail in its turn.
        ASSERT_TRUE(FirstPicture::waitFor([&] { return failing->isErrorShown(); }, 10000));
        // A weak pointer becomes null once the last owner lets go, so the check after the double
        // click proves the old acquisition was freed and not merely replaced in the cell. The
        // check just below makes sure there was one to free.
        const QWeakPointer<AcquisitionThread> before = failing->getAcquisition();
        ASSERT_FALSE(before.isNull());
        doubleClick(0, 1);
        EXPECT_EQ(shownAlone(0), alone ? 1 : -1);
        EXPECT_TRUE(failing->hasAcquisition());
        EXPECT_TRUE(before.isNull()) << "the failed acquisition is stopped and dropped";
    }
}

TEST_F(Maximize, NextAndPreviousWrapAtBothEndsAndTheCellReachedPlaysAgain)
{
    manager->playMediaItems(deadStreams(4, 300), newPlay());
    manager->maximizeNextCell(0);
    EXPECT_EQ(shownAlone(0), -1) << "nothing to step while every cell is shown";
    // Called on the manager directly, since this test is about the steps and not the mouse. It
    // puts cell 1 alone as the starting point.
    manager->toggleMaximizedCell(cell(0, 1).data(), true, QPlayStreamsParams(false, false));
    QList<int> steps;
    // From cell 1 of four the steps reach 2, then 3, then wrap to 0. One step back from 0 wraps
    // the other way, to 3.
    for (int i = 0; i < 3; ++i) {
        manager->maximizeNextCell(0);
        steps.append(shownAlone(0));
    }
    EXPECT_EQ(steps, (QList<int>{2, 3, 0}));
    manager->maximizePreviousCell(0);
    EXPECT_EQ(shownAlone(0), 3);
    // After all the steps only the cell reached last runs; each cell passed on the way was stopped
    // again when it was hidden.
    EXPECT_EQ(running(0), (QList<bool>{false, false, false, true}));
}

TEST_F(Maximize, AOneStreamGridIsStoppedAndPlayedAgainWithoutLayoutChange)
{
    manager->playMediaItems(deadStreams(1, 300), newPlay());
    const QWeakPointer<AcquisitionThread> first = cell(0, 0)->getAcquisition();
    ASSERT_FALSE(first.isNull());
    doubleClick(0, 0);
    // With one cell there is nothing to hide, so the grid still reports all cells visible. The
    // double click shows only in the acquisition: the old one is freed and the cell has another.
    EXPECT_EQ(shownAlone(0), -1);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(cell(0, 0)->hasAcquisition());
    EXPECT_EQ(pool.count(), 1);
}

TEST_F(Maximize, AMosaicGridKeepsItsPatternWhileACellIsAlone)
{
    // Takes whichever pattern comes first, so the test depends on no particular id, only on there
    // being at least one.
    const QList<int> patterns = MosaicPattern::getPatternIds();
    ASSERT_FALSE(patterns.isEmpty());
    manager->playMediaItems(deadStreams(4, 300), newPlay());
    manager->setGridPatternId(0, patterns.first());
    manager->toggleMaximizedCell(cell(0, 2).data(), true, QPlayStreamsParams(false, false));
    const QMediaGridViewDescription &description = grid(0)->getMediaGridView()->getDescription();
    EXPECT_EQ(description.getType(), 4);
    ASSERT_TRUE(description.getPattern());
    // The expected size comes from a pattern newly created from the same id, not from the grid, so
    // a layout replaced during the maximise cannot be compared with itself.
    const QSharedPointer<MosaicPattern> expected = MosaicPattern::createById(patterns.first());
    EXPECT_EQ(description.getPattern()->getColumns(), expected->getColumns());
    EXPECT_EQ(description.getPattern()->getRows(), expected->getRows());
}

TEST_F(Maximize, TheSearchPanelsStreamFindsItsCellOrDoesNothing)
{
    auto items = deadStreams(4, 300);
    manager->playMediaItems(items, newPlay());
    // Stream 999 is in no cell, so the call must change neither the layout nor the four running
    // acquisitions.
    manager->maximizeStreamCell(MediaTest::makeStream(999, 999, QStringLiteral("Elsewhere"), 1, QStringLiteral("/x")),
                                QPlayStreamsParams(false, false));
    EXPECT_EQ(shownAlone(0), -1);
    EXPECT_EQ(pool.count(), 4);
    // Passes the stream of the fourth item that was played, which sits in the cell at position 3.
    manager->maximizeStreamCell(items->at(3)->stream, QPlayStreamsParams(false, false));
    EXPECT_EQ(shownAlone(0), 3);
}

// Showing a search-player cell alone stops what that grid hides, never the main grid's streams.
TEST_F(Maximize, ACellOfTheSearchPlayerLeavesTheMainGridPlaying)
{
    manager->playMediaItems(deadStreams(2, 300), newPlay());
    // newPlay(1) addresses the search player, so grids 0 and 1 both have two running cells before
    // one of them is maximised.
    manager->playMediaItems(deadStreams(2, 400), newPlay(1));
    ASSERT_TRUE(grid(1));
    ASSERT_EQ(running(1), (QList<bool>{true, true}));
    manager->toggleMaximizedCell(cell(1, 0).data(), true, QPlayStreamsParams(false, false));
    EXPECT_EQ(shownAlone(1), 0);
    EXPECT_EQ(running(1), (QList<bool>{true, false}));
    EXPECT_EQ(running(0), (QList<bool>{true, true}));
}

// ---- selection by the cells' mouse, on the same real grid

namespace
{
// Counts the calls and still forwards them, so the cells behave as with the real services while a
// test can see how often a press stopped the cycle.
class CountingCellServices : public QMediaItemManagerCellServices
{
public:
    using QMediaItemManagerCellServices::QMediaItemManagerCellServices;
    void stopCycle() override
    {
        ++cycleStops;
        QMediaItemManagerCellServices::stopCycle();
    }
    int cycleStops = 0;
};

// Answers that PTZ by mouse is on and available and ignores the moves, so a press takes the PTZ
// path without any camera being steered.
class MousePTZ : public IStreamCellPTZ
{
public:
    bool isPTZByMouseEnabled() const override { return true; }
    void setPTZByMouseEnabled(bool) override {}
    bool isControlAvailable() const override { return true; }
    void movePoint(float, float) override {}
    void moveArea(float, float, float, float) override {}
    void moveRelative(int, int, int) override {}
    void updateFisheyeView(double, double, double, bool, bool) override {}
};

// Reports area search whatever the window is set to, which is what makes a selected cell take
// block selections.
class AreaSearchMode : public ISearchModeServices
{
public:
    int getSearchMode() const override { return mode; }
    int mode = ModeArea;
};

// Reports a change only for another stream or other blocks, as the search does.
class AreaSearch : public ISearchEventServices
{
public:
    void startPlayTimer() override {}
    void resetSearch() override {}
    void refreshSearchStreams() override {}
    // Each entry is one search asked for, with its delay, so the list shows both how many searches
    // were scheduled and how soon.
    void scheduleStartEventSearch(int delayMs) override { scheduled.append(delayMs); }
    void restartEventSearch(bool) override {}
    void updateSearchEventAutoUpdate(bool) override {}
    // changed is only ever set to true and otherwise left as it was. The caller must therefore
    // start it at false, and can pass one flag through selectStream and setArea in turn to learn
    // whether either of them changed something.
    void selectStream(const QSharedPointer<NamedStreamDevice> &s, bool *changed) override
    {
        if (s != stream) {
            stream = s;
            *changed = true;
        }
    }
    void deselectStream(bool *) override {}
    void setArea(const TkCore::Block8 &a, bool *changed) override
    {
        if (!(a == area)) {
            area = a;
            *changed = true;
        }
    }
    void setExcludedStreams(const QSharedPointer<MediaItemAtomicList> &, bool *) override {}
    void selectEventAt(const QDateTime &, bool *) override {}
    void clearSelectedEvent() override {}
    QObject *searchEventLiveReceiver() override { return nullptr; }

    QSharedPointer<NamedStreamDevice> stream;
    TkCore::Block8 area;
    QList<int> scheduled;
};

// Adds a running four-cell grid and counted services to the base fixture, so that each selection
// test starts with no cell clicked.
class CellSelection : public Maximize
{
protected:
    void SetUp() override
    {
        // The base goes first because it makes the manager that the counting services wrap. They
        // then take the place of the services it registered, and only after that are the streams
        // played.
        Maximize::SetUp();
        counting = std::make_unique<CountingCellServices>(manager.get());
        IStreamCellServices::set(counting.get());
        manager->playMediaItems(deadStreams(4, 300), newPlay());
    }
    void TearDown() override
    {
        // The PTZ, mode and search objects are locals of the tests. Clearing the registrations
        // here also covers a test that returned early at an ASSERT, and it comes before the window
        // closes so that closing cannot reach them.
        IStreamCellPTZ::set(nullptr);
        QApplicationGUIManagers::setSearchModeServices(nullptr);
        QApplicationGUIManagers::setSearchEventServices(nullptr);
        counting.reset();
        Maximize::TearDown();
    }
    // Follows Qt's convention for mouse events: a move names no button of its own and only lists
    // those held down, while a press or release names the left button.
    void send(QEvent::Type type, int position, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget *view = cell(0, position)->getMediaView();
        QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    // A drag moves 20 pixels right and 10 down and releases where it ended. The release passes no
    // held buttons because the left one has just gone up.
    void click(int position, bool drag = false)
    {
        send(QEvent::MouseButtonPress, position, QPoint(20, 20), Qt::LeftButton);
        if (drag)
            send(QEvent::MouseMove, position, QPoint(40, 30), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, position, drag ? QPoint(40, 30) : QPoint(20, 20), Qt::NoButton);
    }
    bool selected(int position) const { return cell(0, position)->getMediaView()->isSelected(); }
    QStreamViewController *streamCell(int position) const
    {
        return qobject_cast<QStreamViewController *>(cell(0, position).data());
    }

    std::unique_ptr<CountingCellServices> counting;
};
} // namespace

TEST_F(CellSelection, APressSelectsTheCellAndStopsTheCycle)
{
    click(2);
    EXPECT_TRUE(selected(2));
    // The count covers the whole click, so the release must not stop the cycle a second time.
    EXPECT_EQ(counting->cycleStops, 1);
}

TEST_F(CellSelection, APressOnTheSelectedCellUnselectsItAndSoDoesADrag)
{
    struct Case {
        bool drag;
    };
    // Each round ends with the cell unselected, so the next one can begin with a click that
    // selects it.
    for (const Case c : {Case{false}, Case{true}}) {
        click(1);
        ASSERT_TRUE(selected(1));
        click(1, c.drag);
        EXPECT_FALSE(selected(1)) << "drag " << c.drag;
    }
}

TEST_F(CellSelection, InTheFisheyePtzViewOnlyAReleaseWithoutMoveUnselects)
{
    // Set before the first click, so the press that selects is already handled in this view. The
    // drag must then leave the selection alone, and the plain click after it must remove it.
    streamCell(1)->forceVideoTransformation(StreamCell::FisheyePtzMode);
    click(1);
    ASSERT_TRUE(selected(1));
    click(1, true);
    EXPECT_TRUE(selected(1)) << "a drag steers the view";
    click(1);
    EXPECT_FALSE(selected(1));
}

TEST_F(CellSelection, PtzByMouseConsumesThePressAndKeepsTheSelection)
{
    // The cell is selected before the PTZ is registered, because a press that PTZ consumes would
    // not select it.
    click(3);
    ASSERT_TRUE(selected(3));
    MousePTZ ptz;
    IStreamCellPTZ::set(&ptz);
    click(3);
    EXPECT_TRUE(selected(3));
    // ptz is a local, so the registration is withdrawn before it goes out of scope.
    IStreamCellPTZ::set(nullptr);
}

TEST_F(CellSelection, AreaModeMakesTheCellActiveAndABlockSelectionSearchesOnceWhenItChanges)
{
    AreaSearchMode mode;
    AreaSearch search;
    QApplicationGUIManagers::setSearchModeServices(&mode);
    QApplicationGUIManagers::setSearchEventServices(&search);
    click(0);
    ASSERT_TRUE(selected(0));
    EXPECT_EQ(cell(0, 0)->getMediaView()->getHighlightMode(), 1);

    QStreamViewController *current = streamCell(0);
    // Called directly in place of drawing with the mouse. The fake has seen no stream yet, so this
    // first call reports a change and schedules one search with delay 0; repeating it with the
    // same stream and blocks adds nothing.
    current->blocksSelectionChanged();
    EXPECT_EQ(search.scheduled, QList<int>{0}) << "a new stream";
    current->blocksSelectionChanged();
    EXPECT_EQ(search.scheduled, QList<int>{0}) << "the same selection again";
    auto *view = qobject_cast<QStreamView *>(current->getMediaView());
    TkCore::Block8 blocks(1024);
    // One set bit is enough to make the blocks differ from the area the search holds. The stream
    // stays the same, so the second entry in the list comes from the blocks alone.
    blocks.setBit(5, true);
    view->getBlocksView()->setBlocks(blocks);
    current->blocksSelectionChanged();
    EXPECT_EQ(search.scheduled, (QList<int>{0, 0})) << "new blocks";
    // The selection also has to reach the cell's render parameters, not only the search.
    EXPECT_EQ(current->getRenderParams().blockGrid, blocks);

    // A cell that is not the current one only draws its selection.
    streamCell(2)->blocksSelectionChanged();
    // Cell 0 is still the current one, so the call on cell 2 must leave the two searches as they
    // are.
    EXPECT_EQ(search.scheduled.size(), 2);
}

// The smart stream restart of one cell through the manager: a camera (the
// adaptive preference off) plays the same stream after a settled zoom, so it
// and the other cells keep their acquisitions.
TEST_F(CellSelection, ASmartStreamRestartRenewsOnlyItsCellsAcquisition)
{
    // Weak pointers, so the test keeps no acquisition alive: one that was dropped reads back as
    // null and cannot match what its cell holds now.
    QList<QWeakPointer<AcquisitionThread>> before;
    for (int i = 0; i < 4; ++i)
        before.append(cell(0, i)->getAcquisition());
    streamCell(1)->refreshSmartStream();
    // The loop includes cell 1, the one refreshed: it too must hold the same acquisition as
    // before.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cell(0, i)->getAcquisition(), before[i].toStrongRef()) << "cell " << i;
    EXPECT_EQ(pool.count(), 4);
}

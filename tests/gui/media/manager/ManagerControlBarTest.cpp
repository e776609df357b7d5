// The media item manager driving the control bar the start-up makes (offscreen):
// a file opened as a new selection returns the bar to live forward play at
// normal speed in its file look, the stop that ends file play goes live
// again, a stop of the main grid empties the PTZ panel's lists unless it
// keeps cells running, and a one-image play shows the play button.

#include "ManagerFixture.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/media/QMediaItemManagerControl.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/Preferences.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QToolButton>

namespace
{

using MediaTest::deadStreams;
using MediaTest::newPlay;

// The tests tell the play button's state by its tooltip: the pause text stands for a bar that
// plays, the play text for one that is stopped. The comparison is exact, so a reworded tooltip
// fails these tests.
const QString PlayToolTip = QStringLiteral("Play the stream(s)");
const QString PauseToolTip = QStringLiteral("Pause the playing stream(s)");

class ManagerControlBar : public ::testing::Test, protected MediaTest::ManagerWindow
{
protected:
    // The preferences and the bar's controllers are reached through static accessors, so each test
    // puts in fresh ones here and TearDown undoes them.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        // The callback uses window, models and manager, so openManagerWindow must have made them
        // before it runs it. A failed ASSERT inside the callback leaves only the callback, which
        // is why bar is looked up and checked again afterwards.
        openManagerWindow(QSize(MediaTest::ManagerWindowWidth, MediaTest::ManagerWindowHeight), [this] {
            ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
            control = std::make_unique<QMediaItemManagerControl>(manager.get());
            QApplicationGUIControllers::getStreamCtrlViewController()->setMediaControl(control.get());
        });
        bar = QApplicationGUIControllers::getStreamCtrlViewController();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so manager and bar may
        // still be null here.
        if (manager)
            manager->stopAllGrids();
        // The bar was given a raw pointer to control, so it lets go of it before control is
        // destroyed; control in turn was built on the manager and goes before the window closes.
        if (bar)
            bar->setMediaControl(nullptr);
        QApplicationGUIControllers::dispose();
        control.reset();
        closeManagerWindow();
        setPreferences(savedPreferences);
    }

    // A fast backward replay of recordings, as the bar's buttons leave it.
    void replayFastBackward()
    {
        // Leaves three things for a later play or stop to undo: live mode off, direction backward
        // and speed up. Normal speed reads as factor 0, and two steps up from there give 4. The
        // ASSERTs return only from this helper, not from the calling test.
        manager->setLiveMode(false);
        manager->setDirection(true);
        manager->speedUp(true);
        manager->speedUp(true);
        ASSERT_TRUE(manager->isBackward());
        ASSERT_EQ(manager->getSpeedFactor(), 4);
    }
    // Checks the manager and the bar's view separately, because a reset that reaches only one of
    // them would leave the buttons contradicting the playback.
    void expectLiveForwardAtNormalSpeed() const
    {
        EXPECT_TRUE(manager->isLiveMode());
        EXPECT_TRUE(manager->isPlaying());
        EXPECT_FALSE(manager->isBackward());
        EXPECT_EQ(manager->getSpeedFactor(), 0);
        EXPECT_TRUE(controlView()->isPlayForward());
        EXPECT_EQ(controlView()->getPlayButton()->toolTip(), PauseToolTip);
    }
    // The file flag is the only difference from newPlay(), so whatever a test sees change between
    // the two requests comes from that flag.
    static QPlayStreamsParams filePlay()
    {
        QPlayStreamsParams request = newPlay();
        request.setFileMode(true);
        return request;
    }
    QStreamCtrlActionsView *ptzPanel() const
    {
        QStreamCtrlActionsViewController *panel = QApplicationGUIControllers::getStreamCtrlActionsViewController();
        return panel ? panel->getView() : nullptr;
    }

    QSharedPointer<Preferences> savedPreferences;
    std::unique_ptr<QMediaItemManagerControl> control;
    QStreamCtrlViewController *bar = nullptr;
    MediaTest::SearchServicesFake search;
};

TEST_F(ManagerControlBar, AFileOpenedAfterAFastBackwardReplayPlaysLiveForwardWithoutTheLiveAction)
{
    QAction *liveAction = controlView()->getLiveAction();
    ASSERT_NE(liveAction, nullptr);
    // Seen visible first, so that the hidden state checked after the file play is a change and not
    // how the bar began.
    ASSERT_TRUE(liveAction->isVisible());
    replayFastBackward();

    manager->playMediaItems(deadStreams(1, 100), filePlay());
    EXPECT_TRUE(manager->isFilePlayback());
    expectLiveForwardAtNormalSpeed();
    EXPECT_TRUE(controlView()->isFilePlayback());
    EXPECT_FALSE(liveAction->isVisible());

    // A later play of cameras leaves the file look and shows the Live action again.
    manager->playMediaItems(deadStreams(1, 200), newPlay());
    EXPECT_FALSE(manager->isFilePlayback());
    EXPECT_FALSE(controlView()->isFilePlayback());
    EXPECT_TRUE(liveAction->isVisible());
}

TEST_F(ManagerControlBar, TheStopThatEndsFilePlayReturnsTheBarToLiveForwardPlay)
{
    manager->playMediaItems(deadStreams(1, 100), filePlay());
    ASSERT_TRUE(manager->isFilePlayback());
    replayFastBackward();
    // Paused on top of the replay, so the playing state and pause tooltip expected below can only
    // come from the stop.
    manager->setPlaying(false);

    manager->stopStreams(0);
    EXPECT_FALSE(manager->isFilePlayback());
    expectLiveForwardAtNormalSpeed();
}

TEST_F(ManagerControlBar, StopsOfTheMainGridEmptyThePTZListsUnlessTheyKeepCellsRunning)
{
    struct Case {
        const char *name;
        std::function<void(QMediaItemManager &, QAbstractMediaViewController *)> stop;
        // True when the stop must leave both lists empty, false when their entries must survive
        // it.
        bool emptied;
    };
    const Case cases[] = {
        {"stop", [](QMediaItemManager &m, QAbstractMediaViewController *) { m.stopStreams(0); }, true},
        {"stop of acquisitions", [](QMediaItemManager &m, QAbstractMediaViewController *) { m.stopAcquisitions(0); },
         true},
        {"cell restart", [](QMediaItemManager &m, QAbstractMediaViewController *cell) { m.stopForCellRestart(cell); },
         false},
        {"resize",
         [](QMediaItemManager &m, QAbstractMediaViewController *) {
             m.stopGrid(QMediaItemManager::KeepSizeIndependent | QMediaItemManager::KeepContents, nullptr, 0);
         },
         false},
        {"stop of the search player", [](QMediaItemManager &m, QAbstractMediaViewController *) { m.stopStreams(1); },
         false},
    };
    QStreamCtrlActionsView *panel = ptzPanel();
    ASSERT_NE(panel, nullptr);
    // Both grids are played anew for each case, so every stop, including the one of grid 1, has
    // running cells to act on.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager->playMediaItems(deadStreams(2, 100), newPlay());
        manager->playMediaItems(deadStreams(1, 300), newPlay(1));
        ASSERT_EQ(cells(0), 2);
        // Filled after the plays and just before the stop, so nothing the plays do to the lists
        // can pass for the effect of the stop.
        panel->getPresetComboBox()->clear();
        panel->getPresetComboBox()->addItems({QStringLiteral("Door"), QStringLiteral("Yard")});
        panel->getGuardTourComboBox()->clear();
        panel->getGuardTourComboBox()->addItem(QStringLiteral("Round"));
        c.stop(*manager, cell(0, 0).data());
        // Works in both directions: after "stop" the count is 0 and true must equal true; after
        // "resize" two presets remain and false must equal false.
        EXPECT_EQ(panel->getPresetComboBox()->count() == 0, c.emptied);
        EXPECT_EQ(panel->getGuardTourComboBox()->count() == 0, c.emptied);
        // Comes after the checks because this stop empties the lists itself.
        manager->stopStreams(0);
        manager->stopStreams(1);
    }
}

TEST_F(ManagerControlBar, AOneImagePlayOfRecordingsShowsThePlayButton)
{
    // The bar is brought to playing first, with the pause tooltip, so the play tooltip at the end
    // has to come from the one-image request.
    manager->setLiveMode(false);
    manager->setPlaying(true);
    ASSERT_EQ(controlView()->getPlayButton()->toolTip(), PauseToolTip);
    QPlayStreamsParams request = newPlay();
    request.setStartTime(QPlayStreamsTime{1600000000, 0});
    request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    manager->playMediaItems(deadStreams(1, 100), request);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(controlView()->getPlayButton()->toolTip(), PlayToolTip);
}

} // namespace

// What the start-up makes for the stream control bar: the controllers holder
// creates the bar's two controllers on the window's views and registers the
// search panel's stand-in; the managers holder registers the media item
// manager's control adapter, through which the bar drives the real manager;
// the search event stand-in's results are shown through the bar.

#include "StreamCtrlTestSupport.h"

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/stream/controllers/ISearchPanelServices.h"
#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

namespace
{

class StreamCtrlStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The preferences are global as well. They are exchanged before the window is built, so
        // that the window starts on fresh ones, and kept for restoring later.
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        window = std::make_unique<QWindowMain>(&models, QStringLiteral("Talvenor-viewer"), false);
        window->setViewMode(ViewMode::Video);
        // The video view shown: plays go to the grid, not to the media list.
        window->getApplicationActions()->getActionViewMediaList()->setChecked(false);
    }
    void TearDown() override
    {
        // Order matters: managers first, then the controllers made on the window's views, then the
        // window, and the saved preferences last. This also runs after a failed ASSERT and after a
        // test that has already disposed the holders, so a second dispose must do no harm.
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
        setPreferences(savedPreferences);
    }

    QSharedPointer<Preferences> savedPreferences;
    // Declared before the window, which holds a pointer to it, so that it is destroyed after the
    // window.
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
};

TEST_F(StreamCtrlStartup, TheControllersHolderMakesBothControllersOnTheWindowsViews)
{
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(QApplicationGUIControllers::getStreamCtrlTimeBarViewController(), nullptr);
    EXPECT_EQ(bar->getView(), window->getStreamCtrlView());
    EXPECT_EQ(bar->getMainWindow(), window.get());
    // The receiver is a separate global entry and not part of the holder's getters, so it is
    // checked both after init and, as null, after dispose.
    EXPECT_EQ(getStreamCtrlViewControllerReceiver(), bar);
    ISearchPanelServices *panel = QApplicationGUIControllers::getSearchPanelServices();
    // This fatal check also makes the static_cast in the next statement valid.
    ASSERT_NE(dynamic_cast<QSearchPanelViewController *>(panel), nullptr);
    EXPECT_EQ(static_cast<QSearchPanelViewController *>(panel),
              QApplicationGUIControllers::getSearchPanelViewController());

    QApplicationGUIControllers::dispose();
    EXPECT_EQ(QApplicationGUIControllers::getStreamCtrlViewController(), nullptr);
    EXPECT_EQ(QApplicationGUIControllers::getSearchPanelServices(), nullptr);
    EXPECT_EQ(getStreamCtrlViewControllerReceiver(), nullptr);
}

TEST_F(StreamCtrlStartup, TheBarDrivesTheRealManagerThroughTheManagersHolder)
{
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    // Before the managers exist the commands reach nothing and do no harm.
    bar->playWithNewImageQuality(7);
    bar->playLiveStreams();
    // The bar was made before the managers and is not told about them here; the calls below must
    // still reach them.
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    ASSERT_NE(QApplicationGUIManagers::getMediaControlServices(), nullptr);

    bar->playWithNewImageQuality(7);
    EXPECT_EQ(manager->getImageQuality(), 7);
    // Stepping back from live has three effects on the real manager: it leaves live mode, stops
    // playing and turns the direction backward. Playing live then has to undo all three.
    manager->setLiveMode(true);
    bar->previousImage();
    EXPECT_FALSE(manager->isLiveMode());
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_TRUE(manager->isBackward());
    bar->playLiveStreams();
    EXPECT_TRUE(manager->isLiveMode());
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_FALSE(manager->isBackward());

    // The bar outlives the managers here. The last command must find no services and do nothing,
    // which requires that the bar does not hold on to the old ones.
    QApplicationGUIManagers::dispose();
    EXPECT_EQ(QApplicationGUIManagers::getMediaControlServices(), nullptr);
    bar->playLiveStreams();
}

TEST_F(StreamCtrlStartup, SpeedStatusAndSoundFollowTheRealManagersPlayState)
{
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    QLabel *status = window->getStreamCtrlView()->statusLabel();
    // Live mode off and playing on makes the status a replay text, the only kind that shows a
    // speed factor.
    manager->setLiveMode(false);
    manager->setPlaying(true);
    QStringList forward;
    for (int i = 0; i < 3; ++i) {
        bar->playForward();
        bar->updatePlayStatus(false);
        forward << status->text();
    }
    EXPECT_EQ(forward, (QStringList{"Replay (2x)", "Replay (4x)", "Replay (8x)"}));
    // Turning round resets the factor from 8 to 1, so the text has no suffix; the next call
    // doubles it to 2.
    bar->playBackward();
    bar->updatePlayStatus(false);
    EXPECT_EQ(status->text(), "Backward replay");
    bar->playBackward();
    bar->updatePlayStatus(false);
    EXPECT_EQ(status->text(), "Backward replay (2x)");
    // From 2, five more calls reach 64, and the remaining three must leave it there.
    for (int i = 0; i < 8; ++i)
        bar->playBackward();
    EXPECT_EQ(manager->getSpeedFactor(), 64);

    const bool sound = manager->isSoundEnabled();
    // Level 0 flips the sound, whatever it was at the start, so the test compares with the saved
    // value and not with a fixed one. Level -1 must change nothing: had it flipped the sound
    // again, the second comparison would fail.
    bar->changeVolume(0);
    EXPECT_NE(manager->isSoundEnabled(), sound);
    bar->changeVolume(-1);
    EXPECT_NE(manager->isSoundEnabled(), sound);
}

TEST_F(StreamCtrlStartup, TheManagersImageTimesOfGridZeroReachTheBarWithTheirSixtyFourBitSeconds)
{
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    // Beyond the signed 32-bit range: cut to 32 bits it would become -192522496. The manager, the
    // bar and the time bar's cursor must all carry the full value.
    const qint64 after2038 = 4102444800LL;
    // A time for another grid, ten seconds earlier. The bar must end with the time of grid 0.
    manager->updateCurrentTime(1, after2038 - 10, 0);
    manager->updateCurrentTime(0, after2038, 5);
    EXPECT_EQ(bar->getCurrentImageTime().seconds(), after2038);
    EXPECT_EQ(bar->getCurrentImageTime().microseconds(), 5);
    EXPECT_EQ(bar->getTimeBar()->getCursorDateTime().toSecsSinceEpoch(), after2038);
}

TEST_F(StreamCtrlStartup, TheSearchEventManagerSelectsTheFirstResultThatEnclosesTheDate)
{
    ASSERT_TRUE(QApplicationGUIControllers::init(window.get(), &models));
    ASSERT_TRUE(QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel()));
    ISearchEventServices *events = QApplicationGUIManagers::getSearchEventServices();
    ASSERT_EQ(events, QApplicationGUIManagers::getSearchEventManager());
    QSearchPanelViewController *panel = QApplicationGUIControllers::getSearchPanelViewController();
    QStandardItemModel *results = models.getSearchResultsModel();
    const qint64 begin = 1777600000;
    // For begin + 7 the first span is long over, while the second (0 to 10) and the third (5 to
    // 20) both enclose it. The overlap is what makes the choice of the earlier row visible.
    const QList<QPair<qint64, qint64>> spans = {
        {begin - 100, begin - 50}, {begin, begin + 10}, {begin + 5, begin + 20}};
    QList<QSharedPointer<SearchEvent>> added;
    for (int i = 0; i < spans.size(); ++i) {
        auto recording = RecordingEvent::create(1);
        recording->setId(uint32_t(i + 1));
        recording->setFirstFrameTime(TkCore::Timeval(spans[i].first, 0));
        recording->setLastFrameTime(TkCore::Timeval(spans[i].second, 0));
        added << SearchEvent::create(recording);
        // The model takes ownership of the item. Rows are appended in the order of the list, so
        // the row number equals the index in added.
        results->appendRow(new QSearchEventItem(added.last()));
    }
    bool found = false;
    events->selectEventAt(QDateTime::fromSecsSinceEpoch(begin + 7), &found);
    EXPECT_TRUE(found);
    // Two results hold the date: the earlier row.
    EXPECT_EQ(panel->getSelectedEvent(), added[1]);
    // Set to true beforehand, so the check proves that the call writes false when no span holds
    // the date; begin + 30 lies past the last end at begin + 20.
    found = true;
    events->selectEventAt(QDateTime::fromSecsSinceEpoch(begin + 30), &found);
    EXPECT_FALSE(found);
    // Clearing must reach the panel too, whose selection becomes null.
    events->clearSelectedEvent();
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
}

} // namespace

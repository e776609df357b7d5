// The control bar's playback commands, status texts, volume, quality,
// transformations and the media list's replay, against a manager that keeps
// the play state and records each request.

#include "StreamCtrlTestSupport.h"

#include "../ControlBarTestSupport.h"

#include "acquisition/audio/AudioOutputThread.h"
#include "app/events/DatabaseEvents.h"
#include "app/texts/TsHelper.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/IFisheyeViewServices.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/timebar/QVolumeWidget.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

using namespace CtrlTest;

namespace
{

using ControlBarTest::Command;

// One row of the command table: the state and image time put into the fixture, the request the
// manager must record, and the state it must be left in. In a row with playsExpected false the
// test returns right after finding no request, so the fields behind it are not compared.
struct CommandCase {
    const char *name;
    Command command;
    bool live;
    qint64 imageSeconds;
    int imageMicroseconds;
    // Expected request; playsExpected false: none sent.
    bool playsExpected;
    // False means the request must carry no start time. The two start fields are then skipped,
    // which is why LivePlaysLive can leave them at 0.
    bool hasStart;
    qint64 startSeconds;
    int startMicroseconds;
    // The rows that step one image expect 1 and a manager that no longer plays; the rows that keep
    // playing expect 0.
    int playMode;
    bool backward;
    // Expected manager state afterwards.
    bool liveAfter;
    // Checked against a manager that was playing before the command, except for Play, which starts
    // from a stopped one.
    bool playingAfter;
};

// A fixed clock for the fixture. PreviousImage while live must start at exactly this second, which
// a running clock could not guarantee.
constexpr qint64 Now = 1700000000;

// Steps are one microsecond and must carry across the second in both directions: 100 s 999999 µs
// plus one gives 101 s 0 µs, and 100 s 0 µs minus one gives 99 s 999999 µs. GoBackward also adds
// one before it turns round, so 100 s 5 µs asks for 100 s 6 µs. The name of a row becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
const CommandCase CommandCases[] = {
    {"PlayWhileNotLiveStartsAtTheImageTime", Command::Play, false, 1000, 250, true, true, 1000, 250, 0, false, false,
     true},
    {"LivePlaysLive", Command::Live, false, 1000, 0, true, false, 0, 0, 0, false, true, true},
    {"NextImageWhileLiveSendsNothing", Command::NextImage, true, 1000, 0, false, false, 0, 0, 0, false, true, true},
    {"NextImageAddsOneMicrosecond", Command::NextImage, false, 100, 999999, true, true, 101, 0, 1, false, false, false},
    {"PreviousImageWhileLiveAsksForTheCurrentSecond", Command::PreviousImage, true, 1000, 500, true, true, Now, 0, 1,
     true, false, false},
    {"PreviousImageFromWholeSecondGoesToTheLastMicrosecondBefore", Command::PreviousImage, false, 100, 0, true, true,
     99, 999999, 1, true, false, false},
    {"GoForwardFromTheLastMicrosecondStartsAtTheNextSecond", Command::GoForward, false, 100, 999999, true, true, 101, 0,
     0, false, false, true},
    {"GoBackwardAddsOneMicrosecondAndGoesBackward", Command::GoBackward, false, 100, 5, true, true, 100, 6, 0, true,
     false, true},
};

// Empty on purpose: it only binds the row type to TEST_P. Each row builds its own Fixture in the
// test body, so no state passes from one command to the next.
class Commands : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(Commands, SendTheirRequestSetTheStateAndStopTheCycle)
{
    const CommandCase &c = GetParam();
    Fixture f;
    f.now = Now;
    f.manager.live = c.live;
    f.manager.playing = true;
    // The image time must be in place before the command runs, because the commands outside live
    // mode compute their start from it.
    f.showImage(c.imageSeconds, c.imageMicroseconds);
    // Play has to begin from a stopped manager to show that it starts it. The other rows begin
    // playing, so an expected playingAfter of false proves that the command itself cleared the
    // flag.
    if (c.command == Command::Play)
        f.manager.playing = false;
    ControlBarTest::runCommand(*f.controller, c.command);
    // Stands before the early return so that it also holds for NextImage while live: a command
    // that sends nothing must still stop the cycle once.
    EXPECT_EQ(f.manager.cycleStops, 1);
    if (!c.playsExpected) {
        EXPECT_TRUE(f.manager.plays.isEmpty());
        return;
    }
    // A fatal check, since first() on an empty list is not allowed.
    ASSERT_EQ(f.manager.plays.size(), 1);
    const Play &play = f.manager.plays.first();
    EXPECT_FALSE(play.newStreams);
    EXPECT_EQ(play.hasStart, c.hasStart);
    // The start is compared only when one is expected; a live request has none.
    if (c.hasStart) {
        EXPECT_EQ(play.seconds, c.startSeconds);
        EXPECT_EQ(play.microseconds, c.startMicroseconds);
    }
    EXPECT_EQ(play.playMode, c.playMode);
    EXPECT_EQ(play.backward, c.backward);
    EXPECT_FALSE(play.firstClosest);
    EXPECT_EQ(f.manager.live, c.liveAfter);
    EXPECT_EQ(f.manager.playing, c.playingAfter);
}

// Uses the row's name instead of an index, so a failing test names the case directly.
INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::ValuesIn(CommandCases),
                         [](const ::testing::TestParamInfo<CommandCase> &info) { return info.param.name; });

// Puts direction, speed, live flag and cursor following into the opposite of the expected result
// first, so that each check proves a change made by playLiveStreams. The speed factor has to drop
// from 4 to 0, not to 1.
TEST(Live, FollowsTheCursorGoesForwardAndClearsTheSelectedSearchResult)
{
    Fixture f;
    // Not handed to the controller here, yet its counter is read at the end, so it must exist
    // before the command runs and live until the checks are done.
    ControlBarTest::SearchServices events;
    f.manager.live = false;
    f.manager.backward = true;
    f.manager.speedFactor = 4;
    f.timeBar()->setAutoFollowCursor(false);
    f.controller->playLiveStreams();
    EXPECT_TRUE(f.manager.live);
    EXPECT_FALSE(f.manager.backward);
    EXPECT_EQ(f.manager.speedFactor, 0);
    EXPECT_TRUE(f.timeBar()->isAutoFollowCursor());
    EXPECT_EQ(events.cleared, 1);
}

// In live mode the start comes from the date editor and not from a shown image: the test shows
// none and expects the edited second with 0 microseconds. The view's own direction flag must turn
// along with the request.
TEST(CommandEdges, GoBackwardWhileLiveStartsAtTheEditedDateAndLeavesLive)
{
    Fixture f;
    f.manager.live = true;
    f.view()->dateTimeEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(1600000000));
    f.controller->playBackward();
    ASSERT_EQ(f.manager.plays.size(), 1);
    EXPECT_EQ(f.manager.plays.first().seconds, 1600000000);
    EXPECT_EQ(f.manager.plays.first().microseconds, 0);
    EXPECT_TRUE(f.manager.plays.first().backward);
    EXPECT_FALSE(f.manager.live);
    EXPECT_FALSE(f.view()->isPlayForward());
}

// The play button has two paths. While the manager plays, a click becomes a pause toggle on the
// manager and no play request; the cycle stops in either case, as the Play row of the command
// table shows for the other path.
TEST(CommandEdges, PlayPauseWhilePlayingPausesThroughTheManagerAndSendsNothing)
{
    Fixture f;
    f.manager.playing = true;
    f.view()->getPlayButton()->click();
    EXPECT_EQ(f.manager.pauseToggles, 1);
    EXPECT_TRUE(f.manager.plays.isEmpty());
    EXPECT_EQ(f.manager.cycleStops, 1);
}

// goLive has to set four things at once: live, playing, forward direction and a cursor that
// follows. All four start from the opposite value, so none can pass by default.
TEST(CommandEdges, GoLiveAndFilePlayModeSetWhatTheCorePlayAsks)
{
    Fixture f;
    f.manager.live = false;
    f.manager.playing = false;
    f.manager.backward = true;
    f.timeBar()->setAutoFollowCursor(false);
    f.controller->goLive();
    EXPECT_TRUE(f.manager.live);
    EXPECT_TRUE(f.manager.playing);
    EXPECT_FALSE(f.manager.backward);
    EXPECT_TRUE(f.timeBar()->isAutoFollowCursor());
    // File mode hides the live action, and leaving the mode must bring it back, so both directions
    // are checked on the same controller.
    f.controller->setFilePlayMode(true);
    EXPECT_TRUE(f.view()->isFilePlayback());
    EXPECT_FALSE(f.view()->getLiveAction()->isVisible());
    f.controller->setFilePlayMode(false);
    EXPECT_TRUE(f.view()->getLiveAction()->isVisible());
}

// ---- speed and status

TEST(Speed, GoForwardThreeTimesGivesTwoFourEightAndTheStatusSaysSo)
{
    Fixture f;
    f.manager.live = false;
    f.showImage(1000, 0);
    QStringList statuses;
    QList<int> factors;
    // The replay already runs forward, so the first call doubles at once: 1 becomes 2, then 4,
    // then 8. The status is refreshed after each call because the text is read for that very
    // factor.
    for (int i = 0; i < 3; ++i) {
        f.controller->playForward();
        f.controller->updatePlayStatus(false);
        factors << f.manager.speedFactor;
        statuses << f.status();
    }
    EXPECT_EQ(factors, (QList<int>{2, 4, 8}));
    EXPECT_EQ(statuses, (QStringList{"Replay (2x)", "Replay (4x)", "Replay (8x)"}));
}

// A change of direction does not double the speed but begins again at 1, and the text then has no
// factor. Only the second call in the same direction gives 2 and the suffix "(2x)".
TEST(Speed, GoBackwardTwiceFromForwardReplayGivesOneThenTwo)
{
    Fixture f;
    f.manager.live = false;
    f.showImage(1000, 0);
    f.controller->playBackward();
    f.controller->updatePlayStatus(false);
    EXPECT_EQ(f.manager.speedFactor, 1);
    EXPECT_EQ(f.status(), "Backward replay");
    f.controller->playBackward();
    f.controller->updatePlayStatus(false);
    EXPECT_EQ(f.manager.speedFactor, 2);
    EXPECT_EQ(f.status(), "Backward replay (2x)");
}

// Doubling reaches 64 on the sixth call; calls seven to ten must leave it there. Without the limit
// ten calls would give 1024.
TEST(Speed, NeverAboveSixtyFour)
{
    Fixture f;
    f.manager.live = false;
    for (int i = 0; i < 10; ++i)
        f.controller->playForward();
    EXPECT_EQ(f.manager.speedFactor, 64);
    f.controller->updatePlayStatus(false);
    EXPECT_EQ(f.status(), "Replay (64x)");
}

// The rows fix the order in which the states win. Stopped or not playing gives "Pause" whatever
// else is set; then file playback beats live, live beats replay, and the direction matters only
// for a replay. Thus playing, file and live together read "File play".
TEST(Status, TextsFollowThePlayState)
{
    struct Case {
        bool stopped, playing, file, live, forward;
        const char *text;
    };
    const Case cases[] = {
        {true, true, false, true, true, "Pause"},     {false, false, false, true, true, "Pause"},
        {false, true, true, true, true, "File play"}, {false, true, false, true, true, "Live play"},
        {false, true, false, false, true, "Replay"},  {false, true, false, false, false, "Backward replay"},
    };
    Fixture f;
    // All rows share one fixture, so each pass sets every input again; a value left from the row
    // before would change the text. The speed is not touched, so no text carries a factor.
    for (const Case &c : cases) {
        f.manager.playing = c.playing;
        f.manager.filePlayback = c.file;
        f.manager.live = c.live;
        f.view()->setPlayForward(c.forward);
        f.controller->updatePlayStatus(c.stopped);
        EXPECT_EQ(f.status(), c.text) << c.text;
    }
}

// ---- volume

TEST(Volume, TheSliderTurnsSoundOnAndOffAsTheLevelSays)
{
    struct Case {
        bool soundBefore;
        short level;
        bool soundAfter;
    };
    // Three rules by level: 0 flips the sound, whichever way it was; a positive level turns it on
    // or keeps it on; a negative level changes nothing. So level 0 gives off from on, and on from
    // off.
    const Case cases[] = {{true, 0, false},  {true, 40, true},   {false, 0, true},
                          {false, 40, true}, {false, -1, false}, {true, -1, true}};
    for (const Case &c : cases) {
        // A new fixture for each row keeps the flag of one case out of the next. The widget's
        // signal is emitted instead of calling the controller, which covers the connection between
        // them too.
        Fixture f;
        f.manager.sound = c.soundBefore;
        emit f.view()->getVolumeWidget()->volumeMoved(c.level);
        EXPECT_EQ(f.manager.sound, c.soundAfter) << c.soundBefore << " " << c.level;
    }
}

TEST(Volume, TheLevelReachesTheAudioOutputThreadsParameters)
{
    // The output thread is reached through a global getter and setter, so the test puts its own
    // object there and keeps the former one to restore at the end. The object only serves as a
    // holder of parameters; it is not started here.
    QSharedPointer<AudioOutputThread> audio(new AudioOutputThread());
    const QSharedPointer<AudioOutputThread> saved = getAudioOutputThread();
    setAudioOutputThread(audio);
    {
        // The inner block ends the fixture's life before the former thread is put back, so the
        // controller never sees the exchange.
        Fixture f;
        f.controller->changeVolume(37);
        // The parameters are read under their lock and released before the next changeVolume,
        // which has to reach the same parameters.
        audio->lockParams();
        EXPECT_EQ(audio->params().volume(), 37);
        audio->unlockParams();
        // A negative level leaves the volume as it is.
        f.controller->changeVolume(-5);
        audio->lockParams();
        EXPECT_EQ(audio->params().volume(), 37);
        audio->unlockParams();
    }
    setAudioOutputThread(saved);
}

// Goes through the button's click and expects exactly one toggle call, not a sound flag set by the
// bar itself.
TEST(Volume, TheVolumeButtonTogglesTheManagersSound)
{
    Fixture f;
    f.view()->getVolumeButton()->click();
    EXPECT_EQ(f.manager.volumeToggles, 1);
    EXPECT_TRUE(f.manager.sound);
}

// ---- quality

class PreferencesSink : public QObject
{
public:
    // Qt hands posted events of user types to this handler. The cast lets other events pass
    // without being recorded, so the lists hold preference changes only.
    void customEvent(QEvent *event) override
    {
        if (auto *e = dynamic_cast<QDatabasePreferencesEvent *>(event)) {
            masks << e->changeMask;
            modes << e->streamProfileMode;
        }
    }
    // Both lists grow together: the same index in masks and modes belongs to one event.
    QList<int> masks;
    QList<int> modes;
};

TEST(Quality, LowestPostsTheProfileAndSetsQualityFifteenAutoSetsModeOneAndQualityZero)
{
    Fixture f;
    PreferencesSink sink;
    f.controller->setPreferencesReceiver(&sink);
    QComboBox *combo = f.view()->getImageCtrlBar()->getImageQualityComboBox();
    // Entries are looked up by their data, not by position or text. findData returns -1 when there
    // is none, hence the fatal checks before an index is used.
    const int lowest = combo->findData(3);
    const int automatic = combo->findData(1);
    ASSERT_GE(lowest, 0);
    ASSERT_GE(automatic, 0);
    // The combo box reports a change only when the index really changes, so the two choices must
    // differ from each other and from the current one.
    combo->setCurrentIndex(lowest);
    // Posted events wait for the event loop. Without this call the sink would still be empty when
    // its lists are compared.
    QApplication::processEvents();
    EXPECT_EQ(f.manager.profileMode, 3);
    EXPECT_EQ(f.manager.quality, 15);
    combo->setCurrentIndex(automatic);
    QApplication::processEvents();
    EXPECT_EQ(f.manager.profileMode, 1);
    EXPECT_EQ(f.manager.quality, 0);
    EXPECT_EQ(sink.masks, (QList<int>{8, 8}));
    EXPECT_EQ(sink.modes, (QList<int>{3, 1}));
    // Each choice also sends one replay of its own, without asking for new streams.
    ASSERT_EQ(f.manager.plays.size(), 2);
    EXPECT_FALSE(f.manager.plays.at(0).newStreams);
}

// The replay keeps the state it finds: a stopped manager outside live mode gets play mode 1, a
// single image, starting at the manager's image time of 5000 s.
TEST(Quality, ANewImageQualityReplaysWithThePlayState)
{
    Fixture f;
    f.manager.live = false;
    f.manager.playing = false;
    f.manager.imageSeconds = 5000;
    f.controller->playWithNewImageQuality(9);
    EXPECT_EQ(f.manager.quality, 9);
    ASSERT_EQ(f.manager.plays.size(), 1);
    EXPECT_EQ(f.manager.plays.first().seconds, 5000);
    EXPECT_EQ(f.manager.plays.first().playMode, 1);
    EXPECT_FALSE(f.manager.plays.first().firstClosest);
}

// ---- transformations

QList<int> menuModes(QStreamCtrlViewController &controller, QMenu *menu)
{
    // Turns the menu back into mode numbers by comparing each entry with the controller's action
    // for modes 0 to 12. The order is that of the menu, and an entry that belongs to no mode, such
    // as a separator, is left out.
    QList<int> modes;
    for (QAction *action : menu->actions())
        for (int mode = 0; mode <= 12; ++mode)
            if (controller.getVideoTransformationAction(mode) == action)
                modes << mode;
    return modes;
}

// The menu starts with modes 0, 2 and 3 and grows when mode 7 is given. Modes 1, 5 and 6 are in
// neither set. Rebuilding the menu must leave mode 0 checked, and that entry alone of those looked
// at here has no data, which stands for no transformation.
TEST(Transformations, TheMenuOffersTheCropSetAtStartAndTheFullSetForAFisheye)
{
    Fixture f;
    QMenu *menu = f.view()->getImageCtrlBar()->getTransformationMenu();
    EXPECT_EQ(menuModes(*f.controller, menu), (QList<int>{0, 2, 3}));
    f.controller->updateVideoTransformationMenu(7);
    EXPECT_EQ(menuModes(*f.controller, menu), (QList<int>{0, 2, 3, 4, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(f.controller->getVideoTransformationAction(0)->isChecked());
    EXPECT_EQ(f.controller->getVideoTransformationAction(0)->text(), "None");
    EXPECT_EQ(f.controller->getVideoTransformationAction(4)->text(), QString::fromUtf8("Fisheye (180\u00b0 Pano)"));
    EXPECT_TRUE(f.controller->getVideoTransformationAction(0)->data().isNull());
    EXPECT_EQ(f.controller->getVideoTransformationAction(12)->data().toString(), "fisheye_to_persp_ptz");
}

// Only the data of an action decides, so plain actions outside the menu are enough. A name is
// matched without regard to case and gives 7 here; an action without data gives 0; a name that is
// not known gives 1, not 0.
TEST(Transformations, ActionDataInCapitalsSelectsTheModeOfThatName)
{
    Fixture f;
    QAction action;
    action.setData(QStringLiteral("FISHEYE_TO_QUADVIEW"));
    f.controller->askVideoTransformation(&action);
    QAction unnamed;
    f.controller->askVideoTransformation(&unnamed);
    QAction unknown;
    unknown.setData(QStringLiteral("no_such_mode"));
    f.controller->askVideoTransformation(&unknown);
    EXPECT_EQ(f.manager.transformations, (QList<int>{7, 0, 1}));
}

// Mode 12 works although the menu at start does not list it, because its action exists apart from
// the menu. Modes 5 and 1 have no action, so they must reach neither the manager nor the check
// mark.
TEST(Transformations, ActivatingAModeTriggersItsActionAndAModeWithoutOneDoesNothing)
{
    Fixture f;
    f.controller->activateVideoTransformation(12);
    f.controller->activateVideoTransformation(5);
    f.controller->activateVideoTransformation(1);
    EXPECT_EQ(f.manager.transformations, (QList<int>{12}));
    EXPECT_TRUE(f.controller->getVideoTransformationAction(12)->isChecked());
}

TEST(FisheyeJoystick, WithoutAPtzManagerOnlyTheCycleStops)
{
    Fixture f;
    // With no services registered the move has no target, yet it must still stop the cycle.
    f.controller->moveFisheyeJoystick(10, -20, 3);
    EXPECT_EQ(f.manager.cycleStops, 1);

    // Records each call as one line of text. The two flags print as 0 or 1, so "10 -20 3 0 0"
    // means that pan, tilt and zoom arrive unchanged and both flags are false.
    struct Ptz : IFisheyeViewServices {
        void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool once) override
        {
            calls << QStringLiteral("%1 %2 %3 %4 %5").arg(pan).arg(tilt).arg(zoom).arg(absolute).arg(once);
        }
        QStringList calls;
    } ptz;
    QApplicationGUIManagers::setFisheyeViewServices(&ptz);
    f.controller->moveFisheyeJoystick(10, -20, 3);
    // The global pointer must be cleared before this local object goes out of scope, or later
    // tests would reach a dead object.
    QApplicationGUIManagers::setFisheyeViewServices(nullptr);
    EXPECT_EQ(f.manager.cycleStops, 2);
    EXPECT_EQ(ptz.calls, QStringList{"10 -20 3 0 0"});
}

// ---- media list and forward slots

TEST(MediaList, WithTheMediaListShownLivePlaysTheMediaListsSelection)
{
    Fixture f;
    MediaList list;
    QApplicationGUIControllers::setMediaListServices(&list);
    f.window->getApplicationActions()->getActionViewMediaList()->setChecked(true);
    f.manager.live = false;
    f.controller->playLiveStreams();
    f.window->getApplicationActions()->getActionViewMediaList()->setChecked(false);
    f.controller->playLiveStreams();
    QApplicationGUIControllers::setMediaListServices(nullptr);
    EXPECT_EQ(list.plays, 1);
    EXPECT_TRUE(list.lastLive);
    EXPECT_EQ(f.manager.plays.size(), 1);
    EXPECT_EQ(f.manager.cycleStops, 2);
}

// The button and the direct call must end in the same capture code. With no stream both show the
// same critical message, so the presenter holds it twice.
TEST(ForwardSlots, ExtractImageButtonAndSnapshotReachTheCaptureWithNothingToCapture)
{
    Fixture f;
    f.view()->getImageCtrlBar()->getExtractImageButton()->click();
    f.controller->getStreamshot();
    const QString none = QStringLiteral("critical:%1:No stream currently playing").arg(TsHelper::getErrorDialogTitle());
    EXPECT_EQ(f.presenter.shown, QStringList({none, none}));
}

// ---- buttons reach their commands; bookmark dialog; displayed streams

TEST(Buttons, TheBarsButtonsReachTheirCommands)
{
    Fixture f;
    f.manager.live = false;
    f.showImage(2000, 0);
    // The click order gives the index of the requests below: next image, forward, backward,
    // previous image.
    f.view()->getNextImageButton()->click();
    f.view()->getPlayForwardButton()->click();
    f.view()->getPlayBackwardButton()->click();
    f.view()->getPreviousImageButton()->click();
    ASSERT_EQ(f.manager.plays.size(), 4);
    EXPECT_EQ(f.manager.plays.at(0).playMode, 1);
    EXPECT_FALSE(f.manager.plays.at(1).backward);
    EXPECT_TRUE(f.manager.plays.at(2).backward);
    EXPECT_TRUE(f.manager.plays.at(3).backward);
    // A disabled button ignores click(), so it has to be enabled first.
    f.controller->setExcludeButtonEnabled(true);
    f.view()->getImageCtrlBar()->getExcludeFromTimeBarButton()->click();
    EXPECT_EQ(f.manager.exclusions, QList<int>{0});
}

TEST(BookMarkDialog, OpensOnlyInTheVideoViewAndKeepsTheImageTime)
{
    Fixture f;
    // Larger than 2147483647, the highest signed 32-bit value. Cut to 32 bits it would turn into
    // -2094967296, so the check on the seconds shows that the full width is kept.
    const qint64 after2038 = 2200000000LL;
    f.showImage(after2038, 12);
    // The first call, in the media list view, must leave the dialog hidden; the second, after the
    // switch to video, must open it.
    f.window->setViewMode(ViewMode::MediaList);
    f.controller->showBookMarkDialog();
    EXPECT_FALSE(f.window->getBookMarkDialog()->isVisible());
    f.window->setViewMode(ViewMode::Video);
    f.controller->showBookMarkDialog();
    EXPECT_TRUE(f.window->getBookMarkDialog()->isVisible());
    EXPECT_EQ(f.controller->getBookMarkTime().seconds(), after2038);
    EXPECT_EQ(f.controller->getBookMarkTime().microseconds(), 12);
    EXPECT_EQ(f.window->getBookMarkDialog()->getDateLabel()->text(),
              QDateTime::fromSecsSinceEpoch(after2038).toString("dd/MM/yyyy - HH:mm:ss"));
    // Closes the open dialog before the fixture takes its window apart.
    f.window->getBookMarkDialog()->reject();
}

TEST(DisplayedStreams, ClonesOfTheMainGridsStreamsAndEmptyWithoutAGrid)
{
    Fixture f;
    // Without a grid the result is an empty list and not a null pointer, so callers may use it
    // without a check.
    EXPECT_TRUE(f.controller->getDisplayedStreams()->isEmpty());
    auto items = MediaItemAtomicList::create();
    auto stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(41);
    items->addStream(stream);
    f.manager.items = items;
    const QSharedPointer<NamedStreamDeviceList> streams = f.controller->getDisplayedStreams();
    ASSERT_EQ(streams->size(), 1);
    // Same id but another object: the caller gets a copy, and changing it does not touch the
    // stream in the grid.
    EXPECT_EQ(streams->first()->getId(), 41u);
    EXPECT_NE(streams->first().data(), stream.data());
}

} // namespace

// The actions controller on the real window and holders: its connections,
// the display flag word, the confirmation of a running search, Back, the
// tiny mode, the fitting and window-group switches, the search modes and the
// analysis switches, the configuration and status dialogs.
#include "ActionsSupport.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "gui/main/ActionsConstants.h"
#include "gui/main/QApplicationActionsController.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QPasswordDialog.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/QMediaGridView.h"
#include "model/MediaItemAtomic.h"
#include "model/Preferences.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/EncryptedExport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCryptographicHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace ActionsTest;
using namespace ActionsControllerConstants;
using Box = TvTest::ModalBoxFixture;

namespace ActionsControllerTestCases
{

// Triggers the window's actions, or calls the controller's slots directly, and reads the outcome
// from the places the controller changes: the view mode, the display flag word, the recorded
// preference changes, the posted events and the boxes that opened. The flag word is shared beyond
// the fixture, so it is saved before each test and put back after it. Box answers must be queued
// before the trigger that opens the box, since the trigger returns only once the box is closed.
// Events that are posted, not sent, show up after deliver().
class ActionsController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the first assertion: googletest runs TearDown even after a fatal failure in
        // SetUp, and it would then write back the initial 0 instead of the real word.
        savedFlags = videoOutputFlags();
        controller = QApplicationGUIControllers::getApplicationActionsController();
        ASSERT_NE(controller, nullptr);
        actions = holders.window->getApplicationActions();
        search = QApplicationGUIManagers::getSearchEventManager();
        modes = QApplicationGUIManagers::getSearchModeManager();
        ASSERT_NE(search, nullptr);
        ASSERT_NE(modes, nullptr);
        // A box that no test has queued an answer for is rejected, so it can't hold up the run
        // waiting for a user; it is still counted in the records.
        boxes.setDefaultAnswer(Box::DefaultAnswer::Reject);
    }
    void TearDown() override { setVideoOutputFlags(savedFlags); }

    // Declared first and so destroyed last: the box fixture and the two recorders are gone before
    // the window and the holders are.
    HoldersFixture holders;
    Box boxes;
    PreferencesRecorder stored;
    PostedEventRecorder posted;
    // The controller, the actions and the two managers are borrowed from the application's
    // holders; the fixture deletes none of them.
    QApplicationActionsController *controller = nullptr;
    QApplicationActions *actions = nullptr;
    QSearchEventManager *search = nullptr;
    QSearchModeManager *modes = nullptr;
    uint32_t savedFlags = 0;
};

using Slot = void (QApplicationActionsController::*)();

} // namespace ActionsControllerTestCases
using namespace ActionsControllerTestCases;

// Proves each connection by removing it, so the actions no longer reach the controller afterwards
// and nothing further in this test may trigger them.
TEST_F(ActionsController, EachActionReachesItsSlotAndTheThreeOthersHaveNone)
{
    using C = QApplicationActionsController;
    // qOverload<>() picks the media list slot without parameters; the name is overloaded, with a
    // second version taking the force flag.
    const QList<QPair<QAction *, Slot>> table = {
        {actions->getActionViewVideo(), &C::actionViewVideoTriggered},
        {actions->getActionViewMediaList(), qOverload<>(&C::actionViewMediaListTriggered)},
        {actions->getActionViewBack(), &C::actionViewBackTriggered},
        {actions->getActionViewServers(), &C::actionViewServersTriggered},
        {actions->getActionOpenFile(), &C::actionOpenFileTriggered},
        {actions->getActionPreferences(), &C::actionPreferencesTriggered},
        {actions->getActionQuit(), &C::actionQuitTriggered},
        {actions->getActionUserSessionStatus(), &C::actionUserSessionStatusTriggered},
        {actions->getActionVideoPlay(), &C::actionVideoPlayTriggered},
        {actions->getActionVideoStop(), &C::actionVideoStopTriggered},
        {actions->getActionVideoFullscreen(), &C::actionVideoFullscreenTriggered},
        {actions->getActionVideoMiniMode(), &C::actionVideoMiniModeTriggered},
        {actions->getActionVideoFitWindow(), &C::actionVideoFitWindowTriggered},
        {actions->getActionVideoKeepAspectRatio(), &C::actionVideoKeepAspectRatioTriggered},
        {actions->getActionWindowGroupVideoFullscreen(), &C::actionWindowGroupVideoFullscreenTriggered},
        {actions->getActionWindowGroupVideoStop(), &C::actionWindowGroupVideoStopTriggered},
        {actions->getActionSearchPanelVisible(), &C::actionSearchPanelVisibleTriggered},
        {actions->getActionAnalyzeDisplayBlocks(), &C::actionAnalyzeDisplayBlocksTriggered},
        {actions->getActionAnalyzeDisplayDoubtRemoval(), &C::actionAnalyzeDisplayDoubtRemovalTriggered},
        {actions->getActionAnalyzeGenerateReports(), &C::actionAnalyzeGenerateReportsTriggered},
    };
    int connected = 0;
    for (const auto &row : table) {
        // A disconnect succeeds only where the connection was made.
        EXPECT_TRUE(QObject::disconnect(row.first, &QAction::triggered, controller, row.second))
            << row.first->text().toStdString();
        connected += 1;
    }
    EXPECT_TRUE(QObject::disconnect(actions->getSearchModeActionGroup(), &QActionGroup::triggered, controller,
                                    &C::actionSearchModeTriggered));
    // The 20 rows of the table and the one connection of the search mode group.
    EXPECT_EQ(connected + 1, 21);
    // Null for the signal and the slot matches any connection from the action to the controller,
    // so false means there is none at all. The line crossing mode still has an effect, as the
    // search mode table shows, but not through a direct connection of its own.
    for (QAction *none : {actions->getActionSoundAlerts(), actions->getActionVideoExitMiniMode(),
                          actions->getActionSearchAutoUpdate(), actions->getActionSearchModeLineCrossing()})
        EXPECT_FALSE(QObject::disconnect(none, nullptr, controller, nullptr)) << none->text().toStdString();
}

TEST_F(ActionsController, InitTakesFitAndAspectFromTheFlagWordAndRebuildsTheAnalysisBits)
{
    struct Case {
        uint32_t before;
        bool fit, aspect;
        uint32_t after;
    };
    // In the third row the extra 1 belongs to neither switch and must come through unchanged. In
    // the last row six flags go in and two come out: fit and aspect are taken over by their
    // actions, while the four analysis flags are dropped because their actions are unchecked.
    const Case cases[] = {
        {0, false, false, 0},
        {FlagFitWindow, true, false, FlagFitWindow},
        {FlagKeepAspectRatio | 1, false, true, FlagKeepAspectRatio | 1},
        // The analysis bits follow the actions, unchecked after start-up.
        {FlagFitWindow | FlagKeepAspectRatio | FlagMotionBlocks | FlagMotionHighlight | FlagLineCrossing |
             FlagAnalysisReport,
         true, true, FlagFitWindow | FlagKeepAspectRatio},
    };
    for (const Case &c : cases) {
        // The word must be set before init(), which reads it to check or uncheck the two actions.
        // A new controller is used for each row because the fixture's own one is already
        // initialised.
        setVideoOutputFlags(c.before);
        QApplicationActionsController fresh;
        EXPECT_TRUE(fresh.init(holders.window.get()));
        EXPECT_EQ(actions->getActionVideoFitWindow()->isChecked(), c.fit) << c.before;
        EXPECT_EQ(actions->getActionVideoKeepAspectRatio()->isChecked(), c.aspect) << c.before;
        EXPECT_EQ(videoOutputFlags(), c.after) << c.before;
    }
}

TEST_F(ActionsController, ARunningSearchIsCancelledOnlyWhenTheUserSaysYes)
{
    // Starts from a view other than the target, here and before the later steps, so that a switch,
    // or its absence, can be seen.
    holders.window->setViewMode(ViewMode::Video);
    // No search: no question.
    actions->getActionViewServers()->trigger();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::Servers);
    auto changes = stored.take();
    // Going to the servers stores exactly one change, the start-up items, and stores them empty.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].mask, QDatabasePreferencesEvent::ChangeStartupItems);
    EXPECT_EQ(changes[0].startupItems, QString());

    holders.window->setViewMode(ViewMode::Video);
    // Drops whatever has been recorded so far, so that the checks inside the search see only their
    // own changes.
    stored.take();
    // The body runs while a search is under way. The result has to be checked afterwards: had the
    // body never run, none of its expectations would have been tested and the test would pass
    // silently.
    const bool ran = runInsideSearch(search, modes, [&] {
        boxes.answerNextWith(QMessageBox::No);
        actions->getActionViewMediaList()->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Search in progress"));
        EXPECT_EQ(boxes.records()[0].text, QStringLiteral("Do you really want to cancel the current search?"));
        // No leaves everything as it was: the view doesn't change and no start-up items are
        // stored.
        EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video);
        EXPECT_TRUE(stored.take().isEmpty());

        boxes.answerNextWith(QMessageBox::Yes);
        actions->getActionViewServers()->trigger();
        // Counts add up until clear() is called: one box for No, one for Yes.
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(holders.window->getViewMode(), ViewMode::Servers);
        EXPECT_EQ(stored.take().size(), 1);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(search->isSearching());

    // The force flag never asks.
    holders.window->setViewMode(ViewMode::Video);
    // This overload takes the force flag. The count still stands at 2 from the two questions
    // above, so an unchanged count means no new box.
    controller->actionViewMediaListTriggered(true);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::MediaList);
}

TEST_F(ActionsController, BackWithTwoEntriesPostsTheEarlierOneAtTheLowestPriority)
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QMediaGridViewController *grid = manager->getGridController(QMediaItemManager::MainGrid);
    ASSERT_NE(grid, nullptr);
    // Back needs an entry before the current one. With S4 and then M2 in the history, M2 is the
    // current one and S4 is what gets played.
    grid->addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("S4;")));
    grid->addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("M2;")));
    ASSERT_EQ(grid->getHistory().size(), 2);
    holders.window->setViewMode(ViewMode::Video);

    // Back only posts its event here. It has to be triggered before the marker is posted, as the
    // order of posting is part of the proof.
    actions->getActionViewBack()->trigger();
    // Something posted later at Qt's low priority still comes first.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Type(QEvent::User + 77)),
                                Qt::LowEventPriority);
    // Qt delivers posted events by falling priority, and those of equal priority in the order of
    // posting. Back's event was posted first, so at the marker's priority it would arrive first;
    // arriving after it means its priority is strictly lower.
    HoldersFixture::deliver();
    ASSERT_EQ(posted.count(QUserEvent::StreamPlay), 1);
    const PostedEvent play = posted.of(QUserEvent::StreamPlay).constFirst();
    EXPECT_EQ(play.items, QStringLiteral("S4;"));
    EXPECT_EQ(play.gridId, 0);
    // Marks the playback as a step back, which tells it apart from an ordinary request to play the
    // same items.
    EXPECT_TRUE(play.back);
    int marker = -1, back = -1;
    for (int i = 0; i < posted.events.size(); ++i) {
        if (posted.events[i].type == QEvent::User + 77)
            marker = i;
        if (posted.events[i].type == QUserEvent::StreamPlay)
            back = i;
    }
    EXPECT_LT(marker, back);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ActionsController, BackWithOneEntryGoesToTheMediaListAndInTinyModeOnlyHidesItsButton)
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QMediaGridViewController *grid = manager->getGridController(QMediaItemManager::MainGrid);
    // The only entry is the current one, so there is nothing earlier to play; Back falls through
    // to the media list and stores one preference change like any other switch of view.
    grid->addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("S4;")));
    holders.window->setViewMode(ViewMode::Video);
    actions->getActionViewBack()->trigger();
    HoldersFixture::deliver();
    EXPECT_EQ(posted.count(QUserEvent::StreamPlay), 0);
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::MediaList);
    EXPECT_EQ(stored.take().size(), 1);

    holders.window->setViewMode(ViewMode::Video);
    // Switches the window itself, without the controller's tiny mode slot; the same call at the
    // end of the test switches it back.
    holders.window->toggleMiniMode();
    ASSERT_TRUE(holders.window->isMiniMode());
    holders.window->setMiniModeBackButtonVisible(true);
    controller->actionViewBackTriggered();
    // In tiny mode Back must not leave the video: the view stays and nothing is stored.
    EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video);
    EXPECT_TRUE(stored.take().isEmpty());
    holders.window->toggleMiniMode();
}

TEST_F(ActionsController, FitAndAspectSwitchTheirBitsOnly)
{
    // The 1 and the motion blocks flag are bystanders: they must survive each of the three
    // triggers below.
    setVideoOutputFlags(1 | FlagMotionBlocks);
    // Puts the action into a known state. setChecked() doesn't emit triggered, the signal the
    // controller listens to, so the word stays as it is; the trigger that follows flips the action
    // to checked and sets the bit.
    actions->getActionVideoFitWindow()->setChecked(false);
    actions->getActionVideoFitWindow()->trigger();
    EXPECT_EQ(videoOutputFlags(), 1 | FlagMotionBlocks | FlagFitWindow);
    actions->getActionVideoKeepAspectRatio()->setChecked(false);
    actions->getActionVideoKeepAspectRatio()->trigger();
    EXPECT_EQ(videoOutputFlags(), 1 | FlagMotionBlocks | FlagFitWindow | FlagKeepAspectRatio);
    // The action is still checked from its first trigger, so this one unchecks it: the fit bit
    // goes and the aspect bit set in between remains.
    actions->getActionVideoFitWindow()->trigger();
    EXPECT_EQ(videoOutputFlags(), 1 | FlagMotionBlocks | FlagKeepAspectRatio);
}

TEST_F(ActionsController, TinyModeSetsTheFlagWordToThreeAndRestoresItOnLeaving)
{
    // Differs from the tiny mode's word by the motion blocks flag, so both the replacement and the
    // return can be seen.
    const uint32_t before = FlagFitWindow | FlagKeepAspectRatio | FlagMotionBlocks;
    setVideoOutputFlags(before);
    QMediaGridView *grid = holders.window->getMediaGridView();
    controller->actionVideoMiniModeTriggered();
    ASSERT_TRUE(holders.window->isMiniMode());
    EXPECT_EQ(videoOutputFlags(), TinyModeFlags);
    // The overlays are suspended on the grid view as well as being absent from the word, and both
    // have to be undone on leaving.
    EXPECT_TRUE(grid->areAnalysisOverlaysSuspended());
    // A change made while tiny is lost from the word.
    actions->getActionVideoFitWindow()->trigger();
    // Leaving puts back the word kept on entry, not the current one. The fit trigger above
    // therefore has no effect on it: the fit bit is set again, as it was before.
    controller->actionVideoMiniModeTriggered();
    EXPECT_FALSE(holders.window->isMiniMode());
    EXPECT_EQ(videoOutputFlags(), before);
    EXPECT_FALSE(grid->areAnalysisOverlaysSuspended());
}

TEST_F(ActionsController, SearchModesAsATableEachScheduleASearchHalfASecondLater)
{
    // Line crossing shares the value 0 with no mode at all, so the number alone doesn't tell the
    // two actions apart.
    const QList<QPair<QAction *, int>> table = {
        {actions->getActionSearchModeNone(), 0},         {actions->getActionSearchModeArea(), 1},
        {actions->getActionSearchModeDoubtRemoval(), 2}, {actions->getActionSearchModeCashRegister(), 3},
        {actions->getActionSearchModeLicensePlate(), 4}, {actions->getActionSearchModeExternalEvents(), 5},
        {actions->getActionSearchModeShape(), 6},        {actions->getActionSearchModeHeatMap(), 7},
        {actions->getActionSearchModeBookMarks(), 8},    {actions->getActionSearchModeLineCrossing(), 0},
    };
    // Long after any play: no forced delay.
    search->setClock([] { return qint64(1) << 40; });
    for (const auto &row : table) {
        // Another mode first, so that each row's is seen to be set.
        modes->setSearchMode(-1);
        // The events caused by the reset are delivered before the timer is stopped. The other way
        // round, a start they bring about could still arm the timer and be taken for the work of
        // the row's action.
        QCoreApplication::sendPostedEvents();
        search->getDelayTimer().stop();
        row.first->trigger();
        EXPECT_EQ(modes->getSearchMode(), row.second) << row.first->text().toStdString();
        // Past the start-up's forced delay, the asked one.
        EXPECT_TRUE(search->isStartPending()) << row.first->text().toStdString();
        // In milliseconds: the half second of the test's name, the same for every mode.
        EXPECT_EQ(search->getDelayTimer().interval(), 500) << row.first->text().toStdString();
    }
    // The last row leaves the timer armed; stopping it keeps that search from starting once the
    // checks are over.
    search->getDelayTimer().stop();
    search->setClock({});
}

TEST_F(ActionsController, MotionBlocksStoreTheirSwitchAndTheAnalysisSwitchesSetTheirBits)
{
    // Starts from an empty word, so the comparisons below show exactly the bits the switches have
    // set.
    setVideoOutputFlags(0);
    actions->getActionAnalyzeDisplayBlocks()->setChecked(false);
    actions->getActionAnalyzeDisplayBlocks()->trigger();
    auto changes = stored.take();
    ASSERT_EQ(changes.size(), 1);
    // The motion blocks switch does two things, storing its state as a preference and setting its
    // bit; each is checked separately.
    EXPECT_EQ(changes[0].mask, QDatabasePreferencesEvent::ChangeEventBlocksDisplay);
    EXPECT_TRUE(changes[0].eventBlocksDisplay);
    EXPECT_EQ(videoOutputFlags(), FlagMotionBlocks);

    actions->getActionAnalyzeDisplayDoubtRemoval()->setChecked(false);
    actions->getActionAnalyzeDisplayDoubtRemoval()->trigger();
    actions->getActionAnalyzeGenerateReports()->setChecked(false);
    actions->getActionAnalyzeGenerateReports()->trigger();
    EXPECT_EQ(videoOutputFlags(), FlagMotionBlocks | FlagMotionHighlight | FlagAnalysisReport);
    // Unlike the motion blocks, these two switches live in the flag word alone and store no
    // preference.
    EXPECT_TRUE(stored.take().isEmpty());

    // Checked since its first trigger, the action is now unchecked: false is stored and only its
    // own bit is cleared, leaving the two set in between.
    actions->getActionAnalyzeDisplayBlocks()->trigger();
    changes = stored.take();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes[0].eventBlocksDisplay);
    EXPECT_EQ(videoOutputFlags(), FlagMotionHighlight | FlagAnalysisReport);
}

TEST_F(ActionsController, WindowGroupCommandsWithoutWindowsAndWithTheCommonTimeBar)
{
    QAction *fullscreen = actions->getActionWindowGroupVideoFullscreen();
    QAction *stop = actions->getActionWindowGroupVideoStop();
    fullscreen->setChecked(false);
    // The trigger itself checks the action. It ends up unchecked because the slot takes the check
    // back when it finds no window to act on.
    fullscreen->trigger();
    EXPECT_FALSE(fullscreen->isChecked()); // no detached window
    stop->setChecked(false);
    stop->trigger();
    EXPECT_FALSE(stop->isChecked());

    // From here on the two commands differ: with the common time bar fullscreen keeps its check,
    // while stop still falls back to unchecked, being a command and not a lasting state.
    holders.environment.preferences->setTimebarCommon(true);
    fullscreen->setChecked(false);
    fullscreen->trigger();
    EXPECT_TRUE(fullscreen->isChecked()); // left as the trigger made it
    stop->setChecked(false);
    stop->trigger();
    EXPECT_FALSE(stop->isChecked());
}

TEST_F(ActionsController, FullscreenTogglesTheWindow)
{
    // The window state is a set of flags, so the fullscreen bit is tested alone; other states such
    // as maximised may be present as well.
    ASSERT_FALSE(holders.window->windowState() & Qt::WindowFullScreen);
    controller->actionVideoFullscreenTriggered();
    EXPECT_TRUE(holders.window->windowState() & Qt::WindowFullScreen);
    controller->actionVideoFullscreenTriggered();
    EXPECT_FALSE(holders.window->windowState() & Qt::WindowFullScreen);
}

TEST_F(ActionsController, PreferencesAskTheConfigurationPasswordAndOpenTheDialogOnlyWhenItIsRight)
{
    // No password: the configuration dialog opens and closes.
    actions->getActionPreferences()->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("StandInConfigDialog"));

    // The preference keeps a SHA-1 hash, not the text, so the text typed below has to match
    // through its hash.
    holders.environment.preferences->setPasswordHash(
        QCryptographicHash::hash(QByteArrayLiteral("secret"), QCryptographicHash::Sha1),
        Preferences::PasswordPreference);
    // Empties the records so that index 0 is again the first box of the next trigger.
    boxes.clear();
    boxes.answerNextWithReject();
    actions->getActionPreferences()->trigger();
    // A single box: when the password dialog is rejected, the configuration dialog must not
    // follow.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("QPasswordDialog"));

    boxes.clear();
    // Runs while the password dialog is open. It goes through the line edit and the unlock button
    // as a user would, so the dialog's own check decides whether it is accepted.
    boxes.answerNextWith([](QWidget *box) {
        auto *line = box->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        line->setText(QStringLiteral("secret"));
        static_cast<QPasswordDialog *>(box)->getUnlockButton()->click();
    });
    actions->getActionPreferences()->trigger();
    // The right password gives two boxes in order, the password dialog and then the configuration
    // dialog.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.records()[1].className, QStringLiteral("StandInConfigDialog"));
}

// Without a session controller the trigger must return quietly, opening neither the status dialog
// nor an error box.
TEST_F(ActionsController, StatusDialogAndTheSessionCheckNeedASession)
{
    actions->getActionUserSessionStatus()->trigger();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ActionsController, OpenFilePlaysAnUnsecuredExportAndASecuredOneOnlyWithItsPassword)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TvTest::TempDir temp;
    const std::string plain = temp.path() + "/plain.avi";
    const std::string sealed = temp.path() + "/sealed.avi";
    const QString password = QStringLiteral("open sesame 7");
    ASSERT_TRUE(FhTest::writeEncryptedExport(plain, 0, 0, std::string()));
    // The signature is made from the same 1 and 2 that are then written into the file, together
    // with the password. The plain file has zeros and an empty signature, which is what marks it
    // as unsecured.
    const std::string signature = FhTest::encryptedExportSignature(1, 2, password);
    ASSERT_FALSE(signature.empty());
    ASSERT_TRUE(FhTest::writeEncryptedExport(sealed, 1, 2, signature));
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    // The item list may be null, which counts as nothing playing.
    const auto playedCount = [&] {
        const auto items = manager->getMediaItems(QMediaItemManager::MainGrid);
        return items ? int(items->size()) : 0;
    };
    const auto typePassword = [&](const QString &text, bool accept) {
        // Copies the text and the choice: the handler runs when the prompt opens, long after
        // typePassword() has returned and its parameters are gone.
        boxes.answerNextWith([=](QWidget *box) {
            auto *input = qobject_cast<QInputDialog *>(box);
            ASSERT_NE(input, nullptr);
            input->setTextValue(text);
            if (accept)
                input->accept();
            else
                input->reject();
        });
    };

    // A cancelled file dialog: nothing.
    boxes.answerNextWithReject();
    actions->getActionOpenFile()->trigger();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(playedCount(), 0);

    struct Case {
        const char *name;
        std::string path;
        bool asks;
        QString typed;
        bool accept;
        bool plays;
    };
    // The second row types the right password and then cancels, so only the cancelling can be the
    // reason why nothing plays. The last row queues no password answer, as an unsecured file must
    // not ask for one.
    const Case cases[] = {
        {"secured, wrong password", sealed, true, QStringLiteral("wrong"), true, false},
        {"secured, prompt cancelled", sealed, true, password, false, false},
        {"secured, right password", sealed, true, password, true, true},
        {"unsecured", plain, false, QString(), true, true},
    };
    for (const Case &c : cases) {
        // Each row starts with nothing playing and outside the video view. Without this the file
        // played by the third row would still be counted in the fourth.
        manager->stopStreams(QMediaItemManager::MainGrid);
        HoldersFixture::deliver();
        holders.window->setViewMode(ViewMode::MediaList);
        boxes.clear();
        // Answers are used in the order they are queued, which has to be the order of the boxes:
        // first the file dialog, then the password prompt.
        boxes.answerNextWithFile(QString::fromStdString(c.path));
        if (c.asks)
            typePassword(c.typed, c.accept);
        actions->getActionOpenFile()->trigger();
        HoldersFixture::deliver();
        QStringList titles = boxes.titles();
        if (c.asks) {
            // At least two, because a refusal adds a message after the file dialog and the prompt.
            // The check is fatal since the next line reads index 1.
            ASSERT_GE(titles.size(), 2) << c.name;
            EXPECT_EQ(titles[1], QStringLiteral("Secured file")) << c.name;
        }
        // The message appears exactly when the file doesn't play, so a cancelled prompt is
        // answered like a wrong password.
        EXPECT_EQ(boxes.texts().contains(QStringLiteral("Invalid password")), !c.plays) << c.name;
        EXPECT_EQ(playedCount(), c.plays ? 1 : 0) << c.name;
        if (c.plays)
            EXPECT_EQ(holders.window->getViewMode(), ViewMode::Video) << c.name;
    }
    // Ends the last playback and delivers the events this causes while the temporary folder and
    // its files are still in scope.
    manager->stopStreams(QMediaItemManager::MainGrid);
    HoldersFixture::deliver();
}

// A session whose server cannot be reached: a closed port on 127.0.0.1.
TEST_F(ActionsController, InASessionWithTheServerDownPreferencesAreRefusedAndTheStatusShowsDisconnected)
{
    // Having a session controller is enough to count as being in a session, even though the server
    // never answers; the user name comes from the URL and turns up again in the status dialog.
    setUserSessionServiceController(
        QSharedPointer<UserSessionServiceController>::create(QUrl(QStringLiteral("http://bob@127.0.0.1:1/"))));
    actions->getActionPreferences()->trigger();
    // No password is set, so without the session the configuration dialog would open here; the one
    // box is the refusal instead.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(boxes.records()[0].text, QStringLiteral("You have been disconnected from user session service.\n"
                                                      "You cannot change the configuration until to back connected."));

    boxes.clear();
    // The status dialog opens even while disconnected: it needs a session, not a working
    // connection.
    actions->getActionUserSessionStatus()->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("QUserSessionStatusDialog"));
    EXPECT_TRUE(boxes.records()[0].text.contains(QStringLiteral("bob"))) << boxes.records()[0].text.toStdString();
    // Takes the session away again; the tests of the configuration and status dialogs above count
    // on there being none.
    setUserSessionServiceController({});
}

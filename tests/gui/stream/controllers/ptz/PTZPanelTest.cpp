// The PTZ panel's controller on its real view (offscreen) with the PTZ
// manager against the fake recording server; the save dialog and the message
// boxes are answered by a scripted presenter.

#include "PTZTestSupport.h"

#include "gui/stream/QSavePTZDialog.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <deque>

using namespace PTZTest;

namespace
{
using Lines = std::vector<std::string>;

// One answer of the save dialog: cancelled, or saved as a preset name or as home.
struct DialogAnswer {
    // An answer left at its defaults cancels the dialog.
    bool accept = false;
    bool home = false;
    // Null leaves the dialog's text as it is; an empty but non-null string would clear it.
    QString typed;
};

// Stands in for the user: it takes one scripted answer for each opening of the save dialog and
// keeps the texts shown and the errors, so no modal window blocks the test.
class ScriptedPresenter : public QStreamCtrlActionsViewPresenter
{
public:
    void showCritical(QWidget *, const QString &title, const QString &text) override
    {
        errors << title + QStringLiteral(": ") + text;
    }
    bool execSaveDialog(QSavePTZDialog &dialog) override
    {
        auto *edit = dialog.findChild<QLineEdit *>();
        // Noted before the answer is applied, so it is the text the panel itself put into the
        // dialog.
        shownTexts << (edit ? edit->text() : QStringLiteral("<none>"));
        // A dialog opened more often than scripted is cancelled, which ends a panel that keeps
        // reopening it.
        if (answers.empty())
            return false;
        // Copied, because pop_front() destroys the element.
        const DialogAnswer answer = answers.front();
        answers.pop_front();
        if (answer.accept) {
            // The choice is found by its visible label, so a changed label in the dialog needs the
            // same change here.
            for (QRadioButton *radio : dialog.findChildren<QRadioButton *>())
                if (radio->text() == (answer.home ? QStringLiteral("Home position") : QStringLiteral("Preset")))
                    radio->setChecked(true);
            if (edit && !answer.typed.isNull())
                edit->setText(answer.typed);
        }
        return answer.accept;
    }
    std::deque<DialogAnswer> answers;
    QStringList shownTexts;
    QStringList errors;
};

// Joins the real view, the controller and the manager, all on the fixture's clock. Without
// startTaskThread() a button's request is already in the log when the panel call returns.
class PTZPanelTest : public PTZFixture
{
protected:
    void SetUp() override
    {
        PTZFixture::SetUp();
        manager = std::make_unique<QPTZManager>();
        manager->setScheduler(&clock);
        view = std::make_unique<QStreamCtrlActionsView>();
        panel = std::make_unique<QStreamCtrlActionsViewController>();
        panel->setPTZManager(manager.get());
        panel->setPresenter(&presenter);
        panel->init(view.get(), nullptr);
    }
    void TearDown() override
    {
        // The panel goes first because it was given plain pointers to the view and the manager.
        panel.reset();
        view.reset();
        manager.reset();
        PTZFixture::TearDown();
    }
    QComboBox *presets() const { return view->getPresetComboBox(); }
    QComboBox *tours() const { return view->getGuardTourComboBox(); }
    static QStringList texts(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    std::unique_ptr<QPTZManager> manager;
    std::unique_ptr<QStreamCtrlActionsView> view;
    std::unique_ptr<QStreamCtrlActionsViewController> panel;
    ScriptedPresenter presenter;
};

// An empty result means the name is accepted. 32 characters pass and 33 do not, and an empty name
// has its own message.
TEST_F(PTZPanelTest, PresetNamesAreCheckedForLengthAndForbiddenCharacters)
{
    const QString chars = QStringLiteral("Preset name cannot contains space or characters ,=;.\"'");
    const struct {
        QString name;
        QString error;
    } rows[] = {
        {QString(32, QLatin1Char('a')), QString()},
        {QString(33, QLatin1Char('a')), QStringLiteral("Preset name is too long.")},
        {QString(), QStringLiteral("Preset name cannot be empty.")},
        {QStringLiteral("Gate.North"), QString()},
        {QStringLiteral("a b"), chars},
        {QStringLiteral("a,b"), chars},
        {QStringLiteral("a=b"), chars},
        {QStringLiteral("a;b"), chars},
        {QStringLiteral("a\"b"), chars},
        {QStringLiteral("a'b"), chars},
    };
    for (const auto &row : rows)
        EXPECT_EQ(QStreamCtrlActionsViewController::checkPresetName(row.name), row.error) << row.name.toStdString();
}

TEST_F(PTZPanelTest, HomePositionSavesWithAnEmptyNameWithoutValidation)
{
    setCapabilities({"presets"});
    // The typed text has a space and a semicolon and would be refused as a preset name. With home
    // chosen it is neither checked nor sent.
    presenter.answers = {{true, true, QStringLiteral("bad name;")}};
    panel->savePreset();
    const Lines requests = ptzRequests();
    ASSERT_FALSE(requests.empty());
    // Home is saved by leaving the name parameter out.
    EXPECT_EQ(requests.front(), "id=11&action=save_preset");
    EXPECT_TRUE(presenter.errors.isEmpty());
    EXPECT_EQ(media.cycleStops, 1);
}

TEST_F(PTZPanelTest, RefusedNameReopensTheDialogWithItsTextAndCancellingSavesNothing)
{
    setCapabilities({"presets"});
    // The first answer is one character over the limit, the second cancels the reopened dialog.
    presenter.answers = {{true, false, QString(33, QLatin1Char('x'))}, {false, false, QString()}};
    panel->savePreset();
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("Error: Preset name is too long.")});
    // The first opening shows an empty field, the second the refused text, so the user can correct
    // it instead of typing it again.
    EXPECT_EQ(presenter.shownTexts, QStringList({QString(), QString(33, QLatin1Char('x'))}));
    EXPECT_TRUE(ptzRequests().empty());
    // The cycle is stopped once for the whole save, not once for each opening, and stays stopped
    // although the user cancelled.
    EXPECT_EQ(media.cycleStops, 1);
}

TEST_F(PTZPanelTest, AcceptedNameIsSavedAndAFullStopPasses)
{
    setCapabilities({"presets"});
    presenter.answers = {{true, false, QStringLiteral("Gate.2")}};
    panel->savePreset();
    ASSERT_FALSE(ptzRequests().empty());
    EXPECT_EQ(ptzRequests().front(), "id=11&action=save_preset&name=Gate.2");
}

// The save runs in the task thread; the lists are read again from the camera
// only once it answered, and not at all when it refused.
TEST_F(PTZPanelTest, SavedPresetRefreshesTheListsAfterTheCameraAnswered)
{
    setCapabilities({"presets"});
    startTaskThread();
    // Lists the path of every logged request in order, so a reload can be told from the save
    // before it.
    auto paths = []() {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out.push_back(request.path);
        return out;
    };
    presenter.answers = {{true, false, QStringLiteral("Gate")}};
    panel->savePreset();
    // The save's callback arrives as an event in the GUI thread and this wait delivers it;
    // syncTaskThread() alone would not start the reload.
    QTRY_VERIFY_WITH_TIMEOUT(paths().size() >= 2u, 10000);
    const std::vector<std::string> seen = paths();
    EXPECT_EQ(seen.front(), "/service/ptz_control");
    // The search begins after the first entry, so the features must have been read after the save
    // and not before it.
    EXPECT_NE(std::find(seen.begin() + 1, seen.end(), "/service/features"), seen.end());

    // The reload replaced the device's description: the capability again.
    setCapabilities({"presets"});
    // Empties the log, so that the refused save is all that may appear below.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/ptz_control", 500, "down"));
    presenter.answers = {{true, false, QStringLiteral("Yard")}};
    panel->savePreset();
    syncTaskThread();
    // The camera has answered and the GUI events have run, so a reload started by mistake would be
    // in the log by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(paths(), std::vector<std::string>{"/service/ptz_control"});
}

// The selection is kept by identifier, not by row. Tour 6 moves from row 1 to row 0 between the
// two fills and must stay selected; keeping the row would jump to tour 7.
TEST_F(PTZPanelTest, RefillKeepsTheSelectedPresetAndTourAndMarksRunningTours)
{
    setCapabilities({"presets", "presets.count=2", "presets[0].id=1", "presets[0].name=Gate", "presets[1].id=2",
                     "presets[1].name=Yard", "guardtours", "guardtours.count=2", "guardtours[0].id=5",
                     "guardtours[0].name=Night", "guardtours[0].running=true", "guardtours[1].id=6"});
    panel->updatePTZLists(camera11);
    EXPECT_EQ(texts(presets()), QStringList({QStringLiteral("Gate"), QStringLiteral("Yard")}));
    // The running tour is marked with a star, and a tour without a name shows its identifier.
    EXPECT_EQ(texts(tours()), QStringList({QStringLiteral("Night*"), QStringLiteral("6")}));
    presets()->setCurrentIndex(1);
    tours()->setCurrentIndex(1);

    // Door replaces Gate and tour 5 is gone, but the selected entries, preset 2 and tour 6, are
    // still there.
    setCapabilities({"presets", "presets.count=2", "presets[0].id=3", "presets[0].name=Door", "presets[1].id=2",
                     "presets[1].name=Yard", "guardtours", "guardtours.count=2", "guardtours[0].id=6",
                     "guardtours[1].id=7"});
    panel->updatePTZLists(camera11);
    // Each item keeps its identifier as its data, apart from the text shown, so a star or a new
    // name does not affect the match.
    EXPECT_EQ(presets()->currentData().toString(), QStringLiteral("2"));
    EXPECT_EQ(tours()->currentData().toString(), QStringLiteral("6"));
    EXPECT_EQ(tours()->currentIndex(), 0);

    panel->clearPTZLists();
    // A sum of zero proves both lists empty.
    EXPECT_EQ(presets()->count() + tours()->count(), 0);
}

TEST_F(PTZPanelTest, JoystickAndSliderNeedContinuousCapability)
{
    setCapabilities({"movepoint", "pan.relative"});
    panel->showPadControls();
    panel->moveJoystick(40, 0, 0);
    panel->moveSlider(30);
    EXPECT_TRUE(ptzRequests().empty());
    // Both calls stop the cycle even though neither sends anything.
    EXPECT_EQ(media.cycleStops, 2);
    // Continuous zoom alone is enough for the slider, whose value becomes the zoom speed while pan
    // and tilt stay 0.
    setCapabilities({"zoom.continuous"});
    panel->moveSlider(30);
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=move_continuous_start&p_speed=0&t_speed=0&z_speed=30"}));
}

// Coordinates are measured from the picture's centre, so an edge lies half a picture away: left is
// x=-0.5 and up is y=-0.5. Zoom is a relative step of 20 either way, and home is a preset move
// without a name.
TEST_F(PTZPanelTest, PadButtonsRecentreOnTheEdgesAndZoomBySteps)
{
    setCapabilities({"movepoint", "zoom.relative", "presets"});
    panel->movePanLeft();
    panel->movePanRight();
    panel->moveTiltUp();
    panel->moveTiltDown();
    panel->moveZoomIn();
    panel->moveZoomOut();
    panel->moveHome();
    EXPECT_EQ(ptzRequests(),
              Lines({"id=11&action=move&x=-0.5&y=0", "id=11&action=move&x=0.5&y=0", "id=11&action=move&x=0&y=-0.5",
                     "id=11&action=move&x=0&y=0.5", "id=11&action=move_rel&p=0&t=0&z=20",
                     "id=11&action=move_rel&p=0&t=0&z=-20", "id=11&action=move_preset"}));
    // One stop of the cycle for each of the seven buttons.
    EXPECT_EQ(media.cycleStops, 7);
    media.live = false;
    panel->movePanLeft();
    EXPECT_EQ(media.messages, QStringList{QStringLiteral("You can use PTZ control only in live mode.")});
}

TEST_F(PTZPanelTest, StartWithAnEmptyTourListOnlyStopsTheCycle)
{
    // The device has the capability, but the lists were not filled, so there is no current tour to
    // start or stop.
    setCapabilities({"guardtours"});
    panel->startGuardTour();
    panel->stopGuardTour();
    EXPECT_TRUE(peer->log().empty());
    EXPECT_TRUE(presenter.errors.isEmpty());
    EXPECT_EQ(media.cycleStops, 2);
}

TEST_F(PTZPanelTest, DeleteWithoutCurrentPresetSendsNothing)
{
    setCapabilities({"presets"});
    // The manager answers false to an empty identifier, but a missing selection is not a failure
    // worth an error box.
    panel->deletePreset();
    EXPECT_TRUE(peer->log().empty());
    EXPECT_TRUE(presenter.errors.isEmpty());
    EXPECT_EQ(media.cycleStops, 1);
}

TEST_F(PTZPanelTest, FailuresShowTheirBoxes)
{
    setCapabilities(
        {"presets", "presets.count=1", "presets[0].id=4", "guardtours", "guardtours.count=1", "guardtours[0].id=5"});
    // Fills the lists without an explicit selection; the single preset and the single tour become
    // the current entries that the buttons below act on.
    panel->updatePTZLists(camera11);
    // Drops what was logged and answered so far, then lets both control paths fail.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(peer->answer("/service/ptz_control", 500, "down"));
    ASSERT_TRUE(peer->answer("/service/guard_tour_control", 500, "down"));
    panel->deletePreset();
    panel->startGuardTour();
    panel->stopGuardTour();
    EXPECT_EQ(presenter.errors, QStringList({QStringLiteral("Error: Preset name cannot be deleted."),
                                             QStringLiteral("Error: Guard tour cannot be started."),
                                             QStringLiteral("Error: Guard tour cannot be stopped.")}));
    // The name parameter carries the preset's identifier, 4. The tour requests use another path
    // and are not in this list.
    EXPECT_EQ(ptzRequests(), Lines({"id=11&action=del_preset&name=4"}));
}

TEST_F(PTZPanelTest, RefreshFailureShowsItsBox)
{
    ASSERT_TRUE(peer->reset());
    // Both sources of the description fail, so the refresh has nothing to load from the camera.
    ASSERT_TRUE(peer->answer("/service/features", 500, "down"));
    ASSERT_TRUE(peer->answer("/service/properties", 500, "down"));
    panel->refreshPTZ();
    EXPECT_EQ(presenter.errors, QStringList{QStringLiteral("Error: The PTZ informations cannot be updated.")});
    // Unlike the moves and the preset and tour buttons, a refresh leaves the cycle running.
    EXPECT_EQ(media.cycleStops, 0);
}

} // namespace

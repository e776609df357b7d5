// The application event filter on the real window and holders: what each
// event type returns, the start-up full screen, the preferences applied to
// the views, the device actions that need no play and the identifier calls,
// the hot-key lookup and the keys delivered by Qt to the window.
#include "ActionsSupport.h"
#include "app/events/ServerEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/DisplayGlobals.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/ActionsConstants.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "media/types/PicturePixmap.h"
#include "media/types/PixmapFormat.h"
#include "model/DeviceAction.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

#include <functional>

using namespace ActionsTest;
using namespace EventFilterConstants;

namespace EventFilterTestCases
{

// The using-declaration gives eventFilter public access here, so a test can hand an event straight
// to the filter and read the returned bool, which an event sent with postEvent would not give
// back.
class TestFilter : public QGUIEventFilter
{
public:
    using QGUIEventFilter::eventFilter;
};

// Builds an action in memory without adding it to a list; a test that needs a lookup appends it to
// actions itself. The target is read according to the type: for type 12 the tests below use it as
// the search mode. The default device -1 marks an action found from the keyboard, while one with
// device 12 is not found by its keys.
QSharedPointer<DeviceAction> makeAction(int type, int target, const QString &keys = QString(), int device = -1,
                                        const QString &custom = QString())
{
    // The counter is static, so ids go on rising through the tests of one process and a log
    // message that quotes an id can belong to one action alone.
    static int nextId = 1;
    auto action = DeviceAction::create();
    action->setId(nextId++);
    action->setActionType(type);
    action->setActionId(target);
    action->setDeviceId(device);
    action->setCustomIdentifier(custom);
    if (!keys.isEmpty())
        action->setKeySequence(QKeySequence(keys));
    return action;
}

class EventFilter : public ::testing::Test
{
protected:
    // Puts an empty action list in place of the global one, gives the filter its window and
    // installs it on the application. Tests can then either call the filter directly or post
    // events and let Qt bring them to it.
    void SetUp() override
    {
        // The list is a process-wide global, so the one found here is kept and put back in
        // TearDown.
        savedActions = getDeviceActionList();
        actions = DeviceActionList::create();
        setDeviceActionList(actions);
        filter.setWindowMain(holders.window.get());
        // A filter on the application object sees the events of the main thread's objects before
        // their receivers do. That is why postEvent followed by deliver(), or a simulated key
        // click, reaches this filter without naming it.
        QCoreApplication::instance()->installEventFilter(&filter);
        modes = QApplicationGUIManagers::getSearchModeManager();
        ASSERT_NE(modes, nullptr);
        clearModes();
        // What an earlier test left queued is not this test's.
        HoldersFixture::deliver();
        // Cleared after the delivery and not before it, because delivering leftovers can itself
        // add records.
        posted.events.clear();
    }
    // Order matters: the queue is drained while the filter and the test's own action list are
    // still in place, so late events run against them. Then the filter comes off, and last the
    // saved list returns.
    void TearDown() override
    {
        HoldersFixture::deliver();
        QCoreApplication::instance()->removeEventFilter(&filter);
        setDeviceActionList(savedActions);
    }
    // The filter never sets a mode out of range: -1 marks "no mode set since".
    static constexpr int NoModeSet = -1;
    // Relies on the manager keeping an out-of-range value as given, so that getSearchMode() gives
    // -1 back until an action sets a mode.
    void clearModes() { modes->setSearchMode(NoModeSet); }
    // The mode the filter set, as the call that set it.
    QStringList modeCalls() const
    {
        // This reads a state and not a log of calls: modes 3 and then 5 would come back as
        // "setSearchMode(5)" alone. Tests that must prove a single run also count the posted
        // device action events.
        const int mode = modes->getSearchMode();
        if (mode == NoModeSet)
            return {};
        return {QStringLiteral("setSearchMode(%1)").arg(mode)};
    }

    // Declared first, so it is built first and destroyed last: the window it owns outlives the
    // filter that is given a raw pointer to it.
    HoldersFixture holders;
    TvTest::ModalBoxFixture boxes;
    PostedEventRecorder posted;
    PreferencesRecorder stored;
    TestFilter filter;
    // Borrowed from the application's managers in SetUp; the fixture does not delete it.
    QSearchModeManager *modes = nullptr;
    QSharedPointer<DeviceActionList> actions;
    QSharedPointer<DeviceActionList> savedActions;
};

} // namespace EventFilterTestCases
using namespace EventFilterTestCases;

// A true result stops the event at the filter, a false one lets it go on to its receiver. Both key
// rows expect false, since a stopped key would never reach the widget being typed into.
TEST_F(EventFilter, EachEventTypeGivesItsResultAndKeysAreNeverStopped)
{
    struct Case {
        const char *name;
        // A factory and not a ready event, so that each event is created when its row runs.
        std::function<QEvent *()> make;
        bool result;
    };
    const Case cases[] = {
        {"1101 preferences", [] { return new QPreferencesEvent(); }, true},
        {"1200 restart", [] { return new QStreamRestartEvent(); }, true},
        {"1201 play", [] { return new QStreamPlayEvent(QMediaItemsIdentifier()); }, true},
        {"1203 full screen", [] { return new QStreamStartupFullscreenEvent(); }, true},
        {"1301 loaded", [] { return new QDatabaseDataLoadEvent({}, {}); }, true},
        {"1500 tray", [] { return new QGuiSysTrayMessageEvent(QStringLiteral("hello")); }, false},
        {"1124 plate", [] { return new QServerPlateFrameEvent({}); }, false},
        {"1800 identifier", [] { return new QCustomIdentifierCallEvent(QStringLiteral("none")); }, false},
        {"1801 action", [] { return new QDeviceActionEvent({}); }, false},
        {"key press", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier); }, false},
        {"key release", [] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier); }, false},
        {"deactivate", [] { return new QEvent(QEvent::ApplicationDeactivate); }, false},
        {"1995 unknown", [] { return new QEvent(QEvent::Type(1995)); }, false},
    };
    for (const Case &c : cases) {
        // A direct call to the filter does not take ownership as postEvent does, so the event is
        // freed here.
        std::unique_ptr<QEvent> event(c.make());
        EXPECT_EQ(filter.eventFilter(QCoreApplication::instance(), event.get()), c.result) << c.name;
    }
}

// Without a tray, the window keeps a warning in its status area; an information goes to the log only.
TEST_F(EventFilter, ATrayWarningReachesTheWindowsStatusAreaWithoutATray)
{
    QGuiSysTrayMessageEvent information(QStringLiteral("Command service started on port 25002"));
    // The second argument is what makes this message a warning; the one above leaves it at its
    // default and is treated as information.
    QGuiSysTrayMessageEvent warning(QStringLiteral("The command service could not start on port 25001"), true);
    EXPECT_FALSE(filter.eventFilter(QCoreApplication::instance(), &information));
    EXPECT_EQ(holders.window->trayNoticeText(), QString());
    EXPECT_FALSE(filter.eventFilter(QCoreApplication::instance(), &warning));
    EXPECT_EQ(holders.window->trayNoticeText(), QStringLiteral("The command service could not start on port 25001"));
}

// Two things are held here: the switch to full screen is delayed, and it does not depend on the
// state of its menu action.
TEST_F(EventFilter, StartupFullscreenFiresOneSecondLaterEvenWithItsActionDisabled)
{
    QAction *fullscreen = holders.window->getApplicationActions()->getActionVideoFullscreen();
    // A disabled QAction ignores trigger(), so a start-up path that did no more than trigger it
    // would leave the window as it is.
    fullscreen->setEnabled(false);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QStreamStartupFullscreenEvent());
    HoldersFixture::deliver();
    // Handling the event starts the delay without changing the window, so the state right after
    // delivery is still the old one.
    EXPECT_FALSE(holders.window->windowState() & Qt::WindowFullScreen);
    // The real interval.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(holders.window->windowState() & Qt::WindowFullScreen); }, 3000));
    // The action has to show the new window state even though it is disabled and was not what
    // caused the change.
    EXPECT_TRUE(fullscreen->isChecked());
}

// Each row creates the marker, sets the acceleration preference, posts the preferences event and
// looks at two results: whether the marker is still there and which backend number is set. For
// example, vdpau gives backend 1 and no marker, while none and auto both give 0. With the mode
// locked, neither the marker nor the backend may change.
TEST_F(EventFilter, PreferencesChangedRemoveTheQtRenderingMarkerUnlessForcedAndSetTheDecoderType)
{
    TvTest::TempDir temp;
    // The configuration directory and the backend are process-wide, so both are saved here and
    // restored at the end of the test.
    const QDir saved = getConfigurationDirectory();
    AppPathsTesting::setConfigurationDirectory(QDir(QString::fromStdString(temp.path())));
    const int savedBackend = getVideoRenderingBackend();
    const QString marker = QString::fromStdString(temp.path()) + QStringLiteral("/qtrendering");
    struct Case {
        const char *name;
        // The marker can exist as a plain file or as a folder, and the handler has to remove
        // either.
        bool folder;
        bool forced;
        int hwAccel;
        bool markerLeft;
        int backend;
    };
    const Case cases[] = {
        {"file, vdpau", false, false, Preferences::HwAccelVdpau, false, 1},
        {"folder, directdraw", true, false, Preferences::HwAccelDirectDraw, false, 2},
        {"file, direct2d", false, false, Preferences::HwAccelDirect2D, false, 3},
        {"file, direct3d11", false, false, Preferences::HwAccelDirect3D11, false, 4},
        {"file, none", false, false, Preferences::HwAccelNone, false, 0},
        {"file, auto", false, false, Preferences::HwAccelAuto, false, 0},
        {"forced keeps it", false, true, Preferences::HwAccelVdpau, true, 77},
    };
    for (const Case &c : cases) {
        // QFile::remove does not delete a folder and rmdir does not delete a file, so both are
        // called to start from nothing, whatever the previous row left.
        QFile::remove(marker);
        QDir().rmdir(marker);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(marker));
        } else {
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        holders.environment.preferences->setHwAccelMode(c.hwAccel);
        holders.environment.preferences->setHwAccelModeLocked(c.forced);
        // 77 is a value that no acceleration mode in the table leads to. A row expecting 0
        // therefore proves that the handler wrote it, and the forced row still reading 77 proves
        // that the handler left it alone.
        setVideoRenderingBackend(77);
        QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
        HoldersFixture::deliver();
        EXPECT_EQ(QFileInfo::exists(marker), c.markerLeft) << c.name;
        EXPECT_EQ(getVideoRenderingBackend(), c.backend) << c.name;
    }
    holders.environment.preferences->setHwAccelModeLocked(false);
    setVideoRenderingBackend(savedBackend);
    AppPathsTesting::setConfigurationDirectory(saved);
}

// The peers trusted are those of the live preferences: the preferences event
// installs them again, so an entry removed from them stops trusting its peer.
TEST_F(EventFilter, PreferencesChangedInstallTheTrustedPeersOfTheLivePreferencesAgain)
{
    // The policy is one instance shared by the whole process, so whatever this test puts in it
    // must be taken out again at the end.
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    const QSharedPointer<Preferences> preferences = holders.environment.preferences;
    // The event works on the global preferences. If the fixture held another object, the changes
    // made below would not be what the handler reads.
    ASSERT_EQ(preferences, getPreferences());
    // A SHA-256 digest has 32 bytes, which base64 writes as 44 characters: 43 from its alphabet
    // and one "=" of padding. The pin has that shape, though it belongs to no real key.
    const QString pin = QStringLiteral("sha256//") + QString(43, QLatin1Char('A')) + QLatin1Char('=');
    const TkCore::String host("127.0.0.1");
    ASSERT_TRUE(preferences->setSecurityPin(QStringLiteral("127.0.0.1"), 8443, pin));
    ASSERT_TRUE(preferences->setBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), 8080, true));
    // An entry of no preference (an earlier configuration) goes.
    policy.setPinnedPublicKey(TkCore::String("camera.example"), 443, TkCore::String(pin.toUtf8().constData()));

    QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
    HoldersFixture::deliver();
    // The two entries of the preferences are now in the policy and the stray one for port 443 is
    // gone, so the event replaces the whole set and does not merge into it.
    EXPECT_EQ(QString::fromUtf8(policy.pinnedPublicKey(host, 8443).c_str()), pin);
    EXPECT_TRUE(policy.isBasicOverPlainHttpAllowed(host, 8080));
    EXPECT_TRUE(policy.pinnedPublicKey(TkCore::String("camera.example"), 443).isEmpty());

    // A change through the policy reaches the live preferences at once.
    policy.setBasicOverPlainHttpAllowed(host, 8081, true);
    // The test touched the policy alone, so the value can get here only through the change
    // callback that handling the event has put on the policy.
    EXPECT_TRUE(preferences->isBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), 8081));

    // Removed from the preferences: no longer trusted after the event.
    preferences->setSecurityPin(QStringLiteral("127.0.0.1"), 8443, QString());
    preferences->setBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), 8080, false);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
    HoldersFixture::deliver();
    EXPECT_TRUE(policy.pinnedPublicKey(host, 8443).isEmpty());
    EXPECT_FALSE(policy.isBasicOverPlainHttpAllowed(host, 8080));
    // The entry for port 8081 survives the second installation because the callback had written it
    // to the preferences, from which the policy is filled again.
    EXPECT_TRUE(policy.isBasicOverPlainHttpAllowed(host, 8081));

    // The callback comes off first, so clear() has nothing left to call. The entry for 8081 is
    // still in the preferences and is removed separately below.
    policy.setChangeCallback({});
    policy.clear();
    preferences->setBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), 8081, false);
}

TEST_F(EventFilter, PreferencesChangedShowTheMultiScreenGroupOnlyWithoutTheCommonTimeBar)
{
    QAction *group = holders.window->getMultiScreenGroupAction();
    ASSERT_NE(group, nullptr);
    // The preference is set to true and then to false, each followed by its own event, so the
    // action is seen both hidden and shown whatever its state was at the start.
    holders.environment.preferences->setTimebarCommon(true);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
    HoldersFixture::deliver();
    EXPECT_FALSE(group->isVisible());
    holders.environment.preferences->setTimebarCommon(false);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QPreferencesEvent());
    HoldersFixture::deliver();
    EXPECT_TRUE(group->isVisible());
}

// Each row runs one action directly and checks three effects: the search mode, the view mode and
// the start-up items written. Targets with id 999 exist in no list and must change nothing. In the
// last column, a list with one empty entry means that one write took place, while an empty list
// means that none did.
TEST_F(EventFilter, DeviceActionsWithoutPlayAsATable)
{
    struct Case {
        const char *name;
        int type;
        int target;
        QStringList modeCalls;
        int viewMode;          // 0: unchanged
        QList<QString> stored; // start-up items stored, in order
    };
    const Case cases[] = {
        {"0 clears", 0, 0, {}, 0, {QString()}},
        {"14 clears", 14, 0, {}, 0, {QString()}},
        {"1 missing mosaic", 1, 999, {}, 0, {}},
        {"2 missing group", 2, 999, {}, 0, {}},
        {"3 missing device", 3, 999, {}, 0, {}},
        {"4 missing stream", 4, 999, {}, 0, {}},
        {"5 missing map", 5, 999, {}, 0, {}},
        {"6 missing cycle", 6, 999, {}, 0, {}},
        {"7 category", 7, 2, {}, ViewMode::MediaList, {QString()}},
        {"8 stop", 8, 0, {}, ViewMode::MediaList, {QString()}},
        {"12 search mode", 12, 7, {QStringLiteral("setSearchMode(7)")}, 0, {}},
        {"12 mode 0", 12, 0, {QStringLiteral("setSearchMode(0)")}, 0, {}},
        {"12 mode 8", 12, 8, {QStringLiteral("setSearchMode(8)")}, 0, {}},
        {"12 mode 9 ignored", 12, 9, {}, 0, {}},
        {"12 mode -1 ignored", 12, -1, {}, 0, {}},
    };
    for (const Case &c : cases) {
        // Every row starts from the video view, so a switch to the media list shows up, and a row
        // with 0 proves that the view stayed.
        holders.window->setViewMode(ViewMode::Video);
        clearModes();
        // Drops what the previous row or the view change above may have recorded, so the later
        // take() returns the changes of this action.
        stored.take();
        filter.executeDeviceAction(makeAction(c.type, c.target));
        HoldersFixture::deliver();
        EXPECT_EQ(modeCalls(), c.modeCalls) << c.name;
        EXPECT_EQ(holders.window->getViewMode(), c.viewMode ? c.viewMode : ViewMode::Video) << c.name;
        QList<QString> items;
        for (const auto &change : stored.take()) {
            // The mask has to be equal, not just contain the flag: a write that also changed
            // another preference would fail here.
            EXPECT_EQ(change.mask, QDatabasePreferencesEvent::ChangeStartupItems) << c.name;
            items << change.startupItems;
        }
        EXPECT_EQ(items, c.stored) << c.name;
    }
    // No action at all: nothing.
    filter.executeDeviceAction({});
    // A null action has to be accepted, since a device action event can carry none, as the lookup
    // test below shows for unknown keys.
    EXPECT_TRUE(stored.take().isEmpty());
}

// Fault: the bookmark action (F2) opened the bookmark dialog when no displayed
// stream could take a bookmark (a camera played directly), and its OK sent the
// recording server's requests to the camera. It follows the bookmark buttons.
TEST_F(EventFilter, TheBookmarkActionFollowsTheBookmarkButtons)
{
    QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController();
    ASSERT_TRUE(bar && bar->getImageCtrlBar());
    // The enabled state of this button is the condition under test. It is set by hand below, so no
    // stream has to be played to get either state.
    QToolButton *button = bar->getImageCtrlBar()->getBookMarkButton();
    holders.window->setViewMode(ViewMode::Video);
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        boxes.clear();
        button->setEnabled(enabled);
        filter.executeDeviceAction(makeAction(10, 0));
        HoldersFixture::deliver();
        // Leaves time for a box that opens later than the delivery; without the wait, the disabled
        // case could pass before such a box appeared.
        QTest::qWait(50);
        QStringList titles;
        for (const TvTest::ModalBoxRecord &record : boxes.records())
            titles << record.title;
        // Comparing the whole list of titles also catches a second box or one of another kind, not
        // just a missing one.
        EXPECT_EQ(titles, enabled ? QStringList{QStringLiteral("New book mark")} : QStringList())
            << titles.join('|').toStdString();
        // The dialog belongs to the window and is fetched again on each pass, so it is hidden
        // before the next one.
        holders.window->getBookMarkDialog()->hide();
    }
}

TEST_F(EventFilter, ASearchModeOutsideItsRangeIsIgnoredWithAWarning)
{
    QtMessageCapture log;
    // Kept in a variable because the expected warning quotes the action's id, which makeAction
    // hands out from its running counter.
    const auto action = makeAction(12, 42);
    filter.executeDeviceAction(action);
    // 42 is far beyond the accepted range, which the table above shows to be 0 to 8. The mode must
    // stay unset; the value is not brought back to the nearest limit.
    EXPECT_TRUE(modeCalls().isEmpty());
    EXPECT_EQ(log.count(QtWarningMsg,
                        QStringLiteral("[QGUIEventFilter] Device action %1: search mode 42 out of range, ignored")
                            .arg(action->getId())),
              1);
}

// "CAM1" matches the first two actions, with modes 3 and 5, and the later one wins, so 5 is
// expected. The third has mode 6 and would win if the comparison ignored case. "CAM2" matches
// nothing and sets no mode.
TEST_F(EventFilter, AnIdentifierCallRunsTheLastActionWithThatExactIdentifier)
{
    actions->append(makeAction(12, 3, QString(), -1, QStringLiteral("CAM1")));
    actions->append(makeAction(12, 5, QString(), -1, QStringLiteral("CAM1")));
    actions->append(makeAction(12, 6, QString(), -1, QStringLiteral("cam1")));
    QCoreApplication::postEvent(QCoreApplication::instance(), new QCustomIdentifierCallEvent(QStringLiteral("CAM1")));
    HoldersFixture::deliver();
    EXPECT_EQ(modeCalls(), QStringList{QStringLiteral("setSearchMode(5)")});
    clearModes();
    QCoreApplication::postEvent(QCoreApplication::instance(), new QCustomIdentifierCallEvent(QStringLiteral("CAM2")));
    HoldersFixture::deliver();
    EXPECT_TRUE(modeCalls().isEmpty());
}

// The keys held together arrive as separate numbers and are joined into one sequence before the
// lookup: Control, Shift and F5 become Ctrl+Shift+F5, which is the third action and sets mode 3.
// F5 on its own must not match there, nor may Ctrl+A match the longer "Ctrl+A, B".
TEST_F(EventFilter, KeyCombinationsAreLookedUpAsOneExactSequenceOfKeyboardActions)
{
    actions->append(makeAction(12, 1, QStringLiteral("F5")));
    actions->append(makeAction(12, 2, QStringLiteral("Ctrl+F5")));
    actions->append(makeAction(12, 3, QStringLiteral("Ctrl+Shift+F5")));
    actions->append(makeAction(12, 4, QStringLiteral("Ctrl+A, B")));
    // Bound to device 12, so its F6 is not a keyboard key and must not be found by the keyboard
    // lookup.
    actions->append(makeAction(12, 5, QStringLiteral("F6"), 12));
    struct Case {
        const char *name;
        // Up to four keys held at once, in order; 0 fills the places not used.
        int k1, k2, k3, k4;
        bool found;
        QString mode;
    };
    // Modifiers are passed as Qt modifier flags, not as key codes such as Qt::Key_Control.
    const int ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
    const Case cases[] = {
        {"F5", Qt::Key_F5, 0, 0, 0, true, QStringLiteral("setSearchMode(1)")},
        {"Ctrl+F5", ctrl, Qt::Key_F5, 0, 0, true, QStringLiteral("setSearchMode(2)")},
        {"Ctrl+Shift+F5", ctrl, shift, Qt::Key_F5, 0, true, QStringLiteral("setSearchMode(3)")},
        {"Ctrl+A is not Ctrl+A, B", ctrl, Qt::Key_A, 0, 0, false, QString()},
        {"F6 of a device", Qt::Key_F6, 0, 0, 0, false, QString()},
        {"A alone", Qt::Key_A, 0, 0, 0, false, QString()},
        {"Ctrl alone", ctrl, 0, 0, 0, false, QString()},
    };
    for (const Case &c : cases) {
        clearModes();
        posted.events.clear();
        EXPECT_EQ(filter.keySequenceDetected(c.k1, c.k2, c.k3, c.k4, true, nullptr), c.found) << c.name;
        // Nothing runs inside the handler.
        EXPECT_TRUE(modeCalls().isEmpty()) << c.name;
        HoldersFixture::deliver();
        // One event is posted per lookup, found or not; for an unknown combination it carries no
        // action. The handler's return value and hasAction must therefore agree.
        ASSERT_EQ(posted.count(QUserEvent::DeviceAction), 1) << c.name;
        EXPECT_EQ(posted.of(QUserEvent::DeviceAction)[0].hasAction, c.found) << c.name;
        EXPECT_EQ(modeCalls(), c.mode.isEmpty() ? QStringList() : QStringList{c.mode}) << c.name;
    }
    // A joystick button without identifier finds nothing.
    EXPECT_FALSE(filter.keySequenceDetected(5, 0, 0, 0, false, nullptr));
}

// The click goes to the native window, from which Qt passes it on to the focused line edit. The
// application filter thus meets the same key at more than one receiver and still has to post a
// single action.
TEST_F(EventFilter, OneKeyCombinationPostsExactlyOneActionAlsoWithALineEditFocused)
{
    actions->append(makeAction(12, 6, QStringLiteral("Ctrl+F5")));
    ASSERT_TRUE(holders.activate());
    auto *edit = new QLineEdit(holders.window.get());
    edit->show();
    edit->setFocus();
    QCoreApplication::processEvents();
    int releases = 0;
    // Counts the releases that arrive at the line edit and returns false, so it watches without
    // stopping them.
    struct Counter : QObject {
        int *n;
        explicit Counter(int *n) : n(n) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyRelease)
                ++*n;
            return false;
        }
    } counter(&releases);
    edit->installEventFilter(&counter);

    QTest::keyClick(holders.window->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
    HoldersFixture::deliver();
    // The event count is needed next to the mode, since running the same action twice would leave
    // the same mode.
    EXPECT_EQ(posted.count(QUserEvent::DeviceAction), 1);
    EXPECT_EQ(modeCalls(), QStringList{QStringLiteral("setSearchMode(6)")});
    EXPECT_GE(releases, 1); // the key still reached the line edit

    // Switched off, as the identifier call dialog or a configuration page does.
    clearModes();
    posted.events.clear();
    // A global switch: the keys are still delivered, but no action may be posted for them.
    setDeviceActionsEnabled(false);
    QTest::keyClick(holders.window->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
    HoldersFixture::deliver();
    EXPECT_EQ(posted.count(QUserEvent::DeviceAction), 0);
    EXPECT_TRUE(modeCalls().isEmpty());
    // Turned on again because the switch would otherwise stay off for the tests that follow in
    // this process.
    setDeviceActionsEnabled(true);
    delete edit;
}

TEST_F(EventFilter, HotKeysRunNothingWhileTheIdentifierCallDialogIsOpen)
{
    actions->append(makeAction(12, 6, QStringLiteral("Ctrl+F5")));
    QWindowMainController *controller = QApplicationGUIControllers::getWindowMainController();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(holders.activate());
    // -1 means that the answer below never ran. The check for 0 then fails, so a dialog that did
    // not open cannot pass as one that blocked the keys.
    int postedWhileOpen = -1;
    QStringList modesWhileOpen;
    int releasesWhileOpen = 0;
    struct Counter : QObject {
        int *n;
        explicit Counter(int *n) : n(n) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyRelease)
                ++*n;
            return false;
        }
    } counter(&releasesWhileOpen);
    // The answer is registered before the dialog is opened and runs while it is open. It stores
    // its findings in the variables above, and they are checked once the dialog has closed.
    boxes.answerNextWith([&](QWidget *dialog) {
        // Installed on the application to count releases for both windows. Qt calls the filter
        // installed last first, so the counter sees a key before the filter under test does.
        QCoreApplication::instance()->installEventFilter(&counter);
        // Typed into the dialog and into the main window behind it.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(holders.window->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
        HoldersFixture::deliver();
        postedWhileOpen = posted.count(QUserEvent::DeviceAction);
        modesWhileOpen = modeCalls();
        QCoreApplication::instance()->removeEventFilter(&counter);
        // Rejecting closes the dialog without an identifier being called, so any mode seen later
        // could come only from the keys.
        static_cast<QDialog *>(dialog)->reject();
    });
    controller->showIdentifierCallDialog();
    HoldersFixture::deliver();
    // Two clicks give at least two releases. Without this check, posting nothing could simply mean
    // that no key had arrived.
    EXPECT_GE(releasesWhileOpen, 2) << "the keys were delivered";
    EXPECT_EQ(postedWhileOpen, 0);
    EXPECT_TRUE(modesWhileOpen.isEmpty());
    // Checked again after the close and another delivery, so an action that was merely held back
    // while the dialog was open would be noticed.
    EXPECT_TRUE(modeCalls().isEmpty());

    // Closed, the same keys run their action again.
    ASSERT_TRUE(isDeviceActionsEnabled());
    // The dialog had the activation, so the main window needs it back before it is sent keys.
    ASSERT_TRUE(holders.activate());
    QTest::keyClick(holders.window->windowHandle(), Qt::Key_F5, Qt::ControlModifier);
    HoldersFixture::deliver();
    EXPECT_EQ(posted.count(QUserEvent::DeviceAction), 1);
    EXPECT_EQ(modeCalls(), QStringList{QStringLiteral("setSearchMode(6)")});
}

TEST_F(EventFilter, AKeyWhoseReleaseWentElsewhereIsForgottenWhenAWindowIsActivated)
{
    // Return closes a box on its press; its release goes to the box's window,
    // which is gone. A window activated afterwards starts the keys again.
    actions->append(makeAction(12, 7, QStringLiteral("F9")));
    // Calls the filter directly with the window as receiver, which lets the test send a press
    // without its release; QTest::keyClick always sends both.
    const auto type = [&](QEvent::Type t, int key) {
        QKeyEvent event(t, key, Qt::NoModifier);
        filter.eventFilter(holders.window.get(), &event);
    };
    for (QEvent::Type change : {QEvent::WindowActivate, QEvent::WindowDeactivate, QEvent::ApplicationDeactivate}) {
        SCOPED_TRACE(int(change));
        clearModes();
        posted.events.clear();
        // This press gets no release on purpose, so the filter now holds Return as a key that is
        // still down.
        type(QEvent::KeyPress, Qt::Key_Return);
        QEvent activation(change);
        EXPECT_FALSE(filter.eventFilter(holders.window.get(), &activation));
        // If Return were still counted as held, the lookup would see Return together with F9,
        // which no action has, and the posted event would carry no action.
        type(QEvent::KeyPress, Qt::Key_F9);
        type(QEvent::KeyRelease, Qt::Key_F9);
        HoldersFixture::deliver();
        // The list was emptied before the Return press, so a count of one also shows that neither
        // that press nor the window change posted an action.
        ASSERT_EQ(posted.count(QUserEvent::DeviceAction), 1);
        EXPECT_TRUE(posted.of(QUserEvent::DeviceAction)[0].hasAction);
        EXPECT_EQ(modeCalls(), QStringList{QStringLiteral("setSearchMode(7)")});
    }
}

TEST_F(EventFilter, DeactivationEndsThePTZMouseMode)
{
    QPTZManager *ptz = QApplicationGUIManagers::getPTZManager();
    ASSERT_NE(ptz, nullptr);
    ptz->setPTZByMouseEnabled(true);
    ASSERT_TRUE(ptz->isPTZByMouseEnabled());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // False, so the application still gets its deactivation event after the filter has ended the
    // mouse mode.
    EXPECT_FALSE(filter.eventFilter(QCoreApplication::instance(), &deactivate));
    EXPECT_FALSE(ptz->isPTZByMouseEnabled());
}

TEST_F(EventFilter, LoadedDevicesAndAMosaicJoinTheGlobalListsAndTheMediaModel)
{
    const QSharedPointer<NamedDeviceList> savedDevices = getNamedDeviceList();
    const QSharedPointer<MosaicMediaList> savedMosaics = getMosaicMediaList();
    // Empty lists take the place of the global ones so that exact sizes can be checked; the saved
    // lists return at the end.
    setNamedDeviceList(NamedDeviceList::create());
    setMosaicMediaList(MosaicMediaList::create());
    QStandardItemModel *media = holders.models.getMediaModel();
    // The model may already hold rows, so the test compares the growth and not the total.
    const int rowsBefore = media->rowCount();

    auto devices = NamedDeviceList::create();
    for (uint32_t id : {31u, 32u}) {
        auto device = NamedDevice::create();
        device->setId(id);
        device->setName(QStringLiteral("Loaded %1").arg(id));
        devices->append(device);
    }
    auto mosaics = MosaicMediaList::create();
    auto mosaic = MosaicMedia::create();
    mosaic->setId(41);
    mosaic->setName(QStringLiteral("Loaded mosaic"));
    mosaics->append(mosaic);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QDatabaseDataLoadEvent(devices, mosaics));
    HoldersFixture::deliver();

    EXPECT_EQ(getNamedDeviceList()->size(), 2);
    EXPECT_TRUE(getNamedDeviceList()->getById(32));
    ASSERT_EQ(getMosaicMediaList()->size(), 1);
    EXPECT_EQ(getMosaicMediaList()->constFirst()->getId(), 41u);
    // Two devices and one mosaic give three new rows.
    EXPECT_EQ(media->rowCount(), rowsBefore + 3);
    setNamedDeviceList(savedDevices);
    setMosaicMediaList(savedMosaics);
}

TEST_F(EventFilter, APlatePictureLocksTheOverviewAndShowsOnThePanelStripAnUnsupportedOneClearsIt)
{
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    QWidget *strip = holders.window->getSearchPanelView()->getThumbnailCanvasWidget();
    ASSERT_NE(strip, nullptr);
    // The panel and the strip are shown and given a size so that grab() has an area to paint.
    holders.window->getSearchPanelView()->show();
    strip->show();
    strip->resize(64, 32);
    // Renders the strip and looks at every second pixel in both directions for pure red. An exact
    // match is enough because the test picture has that one colour, and it is large enough for the
    // coarse grid not to miss it.
    const auto redShown = [&] {
        const QImage shot = strip->grab().toImage();
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                if (shot.pixelColor(x, y) == QColor(255, 0, 0))
                    return true;
        return false;
    };
    auto red = QSharedPointer<TkImage::PicturePixmapDefault>::create(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA),
                                                                     32, 16);
    for (int i = 0; i < 32 * 16; ++i) {
        // Four bytes per pixel in the order blue, green, red, alpha, so 0, 0, 255, 255 is opaque
        // red. The rows lie one after the other without padding: 32 * 16 pixels fill 2048 bytes.
        uint8_t *p = red->data() + i * 4;
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
    }
    // The lock must be off beforehand, or the check after the event would prove nothing.
    ASSERT_FALSE(manager->isPlateOverviewLocked());
    QCoreApplication::postEvent(QCoreApplication::instance(), new QServerPlateFrameEvent(red));
    HoldersFixture::deliver();
    EXPECT_TRUE(manager->isPlateOverviewLocked());
    EXPECT_TRUE(redShown());

    // Its content is never filled in, because the format alone decides that the picture is not
    // shown.
    auto yuv = QSharedPointer<TkImage::PicturePixmapDefault>::create(
        TkImage::PixmapFormat(TkImage::PixmapFormat::YUV420P), 32, 16);
    QCoreApplication::postEvent(QCoreApplication::instance(), new QServerPlateFrameEvent(yuv));
    HoldersFixture::deliver();
    // An unsupported picture must also take the previous one away; leaving the old red plate on
    // the strip would pass it off as the current one.
    EXPECT_FALSE(redShown());
}

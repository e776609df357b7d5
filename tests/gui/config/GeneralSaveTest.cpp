// The general page's save: what the program takes after a success (the live
// preferences, one preference event, the command service's new port, the
// main window's sound switch), every failure with its text and what it leaves
// alone, the autostart entry, and the save during a user session.
#include "GeneralFormFixture.h"
#include "SessionScope.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ConfigurationDirectory.h"
#include "app/services/UserSessionServiceController.h"
#include "model/UserSessionDataset.h"
#include "services/threads/CommandServiceThread.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/acquisition/LivePeers.h"
#include "support/app/UserSessionPeer.h"
#include "toolkit/system/HttpConnector.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProgressBar>
#include <QTcpSocket>
#include <QThread>

#include <functional>

namespace
{

using ConfigTest::GeneralFormTest;

constexpr const char kQuickAccessKey[] = "settings.miscellaneous.quickaccesslink";

// Adds a real command service to the form fixture, so that a changed port can be checked from
// outside through a socket as well as in the preferences.
class GeneralSaveTest : public GeneralFormTest
{
protected:
    void TearDown() override
    {
        // The program and the fixture each hold a reference to the service. The program's goes
        // first, then the fixture's, before the base teardown takes the rest down.
        setCommandServiceThread({});
        service.reset();
        GeneralFormTest::TearDown();
    }

    // The command service of the program on 127.0.0.1 at the live port, started and listening.
    bool startCommandService(int port)
    {
        // The constructor is given an address but no port, so the port must be in the live
        // preferences before the thread starts.
        setLive({{"settings.service.port", QString::number(port)}});
        service = QSharedPointer<CommandServiceThread>::create(nullptr, QHostAddress(QHostAddress::LocalHost));
        setCommandServiceThread(service);
        service->start();
        return waitForPort(quint16(port));
    }
    bool waitForPort(quint16 port)
    {
        QDeadlineTimer deadline(10000);
        // The service changes its port on its own thread, so this polls for up to ten seconds and
        // keeps delivering the test thread's events meanwhile.
        while (service->listeningPort() != port && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        // Asks the service again instead of using the loop's outcome, so a port reached just as
        // the time runs out still counts.
        return service->listeningPort() == port;
    }
    // Speaks to the service as a client would: it connects, sends STATUS and expects exactly "OK".
    // The waiting calls block, so no event loop is needed, and a silent service gives false after
    // at most five seconds per step.
    static bool answersStatus(int port)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (!socket.waitForConnected(5000))
            return false;
        socket.write("STATUS");
        return socket.waitForReadyRead(5000) && socket.readAll() == QByteArray("OK");
    }
    // The rows come sorted by key and joined as "key|value", so two snapshots can be compared as a
    // whole.
    QStringList storedRows() const { return rows(QStringLiteral("SELECT key, value FROM preferences ORDER BY key")); }

    QSharedPointer<CommandServiceThread> service;
};

TEST_F(GeneralSaveTest, ASuccessfulSaveReplacesTheLivePreferencesAndPostsOnePreferenceEvent)
{
    setLive({{"settings.alarm.sound.enable", "false"}});
    general().updateGeneralForm();
    // QAction ignores setChecked() while it is not checkable. The switch starts off, like the
    // preference, so that finding it on afterwards is the work of the save.
    actions.getActionSoundAlerts()->setCheckable(true);
    actions.getActionSoundAlerts()->setChecked(false);
    // Kept to check the object's identity: the save has to change the contents in place, not
    // install another object.
    const QSharedPointer<Preferences> liveObject = getPreferences();
    generalPage()->setQuickAccessLink(QStringLiteral("https://example.invalid/after"));
    generalPage()->setSoundAlertEnabled(true);
    ASSERT_TRUE(generalPage()->saveButton()->isEnabled());

    EXPECT_EQ(save(), QStringList());

    EXPECT_EQ(getPreferences(), liveObject) << "the live object stays, other threads hold it";
    EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("https://example.invalid/after"));
    EXPECT_EQ(valueOf(storedPreferences(), kQuickAccessKey), QStringLiteral("https://example.invalid/after"));
    EXPECT_EQ(preferenceEvents->count, 1);
    EXPECT_TRUE(actions.getActionSoundAlerts()->isChecked());
    // A successful save leaves nothing pending, so both buttons go back to disabled until the next
    // edit.
    EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
    EXPECT_FALSE(generalPage()->cancelButton()->isEnabled());
    EXPECT_TRUE(generalPage()->exportConfigurationButton()->isEnabled());
}

TEST_F(GeneralSaveTest, CancelShowsTheLivePreferencesAgain)
{
    setLive({{kQuickAccessKey, "stored"}});
    general().updateGeneralForm();
    generalPage()->setQuickAccessLink(QStringLiteral("typed"));
    ASSERT_TRUE(generalPage()->saveButton()->isEnabled());

    general().cancelGeneralForm();

    // The page goes back to the live value, and the live value itself was not touched by the
    // typing.
    EXPECT_EQ(generalPage()->quickAccessLink(), QStringLiteral("stored"));
    EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
    EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("stored"));
}

TEST_F(GeneralSaveTest, OnlyAChangedServicePortRestartsTheCommandServiceOnTheNewPort)
{
    // Created before the service starts, so that its first start message is counted too.
    QtMessageCapture messages;
    const int first = TvTest::freeTcpPort();
    ASSERT_TRUE(startCommandService(first));
    general().updateGeneralForm();
    // Counts the start messages for one port. A needless restart on the same port would not show
    // in listeningPort(), but it would add a second message.
    const auto starts = [&messages](int port) {
        return messages.count(QtInfoMsg, QStringLiteral("[CommandService] Starting command service: %1").arg(port));
    };
    ASSERT_EQ(starts(first), 1);

    generalPage()->setQuickAccessLink(QStringLiteral("no port change"));
    ASSERT_EQ(save(), QStringList());
    int second = TvTest::freeTcpPort();
    // A freed port may be handed out again. With equal numbers the second save would change
    // nothing and there would be no restart to see.
    while (second == first)
        second = TvTest::freeTcpPort();
    generalPage()->setServicePort(second);
    ASSERT_EQ(save(), QStringList());

    // The restart happens on the service's thread, after save() may have returned, so the messages
    // are counted once the new port is open.
    ASSERT_TRUE(waitForPort(quint16(second)));
    EXPECT_TRUE(answersStatus(second));
    // The service handles its events in order: a restart posted by the first
    // save would have started the service once more on the first port.
    EXPECT_EQ(starts(first), 1);
    EXPECT_EQ(starts(second), 1);
    // Both saves post their preference event, whether the port changed or not.
    EXPECT_EQ(preferenceEvents->count, 2);
}

TEST_F(GeneralSaveTest, ASaveThatChangesTheAdaptiveStreamSwitchReplaysTheGridsOnce)
{
    constexpr const char *kAdaptiveKey = "settings.visualization.streamprofile.adaptive";
    struct Case {
        const char *name;
        const char *stored; // nullptr: absent
        bool checked;
        int replays;
    };
    // Absent, the switch reads on (a new configuration's default).
    const Case cases[] = {
        {"switched on", "false", true, 1},     {"switched off", "true", false, 1},
        {"left off", "false", false, 0},       {"left on", "true", true, 0},
        {"absent, left on", nullptr, true, 0}, {"absent, switched off", nullptr, false, 1},
    };
    QObject *application = QCoreApplication::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        live->lockForWrite();
        // Starts from empty preferences, as otherwise the "absent" case would still find the
        // "true" that the case before it stored.
        live->setProperties(TkCore::Properties());
        if (c.stored)
            live->setValue(QString::fromLatin1(kAdaptiveKey), QString::fromLatin1(c.stored));
        live->unlock();
        general().updateGeneralForm();
        // Drops a replay request that may still be queued, so the counter sees what this case's
        // save posts and nothing older.
        QCoreApplication::removePostedEvents(application, QUserEvent::StreamRestart);
        ConfigTest::EventCounter replays(application, int(QUserEvent::StreamRestart), true);
        // Gives the form a change in the cases that leave the switch alone too, so there is
        // something to save.
        generalPage()->setQuickAccessLink(QString::fromLatin1(c.name));
        generalPage()->setAdaptStreamsToCellSize(c.checked);

        ASSERT_EQ(save(), QStringList());
        // The request is posted, not sent, so it must be delivered here before it can be counted.
        // Limiting the call to this event type leaves other queued events waiting.
        QCoreApplication::sendPostedEvents(application, QUserEvent::StreamRestart);

        EXPECT_EQ(replays.count, c.replays);
        // The save writes the switch out explicitly, even where the key was absent before and its
        // effective value has not changed.
        EXPECT_EQ(valueOf(storedPreferences(), kAdaptiveKey), QString::fromLatin1(c.checked ? "true" : "false"));
        live->lockForRead();
        EXPECT_EQ(live->isStreamProfileAdaptive(), c.checked);
        live->unlock();
    }
}

class GeneralSaveFailureTest : public GeneralSaveTest
{
protected:
    void TearDown() override
    {
        // The cases pass the address of a local hooks object, which no longer exists here. The
        // pointer is removed before the base teardown.
        DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
        GeneralSaveTest::TearDown();
    }
};

TEST_F(GeneralSaveFailureTest, EachFailureShowsItsTextKeepsTheEditsAndPostsNothing)
{
    ConfigTest::FailInstanceStep hooks;
    // Returns a function that arms the hooks, and nothing is armed while the table of cases is
    // built. The loop calls it after the refill, so the failure meets the save under test.
    const auto failStep = [&hooks](ConfigTest::FailInstanceStep::Step step) {
        return [&hooks, step] {
            hooks.step = step;
            hooks.instance = QStringLiteral("config_savegeneral");
        };
    };
    struct FailureCase {
        const char *name;
        // Runs after the form is refilled, since a refill would undo the edits that some cases
        // make here.
        std::function<void()> arrange;
        const char *message;
        // The database took the change before the failure.
        bool committed;
    };
    const FailureCase cases[] = {
        {"custom sound missing", [this] { generalPage()->setSoundFileType(1); },
         "Error with the custom sound file, the file doesn't exist", false},
        {"database not opened", failStep(ConfigTest::FailInstanceStep::Open), "Cannot open the database.", false},
        {"transaction not begun", failStep(ConfigTest::FailInstanceStep::Begin), "Cannot update database.", false},
        {"preference row refused",
         [this] {
             // The trigger refuses a single key and lets other rows through. The comparison with
             // rowsBefore therefore also shows that rows written before the refusal were taken
             // back.
             TvTest::SqliteFile file(databasePath());
             ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN new.key = "
                                                  "'settings.miscellaneous.quickaccesslink' "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
         },
         "Cannot update preferences in database.", false},
        {"commit failed", failStep(ConfigTest::FailInstanceStep::Commit), "Cannot update database.", false},
        {"autostart folder is a file",
         [this] {
             // A plain file sits where the autostart folder should be, so the folder cannot be
             // created and the entry cannot be written. This happens after the commit, which is
             // why the case is marked as committed.
             QDir().mkpath(folder() + QStringLiteral("/xdg"));
             QFile blocker(folder() + QStringLiteral("/xdg/autostart"));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
             generalPage()->setRunAtSystemStartup(true);
         },
         "Unable to register application for system startup.", true},
    };
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    setLive({{kQuickAccessKey, "stored"}});
    general().updateGeneralForm();
    // A first save without a failure gives the preferences their rows, so later differences come
    // from the failing saves.
    ASSERT_EQ(save(), QStringList());
    // One snapshot serves the whole loop. The case that commits must therefore stay last, because
    // its save changes the rows and a later comparison would fail.
    const QStringList rowsBefore = storedRows();

    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        {
            TvTest::SqliteFile file(databasePath());
            // Just one case creates the trigger, hence IF EXISTS. Left in place, it would make the
            // next save fail with the wrong text.
            file.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        }
        general().updateGeneralForm();
        preferenceEvents->count = 0;
        generalPage()->setQuickAccessLink(QStringLiteral("typed"));
        // A fatal assertion inside a case's function ends that function alone. The wrapper makes
        // it end the test as well.
        ASSERT_NO_FATAL_FAILURE(c.arrange());

        EXPECT_EQ(save(), QStringList{QString::fromLatin1(c.message)});

        EXPECT_EQ(generalPage()->quickAccessLink(), QStringLiteral("typed")) << "the edits stay on the page";
        EXPECT_TRUE(generalPage()->saveButton()->isEnabled());
        EXPECT_EQ(preferenceEvents->count, 0);
        if (c.committed) {
            // The save had already been committed when the autostart step failed, so the live
            // preferences follow the database, yet no event is posted.
            EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("typed"));
        } else {
            EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("stored"));
            EXPECT_EQ(storedRows(), rowsBefore);
        }
        // Disarms the hooks and undoes what the cases set on the page and in the live preferences,
        // so that one case's failure does not show up in the next.
        hooks.step = ConfigTest::FailInstanceStep::None;
        setLive({{kQuickAccessKey, "stored"}});
        generalPage()->setSoundFileType(0);
        generalPage()->setRunAtSystemStartup(false);
    }
}

TEST_F(GeneralSaveFailureTest, AFailedCommitLeavesTheLiveHotKeysAndTheSoundSwitchAlone)
{
    auto joystickAction = DeviceAction::create();
    // The identifiers mark an action of a device, which is in the program's list without being a
    // hot key of this page. A save that rebuilt the list too early would replace or lose it.
    joystickAction->setId(40);
    joystickAction->setDeviceId(7);
    const QSharedPointer<DeviceActionList> liveActions = DeviceActionList::create();
    liveActions->append(joystickAction);
    setDeviceActionList(liveActions);
    actions.getActionSoundAlerts()->setCheckable(true);
    actions.getActionSoundAlerts()->setChecked(false);
    general().updateGeneralForm();
    generalPage()->setSoundAlertEnabled(true);
    ConfigTest::FailInstanceStep hooks;
    hooks.step = ConfigTest::FailInstanceStep::Commit;
    hooks.instance = QStringLiteral("config_savegeneral");
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);

    EXPECT_EQ(save(), QStringList{QStringLiteral("Cannot update database.")});

    // The same list object with the same action in it: the list was neither exchanged nor edited
    // in place.
    EXPECT_EQ(getDeviceActionList(), liveActions);
    ASSERT_EQ(liveActions->size(), 1);
    EXPECT_EQ(liveActions->first(), joystickAction);
    // The key was not in the live preferences before, and "<absent>" shows that the failed save
    // did not add it.
    EXPECT_EQ(liveValue(QStringLiteral("settings.alarm.sound.enable")), QStringLiteral("<absent>"));
    EXPECT_FALSE(actions.getActionSoundAlerts()->isChecked());
}

TEST_F(GeneralSaveTest, TheAutostartEntryIsWrittenRemovedOrLeftAloneWhenItMatches)
{
    // Registered and checked: the entry stays exactly as it was.
    QDir().mkpath(QFileInfo(autostartEntry()).path());
    // The entry names another program and an extra flag, so a rewrite for this program would
    // change its bytes and be noticed.
    const QByteArray ownEntry = "[Desktop Entry]\nType=Application\nExec=\"/opt/own/viewer\" --flag\n";
    {
        QFile file(autostartEntry());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ownEntry);
    }
    // The refill comes after the file is written, because the page takes the state of the checkbox
    // from the entry it finds.
    general().updateGeneralForm();
    EXPECT_TRUE(generalPage()->isRunAtSystemStartup());
    // An unrelated edit gives the save something to do while the checkbox still agrees with the
    // entry.
    generalPage()->setQuickAccessLink(QStringLiteral("edited"));
    ASSERT_EQ(save(), QStringList());
    QFile kept(autostartEntry());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), ownEntry);
    kept.close();

    // Unchecked: removed.
    generalPage()->setRunAtSystemStartup(false);
    ASSERT_EQ(save(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(autostartEntry()));
    EXPECT_FALSE(generalPage()->isRunAtSystemStartup());

    // Checked again: written for this program.
    generalPage()->setRunAtSystemStartup(true);
    ASSERT_EQ(save(), QStringList());
    QFile written(autostartEntry());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The running program's path was not in the first entry, so finding it proves that a new one
    // was written.
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(generalPage()->isRunAtSystemStartup());
}

// Runs the saves inside a user session with a peer as the server. SetUp() leaves each case with a
// stored configuration, a running session, an event count of zero and an empty progress list.
class GeneralSessionSaveTest : public GeneralSaveTest
{
protected:
    static void SetUpTestSuite()
    {
        peer = new TvTest::UserSessionPeer();
        peerStarted = peer->start();
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        GeneralSaveTest::SetUp();
        if (HasFatalFailure())
            return;
        // The peer is started once for the suite, so its result is checked here, in each case that
        // depends on it. The reset then gives the case a peer without earlier requests.
        ASSERT_TRUE(peerStarted);
        ASSERT_TRUE(peer->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Remembered before install() runs, because the default connector belongs to the whole
        // process and TearDown() must restore it.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        // The four session keys have their rows before the session starts.
        setLive({{kQuickAccessKey, "stored"}, {"settings.usersession.server.host", "before.example.invalid"}});
        general().updateGeneralForm();
        // Saved while no session is running, so the rows go to the local database and nothing is
        // uploaded.
        ASSERT_EQ(save(), QStringList());
        // The save above posted its own event, which must not count for the case.
        preferenceEvents->count = 0;
        scope.emplace(peer->port);
        // Connected last, so that the progress of the preparing save is not recorded.
        QObject::connect(generalPage()->saveProgressBar(), &QProgressBar::valueChanged,
                         generalPage()->saveProgressBar(), [this](int value) { progress << value; });
    }
    void TearDown() override
    {
        // Ends the session before the base teardown and before the earlier connector returns.
        scope.reset();
        GeneralSaveTest::TearDown();
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
    }
    static int uploads() { return int(peer->requestsTo(UserSessionServiceController::FinalizePath).size()); }

    inline static TvTest::UserSessionPeer *peer = nullptr;
    inline static bool peerStarted = false;
    TkCore::IHttpConnector *previousConnector = nullptr;
    std::optional<ConfigTest::SessionScope> scope;
    QList<int> progress;
};

TEST_F(GeneralSessionSaveTest, OnlyTheFourSessionKeysAreWrittenLocallyAndTheConfigurationIsUploaded)
{
    const QStringList before = storedRows();
    generalPage()->setQuickAccessLink(QStringLiteral("session edit"));
    generalPage()->setUserSessionHost(QStringLiteral("after.example.invalid"));
    generalPage()->setUserSessionPort(8443);

    EXPECT_EQ(save(), QStringList());

    // Builds the expected table from the old one with two values replaced. The edited link is left
    // at its old value on purpose, so a session save that wrote it locally would fail the
    // comparison.
    QStringList expected;
    for (const QString &row : before) {
        if (row.startsWith(QStringLiteral("settings.usersession.server.host|")))
            expected << QStringLiteral("settings.usersession.server.host|after.example.invalid");
        else if (row.startsWith(QStringLiteral("settings.usersession.server.port|")))
            expected << QStringLiteral("settings.usersession.server.port|8443");
        else
            expected << row;
    }
    EXPECT_EQ(storedRows(), expected);
    EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("session edit"));
    EXPECT_EQ(uploads(), 1);
    // The exact list also fixes the order and rules out repeated or skipped steps.
    EXPECT_EQ(progress, (QList<int>{10, 20, 50, 100}));
    EXPECT_TRUE(generalPage()->saveProgressBar()->isHidden());
    EXPECT_EQ(preferenceEvents->count, 1);
}

// Fault: a Save in a session wrote only the four session keys on this
// computer, and the next login keeps this computer's command port, so the
// port an operator chose in a session (as the README's Troubleshooting says)
// was lost at the next start. The port is this computer's: the Save writes it
// here too, and the next login's port is the one saved last.
TEST_F(GeneralSessionSaveTest, ACommandPortSavedInASessionIsTheOneInForceAfterTheNextLogin)
{
    const int outside = 25101;
    const int inSession = 25202;
    // Ends the session that SetUp() started, so that the first port is saved as an ordinary local
    // preference.
    scope.reset();
    general().updateGeneralForm();
    generalPage()->setServicePort(outside);
    ASSERT_EQ(save(), QStringList());
    ASSERT_EQ(valueOf(storedPreferences(), "settings.service.port"), QString::number(outside));

    // The upload is loaded back as a configuration file below, so this session is given the
    // program's own function for making the document.
    scope.emplace(peer->port, &ApplicationController::userSessionConfigurationDocument);
    general().updateGeneralForm();
    generalPage()->setServicePort(inSession);
    ASSERT_EQ(save(), QStringList());
    ASSERT_EQ(uploads(), 1);
    const QByteArray uploaded = ConfigTest::uploadedConfiguration(*peer);
    ASSERT_FALSE(uploaded.isEmpty());
    EXPECT_EQ(valueOf(storedPreferences(), "settings.service.port"), QString::number(inSession));

    // The next start: this computer's preferences, then the login installs the session's document read back.
    setPreferences({});
    ConfigurationDirectory directory;
    // The order is that of a start followed by a login: first the local preferences, then the
    // session's document on top. The port must survive the second step.
    ASSERT_TRUE(ApplicationController::loadPreferencesFromDatabase(&directory));
    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    file->setContents(uploaded);
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    ASSERT_TRUE(getPreferences());
    // The two ports differ, so falling back to the one saved outside the session would show as
    // 25101 instead of 25202.
    EXPECT_EQ(getPreferences()->getServicePort(), inSession);
}

TEST_F(GeneralSessionSaveTest, AFailedUploadShowsItsTextAndPostsNothing)
{
    // The peer answers the upload with HTTP status 500, so the save fails at the server and not in
    // the local database.
    ASSERT_TRUE(peer->script(UserSessionServiceController::FinalizePath, 500));
    generalPage()->setQuickAccessLink(QStringLiteral("session edit"));

    const QStringList shown = save();

    ASSERT_EQ(shown.size(), 1);
    // The text is not compared word for word; it is enough that one message appears and is not
    // empty.
    EXPECT_FALSE(shown.first().isEmpty());
    EXPECT_EQ(preferenceEvents->count, 0);
    EXPECT_TRUE(generalPage()->saveButton()->isEnabled());
    // The progress bar runs to its end and is hidden after a failure too, so the page does not
    // look busy.
    EXPECT_EQ(progress.last(), 100);
    EXPECT_TRUE(generalPage()->saveProgressBar()->isHidden());
}

TEST_F(GeneralSessionSaveTest, ARefusedSessionKeyRowFailsTheSaveBeforeAnythingChanges)
{
    {
        TvTest::SqliteFile file(databasePath());
        // The trigger is on UPDATE because the session keys already have their rows from SetUp(),
        // and a save in a session changes those rows in place.
        ASSERT_TRUE(file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON preferences "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    const QStringList before = storedRows();
    generalPage()->setQuickAccessLink(QStringLiteral("session edit"));
    generalPage()->setUserSessionHost(QStringLiteral("after.example.invalid"));

    EXPECT_EQ(save(), QStringList{QStringLiteral("Cannot update preferences in database.")});

    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(liveValue(QString::fromLatin1(kQuickAccessKey)), QStringLiteral("stored"));
    // No request reached the peer, which shows that the local rows are written before the upload
    // and that their failure stops it.
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(preferenceEvents->count, 0);
}

} // namespace

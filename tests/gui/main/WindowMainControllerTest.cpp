// The main-window controller: quitting with and without exit password and
// user session (against the user-session server of the tests), the Control
// key's PTZ mouse mode, the stored search panel width, the identifier call,
// the log purge, the user-session status and the view session's name and
// screencast.

#include "MainHoldersSupport.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/events/GuiEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramFlags.h"
#include "app/services/UserSessionServiceController.h"
#include "gui/main/MainControllersConstants.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "records/RecordingExport.h"
#include "services/threads/TaskThread.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/app/UserSessionPeer.h"
#include "support/gui/ModalBoxFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTcpServer>
#include <QTest>

namespace WindowMainControllerTestCases
{

using MainHoldersTest::HoldersFixture;
using TvTest::ModalBoxFixture;

// Records the custom events posted to the application object.
class PostedEvents : public QObject
{
public:
    // A filter on the application object sees the events of the other objects in the main thread
    // too, which is why eventFilter() compares the watched object first.
    PostedEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~PostedEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Takes down custom events sent to the application object itself and returns false, so they
    // still reach their real handler and the code under test behaves as without the recorder.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() >= QEvent::User) {
            types << int(event->type());
            // Other custom events leave only their type number; the identifier list grows for
            // identifier calls alone, so the two lists can differ in length.
            if (auto *call = dynamic_cast<QCustomIdentifierCallEvent *>(event))
                identifiers << call->getIdentifier();
        }
        return false;
    }
    QList<int> types;
    QStringList identifiers;
};

// Folders the tests point elsewhere, put back afterwards.
class FoldersGuard
{
public:
    // The present folders are read on construction, so a guard has to be declared before the test
    // sets its own folders.
    FoldersGuard() : screencast(getScreencastDirectory()), exports(getExportDirectory()) {}
    ~FoldersGuard()
    {
        AppPathsTesting::setScreencastDirectory(screencast);
        AppPathsTesting::setExportDirectory(exports);
    }

private:
    QDir screencast;
    QDir exports;
};

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return AcqTest::waitUntil(condition, timeoutMs);
}

// Asked for at every call instead of being kept in a variable: a test may build and tear down the
// window several times, and a stored pointer could outlive its controller.
QWindowMainController *controller()
{
    return QApplicationGUIControllers::getWindowMainController();
}

// A quit asks the application's loop to end; outside a running loop that
// request would end every later modal loop at once. Runs the step inside the
// main loop and ends the loop when the step did not.
template <typename Step> void inMainLoop(Step step)
{
    bool ran = false;
    // A zero timer fires once exec() is handling events, so the step runs inside the loop. The
    // captured locals stay valid because exec() returns before this function does.
    QTimer::singleShot(0, [&] {
        step();
        ran = true;
        // When the step has already asked the loop to end, this second request changes nothing;
        // when a quit was refused, it is what lets exec() return.
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    // Fails when the loop ended before the timer fired, for example through an earlier quit
    // request, since the caller's result would then mean nothing.
    EXPECT_TRUE(ran);
}

// Gives the answer of tryQuitApplication(). The false it starts with also stands when the step did
// not run, a case inMainLoop() reports by itself.
bool quitInMainLoop()
{
    bool result = false;
    inMainLoop([&] { result = controller()->tryQuitApplication(); });
    return result;
}

// Starts from the default intervals, so a field not set here keeps its real value. The waits in
// the tests are chosen against these numbers: 150 ms, for instance, is three splitter delays or
// five reload delays. Lengthening an interval means checking those waits too.
QWindowMainController::Intervals shortIntervals()
{
    QWindowMainController::Intervals intervals = QWindowMainController::defaultIntervals();
    intervals.screencastMsecs = 20;
    intervals.abortMsecs = 50;
    intervals.abortCountdownSecs = 1;
    intervals.reloadMsecs = 30;
    intervals.splitterMsecs = 50;
    intervals.sessionStatusMsecs = 100;
    return intervals;
}

// The expected text is the hash alone, as a signed hexadecimal number without the leading start
// time.
struct HashCase {
    QByteArray identifier;
    QString expected;
};

TEST(ViewSessionName, MachineHashInBaseSixteenAfterTheStartTime)
{
    // 32 times "f" shifts every bit out and back: the value wraps and turns negative.
    const HashCase cases[] = {
        {"abc", QStringLiteral("123")},
        {"", QStringLiteral("0")},
        {"\xff", QStringLiteral("-1")},
        {"\x80", QStringLiteral("-80")},
        {"\xff\xff", QStringLiteral("1")},
        {QByteArray(40, 'z'), QString::number(QWindowMainController::machineHash(QByteArray(40, 'z')), 16)},
    };
    // Month, day, hour, minute and second all have one digit, so the expected 20260304050607 also
    // proves the padding with zeros.
    const QDateTime start(QDate(2026, 3, 4), QTime(5, 6, 7));
    for (const HashCase &c : cases)
        EXPECT_EQ(QWindowMainController::makeViewSessionName(start, c.identifier),
                  QStringLiteral("20260304050607") + c.expected)
            << c.identifier.toStdString();
    // Each step doubles the hash and XORs the next byte: 0x61, then 0xC2 ^ 0x62 = 0xA0, then 0x140
    // ^ 0x63 = 0x123, which is 291. Bytes count as signed: 0xff enters as -1, and a second one
    // gives -2 ^ -1 = 1, as in the table above.
    EXPECT_EQ(QWindowMainController::machineHash("abc"), 291);
    // Computed in 32 bits: a long identifier wraps instead of overflowing.
    quint32 h = 0;
    // The same calculation on an unsigned type, where shifting bits out is well defined; the sign
    // comes in with the final cast.
    for (char c : QByteArray(40, 'z'))
        h = (h << 1) ^ quint32(c);
    EXPECT_EQ(QWindowMainController::machineHash(QByteArray(40, 'z')), qint32(h));
}

// The restart flag is set beforehand, so finding it cleared proves that the quit did it. With a
// user session the outcome is the opposite: there a successful quit leaves the flag set.
TEST_F(HoldersFixture, QuitWithoutPasswordOrSessionExitsAndClearsTheRestartFlag)
{
    build();
    setUserSessionActive(false);
    setRestartRequested(true);
    QtMessageCapture messages;
    EXPECT_TRUE(quitInMainLoop());
    EXPECT_FALSE(isRestartRequested());
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[GUI] Closing application")), 1);
}

// Goes through both ways to quit, the direct call and the window's close event, and has the
// password dialog rejected in each. The hash is stored before build(), so the controller finds an
// exit password from the start.
TEST_F(HoldersFixture, RefusedOrAbortedExitPasswordKeepsTheWindow)
{
    preferences->setPasswordHash(QCryptographicHash::hash("secret", QCryptographicHash::Sha1),
                                 Preferences::PasswordExit);
    build();
    window->show();
    setUserSessionActive(false);
    ModalBoxFixture boxes;
    boxes.answerNextWithReject();
    EXPECT_FALSE(quitInMainLoop());
    // An answer serves one box, so the second attempt needs its own.
    boxes.answerNextWithReject();
    QCloseEvent close;
    // Sent directly instead of through window->close(), so that the event can be read afterwards.
    // A new event counts as accepted, hence a refused one shows that the window turned the closing
    // down.
    inMainLoop([&] { QCoreApplication::sendEvent(window.get(), &close); });
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->isVisible());
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.records().first().className, QStringLiteral("QPasswordDialog"));
}

// The keys go to the native window handle, not to a widget, so they take the route of real key
// presses whatever widget has the focus. That needs an active window, which is waited for first.
TEST_F(HoldersFixture, ControlKeyGivesGridZeroThePTZMouseModeUntilReleased)
{
    build();
    window->setViewMode(ViewMode::Video);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QPTZManager *ptz = QApplicationGUIManagers::getPTZManager();
    QTest::keyPress(window->windowHandle(), Qt::Key_Control);
    EXPECT_TRUE(ptz->isPTZByMouseEnabled());
    EXPECT_TRUE(window->getMediaGridView()->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QTest::keyRelease(window->windowHandle(), Qt::Key_Control);
    EXPECT_FALSE(ptz->isPTZByMouseEnabled());
    // An ordinary key after the release must not bring the mode back.
    QTest::keyClick(window->windowHandle(), Qt::Key_A);
    EXPECT_FALSE(ptz->isPTZByMouseEnabled());
}

// A running fast task thread for one test, ended whatever its outcome.
struct FastTaskRun {
    FastTaskRun()
    {
        // The thread is made known before it starts. The member is declared further down but
        // already initialised here, as member initialisers run before the constructor's body.
        setFastTaskThread(thread);
        thread->start();
    }
    ~FastTaskRun()
    {
        // Ask the thread to end, wait until it has, and then withdraw it from the global place, so
        // that the next test finds no leftover thread at work.
        thread->exit(-1);
        thread->wait();
        setFastTaskThread({});
    }
    QSharedPointer<TaskThread> thread{new TaskThread()};
};

// The store is followed through the debug log of the task thread: each task event taken there
// writes a line with its number, 1300 for the panel width and 1102 for the log purge. The capture
// starts before build(), so lines from the start-up are counted as well.
TEST_F(HoldersFixture, SplitterMovesStoreTheSearchPanelWidthOnceAfterTheLast)
{
    FastTaskRun fastTask;
    QtMessageCapture messages;
    const QString stored = QStringLiteral("[Task] Event received: 1300");
    build();
    controller()->setIntervals(shortIntervals());
    window->show();
    // What the start-up itself stores, if anything, first.
    QTest::qWait(300);
    // Stores made by the start-up are taken as the baseline, and the later checks ask for exactly
    // one more.
    const int before = messages.count(QtDebugMsg, stored);
    QSplitter *splitter = window->getStreamGridSplitter();
    for (int i = 0; i < 3; ++i)
        controller()->streamGridSplitterMoved(100 + i, 1);
    // The calls above report a move without moving the handle, so the width to expect is the
    // present size of the splitter's second pane, whatever positions were passed.
    const int width = splitter->sizes().value(1);
    ASSERT_TRUE(waitFor([&] { return messages.count(QtDebugMsg, stored) == before + 1; }, 5000));
    // Three times the shortened delay: a second store, had each move started its own, would have
    // shown by now.
    QTest::qWait(150);
    EXPECT_EQ(messages.count(QtDebugMsg, stored), before + 1);
    // The preferences are shared with the task thread, so they are read under their lock.
    preferences->lockForRead();
    EXPECT_EQ(preferences->getSearchPanelWidth(), width);
    preferences->unlock();
    controller()->doPurgeLog();
    ASSERT_TRUE(
        waitFor([&] { return messages.count(QtDebugMsg, QStringLiteral("[Task] Event received: 1102")) == 1; }, 5000));
}

// The reload counter adds up over the whole test: 0 after the media list, 1 after the video view,
// and still 1 with a map as the first view. The order of the three parts matters for these
// numbers.
TEST_F(HoldersFixture, ResizesGiveOneReloadAfterTheLastOnlyInTheVideoViewWithoutAMapFirst)
{
    build();
    controller()->setIntervals(shortIntervals());
    auto resizeThreeTimes = [] {
        for (int i = 0; i < 3; ++i) {
            controller()->mediaGridViewResized(nullptr);
            // Shorter than the 30 ms reload delay, so each resize arrives while the previous one
            // is still waiting and should put the reload off.
            QTest::qWait(10);
        }
        QTest::qWait(150);
    };
    window->setViewMode(ViewMode::MediaList);
    resizeThreeTimes();
    EXPECT_EQ(controller()->getReloadCount(), 0);

    window->setViewMode(ViewMode::Video);
    resizeThreeTimes();
    EXPECT_EQ(controller()->getReloadCount(), 1);

    QMapImageView map(0);
    window->getMediaGridView()->addMediaView(&map);
    resizeThreeTimes();
    EXPECT_EQ(controller()->getReloadCount(), 1);
    // The map lives on the stack, so the grid has to let go of it before the test returns.
    window->getMediaGridView()->removeMediaView(&map);
}

// A running cycle takes the arrow keys for itself and leaves the results alone. Without a cycle,
// either arrow clears the results, provided that the grid holds a cell.
TEST_F(HoldersFixture, ArrowKeysStepARunningCycleOrClearTheResultsOfAGridWithCells)
{
    build();
    window->setViewMode(ViewMode::Video);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager();
    QStandardItemModel *results = search->getResultModel();
    ASSERT_NE(results, nullptr);
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    QMapImageView cell(0);
    window->getMediaGridView()->addMediaView(&cell);

    struct ArrowCase {
        const char *name;
        bool cycle;
        bool cell;
        Qt::Key key;
        bool cleared;
    };
    const ArrowCase cases[] = {
        {"left in a cycle", true, true, Qt::Key_Left, false},
        {"right in a cycle", true, true, Qt::Key_Right, false},
        {"left with a cell", false, true, Qt::Key_Left, true},
        {"right with a cell", false, true, Qt::Key_Right, true},
        {"right on an empty grid", false, false, Qt::Key_Right, false},
    };
    for (const ArrowCase &c : cases) {
        SCOPED_TRACE(c.name);
        items->setCycleRunning(c.cycle);
        // The cell is not put back for a later row, so cases without a cell belong at the end of
        // the table.
        if (!c.cell)
            window->getMediaGridView()->removeMediaView(&cell);
        // Every case starts with exactly one result, whatever the one before left, so an empty
        // model can only come from the key.
        results->removeRows(0, results->rowCount());
        results->appendRow(new QStandardItem(QStringLiteral("result")));
        QTest::keyClick(window->windowHandle(), c.key);
        // Reset: the results are gone.
        EXPECT_EQ(results->rowCount() == 0, c.cleared);
    }
    items->setCycleRunning(false);
    window->getMediaGridView()->removeMediaView(&cell);
}

// Covers four of the intervals, not just the splitter's, on a controller whose intervals were left
// untouched. The 166 ms of the screencast make about six pictures a second.
TEST_F(HoldersFixture, SplitterTimerKeepsItsRealInterval)
{
    build();
    EXPECT_EQ(controller()->getIntervals().splitterMsecs, MainControllersConstants::SplitterStoreDelayMsecs);
    EXPECT_EQ(controller()->getIntervals().reloadMsecs, MainControllersConstants::ReloadStreamsDelayMsecs);
    EXPECT_EQ(controller()->getIntervals().sessionStatusMsecs, MainControllersConstants::SessionStatusIntervalMsecs);
    EXPECT_EQ(controller()->getIntervals().screencastMsecs, 166);
}

// The recorder is created after build(), so custom events of the start-up do not get into the
// exact lists compared at the end.
TEST_F(HoldersFixture, IdentifierCallPostsTheTextAndTurnsHotKeysOffWhileOpen)
{
    build();
    PostedEvents posted;
    ModalBoxFixture boxes;
    // Starts as true, so the test also fails when the dialog did not open and the answer below was
    // not run.
    bool enabledWhileOpen = true;
    boxes.answerNextWith([&](QWidget *box) {
        enabledWhileOpen = isDeviceActionsEnabled();
        auto *dialog = qobject_cast<QLineEditDialog *>(box);
        ASSERT_NE(dialog, nullptr);
        // Two entries are made in the same dialog: the empty one must post nothing and CAM1 one
        // event. The dialog stays open in between and closes with the reject.
        emit dialog->returnPressed(QString());
        emit dialog->returnPressed(QStringLiteral("CAM1"));
        dialog->reject();
    });
    setDeviceActionsEnabled(true);
    controller()->showIdentifierCallDialog();
    // The call is posted, not sent, so it has to be delivered here before the recorder can have
    // seen it.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(isDeviceActionsEnabled());
    // One event in all, for two entries. Its number lies above QEvent::User, which is 1000, and so
    // passes the recorder's filter.
    EXPECT_EQ(posted.types, (QList<int>{1800}));
    EXPECT_EQ(posted.identifiers, (QStringList{"CAM1"}));
}

// The window is made much wider than the picture's shape, so that scaling it to the full width
// leaves bands above and below. At 512 by 200 it becomes 1024 by 400 in a picture 800 high, with
// the bands 200 rows each.
TEST_F(HoldersFixture, ScreencastWritesScaledCentredPicturesWhileTheSessionRuns)
{
    FoldersGuard folders;
    TvTest::TempDir temp;
    AppPathsTesting::setScreencastDirectory(QDir(QString::fromStdString(temp.path())));
    build();
    controller()->setIntervals(shortIntervals());
    // A minimum size of the window would otherwise stop it from becoming this low.
    window->setMinimumSize(0, 0);
    window->resize(512, 200);
    window->show();
    // Called by name through the meta-object, which works only while the method stays a slot or is
    // otherwise invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(controller(), "setActivateScreenCast", Q_ARG(bool, true)));
    ModalBoxFixture boxes;
    // With the short intervals the abort question comes up after 50 ms; cancelling it keeps the
    // session running while the pictures are written.
    boxes.answerNextWith(QMessageBox::Cancel);
    controller()->startViewSession();
    ASSERT_TRUE(controller()->isViewSessionActive());
    const QDir folder(getScreencastDirectory().filePath(controller()->getViewSessionName()));
    // Two pictures are needed to show that the timer repeats. The folder bears the session's name,
    // so its path can be formed only after the start.
    ASSERT_TRUE(waitFor([&] { return folder.entryList(QDir::Files).size() >= 2; }, 5000));
    // Stopped before the files are listed, so the list no longer grows while it is checked.
    controller()->stopViewSession();
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    const QRegularExpression pattern(QStringLiteral("^\\d{10}-\\d{6}\\.jpg$"));
    for (const QString &name : files)
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
    QImage picture(folder.filePath(files.first()));
    ASSERT_EQ(picture.size(), QSize(1024, 800));
    // Wider than high: black bands above and below, the window in the middle.
    EXPECT_LT(qGray(picture.pixel(512, 5)), 16);
    // JPEG is lossy, so black is tested as "darker than 16" and not as zero. The bright side asks
    // for more than 64, which relies on the window being light in its middle column.
    EXPECT_LT(qGray(picture.pixel(512, 794)), 16);
    // The window's own pixels fill the middle row, scaled to the full width.
    const QImage grabbed = window->grab().toImage();
    const int height = grabbed.height() * 1024 / grabbed.width();
    // Makes sure there are bands at all; a window close to the picture's own shape would fill the
    // rows tested above.
    ASSERT_LT(height, 790);
    EXPECT_GT(qGray(picture.pixel(512, 400)), 64);
    // Three rows on either side of the upper edge, to stay clear of the blur there: with a scaled
    // height of 400 the edge is at row 200, so row 197 must be dark and row 203 light.
    EXPECT_LT(qGray(picture.pixel(512, (800 - height) / 2 - 3)), 16);
    EXPECT_GT(qGray(picture.pixel(512, (800 - height) / 2 + 3)), 64);
    EXPECT_FALSE(controller()->isViewSessionActive());
}

TEST_F(HoldersFixture, ScreencastFolderFailureIsLoggedAndTheTimerGoesOn)
{
    FoldersGuard folders;
    TvTest::TempDir temp;
    const QString blocker = QString::fromStdString(temp.path()) + QStringLiteral("/file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The screencast folder is set to a plain file. A session folder cannot be created below a
    // file, whatever rights the test runs with.
    AppPathsTesting::setScreencastDirectory(QDir(blocker));
    build();
    controller()->setIntervals(shortIntervals());
    window->show();
    controller()->setActivateScreenCast(true);
    QtMessageCapture messages;
    ModalBoxFixture boxes;
    // A default answer rather than a single one, since the abort question may return while the
    // messages are awaited.
    boxes.setDefaultAnswer(ModalBoxFixture::DefaultAnswer::Reject);
    controller()->startViewSession();
    ASSERT_TRUE(waitFor(
        [&] {
            // One message would show the failure; the second shows that the timer still ticks
            // after it.
            return messages.count(QtCriticalMsg, QStringLiteral("[GUI] Cannot create directory for screencast")) >= 2;
        },
        5000));
    controller()->stopViewSession();
}

TEST_F(HoldersFixture, AbortCountdownRenewsOnCancelAndTriggersStopAtItsEnd)
{
    build();
    controller()->setIntervals(shortIntervals());
    int stops = 0;
    QAction *stop = window->getApplicationActions()->getActionVideoStop();
    // Something plays: Stop is usable.
    stop->setEnabled(true);
    QObject::connect(stop, &QAction::triggered, [&] { ++stops; });
    ModalBoxFixture boxes;
    // The queued Cancel goes to the first box. Later ones are left unanswered, so that their
    // countdown of one second can run out.
    boxes.setDefaultAnswer(ModalBoxFixture::DefaultAnswer::Leave);
    boxes.answerNextWith(QMessageBox::Cancel);
    controller()->startViewSession();
    // The first box is cancelled: the session goes on and asks again; the second runs out.
    ASSERT_TRUE(waitFor([&] { return stops == 1; }, 10000)) << boxes.titles().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(boxes.count(), 2);
    EXPECT_EQ(boxes.records().first().title, QStringLiteral("Aborting session"));
    EXPECT_TRUE(
        boxes.records().first().text.startsWith(QStringLiteral("The session will be automatically aborted in")));
    controller()->stopViewSession();
}

// ---- with a user session

class SessionFixture : public HoldersFixture
{
protected:
    // One server serves the whole suite. A failed start is only noted here and reported by the
    // assertion in SetUp(), so each test fails with a clear reason.
    static void SetUpTestSuite()
    {
        server = new TvTest::UserSessionPeer();
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // Prepares what a login would have left behind: the HTTP connector, the session's folders and
    // the active flag. What it replaces in the process is kept in members for TearDown(). Tests
    // then call openSession() before build(), because the first status check belongs to the
    // start-up.
    void SetUp() override
    {
        HoldersFixture::SetUp();
        ASSERT_TRUE(serverStarted);
        // The server outlives the single test, so the requests and scripted answers of the
        // previous one are dropped.
        ASSERT_TRUE(server->reset());
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Read before the module's connector is installed, since afterwards the default would
        // already be the new one.
        previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        access.document = [] { return QByteArray("<configuration/>"); };
        // The session's own folders, as the login makes them.
        const QString configuration = QString::fromStdString(home.path()) + QStringLiteral("/config");
        QDir().mkpath(configuration);
        previousHome = qgetenv("HOME");
        // Home points into the temporary folder before the directories are initialised, which
        // keeps the session's files out of the real home.
        qputenv("HOME", QByteArray::fromStdString(home.path()));
        initApplicationDirectories(QDir(configuration));
        initUserSessionDirectories(QString::fromLatin1(TvTest::UserSessionPeerDefaults::Uuid));
        setUserSessionActive(true);
        setRestartRequested(false);
        // The server takes a dataset only with the program's version.
        previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
    }
    // The base fixture is taken down first, and only then are the session service and the
    // process-wide settings withdrawn. The service is dropped here for all tests, so none has to
    // close what openSession() set.
    void TearDown() override
    {
        HoldersFixture::TearDown();
        setUserSessionServiceController({});
        TkCore::IHttpConnector::setDefaultConnector(previousConnector);
        setUserSessionActive(false);
        qputenv("HOME", previousHome);
        QCoreApplication::setApplicationVersion(previousVersion);
    }
    // The login travels in the URL itself; only the port differs between the running server and an
    // unreachable one.
    static QUrl url(int port)
    {
        QUrl u(QStringLiteral("http://127.0.0.1/"));
        u.setPort(port);
        u.setUserName(QString::fromLatin1(TvTest::UserSessionPeerDefaults::User));
        u.setPassword(QString::fromUtf8(TvTest::Secrets::DevicePassword));
        return u;
    }
    void openSession(bool reachable)
    {
        // A port nobody listens on: the peer's own, after it was taken down, is not reused here.
        setUserSessionServiceController(QSharedPointer<UserSessionServiceController>(
            new UserSessionServiceController(url(reachable ? server->port : unusedPort()), access)));
    }
    // Port 0 lets the system choose a free one. The number is read before the probe is destroyed,
    // and its destruction closes the port again, so a connection to it finds no listener.
    static int unusedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static TvTest::UserSessionPeer *server;
    static bool serverStarted;
    TkCore::IHttpConnector *previousConnector = nullptr;
    // What the session clients upload.
    UserSessionConfigurationAccess access;
    TvTest::TempDir home;
    QByteArray previousHome;
    QString previousVersion;
};

TvTest::UserSessionPeer *SessionFixture::server = nullptr;
bool SessionFixture::serverStarted = false;

// First the check at start-up, then the one on the timer. The status is waited for, as the check
// runs in a worker and its answer comes after build() has returned.
TEST_F(SessionFixture, SessionStatusFollowsTheServerAtInitAndOnTheTimer)
{
    openSession(true);
    build();
    QAction *status = window->getApplicationActions()->getActionUserSessionStatus();
    ASSERT_TRUE(waitFor([&] { return status->text() == QStringLiteral("Connected"); }, 10000));
    EXPECT_EQ(status->toolTip(), QStringLiteral("Connected as operator"));
    EXPECT_EQ(window->getApplicationActions()->getActionQuit()->text(), QStringLiteral("Logout"));
    // The server goes away: the next tick of the timer sees it.
    controller()->setIntervals(shortIntervals());
    // Replaces the service under the running controller. Nothing else asks for a check, so the
    // change to "Disconnected" has to come from the 100 ms timer.
    setUserSessionServiceController(
        QSharedPointer<UserSessionServiceController>(new UserSessionServiceController(url(unusedPort()), access)));
    ASSERT_TRUE(waitFor([&] { return status->text() == QStringLiteral("Disconnected"); }, 10000));
    EXPECT_EQ(status->toolTip(), QStringLiteral("Currently disconnected"));
}

TEST_F(SessionFixture, SlowServerCheckLeavesTheInterfaceResponsive)
{
    openSession(true);
    // Set before build(), since the first check starts there and is the one to be slowed down.
    server->control("/_control/slow", "{\"seconds\": 1.5}");
    build();
    // The check waits for the server in its worker: the GUI thread is back at once.
    QElapsedTimer clock;
    clock.start();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    ASSERT_TRUE(waitFor([&] { return !controller()->isSessionCheckRunning(); }, 10000));
    // In 1.5 seconds a 50 ms timer can tick about 30 times; 10 leaves room for a busy machine. A
    // blocked GUI thread would stay far below, because a QTimer does not make up for missed ticks.
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(window->getApplicationActions()->getActionUserSessionStatus()->text(), QStringLiteral("Connected"));
    // The server is shared by the suite, so the delay must not stay on for the tests that follow.
    server->control("/_control/slow", "{\"seconds\": 0}");
}

TEST_F(SessionFixture, NoPeriodicCheckRunsWhileTheQuitUsesTheClient)
{
    openSession(true);
    build();
    // The start-up's own check has to be over, or its status request could fall among those of the
    // quit.
    ASSERT_TRUE(waitFor([&] { return !controller()->isSessionCheckRunning(); }, 10000));
    QWindowMainController::Intervals intervals = shortIntervals();
    // At 20 ms against answers of 0.3 s, the timer comes due about 15 times during a single
    // request, so a check that was not held back would almost surely show in the paths.
    intervals.sessionStatusMsecs = 20;
    controller()->setIntervals(intervals);
    // Every answer takes a while: the timer ticks many times inside the upload's loop.
    ASSERT_TRUE(server->reset());
    server->control("/_control/slow", "{\"seconds\": 0.3}");
    // An empty list of exports, so the quit asks no question that would need an answer.
    setRecordingExportList(RecordingExportList::create());
    EXPECT_TRUE(quitInMainLoop());
    server->control("/_control/slow", "{\"seconds\": 0}");
    // The quit's own check, then the upload with no status request of the timer in between.
    const QStringList paths = server->paths();
    const qsizetype create = paths.indexOf(QStringLiteral("create"));
    // Rules out both -1, no upload at all, and 0, no request before it; the next line reads the
    // entry at create - 1.
    ASSERT_GT(create, 0) << paths.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(paths.at(create - 1), QStringLiteral("status"));
    // Compares everything from "create" to the end, so a single status request between or after
    // the upload's steps fails the test.
    EXPECT_EQ(paths.mid(create), (QStringList{"create", "add_file", "finalize"}));
}

// One way through the quit. expectedResult is also the expected restart flag, and removeExports
// both sets the check box and tells whether the export files should be gone afterwards.
struct QuitCase {
    const char *name;
    bool reachable;
    bool withExport;
    QMessageBox::StandardButton answer; // for the question, when it shows
    bool removeExports;
    bool uploadRefused;
    bool expectedResult;
    bool expectQuestion;
    bool expectDisconnected;
    bool expectUpload;
};

// Each case runs the whole course: fresh server state, folders and files, a new window, the quit,
// the checks. "cancelled", for example, has exports, so the question shows; Cancel makes the quit
// return false, with no upload, the restart flag still off and all files in place.
TEST_F(SessionFixture, QuitInAUserSession)
{
    const QuitCase cases[] = {
        {"no local exports", true, false, QMessageBox::NoButton, false, false, true, false, false, true},
        {"cancelled", true, true, QMessageBox::Cancel, false, false, false, true, false, false},
        {"ok", true, true, QMessageBox::Ok, false, false, true, true, false, true},
        {"ok removing exports", true, true, QMessageBox::Ok, true, false, true, true, false, true},
        {"server unreachable", false, false, QMessageBox::NoButton, false, false, true, false, true, false},
        {"upload refused", true, false, QMessageBox::NoButton, false, true, false, false, false, true},
    };
    for (const QuitCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        // The refusal is scripted after the reset, which would otherwise drop it. The request
        // still reaches the server, so this case expects an upload and a failed quit together.
        if (c.uploadRefused)
            server->script(UserSessionServiceController::CreatePath, 500);
        // Declared inside the loop, so the folders are put back and the temporary files removed
        // before the next case begins.
        FoldersGuard folders;
        TvTest::TempDir temp;
        const QString exportsFolder = QString::fromStdString(temp.path()) + QStringLiteral("/exports");
        QDir().mkpath(exportsFolder);
        AppPathsTesting::setExportDirectory(QDir(exportsFolder));
        // Names the program gives its own downloads (record 7), a user session's apart from the
        // computer's (record 8): only those are ever removed.
        const QString inside = exportsFolder + QStringLiteral("/DL7_export.mkv");
        const QString sessionInside = exportsFolder + QStringLiteral("/DLs8_export.mkv");
        const QString outside = QString::fromStdString(temp.path()) + QStringLiteral("/notes.txt");
        for (const QString &path : {inside, sessionInside, outside}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        auto exports = RecordingExportList::create();
        if (c.withExport) {
            // The third record carries a known id but points outside the export folder. That file
            // has to survive even when the user asks for the exports to be removed.
            for (const auto &[id, path] : {std::pair<uint32_t, QString>{7, inside}, {8, sessionInside}, {7, outside}}) {
                auto record = RecordingExport::create();
                record->setId(id);
                record->setDownloadFilePath(path);
                exports->append(record);
            }
        }
        setRecordingExportList(exports);
        openSession(c.reachable);
        // A successful case leaves the flag set, so it is cleared for the next one; otherwise
        // "cancelled" or "upload refused" could see the value of an earlier quit.
        setRestartRequested(false);
        build();
        ModalBoxFixture boxes;
        // An answer is queued only when the question is due, since a leftover one would go to
        // another box, such as the error after a refused upload.
        if (c.expectQuestion)
            boxes.answerNextWith([&](QWidget *box) {
                auto *question = qobject_cast<QMessageBox *>(box);
                ASSERT_NE(question, nullptr);
                if (question->checkBox())
                    question->checkBox()->setChecked(c.removeExports);
                question->button(c.answer)->click();
            });
        const bool result = quitInMainLoop();
        EXPECT_EQ(result, c.expectedResult) << boxes.texts().join(QLatin1Char('|')).toStdString() << " / "
                                            << server->paths().join(QLatin1Char(' ')).toStdString();
        // In a user session, quitting leads to a restart, so the flag follows the result: set
        // after a successful quit, still clear after a cancelled or refused one.
        EXPECT_EQ(isRestartRequested(), c.expectedResult);
        QStringList titles = boxes.titles();
        EXPECT_EQ(titles.contains(QStringLiteral("Quit application")), c.expectQuestion);
        EXPECT_EQ(titles.contains(QStringLiteral("Disconnected")), c.expectDisconnected);
        if (c.expectDisconnected)
            EXPECT_TRUE(boxes.texts().contains(
                QStringLiteral("You have been disconnected from user session server.\nYou will be disconnected, but "
                               "some parameters modified during this session may not have been saved. ")));
        const bool uploaded = !server->requestsTo(UserSessionServiceController::CreatePath).isEmpty();
        EXPECT_EQ(uploaded, c.expectUpload);
        if (c.uploadRefused) {
            // The error box, with a text, and nothing else.
            ASSERT_EQ(boxes.count(), 1) << titles.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(boxes.records().first().kind, TvTest::ModalBoxRecord::Kind::MessageBox);
            EXPECT_FALSE(boxes.records().first().text.isEmpty());
        }
        // Only the program's export inside the export folder goes.
        EXPECT_EQ(QFile::exists(inside), !c.removeExports);
        EXPECT_EQ(QFile::exists(sessionInside), !c.removeExports);
        EXPECT_TRUE(QFile::exists(outside));
        // The window goes at the end of each case, before the folder guard and the temporary
        // folder do and before the next build().
        teardown();
    }
}

} // namespace WindowMainControllerTestCases

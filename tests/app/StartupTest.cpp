/*
 * Checks start-up, shutdown and restart of the program as a whole, in this process through the
 * fixture's run() and as a separate process for command-line options and the language choice. A
 * typical test seeds a folder or database, runs, copies what it needs from the live window inside
 * the callback and checks the copies once run() has returned, along with the recorded message
 * boxes and the log. Tests that loop over cases with one fixture wipe HOME and clear the boxes
 * between them. Many checks compare log lines as whole text, so a reworded message in the program
 * needs a change here too.
 */
#include "StartupFixture.h"

#include "app/EntryPoint.h"
#include "app/SignalQuit.h"
#include "app/StartupLock.h"
#include "app/events/StreamEvents.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QPasswordDialog.h"
#include "gui/main/views/QUserLoginDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "model/QMediaItemsIdentifier.h"
#include "services/threads/TaskThread.h"
#include "support/QError.h"
#include "support/QUserEvent.h"
#include "support/SecretSettings.h"
#include "toolkit/system/GlobalMutex.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <utime.h>

namespace
{

using AppTest::StartupTest;

// Reads the first column of the top-level rows, of the category model and the media model alike.
// item() is null for a cell never set, so each row must hold an item.
QStringList categoryTexts(QStandardItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row)->text();
    return texts;
}

// Replaces what the file held; its folder must exist already. The destructor closes the file, so
// the bytes are on disk when this returns. A failed open ends this helper alone, and the calling
// test goes on with the failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The reference picture of a plain first run: models, window, folders, log order and the globals
// left behind. The configuration is empty but for the database, which SetUp has already made to
// hold the service port.
TEST_F(StartupTest, EmptyConfigurationBuildsTheFolderTreeTheCategoriesAndMyComputer)
{
    QStringList categories;
    QList<int> masks;
    QList<bool> iconsFound;
    QStringList media;
    QString title;
    bool windowVisible = false;
    int categoryRows = 0;
    int sourceRows = 0;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        QStandardItemModel *model = view.models->getCategoryModel();
        categories = categoryTexts(model);
        for (int row = 0; row < model->rowCount(); ++row) {
            masks << model->item(row)->data(Qt::UserRole + 1).toInt();
            iconsFound << !model->item(row)->icon().isNull();
        }
        media = categoryTexts(view.models->getMediaModel());
        title = view.window->windowTitle();
        windowVisible = view.window->isVisible();
        // The media list panel lists the configuration through its controller's proxies.
        QMediaSelectorView *selector = view.window->getMediaSelectorView();
        // -1 tells a view without a model from one whose model has no rows.
        categoryRows = selector->getCategoryView()->model() ? selector->getCategoryView()->model()->rowCount() : -1;
        sourceRows = selector->getServerView()->model() ? selector->getServerView()->model()->rowCount() : -1;
    }));
    // The values below were filled in by the callback; without a main loop they would still be the
    // defaults, so the test stops here.
    ASSERT_TRUE(mainLoopRan);
    EXPECT_EQ(categories,
              (QStringList{"All", "Servers", "Mosaics", "Cycles", "Multi-views", "Maps", "Devices", "Other sources"}));
    EXPECT_EQ(masks, (QList<int>{254, 8, 2, 16, 32, 128, 4, 64}));
    // Each category has a bit of its own, so the sum equals the bits combined: 254 is all of the
    // low eight bits except 1. A new category needs a new bit, and the mask of "All" has to grow
    // with it.
    EXPECT_EQ(masks.first(), 8 + 2 + 16 + 32 + 128 + 4 + 64);
    EXPECT_EQ(iconsFound, QList<bool>(8, true));
    EXPECT_EQ(media, QStringList{"My Computer"});
    EXPECT_EQ(title, QStringLiteral("Talvenor - Talvenor Viewer - v4.4.1"));
    EXPECT_TRUE(windowVisible);
    EXPECT_EQ(categoryRows, 8);
    // "All" is chosen at start; its mask leaves out the text entry "My Computer".
    EXPECT_EQ(sourceRows, 0);
    EXPECT_EQ(boxes->count(), 0);

    const QDir folder(configuration());
    for (const char *name :
         {"db.sqlite", "logs", "overview", "search_event_histories", "cache", "cache/http", "cache/map"})
        EXPECT_TRUE(folder.exists(QString::fromLatin1(name))) << name;
    // A plain start leaves these unmade, so a start-up step that begins to create one of them
    // shows here.
    for (const char *name : {"export", "screencast", "maps", "reports", "sound", "users_sessions", "secrets.ini"})
        EXPECT_FALSE(folder.exists(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(QDir(configuration() + "/cache/http").isEmpty());
    EXPECT_EQ(SecretSettings::fileName(), configuration() + QStringLiteral("/secrets.ini"));

    const QStringList files = logFiles();
    ASSERT_EQ(files.size(), 1) << files.join(',').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\dh\\d\\dm\\d\\ds\\.log$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    const QStringList lines = logLines();
    QString missing;
    // The order is the point: the lists load before the GUI starts, and on the way out the threads
    // end before the module list and the database are disposed, in that order. Further lines in
    // between do not matter to inOrder().
    EXPECT_TRUE(inOrder(lines,
                        {"[Main] Initializing module list",
                         "[Main] Initializing database",
                         "[Main] Loading media item in model",
                         "[Main] Number of stream media is 1",
                         "[Main] Loading recording export item in model",
                         "[Main] Number of recording export is 0",
                         "[Main] Loading service infos item in model",
                         "[Main] Number of services is 0",
                         "[Main] Starting audio output thread",
                         "[Main] Initializing GUI",
                         "[Main] Starting the main loop",
                         "[GUI] Closing application",
                         "[Main] Exiting the main loop",
                         "[Main] Waiting end of command service thread",
                         "[Main] Waiting end of long task thread",
                         "[Main] Waiting end of fast task thread",
                         "[Main] Waiting end of device manager thread",
                         "[Main] Waiting end of acquisitions thread pool",
                         "[Main] Waiting end of the audio output thread",
                         "[Main] Disposing module list",
                         "[Main] Disposing database",
                         "[Main] Shutdown application"},
                        &missing))
        << missing.toStdString();
    // The lines before the logs folder existed reached the console only.
    for (const QString &early :
         {QStringLiteral("[Main] Starting application"),
          QStringLiteral("[Main] System ideal thread count is %1").arg(QThread::idealThreadCount())})
        EXPECT_FALSE(lines.contains(early)) << early.toStdString();
    EXPECT_FALSE(QFile::exists(configuration() + "/logs/error.log"));

    // After the run: model lists released, the lock free again, preferences kept.
    EXPECT_TRUE(getNamedDeviceList().isNull());
    EXPECT_TRUE(getMosaicMediaList().isNull());
    // Not all globals are emptied: the preferences and the pointer to the fast task thread outlive
    // the run, and other tests read them after it.
    EXPECT_FALSE(getPreferences().isNull());
    EXPECT_FALSE(getFastTaskThread().isNull());
    // Taking the lock shows that the run gave it back. It is released again at once, as this
    // process goes on to other tests.
    ASSERT_TRUE(TkSystemInfo::acquireGlobalMutex("Talvenor-viewer"));
    TkSystemInfo::releaseGlobalMutex();
}

TEST_F(StartupTest, ProgramResourcesAreThereAndTheStyleSheetStaysInForce)
{
    for (const char *name :
         {":/logos/logo-about.jpg", ":/stylesheet.css", ":/Talvenor-viewer.png", ":/ts/fr.qm", ":/ts/sv.qm"})
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QPixmap(QStringLiteral(":/logos/logo-about.jpg")).isNull());
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The application object is shared by the tests of this process, so the style sheet the run
    // sets is taken off again at the end.
    const QString before = application->styleSheet();
    // The theme colour shows on the main tool bar, right of its buttons.
    QColor barColour;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        auto *bar = view.window ? view.window->findChild<QToolBar *>(QStringLiteral("mainMenuBar")) : nullptr;
        if (!bar)
            return;
        // Two pixels in from the right edge at half height: in a grab of 800 by 40 that is pixel
        // (798, 20). Without a bar the colour stays invalid, whose name is "#000000", and the
        // comparison below fails.
        const QImage shot = bar->grab().toImage();
        barColour = shot.pixelColor(shot.width() - 2, shot.height() / 2);
    }));
    EXPECT_TRUE(application->styleSheet().contains(QStringLiteral("QToolBar#mainMenuBar")));
    EXPECT_EQ(barColour.name(), QStringLiteral("#1f3b5c"));
    application->setStyleSheet(before);
}

// The offscreen platform of the tests has no windows the native output could
// show in: the run takes the Qt output without reporting a failed load.
TEST_F(StartupTest, WithoutNativeWindowsTheRunLogsNoFailedVideoOutputLoad)
{
    ASSERT_TRUE(run());
    const QStringList lines = logLines();
    // An empty log would pass the next check without proving anything.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("[VideoOutput::DirectDraw] Library loading failed")).isEmpty())
        << lines.join(QLatin1Char('\n')).toStdString();
}

// Starts twice on the same folder. The first run leaves a complete configuration, and a file put
// into the HTTP cache between the two shows that the second start empties it.
TEST_F(StartupTest, ASecondRunReusesTheFolderAndKeepsItsOneLogPerOpening)
{
    ASSERT_TRUE(run());
    // Tells only whether the first run left a readable database: the hash is checked for not being
    // empty and is not compared with a later one.
    const QByteArray firstDatabase = [&] {
        QFile file(configuration() + "/db.sqlite");
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    }();
    writeFile(configuration() + "/cache/http/stale", "x");
    ASSERT_TRUE(run());
    EXPECT_TRUE(mainLoopRan);
    EXPECT_TRUE(QDir(configuration() + "/cache/http").isEmpty());
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_FALSE(firstDatabase.isEmpty());
    // The second start found the database at its version: no migration ran.
    const QStringList lines = logLines();
    // Searched from the end, so that the latest start counts should the file hold more than one.
    // The slice runs from the database line up to the media line; a missing line gives -1, which
    // the two ASSERTs catch before mid() uses it.
    const qsizetype from = lines.lastIndexOf(QStringLiteral("[Main] Initializing database"));
    const qsizetype to = lines.indexOf(QStringLiteral("[Main] Loading media item in model"), from);
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    const QStringList between = lines.mid(from, to - from);
    EXPECT_EQ(between.filter(QStringLiteral("[DbEvolution] Current database version is")).size(), 1);
    for (const QString &line : between)
        EXPECT_FALSE(line.endsWith(QStringLiteral(" installed"))) << line.toStdString();
}

struct FolderFailure {
    const char *name;
    const char *blocked; // made a file, relative to the configuration folder ("" for the folder itself)
    // The exact text of the box. An empty string still expects a box, one without text.
    const char *text;
    bool databaseStep;
};

// Puts a plain file where each start-up folder belongs, one case at a time. The start has to stop
// with exactly one box, before the database stage, and the shutdown may undo only stages that ran.
TEST_F(StartupTest, FolderFailuresShowTheirBoxAndUndoOnlyWhatRan)
{
    const FolderFailure cases[] = {
        {"configuration folder", "", "Cannot initialize a user directory.", false},
        {"logs", "logs", "", false},
        {"search histories", "search_event_histories", "", false},
        {"overview", "overview", "Cannot create overview directory.", false},
        {"map cache", "cache/map", "", false},
        {"http cache", "cache/http", "", false},
    };
    for (const FolderFailure &c : cases) {
        SCOPED_TRACE(c.name);
        // The wipe also takes away the database seeded in SetUp, which gives the check for a
        // missing db.sqlite its meaning: a file there would have been made by this run.
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        const QString blocked = QString::fromLatin1(c.blocked);
        if (blocked.isEmpty()) {
            // The block sits one level up, on the parent of the configuration folder, so the
            // folder cannot be made at all. A file in the place of the folder itself gets a longer
            // text, which the next test checks.
            writeFile(home() + "/Talvenor", "not a folder");
        } else {
            // Only the parents are made: for "cache/map" that is the cache folder, in which the
            // file map then takes the place of the folder.
            QDir().mkpath(QFileInfo(configuration() + "/" + blocked).path());
            writeFile(configuration() + "/" + blocked, "not a folder");
        }
        boxes->clear();
        EXPECT_TRUE(run());
        EXPECT_FALSE(mainLoopRan);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->records().first().title, QStringLiteral("Error dialog"));
        EXPECT_EQ(boxes->records().first().text, QString::fromLatin1(c.text));
        EXPECT_FALSE(QFile::exists(configuration() + "/db.sqlite"));
        EXPECT_FALSE(lastView.modelsReady);
        // In these two cases the logs folder could not be made, so there is no log file to read.
        if (blocked.isEmpty() || blocked == QLatin1String("logs"))
            continue;
        // The file log exists from the logs step on: no module or database stage ran, so none is undone.
        const QStringList lines = logLines();
        EXPECT_FALSE(lines.contains("[Main] Initializing module list"));
        EXPECT_FALSE(lines.contains("[Main] Initializing database"));
        EXPECT_FALSE(lines.contains("[Main] Disposing module list"));
        EXPECT_FALSE(lines.contains("[Main] Disposing database"));
        EXPECT_FALSE(lines.contains("[Main] Waiting end of command service thread"));
        EXPECT_TRUE(lines.contains("[Main] Shutdown application"));
    }
}

TEST_F(StartupTest, PlainFileWhereTheConfigurationFolderShouldBeIsNamedInTheBox)
{
    // SetUp has already made this a folder with a database in it, so it has to go before a file
    // can take its name.
    QDir(configuration()).removeRecursively();
    QDir().mkpath(QFileInfo(configuration()).path());
    writeFile(configuration(), "not a folder");
    EXPECT_TRUE(run());
    EXPECT_FALSE(mainLoopRan);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->records().first().title, QStringLiteral("Error dialog"));
    EXPECT_EQ(boxes->records().first().text,
              QStringLiteral("Cannot initialize a user directory: %1 is not a folder.").arg(configuration()));
    EXPECT_TRUE(QFileInfo(configuration()).isFile()) << "the file is left as it was";
    EXPECT_FALSE(lastView.modelsReady);
}

// Here the start fails one stage later than in the folder tests: the database stage has begun, so
// the module list and the database are disposed, but no thread was started and none is waited for.
TEST_F(StartupTest, DamagedDatabaseShowsAnEmptyBoxAndDisposesIt)
{
    QDir().mkpath(configuration());
    // Overwrites the seeded database. SQLite files begin with a fixed header text, so a block of
    // one repeated letter is not accepted as a database.
    writeFile(configuration() + "/db.sqlite", QByteArray(4096, 'Z'));
    EXPECT_TRUE(run());
    EXPECT_FALSE(mainLoopRan);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->records().first().title, QStringLiteral("Error dialog"));
    EXPECT_EQ(boxes->records().first().text, QString());
    const QStringList lines = logLines();
    QString missing;
    EXPECT_TRUE(inOrder(lines,
                        {"[Main] Initializing database", "[Main] Cannot initialize local database",
                         "[Main] Disposing module list", "[Main] Disposing database", "[Main] Shutdown application"},
                        &missing))
        << missing.toStdString();
    EXPECT_FALSE(lines.contains("[Main] Waiting end of command service thread"));
}

// The cache holds a file, a folder with a file in it and a link to a folder outside. Emptying has
// to go down into the real folder but remove the link as an entry, leaving its target's content
// alone.
TEST_F(StartupTest, HttpCacheIsEmptiedWithoutFollowingALinkOutside)
{
    const QString outside = QString::fromStdString(temp.path()) + "/outside";
    QDir().mkpath(outside);
    writeFile(outside + "/keep.txt", "kept");
    QDir().mkpath(configuration() + "/cache/http/sub");
    writeFile(configuration() + "/cache/http/cookie.txt", "c");
    writeFile(configuration() + "/cache/http/sub/more.txt", "m");
    ASSERT_TRUE(QFile::link(outside, configuration() + "/cache/http/linked"));
    EXPECT_TRUE(run());
    EXPECT_TRUE(mainLoopRan);
    EXPECT_TRUE(QDir(configuration() + "/cache/http").isEmpty());
    EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));
}

// The lock check comes before the password question. The seeded password would bring up a dialog
// if the start went on, and the box count would no longer be 1.
TEST_F(StartupTest, SingleInstanceHeldElsewhereShowsTheBoxAndAsksNoPassword)
{
    seedPreferences([](Preferences &p) {
        p.setPasswordHash(QCryptographicHash::hash("secret", QCryptographicHash::Sha1), 1);
        p.setQuickAccessLink(QString());
    });
    QProcess holder;
    // The flock tool takes an exclusive lock on the run's own lock file from another process and
    // then prints a word. Waiting for that output makes sure that the lock is held before the run
    // starts; the sleep keeps it held meanwhile.
    holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), runtime() + "/Talvenor-viewer.lock",
                                           QStringLiteral("-c"), QStringLiteral("echo held; sleep 60")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_TRUE(run());
    holder.kill();
    holder.waitForFinished();
    EXPECT_FALSE(mainLoopRan);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->records().first().text, QStringLiteral("Application is already running"));
    EXPECT_EQ(boxes->records().first().className, QStringLiteral("QMessageBox"));
    // Still empty as seeded: the start ended before the step that fills in the link. After a
    // rejected password, further down, the link is filled.
    EXPECT_TRUE(getPreferences()->getQuickAccessLink().isEmpty());
}

TEST_F(StartupTest, WithoutSingleInstanceTwoRunsCoexistAndTheLockIsLeftAlone)
{
    seedPreferences([](Preferences &p) { p.setStartupSingleInstance(false); });
    // This process holds the lock as another instance would.
    ASSERT_TRUE(TkSystemInfo::acquireGlobalMutex("Talvenor-viewer"));
    EXPECT_TRUE(run());
    EXPECT_TRUE(mainLoopRan);
    EXPECT_EQ(boxes->count(), 0);
    // Still held: the run neither took nor released it.
    QProcess probe;
    // With -n the tool does not wait: it ends with a code other than 0 when the lock is taken. It
    // opens the file anew in its own process, so it collides with the lock this process holds.
    probe.start(QStringLiteral("flock"),
                {QStringLiteral("-n"), runtime() + "/Talvenor-viewer.lock", QStringLiteral("true")});
    ASSERT_TRUE(probe.waitForFinished(10000));
    EXPECT_NE(probe.exitCode(), 0);
    TkSystemInfo::releaseGlobalMutex();
}

// The password has letters outside ASCII, so typed text and stored hash match only if the program
// hashes the UTF-8 bytes as well. The wrong text differs from it in a single letter, a for ä.
TEST_F(StartupTest, LockPasswordWrongTextKeepsTheDialogRightTextOpensTheWindow)
{
    const QString password = QStringLiteral("pässwörd");
    seedPreferences([&](Preferences &p) {
        p.setPasswordHash(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1), 1);
    });
    bool keptOpen = false;
    // Handles the lock dialog, the first box. The message about the wrong password comes up as a
    // second box while this function still runs, hence two records, with the message at index 1.
    boxes->answerNextWith([&](QWidget *box) {
        auto *dialog = qobject_cast<QPasswordDialog *>(box);
        ASSERT_NE(dialog, nullptr);
        dialog->getPasswordLineEdit()->setText(QStringLiteral("passwörd"));
        dialog->getUnlockButton()->click();
        keptOpen = dialog->isVisible();
        dialog->getPasswordLineEdit()->setText(password);
        dialog->getUnlockButton()->click();
    });
    EXPECT_TRUE(run());
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(mainLoopRan);
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->records().at(1).text, QStringLiteral("The entered password is not valid!"));
}

// Cancelling the lock dialog is an orderly way out: the result is true, the dialog is the only
// box, and the log names the abort.
TEST_F(StartupTest, RejectedLockPasswordAbortsWithoutABoxAndStillFillsTheQuickAccessLink)
{
    seedPreferences([](Preferences &p) {
        p.setPasswordHash(QCryptographicHash::hash("x", QCryptographicHash::Sha1), 1);
        p.setQuickAccessLink(QString());
    });
    boxes->answerNextWithReject();
    QString link;
    runHooks.beforeShutdown = [&](ApplicationRunView &) { link = getPreferences()->getQuickAccessLink(); };
    // Called directly because run() would put its own beforeShutdown in place of the one above,
    // which reads the link before the shutdown begins.
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    EXPECT_TRUE(runApplication(*application, true, false, runHooks));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->records().first().className, QStringLiteral("QPasswordDialog"));
    EXPECT_TRUE(logLines().contains("[Main] Abort application loading"));
    EXPECT_EQ(link, QStringLiteral("http://talvenor.example"));
}

// One button of the login dialog, given by object name, and what must follow: whether the main
// loop is reached and whether a user session exists then.
struct LoginCase {
    const char *name;
    const char *button;
    bool mainLoop;
    bool session;
};

// The two ways past the login dialog without an account: leaving ends the start, going on as a
// guest opens the window without a session. When the main loop is not reached, the callback does
// not run and the session values keep their defaults, which are the expected ones.
TEST_F(StartupTest, LoginDialogOutcomes)
{
    const LoginCase cases[] = {
        {"aborted", "exitButton", false, false},
        {"guest", "guestButton", true, false},
    };
    // A user connection needs the session server: SeededRun opens one.
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.name);
        // This drops the port seeded in SetUp as well; seedPreferences() then finds none in the
        // new database and picks another free one.
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        seedPreferences([](Preferences &p) {
            p.setUserSessionActivated(true);
            p.setUserSessionServerHost(QStringLiteral("127.0.0.1"));
            p.setUserSessionServerPort(1);
        });
        boxes->clear();
        const QString button = QString::fromLatin1(c.button);
        boxes->answerNextWith([button](QWidget *box) {
            auto *dialog = qobject_cast<QUserLoginDialog *>(box);
            ASSERT_NE(dialog, nullptr);
            dialog->getLoginLineEdit()->setText(QStringLiteral("operator"));
            dialog->findChild<QPushButton *>(button)->click();
        });
        bool windowSession = false;
        QSharedPointer<UserSessionServiceController> client;
        bool sessionFlag = false;
        EXPECT_TRUE(run([&](ApplicationRunView &view) {
            windowSession = view.window->isUserSessionMode();
            client = getUserSessionServiceController();
            sessionFlag = isUserSessionActive();
        }));
        EXPECT_EQ(mainLoopRan, c.mainLoop);
        EXPECT_EQ(boxes->count(), 1);
        EXPECT_EQ(windowSession, c.session);
        EXPECT_EQ(!client.isNull(), c.session);
        EXPECT_EQ(sessionFlag, c.session);
        if (!c.mainLoop) {
            EXPECT_TRUE(lastView.userAborted);
        }
        // The session globals belong to the process, so they are reset before the next case
        // starts.
        setUserSessionServiceController({});
        setUserSessionActive(false);
    }
}

// Start-up settings and the event types the application must then receive, in order, the
// recorder's marker included.
struct StartupItemsCase {
    const char *name;
    int mode;
    const char *items;
    bool fullscreen;
    bool autostart;
    QList<int> expected;
};

// Installed on the application as the main loop starts, in front of the
// program's filters: records the start-up's play (1201) and full-screen (1203)
// events as the application gets them, and a marker of its own posted then at
// normal priority, as every event the window and the start-up queue is.
class StartupEventsRecorder : public QObject
{
public:
    // Lies in the range Qt leaves to applications (1000 to 65535) and differs from the two types
    // recorded.
    static constexpr int Marker = 1999;

    void install()
    {
        QCoreApplication::instance()->installEventFilter(this);
        // Qt owns the posted event from here on and deletes it after delivery. If the recorder
        // goes first, Qt drops the event with it.
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(Marker)));
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const int type = event->type();
        if (watched == QCoreApplication::instance() && (type == 1201 || type == 1203)) {
            types << type;
            // The cast relies on the type number alone: an event numbered 1201 must be a
            // QStreamPlayEvent. The text is taken now, since the event does not outlive its
            // delivery.
            if (type == 1201)
                played << static_cast<QStreamPlayEvent *>(event)->items.toString();
        }
        // Returning false passes the event on, so recording does not change what the program does.
        return false;
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Type(Marker))
            return QObject::event(event);
        types << Marker;
        return true;
    }

    QList<int> types;
    QStringList played;
};

// Qt delivers posted events by priority, then by age. The marker is posted at normal priority just
// before the main loop; the play event must still come after it, which holds only if it was posted
// at a lower priority. The cases without autostart, with mode 0 or with an empty list expect the
// marker alone, even with full screen set.
TEST_F(StartupTest, StartupItemsComeAfterTheWindowsOwnEventsAndOnlyWhenAsked)
{
    const int marker = StartupEventsRecorder::Marker;
    const StartupItemsCase cases[] = {
        {"played", 1, "D5;S6;", false, true, {marker, 1201}},
        {"played full screen", 1, "D5;S6;", true, true, {marker, 1201, 1203}},
        {"no autostart", 1, "D5;S6;", true, false, {marker}},
        {"mode 0", 0, "D5;S6;", true, true, {marker}},
        {"empty list", 1, "", true, true, {marker}},
    };
    for (const StartupItemsCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        seedPreferences([&](Preferences &p) {
            p.setStartupItemsMode(c.mode);
            p.setStartupItems(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.items)));
            p.setStartupFullscreen(c.fullscreen);
        });
        QList<int> received;
        QStringList played;
        StartupEventsRecorder recorder;
        beforeMainLoop = [&](ApplicationRunView &) { recorder.install(); };
        // Looked at after the lowest-priority events had their turn.
        EXPECT_TRUE(run(
            [&](ApplicationRunView &) {
                // The GLib dispatcher runs no posted event inside this timer on its own.
                QCoreApplication::sendPostedEvents(nullptr, 0);
                QCoreApplication::processEvents();
                // Copied before the quit that follows this callback, so what arrives during the
                // shutdown does not count.
                received = recorder.types;
                played = recorder.played;
            },
            c.autostart));
        // The hook refers to this pass's recorder, which ends with the pass, so it must not stay
        // set for a later run.
        beforeMainLoop = {};
        QCoreApplication::instance()->removeEventFilter(&recorder);
        EXPECT_EQ(received, c.expected);
        if (c.expected.contains(1201)) {
            EXPECT_EQ(played, QStringList{QStringLiteral("D5;S6;")});
        }
    }
}

// Until the window's controllers exist, the start-up wires its view actions and its close.
TEST_F(StartupTest, ViewsAndServersSwitchTheViewAndClosingTheWindowEndsTheRunLikeQuit)
{
    QList<int> modes;
    bool closed = true;
    bool visibleAfterClose = false;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        QApplicationActions *actions = view.window->getApplicationActions();
        modes << view.window->getViewMode();
        actions->getActionViewServers()->trigger();
        modes << view.window->getViewMode();
        actions->getActionViewMediaList()->trigger();
        modes << view.window->getViewMode();
        closed = view.window->close();
        visibleAfterClose = view.window->isVisible();
    }));
    // The media list view is 2 and the servers view 3. The list would be empty had the callback
    // not run, so this check also covers the two flags below, whose first values equal the
    // expected ones.
    EXPECT_EQ(modes, (QList<int>{2, 3, 2}));
    // Without an exit password or a user session the close goes ahead and the run ends.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(visibleAfterClose);
    EXPECT_TRUE(logLines().contains(QStringLiteral("[GUI] Closing application")));
}

// Two files of the same age, one in the logs folder and one beside it, show that the purge goes by
// place as well as by age.
TEST_F(StartupTest, PurgeTimerRemovesOldLogsOnlyFromTheLogsFolder)
{
    QDir().mkpath(configuration() + "/logs");
    const QString old = configuration() + "/logs/2020-01-01_00h00m00s.log";
    const QString elsewhere = configuration() + "/old-notes.log";
    writeFile(old, "old");
    writeFile(elsewhere, "old too");
    // Forty days back; the loop below sets this as the access and modification time of both files,
    // since the age of a file just written would be zero.
    const QDateTime past = QDateTime::currentDateTime().addDays(-40);
    for (const QString &path : {old, elsewhere}) {
        struct utimbuf times;
        times.actime = times.modtime = past.toSecsSinceEpoch();
        ::utime(QFile::encodeName(path).constData(), &times);
    }
    int interval = 0;
    EXPECT_TRUE(run([&](ApplicationRunView &view) {
        interval = view.purgeTimer->interval();
        // Fires the signal by name instead of waiting a minute for the interval. With a direct
        // connection it is emitted within this call.
        QMetaObject::invokeMethod(view.purgeTimer, "timeout", Qt::DirectConnection);
        // The fast task thread does the purge (at once on an idle machine, seconds on a loaded one).
        QDeadlineTimer purged(30000);
        // The purge works on another thread, so this one may sleep between looks although its
        // event loop stands still. The deadline ends the wait if the file is not removed; the
        // check after the run then fails.
        while (QFile::exists(old) && !purged.hasExpired())
            QThread::msleep(10);
    }));
    EXPECT_EQ(interval, 60000);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_TRUE(logLines().contains("[Task] Event received: 1102"));
}

// Follows the policy both ways: a start replaces its entries with those of the preferences, and a
// change made during the run goes back to the preferences and from there into the next run.
TEST_F(StartupTest, PolicyEntriesComeFromThePreferencesAndChangesGoBack)
{
    // The form of a public key pin: 43 base64 characters and one "=" stand for 32 bytes, the
    // length of a SHA-256 hash.
    const QString pin = QStringLiteral("sha256//") + QString(43, QLatin1Char('A')) + QStringLiteral("=");
    seedPreferences([&](Preferences &p) {
        p.setSecurityPin(QStringLiteral("127.0.0.1"), 8443, pin);
        p.setBasicOverHttpAllowed(QStringLiteral("127.0.0.1"), 8080, true);
    });
    // An entry of another configuration must not survive the start.
    TkNetwork::HttpSecurityPolicy::instance().setPinnedPublicKey(TkCore::String("other.example"), 443,
                                                                 TkCore::String(pin.toLatin1().constData()));
    QString storedPin;
    QString pinAfterRemoval;
    bool basic = false;
    bool other = true;
    EXPECT_TRUE(run([&](ApplicationRunView &) {
        TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
        basic = policy.isBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), 8080);
        other = !policy.pinnedPublicKey(TkCore::String("other.example"), 443).isNull();
        storedPin = QString::fromLatin1(policy.pinnedPublicKey(TkCore::String("127.0.0.1"), 8443).c_str());
        const QString newPin = QStringLiteral("sha256//") + QString(43, QLatin1Char('B')) + QStringLiteral("=");
        policy.setPinnedPublicKey(TkCore::String("127.0.0.1"), 9443, TkCore::String(newPin.toLatin1().constData()));
        // Read right after the change: the preferences in memory follow at once, in the same call,
        // while the database is written later.
        EXPECT_EQ(getPreferences()->getSecurityPin(QStringLiteral("127.0.0.1"), 9443), newPin);
        policy.setPinnedPublicKey(TkCore::String("127.0.0.1"), 8443, TkCore::String());
        pinAfterRemoval = getPreferences()->getSecurityPin(QStringLiteral("127.0.0.1"), 8443);
    }));
    EXPECT_TRUE(basic);
    EXPECT_FALSE(other);
    EXPECT_EQ(storedPin, pin);
    EXPECT_TRUE(pinAfterRemoval.isEmpty());
    // Saved by the fast task thread before it ended: the next run has the new pin, not the removed one.
    bool newPinInForce = false;
    bool removedInForce = true;
    // Each start rebuilds the policy from the database, so the result here depends on what the
    // first run saved and not on entries left in memory.
    EXPECT_TRUE(run([&](ApplicationRunView &) {
        TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
        newPinInForce = !policy.pinnedPublicKey(TkCore::String("127.0.0.1"), 9443).isNull();
        removedInForce = !policy.pinnedPublicKey(TkCore::String("127.0.0.1"), 8443).isNull();
    }));
    EXPECT_TRUE(newPinInForce);
    EXPECT_FALSE(removedInForce);
}

// Two lock objects in one process stand for two starts. While the first holds the lock, the second
// gives up after its wait; once it is released, the same object succeeds.
TEST_F(StartupTest, StartupLockMakesASecondStartWaitThenGoOn)
{
    QDir().mkpath(configuration());
    StartupLock first;
    ASSERT_TRUE(first.acquire(configuration(), 0));
    StartupLock second;
    EXPECT_FALSE(second.acquire(configuration(), 100));
    first.release();
    EXPECT_TRUE(second.acquire(configuration(), 100));
    // A link in its place is refused, never followed.
    second.release();
    // The real lock file has to go first, since a link cannot be made under a name that is taken.
    // Nobody holds the lock by then, so the refusal below comes from the link.
    QFile::remove(configuration() + "/startup.lock");
    const QString target = QString::fromStdString(temp.path()) + "/target";
    writeFile(target, "keep");
    ASSERT_TRUE(QFile::link(target, configuration() + "/startup.lock"));
    StartupLock linked;
    EXPECT_FALSE(linked.acquire(configuration(), 0));
}

// The loop must call the run function again when a run ended with a restart requested, clear that
// request and pass the same options on. The first run asks for a restart, the second does not, so
// exactly two runs are expected.
TEST_F(StartupTest, RestartLoopRunsAgainOnlyWhenAsked)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ProgramOptions options;
    options.autostart = false;
    options.forceQtRendering = true;
    QList<std::pair<bool, bool>> seen;
    QList<TaskThread *> fastThreads;
    QList<bool> deviceActions;
    int runs = 0;
    const auto runFunction = [&](QApplication &app, bool autostart, bool forceQt) {
        seen << std::make_pair(autostart, forceQt);
        ++runs;
        // Copied into the hooks below by value: the counter goes on, but the timer of the first
        // run must still know that it belongs to the first.
        const bool restart = runs == 1;
        runHooks.mainLoopStarting = [restart, &fastThreads, &deviceActions](ApplicationRunView &view) {
            // The raw pointers serve to tell the two threads apart; they are compared and not
            // followed.
            fastThreads << getFastTaskThread().data();
            deviceActions << isDeviceActionsEnabled();
            QTimer::singleShot(0, view.application, [restart] {
                if (restart) {
                    setRestartRequested(true);
                    // As a configuration page recording a hot key leaves it.
                    setDeviceActionsEnabled(false);
                }
                QCoreApplication::exit(0);
            });
        };
        return runApplication(app, autostart, forceQt, runHooks);
    };
    EXPECT_EQ(EntryPoint::runLoop(*application, options, runFunction), 0);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, (QList<std::pair<bool, bool>>{{false, true}, {false, true}}));
    EXPECT_FALSE(isRestartRequested());
    // The second run put its own threads in the globals.
    ASSERT_EQ(fastThreads.size(), 2);
    EXPECT_NE(fastThreads[0], fastThreads[1]);
    EXPECT_EQ(getFastTaskThread().data(), fastThreads[1]);
    EXPECT_EQ(deviceActions, (QList<bool>{true, true})) << "each run starts with device actions on";
}

// One command line, the program name included, and the options it must yield.
struct OptionCase {
    QStringList arguments;
    bool autostart;
    bool forceQt;
    bool help;
    bool noSync;
    bool version;
};

// Options match by their exact spelling: another case, a value after "=", a shortened name or "-v"
// changes nothing, and an unknown word is passed over. The line holding "--help" alone shows that
// the first argument is read like the rest and not skipped as the program's name. Autostart is the
// one option that is on by default.
TEST(EntryPointOptions, OnlyExactOptionsCountAndRepeatsAreAllowed)
{
    const OptionCase cases[] = {
        {{"prog"}, true, false, false, false, false},
        {{"prog", "--no-autostart"}, false, false, false, false, false},
        {{"prog", "--No-Autostart", "--no-autostart=1", "--no-auto"}, true, false, false, false, false},
        {{"prog", "--force-qt-rendering", "--force-qt-rendering", "--disable-sync-thread"},
         true,
         true,
         false,
         true,
         false},
        {{"prog", "x", "--help", "--no-autostart"}, false, false, true, false, false},
        {{"--help"}, true, false, true, false, false},
        {{"prog", "--version", "--Version", "-v"}, true, false, false, false, true},
    };
    for (const OptionCase &c : cases) {
        const ProgramOptions options = EntryPoint::readOptions(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.autostart, c.autostart) << name;
        EXPECT_EQ(options.forceQtRendering, c.forceQt) << name;
        EXPECT_EQ(options.help, c.help) << name;
        EXPECT_EQ(options.disableSyncThread, c.noSync) << name;
        EXPECT_EQ(options.version, c.version) << name;
    }
}

struct QueryOptionCase {
    QStringList arguments;
    QString output;
    int exitCode;
};

// The program of a query option, without a display and with a home and runtime folder of its own.
QProcessEnvironment queryEnvironment(const TvTest::TempDir &temp)
{
    // Starts from the environment of the tests, so that library and search paths still hold, and
    // takes away what could lead the program to a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // HOME and the runtime folder are the same place, so a single look at the folder shows whether
    // the program wrote to either.
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(temp.path()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(temp.path()));
    return environment;
}

// "--help" and "--version" answer on the standard output alone, with nothing on the
// standard error and no display, and touch no folder.
TEST(EntryPointProgram, HelpAndVersionAnswerOnTheStandardOutputAloneWithoutADisplay)
{
    // The program ends each usage line with a line break, the last one too, while join() puts them
    // only in between.
    const QString usage = EntryPoint::usageLines().join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString version = QStringLiteral("Talvenor Viewer 4.4.1\n");
    const QueryOptionCase cases[] = {
        {{QStringLiteral("--no-autostart"), QStringLiteral("--help")}, usage, 255},
        {{QStringLiteral("--version")}, version, 0},
        {{QStringLiteral("--disable-sync-thread"), QStringLiteral("--version")}, version, 0},
        // "--help" wins, wherever it stands.
        {{QStringLiteral("--version"), QStringLiteral("--help")}, usage, 255},
    };
    for (const QueryOptionCase &c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        TvTest::TempDir temp;
        QProcess program;
        program.setProcessEnvironment(queryEnvironment(temp));
        // The path is a string literal set by the build, which QStringLiteral requires. The real
        // program is started because its exit code and its two output channels are what is
        // checked.
        program.start(QStringLiteral(TV_VIEWER_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForFinished(30000)) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), c.exitCode) << name;
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).toStdString(), c.output.toStdString()) << name;
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()).toStdString(), std::string()) << name;
        EXPECT_TRUE(QDir(QString::fromStdString(temp.path())).isEmpty()) << name;
    }
    // The six lines the usage always had, in their order, then the version option.
    const QStringList lines = EntryPoint::usageLines();
    // Stops before the lines are read by index.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Usage: Talvenor Viewer [OPTION...]"));
    EXPECT_EQ(lines[2], QStringLiteral("  --help                Show this help"));
    EXPECT_EQ(lines[5], QStringLiteral("  --force-qt-rendering   Force Qt rendering"));
    EXPECT_EQ(lines[6], QStringLiteral("  --version              Show the version"));
}

// An answer that cannot be written (a full disk) is no answer: the program says so on the standard error and ends
// with a failure, as GNU programs do, instead of ending well with nothing written.
TEST(EntryPointProgram, HelpAndVersionReportAnOutputThatCannotBeWritten)
{
    // Each write to this device fails as on a full disk, so the case needs no real disk to fill
    // up.
    ASSERT_TRUE(QFileInfo(QStringLiteral("/dev/full")).isWritable()) << "the full device is missing";
    const QStringList cases[] = {{QStringLiteral("--version")}, {QStringLiteral("--help")}};
    for (const QStringList &arguments : cases) {
        const std::string name = arguments.join(' ').toStdString();
        TvTest::TempDir temp;
        QProcess program;
        program.setProcessEnvironment(queryEnvironment(temp));
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(TV_VIEWER_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForFinished(30000)) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), EXIT_FAILURE) << name;
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        // Expects one line: the program's file name, ": write error: " and a reason. The reason is
        // left open, as the system's wording may depend on the language; counting the line breaks
        // rules out a second line.
        EXPECT_TRUE(error.startsWith(QFileInfo(QStringLiteral(TV_VIEWER_PROGRAM)).fileName() +
                                     QStringLiteral(": write error: ")) &&
                    error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1)
            << name << ": " << error.toStdString();
        EXPECT_TRUE(QDir(QString::fromStdString(temp.path())).isEmpty()) << name;
    }
}

} // namespace

namespace
{

// A locale and two of the texts its catalogue must give, written in UTF-8.
struct CatalogueCase {
    const char *locale;
    const char *all;
    const char *errorTitle;
};

// Loads the catalogues from the program's resources and asks for texts with and without a
// translation. Some locales name a country, others the language alone; "fr_FR" and "fr" must both
// end at the French one.
TEST(Translations, CataloguesOfTheProgramTranslateTheCategoriesAndTheErrorTitle)
{
    const CatalogueCase cases[] = {
        {"fr_FR", "Tous", "Erreur"},
        {"sv_SE", "Alla", "Felmeddelande"},
        {"fr", "Tous", "Erreur"},
    };
    for (const CatalogueCase &c : cases) {
        QTranslator translator;
        // As the start-up loads it: the full locale name, falling back to the language.
        ASSERT_TRUE(translator.load(QString::fromLatin1(c.locale), QStringLiteral(":/ts/"))) << c.locale;
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(QCoreApplication::translate("Main", "All"), QString::fromUtf8(c.all)) << c.locale;
        EXPECT_EQ(TsHelper::getErrorDialogTitle(), QString::fromUtf8(c.errorTitle)) << c.locale;
        // Taken off before the next case, so that one language cannot answer for another.
        QCoreApplication::removeTranslator(&translator);
    }
    // German and Spanish, once their catalogues are in the tree, load the same way from a country's locale.
    for (const char *locale : {"de_DE", "de_AT", "es_ES", "es_MX"}) {
        const QString language = QString::fromLatin1(locale).left(2);
        // A catalogue not built in is skipped rather than failed, so these locales are checked
        // only where it exists.
        if (!QFile::exists(QStringLiteral(":/ts/") + language + QStringLiteral(".qm")))
            continue;
        QTranslator translator;
        EXPECT_TRUE(translator.load(QString::fromLatin1(locale), QStringLiteral(":/ts/"))) << locale;
        // The country is not part of the answer: "de_AT" is served by the catalogue of "de".
        EXPECT_EQ(translator.language(), language) << locale;
    }
    // A language without a catalogue loads none: the program shows English.
    for (const char *locale : {"pt_BR", "C"}) {
        QTranslator translator;
        EXPECT_FALSE(translator.load(QString::fromLatin1(locale), QStringLiteral(":/ts/"))) << locale;
    }
    // English's catalogue answers only the plural texts: the others stay the sources' own.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("en_US"), QStringLiteral(":/ts/")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(QCoreApplication::translate("Main", "All"), QStringLiteral("All"));
    EXPECT_EQ(TsHelper::getErrorDialogTitle(), QStringLiteral("Error dialog"));
    // With a count of 1, %n becomes the number and the singular form is chosen. Without the
    // catalogue the source text with its "(s)" would show.
    EXPECT_EQ(QCoreApplication::translate("QStreamCtrlViewController", "%n image(s) saved.", nullptr, 1),
              QStringLiteral("1 image saved."));
    QCoreApplication::removeTranslator(&english);
}

// The language the program shows, from LANG and LANGUAGE as the operator's session gives them.
TEST(Translations, TheLanguageShownIsTheFirstOfTheListWithACatalogue)
{
    // LANGUAGE, a list parted by colons, goes before LANG, and entries without a catalogue are
    // passed over. With "nl:fr" there is none for nl, so fr is taken and logged as fr_FR although
    // LANG says fr_BE. With "pt:de" German wins over the English of LANG. If nothing fits, as with
    // pt_BR, the program shows English and logs the locale C.
    const struct {
        const char *lang;
        const char *lcAll;
        const char *language;
        const char *logged;
    } cases[] = {
        {"fr_FR.UTF-8", "fr_FR.UTF-8", "", "[Main] Current language is fr (fr_FR)"},
        {"fr_BE.UTF-8", "", "nl:fr", "[Main] Current language is fr (fr_FR)"},
        {"en_US.UTF-8", "", "pt:de", "[Main] Current language is de (de_DE)"},
        {"pt_BR.UTF-8", "", "", "[Main] Current language is en (C)"},
    };
    for (const auto &c : cases) {
        // Used in the failure messages alone; the program gets its settings from the environment
        // object below.
        const std::string environment =
            std::string("LANG=") + c.lang + " LC_ALL=" + c.lcAll + " LANGUAGE=" + c.language;
        TvTest::TempDir temp;
        QProcess program;
        QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
        settings.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        // These come before LANG, so values inherited from the machine running the tests would
        // decide the language. Each is set again only if the case names it.
        settings.remove(QStringLiteral("LC_ALL"));
        settings.remove(QStringLiteral("LC_MESSAGES"));
        settings.remove(QStringLiteral("LANGUAGE"));
        if (*c.lcAll)
            settings.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lcAll));
        if (*c.language)
            settings.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.language));
        settings.insert(QStringLiteral("HOME"), QString::fromStdString(temp.path()));
        settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(temp.path()));
        settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A file where the configuration's parent folder must be: the run fails at once, its box closed by SIGTERM.
        QFile blocker(QString::fromStdString(temp.path()) + "/Talvenor");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        program.setProcessEnvironment(settings);
        // Both channels go into one text, so the log lines are found whichever of them they are
        // written to.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TV_VIEWER_PROGRAM), {});
        QString output;
        // Once the run logs this line, after the translations, SIGTERM ends it in order, before or in its error box.
        QDeadlineTimer started(90000);
        // Reads in slices of at most 100 ms, since without an event loop the output arrives only
        // during such a wait. It ends when the line has come, when the program has ended by itself
        // or after 90 seconds; the ASSERT below tells the first from the others.
        while (!output.contains(QStringLiteral("System ideal thread count")) && !started.hasExpired() &&
               program.state() != QProcess::NotRunning) {
            program.waitForReadyRead(100);
            output += QString::fromUtf8(program.readAll());
        }
        ASSERT_TRUE(output.contains(QStringLiteral("System ideal thread count")))
            << environment << ": waited for \"[Main] System ideal thread count\"; the program wrote:\n"
            << output.toStdString();
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(30000)) << environment;
        // Takes what was written between the last slice and the end of the program.
        output += QString::fromUtf8(program.readAll());
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.logged))) << environment << ":\n" << output.toStdString();
        // The signal has to lead to an orderly end with code 0.
        EXPECT_EQ(program.exitCode(), 0) << environment;
    }
}

} // namespace

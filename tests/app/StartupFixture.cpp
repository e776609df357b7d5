/*
 * Runs the whole program inside the test process and puts the process-wide state back afterwards.
 * SetUp points HOME and the runtime folder into a temporary folder and seeds a free service port
 * into the configuration database; run() then hands hooks to runApplication(), which queue a look
 * at the live window and a quit through its tool bar. Seeding has to come before run(), as both
 * work on the same database file. Tests then read the log files left behind, while the free
 * functions find and click entries in the running window.
 */
#include "StartupFixture.h"

#include "app/SignalQuit.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/AppIdentity.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "support/ApplicationLog.h"
#include "support/Peer.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace AppTest
{

namespace
{
constexpr int QuitWithinMs = 30000;
}

void StartupTest::SetUp()
{
    savedHome = qgetenv("HOME");
    savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(home());
    QDir().mkpath(runtime());
    // The XDG rules want a runtime folder open to nobody but its owner (mode 0700), so the
    // permissions mkpath() gave are narrowed.
    QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
    // Qt has no getter for the message handler: installing null returns the current one, and the
    // next line puts it back at once. TearDown restores this value.
    savedQtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(savedQtHandler);
    SignalQuit::reset();
    // As the entry point names the program before the run.
    savedNames = {QCoreApplication::organizationName(), QCoreApplication::applicationName(),
                  QCoreApplication::applicationVersion()};
    QCoreApplication::setOrganizationName(QString::fromLatin1(AppIdentity::OrganizationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(AppIdentity::ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppIdentity::ApplicationVersion));
    runHooks.startupLockWait = 2000;
    // As the entry point does before the run: the overview stores and the
    // stream views' providers (a played stream stores its thumbnail).
    ApplicationController::installProviders();
    boxes = new TvTest::ModalBoxFixture();
    servicePort = TvTest::freeListeningPort();
    seedServicePort(configuration(), servicePort);
}

// HOME alone moves; the runtime folder, and with it the single-instance lock, stays shared between
// the homes. homeName has to change first, since home() and configuration() are built from it at
// each call.
void StartupTest::useFreshHome(const QString &name)
{
    homeName = name;
    QDir().mkpath(home());
    qputenv("HOME", home().toUtf8());
    seedServicePort(configuration(), servicePort);
}

void StartupTest::TearDown()
{
    delete boxes;
    boxes = nullptr;
    TkNetwork::HttpSecurityPolicy::instance().setChangeCallback({});
    TkNetwork::HttpSecurityPolicy::instance().clear();
    setLogFolder(QString());
    closeLogFiles();
    qInstallMessageHandler(savedQtHandler);
    TkCore::setLogHandler(nullptr);
    setUserSessionActive(false);
    QCoreApplication::setOrganizationName(savedNames.value(0));
    QCoreApplication::setApplicationName(savedNames.value(1));
    QCoreApplication::setApplicationVersion(savedNames.value(2));
    qputenv("HOME", savedHome);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

void StartupTest::seedPreferences(const std::function<void(Preferences &)> &edit)
{
    seedConfigurationFolder(configuration(), edit);
}

void seedServicePort(const QString &folder, int port)
{
    seedConfigurationFolder(folder, [port](Preferences &preferences) { preferences.setServicePort(port); });
}

// Applies the edit to what the database already holds and saves the result in one transaction. The
// ASSERT macros return from this function alone: the caller carries on with a fatal failure
// recorded.
void seedConfigurationFolder(const QString &folder, const std::function<void(Preferences &)> &edit)
{
    QDir().mkpath(folder);
    DatabaseApplication application;
    application.setDataDirectory(QDir(folder));
    ASSERT_TRUE(application.init());
    {
        DatabaseInstance instance(QStringLiteral("test_seed"));
        DatabaseController *controller = instance.getController();
        ASSERT_TRUE(controller->open());
        QSharedPointer<Preferences> preferences = Preferences::create();
        // Loading before the edit makes seedings add up: the port written in SetUp is still there
        // after a test's own seedPreferences().
        controller->loadPreferences(preferences);
        edit(*preferences);
        // Never the default command service port, which other runs on the machine share.
        if (!preferences->getProperties().contains(TkCore::String("settings.service.port")))
            preferences->setServicePort(TvTest::freeListeningPort());
        bool ok = controller->transaction();
        ok = ok && controller->savePreferences(preferences->getProperties());
        // commit() stands first in the && so that it is called, and told the outcome, even when
        // the save failed.
        ok = controller->commit(ok) && ok;
        controller->close();
        ASSERT_TRUE(ok);
    }
    application.dispose();
}

// Returns the result of runApplication(), which the tests expect to be true for aborted starts
// too; mainLoopRan tells whether the main loop was reached.
bool StartupTest::run(const std::function<void(ApplicationRunView &)> &look, bool autostart)
{
    mainLoopRan = false;
    // A log file of an earlier run (whose folder a test may have removed) is not written on.
    closeLogFiles();
    // A copy, so runHooks keeps the test's own settings. A mainLoopStarting or beforeShutdown set
    // there is replaced below; a test that needs its own calls runApplication() directly.
    ApplicationRunHooks hooks = runHooks;
    hooks.mainLoopStarting = [this, look](ApplicationRunView &view) {
        mainLoopRan = true;
        if (beforeMainLoop)
            beforeMainLoop(view);
        // Runs inside the main loop, after what the start-up posted.
        QTimer::singleShot(0, view.application, [look, &view] {
            if (look)
                look(view);
            // The operator's way out: the tool bar's Quit.
            QToolButton *quit = nullptr;
            if (view.window) {
                if (auto *bar = view.window->findChild<QToolBar *>(QStringLiteral("mainMenuBar"))) {
                    for (QToolButton *button : bar->findChildren<QToolButton *>())
                        if (button->defaultAction() == view.window->getApplicationActions()->getActionQuit())
                            quit = button;
                }
            }
            // click() would work on a hidden button too, so visibility is checked first. After a
            // look that closed the window, the button is hidden and the loop ends through exit(0)
            // instead.
            if (quit && quit->isVisible()) {
                // A Quit that ends nothing fails the test instead of holding it (the timer goes with the window).
                QTimer::singleShot(QuitWithinMs, view.window, [] {
                    ADD_FAILURE() << "Quit did not end the run";
                    QCoreApplication::exit(0);
                });
                quit->click();
            } else
                QCoreApplication::exit(0);
        });
    };
    hooks.beforeShutdown = [this](ApplicationRunView &view) { lastView = view; };
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return runApplication(*application, autostart, false, hooks);
}

// Sorted by name, which for time-stamped names is also by age, so logLines() can take the last one
// as the newest.
QStringList StartupTest::logFiles() const
{
    return QDir(configuration() + QStringLiteral("/logs")).entryList(QDir::Files, QDir::Name);
}

QStringList StartupTest::logLines() const
{
    const QStringList files = logFiles();
    if (files.isEmpty())
        return {};
    QFile file(configuration() + QStringLiteral("/logs/") + files.last());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Cuts up to the first thread mark: "x (Thread 12) [Main] Initializing GUI" becomes "[Main]
    // Initializing GUI". A line without the mark stays whole.
    static const QRegularExpression prefix(QStringLiteral("^.*?\\(Thread \\d+\\) "));
    for (const QByteArray &line : file.readAll().split('\n')) {
        QString text = QString::fromUtf8(line);
        text.remove(prefix);
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

// Compares whole lines and lets others stand between them. Each search starts after the last hit,
// so a repeated line needs a second occurrence: with lines a, b, a, the wanted a, a passes (hits 0
// and 2), while b, b fails and puts b in missing.
bool StartupTest::inOrder(const QStringList &lines, const QStringList &wanted, QString *missing)
{
    qsizetype at = 0;
    for (const QString &line : wanted) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0) {
            if (missing)
                *missing = line;
            return false;
        }
        at = found + 1;
    }
    return true;
}

QToolButton *toolBarEntry(QWindowMain *window, QAction *action)
{
    for (QToolButton *button : window->getToolBar()->findChildren<QToolButton *>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

QModelIndex findEntry(QAbstractItemView *view, const QString &text, Qt::MatchFlags match)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, text, 1, match | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

QPoint clickEntry(QAbstractItemView *view, const QString &text, QWidget *window, Qt::MatchFlags match, bool twice)
{
    // Two single clicks closer than this would make a double click.
    constexpr int ClickGapMs = 600;
    const QModelIndex index = findEntry(view, text, match);
    if (!index.isValid())
        return {};
    // Scrolling comes first: visualRect() is in viewport coordinates and changes with the scroll
    // position.
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    // Before the click: a double click leaves the media list for the video view.
    const QPoint inWindow = view->viewport()->mapTo(window, centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    else
        QTest::qWait(ClickGapMs);
    return inWindow;
}

} // namespace AppTest

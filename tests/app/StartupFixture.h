#pragma once
// A run of the program in the test process: temp HOME and runtime folder,
// the globals, log handlers, working folder and hooks put back afterwards; a
// run quits its main loop as soon as it starts, after the test's own look.

#include "app/Application.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramFlags.h"
#include "model/Preferences.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"

#include <QDir>
#include <QModelIndex>
#include <QPoint>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class QAbstractItemView;
class QAction;
class QToolButton;
class QWidget;

namespace AppTest
{

// Writes preferences into the database of a configuration folder (made when missing), with a free
// command service port unless the folder or the edit sets one.
void seedConfigurationFolder(const QString &folder, const std::function<void(Preferences &)> &edit);
// The command service port of a configuration folder: a run of a test listens on a free port, never on
// the default one that other runs on the machine share.
void seedServicePort(const QString &folder, int port);
// The visible tool bar button of the action (the bar holds styled buttons, not the actions themselves); null when none.
QToolButton *toolBarEntry(QWindowMain *window, QAction *action);
// The first entry of the view whose text matches (searched through the whole tree); invalid when none.
QModelIndex findEntry(QAbstractItemView *view, const QString &text, Qt::MatchFlags match);
// Clicks the entry with Qt's events (twice: double-clicks it) and tells where its centre is in window.
QPoint clickEntry(QAbstractItemView *view, const QString &text, QWidget *window, Qt::MatchFlags match,
                  bool twice = false);

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return QString::fromStdString(temp.path()) + QLatin1Char('/') + homeName; }
    // Later runs use a fresh HOME of that name in the same temp folder (its
    // command service port seeded as at set-up).
    void useFreshHome(const QString &name);
    QString runtime() const { return QString::fromStdString(temp.path()) + QStringLiteral("/run"); }
    QString configuration() const { return home() + QStringLiteral("/Talvenor/Talvenor-viewer"); }
    // The environment of the real program started on display: this test's HOME, runtime and temporary folders, X11
    // only.
    QProcessEnvironment programEnvironment(const QString &display) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString temporary = QString::fromStdString(temp.path()) + QStringLiteral("/tmp");
        QDir().mkpath(temporary);
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Writes preferences into the configuration folder's database before the run.
    void seedPreferences(const std::function<void(Preferences &)> &edit);
    // The command service port of this test's runs (seeded at set-up).
    int servicePort = 0;

    // One run; 'look' runs in the main loop before it quits.
    bool run(const std::function<void(ApplicationRunView &)> &look = {}, bool autostart = true);
    // When set, runs as the main loop is about to start, before anything queued is handled.
    std::function<void(ApplicationRunView &)> beforeMainLoop;

    // Lines of the newest general log, without their time and thread prefix.
    QStringList logLines() const;
    QStringList logFiles() const;
    // Index of each line in order, -1 when one is missing or out of order.
    static bool inOrder(const QStringList &lines, const QStringList &wanted, QString *missing = nullptr);

    TvTest::TempDir temp;
    TvTest::AppGlobalsGuard globals;
    TvTest::ModalBoxFixture *boxes = nullptr;
    ApplicationRunView lastView;
    // The hooks of the runs a test starts itself; their start-up lock wait is short.
    ApplicationRunHooks runHooks;
    bool mainLoopRan = false;

private:
    QString homeName = QStringLiteral("home");
    QByteArray savedHome;
    QByteArray savedRuntime;
    QStringList savedNames;
    QtMessageHandler savedQtHandler = nullptr;
};

} // namespace AppTest

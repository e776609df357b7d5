/*
 * Builds a main window under known conditions and records what leaves it. WindowEnvironment swaps
 * the process-wide application names and preferences for its own values and puts the old ones back
 * when destroyed, so it has to exist before makeWindow is called and outlive the window. The
 * recording handlers append one text per callback to a public list, which lets a test compare both
 * the content and the order of the calls. A test reaches the preferences through the environment
 * and usually changes them before it builds the window.
 */
#pragma once
// What the main-window tests share: the program's names, the test icon theme,
// preferences of their own, a handler that records what reaches it, and a
// cell that counts window moves.

#include "ViewsTestSupport.h"
#include "app/paths/AppIdentity.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QMediaItemWindow.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/QWindowMainHandler.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/search/views/QServersView.h"
#include "gui/stream/QAbstractMediaView.h"
#include "model/Preferences.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <memory>

namespace WindowMainTest
{

// The names handed to the test icon theme; an icon a test tells by its name, such as
// emblem-personal-ok or go-previous, has to be listed here.
inline QStringList windowIconNames()
{
    return {"emblem-personal",
            "emblem-personal-ok",
            "emblem-personal-nok",
            "video-display",
            "styled-show-streams-list",
            "styled-return",
            "styled-computer",
            "document-open",
            "styled-preferences-other",
            "styled-application-exit",
            "styled-media-playback-start",
            "styled-media-playback-stop",
            "styled-view-fullscreen",
            "styled-view-restore",
            "view-fullscreen",
            "zoom-fit-best",
            "zoom-original",
            "styled-show-control-bar",
            "go-previous"};
}

// Records the name of every call, with the key or the close verdict it can change.
class RecordingWindowHandler : public QWindowMainHandler
{
public:
    // The call is recorded before the verdict, so a refused close is counted too; ignoring the
    // event is what makes QWidget::close() return false and leave the window open.
    void windowMainCloseRequested(QCloseEvent *event) override
    {
        calls << QStringLiteral("close");
        if (ignoreClose)
            event->ignore();
    }
    void windowMainMouseMoved(QMouseEvent *) override { calls << QStringLiteral("mouse"); }
    void mediaGridViewFocused(QFocusEvent *) override { calls << QStringLiteral("focus"); }
    void mediaGridViewResized(QResizeEvent *) override { calls << QStringLiteral("resize"); }
    // The key is written as its decimal number: F5 gives "press 16777268", so expected texts are
    // built from the Qt::Key value in the same way.
    void windowMainKeyPressed(QKeyEvent *event) override { calls << QStringLiteral("press %1").arg(event->key()); }
    void windowMainKeyReleased(QKeyEvent *event) override { calls << QStringLiteral("release %1").arg(event->key()); }
    // Counts entries equal to the whole text: "press" alone does not match "press 16777268".
    int count(const QString &call) const { return int(calls.count(call)); }
    QStringList calls;
    bool ignoreClose = false;
};

class RecordingItemWindowHandler : public QMediaItemWindowHandler
{
public:
    void focused(QFocusEvent *) override { calls << QStringLiteral("focused"); }
    void resized(QResizeEvent *) override { calls << QStringLiteral("resized"); }
    void moved(QMoveEvent *) override { calls << QStringLiteral("moved"); }
    void closed(QCloseEvent *) override { calls << QStringLiteral("closed"); }
    void changeEvent(QEvent *) override { calls << QStringLiteral("changeEvent"); }
    void entered(QEvent *) override { calls << QStringLiteral("entered"); }
    void left(QEvent *) override { calls << QStringLiteral("left"); }
    QStringList calls;
};

class MoveCountingCell : public QAbstractMediaView
{
public:
    explicit MoveCountingCell(QWidget *parent = nullptr) : QAbstractMediaView(2, parent) {}
    void windowMoved() override { ++moves; }
    int moves = 0;
};

// The program's names, a preferences object of the test's own and the icon theme.
class WindowEnvironment
{
public:
    // The current preferences are saved in the initialiser list, before the body replaces them.
    WindowEnvironment() : savedPreferences(getPreferences())
    {
        // The order organisation, application, version is the one the destructor reads back by
        // index 0, 1 and 2.
        savedNames << QCoreApplication::organizationName() << QCoreApplication::applicationName()
                   << QCoreApplication::applicationVersion();
        QCoreApplication::setOrganizationName(QString::fromLatin1(AppIdentity::OrganizationName));
        QCoreApplication::setApplicationName(QString::fromLatin1(AppIdentity::ApplicationName));
        QCoreApplication::setApplicationVersion(QString::fromLatin1(AppIdentity::ApplicationVersion));
        preferences = Preferences::create();
        setPreferences(preferences);
    }
    ~WindowEnvironment()
    {
        // Runs before the members are released, so the saved object is current again by the time
        // this one's reference to its own preferences goes.
        setPreferences(savedPreferences);
        QCoreApplication::setOrganizationName(savedNames.value(0));
        QCoreApplication::setApplicationName(savedNames.value(1));
        QCoreApplication::setApplicationVersion(savedNames.value(2));
    }
    // Public so that a test can store values, such as the search panel width, before it builds the
    // window.
    QSharedPointer<Preferences> preferences;

private:
    ViewsTest::TestIconTheme theme{windowIconNames()};
    QSharedPointer<Preferences> savedPreferences;
    QStringList savedNames;
};

// The window gets a plain pointer to the models and does not take them from the caller, who keeps
// them alive longer than the returned window.
inline std::unique_ptr<QWindowMain> makeWindow(QApplicationGUIModels *models, bool session = false)
{
    return std::make_unique<QWindowMain>(models, QStringLiteral("Talvenor-viewer"), session);
}

} // namespace WindowMainTest

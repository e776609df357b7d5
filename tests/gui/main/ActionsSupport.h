#pragma once
// What the actions controller, event filter and hot-key tests share: the real
// main window with both holders set up, a recorder of the custom events
// posted to the application object, and a receiver standing for the fast task
// thread that keeps the preference changes it is sent.

#include "SearchRunSupport.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/GuiEvents.h"
#include "app/events/StreamEvents.h"
#include "gui/main/PreferencesPost.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/WindowMainSupport.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"
#include "support/gui/ModalBoxFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <functional>
#include <memory>

namespace ActionsTest
{

// One custom event seen on its way to the application object.
struct PostedEvent {
    int type = 0;
    QString items;          // 1201: the identifier's text
    int gridId = -1;        // 1201
    bool back = false;      // 1201: the back flag
    bool hasAction = false; // 1801
};

class PostedEventRecorder : public QObject
{
public:
    PostedEventRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~PostedEventRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count(int type) const
    {
        int n = 0;
        for (const PostedEvent &e : events)
            n += e.type == type ? 1 : 0;
        return n;
    }
    QList<PostedEvent> of(int type) const
    {
        QList<PostedEvent> result;
        for (const PostedEvent &e : events) {
            if (e.type == type)
                result << e;
        }
        return result;
    }
    QList<PostedEvent> events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QCoreApplication::instance() || event->type() < QEvent::User)
            return false;
        PostedEvent e;
        e.type = int(event->type());
        if (e.type == QUserEvent::StreamPlay) {
            auto *play = static_cast<QStreamPlayEvent *>(event);
            e.items = play->items.toString();
            e.gridId = play->gridId;
            e.back = play->mapViewFlag;
        } else if (e.type == QUserEvent::DeviceAction) {
            e.hasAction = !static_cast<QDeviceActionEvent *>(event)->action.isNull();
        }
        events << e;
        return false;
    }
};

// Stands for the fast task thread: keeps every preference change.
class PreferencesRecorder : public QObject
{
public:
    PreferencesRecorder() { setPreferencesEventReceiver(this); }
    ~PreferencesRecorder() override { setPreferencesEventReceiver(nullptr); }
    struct Change {
        int mask = 0;
        QString startupItems;
        bool eventBlocksDisplay = false;
    };
    QList<Change> changes;
    QList<Change> take()
    {
        QCoreApplication::sendPostedEvents(this);
        QList<Change> result = changes;
        changes.clear();
        return result;
    }

protected:
    void customEvent(QEvent *event) override
    {
        takeHandedOverEvent(event);
        if (event->type() != QEvent::Type(QUserEvent::DatabasePreferences))
            return;
        auto *p = static_cast<QDatabasePreferencesEvent *>(event);
        changes << Change{p->changeMask, p->startupItems.toString(), p->eventBlocksDisplay};
    }
};

// The real window with the real holders, as the start-up makes them.
class HoldersFixture
{
public:
    HoldersFixture()
    {
        window = WindowMainTest::makeWindow(&models);
        QApplicationGUIControllers::init(window.get(), &models);
        QApplicationGUIManagers::init(window.get(), models.getSearchResultsModel());
        window->show();
    }
    ~HoldersFixture()
    {
        setDeviceActionsEnabled(true);
        QApplicationGUIManagers::dispose();
        QApplicationGUIControllers::dispose();
        window.reset();
    }
    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Delivers what is posted, the lowest priorities included.
    static void deliver()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, 0);
            QCoreApplication::processEvents();
        }
    }

    WindowMainTest::WindowEnvironment environment;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
};

} // namespace ActionsTest

/*
 * Ties a main window's close request and its quit, media list and servers actions to the run while
 * one wiring object lives. The constructor installs a handler and the connections and the
 * destructor takes them back, so the window must outlive the object. Close and quit both go
 * through QWindowMain::closeApplication(), the two view actions through leaveVideoView().
 */
#include "app/InterimWindowWiring.h"

#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/QWindowMainHandler.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QMetaObject>

namespace
{

// Closing the window ends the run, as Quit does; nothing else is handled yet.
class CloseEndsRunHandler : public QWindowMainHandler
{
public:
    void windowMainCloseRequested(QCloseEvent *event) override
    {
        // Ignoring the event keeps Qt from closing the window itself; closeApplication() is what
        // ends the run.
        event->ignore();
        QWindowMain::closeApplication();
    }
    void windowMainMouseMoved(QMouseEvent *) override {}
    void mediaGridViewFocused(QFocusEvent *) override {}
    void mediaGridViewResized(QResizeEvent *) override {}
    void windowMainKeyPressed(QKeyEvent *) override {}
    void windowMainKeyReleased(QKeyEvent *) override {}
};

// Leaving the video view stops the main grid and the search player, or their
// acquisitions would run on unseen and the next play would leak them.
void leaveVideoView(QWindowMain *window, int viewMode)
{
    // The mode is read before setViewMode() replaces it: going from Video to Servers stops both
    // grids, from MediaList to Servers neither. Without a manager the view still switches.
    if (window->getViewMode() == ViewMode::Video) {
        if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager()) {
            manager->stopStreams(QMediaItemManager::MainGrid);
            manager->stopStreams(QMediaItemManager::SearchPlayerGrid);
        }
    }
    window->setViewMode(viewMode);
}

} // namespace

struct InterimWindowWiring::Private {
    QWindowMain *window = nullptr;
    CloseEndsRunHandler handler;
    // The lambdas are connected without a receiver object, so the destructor needs these handles
    // to end them.
    QList<QMetaObject::Connection> connections;
};

InterimWindowWiring::InterimWindowWiring(QWindowMain *window) : d(std::make_unique<Private>())
{
    d->window = window;
    window->setHandler(&d->handler);
    QApplicationActions *actions = window->getApplicationActions();
    d->connections << QObject::connect(actions->getActionQuit(), &QAction::triggered,
                                       [] { QWindowMain::closeApplication(); });
    d->connections << QObject::connect(actions->getActionViewMediaList(), &QAction::triggered,
                                       [window] { leaveVideoView(window, ViewMode::MediaList); });
    d->connections << QObject::connect(actions->getActionViewServers(), &QAction::triggered,
                                       [window] { leaveVideoView(window, ViewMode::Servers); });
}

InterimWindowWiring::~InterimWindowWiring()
{
    for (const QMetaObject::Connection &connection : std::as_const(d->connections))
        QObject::disconnect(connection);
    // The handler dies with d, so the window must not keep it; another handler set in the meantime
    // stays in place.
    if (d->window->getHandler() == &d->handler)
        d->window->setHandler(nullptr);
}

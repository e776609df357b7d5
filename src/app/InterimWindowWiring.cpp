#include "app/InterimWindowWiring.h"

#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/QWindowMainHandler.h"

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
        event->ignore();
        QWindowMain::closeApplication();
    }
    void windowMainMouseMoved(QMouseEvent *) override {}
    void mediaGridViewFocused(QFocusEvent *) override {}
    void mediaGridViewResized(QResizeEvent *) override {}
    void windowMainKeyPressed(QKeyEvent *) override {}
    void windowMainKeyReleased(QKeyEvent *) override {}
};

} // namespace

struct InterimWindowWiring::Private {
    QWindowMain *window = nullptr;
    CloseEndsRunHandler handler;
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
                                       [window] { window->setViewMode(ViewMode::MediaList); });
    d->connections << QObject::connect(actions->getActionViewServers(), &QAction::triggered,
                                       [window] { window->setViewMode(ViewMode::Servers); });
}

InterimWindowWiring::~InterimWindowWiring()
{
    for (const QMetaObject::Connection &connection : std::as_const(d->connections))
        QObject::disconnect(connection);
    if (d->window->getHandler() == &d->handler)
        d->window->setHandler(nullptr);
}

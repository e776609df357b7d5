#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"

#include "app/paths/ProgramObjects.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "model/Preferences.h"

#include <QUrl>

QStreamCtrlTimeBarViewController::QStreamCtrlTimeBarViewController(QObject *parent)
    : QObject(parent), defaultPresenter(new QStreamCtrlViewPresenter())
{
    presenter = defaultPresenter;
}

QStreamCtrlTimeBarViewController::~QStreamCtrlTimeBarViewController()
{
    delete defaultPresenter;
}

void QStreamCtrlTimeBarViewController::setPresenter(QStreamCtrlViewPresenter *value)
{
    presenter = value ? value : defaultPresenter;
}

void QStreamCtrlTimeBarViewController::init(QStreamCtrlTimeBarView *view, QWindowMain *window)
{
    timeBarView = view;
    mainWindow = window;
    if (!view)
        return;
    if (view->getLogo())
        connect(view->getLogo(), &QStaticIcon::clicked, this, &QStreamCtrlTimeBarViewController::logoLabelClicked);
    if (QTimeBar *timeBar = view->getTimeBar())
        connect(timeBar, &QTimeBar::autoFollowCursorChanged, this,
                &QStreamCtrlTimeBarViewController::onAutoFollowCursorChanged);
}

void QStreamCtrlTimeBarViewController::logoLabelClicked()
{
    QString link;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        link = preferences->getQuickAccessLink();
        preferences->unlock();
    }
    if (link.isEmpty())
        return;
    // The link comes from preferences that imported files and the session
    // server may set: only web pages are handed to the desktop.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        qWarning("[QStreamCtrlTimeBarViewController] Quick access link ignored: not an http or https URL");
        return;
    }
    presenter->openUrl(url);
}

void QStreamCtrlTimeBarViewController::onAutoFollowCursorChanged(bool follow)
{
    if (!follow || !mainWindow)
        return;
    if (QStreamCtrlView *view = mainWindow->getStreamCtrlView())
        view->clearDateTimeFocus();
}

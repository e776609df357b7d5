#include "gui/main/holders/QApplicationGUIControllers.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/search/StandInSearchPanelViewController.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

QWindowMainController::QWindowMainController(QWindowMain *window, QObject *parent) : QObject(parent), m_window(window)
{
}

QWindowMainController::~QWindowMainController() = default;

void QWindowMainController::doPurgeLog()
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), new QPurgeLogEvent());
}

namespace
{
StandInSearchPanelViewController *g_searchPanel = nullptr;
} // namespace

bool QApplicationGUIControllers::init(QWindowMain *window, QApplicationGUIModels *models)
{
    if (!window)
        return false;
    dispose();
    s_instance = new QApplicationGUIControllers();
    s_windowMain = new QWindowMainController(window, s_instance);
    // The search panel's stand-in, registered before the control bar reaches it.
    g_searchPanel = new StandInSearchPanelViewController(s_instance);
    setSearchPanelServices(g_searchPanel);
    // The control bar's controllers follow the main window's, each set up at once.
    s_streamCtrl = new QStreamCtrlViewController();
    s_streamCtrl->setParent(s_instance);
    s_streamCtrl->init(window->getStreamCtrlView(), window);
    s_streamCtrlTimeBar = new QStreamCtrlTimeBarViewController();
    s_streamCtrlTimeBar->setParent(s_instance);
    QStreamCtrlView *ctrlView = window->getStreamCtrlView();
    s_streamCtrlTimeBar->init(ctrlView ? ctrlView->getTimeBarView() : nullptr, window);
    s_streamCtrlActions = new QStreamCtrlActionsViewController();
    s_streamCtrlActions->setParent(s_instance);
    s_streamCtrlActions->init(ctrlView ? ctrlView->getActionsView() : nullptr, window);
    s_streamCtrlMedia = new QStreamCtrlMediaViewController();
    s_streamCtrlMedia->setParent(s_instance);
    s_streamCtrlMedia->init(ctrlView ? ctrlView->getMediaView() : nullptr, window);
    // Stored before its set-up runs, which may already reach the holder.
    s_mediaSelector = new QMediaSelectorViewController();
    s_mediaSelector->setParent(s_instance);
    setMediaListServices(s_mediaSelector);
    s_mediaSelector->init(window->getMediaSelectorView(), window, models);
    return true;
}

void QApplicationGUIControllers::dispose()
{
    if (s_mediaSelector && getMediaListServices() == s_mediaSelector)
        setMediaListServices(nullptr);
    if (g_searchPanel && getSearchPanelServices() == g_searchPanel)
        setSearchPanelServices(nullptr);
    g_searchPanel = nullptr;
    delete s_instance;
    s_instance = nullptr;
    s_windowMain = nullptr;
    s_mediaSelector = nullptr;
    s_serversView = nullptr;
    s_streamCtrl = nullptr;
    s_streamCtrlTimeBar = nullptr;
    s_streamCtrlActions = nullptr;
    s_streamCtrlMedia = nullptr;
}

QApplicationGUIControllers::~QApplicationGUIControllers() = default;

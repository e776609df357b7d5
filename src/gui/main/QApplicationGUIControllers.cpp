/*
 * Builds the controllers of the main window in init() and tears them down in the destructor, in
 * the reverse of that order. The actions controller comes first because its failure is the one
 * that aborts the start. The search panel and the media list are also registered as services, so
 * other controllers can reach them without this holder. Each controller gets its view from the
 * window, and dispose() destroys the whole set by deleting the holder.
 */
#include "gui/main/holders/QApplicationGUIControllers.h"

#include "gui/main/HolderTeardown.h"
#include "gui/main/QApplicationActionsController.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaSelectorViewController.h"
#include "gui/search/QServersViewController.h"
#include "gui/search/QSearchPanelViewController.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlTimeBarViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include <QDebug>

bool QApplicationGUIControllers::init(QWindowMain *window, QApplicationGUIModels *models)
{
    // Nothing is created without a window, so a false result here needs no dispose().
    if (!window)
        return false;
    if (!s_instance)
        s_instance = new QApplicationGUIControllers();

    s_actions = new QApplicationActionsController();
    if (!s_actions->init(window)) {
        qWarning("[GUI] Cannot initialize the application actions");
        // Deletes the holder and the actions controller just made, so the caller has nothing to
        // clean up after a false result.
        dispose();
        return false;
    }

    s_windowMain = new QWindowMainController();
    s_windowMain->init(window);

    QStreamCtrlView *ctrlView = window->getStreamCtrlView();
    // Registered before any controller runs: the control bar reaches the search
    // panel while it sets itself up.
    auto *searchPanel = new QSearchPanelViewController();
    setSearchPanelServices(searchPanel);

    s_mediaSelector = new QMediaSelectorViewController();
    setMediaListServices(s_mediaSelector);
    s_mediaSelector->init(window->getMediaSelectorView(), window, models);

    s_streamCtrl = new QStreamCtrlViewController();
    s_streamCtrl->init(ctrlView, window);
    s_streamCtrlTimeBar = new QStreamCtrlTimeBarViewController();
    // Without a control bar view, this and the next two controllers get a null view but are still
    // created.
    s_streamCtrlTimeBar->init(ctrlView ? ctrlView->getTimeBarView() : nullptr, window);
    s_streamCtrlMedia = new QStreamCtrlMediaViewController();
    s_streamCtrlMedia->init(ctrlView ? ctrlView->getMediaView() : nullptr, window);
    s_streamCtrlActions = new QStreamCtrlActionsViewController();
    s_streamCtrlActions->init(ctrlView ? ctrlView->getActionsView() : nullptr, window);

    // The slot is filled only now. Until this line the panel is reachable through the registered
    // service alone.
    s_searchPanel = searchPanel;
    s_searchPanel->init(window->getSearchPanelView(), window, models ? models->getSearchResultsModel() : nullptr);

    // A child as well: one handed over later in its place still goes with the holder.
    s_serversView = new QServersViewController();
    s_serversView->setParent(s_instance);
    s_serversView->init(window->getServersView(), models, window);
    return true;
}

void QApplicationGUIControllers::dispose()
{
    if (!s_instance)
        return;
    // s_instance is reset after the delete, so it still points at the holder while the destructor
    // runs.
    QApplicationGUIControllers *holder = s_instance;
    delete holder;
    s_instance = nullptr;
}

// Reverse member order; each slot is emptied before its object goes, so a
// destructor that asks the holder for an object already gone gets null.
QApplicationGUIControllers::~QApplicationGUIControllers()
{
    deleteAndNull(s_serversView);
    // Unregisters the panel only if it is still the registered one; a service set by someone else
    // in the meantime stays.
    if (s_searchPanel && getSearchPanelServices() == s_searchPanel)
        setSearchPanelServices(nullptr);
    deleteAndNull(s_searchPanel);
    deleteAndNull(s_streamCtrlActions);
    deleteAndNull(s_streamCtrlMedia);
    deleteAndNull(s_streamCtrlTimeBar);
    deleteAndNull(s_streamCtrl);
    if (s_mediaSelector && getMediaListServices() == s_mediaSelector)
        setMediaListServices(nullptr);
    deleteAndNull(s_mediaSelector);
    deleteAndNull(s_windowMain);
    deleteAndNull(s_actions);
}

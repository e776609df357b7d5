#include "gui/main/QWindowMainManager.h"

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/stream/controllers/QStreamCtrlMediaViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"

QWindowMainManager::QWindowMainManager(QObject *parent) : QObject(parent) {}

QWindowMainManager::~QWindowMainManager() = default;

void QWindowMainManager::setMainWindow(QWindowMain *window)
{
    mainWindow = window;
}

void QWindowMainManager::step(const char *name)
{
    if (m_stepObserver)
        m_stepObserver(name);
}

void QWindowMainManager::stopAll()
{
    step("cancelEventSearch");
    if (QSearchEventManager *search = QApplicationGUIManagers::getSearchEventManager())
        search->cancelEventSearch();

    QStreamCtrlMediaViewController *media = QApplicationGUIControllers::getStreamCtrlMediaViewController();
    step("stopAudioOutput");
    // Forced, so that no message about the speakers in live mode shows.
    if (media)
        media->startStopAudioOutput(true);
    step("hideActionsWindow");
    if (media)
        media->hideActionsWindow();

    step("exportModeOff");
    if (QStreamCtrlViewController *ctrl = QApplicationGUIControllers::getStreamCtrlViewController())
        if (ctrl->isExportFormShown())
            ctrl->showExportForm(false);

    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager()) {
        step("setPlaying");
        items->setPlaying(false);
        step("setDirection");
        items->setDirection(false);
        step("stopStreams0");
        items->stopStreams(0);
        step("stopStreams1");
        items->stopStreams(1);
        step("stopCycle");
        items->stopCycle();
    }

    step("exitFullscreen");
    if (mainWindow)
        mainWindow->exitFullscreen();
}

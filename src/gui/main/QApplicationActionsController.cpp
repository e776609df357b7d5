#include "gui/main/QApplicationActionsController.h"

#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"

QApplicationActionsController::QApplicationActionsController(QObject *parent) : QObject(parent) {}

QApplicationActionsController::~QApplicationActionsController() = default;

bool QApplicationActionsController::init(QWindowMain *window)
{
    m_window = window;
    m_actions = window ? window->getApplicationActions() : nullptr;
    return true;
}

void QApplicationActionsController::actionViewVideoTriggered() {}
void QApplicationActionsController::actionViewMediaListTriggered(bool) {}
void QApplicationActionsController::actionViewMediaListTriggered()
{
    actionViewMediaListTriggered(false);
}
void QApplicationActionsController::actionViewBackTriggered() {}
void QApplicationActionsController::actionViewServersTriggered() {}
void QApplicationActionsController::actionOpenFileTriggered() {}
void QApplicationActionsController::actionPreferencesTriggered() {}
void QApplicationActionsController::actionQuitTriggered() {}
void QApplicationActionsController::actionUserSessionStatusTriggered() {}
void QApplicationActionsController::actionVideoPlayTriggered() {}
void QApplicationActionsController::actionVideoStopTriggered() {}
void QApplicationActionsController::actionVideoFullscreenTriggered() {}
void QApplicationActionsController::actionVideoMiniModeTriggered() {}
void QApplicationActionsController::actionVideoFitWindowTriggered() {}
void QApplicationActionsController::actionVideoKeepAspectRatioTriggered() {}
void QApplicationActionsController::actionWindowGroupVideoFullscreenTriggered() {}
void QApplicationActionsController::actionWindowGroupVideoStopTriggered() {}
void QApplicationActionsController::actionSearchModeTriggered(QAction *) {}
void QApplicationActionsController::actionSearchPanelVisibleTriggered() {}
void QApplicationActionsController::actionAnalyzeDisplayBlocksTriggered() {}
void QApplicationActionsController::actionAnalyzeDisplayDoubtRemovalTriggered() {}
void QApplicationActionsController::actionAnalyzeGenerateReportsTriggered() {}

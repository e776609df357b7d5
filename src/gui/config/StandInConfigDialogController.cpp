/*
 * Keeps the dialog, actions and models as plain pointers for its getters; the defaulted destructor
 * deletes none of them, so their owners must outlive their use here.
 */
#include "gui/config/StandInConfigDialogController.h"

StandInConfigDialogController::StandInConfigDialogController(QConfigDialog *dialog, QApplicationActions *actions,
                                                             QApplicationGUIModels *models, QObject *parent)
    : QObject(parent), m_dialog(dialog), m_actions(actions), m_models(models)
{
}

StandInConfigDialogController::~StandInConfigDialogController() = default;

#include "gui/config/QConfigGeneralController.h"

#include "model/Preferences.h"

// Standard and expert modes, and the expert table of raw preference keys.

void QConfigGeneralController::applyConfigMode(int) {}

QSharedPointer<Preferences> QConfigGeneralController::collectExpertPreferences() const
{
    return Preferences::create();
}

void QConfigGeneralController::configModeButtonClicked() {}
void QConfigGeneralController::expertModeTreeViewClicked(const QModelIndex &) {}
void QConfigGeneralController::expertModeTreeViewDataChanged(const QModelIndex &, const QModelIndex &) {}
void QConfigGeneralController::expertModeAddButtonClicked() {}
void QConfigGeneralController::expertModeRemoveButtonClicked() {}
void QConfigGeneralController::expertModeProfileApplyClicked() {}

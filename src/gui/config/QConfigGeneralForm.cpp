#include "gui/config/QConfigGeneralController.h"

#include "gui/config/views/QConfigGeneral.h"
#include "model/Preferences.h"
#include "support/QError.h"

// The preferences form: its fill from the preferences, its reading back and its save.

void QConfigGeneralController::updateGeneralForm()
{
    if (m_view)
        m_view->setFormModified(false);
}

void QConfigGeneralController::cancelGeneralForm()
{
    updateGeneralForm();
}

void QConfigGeneralController::saveGeneralForm() {}
void QConfigGeneralController::fillFormFromPreferences(const QSharedPointer<Preferences> &) {}

bool QConfigGeneralController::readPreferencesFromForm(const QSharedPointer<Preferences> &, QError *)
{
    return true;
}

bool QConfigGeneralController::getPasswordField(int, QString *, bool *) const
{
    return false;
}

#include "gui/config/QConfigGeneralController.h"

// The export of the whole configuration into a file, and its import.

void QConfigGeneralController::exportConfig() {}
void QConfigGeneralController::importConfig() {}

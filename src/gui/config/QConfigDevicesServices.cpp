#include "gui/config/QConfigDevicesController.h"

#include "support/QError.h"

// Site-directory services: their form, the import of their servers and the
// imported-devices form.

void QConfigDevicesController::updateServiceForm(const QModelIndex &, const QModelIndex &) {}
void QConfigDevicesController::updateImportDevicesForm(const QModelIndex &, const QModelIndex &) {}
void QConfigDevicesController::saveImportDevicesForm() {}
void QConfigDevicesController::saveNewServiceForm() {}
void QConfigDevicesController::saveServiceForm() {}
void QConfigDevicesController::switchServiceModeAdd() {}
void QConfigDevicesController::importServiceStep(QError *) {}
void QConfigDevicesController::testServiceConnection() {}

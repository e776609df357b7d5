#include "gui/config/QConfigDevicesController.h"

#include "support/QError.h"

// Deleting devices, streams and programs, and imported services.

void QConfigDevicesController::deleteCurrentDeviceItem() {}
void QConfigDevicesController::deleteCurrentServiceItem() {}

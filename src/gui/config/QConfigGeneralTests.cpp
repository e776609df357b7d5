#include "gui/config/QConfigGeneralController.h"

// The log database's list, test and upgrade; the FTP backup and user-session tests.

void QConfigGeneralController::setLogsDatabaseParameters(DatabaseConnectionParams *, bool) {}
void QConfigGeneralController::updateDatabaseList() {}
void QConfigGeneralController::testDatabase() {}
void QConfigGeneralController::upgradeDatabase() {}
void QConfigGeneralController::testFTPBackup() {}
void QConfigGeneralController::testUserSessionService() {}

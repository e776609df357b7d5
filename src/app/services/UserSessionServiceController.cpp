#include "app/services/UserSessionServiceController.h"

#include "support/QError.h"

#include <QCoreApplication>
#include <QtGlobal>

UserSessionServiceController::UserSessionServiceController(const QUrl &server) : server(server) {}

UserSessionServiceController::~UserSessionServiceController() = default;

bool UserSessionServiceController::saveConfig(QError *error)
{
    qCritical("[UserSessionServiceController] Saving the configuration is not available");
    if (error)
        error->setMessage(
            QCoreApplication::translate("UserSessionServiceController", "Saving the configuration is not available."));
    return false;
}

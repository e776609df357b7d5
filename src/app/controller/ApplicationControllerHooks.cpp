#include "app/controller/ApplicationController.h"

#include "acquisition/StreamViewFormats.h"
#include "app/services/UserSessionServiceController.h"
#include "config/ConfigWriter.h"
#include "services/workers/ServiceHooks.h"
#include "support/QError.h"

void ApplicationController::installProviders()
{
    StreamViewFormats::setProviders(&ApplicationController::getAllowedVideoMimeTypesText,
                                    &ApplicationController::getAllowedAudioMimeTypesText);
    ServiceHooks::setSaveOverviewPictureHook([](const QSharedPointer<NamedStreamDevice> &stream,
                                                const QByteArray &picture, bool overwrite, QError *error,
                                                QString *path) {
        QError local;
        const bool saved = savePictureOverview(stream, picture, overwrite, error ? *error : local);
        if (path)
            *path = getPictureOverviewBasePath(stream);
        return saved;
    });
    UserSessionServiceController::ConfigurationInstallers installers;
    installers.loadVirginConfiguration = &ApplicationController::loadVirginConfiguration;
    installers.loadConfigurationFile = &ApplicationController::loadConfigurationFile;
    UserSessionServiceController::setConfigurationInstallers(installers);
    UserSessionServiceController::setConfigurationDocumentSource(
        &ApplicationController::userSessionConfigurationDocument);
}

QByteArray ApplicationController::userSessionConfigurationDocument()
{
    const ConfigWriter writer(false, true);
    return writer.getDocument().toByteArray(1);
}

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
    // A played stream's first key frame becomes its thumbnail (the fast task thread stores it).
    ServiceHooks::setSaveStreamOverviewHook([](const QSharedPointer<NamedStreamDevice> &stream,
                                               const QSharedPointer<Frame> &frame, bool overwrite, QError *error,
                                               QString *path) {
        QError local;
        const bool saved = savePictureOverviewFromFrame(stream, frame, overwrite, error ? *error : local);
        if (path)
            *path = getPictureOverviewBasePath(stream);
        return saved;
    });
    ServiceHooks::setCheckFileSignatureHook(&ApplicationController::checkFileSignature);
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

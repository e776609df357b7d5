#include "app/controller/ApplicationController.h"

#include "acquisition/StreamViewFormats.h"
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
}

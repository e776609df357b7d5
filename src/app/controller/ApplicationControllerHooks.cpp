/*
 * Hands the controller's operations to other parts of the program as function pointers and
 * callbacks, and keeps the HTTP security policy and the preferences in step. installPolicyEntries
 * fills the policy from the preferences, then sets a callback that writes later changes back and
 * runs the save request. That request is looked up at each change, so setPolicySaveRequest may be
 * called before or after installPolicyEntries.
 */
#include "app/controller/ApplicationController.h"

#include "acquisition/StreamViewFormats.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "config/ConfigWriter.h"
#include "model/Preferences.h"
#include "services/workers/ServiceHooks.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include <QMutex>
#include <QMutexLocker>

void ApplicationController::installProviders()
{
    StreamViewFormats::setProviders(&ApplicationController::getAllowedVideoMimeTypesText,
                                    &ApplicationController::getAllowedAudioMimeTypesText);
    ServiceHooks::setSaveOverviewPictureHook([](const QSharedPointer<NamedStreamDevice> &stream,
                                                const QByteArray &picture, bool overwrite, QError *error,
                                                QString *path) {
        // The caller may pass no error object, but the save takes a reference; the local one then
        // receives the text, which is dropped.
        QError local;
        const bool saved = savePictureOverview(stream, picture, overwrite, error ? *error : local);
        // The path is given even when the save failed, so only the returned value tells whether
        // the picture was stored.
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
}

UserSessionConfigurationAccess ApplicationController::userSessionConfigurationAccess()
{
    UserSessionConfigurationAccess access;
    access.loadVirginConfiguration = &ApplicationController::loadVirginConfiguration;
    access.loadConfigurationFile = &ApplicationController::loadConfigurationFile;
    access.document = &ApplicationController::userSessionConfigurationDocument;
    return access;
}

QByteArray ApplicationController::userSessionConfigurationDocument()
{
    const ConfigWriter writer(false, true);
    return writer.getDocument().toByteArray(1);
}

// A change through the HTTP security policy (a pin accepted or removed, an
// allowance set) reaches the preferences in force at once.
namespace
{

QMutex &policySaveMutex()
{
    static QMutex mutex;
    return mutex;
}

// Empty until setPolicySaveRequest fills it; changes then reach the preferences without being
// saved from here. Access it only with policySaveMutex held.
std::function<void()> &policySaveStore()
{
    static std::function<void()> request;
    return request;
}

// Returns a copy so that the request runs after the mutex is released. A request that called
// setPolicySaveRequest while it was held would block itself, as a plain QMutex is not recursive.
std::function<void()> policySaveRequest()
{
    QMutexLocker locker(&policySaveMutex());
    return policySaveStore();
}

} // namespace

void ApplicationController::setPolicySaveRequest(const std::function<void()> &request)
{
    QMutexLocker locker(&policySaveMutex());
    policySaveStore() = request;
}

// The preferences must not be null, since they are dereferenced without a test.
void ApplicationController::installPolicyEntries(const QSharedPointer<Preferences> &preferences)
{
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    // The callback is taken off first, so that clearing and refilling the policy cannot be written
    // back to the preferences as if they were changes.
    policy.setChangeCallback({});
    // Entries of another configuration or of an earlier run go; the authority file stays.
    const TkCore::String authority = policy.certificateAuthorityFile();
    policy.clear();
    policy.setCertificateAuthorityFile(authority);
    for (const Preferences::SecurityEntry &entry : preferences->getSecurityPins())
        policy.setPinnedPublicKey(tkStringFromUtf8(entry.host), entry.port, tkStringFromUtf8(entry.value));
    for (const Preferences::SecurityEntry &entry : preferences->getBasicOverHttpAllowances())
        policy.setBasicOverPlainHttpAllowed(tkStringFromUtf8(entry.host), entry.port, true);
    // The policy is program-wide and keeps the callback; a strong reference in it would keep
    // replaced preferences alive.
    QWeakPointer<Preferences> weak = preferences;
    policy.setChangeCallback([weak](const TkNetwork::HttpSecurityPolicy::Change &change) {
        const QSharedPointer<Preferences> current = weak.toStrongRef();
        // Once other preferences are in force, this callback writes nothing. Changes are written
        // back again after installPolicyEntries has been called for the new ones.
        if (!current || current != getPreferences())
            return;
        const QString host = QString::fromUtf8(change.host.c_str());
        current->lockForWrite();
        if (change.kind == TkNetwork::HttpSecurityPolicy::Change::Pin)
            current->setSecurityPin(host, change.port,
                                    change.value.isNull() ? QString() : QString::fromUtf8(change.value.c_str()));
        else
            current->setBasicOverHttpAllowed(host, change.port, change.allowed);
        // Released before the save, because a save that locks the same preferences to read them
        // would otherwise wait for this thread.
        current->unlock();
        // Saved as every other preference change (a user session uploads its configuration instead).
        const std::function<void()> save = policySaveRequest();
        if (save && !isUserSessionActive())
            save();
    });
}

#include "services/workers/SessionWorkers.h"

#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/TkQtConversions.h"

#include <QtGlobal>

SaveUserSessionConfigWorker::SaveUserSessionConfigWorker(QError *error) : QWorkerObjectWithStatusError(error) {}

SaveUserSessionConfigWorker::~SaveUserSessionConfigWorker() = default;

void SaveUserSessionConfigWorker::work()
{
    // Our own reference: the session may end in the GUI thread meanwhile.
    const QSharedPointer<UserSessionServiceController> controller = getUserSessionServiceController();
    if (!controller) {
        qWarning("[SaveUserSessionConfigWorker] No user session is open");
        setStatus(false);
        return;
    }
    setStatus(controller->saveConfig(error));
}

UpgradeDatabaseWorker::UpgradeDatabaseWorker(QError *error) : QWorkerObjectWithStatusError(error) {}

UpgradeDatabaseWorker::~UpgradeDatabaseWorker() = default;

void UpgradeDatabaseWorker::work()
{
    setStatus(DatabaseInstance::checkRemote(true));
}

VirtualEventWorker::VirtualEventWorker(int action, QStoppable *stoppable, QError *error)
    : QWorkerObjectWithStatusError(error), action(action), stoppable(stoppable)
{
}

VirtualEventWorker::~VirtualEventWorker() = default;

namespace
{

// The stream's id on its server: its first channel id, or -1 when that is not a number.
uint serverStreamId(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    bool ok = false;
    const int id = context ? qStringFromTkString(context->channelId()).toInt(&ok, 10) : 0;
    return static_cast<uint>(ok ? id : -1);
}

// Bookmarks and their categories live on a recording server: a stream of any
// other device (a camera played directly) has none to ask, and counts as no stream.
bool onRecordingServer(const QSharedPointer<NamedDevice> &device)
{
    return device && device->getCategory() == NamedDevice::CategoryRecordingServer;
}

} // namespace

void VirtualEventWorker::work()
{
    const QString invalid = tr("Please select a valid stream");
    if (!stream && !server) {
        if (error)
            error->setMessage(invalid);
        setStatus(false);
        return;
    }
    QObject *notifier = stoppable ? stoppable->notifier() : nullptr;
    // Actions 0, 2 and 3 act on the stream's server: without a stream there is none.
    const bool needsStream = action == RegisterEvent || action == AddEventType || action == RemoveEventType;
    // Save changes the server in the GUI thread: it is read, and called,
    // through a copy taken under the model lock.
    const QSharedPointer<NamedDevice> target = ModelController::lockedCopy(
        needsStream ? (stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>()) : server);
    if (needsStream && !onRecordingServer(target)) {
        if (error)
            error->setMessage(invalid);
        setStatus(false);
        return;
    }
    bool ok = true;
    switch (action) {
    case RegisterEvent:
        ok = ModelController::registerEvent(target, code, serverStreamId(stream), data, eventSeconds, eventMicroseconds,
                                            notifier, error);
        break;
    case RemoveEvent:
        ok = ModelController::removeEvent(target, static_cast<uint>(eventId), notifier, error);
        break;
    case AddEventType:
        ok = ModelController::addVirtualEventType(target, label, notifier, error);
        break;
    case RemoveEventType:
        ok = ModelController::removeVirtualEventType(target, code, notifier, error);
        break;
    default:
        break;
    }
    if (!ok)
        setStatus(false);
}

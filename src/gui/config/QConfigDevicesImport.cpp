// A recording server's channels and programs brought into the device's
// streams and programs: matches refreshed, new entries added, entries the
// server no longer reports deleted.
#include "gui/config/QConfigDevicesController.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/VideoTransformation.h"

#include <QPair>

#include <memory>
#include <utility>

namespace
{

// All channels of the driver.
constexpr int AllChannels = 3;

int streamTypeOfChannel(const TkCore::String &type)
{
    const QString text = qStringFromTkString(type);
    if (text == QLatin1String("video"))
        return NamedStreamDevice::TypeVideo;
    if (text == QLatin1String("audio"))
        return NamedStreamDevice::TypeAudio;
    if (text == QLatin1String("ioport"))
        return NamedStreamDevice::TypeIOPort;
    return NamedStreamDevice::TypeNone;
}

} // namespace

QSharedPointer<NamedStreamDevice> QConfigDevicesController::streamOfChannel(const QSharedPointer<NamedDevice> &device,
                                                                            const TkDevice::DeviceChannel &channel)
{
    const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    stream->setName(qStringFromTkString(channel.name()).trimmed());
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    context->setChannelId(channel.id());
    context->setType(channel.type());
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    const bool ptz = driver && driver->hasVideoCapability(context.data(), TkDevice::Device::VideoCapabilityOpticalPtz);
    stream->setCapacityPtz(ptz ? NamedStreamDevice::CapacityPtzYes : NamedStreamDevice::CapacityPtzNo);
    stream->setType(streamTypeOfChannel(channel.type()));
    if (driver) {
        stream->setImageMode(TkCore::ImageViewPoint::lensFromName(driver->viewpointMode(context.data()).c_str()));
        stream->setImageLocation(
            TkCore::ImageViewPoint::positionFromName(driver->viewpointLocation(context.data()).c_str()));
    }
    if (channel.positionAvailable()) {
        stream->setHasPosition(true);
        stream->setLatitude(channel.latitude());
        stream->setLongitude(channel.longitude());
        stream->setDirection(channel.direction());
        stream->setAngle(channel.angle());
        stream->setRadius(channel.radius());
    }
    stream->setImported(true);
    return stream;
}

namespace
{
namespace ImportSteps
{

// Opens the database and begins the import's transaction; the caller's error tells why not.
bool beginUpdate(DatabaseController *database, QError *error)
{
    if (!database->open()) {
        *error = QConfigDevicesController::tr("Cannot open the database.");
        return false;
    }
    if (!database->transaction()) {
        database->close();
        *error = QConfigDevicesController::tr("Cannot update database.");
        return false;
    }
    return true;
}

// Commits a successful import (rolls back a failed one) and closes; false when it did not succeed.
bool endUpdate(DatabaseController *database, bool result, QError *error)
{
    if (!database->commit(result) && result) {
        *error = QConfigDevicesController::tr("Cannot update database.");
        result = false;
    }
    database->close();
    return result;
}

bool storeDeviceRow(DatabaseController *database, const QSharedPointer<NamedDevice> &device, QError *error)
{
    QSharedPointer<NamedDevice> row = device;
    if (!database->saveDevice(row, false)) {
        *error = QConfigDevicesController::tr("Cannot save device informations to the database.");
        return false;
    }
    if (!database->saveDeviceProperties(device->getId(), device->getDeviceProperties())) {
        *error = QConfigDevicesController::tr("Cannot save device properties to the database.");
        return false;
    }
    return true;
}

void appendChildRow(QMediaStreamItem *item, QMediaStreamItem *child)
{
    child->setEditable(false);
    item->insertRow(item->rowCount(), child);
}

// What the stored rows became: the live objects and the tree take it only
// once it is committed, so that a failed write leaves them as stored.
template <class Object> struct ImportPlan {
    QList<QPair<QSharedPointer<Object>, QSharedPointer<Object>>> refreshed;
    QList<QSharedPointer<Object>> matched;
    QList<QSharedPointer<Object>> added;

    // Nothing of the rolled-back inserts stays behind: the database gives their ids again.
    void forgetAddedIds() const
    {
        for (const QSharedPointer<Object> &fresh : added)
            fresh->setId(0);
    }
};

using StreamPlan = ImportPlan<NamedStreamDevice>;
using ProgramPlan = ImportPlan<NamedProgramDevice>;

bool storeReportedStreams(DatabaseController *database, const QSharedPointer<NamedDevice> &device,
                          const QList<QSharedPointer<NamedStreamDevice>> &reported, bool userSession,
                          uint32_t nextSessionId, StreamPlan &plan, QError *error)
{
    const QSharedPointer<NamedStreamDeviceList> &streams = device->getStreams();
    for (QSharedPointer<NamedStreamDevice> fresh : reported) {
        const TkCore::String channelId = fresh->getDeviceContext()->channelId();
        QList<QSharedPointer<NamedStreamDevice>> matches;
        if (const QSharedPointer<NamedStreamDeviceList> stored = streams->getByChannelId(channelId))
            matches << *stored;
        // A channel reported twice refreshes the stream its first report added.
        for (const QSharedPointer<NamedStreamDevice> &earlier : std::as_const(plan.added))
            if (earlier->getDeviceContext()->channelId() == channelId)
                matches << earlier;
        for (const QSharedPointer<NamedStreamDevice> &match : std::as_const(matches)) {
            if (match->isImported()) {
                QSharedPointer<NamedStreamDevice> copy = fresh->clone();
                copy->setId(match->getId());
                if (!userSession && !database->saveStream(device->getId(), copy, false)) {
                    *error = QConfigDevicesController::tr("Cannot add stream to the database.");
                    return false;
                }
                plan.refreshed.append({match, copy});
            }
            plan.matched << match;
        }
        if (!matches.isEmpty())
            continue;
        if (userSession) {
            if (fresh->getId() == 0)
                fresh->setId(nextSessionId++);
        } else if (!database->saveStream(device->getId(), fresh, false)) {
            *error = QConfigDevicesController::tr("Cannot add stream to the database.");
            return false;
        }
        plan.added << fresh;
    }
    return true;
}

void applyStreamPlan(const QSharedPointer<NamedDevice> &device, QMediaStreamItem *item, const StreamPlan &plan)
{
    {
        // The server synchronisation reads the streams in its thread.
        ModelLockGuard guard;
        device->getStreams()->setKept(false);
        for (const auto &[match, values] : plan.refreshed)
            match->copyFrom(values);
        for (const QSharedPointer<NamedStreamDevice> &match : plan.matched)
            match->setKept(true);
        for (const QSharedPointer<NamedStreamDevice> &fresh : plan.added) {
            fresh->setKept(true);
            device->addStream(fresh);
        }
    }
    for (const auto &[match, values] : plan.refreshed)
        emit match->dataChanged();
    for (const QSharedPointer<NamedStreamDevice> &fresh : plan.added)
        appendChildRow(item, new QMediaStreamItem(fresh));
}

// The programs a user can trigger or switch, as the device reports them.
QList<QSharedPointer<NamedProgramDevice>> reportedPrograms(const QSharedPointer<NamedDevice> &device)
{
    QList<QSharedPointer<NamedProgramDevice>> reported;
    if (!device->getDevice())
        return reported;
    std::unique_ptr<TkDevice::DeviceProgramList> programs(device->getDevicePrograms());
    if (!programs)
        return reported;
    for (const TkDevice::DeviceProgram &program : *programs) {
        if (!program.isTriggerable() && !program.isActivationStateChangeable())
            continue;
        const QSharedPointer<NamedProgramDevice> fresh = NamedProgramDevice::create(device);
        fresh->setDeviceProgram(QSharedPointer<TkDevice::DeviceProgram>::create(program));
        fresh->setImported(true);
        reported << fresh;
    }
    return reported;
}

bool storeReportedPrograms(DatabaseController *database, const QSharedPointer<NamedDevice> &device,
                           const QList<QSharedPointer<NamedProgramDevice>> &reported, bool userSession,
                           uint32_t nextSessionId, ProgramPlan &plan, QError *error)
{
    const QSharedPointer<NamedProgramDeviceList> &programs = device->getPrograms();
    if (!programs)
        return true;
    for (QSharedPointer<NamedProgramDevice> fresh : reported) {
        QSharedPointer<NamedProgramDevice> match = programs->getByRemoteId(fresh->getRemoteId());
        // A program reported twice refreshes the one its first report added.
        for (const QSharedPointer<NamedProgramDevice> &earlier : std::as_const(plan.added))
            if (!match && earlier->getRemoteId() == fresh->getRemoteId())
                match = earlier;
        if (match) {
            fresh->setId(match->getId());
            if (!userSession && !database->saveProgram(fresh, false)) {
                *error = QConfigDevicesController::tr("Cannot add program to the database.");
                return false;
            }
            plan.refreshed.append({match, fresh});
            continue;
        }
        fresh->setNamedDevice(device);
        if (userSession) {
            // Each new program gets an id of its own.
            fresh->setId(nextSessionId++);
        } else if (!database->saveProgram(fresh, false)) {
            *error = QConfigDevicesController::tr("Cannot add program to the database.");
            return false;
        }
        plan.added << fresh;
    }
    return true;
}

void applyProgramPlan(const QSharedPointer<NamedDevice> &device, QMediaStreamItem *item, const ProgramPlan &plan)
{
    if (const QSharedPointer<NamedProgramDeviceList> &programs = device->getPrograms())
        programs->setKept(false);
    for (const auto &[match, values] : plan.refreshed) {
        const bool imported = match->isImported();
        match->copyFrom(values);
        match->setImported(imported);
        emit match->dataChanged();
        match->setKept(true);
    }
    QSharedPointer<NamedProgramDeviceList> &programWide = getNamedProgramDeviceList();
    if (!programWide && !plan.added.isEmpty())
        programWide = NamedProgramDeviceList::create();
    for (const QSharedPointer<NamedProgramDevice> &fresh : plan.added) {
        device->addProgram(fresh);
        programWide->QList<QSharedPointer<NamedProgramDevice>>::append(fresh);
        fresh->setKept(true);
        appendChildRow(item, new QMediaStreamItem(fresh));
    }
}

} // namespace ImportSteps
} // namespace

QList<QSharedPointer<NamedStreamDevice>>
QConfigDevicesController::reportedStreams(const QSharedPointer<NamedDevice> &device)
{
    QList<QSharedPointer<NamedStreamDevice>> reported;
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    if (!driver)
        return reported;
    {
        // The server synchronisation copies a played server under the model lock.
        ModelLockGuard guard;
        if (driver->isPositionAvailable()) {
            device->setHasPosition(true);
            device->setLatitude(driver->latitude());
            device->setLongitude(driver->longitude());
        }
        device->setUuid(qStringFromTkString(driver->uuid()));
    }
    std::unique_ptr<TkDevice::DeviceChannelList> channels(driver->channels(AllChannels));
    if (channels) {
        for (const TkDevice::DeviceChannel &channel : *channels)
            reported << streamOfChannel(device, channel);
    }
    return reported;
}

bool QConfigDevicesController::importDeviceStreams(DatabaseInstance *instance, QMediaStreamItem *item,
                                                   const QModelIndex &modelIndex, QError *error)
{
    const QSharedPointer<NamedDevice> device = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    if (!device || !instance)
        return false;
    const bool userSession = !getUserSessionServiceController().isNull();
    const QList<QSharedPointer<NamedStreamDevice>> reported = reportedStreams(device);

    DatabaseController *database = instance->getController();
    if (!ImportSteps::beginUpdate(database, error))
        return false;
    ImportSteps::StreamPlan plan;
    bool result = userSession || ImportSteps::storeDeviceRow(database, device, error);
    result = result && ImportSteps::storeReportedStreams(database, device, reported, userSession,
                                                         userSession ? largestStreamIdPlusOne() : 0, plan, error);
    if (!ImportSteps::endUpdate(database, result, error)) {
        plan.forgetAddedIds();
        return false;
    }
    ImportSteps::applyStreamPlan(device, item, plan);
    return deleteUnkeptChildrenOf(instance, modelIndex, error);
}

bool QConfigDevicesController::importDevicePrograms(DatabaseInstance *instance, QMediaStreamItem *item,
                                                    const QModelIndex &modelIndex, QError *error)
{
    const QSharedPointer<NamedDevice> device = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    if (!device || !instance)
        return false;
    const bool userSession = !getUserSessionServiceController().isNull();
    const QList<QSharedPointer<NamedProgramDevice>> reported = ImportSteps::reportedPrograms(device);

    DatabaseController *database = instance->getController();
    if (!ImportSteps::beginUpdate(database, error))
        return false;
    // As for the streams: memory and the tree follow the committed rows only.
    ImportSteps::ProgramPlan plan;
    const bool result = ImportSteps::storeReportedPrograms(
        database, device, reported, userSession, userSession ? largestProgramIdOverDevices() + 1 : 0, plan, error);
    if (!ImportSteps::endUpdate(database, result, error)) {
        plan.forgetAddedIds();
        return false;
    }
    ImportSteps::applyProgramPlan(device, item, plan);
    return deleteUnkeptChildrenOf(instance, modelIndex, error);
}

// The entries the device no longer reports go, unless the import already has a message.
bool QConfigDevicesController::deleteUnkeptChildrenOf(DatabaseInstance *instance, const QModelIndex &modelIndex,
                                                      QError *error)
{
    if (error->hasError())
        return true;
    QStandardItem *deviceItem = m_guiModels->getMediaModel()->itemFromIndex(modelIndex.siblingAtColumn(0));
    return deleteUnkeptChildren(instance, deviceItem, error);
}

uint32_t QConfigDevicesController::largestStreamIdPlusOne()
{
    ModelController *model = ModelController::instance();
    if (!model)
        return 1;
    model->lock();
    const unsigned id = model->maxStreamId();
    model->unlock();
    return id + 1;
}

uint32_t QConfigDevicesController::largestProgramIdOverDevices()
{
    uint32_t largest = 0;
    ModelController *model = ModelController::instance();
    if (!model)
        return 0;
    model->lock();
    if (const QSharedPointer<NamedDeviceList> &devices = model->devices()) {
        for (const QSharedPointer<NamedDevice> &device : *devices) {
            if (device && device->getPrograms())
                largest = qMax(largest, device->getPrograms()->getMaxId());
        }
    }
    model->unlock();
    return largest;
}

bool QConfigDevicesController::deleteUnkeptChildren(DatabaseInstance *instance, QStandardItem *deviceItem,
                                                    QError *error)
{
    if (!deviceItem)
        return true;
    for (int row = deviceItem->rowCount() - 1; row >= 0; --row) {
        auto *child = dynamic_cast<QMediaStreamItem *>(deviceItem->child(row));
        if (!child)
            continue;
        const QSharedPointer<NamedStreamDevice> stream = child->getNamedStreamDevice();
        const QSharedPointer<NamedProgramDevice> program = child->getNamedProgramDevice();
        if ((stream && !stream->isKept()) || (program && !program->isKept())) {
            if (!deleteCurrentMediaItem(instance, child->index(), error))
                return false;
        }
    }
    return true;
}

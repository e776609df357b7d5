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

bool QConfigDevicesController::importDeviceStreams(DatabaseInstance *instance, QMediaStreamItem *item,
                                                   const QModelIndex &modelIndex, QError *error)
{
    const QSharedPointer<NamedDevice> device = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    if (!device || !instance)
        return false;
    const bool userSession = !getUserSessionServiceController().isNull();
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();

    QList<QSharedPointer<NamedStreamDevice>> reported;
    if (driver) {
        if (driver->isPositionAvailable()) {
            device->setHasPosition(true);
            device->setLatitude(driver->latitude());
            device->setLongitude(driver->longitude());
        }
        device->setUuid(qStringFromTkString(driver->uuid()));
        std::unique_ptr<TkDevice::DeviceChannelList> channels(driver->channels(AllChannels));
        if (channels) {
            for (const TkDevice::DeviceChannel &channel : *channels)
                reported << streamOfChannel(device, channel);
        }
    }

    DatabaseController *database = instance->getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    if (!database->transaction()) {
        database->close();
        *error = tr("Cannot update database.");
        return false;
    }
    bool result = true;
    if (!userSession) {
        QSharedPointer<NamedDevice> row = device;
        result = database->saveDevice(row, false);
        if (!result)
            *error = tr("Cannot save device informations to the database.");
        if (result) {
            result = database->saveDeviceProperties(device->getId(), device->getDeviceProperties());
            if (!result)
                *error = tr("Cannot save device properties to the database.");
        }
    }
    const QSharedPointer<NamedStreamDeviceList> &streams = device->getStreams();
    QStandardItemModel *media = m_guiModels->getMediaModel();

    // The rows first; the live streams and the tree take the changes only once
    // they are committed, so that a failed write leaves them as stored.
    QList<QPair<QSharedPointer<NamedStreamDevice>, QSharedPointer<NamedStreamDevice>>> refreshed;
    QList<QSharedPointer<NamedStreamDevice>> matched;
    QList<QSharedPointer<NamedStreamDevice>> added;
    uint32_t nextSessionId = userSession ? largestStreamIdPlusOne() : 0;
    for (int i = 0; result && i < reported.size(); ++i) {
        QSharedPointer<NamedStreamDevice> fresh = reported.at(i);
        const TkCore::String channelId = fresh->getDeviceContext()->channelId();
        QList<QSharedPointer<NamedStreamDevice>> matches;
        if (const QSharedPointer<NamedStreamDeviceList> stored = streams->getByChannelId(channelId))
            matches << *stored;
        // A channel reported twice refreshes the stream its first report added.
        for (const QSharedPointer<NamedStreamDevice> &earlier : std::as_const(added))
            if (earlier->getDeviceContext()->channelId() == channelId)
                matches << earlier;
        if (!matches.isEmpty()) {
            for (const QSharedPointer<NamedStreamDevice> &match : std::as_const(matches)) {
                if (match->isImported()) {
                    QSharedPointer<NamedStreamDevice> copy = fresh->clone();
                    copy->setId(match->getId());
                    if (!userSession && !database->saveStream(device->getId(), copy, false)) {
                        *error = tr("Cannot add stream to the database.");
                        result = false;
                        break;
                    }
                    refreshed.append({match, copy});
                }
                matched << match;
            }
            continue;
        }
        if (userSession) {
            if (fresh->getId() == 0)
                fresh->setId(nextSessionId++);
        } else if (!database->saveStream(device->getId(), fresh, false)) {
            *error = tr("Cannot add stream to the database.");
            result = false;
            break;
        }
        added << fresh;
    }
    if (!database->commit(result) && result) {
        *error = tr("Cannot update database.");
        result = false;
    }
    database->close();
    if (!result) {
        // Nothing of the rolled-back inserts stays behind: the database gives their ids again.
        for (const QSharedPointer<NamedStreamDevice> &fresh : std::as_const(added))
            fresh->setId(0);
        return false;
    }

    streams->setKept(false);
    for (const auto &[match, values] : std::as_const(refreshed)) {
        match->copyFrom(values);
        emit match->dataChanged();
    }
    for (const QSharedPointer<NamedStreamDevice> &match : std::as_const(matched))
        match->setKept(true);
    for (const QSharedPointer<NamedStreamDevice> &fresh : std::as_const(added)) {
        fresh->setKept(true);
        device->addStream(fresh);
        auto *child = new QMediaStreamItem(fresh);
        child->setEditable(false);
        item->insertRow(item->rowCount(), child);
    }

    if (!error->hasError())
        result = deleteUnkeptChildren(instance, media->itemFromIndex(modelIndex.siblingAtColumn(0)), error);
    return result;
}

bool QConfigDevicesController::importDevicePrograms(DatabaseInstance *instance, QMediaStreamItem *item,
                                                    const QModelIndex &modelIndex, QError *error)
{
    const QSharedPointer<NamedDevice> device = item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
    if (!device || !instance)
        return false;
    const bool userSession = !getUserSessionServiceController().isNull();

    QList<QSharedPointer<NamedProgramDevice>> reported;
    if (device->getDevice()) {
        std::unique_ptr<TkDevice::DeviceProgramList> programs(device->getDevicePrograms());
        if (programs) {
            for (const TkDevice::DeviceProgram &program : *programs) {
                if (!program.isTriggerable() && !program.isActivationStateChangeable())
                    continue;
                const QSharedPointer<NamedProgramDevice> fresh = NamedProgramDevice::create(device);
                fresh->setDeviceProgram(QSharedPointer<TkDevice::DeviceProgram>::create(program));
                fresh->setImported(true);
                reported << fresh;
            }
        }
    }

    DatabaseController *database = instance->getController();
    if (!database->open()) {
        *error = tr("Cannot open the database.");
        return false;
    }
    if (!database->transaction()) {
        database->close();
        *error = tr("Cannot update database.");
        return false;
    }
    bool result = true;
    const QSharedPointer<NamedProgramDeviceList> &programs = device->getPrograms();
    // As for the streams: memory and the tree follow the committed rows only.
    QList<QPair<QSharedPointer<NamedProgramDevice>, QSharedPointer<NamedProgramDevice>>> refreshed;
    QList<QSharedPointer<NamedProgramDevice>> added;
    uint32_t nextSessionId = 0;
    if (userSession)
        nextSessionId = largestProgramIdOverDevices() + 1;
    for (int i = 0; programs && result && i < reported.size(); ++i) {
        QSharedPointer<NamedProgramDevice> fresh = reported.at(i);
        QSharedPointer<NamedProgramDevice> match = programs->getByRemoteId(fresh->getRemoteId());
        // A program reported twice refreshes the one its first report added.
        for (const QSharedPointer<NamedProgramDevice> &earlier : std::as_const(added))
            if (!match && earlier->getRemoteId() == fresh->getRemoteId())
                match = earlier;
        if (match) {
            fresh->setId(match->getId());
            if (!userSession && !database->saveProgram(fresh, false)) {
                *error = tr("Cannot add program to the database.");
                result = false;
                break;
            }
            refreshed.append({match, fresh});
            continue;
        }
        fresh->setNamedDevice(device);
        if (userSession) {
            // Each new program gets an id of its own.
            fresh->setId(nextSessionId++);
        } else if (!database->saveProgram(fresh, false)) {
            *error = tr("Cannot add program to the database.");
            result = false;
            break;
        }
        added << fresh;
    }
    if (!database->commit(result) && result) {
        *error = tr("Cannot update database.");
        result = false;
    }
    database->close();
    if (!result) {
        for (const QSharedPointer<NamedProgramDevice> &fresh : std::as_const(added))
            fresh->setId(0);
        return false;
    }

    if (programs)
        programs->setKept(false);
    for (const auto &[match, values] : std::as_const(refreshed)) {
        const bool imported = match->isImported();
        match->copyFrom(values);
        match->setImported(imported);
        emit match->dataChanged();
        match->setKept(true);
    }
    for (const QSharedPointer<NamedProgramDevice> &fresh : std::as_const(added)) {
        device->addProgram(fresh);
        fresh->setKept(true);
        auto *child = new QMediaStreamItem(fresh);
        child->setEditable(false);
        item->insertRow(item->rowCount(), child);
    }

    if (!error->hasError())
        result = deleteUnkeptChildren(
            instance, m_guiModels->getMediaModel()->itemFromIndex(modelIndex.siblingAtColumn(0)), error);
    return result;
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

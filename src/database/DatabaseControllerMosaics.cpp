// The device_program, mosaic and mosaic_item tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

constexpr const char ProgramSelect[] = "SELECT id, device_id, name, enabled, event_type, remote_id, triggerable, "
                                       "activate_state_changeable FROM device_program";
constexpr const char ProgramUpdate[] =
    "UPDATE device_program SET device_id=:device_id, name=:name, remote_id=:remote_id, enabled=:enabled, "
    "event_type=:event_type, triggerable=:triggerable, activate_state_changeable=:activate_state_changeable WHERE "
    "id=:id";
constexpr const char ProgramInsert[] =
    "INSERT INTO device_program (id, device_id, name, enabled, event_type, remote_id, triggerable, "
    "activate_state_changeable) VALUES (:id, :device_id, :name, :enabled, :event_type, :remote_id, :triggerable, "
    ":activate_state_changeable)";

constexpr const char MosaicSelect[] = "SELECT id, name, mosaic_pattern_id FROM mosaic";
constexpr const char MosaicUpdate[] =
    "UPDATE mosaic SET name=:name, mosaic_pattern_id=:mosaic_pattern_id  WHERE id=:id";
constexpr const char MosaicInsert[] =
    "INSERT INTO mosaic (id, name, mosaic_pattern_id) VALUES (:id, :name, :mosaic_pattern_id)";
constexpr const char MosaicItemSelect[] = "SELECT mosaic_id, item_type, item_id, `rank`  FROM mosaic_item";
constexpr const char MosaicItemDelete[] = "DELETE FROM mosaic_item WHERE mosaic_id=:mosaic_id";
constexpr const char MosaicItemInsert[] =
    "INSERT INTO mosaic_item (mosaic_id, item_type, item_id, `rank`) VALUES (:mosaic_id, :item_type, :item_id, :rank)";

using namespace DatabaseBinding;

} // namespace

bool DatabaseController::queryPrograms(uint id, const QSharedPointer<NamedDeviceList> &devices,
                                       const QSharedPointer<NamedProgramDeviceList> &programs)
{
    if (!connection || !programs)
        return false;
    QString statement = QLatin1String(ProgramSelect);
    statement += id ? QStringLiteral(" WHERE id=:id") : QStringLiteral(" ORDER BY device_id, remote_id, name");
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    if (id)
        query.bindValue(QStringLiteral(":id"), bindUInt(id));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    QSharedPointer<NamedDevice> current;
    while (query.next()) {
        const uint programId = readUInt(query.value(0));
        const uint deviceId = readUInt(query.value(1));
        if (!current || current->getId() != deviceId)
            current = devices ? devices->getById(deviceId) : QSharedPointer<NamedDevice>();
        if (!current) {
            qWarning("[Database] Device not found for program #%d with device #%d", int(programId), int(deviceId));
            continue;
        }
        QSharedPointer<NamedProgramDevice> program = NamedProgramDevice::create(current);
        program->setId(programId);
        program->setName(readText(query.value(2)));
        program->setEnabled(readBool(query.value(3)));
        program->setEventType(readInt(query.value(4)));
        program->setRemoteId(readText(query.value(5)));
        program->setTriggerable(readBool(query.value(6)));
        program->setActivateStateChangeable(readBool(query.value(7)));
        current->addProgram(program);
        programs->append(program);
    }
    return true;
}

bool DatabaseController::loadPrograms(const QSharedPointer<NamedDeviceList> &devices,
                                      const QSharedPointer<NamedProgramDeviceList> &programs)
{
    return queryPrograms(0, devices, programs);
}

bool DatabaseController::saveProgram(QSharedPointer<NamedProgramDevice> &program, bool forceInsert)
{
    if (!connection || !program)
        return false;
    const uint id = program->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String((id != 0 && !forceInsert) ? ProgramUpdate : ProgramInsert))) {
        logError(query.lastError());
        return false;
    }
    // Unlike mosaics and cycles, a forced insert keeps identifier 0.
    query.bindValue(QStringLiteral(":id"), (id != 0 || forceInsert) ? bindUInt(id) : bindAbsentId());
    const QSharedPointer<NamedDevice> device = program->getNamedDevice();
    query.bindValue(QStringLiteral(":device_id"), bindUInt(device ? device->getId() : 0));
    query.bindValue(QStringLiteral(":name"), bindTextNullWhenEmpty(program->getName()));
    // A remote identifier never set binds NULL, which the column refuses.
    query.bindValue(QStringLiteral(":remote_id"), bindText(program->getRemoteId()));
    query.bindValue(QStringLiteral(":enabled"), bindBool(program->isEnabled()));
    query.bindValue(QStringLiteral(":event_type"), bindInt(program->getEventType()));
    query.bindValue(QStringLiteral(":triggerable"), bindBool(program->isTriggerable()));
    query.bindValue(QStringLiteral(":activate_state_changeable"), bindBool(program->isActivateStateChangeable()));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0 && !forceInsert)
        program->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::deleteProgram(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM device_program WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::queryMosaics(uint id, const QSharedPointer<MosaicMediaList> &mosaics)
{
    if (!connection || !mosaics)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectOneOrAllByName(query, MosaicSelect, id))
        return false;
    while (query.next()) {
        QSharedPointer<MosaicMedia> mosaic = MosaicMedia::create();
        mosaic->setId(readUInt(query.value(0)));
        mosaic->setName(readText(query.value(1)));
        mosaic->setPatternId(readInt(query.value(2)));
        mosaics->append(mosaic);
    }
    return true;
}

bool DatabaseController::loadMosaics(const QSharedPointer<MosaicMediaList> &mosaics)
{
    return queryMosaics(0, mosaics);
}

bool DatabaseController::loadMosaic(uint id, QSharedPointer<MosaicMedia> &mosaic)
{
    const QSharedPointer<MosaicMediaList> list = MosaicMediaList::create();
    if (!queryMosaics(id, list) || list->isEmpty())
        return false;
    mosaic = list->first();
    return true;
}

bool DatabaseController::queryMosaicItems(uint mosaicId, const QSharedPointer<NamedDeviceList> &devices,
                                          const QSharedPointer<MapImageList> &maps,
                                          const QSharedPointer<NamedProgramDeviceList> &programs,
                                          const QSharedPointer<MosaicMediaList> &mosaics)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectItemsOfOwner(query, MosaicItemSelect, QStringLiteral("mosaic_id"), mosaicId,
                            QStringLiteral("mosaic_id, `rank`")))
        return false;
    QSharedPointer<MosaicMedia> current;
    while (query.next()) {
        const uint ownerId = readUInt(query.value(0));
        const uint type = readUInt(query.value(1));
        const uint itemId = readUInt(query.value(2));
        const auto rank = int16_t(readInt(query.value(3)));
        if (!current || current->getId() != ownerId)
            current = mosaics ? mosaics->getById(ownerId) : QSharedPointer<MosaicMedia>();
        if (!current) {
            qWarning("[Database] Mosaic not found for item (type=#%d,id=%d) with mosaic #%d", int(type), int(itemId),
                     int(ownerId));
            continue;
        }
        switch (type) {
        case MosaicMediaItem::ItemTypeStream: {
            const auto stream = devices ? devices->getStreamById(itemId) : QSharedPointer<NamedStreamDevice>();
            if (!stream) {
                qWarning("[Database] Mosaic not found for stream #%d with mosaic #%d", int(itemId), int(ownerId));
                continue;
            }
            current->addStream(rank, stream);
            break;
        }
        case MosaicMediaItem::ItemTypeMapImage: {
            const auto map = maps ? maps->getById(itemId) : QSharedPointer<MapImage>();
            if (!map) {
                qWarning("[Database] Mosaic not found for map image #%d with mosaic #%d", int(itemId), int(ownerId));
                continue;
            }
            current->addMapImage(rank, map);
            break;
        }
        case MosaicMediaItem::ItemTypeProgram: {
            const auto program = programs ? programs->getById(itemId) : QSharedPointer<NamedProgramDevice>();
            if (!program) {
                qWarning("[Database] Mosaic not found for device program #%d with mosaic #%d", int(itemId),
                         int(ownerId));
                continue;
            }
            current->addProgram(rank, program);
            break;
        }
        default:
            qWarning("[Database] Invalid mosaic item type (type=#%d,id=%d) with mosaic #%d", int(type), int(itemId),
                     int(ownerId));
            break;
        }
    }
    return true;
}

bool DatabaseController::loadMosaicItems(const QSharedPointer<NamedDeviceList> &devices,
                                         const QSharedPointer<MapImageList> &maps,
                                         const QSharedPointer<NamedProgramDeviceList> &programs,
                                         const QSharedPointer<MosaicMediaList> &mosaics)
{
    return queryMosaicItems(0, devices, maps, programs, mosaics);
}

bool DatabaseController::loadMosaicItemsOfMosaic(const QSharedPointer<NamedDeviceList> &devices,
                                                 const QSharedPointer<MapImageList> &maps,
                                                 const QSharedPointer<NamedProgramDeviceList> &programs,
                                                 const QSharedPointer<MosaicMedia> &mosaic)
{
    if (!mosaic)
        return false;
    const QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    mosaics->append(mosaic);
    return queryMosaicItems(mosaic->getId(), devices, maps, programs, mosaics);
}

bool DatabaseController::loadMosaicItemsForDevice(const QSharedPointer<NamedDevice> &device,
                                                  const QSharedPointer<MosaicMedia> &mosaic)
{
    if (!mosaic)
        return false;
    const QSharedPointer<MosaicMediaList> mosaics = MosaicMediaList::create();
    mosaics->append(mosaic);
    const QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    if (device)
        devices->append(device);
    return queryMosaicItems(mosaic->getId(), devices, {}, {}, mosaics);
}

bool DatabaseController::saveMosaic(QSharedPointer<MosaicMedia> &mosaic, bool forceInsert)
{
    if (!connection || !mosaic)
        return false;
    const uint id = mosaic->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String((id != 0 && !forceInsert) ? MosaicUpdate : MosaicInsert))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":name"), bindTextNullWhenEmpty(mosaic->getName()));
    query.bindValue(QStringLiteral(":mosaic_pattern_id"), bindInt(mosaic->getPatternId()));
    query.bindValue(QStringLiteral(":id"), id ? bindUInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0)
        mosaic->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::saveMosaicItems(const QSharedPointer<MosaicMedia> &mosaic)
{
    if (!connection || !mosaic)
        return false;
    {
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(MosaicItemDelete)))
            return false;
        query.bindValue(QStringLiteral(":mosaic_id"), bindUInt(mosaic->getId()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    for (const MosaicMediaItem &item : mosaic->getItems()) {
        int type = 0;
        uint itemId = 0;
        if (item.getStream()) {
            type = MosaicMediaItem::ItemTypeStream;
            itemId = item.getStream()->getId();
        } else if (item.getMapImage()) {
            type = MosaicMediaItem::ItemTypeMapImage;
            itemId = item.getMapImage()->getId();
        } else if (item.getProgram()) {
            type = MosaicMediaItem::ItemTypeProgram;
            itemId = item.getProgram()->getId();
        } else {
            // Its row would have no content: refuse rather than store a broken cell.
            qWarning("[Database] Mosaic item without content at rank %d in mosaic #%d", int(item.getRank()),
                     int(mosaic->getId()));
            return false;
        }
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(MosaicItemInsert)))
            return false;
        query.bindValue(QStringLiteral(":mosaic_id"), bindUInt(mosaic->getId()));
        query.bindValue(QStringLiteral(":item_type"), bindInt(type));
        query.bindValue(QStringLiteral(":item_id"), bindUInt(itemId));
        query.bindValue(QStringLiteral(":rank"), bindInt(item.getRank()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::deleteMosaic(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM mosaic WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteAllMosaics()
{
    return runDirect(QStringLiteral("DELETE FROM mosaic"));
}

// The cycle and cycle_item tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "model/CycleStreamDevice.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

// Reads and writes cycles and their ranked items, each a stream or a mosaic. Loading takes two
// passes: queryCycles fills a list with bare cycles, then loadCycleItemsOfCycle finds each row's
// cycle in that list and attaches streams and mosaics from lists the caller has already loaded.
// Saving keeps the same order: saveCycle gives a new cycle its identifier, and saveCycleItems
// rewrites the item rows under it. No transaction begins here, so a caller that wants both saved
// as one must hold it.
constexpr const char CycleSelect[] = "SELECT id, name, delay FROM cycle";
constexpr const char CycleUpdate[] = "UPDATE cycle SET name=:name, delay=:delay  WHERE id=:id";
constexpr const char CycleInsert[] = "INSERT INTO cycle (id, name, delay) VALUES (:id, :name, :delay)";
// The loader reads these columns by position. The backticks keep rank a column name where the
// server's SQL reserves the word, and SQLite accepts them too.
constexpr const char CycleItemSelect[] = "SELECT cycle_id, item_type, item_id, `rank`  FROM cycle_item";
constexpr const char CycleItemDelete[] = "DELETE FROM cycle_item WHERE cycle_id=:cycle_id";
constexpr const char CycleItemInsert[] =
    "INSERT INTO cycle_item (cycle_id, item_type, item_id, `rank`) VALUES (:cycle_id, :item_type, :item_id, :rank)";

} // namespace

// Appends to the list without clearing it; id 0 reads every cycle. Items are left to
// loadCycleItemsOfCycle.
bool DatabaseController::queryCycles(uint id, const QSharedPointer<CycleStreamDeviceList> &cycles)
{
    using namespace DatabaseBinding;
    if (!connection || !cycles)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectOneOrAllByName(query, CycleSelect, id))
        return false;
    while (query.next()) {
        QSharedPointer<CycleStreamDevice> cycle = CycleStreamDevice::create();
        cycle->setId(readUInt(query.value(0)));
        cycle->setName(readText(query.value(1)));
        cycle->setDelay(int(readUInt(query.value(2))));
        cycles->append(cycle);
    }
    return true;
}

bool DatabaseController::loadCycles(const QSharedPointer<CycleStreamDeviceList> &cycles)
{
    return queryCycles(0, cycles);
}

// Rows are resolved against the lists passed in, never by reading the other tables. A row whose
// cycle, stream or mosaic is not in them is logged and skipped, and the answer stays true; false
// means the query could not run.
bool DatabaseController::loadCycleItemsOfCycle(uint cycleId, const QSharedPointer<NamedDeviceList> &devices,
                                               const QSharedPointer<MosaicMediaList> &mosaics,
                                               const QSharedPointer<CycleStreamDeviceList> &cycles)
{
    using namespace DatabaseBinding;
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectItemsOfOwner(query, CycleItemSelect, QStringLiteral("cycle_id"), cycleId,
                            QStringLiteral("cycle_id, `rank`")))
        return false;
    QSharedPointer<CycleStreamDevice> current;
    while (query.next()) {
        const uint ownerId = readUInt(query.value(0));
        const uint type = readUInt(query.value(1));
        const uint itemId = readUInt(query.value(2));
        const auto rank = int16_t(readInt(query.value(3)));
        // Rows come sorted by cycle_id, so one lookup serves a run of them: owners 3, 3, 5 cost
        // two lookups. A cycle missing from the list leaves current null, and its rows end in the
        // last branch.
        if (!current || current->getId() != ownerId)
            current = cycles ? cycles->getById(ownerId) : QSharedPointer<CycleStreamDevice>();
        if (current && type == CycleStreamDeviceItem::ItemTypeMosaic) {
            const auto mosaic = mosaics ? mosaics->getById(itemId) : QSharedPointer<MosaicMedia>();
            if (mosaic)
                current->addItem(CycleStreamDeviceItem(rank, mosaic));
            else
                qWarning("[Database] Cycle not found for mosaic #%d with cycle #%d", int(itemId), int(ownerId));
        } else if (current && type == CycleStreamDeviceItem::ItemTypeStream) {
            const auto stream = devices ? devices->getStreamById(itemId) : QSharedPointer<NamedStreamDevice>();
            if (stream)
                current->addItem(CycleStreamDeviceItem(rank, stream));
            else
                qWarning("[Database] Cycle not found for stream #%d with cycle #%d", int(itemId), int(ownerId));
        } else {
            qWarning("[Database] Cycle not found for item #%d (type #%d) with cycle #%d", int(itemId), int(type),
                     int(ownerId));
        }
    }
    return true;
}

bool DatabaseController::loadCycleItems(const QSharedPointer<NamedDeviceList> &devices,
                                        const QSharedPointer<MosaicMediaList> &mosaics,
                                        const QSharedPointer<CycleStreamDeviceList> &cycles)
{
    return loadCycleItemsOfCycle(0, devices, mosaics, cycles);
}

// Id 0 inserts and lets the database number the row; id 12 updates row 12; id 12 with forceInsert
// inserts a row that keeps number 12. Items are not written here.
bool DatabaseController::saveCycle(QSharedPointer<CycleStreamDevice> &cycle, bool forceInsert)
{
    using namespace DatabaseBinding;
    if (!connection || !cycle)
        return false;
    const uint id = cycle->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String((id != 0 && !forceInsert) ? CycleUpdate : CycleInsert))) {
        logError(query.lastError());
        return false;
    }
    // The column is NOT NULL DEFAULT '': an unnamed cycle stores the empty text.
    query.bindValue(QStringLiteral(":name"), bindTextEmptyWhenEmpty(cycle->getName()));
    query.bindValue(QStringLiteral(":delay"), bindUInt(uint(cycle->getDelay())));
    query.bindValue(QStringLiteral(":id"), id ? bindUInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0)
        cycle->setId(query.lastInsertId().toUInt());
    return true;
}

// Deletes the cycle's old rows, then inserts one per item, so removed or reordered items need no
// comparison. The cycle must already have its identifier. A false answer can come after the
// delete, and then only a rollback by the caller brings the old rows back.
bool DatabaseController::saveCycleItems(const QSharedPointer<CycleStreamDevice> &cycle)
{
    using namespace DatabaseBinding;
    if (!connection || !cycle)
        return false;
    {
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(CycleItemDelete)))
            return false;
        query.bindValue(QStringLiteral(":cycle_id"), bindUInt(cycle->getId()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    for (const CycleStreamDeviceItem &item : cycle->getItems()) {
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(CycleItemInsert)))
            return false;
        query.bindValue(QStringLiteral(":cycle_id"), bindUInt(cycle->getId()));
        // The stream is tested first and decides the type if both are set. An item with neither
        // has no form in the table and ends the save.
        if (item.getStream()) {
            query.bindValue(QStringLiteral(":item_type"), bindInt(CycleStreamDeviceItem::ItemTypeStream));
            query.bindValue(QStringLiteral(":item_id"), bindUInt(item.getStream()->getId()));
        } else if (item.getMosaic()) {
            query.bindValue(QStringLiteral(":item_type"), bindInt(CycleStreamDeviceItem::ItemTypeMosaic));
            query.bindValue(QStringLiteral(":item_id"), bindUInt(item.getMosaic()->getId()));
        } else {
            return false;
        }
        query.bindValue(QStringLiteral(":rank"), bindInt(item.getRank()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

// Names the cycle table alone; what becomes of the cycle_item rows rests with the schema.
bool DatabaseController::deleteCycle(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM cycle WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteAllCycles()
{
    return runDirect(QStringLiteral("DELETE FROM cycle"));
}

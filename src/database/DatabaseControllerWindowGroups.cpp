// The window_group and window_group_item tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{

constexpr const char GroupSelect[] = "SELECT id, name FROM window_group";
constexpr const char GroupUpdate[] = "UPDATE window_group SET name=:name  WHERE id=:id";
constexpr const char GroupInsert[] = "INSERT INTO window_group (id, name) VALUES (:id, :name)";
constexpr const char WindowSelect[] = "SELECT window_group_id, item_type, item_id, posX, posY, width, height, screen, "
                                      "id, `rank` FROM window_group_item";
constexpr const char WindowDelete[] = "DELETE FROM window_group_item WHERE window_group_id=:window_group_id";
constexpr const char WindowInsert[] =
    "INSERT INTO window_group_item (window_group_id, item_type, item_id, posX, posY, width, height, screen, `rank`) "
    "VALUES (:window_group_id, :item_type, :item_id, :posX, :posY, :width, :height, :screen, :rank)";
constexpr const char WindowUpdateWithRank[] = "UPDATE window_group_item SET posX=:posX, posY=:posY, width=:width, "
                                              "height=:height, screen=:screen, `rank`=:rank WHERE id=:id";
constexpr const char WindowUpdate[] = "UPDATE window_group_item SET posX=:posX, posY=:posY, width=:width, "
                                      "height=:height, screen=:screen WHERE id=:id";

} // namespace

bool DatabaseController::queryWindowGroups(uint id, const QSharedPointer<WindowGroupList> &groups)
{
    using namespace DatabaseBinding;
    if (!connection || !groups)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectOneOrAllByName(query, GroupSelect, id))
        return false;
    while (query.next()) {
        QSharedPointer<WindowGroup> group = WindowGroup::create();
        group->setId(readUInt(query.value(0)));
        group->setName(readText(query.value(1)));
        groups->append(group);
    }
    return true;
}

bool DatabaseController::loadWindowGroups(const QSharedPointer<WindowGroupList> &groups)
{
    return queryWindowGroups(0, groups);
}

bool DatabaseController::queryWindowGroupItems(uint groupId, const QSharedPointer<NamedDeviceList> &devices,
                                               const QSharedPointer<MosaicMediaList> &mosaics,
                                               const QSharedPointer<CycleStreamDeviceList> &cycles,
                                               const QSharedPointer<MapImageList> &maps,
                                               const QSharedPointer<WindowGroupList> &groups)
{
    using namespace DatabaseBinding;
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!selectItemsOfOwner(query, WindowSelect, QStringLiteral("window_group_id"), groupId,
                            QStringLiteral("window_group_id")))
        return false;
    QSharedPointer<WindowGroup> current;
    bool looked = false;
    uint lookedId = 0;
    while (query.next()) {
        const uint ownerId = readUInt(query.value(0));
        const auto type = quint16(readUInt(query.value(1)));
        const uint itemId = readUInt(query.value(2));
        const int posX = readInt(query.value(3));
        const int posY = readInt(query.value(4));
        const int width = int(readUInt(query.value(5)));
        const int height = int(readUInt(query.value(6)));
        const auto screen = int16_t(readInt(query.value(7)));
        const int id = readInt(query.value(8));
        const auto rank = int16_t(readInt(query.value(9)));
        if (!looked || lookedId != ownerId) {
            current = groups ? groups->getById(ownerId) : QSharedPointer<WindowGroup>();
            looked = true;
            lookedId = ownerId;
        }
        if (!current) {
            qWarning("[Database] Window group item (%d=Unknown) #%d not found for window group #%d", int(type),
                     int(itemId), int(ownerId));
            continue;
        }
        QSharedPointer<WindowGroupItem> window;
        switch (type) {
        case WindowGroupItem::ItemTypeStream:
            if (const auto stream = devices ? devices->getStreamById(itemId) : QSharedPointer<NamedStreamDevice>())
                window.reset(new WindowGroupItem(stream, screen, posX, posY, width, height, id, rank));
            else
                qWarning("[Database] Window group item (StreamDevice) #%d not found for window group #%d", int(itemId),
                         int(ownerId));
            break;
        case WindowGroupItem::ItemTypeMosaic:
            if (const auto mosaic = mosaics ? mosaics->getById(itemId) : QSharedPointer<MosaicMedia>())
                window.reset(new WindowGroupItem(mosaic, screen, posX, posY, width, height, id, rank));
            else
                qWarning("[Database] Window group item (Mosaic) #%d not found for window group #%d", int(itemId),
                         int(ownerId));
            break;
        case WindowGroupItem::ItemTypeCycle:
            if (const auto cycle = cycles ? cycles->getById(itemId) : QSharedPointer<CycleStreamDevice>())
                window.reset(new WindowGroupItem(cycle, screen, posX, posY, width, height, id, rank));
            else
                qWarning("[Database] Window group item (Cycle) #%d not found for window group #%d", int(itemId),
                         int(ownerId));
            break;
        case WindowGroupItem::ItemTypeMapImage:
            if (const auto map = maps ? maps->getById(itemId) : QSharedPointer<MapImage>())
                window.reset(new WindowGroupItem(map, screen, posX, posY, width, height, id, rank));
            else
                qWarning("[Database] Window group item (MapImage) #%d not found for window group #%d", int(itemId),
                         int(ownerId));
            break;
        default:
            qWarning("[Database] Window group item (%d=Unknown) #%d not found for window group #%d", int(type),
                     int(itemId), int(ownerId));
            break;
        }
        if (window)
            current->addItem(window);
    }
    return true;
}

bool DatabaseController::loadWindowGroupItems(const QSharedPointer<NamedDeviceList> &devices,
                                              const QSharedPointer<MosaicMediaList> &mosaics,
                                              const QSharedPointer<CycleStreamDeviceList> &cycles,
                                              const QSharedPointer<MapImageList> &maps,
                                              const QSharedPointer<WindowGroupList> &groups)
{
    return queryWindowGroupItems(0, devices, mosaics, cycles, maps, groups);
}

bool DatabaseController::saveWindowGroup(QSharedPointer<WindowGroup> &group, bool forceInsert)
{
    using namespace DatabaseBinding;
    if (!connection || !group)
        return false;
    const uint id = group->getId();
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String((id != 0 && !forceInsert) ? GroupUpdate : GroupInsert))) {
        logError(query.lastError());
        return false;
    }
    // The column is NOT NULL DEFAULT '': an unnamed group stores the empty text.
    query.bindValue(QStringLiteral(":name"), bindTextEmptyWhenEmpty(group->getName()));
    query.bindValue(QStringLiteral(":id"), id ? bindUInt(id) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (id == 0)
        group->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::saveWindowGroupItems(const QSharedPointer<WindowGroup> &group)
{
    using namespace DatabaseBinding;
    if (!connection || !group)
        return false;
    {
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(WindowDelete)))
            return false;
        query.bindValue(QStringLiteral(":window_group_id"), bindUInt(group->getId()));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    for (const QSharedPointer<WindowGroupItem> &window : group->getItems()) {
        if (!window)
            continue;
        int type = 0;
        uint itemId = 0;
        if (window->getStream()) {
            type = WindowGroupItem::ItemTypeStream;
            itemId = window->getStream()->getId();
        } else if (window->getMosaic()) {
            type = WindowGroupItem::ItemTypeMosaic;
            itemId = window->getMosaic()->getId();
        } else if (window->getCycle()) {
            type = WindowGroupItem::ItemTypeCycle;
            itemId = window->getCycle()->getId();
        } else if (window->getMapImage()) {
            type = WindowGroupItem::ItemTypeMapImage;
            itemId = window->getMapImage()->getId();
        } else {
            return false;
        }
        QSqlQuery query(*getDatabase());
        if (!query.prepare(QLatin1String(WindowInsert)))
            return false;
        query.bindValue(QStringLiteral(":window_group_id"), bindUInt(group->getId()));
        query.bindValue(QStringLiteral(":posX"), bindInt(window->getPosX()));
        query.bindValue(QStringLiteral(":posY"), bindInt(window->getPosY()));
        query.bindValue(QStringLiteral(":width"), bindInt(window->getWidth()));
        query.bindValue(QStringLiteral(":height"), bindInt(window->getHeight()));
        query.bindValue(QStringLiteral(":screen"), bindInt(window->getScreen()));
        query.bindValue(QStringLiteral(":rank"), bindInt(window->getRank()));
        query.bindValue(QStringLiteral(":item_type"), bindInt(type));
        query.bindValue(QStringLiteral(":item_id"), bindUInt(itemId));
        const bool ok = query.exec();
        window->setId(ok ? query.lastInsertId().toInt() : 0);
        if (!ok) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::writeWindowGeometry(const QSharedPointer<WindowGroupItem> &window, bool withRank)
{
    using namespace DatabaseBinding;
    if (!connection || !window)
        return false;
    QSqlQuery query(*getDatabase());
    if (window->getId() == 0 || !query.prepare(QLatin1String(withRank ? WindowUpdateWithRank : WindowUpdate))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":posX"), bindInt(window->getPosX()));
    query.bindValue(QStringLiteral(":posY"), bindInt(window->getPosY()));
    query.bindValue(QStringLiteral(":width"), bindInt(window->getWidth()));
    query.bindValue(QStringLiteral(":height"), bindInt(window->getHeight()));
    query.bindValue(QStringLiteral(":screen"), bindInt(window->getScreen()));
    query.bindValue(QStringLiteral(":id"), bindInt(window->getId()));
    if (withRank)
        query.bindValue(QStringLiteral(":rank"), bindInt(window->getRank()));
    const bool ok = query.exec();
    if (withRank)
        qDebug("[DatabaseController]->saveGroupWindowItem(). SET `rank`=%d WHERE id=%d", int(window->getRank()),
               window->getId());
    if (!ok) {
        logError(query.lastError());
        return false;
    }
    return true;
}

bool DatabaseController::saveGroupWindowItem(const QSharedPointer<WindowGroupItem> &window)
{
    return writeWindowGeometry(window, true);
}

bool DatabaseController::updateWindowGroupItem(const QSharedPointer<WindowGroupItem> &window)
{
    return writeWindowGeometry(window, false);
}

bool DatabaseController::deleteWindowGroup(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM window_group WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteAllWindowGroups()
{
    return runDirect(QStringLiteral("DELETE FROM window_group"));
}

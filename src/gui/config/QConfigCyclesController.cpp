#include "gui/config/QConfigCyclesController.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"

#include <algorithm>

namespace
{

QSharedPointer<CycleStreamDevice> cycleOf(const QSharedPointer<AbstractModel> &object)
{
    return qSharedPointerCast<CycleStreamDevice>(object);
}

} // namespace

namespace
{

// The shared page controller's messages, looked up in this controller's context.
[[maybe_unused]] constexpr const char *kCyclesControllerSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigCyclesController", "Problem to find the current item."),
    QT_TRANSLATE_NOOP("QConfigCyclesController", "Cannot open the database."),
    QT_TRANSLATE_NOOP("QConfigCyclesController", "Cannot update database."),
};

} // namespace

QConfigCyclesController::QConfigCyclesController(QConfigDialogController *owner)
    : QConfigMediaPageController(
          owner, {ListKindMask, MediaKindMask, "config_savecycle", "config_savenewcycle", "config_deletecycle"})
{
}

QConfigCyclesController::~QConfigCyclesController() = default;

void QConfigCyclesController::setView(QConfigCycles *view, QApplicationGUIModels *models)
{
    m_view = view;
    wireView(view, models);
    if (!view)
        return;
    connectListSignals();
    connectFormButtons();
    connectTreeSignals();
}

QSharedPointer<AbstractModel> QConfigCyclesController::objectOf(const QMediaStreamItem *item) const
{
    return item->getCycleStreamDevice();
}

QSharedPointer<AbstractModel> QConfigCyclesController::createObject() const
{
    return CycleStreamDevice::create();
}

QSharedPointer<AbstractModel> QConfigCyclesController::cloneObject(const QSharedPointer<AbstractModel> &object) const
{
    return cycleOf(object)->clone();
}

uint32_t QConfigCyclesController::objectId(const QSharedPointer<AbstractModel> &object) const
{
    return cycleOf(object)->getId();
}

void QConfigCyclesController::setObjectId(const QSharedPointer<AbstractModel> &object, uint32_t id) const
{
    cycleOf(object)->setId(id);
}

bool QConfigCyclesController::hasMembers(const QSharedPointer<AbstractModel> &object) const
{
    return !cycleOf(object)->getItems().isEmpty();
}

void QConfigCyclesController::showObjectForm(const QSharedPointer<AbstractModel> &object)
{
    const QSharedPointer<CycleStreamDevice> cycle = cycleOf(object);
    m_view->setId(QStringLiteral("C") + QString::number(cycle->getId()));
    m_view->setName(cycle->getName());
    m_view->setDelay(cycle->getDelay());
    for (const CycleStreamDeviceItem &entry : cycle->getItems()) {
        if (entry.getStream())
            memberModel()->appendRow(memberRow(new QMediaStreamItem(entry.getStream())));
        else
            memberModel()->appendRow(memberRow(new QMediaStreamItem(entry.getMosaic())));
    }
}

const void *QConfigCyclesController::memberOfRow(const QStandardItem *row) const
{
    const auto *item = dynamic_cast<const QMediaStreamItem *>(row);
    if (!item)
        return nullptr;
    if (const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice())
        return stream.data();
    return item->getMosaicMedia().data();
}

QList<const void *> QConfigCyclesController::membersOf(const QSharedPointer<AbstractModel> &object) const
{
    QList<const void *> members;
    for (const CycleStreamDeviceItem &entry : cycleOf(object)->getItems()) {
        if (entry.getStream())
            members.append(entry.getStream().data());
        else
            members.append(entry.getMosaic().data());
    }
    return members;
}

bool QConfigCyclesController::fillCycleFromForm(const QSharedPointer<CycleStreamDevice> &cycle, QError *error)
{
    const QString name = m_view->name();
    if (name.size() > MediaPageSupport::MaxNameLength) {
        *error = tr("The field name is too long.");
        return false;
    }
    cycle->setName(name);
    // A longer delay would not fit the player's timer.
    cycle->setDelay(std::min(m_view->delay(), CycleStreamDevice::MaxDelay));
    cycle->clearItems();
    QStandardItemModel *members = memberModel();
    for (int row = 0; row < members->rowCount(); ++row) {
        auto *item = dynamic_cast<QMediaStreamItem *>(members->item(row, 0));
        const auto rank = int16_t(row + 1);
        if (item && item->getNamedStreamDevice())
            cycle->addItem(CycleStreamDeviceItem(rank, item->getNamedStreamDevice()));
        else if (item && item->getMosaicMedia())
            cycle->addItem(CycleStreamDeviceItem(rank, item->getMosaicMedia()));
        else
            return false;
    }
    return true;
}

bool QConfigCyclesController::fillObject(const QSharedPointer<AbstractModel> &object, QError *error)
{
    return fillCycleFromForm(cycleOf(object), error);
}

QList<QStandardItem *> QConfigCyclesController::membersOfSelected(QMediaStreamItem *item)
{
    if (item->getNamedStreamDevice())
        return {memberRow(new QMediaStreamItem(item->getNamedStreamDevice()))};
    if (item->getMosaicMedia())
        return {memberRow(new QMediaStreamItem(item->getMosaicMedia()))};
    return {};
}

bool QConfigCyclesController::writeObject(DatabaseController *database, const QSharedPointer<AbstractModel> &object,
                                          bool insert, QError *error)
{
    QSharedPointer<CycleStreamDevice> cycle = cycleOf(object);
    if (database->saveCycle(cycle, false) && database->saveCycleItems(cycle))
        return true;
    *error = insert ? tr("Cannot add cycle in database.") : tr("Cannot update cycle in database.");
    return false;
}

bool QConfigCyclesController::deleteObjectRow(DatabaseController *database, uint32_t id, QError *error)
{
    if (database->deleteCycle(id))
        return true;
    *error = tr("Cannot delete cycle from the database.");
    return false;
}

void QConfigCyclesController::applySaved(const QSharedPointer<AbstractModel> &live,
                                         const QSharedPointer<AbstractModel> &saved)
{
    MediaPageSupport::applySaved(qSharedPointerCast<CycleStreamDevice>(live),
                                 qSharedPointerCast<CycleStreamDevice>(saved), getCycleStreamDeviceList());
}

uint32_t QConfigCyclesController::largestListId() const
{
    return MediaPageSupport::largestId(getCycleStreamDeviceList());
}

void QConfigCyclesController::appendToList(const QSharedPointer<AbstractModel> &object)
{
    MediaPageSupport::appendToList(getCycleStreamDeviceList(), qSharedPointerCast<CycleStreamDevice>(object));
}

bool QConfigCyclesController::takeFromList(uint32_t id)
{
    return MediaPageSupport::takeOutOfList(getCycleStreamDeviceList(), id);
}

void QConfigCyclesController::appendMediaRow(const QSharedPointer<AbstractModel> &object)
{
    GUIModelController::appendCycle(mediaModel(), cycleOf(object));
}

void QConfigCyclesController::purgeDeleted(uint32_t id)
{
    owner()->purgeCycleFromWindowGroups(int(id));
}

void QConfigCyclesController::switchPageToAddMode()
{
    m_view->switchModeAddCycle(true);
}

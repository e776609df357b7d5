/*
 * Connects the window-groups page to the shared editing scheme: the base class works on
 * AbstractModel pointers, and the overrides here narrow them to WindowGroup and supply the steps
 * that differ per page. Data goes from a group to the form in showObjectForm, where a member row
 * keeps its window under WindowRole, and comes back in fillWindowGroupFromForm, which rebuilds the
 * windows from those rows. The remaining overrides store or delete a group in the database and
 * keep the group list and the media model in step with it. setView has to run first, since the
 * form methods use the view it stores.
 */
#include "gui/config/QConfigWindowGroupsController.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"
#include "support/QError.h"

#include <QCoreApplication>
#include <QVariant>

// Lets a QVariant hold the shared pointer; setData and value() under WindowRole depend on it, so
// it has to stand before their first use.
Q_DECLARE_METATYPE(QSharedPointer<WindowGroupItem>)

namespace
{

// A static cast without a check at run time: the object has to be a WindowGroup, as those from
// createObject, cloneObject and objectOf are. A null pointer stays null.
QSharedPointer<WindowGroup> groupOf(const QSharedPointer<AbstractModel> &object)
{
    return qSharedPointerCast<WindowGroup>(object);
}

// The member row of a window's target; a text row "Unknown" without one.
QMediaStreamItem *rowOfWindow(const WindowGroupItem &window)
{
    // The first target found decides the row. fillWindowGroupFromForm clears all four targets and
    // sets one, so for windows built there the order of these tests does not matter.
    if (window.getStream())
        return new QMediaStreamItem(window.getStream());
    if (window.getCycle())
        return new QMediaStreamItem(window.getCycle());
    if (window.getMosaic())
        return new QMediaStreamItem(window.getMosaic());
    if (window.getMapImage())
        return new QMediaStreamItem(window.getMapImage());
    return new QMediaStreamItem(QCoreApplication::translate("QConfigWindowGroupsController", "Unknown"));
}

} // namespace

namespace
{

// The shared page controller's messages, looked up in this controller's context.
[[maybe_unused]] constexpr const char *kWindowGroupsControllerSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigWindowGroupsController", "Problem to find the current item."),
    QT_TRANSLATE_NOOP("QConfigWindowGroupsController", "Cannot open the database."),
    QT_TRANSLATE_NOOP("QConfigWindowGroupsController", "Cannot update database."),
};

} // namespace

QConfigWindowGroupsController::QConfigWindowGroupsController(QConfigDialogController *owner)
    : QConfigMediaPageController(owner, {ListKindMask, MediaKindMask, "config_savewindowgroup",
                                         "config_savenewwindowgroup", "config_deletewindowgroupitem"})
{
}

QConfigWindowGroupsController::~QConfigWindowGroupsController() = default;

void QConfigWindowGroupsController::setView(QConfigWindowGroups *view, QApplicationGUIModels *models)
{
    m_view = view;
    wireView(view, models);
    // A null view is still stored and passed to wireView; just the signal connections are left
    // out.
    if (!view)
        return;
    connectListSignals();
    connectFormButtons();
    connectTreeSignals();
}

QSharedPointer<AbstractModel> QConfigWindowGroupsController::objectOf(const QMediaStreamItem *item) const
{
    return item->getWindowGroup();
}

QSharedPointer<AbstractModel> QConfigWindowGroupsController::createObject() const
{
    return WindowGroup::create();
}

QSharedPointer<AbstractModel>
QConfigWindowGroupsController::cloneObject(const QSharedPointer<AbstractModel> &object) const
{
    return groupOf(object)->clone();
}

uint32_t QConfigWindowGroupsController::objectId(const QSharedPointer<AbstractModel> &object) const
{
    return groupOf(object)->getId();
}

void QConfigWindowGroupsController::setObjectId(const QSharedPointer<AbstractModel> &object, uint32_t id) const
{
    groupOf(object)->setId(id);
}

bool QConfigWindowGroupsController::hasMembers(const QSharedPointer<AbstractModel> &object) const
{
    return !groupOf(object)->getItems().isEmpty();
}

// Appends one member row per window, in the group's order, so the member model has to be empty
// beforehand. A group with id 12 is shown as "W12".
void QConfigWindowGroupsController::showObjectForm(const QSharedPointer<AbstractModel> &object)
{
    const QSharedPointer<WindowGroup> group = groupOf(object);
    m_view->setId(QStringLiteral("W") + QString::number(group->getId()));
    m_view->setName(group->getName());
    for (const QSharedPointer<WindowGroupItem> &window : group->getItems()) {
        if (!window)
            continue;
        QStandardItem *row = memberRow(rowOfWindow(*window));
        // The row shares ownership of the window itself, not of a copy. That keeps the address
        // returned by memberOfRow equal to the one membersOf lists, and gives the fill the stored
        // geometry to start from.
        row->setData(QVariant::fromValue(window), WindowRole);
        memberModel()->appendRow(row);
    }
}

// The address serves as the window's identity. A row added from the selection has no WindowRole
// data, so value() yields an empty pointer and the result is null: a member not stored yet.
const void *QConfigWindowGroupsController::memberOfRow(const QStandardItem *row) const
{
    return row->data(WindowRole).value<QSharedPointer<WindowGroupItem>>().data();
}

QList<const void *> QConfigWindowGroupsController::membersOf(const QSharedPointer<AbstractModel> &object) const
{
    QList<const void *> members;
    // Null windows are skipped just as in showObjectForm, so the addresses match the rows of a
    // freshly shown group one for one.
    for (const QSharedPointer<WindowGroupItem> &window : groupOf(object)->getItems()) {
        if (window)
            members.append(window.data());
    }
    return members;
}

// Replaces the name and the windows of the group by what the form shows. A name that is too long
// is refused before anything is changed; a false from the loop comes after the old windows were
// cleared, so the caller should pass a group it can discard.
bool QConfigWindowGroupsController::fillWindowGroupFromForm(const QSharedPointer<WindowGroup> &group, QError *error)
{
    const QString name = m_view->name();
    // A name of exactly MaxNameLength characters is still accepted.
    if (name.size() > MediaPageSupport::MaxNameLength) {
        *error = tr("The field name is too long.");
        return false;
    }
    group->setName(name);
    group->clearItems();
    QStandardItemModel *members = memberModel();
    for (int row = 0; row < members->rowCount(); ++row) {
        auto *item = dynamic_cast<QMediaStreamItem *>(members->item(row, 0));
        if (!item)
            return false;
        // A stored window keeps its screen, position and size; a new one starts at 0.
        const QSharedPointer<WindowGroupItem> stored = item->data(WindowRole).value<QSharedPointer<WindowGroupItem>>();
        // The row's pointer refers to the window of the shown group, so the changes go to a clone
        // and the shown group keeps its own window as it was.
        const QSharedPointer<WindowGroupItem> window = stored ? stored->clone() : WindowGroupItem::create();
        // A clone brings its old target along. Clearing all four first leaves just the one set
        // below, which rowOfWindow relies on to find the right kind.
        window->setStream({});
        window->setMosaic({});
        window->setCycle({});
        window->setMapImage({});
        if (item->getNamedStreamDevice())
            window->setStream(item->getNamedStreamDevice());
        else if (item->getMosaicMedia())
            window->setMosaic(item->getMosaicMedia());
        else if (item->getCycleStreamDevice())
            window->setCycle(item->getCycleStreamDevice());
        else if (item->getMapImage())
            window->setMapImage(item->getMapImage());
        else
            return false;
        // Ranks count from 1 in the order of the rows: row 0 gets 1, row 3 gets 4. Moving a row on
        // the page therefore changes the stored order.
        window->setRank(int16_t(row + 1));
        group->addItem(window);
    }
    return true;
}

bool QConfigWindowGroupsController::fillObject(const QSharedPointer<AbstractModel> &object, QError *error)
{
    return fillWindowGroupFromForm(groupOf(object), error);
}

QString QConfigWindowGroupsController::invalidMemberMessage() const
{
    return tr("Invalid item selected.");
}

// The new rows carry no WindowRole, which makes the fill create a fresh window for them. An item
// of another kind, such as a window group, gives an empty list.
QList<QStandardItem *> QConfigWindowGroupsController::membersOfSelected(QMediaStreamItem *item)
{
    if (item->getNamedStreamDevice())
        return {memberRow(new QMediaStreamItem(item->getNamedStreamDevice()))};
    if (item->getMosaicMedia())
        return {memberRow(new QMediaStreamItem(item->getMosaicMedia()))};
    if (item->getCycleStreamDevice())
        return {memberRow(new QMediaStreamItem(item->getCycleStreamDevice()))};
    if (item->getMapImage())
        return {memberRow(new QMediaStreamItem(item->getMapImage()))};
    return {};
}

// The windows are written only after the group itself was saved. Adding and updating take the same
// two calls; insert just chooses the message.
bool QConfigWindowGroupsController::writeObject(DatabaseController *database,
                                                const QSharedPointer<AbstractModel> &object, bool insert, QError *error)
{
    QSharedPointer<WindowGroup> group = groupOf(object);
    if (database->saveWindowGroup(group, false) && database->saveWindowGroupItems(group))
        return true;
    *error = insert ? tr("Cannot add window group in database.") : tr("Cannot update window group in database.");
    return false;
}

bool QConfigWindowGroupsController::deleteObjectRow(DatabaseController *database, uint32_t id, QError *error)
{
    if (database->deleteWindowGroup(id))
        return true;
    *error = tr("Cannot delete window group from the database.");
    return false;
}

void QConfigWindowGroupsController::applySaved(const QSharedPointer<AbstractModel> &live,
                                               const QSharedPointer<AbstractModel> &saved)
{
    MediaPageSupport::applySaved(qSharedPointerCast<WindowGroup>(live), qSharedPointerCast<WindowGroup>(saved),
                                 getWindowGroupList());
}

uint32_t QConfigWindowGroupsController::largestListId() const
{
    return MediaPageSupport::largestId(getWindowGroupList());
}

void QConfigWindowGroupsController::appendToList(const QSharedPointer<AbstractModel> &object)
{
    MediaPageSupport::appendToList(getWindowGroupList(), qSharedPointerCast<WindowGroup>(object));
}

bool QConfigWindowGroupsController::takeFromList(uint32_t id)
{
    return MediaPageSupport::takeOutOfList(getWindowGroupList(), id);
}

// Extends the media model only; the list of groups is extended by appendToList.
void QConfigWindowGroupsController::appendMediaRow(const QSharedPointer<AbstractModel> &object)
{
    GUIModelController::appendWindowGroup(mediaModel(), groupOf(object));
}

void QConfigWindowGroupsController::purgeDeleted(uint32_t)
{
    // A window group is a member of nothing.
}

void QConfigWindowGroupsController::switchPageToAddMode()
{
    m_view->switchModeAddWindowGroup(true);
}

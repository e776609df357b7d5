/*
 * Edits the action and detail cells of the hot key table through combo boxes. The view creates the
 * editor, has setEditorData fill it from the row's DeviceAction, and on a choice clearSelection
 * commits and closes it, which brings setModelData to write the choice back. The detail list
 * depends on the action type, so the two columns are linked: changing the type discards the stored
 * id. Entries for objects carry ids as user data, and it is the id, not the text, that is stored.
 */
#include "gui/models/QHotKeyComboBoxDelegate.h"

#include "gui/models/QHotKeyModel.h"

#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QComboBox>
#include <QFont>
#include <QListWidget>

namespace
{

// Search modes offered after "No search"; mode 3 is not offered.
constexpr int OfferedSearchModes[] = {1, 2, 4, 5, 6, 7, 8};
// Sets streams apart from the device header above them. It is display text only: the choice is
// read from the entry's id, so the spaces never need stripping.
const QString StreamIndent = QStringLiteral("    ");

// Every entry carries its object's id, so that equal names stay apart.
template <class List, class Accept>
void addNamedObjects(QComboBox *combo, const QSharedPointer<List> &list, int actionId, Accept accept)
{
    if (!list)
        return;
    // Position in the combo box, not in the list: skipped objects take no entry, so the two can
    // differ.
    int current = -1;
    for (const auto &object : *list) {
        if (!object || !accept(*object))
            continue;
        // The count before adding is the index the new entry will get: with two entries present, a
        // match is at index 2. The first match wins.
        if (current < 0 && object->getId() == uint32_t(actionId))
            current = combo->count();
        combo->addItem(object->getName(), QVariant(uint(object->getId())));
    }
    // Without a match the combo box is left with whatever entry Qt made current while filling.
    if (current >= 0)
        combo->setCurrentIndex(current);
}

// Variant for lists whose objects are all offered.
template <class List> void addNamedObjects(QComboBox *combo, const QSharedPointer<List> &list, int actionId)
{
    addNamedObjects(combo, list, actionId, [](const auto &) { return true; });
}

// The id of the chosen entry when it still names an object of the list.
template <class List> bool chosenId(const QComboBox *combo, const QSharedPointer<List> &list, int *id)
{
    // On failure the function leaves the output id untouched, and the callers then keep the
    // action's stored id.
    if (!list || list->isEmpty() || combo->currentIndex() < 0)
        return false;
    const QVariant data = combo->currentData(Qt::UserRole);
    if (!data.isValid() || data.isNull())
        return false;
    const uint value = data.toUInt();
    // The object may have been removed from the list since the combo box was filled, so the id is
    // looked up again before it is accepted.
    if (!list->getById(value))
        return false;
    *id = int(value);
    return true;
}

} // namespace

QHotKeyComboBoxDelegate::QHotKeyComboBoxDelegate(QStandardItemModel *hotKeyModel, QHotKeyProxyModel *proxy,
                                                 QObject *parent)
    : QStyledItemDelegate(parent), m_model(hotKeyModel), m_proxy(proxy)
{
}

// Doubles the row height, for example from 20 to 40 pixels, which also gives the editor more room
// since it fills the cell.
QSize QHotKeyComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(size.height() * 2);
    return size;
}

// Goes from the proxy's index to the source item and returns the action shared with it, so changes
// made through the result reach the row itself. An unmapped index or another item class gives
// null.
QSharedPointer<DeviceAction> QHotKeyComboBoxDelegate::actionOf(const QModelIndex &proxyIndex) const
{
    if (!m_model || !m_proxy)
        return {};
    auto *item = dynamic_cast<QHotKeyItem *>(m_model->itemFromIndex(m_proxy->mapToSource(proxyIndex)));
    return item ? item->getDeviceAction() : QSharedPointer<DeviceAction>();
}

// The key and identifier columns keep the standard editor. The other columns get an empty combo
// box, which setEditorData fills later.
QWidget *QHotKeyComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    if (!m_proxy || index.column() == m_proxy->getKeyColumn() || index.column() == m_proxy->getIdentifierColumn())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    // The editor lies over the painted cell; without a filled background the cell's text could
    // show through.
    combo->setAutoFillBackground(true);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
    // list does not commit anything. It also fires when the same entry is chosen again, which
    // closes the editor too.
    connect(combo, SIGNAL(activated(int)), this, SLOT(clearSelection()));
    return combo;
}

// Despite its name, commits the choice and closes the editor that sent the signal.
void QHotKeyComboBoxDelegate::clearSelection()
{
    // The editor that emitted: an earlier editor may be gone by now.
    auto *editor = qobject_cast<QComboBox *>(sender());
    // There is no sender when the slot is called directly instead of through a signal.
    if (!editor)
        return;
    // The commit must come first: closing lets the view dispose of the editor, and the choice
    // would be lost with it.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void QHotKeyComboBoxDelegate::fillActions(QComboBox *combo, const DeviceAction &action) const
{
    for (int type : DeviceAction::getActionTypes())
        combo->addItem(TsHelper::getDeviceActionTypeName(type));
    // Entries carry no id here, so position stands for type: type 3 selects index 2, and
    // setModelData adds the 1 back. This holds only while getActionTypes lists the types in order
    // from 1. A type outside the list selects nothing.
    const int current = action.getActionType() - 1;
    combo->setCurrentIndex(current >= 0 && current < combo->count() ? current : -1);
}

// Lists the video streams grouped under a bold header per device. Headers and streams are rows of
// the same list, so indexes count both.
void QHotKeyComboBoxDelegate::fillStreams(QComboBox *combo, const DeviceAction &action) const
{
    // A refilled editor keeps its list: a QListWidget's model cannot be replaced.
    auto *list = qobject_cast<QListWidget *>(combo->view());
    const bool fresh = !list;
    if (fresh)
        list = new QListWidget();
    int current = -1;
    if (const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList()) {
        for (const QSharedPointer<NamedDevice> &device : *devices) {
            if (!device || !device->getStreams() || device->getStreams()->isEmpty())
                continue;
            // Giving the list as parent also appends the item to it.
            auto *header = new QListWidgetItem(device->getName(), list);
            QFont font = header->font();
            font.setWeight(QFont::Bold);
            header->setFont(font);
            // A header is a caption: it cannot be selected, and it gets no id.
            header->setFlags(header->flags() & ~Qt::ItemIsSelectable);
            for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams()) {
                if (!stream || stream->getType() != NamedStreamDevice::TypeVideo)
                    continue;
                auto *entry = new QListWidgetItem(StreamIndent + stream->getName(), list);
                entry->setData(Qt::UserRole, uint(stream->getId()));
                // The entry is already in the list, so its row is the count less one: with a
                // header at row 0, the second stream gives 3 - 1 = 2.
                if (current < 0 && stream->getId() == uint32_t(action.getActionId()))
                    current = list->count() - 1;
            }
        }
    }
    if (fresh) {
        // The model has to be set before the view. Otherwise the combo box would try to put its
        // own model on the list widget, which does not accept one.
        combo->setModel(list->model());
        // Takes the list and deletes the view it replaces.
        combo->setView(list);
    }
    // Without a match row 0 becomes current. That is a device header without an id, so committing
    // it changes nothing.
    combo->setCurrentIndex(current >= 0 ? current : (combo->count() > 0 ? 0 : -1));
}

// Fills the detail list according to the action type and preselects the stored id, whose meaning
// depends on that type.
void QHotKeyComboBoxDelegate::fillDetails(QComboBox *combo, const DeviceAction &action) const
{
    const int id = action.getActionId();
    switch (action.getActionType()) {
    case DeviceAction::ActionPlayMosaic:
        addNamedObjects(combo, getMosaicMediaList(), id);
        break;
    case DeviceAction::ActionPlayWindowGroup:
        addNamedObjects(combo, getWindowGroupList(), id);
        break;
    case DeviceAction::ActionPlayDevice:
        // Only devices of category 1 are offered.
        addNamedObjects(combo, getNamedDeviceList(), id,
                        [](const NamedDevice &device) { return device.getCategory() == 1; });
        break;
    case DeviceAction::ActionPlayStream:
        fillStreams(combo, action);
        break;
    case DeviceAction::ActionShowMap:
        addNamedObjects(combo, getMapImageList(), id);
        break;
    case DeviceAction::ActionPlayCycle:
        addNamedObjects(combo, getCycleStreamDeviceList(), id);
        break;
    case DeviceAction::ActionSelectCategory: {
        int current = -1;
        // The map's key is the text shown and its value the id stored.
        for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it) {
            if (current < 0 && it.value() == id)
                current = combo->count();
            combo->addItem(it.key(), it.value());
        }
        if (current >= 0)
            combo->setCurrentIndex(current);
        break;
    }
    // These actions take no detail, so the empty combo box is disabled.
    case DeviceAction::ActionStopVideo:
    case DeviceAction::ActionIdentifierCall:
    case DeviceAction::ActionBookmark:
    case DeviceAction::ActionPlayPause:
    case DeviceAction::ActionSnapshot:
        combo->setEnabled(false);
        break;
    case DeviceAction::ActionSearchMode: {
        // Stored as id 0, a real value that setModelData accepts like the other modes.
        combo->addItem(tr("No search"), 0);
        for (int mode : OfferedSearchModes)
            combo->addItem(TsHelper::getSearchModeName(mode), mode);
        // Searches by id, since positions do not match modes: the list has no mode 3, so mode 4
        // sits at index 3.
        const int found = combo->findData(id, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            combo->setCurrentIndex(found);
        break;
    }
    default:
        break;
    }
}

void QHotKeyComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    // Editors of the key and identifier columns are not combo boxes and go to the base class.
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // A view calls this again for an open editor when its cell changes.
    combo->clear();
    // Undoes the disabling in fillDetails, in case the action has changed to one that takes a
    // detail.
    combo->setEnabled(true);
    const QSharedPointer<DeviceAction> action = actionOf(index);
    if (action && m_proxy) {
        if (index.column() == m_proxy->getActionColumn())
            fillActions(combo, *action);
        else if (index.column() == m_proxy->getDetailColumn())
            fillDetails(combo, *action);
    }
    // Opens the list at once, so the user need not click a second time.
    combo->showPopup();
}

// Writes the choice into the shared DeviceAction and not through the model argument. Without an
// action nothing is stored.
void QHotKeyComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QSharedPointer<DeviceAction> action = actionOf(index);
    if (!action || !m_proxy)
        return;
    if (index.column() == m_proxy->getActionColumn()) {
        // Reverses the offset used in fillActions: index 2 becomes type 3.
        const int type = combo->currentIndex() + 1;
        // An id belongs to the old type's list and could name an unrelated object under the new
        // one. The comparison must precede setActionType; choosing the same type again keeps the
        // id.
        if (type != action->getActionType())
            action->setActionId(DeviceAction::NoId);
        action->setActionType(type);
        return;
    }
    if (index.column() != m_proxy->getDetailColumn())
        return;
    int id = 0;
    // The cases mirror fillDetails: object lists are checked again through chosenId, while
    // streams, categories and search modes take the id straight from the entry's data.
    switch (action->getActionType()) {
    case DeviceAction::ActionPlayMosaic:
        if (chosenId(combo, getMosaicMediaList(), &id))
            action->setActionId(id);
        break;
    case DeviceAction::ActionPlayWindowGroup:
        if (chosenId(combo, getWindowGroupList(), &id))
            action->setActionId(id);
        break;
    case DeviceAction::ActionPlayDevice:
        if (chosenId(combo, getNamedDeviceList(), &id))
            action->setActionId(id);
        break;
    case DeviceAction::ActionShowMap:
        if (chosenId(combo, getMapImageList(), &id))
            action->setActionId(id);
        break;
    case DeviceAction::ActionPlayCycle:
        if (chosenId(combo, getCycleStreamDeviceList(), &id))
            action->setActionId(id);
        break;
    case DeviceAction::ActionPlayStream: {
        // Device headers carry no data.
        const QVariant data = combo->currentIndex() >= 0 ? combo->currentData(Qt::UserRole) : QVariant();
        if (data.isValid() && !data.isNull())
            action->setActionId(int(data.toUInt()));
        break;
    }
    case DeviceAction::ActionSelectCategory: {
        const QVariant data = combo->currentIndex() >= 0 ? combo->currentData(Qt::UserRole) : QVariant();
        if (!m_categories.isEmpty() && data.isValid() && !data.isNull())
            action->setActionId(data.toInt());
        break;
    }
    case DeviceAction::ActionSearchMode: {
        const QVariant data = combo->currentIndex() >= 0 ? combo->currentData(Qt::UserRole) : QVariant();
        // An id of 0 is valid and not null, so "No search" is stored as well.
        if (data.isValid() && !data.isNull())
            action->setActionId(data.toInt());
        break;
    }
    // Actions without a detail leave the stored id as it is.
    default:
        break;
    }
}

void QHotKeyComboBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    // Makes the editor cover exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}

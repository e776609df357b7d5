/*
 * Lets the user edit mosaics, each a name, a display pattern and an ordered row of streams, maps
 * and programs, by supplying the mosaic-specific steps of a shared page controller. The base calls
 * the hooks: one group carries a mosaic into the form and back, another writes it to the database
 * and updates the program-wide list and the media model. The member model is the shared state
 * between them, its row order becoming the rank of each cell. Deletion goes its own way: the
 * page's delete and the purge of empty mosaics meet in one routine that opens a transaction, runs
 * the statement and hands the result to the base. setView must run before the form hooks, which
 * use the view unchecked.
 */
#include "gui/config/QConfigMosaicsController.h"

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/MosaicPattern.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"

#include <QComboBox>
#include <QIcon>
#include <QItemSelectionModel>
#include <QTreeView>

namespace
{

// Grid description types of the preview.
constexpr int GridTypeSquare = 0;
constexpr int GridTypeCustom = 4;

// An unchecked static cast: the hooks receive AbstractModel pointers that must hold a MosaicMedia,
// and another kind would give undefined behaviour rather than null.
QSharedPointer<MosaicMedia> mosaicOf(const QSharedPointer<AbstractModel> &object)
{
    return qSharedPointerCast<MosaicMedia>(object);
}

} // namespace

namespace
{

// The shared page controller's messages, looked up in this controller's context.
[[maybe_unused]] constexpr const char *kMosaicsControllerSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigMosaicsController", "Problem to find the current item."),
    QT_TRANSLATE_NOOP("QConfigMosaicsController", "Cannot open the database."),
    QT_TRANSLATE_NOOP("QConfigMosaicsController", "Cannot update database."),
};

} // namespace

QConfigMosaicsController::QConfigMosaicsController(QConfigDialogController *owner)
    : QConfigMediaPageController(
          owner, {ListKindMask, MediaKindMask, "config_savemosaic", "config_savenewmosaic", "config_deletemosaic"})
{
}

QConfigMosaicsController::~QConfigMosaicsController() = default;

// With a null view the base is still wired, but nothing is connected and the pattern combo stays
// unfilled. It is meant for one call per view, since a second would add the patterns and the
// connections again.
void QConfigMosaicsController::setView(QConfigMosaics *view, QApplicationGUIModels *models)
{
    m_view = view;
    wireView(view, models);
    if (!view)
        return;
    connectListSignals();
    connectTreeSignals();
    connect(memberModel(), &QStandardItemModel::rowsInserted, view, &QConfigMosaics::updateMosaicStreamCount);
    connect(memberModel(), &QStandardItemModel::rowsRemoved, view, &QConfigMosaics::updateMosaicStreamCount);
    fillPatternComboBox();
    // Connected once filled, so that filling it starts nothing.
    connect(view->patternComboBox(), &QComboBox::currentIndexChanged, this,
            &QConfigMosaicsController::mosaicPatternSelectionChanged);
    connectFormButtons();
}

// An id divided by 1000 gives the stream count its label shows. Ids 4001, 4002 and 4003 in that
// order would read "4 stream(s) mosaic", then the same with "(1)" and "(2)". Only neighbours are
// compared, so the ids of one group must follow each other for the numbering to run on.
void QConfigMosaicsController::fillPatternComboBox()
{
    if (!m_view)
        return;
    QComboBox *combo = m_view->patternComboBox();
    // Row 0 carries a null value, which the preview, the form and the save all read as "no
    // pattern".
    combo->addItem(QIcon(), tr("-- Default mosaic"), QVariant());
    int previousGroup = -1;
    int counter = 0;
    for (int code : MosaicPattern::getPatternIds()) {
        const int group = code / 1000;
        if (group == previousGroup) {
            ++counter;
            combo->addItem(QIcon(), tr("%n stream(s) mosaic (%1)", nullptr, group).arg(counter), code);
        } else {
            combo->addItem(QIcon(), tr("%n stream(s) mosaic", nullptr, group), code);
            counter = 0;
        }
        previousGroup = group;
    }
}

// Redraws the preview for the chosen row; a row without data, such as row 0 or -1, gives the
// square grid. It also runs when showObjectForm moves the combo to another row, so filling the
// form can enable saving: code that wants it disabled must do so after the fill.
void QConfigMosaicsController::mosaicPatternSelectionChanged(int row)
{
    if (!m_view)
        return;
    const QVariant code = m_view->patternComboBox()->itemData(row);
    QMediaGridViewDescription description(GridTypeSquare);
    if (!code.isNull()) {
        description.setType(GridTypeCustom);
        description.setPattern(MosaicPattern::createById(code.toInt()));
    }
    QMediaGridView *preview = m_view->patternPreview();
    preview->setDescription(description);
    preview->relayout(false, true);
    m_view->setSaveEnabled(true);
}

// Before the view is wired there is no proxy, and the filter is dropped, not kept for later.
void QConfigMosaicsController::setDeviceFilter(int deviceId)
{
    if (listProxyModel())
        listProxyModel()->setDeviceFilter(deviceId);
}

// Takes an index of the media model, not of the list. A mosaic the list filter hides maps to an
// invalid index, which clears the current row.
void QConfigMosaicsController::selectMosaic(const QModelIndex &index)
{
    if (!m_view || !listProxyModel())
        return;
    const QModelIndex row = listProxyModel()->mapFromSource(index);
    m_view->listView()->setCurrentIndex(row);
}

QSharedPointer<AbstractModel> QConfigMosaicsController::objectOf(const QMediaStreamItem *item) const
{
    return item->getMosaicMedia();
}

QSharedPointer<AbstractModel> QConfigMosaicsController::createObject() const
{
    return MosaicMedia::create();
}

QSharedPointer<AbstractModel> QConfigMosaicsController::cloneObject(const QSharedPointer<AbstractModel> &object) const
{
    return mosaicOf(object)->clone();
}

uint32_t QConfigMosaicsController::objectId(const QSharedPointer<AbstractModel> &object) const
{
    return mosaicOf(object)->getId();
}

void QConfigMosaicsController::setObjectId(const QSharedPointer<AbstractModel> &object, uint32_t id) const
{
    mosaicOf(object)->setId(id);
}

bool QConfigMosaicsController::hasMembers(const QSharedPointer<AbstractModel> &object) const
{
    return !mosaicOf(object)->getItems().isEmpty();
}

// Member rows are appended to what the member model already holds, so it must be empty on entry. A
// cell without stream, map or program gets no row.
void QConfigMosaicsController::showObjectForm(const QSharedPointer<AbstractModel> &object)
{
    const QSharedPointer<MosaicMedia> mosaic = mosaicOf(object);
    m_view->setId(QStringLiteral("M") + QString::number(mosaic->getId()));
    m_view->setName(mosaic->getName());
    QComboBox *combo = m_view->patternComboBox();
    // Pattern 0 and an id the combo does not list both end on row 0; saving from there stores
    // pattern 0.
    const int row = mosaic->getPatternId() == 0 ? -1 : combo->findData(mosaic->getPatternId(), Qt::UserRole);
    combo->setCurrentIndex(row < 0 ? 0 : row);
    for (const MosaicMediaItem &cell : mosaic->getItems()) {
        if (cell.getStream())
            memberModel()->appendRow(memberRow(new QMediaStreamItem(cell.getStream())));
        else if (cell.getMapImage())
            memberModel()->appendRow(memberRow(new QMediaStreamItem(cell.getMapImage())));
        else if (cell.getProgram())
            memberModel()->appendRow(memberRow(new QMediaStreamItem(cell.getProgram())));
    }
}

// The address of the shared object serves as its identity, so a row matches a cell only if both
// point to the same instance.
const void *QConfigMosaicsController::memberOfRow(const QStandardItem *row) const
{
    const auto *item = dynamic_cast<const QMediaStreamItem *>(row);
    if (!item)
        return nullptr;
    if (const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice())
        return stream.data();
    if (const QSharedPointer<MapImage> map = item->getMapImage())
        return map.data();
    return item->getNamedProgramDevice().data();
}

// Must test the kinds in the same order and skip the same empty cells as showObjectForm, because
// rows and members are compared position by position.
QList<const void *> QConfigMosaicsController::membersOf(const QSharedPointer<AbstractModel> &object) const
{
    QList<const void *> members;
    for (const MosaicMediaItem &cell : mosaicOf(object)->getItems()) {
        if (cell.getStream())
            members.append(cell.getStream().data());
        else if (cell.getMapImage())
            members.append(cell.getMapImage().data());
        else if (cell.getProgram())
            members.append(cell.getProgram().data());
    }
    return members;
}

// The length is checked before the mosaic is touched, so a refused name (101 units, where 100
// still pass) leaves it as it was. After that its cells are replaced entirely by the member rows.
bool QConfigMosaicsController::fillMosaicFromForm(const QSharedPointer<MosaicMedia> &mosaic, QError *error)
{
    const QString name = m_view->name();
    if (name.size() > MediaPageSupport::MaxNameLength) {
        *error = tr("The field name is too long.");
        return false;
    }
    mosaic->setName(name);
    mosaic->clearItems();
    QStandardItemModel *members = memberModel();
    for (int row = 0; row < members->rowCount(); ++row) {
        auto *item = dynamic_cast<QMediaStreamItem *>(members->item(row, 0));
        // Ranks start at 1 and follow the row, not the number of cells added: if row 1 is skipped,
        // rows 0 and 2 still get ranks 1 and 3.
        const auto rank = int16_t(row + 1);
        if (!item)
            continue;
        if (item->getNamedStreamDevice())
            mosaic->addStream(rank, item->getNamedStreamDevice());
        else if (item->getMapImage())
            mosaic->addMapImage(rank, item->getMapImage());
        else if (item->getNamedProgramDevice())
            mosaic->addProgram(rank, item->getNamedProgramDevice());
    }
    const QVariant code = m_view->patternComboBox()->currentData(Qt::UserRole);
    mosaic->setPatternId(code.isNull() ? 0 : code.toInt());
    return true;
}

bool QConfigMosaicsController::fillObject(const QSharedPointer<AbstractModel> &object, QError *error)
{
    return fillMosaicFromForm(mosaicOf(object), error);
}

// A selected item brings at most one row. It is a new item that belongs to no model yet, so the
// caller must insert or delete it.
QList<QStandardItem *> QConfigMosaicsController::membersOfSelected(QMediaStreamItem *item)
{
    if (item->getNamedStreamDevice())
        return {memberRow(new QMediaStreamItem(item->getNamedStreamDevice()))};
    if (item->getMapImage())
        return {memberRow(new QMediaStreamItem(item->getMapImage()))};
    if (item->getNamedProgramDevice())
        return {memberRow(new QMediaStreamItem(item->getNamedProgramDevice()))};
    return {};
}

// Insert and update run the same two calls; the flag only picks the message. The mosaic goes
// first, so that its id is there for the items. If the items fail, the mosaic's row is already
// written, and the caller's transaction has to be rolled back.
bool QConfigMosaicsController::writeObject(DatabaseController *database, const QSharedPointer<AbstractModel> &object,
                                           bool insert, QError *error)
{
    QSharedPointer<MosaicMedia> mosaic = mosaicOf(object);
    if (database->saveMosaic(mosaic, false) && database->saveMosaicItems(mosaic))
        return true;
    *error = insert ? tr("Cannot add mosaic in database.") : tr("Cannot update mosaic in database.");
    return false;
}

bool QConfigMosaicsController::deleteObjectRow(DatabaseController *database, uint32_t id, QError *error)
{
    if (database->deleteMosaic(id))
        return true;
    *error = tr("Cannot delete mosaic from the database.");
    return false;
}

void QConfigMosaicsController::applySaved(const QSharedPointer<AbstractModel> &live,
                                          const QSharedPointer<AbstractModel> &saved)
{
    MediaPageSupport::applySaved(qSharedPointerCast<MosaicMedia>(live), qSharedPointerCast<MosaicMedia>(saved),
                                 getMosaicMediaList());
}

uint32_t QConfigMosaicsController::largestListId() const
{
    return MediaPageSupport::largestId(getMosaicMediaList());
}

// The list is passed by reference, so one created here for the first mosaic becomes the
// program-wide list.
void QConfigMosaicsController::appendToList(const QSharedPointer<AbstractModel> &object)
{
    MediaPageSupport::appendToList(getMosaicMediaList(), qSharedPointerCast<MosaicMedia>(object));
}

bool QConfigMosaicsController::takeFromList(uint32_t id)
{
    return MediaPageSupport::takeOutOfList(getMosaicMediaList(), id);
}

void QConfigMosaicsController::appendMediaRow(const QSharedPointer<AbstractModel> &object)
{
    GUIModelController::appendMosaic(mediaModel(), mosaicOf(object));
}

// Cycles, window groups and maps can hold a mosaic as a member, so each must let go of the deleted
// one.
void QConfigMosaicsController::purgeDeleted(uint32_t id)
{
    owner()->purgeMosaicFromCycles(int(id));
    owner()->purgeMosaicFromWindowGroups(int(id));
    owner()->purgeMosaicFromMapImages(int(id));
}

void QConfigMosaicsController::switchPageToAddMode()
{
    m_view->switchModeAddMosaic(true);
}

// Runs the statement alone and leaves the commit to the caller. True also means there was nothing
// to run: no mosaic at the index, or a user session, where deletion goes on in memory without a
// statement.
bool QConfigMosaicsController::deleteMosaic(DatabaseInstance &instance, const QModelIndex &index, QError *error)
{
    QMediaStreamItem *item = mediaItemAt(index);
    const QSharedPointer<MosaicMedia> mosaic = item ? item->getMosaicMedia() : QSharedPointer<MosaicMedia>();
    if (!mosaic || MediaPageSupport::isUserSession())
        return true;
    return deleteObjectRow(instance.getController(), mosaic->getId(), error);
}

// Returns true without opening anything when the row holds no mosaic, so false stands for a real
// failure with its message in error.
bool QConfigMosaicsController::deleteUnder(const char *instanceName, const QModelIndex &index,
                                           const char *failedMessage, QError *error)
{
    using MediaPageSupport::Transaction;
    // The index is used again after the transaction has begun and the statement has run; a
    // persistent one follows its row should the media model change in between.
    const QPersistentModelIndex row(index);
    QMediaStreamItem *item = mediaItemAt(index);
    const QSharedPointer<MosaicMedia> mosaic = item ? item->getMosaicMedia() : QSharedPointer<MosaicMedia>();
    if (!mosaic)
        return true;
    setProgress(MediaPageSupport::ProgressStart);
    Transaction transaction(QString::fromLatin1(instanceName));
    if (!beginTransaction(transaction, error)) {
        setProgress(MediaPageSupport::ProgressDone);
        return false;
    }
    const bool ok = deleteMosaic(transaction.instance(), row, error);
    // Replaces the message deleteObjectRow has just set; a null failedMessage keeps that one. The
    // text arrives untranslated and is looked up here.
    if (!ok && failedMessage)
        *error = text(failedMessage);
    // A failed statement goes this way too, so that the transaction is ended in one place.
    return finishDeletion(transaction, ok, mosaic->getId(), row, error);
}

// An index without an item is an error, while an item of another kind counts as success with
// nothing deleted.
bool QConfigMosaicsController::deleteObjectAt(const QModelIndex &index, QError *error)
{
    if (!mediaItemAt(index)) {
        *error = tr("Problem to find the current item.");
        return false;
    }
    return deleteUnder("config_deletemosaic", index, nullptr, error);
}

// Deletes the mosaic only if it has no cells left; one remaining cell keeps it. Being in a user
// session, having no mosaic at the index and still having cells all return true, so a caller can
// run it on rows without checking them first.
bool QConfigMosaicsController::purgeEmptyMosaic(const QModelIndex &index, QError *error)
{
    if (MediaPageSupport::isUserSession())
        return true;
    QMediaStreamItem *item = mediaItemAt(index);
    const QSharedPointer<MosaicMedia> mosaic = item ? item->getMosaicMedia() : QSharedPointer<MosaicMedia>();
    if (!mosaic || !mosaic->getItems().isEmpty())
        return true;
    return deleteUnder("config_purgeemptymosaic", index, QT_TR_NOOP("Cannot delete mosaic in database."), error);
}

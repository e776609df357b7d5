/*
 * Drives a settings page that lists objects from the shared media model and edits one object's
 * form and member rows. Two proxies filter that model, one for the list and one for the tree
 * members are picked from, so indexes go through sourceIndex before an item is looked up. Saving
 * fills a clone or a new object, writes it inside a Transaction and touches the live object, list
 * and model only after the commit; deletion follows the same order. In a user session the SQL
 * statements are skipped and saveUserSession uploads the configuration instead. Object-specific
 * steps such as fillObject, writeObject and membersOf are called as hooks, and wireView must run
 * before the connect functions.
 */
#include "gui/config/QConfigMediaPageController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/config/views/QConfigMediaCollectionPage.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/QIconLineEdit.h"
#include "model/AbstractModel.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeView>

#include <algorithm>

namespace MediaPageSupport
{

// The mode is asked anew at each call: a session service controller that exists means user
// session, otherwise objects are written by SQL statements.
bool isUserSession()
{
    return !getUserSessionServiceController().isNull();
}

// The parent owns the proxy. The kind mask goes to the proxy's constructor and separates the
// list's proxy from the media tree's, although both read the same model.
QDeviceSortFilterProxyModel *createProxy(int kindMask, QStandardItemModel *media, QObject *parent)
{
    auto *proxy = new QDeviceSortFilterProxyModel(kindMask, parent);
    proxy->setSourceModel(media);
    proxy->setDynamicSortFilter(true);
    // Column -1 makes Qt match the filter against the whole row instead of the first column.
    proxy->setFilterKeyColumn(-1);
    return proxy;
}

// Without a list the filter is still set and only the folding is skipped. A non-empty text unfolds
// the tree so that matches below closed rows can be seen; an empty one folds it again.
void applyListFilter(QDeviceSortFilterProxyModel *proxy, QTreeView *list, const QString &text)
{
    if (!proxy)
        return;
    // The text is a pattern, not a literal: a dot in it stands for any character.
    proxy->setFilterRegularExpression(QRegularExpression(text, QRegularExpression::CaseInsensitiveOption));
    if (!list)
        return;
    if (text.isEmpty())
        list->collapseAll();
    else
        list->expandAll();
}

// An index of another model gives an invalid result instead of reaching mapToSource, which accepts
// only the proxy's own indexes. The result is moved to column 0, where the lookups expect the
// item, so a click in any column finds the same row.
QModelIndex sourceIndex(const QDeviceSortFilterProxyModel *proxy, const QModelIndex &proxyIndex)
{
    if (!proxy || !proxyIndex.isValid() || proxyIndex.model() != proxy)
        return QModelIndex();
    return proxy->mapToSource(proxyIndex).siblingAtColumn(0);
}

// Expects a source index; a proxy index fails the model check and gives null. Null also comes back
// for a row whose item is no QMediaStreamItem, so callers test the result once for all these
// cases.
QMediaStreamItem *mediaItemAt(QStandardItemModel *media, const QModelIndex &index)
{
    if (!media || !index.isValid() || index.model() != media)
        return nullptr;
    return dynamic_cast<QMediaStreamItem *>(media->itemFromIndex(index.siblingAtColumn(0)));
}

// The bar is visible for values below ProgressDone and hidden at that value. An operation that has
// set an earlier step must therefore reach ProgressDone on each way out, or the bar stays on the
// page.
void setProgress(QProgressBar *bar, int value)
{
    if (!bar || !isUserSession())
        return;
    bar->setValue(value);
    bar->setVisible(value < ProgressDone);
}

// Runs the worker through execWorker and then reads its status. The error must not be null: it is
// read on failure to keep an earlier message, and it stays untouched on success.
bool saveUserSession(QError *error)
{
    QError refusal;
    SaveUserSessionConfigWorker worker(&refusal);
    QWorkerThread::execWorker(&worker, true);
    if (worker.status())
        return true;
    // The server's refusals come back without a text: never a silent failure.
    const QString text =
        refusal.hasError()
            ? refusal.message()
            : QCoreApplication::translate("QConfigMediaPageController",
                                          "The configuration could not be saved on the user session server.");
    // After an earlier failure of the operation, on a line of its own.
    *error = error->hasError() ? error->message() + QLatin1Char('\n') + text : text;
    return false;
}

// Blocks in a modal box until the user closes it, so callers finish the progress bar first.
void showError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), message, QMessageBox::Ok, parent);
    box.exec();
}

// A stream with identifier 0 counts as having no picture, like a null one; both give an empty
// path.
QString previewPath(const QSharedPointer<NamedStreamDevice> &stream)
{
    if (!stream || stream->getId() == 0)
        return QString();
    return ApplicationController::getPictureOverviewPath(stream, 0, 0);
}

void sortMediaModel(QStandardItemModel *media)
{
    if (media)
        media->sort(0, Qt::AscendingOrder);
}

Transaction::Transaction(const QString &instanceName) : m_instance(new DatabaseInstance(instanceName))
{
    m_database = m_instance->getController();
}

// Covers early returns: a transaction still running is ended as failed, and only then is the
// connection closed. Callers need no cleanup of their own after a failed begin or statement.
Transaction::~Transaction()
{
    if (m_begun)
        end(false);
    if (m_opened && m_database)
        m_database->close();
}

Transaction::Begin Transaction::begin()
{
    if (!m_database || !m_database->open())
        return Begin::NotOpened;
    // Noted before the transaction is tried, so that the destructor closes the database even when
    // begin returns NotBegun.
    m_opened = true;
    if (!m_database->transaction())
        return Begin::NotBegun;
    m_begun = true;
    return Begin::Begun;
}

// True only if success was asked for and the commit reported it: end(false) gives false even when
// the call to the database worked. A second call, or one without a begun transaction, does nothing
// and gives false.
bool Transaction::end(bool success)
{
    if (!m_begun)
        return false;
    // Cleared before the commit so that the destructor does not end the same transaction again,
    // even after a commit that failed.
    m_begun = false;
    const bool done = m_database->commit(success);
    return success && done;
}

} // namespace MediaPageSupport

using namespace MediaPageSupport;

QConfigMediaPageController::QConfigMediaPageController(QConfigDialogController *owner, const PageKind &kind)
    : QObject(nullptr), m_owner(owner), m_kind(kind)
{
}

QConfigMediaPageController::~QConfigMediaPageController() = default;

// metaObject() is virtual, so the lookup uses the class name of the actual page object. Texts
// written here are therefore translated in the context of the derived page class.
QString QConfigMediaPageController::text(const char *source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

QStandardItemModel *QConfigMediaPageController::mediaModel() const
{
    return m_models ? m_models->getMediaModel() : nullptr;
}

QMediaStreamItem *QConfigMediaPageController::mediaItemAt(const QModelIndex &index) const
{
    // The qualification is needed: inside the class the member of this name hides the free
    // function.
    return MediaPageSupport::mediaItemAt(mediaModel(), index);
}

// Makes the row read-only. The item is then passed to m_members.appendRow, which takes ownership
// of it.
QStandardItem *QConfigMediaPageController::memberRow(QMediaStreamItem *item)
{
    item->setEditable(false);
    return item;
}

// Can be called again with another page: the old proxies are deleted and new ones built on the
// media model of the given models. With a null page only the pointers change, and the old proxies
// stay.
void QConfigMediaPageController::wireView(QConfigMediaCollectionPage *page, QApplicationGUIModels *models)
{
    m_page = page;
    m_models = models;
    if (!m_page)
        return;
    m_page->setIdVisible(false);
    delete m_listProxy;
    delete m_mediaProxy;
    m_listProxy = createProxy(m_kind.listMask, mediaModel(), this);
    m_mediaProxy = createProxy(m_kind.mediaMask, mediaModel(), this);
    m_page->setListModel(m_listProxy);
    m_page->setMediaModel(m_mediaProxy);
    m_page->setItemModel(&m_members);
}

// Needs a page and its list model: the page is not checked here, and the selection model connected
// below is the one the view has at this moment. A model set later would bring a new selection
// model without this connection.
void QConfigMediaPageController::connectListSignals()
{
    connect(m_page->filterLineEdit(), &QLineEdit::textChanged, this,
            &QConfigMediaPageController::updateMediaFilterChanged);
    connect(m_page->addButton(), &QPushButton::clicked, this, &QConfigMediaPageController::switchModeAddMedia);
    connect(m_page->removeButton(), &QPushButton::clicked, this, &QConfigMediaPageController::deleteSelectedMedia);
    if (QItemSelectionModel *selection = m_page->listView()->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &QConfigMediaPageController::updateForm);
}

void QConfigMediaPageController::connectTreeSignals()
{
    connect(m_page->mediaView(), &QTreeView::clicked, this, &QConfigMediaPageController::onMediaItemClicked);
    connect(m_page->itemView(), &QTreeView::clicked, this, &QConfigMediaPageController::onMemberItemClicked);
    connect(m_page->appendItemsButton(), &QPushButton::clicked, this, &QConfigMediaPageController::appendSelectedItems);
    connect(m_page->removeItemsButton(), &QPushButton::clicked, this, &QConfigMediaPageController::removeSelectedItems);
}

void QConfigMediaPageController::connectFormButtons()
{
    connect(m_page->cancelButton(), &QPushButton::clicked, this, &QConfigMediaPageController::cancelForm);
    connect(m_page->saveButton(), &QPushButton::clicked, this, &QConfigMediaPageController::saveForm);
    connect(m_page->createButton(), &QPushButton::clicked, this, &QConfigMediaPageController::saveNewForm);
}

void QConfigMediaPageController::setViewEnabled(bool enabled)
{
    if (m_page)
        m_page->setEnabled(enabled);
}

void QConfigMediaPageController::setProgress(int value)
{
    MediaPageSupport::setProgress(m_page ? m_page->progressBar() : nullptr, value);
}

void QConfigMediaPageController::updateMediaFilterChanged(const QString &filter)
{
    applyListFilter(m_listProxy, m_page ? m_page->listView() : nullptr, filter);
}

void QConfigMediaPageController::updateForm(const QModelIndex &current, const QModelIndex &previous)
{
    if (current == previous)
        return;
    showObject(current);
}

// Drops the edits by filling the form again from the live object, which saving has not touched. In
// add mode no row is current, so the form is disabled instead.
void QConfigMediaPageController::cancelForm()
{
    showCurrentObject();
}

void QConfigMediaPageController::showCurrentObject()
{
    if (m_page)
        showObject(m_page->listView()->currentIndex());
}

// Refills the form only when needed. An enabled "Save" button is taken as the sign of unsaved
// edits. If the shown object is in the changed list, its removed rows are taken out one by one,
// and the full refill follows only if that fails.
void QConfigMediaPageController::showCurrentObjectAfterPurge(const QList<const AbstractModel *> &changed)
{
    if (!m_page)
        return;
    QItemSelectionModel *selection = m_page->listView()->selectionModel();
    if (!selection)
        return;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !m_page->isSaveEnabled()) {
        QMediaStreamItem *item = mediaItemAt(sourceIndex(m_listProxy, current));
        const QSharedPointer<AbstractModel> object = item ? objectOf(item) : QSharedPointer<AbstractModel>();
        // The form shows that object: as it stands, or but for the members
        // the purge took, whose rows are all that go.
        if (object && !m_shown.isNull() && m_shown == object &&
            (!changed.contains(object.data()) || dropRemovedMemberRows(object)))
            return;
    }
    // Unsaved edits go as well: they may list the deleted item.
    showObject(current);
}

// Walks the rows once and matches them in order against the members that remain. With rows A, B,
// C, B and members A, C, rows 0 and 2 match and rows 1 and 3 are dropped. With members A, D the
// walk ends with one match out of two, so nothing is removed and false asks the caller for a
// refill.
bool QConfigMediaPageController::dropRemovedMemberRows(const QSharedPointer<AbstractModel> &object)
{
    const QList<const void *> kept = membersOf(object);
    QList<int> dropped;
    qsizetype next = 0;
    for (int row = 0; row < m_members.rowCount(); ++row) {
        const QStandardItem *item = m_members.item(row, 0);
        if (next < kept.size() && item && memberOfRow(item) == kept.at(next))
            ++next;
        else
            dropped.append(row);
    }
    if (next != kept.size())
        return false;
    // From the last row upwards: removing row 3 leaves row 1 in place, while the other order would
    // shift the later numbers.
    for (auto row = dropped.crbegin(); row != dropped.crend(); ++row)
        m_members.removeRow(*row);
    return true;
}

// Fills the form from the row's object, or disables it for an invalid index. m_shown is emptied
// first and set again only after the form was filled, so it never names an object whose form was
// not built.
void QConfigMediaPageController::showObject(const QModelIndex &listIndex)
{
    if (!m_page)
        return;
    m_shown.clear();
    if (!listIndex.isValid()) {
        m_page->setRemoveEnabled(false);
        m_page->setAddEnabled(true);
        m_page->setFormEnabled(false);
        return;
    }
    m_page->setRemoveEnabled(true);
    m_page->setAddEnabled(true);
    QMediaStreamItem *item = mediaItemAt(sourceIndex(m_listProxy, listIndex));
    const QSharedPointer<AbstractModel> object = item ? objectOf(item) : QSharedPointer<AbstractModel>();
    if (object) {
        m_page->showForm();
        // m_members serves each object in turn, so the previous object's rows must go before the
        // form is filled.
        m_members.clear();
        showObjectForm(object);
        m_shown = object;
    }
    // Comes after the filling: a form just loaded holds no unsaved edits, and
    // showCurrentObjectAfterPurge relies on this state.
    m_page->setSaveEnabled(false);
    m_page->switchModeEdit();
}

// Dropping the current row emits currentChanged, which runs updateForm and showObject with an
// invalid index. That enables the add button and disables the form, so the add mode must be set up
// after it, not before.
void QConfigMediaPageController::switchModeAddMedia()
{
    if (!m_page)
        return;
    QTreeView *list = m_page->listView();
    if (QItemSelectionModel *selection = list->selectionModel()) {
        selection->clearSelection();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    m_shown.clear();
    m_page->setAddEnabled(false);
    m_page->setRemoveEnabled(false);
    switchPageToAddMode();
    m_members.clear();
}

void QConfigMediaPageController::onMediaItemClicked(const QModelIndex &index)
{
    if (!m_page)
        return;
    QMediaStreamItem *item = mediaItemAt(sourceIndex(m_mediaProxy, index));
    m_page->setPreviewPicture(previewPath(item ? item->getNamedStreamDevice() : QSharedPointer<NamedStreamDevice>()));
}

void QConfigMediaPageController::onMemberItemClicked(const QModelIndex &index)
{
    if (!m_page)
        return;
    // The member list is shown without a proxy, so the index is tested against m_members itself
    // and needs no mapping.
    auto *item = index.isValid() && index.model() == &m_members
                     ? dynamic_cast<QMediaStreamItem *>(m_members.itemFromIndex(index.siblingAtColumn(0)))
                     : nullptr;
    m_page->setPreviewPicture(previewPath(item ? item->getNamedStreamDevice() : QSharedPointer<NamedStreamDevice>()));
}

// Builds new items around the shared streams, since a QStandardItem can belong to only one model
// and the media tree keeps its own. Only direct children are visited, and those without a stream
// are passed over.
void QConfigMediaPageController::appendChildStreams(QStandardItem *deviceRow)
{
    for (int row = 0; row < deviceRow->rowCount(); ++row) {
        auto *child = dynamic_cast<QMediaStreamItem *>(deviceRow->child(row, 0));
        if (child && child->getNamedStreamDevice())
            m_members.appendRow(memberRow(new QMediaStreamItem(child->getNamedStreamDevice())));
    }
}

void QConfigMediaPageController::appendSelectedItems()
{
    if (!m_page || !m_mediaProxy)
        return;
    QError error;
    QItemSelectionModel *selection = m_page->mediaView()->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedRows(0) : QModelIndexList();
    // Collected in full before the loop below, because a stream may come ahead of its device in
    // the selection. If a device with two streams is selected together with its first stream, the
    // device brings both and the stream itself is skipped: two rows, not three.
    QSet<QPersistentModelIndex> selectedSources;
    for (const QModelIndex &index : selected)
        selectedSources.insert(QPersistentModelIndex(sourceIndex(m_mediaProxy, index)));
    for (const QModelIndex &index : selected) {
        const QModelIndex source = sourceIndex(m_mediaProxy, index);
        QMediaStreamItem *item = mediaItemAt(source);
        if (!item) {
            error = text("Problem to find the current item.");
            continue;
        }
        if (item->getNamedDevice()) {
            appendChildStreams(item);
            continue;
        }
        if (item->getNamedStreamDevice()) {
            // The device's row brings its streams already.
            if (source.parent().isValid() && selectedSources.contains(QPersistentModelIndex(source.parent())))
                continue;
        }
        for (QStandardItem *member : membersOfSelected(item))
            m_members.appendRow(member);
    }
    if (error.hasError())
        showError(m_page, error.message());
    else
        m_page->setSaveEnabled(true);
}

void QConfigMediaPageController::removeSelectedItems()
{
    if (!m_page)
        return;
    QError error;
    QItemSelectionModel *selection = m_page->itemView()->selectionModel();
    QList<int> rows;
    if (selection) {
        for (const QModelIndex &index : selection->selectedRows(0))
            rows.append(index.row());
    }
    // Highest row first: with rows 1 and 3 selected, removing 1 first would turn 3 into 2 and the
    // next call would hit the wrong row.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        if (!dynamic_cast<QMediaStreamItem *>(m_members.item(row, 0))) {
            error = text("Problem to find the current item.");
            break;
        }
        m_members.removeRow(row);
    }
    if (error.hasError())
        showError(m_page, error.message());
    else
        m_page->setSaveEnabled(true);
}

// Turns the outcome of begin into a translated message. On false the caller just returns, and the
// destructor closes what was opened.
bool QConfigMediaPageController::beginTransaction(Transaction &transaction, QError *error) const
{
    switch (transaction.begin()) {
    case Transaction::Begin::Begun:
        return true;
    case Transaction::Begin::NotOpened:
        *error = text("Cannot open the database.");
        return false;
    case Transaction::Begin::NotBegun:
        break;
    }
    // A transaction that cannot begin is no success either.
    *error = text("Cannot update database.");
    return false;
}

// In a user session the transaction is opened and committed without a statement, and a new object
// gets the next identifier: 8 if the largest in the list is 7. Otherwise writeObject does the
// work. True means committed, and only then may callers change the list or the model.
bool QConfigMediaPageController::storeObject(const char *instanceName, const QSharedPointer<AbstractModel> &object,
                                             bool insert, QError *error)
{
    Transaction transaction(QString::fromLatin1(instanceName));
    if (!beginTransaction(transaction, error))
        return false;
    bool ok = true;
    if (!isUserSession())
        ok = writeObject(transaction.database(), object, insert, error);
    else if (insert)
        setObjectId(object, largestListId() + 1);
    if (transaction.end(ok))
        return true;
    // When the statement itself failed, the message from writeObject stands and is not
    // overwritten.
    if (ok)
        *error = text("Cannot update database.");
    return false;
}

// A stored object can still arrive with an error, when the upload to the session server failed.
// The message is then shown and "Save" stays enabled, so the user can try again.
void QConfigMediaPageController::endSave(bool stored, const QError &error)
{
    setProgress(ProgressDone);
    if (error.hasError()) {
        showError(m_page, error.message());
        return;
    }
    // Nothing stored without a message: the form keeps its edits and "Save" stays on.
    if (!stored)
        return;
    m_page->setSaveEnabled(false);
    sortMediaModel(mediaModel());
}

void QConfigMediaPageController::saveForm()
{
    if (!m_page)
        return;
    QError error;
    const bool userSession = isUserSession();
    const QModelIndex source = sourceIndex(m_listProxy, m_page->listView()->currentIndex());
    setProgress(ProgressStart);
    bool stored = false;
    QMediaStreamItem *item = mediaItemAt(source);
    const QSharedPointer<AbstractModel> live = item ? objectOf(item) : QSharedPointer<AbstractModel>();
    if (!item) {
        error = text("Problem to find the current item.");
    } else if (live) {
        // The form is written into a copy, so a refused field or a failed commit leaves the object
        // the rest of the program uses as it was. applySaved carries the values over after the
        // commit.
        const QSharedPointer<AbstractModel> copy = cloneObject(live);
        bool ok = fillObject(copy, &error);
        setProgress(ProgressFilled);
        // A false result without a text is how fillObject reports an invalid member; a message it
        // has set itself is kept.
        if (!ok && !error.hasError())
            error = invalidMemberMessage();
        if (ok && storeObject(m_kind.saveInstance, copy, false, &error)) {
            applySaved(live, copy);
            setProgress(ProgressUpdated);
            stored = true;
        }
        if (stored && userSession)
            saveUserSession(&error);
    }
    endSave(stored, error);
}

void QConfigMediaPageController::saveNewForm()
{
    if (!m_page || !m_page->isFormShown())
        return;
    QError error;
    const bool userSession = isUserSession();
    setProgress(ProgressStart);
    const QSharedPointer<AbstractModel> object = createObject();
    bool ok = fillObject(object, &error);
    setProgress(ProgressFilled);
    if (!ok && !error.hasError())
        error = invalidMemberMessage();
    const bool stored = ok && storeObject(m_kind.saveNewInstance, object, true, &error);
    if (stored) {
        appendMediaRow(object);
        appendToList(object);
        QStandardItemModel *media = mediaModel();
        // Relies on appendMediaRow having added the row last at the top level: with 5 rows it is
        // row 4. This holds only until endSave sorts the model, so the selection has to happen
        // before that.
        const QModelIndex row = media->index(media->rowCount() - 1, 0);
        const QModelIndex listRow = m_listProxy->mapFromSource(row);
        // Making the row current runs updateForm, which loads the stored object and takes the page
        // from add mode to edit mode.
        if (QItemSelectionModel *selection = m_page->listView()->selectionModel())
            selection->setCurrentIndex(listRow, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        setProgress(ProgressUpdated);
        if (userSession)
            saveUserSession(&error);
    }
    endSave(stored, error);
}

void QConfigMediaPageController::deleteSelectedMedia()
{
    if (!m_page)
        return;
    QError error;
    deleteObjectAt(sourceIndex(m_listProxy, m_page->listView()->currentIndex()), &error);
    if (error.hasError())
        showError(m_page, error.message());
}

bool QConfigMediaPageController::deleteObjectAt(const QModelIndex &index, QError *error)
{
    return deleteOwnObjectAt(index, true, error);
}

// The upload flag tells whether a user session is sent to the server afterwards. Failures before
// the transaction has begun must end the progress bar here; later ones leave that to
// finishDeletion.
bool QConfigMediaPageController::deleteOwnObjectAt(const QModelIndex &index, bool upload, QError *error)
{
    setProgress(ProgressStart);
    QMediaStreamItem *item = mediaItemAt(index);
    const QSharedPointer<AbstractModel> object = item ? objectOf(item) : QSharedPointer<AbstractModel>();
    if (!object) {
        *error = text("Problem to find the current item.");
        setProgress(ProgressDone);
        return false;
    }
    // Read now because purging and taking the object from the list go by the identifier, after the
    // transaction has ended.
    const uint32_t id = objectId(object);
    Transaction transaction(QString::fromLatin1(m_kind.deleteInstance));
    if (!beginTransaction(transaction, error)) {
        setProgress(ProgressDone);
        return false;
    }
    bool ok = true;
    if (!isUserSession())
        ok = deleteObjectRow(transaction.database(), id, error);
    return finishDeletion(transaction, ok, id, QPersistentModelIndex(index), error, upload);
}

// Ends the transaction first, and on failure leaves model and list alone. After a commit the
// references to the object are purged, then its row and its list entry go, and the upload comes
// last so that it follows those changes.
bool QConfigMediaPageController::finishDeletion(Transaction &transaction, bool statementOk, uint32_t id,
                                                const QModelIndex &index, QError *error, bool upload)
{
    // Kept persistent because the purge may change the model: if a row above goes, row 4 becomes
    // row 3 and a plain index would point to the wrong one.
    const QPersistentModelIndex row(index);
    bool result = transaction.end(statementOk);
    if (!result && statementOk)
        *error = text("Cannot update database.");
    if (result) {
        purgeDeleted(id);
        if (row.isValid() && mediaModel())
            mediaModel()->removeRow(row.row(), row.parent());
        result = takeFromList(id);
        if (result && upload && isUserSession())
            result = saveUserSession(error);
    }
    setProgress(ProgressDone);
    return result;
}

// True also when there was nothing to do: a row without an object, or an object that still has
// members. An actual deletion runs without the upload, so in a user session the caller has to
// start it.
bool QConfigMediaPageController::deleteObjectIfEmpty(const QModelIndex &index, QError *error)
{
    QMediaStreamItem *item = mediaItemAt(index);
    const QSharedPointer<AbstractModel> object = item ? objectOf(item) : QSharedPointer<AbstractModel>();
    if (!object || hasMembers(object))
        return true;
    return deleteOwnObjectAt(index, false, error);
}

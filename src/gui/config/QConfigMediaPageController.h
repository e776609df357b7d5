#pragma once
// The editing scheme shared by the pages whose objects hold an ordered list of
// other media items (cycles, window groups, mosaics, maps): the page list and
// its filter, the form of the current object, the media tree members are
// picked from, the add mode, and save, save-new and delete under named
// database instances, with the user-session upload and the progress bar.
//
// Two layers:
// - MediaPageSupport: functions on plain widgets and models that every such
//   page uses, also the maps page, whose view is not a collection page;
// - QConfigMediaPageController: the whole scheme on a QConfigMediaCollectionPage,
//   a page controller supplying the kind-specific steps through the hooks.
//
// In memory nothing runs ahead of the commit: the shown object, the
// program-wide lists, the media model and the purges change only once the
// database took the change.

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QString>

#include <cstdint>
#include <functional>

class AbstractModel;
class DatabaseController;
class DatabaseInstance;
class NamedStreamDevice;
class QApplicationGUIModels;
class QConfigDialogController;
class QConfigMediaCollectionPage;
class QDeviceSortFilterProxyModel;
class QError;
class QMediaStreamItem;
class QProgressBar;
class QTreeView;
class QWidget;

namespace MediaPageSupport
{

// Longest name the name columns hold, in UTF-16 code units.
constexpr int MaxNameLength = 100;

// Progress bar values of the user-session operations.
constexpr int ProgressStart = 10;
constexpr int ProgressFilled = 20;
constexpr int ProgressUpdated = 50;
constexpr int ProgressDone = 100;

// True while a user session holds the configuration.
bool isUserSession();

// A proxy over the shared media model admitting the rows of that kind mask,
// sorted and filtered dynamically over every column.
QDeviceSortFilterProxyModel *createProxy(int kindMask, QStandardItemModel *media, QObject *parent);

// The list proxy filtered by text as a case-insensitive regular expression;
// the list expanded for a text, collapsed without one.
void applyListFilter(QDeviceSortFilterProxyModel *proxy, QTreeView *list, const QString &text);

// The media-model row of a proxy index (column 0); none for an index of another model.
QModelIndex sourceIndex(const QDeviceSortFilterProxyModel *proxy, const QModelIndex &proxyIndex);
QMediaStreamItem *mediaItemAt(QStandardItemModel *media, const QModelIndex &sourceIndex);

// In a user session: the bar shown with the value; at 100 it is hidden again.
void setProgress(QProgressBar *bar, int value);

// Uploads the configuration to the user-session server; a refusal's message, a
// text of ours when it has none, goes into error, after an earlier message on a
// line of its own.
bool saveUserSession(QError *error);

// The critical message box of the configuration pages.
void showError(QWidget *parent, const QString &message);

// The overview picture of a stream with an identifier, else an empty path.
QString previewPath(const QSharedPointer<NamedStreamDevice> &stream);

// The shared media model in its display order: kind, then text.
void sortMediaModel(QStandardItemModel *media);

// The program-wide list of a page's kind (cycles, window groups, mosaics).
// The live object takes the saved values and tells its followers; the list's
// object of that identifier follows too when it is another one.
template <class T, class List>
void applySaved(const QSharedPointer<T> &live, const QSharedPointer<T> &saved, const QSharedPointer<List> &list)
{
    live->copyFrom(saved);
    emit live->dataChanged();
    const QSharedPointer<T> listed = list ? list->getById(live->getId()) : QSharedPointer<T>();
    if (listed && listed != live)
        listed->copyFrom(live);
}
template <class List> uint32_t largestId(const QSharedPointer<List> &list)
{
    return list ? list->getMaxId() : 0;
}
template <class T, class List> void appendToList(QSharedPointer<List> &list, const QSharedPointer<T> &object)
{
    if (!list)
        list = List::create();
    list->append(object);
}
// Takes the object out of the list and empties it; false when the list did not hold it.
template <class List> bool takeOutOfList(const QSharedPointer<List> &list, uint32_t id)
{
    const auto object = list ? list->takeById(id) : decltype(list->takeById(id))();
    if (!object)
        return false;
    object->clearItems();
    return true;
}

// One named instance with one transaction on the local database; the instance
// closes when the object goes, and a transaction not ended is rolled back then.
class Transaction
{
public:
    enum class Begin { Begun, NotOpened, NotBegun };

    explicit Transaction(const QString &instanceName);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Begin begin();
    // Commits a successful run, else rolls back; false when the commit failed.
    bool end(bool success);
    DatabaseController *database() const { return m_database; }
    DatabaseInstance &instance() const { return *m_instance; }

private:
    QSharedPointer<DatabaseInstance> m_instance;
    DatabaseController *m_database = nullptr;
    bool m_opened = false;
    bool m_begun = false;
};

} // namespace MediaPageSupport

class QConfigMediaPageController : public QObject
{
    Q_OBJECT

public:
    ~QConfigMediaPageController() override;

    void setViewEnabled(bool enabled);

    QDeviceSortFilterProxyModel *listProxyModel() const { return m_listProxy; }
    QDeviceSortFilterProxyModel *mediaProxyModel() const { return m_mediaProxy; }
    QStandardItemModel *memberModel() { return &m_members; }

    // The scheme's operations on a page-list index (proxy index, possibly invalid)
    // and on a media-model index.
    void showObject(const QModelIndex &listIndex);
    virtual bool deleteObjectAt(const QModelIndex &sourceIndex, QError *error);
    bool deleteObjectIfEmpty(const QModelIndex &sourceIndex, QError *error);
    // The page list's current index shown again.
    void showCurrentObject();
    // After a purge: the current index shown again, unless the form shows its
    // object already, without unsaved edits, and the purge took no member from
    // it (changed: the containers it took members from).
    void showCurrentObjectAfterPurge(const QList<const AbstractModel *> &changed);

public Q_SLOTS:
    void updateMediaFilterChanged(const QString &text);
    void switchModeAddMedia();
    void deleteSelectedMedia();
    void updateForm(const QModelIndex &current, const QModelIndex &previous);
    void cancelForm();
    void saveForm();
    void saveNewForm();
    void appendSelectedItems();
    void removeSelectedItems();

protected Q_SLOTS:
    void onMediaItemClicked(const QModelIndex &index);
    void onMemberItemClicked(const QModelIndex &index);

protected:
    // What a page says of its kind.
    struct PageKind {
        int listMask;
        int mediaMask;
        const char *saveInstance;
        const char *saveNewInstance;
        const char *deleteInstance;
    };

    QConfigMediaPageController(QConfigDialogController *owner, const PageKind &kind);

    // Wiring: the page and the models kept, the identifier row hidden, the two
    // proxies made and given to the page with the member model.
    void wireView(QConfigMediaCollectionPage *page, QApplicationGUIModels *models);
    // The scheme's connections, in the scheme's order, in groups a page can interleave with its own.
    void connectListSignals();
    void connectTreeSignals();
    void connectFormButtons();

    QConfigMediaCollectionPage *page() const { return m_page; }
    QApplicationGUIModels *guiModels() const { return m_models; }
    QConfigDialogController *owner() const { return m_owner; }
    QStandardItemModel *mediaModel() const;
    QMediaStreamItem *mediaItemAt(const QModelIndex &sourceIndex) const;

    // A non-editable member row of a media item's object.
    static QStandardItem *memberRow(QMediaStreamItem *item);

    // Hooks of the kind. AbstractModel pointers hold the page's own kind.
    virtual QSharedPointer<AbstractModel> objectOf(const QMediaStreamItem *item) const = 0;
    virtual QSharedPointer<AbstractModel> createObject() const = 0;
    virtual QSharedPointer<AbstractModel> cloneObject(const QSharedPointer<AbstractModel> &object) const = 0;
    virtual uint32_t objectId(const QSharedPointer<AbstractModel> &object) const = 0;
    virtual void setObjectId(const QSharedPointer<AbstractModel> &object, uint32_t id) const = 0;
    virtual bool hasMembers(const QSharedPointer<AbstractModel> &object) const = 0;
    // The form filled from the object: identifier text, name, own fields, member rows.
    virtual void showObjectForm(const QSharedPointer<AbstractModel> &object) = 0;
    // What a member row shows, and what the object's members are in the order
    // showObjectForm lists them, as identities to match rows against.
    virtual const void *memberOfRow(const QStandardItem *row) const = 0;
    virtual QList<const void *> membersOf(const QSharedPointer<AbstractModel> &object) const = 0;
    // The object filled from the form; a message in error only where the page gives one.
    virtual bool fillObject(const QSharedPointer<AbstractModel> &object, QError *error) = 0;
    // The member rows that selected media-model row brings; none for another kind.
    // A device row's stream children are handled by the scheme before this.
    virtual QList<QStandardItem *> membersOfSelected(QMediaStreamItem *item) = 0;
    // Writes the object's row (inserted when insert is set, its id written back)
    // and its member rows; the kind's message in error on failure.
    virtual bool writeObject(DatabaseController *database, const QSharedPointer<AbstractModel> &object, bool insert,
                             QError *error) = 0;
    virtual bool deleteObjectRow(DatabaseController *database, uint32_t id, QError *error) = 0;
    // The live object takes the saved values (and tells its followers).
    virtual void applySaved(const QSharedPointer<AbstractModel> &live, const QSharedPointer<AbstractModel> &saved) = 0;
    virtual uint32_t largestListId() const = 0;
    virtual void appendToList(const QSharedPointer<AbstractModel> &object) = 0;
    // Takes the object out of its program-wide list and empties it; false when the list did not hold it.
    virtual bool takeFromList(uint32_t id) = 0;
    virtual void appendMediaRow(const QSharedPointer<AbstractModel> &object) = 0;
    // The purges of the other pages' objects after a deletion was committed.
    virtual void purgeDeleted(uint32_t id) = 0;
    // The page's add-mode slot.
    virtual void switchPageToAddMode() = 0;
    // The message of a save-new whose fill failed without one; empty for none.
    virtual QString invalidMemberMessage() const { return QString(); }

    // Begins the transaction, or says why not ("Cannot open the database.", "Cannot update database.").
    bool beginTransaction(MediaPageSupport::Transaction &transaction, QError *error) const;
    // The rest of a deletion once its statement ran: commit, then the purges, the
    // media row, the program-wide list and, when asked, the session upload.
    bool finishDeletion(MediaPageSupport::Transaction &transaction, bool statementOk, uint32_t id,
                        const QModelIndex &sourceIndex, QError *error, bool upload = true);
    void setProgress(int value);
    // A message of the scheme in the context of the page's controller class.
    QString text(const char *source) const;

private:
    // The page's deletion; without upload when a purge runs it: the operation
    // that purges uploads once for everything it changed.
    bool deleteOwnObjectAt(const QModelIndex &sourceIndex, bool upload, QError *error);
    // The object written under its own instance (in a user session: no
    // statement, a new object numbered from its list); true once committed.
    bool storeObject(const char *instanceName, const QSharedPointer<AbstractModel> &object, bool insert, QError *error);
    // The end of both saves: the bar done, the message, or the stored state.
    void endSave(bool stored, const QError &error);
    void appendChildStreams(QStandardItem *deviceRow);
    // The member rows of the members the object no longer holds taken out, the
    // others kept; false, with no row taken, when the rows do not list the
    // object's members in order once those are out.
    bool dropRemovedMemberRows(const QSharedPointer<AbstractModel> &object);

    QConfigDialogController *m_owner;
    PageKind m_kind;
    QConfigMediaCollectionPage *m_page = nullptr;
    QApplicationGUIModels *m_models = nullptr;
    QStandardItemModel m_members;
    QDeviceSortFilterProxyModel *m_listProxy = nullptr;
    QDeviceSortFilterProxyModel *m_mediaProxy = nullptr;
    // The object the form was last filled from; none in add mode or without a form.
    QWeakPointer<AbstractModel> m_shown;
};

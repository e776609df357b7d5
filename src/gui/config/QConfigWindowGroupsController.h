#pragma once
// The window-groups page: a group's name and its windows (streams, mosaics,
// cycles and maps), edited through the shared editing scheme of the
// member-list pages. A member row shown from a stored window carries that
// window, so that a save keeps its screen, position and size.

#include "gui/config/QConfigMediaPageController.h"

class QConfigWindowGroups;
class WindowGroup;

class QConfigWindowGroupsController : public QConfigMediaPageController
{
    Q_OBJECT

public:
    // The data role of a member row holding the stored window it was shown from.
    static constexpr int WindowRole = Qt::UserRole + 20;
    static constexpr int ListKindMask = 0x0200;
    static constexpr int MediaKindMask = 0x257f;

    explicit QConfigWindowGroupsController(QConfigDialogController *owner);
    ~QConfigWindowGroupsController() override;

    void setView(QConfigWindowGroups *view, QApplicationGUIModels *models);

    void showWindowGroupForm(const QModelIndex &listIndex) { showObject(listIndex); }
    bool deleteWindowGroupAt(const QModelIndex &sourceIndex, QError *error)
    {
        return deleteObjectAt(sourceIndex, error);
    }
    bool deleteWindowGroupIfEmpty(const QModelIndex &sourceIndex, QError *error)
    {
        return deleteObjectIfEmpty(sourceIndex, error);
    }
    bool fillWindowGroupFromForm(const QSharedPointer<WindowGroup> &group, QError *error);

protected:
    QSharedPointer<AbstractModel> objectOf(const QMediaStreamItem *item) const override;
    QSharedPointer<AbstractModel> createObject() const override;
    QSharedPointer<AbstractModel> cloneObject(const QSharedPointer<AbstractModel> &object) const override;
    uint32_t objectId(const QSharedPointer<AbstractModel> &object) const override;
    void setObjectId(const QSharedPointer<AbstractModel> &object, uint32_t id) const override;
    bool hasMembers(const QSharedPointer<AbstractModel> &object) const override;
    void showObjectForm(const QSharedPointer<AbstractModel> &object) override;
    const void *memberOfRow(const QStandardItem *row) const override;
    QList<const void *> membersOf(const QSharedPointer<AbstractModel> &object) const override;
    bool fillObject(const QSharedPointer<AbstractModel> &object, QError *error) override;
    QList<QStandardItem *> membersOfSelected(QMediaStreamItem *item) override;
    bool writeObject(DatabaseController *database, const QSharedPointer<AbstractModel> &object, bool insert,
                     QError *error) override;
    bool deleteObjectRow(DatabaseController *database, uint32_t id, QError *error) override;
    void applySaved(const QSharedPointer<AbstractModel> &live, const QSharedPointer<AbstractModel> &saved) override;
    uint32_t largestListId() const override;
    void appendToList(const QSharedPointer<AbstractModel> &object) override;
    bool takeFromList(uint32_t id) override;
    void appendMediaRow(const QSharedPointer<AbstractModel> &object) override;
    void purgeDeleted(uint32_t id) override;
    void switchPageToAddMode() override;
    QString invalidMemberMessage() const override;

private:
    QConfigWindowGroups *m_view = nullptr;
};

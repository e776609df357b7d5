#pragma once
// The cycles page: a cycle's name, its delay and its entries (streams and
// mosaics), edited through the shared editing scheme of the member-list pages.

#include "gui/config/QConfigMediaPageController.h"

class CycleStreamDevice;
class QConfigCycles;

class QConfigCyclesController : public QConfigMediaPageController
{
    Q_OBJECT

public:
    static constexpr int ListKindMask = 0x0100;
    static constexpr int MediaKindMask = 0x207f;

    explicit QConfigCyclesController(QConfigDialogController *owner);
    ~QConfigCyclesController() override;

    void setView(QConfigCycles *view, QApplicationGUIModels *models);

    void showCycleForm(const QModelIndex &listIndex) { showObject(listIndex); }
    bool deleteCycleAt(const QModelIndex &sourceIndex, QError *error) { return deleteObjectAt(sourceIndex, error); }
    bool deleteCycleIfEmpty(const QModelIndex &sourceIndex, QError *error)
    {
        return deleteObjectIfEmpty(sourceIndex, error);
    }
    bool fillCycleFromForm(const QSharedPointer<CycleStreamDevice> &cycle, QError *error);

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

private:
    QConfigCycles *m_view = nullptr;
};

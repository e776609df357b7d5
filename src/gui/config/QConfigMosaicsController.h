#pragma once
// The mosaics page: a mosaic's name, its grid pattern with a preview, and its
// cells (streams, maps and programs), edited through the shared editing scheme
// of the member-list pages. A deletion runs inside the transaction of its
// caller; the dialog's other pages reach the mosaic list through the device
// restriction and the selection of a mosaic.

#include "gui/config/QConfigMediaPageController.h"

class DatabaseInstance;
class MosaicMedia;
class QConfigMosaics;

class QConfigMosaicsController : public QConfigMediaPageController
{
    Q_OBJECT

public:
    static constexpr int ListKindMask = 0x0001;
    static constexpr int MediaKindMask = 0x747e;

    explicit QConfigMosaicsController(QConfigDialogController *owner);
    ~QConfigMosaicsController() override;

    void setView(QConfigMosaics *view, QApplicationGUIModels *models);

    void showMosaic(const QModelIndex &listIndex) { showObject(listIndex); }
    // The statement of a deletion, inside the transaction the caller began on
    // that instance; true without statement for a row without mosaic or in a
    // user session. After the caller's commit, finishMosaicDeletion does the rest.
    bool deleteMosaic(DatabaseInstance &instance, const QModelIndex &sourceIndex, QError *error);
    // Deletes the mosaic of that row when it has no cell left, under an instance
    // of its own; true when nothing had to be done. Nothing in a user session.
    bool purgeEmptyMosaic(const QModelIndex &sourceIndex, QError *error);
    bool fillMosaicFromForm(const QSharedPointer<MosaicMedia> &mosaic, QError *error);
    void fillPatternComboBox();
    // 0 lifts the restriction.
    void setDeviceFilter(int deviceId);
    // index: a row of the shared media model.
    void selectMosaic(const QModelIndex &sourceIndex);

    bool deleteObjectAt(const QModelIndex &sourceIndex, QError *error) override;

public Q_SLOTS:
    void mosaicPatternSelectionChanged(int row);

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
    // A deletion under its own named instance; failedMessage, when given, replaces the statement's message.
    bool deleteUnder(const char *instanceName, const QModelIndex &sourceIndex, const char *failedMessage,
                     QError *error);

    QConfigMosaics *m_view = nullptr;
};

#pragma once
// The logic behind the configuration dialog: builds and wires one controller
// per page, follows page switches, keeps the category map of the hot-key
// editors and offers the services the page controllers call on one another.

#include "gui/config/IConfigPageWiring.h"
#include "gui/config/QConfigCyclesController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigGeneralController.h"
#include "gui/config/QConfigMapsImageController.h"
#include "gui/config/QConfigMosaicsController.h"
#include "gui/config/QConfigWindowGroupsController.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class AbstractModel;
class MosaicMediaList;
class NamedDeviceList;
class QApplicationActions;
class QApplicationGUIModels;
class QConfigDialog;
class QError;
class QStandardItemModel;

class QConfigDialogController : public QObject
{
    Q_OBJECT

public:
    // wiring: null, or what wires and enables the pages in place of this controller.
    QConfigDialogController(QConfigDialog *dialog, QApplicationActions *actions, QApplicationGUIModels *models,
                            IConfigPageWiring *wiring = nullptr);
    ~QConfigDialogController() override;

    void showPage(int index);
    void setKeepMosaicFilter(bool keep) { m_keepMosaicFilter = keep; }
    bool keepMosaicFilter() const { return m_keepMosaicFilter; }
    void setMosaicDeviceFilter(int deviceId);
    void selectMosaic(const QModelIndex &index);
    const QMap<QString, int> &getCategoryRows() const { return m_categoryRows; }
    bool ensurePagesEnabled();
    // The steps themselves, one page each (a QConfigDialog::Page).
    void wirePage(int page);
    void enablePage(int page, bool enabled);

    QConfigDialog *dialog() const { return m_dialog; }
    QConfigGeneralController &generalController() { return m_general; }
    QConfigDevicesController &devicesController() { return m_devices; }
    QConfigMosaicsController &mosaicsController() { return m_mosaics; }
    QConfigCyclesController &cyclesController() { return m_cycles; }
    QConfigWindowGroupsController &windowGroupsController() { return m_windowGroups; }
    QConfigMapsImageController &mapsController() { return m_maps; }

    // Purges of a deleted media item from the objects in memory that hold it.
    // Those taking an error run the page's empty check on each container they
    // removed a member from and return the last check's result (true when none
    // ran); the error may hold a message of an earlier check all the same.
    bool purgeStreamFromMosaics(int streamId, QError *error);
    bool purgeProgramFromMosaics(int programId, QError *error);
    bool purgeStreamFromCycles(int streamId, QError *error);
    void purgeMosaicFromCycles(int mosaicId);
    bool purgeStreamFromWindowGroups(int streamId, QError *error);
    void purgeMosaicFromWindowGroups(int mosaicId);
    void purgeCycleFromWindowGroups(int cycleId);
    void purgeMapImageFromWindowGroups(int mapImageId);
    void purgeDeviceFromMapImages(int deviceId);
    void purgeStreamFromMapImages(int streamId);
    void purgeProgramFromMapImages(int programId);
    void purgeMosaicFromMapImages(int mosaicId);
    void purgeMapImageFromMapImages(int mapImageId);

public Q_SLOTS:
    void updatePageChanged(int index);
    void updateDeviceAndMosaicList();

private:
    QStandardItemModel *purgeModel() const;
    // The media model's top-level rows holding each kind of container, last
    // row first: read once, and again after any change of the model's rows or
    // items, so that a purge visits only the rows of its kind.
    struct ContainerRows {
        QList<int> mosaics;
        QList<int> cycles;
        QList<int> windowGroups;
        QList<int> mapImages;
    };
    const ContainerRows &containerRows();
    // The page's current row shown again after a purge; changed: the containers it took members from.
    void refreshMosaicsPage(const QList<const AbstractModel *> &changed);
    void refreshCyclesPage(const QList<const AbstractModel *> &changed);
    void refreshWindowGroupsPage(const QList<const AbstractModel *> &changed);
    void refreshMapsImagePage(const QList<const AbstractModel *> &changed);

    QConfigDialog *m_dialog;
    QApplicationActions *m_actions;
    QApplicationGUIModels *m_models;
    IConfigPageWiring *m_wiring;
    QSharedPointer<NamedDeviceList> m_deviceList;
    QSharedPointer<MosaicMediaList> m_mosaicList;
    QConfigGeneralController m_general;
    QConfigDevicesController m_devices;
    QConfigMosaicsController m_mosaics;
    QConfigCyclesController m_cycles;
    QConfigWindowGroupsController m_windowGroups;
    QConfigMapsImageController m_maps;
    bool m_keepMosaicFilter = false;
    bool m_pagesEnabled = false;
    QMap<QString, int> m_categoryRows;
    ContainerRows m_containerRows;
    bool m_containerRowsValid = false;
    QStandardItemModel *m_containerRowsModel = nullptr;
    QList<QMetaObject::Connection> m_containerRowsWatch;
};

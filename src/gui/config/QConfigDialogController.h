#pragma once
// The logic behind the configuration dialog: builds and wires one controller
// per page, follows page switches, keeps the category map of the hot-key
// editors and offers the services the page controllers call on one another.

#include "gui/config/QConfigCyclesController.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/QConfigMosaicsController.h"
#include "gui/config/QConfigWindowGroupsController.h"
#include "gui/config/StandInConfigGeneralController.h"
#include "gui/config/StandInConfigMapsImageController.h"

#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class MosaicMediaList;
class NamedDeviceList;
class QApplicationActions;
class QApplicationGUIModels;
class QConfigDialog;

class QConfigDialogController : public QObject
{
    Q_OBJECT

public:
    QConfigDialogController(QConfigDialog *dialog, QApplicationActions *actions, QApplicationGUIModels *models);
    ~QConfigDialogController() override;

    void showPage(int index);
    void setKeepMosaicFilter(bool keep) { m_keepMosaicFilter = keep; }
    bool keepMosaicFilter() const { return m_keepMosaicFilter; }
    void setMosaicDeviceFilter(int deviceId);
    void selectMosaic(const QModelIndex &index);
    const QMap<QString, int> &getCategoryRows() const { return m_categoryRows; }
    bool ensurePagesEnabled();

    QConfigDialog *dialog() const { return m_dialog; }
    StandInConfigGeneralController &generalController() { return m_general; }
    QConfigDevicesController &devicesController() { return m_devices; }
    QConfigMosaicsController &mosaicsController() { return m_mosaics; }
    QConfigCyclesController &cyclesController() { return m_cycles; }
    QConfigWindowGroupsController &windowGroupsController() { return m_windowGroups; }

    // A deleted mosaic, cycle or map taken out of the objects in memory that
    // hold it, and the pages showing those objects refreshed.
    void purgeMosaicFromCycles(int mosaicId);
    void purgeMosaicFromWindowGroups(int mosaicId);
    void purgeMosaicFromMapImages(int mosaicId);
    void purgeCycleFromWindowGroups(int cycleId);

public Q_SLOTS:
    void updatePageChanged(int index);
    void updateDeviceAndMosaicList();

private:
    QConfigDialog *m_dialog;
    QApplicationActions *m_actions;
    QApplicationGUIModels *m_models;
    QSharedPointer<NamedDeviceList> m_deviceList;
    QSharedPointer<MosaicMediaList> m_mosaicList;
    StandInConfigGeneralController m_general;
    QConfigDevicesController m_devices;
    QConfigMosaicsController m_mosaics;
    QConfigCyclesController m_cycles;
    QConfigWindowGroupsController m_windowGroups;
    StandInConfigMapsImageController m_maps;
    bool m_keepMosaicFilter = false;
    bool m_pagesEnabled = false;
    QMap<QString, int> m_categoryRows;
};

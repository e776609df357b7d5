#pragma once
// The logic behind the configuration dialog: builds and wires one controller
// per page, follows page switches, keeps the category map of the hot-key
// editors and offers the services the page controllers call on one another.

#include "gui/config/IConfigPageWiring.h"
#include "gui/config/QConfigDevicesController.h"
#include "gui/config/StandInConfigCyclesController.h"
#include "gui/config/StandInConfigGeneralController.h"
#include "gui/config/StandInConfigMapsImageController.h"
#include "gui/config/StandInConfigMosaicsController.h"
#include "gui/config/StandInConfigWindowGroupsController.h"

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
    StandInConfigGeneralController &generalController() { return m_general; }
    QConfigDevicesController &devicesController() { return m_devices; }
    StandInConfigMosaicsController &mosaicsController() { return m_mosaics; }

public Q_SLOTS:
    void updatePageChanged(int index);
    void updateDeviceAndMosaicList();

private:
    QConfigDialog *m_dialog;
    QApplicationActions *m_actions;
    QApplicationGUIModels *m_models;
    IConfigPageWiring *m_wiring;
    QSharedPointer<NamedDeviceList> m_deviceList;
    QSharedPointer<MosaicMediaList> m_mosaicList;
    StandInConfigGeneralController m_general;
    QConfigDevicesController m_devices;
    StandInConfigMosaicsController m_mosaics;
    StandInConfigCyclesController m_cycles;
    StandInConfigWindowGroupsController m_windowGroups;
    StandInConfigMapsImageController m_maps;
    bool m_keepMosaicFilter = false;
    bool m_pagesEnabled = false;
    QMap<QString, int> m_categoryRows;
};

#pragma once
// Stand-in for the mosaics page's controller until that page's controller is
// built: it shows the mosaics of the shared media model in the page's list,
// restricts that list to the mosaics of one device and selects a mosaic.

#include <QModelIndex>

class QApplicationGUIModels;
class QError;
class QConfigDialogController;
class QConfigMosaics;
class QDeviceSortFilterProxyModel;
class QObject;

class StandInConfigMosaicsController
{
public:
    explicit StandInConfigMosaicsController(QConfigDialogController *owner);
    ~StandInConfigMosaicsController();
    StandInConfigMosaicsController(const StandInConfigMosaicsController &) = delete;
    StandInConfigMosaicsController &operator=(const StandInConfigMosaicsController &) = delete;

    void setView(QConfigMosaics *view, QApplicationGUIModels *models);
    void setViewEnabled(bool enabled);
    // 0 lifts the restriction.
    void setDeviceFilter(int deviceId);
    // index: a row of the shared media model.
    void selectMosaic(const QModelIndex &index);
    bool purgeEmptyMosaic(const QModelIndex &, QError *) { return true; }
    void showMosaic(const QModelIndex &) {}

    QDeviceSortFilterProxyModel *listProxyModel() const { return m_listProxy; }

private:
    QConfigDialogController *m_owner;
    QConfigMosaics *m_view = nullptr;
    QDeviceSortFilterProxyModel *m_listProxy = nullptr;
};

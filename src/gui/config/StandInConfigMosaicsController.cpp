/*
 * Puts a proxy between the shared media model and the page's list; device filter and selection
 * both go through that proxy. Until setView has run there is no proxy, and both calls do nothing.
 */
#include "gui/config/StandInConfigMosaicsController.h"

#include "gui/config/views/QConfigMosaics.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"

#include <QItemSelectionModel>
#include <QTreeView>

StandInConfigMosaicsController::StandInConfigMosaicsController(QConfigDialogController *owner) : m_owner(owner) {}

StandInConfigMosaicsController::~StandInConfigMosaicsController()
{
    delete m_listProxy;
}

void StandInConfigMosaicsController::setView(QConfigMosaics *view, QApplicationGUIModels *models)
{
    m_view = view;
    // The proxy is created without a parent, so this class deletes it, here when setView is called
    // again and otherwise in the destructor.
    delete m_listProxy;
    m_listProxy = new QDeviceSortFilterProxyModel(QDeviceSortFilterProxyModel::KindMosaic);
    m_listProxy->setSourceModel(models ? models->getMediaModel() : nullptr);
    m_listProxy->setDynamicSortFilter(true);
    if (m_view)
        m_view->setListModel(m_listProxy);
}

void StandInConfigMosaicsController::setViewEnabled(bool enabled)
{
    if (m_view)
        m_view->setEnabled(enabled);
}

void StandInConfigMosaicsController::setDeviceFilter(int deviceId)
{
    if (m_listProxy)
        m_listProxy->setDeviceFilter(deviceId);
}

void StandInConfigMosaicsController::selectMosaic(const QModelIndex &index)
{
    if (!m_view || !m_listProxy)
        return;
    // A mosaic the current filter hides maps to an invalid index; the selection then stays as it
    // was.
    const QModelIndex proxyIndex = m_listProxy->mapFromSource(index);
    if (proxyIndex.isValid() && m_view->listView()->selectionModel())
        m_view->listView()->selectionModel()->setCurrentIndex(proxyIndex, QItemSelectionModel::ClearAndSelect);
}

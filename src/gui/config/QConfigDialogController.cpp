/*
 * Prepares the pages while the controller is being constructed: the category map is filled, each
 * page gets its view, then the pages after the general one are enabled. Both passes go through
 * m_wiring when there is one, and otherwise through wirePage and enablePage. Later page switches
 * arrive from the page stack at updatePageChanged, which refreshes the startup items or resets the
 * mosaic filter. updateDeviceAndMosaicList loads fresh lists and swaps them in for the ones held
 * here, or leaves the old ones in place on an error.
 */
#include "gui/config/QConfigDialogController.h"

#include "app/paths/AppPaths.h"
#include "app/texts/TsHelper.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/GUIModelController.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "services/workers/LoadingWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QStandardItemModel>

// The dialog must not be null, as it is used at once; models and wiring may be. The page
// controllers receive this while it is still under construction, so their constructors may store
// the pointer but not call through it.
QConfigDialogController::QConfigDialogController(QConfigDialog *dialog, QApplicationActions *actions,
                                                 QApplicationGUIModels *models, IConfigPageWiring *wiring)
    : QObject(nullptr), m_dialog(dialog), m_actions(actions), m_models(models), m_wiring(wiring), m_general(this),
      m_devices(this), m_mosaics(this), m_cycles(this), m_windowGroups(this), m_maps(this)
{
    connect(m_dialog->pageStack(), &QStackedWidget::currentChanged, this, &QConfigDialogController::updatePageChanged);
    m_keepMosaicFilter = false;

    if (m_models) {
        // Filled before the pages are wired, because the general page reads getCategoryRows() in
        // its setView. With equal texts the later row wins: "A", "B", "A" gives A=2, B=1.
        QStandardItemModel *categories = m_models->getCategoryModel();
        for (int row = 0; row < categories->rowCount(); ++row) {
            const QString text = categories->index(row, 0).data(Qt::DisplayRole).toString();
            m_categoryRows.insert(text, row);
        }
    }

    for (int page = QConfigDialog::GeneralPage; page < QConfigDialog::PageCount; ++page) {
        if (m_wiring)
            m_wiring->setView(*this, page);
        else
            wirePage(page);
    }

    ensurePagesEnabled();

    m_dialog->generalPage()->setUserSessionMode(isUserSessionActive());
}

QConfigDialogController::~QConfigDialogController()
{
    if (m_mosaicList)
        m_mosaicList->clearAll();
    if (m_deviceList)
        m_deviceList->clearAll();
    m_categoryRows.clear();
    // The page controllers then go in the reverse order of their construction.
}

bool QConfigDialogController::ensurePagesEnabled()
{
    // The flag goes up before the loop, so a nested call returns at once instead of enabling the
    // pages twice. It is not lowered again here, so the result is true on each call.
    if (!m_pagesEnabled) {
        m_pagesEnabled = true;
        // The general page is never disabled.
        for (int page = QConfigDialog::DevicesPage; page < QConfigDialog::PageCount; ++page) {
            if (m_wiring)
                m_wiring->setViewEnabled(*this, page, true);
            else
                enablePage(page, true);
        }
    }
    return m_pagesEnabled;
}

void QConfigDialogController::wirePage(int page)
{
    switch (page) {
    case QConfigDialog::GeneralPage:
        m_general.setView(m_dialog->generalPage(), m_actions, m_models);
        break;
    case QConfigDialog::DevicesPage:
        m_devices.setView(m_dialog->devicesPage(), m_models);
        break;
    case QConfigDialog::MosaicsPage:
        m_mosaics.setView(m_dialog->mosaicsPage(), m_models);
        break;
    case QConfigDialog::CyclesPage:
        m_cycles.setView(m_dialog->cyclesPage(), m_models);
        break;
    case QConfigDialog::WindowGroupsPage:
        m_windowGroups.setView(m_dialog->windowGroupsPage(), m_models);
        break;
    case QConfigDialog::MapsPage:
        m_maps.setView(m_dialog->mapsImagePage(), m_models);
        break;
    default:
        break;
    }
}

void QConfigDialogController::enablePage(int page, bool enabled)
{
    switch (page) {
    case QConfigDialog::DevicesPage:
        m_devices.setViewEnabled(enabled);
        break;
    case QConfigDialog::MosaicsPage:
        m_mosaics.setViewEnabled(enabled);
        break;
    case QConfigDialog::CyclesPage:
        m_cycles.setViewEnabled(enabled);
        break;
    case QConfigDialog::WindowGroupsPage:
        m_windowGroups.setViewEnabled(enabled);
        break;
    case QConfigDialog::MapsPage:
        m_maps.setViewEnabled(enabled);
        break;
    // The general page ends up here too, so a call for it changes nothing.
    default:
        break;
    }
}

void QConfigDialogController::showPage(int index)
{
    m_dialog->setCurrentPage(index);
}

void QConfigDialogController::setMosaicDeviceFilter(int deviceId)
{
    m_mosaics.setDeviceFilter(deviceId);
}

void QConfigDialogController::selectMosaic(const QModelIndex &index)
{
    m_mosaics.selectMosaic(index);
}

void QConfigDialogController::updatePageChanged(int index)
{
    switch (index) {
    case QConfigDialog::GeneralPage:
        m_general.fillStartupItemModel();
        break;
    case QConfigDialog::DevicesPage:
    case QConfigDialog::MosaicsPage:
        // The flag lasts for one switch: a caller that has set a filter raises it before changing
        // the page, and the first arrival at either of these two pages uses it up. Switches to
        // other pages leave it raised.
        if (!m_keepMosaicFilter)
            m_mosaics.setDeviceFilter(0);
        m_keepMosaicFilter = false;
        break;
    default:
        break;
    }
}

void QConfigDialogController::updateDeviceAndMosaicList()
{
    auto *progress = new QProgressDialog(tr("Connecting to the server..."), QString(), 0, 0, m_dialog);
    progress->setCancelButton(nullptr);
    progress->setWindowModality(Qt::WindowModal);
    // Without this Qt would hold the dialog back for its default delay. The range of 0 to 0 makes
    // it a busy indicator with no percentage.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();

    // The load fills new lists, not the ones held, so a failure has nothing to undo.
    const QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    const QSharedPointer<MosaicMediaList> mosaics(new MosaicMediaList());
    QError error;
    {
        LoadDevicesAndMosaicsWorker worker(devices, mosaics, &error);
        QWorkerThread::execWorker(&worker, true);
    }

    progress->close();
    delete progress;

    // Leaves before the model or the held lists are touched; the user keeps seeing the previous
    // content.
    if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok,
                        m_dialog);
        // The server's text, shown as it is.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }

    if (m_models) {
        // The model is cleared before the old lists are emptied, and both happen before the new
        // objects are appended.
        m_models->clear();
        if (m_mosaicList)
            m_mosaicList->clearAll();
        if (m_deviceList)
            m_deviceList->clearAll();
        GUIModelController::appendNamedDevices(m_models->getMediaModel(), devices);
        GUIModelController::appendMosaics(m_models->getMediaModel(), mosaics);
    }
    m_deviceList = devices;
    m_mosaicList = mosaics;
}

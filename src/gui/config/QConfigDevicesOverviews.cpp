// The stream form's overview buttons, the update-device dialog and "View
// mosaics" of the device form.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseInstance.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QUpdateDeviceDialog.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/DeviceWorkers.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

// Both pauses are in milliseconds and static, so a change applies to every controller of the
// program. The first follows the information step, the second each picture that was loaded.
int QConfigDevicesController::s_informationPauseMs = 500;
int QConfigDevicesController::s_overviewPauseMs = 200;

// Zero or a negative value switches a pause off, because pause() then returns before it starts an
// event loop.
void QConfigDevicesController::setUpdatePauses(int informationMs, int overviewMs)
{
    s_informationPauseMs = informationMs;
    s_overviewPauseMs = overviewMs;
}

namespace
{

// A timed pause that lets the dialogs repaint but takes no user input.
void pause(int msecs)
{
    if (msecs <= 0)
        return;
    QEventLoop loop;
    // The timer can fire only while events are processed, so quit() cannot arrive before exec()
    // has started, however short the delay.
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    // Qt holds input back here rather than dropping it: a click on the dialog's cancel button
    // during the pause takes effect once events are processed normally again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Finds the item behind the tree's current row and, on request, its index in the media model and
// in the proxy. On the early returns the two outputs stay untouched, so callers pass default
// indexes, which remain invalid. They are written before the cast and can therefore be set even
// when the result is null.
QMediaStreamItem *QConfigDevicesController::currentMediaItem(QModelIndex *modelIndex, QModelIndex *treeIndex) const
{
    if (!m_view || !m_devicesProxyModel || !m_guiModels)
        return nullptr;
    const QModelIndex current = m_view->devicesView()->currentIndex();
    // mapToSource() accepts only indexes of its own proxy, so an index of another model is turned
    // away first.
    if (!current.isValid() || current.model() != m_devicesProxyModel)
        return nullptr;
    // The current cell may lie in another column, while the typed items are looked up in column 0.
    const QModelIndex source = m_devicesProxyModel->mapToSource(current.siblingAtColumn(0));
    if (modelIndex)
        *modelIndex = source;
    if (treeIndex)
        *treeIndex = current.siblingAtColumn(0);
    return dynamic_cast<QMediaStreamItem *>(m_guiModels->getMediaModel()->itemFromIndex(source));
}

// The form's picture is cleared whatever the outcome, even when the current row has no stream. A
// box appears only if the removal both failed and left a message.
void QConfigDevicesController::deleteOverview()
{
    QMediaStreamItem *item = currentMediaItem(nullptr, nullptr);
    QError error;
    bool removed = true;
    if (item && item->getNamedStreamDevice())
        removed = ApplicationController::removePictureOverviews(item->getNamedStreamDevice(), false, error);
    m_view->setOverviewImage(QString());
    if (!removed && error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Error!"), error.message(), QMessageBox::Ok, m_view);
        // With the automatic format, Qt would render a message that looks like HTML as rich text;
        // this shows it literally.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void QConfigDevicesController::reloadOverviewImage()
{
    QMediaStreamItem *item = currentMediaItem(nullptr, nullptr);
    const QSharedPointer<NamedStreamDevice> stream =
        item ? item->getNamedStreamDevice() : QSharedPointer<NamedStreamDevice>();
    QError error;
    QString overviewPath;
    // Everything a run needs is created inside the lambda, so a second run after the trust
    // question starts with a new dialog and an unset stop flag. Only the error and the path live
    // outside, since they are read after the last run.
    const auto download = [&] {
        // A range of 0 to 0 makes Qt show a busy indicator, as no percentage is known here.
        QProgressDialog progress(tr("Update overview pictures..."), tr("Cancel"), 0, 0, m_view);
        progress.setWindowModality(Qt::WindowModal);
        // Declared before the worker and therefore destroyed after it: the worker holds this
        // object's notifier.
        QStoppable stop;
        auto *notifier = qobject_cast<QStoppableNotifier *>(stop.notifier());
        connect(&progress, &QProgressDialog::canceled, notifier, &QStoppableNotifier::setMustStop);
        DownloadOverviewWorker worker(stream, stop.notifier(), &error);
        connect(&worker, &QWorkerObject::finished, &progress, &QProgressDialog::accept);
        progress.show();
        QWorkerThread::execWorker(&worker, false);
        progress.close();
        overviewPath = worker.overviewPath();
        return worker.status() && !error.hasError();
    };
    // A peer the security policy refused may be trusted by the operator: the download then runs once more.
    const QSharedPointer<NamedDevice> device = stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>();
    const QList<QUrl> peers =
        device && device->getDevice() ? QPeerTrustQuestion::deviceUrls(*device->getDevice()) : QList<QUrl>();
    // The new picture is shown only after a successful run; otherwise the form keeps the one it
    // had.
    if (QPeerTrustQuestion::runTrustedStep(m_view, peers, &error, download))
        m_view->setOverviewImage(overviewPath);
    if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Error"), error.message(), QMessageBox::Ok, m_view);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void QConfigDevicesController::openUpdateDeviceDialog()
{
    // The flag is a member and outlives a dialog. Left set by an earlier rejection, it would end
    // the next picture loop at its first check.
    m_updateDeviceStop.resetMustStop();
    // Kept in a member because updateDeviceInfos() and loadOverviewImages() reach the dialog
    // through it.
    m_updateDeviceDialog = new QUpdateDeviceDialog(m_view);
    m_updateDeviceDialog->setWindowModality(Qt::ApplicationModal);
    m_updateDeviceDialog->show();
    // Setting the flag through its notifier also aborts the download in progress.
    connect(m_updateDeviceDialog, &QDialog::rejected, qobject_cast<QStoppableNotifier *>(m_updateDeviceStop.notifier()),
            &QStoppableNotifier::setMustStop);
    // Slots run in the order they were connected, so the dialog is disabled before the connection
    // below starts the long update. Swapped, the dialog would stay enabled for the whole update.
    connect(m_updateDeviceDialog->updateButton(), &QPushButton::clicked, m_updateDeviceDialog,
            &QUpdateDeviceDialog::disableEvents);
    connect(m_updateDeviceDialog->updateButton(), &QPushButton::clicked, this,
            &QConfigDevicesController::updateDeviceInfos);
}

// Runs the steps ticked in the dialog, information first and pictures second, then the upload of a
// user session. A failed information step skips the pictures.
void QConfigDevicesController::updateDeviceInfos()
{
    QUpdateDeviceDialog *dialog = m_updateDeviceDialog;
    if (!dialog)
        return;
    QModelIndex modelIndex;
    QModelIndex treeIndex;
    QMediaStreamItem *item = currentMediaItem(&modelIndex, &treeIndex);
    // The information step may delete rows above this one (purged collections).
    const QPersistentModelIndex heldRow(modelIndex);
    DatabaseInstance instance(QStringLiteral("config_updatedeviceinfos"));
    QError error;
    // Starts as true so that the pictures can be loaded when the information step is not ticked.
    bool result = true;
    if (dialog->isUpdateDeviceInfosChecked()) {
        dialog->setOperationText(tr("Update device info"));
        result = loadDeviceInformations(&instance, item, treeIndex, modelIndex, 1, true, &error);
        pause(s_informationPauseMs);
        dialog->setProgressValue(QUpdateDeviceDialog::kDeviceInfosShare);
    }
    // Information counts as a change only if its step succeeded. The picture step below counts
    // even when it reports an error, because other pictures may have been loaded before or after
    // the one that failed.
    bool changed = result && dialog->isUpdateDeviceInfosChecked();
    if (result && dialog->isUpdateImagesReferencesChecked()) {
        result = loadOverviewImages(heldRow, &m_updateDeviceStop, &error);
        changed = true;
    }
    // In a user session the imported streams and the pictures live on the server.
    if (changed && !getUserSessionServiceController().isNull())
        uploadUserSessionConfiguration(&error);

    // The error is tested before the result: a failed upload leaves the result true, and the
    // success box must not appear then.
    if (error.hasError()) {
        showErrorBox(error);
    } else if (result) {
        QMessageBox box(QMessageBox::Information, tr("Information dialog"),
                        tr("The device informations have been successfully updated."), QMessageBox::Ok, m_view);
        box.exec();
    }
    dialog->setFinished(true);
}

bool QConfigDevicesController::loadOverviewImages(const QModelIndex &modelIndex, QStoppable *stop, QError *error)
{
    QUpdateDeviceDialog *dialog = m_updateDeviceDialog;
    QList<QSharedPointer<NamedStreamDevice>> streams;
    QStandardItem *deviceItem = m_guiModels->getMediaModel()->itemFromIndex(modelIndex);
    // The streams are gathered before the first download. The loop below lets events run, which
    // could change the tree, and the shared pointers keep the streams alive meanwhile. A row that
    // no longer exists gives a null item and an empty list.
    for (int row = 0; deviceItem && row < deviceItem->rowCount(); ++row) {
        auto *child = dynamic_cast<QMediaStreamItem *>(deviceItem->child(row));
        const QSharedPointer<NamedStreamDevice> stream =
            child ? child->getNamedStreamDevice() : QSharedPointer<NamedStreamDevice>();
        if (stream && stream->getType() == NamedStreamDevice::TypeVideo)
            streams << stream;
    }
    if (dialog)
        dialog->setOperationText(tr("Load overview image"));
    // Progress continues from where the information step left it, or from the dialog's initial
    // value if that step was not run.
    const int start = dialog ? dialog->progressValue() : 0;
    bool failed = false;
    const int count = int(streams.size());
    for (int i = 0; i < count; ++i) {
        if (stop->mustStop())
            break;
        // An error of its own for each stream lets the loop go on after a failure; the single
        // texts are replaced by one general message at the end.
        QError own;
        DownloadOverviewWorker worker(streams.at(i), stop->notifier(), &own);
        QWorkerThread::execWorker(&worker, false);
        if (own.hasError()) {
            failed = true;
            continue;
        }
        // QPixmap must be used in the GUI thread, so the picture is read here and not in the
        // worker. A file that cannot be read gives a null pixmap, not an error.
        QPixmap picture(worker.overviewPath());
        if (dialog) {
            dialog->setImage(picture);
            // Multiplying before dividing keeps the integer steps from becoming 0. If the share
            // were 60 with four streams, the added values would be 15, 30, 45 and 60.
            dialog->setProgressValue(start + (QUpdateDeviceDialog::kImagesReferencesShare * (i + 1)) / count);
        }
        pause(s_overviewPauseMs);
    }
    if (failed)
        *error = tr("We have encountered at least one error during overview loading processus. Some thumbnails may "
                    "not have been updated.");
    // The result reflects the error object, so the caller must pass it in empty.
    return !error->hasError();
}

void QConfigDevicesController::showDeviceMosaics()
{
    QMediaStreamItem *item = currentMediaItem(nullptr, nullptr);
    if (!m_dialogController)
        return;
    // A row without a device leaves the mosaic filter as it was.
    if (item && item->getNamedDevice())
        m_dialogController->setMosaicDeviceFilter(int(item->getNamedDevice()->getId()));
    // Set before the page is shown, like the filter itself, so that both are in place when it
    // opens.
    m_dialogController->setKeepMosaicFilter(true);
    m_dialogController->showPage(2);
}

// Operations on the exports of the current recording server: create,
// download, stop download, rename, delete.

#include "gui/search/QServersViewController.h"

#include "app/events/ServiceEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceProperties.h"
#include "devices/model/VideoTypes.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/models/QRecordingStreamDataProxyModel.h"
#include "gui/search/ServersViewConstants.h"
#include "gui/search/views/QExportCreationOptionsDialog.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QServersView.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "model/NamedDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "services/threads/TaskThread.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <memory>

using namespace ServersViewConstants;

namespace
{

// A copy of the preferences taken under their read lock; null without preferences.
QSharedPointer<Preferences> clonedPreferences()
{
    QSharedPointer<Preferences> preferences;
    if (const QSharedPointer<Preferences> shared = getPreferences()) {
        shared->lockForRead();
        preferences = shared->clone();
        shared->unlock();
    }
    return preferences;
}

// The compressions the server's driver offers, after the automatic one.
void addServerCompressions(QExportCreationOptionsDialog &options, const QSharedPointer<NamedDevice> &server)
{
    if (const QSharedPointer<TkDevice::Device> device = server->getDevice()) {
        std::unique_ptr<TkDevice::IVideoCodecList> codecs(device->codecs());
        if (codecs) {
            for (TkDevice::IVideoCodecList::size_type i = 0; i < codecs->size(); ++i)
                options.addCompression(qStringFromTkString((*codecs)[i].id()),
                                       qStringFromTkString((*codecs)[i].name()));
        }
    }
}

// What the server is asked to export; the security fields only for a server that takes them.
ModelController::CreateExportParams exportCreationParams(const QList<QString> &streamIds, int64_t begin, int64_t end,
                                                         const QExportCreationOptionsDialog &options, bool secured)
{
    ModelController::CreateExportParams params;
    params.streamIds = streamIds;
    params.beginTime = begin;
    params.endTime = end;
    params.label = options.getExportationName();
    params.withLogo = options.isLogoAdded();
    params.withTimecode = options.isTimecodeAdded();
    params.allowSound = options.isSoundAdded();
    params.frameRate = options.getFrameRate();
    params.videoCodec = options.getCompression();
    if (secured) {
        params.securityLevel = static_cast<int16_t>(options.getSecurityLevel());
        params.securityPassword = options.getSecurityPassword();
    }
    return params;
}

} // namespace

bool QServersViewController::saveUserSessionConfig(QError *error)
{
    // An error of its own: the refusal, not an earlier row's message, is what the operator reads.
    QError refusal;
    SaveUserSessionConfigWorker worker(&refusal);
    QWorkerThread::execWorker(&worker, true);
    if (worker.status())
        return true;
    // The server's refusals come back without a text: never a silent failure.
    *error =
        refusal.hasError() ? refusal.message() : tr("The configuration could not be saved on the user session server.");
    return false;
}

bool QServersViewController::uploadExportLabel(const QSharedPointer<RecordingExport> &recordingExport,
                                               const QString &label, QError *error)
{
    const QString previous = recordingExport->getLabel();
    recordingExport->setLabel(label);
    if (saveUserSessionConfig(error))
        return true;
    recordingExport->setLabel(previous);
    return false;
}

int QServersViewController::saveExportLabel(const char *instanceName, QSharedPointer<RecordingExport> &recordingExport,
                                            const QString &label)
{
    DatabaseInstance instance(QString::fromLatin1(instanceName));
    DatabaseController *database = instance.getLocalController();
    if (!database || !database->open())
        return DatabaseNotOpened;
    const QString previous = recordingExport->getLabel();
    recordingExport->setLabel(label);
    const bool saved = database->saveRecordingExport(recordingExport);
    if (!saved)
        recordingExport->setLabel(previous);
    database->close();
    return saved ? LabelSaved : RecordNotSaved;
}

void QServersViewController::queueDownload(const QSharedPointer<RecordingExport> &recordingExport, qsizetype following)
{
    {
        QMutexLocker locker(getRecordingExportDownloadListMutex());
        // Counted from the end: the long task thread only takes entries from the head.
        if (QSharedPointer<RecordingExportList> downloads = getRecordingExportDownloadList())
            downloads->insert(std::max<qsizetype>(0, downloads->size() - following), recordingExport);
    }
    // Each event takes the list's first entry, whichever export it carries.
    if (const QSharedPointer<TaskThread> thread = getLongTaskThread())
        postHandedOverEvent(thread.data(), new QDownloadRecordingExportEvent(recordingExport));
}

void QServersViewController::createRecordingExport()
{
    const QSharedPointer<Preferences> preferences = clonedPreferences();
    std::unique_ptr<QProgressDialog> dialog(
        openProgressDialog(serversView, tr("Creating exports on the server..."), OperationProgressMaximum));
    QError error;
    const bool created = createExportOnServer(dialog.get(), preferences, &error);
    dialog.reset();
    if (error.hasError())
        showError(error);
    else if (created)
        serversView->setCurrentExportsTab(0);
}

bool QServersViewController::createExportOnServer(QProgressDialog *dialog,
                                                  const QSharedPointer<Preferences> &preferences, QError *error)
{
    const QSharedPointer<NamedDevice> server = findCurrentServer(error);
    if (!server)
        return false;
    dialog->setValue(1);

    // Seconds are 64-bit throughout: the range may lie beyond 2038.
    int64_t begin = createExportView->getBeginDateTimeEdit()->getDateTime().toSecsSinceEpoch();
    int64_t end = createExportView->getEndDateTimeEdit()->getDateTime().toSecsSinceEpoch();
    const QList<QString> streamIds = selectedExportStreams(&begin, &end, error);
    if (streamIds.isEmpty()) {
        *error = tr("No valid stream selected.");
        return false;
    }
    if (error->hasError())
        return false;
    dialog->setValue(2);
    if (end - begin > LongExportSeconds && !confirmLongExport())
        return false;

    QExportCreationOptionsDialog options(serversView);
    bool secured = false;
    if (!askExportOptions(options, server, preferences, &secured))
        return false;

    const ModelController::CreateExportParams params = exportCreationParams(streamIds, begin, end, options, secured);
    QSharedPointer<RecordingExportList> list = RecordingExportList::create();
    if (ModelController::createExport(server, params, list, error, dialog)) {
        dialog->setValue(9);
        showCreatedExports(*list);
        dialog->setValue(10);
        return true;
    }
    if (!error->hasError())
        *error = tr("Cannot import exports for device.");
    return false;
}

QList<QString> QServersViewController::selectedExportStreams(int64_t *begin, int64_t *end, QError *error) const
{
    QList<QString> streamIds;
    QItemSelectionModel *selection = createExportView->getStreamsTreeView()->selectionModel();
    if (selection) {
        for (const QModelIndex &index : selection->selectedRows(0)) {
            const QModelIndex source = streamsProxyModel->mapToSource(index);
            auto *item = dynamic_cast<QRecordingStreamDataItem *>(streamsModel->itemFromIndex(source));
            if (!item || !item->getRecordingStreamData()) {
                *error = tr("Problem to find the current item.");
                break;
            }
            const QSharedPointer<RecordingStreamData> &data = item->getRecordingStreamData();
            streamIds.append(QString::number(data->getStreamId()));
            if (data->getDateTimeBegin() > *begin)
                *begin = data->getDateTimeBegin() + 1;
            if (data->getDateTimeEnd() < *end)
                *end = data->getDateTimeEnd() - 1;
            if (*end < *begin)
                *error = tr("Cannot create export for this time range.");
        }
    }
    return streamIds;
}

bool QServersViewController::confirmLongExport()
{
    const QMessageBox::StandardButton answer = QMessageBox::information(
        serversView, tr("Confirmation required"),
        tr("You will start a long export, it stops after filling the available space if it is not "
           "sufficient. Do you want to continue anyway?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    return answer == QMessageBox::Yes;
}

bool QServersViewController::askExportOptions(QExportCreationOptionsDialog &options,
                                              const QSharedPointer<NamedDevice> &server,
                                              const QSharedPointer<Preferences> &preferences, bool *secured)
{
    options.setAdvancedOptionsVisible(preferences &&
                                      preferences->getBoolValue(QString::fromLatin1(AdvancedOptionsVisibleKey)));
    const TkDevice::DeviceProperties properties = server->getDeviceProperties();
    *secured = properties.getInt(TkCore::String(ExportsApiVersionKey), 1) == SecuredExportsApiVersion;
    if (*secured)
        options.setMinimumSecurityLevel(
            static_cast<short>(properties.getInt(TkCore::String(ExportSecurityLevelKey), -1)));
    options.addCompression(QString(), tr("Automatic"));
    addServerCompressions(options, server);
    return options.exec() == QDialog::Accepted;
}

void QServersViewController::showCreatedExports(const RecordingExportList &list)
{
    for (const QSharedPointer<RecordingExport> &recordingExport : list) {
        auto *item = new QRecordingExportItem(recordingExport, false);
        item->setFlags(Qt::ItemFlags(RowFlags));
        remoteExportsModel->insertRow(0, item);
    }
}

void QServersViewController::downloadExport()
{
    const QModelIndexList rows = selectedSourceRows(false);
    const bool session = !getUserSessionServiceController().isNull();
    QError error;
    for (const QModelIndex &index : rows) {
        auto *item = dynamic_cast<QRecordingExportItem *>(remoteExportsModel->itemFromIndex(index));
        if (!item || !item->getRecordingExport()) {
            error = tr("Problem to find the current item.");
            continue;
        }
        QSharedPointer<RecordingExport> localExport = item->getDownloadExport();
        const bool isNew = localExport.isNull();
        if (isNew)
            localExport = RecordingExport::clone(*item->getRecordingExport());
        const int previousStatus = localExport->getDownloadStatus();

        const QSharedPointer<RecordingExportList> all = getRecordingExportList();
        if (session) {
            localExport->setDownloadStatus(RecordingExport::DownloadWaiting);
            if (isNew) {
                localExport->setId((all ? all->getMaxId() : 0) + 1);
                // The upload carries the new record.
                if (all)
                    all->append(localExport);
            }
            if (!saveUserSessionConfig(&error)) {
                // Never queued nor listed: the record stays as the server has it.
                localExport->setDownloadStatus(previousStatus);
                if (isNew && all)
                    all->removeAll(localExport);
                break;
            }
        } else {
            DatabaseInstance instance(QString::fromLatin1(DatabaseExportDownload));
            DatabaseController *database = instance.getLocalController();
            if (!database || !database->open()) {
                error = tr("Cannot open the database.");
                break;
            }
            localExport->setDownloadStatus(RecordingExport::DownloadWaiting);
            const bool saved = database->saveRecordingExport(localExport);
            database->close();
            if (!saved) {
                // Never queued: the row must not claim to wait for a download.
                localExport->setDownloadStatus(previousStatus);
                error = tr("Cannot add export in database.");
                break;
            }
        }

        if (isNew) {
            item->setDownloadExport(localExport);
            if (all && !session)
                all->append(localExport);
            auto *localRow = new QRecordingExportItem(localExport, true);
            localRow->setFlags(Qt::ItemFlags(RowFlags));
            guiModels->getRecordingExportModel()->appendRow(localRow);
        }
        queueDownload(localExport, 0);
    }
    refreshExportActions(false);
    showError(error);
}

void QServersViewController::downloadStopExport()
{
    QError error;
    for (const QModelIndex &index : selectedSourceRows(false)) {
        auto *item = dynamic_cast<QRecordingExportItem *>(remoteExportsModel->itemFromIndex(index));
        if (!item) {
            error = tr("Problem to find the current item.");
            break;
        }
        const QSharedPointer<RecordingExport> localExport = item->getDownloadExport();
        if (localExport && localExport->isDownloading()) {
            localExport->setDownloadStopped(true);
            emit localExport->dataChanged();
        }
    }
    refreshExportActions(false);
    showError(error);
}

void QServersViewController::renameRemoteExport()
{
    std::unique_ptr<QProgressDialog> dialog(
        openProgressDialog(serversView, tr("Rename export..."), OperationProgressMaximum));
    const bool session = !getUserSessionServiceController().isNull();
    QError error;
    [&] {
        const QSharedPointer<NamedDevice> server = findCurrentServer(&error);
        if (server)
            dialog->setValue(1);
        QRecordingExportItem *item = remoteItem(serverExportsListView->getTreeView()->currentIndex());
        if (!server || !item || !item->getRecordingExport()) {
            error = tr("Problem to find the current item.");
            return;
        }
        const QString oldName = item->getRecordingExport()->getLabel();
        dialog->setValue(2);
        bool accepted = false;
        const QString name = QInputDialog::getText(serversView, tr("Rename export"), tr("Please enter the new name:"),
                                                   QLineEdit::Normal, oldName, &accepted);
        if (!accepted)
            return;
        if (!ModelController::editExport(server, item->getRecordingExport()->getRemoteId(), name, dialog.get())) {
            error = tr("Cannot rename export for device.");
            return;
        }
        dialog->setValue(5);
        QSharedPointer<RecordingExport> localExport = item->getDownloadExport();
        if (!localExport)
            return;
        if (session) {
            // The session's record lives on its server: its number may be
            // another export's in the computer's table.
            if (uploadExportLabel(localExport, name, &error))
                dialog->setValue(9);
        } else {
            switch (saveExportLabel(DatabaseExportRenameRemote, localExport, name)) {
            case LabelSaved:
                dialog->setValue(9);
                break;
            case DatabaseNotOpened:
                error = tr("Cannot open the database.");
                return;
            case RecordNotSaved:
                error = tr("Cannot rename local export for device.");
                break;
            }
        }
        emit localExport->dataChanged();
    }();
    dialog.reset();
    showError(error);
}

void QServersViewController::deleteRemoteExport()
{
    std::unique_ptr<QProgressDialog> dialog(
        openProgressDialog(serversView, tr("Deleting exports..."), OperationProgressMaximum));
    QError error;
    QList<uint> ids;
    const QSharedPointer<NamedDevice> server = findCurrentServer(&error);
    bool failed = server.isNull();
    if (!failed) {
        dialog->setValue(1);
        for (const QModelIndex &index : selectedSourceRows(false)) {
            auto *item = dynamic_cast<QRecordingExportItem *>(remoteExportsModel->itemFromIndex(index));
            if (!item || !item->getRecordingExport()) {
                error = tr("Problem to find the current item.");
                break;
            }
            ids.append(item->getRecordingExport()->getRemoteId());
        }
        if (ids.isEmpty()) {
            error = tr("No valid export selected.");
            failed = true;
        } else {
            dialog->setValue(2);
        }
    }
    const QMessageBox::StandardButton answer =
        QMessageBox::question(serversView, tr("Confirmation"),
                              tr("Are you sure you want to delete these remote exports? (This cannot be undone)"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes && !failed) {
        QList<uint> deleted;
        if (ModelController::deleteExport(server, ids, &deleted, dialog.get())) {
            dialog->setValue(9);
            for (int row = remoteExportsModel->rowCount() - 1; row >= 0; --row) {
                auto *item = dynamic_cast<QRecordingExportItem *>(remoteExportsModel->item(row, 0));
                if (item && item->getRecordingExport() && deleted.contains(item->getRecordingExport()->getRemoteId())) {
                    qDebug("[Main] Deleting one export item");
                    remoteExportsModel->removeRows(row, 1);
                }
            }
            dialog->setValue(10);
        } else {
            error = tr("Cannot delete exports for device.");
        }
    }
    dialog.reset();
    showError(error);
    refreshExportActions(false);
}

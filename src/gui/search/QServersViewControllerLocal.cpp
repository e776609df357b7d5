// Operations on the exports downloaded to this computer: open, open with the
// system, open folder, rename, delete, package with the program.

#include "gui/search/QServersViewController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/search/ExportPackage.h"
#include "gui/search/ServersViewConstants.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QServersView.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/workers/CheckFileEncryptionWorker.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

using namespace ServersViewConstants;

namespace
{

QDir exportsDirectoryInForce()
{
    QDir directory = getExportDirectory();
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        directory = preferences->getExportsDirectory();
        preferences->unlock();
    }
    return directory;
}

bool fileExists(const QString &path)
{
    struct stat st {
    };
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The configuration (the database with device passwords, the per-user folders)
// and the folders of what the program recorded stay home when they lie inside
// the program's folder; the program's own data (themes, sounds) goes with it.
QStringList foldersLeftHome(const QString &program)
{
    QStringList excluded;
    for (const QDir &folder :
         {getConfigurationDirectory(), exportsDirectoryInForce(), getExportDirectory(), getOverviewDirectory(),
          getMapsDirectory(), getLogsDirectory(), getCacheDirectory(), getScreencastDirectory(), getReportsDirectory(),
          getSearchEventHistoriesDirectory(), getUsersSessionsDirectory()}) {
        const QString path = folder.absolutePath();
        if (ExportPackage::isSameOrInside(path, program) && !ExportPackage::isSameOrInside(program, path))
            excluded << path;
    }
    return excluded;
}
} // namespace

bool QServersViewController::isManagedExportFile(const RecordingExport &record)
{
    return ApplicationController::isOwnExportFile(record);
}

QRecordingExportItem *QServersViewController::currentLocalItem() const
{
    QRecordingExportItem *item = localItem(localExportsListView->getTreeView()->currentIndex());
    return item && item->getRecordingExport() ? item : nullptr;
}

bool QServersViewController::playExportFile(const QString &path, const QString &password)
{
    if (playFile)
        return playFile(path, password);
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (!manager) {
        qWarning("[Main] No media item manager to play the export");
        return false;
    }
    manager->playFile(path, password);
    return true;
}

void QServersViewController::openRecordingExport()
{
    QError error;
    [&] {
        QRecordingExportItem *item = currentLocalItem();
        if (!item) {
            error = tr("Please select a valid item.");
            return;
        }
        const QString path = item->getRecordingExport()->getDownloadFilePath();
        if (path.isEmpty()) {
            error = tr("The required file does not exist.");
            return;
        }
        // Records come from documents too: only a file the program downloaded is read.
        if (!QFileInfo::exists(path) || !isManagedExportFile(*item->getRecordingExport())) {
            error = tr("The required file no longer exists.");
            return;
        }
        CheckFileEncryptionWorker worker(path);
        QWorkerThread::execWorker(&worker, true);
        QString password;
        if (worker.isPasswordRequired()) {
            password = QInputDialog::getText(mainWindow, tr("Secured file"), tr("Please enter the security password:"),
                                             QLineEdit::Password, QString());
            worker.setPassword(password);
            QWorkerThread::execWorker(&worker, true);
            if (!worker.isPasswordValid()) {
                error = tr("Invalid password");
                return;
            }
        }
        if (mainWindow) {
            mainWindow->setViewMode(1);
            if (QApplicationActions *actions = mainWindow->getApplicationActions())
                actions->getActionOpenFile()->setChecked(true);
        }
        playExportFile(path, password);
    }();
    showError(error);
}

void QServersViewController::openExternalRecordingExport()
{
    QError error;
    QRecordingExportItem *item = currentLocalItem();
    if (!item) {
        error = tr("Please select a valid item.");
    } else {
        const QString path = item->getRecordingExport()->getDownloadFilePath();
        if (path.isEmpty())
            error = tr("The required file does not exist.");
        else if (!QFileInfo::exists(path))
            error = tr("The required file no longer exists.");
        // Records come from documents too: only a file the program downloaded is handed to the system.
        else if (!isManagedExportFile(*item->getRecordingExport()))
            error = tr("The required file no longer exists.");
        // A local file URL: quotes or "file:///" before an absolute path would name another file.
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
            error = tr("The required file no longer exists.");
    }
    showError(error);
}

void QServersViewController::openFolderRecordingExport()
{
    QError error;
    QRecordingExportItem *item = currentLocalItem();
    if (item) {
        const QString path = item->getRecordingExport()->getDownloadFilePath();
        if (path.isEmpty()) {
            error = tr("The directory is not valid.");
        } else {
            const QDir folder = QFileInfo(path).dir();
            if (!folder.exists())
                error = tr("The required directory no longer exists.");
            else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absolutePath())))
                error = tr("The required directory cannot be open.");
        }
    } else {
        const QDir folder = exportsDirectoryInForce();
        if (!folder.exists())
            QDir().mkpath(folder.absolutePath());
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absolutePath())))
            error = tr("The required directory cannot be open.");
    }
    showError(error);
}

void QServersViewController::renameLocalExport()
{
    std::unique_ptr<QProgressDialog> dialog(
        openProgressDialog(serversView, tr("Rename export..."), OperationProgressMaximum));
    dialog->setValue(1);
    const bool session = !getUserSessionServiceController().isNull();
    QError error;
    [&] {
        QRecordingExportItem *item = currentLocalItem();
        if (!item) {
            error = tr("Problem to find the current item.");
            return;
        }
        QSharedPointer<RecordingExport> recordingExport = item->getRecordingExport();
        const QString oldName = recordingExport->getLabel();
        dialog->setValue(2);
        bool accepted = false;
        const QString name = QInputDialog::getText(serversView, tr("Rename export"), tr("Please enter the new name:"),
                                                   QLineEdit::Normal, oldName, &accepted);
        if (!accepted)
            return;
        if (session) {
            dialog->setValue(9);
            uploadExportLabel(recordingExport, name, &error);
        } else {
            // Either failure shows the rename's own message.
            if (saveExportLabel(DatabaseExportRenameLocal, recordingExport, name) != LabelSaved) {
                error = tr("Cannot rename exports for device.");
                return;
            }
            dialog->setValue(9);
        }
        emit recordingExport->dataChanged();
    }();
    dialog.reset();
    showError(error);
}

void QServersViewController::deleteLocalExport()
{
    const bool session = !getUserSessionServiceController().isNull();
    QModelIndexList rows = selectedSourceRows(true);
    // Last row first, so that removing a row never moves one still to be handled.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() > b.row() : a.column() > b.column();
    });
    const QMessageBox::StandardButton answer =
        QMessageBox::question(serversView, tr("Confirmation"),
                              tr("Are you sure you want to delete these exports file? (This cannot be undone)"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    QError error;
    if (answer == QMessageBox::Yes) {
        QStandardItemModel *model = guiModels->getRecordingExportModel();
        for (const QModelIndex &index : std::as_const(rows)) {
            auto *item = dynamic_cast<QRecordingExportItem *>(model->itemFromIndex(index));
            if (!item || !item->getRecordingExport()) {
                error = tr("Problem to find the current item.");
                continue;
            }
            const QSharedPointer<RecordingExport> recordingExport = item->getRecordingExport();
            // The entries queued after it, when it waited for its download.
            qsizetype following = -1;
            {
                // Under the list's lock the long task thread cannot take the export meanwhile.
                QMutexLocker locker(getRecordingExportDownloadListMutex());
                // A running download writes the file and would bring it back without its record.
                if (recordingExport->isDownloading()) {
                    error = tr("Cannot delete export file.");
                    continue;
                }
                if (QSharedPointer<RecordingExportList> downloads = getRecordingExportDownloadList()) {
                    const qsizetype at = downloads->indexOf(recordingExport);
                    if (at >= 0) {
                        downloads->removeAll(recordingExport);
                        following = downloads->size() - at;
                    }
                }
            }
            const QSharedPointer<RecordingExportList> all = getRecordingExportList();
            if (session) {
                // The session server forgets the record first: when it refuses,
                // the record, its file and its row stay as the server has them.
                const qsizetype at = all ? all->indexOf(recordingExport) : -1;
                if (at >= 0)
                    all->removeAt(at);
                if (!saveUserSessionConfig(&error)) {
                    if (at >= 0)
                        all->insert(at, recordingExport);
                    // Back at its place, with an event of its own: the one
                    // posted for it may have met the shorter list meanwhile.
                    if (following >= 0)
                        queueDownload(recordingExport, following);
                    continue;
                }
            }
            const QString path = recordingExport->getDownloadFilePath();
            if (fileExists(path)) {
                if (!isManagedExportFile(*recordingExport)) {
                    qWarning("[Main] Export file %s lies outside the exports folders or is no regular file: kept",
                             qUtf8Printable(path));
                } else if (!QFile::remove(path)) {
                    error = tr("Cannot delete export file.");
                    // Without a session the record stays with its file; the
                    // session server no longer holds it, so its row goes.
                    if (!session)
                        continue;
                }
            }
            if (!session) {
                DatabaseInstance instance(QString::fromLatin1(DatabaseExportDelete));
                DatabaseController *database = instance.getLocalController();
                if (!database || !database->open()) {
                    error = tr("Cannot open the database.");
                    continue;
                }
                const bool deleted = database->deleteRecordingExport(recordingExport->getId());
                database->close();
                if (!deleted) {
                    error = tr("Cannot delete export from database.");
                    continue;
                }
            }
            if (all)
                all->removeAll(recordingExport);
            model->removeRows(index.row(), 1, index.parent());
        }
    }
    showError(error);
    retrievedFlags = 0;
    retrieveServerInfos(currentServerIndex(), false, true);
}

void QServersViewController::packageLocalExport()
{
    const QDateTime start = clock ? clock() : QDateTime::currentDateTime();
    if (!localExportsListView->getTreeView()->selectionModel())
        return;
    QModelIndexList rows = selectedSourceRows(true);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() > b.row() : a.column() > b.column();
    });

    QFileDialog chooser(mainWindow);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = chooser.selectedFiles();
    const QString parent = chosen.isEmpty() ? QDir::currentPath() : chosen.first();

    std::unique_ptr<QProgressDialog> dialog(
        openProgressDialog(mainWindow, tr("Creating exports package..."), static_cast<int>(rows.size()) + 1));
    QError error;
    bool failed = false;
    [&] {
        const QString program = getApplicationDirectory().absolutePath();
        // A package inside the program's folder would be copied into itself until the disk is full.
        if (ExportPackage::isSameOrInside(parent, program)) {
            qWarning("[Main] Refusing a package inside the program folder %s", qUtf8Printable(program));
            error = tr("Unable to copy application.");
            failed = true;
            return;
        }
        const QDir parentDir(parent);
        const QString name = ExportPackage::folderName(start);
        if (!parentDir.mkdir(name)) {
            error = tr("Unable to create package directory.");
            failed = true;
            return;
        }
        const QDir package(parentDir.filePath(name));
        if (!package.mkdir(QString::fromLatin1(PackageApplicationFolder))) {
            error = tr("Unable to create application directory.");
            failed = true;
            return;
        }
        if (!package.mkdir(QString::fromLatin1(PackageDataFolder))) {
            error = tr("Unable to create data directory.");
            failed = true;
            return;
        }
        const QString application = package.filePath(QString::fromLatin1(PackageApplicationFolder));
        if (!ExportPackage::copyProgramFolder(program, application, foldersLeftHome(program))) {
            error = tr("Unable to copy application.");
            failed = true;
            return;
        }
        dialog->setValue(1);
        const QString icon = QDir(application).filePath(QString::fromLatin1(PackageIconName));
        if (!ExportPackage::writeLauncher(package.filePath(QString::fromLatin1(PackageLauncherName)),
                                          QString::fromLatin1(PackageExecutableName),
                                          QFileInfo::exists(icon) ? icon : QString())) {
            error = tr("Unable to create shortcut.");
            failed = true;
            return;
        }
        const QDir data(package.filePath(QString::fromLatin1(PackageDataFolder)));
        QStandardItemModel *model = guiModels->getRecordingExportModel();
        int value = 1;
        for (const QModelIndex &index : std::as_const(rows)) {
            auto *item = dynamic_cast<QRecordingExportItem *>(model->itemFromIndex(index));
            if (!item || !item->getRecordingExport()) {
                error = tr("Problem to find the current item.");
                failed = true;
            } else {
                const QString path = item->getRecordingExport()->getDownloadFilePath();
                if (fileExists(path)) {
                    if (!isManagedExportFile(*item->getRecordingExport())) {
                        qWarning("[Main] Export file %s lies outside the exports folders or is no regular file: "
                                 "not packaged",
                                 qUtf8Printable(path));
                    } else if (!ExportPackage::copyFile(path, data.filePath(QFileInfo(path).fileName()))) {
                        error = tr("Cannot copy export file.");
                        failed = true;
                    }
                }
            }
            dialog->setValue(++value);
        }
    }();
    dialog.reset();
    if (!failed) {
        QMessageBox box(QMessageBox::Information, tr("Package created"),
                        tr("The exports package have been well created."), QMessageBox::Ok, serversView);
        box.exec();
    } else {
        showError(error);
    }
}

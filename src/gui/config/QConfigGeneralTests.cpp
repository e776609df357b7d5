/*
 * Runs the database, FTP backup and user-session tests of the general page from the values in its
 * form. The database methods first push the form into the log database's manager through
 * setLogsDatabaseParameters, so the worker that follows connects with those values. Each test
 * shows a progress dialog, lets QWorkerThread run a worker that writes into local variables,
 * closes the dialog and only then shows the outcome. The FTP and user-session tests wrap the
 * worker in QPeerTrustQuestion::runTrustedStep, which may run it a second time.
 */
#include "gui/config/QConfigGeneralController.h"

#include "app/texts/TsHelper.h"
#include "database/DatabaseConnectionParams.h"
#include "database/DatabaseInstance.h"
#include "database/DatabaseManager.h"
#include "gui/config/QConfigDialogController.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigGeneral.h"
#include "model/Preferences.h"
#include "services/workers/ConnectionTestWorkers.h"
#include "services/workers/DatabaseAdminWorkers.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

// The log database's list, test and upgrade; the FTP backup and user-session
// tests. Every test uses the values as they stand in the form, unsaved.

QProgressDialog *QConfigGeneralController::showConnectingProgress(const QString &label)
{
    // Minimum and maximum both 0 make Qt draw a busy bar without a percentage, as the length of a
    // connection attempt is unknown.
    auto *progress = new QProgressDialog(label, QString(), 0, 0, m_view);
    progress->setCancelButton(nullptr);
    progress->setWindowModality(Qt::WindowModal);
    // Qt by default waits a few seconds before such a dialog appears; 0 removes that delay.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();
    return progress;
}

// Ends what showConnectingProgress began. The pointer is dead afterwards, so each caller uses it
// once, before it shows any result box.
void QConfigGeneralController::closeConnectingProgress(QProgressDialog *progress)
{
    progress->close();
    delete progress;
}

// Does nothing without an error, so callers may pass their error unchecked after a worker, as
// testDatabase does.
void QConfigGeneralController::showTestError(const QError &error)
{
    if (!error.hasError())
        return;
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok, m_view);
    // Servers' texts, shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QConfigGeneralController::showTestSuccess(const QString &text)
{
    QMessageBox box(QMessageBox::Information, tr("Test successful"), text, QMessageBox::Ok, m_view);
    box.exec();
}

// Connection failure wins over everything else. Connected with status true and version "12" gives
// "OK (Version is 12)"; connected with status false or an empty version gives "OK (Not
// installed)".
QString QConfigGeneralController::databaseTestLabel(bool status, bool connected, const QString &version)
{
    if (!connected)
        return tr("Error");
    if (status && !version.isEmpty())
        return tr("OK (Version is %0)").replace(QLatin1String("%0"), version);
    return tr("OK (Not installed)");
}

// Overwrites the fields known to the form and leaves any other field as the caller passed it,
// which is why callers start from the manager's current parameters. A null pointer or a missing
// view changes nothing, not even the manager.
void QConfigGeneralController::setLogsDatabaseParameters(DatabaseConnectionParams *parameters, bool withDatabaseName)
{
    if (!parameters || !m_view)
        return;
    parameters->hostName = m_view->databaseHost();
    parameters->port = m_view->databasePort();
    parameters->userName = m_view->databaseUser();
    parameters->password = m_view->databasePassword();
    // Without the name the connection is to the server alone, as updateDatabaseList needs: the
    // typed database need not exist for the list to be read.
    parameters->databaseName = withDatabaseName ? m_view->databaseName() : QString();
    // TLS has no field of its own: the expert table's rows (the preferences in
    // force, with the operator's edits) give it.
    const QSharedPointer<Preferences> expert = collectExpertPreferences();
    parameters->useTls = expert->isDatabaseTlsUsed();
    parameters->tlsCaFile = expert->getDatabaseTlsCaFile();
    parameters->tlsCertFile = expert->getDatabaseTlsCertFile();
    parameters->tlsKeyFile = expert->getDatabaseTlsKeyFile();
    // This reaches beyond the local copy: the shared manager takes the values, so the workers need
    // no parameters of their own.
    DatabaseInstance::getLogsManager()->setConnectionParams(*parameters);
}

// Every later connection of the log database uses the form's values.
void QConfigGeneralController::updateDatabaseList()
{
    if (!m_view)
        return;
    DatabaseConnectionParams parameters = DatabaseInstance::getLogsManager()->getConnectionParams();
    setLogsDatabaseParameters(&parameters, false);

    QProgressDialog *progress = showConnectingProgress(tr("Connecting to the server..."));
    QStringList names;
    QError error;
    LoadDatabaseNamesWorker worker(&names, &error);
    QWorkerThread::execWorker(&worker, true);
    closeConnectingProgress(progress);

    // The name is put back before the error is looked at, so that a failed listing does not leave
    // the manager without a database name.
    setLogsDatabaseParameters(&parameters, true);
    const QString typedName = parameters.databaseName;
    if (error.hasError()) {
        showTestError(error);
        return;
    }
    m_view->setDatabaseList(names);
    // Set after the list, so that refilling it cannot decide which name stands in the form.
    m_view->setDatabaseName(typedName);
}

void QConfigGeneralController::testDatabase()
{
    if (!m_view)
        return;
    DatabaseConnectionParams parameters = DatabaseInstance::getLogsManager()->getConnectionParams();
    setLogsDatabaseParameters(&parameters, true);

    QProgressDialog *progress = showConnectingProgress(tr("Connecting to the server..."));
    bool connected = false;
    QString version;
    QError error;
    LoadDatabaseVersionWorker worker(&connected, &version, &error);
    QWorkerThread::execWorker(&worker, true);
    closeConnectingProgress(progress);

    // The message box comes first and the label after it; on failure the operator gets both, the
    // label reading "Error" when no connection was made.
    showTestError(error);
    m_view->setDatabaseTestResult(databaseTestLabel(worker.status(), connected, version));
}

void QConfigGeneralController::upgradeDatabase()
{
    if (!m_view)
        return;
    DatabaseConnectionParams parameters = DatabaseInstance::getLogsManager()->getConnectionParams();
    setLogsDatabaseParameters(&parameters, true);

    QProgressDialog *progress = showConnectingProgress(tr("Connecting to the server..."));
    QError error;
    UpgradeDatabaseWorker upgrade(&error);
    QWorkerThread::execWorker(&upgrade, true);
    // These stay false when the upgrade fails, so the version is not asked for and the label
    // becomes "Error".
    bool status = false;
    bool connected = false;
    QString version;
    // The version is read again only after a successful upgrade, into the same error object, so
    // one showTestError call below covers both steps.
    if (upgrade.status()) {
        LoadDatabaseVersionWorker load(&connected, &version, &error);
        QWorkerThread::execWorker(&load, true);
        status = load.status();
    }
    closeConnectingProgress(progress);

    showTestError(error);
    m_view->setDatabaseTestResult(databaseTestLabel(status, connected, version));
}

void QConfigGeneralController::testFTPBackup()
{
    if (!m_view || !m_owner || !m_owner->ensurePagesEnabled())
        return;
    QProgressDialog *progress = showConnectingProgress(tr("Connecting to the server..."));
    QError error;
    // A server that refuses TLS may be allowed the password in clear by the
    // operator: the test then runs once more.
    QUrl server;
    server.setScheme(QStringLiteral("ftp"));
    server.setHost(m_view->ftpHost());
    // The URL only names the server for the trust question. A port of 0 or less becomes 21, the
    // standard FTP port, while 2121 stays 2121; the worker receives the form's port as it is.
    server.setPort(m_view->ftpPort() > 0 ? m_view->ftpPort() : 21);
    // The step may run twice, so it builds a new worker each time and keeps no state between runs
    // except the error.
    const bool working = QPeerTrustQuestion::runTrustedStep(m_view, {server}, &error, [&] {
        TestFTPWorker worker(&error);
        worker.setServer(m_view->ftpHost(), m_view->ftpPort());
        worker.setCredentials(m_view->ftpUser(), m_view->ftpPassword());
        worker.setDirectory(m_view->ftpPath());
        QWorkerThread::execWorker(&worker, true);
        return worker.status();
    });
    closeConnectingProgress(progress);

    if (working)
        showTestSuccess(tr("The FTP connection is working."));
    else
        showTestError(error);
}

// A server refused by the HTTP security policy (an untrusted certificate) may
// be trusted by the operator: the test then runs once more.
void QConfigGeneralController::testUserSessionService()
{
    if (!m_view)
        return;
    // Read once, so the server named in the trust question and the one each run connects to are
    // the same.
    const int protocol = m_view->userSessionProtocol();
    const QString host = m_view->userSessionHost();
    const int port = m_view->userSessionPort();
    QUrl server;
    server.setScheme(qStringFromTkString(IAccessProtocol::name(protocol)));
    server.setHost(host);
    server.setPort(port);

    QProgressDialog *progress = showConnectingProgress(tr("Connecting to the user session service..."));
    QError error;
    const bool working = QPeerTrustQuestion::runTrustedStep(m_view, {server}, &error, [&] {
        TestUserSessionServiceConnectionWorker worker(&error, protocol, host, port);
        QWorkerThread::execWorker(&worker, true);
        return worker.status();
    });
    closeConnectingProgress(progress);

    if (working)
        showTestSuccess(tr("The user session service connection is working."));
    else
        showTestError(error);
}

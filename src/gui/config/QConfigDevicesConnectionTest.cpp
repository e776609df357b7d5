// "Connection test" of the device form and of the imported-devices page: one
// request to the device's main address, then to its loopback address.
#include "gui/config/QConfigDevicesController.h"

#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "model/NamedDevice.h"
#include "services/workers/ConnectionTestWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QMessageBox>
#include <QProgressDialog>

namespace
{

const QString ServerMonitorPath = QStringLiteral("/service/monitor");

bool runConnectionTest(const QUrl &url, QError *error, const QString &typed)
{
    TestUrlConnectionWorker worker(error, url, typed);
    QWorkerThread::execWorker(&worker, true);
    return worker.status();
}

// A peer refused by the security policy (an untrusted certificate, Basic only
// over plain HTTP) may be trusted by the operator: the test then runs once more.
bool runTrustedConnectionTest(QWidget *parent, const QUrl &url, QError *error, const QString &typed = QString())
{
    QPeerTrustQuestion::clearNote(url);
    if (runConnectionTest(url, error, typed))
        return true;
    if (QPeerTrustQuestion::askAfterFailure(parent, url) != QPeerTrustQuestion::Outcome::Trusted)
        return false;
    *error = QError();
    return runConnectionTest(url, error, typed);
}

} // namespace

void QConfigDevicesController::testServerConnection()
{
    if (!m_view)
        return;
    auto *progress = new QProgressDialog(tr("Connecting to the server..."), QString(), 0, 0, m_view);
    progress->setCancelButton(nullptr);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();

    const int category = m_view->deviceCategory().toInt();
    QUrl main;
    QUrl loopback;
    QString typed;
    if (category == 3) {
        typed = m_view->deviceUrl();
        // A masked password stands for the one the stored device holds.
        const QSharedPointer<NamedDevice> device = currentTreeDevice();
        const QString currentPassword =
            device && device->getDevice() ? qStringFromTkString(device->getDevice()->accessPassword()) : QString();
        main = readDeviceUrl(currentPassword);
    } else if (m_view->currentPage() == QConfigDevices::PageImportedServer) {
        // The imported entries are recording servers: their monitor service answers.
        main = TsHelper::getUrl(ServerMonitorPath, QStringLiteral("http"), m_view->serverAddress(),
                                m_view->serverPort(), m_view->serverUser(), m_view->serverPassword());
    } else {
        const QString path = category == 1 ? ServerMonitorPath : QString();
        main = TsHelper::getUrl(path, m_view->deviceProtocol(), m_view->deviceAddress(), m_view->devicePort(),
                                m_view->deviceUser(), m_view->devicePassword());
        if (!m_view->loopbackAddress().isEmpty() && m_view->loopbackPort() != 0)
            loopback = TsHelper::getUrl(path, m_view->loopbackProtocol(), m_view->loopbackAddress(),
                                        m_view->loopbackPort(), m_view->deviceUser(), m_view->devicePassword());
    }

    QError error;
    const bool mainAnswered = runTrustedConnectionTest(m_view, main, &error, typed);
    bool loopbackAnswered = false;
    if (!mainAnswered && loopback.isValid() && !loopback.isEmpty())
        loopbackAnswered = runTrustedConnectionTest(m_view, loopback, &error);
    progress->close();
    delete progress;

    if (mainAnswered || loopbackAnswered) {
        QMessageBox box(QMessageBox::Information, tr("Connection successful!"),
                        mainAnswered ? tr("The device connection is working.")
                                     : tr("The device connection is working passing by loopback (Main url is "
                                          "unreachable)."),
                        QMessageBox::Ok, m_view);
        box.exec();
    } else if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Connection error!"), error.message(), QMessageBox::Ok, m_view);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

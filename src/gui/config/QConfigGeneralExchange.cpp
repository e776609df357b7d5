#include "gui/config/QConfigGeneralController.h"

#include "app/paths/AppPaths.h"
#include "app/texts/TsHelper.h"
#include "config/ConfigLoader.h"
#include "config/ConfigWriter.h"
#include "gui/config/views/QConfigGeneral.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>

// The export of the whole configuration into a file, and the reading of such
// a file for the import (QConfigGeneralImport.cpp installs it).

namespace
{

// The file carries every device and service password under the configuration
// file's key: only its owner reads it.
constexpr QFileDevice::Permissions ExportFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes the whole text or leaves the file as it was; false with the file's error.
bool writeExportFile(const QString &path, const QByteArray &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Set on the file being written, so that a replaced file's wider permissions are not kept.
    if (!file.setPermissions(ExportFilePermissions) || file.write(text) != text.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

void QConfigGeneralController::exportConfig()
{
    // A name with its extension is offered in the configuration folder: without a
    // filter the dialog would add none to a name typed bare.
    const QString path = QFileDialog::getSaveFileName(
        m_view, tr("File for exporting configuration"),
        getConfigurationDirectory().absoluteFilePath(QStringLiteral("configuration.xml")), QString());
    if (path.isEmpty())
        return;
    // The writer's own text: attributes in a fixed order, one space of
    // indentation, UTF-8; map pictures embedded, recording exports and this
    // computer's trust entries (an import drops them anyway) left out.
    const ConfigWriter writer(true, false, false);
    QString error;
    if (!writeExportFile(path, writer.toText(), &error)) {
        qWarning("[Export config] Cannot write the export file %s: %s", qUtf8Printable(path), qUtf8Printable(error));
        QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(),
                        tr("Cannot write the export file: %0").arg(error), QMessageBox::Ok, m_view);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::Information, tr("File saved"), tr("The export file has been created with success."),
                    QMessageBox::Ok, m_view);
    box.exec();
}

void QConfigGeneralController::importConfig()
{
    const QString path = QFileDialog::getOpenFileName(m_view, tr("File for importing configuration"),
                                                      getConfigurationDirectory().absolutePath(), QString());
    if (path.isEmpty())
        return;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QMessageBox box(QMessageBox::Information, tr("Bad Permission"), tr("File is not readable!"),
                            QMessageBox::Ok, m_view);
            box.exec();
            return;
        }
    }
    ConfigLoader loader(path);
    if (!loader.isLoaded()) {
        QMessageBox::warning(m_view, TsHelper::getErrorDialogTitle(), tr("Error for importing configuration file"),
                             QMessageBox::Ok);
        return;
    }
    // Only what the file holds is offered: the loader's default preferences
    // would reset the stored ones, and with no object of the replaced kinds a
    // Yes would only empty them.
    ImportedConfiguration configuration;
    if (loader.holdsPreferences())
        configuration.preferences = loader.getPreferences();
    configuration.services = loader.getServices();
    if (loader.holdsReplacedKinds())
        configuration.devices = loader.getDevices();
    configuration.mosaics = loader.getMosaics();
    configuration.cycles = loader.getCycles();
    configuration.windowGroups = loader.getWindowGroups();
    configuration.deviceActions = loader.getDeviceActions();
    configuration.mapImages = loader.getMapImages();
    configuration.commitMapImages = [&loader] { return loader.commitMapImages(); };
    importConfiguration(configuration);
    // Pictures not moved in go with the loader.
}

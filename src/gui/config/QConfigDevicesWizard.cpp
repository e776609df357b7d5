// The add-device wizard: "Next", "Previous" and "Add a new stream" move
// through the form stack, check and read the device form, download the
// device's information and prepare the stream form of the new stream.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "gui/config/QPeerTrustQuestion.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>

namespace
{

// Sections of the device information the wizard downloads.
constexpr int32_t WizardPropertiesSections = 0x7FF7;

// The first channel of the stream form's list, filled from the information
// download: a new device's stream starts on the channel the download found.
QString firstListedChannel(QConfigDevices *view)
{
    // An empty list gives an empty string, the same value the wizard passes when it preselects no
    // channel.
    const QComboBox *channels = view->channelCombo();
    return channels->count() > 0 ? channels->itemData(0).toString() : QString();
}

} // namespace

// The port put into the device page when the first page is left. The operator can change it there,
// and validateDeviceForm reads the result.
int QConfigDevicesController::wizardPortOfFormKind(int formKind)
{
    switch (formKind) {
    case QConfigDevices::FormServer:
        return 25000;
    case QConfigDevices::FormStreamCapture:
        return 25480;
    default:
        return 80;
    }
}

// The device selected in the tree, or null when the selection is not a device or the view or
// models are not set.
QSharedPointer<NamedDevice> QConfigDevicesController::currentTreeDevice() const
{
    if (!m_view || !m_devicesProxyModel || !m_guiModels)
        return {};
    const QModelIndex current = m_view->devicesView()->currentIndex();
    // mapToSource() accepts only indexes of its own proxy model, so an index from another model is
    // turned away first.
    if (!current.isValid() || current.model() != m_devicesProxyModel)
        return {};
    const QModelIndex source = m_devicesProxyModel->mapToSource(current);
    // The item is looked up in column 0, whichever column of the row is current. An item of
    // another class makes the cast null, and so the result.
    auto *item =
        dynamic_cast<QMediaStreamItem *>(m_guiModels->getMediaModel()->itemFromIndex(source.siblingAtColumn(0)));
    return item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
}

void QConfigDevicesController::showErrorBox(const QError &error)
{
    // Makes it harmless to call without an error, as the end of addDeviceNextStep does after every
    // step.
    if (!error.hasError())
        return;
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok, m_view);
    // The text carries names from outside (devices, servers, files): shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The three pointers must not be null here, unlike in showAvailableStreamTypes.
void QConfigDevicesController::prepareStreamTypeChoices(const QSharedPointer<NamedDevice> &device, bool *video,
                                                        bool *audio, bool *ioPort)
{
    *video = *audio = *ioPort = false;
    // Video is the starting choice, so a caller wanting audio or an I/O port must check it after
    // this call.
    m_view->setVideoStreamChecked(true);
    m_view->setVideoStreamHidden(true);
    m_view->setAudioStreamHidden(true);
    m_view->setIoPortStreamHidden(true);
    // Must come last: it reveals the types the device has, which the lines above have just hidden.
    showAvailableStreamTypes(device, video, audio, ioPort);
}

// Identifies what a download was made for: category 1, product 12, host "Cam.Local" and port 80
// give "1/12/cam.local:80". The host is lowercased so that a change of case keeps the download.
// The user name and password are not part of the key.
QString QConfigDevicesController::formPropertiesKeyOf(const QSharedPointer<NamedDevice> &device)
{
    if (!device || !device->getDevice())
        return {};
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    return QStringLiteral("%1/%2/%3:%4")
        .arg(device->getCategory())
        .arg(device->getProductId())
        .arg(qStringFromTkString(driver->accessHostname()).toLower())
        .arg(driver->accessPort());
}

// Call after validateDeviceForm, which sets the category, product, host and port the key is built
// from.
void QConfigDevicesController::giveFormProperties(const QSharedPointer<NamedDevice> &device)
{
    // A download made for another category, product, host or port does not
    // describe this device: the cache is emptied instead of given.
    if (m_formPropertiesKey != formPropertiesKeyOf(device))
        resetFormCache();
    device->setDeviceProperties(m_formProperties);
}

void QConfigDevicesController::addDeviceNextStep()
{
    if (!m_view)
        return;
    QError error;
    // Each call starts from an empty device read again from the form. What lasts between steps is
    // the view's fields and the cached device information.
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    const int formKind = m_view->chosenFormType();

    switch (m_view->currentPage()) {
    case QConfigDevices::PageAddDevice: {
        m_view->setDevicePort(wizardPortOfFormKind(formKind));
        // A server gets the same default for its loopback port, 25000.
        if (formKind == QConfigDevices::FormServer)
            m_view->setLoopbackPort(wizardPortOfFormKind(formKind));
        if (formKind == QConfigDevices::FormService) {
            m_view->showForm(QConfigDevices::PageService, true, true, formKind, true);
            updateServiceForm(m_view->importedServicesView()->currentIndex(), QModelIndex());
        } else if (formKind == QConfigDevices::FormJoystick) {
            updateJoystickList();
            m_view->showForm(QConfigDevices::PageJoystick, true, true, formKind, true);
        } else {
            m_view->showForm(QConfigDevices::PageDevice, true, true, formKind, false);
            m_view->deleteOverviewButton()->setEnabled(false);
            m_view->updateReferenceImageButton()->setEnabled(false);
            m_view->overviewErrorLabel()->setVisible(true);
        }
        m_view->setAddEnabled(false);
        break;
    }
    case QConfigDevices::PageDevice: {
        // A failed check leaves the wizard on this page, and the message appears at the end of the
        // function.
        if (!validateDeviceForm(device, &error))
            break;
        if (m_view->isDownloadDeviceInfosChecked()) {
            // The earlier download is dropped before the new one starts, so it cannot be taken for
            // this device's information.
            resetFormCache();
            // A peer the security policy refused may be trusted by the operator: the download then runs once more.
            const QList<QUrl> peers =
                device->getDevice() ? QPeerTrustQuestion::deviceUrls(*device->getDevice()) : QList<QUrl>();
            // The step can run twice, so the progress dialog is created inside it: each run gets a
            // new one, closed before the step returns.
            QPeerTrustQuestion::runTrustedStep(m_view, peers, &error, [&] {
                QProgressDialog progress(tr("Loading device info..."), tr("Cancel"), 0, 1, m_view);
                progress.setWindowModality(Qt::WindowModal);
                // Shows the dialog at once instead of after Qt's default delay.
                progress.setMinimumDuration(0);
                progress.setValue(0);
                const bool loaded = ApplicationController::updateDeviceProperties(
                    device, TkDevice::DevicePropertiesLoadOptions(WizardPropertiesSections, 1), error);
                progress.setValue(1);
                progress.close();
                return loaded;
            });
            // Kept whether or not the download succeeded, together with the key of the device it
            // belongs to. A failed download does not stop the wizard: the next page opens and the
            // error is shown over it.
            m_formProperties = device->getDeviceProperties();
            m_formPropertiesKey = formPropertiesKeyOf(device);
        }
        bool video = false, audio = false, ioPort = false;
        prepareStreamTypeChoices(device, &video, &audio, &ioPort);
        // The type page is for a device with both video and audio. With one of them, the choice is
        // made here and the wizard goes straight to the stream page.
        if (video && audio && formKind != QConfigDevices::FormServer) {
            m_view->showForm(QConfigDevices::PageStreamType, true, true, formKind, false);
            break;
        }
        // The type must be checked before updateStreamParametersForm, which lists the channels of
        // the checked type.
        if (audio)
            m_view->setAudioStreamChecked(true);
        if (ioPort && formKind == QConfigDevices::FormServer)
            m_view->setIoPortStreamChecked(true);
        const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
        updateStreamParametersForm(device, stream);
        m_view->showForm(QConfigDevices::PageStream, true, true, formKind, false);
        m_view->setStreamName(device->getName());
        // Works only after the form is updated, since it reads the channel list filled there.
        m_view->setChannel(firstListedChannel(m_view));
        m_view->setAddEnabled(false);
        break;
    }
    case QConfigDevices::PageStreamType: {
        // This page is reached in two ways: for a new device, or for adding a stream to a device
        // in the tree, which is then used instead of the form's.
        if (m_view->isAddingStream()) {
            const QSharedPointer<NamedDevice> stored = currentTreeDevice();
            if (!stored)
                break;
            const int storedKind = formKindOfCategory(stored->getCategory());
            m_view->setStreamError(false, QString());
            m_view->showForm(QConfigDevices::PageStream, true, false, storedKind, true);
            updateStreamParametersForm(stored, NamedStreamDevice::create(stored));
            // No channel is preselected for a stored device, whereas a new device starts on the
            // first one listed.
            m_view->setChannel(QString());
        } else {
            QError ignored;
            // The device page was checked on the way here, so this only copies its fields into the
            // new device and drops the result.
            validateDeviceForm(device, &ignored);
            // validateDeviceForm has just given the device a new driver, which lacks the
            // downloaded information. It must be handed over before the form is filled, or the
            // lists would miss what was downloaded.
            giveFormProperties(device);
            updateStreamParametersForm(device, NamedStreamDevice::create(device));
            m_view->showForm(QConfigDevices::PageStream, true, true, formKind, false);
            m_view->setChannel(firstListedChannel(m_view));
            m_view->setAddEnabled(false);
        }
        break;
    }
    case QConfigDevices::PageStream:
    case QConfigDevices::PageImportedServer:
        m_view->setAddEnabled(false);
        break;
    case QConfigDevices::PageService:
        importServiceStep(&error);
        break;
    default:
        break;
    }
    // The device and the streams created for it served to fill the form, so they are let go here
    // on every path through the switch. The input itself stays in the view.
    device->clearStreams();
    // Left to the end because the box blocks until it is closed; by then the page has already
    // changed.
    showErrorBox(error);
}

void QConfigDevicesController::addDevicePreviousStep()
{
    if (!m_view)
        return;
    const int formKind = m_view->chosenFormType();
    // -1 means no page to go back to: the Add button is disabled and the page stays.
    int target = -1;
    switch (m_view->currentPage()) {
    case QConfigDevices::PageDevice:
    case QConfigDevices::PageService:
        target = QConfigDevices::PageAddDevice;
        break;
    case QConfigDevices::PageStreamType:
        // Puts the choices back to their starting state, as the device page may now be changed to
        // describe another device.
        m_view->setVideoStreamChecked(true);
        m_view->setVideoStreamHidden(true);
        m_view->setAudioStreamHidden(true);
        target = QConfigDevices::PageDevice;
        break;
    case QConfigDevices::PageStream:
        // A type still hidden means there was no choice between video and audio, so the type page
        // is passed over. A camera with video alone has audio hidden and goes back to the device
        // page.
        target = m_view->isVideoStreamHidden() || m_view->isAudioStreamHidden() ? QConfigDevices::PageDevice
                                                                                : QConfigDevices::PageStreamType;
        break;
    case QConfigDevices::PageJoystick:
        updateJoystickList();
        target = QConfigDevices::PageAddDevice;
        break;
    case QConfigDevices::PageImportedServer:
        target = QConfigDevices::PageService;
        break;
    case QConfigDevices::PageProgram:
        m_view->setAddEnabled(false);
        m_view->showForm(QConfigDevices::PageProgram, false, false, formKind, false);
        // Returns at once, as this page is shown again with other arguments than the common call
        // below uses.
        return;
    default:
        break;
    }
    m_view->setAddEnabled(false);
    if (target >= 0)
        m_view->showForm(target, true, true, formKind, false);
}

// Starts adding a stream to the device selected in the tree; without a selected device nothing
// changes. If the type page is shown, addDeviceNextStep carries on from there.
void QConfigDevicesController::updateDeviceStreamAddForm()
{
    if (!m_view)
        return;
    const QSharedPointer<NamedDevice> device = currentTreeDevice();
    if (!device)
        return;
    const int formKind = formKindOfCategory(device->getCategory());
    bool video = false, audio = false, ioPort = false;
    prepareStreamTypeChoices(device, &video, &audio, &ioPort);
    // Any two types lead to the type page here, including video with an I/O port, which the new
    // device path does not ask about. If no type is found, video stays checked and the stream page
    // opens.
    if (!video) {
        if (audio && ioPort) {
            m_view->showForm(QConfigDevices::PageStreamType, true, false, formKind, true);
            return;
        }
        if (audio)
            m_view->setAudioStreamChecked(true);
        else if (ioPort)
            m_view->setIoPortStreamChecked(true);
    } else if (audio || ioPort) {
        m_view->showForm(QConfigDevices::PageStreamType, true, false, formKind, true);
        return;
    }
    m_view->setStreamError(false, QString());
    m_view->showForm(QConfigDevices::PageStream, true, false, formKind, true);
    const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    updateStreamParametersForm(device, stream);
    // Set after the form is updated, as in addDeviceNextStep; the new stream is offered the
    // device's name as a start.
    m_view->setStreamName(device->getName());
    m_view->setChannel(QString());
}

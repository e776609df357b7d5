// Filling the device, stream and program forms from the selected row, and the
// device-properties dialog.
#include "gui/config/QConfigDevicesController.h"

#include "app/controller/ApplicationController.h"
#include "devices/model/Device.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/QLineEditDialogs.h"
#include "model/AwaitedProfile.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/VideoTransformation.h"
#include "toolkit/system/HttpConnector.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace
{

// Takes an index of the source model, in any column, and reads the item from column 0. Null comes
// back for a null model, an invalid index or a row that holds another kind of item, so the callers
// test the result.
QMediaStreamItem *mediaItemOf(const QStandardItemModel *model, const QModelIndex &sourceIndex)
{
    if (!model || !sourceIndex.isValid())
        return nullptr;
    return dynamic_cast<QMediaStreamItem *>(model->itemFromIndex(sourceIndex.siblingAtColumn(0)));
}

// A stored choice the device has not reported yet, as its list shows it.
QString notYetKnownText(const QString &value)
{
    return QConfigDevicesController::tr("%1 (not yet known to the device)").arg(value);
}

// A generic stream's address as the hidden "URL:" field holds it: read back
// by a Save, it gives the stream's stored protocol, port and request URI.
QString storedUrlText(const NamedStreamDevice &stream)
{
    TkCore::Url address = stream.streamUrl();
    // The path is the stored request URI, query included, in its URL form:
    // taken for a decoded path, its '?' and '%' would be escaped once more.
    const QString requestUri = qStringFromTkString(address.path());
    address.setPath(TkCore::String());
    QUrl url = qUrlFromTkUrl(address);
    // The address leaves out a protocol's default port, which the stream stores.
    const QSharedPointer<TkDevice::DeviceContext> context = stream.getDeviceContext();
    // A stream stored with HTTP on port 80 has an address without a port: url.port() is -1 and 80
    // is written in. A stream that uses the loopback address is left as it is.
    if (url.port() == -1 && context && context->hasAccessProtocol() && !context->useLoopback())
        url.setPort(context->accessPort());
    if (url.isLocalFile()) {
        // A file's path is no URL text: its '%' and blanks are the file's own.
        // Only an absolute path may follow the empty authority.
        url.setHost(requestUri.startsWith(QLatin1Char('/')) ? QStringLiteral("") : QString());
        url.setPath(requestUri, QUrl::DecodedMode);
    } else if (!requestUri.isEmpty())
        url = QUrl(url.toString() + (requestUri.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
                       requestUri,
                   QUrl::TolerantMode);
    // The text ends up in a form field, so a password in it is replaced by the mask first.
    return QConfigDevicesController::maskedUrlText(url);
}

} // namespace

// Gives the text of a URL for display, with PasswordMask in place of a password. The mask is set
// on a copy, so the caller's URL keeps the real one; a reader of the text gets the mask back.
QString QConfigDevicesController::maskedUrlText(const QUrl &url)
{
    // Blanks shown as the %20 a stream stores and sends.
    if (url.password().isEmpty())
        return url.toString(QUrl::EncodeSpaces);
    QUrl masked(url);
    masked.setPassword(PasswordMask);
    return masked.toString(QUrl::EncodeSpaces);
}

// Refills the form when the current row changes. For an unchanged index it returns at once, so
// edits in the form are not overwritten.
void QConfigDevicesController::updateDeviceForm(const QModelIndex &current, const QModelIndex &previous)
{
    if (current == previous)
        return;
    updateForm(current);
}

// Drops the edits by filling the form once more from the row that is still current.
void QConfigDevicesController::cancelDeviceForm()
{
    updateForm(m_view->devicesView()->currentIndex());
}

// Picks the page by what the row's item holds: a device, a stream or a program. With no item the
// fields keep their content; only the error, the two buttons and the modified mark are reset.
void QConfigDevicesController::updateForm(const QModelIndex &index)
{
    m_view->setStreamError(false, QString());
    m_view->setAddEnabled(true);
    m_view->setRemoveEnabled(true);

    QStandardItemModel *media = m_guiModels ? m_guiModels->getMediaModel() : nullptr;
    // mapToSource() takes only indexes of its own proxy, so an index of another model is treated
    // as no row at all.
    const QModelIndex sourceIndex = index.isValid() && index.model() == m_devicesProxyModel
                                        ? m_devicesProxyModel->mapToSource(index)
                                        : QModelIndex();
    QMediaStreamItem *item = mediaItemOf(media, sourceIndex);
    if (item) {
        const QSharedPointer<NamedDevice> device = item->getNamedDevice();
        const QSharedPointer<NamedStreamDevice> stream = item->getNamedStreamDevice();
        const QSharedPointer<NamedProgramDevice> program = item->getNamedProgramDevice();
        if (device) {
            const int category = device->getCategory();
            const bool joystick = category == 7;
            // Category 7 has a page and a form kind of its own; the others share the device page,
            // and formKindOfCategory tells their forms apart.
            const int formKind = joystick ? QConfigDevices::FormJoystick : formKindOfCategory(category);
            m_view->showForm(joystick ? QConfigDevices::PageJoystick : QConfigDevices::PageDevice, false, false,
                             formKind, false);
            m_view->streamTabs()->setVisible(true);
            if (joystick) {
                m_view->setJoystickName(device->getName());
                updateJoystickList();
                selectDiscoveredJoystick(device);
            } else {
                m_view->setDeviceId(QStringLiteral("D%1").arg(device->getId()));
                m_view->setDeviceName(device->getName());
                m_view->setDeviceCategory(category);
                m_view->setDeviceIcon(device->getSubCategory());
                // The type is what the product identifier holds above its low 20 bits: 0x00300005
                // >> 20 gives 3. The whole number goes to the product choice below.
                m_view->setDeviceType(uint(device->getProductId() >> 20));
                m_view->setDeviceProduct(uint(device->getProductId()));
                // Category, type and product are shown but locked for a stored device. The icon
                // stays open for category 1 alone.
                m_view->setDeviceCategoryEnabled(false);
                m_view->setDeviceTypeEnabled(false);
                m_view->setDeviceProductEnabled(false);
            }
            m_view->setDeviceIconEnabled(category == 1);
            fillDeviceConnectionFields(sourceIndex, device);
        } else if (stream) {
            const QSharedPointer<NamedDevice> owner = stream->getNamedDevice();
            // The type of a stored stream is shown through the checked button, with the three
            // choices hidden. The checks are still set because streamTypeOfChoice reads them and
            // not the stream.
            m_view->setVideoStreamHidden(true);
            m_view->setAudioStreamHidden(true);
            m_view->setIoPortStreamHidden(true);
            if (stream->getType() == NamedStreamDevice::TypeAudio)
                m_view->setAudioStreamChecked(true);
            else if (stream->getType() == NamedStreamDevice::TypeIOPort)
                m_view->setIoPortStreamChecked(true);
            else
                m_view->setVideoStreamChecked(true);
            m_view->showForm(QConfigDevices::PageStream, false, false,
                             owner ? formKindOfCategory(owner->getCategory()) : 0, false);
            m_view->streamTabs()->setVisible(true);
            // Stream 12 of device 3 is shown as D3/S12; without an owner the device part is D0.
            m_view->setStreamId(QStringLiteral("D%1/S%2").arg(owner ? owner->getId() : 0).arg(stream->getId()));
            m_view->setStreamName(stream->getName());
            // Comes before fillStreamSelections, which looks at what the choice lists contain and
            // adds a stored value to an empty one. Lists filled after it could lose that value.
            updateStreamParametersForm(owner, stream);
            fillStreamSelections(stream);
            // Save reads a generic stream's address from the hidden "URL:"
            // field: this stream's own, not the device row's viewed last.
            if (owner && owner->getCategory() == 3)
                m_view->setDeviceUrl(storedUrlText(*stream));
            updateStreamInformation(stream);
            QString overviewPath;
            // Only a stream of a category 1 device has its overview picture looked up. For the
            // others the path stays empty, the update button is disabled and the error label is
            // shown.
            const bool server = owner && owner->getCategory() == 1;
            if (server)
                overviewPath = ApplicationController::getPictureOverviewPath(stream, 0, 0);
            m_view->updateReferenceImageButton()->setEnabled(server);
            m_view->overviewErrorLabel()->setVisible(!server);
            m_view->setOverviewImage(overviewPath);
        } else if (program) {
            m_view->showForm(QConfigDevices::PageStream, false, false, QConfigDevices::FormProgram, false);
            m_view->streamTabs()->setVisible(false);
            updateProgramForm(program);
        }
    }
    // Done last, because setting the fields above may itself mark the form as modified, and only
    // the operator's own changes should count.
    m_view->setFormModified(false);
}

// Both ways through write the same set of fields, blank or filled, so that nothing of the device
// viewed before stays in the form.
void QConfigDevicesController::fillDeviceConnectionFields(const QModelIndex &sourceIndex,
                                                          const QSharedPointer<NamedDevice> &device)
{
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    const QString http = qStringFromTkString(IAccessProtocol::name(IAccessProtocol::Http));
    // A category 3 device is described by one URL instead of separate host, port and user fields,
    // so it takes the blank path even when its driver has access settings.
    if (!driver || !driver->hasAccessSettings() || device->getCategory() == 3) {
        m_view->setDeviceAddress(QString());
        m_view->setDeviceProtocol(http);
        m_view->setDevicePort(-1);
        m_view->setLoopbackAddress(QString());
        m_view->setLoopbackProtocol(http);
        m_view->setLoopbackPort(0);
        m_view->setDeviceUser(QString());
        m_view->setDevicePassword(QString());
        QString url;
        if (driver && driver->hasAccessSettings() && device->getCategory() == 3) {
            QStandardItemModel *media = m_guiModels->getMediaModel();
            // The URL comes from the device's first child row. A device without streams gives an
            // invalid index here, hence a null item, and the URL field is left empty.
            auto *first = mediaItemOf(media, media->index(0, 0, sourceIndex.siblingAtColumn(0)));
            if (first && first->getNamedStreamDevice())
                url = storedUrlText(*first->getNamedStreamDevice());
        }
        m_view->setDeviceUrl(url);
        return;
    }
    m_view->setDeviceAddress(qStringFromTkString(driver->accessHostname()));
    m_view->setDeviceProtocol(qStringFromTkString(IAccessProtocol::name(driver->accessProtocol())));
    m_view->setDevicePort(driver->accessPort());
    m_view->setLoopbackAddress(qStringFromTkString(driver->accessHostnameLoopback()));
    m_view->setLoopbackProtocol(qStringFromTkString(IAccessProtocol::name(driver->accessProtocolLoopback())));
    m_view->setLoopbackPort(driver->accessPortLoopback());
    m_view->setDeviceUser(qStringFromTkString(driver->accessUsername()));
    m_view->setDevicePassword(qStringFromTkString(driver->accessPassword()));
    m_view->setDeviceUrl(QString());
}

// Selects the stream's stored values in the form. Without a device context only the image mode and
// the mount location are set, since the other values are read from the context.
void QConfigDevicesController::fillStreamSelections(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    if (context) {
        m_view->setChannel(qStringFromTkString(context->channelId()));
        const TkDevice::IVideoFrameRate &rate = context->frameRate();
        m_view->setFrameRate(rate.isNull() ? QVariant() : QVariant(uint(rate.toInteger())));
        // With no stored frame rate the first entry is chosen. Index -1, for an empty list, means
        // no selection.
        if (rate.isNull())
            m_view->frameRateCombo()->setCurrentIndex(m_view->frameRateCombo()->count() > 0 ? 0 : -1);
        m_view->setRotation(int(context->rotation()));
        const char *resolution = context->resolution().name();
        if (resolution && *resolution)
            m_view->setResolution(QString::fromUtf8(resolution));
        else
            m_view->resolutionCombo()->setCurrentIndex(m_view->resolutionCombo()->count() > 0 ? 0 : -1);
        const QString profile = qStringFromTkString(context->codec());
        // In the entries added below, the visible text may carry a remark, while the item data is
        // the bare profile name. The remark must not get into the data, or it would be taken for
        // part of the name.
        QComboBox *profiles = m_view->profileCombo();
        // A driver that lists no profiles yet (an imported camera before its
        // information is read) offers no choice: the stored one is shown and
        // kept by a Save.
        if (profiles->count() == 0 && !profile.isEmpty())
            profiles->addItem(awaitedProfileOf(stream).isEmpty() ? profile : notYetKnownText(profile), profile);
        // Likewise one the list read from the device lacks: the stored name stays until another is chosen.
        else if (!missingProfileOf(stream).isEmpty())
            profiles->addItem(QConfigDevicesController::tr("%1 (not offered by the device)").arg(profile), profile);
        // Has to follow the additions above: a stored profile can be selected only once the list
        // contains it.
        m_view->setProfile(profile);
        const QString crop = qStringFromTkString(context->videoCrop());
        if (crop.isEmpty())
            m_view->cropModeCombo()->setCurrentIndex(m_view->cropModeCombo()->count() > 0 ? 0 : -1);
        else
            m_view->setCropMode(crop);
        // Likewise the stored protocol where the driver lists none yet.
        const QString protocol = qStringFromTkString(context->accessProtocolName());
        if (m_view->streamProtocolCombo()->count() == 0 && !protocol.isEmpty())
            m_view->streamProtocolCombo()->addItem(notYetKnownText(protocol), protocol);
        // The protocol is set together with its port, because the port the stream stores need not
        // be the protocol's default.
        m_view->setStreamProtocol(protocol, context->accessPort());
        m_view->setStreamTransport(context->accessOptions());
    }
    // lensName() can give null for an image mode; an invalid QVariant is then passed on in place
    // of a name.
    const char *lens = TkCore::ImageViewPoint::lensName(stream->getImageMode());
    m_view->setImageMode(lens ? QVariant(QString::fromLatin1(lens)) : QVariant());
    const char *position = TkCore::ImageViewPoint::positionName(stream->getImageLocation());
    if (position)
        m_view->setMountLocation(QString::fromLatin1(position));
    else
        m_view->mountLocationCombo()->setCurrentIndex(m_view->mountLocationCombo()->count() > 0 ? 0 : -1);
}

// A program borrows the stream page: its name is shown in the stream's name field, which is
// locked, as a program is not renamed here.
void QConfigDevicesController::updateProgramForm(const QSharedPointer<NamedProgramDevice> &program)
{
    if (!program)
        return;
    m_view->setStreamName(program->getName());
    m_view->setProgramNameEnabled(false);
}

// Shows the device's properties as text. It works only with a device row current: on a stream or
// program row, or with no current row, it returns without a message.
void QConfigDevicesController::showDeviceProperties()
{
    QStandardItemModel *media = m_guiModels ? m_guiModels->getMediaModel() : nullptr;
    const QModelIndex current = m_view->devicesView()->currentIndex();
    if (!current.isValid())
        return;
    QMediaStreamItem *item = mediaItemOf(media, m_devicesProxyModel->mapToSource(current));
    if (!item || !item->getNamedDevice())
        return;
    const TkDevice::DeviceProperties properties = item->getNamedDevice()->getDeviceProperties();
    const QString text = qStringFromTkString(properties.toText(false));
    auto *dialog = new QLongMessageDialog(text, m_view);
    // The dialog deletes itself when it closes, so the pointer must not be used after exec()
    // returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(800, 600);
    dialog->exec();
}

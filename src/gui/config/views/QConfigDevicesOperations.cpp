// The operations through which the controller fills and reads the devices
// page. Each goes through the widget's own setter, so the widget emits its
// usual change signals.

#include "gui/config/views/QConfigDevices.h"

#include "gui/config/views/QConfigDevicesPrivate.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <algorithm>

using namespace ConfigDevicesDetail;

namespace
{

// A port written as its decimal value, or left empty for the given values.
QString portText(int port, bool empty)
{
    // The caller decides what counts as unset. Device, stream and service ports pass port == -1,
    // so 0 is written as "0"; the loopback port passes port <= 0, so 0 leaves its field empty.
    return empty ? QString() : QString::number(port);
}

// A combo's current item as an int: its data when it has some, else its text.
int comboNumber(const QComboBox *combo)
{
    // Without a current item there is no data to ask for, and the text decides: "12" gives 12,
    // "abc" gives -1. Valid data wins over the text, and toInt() turns data that is no number into
    // 0.
    const QVariant data = combo->currentIndex() < 0 ? QVariant() : combo->currentData(Qt::UserRole);
    if (data.isValid())
        return data.toInt();
    return parseSigned(combo->currentText(), -1);
}

} // namespace

// Frame.

void QConfigDevices::setAddEnabled(bool enabled)
{
    // Here and in the operations below, the widget members are used without a null test, so the
    // part of the page that holds them must be built before the call.
    m_addButton->setEnabled(enabled);
}

void QConfigDevices::setRemoveEnabled(bool enabled)
{
    m_removeButton->setEnabled(enabled);
}

void QConfigDevices::setDevicesModel(QAbstractItemModel *model)
{
    // This is read before setModel(), which installs a new selection model for a new model and
    // leaves the old one for the caller to delete. Connections to the old selection model end with
    // it, so code that listens to the selection must connect again after this call.
    QItemSelectionModel *previous = m_devicesView->selectionModel();
    m_devicesView->setModel(model);
    // Setting the model the view already has keeps its selection model: that
    // one is still in use and must live.
    if (previous && previous != m_devicesView->selectionModel())
        delete previous;
}

// Add-device wizard.

void QConfigDevices::setImportedServicesModel(QAbstractItemModel *model)
{
    m_importedServicesView->setModel(model);
}

void QConfigDevices::setUpdateImportedDevicesVisible(bool visible)
{
    m_updateImportedDevicesRadio->setVisible(visible);
}

void QConfigDevices::checkImportDevices()
{
    // setChecked() emits toggled when the state changes but no clicked, so only slots on toggled
    // see this call.
    m_importDevicesRadio->setChecked(true);
}

// Device form.

void QConfigDevices::setDeviceId(const QString &id)
{
    m_deviceIdLabel->setText(id);
}

QString QConfigDevices::deviceName() const
{
    return m_deviceNameEdit->text();
}

void QConfigDevices::setDeviceName(const QString &name)
{
    m_deviceNameEdit->setText(name);
}

QVariant QConfigDevices::deviceCategory() const
{
    // Without a current item the result is an invalid QVariant, which callers can tell from real
    // data by isValid().
    return comboData(m_deviceCategoryCombo);
}

void QConfigDevices::setDeviceCategory(const QVariant &category)
{
    // A value that no item holds gives index -1: the combo is left without a current item, and
    // deviceCategory() then returns an invalid QVariant. The icon, type, product and protocol
    // setters below behave the same way.
    selectComboData(m_deviceCategoryCombo, category);
}

void QConfigDevices::setDeviceCategoryEnabled(bool enabled)
{
    m_deviceCategoryCombo->setEnabled(enabled);
}

QVariant QConfigDevices::deviceIcon() const
{
    return comboData(m_deviceIconCombo);
}

void QConfigDevices::setDeviceIcon(const QVariant &icon)
{
    selectComboData(m_deviceIconCombo, icon);
}

void QConfigDevices::setDeviceIconEnabled(bool enabled)
{
    m_deviceIconCombo->setEnabled(enabled);
}

QVariant QConfigDevices::deviceType() const
{
    return comboData(m_deviceTypeCombo);
}

void QConfigDevices::setDeviceType(const QVariant &type)
{
    selectComboData(m_deviceTypeCombo, type);
}

void QConfigDevices::setDeviceTypeEnabled(bool enabled)
{
    m_deviceTypeCombo->setEnabled(enabled);
}

QVariant QConfigDevices::deviceProduct() const
{
    return comboData(m_deviceProductCombo);
}

void QConfigDevices::setDeviceProduct(const QVariant &product)
{
    selectComboData(m_deviceProductCombo, product);
}

void QConfigDevices::setDeviceProductEnabled(bool enabled)
{
    m_deviceProductCombo->setEnabled(enabled);
}

QString QConfigDevices::deviceAddress() const
{
    return m_deviceAddressEdit->text();
}

void QConfigDevices::setDeviceAddress(const QString &address)
{
    m_deviceAddressEdit->setText(address);
}

QString QConfigDevices::deviceProtocol() const
{
    // With no current item, the invalid QVariant becomes an empty string.
    return comboData(m_deviceProtocolCombo).toString();
}

void QConfigDevices::setDeviceProtocol(const QString &protocol)
{
    selectComboData(m_deviceProtocolCombo, QVariant(protocol));
}

int QConfigDevices::devicePort() const
{
    // Empty text, text that is no number, a negative number or one above INT_MAX all read as 0, so
    // 0 also stands for "no usable port".
    return parseUnsigned(m_devicePortEdit->text());
}

void QConfigDevices::setDevicePort(int port)
{
    // Only -1 empties the field. After setDevicePort(-1), devicePort() returns 0 and not -1.
    m_devicePortEdit->setText(portText(port, port == -1));
}

QString QConfigDevices::loopbackAddress() const
{
    return m_loopbackAddressEdit->text();
}

void QConfigDevices::setLoopbackAddress(const QString &address)
{
    m_loopbackAddressEdit->setText(address);
}

QString QConfigDevices::loopbackProtocol() const
{
    return comboData(m_loopbackProtocolCombo).toString();
}

void QConfigDevices::setLoopbackProtocol(const QString &protocol)
{
    selectComboData(m_loopbackProtocolCombo, QVariant(protocol));
}

int QConfigDevices::loopbackPort() const
{
    return parseUnsigned(m_loopbackPortEdit->text());
}

void QConfigDevices::setLoopbackPort(int port)
{
    // Zero and negative ports leave the field empty, and loopbackPort() reads that back as 0.
    m_loopbackPortEdit->setText(portText(port, port <= 0));
}

QString QConfigDevices::deviceUser() const
{
    return m_deviceUserEdit->text();
}

void QConfigDevices::setDeviceUser(const QString &user)
{
    m_deviceUserEdit->setText(user);
}

QString QConfigDevices::devicePassword() const
{
    return m_devicePasswordEdit->text();
}

void QConfigDevices::setDevicePassword(const QString &password)
{
    m_devicePasswordEdit->setText(password);
}

QString QConfigDevices::deviceUrl() const
{
    return m_deviceUrlEdit->text();
}

void QConfigDevices::setDeviceUrl(const QString &url)
{
    m_deviceUrlEdit->setText(url);
}

bool QConfigDevices::isDownloadDeviceInfosChecked() const
{
    return m_downloadDeviceInfosCheck->isChecked();
}

// Switches between a form with identifiers and one without: true shows the device and stream ids
// with their captions and hides the button that adds a stream, false does the reverse.
void QConfigDevices::setIdentifiersVisible(bool visible)
{
    m_deviceIdCaptionLabel->setVisible(visible);
    m_deviceIdLabel->setVisible(visible);
    m_streamIdCaptionLabel->setVisible(visible);
    m_streamIdWidget->setVisible(visible);
    m_addStreamButton->setVisible(!visible);
    // The properties button is hidden for both values, so a caller that wants it must show it
    // after this call.
    m_devicePropertiesButton->hide();
}

// Stream type chooser.

bool QConfigDevices::isVideoStreamChecked() const
{
    return m_videoStreamRadio->isChecked();
}

void QConfigDevices::setVideoStreamChecked(bool checked)
{
    // While radio buttons are exclusive, Qt ignores setChecked(false) on the checked one. To clear
    // this choice, check another button of the group.
    m_videoStreamRadio->setChecked(checked);
}

bool QConfigDevices::isAudioStreamChecked() const
{
    return m_audioStreamRadio->isChecked();
}

void QConfigDevices::setAudioStreamChecked(bool checked)
{
    m_audioStreamRadio->setChecked(checked);
}

bool QConfigDevices::isIoPortStreamChecked() const
{
    return m_ioPortStreamRadio->isChecked();
}

void QConfigDevices::setIoPortStreamChecked(bool checked)
{
    m_ioPortStreamRadio->setChecked(checked);
}

void QConfigDevices::setVideoStreamHidden(bool hidden)
{
    // Hiding a radio button does not uncheck it, so isVideoStreamChecked() can still return true
    // afterwards. The same holds for the audio and I/O port buttons.
    m_videoStreamRadio->setHidden(hidden);
}

void QConfigDevices::setAudioStreamHidden(bool hidden)
{
    m_audioStreamRadio->setHidden(hidden);
}

void QConfigDevices::setIoPortStreamHidden(bool hidden)
{
    m_ioPortStreamRadio->setHidden(hidden);
}

bool QConfigDevices::isVideoStreamHidden() const
{
    // isHidden() tells whether this button itself was hidden, even while its page is not on
    // screen. isVisible() would be false for every button of a page that is not shown.
    return m_videoStreamRadio->isHidden();
}

bool QConfigDevices::isAudioStreamHidden() const
{
    return m_audioStreamRadio->isHidden();
}

bool QConfigDevices::isIoPortStreamHidden() const
{
    return m_ioPortStreamRadio->isHidden();
}

// Stream form.

void QConfigDevices::setStreamId(const QString &id)
{
    m_streamIdLabel->setText(id);
}

QString QConfigDevices::streamName() const
{
    return m_streamNameEdit->text();
}

void QConfigDevices::setStreamName(const QString &name)
{
    m_streamNameEdit->setText(name);
}

void QConfigDevices::setStreamNameEnabled(bool enabled)
{
    m_streamNameEdit->setEnabled(enabled);
}

int QConfigDevices::channel() const
{
    // This test comes before the item data, so an empty text means "no channel" even when the
    // current item carries data.
    if (m_channelCombo->currentText().isEmpty())
        return -1;
    // The data of the current item wins over the text. Without data, the text "7" gives 7 and
    // "abc" gives -1, the same value as for an empty field.
    return comboNumber(m_channelCombo);
}

void QConfigDevices::setChannel(const QString &channel)
{
    // The channel is compared with the item data and not with the text shown, and case counts.
    const int index =
        m_channelCombo->findData(QVariant(channel), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A channel that the list does not hold is written into the edit field as text. A null string
    // is written as an empty one, which channel() reads as -1.
    if (index >= 0)
        m_channelCombo->setCurrentIndex(index);
    else
        m_channelCombo->setEditText(channel.isNull() ? QStringLiteral("") : channel);
}

void QConfigDevices::setChannelEnabled(bool enabled)
{
    m_channelCombo->setEnabled(enabled);
}

QVariant QConfigDevices::frameRate() const
{
    return comboData(m_frameRateCombo);
}

void QConfigDevices::setFrameRate(const QVariant &frameRate)
{
    // As in the device form, a value that is not listed clears the selection, and frameRate() is
    // then invalid. Rotation, resolution, crop mode and mount location follow the same rule.
    selectComboData(m_frameRateCombo, frameRate);
}

void QConfigDevices::setFrameRateEnabled(bool enabled)
{
    m_frameRateCombo->setEnabled(enabled);
}

QVariant QConfigDevices::rotation() const
{
    return comboData(m_rotationCombo);
}

void QConfigDevices::setRotation(const QVariant &rotation)
{
    selectComboData(m_rotationCombo, rotation);
}

void QConfigDevices::setRotationEnabled(bool enabled)
{
    m_rotationCombo->setEnabled(enabled);
}

QVariant QConfigDevices::resolution() const
{
    return comboData(m_resolutionCombo);
}

void QConfigDevices::setResolution(const QVariant &resolution)
{
    selectComboData(m_resolutionCombo, resolution);
}

void QConfigDevices::setResolutionEnabled(bool enabled)
{
    m_resolutionCombo->setEnabled(enabled);
}

// Returns an empty string for the default entry and for no selection. Otherwise the item data
// decides, and the text is used only for an item without data.
QString QConfigDevices::profile() const
{
    // The first item is the controller's default entry.
    if (m_profileCombo->currentIndex() <= 0)
        return QString();
    const QVariant data = m_profileCombo->currentData(Qt::UserRole);
    if (data.isValid())
        return data.toString();
    // Only a text that is a number of 0 or more counts as a profile here, and it is written anew:
    // "007" returns "7", while "Main" or "-2" returns an empty string.
    const int number = parseSigned(m_profileCombo->currentText(), -1);
    return number < 0 ? QString() : QString::number(number);
}

void QConfigDevices::setProfile(const QString &profile)
{
    const int index =
        m_profileCombo->findData(QVariant(profile), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown profile leaves the selection as it was, unlike selectComboData(), which would
    // clear it. Callers that need the default entry must select it in some other way.
    if (index >= 0)
        m_profileCombo->setCurrentIndex(index);
}

void QConfigDevices::setProfileEnabled(bool enabled)
{
    m_profileCombo->setEnabled(enabled);
}

QVariant QConfigDevices::cropMode() const
{
    return comboData(m_cropModeCombo);
}

void QConfigDevices::setCropMode(const QVariant &cropMode)
{
    selectComboData(m_cropModeCombo, cropMode);
}

void QConfigDevices::setCropModeEnabled(bool enabled)
{
    m_cropModeCombo->setEnabled(enabled);
}

void QConfigDevices::addStreamProtocol(const QString &protocol)
{
    // The item gets no user data, so streamProtocol() returns its text. Names are not compared
    // with those already listed: adding one twice shows it twice.
    m_streamProtocolCombo->addItem(protocol);
}

void QConfigDevices::clearStreamProtocols()
{
    m_streamProtocolCombo->clear();
}

// An entry with item data shows its protocol with a remark; the others are the name itself.
QString QConfigDevices::streamProtocol() const
{
    // On an empty combo currentData() is invalid and the text is empty, so the result is an empty
    // string.
    const QVariant data = m_streamProtocolCombo->currentData(Qt::UserRole);
    return data.isValid() ? data.toString() : m_streamProtocolCombo->currentText();
}

// Selects the protocol if it is listed and writes the port if it is positive. Either part can
// leave its field unchanged without affecting the other.
void QConfigDevices::setStreamProtocol(const QString &protocol, int port)
{
    // Plain entries match by text. An entry whose text carries a remark fails that test and is
    // found by its data in the second search. The order matters when one entry's text equals
    // another entry's data: the text wins.
    int index = m_streamProtocolCombo->findText(protocol, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        index = m_streamProtocolCombo->findData(protocol, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A protocol found neither way keeps the current selection.
    if (index >= 0)
        m_streamProtocolCombo->setCurrentIndex(index);
    // A port of 0 or less means "leave the field alone" here, while setStreamPort(0) writes "0".
    // As the port is written after the protocol, it also replaces anything a slot on the protocol
    // change has put into the field.
    if (port > 0)
        m_streamPortEdit->setText(QString::number(port));
}

int QConfigDevices::streamPort() const
{
    // Empty or unreadable text gives 0, but a negative number is returned as it stands: "-5" reads
    // as -5, where devicePort() would return 0.
    return parseSigned(m_streamPortEdit->text(), 0);
}

void QConfigDevices::setStreamPort(int port)
{
    m_streamPortEdit->setText(portText(port, port == -1));
}

int QConfigDevices::streamTransport() const
{
    // Without a current item the result is 0, the same value as for an item whose data is 0 or no
    // number.
    if (m_streamTransportCombo->currentIndex() < 0)
        return 0;
    return m_streamTransportCombo->currentData(Qt::UserRole).toInt();
}

void QConfigDevices::setStreamTransport(int transport)
{
    const int index = m_streamTransportCombo->findData(transport);
    // An unknown transport selects the first item instead of clearing the selection. On an empty
    // combo there is still no current item, and streamTransport() returns 0.
    m_streamTransportCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void QConfigDevices::setStreamTransportVisible(bool visible)
{
    m_streamTransportCombo->setVisible(visible);
}

QVariant QConfigDevices::imageMode() const
{
    return comboData(m_imageModeCombo);
}

void QConfigDevices::setImageMode(const QVariant &mode)
{
    const int index = m_imageModeCombo->findData(mode, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown mode, or an invalid QVariant that no item matches, falls back to the first item,
    // so the combo keeps a selection whenever it has items.
    m_imageModeCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void QConfigDevices::setImageModeEnabled(bool enabled)
{
    m_imageModeCombo->setEnabled(enabled);
}

QVariant QConfigDevices::mountLocation() const
{
    return comboData(m_mountLocationCombo);
}

void QConfigDevices::setMountLocation(const QVariant &location)
{
    selectComboData(m_mountLocationCombo, location);
}

void QConfigDevices::setMountLocationEnabled(bool enabled)
{
    m_mountLocationCombo->setEnabled(enabled);
}

void QConfigDevices::setPtzText(const QString &text)
{
    m_ptzLabel->setText(text);
}

void QConfigDevices::setPanText(const QString &text)
{
    m_panLabel->setText(text);
}

void QConfigDevices::setTiltText(const QString &text)
{
    m_tiltLabel->setText(text);
}

void QConfigDevices::setZoomText(const QString &text)
{
    m_zoomLabel->setText(text);
}

void QConfigDevices::setPtzCapacitiesText(const QString &text)
{
    m_ptzCapacitiesLabel->setText(text);
}

void QConfigDevices::setLocationText(const QString &text)
{
    m_locationLabel->setText(text);
}

void QConfigDevices::setLatitudeText(const QString &text)
{
    m_latitudeLabel->setText(text);
}

void QConfigDevices::setLongitudeText(const QString &text)
{
    m_longitudeLabel->setText(text);
}

bool QConfigDevices::isImportServerStreamsChecked() const
{
    return m_importServerStreamsCheck->isChecked();
}

bool QConfigDevices::isCreateImportMosaicChecked() const
{
    // The tick counts only while the box is enabled: a box that is ticked but disabled reads as
    // false. Disabling a parent sets the same attribute on the box, so that case is covered too.
    return !m_createImportMosaicCheck->testAttribute(Qt::WA_Disabled) && m_createImportMosaicCheck->isChecked();
}

// Shows the picture at the path, or clears the label when the path is empty or the file cannot be
// loaded. The delete button follows the result: it is enabled only while a picture is shown.
void QConfigDevices::setOverviewImage(const QString &path)
{
    QPixmap picture;
    // The empty path is tested first, so no load is tried for it.
    if (!path.isEmpty() && picture.load(path)) {
        // The picture is stretched to the label's size at this moment, without regard to its
        // proportions: 400x400 in a 320x180 label becomes 320x180. The full picture is not kept,
        // so after a change of size this must be called again with the path.
        m_overviewImageLabel->setPixmap(
            picture.scaled(m_overviewImageLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_deleteOverviewButton->setEnabled(true);
    } else {
        m_overviewImageLabel->setPixmap(QPixmap());
        m_deleteOverviewButton->setEnabled(false);
    }
}

void QConfigDevices::setStreamError(bool visible, const QString &text)
{
    // The text is set before the label appears and cleared after it is hidden, so no outdated
    // message is seen. When visible is false, the text argument is ignored.
    if (visible) {
        m_streamErrorLabel->setText(text);
        m_streamErrorLabel->show();
    } else {
        m_streamErrorLabel->hide();
        m_streamErrorLabel->clear();
    }
}

// Joystick form.

void QConfigDevices::setJoysticksModel(QAbstractItemModel *model)
{
    m_joystickListView->setModel(model);
}

void QConfigDevices::setHotKeysModel(QAbstractItemModel *model, std::uint8_t baseColumn,
                                     QAbstractItemDelegate *delegate)
{
    // The model comes first, because the header takes its number of sections from it and the loop
    // below tests that number.
    m_joystickHotKeysView->setModel(model);
    if (QHeaderView *header = m_joystickHotKeysView->header()) {
        header->setDefaultAlignment(Qt::AlignLeft);
        // The spare width is meant for the stretched columns alone, so the last section must not
        // take a share just for being last.
        header->setStretchLastSection(false);
        // The sums are made as int, so a base column of 255 gives 256 and 257 and does not wrap.
        // With a base of 0 and a model of two columns, column 1 is stretched and column 2 is
        // skipped.
        for (int column : {baseColumn + 1, baseColumn + 2}) {
            // A column the model does not have yet has no section to size.
            if (column < header->count())
                header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
    // The view does not take ownership of the delegate, so the caller must keep it alive as long
    // as the view uses it.
    m_joystickHotKeysView->setItemDelegate(delegate);
}

QString QConfigDevices::joystickName() const
{
    return m_joystickNameEdit->text();
}

void QConfigDevices::setJoystickName(const QString &name)
{
    m_joystickNameEdit->setText(name);
}

void QConfigDevices::setAddHotKeyEnabled(bool enabled)
{
    // A call that repeats the current state does nothing, so this can be called on every selection
    // change without needless updates.
    setEnabledIfChanged(m_addHotKeyButton, enabled);
}

void QConfigDevices::setRemoveHotKeyEnabled(bool enabled)
{
    setEnabledIfChanged(m_removeHotKeyButton, enabled);
}

// Service form.

QString QConfigDevices::serviceHost() const
{
    return m_serviceHostEdit->text();
}

void QConfigDevices::setServiceHost(const QString &host)
{
    m_serviceHostEdit->setText(host);
}

int QConfigDevices::servicePort() const
{
    // Read like devicePort(): an empty, unreadable, negative or too large value gives 0.
    return parseUnsigned(m_servicePortEdit->text());
}

void QConfigDevices::setServicePort(int port)
{
    m_servicePortEdit->setText(portText(port, port == -1));
}

QString QConfigDevices::serviceUser() const
{
    return m_serviceUserEdit->text();
}

void QConfigDevices::setServiceUser(const QString &user)
{
    m_serviceUserEdit->setText(user);
}

QString QConfigDevices::servicePassword() const
{
    return m_servicePasswordEdit->text();
}

void QConfigDevices::setServicePassword(const QString &password)
{
    m_servicePasswordEdit->setText(password);
}

QString QConfigDevices::importedDeviceUser() const
{
    return m_importedDeviceUserEdit->text();
}

void QConfigDevices::setImportedDeviceUser(const QString &user)
{
    m_importedDeviceUserEdit->setText(user);
}

QString QConfigDevices::importedDevicePassword() const
{
    return m_importedDevicePasswordEdit->text();
}

void QConfigDevices::setImportedDevicePassword(const QString &password)
{
    m_importedDevicePasswordEdit->setText(password);
}

bool QConfigDevices::isReplaceCredentialsChecked() const
{
    return m_replaceCredentialsCheck->isChecked();
}

void QConfigDevices::setReplaceCredentialsChecked(bool checked)
{
    m_replaceCredentialsCheck->setChecked(checked);
}

// Imported-server form.

void QConfigDevices::setImportedDevicesModel(QAbstractItemModel *model)
{
    // The header has the new model's sections only after this call, so the fitting must come
    // later.
    m_importedDevicesView->setModel(model);
    // No column narrower than its title, which most languages write longer than English.
    QHeaderView *header = m_importedDevicesView->header();
    // A column is only ever widened: 100 wide with a title that needs 140 becomes 140, while one
    // of 180 stays at 180. Without a model the count is 0 and nothing happens.
    const auto fitTitles = [header] {
        for (int section = 0; section < header->count(); ++section)
            header->resizeSection(section, std::max(header->sectionSize(section), header->sectionSizeHint(section)));
    };
    fitTitles();
    // Titles can change later, for example when the language does, so the widths are fitted again.
    // With the header as context, the connection ends when the header is destroyed, and the
    // captured pointer is not used after that.
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, header, fitTitles);
}

void QConfigDevices::setImportedDevicesTitle(const QString &text)
{
    // The text follows the translated title directly, so a translation must keep the space at its
    // end: "(3)" gives "Imported devices (3)".
    m_importedDevicesBox->setTitle(tr("Imported devices ") + text);
}

QString QConfigDevices::serverName() const
{
    return m_serverNameEdit->text();
}

void QConfigDevices::setServerName(const QString &name)
{
    m_serverNameEdit->setText(name);
}

QString QConfigDevices::serverAddress() const
{
    return m_serverAddressEdit->text();
}

void QConfigDevices::setServerAddress(const QString &address)
{
    m_serverAddressEdit->setText(address);
}

int QConfigDevices::serverPort() const
{
    // Empty or unreadable text gives 0; a negative number is returned unchanged.
    return parseSigned(m_serverPortEdit->text(), 0);
}

void QConfigDevices::setServerPort(int port)
{
    // No value empties this field, unlike the other port fields: 0 is shown as "0" and -1 as "-1".
    m_serverPortEdit->setText(QString::number(port));
}

QString QConfigDevices::serverUser() const
{
    return m_serverUserEdit->text();
}

void QConfigDevices::setServerUser(const QString &user)
{
    m_serverUserEdit->setText(user);
}

QString QConfigDevices::serverPassword() const
{
    return m_serverPasswordEdit->text();
}

void QConfigDevices::setServerPassword(const QString &password)
{
    m_serverPasswordEdit->setText(password);
}

// Program form.

void QConfigDevices::setProgramNameEnabled(bool enabled)
{
    // The name itself stays as it is; only editing by the user is allowed or blocked.
    m_programNameEdit->setEnabled(enabled);
}

// Reading and checking the device form and the stream form into model objects.
#include "gui/config/QConfigDevicesController.h"

#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/config/views/QConfigDevices.h"
#include "media/modules/ModulesController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/VideoTransformation.h"
#include "toolkit/system/HttpConnector.h"

#include <QUrl>

#include <memory>

namespace
{

// Compared with QString::size(), which counts UTF-16 units: a name of 100 passes, 101 fails, and a
// character outside the basic plane, such as an emoji, counts as two.
constexpr int MaxNameLength = 100;
constexpr int MaxPort = 65535;

// Texts the forms store as local 8-bit text: UTF-8 here, tagged as such, so
// that non-ASCII text reads back unchanged.
TkCore::String localText(const QString &text)
{
    return tkStringFromUtf8(text);
}

// For protocol and mode names, which are plain identifiers; text typed freely goes through
// localText instead.
TkCore::String plainText(const QString &text)
{
    return tkStringFromAscii(text);
}

// Port 0 is refused, as is 65536.
bool isPort(int port)
{
    return port >= 1 && port <= MaxPort;
}

// Asks the driver for its current list and compares ids, not the texts shown to the operator. A
// driver that returns no list offers nothing.
bool isOfferedProfile(const TkDevice::Device &driver, const TkCore::String &id)
{
    const std::unique_ptr<TkDevice::DeviceProfileList> offered(driver.profiles());
    if (!offered)
        return false;
    for (const TkDevice::DeviceProfile &profile : *offered)
        if (profile.id() == id)
            return true;
    return false;
}

} // namespace

// Used for both the device and its stream, so that a masked password is resolved in the same way.
// Blank text gives an empty URL, which both callers test for.
QUrl QConfigDevicesController::readDeviceUrl(const QString &currentPassword) const
{
    const QString text = m_view->deviceUrl();
    QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (text.trimmed().isEmpty())
        return QUrl();
    // A password still equal to the mask was not retyped, so the current one is put back. Without
    // this the mask itself would be stored as the password.
    if (url.isValid() && url.password() == PasswordMask)
        url.setPassword(currentPassword);
    return url;
}

// Values are written to the device as soon as they are checked, so a failure leaves it partly
// filled. The wizard passes a newly created device, which it can drop.
bool QConfigDevicesController::validateDeviceForm(const QSharedPointer<NamedDevice> &device, QError *error)
{
    // The error may be null when the caller wants no message; the result is false all the same.
    auto fail = [error](const QString &message) {
        if (error)
            error->setMessage(message);
        return false;
    };

    const QString name = m_view->deviceName();
    if (name.size() > MaxNameLength)
        return fail(tr("The field name is too long."));
    device->setName(name);

    const QVariant category = m_view->deviceCategory();
    // A category of 0 counts as none chosen.
    if (!category.isValid() || category.isNull() || category.toInt() == 0)
        return fail(tr("The field category is mandatory."));
    device->setCategory(category.toInt());

    // Optional, so unchecked: no icon converts to 0.
    device->setSubCategory(m_view->deviceIcon().toInt());

    const QVariant product = m_view->deviceProduct();
    // Only a missing choice is refused here. Whether the product exists in the category shows
    // below, when createDevice returns a driver or null.
    if (!product.isValid() || product.isNull())
        return fail(tr("The field type of device is mandatory."));
    device->setProductId(product.toUInt());

    // The password the device holds now stands behind a masked URL password.
    const QSharedPointer<TkDevice::Device> previous = device->getDevice();
    // Must be read before setDevice() replaces the driver, since the new one has not been given
    // the password yet. A device without a driver gives an empty password.
    const QString currentPassword = previous ? qStringFromTkString(previous->accessPassword()) : QString();

    const QSharedPointer<TkDevice::Device> driver =
        ModelController::createDevice(unsigned(device->getCategory()), int(device->getProductId()));
    if (!driver)
        return fail(tr("The device product type cannot be used."));
    // The device and this function share the driver, so the access settings made below reach the
    // device without another call.
    device->setDevice(driver);

    // Name, category and product are enough for a product that is not reached over the network.
    if (!driver->hasAccessSettings())
        return true;

    // This category takes its whole address from one URL field; the others use separate address,
    // protocol and port fields. validateStreamForm makes the same distinction.
    if (device->getCategory() == 3) {
        const QUrl url = readDeviceUrl(currentPassword);
        // Only an address an access module plays, on a host: "htp:/host" or "hikvision://host" would be stored as
        // a stream that never plays.
        const int protocol = IAccessProtocol::fromName(plainText(url.scheme()), false);
        if (!url.isValid() || url.isEmpty() || url.host().isEmpty() || protocol == -1 ||
            protocol == IAccessProtocol::File || !ModulesController::instance()->findAccessModule(tkUrlFromQUrl(url)))
            return fail(tr("The field url is not valid."));
        driver->setAccessHostname(localText(url.host()));
        driver->setAccessProtocol(IAccessProtocol::fromName(plainText(url.scheme()), true));
        driver->setAccessPort(url.port(-1));
        driver->setAccessUsername(tkStringFromUtf8(url.userName()));
        // readDeviceUrl has already replaced the mask, so this is either the newly typed password
        // or the one held before.
        driver->setAccessPassword(tkStringFromUtf8(url.password()));
        return true;
    }

    const QString address = m_view->deviceAddress();
    if (address.isEmpty())
        return fail(tr("The field http IP address is mandatory."));
    driver->setAccessHostname(localText(address.trimmed()));

    driver->setAccessProtocol(IAccessProtocol::fromName(plainText(m_view->deviceProtocol().trimmed()), true));

    const int port = m_view->devicePort();
    if (!isPort(port))
        return fail(tr("The field http port must be a number between 1 and 65535."));
    driver->setAccessPort(port);

    const QString loopbackAddress = m_view->loopbackAddress();
    driver->setAccessHostnameLoopback(localText(loopbackAddress.trimmed()));
    driver->setAccessProtocolLoopback(IAccessProtocol::fromName(plainText(m_view->loopbackProtocol().trimmed()), true));

    const int loopbackPort = m_view->loopbackPort();
    // The loopback address is optional, so its port is checked only when an address is given. The
    // port is stored in both cases.
    if (!loopbackAddress.isEmpty() && !isPort(loopbackPort))
        return fail(tr("The field http port must be a number between 1 and 65535."));
    driver->setAccessPortLoopback(loopbackPort);

    driver->setAccessUsername(tkStringFromUtf8(m_view->deviceUser()));
    driver->setAccessPassword(tkStringFromUtf8(m_view->devicePassword()));
    return true;
}

// Takes the protocol, port and request part of the URL for the stream. The host and the
// credentials are stored by validateDeviceForm on the device's driver, not here.
void QConfigDevicesController::readGenericStreamUrl(const QSharedPointer<NamedStreamDevice> &stream) const
{
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    const QSharedPointer<NamedDevice> owner = stream->getNamedDevice();
    const QSharedPointer<TkDevice::Device> driver = owner ? owner->getDevice() : QSharedPointer<TkDevice::Device>();
    if (!context)
        return;
    const QString currentPassword = driver ? qStringFromTkString(driver->accessPassword()) : QString();
    const QUrl url = readDeviceUrl(currentPassword);
    // An unusable URL leaves the context as it was; this function reports no error.
    if (!url.isValid() || url.isEmpty())
        return;
    // Without a scheme the protocol becomes -1, as validateStreamForm stores for an empty
    // protocol, and the stored port is left alone.
    if (url.scheme().isEmpty()) {
        context->setAccessProtocol(-1);
    } else {
        context->setAccessProtocolName(plainText(url.scheme()));
        context->setAccessPort(url.port(-1));
    }
    context->setRequestUri(tkRequestUriFromQUrl(url));
}

// As with the device form, values are stored while they are checked: a refused profile leaves the
// name, channel, frame rate, rotation and resolution already changed.
bool QConfigDevicesController::validateStreamForm(const QSharedPointer<NamedStreamDevice> &stream, QError *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            error->setMessage(message);
        return false;
    };

    const QString name = m_view->streamName();
    if (name.size() > MaxNameLength)
        return fail(tr("The field name is too long."));
    stream->setName(name);

    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    // A stream without a context has nowhere to keep the settings below, so its name is all there
    // is to read.
    if (!context)
        return true;

    const int channel = m_view->channel();
    // -1 means no channel chosen and is valid; anything lower is refused. Channel 0 is a real
    // channel, stored as "0".
    if (channel < -1)
        return fail(tr("The field stream channel must be an integer >= 0."));
    if (channel == -1)
        context->channelIds().clear();
    else
        context->setChannelId(TkCore::String::number(channel));

    const QVariant frameRate = m_view->frameRate();
    // Reverses the toInteger() used for the list's item data; no data becomes 0.
    context->setFrameRate(TkDevice::IVideoFrameRate::fromInteger(frameRate.isNull() ? 0u : frameRate.toUInt()));

    context->setRotation(m_view->rotation().toInt());

    // Held in a named variable because constData() points into it while the resolution is built.
    const QByteArray resolution = m_view->resolution().toString().toUtf8();
    context->setResolution(resolution.isEmpty() ? TkDevice::IVideoResolution()
                                                : TkDevice::IVideoResolution(resolution.constData()));

    const QSharedPointer<NamedDevice> owner = stream->getNamedDevice();
    const QSharedPointer<TkDevice::Device> driver = owner ? owner->getDevice() : QSharedPointer<TkDevice::Device>();
    // The context's codec holds the profile's id. It is taken from the form only if the driver
    // lets this stream choose among profiles.
    if (driver && driver->hasStreamSelector(context.data(), TkDevice::Device::StreamSelectorProfiles)) {
        // A named profile is stored by its name: the driver asks the camera for it by that name.
        const QString profile = m_view->profile();
        const TkCore::String id = localText(profile);
        // The stored one stays, offered or not: the form shows it as the device not offering it.
        const bool stored = id == context->codec();
        // A new choice must be both offered by the device and storable as an id. If the stream
        // already holds "Profile_9", saving the form again passes even when the device no longer
        // lists it, while newly choosing it would fail.
        if (!profile.isEmpty() && !stored &&
            (!isOfferedProfile(*driver, id) || !TkDevice::DeviceProfile::isStorableId(id)))
            return fail(tr("The profile chosen cannot be used: the device does not offer it, or its name holds "
                           "characters other than letters, digits, '.', '_' and '-'."));
        context->setCodec(profile.isEmpty() ? TkCore::String("") : id);
    } else if (context->codec().isEmpty()) {
        context->setCodec(TkCore::String(""));
    }
    // Otherwise the driver lists no profiles yet (its device's information not
    // read since an import): the form offered no choice, so the stored profile
    // stays, as the form shows it.

    context->setVideoCrop(plainText(m_view->cropMode().toString()));

    // A stream without an owner takes the other branch, which needs nothing from the device.
    if (owner && owner->getCategory() == 3) {
        readGenericStreamUrl(stream);
    } else {
        const QString protocol = m_view->streamProtocol();
        // No protocol chosen is stored as -1 rather than as an empty name.
        if (protocol.isEmpty())
            context->setAccessProtocol(-1);
        else
            context->setAccessProtocolName(plainText(protocol));
        context->setAccessPort(m_view->streamPort());
    }

    context->setAccessOptions(m_view->streamTransport());

    // The lists keep names as item data, and lensFromName and positionFromName turn them back into
    // numbers. The temporary byte array lives until the end of the statement, so its pointer stays
    // valid during the call.
    stream->setImageMode(TkCore::ImageViewPoint::lensFromName(m_view->imageMode().toString().toLatin1().constData()));
    stream->setImageLocation(
        TkCore::ImageViewPoint::positionFromName(m_view->mountLocation().toString().toLatin1().constData()));
    return true;
}

// The stream form's choice lists, their enabled states, and the stream's PTZ
// and location information.
#include "gui/config/QConfigDevicesController.h"

#include "app/texts/TsHelper.h"
#include "devices/model/Device.h"
#include "gui/config/views/QConfigDevices.h"
#include "model/AwaitedProfile.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/VideoTransformation.h"
#include "toolkit/system/HttpConnector.h"

#include <QComboBox>
#include <QStringList>

#include <memory>

namespace
{

// The access protocols in the order the stream form offers them.
constexpr int OfferedProtocols[] = {IAccessProtocol::File,   IAccessProtocol::Http,      IAccessProtocol::Https,
                                    IAccessProtocol::Rtsp,   IAccessProtocol::Hikvision, IAccessProtocol::Foxstream,
                                    IAccessProtocol::Ipx800, IAccessProtocol::JpegHttp};

// The stream's own setting decides first; CapacityPtzAsk alone hands the question to the driver's
// optical PTZ capability. Every other value except CapacityPtzYes gives false.
bool streamHasPtz(const QSharedPointer<NamedStreamDevice> &stream)
{
    const int capacity = stream->getCapacityPtz();
    if (capacity != NamedStreamDevice::CapacityPtzAsk)
        return capacity == NamedStreamDevice::CapacityPtzYes;
    return stream->hasVideoCapability(TkDevice::Device::VideoCapabilityOpticalPtz);
}

// A profile's entry, with the stream it is where the device tells.
QString profileText(const TkDevice::Device &driver, const TkDevice::DeviceProfile &profile)
{
    const QString text = qStringFromTkString(profile.displayText());
    switch (driver.profileStream(profile)) {
    case TkDevice::Device::ProfileStreamMain:
        return QConfigDevicesController::tr("%1 (main stream)").arg(text);
    case TkDevice::Device::ProfileStreamSub:
        return QConfigDevicesController::tr("%1 (sub-stream)").arg(text);
    case TkDevice::Device::ProfileStreamThird:
        return QConfigDevicesController::tr("%1 (third stream)").arg(text);
    // A profile with no recognised role keeps its plain text. The suffixes are for display:
    // fillStreamChoiceLists stores the profile's id as the item data, so translating or changing
    // them does not touch stored profiles.
    default:
        return text;
    }
}

} // namespace

// Refreshes all of the form that depends on the device and the stream. The lists are cleared and
// refilled here, so callers set the stream's name and channel after this call, and check the
// stream type before it.
void QConfigDevicesController::updateStreamParametersForm(const QSharedPointer<NamedDevice> &device,
                                                          const QSharedPointer<NamedStreamDevice> &stream)
{
    // Without a device the form keeps whatever it showed before.
    if (!device)
        return;
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    // With no stream the context is null, and the driver is then asked about its selectors and
    // capabilities with a null context.
    const QSharedPointer<TkDevice::DeviceContext> context =
        stream ? stream->getDeviceContext() : QSharedPointer<TkDevice::DeviceContext>();
    const TkDevice::DeviceContext *ctx = context.data();

    // A missing stream counts as editable, as for a form not yet filled. Every enabled state below
    // is limited by this flag, so an imported stream locks them all.
    const bool editable = !stream || !stream->isImported();
    updateStreamInformation(stream);
    const QString awaited = awaitedProfileOf(stream);
    const QString missing = missingProfileOf(stream);
    // One message is shown at a time, in this order of precedence: an imported stream whose
    // profile is also missing shows that it cannot be modified, not the profile message. The last
    // branch clears the message of the stream shown before.
    if (!editable)
        m_view->setStreamError(true, tr("Imported streams cannot be modified."));
    else if (!awaited.isEmpty())
        m_view->setStreamError(true, tr("The profile \"%1\" is not yet known to the device: until "
                                        "\"Update device informations\" has run, the stream plays the "
                                        "device's default profile.")
                                         .arg(awaited));
    else if (!missing.isEmpty())
        m_view->setStreamError(true, tr("The device does not offer the profile \"%1\": the stream plays the "
                                        "device's default profile.")
                                         .arg(missing));
    else
        m_view->setStreamError(false, QString());
    m_view->setStreamNameEnabled(editable);

    // The null test is part of each flag, so a true flag implies a driver. The video branch below
    // and fillStreamChoiceLists rely on this and use the driver without testing it again.
    const bool hasChannels = driver && driver->hasStreamSelector(ctx, TkDevice::Device::StreamSelectorChannels);
    const bool hasProfiles = driver && driver->hasStreamSelector(ctx, TkDevice::Device::StreamSelectorProfiles);
    const bool hasVideo = driver && driver->hasVideo();
    // Set outside the video branch because a driver without video can still have channels to
    // choose from, such as audio ones.
    m_view->setChannelEnabled(editable && hasChannels);
    // Both branches set the same seven states, so none is left over from the device shown before.
    // A setting added to one branch needs its counterpart in the other.
    if (hasVideo) {
        m_view->setFrameRateEnabled(editable &&
                                    driver->hasVideoCapability(ctx, TkDevice::Device::VideoCapabilityFrameRate));
        m_view->setRotationEnabled(editable &&
                                   driver->hasVideoCapability(ctx, TkDevice::Device::VideoCapabilityRotation));
        m_view->setResolutionEnabled(editable &&
                                     driver->hasVideoCapability(ctx, TkDevice::Device::VideoCapabilityResolution));
        m_view->setProfileEnabled(editable && hasProfiles);
        m_view->setCropModeEnabled(editable);
        m_view->setImageModeEnabled(editable);
        m_view->setMountLocationEnabled(editable);
    } else {
        m_view->setFrameRateEnabled(false);
        m_view->setRotationEnabled(false);
        m_view->setResolutionEnabled(false);
        m_view->setProfileEnabled(false);
        m_view->setCropModeEnabled(false);
        m_view->setImageModeEnabled(false);
        m_view->setMountLocationEnabled(false);
    }

    // Runs even for a null driver, since the lists must then be emptied.
    fillStreamChoiceLists(driver, hasVideo, hasChannels, hasProfiles);
    // The transport list keeps its items across streams: without this a new
    // stream's form would show the transport of the stream shown before.
    m_view->setStreamTransport(ctx ? ctx->accessOptions() : 0);
}

// The protocols, frame rates, resolutions, channels, profiles and image modes the stream's driver offers.
void QConfigDevicesController::fillStreamChoiceLists(const QSharedPointer<TkDevice::Device> &driver, bool hasVideo,
                                                     bool hasChannels, bool hasProfiles)
{
    // Keeps a shared reference to the driver the lists come from, which outlives the temporary
    // device the wizard builds. A null driver replaces the earlier one too.
    m_streamFormDriver = driver;
    m_view->clearStreamProtocols();
    // The list is already empty here, so a driver without access settings offers no protocol.
    if (driver && driver->hasAccessSettings()) {
        bool hasRtsp = false;
        // The order is that of OfferedProtocols, whatever the driver prefers: one supporting RTSP
        // and HTTP lists HTTP first.
        for (int protocol : OfferedProtocols) {
            if (!driver->supportsStreamingProtocol(protocol))
                continue;
            m_view->addStreamProtocol(qStringFromTkString(IAccessProtocol::name(protocol)));
            hasRtsp = hasRtsp || protocol == IAccessProtocol::Rtsp;
        }
        // RTSP is preselected whenever it is offered, although it is not first in the list. The
        // port goes in as -1, the value QUrl::port(-1) also gives for a URL that names no port.
        if (hasRtsp)
            m_view->setStreamProtocol(QStringLiteral("rtsp"), -1);
    }

    QComboBox *frameRates = m_view->frameRateCombo();
    frameRates->clear();
    if (hasVideo) {
        // The first entry has no item data; validateStreamForm turns a null frame rate into 0.
        frameRates->addItem(tr("Maximum frame rate"));
        // The caller owns the returned list, which the smart pointer frees. It can be null, and
        // the default entry then stands alone.
        std::unique_ptr<TkDevice::IVideoFrameRateList> rates(driver->frameRates());
        if (rates) {
            // tr() fills in %n and picks the plural form, leaving %1 for replace() to fill with
            // the time unit. The item data is the rate packed by toInteger(), which
            // validateStreamForm unpacks with fromInteger().
            for (const TkDevice::IVideoFrameRate &rate : *rates)
                frameRates->addItem(tr("%n frame(s) per %1", nullptr, int(rate.count()))
                                        .replace(QLatin1String("%1"), TsHelper::getTimeUnitLowerName(rate.unit())),
                                    uint(rate.toInteger()));
        }
    }

    QComboBox *resolutions = m_view->resolutionCombo();
    resolutions->clear();
    if (hasVideo) {
        // No item data here either: an empty resolution is read back as a default-constructed
        // IVideoResolution.
        resolutions->addItem(tr("Default resolution"));
        std::unique_ptr<TkDevice::IVideoResolutionList> list(driver->resolutions());
        if (list) {
            // The label is shown and the name is stored. Either may be a null pointer, which
            // becomes an empty string.
            for (const TkDevice::IVideoResolution &resolution : *list)
                resolutions->addItem(QString::fromUtf8(resolution.label() ? resolution.label() : ""),
                                     QString::fromUtf8(resolution.name() ? resolution.name() : ""));
        }
    }

    QComboBox *channels = m_view->channelCombo();
    channels->clear();
    if (hasChannels) {
        // The kind follows the stream type checked in the form, so that choice must be made before
        // the lists are filled. When neither video nor audio is checked, as for an I/O port
        // stream, all kinds are listed.
        int kind = TkDevice::Device::ChannelKindAll;
        if (m_view->isVideoStreamChecked())
            kind = TkDevice::Device::ChannelKindVideo;
        else if (m_view->isAudioStreamChecked())
            kind = TkDevice::Device::ChannelKindAudio;
        std::unique_ptr<TkDevice::DeviceChannelList> list(driver->channels(kind));
        if (list) {
            // The id is kept as item data; the wizard's firstListedChannel reads it from the first
            // entry.
            for (const TkDevice::DeviceChannel &channel : *list)
                channels->addItem(qStringFromTkString(channel.displayName()), qStringFromTkString(channel.id()));
        }
    }

    QComboBox *profiles = m_view->profileCombo();
    profiles->clear();
    if (hasProfiles) {
        // Stands for no particular profile, hence no item data. The entries after it carry the
        // profile's id, which validateStreamForm compares with the ids the driver offers.
        profiles->addItem(tr("Default profile"));
        std::unique_ptr<TkDevice::DeviceProfileList> list(driver->profiles());
        if (list) {
            for (const TkDevice::DeviceProfile &profile : *list)
                profiles->addItem(profileText(*driver, profile), qStringFromTkString(profile.id()));
        }
    }

    // The names cross over: the crop list holds image modes, while the image mode list holds lens
    // types. validateStreamForm reads them back the same way, into the video crop and the lens.
    QComboBox *crops = m_view->cropModeCombo();
    QComboBox *lenses = m_view->imageModeCombo();
    QComboBox *locations = m_view->mountLocationCombo();
    crops->clear();
    lenses->clear();
    locations->clear();
    if (hasVideo) {
        int count = 0;
        // The array is allocated for the caller, so it is held for delete[]. The loop condition
        // covers a null result.
        std::unique_ptr<int[]> modes(
            TkCore::VideoTransformation::availableModes(&count, TkCore::VideoTransformation::CapabilitiesCropFisheye));
        for (int i = 0; modes && i < count; ++i) {
            // A mode without a name is still listed, but with null item data.
            const char *name = TkCore::VideoTransformation::modeName(modes[i]);
            crops->addItem(TsHelper::getImageModeName(modes[i]),
                           name ? QVariant(QString::fromLatin1(name)) : QVariant());
        }
        // Unlike the modes above, this array is borrowed and must not be freed. Its length is
        // LensCount.
        const int *lensList = TkCore::ImageViewPoint::lenses();
        for (int i = 0; i < TkCore::ImageViewPoint::LensCount; ++i)
            lenses->addItem(TsHelper::getLensTypeName(lensList[i]),
                            QString::fromLatin1(TkCore::ImageViewPoint::lensName(lensList[i])));
        const int *positions = TkCore::ImageViewPoint::positions();
        for (int i = 0; i < TkCore::ImageViewPoint::PositionCount; ++i) {
            const char *name = TkCore::ImageViewPoint::positionName(positions[i]);
            // A negative or nameless position becomes a blank row without data rather than being
            // skipped, so rows keep the same index as the positions array.
            if (positions[i] < 0 || !name)
                locations->addItem(QString());
            else
                locations->addItem(TsHelper::getMountLocationName(positions[i]), QString::fromLatin1(name));
        }
    }
}

// Accepts a null stream, for which everything reads as not available.
void QConfigDevicesController::updateStreamInformation(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QString available = tr("Available");
    const QString notAvailable = tr("Not available");
    const bool hasPtz = stream && streamHasPtz(stream);
    // Without PTZ each capability is false, whatever bits the stream reports: a stream set to have
    // no PTZ shows no pan, tilt or zoom. The short circuit also keeps a null stream from being
    // used.
    auto capability = [&](int bit) { return hasPtz && stream->ptzCapabilities(bit); };
    m_view->setPtzText(hasPtz ? available : notAvailable);
    m_view->setPanText(capability(TkDevice::Device::PtzPan) ? available : notAvailable);
    m_view->setTiltText(capability(TkDevice::Device::PtzTilt) ? available : notAvailable);
    m_view->setZoomText(capability(TkDevice::Device::PtzZoom) ? available : notAvailable);
    QStringList names;
    if (capability(TkDevice::Device::PtzRelativeMove))
        names << tr("Relative");
    if (capability(TkDevice::Device::PtzMovePoint))
        names << tr("Point");
    if (capability(TkDevice::Device::PtzAreaZoom))
        names << tr("Area zoom");
    if (capability(TkDevice::Device::PtzContinuousMove))
        names << tr("Continuous");
    // A stream with relative and continuous moves reads "Relative, Continuous".
    m_view->setPtzCapacitiesText(names.isEmpty() ? tr("No capacity") : names.join(QLatin1String(", ")));

    const bool hasPosition = stream && stream->hasPosition();
    m_view->setLocationText(hasPosition ? available : notAvailable);
    // Six significant digits, not six decimals: 48.856613 is shown as 48.8566.
    m_view->setLatitudeText(hasPosition ? QString::number(stream->getLatitude(), 'g', 6) : QStringLiteral("n/a"));
    m_view->setLongitudeText(hasPosition ? QString::number(stream->getLongitude(), 'g', 6) : QStringLiteral("n/a"));
}

// Raises flags and reveals choices but never resets them: prepareStreamTypeChoices clears the
// flags and hides the choices first. Each flag pointer may be null.
void QConfigDevicesController::showAvailableStreamTypes(const QSharedPointer<NamedDevice> &device, bool *video,
                                                        bool *audio, bool *ioPort)
{
    if (!device)
        return;
    std::unique_ptr<TkDevice::DeviceChannelList> channels(device->getChannels());
    if (!channels)
        return;
    // Several channels of one type have the same effect as one, and a type not named here is
    // ignored.
    for (const TkDevice::DeviceChannel &channel : *channels) {
        const QString type = qStringFromTkString(channel.type());
        if (type == QLatin1String("video")) {
            if (video)
                *video = true;
            m_view->setVideoStreamHidden(false);
        } else if (type == QLatin1String("audio")) {
            if (audio)
                *audio = true;
            m_view->setAudioStreamHidden(false);
        } else if (type == QLatin1String("ioport")) {
            if (ioPort)
                *ioPort = true;
            m_view->setIoPortStreamHidden(false);
        }
    }
}

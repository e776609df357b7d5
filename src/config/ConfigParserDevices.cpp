// The "device" element with its streams and programs.

#include "config/ConfigParser.h"

#include "devices/model/ChannelTypes.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/RequestUrlSecrets.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"

#include <QXmlStreamReader>

#include <limits>

namespace
{

// Texts the device keeps as 8-bit strings: UTF-8 here, tagged so, so that they
// come back byte for byte.
TkCore::String eightBit(const QXmlStreamAttributes &a, const char *name)
{
    return tkStringFromUtf8(ConfigParser::readText(a, name));
}

int protocolOf(const QXmlStreamAttributes &a, const char *name)
{
    return IAccessProtocol::fromName(eightBit(a, name), true);
}

// A position is both coordinates, as the database keeps it; one that is not
// a number leaves its owner without a position.
template <class Owner> void readPosition(const QXmlStreamAttributes &a, Owner &owner)
{
    // Both texts are parsed before any setter runs, so the owner takes the pair or nothing. A
    // latitude of "48.85" with a longitude of "2,35" leaves it untouched, because the comma does
    // not pass parseFiniteReal; an absent attribute fails the same way.
    double latitude = 0.0;
    double longitude = 0.0;
    if (ConfigParser::parseFiniteReal(a.value(QLatin1String("pos_latitude")), &latitude) &&
        ConfigParser::parseFiniteReal(a.value(QLatin1String("pos_longitude")), &longitude)) {
        owner.setHasPosition(true);
        owner.setLatitude(latitude);
        owner.setLongitude(longitude);
    }
}

// The request URL with the credentials the file holds apart put back; a file
// without them has the URL as it stands.
QString requestUrlOf(const QXmlStreamAttributes &a, uint32_t streamId)
{
    const QString written = ConfigParser::readText(a, "stream_requesturl");
    if (!ConfigParser::has(a, "stream_credentials_crypted"))
        return written;
    const QString secrets = ConfigParser::decryptPassword(ConfigParser::readText(a, "stream_credentials_crypted"));
    QString url;
    // decryptPassword says nothing about a text it cannot decrypt, so a failed join is where the
    // loss gets reported. The stream id serves just this message, and the load goes on with the
    // URL as written.
    if (!RequestUrlSecrets::join(written, secrets, &url)) {
        qWarning("[XML] The credentials of the request URL of stream #%u cannot be read: the URL is taken without "
                 "them",
                 streamId);
        return written;
    }
    return url;
}

} // namespace

// Expects the reader on the "device" start element and leaves it on the matching end element. The
// device joins the target list at that end element, so a read cut short by an XML error or by the
// end of the input returns false and adds no half-filled device.
bool ConfigParser::readDevice(QXmlStreamReader &reader)
{
    // Kept in a member because readStream and readProgram get just the reader and attach what they
    // read to this device.
    currentDevice = NamedDevice::create();
    NamedDevice &device = *currentDevice;
    const QXmlStreamAttributes a = reader.attributes();
    device.setProductId(readUnsigned(a, "product_code"));
    device.setCategory(readInteger(a, "category"));
    // The three ids pass through a signed reading and are then cast: "-1" becomes 4294967295, and
    // a text that is not a number becomes 0.
    device.setId(uint32_t(readInteger(a, "id")));
    device.setServiceId(uint32_t(readInteger(a, "service_id")));
    device.setServiceRemoteId(uint32_t(readInteger(a, "service_remote_id")));
    device.setName(readText(a, "name"));

    // The driver is chosen by category and product code, so both must be set on the device before
    // this call. Without a driver, or with one that has no access settings, the access attributes
    // are passed over and the device is still kept.
    const QSharedPointer<TkDevice::Device> driver =
        ModelController::createDevice(unsigned(device.getCategory()), int(device.getProductId()));
    if (driver && driver->hasAccessSettings()) {
        if (has(a, "protocol")) {
            // "protocol" fills both the direct and the loopback protocol, and the two specific
            // attributes then override their own half. This order matters: with "protocol" and
            // "access_protocol" both present, the direct side ends with the second and the
            // loopback side keeps the first.
            const int protocol = protocolOf(a, "protocol");
            driver->setAccessProtocol(protocol);
            driver->setAccessProtocolLoopback(protocol);
        }
        if (has(a, "access_protocol"))
            driver->setAccessProtocol(protocolOf(a, "access_protocol"));
        // Port and host name are set even when absent, as 0 and the empty text. The loopback
        // settings below are guarded by has() instead, so an absent one leaves the driver's value
        // alone.
        driver->setAccessPort(readInteger(a, "access_port"));
        driver->setAccessHostname(eightBit(a, "access_hostname"));
        if (has(a, "access_protocol_loopback"))
            driver->setAccessProtocolLoopback(protocolOf(a, "access_protocol_loopback"));
        // Crossed: the host name's attribute carries the port and the port's the host name.
        if (has(a, "access_hostname_loopback"))
            driver->setAccessPortLoopback(readInteger(a, "access_hostname_loopback"));
        if (has(a, "access_port_loopback"))
            driver->setAccessHostnameLoopback(eightBit(a, "access_port_loopback"));
        driver->setAccessUsername(eightBit(a, "access_username"));
        // Stays empty when the attribute is absent or cannot be decrypted, and is set on the
        // driver in either case.
        QString password;
        if (has(a, "access_password_crypted"))
            password = decryptPassword(readText(a, "access_password_crypted"));
        driver->setAccessPassword(tkStringFromUtf8(password));
        if (has(a, "access_input"))
            driver->setAccessInputText(eightBit(a, "access_input"));
    }
    device.setDevice(driver);
    readPosition(a, device);

    // readStream and readProgram do not advance the reader, so the end tags of their elements come
    // through this loop too and match no branch. Unknown elements pass the same way, without
    // stopping the read.
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("stream"))
                readStream(reader);
            else if (reader.name() == QLatin1String("program"))
                readProgram(reader);
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("device")) {
            (*devicesTarget)->append(currentDevice);
            currentDevice.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

// Reads attributes alone and needs currentDevice to be set. It returns nothing because a bad value
// here falls back or is skipped; it does not fail the load.
void ConfigParser::readStream(QXmlStreamReader &reader)
{
    const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(currentDevice);
    const QXmlStreamAttributes a = reader.attributes();
    stream->setId(uint32_t(readInteger(a, "id")));
    stream->setName(readText(a, "name"));
    // An absent type means video, while a number outside the range leaves the type the stream was
    // created with. The range test relies on TypeVideo being the lowest value and TypeIOPort the
    // highest, so a type added outside them would be ignored here.
    if (!has(a, "type")) {
        stream->setType(NamedStreamDevice::TypeVideo);
    } else {
        const int type = readInteger(a, "type");
        if (type >= NamedStreamDevice::TypeVideo && type <= NamedStreamDevice::TypeIOPort)
            stream->setType(type);
    }
    stream->setImported(readFlag(a, "imported"));
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    if (context) {
        // A decimal channel id is read as a number ("012" gives "12", a negative
        // one sets nothing); any other text is kept as written.
        const QString channel = readText(a, "stream_channelid");
        // An empty or absent id becomes "0". The bounds make sure the number fits the int
        // conversion below: "3000000000" is above the 32-bit maximum, fails parseSigned and is
        // therefore kept as text.
        int64_t number = 0;
        if (channel.isEmpty())
            context->setChannelId(TkCore::String("0"));
        else if (parseSigned(channel, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                             &number)) {
            if (number >= 0)
                context->setChannelId(TkCore::String::number(int(number)));
        } else {
            context->setChannelId(tkStringFromUtf8(channel));
        }
        context->setRotation(readInteger(a, "stream_rotation"));
        if (has(a, "stream_framerate")) {
            // The bytes need a name of their own, since constData() points into them and must stay
            // valid while the rate is parsed on the next line.
            const QByteArray rate = readText(a, "stream_framerate").toLatin1();
            context->setFrameRate(TkDevice::IVideoFrameRate(TkCore::Frequency::parse(rate.constData())));
        }
        if (has(a, "stream_resolution"))
            context->setResolution(TkDevice::IVideoResolution(readText(a, "stream_resolution").toUtf8().constData()));
        // Either attribute is enough: credentials without a URL are joined to an empty one. The
        // stream's id must already be set, as it is quoted if the join fails.
        if (has(a, "stream_requesturl") || has(a, "stream_credentials_crypted"))
            context->setRequestUri(tkStringFromUtf8(requestUrlOf(a, stream->getId())));
        if (has(a, "access_protocol"))
            context->setAccessProtocolName(tkStringFromAscii(readText(a, "access_protocol")));
        if (has(a, "access_port"))
            context->setAccessPort(readInteger(a, "access_port"));
        if (has(a, "stream_codec")) {
            // The profile goes into the camera's URL as it stands: only a
            // number or a name a driver offers is taken from a file.
            const TkCore::String profile = eightBit(a, "stream_codec");
            // An empty profile skips the check and is set as it is; a refused one leaves the
            // context's codec unchanged.
            if (profile.isEmpty() || TkDevice::DeviceProfile::isStorableId(profile))
                context->setCodec(profile);
            else
                qWarning("[XML] Stream %u: its profile is not one a device offers, the default profile is kept",
                         stream->getId());
        }
        if (has(a, "access_options"))
            context->setAccessOptions(readInteger(a, "access_options"));
        if (has(a, "video_crop"))
            context->setVideoCrop(eightBit(a, "video_crop"));
    }
    // Guarded so that a document without the attribute keeps the value the stream was created
    // with; the same goes for the image parameters.
    if (has(a, "capacity_ptz"))
        stream->setCapacityPtz(readInteger(a, "capacity_ptz"));
    if (has(a, "image_params"))
        stream->setImageParams(readText(a, "image_params"));
    readPosition(a, *stream);
    currentDevice->addStream(stream);
}

// Like readStream, this reads attributes alone and needs currentDevice. Nothing is guarded by
// has(), so an absent number is set as 0 and an absent flag as false, whatever the program was
// created with.
void ConfigParser::readProgram(QXmlStreamReader &reader)
{
    const QSharedPointer<NamedProgramDevice> program = NamedProgramDevice::create(currentDevice);
    const QXmlStreamAttributes a = reader.attributes();
    program->setId(uint32_t(readInteger(a, "id")));
    program->setName(readText(a, "name"));
    program->setRemoteId(readText(a, "remote_id"));
    program->setEnabled(readFlag(a, "enabled"));
    program->setEventType(readInteger(a, "event_type"));
    program->setTriggerable(readFlag(a, "triggerable"));
    program->setActivateStateChangeable(readFlag(a, "activate_state_changeable"));
    program->setImported(readFlag(a, "imported"));
    currentDevice->addProgram(program);
}

// The device, device_properties and device_stream tables.

#include "database/DatabaseBinding.h"
#include "database/DatabaseController.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/QStringCipher.h"
#include "support/RequestUrlSecrets.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace
{

// Moves devices, their properties and their streams between the database and the model.
// queryDevices builds each device with its driver; loadDeviceProperties and queryStreams then
// attach rows to devices already in a list, so devices are loaded first. When saving, saveDevice
// gives a new device the identifier its property and stream rows carry. Device passwords are
// stored ciphered, and in the local SQLite schema a stream's request URI is split: the public part
// stays readable, while the secrets go ciphered into their own column, tied to the URI by a
// digest. moveRequestUriSecrets brings older rows into that form.
constexpr const char DeviceInsert[] =
    "INSERT INTO device (id, name, category_id, sub_category_id, product_id,  access_hostname, access_protocol, "
    "access_port, access_hostname_loopback, access_protocol_loopback, access_port_loopback, access_input, "
    "access_username, access_password,  service_id, service_remote_id,  pos_latitude, pos_longitude, device_uuid) "
    "VALUES (:id, :name, :category_id, :sub_category_id, :product_id, :access_hostname, :access_protocol, "
    ":access_port, :access_hostname_loopback, :access_protocol_loopback, :access_port_loopback, :access_input, "
    ":access_username, :access_password, :service_id, :service_remote_id, :pos_latitude, :pos_longitude, "
    ":device_uuid)";
// Names the same placeholders as DeviceInsert, so saveDevice can bind both with one set of calls;
// a column added to one must be added to the other.
constexpr const char DeviceUpdate[] =
    "UPDATE device SET name=:name, category_id=:category_id, sub_category_id=:sub_category_id, "
    "product_id=:product_id, access_hostname=:access_hostname, access_protocol=:access_protocol, "
    "access_port=:access_port, access_hostname_loopback=:access_hostname_loopback, "
    "access_protocol_loopback=:access_protocol_loopback, access_port_loopback=:access_port_loopback, "
    "access_input=:access_input, access_username=:access_username, access_password=:access_password, "
    "service_id=:service_id, service_remote_id=:service_remote_id, pos_latitude=:pos_latitude, "
    "pos_longitude=:pos_longitude, device_uuid=:device_uuid WHERE id=:id";
// queryDevices reads these columns by position, from 0 for id to 18 for device_uuid: a column put
// in the middle shifts every index after it.
constexpr const char DeviceSelect[] =
    "SELECT id, name, category_id, sub_category_id, product_id, service_id, service_remote_id, access_hostname, "
    "access_protocol, access_port, access_hostname_loopback, access_protocol_loopback, access_port_loopback, "
    "access_input, access_username, access_password, pos_latitude, pos_longitude, device_uuid FROM device";
constexpr const char DeviceOrderAll[] = " ORDER BY category_id, product_id, name";
// Inside the subquery a bare id is the device_stream row's, so the path goes from mosaic item to
// stream to device. IN yields a device once, even when several of its streams sit in the mosaic.
constexpr const char DeviceOfMosaic[] =
    " WHERE id IN (        SELECT device_stream.device_id         FROM mosaic_item, "
    "device_stream        WHERE id = item_id AND item_type=:item_type AND "
    "mosaic_id=:mosaic_id       )";
// The stream kind of mosaic items.
constexpr int MosaicItemStream = 1;

// %0 is not an SQL placeholder: saveDeviceProperties replaces it with the number before the
// statement runs.
constexpr const char PropertiesDelete[] = "DELETE FROM device_properties WHERE device_id=%0";
constexpr const char PropertiesInsert[] =
    "INSERT INTO device_properties (device_id, `key`, `value`) VALUES (:device_id, :key, :value)";
constexpr const char PropertiesSelect[] =
    "SELECT id, device_id, `key`, value  FROM device_properties ORDER BY device_id";

// The statements of the local schema name two columns more than those of the
// server database, whose table keeps the columns it has.
constexpr const char StreamInsertColumns[] =
    "INSERT INTO device_stream (id, device_id, name, type, imported, stream_framerate, stream_framerate_period, "
    "stream_rotation, stream_resolution, stream_codec, stream_channelid, stream_requesturi, access_protocol, "
    "access_port, access_opts, video_crop, image_params, capacity_ptz, pos_latitude, pos_longitude";
// Starts by closing the column list that StreamInsertColumns leaves open, and leaves its own
// parenthesis open in turn, so that the local columns and values can be slipped in; saveStream
// adds the last parenthesis.
constexpr const char StreamInsertValues[] =
    ")  VALUES (:id, :device_id, :name, :type, :imported, :stream_framerate, :stream_framerate_period, "
    ":stream_rotation, :stream_resolution, :stream_codec, :stream_channelid, :stream_requesturi, :access_protocol, "
    ":access_port, :access_opts, :video_crop, :image_params, :capacity_ptz, :pos_latitude, :pos_longitude";
constexpr const char StreamInsertLocalColumns[] = ", stream_codec_text, stream_credentials_crypted";
constexpr const char StreamInsertLocalValues[] = ", :stream_codec_text, :stream_credentials_crypted";
constexpr const char StreamUpdate[] =
    "UPDATE device_stream SET device_id=:device_id, name=:name, type=:type, imported=:imported, "
    "stream_framerate=:stream_framerate, stream_framerate_period=:stream_framerate_period, "
    "stream_rotation=:stream_rotation, stream_resolution=:stream_resolution, stream_codec=:stream_codec, "
    "stream_channelid=:stream_channelid, stream_requesturi=:stream_requesturi, access_protocol=:access_protocol, "
    "access_port=:access_port, access_opts=:access_opts, video_crop=:video_crop , image_params=:image_params, "
    "capacity_ptz=:capacity_ptz, pos_latitude=:pos_latitude, pos_longitude=:pos_longitude";
constexpr const char StreamUpdateLocal[] =
    ", stream_codec_text=:stream_codec_text, stream_credentials_crypted=:stream_credentials_crypted";
// Kept apart because the local assignments have to come before WHERE.
constexpr const char StreamUpdateEnd[] = "  WHERE id=:id";
constexpr const char StreamSelectHead[] =
    "SELECT id, device_id, name, type, imported,  stream_framerate, stream_framerate_period, stream_rotation, "
    "stream_resolution, ";
// The codec as it was written (stream_codec's integer affinity made "007" 7),
// as long as stream_codec still holds it: a row an older program changed since
// (it writes stream_codec only) gives that program's value. Comparing with the
// integer column converts the text as storing it did. An older program's
// change to a numerically equal name ("7" for "007") stores the integer this
// program stored and cannot be told apart: the name written here stays.
constexpr const char StreamSelectCodecLocal[] =
    "CASE WHEN stream_codec_text IS NOT NULL AND stream_codec IS stream_codec_text THEN stream_codec_text ELSE "
    "stream_codec END";
// Used for the server table, which has no stream_codec_text; either form supplies result column 9.
constexpr const char StreamSelectCodec[] = "stream_codec";
constexpr const char StreamSelectMiddle[] =
    ", stream_channelid , stream_requesturi, access_protocol, access_port, access_opts, video_crop , image_params, "
    "capacity_ptz, pos_latitude, pos_longitude, ";
constexpr const char StreamSelectCredentialsLocal[] = "stream_credentials_crypted";
// A constant in place of the column the server table lacks: column 20 then exists in both results,
// and requestUriOf takes NULL as no stored credentials.
constexpr const char StreamSelectCredentials[] = "NULL";
constexpr const char StreamSelectEnd[] = " FROM device_stream";
// device_id leads, which keeps a device's streams together for the lookup in queryStreams; the
// channel then sets their order within the device.
constexpr const char StreamOrder[] = " ORDER BY device_id, stream_channelid";

using namespace DatabaseBinding;

QVariant bindTkText(const TkCore::String &text)
{
    return bindText(qStringFromTkString(text));
}

QVariant bindTkTextNullWhenEmpty(const TkCore::String &text)
{
    return bindTextNullWhenEmpty(qStringFromTkString(text));
}

// A protocol number without a name is stored as NULL rather than as an empty text.
QVariant bindProtocolName(int kind)
{
    const TkCore::String name = IAccessProtocol::name(kind);
    return name.isNull() ? nullValue() : QVariant(qStringFromTkString(name));
}

int readProtocol(const QVariant &column)
{
    return IAccessProtocol::fromName(tkStringFromAscii(column.toString()), true);
}

// Codec and channel columns hold profile ids as well as numbers: read as text.
TkCore::String readDecimalOrText(const QVariant &column)
{
    return tkStringFromUtf8(column.toString());
}

// The ciphered column holds the digest of the URI the secrets were split
// from, a line feed, then the secrets: an older program that points the stream
// at another camera writes stream_requesturi alone, and the first camera's
// credentials must not follow the stream there.
constexpr char CredentialsSeparator = '\n';

// The result is 64 hexadecimal digits, a line feed and the secrets. Saving, moving and reading all
// build the prefix here, so another digest would make every row stored so far look as if it
// belonged to a different URI. An empty URI has a digest as well, so a row whose URI was stored as
// NULL still matches when read back.
QString credentialsText(const QString &publicUrl, const QString &secrets)
{
    return QString::fromLatin1(QCryptographicHash::hash(publicUrl.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           QLatin1Char(CredentialsSeparator) + secrets;
}

// The secrets of a deciphered column, when they were split from publicUrl.
enum class Credentials { Unreadable, OtherUrl, Joined };

// Undoes credentialsText. Text without a line feed, such as secrets ciphered before they were tied
// to a URI, is Unreadable. The digest of some other URI gives OtherUrl, and url is then not
// touched. Otherwise join puts the secrets back into publicUrl.
Credentials joinCredentials(const QString &publicUrl, const QString &text, QString *url)
{
    // Hexadecimal digits hold no line feed, so the first one is the separator even if the secrets
    // contain others.
    const qsizetype separator = text.indexOf(QLatin1Char(CredentialsSeparator));
    if (separator < 0)
        return Credentials::Unreadable;
    // Compares digest and line feed together: with the separator at index 64, left(65) is set
    // against the same prefix computed for the URI the row holds now.
    if (credentialsText(publicUrl, QString()) != text.left(separator + 1))
        return Credentials::OtherUrl;
    return RequestUrlSecrets::join(publicUrl, text.mid(separator + 1), url) ? Credentials::Joined
                                                                            : Credentials::Unreadable;
}

// The request URI with the credentials the row holds apart put back, when
// the URI is still the one they were split from.
QString requestUriOf(const QVariant &uriColumn, const QVariant &credentialsColumn, uint streamId)
{
    const QString written = uriColumn.toString();
    // The case of a URI stored without secrets, and of each row of the server database, where the
    // select supplies NULL.
    if (credentialsColumn.isNull())
        return written;
    QString uri;
    switch (joinCredentials(
        written, QStringCipher(DatabaseController::storedPasswordKey()).decryptToString(credentialsColumn.toString()),
        &uri)) {
    case Credentials::Joined:
        return uri;
    case Credentials::OtherUrl:
        qWarning("[Database] The request URI of stream #%u was changed by another program: it plays as written, "
                 "and the credentials stored for the former URI are dropped",
                 streamId);
        return written;
    case Credentials::Unreadable:
        break;
    }
    qWarning("[Database] The credentials of the request URI of stream #%u cannot be read: the URI is taken without "
             "them",
             streamId);
    return written;
}

} // namespace

// Shared by the deletes that take one identifier. placeholder must be spelled as in the statement,
// colon included. True means the statement ran: an identifier that has no row is no failure.
bool DatabaseController::runBoundId(const QString &statement, const QString &placeholder, uint id)
{
    if (!connection)
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(placeholder, bindUInt(id), QSql::In);
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    return true;
}

// Writes the device row alone; properties and streams have their own methods and need the
// identifier set here. A device without a driver is refused before anything is written, since the
// access columns come from the driver. Id 0 inserts, id 7 updates row 7, and id 7 with forceInsert
// inserts a row numbered 7.
bool DatabaseController::saveDevice(QSharedPointer<NamedDevice> &device, bool forceInsert)
{
    if (!connection || !device)
        return false;
    const QSharedPointer<TkDevice::Device> driver = device->getDevice();
    if (!driver)
        return false;
    QStringCipher cipher(storedPasswordKey());
    const bool insert = device->getId() == 0 || forceInsert;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String(insert ? DeviceInsert : DeviceUpdate))) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":name"), bindTextNullWhenEmpty(device->getName()));
    query.bindValue(QStringLiteral(":category_id"), bindInt(device->getCategory()));
    query.bindValue(QStringLiteral(":sub_category_id"), bindInt(device->getSubCategory()));
    query.bindValue(QStringLiteral(":product_id"), bindUInt(device->getProductId()));
    if (driver->hasAccessSettings()) {
        query.bindValue(QStringLiteral(":access_hostname"), bindTkText(driver->accessHostname()));
        query.bindValue(QStringLiteral(":access_protocol"), bindProtocolName(driver->accessProtocol()));
        query.bindValue(QStringLiteral(":access_port"), bindInt(driver->accessPort()));
        query.bindValue(QStringLiteral(":access_hostname_loopback"), bindTkText(driver->accessHostnameLoopback()));
        query.bindValue(QStringLiteral(":access_protocol_loopback"),
                        bindProtocolName(driver->accessProtocolLoopback()));
        query.bindValue(QStringLiteral(":access_port_loopback"), bindInt(driver->accessPortLoopback()));
        query.bindValue(QStringLiteral(":access_input"), bindTkTextNullWhenEmpty(driver->accessInput()));
        query.bindValue(QStringLiteral(":access_username"), bindTkTextNullWhenEmpty(driver->accessUsername()));
        // An empty password is stored as NULL, not as a ciphered empty text, so loading skips the
        // column and leaves the driver's own value.
        const QString password = qStringFromTkString(driver->accessPassword());
        query.bindValue(QStringLiteral(":access_password"),
                        password.isEmpty() ? nullValue() : QVariant(cipher.encryptToString(password)));
    } else {
        // All nine are bound to NULL rather than left out: on an update this clears access data
        // the row held from a driver that had such settings.
        for (const char *name : {":access_hostname", ":access_protocol", ":access_port", ":access_hostname_loopback",
                                 ":access_protocol_loopback", ":access_port_loopback", ":access_input",
                                 ":access_username", ":access_password"})
            query.bindValue(QLatin1String(name), nullValue());
    }
    query.bindValue(QStringLiteral(":service_id"),
                    device->getServiceId() ? bindUInt(device->getServiceId()) : nullValue());
    query.bindValue(QStringLiteral(":service_remote_id"),
                    device->getServiceRemoteId() ? bindUInt(device->getServiceRemoteId()) : nullValue());
    query.bindValue(QStringLiteral(":pos_latitude"),
                    device->hasPosition() ? QVariant(device->getLatitude()) : nullValue());
    query.bindValue(QStringLiteral(":pos_longitude"),
                    device->hasPosition() ? QVariant(device->getLongitude()) : nullValue());
    query.bindValue(QStringLiteral(":device_uuid"), bindTextNullWhenEmpty(device->getUuid()));
    query.bindValue(QStringLiteral(":id"),
                    (device->getId() != 0 || forceInsert) ? bindUInt(device->getId()) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    // Still 0 only after an insert, because an update requires an identifier; properties and
    // streams saved next refer to the new number.
    if (device->getId() == 0)
        device->setId(query.lastInsertId().toUInt());
    return true;
}

bool DatabaseController::deleteDevice(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM device WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteAllDevices()
{
    return runDirect(QStringLiteral("DELETE FROM device"));
}

bool DatabaseController::loadDevices(const QSharedPointer<NamedDeviceList> &devices)
{
    return queryDevices(0, false, devices);
}

// The new list is put in place before the query, so the caller's pointer leaves its former list
// even when nothing is found. queryDevices answers true for an unknown identifier, which is why
// the list is checked for a device as well.
bool DatabaseController::loadDevice(uint id, QSharedPointer<NamedDeviceList> &devices)
{
    devices = NamedDeviceList::create();
    return queryDevices(id, false, devices) && !devices->isEmpty();
}

// The identifier is the mosaic's. 0 does not select an empty set: queryDevices tests for 0 first
// and reads every device.
bool DatabaseController::loadDevicesOfMosaic(uint mosaicId, const QSharedPointer<NamedDeviceList> &devices)
{
    return queryDevices(mosaicId, true, devices);
}

// Three cases: id 0 reads all devices sorted by category, product and name, whatever ofMosaic
// says; 4 with ofMosaic reads the devices that have a stream in mosaic 4; 4 without it reads
// device 4. Properties and streams are not loaded. After a false answer the list may already hold
// the devices of earlier rows.
bool DatabaseController::queryDevices(uint id, bool ofMosaic, const QSharedPointer<NamedDeviceList> &devices)
{
    if (!connection || !devices)
        return false;
    QString statement = QLatin1String(DeviceSelect);
    if (id == 0)
        statement += QLatin1String(DeviceOrderAll);
    else if (ofMosaic)
        statement += QLatin1String(DeviceOfMosaic);
    else
        statement += QStringLiteral(" WHERE id=:id");
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    if (id != 0 && ofMosaic) {
        query.bindValue(QStringLiteral(":mosaic_id"), bindUInt(id));
        query.bindValue(QStringLiteral(":item_type"), bindInt(MosaicItemStream));
    } else if (id != 0) {
        query.bindValue(QStringLiteral(":id"), bindUInt(id));
    }
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    QStringCipher cipher(storedPasswordKey());
    while (query.next()) {
        QSharedPointer<NamedDevice> device = NamedDevice::create();
        device->setId(readUInt(query.value(0)));
        device->setName(readText(query.value(1)));
        device->setCategory(readInt(query.value(2)));
        device->setSubCategory(readInt(query.value(3)));
        device->setProductId(readUInt(query.value(4)));
        device->setServiceId(readUInt(query.value(5)));
        device->setServiceRemoteId(readUInt(query.value(6)));
        const QSharedPointer<TkDevice::Device> driver =
            ModelController::createDevice(unsigned(device->getCategory()), int(device->getProductId()));
        if (!driver) {
            qDebug("[Database] Cannot instantiate device for #%d", int(device->getId()));
            return false;
        }
        if (driver->hasAccessSettings()) {
            // Host names and input keep UTF-8: the configuration file round trip passes through here.
            driver->setAccessHostname(tkStringFromUtf8(query.value(7).toString()));
            driver->setAccessProtocol(readProtocol(query.value(8)));
            driver->setAccessPort(int32_t(readUInt(query.value(9))));
            driver->setAccessHostnameLoopback(tkStringFromUtf8(query.value(10).toString()));
            driver->setAccessProtocolLoopback(readProtocol(query.value(11)));
            driver->setAccessPortLoopback(int32_t(readUInt(query.value(12))));
            // NULL skips the setter, so the driver keeps the input, user name or password it was
            // created with.
            if (!query.value(13).isNull())
                driver->setAccessInputText(tkStringFromUtf8(query.value(13).toString()));
            if (!query.value(14).isNull())
                driver->setAccessUsername(tkStringFromUtf8(query.value(14).toString()));
            if (!query.value(15).isNull())
                driver->setAccessPassword(tkStringFromUtf8(cipher.decryptToString(query.value(15).toString())));
        }
        device->setHasPosition(!query.value(16).isNull() && !query.value(17).isNull());
        device->setLatitude(query.value(16).toDouble());
        device->setLongitude(query.value(17).toDouble());
        device->setUuid(readText(query.value(18)));
        device->setDevice(driver);
        devices->append(device);
    }
    return true;
}

// Replaces the whole set: keys absent from properties are gone afterwards, and an empty set just
// deletes. The delete and the inserts are separate statements with no transaction begun here, so a
// caller that must keep the old set on failure has to hold one.
bool DatabaseController::saveDeviceProperties(uint deviceId, const TkDevice::DeviceProperties &properties)
{
    if (!connection)
        return false;
    // Inserting beside a set the delete left would double every key and report success.
    if (!runDirect(QString::fromLatin1(PropertiesDelete).replace(QLatin1String("%0"), QString::number(deviceId))))
        return false;
    QSqlQuery query(*getDatabase());
    if (!query.prepare(QLatin1String(PropertiesInsert))) {
        logError(query.lastError());
        return false;
    }
    for (const auto &pair : properties) {
        query.bindValue(QStringLiteral(":device_id"), bindUInt(deviceId));
        query.bindValue(QStringLiteral(":key"), bindText(qStringFromTkString(pair.first)));
        // Null and empty stay distinct in the table: a null value becomes NULL, an empty one the
        // empty text.
        query.bindValue(QStringLiteral(":value"),
                        pair.second.isNull() ? nullValue() : bindTextEmptyWhenEmpty(qStringFromTkString(pair.second)));
        if (!query.exec()) {
            logError(query.lastError());
            return false;
        }
    }
    return true;
}

bool DatabaseController::deleteDeviceProperties(uint deviceId)
{
    return runBoundId(QStringLiteral("DELETE FROM device_properties WHERE device_id=:device_id"),
                      QStringLiteral(":device_id"), deviceId);
}

// Reads the whole table whatever the list holds: rows of devices outside it are logged and
// skipped, and the answer stays true. Rows come sorted by device, so a device found once serves
// its whole run.
bool DatabaseController::loadDeviceProperties(QSharedPointer<NamedDeviceList> &devices)
{
    if (!connection || !devices)
        return false;
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String(PropertiesSelect))) {
        logError(query.lastError());
        return false;
    }
    QSharedPointer<NamedDevice> current;
    while (query.next()) {
        const uint rowId = readUInt(query.value(0));
        const uint deviceId = readUInt(query.value(1));
        if (!current || current->getId() != deviceId)
            current = devices->getById(deviceId);
        if (!current) {
            qWarning("[Database] Device #%d not found for device properties #%d", int(deviceId), int(rowId));
            continue;
        }
        // A NULL value is set as a null text.
        current->setProperty(readText(query.value(2)), query.value(3).toString());
    }
    return true;
}

// Chooses between insert and update as saveDevice does, but puts the statement together from
// parts, because only the local schema has stream_codec_text and stream_credentials_crypted. The
// stream needs a device context, which supplies the video and access columns. deviceId is written
// as given, not taken from the stream's own device.
bool DatabaseController::saveStream(uint deviceId, QSharedPointer<NamedStreamDevice> &stream, bool forceInsert)
{
    if (!connection || !stream)
        return false;
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    if (!context)
        return false;
    const bool local = connection->isSqlite();
    QString statement;
    // SQL pairs columns and values by position, so the two local parts must list their names in
    // the same order: stream_codec_text first, stream_credentials_crypted second, both after
    // pos_longitude.
    if (stream->getId() == 0 || forceInsert)
        statement = QLatin1String(StreamInsertColumns) + QLatin1String(local ? StreamInsertLocalColumns : "") +
                    QLatin1String(StreamInsertValues) + QLatin1String(local ? StreamInsertLocalValues : "") +
                    QLatin1Char(')');
    else
        statement = QLatin1String(StreamUpdate) + QLatin1String(local ? StreamUpdateLocal : "") +
                    QLatin1String(StreamUpdateEnd);
    QSqlQuery query(*getDatabase());
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    query.bindValue(QStringLiteral(":device_id"), bindUInt(deviceId));
    query.bindValue(QStringLiteral(":name"), bindTextNullWhenEmpty(stream->getName()));
    query.bindValue(QStringLiteral(":type"), QString::number(stream->getType()));
    query.bindValue(QStringLiteral(":imported"), bindBool(stream->isImported()));
    const TkDevice::IVideoFrameRate &rate = context->frameRate();
    // A null rate clears both columns, so a count never stays behind without its unit.
    query.bindValue(QStringLiteral(":stream_framerate"), rate.isNull() ? nullValue() : bindInt(rate.count()));
    query.bindValue(QStringLiteral(":stream_framerate_period"), rate.isNull() ? nullValue() : bindInt(rate.unit()));
    query.bindValue(QStringLiteral(":stream_rotation"), bindInt(context->rotation()));
    const char *resolution = context->resolution().isNull() ? nullptr : context->resolution().name();
    query.bindValue(QStringLiteral(":stream_resolution"),
                    resolution ? QVariant(QString::fromLocal8Bit(resolution)) : nullValue());
    // The same value goes to both codec columns. When reading, the text column counts only while
    // it still equals stream_codec, so writing one without the other would make the saved name be
    // ignored.
    const QVariant codec = bindTkTextNullWhenEmpty(context->codec());
    query.bindValue(QStringLiteral(":stream_codec"), codec);
    query.bindValue(QStringLiteral(":stream_channelid"), bindTkTextNullWhenEmpty(context->channelId()));
    if (local) {
        query.bindValue(QStringLiteral(":stream_codec_text"), codec);
        // Its credentials only ciphered, apart: an older program reads the URI without them.
        const RequestUrlSecrets::Split uri = RequestUrlSecrets::split(qStringFromTkString(context->requestUri()));
        // The digest below is taken of this same publicUrl: the column and the digest must come
        // from one split, or reading would treat the credentials as another URI's.
        query.bindValue(QStringLiteral(":stream_requesturi"), bindTextNullWhenEmpty(uri.publicUrl));
        // No secrets means NULL, which also wipes credentials that an update finds left from a
        // former URI.
        query.bindValue(
            QStringLiteral(":stream_credentials_crypted"),
            uri.secrets.isEmpty()
                ? nullValue()
                : QVariant(
                      QStringCipher(storedPasswordKey()).encryptToString(credentialsText(uri.publicUrl, uri.secrets))));
    } else {
        query.bindValue(QStringLiteral(":stream_requesturi"), bindTkTextNullWhenEmpty(context->requestUri()));
    }
    query.bindValue(QStringLiteral(":access_protocol"),
                    context->hasAccessProtocol() ? bindTkText(context->accessProtocolName()) : nullValue());
    // -1 stands for no port and is stored as NULL; on loading, NULL leaves the context's port
    // alone.
    query.bindValue(QStringLiteral(":access_port"),
                    context->accessPort() == -1 ? nullValue() : bindInt(context->accessPort()));
    query.bindValue(QStringLiteral(":access_opts"), bindInt(context->accessOptions()));
    query.bindValue(QStringLiteral(":video_crop"), bindTkTextNullWhenEmpty(context->videoCrop()));
    query.bindValue(QStringLiteral(":image_params"), bindTextNullWhenEmpty(stream->getImageParams()));
    // Three states share one nullable column: ask is NULL, yes is true, no is false. On loading,
    // NULL leaves the value the stream was created with.
    const int ptz = stream->getCapacityPtz();
    query.bindValue(QStringLiteral(":capacity_ptz"), ptz == NamedStreamDevice::CapacityPtzAsk
                                                         ? nullValue()
                                                         : bindBool(ptz == NamedStreamDevice::CapacityPtzYes));
    query.bindValue(QStringLiteral(":pos_latitude"),
                    stream->hasPosition() ? QVariant(stream->getLatitude()) : nullValue());
    query.bindValue(QStringLiteral(":pos_longitude"),
                    stream->hasPosition() ? QVariant(stream->getLongitude()) : nullValue());
    // A forced insert of identifier 0 still lets SQLite assign one.
    query.bindValue(QStringLiteral(":id"), stream->getId() ? bindUInt(stream->getId()) : bindAbsentId());
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    if (stream->getId() == 0)
        stream->setId(query.lastInsertId().toUInt());
    return true;
}

// Sorts each row into one of three cases: secrets still inside the URI are split off and ciphered;
// secrets ciphered without a digest are tied to the present URI; rows without secrets, or already
// tied, stay as they are. A second run therefore changes no row the first one moved. The caller
// needs a connection to a schema that has stream_credentials_crypted, and no open transaction,
// because SQLite refuses VACUUM inside one.
bool DatabaseController::moveRequestUriSecrets()
{
    struct Row {
        int id;
        QString uri;
        QString credentials;
    };
    // All rows are held in memory, and the select is closed by its scope before the updates begin:
    // a statement still open would also make SQLite refuse the VACUUM at the end.
    QList<Row> rows;
    {
        QSqlQuery query(*getDatabase());
        if (!query.exec(
                QStringLiteral("SELECT id, stream_requesturi, stream_credentials_crypted FROM device_stream"))) {
            logError(query.lastError());
            return false;
        }
        while (query.next())
            rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    }
    // Where the database does not overwrite what it frees, the file keeps
    // the old rows' bytes until it is rebuilt.
    QString secureDelete;
    // Only the answer 1 counts as overwriting. With 0, with 2 (the fast mode, which does not
    // overwrite everything) or with a failed read, the file is rebuilt below.
    const bool overwrites =
        readFirstText(QStringLiteral("PRAGMA secure_delete"), secureDelete) && secureDelete == QLatin1String("1");
    QSqlQuery update(*getDatabase());
    if (!update.prepare(QStringLiteral("UPDATE device_stream SET stream_requesturi=:uri, "
                                       "stream_credentials_crypted=:credentials WHERE id=:id"))) {
        logError(update.lastError());
        return false;
    }
    QStringCipher cipher(storedPasswordKey());
    bool moved = true;
    for (const Row &row : std::as_const(rows)) {
        const RequestUrlSecrets::Split uri = RequestUrlSecrets::split(row.uri);
        QString secrets = uri.secrets;
        if (!secrets.isEmpty()) {
            // Written by a program that keeps them in the URI: those it holds are the ones it plays.
            if (!row.credentials.isEmpty())
                qWarning("[Database] The request URI of stream #%d was changed by another program: the credentials "
                         "stored for the former URI are dropped",
                         row.id);
        } else if (!row.credentials.isEmpty()) {
            // Ciphered before they were bound to their URI: bound to the one the row holds now.
            const QString text = cipher.decryptToString(row.credentials);
            QString joined;
            // Text that has the separator is already tied to a URI, this one or a former one.
            // Tying it anew could hand a former URI's credentials to the present one. Text that
            // does not join with the URI is left alone too, without counting as a failure. The
            // join is only a test here: joined is not stored.
            if (text.contains(QLatin1Char(CredentialsSeparator)) || !RequestUrlSecrets::join(row.uri, text, &joined))
                continue;
            secrets = text;
        } else {
            continue;
        }
        // URI and credentials change in one statement, so the row goes from its old form to the
        // new one in a single step, with the digest matching the URI written beside it.
        update.bindValue(QStringLiteral(":uri"), bindTextNullWhenEmpty(uri.publicUrl), QSql::In);
        update.bindValue(QStringLiteral(":credentials"),
                         cipher.encryptToString(credentialsText(uri.publicUrl, secrets)), QSql::In);
        update.bindValue(QStringLiteral(":id"), row.id, QSql::In);
        if (!update.exec()) {
            qCritical("[Database] The credentials of the request URI of stream #%d cannot be stored apart: %s", row.id,
                      qPrintable(update.lastError().databaseText()));
            // A failed row does not stop the others; the answer at the end reports it, and the row
            // keeps its old form for a later run to pick up.
            moved = false;
        }
    }
    // Resets the update statement, which VACUUM needs as much as the closed select above.
    update.finish();
    // Once, whatever was moved: a clear copy may be left of any row.
    if (!overwrites && !rows.isEmpty() && !runDirect(QStringLiteral("VACUUM")))
        return false;
    return moved;
}

bool DatabaseController::deleteStream(uint id)
{
    return runBoundId(QStringLiteral("DELETE FROM device_stream WHERE id=:id"), QStringLiteral(":id"), id);
}

bool DatabaseController::deleteStreamsOfDevice(uint deviceId)
{
    return runBoundId(QStringLiteral("DELETE FROM device_stream WHERE device_id=:device_id"),
                      QStringLiteral(":device_id"), deviceId);
}

bool DatabaseController::deleteAllStreams()
{
    return runDirect(QStringLiteral("DELETE FROM device_stream"));
}

// With all set, or with no device in the list, ids stays empty and queryStreams reads the table
// without a filter; streams whose device is not in the list are then logged and skipped.
bool DatabaseController::loadStreams(QSharedPointer<NamedDeviceList> &devices, bool all)
{
    QList<uint> ids;
    if (!all && devices) {
        for (const auto &device : *devices)
            if (device)
                ids.append(device->getId());
    }
    return queryStreams(ids, devices);
}

// 0 leaves the filter out, so the streams of every device in the list are read.
bool DatabaseController::loadStreamsOfDeviceId(uint deviceId, const QSharedPointer<NamedDeviceList> &devices)
{
    QList<uint> ids;
    if (deviceId != 0)
        ids.append(deviceId);
    return queryStreams(ids, devices);
}

// queryStreams finds devices through a list, so a list of one is made for the call. The device
// should already have its identifier: 0 would read the whole table.
bool DatabaseController::loadStreamsOfDevice(QSharedPointer<NamedDevice> &device)
{
    if (!device)
        return false;
    const QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    list->append(device);
    return loadStreamsOfDeviceId(device->getId(), list);
}

// Attaches streams to devices already in the list and creates no device. No id reads every stream;
// {7} is bound as a value; {7, 9} gives WHERE device_id IN (7, 9). A stream whose device is not in
// the list is skipped with a warning, and the answer stays true.
bool DatabaseController::queryStreams(const QList<uint> &deviceIds, const QSharedPointer<NamedDeviceList> &devices)
{
    if (!connection || !devices)
        return false;
    const bool local = connection->isSqlite();
    // Both schemas yield 21 columns in one order, with the codec at 9 and the credentials at 20,
    // so the loop below reads either result by the same indexes.
    QString statement =
        QLatin1String(StreamSelectHead) + QLatin1String(local ? StreamSelectCodecLocal : StreamSelectCodec) +
        QLatin1String(StreamSelectMiddle) +
        QLatin1String(local ? StreamSelectCredentialsLocal : StreamSelectCredentials) + QLatin1String(StreamSelectEnd);
    if (deviceIds.isEmpty()) {
        statement += QLatin1String(StreamOrder);
    } else if (deviceIds.size() == 1) {
        statement += QStringLiteral(" WHERE device_id=:device_id");
    } else {
        // Identifiers can come from imported files: written unsigned, never as negative numbers.
        QStringList numbers;
        for (uint id : deviceIds)
            numbers.append(QString::number(id));
        statement += QStringLiteral(" WHERE device_id IN (") + numbers.join(QStringLiteral(", ")) + QLatin1Char(')') +
                     QLatin1String(StreamOrder);
    }
    QSqlQuery query(*getDatabase());
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        logError(query.lastError());
        return false;
    }
    if (deviceIds.size() == 1)
        query.bindValue(QStringLiteral(":device_id"), bindUInt(deviceIds.first()));
    if (!query.exec()) {
        logError(query.lastError());
        return false;
    }
    QSharedPointer<NamedDevice> current;
    while (query.next()) {
        const uint streamId = readUInt(query.value(0));
        const uint deviceId = readUInt(query.value(1));
        // The statement either sorts by device_id or asks for one device, so a found device is
        // looked up again only when the identifier changes.
        if (!current || current->getId() != deviceId)
            current = devices->getById(deviceId);
        if (!current) {
            qWarning("[Database] Device not found for stream #%d with device #%d", int(streamId), int(deviceId));
            continue;
        }
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(current);
        const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
        stream->setId(streamId);
        stream->setName(readText(query.value(2)));
        // NULL leaves the type of stream and context as created. Otherwise both are set from the
        // one column: a number that is neither audio nor I/O port, unknown ones included, becomes
        // video in the context.
        if (!query.value(3).isNull()) {
            const int type = readInt(query.value(3));
            stream->setType(type);
            if (context)
                context->setType(type == NamedStreamDevice::TypeAudio    ? "audio"
                                 : type == NamedStreamDevice::TypeIOPort ? "ioport"
                                                                         : "video");
        }
        stream->setImported(readBool(query.value(4)));
        if (context) {
            TkDevice::IVideoFrameRate rate;
            if (!query.value(5).isNull())
                rate.setCount(readInt(query.value(5)));
            if (!query.value(6).isNull())
                rate.setUnit(readInt(query.value(6)));
            context->setFrameRate(rate);
            context->setRotation(int32_t(readUInt(query.value(7))));
            if (!query.value(8).isNull())
                context->setResolution(TkDevice::IVideoResolution(query.value(8).toString().toLocal8Bit().constData()));
            if (!query.value(9).isNull())
                context->setCodec(readDecimalOrText(query.value(9)));
            if (!query.value(10).isNull())
                context->setChannelId(readDecimalOrText(query.value(10)));
            // Either column is reason enough: secrets may be stored apart even where the public
            // part was empty and became NULL.
            if (!query.value(11).isNull() || !query.value(20).isNull())
                context->setRequestUri(tkStringFromUtf8(requestUriOf(query.value(11), query.value(20), streamId)));
            if (!query.value(12).isNull())
                context->setAccessProtocolName(tkStringFromAscii(query.value(12).toString()));
            if (!query.value(13).isNull())
                context->setAccessPort(readInt(query.value(13)));
            if (!query.value(14).isNull())
                context->setAccessOptions(readInt(query.value(14)));
            if (!query.value(15).isNull())
                context->setVideoCrop(tkStringFromAscii(query.value(15).toString()));
        }
        if (!query.value(16).isNull())
            stream->setImageParams(query.value(16).toString());
        if (!query.value(17).isNull())
            stream->setCapacityPtz(readBool(query.value(17)) ? NamedStreamDevice::CapacityPtzYes
                                                             : NamedStreamDevice::CapacityPtzNo);
        // Starts from true and lets either NULL take it back: latitude 48.5 with a NULL longitude
        // gives no position, although the latitude is set.
        stream->setHasPosition(true);
        if (query.value(18).isNull())
            stream->setHasPosition(false);
        else
            stream->setLatitude(query.value(18).toDouble());
        if (query.value(19).isNull())
            stream->setHasPosition(false);
        else
            stream->setLongitude(query.value(19).toDouble());
        current->addStream(stream);
    }
    return true;
}

/*
 * Reads a configuration document in one forward pass and appends each finished object to the lists
 * given to the constructor. parse() picks a reader method by element name, and that method
 * consumes tokens up to the end of its element. Tokens are drawn through next(), which tracks the
 * nesting depth and raises errors on the stream reader, so hasError() has to be checked after each
 * call. Malformed attribute numbers do not end the read, they become 0. When a read fails, the
 * staged map pictures are discarded and parse() returns false.
 */
#include "config/ConfigParser.h"

#include "config/ConfigConstants.h"
#include "config/ConfigWriter.h"
#include "model/DeviceAction.h"
#include "model/NamedDevice.h"
#include "model/ServiceInfos.h"
#include "records/RecordingExport.h"
#include "support/QStringCipher.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace
{

// The C locale alone would take "1,234" as 1234; with this option such text fails to convert.
QLocale numberLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

double parseReal(QStringView text)
{
    static const QLocale locale = numberLocale();
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? value : 0.0;
}

} // namespace

// Keeps the addresses of the caller's shared pointers, not copies, so these must outlive the
// parser and already point to lists when reading starts. The version stays at VersionUnread until
// a "config" element states one.
ConfigParser::ConfigParser(QSharedPointer<Preferences> *preferences, QSharedPointer<ServiceInfosList> *services,
                           QSharedPointer<NamedDeviceList> *devices, QSharedPointer<MosaicMediaList> *mosaics,
                           QSharedPointer<CycleStreamDeviceList> *cycles, QSharedPointer<WindowGroupList> *windowGroups,
                           QSharedPointer<DeviceActionList> *deviceActions, QSharedPointer<MapImageList> *mapImages,
                           QSharedPointer<RecordingExportList> *recordingExports)
    : version(ConfigFormat::VersionUnread), preferencesTarget(preferences), servicesTarget(services),
      devicesTarget(devices), mosaicsTarget(mosaics), cyclesTarget(cycles), windowGroupsTarget(windowGroups),
      deviceActionsTarget(deviceActions), mapImagesTarget(mapImages), recordingExportsTarget(recordingExports)
{
}

ConfigParser::~ConfigParser()
{
    // A device cut short holds its streams and programs, which hold it.
    if (currentDevice) {
        currentDevice->clearStreams();
        currentDevice->clearPrograms();
    }
}

// Strict decimal text: an optional minus and digits, with no plus sign, spaces or separators.
// *value is written only on success, so callers may preset a fallback.
bool ConfigParser::parseSigned(QStringView text, int64_t min, int64_t max, int64_t *value)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.at(0) == QLatin1Char('-');
    if (negative)
        i = 1;
    // Refuses an empty text and a lone "-".
    if (i >= text.size())
        return false;
    // Magnitudes up to 2^63 (the most negative value included).
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        // Checked before multiplying so that the product cannot wrap. The largest magnitude let
        // through is 922337203685477580; with a last digit 9 it becomes 9223372036854775809, which
        // still fits 64 unsigned bits and is refused by the check after it.
        if (magnitude > (uint64_t(1) << 63) / 10)
            return false;
        magnitude = magnitude * 10 + uint64_t(c - u'0');
        if (magnitude > (uint64_t(1) << 63))
            return false;
    }
    // 2^63 has no positive int64_t counterpart, so it cannot be converted and then negated: with a
    // minus it maps straight to the minimum, without one it is refused.
    int64_t result;
    if (negative)
        result = magnitude == (uint64_t(1) << 63) ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    else if (magnitude > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    else
        result = int64_t(magnitude);
    if (result < min || result > max)
        return false;
    *value = result;
    return true;
}

// Accepts digits only, so even "-0" is refused. As in parseSigned(), *value stays untouched on
// failure.
bool ConfigParser::parseUnsigned(QStringView text, uint64_t max, uint64_t *value)
{
    if (text.isEmpty())
        return false;
    uint64_t result = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return false;
        // With the 32-bit maximum 4294967295 the bound is 429496729. Reading "4294967296", that
        // prefix passes here, and the last digit then takes the result over the maximum.
        if (result > max / 10)
            return false;
        result = result * 10 + uint64_t(c - u'0');
        if (result > max)
            return false;
    }
    *value = result;
    return true;
}

// Tells an absent attribute from one that reads as 0 or empty, which the read helpers cannot do.
bool ConfigParser::has(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.hasAttribute(QLatin1String(name));
}

QString ConfigParser::readText(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

// Missing, malformed and out-of-range text all give 0: "2147483648" is not wrapped or clamped.
int32_t ConfigParser::readInteger(const QXmlStreamAttributes &attributes, const char *name)
{
    int64_t value = 0;
    return parseSigned(attributes.value(QLatin1String(name)), std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max(), &value)
               ? int32_t(value)
               : 0;
}

uint32_t ConfigParser::readUnsigned(const QXmlStreamAttributes &attributes, const char *name)
{
    uint64_t value = 0;
    return parseUnsigned(attributes.value(QLatin1String(name)), std::numeric_limits<uint32_t>::max(), &value)
               ? uint32_t(value)
               : 0;
}

// The range is checked before narrowing, so "40000" gives 0 rather than a negative number.
int16_t ConfigParser::readShort(const QXmlStreamAttributes &attributes, const char *name)
{
    int64_t value = 0;
    return parseSigned(attributes.value(QLatin1String(name)), std::numeric_limits<int16_t>::min(),
                       std::numeric_limits<int16_t>::max(), &value)
               ? int16_t(value)
               : 0;
}

int64_t ConfigParser::readLong(const QXmlStreamAttributes &attributes, const char *name)
{
    int64_t value = 0;
    return parseSigned(attributes.value(QLatin1String(name)), std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<int64_t>::max(), &value)
               ? value
               : 0;
}

// Any nonzero integer counts as set. The word "true" is not a number and reads as false here,
// unlike in parseBool().
bool ConfigParser::readFlag(const QXmlStreamAttributes &attributes, const char *name)
{
    return readInteger(attributes, name) != 0;
}

// The locale also converts texts such as "inf" and "nan" successfully, hence the extra finiteness
// test. *value is left alone on failure.
bool ConfigParser::parseFiniteReal(QStringView text, double *value)
{
    static const QLocale locale = numberLocale();
    bool ok = false;
    const double parsed = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

double ConfigParser::readReal(const QXmlStreamAttributes &attributes, const char *name)
{
    return parseReal(attributes.value(QLatin1String(name)));
}

// Takes a decimal comma as well as a point: "0,5" gives 0.5. A text with both, such as "1,234.5",
// turns into "1.234.5", which does not convert and gives 0.
double ConfigParser::readLocaleReal(const QXmlStreamAttributes &attributes, const char *name)
{
    QString text = attributes.value(QLatin1String(name)).toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseReal(text);
}

QString ConfigParser::decryptPassword(const QString &cipherText)
{
    // The first decoded byte has to be the cipher's version. It is compared as unsigned because
    // char may be signed, which would make values from 128 up negative. Text that is too short or
    // of another version gives a null string, not an error.
    const QByteArray bytes = QByteArray::fromBase64(cipherText.toLatin1());
    if (bytes.size() < 3 || quint8(bytes.at(0)) != QStringCipher::Version)
        return QString();
    QStringCipher cipher(ConfigWriter::passwordKey());
    return cipher.decryptToString(bytes);
}

// The result alone cannot tell "false" from unknown text, so callers need valid. Matching is
// exact: "True" is not valid.
bool ConfigParser::parseBool(const QString &text, bool *valid)
{
    *valid = true;
    if (text == QLatin1String("1") || text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("0") || text == QLatin1String("false"))
        return false;
    *valid = false;
    return false;
}

// Depth 512 is accepted and the 513th nested element raises an error. The token was fetched before
// that, so a refused element is still returned as StartElement; only hasError() shows the refusal.
int ConfigParser::next(QXmlStreamReader &reader)
{
    const QXmlStreamReader::TokenType token = reader.readNext();
    switch (token) {
    case QXmlStreamReader::StartElement:
        if (++depth > ConfigFormat::MaxDepth)
            reader.raiseError(QStringLiteral("Elements nested deeper than %1").arg(ConfigFormat::MaxDepth));
        break;
    case QXmlStreamReader::EndElement:
        --depth;
        break;
    case QXmlStreamReader::DTD:
        // The writer never writes one; a document type could declare entities.
        reader.raiseError(QStringLiteral("Document type declarations are not accepted"));
        break;
    default:
        break;
    }
    return token;
}

bool ConfigParser::parse(QXmlStreamReader &reader)
{
    bool go = true;
    while (!reader.atEnd() && go) {
        const int token = next(reader);
        // Has to come before the token is used, because next() may have refused the very element
        // it returns.
        if (reader.hasError())
            break;
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            // Without the attribute the earlier version stays, instead of the 0 that readInteger()
            // would give. "config" is not otherwise required: the elements below are recognised by
            // name wherever this loop meets them.
            if (name == QLatin1String("config") && has(attributes, "version"))
                version = readInteger(attributes, "version");
            if (name == QLatin1String("preferences")) {
                sawPreferences = true;
                go = readPreferences(reader);
            } else if (name == QLatin1String("service")) {
                sawReplacedKind = true;
                go = readService(reader);
            } else if (name == QLatin1String("device")) {
                sawReplacedKind = true;
                go = readDevice(reader);
            } else if (name == QLatin1String("mosaic")) {
                sawReplacedKind = true;
                go = readMosaic(reader);
            } else if (name == QLatin1String("cycle")) {
                sawReplacedKind = true;
                go = readCycle(reader);
            } else if (name == QLatin1String("window_group")) {
                sawReplacedKind = true;
                go = readWindowGroup(reader);
            } else if (name == QLatin1String("device_action")) {
                sawReplacedKind = true;
                go = readDeviceAction(reader);
            } else if (name == QLatin1String("map_image")) {
                // Map images and recording exports leave sawReplacedKind alone, so a document with
                // only these does not count as holding a replaced kind.
                go = readMapImage(reader);
            } else if (name == QLatin1String("recording_export")) {
                go = readRecordingExport(reader);
            }
        } else if (token == QXmlStreamReader::EndDocument) {
            // Reached only when the document is complete, as a truncated one ends in a reader
            // error instead. By then every element has been read, whatever its order.
            settleReferences();
        }
    }
    // Tested before go, since a reader method also returns false after a stream error. What
    // remains for the second test is an element refused although the XML itself was well formed.
    if (reader.hasError()) {
        qCritical("[XML] Config parse error: %s", reader.errorString().toLocal8Bit().constData());
        staging.discard();
        return false;
    }
    if (!go) {
        qCritical("[XML] Invalid exportation item");
        staging.discard();
        return false;
    }
    return true;
}

bool ConfigParser::readService(QXmlStreamReader &reader)
{
    currentService = ServiceInfos::create();
    const QXmlStreamAttributes a = reader.attributes();
    currentService->setId(uint32_t(readInteger(a, "id")));
    currentService->setCategory(readInteger(a, "category"));
    // Keeps the low 16 bits: 80 stays 80, and 65616 also becomes 80.
    currentService->setHostPort(uint16_t(readInteger(a, "hostport") & 0xFFFF));
    // The host name comes back as written (UTF-8 on this platform's 8-bit side).
    currentService->setHostname(readText(a, "hostname"));
    currentService->setAuthUser(readText(a, "authuser"));
    // Without the attribute the password of the new service is left as create() made it.
    if (has(a, "authpassword"))
        currentService->setAuthPassword(decryptPassword(readText(a, "authpassword")));
    while (!reader.atEnd()) {
        next(reader);
        if (reader.hasError())
            return false;
        if (reader.name() == QLatin1String("service")) {
            (*servicesTarget)->append(currentService);
            // The service joins the list only once its end has been reached, so one cut short is
            // never added; clearing ends the parser's share in it.
            currentService.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

bool ConfigParser::readDeviceAction(QXmlStreamReader &reader)
{
    currentDeviceAction = DeviceAction::create();
    const QXmlStreamAttributes a = reader.attributes();
    currentDeviceAction->setId(readInteger(a, "id"));
    currentDeviceAction->setCustomIdentifier(readText(a, "custom_identifier"));
    currentDeviceAction->setDeviceId(readInteger(a, "device_id"));
    const int eventType = readInteger(a, "event_type");
    // An unknown event type is ignored and the new object keeps its initial one; the action type
    // below is handled alike, with a range check.
    if (eventType == DeviceAction::EventTypeLegacy || eventType == DeviceAction::EventTypeTrigger)
        currentDeviceAction->setEventType(eventType);
    currentDeviceAction->setEventId(readText(a, "event_id"));
    currentDeviceAction->updateKeySequence();
    const int actionType = readInteger(a, "action_type");
    if (actionType >= DeviceAction::FirstActionType && actionType <= DeviceAction::LastActionType)
        currentDeviceAction->setActionType(actionType);
    currentDeviceAction->setActionId(readInteger(a, "action_id"));
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        // The token type is tested too, so a nested start element of the same name does not end
        // the action early.
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("device_action")) {
            (*deviceActionsTarget)->append(currentDeviceAction);
            currentDeviceAction.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

bool ConfigParser::readRecordingExport(QXmlStreamReader &reader)
{
    currentRecordingExport = RecordingExport::create();
    RecordingExport &r = *currentRecordingExport;
    const QXmlStreamAttributes a = reader.attributes();
    r.setId(uint32_t(readInteger(a, "id")));
    // Time seconds are 64-bit, as the records keep them.
    r.setDateAdded(readLong(a, "datetime_added"));
    r.setLabel(readText(a, "label"));
    r.setBeginTime(readLong(a, "datetime_begin"));
    r.setEndTime(readLong(a, "datetime_end"));
    r.setDateDone(readLong(a, "datetime_done"));
    r.setStatus(readInteger(a, "status"));
    r.setFileSize(readLong(a, "filesize"));
    r.setRemoteId(uint32_t(readInteger(a, "remote_id")));
    r.setRemoteStreamId(uint32_t(readInteger(a, "remote_stream_id")));
    r.setSecurityLevel(readInteger(a, "security_level"));
    r.setRemoteStreamName(readText(a, "remote_stream_name"));
    r.setDownloadStatus(readInteger(a, "download_status"));
    r.setDownloadedFileSize(readLong(a, "download_filesize"));
    // Only data: the loader never opens, moves or removes that file.
    r.setDownloadFilePath(readText(a, "download_filepath"));
    r.setProgress(readReal(a, "download_progress"));
    r.setDownloadStopped(readFlag(a, "download_stopped"));
    r.setDeviceUuid(readText(a, "device_uuid"));
    const int deviceId = readInteger(a, "device_id");
    // Zero, negative or unreadable ids mean no device. The lookup sees the devices appended so
    // far, so it counts on the device elements coming earlier in the document.
    if (deviceId > 0)
        r.setDevice((*devicesTarget)->getById(uint32_t(deviceId)));
    // Searched by its own id in the whole device list, not through the device found above, so
    // either reference can be set without the other.
    const int streamId = readInteger(a, "stream_id");
    if (streamId > 0)
        r.setStream((*devicesTarget)->getStreamById(uint32_t(streamId)));
    // Skips whatever the element contains, since all its data is in the attributes, and appends
    // the export at the end tag.
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("recording_export")) {
            (*recordingExportsTarget)->append(currentRecordingExport);
            currentRecordingExport.clear();
            return !reader.atEnd();
        }
    }
    return false;
}

#include "devices/cameras/BoschProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/DeviceXml.h"

#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace TkDevice
{

namespace
{

// Head messages passed through the PTZ command.
const char kBoschReadPan[] = "0x810006011201";
const char kBoschReadTilt[] = "0x810006011301";
const char kBoschReadZoom[] = "0x810006011401";
const char kBoschWritePan[] = "0x810006011203%04X";
const char kBoschWriteTilt[] = "0x810006011303%04X";
const char kBoschWriteZoom[] = "0x810006011403%04X";
const char kBoschContinuousMove[] = "0x800006011085%02X%02X%02X";
const char kBoschStop[] = "0x800006011085000000";
const char kBoschZoomOut[] = "0x80000601108500000F";
const char kBoschOccupancy[] = "0x810006200082";
const char kBoschRecall1[] = "0x8100062%02X101";
const char kBoschRecall2[] = "0x80000201B0800705%02X";
const char kBoschStorePreset[] = "0x8100062%02X080";
const char kBoschNamePreset[] = "0x8100062%02X203";
const char kBoschReadName[] = "0x8100062%02X201";
const char kBoschDeletePreset[] = "0x8100062%02X7030001";

// Fields of a head's answer start after its first twelve characters.
constexpr int kBoschReplyHeader = 12;
constexpr int kBoschPanRange = 62800;
constexpr int kBoschTiltRange = 31400;
constexpr int kBoschZoomRange = 255;
// Preset numbers travel as one byte.
constexpr int kBoschMaxPresetNumber = 255;
constexpr int kBoschMaxAreaZoomSteps = 5;
constexpr int kBoschAreaZoomStep = 20;

double boschDegrees(int position)
{
    return position / 10000.0 / 6.28318 * 360.0;
}

double boschPosition(double degrees)
{
    return degrees * 2.0 * 3.14159 * 10000.0 / 360.0;
}

std::string boschWithoutBlanks(const TkCore::String &text, bool lineFeeds)
{
    std::string result;
    for (const char *p = text.c_str() ? text.c_str() : ""; *p; ++p) {
        if (*p == ' ' || *p == '\t' || (lineFeeds && (*p == '\n' || *p == '\r')))
            continue;
        result += *p;
    }
    return result;
}

int boschHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits from at, as far as they go, saturating at the largest signed 32-bit value.
int32_t boschHex(const std::string &text, size_t at, size_t end)
{
    int64_t value = 0;
    for (size_t i = at; i < end && i < text.size(); ++i) {
        const int digit = boschHexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        if (value > INT32_MAX)
            value = INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// The id's leading decimal number, 0 when it has none; -1 when it is not a preset number.
int boschPresetNumber(const TkCore::String &id)
{
    int value = 0;
    for (const char *p = id.c_str() ? id.c_str() : ""; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > kBoschMaxPresetNumber)
            return -1;
    }
    return value;
}

int boschSpeedByte(int speed)
{
    if (speed > 100)
        speed = 100;
    if (speed < -100)
        speed = -100;
    const long n = std::lround(std::abs(speed) / 100.0 * 15.0);
    return static_cast<int>(speed > 0 ? n + 0xF0 : n);
}

int boschClamp(long value, int high)
{
    return static_cast<int>(value < 0 ? 0 : (value > high ? high : value));
}

} // namespace

void BoschRCPCommandResponseHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                  const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    if (qName == "err") {
        m_errorSeen = true;
        return;
    }
    if (qName == m_valueElement) {
        m_capturing = true;
        m_capturedValue = TkCore::String("");
    }
}

void BoschRCPCommandResponseHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &)
{
    m_capturing = false;
}

void BoschRCPCommandResponseHandler::characters(const TkCore::String &text)
{
    if (m_capturing)
        m_capturedValue = text;
}

void BoschRCPCommandResponseHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_errorSeen = true;
}

bool BoschProtocol::readReply(const TkCore::String &body, const char *type, TkCore::String *value)
{
    BoschRCPCommandResponseHandler handler(std::string(type) == "T_DWORD" ? "dec" : "str");
    const bool parsed = parseXmlDocument(body, &handler);
    if (!parsed || handler.errorSeen())
        return false;
    if (value)
        *value = handler.capturedValue().isNull() ? TkCore::String("") : handler.capturedValue();
    return true;
}

bool BoschProtocol::executeUrlOk(const TkCore::Url &url, char **body)
{
    const int status = m_device->executeUrlText(url, body);
    return status == 200 || status == 204;
}

bool BoschProtocol::rcpCommand(const TkCore::Url &base, int command, const char *type, const char *direction, int num,
                               const TkCore::String &payload, TkCore::String *output)
{
    TkCore::Url url(base);
    url.setPath("/rcp.xml");
    url.appendQueryItem("command", TkCore::String::format("0x%04x", static_cast<unsigned>(command)));
    url.appendQueryItem("type", type);
    url.appendQueryItem("direction", direction);
    if (num != -1)
        url.appendQueryItem("num", TkCore::String::number(num));
    if (!payload.isEmpty())
        url.appendQueryItem("payload", payload);
    AnswerText body;
    bool ok = executeUrlOk(url, body.out());
    if (ok) {
        TkCore::String value;
        ok = readReply(TkCore::String(body.get() ? body.get() : ""), type, &value);
        if (ok && output)
            *output = value;
    }
    return ok;
}

bool BoschProtocol::rcpRead(const TkCore::Url &base, int command, const char *type, TkCore::String *output)
{
    return rcpCommand(base, command, type, "READ", -1, TkCore::String(), output);
}

bool BoschProtocol::rcpReadIndexed(const TkCore::Url &base, int command, const char *type, int num,
                                   TkCore::String *output)
{
    return rcpCommand(base, command, type, "READ", num, TkCore::String(), output);
}

bool BoschProtocol::rcpWrite(const TkCore::Url &base, int command, const char *type, const TkCore::String &payload,
                             TkCore::String *output)
{
    return rcpCommand(base, command, type, "WRITE", -1, payload, output);
}

TkCore::String BoschProtocol::narrowHexText(const TkCore::String &text)
{
    const std::string in = text.c_str() ? text.c_str() : "";
    std::string out;
    for (size_t at = 0; at + 4 <= in.size(); at += 4)
        out.append(in, at + 2, 2);
    return TkCore::String(out.c_str(), static_cast<int>(out.size()), TkCore::String::EncodingAscii);
}

int BoschProtocol::replyPosition(const TkCore::String &reply)
{
    const std::string text = boschWithoutBlanks(reply, false);
    if (text.size() <= kBoschReplyHeader)
        return 0;
    return boschHex(text, kBoschReplyHeader, text.size());
}

std::vector<int32_t> BoschProtocol::replyBitmap(const TkCore::String &reply)
{
    std::vector<int32_t> groups;
    const std::string text = boschWithoutBlanks(reply, false);
    if (text.size() < kBoschReplyHeader + 8)
        return groups;
    size_t count = (text.size() - kBoschReplyHeader) / 8;
    if (count > kBoschMaxBitmapGroups) {
        TkCore::logWarning("[Bosch] preset bitmap of %zu groups: only the first %d are read", count,
                           kBoschMaxBitmapGroups);
        count = kBoschMaxBitmapGroups;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kBoschReplyHeader + 8 * i;
        // A group stops at its first non-digit, like the number reading it stands for.
        groups.push_back(boschHex(text, at, at + 8));
    }
    return groups;
}

TkCore::String BoschProtocol::replyPresetName(const TkCore::String &reply)
{
    const std::string text = boschWithoutBlanks(reply, true);
    if (text.size() <= kBoschReplyHeader)
        return TkCore::String("");
    const TkCore::String words(text.c_str() + kBoschReplyHeader);
    const std::string hex = narrowHexText(words).c_str() ? narrowHexText(words).c_str() : "";
    std::string name;
    for (size_t at = 0; at + 2 <= hex.size(); at += 2) {
        const int high = boschHexDigit(hex[at]);
        const int low = boschHexDigit(hex[at + 1]);
        if (high < 0 || low < 0)
            break;
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == 0)
            break;
        name += byte;
    }
    // Names are stored as the bytes of their UTF-8 text, one per word.
    return TkCore::String(name.c_str(), static_cast<int>(name.size()), TkCore::String::EncodingUtf8);
}

bool BoschProtocol::ptzMessage(const TkCore::Url &base, const TkCore::String &payload, TkCore::String *reply)
{
    return rcpWrite(base, CommandPtz, "P_OCTET", payload, reply);
}

bool BoschProtocol::readPosition(const TkCore::Url &base, const char *payload, int *position)
{
    TkCore::String reply;
    if (!ptzMessage(base, payload, &reply))
        return false;
    *position = replyPosition(reply);
    return true;
}

bool BoschProtocol::readPanPosition(const TkCore::Url &base, int *position)
{
    return readPosition(base, kBoschReadPan, position);
}

bool BoschProtocol::readTiltPosition(const TkCore::Url &base, int *position)
{
    return readPosition(base, kBoschReadTilt, position);
}

bool BoschProtocol::readZoomPosition(const TkCore::Url &base, int *position)
{
    return readPosition(base, kBoschReadZoom, position);
}

bool BoschProtocol::writePosition(const TkCore::Url &base, int pan, int tilt, int zoom)
{
    if (!ptzMessage(base, TkCore::String::format(kBoschWritePan, static_cast<unsigned>(pan))))
        return false;
    if (!ptzMessage(base, TkCore::String::format(kBoschWriteTilt, static_cast<unsigned>(tilt))))
        return false;
    return ptzMessage(base, TkCore::String::format(kBoschWriteZoom, static_cast<unsigned>(zoom)));
}

bool BoschProtocol::ptzMove(const DeviceContext *, float x, float y)
{
    const TkCore::Url base = m_device->url(nullptr);
    int pan = 0;
    int tilt = 0;
    int zoom = 0;
    if (!readPanPosition(base, &pan) || !readTiltPosition(base, &tilt) || !readZoomPosition(base, &zoom))
        return false;
    double panChange = x * -50.0;
    double tiltChange = y * -30.0;
    if (zoom > 9) {
        panChange /= zoom / 10.0;
        tiltChange /= zoom / 10.0;
    }
    double panDegrees = boschDegrees(pan) + panChange;
    if (panDegrees > 360.0)
        panDegrees -= 360.0;
    if (panDegrees < 0.0)
        panDegrees += 360.0;
    const int newPan = static_cast<int>(boschPosition(panDegrees));
    if (!ptzMessage(base, TkCore::String::format(kBoschWritePan, static_cast<unsigned>(newPan))))
        return false;
    // Tilt is neither wrapped nor clamped: below the horizon it goes out as a negative word.
    const int newTilt = static_cast<int>(boschPosition(boschDegrees(tilt) + tiltChange));
    return ptzMessage(base, TkCore::String::format(kBoschWriteTilt, static_cast<unsigned>(newTilt)));
}

bool BoschProtocol::ptzMoveRelative(const DeviceContext *, int pan, int tilt, int zoom)
{
    const TkCore::Url base = m_device->url(nullptr);
    int panPosition = 0;
    int tiltPosition = 0;
    int zoomPosition = 0;
    if (!readPanPosition(base, &panPosition) || !readTiltPosition(base, &tiltPosition) ||
        !readZoomPosition(base, &zoomPosition))
        return false;
    if (pan != 0)
        panPosition = boschClamp(panPosition + std::lround(pan / 100.0 * kBoschPanRange), kBoschPanRange);
    if (tilt != 0)
        tiltPosition = boschClamp(tiltPosition + std::lround(tilt / 100.0 * kBoschTiltRange), kBoschTiltRange);
    if (zoom != 0)
        zoomPosition = boschClamp(zoomPosition + std::lround(zoom / 100.0 * kBoschZoomRange), kBoschZoomRange);
    return writePosition(base, panPosition, tiltPosition, zoomPosition);
}

bool BoschProtocol::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    if (!ptzMove(context, (x1 + x2) * 0.5f, (y1 + y2) * 0.5f))
        return false;
    if (y1 > y2)
        return ptzMessage(m_device->url(nullptr), kBoschZoomOut);
    const double width = std::fabs(static_cast<double>(x1) - x2);
    int steps = 0;
    if (width > 0.0) {
        const double fit = std::floor(1.0 / width);
        steps = fit > kBoschMaxAreaZoomSteps ? kBoschMaxAreaZoomSteps : static_cast<int>(fit);
    }
    bool result = true;
    for (int i = 0; i < steps; ++i)
        result = ptzMoveRelative(context, 0, 0, kBoschAreaZoomStep);
    return result;
}

bool BoschProtocol::ptzContinuousStart(const DeviceContext *, int pan, int tilt, int zoom)
{
    return ptzMessage(m_device->url(nullptr), TkCore::String::format(kBoschContinuousMove, boschSpeedByte(pan),
                                                                     boschSpeedByte(tilt), boschSpeedByte(zoom)));
}

bool BoschProtocol::ptzContinuousStop(const DeviceContext *)
{
    return ptzMessage(m_device->url(nullptr), kBoschStop);
}

bool BoschProtocol::ptzGotoPreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return false;
    const int number = boschPresetNumber(preset);
    if (number < 0 || number + 1 > kBoschMaxPresetNumber) {
        TkCore::logWarning("[Bosch] preset \"%s\" is not a preset number of the head", preset.c_str());
        return false;
    }
    const TkCore::Url base = m_device->url(nullptr);
    if (!ptzMessage(base, TkCore::String::format(kBoschRecall1, number)))
        return false;
    return ptzMessage(base, TkCore::String::format(kBoschRecall2, number + 1));
}

bool BoschProtocol::ptzSavePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    int slot = -1;
    if (!findFreePresetSlot(base, &slot))
        return false;
    if (!ptzMessage(base, TkCore::String::format(kBoschStorePreset, slot)))
        return false;
    std::string payload = TkCore::String::format(kBoschNamePreset, slot).c_str();
    for (const char *p = preset.c_str(); *p; ++p)
        payload += TkCore::String::format("00%02X", static_cast<unsigned char>(*p)).c_str();
    return ptzMessage(base, TkCore::String(payload.c_str()));
}

bool BoschProtocol::ptzDeletePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty())
        return false;
    const int number = boschPresetNumber(preset);
    if (number < 0) {
        TkCore::logWarning("[Bosch] preset \"%s\" is not a preset number of the head", preset.c_str());
        return false;
    }
    return ptzMessage(m_device->url(nullptr), TkCore::String::format(kBoschDeletePreset, number));
}

bool BoschProtocol::findFreePresetSlot(const TkCore::Url &base, int *slot)
{
    TkCore::String reply;
    if (!ptzMessage(base, kBoschOccupancy, &reply))
        return false;
    const std::vector<int32_t> groups = replyBitmap(reply);
    for (size_t i = 0; i < groups.size(); ++i) {
        for (int k = 0; k < 32; ++k) {
            const int number = bitmapPreset(static_cast<int>(i), k);
            if (number < 0 || (static_cast<uint32_t>(groups[i]) >> k) & 1u)
                continue;
            if (number > kBoschMaxPresetNumber)
                break;
            *slot = number;
            return true;
        }
    }
    // Storing under a number in use would overwrite another preset.
    TkCore::logWarning("[Bosch] no free preset number in the head's bitmap");
    return false;
}

bool BoschProtocol::readPresetName(const TkCore::Url &base, int preset, TkCore::String *name)
{
    TkCore::String reply;
    if (!ptzMessage(base, TkCore::String::format(kBoschReadName, preset), &reply))
        return false;
    *name = replyPresetName(reply);
    return true;
}

bool BoschProtocol::loadPtzPresets(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String reply;
    if (!ptzMessage(base, kBoschOccupancy, &reply))
        return false;
    const std::vector<int32_t> groups = replyBitmap(reply);
    bool result = true;
    int n = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        for (int k = 0; k < 32; ++k) {
            const int number = bitmapPreset(static_cast<int>(i), k);
            if (!((static_cast<uint32_t>(groups[i]) >> k) & 1u) || number < 0 || number > kBoschMaxPresetNumber)
                continue;
            properties->setInt(TkCore::String::format("device.ptz.presets[%d].id", n), number);
            TkCore::String name;
            if (readPresetName(base, number, &name))
                (*properties)[TkCore::String::format("device.ptz.presets[%d].name", n)] = name;
            else
                result = false;
            ++n;
        }
    }
    properties->setInt("device.ptz.presets.count", n);
    return result;
}

bool BoschProtocol::loadPtzCapabilities(const TkCore::Url &base, DeviceProperties *properties)
{
    struct Axis {
        const char *message;
        const char *name;
    } const axes[] = {{kBoschReadPan, "pan"}, {kBoschReadTilt, "tilt"}, {kBoschReadZoom, "zoom"}};
    bool found = false;
    bool lastRead = false;
    for (const Axis &axis : axes) {
        int position = 0;
        lastRead = readPosition(base, axis.message, &position);
        if (!lastRead || position < 0)
            continue;
        found = true;
        for (const char *what : {"relative", "absolute", "continuous"})
            properties->setString(TkCore::String::format("device.ptz.%s.%s", axis.name, what), "true");
    }
    if (!found)
        return lastRead;
    properties->setString("device.ptz.available", "true");
    properties->setString("device.ptz.areazoom", "true");
    properties->setString("device.ptz.movepoint", "true");
    properties->setString("device.ptz.presets", "true");
    properties->setString("device.ptz.continuous.mode", "startstop");
    return loadPtzPresets(base, properties);
}

bool BoschProtocol::loadModel(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String value;
    if (!rcpRead(base, CommandModel, "P_STRING", &value))
        return false;
    properties->setString("device.global.product.model", TkCore::unescapeXmlEntities(value));
    return true;
}

bool BoschProtocol::loadSerialNumber(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String value;
    if (!rcpRead(base, CommandSerialNumber, "P_OCTET", &value))
        return false;
    const std::string hex = boschWithoutBlanks(value, false);
    std::string digits;
    for (size_t i = 1; i < hex.size(); i += 2)
        digits += hex[i];
    properties->setString("device.global.product.serialnumber", digits.c_str());
    return true;
}

bool BoschProtocol::loadFirmwareVersion(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String value;
    if (!rcpRead(base, CommandFirmware, "P_STRING", &value))
        return false;
    properties->setString("device.global.firmware.version", TkCore::unescapeXmlEntities(value));
    return true;
}

bool BoschProtocol::loadMacAddress(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String value;
    if (!rcpRead(base, CommandMacAddress, "P_OCTET", &value))
        return false;
    properties->setString("device.global.network.macaddress", boschWithoutBlanks(value, false).c_str());
    return true;
}

bool BoschProtocol::loadChannels(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::String value;
    if (!rcpRead(base, CommandChannels, "T_DWORD", &value))
        return false;
    bool ok = false;
    int count = value.toInt(&ok, 10);
    if (!ok)
        count = -1;
    if (count > kBoschMaxChannels) {
        TkCore::logWarning("[Bosch] camera reports %d channels: only the first %d are kept", count, kBoschMaxChannels);
        count = kBoschMaxChannels;
    }
    properties->setChannelCount(count);
    for (int i = 0; i < count; ++i)
        properties->setInt(TkCore::String::format("device.channels[%d].id", i), i + 1);
    return true;
}

bool BoschProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Bosch");
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    bool any = loadModel(base, properties);
    any = loadSerialNumber(base, properties) || any;
    any = loadFirmwareVersion(base, properties) || any;
    any = loadMacAddress(base, properties) || any;
    any = loadChannels(base, properties) || any;

    properties->setProfileCount(4);
    const char *const profiles[][3] = {{"0", "Main (JPEG)", "JPEG"},
                                       {"4", "Main (H264)", "H264"},
                                       {"s2-0", "Sub (JPEG)", "JPEG"},
                                       {"s2-4", "Sub (H264)", "H264"}};
    for (int i = 0; i < 4; ++i) {
        properties->setString(TkCore::String::format("device.profiles[%d].id", i), profiles[i][0]);
        properties->setString(TkCore::String::format("device.profiles[%d].name", i), profiles[i][1]);
        properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.encoding", i), profiles[i][2]);
    }
    setRtspAndHttpProtocols(properties, "jpeg+http");
    any = loadPtzCapabilities(base, properties) || any;
    return any;
}

} // namespace TkDevice

#include "devices/hikvision/HikVisionAnswers.h"

#include "devices/model/DeviceXml.h"

#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <climits>
#include <cstring>
#include <string>

namespace TkDevice
{

namespace
{

std::string ptzKey(int channel, const char *rest)
{
    return "device.ptz.channels[" + std::to_string(channel) + "]." + rest;
}

// Leading decimal number after optional blanks and sign, 0 when there is
// none; kept within the int range.
int leadingNumber(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (value < INT_MAX)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

void readTagValue(const char *line, const char *end, const char *tag, int *out)
{
    const std::string open = std::string("<") + tag + ">";
    const std::string close = std::string("</") + tag + ">";
    const std::string text(line, end);
    const std::size_t start = text.find(open);
    if (start == std::string::npos)
        return;
    const std::size_t stop = text.find(close, start + open.size());
    if (stop == std::string::npos)
        return;
    if (out)
        *out = leadingNumber(line + start + open.size(), line + stop);
}

} // namespace

bool hikVisionNameIs(const TkCore::String &name, const char *expected)
{
    return name.equalsIgnoreCase(TkCore::String(expected));
}

void HikVisionAnswerHandler::characters(const TkCore::String &text)
{
    m_text = text.trimmed();
}

void HikVisionAnswerHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

TkCore::String HikVisionAnswerHandler::decodedText() const
{
    return TkCore::unescapeXmlEntities(m_text);
}

bool parseHikVisionAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler)
{
    // Answers are UTF-8, so names and plate texts keep what the device sent.
    return parseXmlAnswer(text, length, handler);
}

// PTZ channels.

void HikVisionPTZCtrlChannelsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                   const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (!hikVisionNameIs(qName, "PTZChannel"))
        return;
    if (m_channelIndex < HikVisionLimits::MaxPtzChannels - 1) {
        ++m_channelIndex;
        m_inChannel = true;
    } else if (!m_capLogged) {
        TkCore::logWarning("[HikVisionProtocol] More than %d PTZ channels listed; only %d read",
                           HikVisionLimits::MaxPtzChannels, HikVisionLimits::MaxPtzChannels);
        m_capLogged = true;
    }
}

void HikVisionPTZCtrlChannelsHandler::writeAxis(const char *axis, int min, int max)
{
    for (const char *ability : {"absolute", "relative", "continuous"})
        m_properties->setString(ptzKey(m_channelIndex, axis).append(".").append(ability).c_str(), "true");
    m_properties->setInt(ptzKey(m_channelIndex, axis).append(".min").c_str(), min);
    m_properties->setInt(ptzKey(m_channelIndex, axis).append(".max").c_str(), max);
    m_ptz = true;
}

void HikVisionPTZCtrlChannelsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                                 const TkCore::String &qName)
{
    if (!m_inChannel || !m_properties)
        return;
    const bool on = m_text == TkCore::String("true");
    if (hikVisionNameIs(qName, "PTZChannel")) {
        if (m_ptz) {
            if (!m_videoEncoder) {
                for (const char *ability : {"areazoom", "movepoint", "presets", "guardtours"})
                    m_properties->setString(ptzKey(m_channelIndex, ability).c_str(), "true");
            }
            m_properties->setString(ptzKey(m_channelIndex, "available").c_str(), "true");
        }
        m_inChannel = false;
        m_ptz = false;
    } else if (hikVisionNameIs(qName, "panSupport")) {
        if (on)
            writeAxis("pan", HikVisionPtzRange::PanMin, HikVisionPtzRange::PanMax);
    } else if (hikVisionNameIs(qName, "tiltSupport")) {
        if (on)
            writeAxis("tilt", HikVisionPtzRange::TiltMin, HikVisionPtzRange::TiltMax);
    } else if (hikVisionNameIs(qName, "zoomSupport")) {
        if (on)
            writeAxis("zoom", HikVisionPtzRange::ZoomMin, HikVisionPtzRange::ZoomMax);
    } else if (hikVisionNameIs(qName, "PTZRs485Para") && m_videoEncoder) {
        m_ptz = true;
        for (const char *axis : {"pan", "tilt", "zoom"}) {
            m_properties->setString(ptzKey(m_channelIndex, axis).append(".absolute").c_str(), "true");
            m_properties->setString(ptzKey(m_channelIndex, axis).append(".continuous").c_str(), "true");
        }
    }
}

// Presets and patrols.

void HikVisionPTZCtrlListHandler::startElement(const TkCore::String &, const TkCore::String &,
                                               const TkCore::String &qName, const TkCore::XmlAttributes &)
{
    clearText();
    if (hikVisionNameIs(qName, m_itemElement) && m_itemIndex < DeviceProperties::MaxListCount - 1) {
        ++m_itemIndex;
        m_inItem = true;
    }
}

void HikVisionPTZCtrlListHandler::endElement(const TkCore::String &, const TkCore::String &,
                                             const TkCore::String &qName)
{
    if (!m_properties || m_channelIndex < 0)
        return;
    if (m_inItem) {
        const std::string item = ptzKey(m_channelIndex, m_keyName) + "[" + std::to_string(m_itemIndex) + "].";
        if (hikVisionNameIs(qName, m_itemElement))
            m_inItem = false;
        else if (hikVisionNameIs(qName, "id"))
            m_properties->setString((item + "id").c_str(), decodedText());
        else if (hikVisionNameIs(qName, m_nameElement))
            m_properties->setString((item + "name").c_str(), decodedText());
    } else if (hikVisionNameIs(qName, m_listElement)) {
        m_properties->setInt((ptzKey(m_channelIndex, m_keyName) + ".count").c_str(), m_itemIndex + 1);
    }
}

void readHikVisionPtzStatus(const char *text, int *azimuth, int *elevation, int *absoluteZoom)
{
    if (!text)
        return;
    const char *line = text;
    while (*line) {
        const char *end = std::strchr(line, '\n');
        if (!end)
            end = line + std::strlen(line);
        readTagValue(line, end, "azimuth", azimuth);
        readTagValue(line, end, "elevation", elevation);
        readTagValue(line, end, "absoluteZoom", absoluteZoom);
        line = *end ? end + 1 : end;
    }
}

} // namespace TkDevice

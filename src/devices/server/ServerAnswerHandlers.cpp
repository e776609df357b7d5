// The recording server's XML answers read into a device description.

#include "devices/server/ServerAnswerHandlers.h"

#include "devices/model/DeviceXml.h"

#include "toolkit/system/URLTools.h"

namespace TkDevice
{

namespace
{

struct FeatureRow {
    const char *element;
    const char *key;
};

// "recodings" is the key as stored descriptions and their readers spell it.
constexpr FeatureRow kFeatureRows[] = {
    {"server_api_version", "device.global.api.version"},
    {"stream", "device.global.api.stream.version"},
    {"device", "device.global.api.device.version"},
    {"monitor", "device.global.api.monitor.version"},
    {"recordings", "device.global.api.recodings.version"},
    {"recording_events", "device.global.api.recordingevents.version"},
    {"exports", "device.global.api.exports.version"},
    {"events_log", "device.global.api.eventslog.version"},
    {"ptz_control", "device.global.api.ptzcontrol.version"},
    {"guard_tour_control", "device.global.api.guardtourcontrol.version"},
    {"cashdrawer", "device.global.api.cashdrawer.version"},
};

int32_t decimalOrMinusOne(const TkCore::String &text)
{
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

TkCore::String ptzKey(int channel, const char *subKey)
{
    return TkCore::String::format("device.ptz.channels[%d].%s", channel, subKey);
}

TkCore::String ptzEntryKey(int channel, const char *list, int index, const char *field)
{
    return TkCore::String::format("device.ptz.channels[%d].%s[%d].%s", channel, list, index, field);
}

} // namespace

void ServerAnswerHandler::fatalError(const TkCore::XmlParseException &exception)
{
    TkCore::XmlDefaultHandler::fatalError(exception);
    m_failed = true;
}

bool parseServerAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler)
{
    return parseXmlAnswer(text, length, handler);
}

// Features.

void ServerGetFeaturesHandler::startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                                            const TkCore::XmlAttributes &)
{
    m_text = TkCore::String();
}

void ServerGetFeaturesHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    for (const FeatureRow &row : kFeatureRows) {
        if (qName != row.element)
            continue;
        bool ok = false;
        const int32_t version = m_text.toInt(&ok, 16);
        m_properties->setInt(row.key, ok ? version : -1);
        return;
    }
}

// Stream list.

void ServerGetListStreamsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                               const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName != "stream" || m_streamIndex + 1 >= ServerAnswerLimits::MaxListEntries)
        return;
    const int i = ++m_streamIndex;
    int at = attributes.index("name");
    if (at >= 0)
        m_properties->setIndexedValue("device.channels[%d].name", i, TkCore::unescapeXmlEntities(attributes.value(at)));
    at = attributes.index("channel");
    if (at >= 0)
        m_properties->setIndexedValue("device.channels[%d].id", i, attributes.value(at));
    at = attributes.index("ptz");
    if (at >= 0)
        m_properties->setIndexedValue("device.ptz.channels[%d].available", i, attributes.value(at));
    at = attributes.index("type");
    m_properties->setIndexedValue("device.channels[%d].type", i,
                                  at >= 0 ? attributes.value(at) : TkCore::String("video"));
}

void ServerGetListStreamsHandler::endElement(const TkCore::String &, const TkCore::String &,
                                             const TkCore::String &qName)
{
    if (qName == "device_streams")
        m_properties->setChannelCount(m_streamIndex + 1);
}

// PTZ capacity.

void ServerGetPTZCapacityHandler::startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                                               const TkCore::XmlAttributes &)
{
    m_text = TkCore::String();
}

void ServerGetPTZCapacityHandler::grant(const char *subKey)
{
    m_properties->setBool(ptzKey(m_channel, subKey), true);
}

void ServerGetPTZCapacityHandler::grantToAbsoluteAxes(const char *mode)
{
    // Relative and continuous moves only for axes already known to move absolutely.
    for (const char *axis : {"pan", "tilt", "zoom"}) {
        if (!m_properties->isTrue(ptzKey(m_channel, TkCore::String::format("%s.absolute", axis).c_str())))
            continue;
        grant(TkCore::String::format("%s.%s", axis, mode).c_str());
    }
}

void ServerGetPTZCapacityHandler::endElement(const TkCore::String &, const TkCore::String &,
                                             const TkCore::String &qName)
{
    if (m_text != "true")
        return;
    if (qName == "pan")
        grant("pan.absolute");
    else if (qName == "tilt")
        grant("tilt.absolute");
    else if (qName == "zoom")
        grant("zoom.absolute");
    else if (qName == "preset")
        grant("presets");
    else if (qName == "guard_tour")
        grant("guardtours");
    else if (qName == "move_relative")
        grantToAbsoluteAxes("relative");
    else if (qName == "move_area")
        grant("areazoom");
    else if (qName == "move_point")
        grant("movepoint");
    else if (qName == "move_continuous")
        grantToAbsoluteAxes("continuous");
}

// Presets.

void ServerGetPTZPresetsHandler::startElement(const TkCore::String &, const TkCore::String &,
                                              const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    m_text = TkCore::String();
    if (qName != "preset" || m_presetIndex + 1 >= ServerAnswerLimits::MaxListEntries)
        return;
    ++m_presetIndex;
    const int at = attributes.index("id");
    if (at >= 0)
        m_properties->setString(ptzEntryKey(m_channel, "presets", m_presetIndex, "id"), attributes.value(at));
}

void ServerGetPTZPresetsHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    if (qName == "preset") {
        if (m_presetIndex < 0)
            return;
        const TkCore::String idKey = ptzEntryKey(m_channel, "presets", m_presetIndex, "id");
        const TkCore::String text = m_text.isNull() ? TkCore::String("") : m_text;
        if (m_properties->contains(idKey))
            m_properties->setString(ptzEntryKey(m_channel, "presets", m_presetIndex, "name"),
                                    TkCore::unescapeXmlEntities(text));
        else
            m_properties->setString(idKey, text);
    } else if (qName == "presets") {
        m_properties->setInt(ptzKey(m_channel, "presets.count"), m_presetIndex + 1);
    }
}

// Guard tours.

void ServerGetPTZGuardToursHandler::startElement(const TkCore::String &, const TkCore::String &,
                                                 const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    m_text = TkCore::String();
    if (qName != "guard_tour" || m_tourIndex + 1 >= ServerAnswerLimits::MaxListEntries)
        return;
    ++m_tourIndex;
    const TkCore::String id = attributes.value("id");
    if (!id.isEmpty())
        m_properties->setString(ptzEntryKey(m_channel, "guardtours", m_tourIndex, "id"), id);
    m_properties->setBool(ptzEntryKey(m_channel, "guardtours", m_tourIndex, "running"),
                          attributes.value("running") == "true");
}

void ServerGetPTZGuardToursHandler::endElement(const TkCore::String &, const TkCore::String &,
                                               const TkCore::String &qName)
{
    if (qName == "guard_tour") {
        if (m_tourIndex < 0)
            return;
        const TkCore::String text = m_text.isNull() ? TkCore::String("") : m_text;
        m_properties->setString(ptzEntryKey(m_channel, "guardtours", m_tourIndex, "name"),
                                TkCore::unescapeXmlEntities(text));
    } else if (qName == "guard_tours") {
        m_properties->setInt(ptzKey(m_channel, "guardtours.count"), m_tourIndex + 1);
    }
}

// Door state.

void ServerGetDoorStateHandler::startElement(const TkCore::String &, const TkCore::String &, const TkCore::String &,
                                             const TkCore::XmlAttributes &)
{
    m_text = TkCore::String();
}

void ServerGetDoorStateHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    if (qName == "mode")
        m_mode = decimalOrMinusOne(m_text);
    else if (qName == "door")
        m_door = decimalOrMinusOne(m_text);
    else if (qName == "lock")
        m_lock = decimalOrMinusOne(m_text);
}

} // namespace TkDevice

/*
 * Turns one metadata document into device events in a single pass over its XML. NODE gives the
 * frame size, ACTOR elements are filed by id when they end, and ALERT looks its actor up among
 * them. Document order therefore matters: the frame size must precede the boxes, an actor must end
 * before an alert can refer to it, and an alert read before the RUNNING status gives no event. The
 * stream handler builds a new parser for each document, so none of this state reaches the next
 * one.
 */
#include "devices/io/SafeZoneEventParser.h"

#include "devices/model/DeviceXml.h"

#include "devices/io/AnalysisServerLimits.h"
#include "devices/io/AnalysisServerText.h"
#include "devices/model/DeviceEventType.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/StringList.h"
#include "toolkit/system/URLTools.h"

#include <cstdint>
#include <limits>

namespace TkDevice
{

namespace
{

int32_t safeZoneClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A missing attribute and an unreadable one differ: without XMIN the result is the given default
// 0, while a XMIN of "abc" gives -1 from readInt().
int32_t safeZoneAttributeInt(const TkCore::XmlAttributes &attributes, const char *name, int32_t absent)
{
    if (attributes.index(name) < 0)
        return absent;
    return SafeZoneNumbers::readInt(attributes.value(TkCore::String(name)));
}

} // namespace

namespace SafeZoneNumbers
{

int32_t readInt(const TkCore::String &text)
{
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace SafeZoneNumbers

SafeZoneEventParserHandler::SafeZoneEventParserHandler(int provider)
    : IDeviceEventListParserHandler(nullptr), m_provider(provider)
{
}

bool SafeZoneEventParserHandler::parseDocument(const TkCore::String &document)
{
    return parseXmlDocument(document, this);
}

void SafeZoneEventParserHandler::startElement(const TkCore::String &, const TkCore::String &,
                                              const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName == "NODE") {
        // A NODE without the attribute leaves the frame size found earlier as it is.
        if (attributes.index("OSD_SIZE") < 0)
            return;
        // "640x480" splits into 640 and 480; a text that does not give exactly two parts is
        // ignored.
        const TkCore::StringList parts = attributes.value(TkCore::String("OSD_SIZE")).split('x');
        if (parts.size() == 2)
            m_frameSize = TkCore::Size(SafeZoneNumbers::readInt(parts[0]), SafeZoneNumbers::readInt(parts[1]));
    } else if (qName == "ACTOR") {
        // A missing ID becomes an empty one, which endActor() uses to drop the actor.
        m_actorId = attributes.index("ID") < 0 ? TkCore::String("")
                                               : TkCore::unescapeXmlEntities(attributes.value(TkCore::String("ID")));
        // Reset first, so an unlisted type ends as 0 and not as the previous actor's type.
        m_actorType = 0;
        const TkCore::String type = attributes.value(TkCore::String("TYPE"));
        if (type == "PERSON")
            m_actorType = ObjectTypePerson;
        else if (type == "CAR")
            m_actorType = ObjectTypeCar;
        else if (type == "GROUP_OF_PERSONS")
            m_actorType = ObjectTypeGroupOfPersons;
    } else if (qName == "_2D_BBOX") {
        // Boxes are skipped until the frame size is known, since endActor() hands over box and
        // frame size together.
        if (m_frameSize.width == 0 || m_frameSize.height == 0)
            return;
        // XMIN 10 and XMAX 50 give a width of 40. With -2000000000 and 2000000000 the difference
        // is 4000000000, which fits only in 64 bits and is clamped to 2147483647.
        const int64_t xMin = safeZoneAttributeInt(attributes, "XMIN", 0);
        const int64_t xMax = safeZoneAttributeInt(attributes, "XMAX", 0);
        const int64_t yMin = safeZoneAttributeInt(attributes, "YMIN", 0);
        const int64_t yMax = safeZoneAttributeInt(attributes, "YMAX", 0);
        // Differences of peer numbers are taken in 64 bits and clamped.
        m_box = TkCore::Rect(static_cast<int>(xMin), static_cast<int>(yMin), safeZoneClampToInt32(xMax - xMin),
                             safeZoneClampToInt32(yMax - yMin));
    } else if (qName == "ALERT") {
        startAlert(attributes);
    }
}

void SafeZoneEventParserHandler::startAlert(const TkCore::XmlAttributes &attributes)
{
    const int32_t id = safeZoneAttributeInt(attributes, "ID", -1);
    // Points into m_actors, which must not change before the event has received the object. It
    // stays null for an unknown actor, and the event is then created without one.
    const TkCore::RecognizedObject *object = nullptr;
    if (attributes.index("ACTOR_ID") >= 0) {
        // The id is unescaped here just as it was when the actor was filed, or the keys would not
        // match.
        auto found = m_actors.find(TkCore::unescapeXmlEntities(attributes.value(TkCore::String("ACTOR_ID"))));
        if (found != m_actors.end())
            object = &found->second;
    }
    DeviceEventType::Type type = DeviceEventType::None;
    if (attributes.index("TYPE") >= 0) {
        // Case is ignored, but the spelling must match the literals exactly. An unknown text is
        // logged, a missing TYPE is not; both leave the type at None and end without an event.
        const TkCore::String typeText = attributes.value(TkCore::String("TYPE"));
        if (typeText.equalsIgnoreCase("intrusion"))
            type = DeviceEventType::Intrusion;
        else if (typeText.equalsIgnoreCase("passage"))
            type = DeviceEventType::LineCrossing;
        else if (typeText.equalsIgnoreCase("conditionnal"))
            type = DeviceEventType::AreaCrossing;
        else
            TkCore::logWarning("[SafeZoneEventParserHandler] Unknown type event: %s",
                               AnalysisServerText::orEmpty(typeText));
    }
    if (type == DeviceEventType::None)
        return;
    // Only alerts of a running analysis are events.
    if (!m_running)
        return;
    DeviceEvent *event = new DeviceEvent(type);
    // An ID that is missing, unreadable, zero or negative leaves the object id unset.
    if (id > 0)
        event->setObjectId(id);
    event->setProvider(m_provider);
    event->setStep(1);
    event->setDurationMs(AnalysisServerLimits::SafeZoneAlertDurationMs);
    if (object)
        event->setRecognizedObject(*object);
    event->setItemId(attributes.index("SCENARIO_NAME") < 0
                         ? TkCore::String("")
                         : TkCore::unescapeXmlEntities(attributes.value(TkCore::String("SCENARIO_NAME"))));
    // Without a target list the event would have no owner.
    if (!addEvent(event))
        delete event;
}

void SafeZoneEventParserHandler::endElement(const TkCore::String &, const TkCore::String &, const TkCore::String &qName)
{
    if (qName == "STATUS") {
        // Nothing sets the flag back, so it holds for the rest of the document.
        if (m_text == "RUNNING")
            m_running = true;
    } else if (qName == "ACTOR") {
        endActor();
    }
}

void SafeZoneEventParserHandler::endActor()
{
    if (m_actorId.isEmpty())
        return;
    // At the cap only new ids are refused; a known actor is still replaced by its latest data.
    if (m_actors.size() >= static_cast<size_t>(AnalysisServerLimits::MaxActors) && !m_actors.contains(m_actorId)) {
        if (!m_capLogged)
            TkCore::logWarning("[SafeZoneEventParserHandler] Actors cut at %d", AnalysisServerLimits::MaxActors);
        m_capLogged = true;
        return;
    }
    TkCore::RecognizedObject object(m_actorId);
    object.setObjectType(m_actorType);
    object.setRect(m_box, m_frameSize);
    m_actors[m_actorId] = object;
}

void SafeZoneEventParserHandler::characters(const TkCore::String &text)
{
    // Trimmed so that line breaks around RUNNING do not spoil the comparison in endElement().
    m_text = text.trimmed();
}

int SafeZoneDeviceEventStreamHandler::processEventStream(const TkCore::String &piece, const TkCore::String &)
{
    SafeZoneEventParserHandler parser(DeviceEventProvider::SafeZone);
    parser.setEventList(&m_events);
    return parser.parseDocument(piece) ? 1 : 0;
}

} // namespace TkDevice

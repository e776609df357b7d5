/*
 * Turns the XML answer listing a camera's applications into AxisApplication objects: parse feeds
 * the text to the reader, which calls startElement back on the same handler.
 */
#include "devices/axis/AxisApplications.h"

#include "devices/model/DeviceXml.h"

namespace TkDevice
{

void AxisApplicationListHandler::startElement(const TkCore::String &, const TkCore::String &,
                                              const TkCore::String &qName, const TkCore::XmlAttributes &attributes)
{
    if (qName != "application")
        return;
    AxisApplication application;
    // Each attribute is looked up first, so an absent one leaves the default of AxisApplication in
    // place.
    if (attributes.index("ApplicationID") >= 0)
        application.setId(attributes.value(TkCore::String("ApplicationID")).toInt(nullptr, 10));
    if (attributes.index("Name") >= 0)
        application.setName(attributes.value(TkCore::String("Name")));
    if (attributes.index("NiceName") >= 0)
        application.setNiceName(attributes.value(TkCore::String("NiceName")));
    if (attributes.index("Vendor") >= 0)
        application.setVendor(attributes.value(TkCore::String("Vendor")));
    if (attributes.index("Version") >= 0)
        application.setVersion(attributes.value(TkCore::String("Version")));
    // Any status text other than exactly "Running" counts as not running.
    if (attributes.index("Status") >= 0)
        application.setRunning(attributes.value(TkCore::String("Status")) == "Running");
    m_applications.append(application);
}

bool AxisApplicationListHandler::parse(const TkCore::String &answer)
{
    // Nothing empties the list first, so a second call on the same handler appends to the earlier
    // results.
    return parseXmlDocument(answer, this);
}

} // namespace TkDevice

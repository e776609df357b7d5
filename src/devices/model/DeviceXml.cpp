#include "devices/model/DeviceXml.h"

#include "toolkit/system/XmlHandler.h"
#include "toolkit/system/XmlReader.h"

namespace TkDevice
{

bool parseXmlDocument(const TkCore::String &document, TkCore::XmlDefaultHandler *handler)
{
    TkCore::XmlInputSource source(document);
    TkCore::XmlReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(handler);
    return reader.parse(&source);
}

bool parseXmlAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler)
{
    const TkCore::String document(text ? text : "", static_cast<int>(text ? length : 0), TkCore::String::EncodingUtf8);
    return parseXmlDocument(document, handler);
}

} // namespace TkDevice
